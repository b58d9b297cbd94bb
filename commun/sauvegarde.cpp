// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file whole: unbuffered writes, fsync, then the rename of QSaveFile.
#include "commun/sauvegarde.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// QSaveFile names its temporary file after the target and six random letters or digits.
constexpr int LETTRES_TEMPORAIRES = 6;
// As the kernel's own limit on the links followed in one path.
constexpr int LIENS_MAX = 40;

bool synchroniser(int descripteur)
{
    // A file system that cannot sync (EINVAL) is no reason to refuse a save.
    return ::fsync(descripteur) == 0 || errno == EINVAL;
}

// Locks a save's temporary file, so that no clean-up takes it for a leftover.
void tenir_temporaire(int descripteur)
{
    // A file system without locks leaves it unguarded, as before.
    while (::flock(descripteur, LOCK_EX) != 0 && errno == EINTR) { }
}

// Where a save of `chemin` writes: the path itself, or at the end of its links the file they
// name, whether it exists or not. nullopt when that is there and not a regular file.
std::optional<QString> destination(const QString& chemin)
{
    QString actuel = QFileInfo(chemin).absoluteFilePath();
    for (int liens = 0; liens <= LIENS_MAX; ++liens) {
        const QByteArray c = QFile::encodeName(actuel);
        struct stat s;
        if (::lstat(c.constData(), &s) != 0)
            return errno == ENOENT ? std::optional(actuel) : std::nullopt;
        if (S_ISREG(s.st_mode))
            return actuel;
        if (!S_ISLNK(s.st_mode))
            return std::nullopt;
        QByteArray cible(qsizetype(s.st_size > 0 ? s.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(c.constData(), cible.data(), std::size_t(cible.size()));
        if (n <= 0 || n >= cible.size())
            return std::nullopt;
        cible.truncate(n);
        actuel
            = QDir::cleanPath(QFileInfo(actuel).absoluteDir().filePath(QFile::decodeName(cible)));
    }
    return std::nullopt;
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

void enlever_restes_de_sauvegarde(const QString& dossier, const QString& nom)
{
    const QDir d(dossier);
    const QStringList candidats = d.entryList(
        { nom + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidat : candidats) {
        if (!reste_de_sauvegarde(nom, candidat))
            continue;
        const QByteArray chemin = QFile::encodeName(d.filePath(candidat));
        const int f = ::open(chemin.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (f < 0)
            continue;
        // A save still writing holds the lock; the file is removed only while this one holds
        // it, and only if the name still is that file.
        struct stat ouvert, nomme;
        if (::flock(f, LOCK_EX | LOCK_NB) == 0 && ::fstat(f, &ouvert) == 0
            && S_ISREG(ouvert.st_mode) && ::lstat(chemin.constData(), &nomme) == 0
            && nomme.st_dev == ouvert.st_dev && nomme.st_ino == ouvert.st_ino)
            ::unlink(chemin.constData());
        ::close(f);
    }
}

int creer_temporaire(QByteArray& modele)
{
    const QByteArray forme = modele;
    for (;;) {
        modele = forme;
        const int d = ::mkostemp(modele.data(), O_CLOEXEC);
        if (d < 0)
            return d;
        tenir_temporaire(d);
        // A clean-up may have removed it between its creation and the lock: then another.
        struct stat s;
        if (::fstat(d, &s) == 0 && s.st_nlink > 0)
            return d;
        ::close(d);
    }
}

bool sauvegarder_fichier(const QString& chemin, const QByteArray& contenu)
{
    const std::optional<QString> final = destination(chemin);
    if (!final)
        return false;
    const QFileInfo cible(*final);
    enlever_restes_de_sauvegarde(cible.absolutePath(), cible.fileName());

    // Unbuffered, so that a full disk or a size limit shows in write() itself: with Qt's buffer
    // the error comes up in the flush inside commit(), which Qt 6.4 then ignores and replaces
    // the file with a short one.
    QSaveFile f(*final);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Qt's temporary file has no name until commit() links it beside the file, then renames it:
    // the lock keeps a clean-up of another copy of the game from taking it for a leftover there.
    tenir_temporaire(f.handle());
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

QString chemin_copie_abimee(int numero, const QString& chemin)
{
    return chemin + QStringLiteral(".bak") + (numero > 1 ? QString::number(numero) : QString());
}

bool garder_copie_abimee(const QString& chemin, const QByteArray& contenu)
{
    for (int numero = 1; numero <= COPIES_ABIMEES_MAX; ++numero) {
        const QString copie = chemin_copie_abimee(numero, chemin);
        QFile existante(copie);
        if (!existante.exists() && !QFileInfo(copie).isSymLink())
            return sauvegarder_fichier(copie, contenu);
        // A damaged file that could not be replaced last time is kept once only.
        if (existante.size() == contenu.size() && existante.open(QIODevice::ReadOnly)
            && existante.readAll() == contenu)
            return true;
    }
    return false;
}

bool mettre_de_cote(const QString& chemin)
{
    const QByteArray source = QFile::encodeName(chemin);
    for (int numero = 1; numero <= COPIES_ABIMEES_MAX; ++numero) {
        const QByteArray copie = QFile::encodeName(chemin_copie_abimee(numero, chemin));
        // Never over an older copy, even one that appears meanwhile.
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, copie.constData(), RENAME_NOREPLACE)
            == 0)
            return true; // the new file's save syncs the folder, and this rename with it
        if (errno != EEXIST)
            return false;
    }
    return false;
}

VerrouDossier::VerrouDossier(const QString& chemin)
{
    const QByteArray dossier = QFile::encodeName(QFileInfo(chemin).absolutePath());
    descripteur_ = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descripteur_ < 0)
        return;
    // Another copy holds it for a read and a write, a few milliseconds; one that stopped
    // holding it (a stopped process) must not freeze this one.
    for (int essai = 0; essai < 500; ++essai) {
        if (::flock(descripteur_, LOCK_EX | LOCK_NB) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        QThread::msleep(10);
    }
    ::close(descripteur_);
    descripteur_ = -1;
}

VerrouDossier::~VerrouDossier()
{
    if (descripteur_ >= 0)
        ::close(descripteur_);
}
