// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file: colours, sound switch, best scores and sound file names, 43 items.
#pragma once

#include "shell/etat.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Boites;

inline const QString FICHIER_CONFIGURATION = QStringLiteral("tirvane.ini");
inline const QString MESSAGE_LECTURE_CONFIGURATION
    = QStringLiteral("Impossible d'ouvrir le fichier de configuration 'tirvane.ini' !");
inline const QString MESSAGE_ECRITURE_CONFIGURATION
    = QStringLiteral("Impossible d'écrire le fichier de configuration 'tirvane.ini' !");
inline constexpr int LIGNES_CONFIGURATION = 43;

struct Couleurs
{
    qint32 ecran = 12632256;
    qint32 fond_texte = 16777215;
    qint32 texte = 0;
    bool operator==(const Couleurs&) const = default;
};

Couleurs couleurs_en_usage(const Etat& etat);

struct LectureConfiguration
{
    bool reussie = false;
    // The check mark of the sound switch: set, cleared, or left as it is (nullopt).
    std::optional<bool> sons_actifs;
};

// Reads the whole file into the state; on failure tells the player and keeps what was read.
LectureConfiguration lire_configuration(
    Etat& etat, Boites& boites, const QString& chemin = FICHIER_CONFIGURATION);
// The first three items only; nullopt (after the message) when they cannot all be read.
std::optional<Couleurs> lire_couleurs(
    Boites& boites, const QString& chemin = FICHIER_CONFIGURATION);
// Rewrites the whole file; on failure tells the player and leaves the previous file whole.
bool ecrire_configuration(const Etat& etat, const Couleurs& couleurs, Boites& boites,
    const QString& chemin = FICHIER_CONFIGURATION);

// The bytes behind the functions above, for tests and tools.
QByteArray contenu_configuration(const Etat& etat, const Couleurs& couleurs);
// Reads items from the bytes into the state; returns how many of the 43 were read.
int analyser_configuration(const QByteArray& contenu, Etat& etat);
// A sound name read from the file is used only when it names a file of the play folder.
bool nom_de_fichier_nu(const QString& nom);
