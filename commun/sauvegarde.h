// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every file of the game and its tools is saved: whole and checked, or not at all.
#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file by `contenu`. The new bytes go to a temporary file beside it, written
// without a buffer and synced, and replace the file only once all of them reached the disk;
// on any failure the previous file stays byte for byte and false is returned. Leftovers of an
// interrupted earlier save of the same file ("NOM.XXXXXX") are removed first.
bool sauvegarder_fichier(const QString& chemin, const QByteArray& contenu);

// The leftovers above, by name: "tirvane.ini.A1b2C3" is one of "tirvane.ini".
bool reste_de_sauvegarde(const QString& nom_fichier, const QString& nom_candidat);
