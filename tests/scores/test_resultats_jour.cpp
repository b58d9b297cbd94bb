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
#include "tests/scores/degats.h"

#include <QDateTime>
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

// The day of the tests of a damaged file: the 40th, that of the file's last row.
constexpr int AUJOURD_HUI = 40;

QString mot_de(int longueur, bool trouve)
{
    static const QStringList mots = { "TABLE", "TIGRE", "BALLON", "CARAFE", "ABRICOT", "BALEINE" };
    return mots[(longueur - 5) * 2 + (trouve ? 0 : 1)];
}

// Days played on one page: {day, row found} (0: lost on the last row), then `en_cours` wrong
// rows of today.
void jouer_les_jours(
    PageJour& page, int longueur, const QList<std::pair<int, int>>& jours, int en_cours = 0)
{
    for (const auto& [numero, trouve_en] : jours) {
        const int lignes = trouve_en > 0 ? trouve_en : longueur;
        for (int r = 1; r <= lignes; ++r)
            proposer_du_jour(
                page, numero, longueur, mot_de(longueur, r == trouve_en), r == trouve_en);
    }
    for (int r = 0; r < en_cours; ++r)
        proposer_du_jour(page, AUJOURD_HUI, longueur, mot_de(longueur, false), false);
}

// Weeks of play: today found at 5 letters, in progress at 6, not yet played at 7.
PagesJour jours_realistes()
{
    PagesJour pages {};
    jouer_les_jours(pages[0], 5,
        { { 30, 2 }, { 31, 1 }, { 32, 3 }, { 33, 0 }, { 34, 2 }, { 35, 1 }, { 37, 4 }, { 38, 2 },
            { 39, 1 }, { 40, 3 } });
    jouer_les_jours(pages[1], 6, { { 38, 1 }, { 39, 0 } }, 2);
    jouer_les_jours(pages[2], 7, { { 34, 2 }, { 35, 5 } });
    return pages;
}

// The pages with the changes written "5 essais= ; 6 perdu=1": a length, a value, its value
// ("essais" a list, "lignes" numbers one a row).
PagesJour avec(PagesJour pages, const QString& changements)
{
    const QStringList noms
        = { "jours", "trouves", "serie", "meilleure", "dernier", "jour", "perdu" };
    for (const QString& changement : changements.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString texte = changement.trimmed();
        PageJour& p = page_jour(pages, texte.left(1).toInt());
        const QString champ = texte.mid(2).section(QLatin1Char('='), 0, 0);
        const QString valeur = texte.section(QLatin1Char('='), 1);
        if (champ == QLatin1String("essais")) {
            p.essais = valeur.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (champ == QLatin1String("lignes")) {
            p.par_ligne = {};
            const QStringList lignes = valeur.split(QLatin1Char(' '));
            for (qsizetype r = 0; r < lignes.size(); ++r)
                p.par_ligne[std::size_t(r)] = lignes[r].toLongLong();
        } else {
            const qint64 n = valeur.toLongLong();
            switch (noms.indexOf(champ)) {
            case 0:
                p.jours = n;
                break;
            case 1:
                p.trouves = n;
                break;
            case 2:
                p.serie = n;
                break;
            case 3:
                p.meilleure_serie = n;
                break;
            case 4:
                p.dernier_trouve = qint32(n);
                break;
            case 5:
                p.jour = qint32(n);
                break;
            case 6:
                p.perdu = n == 1;
                break;
            default:
                qFatal("champ inconnu %s", qPrintable(champ));
            }
        }
    }
    return pages;
}

QString decrire_toutes(const PagesJour& pages)
{
    QStringList texte;
    for (const PageJour& p : pages)
        texte << decrire(p) + QStringLiteral(", perdu %1").arg(p.perdu);
    return texte.join(QLatin1Char('\n'));
}

QString etats_du_jour(const PagesJour& pages, int numero)
{
    const QStringList noms = { "Neuf", "EnCours", "Trouve", "Perdu", "Passe" };
    QStringList etats;
    for (int longueur = 5; longueur <= 7; ++longueur)
        etats << noms[int(etat_du_jour(pages[std::size_t(longueur - 5)], numero, longueur))];
    return etats.join(QLatin1Char(' '));
}

// The file last written on day `numero`, at noon.
void dater(const QString& chemin, int numero)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(PREMIER_JOUR.addDays(numero - 1), QTime(12, 0)),
        QFileDevice::FileModificationTime));
}

} // namespace

