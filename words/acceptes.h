// SPDX-License-Identifier: GPL-3.0-or-later
// The accepted words: every form of the French dictionary, a fair guess beside the player's lists.
#pragma once

#include "words/format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

struct Etat;
class Evenements;
class Horloge;

// The shipped file, read-only, in a folder of its own beside the shipped files ("acceptes/
// mots-acceptes.dat"), so that it is never copied into a play folder.
inline const QString DOSSIER_ACCEPTES = QStringLiteral("acceptes");
inline const QString FICHIER_ACCEPTES = QStringLiteral("mots-acceptes.dat");

// The file: the 8 bytes "TZMOTS1\n", then the number of words of 5, 6 and 7 letters (4 bytes
// each, little-endian), then the words of each length in that order, A to Z only, L bytes a word,
// sorted and without repeats, so that a word is found by halving, in place, with nothing built.
inline constexpr char ENTETE_ACCEPTES[] = "TZMOTS1\n";
inline constexpr qsizetype TAILLE_ENTETE_ACCEPTES = 8 + 3 * 4;
// Far above the shipped file (some 350 kB), and the most the game may spend on it: a longer file
// is not ours.
inline constexpr qint64 OCTETS_ACCEPTES_MAX = 2 * 1024 * 1024;

class MotsAcceptes
{
public:
    // nullopt when the bytes are not a whole file of the form above.
    static std::optional<MotsAcceptes> depuis_octets(QByteArray octets);
    // The file's bytes for these words (upper-case A to Z, 5 to 7 letters; others are ignored).
    static QByteArray en_octets(const std::array<QStringList, 3>& mots);

    // True when `mot`, once its accents and ligatures are written as the entry boxes write them,
    // is one of the words of its length.
    bool contient(QStringView mot) const;
    qsizetype nombre(int L) const;
    // The words of length L, in file order.
    QStringList mots(int L) const;

private:
    QByteArray octets_;
    std::array<qsizetype, 3> debut_ {}; // byte offset of each length's words
    std::array<qsizetype, 3> nombre_ {};
};

struct ChargementAcceptes
{
    std::optional<MotsAcceptes> mots;
    QString erreur; // in French, for one "Erreur !" box, when mots is empty
};

// The file at `chemin`, through commun/lecture.h.
ChargementAcceptes charger_mots_acceptes(const QString& chemin);

// Where the file may be, best first, as the other shipped files are looked for (see
// dossiers_livres_possibles): beside the built game ("acceptes/" next to the program, outside the
// files a play folder receives), then in "acceptes/" of each installed shipped folder.
QStringList chemins_mots_acceptes_possibles(const QString& dossier_programme,
    const QString& relatif_installation, const QString& xdg_data_dirs);

// The first of `possibles` where something stands (a FIFO, a dangling link or a link loop
// included); the first one when none does, so that the message names where the file was
// looked for.
QString chemin_mots_acceptes(const QStringList& possibles);

// "Impossible de lire le dictionnaire des mots acceptés..." for the file at `chemin`.
QString message_mots_acceptes(const QString& chemin);

class Boites;

// The accepted words of the run. The program names once where they may be (the tests name
// their own, or none); the first game that needs them reads them, and they are kept for the run.
void chercher_mots_acceptes(const QStringList& possibles);
// The accepted words, read at the first call after chercher_mots_acceptes; nullptr when none
// were named, or when they cannot be read: then the player is told once, in an "Erreur !" box,
// and the game goes on with the player's lists alone.
const MotsAcceptes* mots_acceptes_du_jeu(Boites& boites);

// Whether a proposal is a word: in the player's list of etat.nb_lettres (see mot_existe) or among
// the accepted words, when they could be loaded (nullptr: the player's list alone).
bool est_un_mot(const Etat& etat, const QString& proposition, const MotsAcceptes* acceptes,
    Evenements& evenements, Horloge& horloge, const QString& dossier = QString());
