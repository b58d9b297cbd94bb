// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the game's files without blocking, and reading them to a bound.
#include "commun/lecture.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Ouverture ouvrir_fichier_regulier(const QString& chemin, QFile& fichier)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int d = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (d < 0)
        return errno == ENOENT ? Ouverture::Absent : Ouverture::Echec;
    struct stat s;
    if (::fstat(d, &s) != 0) {
        ::close(d);
        return Ouverture::Echec;
    }
    if (!S_ISREG(s.st_mode)) {
        ::close(d);
        return Ouverture::PasUnFichier;
    }
    const int drapeaux = ::fcntl(d, F_GETFL);
    if (drapeaux < 0 || ::fcntl(d, F_SETFL, drapeaux & ~O_NONBLOCK) != 0
        || !fichier.open(d, QIODevice::ReadOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle)) {
        ::close(d);
        return Ouverture::Echec;
    }
    return Ouverture::Ouvert;
}

LectureFichier lire_fichier_regulier(const QString& chemin, qint64 taille_max)
{
    LectureFichier lecture;
    QFile f;
    lecture.etat = ouvrir_fichier_regulier(chemin, f);
    if (lecture.etat != Ouverture::Ouvert)
        return lecture;
    if (f.size() > taille_max) {
        lecture.etat = Ouverture::PasUnFichier;
        lecture.trop_grand = true;
        return lecture;
    }
    // By pieces: a read of the whole bound at once reserves the bound (hundreds of megabytes
    // for a file of a few bytes) and keeps it. One byte past the bound tells a file that grew
    // since it was measured.
    lecture.contenu.reserve(qsizetype(f.size()));
    char morceau[64 * 1024];
    qint64 lu = 0;
    while (lecture.contenu.size() <= taille_max
        && (lu = f.read(morceau,
                std::min<qint64>(qint64(sizeof morceau), taille_max + 1 - lecture.contenu.size())))
            > 0)
        lecture.contenu.append(morceau, qsizetype(lu));
    if (lu < 0 || f.error() != QFileDevice::NoError)
        lecture.etat = Ouverture::Echec;
    else if (lecture.contenu.size() > taille_max) {
        lecture.etat = Ouverture::PasUnFichier;
        lecture.trop_grand = true;
    }
    if (lecture.etat != Ouverture::Ouvert)
        lecture.contenu.clear();
    return lecture;
}

QList<QByteArray> lignes_de_texte(const QByteArray& contenu)
{
    QList<QByteArray> lignes;
    qsizetype debut = 0;
    const qsizetype n = contenu.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = contenu[i];
        if (c != '\r' && c != '\n')
            continue;
        lignes << contenu.mid(debut, i - debut);
        if (c == '\r' && i + 1 < n && contenu[i + 1] == '\n')
            ++i;
        debut = i + 1;
    }
    lignes << contenu.mid(debut);
    return lignes;
}
