// SPDX-License-Identifier: GPL-3.0-or-later
// The list tool as a player runs it: the built tirvane-mots, in a folder of its own.
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "words/mots.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct Resultat
{
    int code = -1;
    QString sortie;
    QString erreurs;
};

} // namespace

class TestOutilMots : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;

    Resultat lancer(const QStringList& arguments)
    {
        QProcess outil;
        outil.setWorkingDirectory(dossier_->path());
        outil.start(QStringLiteral(TIRVANE_MOTS), arguments);
        Resultat s;
        if (!outil.waitForFinished(20000) || outil.exitStatus() != QProcess::NormalExit)
            return s;
        s.code = outil.exitCode();
        s.sortie = QString::fromUtf8(outil.readAllStandardOutput());
        s.erreurs = QString::fromUtf8(outil.readAllStandardError());
        return s;
    }

private slots:
    void init()
    {
        dossier_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier_->isValid());
        QDir::setCurrent(dossier_->path());
    }

    void l_aide_et_les_mauvais_usages_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie"); // a part of the standard output
        QTest::addColumn<QString>("erreurs"); // a part of the error output

        QTest::newRow("--help") << QStringList { "--help" } << 0 << "importer L FICHIER"
                                << "";
        QTest::newRow("rien") << QStringList {} << 2 << ""
                              << "il manque la commande";
        QTest::newRow("commande inconnue") << QStringList { "effacer" } << 2 << ""
                                           << "commande inconnue « effacer »";
        QTest::newRow("longueur 8") << QStringList { "exporter", "8" } << 2 << ""
                                    << "5, 6 ou 7, pas « 8 »";
        QTest::newRow("importer sans fichier") << QStringList { "importer", "5" } << 2 << ""
                                               << "mauvais nombre d'arguments";
        QTest::newRow("compter de trop") << QStringList { "compter", "5" } << 2 << ""
                                         << "mauvais nombre d'arguments";
    }

    void l_aide_et_les_mauvais_usages()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreurs);
        const Resultat s = lancer(arguments);
        QCOMPARE(s.code, code);
        QVERIFY2(s.sortie.contains(sortie), qPrintable(s.sortie));
        QVERIFY2(s.erreurs.contains(erreurs), qPrintable(s.erreurs));
        if (code != 0)
            QVERIFY(s.sortie.isEmpty());
        QCOMPARE(QDir(dossier_->path()).entryList(QDir::Files), QStringList());
    }

    // Mark of order, lower case, accents, Windows line ends and a blank line: all as a text
    // editor may leave them.
    void importer_puis_exporter_rend_la_liste()
    {
        ecrire_fichier(QStringLiteral("liste.txt"),
            "\xEF\xBB\xBF"
            "zèbre\r\nabats\n\n"
            "ÉCRAN\nabats\n");
        const Resultat import = lancer({ "importer", "5", "liste.txt" });
        QCOMPARE(import.code, 0);
        QVERIFY2(import.sortie.contains(QStringLiteral("4 mots écrits dans « mots5.dat »")),
            qPrintable(import.sortie));
        FauxServices faux;
        QCOMPARE(charger_liste(5, faux.evenements, faux.horloge).value_or(QStringList()),
            QStringList({ "ZÈBRE", "ABATS", "ÉCRAN", "ABATS" }));

        const Resultat export_ = lancer({ "exporter", "5" });
        QCOMPARE(export_.code, 0);
        QCOMPARE(export_.sortie, QStringLiteral("ZÈBRE\nABATS\nÉCRAN\nABATS\n"));

        // What was exported imports to the same bytes.
        const QByteArray dat = lire_fichier(QStringLiteral("mots5.dat"));
        ecrire_fichier(QStringLiteral("export.txt"), export_.sortie.toUtf8());
        QCOMPARE(lancer({ "importer", "5", "export.txt" }).code, 0);
        QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), dat);

        const Resultat compte = lancer({ "compter" });
        QCOMPARE(compte.code, 0);
        QCOMPARE(compte.sortie,
            QStringLiteral("Nombre de mots de 5 lettres disponibles :  4\n"
                           "Nombre de mots de 6 lettres disponibles :  0\n"
                           "Nombre de mots de 7 lettres disponibles :  0\n"));
    }

    void un_fichier_avec_de_mauvaises_lignes_est_refuse_en_entier()
    {
        ecrire_fichier(QStringLiteral("bon.txt"), "abats\nballe\n");
        QCOMPARE(lancer({ "importer", "5", "bon.txt" }).code, 0);
        const QByteArray avant = lire_fichier(QStringLiteral("mots5.dat"));

        ecrire_fichier(QStringLiteral("mauvais.txt"),
            "cerfs\nabat\ndiner\nab÷de\n\xff\xfe\xfd\xfc\xfb\nabcdĀ\necran\n");
        const Resultat s = lancer({ "importer", "5", "mauvais.txt" });
        QCOMPARE(s.code, 1);
        QVERIFY(s.sortie.isEmpty());
        const QStringList attendues = {
            "mauvais.txt, ligne 2 : « ABAT » a 4 caractères au lieu de 5",
            "mauvais.txt, ligne 4 : « AB÷DE » : le caractère « ÷ » ne peut pas être enregistré",
            "mauvais.txt, ligne 5 : le texte n'est pas en UTF-8",
            "mauvais.txt, ligne 6 : « ABCDĀ » : le caractère « Ā » ne peut pas être enregistré",
            "4 ligne(s) refusée(s) : « mots5.dat » n'a pas été modifié",
        };
        for (const QString& ligne : attendues)
            QVERIFY2(s.erreurs.contains(ligne), qPrintable(s.erreurs));
        for (const char* bonne : { "ligne 1 ", "ligne 3 ", "ligne 7 " })
            QVERIFY2(!s.erreurs.contains(QLatin1String(bonne)), bonne);
        QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), avant);
    }

    void les_fichiers_qui_manquent_ou_ne_se_lisent_pas_font_echouer()
    {
        const Resultat absent = lancer({ "importer", "6", "absent.txt" });
        QCOMPARE(absent.code, 1);
        QVERIFY2(
            absent.erreurs.contains(QStringLiteral("impossible de lire le fichier « absent.txt »")),
            qPrintable(absent.erreurs));
        QVERIFY(!QFile::exists(QStringLiteral("mots6.dat")));

        QVERIFY(QDir().mkdir(QStringLiteral("mots7.dat")));
        const Resultat export_ = lancer({ "exporter", "7" });
        QCOMPARE(export_.code, 1);
        QVERIFY2(
            export_.erreurs.contains(QStringLiteral("Impossible de lire le fichier 'mots7.dat' !")),
            qPrintable(export_.erreurs));
        const Resultat compte = lancer({ "compter" });
        QCOMPARE(compte.code, 1);
        QVERIFY2(compte.sortie.contains(QStringLiteral("7 lettres disponibles : -1")),
            qPrintable(compte.sortie));

        ecrire_fichier(QStringLiteral("sept.txt"), "abriter\n");
        const Resultat import = lancer({ "importer", "7", "sept.txt" });
        QCOMPARE(import.code, 1);
        QVERIFY2(
            import.erreurs.contains(QStringLiteral("Impossible d'écrire le fichier 'mots7.dat' !")),
            qPrintable(import.erreurs));
    }

    void un_fichier_vide_vide_la_liste()
    {
        ecrire_fichier(QStringLiteral("rien.txt"), "");
        QCOMPARE(lancer({ "importer", "6", "rien.txt" }).code, 0);
        QCOMPARE(lire_fichier(QStringLiteral("mots6.dat")), QByteArray("\r\n"));
    }
};

QTEST_MAIN(TestOutilMots)
#include "test_outil_mots.moc"
