// SPDX-License-Identifier: GPL-3.0-or-later
// The play statistics: counting rules, the file "statistiques.ini" and the saves of a game.
#include "scores/statistiques.h"

#include "commun/lecture.h"
#include "commun/sauvegarde.h"
#include "platform/boites.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>

namespace {

constexpr const char* CLES[] = { "parties", "trouves", "perdus", "serie", "meilleure_serie" };
constexpr int NB_CLES = 5;

// The numbers of a page in the order of CLES.
constexpr qint64 PageStatistiques::*CHAMPS[]
    = { &PageStatistiques::parties, &PageStatistiques::trouves, &PageStatistiques::perdus,
          &PageStatistiques::serie, &PageStatistiques::meilleure_serie };

int longueur_de_page(int indice)
{
    return 5 + indice % 3;
}

QByteArray nom_de_section(int indice)
{
    return (indice < 3 ? QByteArray("rapide") : QByteArray("sans_faute"))
        + QByteArray::number(longueur_de_page(indice));
}

// What a page may hold: the rows are those of its words, the series are parts of the words found.
bool coherente(const PageStatistiques& page, int longueur)
{
    const qint64 somme = std::accumulate(page.par_ligne.begin(), page.par_ligne.end(), qint64(0));
    const bool hors_grille = std::any_of(
        page.par_ligne.begin() + longueur, page.par_ligne.end(), [](qint64 n) { return n != 0; });
    return !hors_grille && somme == page.trouves && page.serie <= page.meilleure_serie
        && page.meilleure_serie <= page.trouves;
}

// A whole number of zero or more, digits only, that qint64 holds.
std::optional<qint64> nombre(const QByteArray& texte)
{
    static_assert(COMPTE_MAX == 999'999'999'999'999'999, "the reader takes 18 digits at most");
    if (texte.isEmpty() || texte.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

LectureFichier lire_octets(const QString& chemin)
{
    return lire_fichier_regulier(chemin, TAILLE_STATISTIQUES_MAX);
}

PageStatistiques& page_de(Etat& etat, const PartieSuivie& partie, const QString& chemin)
{
    return page_statistiques(statistiques(etat, chemin), partie.sans_faute, partie.longueur);
}

} // namespace

int indice_page(bool sans_faute, int longueur)
{
    return (sans_faute ? 3 : 0) + std::clamp(longueur, 5, 7) - 5;
}

PageStatistiques& page_statistiques(PagesStatistiques& statistiques, bool sans_faute, int longueur)
{
    return statistiques[std::size_t(indice_page(sans_faute, longueur))];
}

void compter_ligne_proposee(PartieSuivie& partie)
{
    partie.mot_entame = true;
}

namespace {

// Whether the page can count one more game and word: past the file's largest count it could not
// be read back.
bool place_pour_un_de_plus(const PageStatistiques& page)
{
    return std::max({ page.parties, page.trouves + page.perdus }) < COMPTE_MAX;
}

// A game is among the games played from its first word on; a page cleared while it goes on
// takes it again, so that no page shows words without a game.
void compter_la_partie(PageStatistiques& page, PartieSuivie& partie)
{
    if (!partie.comptee || page.parties == 0)
        ++page.parties;
    partie.comptee = true;
    partie.mot_entame = false;
}

} // namespace

void compter_mot_trouve(PageStatistiques& page, PartieSuivie& partie, int ligne)
{
    if (!place_pour_un_de_plus(page))
        return;
    compter_la_partie(page, partie);
    ++page.trouves;
    ++page.par_ligne[std::size_t(std::clamp(ligne, 1, 7) - 1)];
    ++page.serie;
    page.meilleure_serie = std::max(page.meilleure_serie, page.serie);
}

void compter_mot_perdu(PageStatistiques& page, PartieSuivie& partie)
{
    if (!place_pour_un_de_plus(page))
        return;
    compter_la_partie(page, partie);
    ++page.perdus;
    page.serie = 0;
}

bool compter_partie_quittee(PageStatistiques& page, PartieSuivie& partie)
{
    if (!partie.mot_entame || !place_pour_un_de_plus(page))
        return false;
    compter_la_partie(page, partie);
    page.serie = 0;
    return true;
}

std::optional<int> part_trouvee(const PageStatistiques& page)
{
    const qint64 mots = page.trouves + page.perdus;
    if (mots == 0)
        return std::nullopt;
    // In floating point: the counts of a hand-edited file would overflow a product.
    const int part = int(std::lround(100.0 * double(page.trouves) / double(mots)));
    return std::clamp(part, page.trouves > 0 ? 1 : 0, page.perdus > 0 ? 99 : 100);
}

QByteArray contenu_statistiques(const PagesStatistiques& statistiques)
{
    QByteArray texte = "# Statistiques de Tirvane Zeph, tenues par le jeu.\n";
    for (int i = 0; i < int(statistiques.size()); ++i) {
        const PageStatistiques& page = statistiques[std::size_t(i)];
        texte += '[' + nom_de_section(i) + "]\n";
        for (int k = 0; k < NB_CLES; ++k)
            texte += QByteArray(CLES[k]) + '=' + QByteArray::number(page.*CHAMPS[k]) + '\n';
        for (int r = 0; r < longueur_de_page(i); ++r)
            texte += "ligne" + QByteArray::number(r + 1) + '='
                + QByteArray::number(page.par_ligne[std::size_t(r)]) + '\n';
    }
    return texte;
}

std::optional<PagesStatistiques> analyser_statistiques(const QByteArray& contenu)
{
    PagesStatistiques statistiques {};
    // One flag a key of each page: all must be seen, none twice.
    std::array<QList<bool>, 6> vues;
    for (int i = 0; i < 6; ++i)
        vues[std::size_t(i)] = QList<bool>(NB_CLES + longueur_de_page(i), false);
    int section = -1;
    QByteArray texte = contenu;
    if (texte.startsWith("\xEF\xBB\xBF"))
        texte.remove(0, 3);
    const QList<QByteArray> lignes = lignes_de_texte(texte);
    for (const QByteArray& brute : lignes) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#') || ligne.startsWith(';'))
            continue;
        if (ligne.startsWith('[') && ligne.endsWith(']')) {
            const QByteArray nom = ligne.mid(1, ligne.size() - 2).trimmed();
            section = -1;
            for (int i = 0; i < 6; ++i)
                if (nom == nom_de_section(i))
                    section = i;
            if (section < 0)
                return std::nullopt;
            continue;
        }
        const qsizetype egal = ligne.indexOf('=');
        if (section < 0 || egal < 0)
            return std::nullopt;
        const QByteArray cle = ligne.left(egal).trimmed();
        const auto valeur = nombre(ligne.mid(egal + 1).trimmed());
        if (!valeur)
            return std::nullopt;
        PageStatistiques& page = statistiques[std::size_t(section)];
        int k = -1;
        for (int j = 0; j < NB_CLES; ++j)
            if (cle == CLES[j])
                k = j;
        if (k < 0 && cle.startsWith("ligne")) {
            bool ok = false;
            const int r = cle.mid(5).toInt(&ok);
            if (ok && r >= 1 && r <= longueur_de_page(section)
                && cle.mid(5) == QByteArray::number(r))
                k = NB_CLES + r - 1;
        }
        QList<bool>& vu = vues[std::size_t(section)];
        if (k < 0 || vu[k])
            return std::nullopt;
        vu[k] = true;
        if (k < NB_CLES)
            page.*CHAMPS[k] = *valeur;
        else
            page.par_ligne[std::size_t(k - NB_CLES)] = *valeur;
    }
    for (int i = 0; i < 6; ++i) {
        if (vues[std::size_t(i)].contains(false)
            || !coherente(statistiques[std::size_t(i)], longueur_de_page(i)))
            return std::nullopt;
    }
    return statistiques;
}

QList<SectionLue> sections_lues(const QByteArray& contenu, const QList<QByteArray>& noms)
{
    struct Bloc
    {
        qsizetype nom = -1; // in `noms`; -1 without a header, or one that does not read
        bool en_tete = false;
        QList<std::pair<QByteArray, QByteArray>> lignes;
    };
    QList<Bloc> blocs(1); // the lines before any header
    QByteArray texte = contenu;
    if (texte.startsWith("\xEF\xBB\xBF"))
        texte.remove(0, 3);
    for (const QByteArray& brute : lignes_de_texte(texte)) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#') || ligne.startsWith(';'))
            continue;
        if (ligne.startsWith('[') && ligne.endsWith(']')) {
            blocs.append({ noms.indexOf(ligne.mid(1, ligne.size() - 2).trimmed()), true, {} });
            continue;
        }
        const qsizetype egal = ligne.indexOf('=');
        if (egal < 0)
            continue;
        const QByteArray cle = ligne.left(egal).trimmed();
        const auto& deja = blocs.last().lignes;
        if (std::any_of(deja.begin(), deja.end(), [&](const auto& l) { return l.first == cle; }))
            blocs.append(Bloc {});
        blocs.last().lignes.append({ cle, ligne.mid(egal + 1).trimmed() });
    }
    QList<bool> nommees(noms.size(), false);
    for (const Bloc& bloc : std::as_const(blocs))
        if (bloc.nom >= 0)
            nommees[bloc.nom] = true;
    QList<SectionLue> sections(noms.size());
    qsizetype precedente = -1;
    for (const Bloc& bloc : std::as_const(blocs)) {
        qsizetype ou = bloc.nom >= 0 && !sections[bloc.nom].vue ? bloc.nom : -1;
        const qsizetype place = precedente + 1;
        if (ou < 0 && (bloc.en_tete || !bloc.lignes.isEmpty()) && place < noms.size()
            && !nommees[place] && !sections[place].vue)
            ou = place;
        if (ou >= 0) {
            sections[ou] = { true, bloc.lignes };
            precedente = ou;
            continue;
        }
        if (precedente < 0)
            continue;
        // Garbage in the middle of a section, or a line written twice: the reader of the page
        // takes the first value that reads.
        sections[precedente].lignes += bloc.lignes;
    }
    return sections;
}

namespace {

QString nom_de_page(int indice)
{
    return (indice < 3 ? QStringLiteral("« Le plus rapide », %1 lettres")
                       : QStringLiteral("« Le sans faute », %1 lettres"))
        .arg(longueur_de_page(indice));
}

// One page of a damaged text: what reads, and what is lost in words.
PageStatistiques page_recuperee(const SectionLue& section, int longueur, QStringList& pertes)
{
    std::array<qint64, NB_CLES> cles;
    std::array<qint64, 7> lignes;
    cles.fill(ILLISIBLE);
    lignes.fill(ILLISIBLE);
    for (const auto& [cle, valeur] : section.lignes) {
        const qint64 n = nombre(valeur).value_or(ILLISIBLE);
        for (int k = 0; k < NB_CLES; ++k)
            if (cle == CLES[k] && cles[std::size_t(k)] == ILLISIBLE)
                cles[std::size_t(k)] = n;
        for (int r = 1; r <= longueur; ++r)
            if (cle == "ligne" + QByteArray::number(r) && lignes[std::size_t(r - 1)] == ILLISIBLE)
                lignes[std::size_t(r - 1)] = n;
    }
    PageStatistiques page;
    page.parties = std::max(cles[0], qint64(0));
    page.perdus = std::max(cles[2], qint64(0));
    const bool trouves_lus
        = trouves_recuperes(cles[1], lignes, longueur, page.trouves, page.par_ligne);

    // The series are parts of the words found, the current one of the best.
    qint64 serie = cles[3], meilleure = cles[4];
    if (serie > page.trouves)
        serie = ILLISIBLE;
    if (meilleure > page.trouves)
        meilleure = ILLISIBLE;
    if (serie > meilleure && meilleure != ILLISIBLE)
        serie = meilleure = ILLISIBLE;
    page.serie = std::max(serie, qint64(0));
    page.meilleure_serie = meilleure == ILLISIBLE ? page.serie : meilleure; // at least the current

    const std::pair<bool, const char*> perdus[] = { { cles[0] == ILLISIBLE, "les parties jouées" },
        { !trouves_lus, "les mots trouvés" }, { cles[2] == ILLISIBLE, "les mots perdus" },
        { !trouves_lus, "le graphique des lignes" }, { serie == ILLISIBLE, "la série en cours" },
        { meilleure == ILLISIBLE, "la meilleure série" } };
    for (const auto& [perdu, quoi] : perdus)
        if (perdu)
            pertes << QString::fromUtf8(quoi);
    return page;
}

} // namespace

bool trouves_recuperes(qint64 trouves, const std::array<qint64, 7>& lignes, int longueur,
    qint64& page_trouves, std::array<qint64, 7>& page_lignes)
{
    std::array<qint64, 7> lues = lignes;
    qint64 somme = 0;
    int manquante = -1, manquantes = 0;
    for (int r = 0; r < longueur; ++r) {
        if (lues[std::size_t(r)] == ILLISIBLE) {
            manquante = r;
            ++manquantes;
        } else {
            somme += lues[std::size_t(r)];
        }
    }
    if (manquantes == 0 && trouves == ILLISIBLE && somme <= COMPTE_MAX)
        trouves = somme;
    if (manquantes == 1 && trouves != ILLISIBLE && trouves >= somme) {
        lues[std::size_t(manquante)] = trouves - somme;
        somme = trouves;
        manquantes = 0;
    }
    page_trouves = 0;
    page_lignes = {};
    if (manquantes > 0 || trouves != somme)
        return false;
    page_trouves = trouves;
    for (int r = 0; r < longueur; ++r)
        page_lignes[std::size_t(r)] = lues[std::size_t(r)];
    return true;
}

RecuperationStatistiques recuperer_statistiques(const QByteArray& contenu)
{
    QList<QByteArray> noms;
    for (int i = 0; i < 6; ++i)
        noms << nom_de_section(i);
    const QList<SectionLue> sections = sections_lues(contenu, noms);
    RecuperationStatistiques recuperation;
    QStringList pages_perdues;
    for (int i = 0; i < 6; ++i) {
        QStringList pertes;
        recuperation.statistiques[std::size_t(i)]
            = page_recuperee(sections[i], longueur_de_page(i), pertes);
        recuperation.pages_abimees[std::size_t(i)] = !pertes.isEmpty();
        if (pertes.size() == 6)
            pages_perdues << nom_de_page(i);
        else if (!pertes.isEmpty())
            recuperation.pertes << nom_de_page(i) + QStringLiteral(" : ")
                    + pertes.join(QStringLiteral(", "));
    }
    recuperation.tout_perdu = pages_perdues.size() == 6;
    for (const QString& page : std::as_const(pages_perdues))
        recuperation.pertes << page + QStringLiteral(" : toute la page");
    return recuperation;
}

QString message_statistiques_abimees(
    const QStringList& pertes, bool tout_perdu, const QString& copie)
{
    QString texte = tout_perdu
        ? QStringLiteral("Le fichier des statistiques 'statistiques.ini' est abîmé : aucun de ses "
                         "comptes n'a pu être relu, toutes les statistiques repartent de zéro.")
        : pertes.isEmpty()
        ? QStringLiteral("Le fichier des statistiques 'statistiques.ini' est abîmé, mais tous ses "
                         "comptes ont pu être relus.")
        : QStringLiteral("Le fichier des statistiques 'statistiques.ini' est abîmé : ces comptes "
                         "n'ont pas pu être relus et repartent de zéro.\n%1.\nLes autres sont "
                         "gardés.")
              .arg(pertes.join(QStringLiteral(" ;\n")));
    texte += QLatin1Char('\n') + phrase_copie_abimee(copie);
    return texte;
}

QString garder_copie_nommee(const QString& chemin, const QByteArray& contenu)
{
    if (!garder_copie_abimee(chemin, contenu))
        return QString();
    for (int numero = 1; numero <= COPIES_ABIMEES_MAX; ++numero) {
        const QString copie = chemin_copie_abimee(numero, chemin);
        const LectureFichier lue = lire_fichier_regulier(copie, contenu.size());
        if (lue.etat == Ouverture::Ouvert && lue.contenu == contenu)
            return QFileInfo(copie).fileName();
    }
    return QString();
}

LectureStatistiques lire_statistiques(const QString& chemin)
{
    LectureStatistiques lecture;
    const LectureFichier fichier = lire_octets(chemin);
    switch (fichier.etat) {
    case Ouverture::Absent:
        return lecture;
    case Ouverture::Echec:
        lecture.etat = EtatFichier::Illisible;
        return lecture;
    case Ouverture::PasUnFichier:
        lecture.etat = EtatFichier::Abime;
        return lecture;
    case Ouverture::Ouvert:
        break;
    }
    if (const auto lues = analyser_statistiques(fichier.contenu)) {
        lecture.statistiques = *lues;
        lecture.etat = EtatFichier::Lu;
        return lecture;
    }
    const RecuperationStatistiques recuperation = recuperer_statistiques(fichier.contenu);
    lecture.statistiques = recuperation.statistiques;
    lecture.etat = EtatFichier::Abime;
    lecture.recuperee = true;
    lecture.contenu = fichier.contenu;
    lecture.pertes = recuperation.pertes;
    lecture.tout_perdu = recuperation.tout_perdu;
    lecture.pages_abimees = recuperation.pages_abimees;
    return lecture;
}

QString chemin_copie_statistiques(int numero, const QString& chemin)
{
    return chemin_copie_abimee(numero, chemin);
}

bool ecrire_statistiques(const PagesStatistiques& statistiques, const QString& chemin)
{
    const LectureFichier fichier = lire_octets(chemin);
    if (fichier.trop_grand) {
        return sauvegarder_a_la_place(chemin, contenu_statistiques(statistiques));
    } else if (fichier.etat != Ouverture::Absent) {
        // What cannot be read might hold counts, and cannot be kept aside: it stays.
        if (fichier.etat != Ouverture::Ouvert)
            return false;
        if (!analyser_statistiques(fichier.contenu)
            && !garder_copie_abimee(chemin, fichier.contenu))
            return false;
    }
    return sauvegarder_fichier(chemin, contenu_statistiques(statistiques));
}

namespace {

// The file read; a damaged one not met before is kept aside and its box made ready.
LectureStatistiques lire_et_constater(Etat& etat, const QString& chemin)
{
    const LectureStatistiques lecture = lire_statistiques(chemin);
    if (lecture.recuperee && etat.statistiques_abimees_vues != lecture.contenu) {
        etat.statistiques_abimees_vues = lecture.contenu;
        etat.statistiques_abimees_a_dire = message_statistiques_abimees(
            lecture.pertes, lecture.tout_perdu, garder_copie_nommee(chemin, lecture.contenu));
    }
    return lecture;
}

// The file's pages with this copy's counts not yet saved made again to them; where a damaged
// file lost something, this copy's page, which holds them already, is worth more.
void appliquer_tout(PagesStatistiques& pages, const QList<QByteArray>& lignes)
{
    for (const QByteArray& ligne : lignes)
        appliquer_changement_statistiques(pages, ligne);
}

// The file's pages with the other copies' journal entries and this copy's counts not yet saved
// made again to them; where a damaged file lost a page, this copy's, which holds its counts
// already, is worth more.
PagesStatistiques pages_du_fichier(
    const Etat& etat, const LectureStatistiques& lecture, const QList<QByteArray>& des_autres = {})
{
    PagesStatistiques pages = lecture.statistiques;
    appliquer_tout(pages, des_autres);
    appliquer_tout(pages, etat.statistiques_en_attente.lignes());
    PagesStatistiques miennes = etat.statistiques;
    appliquer_tout(miennes, des_autres);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (lecture.pages_abimees[i])
            pages[i] = miennes[i];
    return pages;
}

} // namespace

void dire_statistiques_abimees(Etat& etat, Boites& boites)
{
    if (etat.statistiques_abimees_a_dire.isEmpty())
        return;
    const QString texte = std::exchange(etat.statistiques_abimees_a_dire, QString());
    boites.message(texte, TITRE_ERREUR, Icone::Exclamation);
}

PagesStatistiques& statistiques(Etat& etat, const QString& chemin)
{
    if (!etat.statistiques_lues) {
        const LectureStatistiques lecture = lire_et_constater(etat, chemin);
        etat.statistiques = lecture.statistiques;
        // A file that does not read now may later: it is read again then, so that the counts of
        // this run never replace what it holds.
        etat.statistiques_lues = lecture.etat != EtatFichier::Illisible;
    }
    return etat.statistiques;
}

namespace {

QByteArray ligne_de_partie(const char* quoi, const PartieSuivie& p)
{
    return QByteArray(quoi) + ' ' + QByteArray::number(int(p.sans_faute)) + ' '
        + QByteArray::number(p.longueur) + ' ' + QByteArray::number(int(p.comptee)) + ' '
        + QByteArray::number(int(p.mot_entame));
}

// The pages to write: those of the file, with the other copies' journal entries and this copy's
// counts not yet saved made again to them, so that what another copy of the game counted
// meanwhile stays; a file that is not one (a FIFO, too large) keeps this copy's pages (with the
// others' entries), and one that cannot be read stops the save.
std::optional<PagesStatistiques> pages_a_ecrire(
    Etat& etat, const QString& chemin, const Fusion& fusion)
{
    const LectureStatistiques lecture = lire_et_constater(etat, chemin);
    if (lecture.etat == EtatFichier::Illisible)
        return std::nullopt;
    if (lecture.etat == EtatFichier::Abime && !lecture.recuperee) {
        PagesStatistiques pages = etat.statistiques;
        appliquer_tout(pages, fusion.lignes_des_autres());
        return pages;
    }
    return pages_du_fichier(etat, lecture, fusion.lignes_des_autres());
}

void noter(Etat& etat, Boites& boites, const QString& chemin, const QByteArray& changement)
{
    etat.statistiques_en_attente.ajouter(changement);
    enregistrer_statistiques(etat, boites, false, chemin);
}

} // namespace

void appliquer_changement_statistiques(PagesStatistiques& pages, const QByteArray& ligne)
{
    const QList<QByteArray> mots = ligne.split(' ');
    const auto n = [&](int i) { return i < mots.size() ? mots[i].toInt() : -1; };
    if (mots.size() < 3 || (n(1) != 0 && n(1) != 1) || n(2) < 5 || n(2) > 7)
        return;
    const bool sans_faute = n(1) == 1;
    PageStatistiques& page = page_statistiques(pages, sans_faute, n(2));
    if (mots[0] == "zero" && mots.size() == 3) {
        page = PageStatistiques {};
        return;
    }
    PartieSuivie p { sans_faute, n(2), n(3) == 1, n(4) == 1 };
    if (mots[0] == "trouve" && mots.size() == 6 && n(5) >= 1 && n(5) <= 7)
        compter_mot_trouve(page, p, n(5));
    else if (mots[0] == "perdu" && mots.size() == 5)
        compter_mot_perdu(page, p);
    else if (mots[0] == "quittee" && mots.size() == 5)
        compter_partie_quittee(page, p);
}

void relire_statistiques(Etat& etat, Boites& boites, const QString& chemin)
{
    statistiques(etat, chemin);
    const LectureStatistiques lecture = lire_et_constater(etat, chemin);
    if (lecture.etat == EtatFichier::Lu || lecture.recuperee)
        etat.statistiques = pages_du_fichier(etat, lecture);
    dire_statistiques_abimees(etat, boites);
}

bool enregistrer_statistiques(Etat& etat, Boites& boites, bool toujours_dire, const QString& chemin)
{
    return enregistrer_statistiques_apres(
        etat, boites, toujours_dire, etat.attente_du_verrou_ms(), chemin);
}

bool enregistrer_statistiques_apres(
    Etat& etat, Boites& boites, bool toujours_dire, int attente_ms, const QString& chemin)
{
    statistiques(etat, chemin);
    bool ecrit = false;
    {
        const VerrouDossier verrou(chemin, attente_ms);
        if (verrou.occupe()) {
            // Nothing is written to the file while another copy holds the lock: the counts go
            // to a journal entry at once, and are tried again soon.
            journaliser(etat.statistiques_en_attente, chemin);
            etat.statistiques_attendent_le_verrou = true;
            if (etat.enregistrement_differe)
                etat.enregistrement_differe();
            return true;
        }
        etat.statistiques_attendent_le_verrou = false;
        Fusion fusion(etat.statistiques_en_attente, chemin);
        const auto pages = pages_a_ecrire(etat, chemin, fusion);
        if (pages && fusion.noter(contenu_statistiques(*pages))
            && ecrire_statistiques(*pages, chemin)) {
            fusion.terminer();
            etat.statistiques = *pages;
            etat.statistiques_lues = true;
            ecrit = true;
        }
    }
    dire_statistiques_abimees(etat, boites);
    if (ecrit) {
        etat.statistiques_en_echec = false;
        return true;
    }
    if (toujours_dire || !etat.statistiques_en_echec)
        boites.message(MESSAGE_ECRITURE_STATISTIQUES, TITRE_ERREUR, Icone::Exclamation);
    etat.statistiques_en_echec = true;
    return false;
}

bool reprendre_statistiques(Etat& etat, Boites& boites, int attente_ms, const QString& chemin)
{
    if (!etat.statistiques_attendent_le_verrou)
        return true;
    return enregistrer_statistiques_apres(etat, boites, false, attente_ms, chemin);
}

// Each count is made at once to the pages shown, and kept to be made again, the game as it was
// then, to the pages of the file at the save.
void noter_mot_trouve(
    Etat& etat, PartieSuivie& partie, int ligne, Boites& boites, const QString& chemin)
{
    const PartieSuivie avant = partie;
    compter_mot_trouve(page_de(etat, partie, chemin), partie, ligne);
    noter(etat, boites, chemin, ligne_de_partie("trouve", avant) + ' ' + QByteArray::number(ligne));
}

void noter_mot_perdu(Etat& etat, PartieSuivie& partie, Boites& boites, const QString& chemin)
{
    const PartieSuivie avant = partie;
    compter_mot_perdu(page_de(etat, partie, chemin), partie);
    noter(etat, boites, chemin, ligne_de_partie("perdu", avant));
}

void noter_partie_quittee(Etat& etat, PartieSuivie& partie, Boites& boites, const QString& chemin)
{
    const PartieSuivie avant = partie;
    if (!compter_partie_quittee(page_de(etat, partie, chemin), partie))
        return;
    noter(etat, boites, chemin, ligne_de_partie("quittee", avant));
}

bool remettre_page_a_zero(
    Etat& etat, bool sans_faute, int longueur, Boites& boites, const QString& chemin)
{
    page_statistiques(statistiques(etat, chemin), sans_faute, longueur) = PageStatistiques {};
    etat.statistiques_en_attente.ajouter(
        "zero " + QByteArray::number(int(sans_faute)) + ' ' + QByteArray::number(longueur));
    return enregistrer_statistiques(etat, boites, true, chemin);
}
