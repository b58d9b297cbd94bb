// SPDX-License-Identifier: GPL-3.0-or-later
// Le mot du jour's rules: the local day and its number, the time until the next word across
// clock changes, the shipped sequence and its damaged forms, the result to share.
#include "game/jour.h"
#include "tests/fichiers.h"

#include <QTest>
#include <QTimeZone>
#include <ctime>

namespace {

// The local time of the process, as the game reads it.
class FuseauLocal
{
public:
    explicit FuseauLocal(const QByteArray& fuseau)
        : avant_(qgetenv("TZ"))
    {
        qputenv("TZ", fuseau);
        tzset();
    }
    ~FuseauLocal()
    {
        qputenv("TZ", avant_);
        tzset();
    }

private:
    QByteArray avant_;
};

QByteArray suite_de(const QList<QByteArray>& jours, const QByteArray& premier = "2026-12-01",
    const QByteArray& version = "2")
{
    QByteArray texte = "# essai\nversion=" + version + "\npremier_jour=" + premier
        + "\njours=" + QByteArray::number(jours.size()) + "\n";
    for (const QByteArray& j : jours)
        texte += j + '\n';
    return texte;
}

} // namespace

class TestJour : public QObject
{
    Q_OBJECT

private slots:
    void le_numero_du_jour_suit_le_calendrier_local_data()
    {
        QTest::addColumn<QByteArray>("fuseau");
        QTest::addColumn<QDateTime>("instant_utc");
        QTest::addColumn<int>("numero");
        const auto utc = [](int a, int m, int j, int h, int min) {
            return QDateTime(QDate(a, m, j), QTime(h, min), QTimeZone::utc());
        };
        QTest::newRow("premier jour") << QByteArray("UTC") << utc(2026, 12, 1, 0, 0) << 1;
        QTest::newRow("veille du premier jour")
            << QByteArray("UTC") << utc(2026, 11, 30, 23, 59) << 0;
        QTest::newRow("fin d'année") << QByteArray("UTC") << utc(2026, 12, 31, 12, 0) << 31;
        // 23:30 UTC is already the next day in Paris, and not yet in New York.
        QTest::newRow("Paris, déjà le lendemain")
            << QByteArray("Europe/Paris") << utc(2027, 1, 1, 23, 30) << 33;
        QTest::newRow("New York, encore la veille")
            << QByteArray("America/New_York") << utc(2027, 1, 2, 3, 0) << 32;
        // The night the clocks go forward: 23:30 local is still 28 March.
        QTest::newRow("Paris, jour de 23 heures")
            << QByteArray("Europe/Paris") << utc(2027, 3, 28, 21, 30) << 118;
        QTest::newRow("Paris, jour de 25 heures")
            << QByteArray("Europe/Paris") << utc(2027, 10, 31, 22, 30) << 335;
    }

    void le_numero_du_jour_suit_le_calendrier_local()
    {
        QFETCH(QByteArray, fuseau);
        QFETCH(QDateTime, instant_utc);
        QFETCH(int, numero);
        const FuseauLocal local(fuseau);
        QCOMPARE(numero_du_jour(jour_local(instant_utc)), numero);
    }

    void le_prochain_mot_vient_a_minuit_local_data()
    {
        QTest::addColumn<QByteArray>("fuseau");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("heure");
        QTest::addColumn<qint64>("secondes");
        QTest::newRow("un jour ordinaire")
            << QByteArray("Europe/Paris") << QDate(2027, 1, 15) << QTime(23, 59, 30) << qint64(30);
        QTest::newRow("jour de 23 heures") << QByteArray("Europe/Paris") << QDate(2027, 3, 28)
                                           << QTime(0, 30) << qint64(22 * 3600 + 1800);
        QTest::newRow("jour de 25 heures") << QByteArray("Europe/Paris") << QDate(2027, 10, 31)
                                           << QTime(0, 30) << qint64(24 * 3600 + 1800);
        // In Santiago the clocks skip from 24:00 to 1:00: the next day starts an hour later.
        QTest::newRow("minuit sauté")
            << QByteArray("America/Santiago") << QDate(2027, 9, 4) << QTime(23, 0) << qint64(3600);
    }

    void le_prochain_mot_vient_a_minuit_local()
    {
        QFETCH(QByteArray, fuseau);
        QFETCH(QDate, date);
        QFETCH(QTime, heure);
        QFETCH(qint64, secondes);
        const FuseauLocal local(fuseau);
        QCOMPARE(secondes_avant_minuit(QDateTime(date, heure)), secondes);
    }

