// SPDX-License-Identifier: GPL-3.0-or-later
// The results of le mot du jour: counting rules, the file "mot-du-jour.ini" and its saves.
#include "scores/resultats_jour.h"

#include "commun/etat.h"
#include "commun/lecture.h"
#include "commun/sauvegarde.h"
#include "platform/boites.h"

#include <QList>
#include <algorithm>
#include <numeric>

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
    const bool dernier_jour_lu = p.dernier_trouve != p.jour || p.jour == 0
        || (p.serie > 0 && !p.essais.isEmpty() && p.essais.size() <= longueur
            && p.par_ligne[std::size_t(p.essais.size() - 1)] > 0);
    const bool trouve_ce_jour = p.jour > 0 && p.dernier_trouve == p.jour;
    const bool perte_lue
        = p.perdu ? p.jour > 0 && !trouve_ce_jour : trouve_ce_jour || p.essais.size() < longueur;
    return !hors_grille && perte_lue && somme == p.trouves && p.trouves <= jours_a_trouver
        && dernier_jour_lu && p.serie <= p.meilleure_serie && p.meilleure_serie <= p.trouves
        && p.dernier_trouve <= p.jour && (p.jour > 0) == (p.jours > 0)
        && (p.trouves > 0) == (p.dernier_trouve > 0) && p.essais.size() <= longueur && essais_lus
        && (p.jour == 0 || !p.essais.isEmpty());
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
    if (page.jour < numero || page.essais.isEmpty())
        return EtatDuJour::Neuf;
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

LectureResultatsJour lire_resultats_jour(const QString& chemin)
{
    LectureResultatsJour lecture;
    const LectureFichier fichier = lire_fichier_regulier(chemin, TAILLE_RESULTATS_JOUR_MAX);
    if (fichier.etat == Ouverture::Absent
        || (fichier.etat == Ouverture::Ouvert && fichier.contenu.isEmpty()))
        return lecture;
    if (fichier.etat == Ouverture::Echec) {
        lecture.etat = EtatFichier::Illisible;
        return lecture;
    }
    const auto lues = fichier.etat == Ouverture::Ouvert ? analyser_resultats_jour(fichier.contenu)
                                                        : std::nullopt;
    lecture.etat = lues ? EtatFichier::Lu : EtatFichier::Abime;
    if (lues)
        lecture.pages = *lues;
    return lecture;
}

bool ecrire_resultats_jour(const PagesJour& pages, const QString& chemin)
{
    const LectureFichier fichier = lire_fichier_regulier(chemin, TAILLE_RESULTATS_JOUR_MAX);
    if (fichier.trop_grand) {
        return sauvegarder_a_la_place(chemin, contenu_resultats_jour(pages));
    } else if (fichier.etat == Ouverture::Echec || fichier.etat == Ouverture::PasUnFichier) {
        return false; // what cannot be read might hold results, and cannot be kept aside
    } else if (fichier.etat == Ouverture::Ouvert && !fichier.contenu.isEmpty()
        && !analyser_resultats_jour(fichier.contenu)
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

// The file's pages with this copy's changes made again to them.
PagesJour avec_attente(const SuiviJour& s, PagesJour pages)
{
    return avec(std::move(pages), s.en_attente.lignes());
}

} // namespace

PagesJour& resultats_jour(Etat& etat, const QString& chemin)
{
    SuiviJour& s = suivi(etat);
    if (!s.lues) {
        const LectureResultatsJour lecture = lire_resultats_jour(chemin);
        s.pages = lecture.pages;
        s.lues = lecture.etat != EtatFichier::Illisible;
    }
    return s.pages;
}

void relire_resultats_jour(Etat& etat, const QString& chemin)
{
    resultats_jour(etat, chemin);
    const LectureResultatsJour lecture = lire_resultats_jour(chemin);
    if (lecture.etat == EtatFichier::Lu)
        suivi(etat).pages = avec_attente(suivi(etat), lecture.pages);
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
        const LectureResultatsJour lecture = lire_resultats_jour(chemin);
        if (lecture.etat != EtatFichier::Illisible) {
            // A damaged file keeps this copy's results, which already hold its changes.
            const PagesJour pages = lecture.etat == EtatFichier::Abime
                ? avec(s.pages, fusion.lignes_des_autres())
                : avec_attente(s, avec(lecture.pages, fusion.lignes_des_autres()));
            if (fusion.noter(contenu_resultats_jour(pages))
                && ecrire_resultats_jour(pages, chemin)) {
                fusion.terminer();
                s.pages = pages;
                s.lues = true;
                ecrit = true;
            }
        }
    }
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
