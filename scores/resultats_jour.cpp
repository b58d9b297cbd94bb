// SPDX-License-Identifier: GPL-3.0-or-later
// The results of le mot du jour: counting rules, the file "mot-du-jour.ini" and its saves.
#include "scores/resultats_jour.h"

#include "commun/etat.h"
#include "commun/lecture.h"
#include "commun/sauvegarde.h"
#include "game/jour.h"
#include "platform/boites.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr const char* CLES[] = { "jours", "trouves", "serie", "meilleure_serie", "dernier_trouve",
    "jour", "perdu", "essais" };
constexpr int NB_CLES = 8;

int longueur_de(int indice)
{
    return 5 + indice;
}

// Day numbers of nine digits at most: over two million years of days.
constexpr qint32 JOUR_MAX = 999'999'999;

std::optional<qint64> nombre_lu(const QByteArray& texte, int chiffres = 18)
{
    if (texte.isEmpty() || texte.size() > chiffres)
        return std::nullopt;
    for (const char c : texte)
        if (c < '0' || c > '9')
            return std::nullopt;
    return texte.toLongLong();
}

bool essai_valide(const QString& essai, int longueur)
{
    return essai.size() == longueur && std::all_of(essai.begin(), essai.end(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
    });
}

// What a page may hold: rows of its own words, streaks within the words found, a found last day
// among the days played, and a grid that is not past its end.
bool coherente(const PageJour& p, int longueur)
{
    const qint64 somme = std::accumulate(p.par_ligne.begin(), p.par_ligne.end(), qint64(0));
    const bool hors_grille = std::any_of(
        p.par_ligne.begin() + longueur, p.par_ligne.end(), [](qint64 n) { return n != 0; });
    const bool essais_lus = std::all_of(p.essais.begin(), p.essais.end(),
        [longueur](const QString& e) { return essai_valide(e, longueur); });
    // The last day played, unless it was found, is a day without a word found.
    const qint64 jours_a_trouver = p.jours - (p.jour > 0 && p.dernier_trouve != p.jour ? 1 : 0);
    // A last day without its grid lost it in a damaged file: it is over, found or lost.
    const bool grille_perdue = p.jour > 0 && p.essais.isEmpty();
    const bool dernier_jour_lu = p.dernier_trouve != p.jour || p.jour == 0
        || (p.serie > 0
            && (grille_perdue
                || (p.essais.size() <= longueur
                    && p.par_ligne[std::size_t(p.essais.size() - 1)] > 0)));
    const bool trouve_ce_jour = p.jour > 0 && p.dernier_trouve == p.jour;
    const bool perte_lue
        = p.perdu ? p.jour > 0 && !trouve_ce_jour : trouve_ce_jour || p.essais.size() < longueur;
    return !hors_grille && perte_lue && somme == p.trouves && p.trouves <= jours_a_trouver
        && dernier_jour_lu && p.serie <= p.meilleure_serie && p.meilleure_serie <= p.trouves
        && p.dernier_trouve <= p.jour && (p.jour > 0) == (p.jours > 0)
        && (p.trouves > 0) == (p.dernier_trouve > 0) && p.essais.size() <= longueur && essais_lus
        && (!grille_perdue || p.perdu != trouve_ce_jour);
}

// The values of a page as the file spells them, ILLISIBLE those that do not read.
struct ValeursJour
{
    std::array<qint64, NB_CLES - 1> nombres; // CLES but "essais"
    std::optional<QStringList> essais;
    std::array<qint64, 7> lignes;
    bool une_lue = false;
};

