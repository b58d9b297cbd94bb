// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file whole: unbuffered writes, fsync, then the rename of QSaveFile.
#include "commun/sauvegarde.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// QSaveFile names its temporary file after the target and six random letters or digits.
constexpr int LETTRES_TEMPORAIRES = 6;

void enlever_les_restes(const QFileInfo& cible)
{
    QDir dossier = cible.absoluteDir();
    const QString nom = cible.fileName();
    const QStringList candidats = dossier.entryList(
        { nom + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidat : candidats) {
        if (reste_de_sauvegarde(nom, candidat))
            dossier.remove(candidat);
    }
}

bool synchroniser(int descripteur)
{
    // A file system that cannot sync (EINVAL) is no reason to refuse a save.
    return ::fsync(descripteur) == 0 || errno == EINVAL;
}

} // namespace

bool reste_de_sauvegarde(const QString& nom_fichier, const QString& nom_candidat)
{
    if (nom_candidat.size() != nom_fichier.size() + 1 + LETTRES_TEMPORAIRES
        || !nom_candidat.startsWith(nom_fichier + QLatin1Char('.')))
        return false;
    for (qsizetype i = nom_fichier.size() + 1; i < nom_candidat.size(); ++i) {
        const char16_t c = nom_candidat[i].unicode();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool sauvegarder_fichier(const QString& chemin, const QByteArray& contenu)
{
    const QFileInfo cible(chemin);
    enlever_les_restes(cible);

    // Unbuffered, so that a full disk or a size limit shows in write() itself: with Qt's buffer
    // the error comes up in the flush inside commit(), which Qt 6.4 then ignores and replaces
    // the file with a short one.
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const bool ecrit = f.write(contenu) == contenu.size() && f.error() == QFileDevice::NoError
        && synchroniser(f.handle());
    if (!ecrit) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit())
        return false;

    // The rename itself survives a power cut only once the folder is synced too; the file is
    // already replaced whatever this gives.
    const QByteArray dossier = QFile::encodeName(cible.absolutePath());
    const int d = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}
