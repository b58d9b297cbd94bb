// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lock of the saves. Where locks do not work at all, as on a network home whose lock
// service does not answer, every save is written as by a single copy, none waits for a lock
// that no copy holds, and the end of the program does not wait for ever. A save that fails
// tells it with the lock let go, so that other copies do not wait on the player.
#include "commun/etat.h"
#include "commun/sauvegarde.h"
#include "platform/faux.h"
#include "scores/enregistrements_differes.h"
#include "scores/resultats_jour.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"
#include "settings/preferences.h"
#include "tests/dossier_de_test.h"
#include "tests/fichiers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
bool verrous_refuses = false;
// When each try of a lock held elsewhere was refused.
QList<QDeadlineTimer> essais_refuses;
} // namespace

// Linked before the C library's, for the game's code of this program: the lock service's answer.
extern "C" int flock(int descripteur, int operation)
{
    if (verrous_refuses) {
        errno = ENOLCK;
        return -1;
    }
    const int resultat = int(::syscall(SYS_flock, descripteur, operation));
    if (resultat < 0 && errno == EWOULDBLOCK) {
        const int erreur = errno;
        essais_refuses << QDeadlineTimer::current();
        errno = erreur;
    }
    return resultat;
}

class TestVerrou : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    FauxServices faux_;
    const QStringList fichiers_ { FICHIER_CONFIGURATION, FICHIER_STATISTIQUES, FICHIER_PREFERENCES,
        FICHIER_RESULTATS_JOUR };

    void chaque_fichier()
    {
        QTest::addColumn<QString>("fichier");
        for (const QString& f : fichiers_)
            QTest::newRow(qPrintable(f)) << f;
    }

    // One change to the file, saved as the game saves it; false when the save says it failed.
    bool changer(const QString& fichier, Etat& etat)
    {
        if (fichier == FICHIER_CONFIGURATION) {
            etat.sons_off = -1;
            return enregistrer_configuration(etat, couleurs_en_usage(etat), faux_.boites);
        }
        if (fichier == FICHIER_PREFERENCES) {
            etat.contraste_eleve = true;
            return enregistrer_preferences(etat, faux_.boites);
        }
        if (fichier == FICHIER_STATISTIQUES) {
            PartieSuivie partie;
            noter_mot_trouve(etat, partie, 2, faux_.boites);
        } else {
            noter_proposition_du_jour(etat, 3, 5, QStringLiteral("TABLE"), true, faux_.boites);
        }
        return true;
    }