ValeursJour valeurs_de(const SectionLue& section, int longueur)
{
    ValeursJour v;
    v.nombres.fill(ILLISIBLE);
    v.lignes.fill(ILLISIBLE);
    for (const auto& [cle, valeur] : section.lignes) {
        for (int k = 0; k < NB_CLES - 1; ++k) {
            if (cle != CLES[k])
                continue;
            const qint64 n = nombre_lu(valeur,
                k == 4 || k == 5 ? 9
                    : k == 6     ? 1
                                 : 18)
                                 .value_or(ILLISIBLE);
            // The first value that reads: a line written twice, or garbage, comes after.
            if (v.nombres[std::size_t(k)] == ILLISIBLE)
                v.nombres[std::size_t(k)] = k == 6 && n > 1 ? ILLISIBLE : n;
            v.une_lue = v.une_lue || v.nombres[std::size_t(k)] != ILLISIBLE;
        }
        if (cle == "essais") {
            const QStringList essais = valeur.isEmpty()
                ? QStringList()
                : QString::fromLatin1(valeur).split(QLatin1Char(','));
            if (!v.essais && essais.size() <= longueur
                && std::all_of(essais.begin(), essais.end(),
                    [longueur](const QString& e) { return essai_valide(e, longueur); }))
                v.essais = essais;
            v.une_lue = v.une_lue || v.essais;
        }
        for (int r = 1; r <= longueur; ++r) {
            if (cle == "ligne" + QByteArray::number(r)
                && v.lignes[std::size_t(r - 1)] == ILLISIBLE) {
                v.lignes[std::size_t(r - 1)] = nombre_lu(valeur).value_or(ILLISIBLE);
                v.une_lue = v.une_lue || v.lignes[std::size_t(r - 1)] != ILLISIBLE;
            }
        }
    }
    return v;
}

// The page as the values read give it, when every one read and they agree.
std::optional<PageJour> page_entiere(const ValeursJour& v, int longueur)
{
    const auto illisible = [](qint64 n) { return n == ILLISIBLE; };
    if (!v.essais || std::any_of(v.nombres.begin(), v.nombres.end(), illisible)
        || std::any_of(v.lignes.begin(), v.lignes.begin() + longueur, illisible))
        return std::nullopt;
    PageJour p;
    p.jours = v.nombres[0];
    p.trouves = v.nombres[1];
    p.serie = v.nombres[2];
    p.meilleure_serie = v.nombres[3];
    p.dernier_trouve = qint32(v.nombres[4]);
    p.jour = qint32(v.nombres[5]);
    p.perdu = v.nombres[6] == 1;
    p.essais = *v.essais;
    for (int r = 0; r < longueur; ++r)
        p.par_ligne[std::size_t(r)] = v.lignes[std::size_t(r)];
    if (!coherente(p, longueur))
        return std::nullopt;
    return p;
}

