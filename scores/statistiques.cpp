// SPDX-License-Identifier: GPL-3.0-or-later
// The play statistics: counting rules, the file "statistiques.ini" and the saves of a game.
#include "scores/statistiques.h"

#include "commun/sauvegarde.h"
#include "platform/boites.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <cmath>
#include <numeric>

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
    if (texte.isEmpty() || texte.size() > 18
        || !std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return texte.toLongLong();
}

std::optional<QByteArray> lire_octets(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contenu = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return contenu;
}

// Keeps a damaged file aside; true when it is kept (or already was) under a copy name.
bool garder_de_cote(const QString& chemin, const QByteArray& contenu)
{
    for (int numero = 1; numero <= COPIES_ABIMEES_MAX; ++numero) {
        const QString copie = chemin_copie_statistiques(numero, chemin);
        if (!QFile::exists(copie))
            return sauvegarder_fichier(copie, contenu);
        // A damaged file that could not be replaced last time is kept once only.
        if (lire_octets(copie) == contenu)
            return true;
    }
    return false;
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
    const QList<QByteArray> lignes = texte.split('\n');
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

LectureStatistiques lire_statistiques(const QString& chemin)
{
    LectureStatistiques lecture;
    if (!QFile::exists(chemin))
        return lecture;
    const auto contenu = lire_octets(chemin);
    if (!contenu) {
        lecture.etat = EtatFichier::Illisible;
        return lecture;
    }
    if (contenu->isEmpty())
        return lecture;
    if (const auto lues = analyser_statistiques(*contenu)) {
        lecture.statistiques = *lues;
        lecture.etat = EtatFichier::Lu;
    } else {
        lecture.etat = EtatFichier::Abime;
    }
    return lecture;
}

QString chemin_copie_statistiques(int numero, const QString& chemin)
{
    return chemin + QStringLiteral(".bak") + (numero > 1 ? QString::number(numero) : QString());
}

bool ecrire_statistiques(const PagesStatistiques& statistiques, const QString& chemin)
{
    if (QFile::exists(chemin)) {
        const auto contenu = lire_octets(chemin);
        if (!contenu)
            return false;
        if (!contenu->isEmpty() && !analyser_statistiques(*contenu)
            && !garder_de_cote(chemin, *contenu))
            return false;
    }
    return sauvegarder_fichier(chemin, contenu_statistiques(statistiques));
}

PagesStatistiques& statistiques(Etat& etat, const QString& chemin)
{
    if (!etat.statistiques_lues) {
        const LectureStatistiques lecture = lire_statistiques(chemin);
        etat.statistiques = lecture.statistiques;
        // A file that does not read now may later: it is read again then, so that the counts of
        // this run never replace what it holds.
        etat.statistiques_lues = lecture.etat != EtatFichier::Illisible;
    }
    return etat.statistiques;
}

bool enregistrer_statistiques(Etat& etat, Boites& boites, bool toujours_dire, const QString& chemin)
{
    if (ecrire_statistiques(statistiques(etat, chemin), chemin)) {
        etat.statistiques_en_echec = false;
        return true;
    }
    if (toujours_dire || !etat.statistiques_en_echec)
        boites.message(MESSAGE_ECRITURE_STATISTIQUES, TITRE_ERREUR, Icone::Exclamation);
    etat.statistiques_en_echec = true;
    return false;
}

void noter_mot_trouve(
    Etat& etat, PartieSuivie& partie, int ligne, Boites& boites, const QString& chemin)
{
    compter_mot_trouve(page_de(etat, partie, chemin), partie, ligne);
    enregistrer_statistiques(etat, boites, false, chemin);
}

void noter_mot_perdu(Etat& etat, PartieSuivie& partie, Boites& boites, const QString& chemin)
{
    compter_mot_perdu(page_de(etat, partie, chemin), partie);
    enregistrer_statistiques(etat, boites, false, chemin);
}

void noter_partie_quittee(Etat& etat, PartieSuivie& partie, Boites& boites, const QString& chemin)
{
    if (compter_partie_quittee(page_de(etat, partie, chemin), partie))
        enregistrer_statistiques(etat, boites, false, chemin);
}
