// SPDX-License-Identifier: GPL-3.0-or-later
// The list tool as a player runs it: the built tirvane-mots, in a folder of its own.
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "words/mots.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <csignal>

namespace {

// n distinct words of L letters.
QStringList mots_generes(int n, int L)
{
    QStringList mots;
    for (int i = 0; i < n; ++i) {
        QString mot(L, QLatin1Char('A'));
        for (int j = L - 1, reste = i; j >= 0 && reste > 0; --j, reste /= 26)
            mot[j] = QChar(u'A' + reste % 26);
        mots.append(mot);
    }
    return mots;
}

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

    Resultat lancer(const QStringList& arguments, const QString& dossier = QString())
    {
        QProcess outil;
        outil.setWorkingDirectory(dossier.isEmpty() ? dossier_->path() : dossier);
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

    void importer_dit_le_nombre_de_mots_ecrits_data()
    {
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QString>("message");
        QTest::newRow("un mot") << QByteArray("abats\n") << "1 mot écrit dans « mots5.dat »";
        QTest::newRow("deux mots")
            << QByteArray("abats\nzebre\n") << "2 mots écrits dans « mots5.dat »";
    }

    void importer_dit_le_nombre_de_mots_ecrits()
    {
        QFETCH(QByteArray, liste);
        QFETCH(QString, message);
        ecrire_fichier(QStringLiteral("liste.txt"), liste);
        const Resultat import = lancer({ "importer", "5", "liste.txt" });
        QCOMPARE(import.code, 0);
        QVERIFY2(import.sortie.contains(message), qPrintable(import.sortie));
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

    void les_blancs_des_bouts_s_en_vont_et_ceux_du_milieu_sont_refuses()
    {
        ecrire_fichier(
            QStringLiteral("blancs.txt"), "tables \n      \n\t\xC2\xA0zebres\r\n   \n  abimer");
        const Resultat bon = lancer({ "importer", "6", "blancs.txt" });
        QCOMPARE(bon.code, 0);
        QVERIFY2(bon.sortie.contains(QStringLiteral("3 mots écrits")), qPrintable(bon.sortie));
        FauxServices faux;
        QCOMPARE(charger_liste(6, faux.evenements, faux.horloge).value_or(QStringList()),
            QStringList({ "TABLES", "ZEBRES", "ABIMER" }));
        QCOMPARE(lancer({ "importer", "5", "blancs.txt" }).code, 1); // six letters, and not five

        const QByteArray avant = lire_fichier(QStringLiteral("mots6.dat"));
        ecrire_fichier(QStringLiteral("milieu.txt"), "zebres\nta ble\nab\tmer\n");
        const Resultat milieu = lancer({ "importer", "6", "milieu.txt" });
        QCOMPARE(milieu.code, 1);
        for (const char* attendu : { "ligne 2 : « TA BLE » contient un blanc",
                 "ligne 3 : « AB\tMER » contient un blanc", "2 ligne(s) refusée(s)" })
            QVERIFY2(
                milieu.erreurs.contains(QString::fromUtf8(attendu)), qPrintable(milieu.erreurs));
        QCOMPARE(lire_fichier(QStringLiteral("mots6.dat")), avant);
    }

    // U+FEFF inside a word: its reason used to be read from an empty text.
    void une_marque_d_ordre_dans_un_mot_est_refusee_par_son_code()
    {
        ecrire_fichier(QStringLiteral("marque.txt"), "abcd\xEF\xBB\xBF\n");
        const Resultat s = lancer({ "importer", "5", "marque.txt" });
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QStringLiteral("ligne 1 : « ABCD\uFEFF » : le caractère de "
                                                   "code 65279 ne peut pas être enregistré")),
            qPrintable(s.erreurs));
        QVERIFY(!QFile::exists(QStringLiteral("mots5.dat")));
    }

    void un_import_qui_n_atteint_pas_le_disque_echoue_et_garde_l_ancien_fichier_data()
    {
        QTest::addColumn<QString>("panne");
        Panne::lignes_de_donnees();
    }

