// SPDX-License-Identifier: GPL-3.0-or-later
// The play statistics: what counts as a game, a word found or lost, a series, and their file.
#pragma once

#include "commun/etat.h"
#include "commun/sauvegarde.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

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

// The sections of an INI text of the game, as far as they still read: the key=value lines under
// each of `noms` (the sections in the order the game writes them). A header that does not read
// is taken for the section its place calls for, and a key met twice in a section for the start
// of the next one, whose header went missing, when that section has no header of its own in the
// text; otherwise their lines stay with the section before. Other lines are dropped. Shared
// with the daily results' file.
struct SectionLue
{
    bool vue = false;
    QList<std::pair<QByteArray, QByteArray>> lignes;
};
QList<SectionLue> sections_lues(const QByteArray& contenu, const QList<QByteArray>& noms);

// A damaged text read for what still reads: each value that reads and agrees with the others
// of its page is kept; one that does not read, or values that contradict one another, are lost
// (zero), unless the others give them back (the words found are the sum of the rows, a single
// row the difference). `pertes` says in French, page by page, what was lost; empty when
// nothing was.
struct RecuperationStatistiques
{
    PagesStatistiques statistiques {};
    QStringList pertes;
    bool tout_perdu = false; // no value read
    std::array<bool, 6> pages_abimees {}; // the pages that lost something
};
RecuperationStatistiques recuperer_statistiques(const QByteArray& contenu);
// A value of a damaged page that does not read.
inline constexpr qint64 ILLISIBLE = -1;
// The words found and their rows of a damaged page, any of them ILLISIBLE: they add up, so
// either gives back the other, or a single missing row. False, `page` left at zero, when they
// cannot be told. Shared with the daily results' file.
bool trouves_recuperes(qint64 trouves, const std::array<qint64, 7>& lignes, int longueur,
    qint64& page_trouves, std::array<qint64, 7>& page_lignes);

enum class EtatFichier { Absent, Lu, Abime, Illisible };
struct LectureStatistiques
{
    PagesStatistiques statistiques; // what was read, a damaged file's salvage included
    EtatFichier etat = EtatFichier::Absent;
    // A damaged file that opened, read for what still reads: its bytes, and what it lost.
    bool recuperee = false;
    QByteArray contenu;
    QStringList pertes;
    bool tout_perdu = false;
    std::array<bool, 6> pages_abimees {};
};
// The game never leaves an empty file: one is damage, every page lost.
LectureStatistiques lire_statistiques(const QString& chemin = FICHIER_STATISTIQUES);

// Replaces the file, first keeping a damaged one aside under the first free copy name (an
// older copy is never replaced). False, the file untouched, when the save fails, when the
// file cannot be read (it might hold counts) or when every copy name is taken.
bool ecrire_statistiques(
    const PagesStatistiques& statistiques, const QString& chemin = FICHIER_STATISTIQUES);
// The copy names of the file, in the order they are taken.
QString chemin_copie_statistiques(int numero, const QString& chemin = FICHIER_STATISTIQUES);

// The box that tells a damaged file: what it lost and where its copy is kept (`copie`, empty when
// it could not be kept).
QString message_statistiques_abimees(
    const QStringList& pertes, bool tout_perdu, const QString& copie);
// Keeps the damaged `contenu` of `chemin` aside (garder_copie_abimee) and returns the name of
// the copy that holds it, in the folder of the file; empty when it cannot be kept.
QString garder_copie_nommee(const QString& chemin, const QByteArray& contenu);

// The statistics of the run, read from the file at their first use. A missing file gives zeros;
// a damaged one what still reads of it, its bytes first kept aside, and the box that tells it
// waits in the state (etat.statistiques_abimees_a_dire) for the next call that has the boxes. A
// file that cannot be read gives zeros, and is tried again at the next use.
PagesStatistiques& statistiques(Etat& etat, const QString& chemin = FICHIER_STATISTIQUES);
// Shows the box of a damaged file, once for the same bytes.
void dire_statistiques_abimees(Etat& etat, Boites& boites);

// The pages as the file holds them now, another copy's counts included, with this copy's not
// yet saved on top; a file that cannot be read leaves the pages as they are, a damaged one
// keeps this copy's pages where it lost something. A damaged file is told.
void relire_statistiques(Etat& etat, Boites& boites, const QString& chemin = FICHIER_STATISTIQUES);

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