// One damaged page: what reads and agrees is kept, the last day counts as played whatever is
// lost of it, and `pertes` says what was lost.
PageJour page_recuperee(
    const ValeursJour& v, int longueur, qint32 jour_du_fichier, QStringList& pertes)
{
    PageJour p;
    const bool trouves_lus
        = trouves_recuperes(v.nombres[1], v.lignes, longueur, p.trouves, p.par_ligne);
    const qint64 jours = v.nombres[0], jour = v.nombres[5], perdu = v.nombres[6];
    qint64 serie = v.nombres[2], meilleure = v.nombres[3], dernier = v.nombres[4];
    // Day 0 says that nothing was played: believed only when all the rest says so too.
    const bool rien_joue = jour == 0 && jours == 0 && trouves_lus && p.trouves == 0 && dernier == 0
        && v.essais && v.essais->isEmpty();
    if (dernier > (jour == ILLISIBLE ? JOUR_MAX : jour) || (dernier > 0) != (p.trouves > 0))
        dernier = ILLISIBLE;
    if (!rien_joue) {
        p.jour
            = jour > 0 ? qint32(jour) : std::max({ jour_du_fichier, qint32(1), qint32(dernier) });
        // Without the last day found, a streak cannot go on from it.
        if (dernier == ILLISIBLE && p.trouves > 0) {
            dernier = p.jour > 1 ? p.jour - 1 : p.jour;
            serie = ILLISIBLE;
        }
        p.dernier_trouve = qint32(std::max(dernier, qint64(0)));
        const bool trouve = p.dernier_trouve == p.jour;
        p.essais = v.essais.value_or(QStringList());
        p.perdu = perdu == 1;
        // The grid as it was, if it agrees with what the page says of its day.
        const bool deja_perdue = p.essais.isEmpty() && p.perdu != trouve;
        const bool grille_lue = jour > 0 && v.essais && perdu != ILLISIBLE
            && (deja_perdue
                || (!p.essais.isEmpty()
                    && (trouve ? !p.perdu && p.par_ligne[std::size_t(p.essais.size() - 1)] > 0
                               : p.perdu || p.essais.size() < longueur)));
        if (!grille_lue) {
            p.essais.clear();
            p.perdu = !trouve;
            pertes << (jour > 0
                    ? QStringLiteral("la grille du jour n° %1, qui compte comme joué").arg(p.jour)
                    : QStringLiteral("le dernier jour joué (le n° %1 compte comme joué)")
                          .arg(p.jour));
        } else if (!p.perdu && !trouve && (!trouves_lus || dernier != v.nombres[4])) {
            // Left in progress as far as the page still says: it may have been found in what was
            // lost, and never plays again.
            p.perdu = true;
            pertes << QStringLiteral("la fin du jour n° %1, qui compte comme joué").arg(p.jour);
        }
    }

    // At least the words found, and the last day when it was not found.
    const qint64 jours_min = p.trouves + (p.jour > 0 && p.dernier_trouve != p.jour ? 1 : 0);
    const bool jours_lus = jours >= jours_min && (jours > 0) == (p.jour > 0);
    p.jours = jours_lus ? jours : jours_min;

    const bool trouve_ce_jour = p.jour > 0 && p.dernier_trouve == p.jour;
    if (serie > p.trouves || (serie == 0 && trouve_ce_jour)) // a day found is a streak of one
        serie = ILLISIBLE;
    if (meilleure > p.trouves)
        meilleure = ILLISIBLE;
    if (serie > meilleure && meilleure != ILLISIBLE)
        serie = meilleure = ILLISIBLE;
    p.serie = serie == ILLISIBLE ? (trouve_ce_jour ? 1 : 0) : serie;
    if (meilleure < p.serie)
        meilleure = ILLISIBLE;
    p.meilleure_serie = meilleure == ILLISIBLE ? p.serie : meilleure;

    const std::pair<bool, const char*> perdus[] = { { !jours_lus, "les jours joués" },
        { !trouves_lus, "les mots trouvés" }, { !trouves_lus, "le graphique des lignes" },
        { serie == ILLISIBLE, "la série en cours" },
        { meilleure == ILLISIBLE, "la meilleure série" } };
    QStringList comptes;
    for (const auto& [perdu_ici, quoi] : perdus)
        if (perdu_ici)
            comptes << QString::fromUtf8(quoi);
    pertes = comptes + pertes;
    return p;
}

} // namespace

PageJour& page_jour(PagesJour& pages, int longueur)
{
    return pages[std::size_t(std::clamp(longueur, 5, 7) - 5)];
}

EtatDuJour etat_du_jour(const PageJour& page, int numero, int longueur)
{
    if (page.jour > numero)
        return EtatDuJour::Passe;
    if (page.jour < numero || page.jour == 0)
        return EtatDuJour::Neuf;
    if (page.essais.isEmpty()) // its grid was lost: played all the same
        return page.dernier_trouve == numero ? EtatDuJour::Trouve : EtatDuJour::Perdu;
    if (page.dernier_trouve == numero)
        return EtatDuJour::Trouve;
    return page.perdu || page.essais.size() >= longueur ? EtatDuJour::Perdu : EtatDuJour::EnCours;
}

