// SPDX-License-Identifier: GPL-3.0-or-later
// The results of le mot du jour: days, streaks and rows counted, a clock set back, their file
// read back, damaged, full, and shared by two copies of the game.
#include "commun/etat.h"
#include "commun/sauvegarde.h"
#include "game/jour.h"
#include "platform/faux.h"
#include "scores/fenetre_statistiques.h"
#include "scores/resultats_jour.h"
#include "tests/fichiers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

const QString MOT = QStringLiteral("TABLE");
const QString AUTRE = QStringLiteral("TIGRE");

// Plays the script on one page of 5 letters: "3t2" is day 3 found in row 2, "4p" day 4 lost,
// "5e" day 5 left after one wrong row, "6i" day 6 lost on a word not in the list.
void jouer(PageJour& page, const QString& script)
{
    for (const QString& pas : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar quoi = pas.at(pas.size() - (pas.back().isDigit() ? 2 : 1));
        const int fin = pas.indexOf(quoi);
        const int numero = pas.left(fin).toInt();
        const int lignes = quoi == QLatin1Char('t') ? pas.mid(fin + 1).toInt()
            : quoi == QLatin1Char('p')              ? 5
                                                    : 1;
        for (int r = 1; r <= lignes; ++r) {
            const bool trouve = quoi == QLatin1Char('t') && r == lignes;
            proposer_du_jour(page, numero, 5, trouve ? MOT : AUTRE, trouve);
        }
        if (quoi == QLatin1Char('i'))
            perdre_du_jour(page, numero, 5);
    }
}

QString decrire(const PageJour& p)
{
    QStringList lignes;
    for (qint64 n : p.par_ligne)
        lignes << QString::number(n);
    return QStringLiteral("jours %1, trouvés %2, série %3, meilleure %4, dernier %5, jour %6, "
                          "essais %7, lignes %8")
        .arg(p.jours)
        .arg(p.trouves)
        .arg(p.serie)
        .arg(p.meilleure_serie)
        .arg(p.dernier_trouve)
        .arg(p.jour)
        .arg(p.essais.join(QLatin1Char(',')))
        .arg(lignes.join(QLatin1Char(' ')));
}

PagesJour pages_jouees()
{
    PagesJour pages {};
    jouer(pages[0], QStringLiteral("1t2 2t1 3p 5t3"));
    proposer_du_jour(pages[1], 7, 6, QStringLiteral("BALLON"), false);
    proposer_du_jour(pages[2], 7, 7, QStringLiteral("ABRICOT"), true);
    return pages;
}

} // namespace

class TestResultatsJour : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    FaussesBoites boites_;

