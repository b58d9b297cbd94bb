// SPDX-License-Identifier: GPL-3.0-or-later
// The results of le mot du jour: days played, words found, streaks, the grid of the last day
// played at each length, and their file, saved as the play statistics are.
#pragma once

#include "scores/statistiques.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class Boites;
struct Etat;

inline const QString FICHIER_RESULTATS_JOUR = QStringLiteral("mot-du-jour.ini");
inline const QString MESSAGE_ECRITURE_RESULTATS_JOUR = QStringLiteral(
    "Impossible d'écrire le fichier des résultats du mot du jour 'mot-du-jour.ini' !");
inline constexpr qint64 TAILLE_RESULTATS_JOUR_MAX = 16 * 1024;

// One length.
struct PageJour
{
    qint64 jours = 0; // days played
    qint64 trouves = 0;
    qint64 serie = 0; // days found in a row, up to dernier_trouve
    qint64 meilleure_serie = 0;
    std::array<qint64, 7> par_ligne {}; // words found in row 1 to 7
    qint32 dernier_trouve = 0; // the number of the last day found, 0 for none
    qint32 jour = 0; // the number of the last day played, 0 for none
    QStringList essais; // that day's proposals, one character a box (game/jour.h)
    bool perdu = false; // that day's word was lost (its last row, or a word not in the list)
    bool operator==(const PageJour&) const = default;
};
using PagesJour = std::array<PageJour, 3>; // 5, 6, 7 letters

PageJour& page_jour(PagesJour& pages, int longueur);

// Where day `numero` stands on a page. Passe: a later day was played, the clock went back. A
// last day without its grid (lost in a damaged file) is over: found or lost.
enum class EtatDuJour { Neuf, EnCours, Trouve, Perdu, Passe };
EtatDuJour etat_du_jour(const PageJour& page, int numero, int longueur);
// A proposal made on day `numero`, `trouve` when it is the day's word. A new day counts as
// played from its first row; a finished or a past day takes no more. Returns whether the page
// changed. A found day lengthens a streak that ended the day before, else starts one; a lost
// day ends it.
bool proposer_du_jour(
    PageJour& page, int numero, int longueur, const QString& proposition, bool trouve);
// Day `numero`, in progress, lost before its last row (as a word not in the list lost it before
// the daily word refused such a proposal; a file may still hold such a day). Returns whether the
// page changed.
bool perdre_du_jour(PageJour& page, int numero, int longueur);
// The streak as it stands on day `aujourd_hui`: a day missed since the last found ends it.
qint64 serie_actuelle(const PageJour& page, int aujourd_hui);

// The file: an INI text in UTF-8, one section a length, every key present.
QByteArray contenu_resultats_jour(const PagesJour& pages);
// nullopt for a damaged text, as for the statistics: an unknown, repeated or missing key, a
// number that does not read, counts or rows that disagree.
std::optional<PagesJour> analyser_resultats_jour(const QByteArray& contenu);

// A damaged text read for what still reads, page by page, as for the statistics
// (recuperer_statistiques), with one rule more: a day played is never played again. A last day
// whose grid or result does not read counts as played, its grid lost (no "essais", "perdu"
// unless it was found); when its number does not read either, or the page is lost, the day the
// file was last written (`jour_du_fichier`) counts as played, since a row is saved the moment it
// is played.
struct RecuperationJour
{
    PagesJour pages {};
    QStringList pertes;
    bool tout_perdu = false; // no value read
    std::array<bool, 3> pages_abimees {}; // the pages that lost something
};
RecuperationJour recuperer_resultats_jour(const QByteArray& contenu, int jour_du_fichier);

struct LectureResultatsJour
{
    PagesJour pages;
    EtatFichier etat = EtatFichier::Absent;
    // A damaged file that opened, read for what still reads: its bytes, and what it lost.
    bool recuperee = false;
    QByteArray contenu;
    QStringList pertes;
    bool tout_perdu = false;
    std::array<bool, 3> pages_abimees {};
};
// The game never leaves an empty file: one is damage. The day the file was last written is read
// from its modification time.
LectureResultatsJour lire_resultats_jour(const QString& chemin = FICHIER_RESULTATS_JOUR);
// The box that tells a damaged file: what it lost (`pages` as read say which day counts as
// played) and where its copy is kept (`copie`, empty when it could not be kept).
QString message_resultats_jour_abimes(
    const QStringList& pertes, const PagesJour& pages, bool tout_perdu, const QString& copie);
// Replaces the file, a damaged one first kept aside under its first free copy name.
bool ecrire_resultats_jour(const PagesJour& pages, const QString& chemin = FICHIER_RESULTATS_JOUR);

// This run's results, its changes not yet saved, and whether a failure was told.
struct SuiviJour
{
    PagesJour pages;
    bool lues = false;
    bool en_echec = false;
    bool attend_le_verrou = false; // another copy holds the folder's lock: tried again soon
    ChangementsEnAttente en_attente; // lines "propose NUMERO LONGUEUR PROPOSITION 0|1"
    // The bytes of the last damaged file found, told once, and its box while it waits for a call
    // that has the boxes.
    std::optional<QByteArray> abimes_vus;
    QString a_dire;
};

// The results of the run, read at their first use: a missing file gives zeros, a damaged one
// what still reads of it, its bytes first kept aside and its box waiting in the state for the
// next call that has the boxes.
PagesJour& resultats_jour(Etat& etat, const QString& chemin = FICHIER_RESULTATS_JOUR);
// Shows the box of a damaged file, once for the same bytes.
void dire_resultats_jour_abimes(Etat& etat, Boites& boites);
// The results as the file holds them now, with this copy's changes not yet saved on top; where a
// damaged file lost something, this copy's page stays. A damaged file is told.
void relire_resultats_jour(
    Etat& etat, Boites& boites, const QString& chemin = FICHIER_RESULTATS_JOUR);
// Under the folder's lock, the file is read again and this copy's changes made again to it, so
// that two copies of the game both count. A failure is told once until a save succeeds. Without
// the lock nothing is written: the changes wait in the state, tried again soon
// (etat.enregistrement_differe, reprendre_resultats_jour), and true is returned.
bool enregistrer_resultats_jour(
    Etat& etat, Boites& boites, const QString& chemin = FICHIER_RESULTATS_JOUR);
// The save that waits for the lock, if any, waiting up to `attente_ms` for it.
bool reprendre_resultats_jour(
    Etat& etat, Boites& boites, int attente_ms, const QString& chemin = FICHIER_RESULTATS_JOUR);
bool resultats_jour_attendent_le_verrou(const Etat& etat);
// A line of the journal of the results (commun/journal.h), made again to `pages`.
void appliquer_changement_jour(PagesJour& pages, const QByteArray& ligne);
// What the daily window calls for each row, before the row is shown: count, then save.
void noter_proposition_du_jour(Etat& etat, int numero, int longueur, const QString& proposition,
    bool trouve, Boites& boites, const QString& chemin = FICHIER_RESULTATS_JOUR);
