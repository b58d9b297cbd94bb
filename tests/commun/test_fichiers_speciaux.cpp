// SPDX-License-Identifier: GPL-3.0-or-later
// The game's files replaced by a FIFO, a device or a link: read as missing or damaged, never
// blocking nor filling the memory; saved only as regular files.
#include "commun/etat.h"
#include "commun/lecture.h"
#include "platform/faux.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"
#include "settings/preferences.h"
#include "tests/fichiers.h"
#include "words/mots.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <time.h>

namespace {

// What a name of the play folder can be instead of a file.
enum class Sorte { Fifo, LienFifo, Zero, LienZero, LienAleatoire, LienFichier, LienCasse };

// The file's own reader and writer, as the game calls them. lire() says whether what it gave is
// what a missing or damaged file gives; ecrire() whether the save succeeded.
struct Fichier
{
    QString nom;
    std::function<bool(FauxServices&)> lire;
    std::function<bool(FauxServices&)> ecrire;
    QString message_ecriture;
};

QList<Fichier> fichiers()
{
    return {
        { FICHIER_CONFIGURATION,
            [](FauxServices& faux) {
                Etat etat;
                const bool lue = lire_configuration(etat, faux.boites).reussie;
                const bool couleurs = lire_couleurs(faux.boites).reussie();
                return !lue && !couleurs && faux.boites.messages.size() == 2
                    && faux.boites.messages[0].texte == MESSAGE_LECTURE_CONFIGURATION;
            },
            [](FauxServices& faux) {
                Etat etat;
                return enregistrer_configuration(etat, couleurs_en_usage(etat), faux.boites);
            },
            MESSAGE_ECRITURE_CONFIGURATION },
        { FICHIER_STATISTIQUES,
            [](FauxServices&) {
                const LectureStatistiques lu = lire_statistiques();
                return lu.etat == EtatFichier::Abime && lu.statistiques == PagesStatistiques {};
            },
            [](FauxServices& faux) {
                Etat etat;
                PartieSuivie partie;
                compter_ligne_proposee(partie);
                noter_mot_trouve(etat, partie, 1, faux.boites);
                // What is not the game's was told as damaged before it was replaced.
                faux.boites.messages.removeIf([](const FaussesBoites::Message& m) {
                    return m.texte.startsWith(
                        QStringLiteral("Le fichier des statistiques 'statistiques.ini' est abîmé"));
                });
                return faux.boites.messages.isEmpty();
            },
            MESSAGE_ECRITURE_STATISTIQUES },
        { FICHIER_PREFERENCES, [](FauxServices&) { return lire_preferences() == Preferences {}; },
            [](FauxServices& faux) {
                // As an option's check item saves it.
                Etat etat;
                etat.contraste_eleve = etat.clavier_lettres = true;
                return enregistrer_preferences(etat, faux.boites);
            },
            MESSAGE_ECRITURE_PREFERENCES },
        { nom_fichier_mots(5),
            [](FauxServices& faux) {
                Etat etat;
                etat.nb_lettres = 5;
                const bool rien = !charger_liste(5, faux.evenements, faux.horloge)
                    && !charger_liste_cp1252(5, faux.evenements, faux.horloge)
                    && nombre_de_mots(nom_fichier_mots(5), 5) == -1
                    && !mot_existe(etat, QStringLiteral("ABATS"), faux.evenements, faux.horloge)
                    && !nouveau_mot(etat, 5, faux.services);
                return rien && faux.boites.messages.size() == 1
                    && faux.boites.messages[0].texte == message_lecture_mots(5);
            },
            [](FauxServices& faux) {
                // As the editor tells it.
                const EcritureListe ecriture = ecrire_liste(5, { QStringLiteral("ABATS") });
                if (!ecriture)
                    faux.boites.message(ecriture.message, TITRE_ERREUR, Icone::Exclamation);
                return ecriture.reussie;
            },
            message_ecriture_mots(5) },
    };
}

// Every name of the folder, FIFOs, devices and dangling links included.
QStringList entrees(const QString& dossier = QStringLiteral("."))
{
    return QDir(dossier).entryList(
        QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

// The identity of a node, to see that a save left it as it was.
QString decrire_noeud(const QString& chemin)
{
    struct stat s;
    if (::lstat(QFile::encodeName(chemin).constData(), &s) != 0)
        return QStringLiteral("absent");
    return QStringLiteral("mode %1, périphérique %2:%3, inode %4")
        .arg(s.st_mode, 0, 8)
        .arg(major(s.st_rdev))
        .arg(minor(s.st_rdev))
        .arg(s.st_ino);
}

} // namespace

Q_DECLARE_METATYPE(Sorte)

class TestFichiersSpeciaux : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;
    QString noeuds_; // outside the play folder, as the machine's own devices would be

    // Makes `nom` in the play folder the node of `sorte`; the path a link points to, if any.
    QString preparer(const QString& nom, Sorte sorte)
    {
        const auto noeud = [&](const QString& chemin, mode_t mode, dev_t peripherique) {
            return ::mknod(QFile::encodeName(chemin).constData(), mode, peripherique) == 0;
        };
        const QString fifo = QDir(noeuds_).filePath(QStringLiteral("fifo"));
        const QString zero = QDir(noeuds_).filePath(QStringLiteral("zero"));
        const QString aleatoire = QDir(noeuds_).filePath(QStringLiteral("urandom"));
        const QString fichier = QDir(noeuds_).filePath(QStringLiteral("fichier"));
        const QString casse = QDir(noeuds_).filePath(QStringLiteral("nulle part"));
        // The devices are the kernel's zero and random ones, made here, never the machine's.
        if ((sorte == Sorte::Zero || sorte == Sorte::LienZero || sorte == Sorte::LienAleatoire)
            && geteuid() != 0)
            return {};
        switch (sorte) {
        case Sorte::Fifo:
            return noeud(nom, S_IFIFO | 0600, 0) ? nom : QString();
        case Sorte::Zero:
            return noeud(nom, S_IFCHR | 0600, makedev(1, 5)) ? nom : QString();
        case Sorte::LienFifo:
            return QFileInfo::exists(fifo) || noeud(fifo, S_IFIFO | 0600, 0)
                ? (QFile::link(fifo, nom) ? fifo : QString())
                : QString();
        case Sorte::LienZero:
            return QFileInfo::exists(zero) || noeud(zero, S_IFCHR | 0600, makedev(1, 5))
                ? (QFile::link(zero, nom) ? zero : QString())
                : QString();
        case Sorte::LienAleatoire:
            return QFileInfo::exists(aleatoire) || noeud(aleatoire, S_IFCHR | 0600, makedev(1, 9))
                ? (QFile::link(aleatoire, nom) ? aleatoire : QString())
                : QString();
        case Sorte::LienFichier:
            QFile::remove(fichier);
            ecrire_fichier(fichier, "pas à nous");
            return QFile::link(fichier, nom) ? fichier : QString();
        case Sorte::LienCasse:
            QFile::remove(casse);
            return QFile::link(casse, nom) ? casse : QString();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dossier_.isValid());
        QVERIFY(QDir(dossier_.path()).mkdir(QStringLiteral("noeuds")));
        QVERIFY(QDir(dossier_.path()).mkdir(QStringLiteral("jeu")));
        noeuds_ = dossier_.filePath(QStringLiteral("noeuds"));
        QDir::setCurrent(dossier_.filePath(QStringLiteral("jeu")));
    }

    void init()
    {
        for (const QString& nom : entrees())
            QVERIFY(QFile::remove(nom));
    }

    void ni_blocage_ni_memoire_pleine_ni_peripherique_remplace_data()
    {
        QTest::addColumn<int>("fichier");
        QTest::addColumn<Sorte>("sorte");
        const QList<QPair<const char*, Sorte>> sortes
            = { { "FIFO", Sorte::Fifo }, { "lien vers une FIFO", Sorte::LienFifo },
                  { "périphérique zéro", Sorte::Zero }, { "lien vers zéro", Sorte::LienZero },
                  { "lien vers l'aléatoire", Sorte::LienAleatoire } };
        const QList<Fichier> tous = fichiers();
        for (int f = 0; f < tous.size(); ++f) {
            for (const auto& [nom, sorte] : sortes)
                QTest::addRow("%s, %s", qPrintable(tous[f].nom), nom) << f << sorte;
        }
    }

    void une_lecture_prend_ce_que_le_fichier_tient_data()
    {
        QTest::addColumn<qint64>("taille");
        QTest::addColumn<qint64>("borne");
        QTest::addColumn<bool>("lu");
        const qint64 grande = 256 * 1024 * 1024;
        QTest::newRow("vide, grande borne") << qint64(0) << grande << true;
        QTest::newRow("8 octets, grande borne") << qint64(8) << grande << true;
        QTest::newRow("plusieurs morceaux") << qint64(200'000) << grande << true;
        QTest::newRow("juste la borne") << qint64(70'000) << qint64(70'000) << true;
        QTest::newRow("un octet de trop") << qint64(70'001) << qint64(70'000) << false;
    }

    // The whole file, and memory for the file, not for the bound: a few bytes read with the
    // bound of the shipped files once kept two reservations of 512 MiB alive.
    void une_lecture_prend_ce_que_le_fichier_tient()
    {
        QFETCH(qint64, taille);
        QFETCH(qint64, borne);
        QFETCH(bool, lu);
        QByteArray contenu(qsizetype(taille), Qt::Uninitialized);
        for (qsizetype i = 0; i < contenu.size(); ++i)
            contenu[i] = char('a' + i % 26);
        ecrire_fichier(QStringLiteral("lu"), contenu);
        const LectureFichier lecture = lire_fichier_regulier(QStringLiteral("lu"), borne);
        QCOMPARE(lecture.etat, lu ? Ouverture::Ouvert : Ouverture::PasUnFichier);
        QCOMPARE(lecture.trop_grand, !lu);
        QCOMPARE(lecture.contenu, lu ? contenu : QByteArray());
        QVERIFY2(lecture.contenu.capacity() <= taille + 64 * 1024,
            qPrintable(QString::number(lecture.contenu.capacity())));
    }

    // Read as the game reads it, the node gives what a damaged or missing file gives, at once;
    // a save refuses it with the usual message and leaves it as it was.
    void ni_blocage_ni_memoire_pleine_ni_peripherique_remplace()
    {
        QFETCH(int, fichier);
        QFETCH(Sorte, sorte);
        const Fichier f = fichiers()[fichier];
        const QString noeud = preparer(f.nom, sorte);
        if (noeud.isEmpty())
            QSKIP("Un périphérique ne se crée qu'en root.");
        const QString avant = decrire_noeud(noeud);

        FauxServices faux;
        QVERIFY(f.lire(faux));
        faux.boites.messages.clear();
        QVERIFY(!f.ecrire(faux));
        QCOMPARE(faux.boites.messages.size(), 1);
        QCOMPARE(faux.boites.messages[0].texte, f.message_ecriture);
        QCOMPARE(faux.boites.messages[0].titre, TITRE_ERREUR);
        QCOMPARE(decrire_noeud(noeud), avant);
        QCOMPARE(entrees(), QStringList { f.nom }); // nor a temporary file left
    }

    void une_sauvegarde_par_un_lien_ecrit_le_fichier_qu_il_nomme_data()
    {
        QTest::addColumn<int>("fichier");
        QTest::addColumn<Sorte>("sorte");
        const QList<Fichier> tous = fichiers();
        for (int f = 0; f < tous.size(); ++f) {
            QTest::addRow("%s, lien vers un fichier", qPrintable(tous[f].nom))
                << f << Sorte::LienFichier;
            QTest::addRow("%s, lien cassé", qPrintable(tous[f].nom)) << f << Sorte::LienCasse;
        }
    }

    // The link stays a link; the file it names is replaced, or created when it is missing.
    void une_sauvegarde_par_un_lien_ecrit_le_fichier_qu_il_nomme()
    {
        QFETCH(int, fichier);
        QFETCH(Sorte, sorte);
        const Fichier f = fichiers()[fichier];
        const QString cible = preparer(f.nom, sorte);
        QVERIFY(!cible.isEmpty());
        FauxServices faux;
        QVERIFY(f.ecrire(faux));
        QVERIFY(faux.boites.messages.isEmpty());
        QVERIFY(QFileInfo(f.nom).isSymLink());
        QCOMPARE(QFileInfo(f.nom).symLinkTarget(), cible);
        QVERIFY(QFileInfo(cible).isFile());
        QVERIFY(lire_fichier(cible) != "pas à nous");
        // Beside it, at most the copy of what was not a file of the game.
        QStringList noms = entrees();
        noms.removeAll(f.nom + QStringLiteral(".bak"));
        QCOMPARE(noms, QStringList { f.nom });
        QVERIFY(QFile::remove(cible));
    }

    void un_fichier_trop_grand_est_mis_de_cote_data()
    {
        QTest::addColumn<int>("fichier");
        QTest::addRow("%s", qPrintable(FICHIER_CONFIGURATION)) << 0;
        QTest::addRow("%s", qPrintable(FICHIER_STATISTIQUES)) << 1;
        QTest::addRow("%s", qPrintable(FICHIER_PREFERENCES)) << 2;
    }

    // Far larger than any file the game writes, it is not read, and cannot be copied aside as a
    // damaged one is: it is moved aside whole, beside an older copy that stays, and the save
    // goes on.
    void un_fichier_trop_grand_est_mis_de_cote()
    {
        QFETCH(int, fichier);
        const Fichier f = fichiers()[fichier];
        const QByteArray enorme(1 << 20, 'x');
        ecrire_fichier(f.nom, enorme);
        ecrire_fichier(f.nom + QStringLiteral(".bak"), "plus ancien");
        FauxServices faux;
        QVERIFY(f.lire(faux));
        faux.boites.messages.clear();
        QVERIFY(f.ecrire(faux));
        QVERIFY(faux.boites.messages.isEmpty());
        QCOMPARE(lire_fichier(f.nom + QStringLiteral(".bak")), QByteArray("plus ancien"));
        QCOMPARE(lire_fichier(f.nom + QStringLiteral(".bak2")), enorme);
        QVERIFY(QFileInfo(f.nom).size() < 4096);
        QCOMPARE(entrees(),
            QStringList(
                { f.nom, f.nom + QStringLiteral(".bak"), f.nom + QStringLiteral(".bak2") }));
    }

    void un_fichier_trop_grand_reste_si_la_sauvegarde_echoue_data()
    {
        un_fichier_trop_grand_est_mis_de_cote_data();
    }

    // A save that cannot reach the disk (full) after the file was moved aside puts it back
    // under its name: the player's file is never left only in a copy he does not know of.
    void un_fichier_trop_grand_reste_si_la_sauvegarde_echoue()
    {
        QFETCH(int, fichier);
        const Fichier f = fichiers()[fichier];
        const QByteArray enorme(1 << 20, 'x');
        ecrire_fichier(f.nom, enorme);
        FauxServices faux;
        QVERIFY(f.lire(faux));
        faux.boites.messages.clear();
        {
            const LimiteDeTaille disque_plein(16);
            QVERIFY(!f.ecrire(faux));
        }
        QVERIFY(!faux.boites.messages.isEmpty());
        QCOMPARE(faux.boites.messages[0].texte, f.message_ecriture);
        QCOMPARE(lire_fichier(f.nom), enorme);
        QCOMPARE(entrees(), QStringList { f.nom });
    }

    void un_nom_echange_pendant_la_sauvegarde_ne_la_detourne_pas_data()
    {
        QTest::addColumn<int>("fichier");
        const QList<Fichier> tous = fichiers();
        for (int f = 0; f < tous.size(); ++f)
            QTest::addRow("%s", qPrintable(tous[f].nom)) << f;
    }

    // Another process swaps the name, again and again, between a file and a link to a device
    // while the game saves: the save is made where the name led when it was looked at, or
    // refused, and the device stays the device it was.
    void un_nom_echange_pendant_la_sauvegarde_ne_la_detourne_pas()
    {
        QFETCH(int, fichier);
        if (geteuid() != 0)
            QSKIP("Un périphérique ne se crée qu'en root.");
        const Fichier f = fichiers()[fichier];
        const QString zero = QDir(noeuds_).filePath(QStringLiteral("zéro échangé"));
        QVERIFY(QFileInfo::exists(zero)
            || ::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0);
        const QString avant = decrire_noeud(zero);
        FauxServices faux;
        QVERIFY(f.ecrire(faux)); // a file of the game's own to swap
        const QByteArray nom = QFile::encodeName(QDir::current().absoluteFilePath(f.nom));
        const QByteArray fichier_prevu = QFile::encodeName(QDir(noeuds_).filePath("prévu"));
        const QByteArray lien_prevu = QFile::encodeName(QDir(noeuds_).filePath("lien prévu"));
        const QByteArray cible = QFile::encodeName(zero);
        const QByteArray contenu = lire_fichier(f.nom);

        const pid_t echangeur = ::fork();
        QVERIFY(echangeur >= 0);
        if (echangeur == 0) {
            // Only system calls here; bounded in time should the test die without killing it.
            const time_t fin = ::time(nullptr) + 60;
            while (::time(nullptr) < fin) {
                const int d = ::open(fichier_prevu.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (d >= 0) {
                    [[maybe_unused]] const ssize_t n
                        = ::write(d, contenu.constData(), std::size_t(contenu.size()));
                    ::close(d);
                }
                ::rename(fichier_prevu.constData(), nom.constData());
                ::usleep(1000);
                ::unlink(lien_prevu.constData());
                if (::symlink(cible.constData(), lien_prevu.constData()) == 0)
                    ::rename(lien_prevu.constData(), nom.constData());
                ::usleep(300);
            }
            ::_exit(0);
        }
        int reussies = 0, essais = 0;
        for (; essais < 600; ++essais) {
            FauxServices chaque;
            reussies += f.ecrire(chaque) ? 1 : 0;
        }
        ::kill(echangeur, SIGKILL);
        int statut = 0;
        QCOMPARE(::waitpid(echangeur, &statut, 0), echangeur);
        QCOMPARE(decrire_noeud(zero), avant);
        // Nothing but the node beside it: no temporary file of a save landed there.
        QStringList beside = entrees(noeuds_);
        beside.removeAll(QStringLiteral("prévu"));
        beside.removeAll(QStringLiteral("lien prévu"));
        QVERIFY2(!beside.filter(QStringLiteral("zéro échangé.")).size(),
            qPrintable(beside.join(QLatin1Char(' '))));
        qInfo("%d sauvegardes réussies sur %d", reussies, essais);
        // The writer itself works: with the name left a file, its save goes through.
        QVERIFY(QFile::remove(f.nom));
        FauxServices ensuite;
        QVERIFY(f.ecrire(ensuite));
        QVERIFY(QFileInfo(f.nom).isFile() && !QFileInfo(f.nom).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestFichiersSpeciaux)
#include "test_fichiers_speciaux.moc"
