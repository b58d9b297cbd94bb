// SPDX-License-Identifier: GPL-3.0-or-later
// Small file helpers shared by the tests, and the places where a save cannot reach the disk.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

inline void ecrire_fichier(const QString& nom, const QByteArray& contenu)
{
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contenu), contenu.size());
}

inline QByteArray lire_fichier(const QString& nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// The names in a folder, to see that a failed save left no stray file.
inline QStringList noms_du_dossier(const QString& dossier = QStringLiteral("."))
{
    return QDir(dossier).entryList(
        QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// The temporary file of a save that is still writing it (in another copy of the game): it holds
// the lock every save holds on its temporary file until its rename.
class TemporaireEnCours
{
public:
    explicit TemporaireEnCours(const QString& chemin)
    {
        ecrire_fichier(chemin, "en cours");
        descripteur_ = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CLOEXEC);
        tenu_ = descripteur_ >= 0 && ::flock(descripteur_, LOCK_EX) == 0;
    }
    ~TemporaireEnCours()
    {
        if (descripteur_ >= 0)
            ::close(descripteur_);
    }
    TemporaireEnCours(const TemporaireEnCours&) = delete;
    TemporaireEnCours& operator=(const TemporaireEnCours&) = delete;
    bool tenu() const { return tenu_; }

private:
    int descripteur_ = -1;
    bool tenu_ = false;
};

// While it lives, this process cannot make a file longer than `octets`: a write past it fails
// with EFBIG, as on a full disk (SIGXFSZ is ignored, else it would end the process).
class LimiteDeTaille
{
public:
    explicit LimiteDeTaille(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &avant_);
        signal_avant_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = avant_;
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeTaille()
    {
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_avant_);
    }
    LimiteDeTaille(const LimiteDeTaille&) = delete;
    LimiteDeTaille& operator=(const LimiteDeTaille&) = delete;

private:
    rlimit avant_ {};
    void (*signal_avant_)(int) = SIG_DFL;
};

// A small file system of its own (a tmpfs, so root only), which a test can fill or make
// read-only. Without root it stays unmounted and the test skips.
class PetitDisque
{
public:
    explicit PetitDisque(qint64 octets = 256 * 1024)
    {
        if (geteuid() != 0 || !dossier_.isValid())
            return;
        options_ = "size=" + QByteArray::number(octets);
        monte_ = ::mount("tirvane-test", chemin_c(), "tmpfs", 0, options_.constData()) == 0;
    }
    ~PetitDisque()
    {
        if (monte_)
            ::umount2(chemin_c(), MNT_DETACH);
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    bool monte() const { return monte_; }
    QString chemin() const { return dossier_.path(); }

    // Fills every free byte with one file of its own.
    bool remplir()
    {
        QFile f(dossier_.filePath(QStringLiteral("remplissage")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray bloc(4096, 'z');
        while (f.write(bloc) == bloc.size()) { }
        const QByteArray octet(1, 'z');
        while (f.write(octet) == 1) { }
        return true;
    }

    bool lecture_seule()
    {
        return ::mount("tirvane-test", chemin_c(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   options_.constData())
            == 0;
    }

private:
    const char* chemin_c()
    {
        chemin_c_ = QFile::encodeName(dossier_.path());
        return chemin_c_.constData();
    }

    QTemporaryDir dossier_;
    QByteArray options_;
    QByteArray chemin_c_;
    bool monte_ = false;
};

// A save that cannot reach the disk, by name, for table-driven tests: "taille 0" and
// "taille 100" (a file-size limit of so many bytes), "disque plein", "lecture seule" (a
// read-only file system). Write the old files into dossier(), then call pendant(save).
class Panne
{
public:
    explicit Panne(const QString& nom)
        : nom_(nom)
    {
        if (nom.startsWith(QLatin1String("taille ")))
            taille_ = nom.mid(7).toLongLong();
    }

    static void lignes_de_donnees()
    {
        for (const char* nom : { "taille 0", "taille 100", "disque plein", "lecture seule" })
            QTest::newRow(nom) << QString::fromLatin1(nom);
    }

    // False, with the reason, where the situation cannot be made (a tmpfs needs root).
    bool possible(QString* pourquoi) const
    {
        if (taille_ >= 0 || disque_.monte() || dossier_protege())
            return true;
        *pourquoi = QStringLiteral("« %1 » demande un tmpfs, donc root").arg(nom_);
        return false;
    }
    QString dossier() const
    {
        return taille_ >= 0 || dossier_protege() ? temporaire_.path() : disque_.chemin();
    }

    template <typename F> auto pendant(F&& sauver)
    {
        if (nom_ == QLatin1String("disque plein"))
            QTest::qVerify(disque_.remplir(), "remplir", "", __FILE__, __LINE__);
        else if (nom_ == QLatin1String("lecture seule") && !dossier_protege())
            QTest::qVerify(disque_.lecture_seule(), "lecture seule", "", __FILE__, __LINE__);
        if (dossier_protege()) {
            // Without root, a folder without write permission is read-only enough.
            QFile::setPermissions(
                temporaire_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            struct Rendre
            {
                QString chemin;
                ~Rendre()
                {
                    QFile::setPermissions(chemin,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                }
            } rendre { temporaire_.path() };
            return sauver();
        }
        if (taille_ < 0)
            return sauver();
        const LimiteDeTaille limite(static_cast<rlim_t>(taille_));
        return sauver();
    }

private:
    bool dossier_protege() const
    {
        return nom_ == QLatin1String("lecture seule") && geteuid() != 0;
    }

    QString nom_;
    qint64 taille_ = -1;
    QTemporaryDir temporaire_;
    PetitDisque disque_;
};