bool proposer_du_jour(
    PageJour& page, int numero, int longueur, const QString& proposition, bool trouve)
{
    const EtatDuJour etat = etat_du_jour(page, numero, longueur);
    // Past the largest number the file holds, nothing counts, so that what is written reads back.
    if (numero < 1 || numero > JOUR_MAX || page.jours >= COMPTE_MAX
        || !essai_valide(proposition, longueur) || etat == EtatDuJour::Passe
        || etat == EtatDuJour::Trouve || etat == EtatDuJour::Perdu)
        return false;
    if (etat == EtatDuJour::Neuf) {
        page.jour = numero;
        page.essais.clear();
        page.perdu = false;
        ++page.jours;
    }
    page.essais.append(proposition);
    if (trouve) {
        ++page.trouves;
        ++page.par_ligne[std::size_t(page.essais.size() - 1)];
        page.serie = page.dernier_trouve == numero - 1 ? page.serie + 1 : 1;
        page.meilleure_serie = std::max(page.meilleure_serie, page.serie);
        page.dernier_trouve = numero;
    } else if (page.essais.size() == longueur) {
        page.serie = 0;
        page.perdu = true;
    }
    return true;
}

bool perdre_du_jour(PageJour& page, int numero, int longueur)
{
    if (etat_du_jour(page, numero, longueur) != EtatDuJour::EnCours)
        return false;
    page.serie = 0;
    page.perdu = true;
    return true;
}

qint64 serie_actuelle(const PageJour& page, int aujourd_hui)
{
    return page.dernier_trouve >= aujourd_hui - 1 ? page.serie : 0;
}

QByteArray contenu_resultats_jour(const PagesJour& pages)
{
    QByteArray texte = "# Résultats du mot du jour de Tirvane Zeph, tenus par le jeu.\n";
    for (int i = 0; i < 3; ++i) {
        const PageJour& p = pages[std::size_t(i)];
        texte += "[lettres" + QByteArray::number(longueur_de(i)) + "]\n";
        const qint64 nombres[] = { p.jours, p.trouves, p.serie, p.meilleure_serie, p.dernier_trouve,
            p.jour, p.perdu ? 1 : 0 };
        for (int k = 0; k < NB_CLES - 1; ++k)
            texte += QByteArray(CLES[k]) + '=' + QByteArray::number(nombres[k]) + '\n';
        texte += "essais=" + p.essais.join(QLatin1Char(',')).toLatin1() + '\n';
        for (int r = 0; r < longueur_de(i); ++r)
            texte += "ligne" + QByteArray::number(r + 1) + '='
                + QByteArray::number(p.par_ligne[std::size_t(r)]) + '\n';
    }
    return texte;
}

std::optional<PagesJour> analyser_resultats_jour(const QByteArray& contenu)
{
    PagesJour pages {};
    std::array<QList<bool>, 3> vues;
    for (int i = 0; i < 3; ++i)
        vues[std::size_t(i)] = QList<bool>(NB_CLES + longueur_de(i), false);
    int section = -1;
    for (const QByteArray& brute : lignes_de_texte(contenu)) {
        const QByteArray ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#'))
            continue;
        if (ligne.startsWith('[') && ligne.endsWith(']')) {
            section = -1;
            for (int i = 0; i < 3; ++i)
                if (ligne == "[lettres" + QByteArray::number(longueur_de(i)) + ']')
                    section = i;
            if (section < 0)
                return std::nullopt;
            continue;
        }
        const qsizetype egal = ligne.indexOf('=');
        if (section < 0 || egal < 0)
            return std::nullopt;
        const QByteArray cle = ligne.left(egal).trimmed(), valeur = ligne.mid(egal + 1).trimmed();
        int k = -1;
        for (int j = 0; j < NB_CLES; ++j)
            if (cle == CLES[j])
                k = j;
        if (k < 0 && cle.startsWith("ligne")) {
            const auto r = nombre_lu(cle.mid(5));
            if (r && *r >= 1 && *r <= longueur_de(section) && cle.mid(5) == QByteArray::number(*r))
                k = NB_CLES + int(*r) - 1;
        }
        QList<bool>& vu = vues[std::size_t(section)];
        if (k < 0 || vu[k])
            return std::nullopt;
        vu[k] = true;
        PageJour& p = pages[std::size_t(section)];
        if (k == NB_CLES - 1) {
            if (!valeur.isEmpty())
                p.essais = QString::fromLatin1(valeur).split(QLatin1Char(','));
            continue;
        }
        const auto n = nombre_lu(valeur, k == 4 || k == 5 ? 9 : k == 6 ? 1 : 18);
        if (!n)
            return std::nullopt;
        qint64* const champs[] = { &p.jours, &p.trouves, &p.serie, &p.meilleure_serie };
        if (k < 4)
            *champs[k] = *n;
        else if (k == 4)
            p.dernier_trouve = qint32(*n);
        else if (k == 5)
            p.jour = qint32(*n);
        else if (k == 6 && *n <= 1)
            p.perdu = *n == 1;
        else if (k == 6)
            return std::nullopt;
        else
            p.par_ligne[std::size_t(k - NB_CLES)] = *n;
    }
    for (int i = 0; i < 3; ++i)
        if (vues[std::size_t(i)].contains(false)
            || !coherente(pages[std::size_t(i)], longueur_de(i)))
            return std::nullopt;
    return pages;
}

