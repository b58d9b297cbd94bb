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

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <cerrno>
#include <memory>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
bool verrous_refuses = false;
}

// Linked before the C library's, for the game's code of this program: the lock service's answer.
extern "C" int flock(int descripteur, int operation)
{
    if (verrous_refuses) {
        errno = ENOLCK;
        return -1;
    }
    return int(::syscall(SYS_flock, descripteur, operation));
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
    }
    void cleanup() { verrous_refuses = false; }

    void le_verrou_n_est_ni_tenu_ni_occupe()
    {
        const VerrouDossier verrou(FICHIER_STATISTIQUES, 50);
        QVERIFY(!verrou.tenu());
        QVERIFY(!verrou.occupe());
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
        QElapsedTimer depuis;
        qint64 dit_apres = -1;
        faux_.boites.pendant_message = [&] {
            dit_apres = depuis.elapsed();
            autre_copie.reset();
        };
        depuis.start();
        differes.terminer(500);
        faux_.boites.pendant_message = nullptr;
        QCOMPARE(faux_.boites.messages.size(), 1);
        // One wait of 500 ms, where one a file would be four: only that stands out on a busy
        // machine.
        QVERIFY2(dit_apres >= 500 && dit_apres < 500 * fichiers_.size(),
            qPrintable(QString::number(dit_apres)));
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