Q_DECLARE_METATYPE(PagesJour)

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

    // A damaged file first read by a row played is kept aside under its copy name, told by the
    // save, and the next day counts on; the day of its last write counts as played.
    void un_fichier_abime_est_garde_de_cote()
    {
        ecrire_fichier(FICHIER_RESULTATS_JOUR, "jours=abîmé\n");
        dater(FICHIER_RESULTATS_JOUR, 8);
        Etat etat;
        QCOMPARE(resultats_jour(etat)[0].jours, 1);
        QCOMPARE(resultats_jour(etat)[0].jour, 8);
        noter_proposition_du_jour(etat, 9, 5, MOT, true, boites_);
        QCOMPARE(boites_.messages.size(), 1);
        QCOMPARE(lire_fichier(chemin_copie_abimee(1, FICHIER_RESULTATS_JOUR)),
            QByteArray("jours=abîmé\n"));
        const LectureResultatsJour lu = lire_resultats_jour();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        QCOMPARE(lu.pages[0].trouves, 1);
        QCOMPARE(lu.pages[0].jours, 2);
        QCOMPARE(lu.pages[0].dernier_trouve, 9);
        QCOMPARE(lu.pages[1].jour, 8);
    }

    // Damage of every kind on a real file: what still reads is kept, page by page; a day whose
    // result is lost counts as played, and never plays again; the box says once what was lost
    // and where the damaged bytes are; the next save writes the pages whole.
    void un_fichier_abime_garde_les_jours_joues_data()
    {
        QTest::addColumn<QByteArray>("abime");
        QTest::addColumn<PagesJour>("attendu");
        QTest::addColumn<QString>("etats"); // day 40 at 5, 6 and 7 letters
        QTest::addColumn<QStringList>("dit");
        const PagesJour j = jours_realistes();
        const QByteArray f = contenu_resultats_jour(j);
        const QString tout_relu = QStringLiteral("tous ses résultats ont pu être relus");
        const QString rien = QStringLiteral("aucun de ses résultats n'a pu être relu. Le jour "
                                            "n° 40 compte comme joué à chaque longueur");
        PagesJour perdues {};
        for (PageJour& p : perdues)
            p = avec(PagesJour {}, "5 jours=1; 5 jour=40; 5 perdu=1")[0];
        const QString grille5
            = QStringLiteral("5 lettres : la grille du jour n° 40, qui compte comme joué");

        QTest::newRow("bit dans une clé")
            << bit_inverse(f, "[lettres5]", "essais=", 0, 0x01) << avec(j, "5 essais=")
            << "Trouve EnCours Neuf" << QStringList { grille5 };
        QTest::newRow("bit dans un essai")
            << bit_inverse(f, "[lettres5]", "essais=", 8, 0x20) << avec(j, "5 essais=")
            << "Trouve EnCours Neuf" << QStringList { grille5 };
        QTest::newRow("bit dans le numéro du jour")
            << bit_inverse(f, "[lettres6]", "\njour=40", 6, 0x40) << avec(j, "6 essais=; 6 perdu=1")
            << "Trouve Perdu Neuf"
            << QStringList { QStringLiteral(
                   "6 lettres : le dernier jour joué (le n° 40 compte comme joué)") };
        QTest::newRow("bit dans un nombre qui contredit les lignes")
            << bit_inverse(f, "[lettres5]", "trouves=9", 8, 0x01)
            << avec(j, "5 trouves=0; 5 lignes=0; 5 serie=0; 5 meilleure=0; 5 dernier=0; 5 perdu=1")
            << "Perdu EnCours Neuf"
            << QStringList { QStringLiteral(
                   "5 lettres : les mots trouvés, le graphique des lignes, la série en cours, la "
                   "meilleure série, la fin du jour n° 40, qui compte comme joué") };
        QTest::newRow("bit dans un en-tête") << bit_inverse(f, "", "[lettres6]", 1, 0x01) << j
                                             << "Trouve EnCours Neuf" << QStringList { tout_relu };
        QTest::newRow("coupé dans la dernière page")
            << coupe(f, "[lettres7]", "serie=", 3)
            << avec(j,
                   "7 trouves=0; 7 lignes=0; 7 serie=0; 7 meilleure=0; 7 dernier=0; 7 jour=40; "
                   "7 perdu=1; 7 essais=")
            << "Trouve EnCours Perdu"
            << QStringList { QStringLiteral(
                   "7 lettres : les mots trouvés, le graphique des lignes, la série en cours, la "
                   "meilleure série, le dernier jour joué (le n° 40 compte comme joué)") };
        QTest::newRow("coupé dans une grille")
            << coupe(f, "[lettres6]", "essais=CARAFE", 10)
            << avec(PagesJour { j[0],
                        avec(j,
                            "6 trouves=0; 6 lignes=0; 6 meilleure=0; 6 dernier=0; "
                            "6 perdu=1; 6 essais=")[1],
                        perdues[2] },
                   "")
            << "Trouve Perdu Perdu"
            << QStringList { QStringLiteral(
                                 "6 lettres : les mots trouvés, le graphique des lignes, "
                                 "la meilleure série, la grille du jour n° 40, qui "
                                 "compte comme joué"),
                   QStringLiteral("7 lettres : toute la page (le jour n° 40 compte comme joué)") };
        QTest::newRow("coupé avant la première page") << coupe(f, "", "[lettres5]",
            4) << perdues << "Perdu Perdu Perdu" << QStringList { rien };
        QTest::newRow("le numéro du jour manquant")
            << sans_la_ligne(f, "[lettres5]", "jour=") << avec(j, "5 essais=")
            << "Trouve EnCours Neuf"
            << QStringList { QStringLiteral(
                   "5 lettres : le dernier jour joué (le n° 40 compte comme joué)") };
        QTest::newRow("une ligne du graphique manquante") << sans_la_ligne(f, "[lettres5]",
            "ligne2=") << j << "Trouve EnCours Neuf" << QStringList { tout_relu };
        QByteArray dechets = f;
        dechets.insert(place_de(f, "", "[lettres6]") + 11,
            "\x93\xff\xfe=\x01\n[\xa0\xa1]\njours=\xe9\xe9\n\xc3\xa9\xc3\xa9\n");
        QTest::newRow("des déchets dans une page")
            << dechets << j << "Trouve EnCours Neuf" << QStringList { tout_relu };
        QTest::newRow("des déchets sur les séries")
            << brouille(f, "[lettres6]", "serie=0\nmeilleure", 25, 5) << avec(j, "6 meilleure=0")
            << "Trouve EnCours Neuf"
            << QStringList { QStringLiteral("6 lettres : la série en cours, la meilleure série") };
        QTest::newRow("fichier vide")
            << QByteArray() << perdues << "Perdu Perdu Perdu" << QStringList { rien };
        QTest::newRow("octets au hasard")
            << bruit(3000, 2027) << perdues << "Perdu Perdu Perdu" << QStringList { rien };
    }

    void un_fichier_abime_garde_les_jours_joues()
    {
        QFETCH(QByteArray, abime);
        QFETCH(PagesJour, attendu);
        QFETCH(QString, etats);
        QFETCH(QStringList, dit);
        QCOMPARE(
            etats_du_jour(jours_realistes(), AUJOURD_HUI), QStringLiteral("Trouve EnCours Neuf"));
        QVERIFY(!analyser_resultats_jour(abime));
        ecrire_fichier(FICHIER_RESULTATS_JOUR, abime);
        dater(FICHIER_RESULTATS_JOUR, AUJOURD_HUI);
        Etat etat;
        relire_resultats_jour(etat, boites_);
        QCOMPARE(decrire_toutes(resultats_jour(etat)), decrire_toutes(attendu));
        QCOMPARE(etats_du_jour(resultats_jour(etat), AUJOURD_HUI), etats);

        // A day played takes no row more, the other days stay as they were.
        for (int longueur = 5; longueur <= 7; ++longueur) {
            const EtatDuJour avant
                = etat_du_jour(page_jour(resultats_jour(etat), longueur), AUJOURD_HUI, longueur);
            if (avant != EtatDuJour::Trouve && avant != EtatDuJour::Perdu)
                continue;
            noter_proposition_du_jour(
                etat, AUJOURD_HUI, longueur, mot_de(longueur, true), true, boites_);
        }
        QCOMPARE(decrire_toutes(resultats_jour(etat)), decrire_toutes(attendu));

        // Told once, in the words of the other boxes, with the copy's name.
        relire_resultats_jour(etat, boites_);
        QCOMPARE(boites_.messages.size(), 1);
        const QString& texte = boites_.messages[0].texte;
        QCOMPARE(boites_.messages[0].titre, TITRE_ERREUR);
        QVERIFY2(texte.startsWith(QStringLiteral(
                     "Le fichier des résultats du mot du jour 'mot-du-jour.ini' est abîmé")),
            qPrintable(texte));
        for (const QString& morceau : dit)
            QVERIFY2(texte.contains(morceau), qPrintable(texte + QStringLiteral("\n≠ ") + morceau));
        QVERIFY2(
            texte.contains(QStringLiteral("copié sous 'mot-du-jour.ini.bak'")), qPrintable(texte));
        QCOMPARE(lire_fichier(QStringLiteral("mot-du-jour.ini.bak")), abime);

        // The next save writes the pages whole; the next run reads the same days played.
        QVERIFY(enregistrer_resultats_jour(etat, boites_));
        QCOMPARE(lire_fichier(FICHIER_RESULTATS_JOUR), contenu_resultats_jour(attendu));
        QCOMPARE(lire_fichier(QStringLiteral("mot-du-jour.ini.bak")), abime);
        Etat suivant;
        relire_resultats_jour(suivant, boites_);
        QCOMPARE(etats_du_jour(resultats_jour(suivant), AUJOURD_HUI), etats);
        QCOMPARE(boites_.messages.size(), 1);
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
        relire_resultats_jour(anne, boites_);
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
