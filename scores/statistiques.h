// SPDX-License-Identifier: GPL-3.0-or-later
// The play statistics: what counts as a game, a word found or lost, a series, and their file.
#pragma once

#include "commun/etat.h"
#include "commun/sauvegarde.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Boites;

inline const QString FICHIER_STATISTIQUES = QStringLiteral("statistiques.ini");
inline const QString MESSAGE_ECRITURE_STATISTIQUES
    = QStringLiteral("Impossible d'écrire le fichier des statistiques 'statistiques.ini' !");
// Far more than the game's six pages take: past it, a file is not ours.
inline constexpr qint64 TAILLE_STATISTIQUES_MAX = 64 * 1024;
// The largest count the file holds (18 digits): a page that reached it counts no further, so
// that what the game writes always reads back.
inline constexpr qint64 COMPTE_MAX = 999'999'999'999'999'999;

// What the statistics need to know of the game being played; one per game window.
struct PartieSuivie
{
    bool sans_faute = false;
    int longueur = 5;
    bool comptee = false; // the game is already among the games played
    bool mot_entame = false; // a row of the current word was proposed
};

// The page of a mode and a word length (5 to 7).
int indice_page(bool sans_faute, int longueur);
PageStatistiques& page_statistiques(PagesStatistiques& statistiques, bool sans_faute, int longueur);

// The counting rules. A game counts once, at its first finished word, or when it is left in the
// middle of its first word. A word found in `ligne` (1 to 7) lengthens the series; a lost word
// ends it, and so does a game left in the middle of a word: leaving never saves a series.
void compter_ligne_proposee(PartieSuivie& partie);
void compter_mot_trouve(PageStatistiques& page, PartieSuivie& partie, int ligne);
void compter_mot_perdu(PageStatistiques& page, PartieSuivie& partie);
// Returns whether the page changed (a game left between two words changes nothing).
bool compter_partie_quittee(PageStatistiques& page, PartieSuivie& partie);

// The share of words found, in whole percent; nullopt before any word. It shows 100 only when
// no word was lost and 0 only when none was found.
std::optional<int> part_trouvee(const PageStatistiques& page);

// The file: an INI text in UTF-8, one section per page, every key present.
QByteArray contenu_statistiques(const PagesStatistiques& statistiques);
// nullopt for a damaged text: a line that does not read, an unknown or repeated key, a missing
// one, a number that is not a whole number of zero or more, counts that disagree.
std::optional<PagesStatistiques> analyser_statistiques(const QByteArray& contenu);

enum class EtatFichier { Absent, Lu, Abime, Illisible };
struct LectureStatistiques
{
    PagesStatistiques statistiques; // all zero unless the file was read
    EtatFichier etat = EtatFichier::Absent;
};
// An empty file counts as absent: there is nothing in it to keep.
LectureStatistiques lire_statistiques(const QString& chemin = FICHIER_STATISTIQUES);

// Replaces the file, first keeping a damaged one aside under the first free copy name (an
// older copy is never replaced). False, the file untouched, when the save fails, when the
// file cannot be read (it might hold counts) or when every copy name is taken.
bool ecrire_statistiques(
    const PagesStatistiques& statistiques, const QString& chemin = FICHIER_STATISTIQUES);
// The copy names of the file, in the order they are taken.
QString chemin_copie_statistiques(int numero, const QString& chemin = FICHIER_STATISTIQUES);

// The statistics of the run, read from the file at their first use, without a message: a
// missing or damaged file gives zeros, and counting starts again. A file that cannot be read
// gives zeros too, and is tried again at the next use.
PagesStatistiques& statistiques(Etat& etat, const QString& chemin = FICHIER_STATISTIQUES);

// The pages as the file holds them now, another copy's counts included, with this copy's not
// yet saved on top; a file that does not read leaves the pages as they are.
void relire_statistiques(Etat& etat, const QString& chemin = FICHIER_STATISTIQUES);

// Writes the statistics of the run: under a lock of the folder, the file is read again and this
// copy's counts not yet saved (etat.statistiques_en_attente) are made again to its pages, so
// that two copies of the game playing in one folder both count. A failure is told in an "Erreur !"
// box; with `toujours_dire` false (the saves of a game), only once until a save succeeds again,
// even over several games, so that a full disk does not stop every word with a box.
// When another copy holds the lock past a moment, nothing is written nor told: the counts wait
// in the state (etat.statistiques_attendent_le_verrou), etat.enregistrement_differe is called so
// that they are tried again soon (reprendre_statistiques), and true is returned.
bool enregistrer_statistiques(
    Etat& etat, Boites& boites, bool toujours_dire, const QString& chemin = FICHIER_STATISTIQUES);
// The same, waiting up to `attente_ms` for the lock.
bool enregistrer_statistiques_apres(Etat& etat, Boites& boites, bool toujours_dire, int attente_ms,
    const QString& chemin = FICHIER_STATISTIQUES);
// The save that waits for the lock, if any, tried again.
bool reprendre_statistiques(
    Etat& etat, Boites& boites, int attente_ms = 0, const QString& chemin = FICHIER_STATISTIQUES);

// A line of the statistics' journal (commun/journal.h): a count ("trouve", "perdu", "quittee",
// with the game as it was before it, or "zero" for a page reset), made again to `pages` by the
// rules above; a line that does not read changes nothing.
void appliquer_changement_statistiques(PagesStatistiques& pages, const QByteArray& ligne);

// What the game window calls: count on the game's page, then save.
void noter_mot_trouve(Etat& etat, PartieSuivie& partie, int ligne, Boites& boites,
    const QString& chemin = FICHIER_STATISTIQUES);
void noter_mot_perdu(
    Etat& etat, PartieSuivie& partie, Boites& boites, const QString& chemin = FICHIER_STATISTIQUES);
void noter_partie_quittee(
    Etat& etat, PartieSuivie& partie, Boites& boites, const QString& chemin = FICHIER_STATISTIQUES);
// The page of a mode and a length back to zero, then saved; a failure is told.
bool remettre_page_a_zero(Etat& etat, bool sans_faute, int longueur, Boites& boites,
    const QString& chemin = FICHIER_STATISTIQUES);
