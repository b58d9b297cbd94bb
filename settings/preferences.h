// SPDX-License-Identifier: GPL-3.0-or-later
// preferences.ini: the options kept apart from tirvane.ini, one "clé=valeur" line each.
#pragma once

#include "commun/etat.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Boites;

inline const QString FICHIER_PREFERENCES = QStringLiteral("preferences.ini");
inline const QString MESSAGE_ECRITURE_PREFERENCES
    = QStringLiteral("Impossible d'écrire le fichier des préférences 'preferences.ini' !");

// High contrast: the usual orange and blue pair for a placed and a present letter, which differ
// in lightness from each other and from white. Colour values are red + 256 × green + 65536 × blue.
inline constexpr qint32 RGB_ORANGE_CONTRASTE = 245 + 256 * 121 + 65536 * 58;
inline constexpr qint32 RGB_BLEU_CONTRASTE = 133 + 256 * 192 + 65536 * 249;

Preferences preferences_de(const Etat& etat);
// The options read from the file, put into the state and kept as what the file holds, so that
// a save writes only the options this copy changes afterwards.
void appliquer_preferences(const Preferences& preferences, Etat& etat);

// The options the bytes give; a line that is not a known key with the value 0 or 1 is skipped,
// so whatever a damaged file lost takes its default.
Preferences analyser_preferences(const QByteArray& contenu);
QByteArray contenu_preferences(const Preferences& preferences);

// A missing, unreadable or damaged file gives the defaults, and the player is not told: the
// options are a convenience, never a reason to stop at start-up.
Preferences lire_preferences(const QString& chemin = FICHIER_PREFERENCES);
// Rewrites the whole file; on failure tells the player and leaves the previous file whole. A
// file too large to be ours is first moved aside under the first free name of
// chemin_copie_abimee ("preferences.ini.bak", ".bak2"…), never over an older copy.
bool ecrire_preferences(
    const Preferences& preferences, Boites& boites, const QString& chemin = FICHIER_PREFERENCES);

// The options a save writes: this copy's where they differ from `depuis` (what it last read or
// wrote), the file's elsewhere; all of this copy's when `depuis` is nullopt.
Preferences preferences_a_ecrire(const Preferences& les_miennes,
    const std::optional<Preferences>& depuis, const Preferences& fichier);

// The save of the options, for two copies of the game playing in one folder, as
// enregistrer_configuration does it: under the folder lock the file is read again, and only the
// options this copy changed since it last read or wrote it are written, the others staying as
// the file holds them (a file that cannot be read gets all of this copy's). A failure is told
// and returns false. When another copy holds the lock past a moment, nothing is written and
// nothing told: the save waits (etat.preferences_attendent_le_verrou), etat.enregistrement_differe
// is called so that it is tried again soon (reprendre_preferences), and true is returned.
bool enregistrer_preferences(
    Etat& etat, Boites& boites, const QString& chemin = FICHIER_PREFERENCES);
// The save that waits, if any, tried again, waiting up to `attente_ms` for the lock.
bool reprendre_preferences(
    Etat& etat, Boites& boites, int attente_ms = 0, const QString& chemin = FICHIER_PREFERENCES);
