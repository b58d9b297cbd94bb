// SPDX-License-Identifier: GPL-3.0-or-later
// preferences.ini: the options kept apart from tirvane.ini, one "clé=valeur" line each.
#pragma once

#include <QByteArray>
#include <QString>

class Boites;
struct Etat;

inline const QString FICHIER_PREFERENCES = QStringLiteral("preferences.ini");
inline const QString MESSAGE_ECRITURE_PREFERENCES
    = QStringLiteral("Impossible d'écrire le fichier des préférences 'preferences.ini' !");

// High contrast: the usual orange and blue pair for a placed and a present letter, which differ
// in lightness from each other and from white. Colour values are red + 256 × green + 65536 × blue.
inline constexpr qint32 RGB_ORANGE_CONTRASTE = 245 + 256 * 121 + 65536 * 58;
inline constexpr qint32 RGB_BLEU_CONTRASTE = 133 + 256 * 192 + 65536 * 249;

struct Preferences
{
    bool contraste_eleve = false;
    bool clavier_lettres = false;
    bool retaper_mot_invalide = false;
    bool operator==(const Preferences&) const = default;
};

Preferences preferences_de(const Etat& etat);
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
