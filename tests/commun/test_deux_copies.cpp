// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game at once in one play folder: started, playing and saving together.
#include "commun/dossier_de_jeu.h"
#include "commun/etat.h"
#include "platform/faux.h"
#include "scores/records.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"
#include "tests/fichiers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

struct Copie
{
    QString nom;
    int graine;
    std::unique_ptr<QProcess> processus;
};

// Both started before either is waited for, so that they run at the same time.
void lancer_ensemble(std::array<Copie, 2>& copies, const QString& dossier,
    const std::function<QStringList(const Copie&)>& arguments)
{
    for (Copie& c : copies) {
        c.processus = std::make_unique<QProcess>();
        c.processus->setWorkingDirectory(dossier);
        c.processus->setProcessChannelMode(QProcess::SeparateChannels);
        c.processus->start(QStringLiteral(TIRVANE_COPIE_DU_JEU), arguments(c));
    }
    for (Copie& c : copies) {
        QVERIFY2(c.processus->waitForFinished(120000), qPrintable(c.nom));
        QVERIFY2(c.processus->exitStatus() == QProcess::NormalExit, qPrintable(c.nom));
        QVERIFY2(c.processus->exitCode() == 0,
            qPrintable(c.nom + QStringLiteral(" : ") + c.processus->readAllStandardError()));
    }
}

} // namespace

class TestDeuxCopies : public QObject
{
    Q_OBJECT

private slots:
    void deux_copies_qui_jouent_ne_perdent_ni_record_ni_compte_data()
    {
        QTest::addColumn<int>("parties");
        QTest::newRow("30 parties chacune") << 30;
        QTest::newRow("encore") << 30;
        QTest::newRow("une de plus") << 31;
    }

    // Each copy plays games of "Le sans faute" and enters each result; whatever either saved
    // counts: every game and word in the statistics, the best result at rank 1.
    void deux_copies_qui_jouent_ne_perdent_ni_record_ni_compte()
    {
        QFETCH(int, parties);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QDir::setCurrent(dossier.path());
        FauxServices faux;
        Etat depart;
        remettre_a_zero(depart);
        QVERIFY(ecrire_configuration(depart, couleurs_en_usage(depart), faux.boites));
        QVERIFY(lire_configuration(depart, faux.boites).reussie); // as the file gives it back

        std::array<Copie, 2> copies { Copie { QStringLiteral("Anne"), 1, nullptr },
            Copie { QStringLiteral("Bruno"), 2, nullptr } };
        lancer_ensemble(copies, dossier.path(), [&](const Copie& c) {
            return QStringList { QStringLiteral("jouer"), c.nom, QString::number(parties),
                QString::number(c.graine) };
        });
        if (QTest::currentTestFailed())
            return;

        // What the copies played, from their own lines.
        qint64 trouves = 0;
        std::array<qint64, 7> par_ligne {};
        QMap<qint64, QString> resultats; // score: whose (the scores differ between copies)
        for (const Copie& c : copies) {
            const QList<QByteArray> lignes
                = c.processus->readAllStandardOutput().trimmed().split('\n');
            QCOMPARE(lignes.size(), parties);
            for (const QByteArray& ligne : lignes) {
                const QList<QByteArray> champs = ligne.split(' ');
                QCOMPARE(champs.size(), 3);
                resultats.insert(champs[0].toLongLong(), c.nom);
                for (const QByteArray& rang : champs[1].split(',')) {
                    if (rang.isEmpty())
                        continue;
                    ++trouves;
                    ++par_ligne[std::size_t(rang.toInt() - 1)];
                }
                QCOMPARE(champs[2], QByteArray("0")); // no error box
            }
        }

        const LectureStatistiques lu = lire_statistiques();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        const PageStatistiques& page
            = page_statistiques(const_cast<PagesStatistiques&>(lu.statistiques), true, 5);
        QCOMPARE(page.parties, qint64(2 * parties));
        QCOMPARE(page.trouves, trouves);
        QCOMPARE(page.perdus, qint64(2 * parties));
        QCOMPARE(page.par_ligne, par_ligne);
        for (int i = 0; i < 6; ++i) {
            if (i != indice_page(true, 5))
                QCOMPARE(lu.statistiques[std::size_t(i)], PageStatistiques {});
        }

        Etat relu;
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        const TableRecords& table = relu.records_faute5;
        const qint64 meilleur = resultats.lastKey();
        QCOMPARE(valeur_points(table[0].points), double(meilleur));
        QCOMPARE(table[0].nom, resultats.value(meilleur));
        // Every rank holds a result of this run, under the name of the copy that played it, or
        // one of the records from before that no result pushed out; best first.
        for (std::size_t r = 0; r < 3; ++r) {
            const qint64 points = qint64(valeur_points(table[r].points));
            if (resultats.contains(points))
                QCOMPARE(table[r].nom, resultats.value(points));
            else
                QVERIFY(
                    std::find(depart.records_faute5.begin(), depart.records_faute5.end(), table[r])
                    != depart.records_faute5.end());
            if (r > 0)
                QVERIFY(valeur_points(table[r - 1].points) >= valeur_points(table[r].points));
        }
        // The other tables are as they were.
        for (std::size_t t = 0; t < 6; ++t) {
            if (relu.tables_en_ordre()[t] != &relu.records_faute5)
                QCOMPARE(*relu.tables_en_ordre()[t], *depart.tables_en_ordre()[t]);
        }
    }