private slots:
    void init()
    {
        dossier_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier_->isValid());
        QDir::setCurrent(dossier_->path());
        boites_.messages.clear();
    }

    void les_jours_et_les_series_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("jours");
        QTest::addColumn<int>("trouves");
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("meilleure");
        QTest::addColumn<int>("lendemain"); // the streak shown the day after the last day played
        QTest::addColumn<QList<int>>("lignes");
        QTest::newRow("deux jours de suite")
            << "1t2 2t1" << 2 << 2 << 2 << 2 << 2 << QList<int> { 1, 1, 0, 0, 0 };
        QTest::newRow("un jour manqué")
            << "1t2 3t1" << 2 << 2 << 1 << 1 << 1 << QList<int> { 1, 1, 0, 0, 0 };
        QTest::newRow("un jour perdu")
            << "1t5 2t4 3p 4t1" << 4 << 3 << 1 << 2 << 1 << QList<int> { 1, 0, 0, 1, 1 };
        // Left in the middle, a day goes on when the window opens again; one row more finds it.
        QTest::newRow("un mot hors de la liste")
            << "1t1 2i 3t1" << 3 << 2 << 1 << 1 << 1 << QList<int> { 2, 0, 0, 0, 0 };
        QTest::newRow("un jour repris")
            << "1t1 2e 2t1" << 2 << 2 << 2 << 2 << 2 << QList<int> { 1, 1, 0, 0, 0 };
        // A day found is played: the same day again takes nothing.
        QTest::newRow("un jour rejoué")
            << "1t1 1t1 1p" << 1 << 1 << 1 << 1 << 1 << QList<int> { 1, 0, 0, 0, 0 };
        // The clock set back to an earlier day neither plays it nor ends the streak.
        QTest::newRow("horloge reculée")
            << "4t1 5t2 3t1 2p" << 2 << 2 << 2 << 2 << 2 << QList<int> { 1, 1, 0, 0, 0 };
    }

    void les_jours_et_les_series()
    {
        QFETCH(QString, script);
        QFETCH(int, jours);
        QFETCH(int, trouves);
        QFETCH(int, serie);
        QFETCH(int, meilleure);
        QFETCH(int, lendemain);
        QFETCH(QList<int>, lignes);
        PageJour page;
        jouer(page, script);
        QCOMPARE(page.jours, jours);
        QCOMPARE(page.trouves, trouves);
        QCOMPARE(page.serie, serie);
        QCOMPARE(page.meilleure_serie, meilleure);
        QCOMPARE(serie_actuelle(page, page.jour + 1), lendemain);
        // Two days later without a word found, the streak is over.
        QCOMPARE(serie_actuelle(page, page.dernier_trouve + 2), 0);
        for (int r = 0; r < 5; ++r)
            QCOMPARE(page.par_ligne[std::size_t(r)], lignes[r]);
        QVERIFY(analyser_resultats_jour(contenu_resultats_jour({ page, {}, {} })));
    }

    void l_etat_du_jour_donne_la_grille_a_montrer()
    {
        PageJour page;
        QCOMPARE(etat_du_jour(page, 3, 5), EtatDuJour::Neuf);
        jouer(page, QStringLiteral("3e"));
        QCOMPARE(etat_du_jour(page, 3, 5), EtatDuJour::EnCours);
        QCOMPARE(page.essais, QStringList { AUTRE });
        QCOMPARE(etat_du_jour(page, 4, 5), EtatDuJour::Neuf);
        QCOMPARE(etat_du_jour(page, 2, 5), EtatDuJour::Passe);
        jouer(page, QStringLiteral("3t2"));
        QCOMPARE(etat_du_jour(page, 3, 5), EtatDuJour::Trouve);
        QCOMPARE(page.essais, (QStringList { AUTRE, AUTRE, MOT }));
        jouer(page, QStringLiteral("4p"));
        QCOMPARE(etat_du_jour(page, 4, 5), EtatDuJour::Perdu);
        QCOMPARE(page.essais.size(), 5);
        QVERIFY(!perdre_du_jour(page, 4, 5));
        jouer(page, QStringLiteral("5i"));
        QCOMPARE(etat_du_jour(page, 5, 5), EtatDuJour::Perdu);
        QCOMPARE(page.essais, QStringList { AUTRE });
        QVERIFY(!proposer_du_jour(page, 5, 5, MOT, true));
        // Not a proposal of the length, or a day before the first: nothing counts.
        QVERIFY(!proposer_du_jour(page, 6, 5, QStringLiteral("TABL"), false));
        QVERIFY(!proposer_du_jour(page, 0, 5, MOT, true));
        QCOMPARE(page.jour, 5);
    }

    void le_fichier_se_relit_pareil()
    {
        const PagesJour pages = pages_jouees();
        QVERIFY(ecrire_resultats_jour(pages));
        const LectureResultatsJour lu = lire_resultats_jour();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(decrire(lu.pages[std::size_t(i)]), decrire(pages[std::size_t(i)]));
        QVERIFY(lire_fichier(FICHIER_RESULTATS_JOUR).contains("essais=TIGRE,TIGRE,TABLE\n"));
        // What a text editor leaves: CR LF.
        QByteArray crlf = contenu_resultats_jour(pages);
        crlf.replace("\n", "\r\n");
        QVERIFY(analyser_resultats_jour(crlf) == pages);
    }

    void un_fichier_abime_ne_se_lit_pas_data()
    {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("apres");
        QTest::newRow("clé inconnue") << QByteArray("jours=") << QByteArray("semaines=");
        QTest::newRow("section inconnue") << QByteArray("[lettres7]") << QByteArray("[lettres8]");
        QTest::newRow("nombre négatif") << QByteArray("jours=4") << QByteArray("jours=-4");
        QTest::newRow("lignes en désaccord") << QByteArray("ligne1=1") << QByteArray("ligne1=2");
        QTest::newRow("série trop longue")
            << QByteArray("meilleure_serie=2") << QByteArray("meilleure_serie=9");
        QTest::newRow("essai trop court")
            << QByteArray("essais=TIGRE,TIGRE,TABLE") << QByteArray("essais=TIGRE,TIGR,TABLE");
        QTest::newRow("essai en minuscules")
            << QByteArray("essais=TIGRE,TIGRE,TABLE") << QByteArray("essais=TIGRE,tigre,TABLE");
        QTest::newRow("trop d'essais")
            << QByteArray("essais=TIGRE,TIGRE,TABLE")
            << QByteArray("essais=A,B,C,D,E,F")
                   .replace("A,B,C,D,E,F", "TIGRE,TIGRE,TIGRE,TIGRE,TIGRE,TABLE");
        QTest::newRow("dernier trouvé après le jour")
            << QByteArray("dernier_trouve=5") << QByteArray("dernier_trouve=6");
        QTest::newRow("perdu un jour trouvé") << QByteArray("perdu=0\nessais=TIGRE,TIGRE,TABLE")
                                              << QByteArray("perdu=1\nessais=TIGRE,TIGRE,TABLE");
        QTest::newRow("perdu ni 0 ni 1") << QByteArray("perdu=0\nessais=TIGRE,TIGRE,TABLE")
                                         << QByteArray("perdu=2\nessais=TIGRE,TIGRE,TABLE");
        QTest::newRow("clé en double")
            << QByteArray("jours=4\n") << QByteArray("jours=4\njours=4\n");
        QTest::newRow("clé manquante") << QByteArray("serie=1\n") << QByteArray();
    }

    void un_fichier_abime_ne_se_lit_pas()
    {
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, apres);
        QByteArray contenu = contenu_resultats_jour(pages_jouees());
        const qsizetype ou = contenu.indexOf(avant);
        QVERIFY2(ou >= 0, avant.constData());
        contenu.replace(ou, avant.size(), apres);
        QVERIFY(!analyser_resultats_jour(contenu));
    }

    // A damaged file is kept aside under its copy name and the counting starts again, with no
    // box; a save that fails is told once.
    void un_fichier_abime_est_garde_de_cote()
    {
        ecrire_fichier(FICHIER_RESULTATS_JOUR, "jours=abîmé\n");
        Etat etat;
        QCOMPARE(resultats_jour(etat)[0].jours, 0);
        noter_proposition_du_jour(etat, 9, 5, MOT, true, boites_);
        QVERIFY(boites_.messages.isEmpty());
        QCOMPARE(lire_fichier(chemin_copie_abimee(1, FICHIER_RESULTATS_JOUR)),
            QByteArray("jours=abîmé\n"));
        const LectureResultatsJour lu = lire_resultats_jour();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        QCOMPARE(lu.pages[0].trouves, 1);
        QCOMPARE(lu.pages[0].dernier_trouve, 9);
    }

    void un_disque_plein_garde_l_ancien_fichier()
    {
        Etat etat;
        noter_proposition_du_jour(etat, 1, 5, MOT, true, boites_);
        const QByteArray avant = lire_fichier(FICHIER_RESULTATS_JOUR);
        {
            const LimiteDeTaille limite(100);
            noter_proposition_du_jour(etat, 2, 5, AUTRE, false, boites_);
            noter_proposition_du_jour(etat, 2, 5, MOT, true, boites_);
            QCOMPARE(lire_fichier(FICHIER_RESULTATS_JOUR), avant);
        }
        QCOMPARE(boites_.messages.size(), 1);
        QCOMPARE(boites_.messages[0].texte, MESSAGE_ECRITURE_RESULTATS_JOUR);
        QCOMPARE(boites_.messages[0].titre, TITRE_ERREUR);
        // The rows waited in memory, and reach the file with the next save.
        noter_proposition_du_jour(etat, 3, 6, QStringLiteral("BALLON"), true, boites_);
        const LectureResultatsJour lu = lire_resultats_jour();
        QCOMPARE(decrire(lu.pages[0]), decrire(resultats_jour(etat)[0]));
        QCOMPARE(lu.pages[0].serie, 2);
        QCOMPARE(lu.pages[0].essais, (QStringList { AUTRE, MOT }));
        QCOMPARE(lu.pages[1].trouves, 1);
        QCOMPARE(boites_.messages.size(), 1);
    }

    // Another copy holds the folder's lock: the rows are counted, written nowhere, told nowhere,
    // and reach the file once the lock is free.
    void sans_le_verrou_les_lignes_attendent()
    {
        Etat etat;
        noter_proposition_du_jour(etat, 1, 5, MOT, true, boites_);
        const QByteArray avant = lire_fichier(FICHIER_RESULTATS_JOUR);
        int rappels = 0;
        etat.enregistrement_differe = [&] { ++rappels; };
        {
            const VerrouDossier autre_copie(FICHIER_RESULTATS_JOUR);
            QVERIFY(autre_copie.tenu());
            noter_proposition_du_jour(etat, 2, 5, AUTRE, false, boites_);
            noter_proposition_du_jour(etat, 2, 5, MOT, true, boites_);
            QCOMPARE(lire_fichier(FICHIER_RESULTATS_JOUR), avant);
            QVERIFY(resultats_jour_attendent_le_verrou(etat));
            QCOMPARE(rappels, 2);
            QVERIFY(reprendre_resultats_jour(etat, boites_, 0));
            QCOMPARE(lire_fichier(FICHIER_RESULTATS_JOUR), avant);
        }
        QCOMPARE(resultats_jour(etat)[0].serie, 2);
        QVERIFY(reprendre_resultats_jour(etat, boites_, 0));
        QVERIFY(!resultats_jour_attendent_le_verrou(etat));
        const LectureResultatsJour lu = lire_resultats_jour();
        QCOMPARE(lu.pages[0].serie, 2);
        QCOMPARE(lu.pages[0].essais, (QStringList { AUTRE, MOT }));
        QVERIFY(boites_.messages.isEmpty());
    }

    // Anne and Bruno play in one folder, each at a length of their own, then both on one day.
    void deux_copies_comptent_toutes_les_deux()
    {
        Etat anne, bruno;
        noter_proposition_du_jour(anne, 1, 5, MOT, true, boites_);
        noter_proposition_du_jour(bruno, 1, 6, QStringLiteral("BALLON"), true, boites_);
        noter_proposition_du_jour(anne, 2, 5, AUTRE, false, boites_);
        noter_proposition_du_jour(bruno, 2, 5, MOT, true, boites_);
        QVERIFY(boites_.messages.isEmpty());
        const LectureResultatsJour lu = lire_resultats_jour();
        QCOMPARE(lu.pages[0].jours, 2);
        QCOMPARE(lu.pages[0].serie, 2);
        QCOMPARE(lu.pages[0].essais, (QStringList { AUTRE, MOT }));
        QCOMPARE(lu.pages[1].trouves, 1);
        // Her own save brought her Bruno's first day, not his last.
        QCOMPARE(resultats_jour(anne)[1].trouves, 1);
        QCOMPARE(resultats_jour(anne)[0].essais, QStringList { AUTRE });
        relire_resultats_jour(anne);
        QCOMPARE(decrire(resultats_jour(anne)[0]), decrire(lu.pages[0]));
        QCOMPARE(decrire(resultats_jour(anne)[1]), decrire(lu.pages[1]));
    }

    // The statistics window's page of le mot du jour, beside the two modes, from the file.
    void la_fenetre_des_statistiques_montre_les_jours()
    {
        PagesJour pages {};
        // Days 36 to 40: found, found, lost, found, found; day 41 begun.
        PageJour& p = pages[0];
        jouer(p, QStringLiteral("36t1 37t3 38p 39t2 40t2 41e"));
        QVERIFY(ecrire_resultats_jour(pages));
        FauxServices faux;
        faux.horloge.date = QDateTime(QDate(2027, 1, 10), QTime(8, 0)); // day 41
        QCOMPARE(numero_du_jour(jour_local(faux.horloge.instant())), 41);
        Etat etat;
        Statistiques* s = Statistiques::montrer(etat, faux.services, nullptr);
        const std::unique_ptr<Statistiques> garde(s);
        QCOMPARE(s->Option6->parentWidget(), s->Cadre2);
        QVERIFY(s->Option4->isChecked());
        const auto legende = [s](const QString& texte) {
            const auto etiquettes = s->findChildren<QLabel*>();
            return std::any_of(etiquettes.begin(), etiquettes.end(),
                [&texte](const QLabel* l) { return l->text() == texte; });
        };
        QVERIFY(legende(QStringLiteral("Parties\njouées")));
        s->Option6->click();
        QVERIFY(s->du_jour());
        QVERIFY(legende(QStringLiteral("Jours\njoués")));
        QVERIFY(!legende(QStringLiteral("Parties\njouées")));
        QCOMPARE(s->Parties->text(), QStringLiteral("6"));
        QCOMPARE(s->Trouves->text(), QStringLiteral("4"));
        QCOMPARE(s->Perdus->text(), QStringLiteral("1")); // day 41 is not over
        QCOMPARE(s->Part->text(), QStringLiteral("80 %"));
        QCOMPARE(s->MeilleureSerie->text(), QStringLiteral("2"));
        QCOMPARE(s->Serie->text(), QStringLiteral("Série en cours : 2 jours trouvés d'affilée."));
        QCOMPARE(s->Graphique->barres(), (QList<qint64> { 1, 2, 1, 0, 0 }));
        QVERIFY(!s->Commande_RAZ->isEnabled());
        // A day later with no word found, the streak is over; at 6 letters nothing was played.
        faux.horloge.date = faux.horloge.date.addDays(2);
        s->afficher();
        QCOMPARE(s->Serie->text(), QStringLiteral("Aucune série en cours."));
        s->Option2->click();
        QCOMPARE(s->Parties->text(), QStringLiteral("0"));
        QCOMPARE(s->Part->text(), QStringLiteral("–"));
        s->Option4->click();
        QVERIFY(legende(QStringLiteral("Parties\njouées")));
        QVERIFY(s->Commande_RAZ->isEnabled());
    }
};

QTEST_MAIN(TestResultatsJour)
#include "test_resultats_jour.moc"