    // The tool said "3000 mots écrits" and exited 0 over an empty or cut file.
    void un_import_qui_n_atteint_pas_le_disque_echoue_et_garde_l_ancien_fichier()
    {
        QFETCH(QString, panne);
        Panne p(panne);
        QString pourquoi;
        if (!p.possible(&pourquoi))
            QSKIP(qPrintable(pourquoi));
        QByteArray texte;
        for (const QString& mot : mots_generes(3000, 5))
            texte += mot.toUtf8() + '\n';
        ecrire_fichier(QStringLiteral("grand.txt"), texte);
        const QString liste = dossier_->filePath(QStringLiteral("grand.txt"));
        QVERIFY(ecrire_liste(5, { QStringLiteral("ABATS") }, p.dossier()));
        const QByteArray avant = lire_fichier(chemin_mots(5, p.dossier()));

        // The limit is inherited by the tool, SIGXFSZ ignored included.
        const Resultat s = p.pendant([&] {
            return lancer({ "importer", "5", liste }, p.dossier());
        });
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QStringLiteral("Impossible d'écrire le fichier 'mots5.dat' !")),
            qPrintable(s.erreurs));
        QVERIFY(s.sortie.isEmpty());
        QCOMPARE(lire_fichier(chemin_mots(5, p.dossier())), avant);
    }

    // Killed at any moment, the import leaves the old list or the new one, whole; the next save
    // removes whatever temporary file a kill left behind.
    void un_import_tue_laisse_l_ancienne_liste_ou_la_nouvelle()
    {
        QByteArray texte;
        for (const QString& mot : mots_generes(120000, 7))
            texte += mot.toUtf8() + '\n';
        ecrire_fichier(QStringLiteral("nouvelle.txt"), texte);
        const QString liste = dossier_->filePath(QStringLiteral("nouvelle.txt"));
        QTemporaryDir reference;
        QElapsedTimer chrono;
        chrono.start();
        QCOMPARE(lancer({ "importer", "7", liste }, reference.path()).code, 0);
        const qint64 duree_ms = std::max<qint64>(chrono.elapsed(), 20);
        const QByteArray nouvelle = lire_fichier(chemin_mots(7, reference.path()));

        const quint32 graine = QRandomGenerator::global()->generate();
        qInfo("graine %u, import de %lld ms", graine, duree_ms);
        QRandomGenerator hasard(graine);
        QVERIFY(ecrire_liste(7, mots_generes(1000, 7).mid(500)));
        const QByteArray ancienne = lire_fichier(QStringLiteral("mots7.dat"));
        for (int essai = 0; essai < 12; ++essai) {
            QProcess outil;
            outil.setWorkingDirectory(dossier_->path());
            outil.start(QStringLiteral(TIRVANE_MOTS), { "importer", "7", liste });
            QVERIFY(outil.waitForStarted());
            QTest::qSleep(int(hasard.bounded(duree_ms * 12 / 10)));
            outil.kill();
            QVERIFY(outil.waitForFinished());
            const QByteArray lu = lire_fichier(QStringLiteral("mots7.dat"));
            QVERIFY2(lu == ancienne || lu == nouvelle,
                qPrintable(QStringLiteral("essai %1 : %2 octets").arg(essai).arg(lu.size())));
            if (lu == nouvelle)
                QVERIFY(ecrire_liste(7, mots_generes(1000, 7).mid(500)));
        }
        ecrire_fichier(QStringLiteral("mots7.dat.Ab12Cd"), "reste d'une sauvegarde tuée");
        QCOMPARE(lancer({ "importer", "7", liste }).code, 0);
        QCOMPARE(lire_fichier(QStringLiteral("mots7.dat")), nouvelle);
        QStringList restes;
        for (const QString& nom : noms_du_dossier())
            if (nom.startsWith(QLatin1String("mots7.dat.")))
                restes << nom;
        QCOMPARE(restes, QStringList());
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
