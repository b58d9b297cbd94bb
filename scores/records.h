// SPDX-License-Identifier: GPL-3.0-or-later
// The best-score tables: the entry rule, the player's name, the defaults and the score of a game.
#pragma once

#include "commun/etat.h"
#include "settings/configuration.h"

#include <QString>
#include <optional>

class Boites;

inline const QString INVITE_NOM = QStringLiteral("Entrez votre nom...");
inline const QString TITRE_NOM = QStringLiteral("Meilleur score");
// Twenty characters fill the name column of the score windows; a longer name is cut at entry,
// and the player is told so and asked again with the cut name.
inline constexpr qsizetype LONGUEUR_NOM_MAX = 20;
inline const QString MESSAGE_NOM_COUPE
    = QStringLiteral("Un nom compte 20 caractères au plus : le vôtre a été raccourci.\n"
                     "Corrigez-le si vous le souhaitez, puis validez.");

// The value of a points text: its leading number, 0 for an empty text.
double valeur_points(const QString& points);

// Why the configuration file could not give this name back as typed; empty when it can.
QString refus_du_nom(const QString& nom);
// The name less what the configuration file cannot give back: the characters outside
// Windows-1252, line breaks, and quotes where they would need quoting.
QString nom_enregistrable(const QString& nom);
// Asks the player's name until the file can carry it; a cancel gives the empty name. A refused
// or cut name is asked again with what can be kept of it already typed.
QString demander_nom(Boites& boites);

// The first rank (from 0) whose points the score strictly beats, if any.
std::optional<std::size_t> rang_battu(const TableRecords& table, qint64 score);
// Enters the score at the first rank it beats, asking the name; the ranks below move down one
// and the last one drops out. Returns whether the table changed.
bool inscrire_record(TableRecords& table, qint64 score, Boites& boites);

// inscrire_record on the table as the file now holds it (relire_records), then the save of the
// windows (enregistrer_configuration): the result is entered again, by the same rule and under
// the name just typed, into the table the file holds then, so that a result another copy of
// the game saved meanwhile is kept. Returns whether the table changed; a failed save has told
// the player.
bool enregistrer_record(Etat& etat, TableRecords& table, qint64 score, Boites& boites,
    const QString& chemin = FICHIER_CONFIGURATION);

// The eighteen records of a new game: default points and a preset name each.
void remettre_a_zero(Etat& etat);

// The change to the tables that remettre_a_zero makes, for enregistrer_configuration.
inline const ChangementRecords CHANGEMENT_RECORDS_A_ZERO = QByteArrayLiteral("zero");
// A change to the tables as enregistrer_record and CHANGEMENT_RECORDS_A_ZERO write it ("record
// TABLE SCORE NAME", the name percent-encoded), made again to `etat`'s tables; a line that does
// not read changes nothing.
void appliquer_changement_records(Etat& etat, const ChangementRecords& changement);

// The table of a mode and a word length.
TableRecords& table_records(Etat& etat, bool sans_faute, int nb_lettres);

// The score table of "Le plus rapide", on whole numbers.
struct ScoreRapide
{
    qint64 facteur; // points of one word: L x 25
    qint64 points_mots;
    qint64 points_temps;
    qint64 points_erreurs;
    qint64 total;
    bool operator==(const ScoreRapide&) const = default;
};
ScoreRapide score_rapide(int nb_lettres, int nb_trouves, int temps, int nb_mots_a_trouver);