    void l_attente_se_lit_data()
    {
        QTest::addColumn<qint64>("secondes");
        QTest::addColumn<QString>("texte");
        QTest::newRow("secondes") << qint64(59) << QStringLiteral("moins d'une minute");
        QTest::newRow("minutes") << qint64(12 * 60 + 59) << QStringLiteral("12 min");
        QTest::newRow("heures") << qint64(3 * 3600 + 5 * 60) << QStringLiteral("3 h 05 min");
    }

    void l_attente_se_lit()
    {
        QFETCH(qint64, secondes);
        QFETCH(QString, texte);
        QCOMPARE(texte_attente(secondes), texte);
    }

    void la_suite_donne_un_mot_par_jour_et_reprend_apres_sa_fin()
    {
        const auto suite = analyser_suite_du_jour(
            suite_de({ "TABLE BALLON ABRICOT", "SABLE CARAFE BALEINE", "POULE CHEVAL PRENDRE" }));
        QVERIFY(suite);
        QCOMPARE(mot_du_jour(*suite, 1, 5), QStringLiteral("TABLE"));
        QCOMPARE(mot_du_jour(*suite, 2, 6), QStringLiteral("CARAFE"));
        QCOMPARE(mot_du_jour(*suite, 3, 7), QStringLiteral("PRENDRE"));
        // Past its end the sequence starts again from its first day.
        QCOMPARE(mot_du_jour(*suite, 4, 5), QStringLiteral("TABLE"));
        QCOMPARE(mot_du_jour(*suite, 3 * 1000 + 2, 7), QStringLiteral("BALEINE"));
        QCOMPARE(mot_du_jour(*suite, 0, 5), QString());
        QCOMPARE(mot_du_jour(*suite, -5, 5), QString());
    }