RecuperationJour recuperer_resultats_jour(const QByteArray& contenu, int jour_du_fichier)
{
    QList<QByteArray> noms;
    for (int i = 0; i < 3; ++i)
        noms << "lettres" + QByteArray::number(longueur_de(i));
    const QList<SectionLue> sections = sections_lues(contenu, noms);
    RecuperationJour recuperation;
    int perdues = 0;
    const qint32 jour_ecrit = qint32(std::clamp(jour_du_fichier, 1, int(JOUR_MAX)));
    for (int i = 0; i < 3; ++i) {
        const int longueur = longueur_de(i);
        const ValeursJour valeurs = valeurs_de(sections[i], longueur);
        PageJour& page = recuperation.pages[std::size_t(i)];
        if (const auto entiere = page_entiere(valeurs, longueur)) {
            page = *entiere;
            continue;
        }
        QStringList pertes;
        page = page_recuperee(valeurs, longueur, jour_ecrit, pertes);
        if (!coherente(page, longueur) || !valeurs.une_lue) {
            // Nothing that holds together: only the day stays played.
            page = PageJour {};
            page.jours = 1;
            page.jour = jour_ecrit;
            page.perdu = true;
            pertes = {
                QStringLiteral("toute la page (le jour n° %1 compte comme joué)").arg(jour_ecrit)
            };
        }
        recuperation.pages_abimees[std::size_t(i)] = true;
        perdues += valeurs.une_lue ? 0 : 1;
        if (!pertes.isEmpty())
            recuperation.pertes << QStringLiteral("%1 lettres : %2")
                                       .arg(longueur)
                                       .arg(pertes.join(QStringLiteral(", ")));
    }
    recuperation.tout_perdu = perdues == 3;
    return recuperation;
}

QString message_resultats_jour_abimes(
    const QStringList& pertes, const PagesJour& pages, bool tout_perdu, const QString& copie)
{
    QString texte = tout_perdu
        ? QStringLiteral("Le fichier des résultats du mot du jour 'mot-du-jour.ini' est abîmé : "
                         "aucun de ses résultats n'a pu être relu. Le jour n° %1 compte comme "
                         "joué à chaque longueur et ne se rejoue pas.")
              .arg(pages[0].jour)
        : pertes.isEmpty()
        ? QStringLiteral("Le fichier des résultats du mot du jour 'mot-du-jour.ini' est abîmé, "
                         "mais tous ses résultats ont pu être relus.")
        : QStringLiteral("Le fichier des résultats du mot du jour 'mot-du-jour.ini' est abîmé : "
                         "ces résultats n'ont pas pu être relus.\n%1.\nLes autres sont gardés, "
                         "et un jour qui compte comme joué ne se rejoue pas.")
              .arg(pertes.join(QStringLiteral(" ;\n")));
    texte += QLatin1Char('\n') + phrase_copie_abimee(copie);
    return texte;
}