private slots:
    void init()
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        faux_.boites.messages.clear();
        verrous_refuses = true;
        essais_refuses.clear();
    }
    void cleanup() { verrous_refuses = false; }

    // Without flock the lock is a file of its own, made and removed: a second copy finds it
    // busy, one left by a process that is gone is taken over, and only a folder where no file
    // can be made leaves the lock neither held nor busy.
    void le_verrou_est_un_fichier_sans_flock()
    {
        const QString fichier = QStringLiteral(".tirvane-verrou");
        {
            const VerrouDossier verrou(FICHIER_STATISTIQUES, 50);
            QVERIFY(verrou.tenu());
            QVERIFY(QFileInfo::exists(fichier));
            const VerrouDossier autre_copie(FICHIER_STATISTIQUES, 50);
            QVERIFY(!autre_copie.tenu());
            QVERIFY(autre_copie.occupe());
        }
        QVERIFY(!QFileInfo::exists(fichier));
        // Left by a process of this machine that no longer runs.
        const pid_t parti = ::fork();
        if (parti == 0)
            ::_exit(0);
        QVERIFY(parti > 0);
        QCOMPARE(::waitpid(parti, nullptr, 0), parti);
        char machine[256] = {};
        QCOMPARE(::gethostname(machine, sizeof machine - 1), 0);
        ecrire_fichier(fichier, QByteArray(machine) + ' ' + QByteArray::number(qint64(parti)));
        {
            const VerrouDossier repris(FICHIER_STATISTIQUES, 50);
            QVERIFY(repris.tenu());
        }
        QCOMPARE(noms_du_dossier(), QStringList {});
        // Held by this process, alive: busy.
        ecrire_fichier(fichier, QByteArray(machine) + ' ' + QByteArray::number(::getpid()));
        {
            const VerrouDossier vivant(FICHIER_STATISTIQUES, 50);
            QVERIFY(vivant.occupe());
        }
        QVERIFY(QFile::remove(fichier));
        if (::geteuid() != 0) {
            QVERIFY(QFile::setPermissions(QStringLiteral("."), QFile::ReadOwner | QFile::ExeOwner));
            const VerrouDossier sans_fichier(FICHIER_STATISTIQUES, 50);
            QVERIFY(QFile::setPermissions(
                QStringLiteral("."), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(!sans_fichier.tenu());
            QVERIFY(!sans_fichier.occupe());
        }
        verrous_refuses = false;
        const VerrouDossier tenu(FICHIER_STATISTIQUES, 50);
        QVERIFY(tenu.tenu());
        const VerrouDossier autre_copie(FICHIER_STATISTIQUES, 50);
        QVERIFY(!autre_copie.tenu());
        QVERIFY(autre_copie.occupe());
    }

    void chaque_fichier_est_ecrit_et_rien_n_attend_data() { chaque_fichier(); }

    void chaque_fichier_est_ecrit_et_rien_n_attend()
    {
        QFETCH(QString, fichier);
        Etat etat;
        EnregistrementsDifferes differes(etat, faux_.boites);
        QVERIFY(changer(fichier, etat));
        QVERIFY(!differes.en_attente());
        QVERIFY(faux_.boites.messages.isEmpty());

        // Read back with locks that work: what was saved is in the file.
        verrous_refuses = false;
        if (fichier == FICHIER_CONFIGURATION) {
            Etat lu;
            QVERIFY(lire_configuration(lu, faux_.boites).reussie);
            QCOMPARE(lu.sons_off, qint16(-1));
        } else if (fichier == FICHIER_STATISTIQUES) {
            LectureStatistiques lu = lire_statistiques();
            QCOMPARE(lu.etat, EtatFichier::Lu);
            QCOMPARE(page_statistiques(lu.statistiques, false, 5).trouves, qint64(1));
        } else if (fichier == FICHIER_PREFERENCES) {
            QVERIFY(lire_preferences().contraste_eleve);
        } else {
            LectureResultatsJour lu = lire_resultats_jour();
            QCOMPARE(lu.etat, EtatFichier::Lu);
            QCOMPARE(page_jour(lu.pages, 5).trouves, qint64(1));
        }
        QVERIFY(faux_.boites.messages.isEmpty());
    }

    void une_erreur_est_dite_le_verrou_rendu_data() { chaque_fichier(); }

    void une_erreur_est_dite_le_verrou_rendu()
    {
        QFETCH(QString, fichier);
        verrous_refuses = false;
        // A folder in the file's place: its save fails, as on a full or read-only disk.
        QVERIFY(QDir().mkdir(fichier));
        QList<bool> libre;
        faux_.boites.pendant_message = [&] {
            const VerrouDossier autre_copie(fichier, 0);
            libre << autre_copie.tenu();
        };
        Etat etat;
        // The counts' saves tell their failure but answer nothing.
        QCOMPARE(changer(fichier, etat),
            fichier == FICHIER_STATISTIQUES || fichier == FICHIER_RESULTATS_JOUR);
        faux_.boites.pendant_message = nullptr;
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].titre, TITRE_ERREUR);
        QCOMPARE(libre, QList<bool> { true });
    }

    void la_boite_de_fin_dit_si_l_arreter_perdrait_quelque_chose_data()
    {
        QTest::addColumn<bool>("disque_plein");
        QTest::newRow("tout écrit à part") << false;
        QTest::newRow("une entrée impossible à écrire") << true;
    }

    // The lock held by another copy, a count waits. Written to its journal entry, stopping the
    // program at the end loses nothing, and the box says so; on a full disk the count is in
    // memory only, and the box asks not to stop the program.
    void la_boite_de_fin_dit_si_l_arreter_perdrait_quelque_chose()
    {
        QFETCH(bool, disque_plein);
        verrous_refuses = false;
        Etat etat;
        EnregistrementsDifferes differes(etat, faux_.boites);
        auto autre_copie = std::make_unique<VerrouDossier>(FICHIER_STATISTIQUES);
        QVERIFY(autre_copie->tenu());
        // Room for no entry at all.
        auto limite = disque_plein ? std::make_unique<LimiteDeTaille>(8) : nullptr;
        QVERIFY(changer(FICHIER_STATISTIQUES, etat));
        QVERIFY(differes.en_attente());
        QCOMPARE(differes.tout_journalise(), !disque_plein);
        faux_.boites.pendant_message = [&] {
            limite.reset();
            autre_copie.reset();
        };
        differes.terminer(50);
        faux_.boites.pendant_message = nullptr;
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].texte,
            message_enregistrement_en_attente(
                QDir::currentPath(), QCoreApplication::applicationPid(), !disque_plein));
        QVERIFY(!differes.en_attente());
        LectureStatistiques lu = lire_statistiques();
        QCOMPARE(page_statistiques(lu.statistiques, false, 5).trouves, qint64(1));
        QCOMPARE(noms_du_dossier(), QStringList { FICHIER_STATISTIQUES });
    }

    // Four saves at the end of the program, the lock held by another copy: the player is told
    // after one wait, not after one wait a file.
    void la_fin_attend_une_fois_pour_tous_les_fichiers()
    {
        verrous_refuses = false;
        Etat etat;
        EnregistrementsDifferes differes(etat, faux_.boites);
        auto autre_copie = std::make_unique<VerrouDossier>(FICHIER_STATISTIQUES);
        QVERIFY(autre_copie->tenu());
        for (const QString& f : fichiers_)
            QVERIFY(changer(f, etat));
        QVERIFY(differes.en_attente());
        QVERIFY(faux_.boites.messages.isEmpty());

        // The other copy lets go once the player is told, and everything is saved then.
        essais_refuses.clear();
        QList<QDeadlineTimer> avant_le_message;
        QDeadlineTimer dit;
        faux_.boites.pendant_message = [&] {
            dit = QDeadlineTimer::current();
            avant_le_message = essais_refuses;
            autre_copie.reset();
        };
        const QDeadlineTimer debut = QDeadlineTimer::current();
        differes.terminer(500);
        faux_.boites.pendant_message = nullptr;
        QCOMPARE(faux_.boites.messages.size(), 1);
        // One wait of 500 ms for all: it began before the first try, so once it is over the
        // first file's wait tries once more at most, and each other file once. A wait a file
        // would try again and again, however slow the machine.
        QVERIFY(dit >= debut + 500); // told once the wait is over, not before
        QVERIFY(!avant_le_message.isEmpty());
        const QDeadlineTimer fin_de_l_attente = avant_le_message.first() + 500;
        const auto apres = std::count_if(avant_le_message.cbegin(), avant_le_message.cend(),
            [&](const QDeadlineTimer& essai) { return essai >= fin_de_l_attente; });
        QVERIFY2(apres <= fichiers_.size(),
            qPrintable(QStringLiteral("%1 essais après l'attente, %2 en tout")
                           .arg(apres)
                           .arg(avant_le_message.size())));
        QVERIFY(!differes.en_attente());
        Etat lu;
        QVERIFY(lire_configuration(lu, faux_.boites).reussie);
        QCOMPARE(lu.sons_off, qint16(-1));
        QVERIFY(lire_preferences().contraste_eleve);
        LectureStatistiques statistiques = lire_statistiques();
        QCOMPARE(page_statistiques(statistiques.statistiques, false, 5).trouves, qint64(1));
    }
};

QTEST_GUILESS_MAIN(TestVerrou)
#include "test_verrou.moc"