    // A first launch of two copies at once: each finds the other's copies half written, and
    // both start.
    void deux_premiers_lancements_ensemble_demarrent_tous_les_deux()
    {
        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        const QString source = racine.filePath(QStringLiteral("livres"));
        QVERIFY(QDir().mkpath(source));
        const QMap<QString, QByteArray> livres = {
            { QStringLiteral("mots5.dat"), QByteArray(4 << 20, 'a') },
            { QStringLiteral("mots6.dat"), QByteArray(2 << 20, 'b') },
            { QStringLiteral("rouge.son"), QByteArray(300, 'c') },
        };
        for (auto i = livres.begin(); i != livres.end(); ++i)
            ecrire_fichier(QDir(source).filePath(i.key()), i.value());

        for (int fois = 0; fois < 12; ++fois) {
            const QString cible = racine.filePath(QStringLiteral("jeu%1").arg(fois));
            std::array<Copie, 2> copies { Copie { QStringLiteral("première"), 0, nullptr },
                Copie { QStringLiteral("seconde"), 0, nullptr } };
            lancer_ensemble(copies, racine.path(), [&](const Copie&) {
                return QStringList { QStringLiteral("remplir"), source, cible };
            });
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(noms_du_dossier(cible), QStringList { FICHIER_DES_COPIES } + livres.keys());
            // Whichever copy wrote the record last, it names every copy, so that an update
            // still knows them as untouched.
            const QByteArray copies_notees = lire_fichier(QDir(cible).filePath(FICHIER_DES_COPIES));
            for (auto i = livres.begin(); i != livres.end(); ++i) {
                QCOMPARE(lire_fichier(QDir(cible).filePath(i.key())), i.value());
                const QByteArray ligne
                    = QCryptographicHash::hash(i.value(), QCryptographicHash::Sha256).toHex() + "  "
                    + i.key().toUtf8() + "\n";
                QVERIFY2(copies_notees.contains(ligne), copies_notees.constData());
            }
        }
    }

    // Saves of tirvane.ini by both copies at once: none fails, none leaves a stray file.
    void deux_copies_qui_sauvent_ensemble_reussissent_chaque_sauvegarde()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        std::array<Copie, 2> copies { Copie { QStringLiteral("première"), 0, nullptr },
            Copie { QStringLiteral("seconde"), 0, nullptr } };
        lancer_ensemble(copies, dossier.path(), [](const Copie&) {
            return QStringList { QStringLiteral("sauver"), QStringLiteral("2000") };
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(noms_du_dossier(dossier.path()), QStringList { FICHIER_CONFIGURATION });
        QDir::setCurrent(dossier.path());
        FauxServices faux;
        Etat relu;
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        QCOMPARE(relu.couleur_ecran, 1999);
    }
};

QTEST_GUILESS_MAIN(TestDeuxCopies)
#include "test_deux_copies.moc"
