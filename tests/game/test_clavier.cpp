// SPDX-License-Identifier: GPL-3.0-or-later
// The letter keyboard's rule: rows of proposals against hidden words, as the grid marked them.
#include "game/clavier.h"

#include <QTest>

class TestClavier : public QObject
{
    Q_OBJECT

private slots:
    void chaque_lettre_garde_ce_que_les_lignes_en_ont_montre_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QList<QStringList>>("lignes"); // box texts, row by row
        // Letters by state, worked out by hand; every other letter is unknown.
        QTest::addColumn<QString>("placees");
        QTest::addColumn<QString>("presentes");
        QTest::addColumn<QString>("absentes");
        auto lettres = [](const char* mot) {
            return QString::fromUtf8(mot).split(QString(), Qt::SkipEmptyParts);
        };

        // The first and fourth letters drawn as hints were never proposed.
        QTest::newRow("aucune ligne") << "TABLE" << QList<QStringList> {} << ""
                                      << ""
                                      << "";
        // E is yellow at first, then red in its place: red wins.
        QTest::newRow("jaune puis rouge dans la ligne")
            << "TABLE" << QList<QStringList> { lettres("EAGLE") } << "AEL"
            << ""
            << "G";
        // The second R is unmarked only because the first was marked: R is no less present.
        QTest::newRow("copie non marquée après une marquée")
            << "ROUTE" << QList<QStringList> { lettres("TERRE") } << "E"
            << "RT"
            << "";
        QTest::newRow("copies non marquées autour des rouges")
            << "BALLE" << QList<QStringList> { lettres("LLLLL") } << "L"
            << ""
            << "";
        QTest::newRow("absentes") << "ALLEE" << QList<QStringList> { lettres("LAPIN") } << ""
                                  << "AL"
                                  << "INP";
        // Yellow in one row, red in the next; absent letters gather over the rows.
        QTest::newRow("deux lignes")
            << "TABLE" << QList<QStringList> { lettres("ABRIS"), lettres("TABOU") } << "ABT"
            << ""
            << "IORSU";
        // Red in an earlier row stays red when a later row has it elsewhere or unmarked.
        QTest::newRow("rouge puis ailleurs")
            << "TABLE" << QList<QStringList> { lettres("TIGRE"), lettres("ETETE") } << "ET"
            << ""
            << "GIR";
        // Only the first character of a box is tested by the marking: the A of "TA" is unknown.
        QTest::newRow("case de deux caractères")
            << "TABLE" << QList<QStringList> { { "TA", "B", "L", "E", "S" } } << ""
            << "BELT"
            << "S";
        // An empty box changes nothing; an accented letter is its plain letter's key.
        QTest::newRow("case vide et accent")
            << "TABLE" << QList<QStringList> { { "", "É", "B", "L", "S" } } << "BL"
            << "E"
            << "S";
        QTest::newRow("sept lettres")
            << "ABRICOT" << QList<QStringList> { lettres("TRICOTA") } << ""
            << "ACIORT"
            << "";
    }

    void chaque_lettre_garde_ce_que_les_lignes_en_ont_montre()
    {
        QFETCH(QString, mot);
        QFETCH(QList<QStringList>, lignes);
        QFETCH(QString, placees);
        QFETCH(QString, presentes);
        QFETCH(QString, absentes);
        QList<LigneDevoilee> devoilees;
        for (const QStringList& textes : lignes)
            devoilees.append({ textes, marquer_proposition(mot, textes) });
        const EtatClavier clavier = etat_du_clavier(devoilees);
        for (char16_t c = u'A'; c <= u'Z'; ++c) {
            const QChar lettre(c);
            const EtatLettre attendu = placees.contains(lettre) ? EtatLettre::Placee
                : presentes.contains(lettre)                    ? EtatLettre::Presente
                : absentes.contains(lettre)                     ? EtatLettre::Absente
                                                                : EtatLettre::Inconnue;
            if (etat_de_lettre(clavier, lettre) != attendu)
                QFAIL(qPrintable(QStringLiteral("lettre %1 : état %2, attendu %3")
                                     .arg(lettre)
                                     .arg(int(etat_de_lettre(clavier, lettre)))
                                     .arg(int(attendu))));
            QCOMPARE(etat_de_lettre(clavier, lettre.toLower()), attendu);
        }
        QCOMPARE(etat_de_lettre(clavier, QChar(u'é')), etat_de_lettre(clavier, QChar(u'E')));
        QCOMPARE(etat_de_lettre(clavier, QChar(u'Ç')), etat_de_lettre(clavier, QChar(u'C')));
    }

    void les_touches_sont_les_26_lettres_en_azerty()
    {
        const QString toutes = RANGEES_AZERTY.join(QString());
        QCOMPARE(toutes, QStringLiteral("AZERTYUIOPQSDFGHJKLMWXCVBN"));
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            QCOMPARE(toutes.count(QChar(c)), 1);
    }
};

QTEST_GUILESS_MAIN(TestClavier)
#include "test_clavier.moc"
