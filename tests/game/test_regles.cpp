// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a game without a window: the marks of a proposal, the time of a word, its colour.
#include "game/regles_jeu.h"

#include <QTest>
#include <algorithm>

// "R", "Y" and "-" a column, as the marks are read from left to right.
static QString lire(const QList<Marque>& marques)
{
    QString s;
    for (Marque m : marques)
        s += m == Marque::Rouge  ? QLatin1Char('R')
            : m == Marque::Jaune ? QLatin1Char('Y')
                                 : QLatin1Char('-');
    return s;
}

class TestReglesJeu : public QObject
{
    Q_OBJECT

private slots:
    void les_marques_se_decident_de_gauche_a_droite_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QStringList>("cases");
        QTest::addColumn<QString>("marques");
        auto lettres = [](const char* mot) {
            return QString::fromUtf8(mot).split(QString(), Qt::SkipEmptyParts);
        };
        // A yellow is not taken back by a red of the same letter further right.
        QTest::newRow("TABLE EAGLE") << "TABLE" << lettres("EAGLE") << "YR-RR";
        QTest::newRow("BALLE LLLLL") << "BALLE" << lettres("LLLLL") << "Y-RR-";
        // A letter already marked yellow is not marked again out of its place.
        QTest::newRow("ROUTE TERRE") << "ROUTE" << lettres("TERRE") << "YYY-R";
        QTest::newRow("ALLEE LAPIN") << "ALLEE" << lettres("LAPIN") << "YY---";
        QTest::newRow("le mot lui-même") << "TABLE" << lettres("TABLE") << "RRRRR";
        QTest::newRow("aucune lettre") << "TABLE" << lettres("OUPSY") << "-----";
        // A lower-case letter is another character; an accented one is its plain letter, in the
        // boxes as in the hidden word of a list that holds accents.
        QTest::newRow("minuscule") << "TABLE" << lettres("tABLE") << "-RRRR";
        QTest::newRow("accent tapé") << "ELEVE" << lettres("ÉLEVE") << "RRRRR";
        QTest::newRow("mot accentué, lettres simples") << "ÉCOLE" << lettres("ECOLE") << "RRRRR";
        QTest::newRow("accent du mot en jaune") << "FORÊT" << lettres("ETAIS") << "YY---";
        QTest::newRow("un accent de plus ne refait pas un jaune")
            << "FORÊT" << lettres("EÉRÈS") << "Y-RR-";
        // A box of two characters is never red; its first character decides the yellow.
        QTest::newRow("deux caractères jaunes")
            << "TABLE" << QStringList { "TA", "A", "B", "L", "E" } << "YRRRR";
        QTest::newRow("deux caractères à leur place")
            << "TABLE" << QStringList { "AT", "B", "B", "L", "E" } << "YYRRR";
        QTest::newRow("deux caractères absents")
            << "TABLE" << QStringList { "ZT", "A", "B", "L", "E" } << "-RRRR";
        // An empty box is never marked, and marks nothing as seen.
        QTest::newRow("case vide") << "TABLE" << QStringList { "", "A", "B", "L", "T" } << "-RRRY";
        QTest::newRow("sept lettres") << "ABRICOT" << lettres("TRICOTA") << "YYYYY-Y";
    }

    void les_marques_se_decident_de_gauche_a_droite()
    {
        QFETCH(QString, mot);
        QFETCH(QStringList, cases);
        QFETCH(QString, marques);
        QCOMPARE(lire(marquer_proposition(mot, cases)), marques);
    }

    // The daily word's marking, on the cases above and on those where it differs: each letter of
    // the word gives one mark at most, its placed copies first.
    void les_marques_exactes_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QStringList>("cases");
        QTest::addColumn<QString>("classiques");
        QTest::addColumn<QString>("exactes");
        auto lettres = [](const char* mot) {
            return QString::fromUtf8(mot).split(QString(), Qt::SkipEmptyParts);
        };
        // One E in FOYER, red in the 4th: the Ê before it is unmarked, accent or not.
        QTest::newRow("FOYER FÊLER") << "FOYER" << lettres("FÊLER") << "RY-RR"
                                     << "R--RR";
        QTest::newRow("KAKIS KIWIS") << "KAKIS" << lettres("KIWIS") << "RY-RR"
                                     << "R--RR";
        QTest::newRow("TABLE EAGLE") << "TABLE" << lettres("EAGLE") << "YR-RR"
                                     << "-R-RR";
        QTest::newRow("BALLE LLLLL") << "BALLE" << lettres("LLLLL") << "Y-RR-"
                                     << "--RR-";
        QTest::newRow("ROUTE TERRE") << "ROUTE" << lettres("TERRE") << "YYY-R"
                                     << "Y-Y-R";
        // Two copies elsewhere give two yellows, from the left; the classic rule gave one.
        QTest::newRow("ALLEE EEEZZ") << "ALLEE" << lettres("EEEZZ") << "Y----"
                                     << "YY---";
        QTest::newRow("ALLEE LAPIN") << "ALLEE" << lettres("LAPIN") << "YY---"
                                     << "YY---";
        QTest::newRow("le mot lui-même") << "TABLE" << lettres("TABLE") << "RRRRR"
                                         << "RRRRR";
        QTest::newRow("minuscule") << "TABLE" << lettres("tABLE") << "-RRRR"
                                   << "-RRRR";
        QTest::newRow("mot accentué") << "FORÊT" << lettres("EÉRÈS") << "Y-RR-"
                                      << "--RR-";
        QTest::newRow("deux caractères jaunes")
            << "TABLE" << QStringList { "TA", "A", "B", "L", "E" } << "YRRRR"
            << "YRRRR";
        QTest::newRow("deux caractères, le B déjà placé")
            << "TABLE" << QStringList { "AT", "B", "B", "L", "E" } << "YYRRR"
            << "Y-RRR";
        QTest::newRow("case vide") << "TABLE" << QStringList { "", "A", "B", "L", "T" } << "-RRRY"
                                   << "-RRRY";
        QTest::newRow("sept lettres") << "ABRICOT" << lettres("TRICOTA") << "YYYYY-Y"
                                      << "YYYYY-Y";
    }

    void les_marques_exactes()
    {
        QFETCH(QString, mot);
        QFETCH(QStringList, cases);
        QFETCH(QString, classiques);
        QFETCH(QString, exactes);
        QCOMPARE(lire(marquer_proposition(mot, cases, Marquage::Classique)), classiques);
        QCOMPARE(lire(marquer_proposition(mot, cases, Marquage::Exacte)), exactes);
    }

    // On every pair of words of a small alphabet, where letters repeat often: a letter gets as
    // many marks as it has copies in both words, and red exactly where it is in its place.
    void une_lettre_a_au_plus_une_marque_par_copie()
    {
        const QString alphabet = QStringLiteral("ABE");
        auto mot_numero = [&](int n) {
            QString mot;
            for (int i = 0; i < 4; ++i, n /= 3)
                mot += alphabet[n % 3];
            return mot;
        };
        for (int a = 0; a < 81; ++a) {
            for (int b = 0; b < 81; ++b) {
                const QString mot = mot_numero(a), proposition = mot_numero(b);
                const QList<Marque> marques = marquer_proposition(
                    mot, proposition.split(QString(), Qt::SkipEmptyParts), Marquage::Exacte);
                for (QChar c : alphabet) {
                    qsizetype marquees = 0;
                    for (int i = 0; i < 4; ++i) {
                        marquees += proposition[i] == c && marques[i] != Marque::Aucune;
                        QCOMPARE(marques[i] == Marque::Rouge, proposition[i] == mot[i]);
                    }
                    QCOMPARE(marquees, std::min(mot.count(c), proposition.count(c)));
                }
            }
        }
    }

    void une_lettre_marquee_est_ecrite_dans_les_lettres_vues()
    {
        QString vues = QStringLiteral("*****");
        QCOMPARE(
            marquer_colonne(QStringLiteral("TABLE"), vues, 0, QStringLiteral("EX")), Marque::Jaune);
        QCOMPARE(vues, QStringLiteral("E****"));
        QCOMPARE(
            marquer_colonne(QStringLiteral("TABLE"), vues, 1, QStringLiteral("Z")), Marque::Aucune);
        QCOMPARE(
            marquer_colonne(QStringLiteral("TABLE"), vues, 2, QStringLiteral("B")), Marque::Rouge);
        QCOMPARE(vues, QStringLiteral("E*B**"));
    }

    void lettre_deja_vue_data()
    {
        QTest::addColumn<QString>("vues");
        QTest::addColumn<QString>("c");
        QTest::addColumn<bool>("vue");
        QTest::newRow("vide") << "*****"
                              << "" << true;
        QTest::newRow("absente du mot") << "*****"
                                        << "Z" << true;
        QTest::newRow("dans le mot, pas encore marquée") << "*****"
                                                         << "L" << false;
        QTest::newRow("déjà marquée") << "**L**"
                                      << "L" << true;
        QTest::newRow("une autre marquée") << "T****"
                                           << "L" << false;
        QTest::newRow("minuscule") << "*****"
                                   << "l" << true;
        QTest::newRow("accent d'une lettre du mot") << "*****"
                                                    << "É" << false;
        QTest::newRow("accent d'une lettre déjà marquée") << "****E"
                                                          << "È" << true;
    }

    void lettre_deja_vue()
    {
        QFETCH(QString, vues);
        QFETCH(QString, c);
        QFETCH(bool, vue);
        QCOMPARE(::lettre_deja_vue(QStringLiteral("TABLE"), vues, c), vue);
    }

    void le_temps_d_un_mot_trouve_data()
    {
        QTest::addColumn<int>("temps");
        QTest::addColumn<int>("t_debut");
        QTest::addColumn<double>("maintenant");
        QTest::addColumn<int>("essai");
        QTest::addColumn<bool>("sons");
        QTest::addColumn<int>("attendu");
        QTest::newRow("première ligne, pas de déduction") << 10 << 100 << 107.0 << 0 << true << 17;
        QTest::newRow("sans les sons, jamais de déduction")
            << 10 << 100 << 107.0 << 4 << false << 17;
        QTest::newRow("troisième ligne : 2,5 s") << 0 << 100 << 110.0 << 2 << true << 8; // 10 - 2.5
        QTest::newRow("moitié vers le pair, en bas") << 0 << 100 << 110.5 << 0 << true << 10;
        QTest::newRow("moitié vers le pair, en haut") << 0 << 100 << 111.5 << 0 << true << 12;
        // Each step rounds: 12 then 12 - 1.25 = 10.75.
        QTest::newRow("deux arrondis") << 0 << 100 << 111.5 << 1 << true << 11;
        QTest::newRow("déduction jusqu'à zéro") << 0 << 100 << 102.0 << 2 << true << 0; // -0.5
        QTest::newRow("déduction plus grande que le temps") << 0 << 100 << 102.0 << 4 << true << -3;
        QTest::newRow("un temps déjà négatif") << -3 << 100 << 101.0 << 0 << true << -2;
        // The clock starts again at 0 at midnight.
        QTest::newRow("minuit") << 5 << 86398 << 3.0 << 0 << true << 10;
        QTest::newRow("minuit juste passé") << 0 << 86400 << 0.2 << 0 << true << 0;
        // t_debut rounded up from 86399.6: a reading just after it is no day of play.
        QTest::newRow("début arrondi vers le haut") << 0 << 86400 << 86399.8 << 0 << true << 0;
        QTest::newRow("début arrondi, en pleine journée") << 0 << 500 << 499.8 << 0 << true << 0;
        QTest::newRow("tenu à la limite haute") << 32760 << 100 << 200.0 << 0 << true << 32767;
        QTest::newRow("tenu à la limite basse") << -32768 << 100 << 100.0 << 6 << true << -32768;
    }

    void le_temps_d_un_mot_trouve()
    {
        QFETCH(int, temps);
        QFETCH(int, t_debut);
        QFETCH(double, maintenant);
        QFETCH(int, essai);
        QFETCH(bool, sons);
        QFETCH(int, attendu);
        QCOMPARE(
            int(temps_apres_mot(qint16(temps), t_debut, maintenant, qint16(essai), sons)), attendu);
    }

    void la_couleur_du_temps_data()
    {
        QTest::addColumn<int>("temps");
        QTest::addColumn<int>("couleur_texte");
        QTest::addColumn<int>("couleur");
        QTest::newRow("négatif : vert clair") << -1 << 0 << 65280;
        QTest::newRow("zéro : noir") << 0 << 0 << 0;
        QTest::newRow("positif : noir") << 12 << 0 << 0;
        QTest::newRow("négatif, couleur du texte") << -1 << 255 << 255;
        QTest::newRow("positif, couleur du texte") << 12 << 255 << 255;
    }

    void la_couleur_du_temps()
    {
        QFETCH(int, temps);
        QFETCH(int, couleur_texte);
        QFETCH(int, couleur);
        QCOMPARE(couleur_temps(qint16(temps), couleur_texte), couleur);
        QCOMPARE(texte_temps(qint16(temps)), QString::number(temps) + QStringLiteral(" s"));
    }

    void les_codes_de_couleur_des_cases()
    {
        QCOMPARE(couleur_de_code(COULEUR_ROUGE, 123), 255);
        QCOMPARE(couleur_de_code(COULEUR_JAUNE, 123), 65535);
        QCOMPARE(couleur_de_code(COULEUR_VERTE, 123), 65280);
        QCOMPARE(couleur_de_code(COULEUR_NOIRE, 123), 0);
        QCOMPARE(couleur_de_code(COULEUR_NEUTRE, 123), 123);
    }
};

int executer_tests_regles(int argc, char** argv)
{
    TestReglesJeu tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_regles.moc"
