// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the game's own files: regular files only, opened without blocking, read to a bound.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QFile;

enum class Ouverture {
    Ouvert,
    Absent, // nothing by that name (a dangling link included)
    PasUnFichier, // a FIFO, a device, a folder, or a regular file past the bound
    Echec, // there, but it cannot be opened or read
};

// Opens `chemin` (or what a link of that name points to) for reading into `fichier`, unbuffered,
// only when it is a regular file: a FIFO would block the opening, a device never ends.
Ouverture ouvrir_fichier_regulier(const QString& chemin, QFile& fichier);

struct LectureFichier
{
    Ouverture etat = Ouverture::Absent;
    QByteArray contenu; // when Ouvert
    bool trop_grand = false; // a regular file past the bound (PasUnFichier)
};

// The whole file, as ouvrir_fichier_regulier opens it; a file of more than `taille_max` bytes
// is not one the game wrote, and is not read further (PasUnFichier).
LectureFichier lire_fichier_regulier(const QString& chemin, qint64 taille_max);

// Bytes split at CR LF, at a lone LF and at a lone CR alike, as text editors leave them.
QList<QByteArray> lignes_de_texte(const QByteArray& contenu);