    void une_suite_abimee_ne_se_lit_pas_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        const QByteArray bon = "TABLE BALLON ABRICOT";
        QTest::newRow("vide") << QByteArray();
        QTest::newRow("sans en-tête") << bon + '\n';
        QTest::newRow("autre version") << suite_de({ bon }, "2026-12-01", "1");
        QTest::newRow("autre premier jour") << suite_de({ bon }, "2027-01-01");
        QTest::newRow("sans jour") << suite_de({});
        QTest::newRow("jours en moins") << suite_de({ bon }).replace("jours=1", "jours=2");
        QTest::newRow("mot trop court") << suite_de({ "TABL BALLON ABRICOT" });
        QTest::newRow("minuscules") << suite_de({ "table BALLON ABRICOT" });
        QTest::newRow("accent") << suite_de({ "TABLE BALLON ABRIC\xc3\x94T" });
        QTest::newRow("deux mots") << suite_de({ "TABLE BALLON" });
        QTest::newRow("clé inconnue") << suite_de({ bon }) + "auteur=moi\n";
        QTest::newRow("en-tête après les mots") << suite_de({ bon }) + "jours=1\n";
    }

    void une_suite_abimee_ne_se_lit_pas()
    {
        QFETCH(QByteArray, contenu);
        QVERIFY(!analyser_suite_du_jour(contenu));
    }

    void une_suite_absente_ou_speciale_ne_se_lit_pas()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(FICHIER_MOTS_DU_JOUR);
        QVERIFY(!lire_suite_du_jour(chemin));
        QVERIFY(QDir().mkdir(chemin));
        QVERIFY(!lire_suite_du_jour(chemin));
        QVERIFY(QDir().rmdir(chemin));
        ecrire_fichier(chemin, suite_de({ "TABLE BALLON ABRICOT" }));
        QVERIFY(lire_suite_du_jour(chemin));
    }

    // The first folder of the shipped files that has the sequence in its own subfolder; the
    // first one's place when none has, for the message.
    void la_suite_se_cherche_ou_sont_les_fichiers_livres()
    {
        QTemporaryDir dossier;
        const QString a = dossier.filePath(QStringLiteral("a")),
                      b = dossier.filePath(QStringLiteral("b"));
        const QString dans_a = a + QStringLiteral("/jour/mots-du-jour.lst");
        const QString dans_b = b + QStringLiteral("/jour/mots-du-jour.lst");
        QCOMPARE(chemin_mots_du_jour({ a, b }), dans_a);
        QVERIFY(QDir().mkpath(b + QStringLiteral("/jour")) && QDir().mkpath(a));
        ecrire_fichier(dans_b, "x");
        // Beside the other shipped files it is not looked for: the play folder gets those.
        ecrire_fichier(a + QStringLiteral("/mots-du-jour.lst"), "x");
        QCOMPARE(chemin_mots_du_jour({ a, b }), dans_b);
        QCOMPARE(chemin_mots_du_jour({}), QString());
    }

    // The sequence shipped with the game: forty years of words, each back only after many days.
    void la_suite_livree_couvre_des_annees()
    {
        const auto suite = lire_suite_du_jour(QStringLiteral(SUITE_LIVREE));
        QVERIFY(suite);
        QVERIFY2(suite->jours.size() >= 40 * 365, qPrintable(QString::number(suite->jours.size())));
        for (int longueur = 5; longueur <= 7; ++longueur) {
            QHash<QString, int> dernier_jour;
            int plus_court = suite->jours.size();
            for (int numero = 1; numero <= suite->jours.size(); ++numero) {
                const QString mot = mot_du_jour(*suite, numero, longueur);
                if (const auto it = dernier_jour.constFind(mot); it != dernier_jour.cend())
                    plus_court = std::min(plus_court, numero - *it);
                dernier_jour[mot] = numero;
            }
            QVERIFY2(plus_court >= 1096, qPrintable(QString::number(plus_court)));
            QVERIFY(dernier_jour.size() > 1096);
        }
    }

    void le_resultat_ne_donne_aucune_lettre_data()
    {
        QTest::addColumn<QStringList>("propositions");
        QTest::addColumn<bool>("contraste");
        QTest::addColumn<QString>("attendu");
        const QString r = QStringLiteral("\U0001F7E5"), j = QStringLiteral("\U0001F7E8"),
                      o = QStringLiteral("\U0001F7E7"), b = QStringLiteral("\U0001F7E6"),
                      w = QStringLiteral("\u2B1C");
        QTest::newRow("trouvé en 3")
            << QStringList { "TIGRE", "TABAC", "TABLE" } << false
            << QStringLiteral("Tirvane Zeph, mot du jour n° 42, 5 lettres : 3/5\n") + r + w + w + w
                + r + '\n' + r + r + r + w + w + '\n' + r + r + r + r + r + '\n';
        QTest::newRow("présente ailleurs")
            << QStringList { "TALBE", "TABLE" } << false
            << QStringLiteral("Tirvane Zeph, mot du jour n° 42, 5 lettres : 2/5\n") + r + r + j + j
                + r + '\n' + r + r + r + r + r + '\n';
        // The grid's exact marks: TABLE has one E and one L, both placed.
        QTest::newRow("lettres répétées")
            << QStringList { "TELLE", "TABLE" } << false
            << QStringLiteral("Tirvane Zeph, mot du jour n° 42, 5 lettres : 2/5\n") + r + w + w + r
                + r + '\n' + r + r + r + r + r + '\n';
        QTest::newRow("contraste élevé")
            << QStringList { "TALBE", "TABLE" } << true
            << QStringLiteral("Tirvane Zeph, mot du jour n° 42, 5 lettres : 2/5\n") + o + o + b + b
                + o + '\n' + o + o + o + o + o + '\n';
        QTest::newRow("perdu") << QStringList { "TIGRE", "TIGRE", "TIGRE", "TIGRE", "TIGRE" }
                               << false
                               << QStringLiteral(
                                      "Tirvane Zeph, mot du jour n° 42, 5 lettres : X/5\n")
                + QString(r + w + w + w + r + '\n').repeated(5);
        QTest::newRow("case laissée vide")
            << QStringList { "T_BLE", "TABLE" } << false
            << QStringLiteral("Tirvane Zeph, mot du jour n° 42, 5 lettres : 2/5\n") + r + w + r + r
                + r + '\n' + r + r + r + r + r + '\n';
    }

    void le_resultat_ne_donne_aucune_lettre()
    {
        QFETCH(QStringList, propositions);
        QFETCH(bool, contraste);
        QFETCH(QString, attendu);
        const QString texte
            = texte_resultat(42, 5, QStringLiteral("TABLE"), propositions, contraste);
        QCOMPARE(texte, attendu);
        for (const QChar c : QStringLiteral("TABLEIGRC"))
            QVERIFY(!texte.section(QLatin1Char('\n'), 1).contains(c));
    }
};

QTEST_GUILESS_MAIN(TestJour)
#include "test_jour.moc"
