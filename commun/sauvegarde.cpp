// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file whole: unbuffered writes to a locked temporary file, fsync, then a rename.
#include "commun/sauvegarde.h"

#include "commun/lecture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A save's temporary file is named after the target and six random letters or digits.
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

class Descripteur
{
public:
    explicit Descripteur(int d = -1)
        : d_(d)
    { }
    ~Descripteur()
    {
        if (d_ >= 0)
            ::close(d_);
    }
    Descripteur(Descripteur&& autre) noexcept
        : d_(std::exchange(autre.d_, -1))
    { }
    Descripteur& operator=(Descripteur&& autre) noexcept
    {
        std::swap(d_, autre.d_);
        return *this;
    }
    int get() const { return d_; }
    bool valide() const { return d_ >= 0; }

private:
    int d_;
};

// Where a save writes, resolved once: the folder held open, and the name in it.
struct Destination
{
    Descripteur dossier;
    QByteArray nom;
    std::optional<mode_t> mode; // of the file there; nullopt when there is none
};

// The folder of `chemin` opened on its own (O_PATH), relative to `depuis`, and the last name.
std::optional<Destination> ouvrir_dossier_de(int depuis, const QByteArray& chemin)
{
    const qsizetype barre = chemin.lastIndexOf('/');
    Destination d;
    d.nom = barre < 0 ? chemin : chemin.mid(barre + 1);
    QByteArray dossier = barre < 0 ? QByteArray(".") : chemin.left(barre);
    if (dossier.isEmpty())
        dossier = "/";
    if (d.nom.isEmpty() || d.nom == "." || d.nom == "..")
        return std::nullopt;
    d.dossier
        = Descripteur(::openat(depuis, dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!d.dossier.valide())
        return std::nullopt;
    return d;
}

// The end of the links of `chemin`, followed in the folders they were found in: a folder
// descriptor and a name that no later change of a name above can redirect. nullopt when what
// is there is not a regular file.
std::optional<Destination> destination(const QString& chemin)
{
    std::optional<Destination> d
        = ouvrir_dossier_de(AT_FDCWD, QFile::encodeName(QFileInfo(chemin).absoluteFilePath()));
    for (int liens = 0; d && liens <= LIENS_MAX; ++liens) {
        struct stat s;
        if (::fstatat(d->dossier.get(), d->nom.constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::move(d) : std::nullopt;
        if (S_ISREG(s.st_mode)) {
            d->mode = s.st_mode & 07777;
            return d;
        }
        if (!S_ISLNK(s.st_mode))
            return std::nullopt;
        QByteArray cible(qsizetype(s.st_size > 0 ? s.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlinkat(
            d->dossier.get(), d->nom.constData(), cible.data(), std::size_t(cible.size()));
        if (n <= 0 || n >= cible.size())
            return std::nullopt;
        cible.truncate(n);
        d = ouvrir_dossier_de(d->dossier.get(), cible);
    }
    return std::nullopt;
}

QByteArray lettres_au_hasard()
{
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suite(LETTRES_TEMPORAIRES, 'a');
    for (char& c : suite)
        c = lettres[QRandomGenerator::global()->bounded(int(sizeof lettres) - 1)];
    return suite;
}

// A new temporary file "NOM.XXXXXX" in `dossier`, locked; -1 on failure.
int creer_temporaire_dans(int dossier, const QByteArray& nom, QByteArray& temporaire)
{
    for (int essai = 0; essai < 1000; ++essai) {
        temporaire = nom + '.' + lettres_au_hasard();
        const int d = ::openat(dossier, temporaire.constData(),
            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (d < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        tenir_temporaire(d);
        // A clean-up may have removed it between its creation and the lock: then another.
        struct stat ouvert, nomme;
        if (::fstat(d, &ouvert) == 0 && ouvert.st_nlink > 0
            && ::fstatat(dossier, temporaire.constData(), &nomme, AT_SYMLINK_NOFOLLOW) == 0
            && nomme.st_dev == ouvert.st_dev && nomme.st_ino == ouvert.st_ino)
            return d;
        ::close(d);
    }
    errno = EEXIST;
    return -1;
}

bool tout_ecrire(int descripteur, const QByteArray& contenu)
{
    const char* p = contenu.constData();
    qsizetype reste = contenu.size();
    while (reste > 0) {
        const ssize_t ecrit = ::write(descripteur, p, std::size_t(reste));
        if (ecrit < 0 && errno == EINTR)
            continue;
        if (ecrit <= 0)
            return false;
        p += ecrit;
        reste -= ecrit;
    }
    return true;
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

static void enlever_restes_de_sauvegarde_dans(int dossier, const QByteArray& nom)
{
    const int lecture = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lecture < 0)
        return;
    DIR* entrees = ::fdopendir(lecture);
    if (!entrees) {
        ::close(lecture);
        return;
    }
    QList<QByteArray> candidats;
    while (const dirent* e = ::readdir(entrees)) {
        const QByteArray candidat(e->d_name);
        if (reste_de_sauvegarde(QFile::decodeName(nom), QFile::decodeName(candidat)))
            candidats << candidat;
    }
    ::closedir(entrees);
    for (const QByteArray& candidat : candidats) {
        const int f = ::openat(
            dossier, candidat.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (f < 0)
            continue;
        // A save still writing holds the lock; the file is removed only while this one holds
        // it, and only if the name still is that file.
        struct stat ouvert, nomme;
        if (::flock(f, LOCK_EX | LOCK_NB) == 0 && ::fstat(f, &ouvert) == 0
            && S_ISREG(ouvert.st_mode)
            && ::fstatat(dossier, candidat.constData(), &nomme, AT_SYMLINK_NOFOLLOW) == 0
            && nomme.st_dev == ouvert.st_dev && nomme.st_ino == ouvert.st_ino)
            ::unlinkat(dossier, candidat.constData(), 0);
        ::close(f);
    }
}

void enlever_restes_de_sauvegarde(const QString& dossier, const QString& nom)
{
    const int d = ::open(QFile::encodeName(dossier).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (d < 0)
        return;
    enlever_restes_de_sauvegarde_dans(d, QFile::encodeName(nom));
    ::close(d);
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
    // Resolved once: the rename below lands in the folder found here, on the name found here,
    // whatever a name on the way is changed to meanwhile.
    const std::optional<Destination> cible = destination(chemin);
    if (!cible)
        return false;
    const int dossier = cible->dossier.get();
    enlever_restes_de_sauvegarde_dans(dossier, cible->nom);

    QByteArray temporaire;
    // Unbuffered, so that a full disk or a size limit shows in write() itself.
    const Descripteur f(creer_temporaire_dans(dossier, cible->nom, temporaire));
    if (!f.valide())
        return false;
    // The new file keeps the permissions of the one it replaces.
    bool ecrit = (!cible->mode || ::fchmod(f.get(), *cible->mode) == 0)
        && tout_ecrire(f.get(), contenu) && synchroniser(f.get());
    // Only a regular file is replaced, even one that changed since it was looked at.
    if (ecrit) {
        struct stat s;
        const int etat = ::fstatat(dossier, cible->nom.constData(), &s, AT_SYMLINK_NOFOLLOW);
        ecrit = etat == 0 ? S_ISREG(s.st_mode) : errno == ENOENT;
    }
    // The temporary file stays locked until it has its name: closed only after the rename.
    ecrit = ecrit
        && ::renameat(dossier, temporaire.constData(), dossier, cible->nom.constData()) == 0;
    if (!ecrit) {
        const int erreur = errno;
        ::unlinkat(dossier, temporaire.constData(), 0);
        errno = erreur;
        return false;
    }
    // The rename itself survives a power cut only once the folder is synced too; the file is
    // already replaced whatever this gives.
    const Descripteur d(::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.valide())
        ::fsync(d.get());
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
        const LectureFichier existante = lire_fichier_regulier(copie, contenu.size());
        if (existante.etat == Ouverture::Absent && !QFileInfo(copie).isSymLink())
            return sauvegarder_fichier(copie, contenu);
        // A damaged file that could not be replaced last time is kept once only.
        if (existante.etat == Ouverture::Ouvert && existante.contenu == contenu)
            return true;
    }
    return false;
}

bool mettre_de_cote(const QString& chemin, QString* copie)
{
    const QByteArray source = QFile::encodeName(chemin);
    for (int numero = 1; numero <= COPIES_ABIMEES_MAX; ++numero) {
        const QString nom = chemin_copie_abimee(numero, chemin);
        // Never over an older copy, even one that appears meanwhile.
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, QFile::encodeName(nom).constData(),
                RENAME_NOREPLACE)
            == 0) {
            if (copie)
                *copie = nom;
            return true; // the new file's save syncs the folder, and this rename with it
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool sauvegarder_a_la_place(const QString& chemin, const QByteArray& contenu)
{
    QString copie;
    if (!mettre_de_cote(chemin, &copie))
        return false;
    if (sauvegarder_fichier(chemin, contenu))
        return true;
    // Never over a file another copy saved meanwhile: then this one stays aside.
    ::renameat2(AT_FDCWD, QFile::encodeName(copie).constData(), AT_FDCWD,
        QFile::encodeName(chemin).constData(), RENAME_NOREPLACE);
    return false;
}

namespace {

// Where flock does not work (a network home without its lock service), the lock is this file,
// made with O_EXCL, which such a file system still makes atomically: it holds the host and the
// process that made it.
const char FICHIER_VERROU[] = ".tirvane-verrou";
// A holder keeps it a few milliseconds; one of another machine that left it this long ago is
// taken to be gone, since nothing there can tell whether it lives.
constexpr qint64 VERROU_PERIME_S = 600;

QByteArray nom_de_machine()
{
    char nom[256] = {};
    if (::gethostname(nom, sizeof nom - 1) != 0)
        return {};
    return QByteArray(nom);
}

// Whether the lock file open as `f` was left by a copy that is gone.
bool verrou_perime(int f, const struct stat& s)
{
    char texte[512] = {};
    const ssize_t n = ::pread(f, texte, sizeof texte - 1, 0);
    const QList<QByteArray> mots = QByteArray(texte, n > 0 ? int(n) : 0).trimmed().split(' ');
    bool lu = false;
    const qint64 processus = mots.size() == 2 ? mots[1].toLongLong(&lu) : 0;
    if (lu && processus > 0 && mots[0] == nom_de_machine())
        return ::kill(pid_t(processus), 0) != 0 && errno == ESRCH;
    // Not readable yet (just made, not written) or from another machine: by its age.
    return ::time(nullptr) - s.st_mtime > VERROU_PERIME_S;
}

// Takes a lock file that a gone copy left out of the way: renamed first, so that two copies
// finding it at once do not both remove it, nor the new one of a third.
void enlever_verrou_perime(int dossier)
{
    const int f = ::openat(dossier, FICHIER_VERROU, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (f < 0)
        return;
    struct stat s;
    if (::fstat(f, &s) == 0 && verrou_perime(f, s)) {
        const QByteArray a_part = QByteArray(FICHIER_VERROU) + ".perime-" + lettres_au_hasard();
        struct stat pris;
        if (::renameat(dossier, FICHIER_VERROU, dossier, a_part.constData()) == 0
            && ::fstatat(dossier, a_part.constData(), &pris, AT_SYMLINK_NOFOLLOW) == 0) {
            if (pris.st_dev == s.st_dev && pris.st_ino == s.st_ino)
                ::unlinkat(dossier, a_part.constData(), 0);
            else // a living copy's, made in between: given back
                ::renameat2(dossier, a_part.constData(), dossier, FICHIER_VERROU, RENAME_NOREPLACE);
        }
    }
    ::close(f);
}

} // namespace

VerrouDossier::VerrouDossier(const QString& chemin, int attente_ms)
{
    const QByteArray dossier = QFile::encodeName(QFileInfo(chemin).absolutePath());
    descripteur_ = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descripteur_ < 0)
        return;
    // Another copy holds it for a read and a write, a few milliseconds; one that stopped while
    // holding it (a debugger, a suspended laptop) must not freeze this one: after a moment the
    // caller keeps its changes for later.
    QElapsedTimer depuis;
    depuis.start();
    bool par_fichier = false;
    for (;;) {
        if (!par_fichier) {
            if (::flock(descripteur_, LOCK_EX | LOCK_NB) == 0)
                return;
            // Locks that do not work at all: the lock file instead.
            par_fichier = errno != EWOULDBLOCK && errno != EINTR;
        }
        if (par_fichier) {
            const int f = ::openat(descripteur_, FICHIER_VERROU,
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (f >= 0) {
                const QByteArray qui
                    = nom_de_machine() + ' ' + QByteArray::number(qint64(::getpid())) + '\n';
                tout_ecrire(f, qui);
                fichier_verrou_ = f;
                return;
            }
            // A folder where no file can be made either: written as by a single copy.
            if (errno != EEXIST)
                break;
            enlever_verrou_perime(descripteur_);
        }
        if (depuis.elapsed() >= attente_ms) {
            occupe_ = true;
            break;
        }
        QThread::msleep(2);
    }
    ::close(descripteur_);
    descripteur_ = -1;
}

VerrouDossier::~VerrouDossier()
{
    if (fichier_verrou_ >= 0) {
        // Only if the name still is this copy's file.
        struct stat ouvert, nomme;
        if (::fstat(fichier_verrou_, &ouvert) == 0
            && ::fstatat(descripteur_, FICHIER_VERROU, &nomme, AT_SYMLINK_NOFOLLOW) == 0
            && ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino)
            ::unlinkat(descripteur_, FICHIER_VERROU, 0);
        ::close(fichier_verrou_);
    }
    if (descripteur_ >= 0)
        ::close(descripteur_);
}

void synchroniser_dossier(const QString& dossier)
{
    const int d
        = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

QString phrase_copie_abimee(const QString& copie)
{
    return copie.isEmpty()
        ? QStringLiteral("Le fichier abîmé n'a pas pu être copié : il n'est pas remplacé.")
        : QStringLiteral("Le fichier abîmé est copié sous '%1', dans le dossier de jeu.")
              .arg(copie);
}
