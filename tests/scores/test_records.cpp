// SPDX-License-Identifier: GPL-3.0-or-later
// The best-score rules: the entry rule, the player's name, the defaults, the score of a game.
#include "commun/texte.h"
#include "platform/faux.h"
#include "scores/records.h"
#include "settings/configuration.h"
#include "tests/dossier_de_test.h"
#include "tests/fichiers.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

TableRecords table(const QStringList& points)
{
    TableRecords t;
    for (std::size_t r = 0; r < 3; ++r)
        t[r] = { points[qsizetype(r)], QStringLiteral("ancien %1").arg(r + 1) };
    return t;
}

QStringList points_de(const TableRecords& t)
{
    return { t[0].points, t[1].points, t[2].points };
}

// A table as the file gives it back: the points without the blank that reading skips.
QStringList comme_lu(const TableRecords& table)
{
    QStringList champs;
    for (const Record& r : table)
        champs << r.points.trimmed() << r.nom;
    return champs;
}

// The default tables on file, and two copies of the game that have read them at their start.
void deux_copies_au_depart(Etat& a, Etat& b, FauxServices& faux)
{
    Etat depart;
    remettre_a_zero(depart);
    QVERIFY(ecrire_configuration(depart, couleurs_en_usage(depart), faux.boites));
    QVERIFY(lire_configuration(a, faux.boites).reussie);
    QVERIFY(lire_configuration(b, faux.boites).reussie);
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;

private slots:
    void initTestCase() { QVERIFY(entrer_dans(dossier_)); }

    void la_regle_d_entree_data()
    {
        QTest::addColumn<QStringList>("avant");
        QTest::addColumn<qint64>("score");
        QTest::addColumn<int>("rang"); // the rank that takes the score; 0 for none
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<QStringList>("noms"); // after the entry; "Zoé" is the new one

        const QStringList defaut = { " 250", " 150", " 75" };
        const QStringList anciens = { "ancien 1", "ancien 2", "ancien 3" };
        const QStringList en_tete = { "Zoé", "ancien 1", "ancien 2" };
        QTest::newRow("300 prend le premier, les autres descendent")
            << defaut << qint64(300) << 1 << QStringList { " 300", " 250", " 150" } << en_tete;
        QTest::newRow("150 égale le deuxième : il prend le troisième")
            << defaut << qint64(150) << 3 << QStringList { " 250", " 150", " 150" }
            << QStringList { "ancien 1", "ancien 2", "Zoé" };
        QTest::newRow("200 prend le deuxième, le deuxième descend")
            << defaut << qint64(200) << 2 << QStringList { " 250", " 200", " 150" }
            << QStringList { "ancien 1", "Zoé", "ancien 2" };
        QTest::newRow("75 égale le dernier : rien")
            << defaut << qint64(75) << 0 << defaut << anciens;
        QTest::newRow("1203 sur la table de départ")
            << defaut << qint64(1203) << 1 << QStringList { " 1203", " 250", " 150" } << en_tete;
        QTest::newRow("60 ne bat personne") << defaut << qint64(60) << 0 << defaut << anciens;
        QTest::newRow("sans faute : 31 devant 15, 10, 5 garde le 15")
            << QStringList { " 15", " 10", " 5" } << qint64(31) << 1
            << QStringList { " 31", " 15", " 10" } << en_tete;
        const QStringList vide = { "", "", "" };
        QTest::newRow("table vide : un positif prend le premier")
            << vide << qint64(5) << 1 << QStringList { " 5", "", "" } << en_tete;
        QTest::newRow("table vide : 0 n'entre jamais") << vide << qint64(0) << 0 << vide << anciens;
        QTest::newRow("table vide : un négatif n'entre pas")
            << vide << qint64(-2) << 0 << vide << anciens;
        QTest::newRow("un texte sans nombre vaut 0")
            << QStringList { "abc", "", "" } << qint64(1) << 1 << QStringList { " 1", "abc", "" }
            << en_tete;
        QTest::newRow("les décimales d'un fichier modifié comptent")
            << QStringList { "12.5", " 12", "" } << qint64(12) << 3
            << QStringList { "12.5", " 12", " 12" }
            << QStringList { "ancien 1", "ancien 2", "Zoé" };
        QTest::newRow("un négatif s'écrit avec son signe")
            << QStringList { "-10", "-20", "-30" } << qint64(-15) << 2
            << QStringList { "-10", "-15", "-20" } << QStringList { "ancien 1", "Zoé", "ancien 2" };
    }

    void la_regle_d_entree()
    {
        QFETCH(QStringList, avant);
        QFETCH(qint64, score);
        QFETCH(int, rang);
        QFETCH(QStringList, apres);
        QFETCH(QStringList, noms);
        FaussesBoites boites;
        boites.reponses = { QStringLiteral("Zoé") };
        TableRecords t = table(avant);

        QCOMPARE(
            rang_battu(t, score), rang != 0 ? std::optional<std::size_t>(rang - 1) : std::nullopt);
        QCOMPARE(inscrire_record(t, score, boites), rang != 0);
        QCOMPARE(points_de(t), apres);
        QCOMPARE((QStringList { t[0].nom, t[1].nom, t[2].nom }), noms);
        QCOMPARE(boites.questions.size(), rang != 0 ? 1 : 0);
        if (rang != 0) {
            QCOMPARE(boites.questions[0].invite, QStringLiteral("Entrez votre nom..."));
            QCOMPARE(boites.questions[0].titre, QStringLiteral("Meilleur score"));
            QCOMPARE(boites.questions[0].defaut, QString());
        }
        QVERIFY(boites.messages.isEmpty());
    }

    // From a missing file, results fill the table from the top; a better one pushes the others
    // down and the third drops out.
    void une_table_vide_se_remplit_par_le_haut()
    {
        FaussesBoites boites;
        boites.reponses = { "A", "B", "C", "D", "E" };
        TableRecords t;
        QVERIFY(inscrire_record(t, 40, boites));
        QVERIFY(inscrire_record(t, 30, boites));
        QVERIFY(inscrire_record(t, 35, boites));
        QCOMPARE(points_de(t), (QStringList { " 40", " 35", " 30" }));
        QCOMPARE((QStringList { t[0].nom, t[1].nom, t[2].nom }), (QStringList { "A", "C", "B" }));
        QVERIFY(inscrire_record(t, 50, boites));
        QCOMPARE(points_de(t), (QStringList { " 50", " 40", " 35" }));
        QCOMPARE((QStringList { t[0].nom, t[1].nom, t[2].nom }), (QStringList { "D", "A", "C" }));
        QVERIFY(!inscrire_record(t, 35, boites));
        QCOMPARE(points_de(t), (QStringList { " 50", " 40", " 35" }));
        QCOMPARE(boites.questions.size(), 4);
    }

    void une_saisie_annulee_garde_le_record_sans_nom()
    {
        FaussesBoites boites; // no answer: a cancel
        TableRecords t = table({ " 250", " 150", " 75" });
        QVERIFY(inscrire_record(t, 100, boites));
        QCOMPARE(t[2], (Record { QStringLiteral(" 100"), QString() }));
        QCOMPARE(boites.questions.size(), 1);
        QVERIFY(boites.messages.isEmpty());
    }

    void le_nom_saisi_data()
    {
        QTest::addColumn<QStringList>("reponses");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("refus"); // a text each refusal must show
        QTest::addColumn<QStringList>("defauts"); // the text offered by each prompt after a refusal

        const QStringList rien;
        const QString coupe = QStringLiteral("20 caractères au plus");
        QTest::newRow("accents") << QStringList { "Zoé Lefèvre" } << "Zoé Lefèvre" << rien << rien;
        QTest::newRow("Windows-1252 au-delà du latin-1")
            << QStringList { "Œdipe €" } << "Œdipe €" << rien << rien;
        QTest::newRow("une virgule")
            << QStringList { "Dupont, Jean" } << "Dupont, Jean" << rien << rien;
        QTest::newRow("des blancs devant et derrière")
            << QStringList { "  Ève  " } << "  Ève  " << rien << rien;
        QTest::newRow("des guillemets au milieu")
            << QStringList { "O\"Neil" } << "O\"Neil" << rien << rien;
        QTest::newRow("un caractère hors du fichier, puis un nom") << QStringList { "Jean ✓",
            "Jean" } << "Jean" << QStringList { "« ✓ »" } << QStringList { "Jean " };
        QTest::newRow("un emoji refusé, le reste gardé et accepté")
            << QStringList { "Zoé 😀Lefèvre", "Zoé Lefèvre" } << "Zoé Lefèvre"
            << QStringList { "« 😀 »" } << QStringList { "Zoé Lefèvre" };
        QTest::newRow("un emoji entre deux blancs : un seul blanc gardé")
            << QStringList { "Zoé 😀 Lefèvre", "Zoé Lefèvre" } << "Zoé Lefèvre"
            << QStringList { "« 😀 »" } << QStringList { "Zoé Lefèvre" };
        QTest::newRow("un emoji entier dans le message, puis une annulation")
            << QStringList { "Léa 😀" } << "" << QStringList { "« 😀 »" } << QStringList { "Léa " };
        QTest::newRow("des guillemets qu'il faudrait citer, deux fois")
            << QStringList { "\"Jo\", le rapide", "\"Jo\"", "Jo" } << "Jo"
            << QStringList { "guillemets", "guillemets" } << QStringList { "Jo, le rapide", "Jo" };
        QTest::newRow("un saut de ligne collé")
            << QStringList { "Jo\nJo", "Jo" } << "Jo" << QStringList { "une seule ligne" }
            << QStringList { "JoJo" };
        QTest::newRow("trop long : dit, puis redemandé coupé à vingt")
            << QStringList { "Marie-Christine de la Fontaine", "Marie-Christine de l" }
            << "Marie-Christine de l" << QStringList { coupe }
            << QStringList { "Marie-Christine de l" };
        QTest::newRow("trop long, puis raccourci par le joueur")
            << QStringList { "Marie-Hélène de la Tour", "Marie-Hélène T." } << "Marie-Hélène T."
            << QStringList { coupe } << QStringList { "Marie-Hélène de la T" };
        QTest::newRow("coupé avant un caractère refusé")
            << QStringList { "Anne-Sophie Martinez ✓", "Anne-Sophie Martinez" }
            << "Anne-Sophie Martinez" << QStringList { coupe }
            << QStringList { "Anne-Sophie Martinez" };
        QTest::newRow("jamais au milieu d'une paire")
            << QStringList { QString(19, QLatin1Char('a')) + "😀", QString(19, QLatin1Char('a')) }
            << QString(19, QLatin1Char('a')) << QStringList { coupe }
            << QStringList { QString(19, QLatin1Char('a')) };
    }

    void le_nom_saisi()
    {
        QFETCH(QStringList, reponses);
        QFETCH(QString, nom);
        QFETCH(QStringList, refus);
        QFETCH(QStringList, defauts);
        FaussesBoites boites;
        boites.reponses = reponses;
        TableRecords t;
        QVERIFY(inscrire_record(t, 10, boites));
        QCOMPARE(t[0].nom, nom);
        QVERIFY(t[0].nom.size() <= LONGUEUR_NOM_MAX);
        QCOMPARE(boites.messages.size(), refus.size());
        QCOMPARE(boites.questions.size(), refus.size() + 1);
        // Each box stops the typing at twenty characters.
        QCOMPARE(boites.longueurs_max, QList<qsizetype>(refus.size() + 1, LONGUEUR_NOM_MAX));
        for (qsizetype i = 0; i < refus.size(); ++i) {
            QVERIFY2(
                boites.messages[i].texte.contains(refus[i]), qPrintable(boites.messages[i].texte));
            QCOMPARE(boites.messages[i].titre, TITRE_ERREUR);
            QVERIFY(!boites.messages[i].texte.contains(QChar(0xFFFD)));
            QCOMPARE(boites.questions[i + 1].defaut, defauts[i]);
            QCOMPARE(boites.questions[i + 1].invite, INVITE_NOM);
        }

        // What was kept comes back from the file after a restart, exactly.
        Etat etat;
        etat.records_faute7 = t;
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), boites));
        Etat relu;
        lire_configuration(relu, boites);
        QCOMPARE(relu.records_faute7[0].nom, nom);
    }

    // Random names of awkward characters: whatever the prompt lets through, the file gives back,
    // and what is kept of a refused one is let through.
    void tout_nom_accepte_revient_du_fichier()
    {
        const quint32 graine = QRandomGenerator::global()->generate();
        qInfo("graine %u", graine);
        QRandomGenerator hasard(graine);
        const QString lettres = QStringLiteral("a ,\"\t'é€✓\\;\n");
        int acceptes = 0;
        for (int essai = 0; essai < 2000; ++essai) {
            QString nom;
            const int longueur = hasard.bounded(8);
            for (int i = 0; i < longueur; ++i)
                nom += lettres[hasard.bounded(lettres.size())];
            // What a refused name is offered again with is always accepted.
            const QString garde = nom_enregistrable(nom);
            QVERIFY2(refus_du_nom(garde).isEmpty(), qPrintable(nom));
            QVERIFY(garde.size() <= nom.size());
            if (!refus_du_nom(nom).isEmpty())
                continue;
            QCOMPARE(garde, nom);
            ++acceptes;
            Etat etat;
            etat.records_rapide7[2].nom = nom;
            etat.records_faute5[0].nom = nom;
            Etat relu;
            QCOMPARE(
                analyser_configuration(contenu_configuration(etat, couleurs_en_usage(etat)), relu),
                LIGNES_CONFIGURATION);
            QCOMPARE(relu.records_rapide7[2].nom, nom);
            QCOMPARE(relu.records_faute5[0].nom, nom);
        }
        QVERIFY(acceptes > 100);
    }

    void la_valeur_des_points_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<double>("valeur");
        QTest::newRow("vide") << "" << 0.0;
        QTest::newRow("forme imprimée") << " 1203" << 1203.0;
        QTest::newRow("négatif") << "-15" << -15.0;
        QTest::newRow("blancs et tabulation puis texte") << " \t 12 ans" << 12.0;
        QTest::newRow("fraction") << "12.5" << 12.5;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("un signe seul") << "-" << 0.0;
        QTest::newRow("un blanc après le signe") << "- 3" << 0.0;
        QTest::newRow("lettres") << "abc" << 0.0;
    }

    void la_valeur_des_points()
    {
        QFETCH(QString, texte);
        QFETCH(double, valeur);
        QCOMPARE(valeur_points(texte), valeur);
    }

    void le_score_du_plus_rapide_data()
    {
        QTest::addColumn<int>("lettres");
        QTest::addColumn<int>("trouves");
        QTest::addColumn<int>("temps");
        QTest::addColumn<QList<qint64>>("attendu"); // factor, words, time, errors, total

        QTest::newRow("5 lettres, 95 s")
            << 5 << 10 << 95 << QList<qint64> { 125, 1250, 47, 0, 1203 };
        QTest::newRow("7 lettres, 3000 s")
            << 7 << 10 << 3000 << QList<qint64> { 175, 1750, 1500, 0, 250 };
        QTest::newRow("bonus de 3 s : arrondi vers le bas")
            << 5 << 10 << -3 << QList<qint64> { 125, 1250, -2, 0, 1252 };
        QTest::newRow("bonus de 1 s") << 6 << 10 << -1 << QList<qint64> { 150, 1500, -1, 0, 1501 };
        QTest::newRow("bonus de 4 s") << 6 << 10 << -4 << QList<qint64> { 150, 1500, -2, 0, 1502 };
        QTest::newRow("1 s ne compte pas")
            << 5 << 10 << 1 << QList<qint64> { 125, 1250, 0, 0, 1250 };
        QTest::newRow("partie incomplète")
            << 6 << 7 << 61 << QList<qint64> { 150, 1050, 30, 450, 570 };
        QTest::newRow("temps le plus long")
            << 5 << 10 << 32767 << QList<qint64> { 125, 1250, 16383, 0, -15133 };
    }

    void le_score_du_plus_rapide()
    {
        QFETCH(int, lettres);
        QFETCH(int, trouves);
        QFETCH(int, temps);
        QFETCH(QList<qint64>, attendu);
        const ScoreRapide s = score_rapide(lettres, trouves, temps, 10);
        QCOMPARE(
            (QList<qint64> { s.facteur, s.points_mots, s.points_temps, s.points_erreurs, s.total }),
            attendu);
    }

    void la_remise_a_zero_donne_dix_huit_records_ecrits_aux_lignes_5_a_40()
    {
        Etat etat;
        remettre_a_zero(etat);
        QSet<QString> noms;
        const auto tables = etat.tables_en_ordre();
        for (std::size_t t = 0; t < 6; ++t) {
            const QStringList attendus = t % 2 == 0 ? QStringList { " 250", " 150", " 75" }
                                                    : QStringList { " 15", " 10", " 5" };
            QCOMPARE(points_de(*tables[t]), attendus);
            for (const Record& r : *tables[t]) {
                QVERIFY(!r.nom.isEmpty());
                QVERIFY(r.nom.size() <= LONGUEUR_NOM_MAX);
                QCOMPARE(refus_du_nom(r.nom), QString());
                noms.insert(r.nom);
            }
        }
        QCOMPARE(noms.size(), 18);

        FaussesBoites boites;
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), boites));
        const QList<QByteArray> lignes = lire_fichier(FICHIER_CONFIGURATION).split('\n');
        QCOMPARE(lignes[4], QByteArray(" 250\r")); // rank 1 of "Le plus rapide", 5 letters
        QCOMPARE(lignes[6], QByteArray(" 15\r")); // rank 1 of "Le sans faute", 5 letters
        QCOMPARE(lignes[38], QByteArray(" 5\r")); // rank 3 of "Le sans faute", 7 letters
        QCOMPARE(depuis_cp1252(lignes[39].chopped(1)), etat.records_faute7[2].nom);
        Etat relu;
        lire_configuration(relu, boites);
        for (std::size_t t = 0; t < 6; ++t)
            for (std::size_t r = 0; r < 3; ++r)
                QCOMPARE((*relu.tables_en_ordre()[t])[r].nom, (*tables[t])[r].nom);
    }

    void chaque_mode_et_longueur_a_sa_table()
    {
        Etat e;
        QCOMPARE(&table_records(e, false, 5), &e.records_rapide5);
        QCOMPARE(&table_records(e, false, 6), &e.records_rapide6);
        QCOMPARE(&table_records(e, false, 7), &e.records_rapide7);
        QCOMPARE(&table_records(e, true, 5), &e.records_faute5);
        QCOMPARE(&table_records(e, true, 6), &e.records_faute6);
        QCOMPARE(&table_records(e, true, 7), &e.records_faute7);
    }

    // Two copies of the game, each with the tables it read at its start: a result, a reset or a
    // colour saved by one never undoes what the other saved, and the table shown is the file's.
    void deux_copies_gardent_les_records_l_une_de_l_autre()
    {
        FauxServices faux;
        Etat a, b;
        deux_copies_au_depart(a, b, faux);
        Etat attendu = a; // the rule applied in the order of the saves, in one table
        auto inscrire = [&](Etat& copie, qint64 score, const QString& nom) {
            faux.boites.reponses = { nom };
            QVERIFY(enregistrer_record(copie, copie.records_rapide6, score, faux.boites));
            faux.boites.reponses = { nom };
            QVERIFY(inscrire_record(attendu.records_rapide6, score, faux.boites));
        };

        inscrire(a, 300, QStringLiteral("Anne"));
        inscrire(b, 200, QStringLiteral("Bruno"));
        QCOMPARE(comme_lu(b.records_rapide6), comme_lu(attendu.records_rapide6));
        // Anne's 220 is entered into the table as it is now, with Bruno's 200 in it.
        inscrire(a, 220, QStringLiteral("Anne"));
        QCOMPARE(comme_lu(a.records_rapide6), comme_lu(attendu.records_rapide6));

        // Bruno saves his colours: the tables on file stay, and his shows them.
        b.couleur_ecran = 255;
        QVERIFY(enregistrer_configuration(b, couleurs_en_usage(b), faux.boites));
        QCOMPARE(comme_lu(b.records_rapide6), comme_lu(attendu.records_rapide6));
        Etat relu;
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        QCOMPARE(comme_lu(relu.records_rapide6), comme_lu(attendu.records_rapide6));
        QCOMPARE(relu.couleur_ecran, 255);
        for (std::size_t t = 0; t < 6; ++t) {
            if (relu.tables_en_ordre()[t] != &relu.records_rapide6)
                QCOMPARE(comme_lu(*relu.tables_en_ordre()[t]), comme_lu(*a.tables_en_ordre()[t]));
        }

        // A reset in one copy, then a result in the other: the result goes into the new tables.
        remettre_a_zero(a);
        QVERIFY(enregistrer_configuration(
            a, couleurs_en_usage(a), faux.boites, CHANGEMENT_RECORDS_A_ZERO));
        remettre_a_zero(attendu);
        inscrire(b, 160, QStringLiteral("Bruno"));
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        QCOMPARE(comme_lu(relu.records_rapide6), comme_lu(attendu.records_rapide6));
        QVERIFY(faux.boites.messages.isEmpty());
    }

    // A result whose save failed waits in this copy and reaches the file with its next save,
    // entered then into the table the other copy saved meanwhile.
    void un_record_non_enregistre_attend_la_sauvegarde_suivante()
    {
        FauxServices faux;
        Etat a, b;
        deux_copies_au_depart(a, b, faux);
        Etat attendu = b; // the rule applied in the order the results reach the file
        const QByteArray avant = lire_fichier(FICHIER_CONFIGURATION);

        QVERIFY(QFile::rename(FICHIER_CONFIGURATION, QStringLiteral("de côté")));
        QVERIFY(QDir().mkdir(FICHIER_CONFIGURATION)); // cannot be replaced, even by root
        faux.boites.reponses = { QStringLiteral("Anne") };
        QVERIFY(enregistrer_record(a, a.records_faute7, 40, faux.boites));
        QCOMPARE(faux.boites.messages.size(), 1);
        QCOMPARE(faux.boites.messages[0].texte, MESSAGE_ECRITURE_CONFIGURATION);
        QVERIFY(QDir().rmdir(FICHIER_CONFIGURATION));
        QVERIFY(QFile::rename(QStringLiteral("de côté"), FICHIER_CONFIGURATION));
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), avant);

        faux.boites.reponses = { QStringLiteral("Bruno") };
        QVERIFY(enregistrer_record(b, b.records_faute7, 30, faux.boites));
        QVERIFY(enregistrer_configuration(a, couleurs_en_usage(a), faux.boites));
        faux.boites.reponses = { QStringLiteral("Bruno"), QStringLiteral("Anne") };
        inscrire_record(attendu.records_faute7, 30, faux.boites);
        inscrire_record(attendu.records_faute7, 40, faux.boites);
        Etat relu;
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        QCOMPARE(comme_lu(relu.records_faute7), comme_lu(attendu.records_faute7));
        QCOMPARE(comme_lu(a.records_faute7), comme_lu(attendu.records_faute7));
        QVERIFY(a.records_en_attente.empty());
        QCOMPARE(faux.boites.messages.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