LectureResultatsJour lire_resultats_jour(const QString& chemin)
{
    LectureResultatsJour lecture;
    const LectureFichier fichier = lire_fichier_regulier(chemin, TAILLE_RESULTATS_JOUR_MAX);
    if (fichier.etat == Ouverture::Absent)
        return lecture;
    if (fichier.etat == Ouverture::Echec) {
        lecture.etat = EtatFichier::Illisible;
        return lecture;
    }
    lecture.etat = EtatFichier::Abime;
    if (fichier.etat != Ouverture::Ouvert)
        return lecture;
    if (const auto lues = analyser_resultats_jour(fichier.contenu)) {
        lecture.etat = EtatFichier::Lu;
        lecture.pages = *lues;
        return lecture;
    }
    // Each row is saved as it is played: the file's last write is the last day played.
    const QDateTime ecrit = QFileInfo(chemin).lastModified();
    const RecuperationJour recuperation = recuperer_resultats_jour(
        fichier.contenu, ecrit.isValid() ? numero_du_jour(jour_local(ecrit)) : 1);
    lecture.pages = recuperation.pages;
    lecture.recuperee = true;
    lecture.contenu = fichier.contenu;
    lecture.pertes = recuperation.pertes;
    lecture.tout_perdu = recuperation.tout_perdu;
    lecture.pages_abimees = recuperation.pages_abimees;
    return lecture;
}

bool ecrire_resultats_jour(const PagesJour& pages, const QString& chemin)
{
    const LectureFichier fichier = lire_fichier_regulier(chemin, TAILLE_RESULTATS_JOUR_MAX);
    if (fichier.trop_grand) {
        return sauvegarder_a_la_place(chemin, contenu_resultats_jour(pages));
    } else if (fichier.etat == Ouverture::Echec || fichier.etat == Ouverture::PasUnFichier) {
        return false; // what cannot be read might hold results, and cannot be kept aside
    } else if (fichier.etat == Ouverture::Ouvert && !analyser_resultats_jour(fichier.contenu)
        && !garder_copie_abimee(chemin, fichier.contenu)) {
        return false;
    }
    return sauvegarder_fichier(chemin, contenu_resultats_jour(pages));
}

namespace {

SuiviJour& suivi(Etat& etat)
{
    if (!etat.suivi_jour)
        etat.suivi_jour = std::make_shared<SuiviJour>();
    return *etat.suivi_jour;
}

PagesJour avec(PagesJour pages, const QList<QByteArray>& lignes)
{
    for (const QByteArray& ligne : lignes)
        appliquer_changement_jour(pages, ligne);
    return pages;
}

// The file's pages with the other copies' journal entries and this copy's changes made again to
// them; where a damaged file lost something, this copy's page, which holds its changes already,
// is worth more.
PagesJour avec_attente(const SuiviJour& s, const LectureResultatsJour& lecture,
    const QList<QByteArray>& des_autres = {})
{
    PagesJour pages = avec(avec(lecture.pages, des_autres), s.en_attente.lignes());
    const PagesJour miennes = avec(s.pages, des_autres);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (lecture.pages_abimees[i] && s.lues)
            pages[i] = miennes[i];
    return pages;
}

// The file read; a damaged one not met before is kept aside and its box made ready.
LectureResultatsJour lire_et_constater(SuiviJour& s, const QString& chemin)
{
    const LectureResultatsJour lecture = lire_resultats_jour(chemin);
    if (lecture.recuperee && s.abimes_vus != lecture.contenu) {
        s.abimes_vus = lecture.contenu;
        s.a_dire = message_resultats_jour_abimes(lecture.pertes, lecture.pages, lecture.tout_perdu,
            garder_copie_nommee(chemin, lecture.contenu));
    }
    return lecture;
}

} // namespace

PagesJour& resultats_jour(Etat& etat, const QString& chemin)
{
    SuiviJour& s = suivi(etat);
    if (!s.lues) {
        const LectureResultatsJour lecture = lire_et_constater(s, chemin);
        s.pages = lecture.pages;
        s.lues = lecture.etat != EtatFichier::Illisible;
    }
    return s.pages;
}

void dire_resultats_jour_abimes(Etat& etat, Boites& boites)
{
    SuiviJour& s = suivi(etat);
    if (!s.a_dire.isEmpty())
        boites.message(std::exchange(s.a_dire, QString()), TITRE_ERREUR, Icone::Exclamation);
}

