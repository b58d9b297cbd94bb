// SPDX-License-Identifier: GPL-3.0-or-later
// The word lists: load, write, look up, count and draw, on the files of the play folder.
#pragma once

#include "words/format.h"

#include <QStringList>
#include <functional>
#include <optional>

struct Etat;
struct Services;
class Evenements;
class Horloge;
class QIODevice;

// The scans look at the clock after each block of this many records, and let pending events
// run once this long has passed since they last did (see Rythme in mots.cpp).
inline constexpr qint64 ENREGISTREMENTS_PAR_BLOC = 4096;
inline constexpr double INTERVALLE_EVENEMENTS = 0.015;

// "Impossible de lire le fichier 'mots5.dat' !" and its twin for writing.
QString message_lecture_mots(int L);
// Why the list of length L in `dossier` does not read: past OCTETS_LISTE_MAX it says so, else
// message_lecture_mots.
QString message_liste_illisible(int L, const QString& dossier = QString());
QString message_ecriture_mots(int L);
// What a player is told when a game needs a word and the list of length L holds none.
QString message_liste_vide(int L);

// The words of the file, in file order, without blank and undecodable records; a missing file
// is created empty. nullopt when the file exists but cannot be read.
std::optional<QStringList> charger_liste(
    int L, Evenements& evenements, Horloge& horloge, const QString& dossier = QString());

// Hands every word of the file to chaque(mot), in file order, without blank and undecodable
// records, until it returns false; nothing is kept, so any file size reads in little memory.
// A missing file is created empty. False when the file exists but cannot be read.
bool parcourir_liste(int L, const std::function<bool(const QString&)>& chaque,
    Evenements& evenements, Horloge& horloge, const QString& dossier = QString());

// The most a loaded list reads, in bytes of records (some nine million words of seven letters);
// a longer file reads as unreadable rather than filling the memory.
inline constexpr qint64 OCTETS_LISTE_MAX = 64 * 1024 * 1024;

// The words of the file as the editor keeps them: plain Windows-1252 bytes, L a word, one
// after the other, a few bytes a word whatever the list's size. Same rules as charger_liste.
std::optional<QByteArray> charger_liste_cp1252(
    int L, Evenements& evenements, Horloge& horloge, const QString& dossier = QString());

// The same from any source of records; `taille_prevue` (its size, if it tells one) is only a
// first guess of the room needed.
std::optional<QByteArray> lire_liste_cp1252(
    QIODevice& source, int L, qint64 taille_prevue, Evenements& evenements, Horloge& horloge);

// Takes out of `mots` (plain Windows-1252 bytes, L a word) the words a damaged file gave that a
// word file cannot keep at every record number, and returns them, in file order, as a player
// reads them (a control character shown as "?").
QStringList retirer_mots_non_stockables(int L, QByteArray& mots);

// What the editor tells of those words: which ones, and that the rest of the list can be saved.
QString message_mots_retires(int L, const QStringList& retires);

struct EcritureListe
{
    bool reussie = false;
    QString message; // why not, in French, when it failed
    explicit operator bool() const { return reussie; }
};

// Why a list was not saved: another copy of the game held the folder lock past a moment.
QString message_liste_occupee(int L);

// Replaces the file by the words, upper-cased, as records 1, 2, 3... A word that cannot be
// encoded at its record number stops the write before the file is touched; the file is replaced
// only once the new one is complete. An empty list leaves the two bytes CR LF. The file is
// written under the folder lock (VerrouDossier), as the game's other shared files are; while
// another copy holds it past a moment, nothing is written (message_liste_occupee).
EcritureListe ecrire_liste(int L, const QStringList& mots, const QString& dossier = QString());

// The same for words kept as plain Windows-1252 bytes, L a word (see charger_liste_cp1252).
EcritureListe ecrire_liste_cp1252(
    int L, const QByteArray& mots, const QString& dossier = QString());

// The list the editor writes: `edite`, what it made of the list it loaded (`charge`), made
// again to the list as another copy of the game left the file meanwhile (`fichier`): the words
// the editor took out are taken out of it (one each), those it added go at its end in its order
// (once, when the other copy added one too). A file that is still `charge` gives `edite` as it
// is. Plain Windows-1252 bytes, L a word.
QByteArray fusionner_liste(
    int L, const QByteArray& charge, const QByteArray& edite, const QByteArray& fichier);

// The editor's save: under the folder lock, the file is read again and the editor's changes
// made to it (fusionner_liste), so that two copies editing one list keep each other's words.
// While another copy holds the lock past a moment, nothing is written (message_liste_occupee).
EcritureListe ecrire_liste_editee(int L, const QByteArray& charge, const QByteArray& edite,
    Evenements& evenements, Horloge& horloge, const QString& dossier = QString());

// True when `mot` is a word of the list of etat.nb_lettres once accents are left out on both
// sides (see sans_accents): ECOLE finds ÉCOLE and the other way round; case counts.
bool mot_existe(const Etat& etat, const QString& mot, Evenements& evenements, Horloge& horloge,
    const QString& dossier = QString());

// The number of records, blank and undecodable ones included; -1 when the file cannot be opened.
// Wider than the 16 bits of old, so that lists of 100,000 words count right.
qint64 nombre_de_mots(const QString& fichier, int L);

// Draws the hidden word of length L into etat.mot_cherche and sets nb_lettres, lettres_vues and
// t_debut. A draw on a record without a word draws again among those with one. False, after an
// "Erreur !" box, when the list holds no word or cannot be read: then no game may start.
bool nouveau_mot(Etat& etat, int L, Services& services, const QString& dossier = QString());