void relire_resultats_jour(Etat& etat, Boites& boites, const QString& chemin)
{
    resultats_jour(etat, chemin);
    SuiviJour& s = suivi(etat);
    const LectureResultatsJour lecture = lire_et_constater(s, chemin);
    if (lecture.etat == EtatFichier::Lu || lecture.recuperee)
        s.pages = avec_attente(s, lecture);
    dire_resultats_jour_abimes(etat, boites);
}

namespace {

bool enregistrer_apres(Etat& etat, Boites& boites, int attente_ms, const QString& chemin)
{
    resultats_jour(etat, chemin);
    SuiviJour& s = suivi(etat);
    bool ecrit = false;
    {
        const VerrouDossier verrou(chemin, attente_ms);
        if (verrou.occupe()) {
            journaliser(s.en_attente, chemin);
            s.attend_le_verrou = true;
            if (etat.enregistrement_differe)
                etat.enregistrement_differe();
            return true;
        }
        s.attend_le_verrou = false;
        Fusion fusion(s.en_attente, chemin);
        const LectureResultatsJour lecture = lire_et_constater(s, chemin);
        if (lecture.etat != EtatFichier::Illisible) {
            // A file that is not one (a FIFO, too large) keeps this copy's results, which
            // already hold its changes, with the other copies' entries.
            const PagesJour pages = lecture.etat == EtatFichier::Abime && !lecture.recuperee
                ? avec(s.pages, fusion.lignes_des_autres())
                : avec_attente(s, lecture, fusion.lignes_des_autres());
            if (fusion.noter(contenu_resultats_jour(pages))
                && ecrire_resultats_jour(pages, chemin)) {
                fusion.terminer();
                s.pages = pages;
                s.lues = true;
                ecrit = true;
            }
        }
    }
    dire_resultats_jour_abimes(etat, boites);
    if (!ecrit && !s.en_echec)
        boites.message(MESSAGE_ECRITURE_RESULTATS_JOUR, TITRE_ERREUR, Icone::Exclamation);
    s.en_echec = !ecrit;
    return ecrit;
}

} // namespace

bool enregistrer_resultats_jour(Etat& etat, Boites& boites, const QString& chemin)
{
    // Not at all while a save already waits: the copy that holds the lock has stalled.
    return enregistrer_apres(etat, boites,
        resultats_jour_attendent_le_verrou(etat) ? 0 : etat.attente_du_verrou_ms(), chemin);
}

bool reprendre_resultats_jour(Etat& etat, Boites& boites, int attente_ms, const QString& chemin)
{
    if (!resultats_jour_attendent_le_verrou(etat))
        return true;
    return enregistrer_apres(etat, boites, attente_ms, chemin);
}

void appliquer_changement_jour(PagesJour& pages, const QByteArray& ligne)
{
    const QList<QByteArray> mots = ligne.split(' ');
    if (mots.size() != 5 || mots[0] != "propose" || (mots[4] != "0" && mots[4] != "1"))
        return;
    const int numero = mots[1].toInt(), longueur = mots[2].toInt();
    if (longueur < 5 || longueur > 7)
        return;
    proposer_du_jour(
        page_jour(pages, longueur), numero, longueur, QString::fromLatin1(mots[3]), mots[4] == "1");
}

bool resultats_jour_attendent_le_verrou(const Etat& etat)
{
    return etat.suivi_jour && etat.suivi_jour->attend_le_verrou;
}

void noter_proposition_du_jour(Etat& etat, int numero, int longueur, const QString& proposition,
    bool trouve, Boites& boites, const QString& chemin)
{
    if (!proposer_du_jour(page_jour(resultats_jour(etat, chemin), longueur), numero, longueur,
            proposition, trouve))
        return;
    suivi(etat).en_attente.ajouter("propose " + QByteArray::number(numero) + ' '
        + QByteArray::number(longueur) + ' ' + proposition.toLatin1() + ' '
        + QByteArray::number(int(trouve)));
    enregistrer_resultats_jour(etat, boites, chemin);
}
