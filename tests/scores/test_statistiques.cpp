// SPDX-License-Identifier: GPL-3.0-or-later
// The play statistics: the counting rules, their file, whole games counted, and their window.
#include "commun/journal.h"
#include "scores/fenetre_statistiques.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "scores/statistiques.h"
#include "settings/form4.h"
#include "settings/options.h"
#include "settings/preferences.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/scores/degats.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QStringList MOTS5 = { QStringLiteral("TABLE"), QStringLiteral("SABLE") };
const QStringList MOTS6 = { QStringLiteral("BALLON"), QStringLiteral("CARAFE") };
const QStringList MOTS7 = { QStringLiteral("ABRICOT"), QStringLiteral("BALEINE") };

// A page written as the tests read it: parties, trouves, perdus, serie, meilleure, rows 1 to 7.
PageStatistiques page(qint64 parties, qint64 trouves, qint64 perdus, qint64 serie, qint64 meilleure,
    std::array<qint64, 7> lignes = {})
{
    return { parties, trouves, perdus, serie, meilleure, lignes };
}

QString decrire(const PageStatistiques& p)
{
    QStringList lignes;
    for (qint64 n : p.par_ligne)
        lignes << QString::number(n);
    return QStringLiteral("parties %1, trouvés %2, perdus %3, série %4, meilleure %5, lignes %6")
        .arg(p.parties)
        .arg(p.trouves)
        .arg(p.perdus)
        .arg(p.serie)
        .arg(p.meilleure_serie)
        .arg(lignes.join(QLatin1Char(' ')));
}

// A valid file with something on every page, for the damaged variants to start from.
QByteArray fichier_valide()
{
    PagesStatistiques s {};
    for (int i = 0; i < 6; ++i)
        s[std::size_t(i)] = page(3 + i, 5, 2, 1, 4, { 2, 1, 1, 1, 0, 0, 0 });
    return contenu_statistiques(s);
}

// A file as a player's months leave it, every page different, one never played.
PagesStatistiques pages_realistes()
{
    return { page(12, 61, 4, 7, 23, { 10, 20, 15, 9, 7 }),
        page(3, 25, 2, 0, 11, { 1, 5, 9, 6, 3, 1 }), page(0, 0, 0, 0, 0),
        page(8, 30, 8, 0, 9, { 2, 8, 10, 6, 4 }), page(1, 4, 1, 0, 4, { 0, 1, 2, 1, 0, 0 }),
        page(2, 3, 2, 0, 2, { 0, 0, 1, 1, 1, 0, 0 }) };
}

// The pages with the changes written "r6 perdus=0 ; s7 lignes=0 0 0": a page (r5 to s7 for
// the two modes and three lengths), a count, its value.
PagesStatistiques avec(PagesStatistiques pages, const QString& changements)
{
    const QStringList noms = { "r5", "r6", "r7", "s5", "s6", "s7" };
    for (const QString& changement : changements.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList mots = changement.trimmed().split(QLatin1Char(' '));
        PageStatistiques& p = pages[std::size_t(noms.indexOf(mots[0]))];
        const QStringList valeur = changement.section(QLatin1Char('='), 1).split(QLatin1Char(' '));
        const QString champ = mots[1].section(QLatin1Char('='), 0, 0);
        qint64* const champs[]
            = { &p.parties, &p.trouves, &p.perdus, &p.serie, &p.meilleure_serie };
        const QStringList noms_champs = { "parties", "trouves", "perdus", "serie", "meilleure" };
        if (champ == QLatin1String("lignes")) {
            p.par_ligne = {};
            for (qsizetype r = 0; r < valeur.size(); ++r)
                p.par_ligne[std::size_t(r)] = valeur[r].toLongLong();
        } else {
            *champs[noms_champs.indexOf(champ)] = valeur[0].toLongLong();
        }
    }
    return pages;
}

QString decrire_toutes(const PagesStatistiques& pages)
{
    QStringList texte;
    for (const PageStatistiques& p : pages)
        texte << decrire(p);
    return texte.join(QStringLiteral("\n"));
}

} // namespace

Q_DECLARE_METATYPE(PageStatistiques)
Q_DECLARE_METATYPE(PagesStatistiques)

class TestStatistiques : public TestDuJeu
{
    Q_OBJECT

    // Sounds off throughout: the rows take no time.
    void nouvel_etat()
    {
        TestDuJeu::nouvel_etat();
        etat_->sons_off = -1;
    }

    Jeu* ouvrir(int L, bool sans_faute)
    {
        return TestDuJeu::ouvrir(L, sans_faute ? QStringLiteral("sans_faute") : QString());
    }

    QString autre_mot(const QStringList& liste) const
    {
        return liste[0] == etat_->mot_cherche ? liste[1] : liste[0];
    }

    // Plays a script: "t2" finds the word after 2 wrong rows, "p" loses it, "x" one wrong row,
    // then "menu", "fermer" or "quitter" leave the game; "fin" closes its score window.
    void jouer(const QStringList& liste, const QString& script)
    {
        const auto pas = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& p : pas) {
            if (p.startsWith(QLatin1Char('t'))) {
                for (int r = 0; r < p.mid(1).toInt(); ++r)
                    taper(autre_mot(liste));
                taper(etat_->mot_cherche);
            } else if (p == QLatin1String("p")) {
                for (qsizetype r = 0; r < jeu_->Text1.size(); ++r)
                    taper(autre_mot(liste));
            } else if (p == QLatin1String("x")) {
                taper(autre_mot(liste));
            } else if (p == QLatin1String("menu")) {
                jeu_->mnu_mnu->trigger();
            } else if (p == QLatin1String("fermer")) {
                jeu_->close();
            } else if (p == QLatin1String("quitter")) {
                jeu_->Mnu_quitter->trigger();
                delete jeu_;
            } else if (p == QLatin1String("fin")) {
                QWidget* score = fenetre_visible<Form2>();
                if (!score)
                    score = fenetre_visible<Form5>();
                QVERIFY2(score, "la partie devait être finie");
                score->close();
            }
        }
        const QStringList sorties = { "menu", "fermer", "quitter", "fin" };
        if (!pas.isEmpty() && sorties.contains(pas.last())) {
            jeter_les_fenetres_fermees();
            QTRY_VERIFY(jeu_.isNull());
        }
    }

private slots:
    void init()
    {
        monter({ { 5, MOTS5 }, { 6, MOTS6 }, { 7, MOTS7 } });
        etat_->sons_off = -1;
    }

    void cleanup()
    {
        delete jeu_;
        const auto fenetres = QApplication::topLevelWidgets();
        for (QWidget* f : fenetres)
            if (f != menu_.get())
                f->close();
        jeter_les_fenetres_fermees();
        demonter();
        faux_.reset();
        dossier_.reset();
    }

    // The rules as a sequence of events: "L" a row proposed, "T3" a word found in row 3, "P" a
    // word lost, "Q" the game left, "N" a new game.
    void les_regles_de_comptage_data()
    {
        QTest::addColumn<QString>("evenements");
        QTest::addColumn<PageStatistiques>("attendu");
        QTest::newRow("un mot en première ligne") << "L T1" << page(1, 1, 0, 1, 1, { 1 });
        QTest::newRow("un mot perdu coupe la série")
            << "L T2 L T1 L P L T3" << page(1, 3, 1, 1, 2, { 1, 1, 1 });
        QTest::newRow("quitter au milieu d'un mot coupe la série")
            << "L T1 L T1 L Q" << page(1, 2, 0, 0, 2, { 2 });
        QTest::newRow("quitter entre deux mots garde la série")
            << "L T1 Q N L T2" << page(2, 2, 0, 2, 2, { 1, 1 });
        QTest::newRow("la série passe d'une partie à l'autre")
            << "L T1 N L T7 N L T1" << page(3, 3, 0, 3, 3, { 2, 0, 0, 0, 0, 0, 1 });
        QTest::newRow("une partie sans ligne ne compte pas") << "Q N Q N" << page(0, 0, 0, 0, 0);
        QTest::newRow("quitter au milieu du premier mot compte la partie")
            << "L L Q" << page(1, 0, 0, 0, 0);
        QTest::newRow("une partie ne compte qu'une fois")
            << "L T1 L P L Q Q" << page(1, 1, 1, 0, 1, { 1 });
        QTest::newRow("la meilleure série reste après une perte")
            << "L T1 L T2 L T3 L P L T1" << page(1, 4, 1, 1, 3, { 2, 1, 1 });
        QTest::newRow("une page remise à zéro en pleine partie la compte de nouveau")
            << "L T1 Z L T2 L T3" << page(1, 2, 0, 2, 2, { 0, 1, 1 });
    }

    void les_regles_de_comptage()
    {
        QFETCH(QString, evenements);
        QFETCH(PageStatistiques, attendu);
        PageStatistiques p;
        PartieSuivie partie;
        for (const QString& e : evenements.split(QLatin1Char(' '))) {
            if (e == QLatin1String("L"))
                compter_ligne_proposee(partie);
            else if (e.startsWith(QLatin1Char('T')))
                compter_mot_trouve(p, partie, e.mid(1).toInt());
            else if (e == QLatin1String("P"))
                compter_mot_perdu(p, partie);
            else if (e == QLatin1String("Q"))
                compter_partie_quittee(p, partie);
            else if (e == QLatin1String("N"))
                partie = PartieSuivie {};
            else if (e == QLatin1String("Z")) // the page cleared from the window
                p = PageStatistiques {};
        }
        QCOMPARE(decrire(p), decrire(attendu));
    }

    // A page at the largest count the file holds counts no further: what the game writes must
    // still read back, or the next start would take the file for damaged and start from zero.
    void une_page_pleine_ne_compte_plus()
    {
        PagesStatistiques s {};
        s[0] = page(COMPTE_MAX, COMPTE_MAX - 1, 1, 2, 3, { COMPTE_MAX - 1 });
        const PageStatistiques pleine = s[0];
        PartieSuivie partie;
        compter_ligne_proposee(partie);
        compter_mot_trouve(s[0], partie, 2);
        compter_mot_perdu(s[0], partie);
        compter_ligne_proposee(partie);
        QVERIFY(!compter_partie_quittee(s[0], partie));
        QCOMPARE(decrire(s[0]), decrire(pleine));
        const auto relues = analyser_statistiques(contenu_statistiques(s));
        QVERIFY(relues);
        QCOMPARE(decrire((*relues)[0]), decrire(pleine));

        // One below: the word is counted, and the file still reads.
        s[0] = page(5, COMPTE_MAX - 2, 0, 1, 1, { COMPTE_MAX - 2 });
        compter_ligne_proposee(partie);
        compter_mot_trouve(s[0], partie, 1);
        QCOMPARE(s[0].trouves, COMPTE_MAX - 1);
        QVERIFY(analyser_statistiques(contenu_statistiques(s)));
    }

    void la_part_des_mots_trouves_data()
    {
        QTest::addColumn<qint64>("trouves");
        QTest::addColumn<qint64>("perdus");
        QTest::addColumn<int>("part"); // -1: no word yet
        QTest::newRow("aucun mot") << qint64(0) << qint64(0) << -1;
        QTest::newRow("tous trouvés") << qint64(4) << qint64(0) << 100;
        QTest::newRow("tous perdus") << qint64(0) << qint64(3) << 0;
        QTest::newRow("deux sur trois, arrondi") << qint64(2) << qint64(1) << 67;
        QTest::newRow("moitié") << qint64(1) << qint64(1) << 50;
        QTest::newRow("99,5 % ne montre pas 100") << qint64(199) << qint64(1) << 99;
        QTest::newRow("0,1 % ne montre pas 0") << qint64(1) << qint64(999) << 1;
        // The largest counts the file holds: a hand-edited file must not overflow the share.
        QTest::newRow("très grands nombres")
            << qint64(999999999999999999) << qint64(999999999999999999) << 50;
    }

    void la_part_des_mots_trouves()
    {
        QFETCH(qint64, trouves);
        QFETCH(qint64, perdus);
        QFETCH(int, part);
        const auto calculee = part_trouvee(page(1, trouves, perdus, 0, 0));
        QCOMPARE(calculee.value_or(-1), part);
    }

    // What the game writes it reads back, whatever the counts (the seed is printed).
    void le_fichier_se_relit_pareil()
    {
        const quint32 graine = QRandomGenerator::global()->generate();
        qInfo("graine %u", graine);
        QRandomGenerator hasard(graine);
        for (int essai = 0; essai < 50; ++essai) {
            PagesStatistiques s {};
            for (int i = 0; i < 6; ++i) {
                PageStatistiques& p = s[std::size_t(i)];
                for (int r = 0; r < 5 + i % 3; ++r)
                    p.par_ligne[std::size_t(r)] = hasard.bounded(essai < 25 ? 10 : 1000000);
                for (qint64 n : p.par_ligne)
                    p.trouves += n;
                p.meilleure_serie = p.trouves ? hasard.bounded(p.trouves + 1) : 0;
                p.serie = p.meilleure_serie ? hasard.bounded(p.meilleure_serie + 1) : 0;
                p.perdus = hasard.bounded(1000);
                p.parties = hasard.bounded(1000);
            }
            const QByteArray texte = contenu_statistiques(s);
            const auto relu = analyser_statistiques(texte);
            QVERIFY2(relu.has_value(), texte.constData());
            for (int i = 0; i < 6; ++i)
                QCOMPARE(decrire((*relu)[std::size_t(i)]), decrire(s[std::size_t(i)]));
        }
        // A file touched by hand: a mark of UTF-8, CR LF, blanks, comments, sections reordered.
        QByteArray main = fichier_valide();
        const auto attendu = analyser_statistiques(main);
        QVERIFY(attendu);
        const qsizetype sept = main.indexOf("[rapide7]");
        main = main.mid(sept) + "\n; commentaire\n\n" + main.left(sept);
        main.replace("\n", "  \r\n").replace("parties=", " parties = ");
        const auto relu = analyser_statistiques("\xEF\xBB\xBF" + main);
        QVERIFY(relu);
        QVERIFY(*relu == *attendu);
        // CR alone, as some editors end lines, reads like LF, and so does a mix.
        for (const char* fin : { "\r", "\n\r" }) {
            QByteArray cr = fichier_valide();
            cr.replace("\n", fin);
            const auto lu_cr = analyser_statistiques(cr);
            QVERIFY2(lu_cr, qPrintable(QByteArray(fin).toPercentEncoding()));
            QVERIFY(*lu_cr == *attendu);
        }
    }

    void un_fichier_abime_ne_se_lit_pas_data()
    {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("apres");
        QTest::newRow("ligne illisible") << QByteArray("perdus=2") << QByteArray("perdus 2");
        QTest::newRow("nombre négatif") << QByteArray("perdus=2") << QByteArray("perdus=-2");
        QTest::newRow("nombre à virgule") << QByteArray("perdus=2") << QByteArray("perdus=2.5");
        QTest::newRow("nombre vide") << QByteArray("perdus=2") << QByteArray("perdus=");
        QTest::newRow("nombre trop grand")
            << QByteArray("perdus=2") << QByteArray("perdus=99999999999999999999");
        QTest::newRow("clé inconnue") << QByteArray("perdus=2") << QByteArray("perdu=2");
        QTest::newRow("clé en double")
            << QByteArray("perdus=2") << QByteArray("perdus=2\nperdus=2");
        QTest::newRow("clé manquante") << QByteArray("perdus=2\n") << QByteArray();
        QTest::newRow("section inconnue") << QByteArray("[rapide6]") << QByteArray("[rapide8]");
        QTest::newRow("clé avant toute section")
            << QByteArray("[rapide5]") << QByteArray("serie=0\n[rapide5]");
        QTest::newRow("les lignes ne font pas les mots trouvés")
            << QByteArray("ligne1=2") << QByteArray("ligne1=3");
        QTest::newRow("meilleure série plus longue que les mots")
            << QByteArray("meilleure_serie=4") << QByteArray("meilleure_serie=6");
        QTest::newRow("série plus longue que la meilleure")
            << QByteArray("serie=1") << QByteArray("serie=5");
        QTest::newRow("sixième ligne pour des mots de cinq")
            << QByteArray("ligne5=0\n[rapide6]") << QByteArray("ligne5=0\nligne6=0\n[rapide6]");
        QTest::newRow("fichier coupé") << QByteArray("ligne7=0\n") << QByteArray("lign");
    }

    void un_fichier_abime_ne_se_lit_pas()
    {
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, apres);
        QByteArray texte = fichier_valide();
        QVERIFY(analyser_statistiques(texte)); // the fault is the change, not the start
        const qsizetype ou = texte.lastIndexOf(avant);
        QVERIFY(ou >= 0);
        texte.replace(ou, avant.size(), apres);
        QVERIFY(!analyser_statistiques(texte));
        ecrire_fichier(FICHIER_STATISTIQUES, texte);
        QCOMPARE(int(lire_statistiques().etat), int(EtatFichier::Abime));
    }

    // A missing file is no damage: zeros and no copy (an empty one is damage, which the game
    // never leaves); a damaged one goes aside before the first save, under a name of its own
    // each time, never over an older copy.
    void un_fichier_abime_est_garde_de_cote()
    {
        QCOMPARE(int(lire_statistiques().etat), int(EtatFichier::Absent));
        PagesStatistiques s {};
        s[0] = page(1, 1, 0, 1, 1, { 1 });
        QVERIFY(ecrire_statistiques(s));
        QCOMPARE(noms_du_dossier().filter(QStringLiteral(".bak")), QStringList());

        QStringList copies;
        for (int numero = 1; numero <= COPIES_ABIMEES_MAX; ++numero) {
            const QByteArray abime = "trouves=" + QByteArray::number(numero) + "\n";
            ecrire_fichier(FICHIER_STATISTIQUES, abime);
            QVERIFY(ecrire_statistiques(s));
            QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), contenu_statistiques(s));
            const QString copie = chemin_copie_statistiques(numero);
            QCOMPARE(lire_fichier(copie), abime);
            copies << copie;
            // The same damage again (a save that failed after its copy) is not copied twice.
            if (numero == 1) {
                ecrire_fichier(FICHIER_STATISTIQUES, abime);
                QVERIFY(ecrire_statistiques(s));
            }
        }
        QCOMPARE(copies.first(), QStringLiteral("statistiques.ini.bak"));
        QCOMPARE(noms_du_dossier().filter(QStringLiteral(".bak")).size(), COPIES_ABIMEES_MAX);
        // Every name taken: the damaged file stays rather than be lost.
        ecrire_fichier(FICHIER_STATISTIQUES, "abîmé une fois de plus");
        QVERIFY(!ecrire_statistiques(s));
        QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), QByteArray("abîmé une fois de plus"));
        QCOMPARE(lire_fichier(copies.first()), QByteArray("trouves=1\n"));
    }

    // Damage of every kind on a real file: what still reads is kept, page by page and count by
    // count; the box says once what was lost and where the damaged bytes are; the next save
    // writes the pages whole.
    void un_fichier_abime_garde_ce_qui_se_lit_data()
    {
        QTest::addColumn<QByteArray>("abime");
        QTest::addColumn<PagesStatistiques>("attendu");
        QTest::addColumn<QStringList>("dit");
        const QByteArray f = contenu_statistiques(pages_realistes());
        const PagesStatistiques r = pages_realistes();
        const QString tout_relu = QStringLiteral("tous ses comptes ont pu être relus");
        const auto ligne = [](const char* page, const char* pertes) {
            return QString::fromUtf8(page) + QStringLiteral(" : ") + QString::fromUtf8(pertes);
        };
        const QString rien = QStringLiteral("aucun de ses comptes n'a pu être relu");

        QTest::newRow("bit dans une clé")
            << bit_inverse(f, "[rapide6]", "perdus=", 0, 0x01) << avec(r, "r6 perdus=0")
            << QStringList { ligne("« Le plus rapide », 6 lettres", "les mots perdus") };
        QTest::newRow("bit dans la clé d'une ligne, que les autres redonnent") << bit_inverse(
            f, "[sans_faute5]", "ligne3=", 4, 0x01) << r << QStringList { tout_relu };
        QTest::newRow("bit dans un nombre qui ne se lit plus")
            << bit_inverse(f, "[rapide5]", "\nserie=7", 7, 0x40) << avec(r, "r5 serie=0")
            << QStringList { ligne("« Le plus rapide », 5 lettres", "la série en cours") };
        QTest::newRow("bit dans un nombre qui contredit les lignes")
            << bit_inverse(f, "[rapide5]", "trouves=61", 8, 0x01)
            << avec(r, "r5 trouves=0; r5 lignes=0; r5 serie=0; r5 meilleure=0")
            << QStringList { ligne("« Le plus rapide », 5 lettres",
                   "les mots trouvés, le graphique des lignes, la série en cours, la meilleure "
                   "série") };
        QTest::newRow("bit dans un en-tête")
            << bit_inverse(f, "", "[rapide6]", 1, 0x20) << r << QStringList { tout_relu };
        QTest::newRow("bit dans le dernier en-tête")
            << bit_inverse(f, "", "[sans_faute7]", 5, 0x01) << r << QStringList { tout_relu };
        QTest::newRow("bit dans un signe égal")
            << bit_inverse(f, "[rapide6]", "parties=", 7, 0x01) << avec(r, "r6 parties=0")
            << QStringList { ligne("« Le plus rapide », 6 lettres", "les parties jouées") };
        QTest::newRow("bit dans une fin de ligne")
            << bit_inverse(f, "[sans_faute5]", "perdus=8\n", 8, 0x01)
            << avec(r, "s5 perdus=0; s5 serie=0")
            << QStringList { ligne(
                   "« Le sans faute », 5 lettres", "les mots perdus, la série en cours") };
        QTest::newRow("bit dans le commentaire")
            << bit_inverse(f, "", "# Statistiques", 0, 0x01) << r << QStringList { tout_relu };
        QTest::newRow("coupé au milieu d'une page")
            << coupe(f, "[sans_faute6]", "trouves=", 4)
            << avec(r,
                   "s6 trouves=0; s6 perdus=0; s6 lignes=0; s6 meilleure=0; s7 parties=0; "
                   "s7 trouves=0; s7 perdus=0; s7 lignes=0; s7 meilleure=0")
            << QStringList { ligne("« Le sans faute », 6 lettres",
                                 "les mots trouvés, les mots perdus, le graphique des lignes, la "
                                 "série en cours, la meilleure série"),
                   ligne("« Le sans faute », 7 lettres", "toute la page") };
        QTest::newRow("coupé dans un nombre")
            << coupe(f, "[rapide5]", "ligne2=20", 8)
            << avec(PagesStatistiques {}, "r5 parties=12; r5 perdus=4")
            << QStringList { ligne("« Le plus rapide », 5 lettres",
                                 "les mots trouvés, le graphique des lignes, la série en cours, "
                                 "la meilleure série"),
                   ligne("« Le plus rapide », 6 lettres", "toute la page"),
                   ligne("« Le sans faute », 7 lettres", "toute la page") };
        QTest::newRow("coupé après un en-tête")
            << coupe(f, "", "[rapide7]", 10) << PagesStatistiques { r[0], r[1] }
            << QStringList { ligne("« Le plus rapide », 7 lettres", "toute la page"),
                   ligne("« Le sans faute », 5 lettres", "toute la page") };
        QTest::newRow("coupé avant la première page")
            << coupe(f, "", "[rapide5]", 3) << PagesStatistiques {} << QStringList { rien };
        QTest::newRow("un en-tête manquant")
            << sans_la_ligne(f, "", "[sans_faute5]") << r << QStringList { tout_relu };
        QTest::newRow("une ligne du graphique manquante")
            << sans_la_ligne(f, "[sans_faute5]", "ligne4=") << r << QStringList { tout_relu };
        QTest::newRow("les mots trouvés manquants")
            << sans_la_ligne(f, "[rapide6]", "trouves=") << r << QStringList { tout_relu };
        QTest::newRow("la meilleure série manquante")
            << sans_la_ligne(f, "[rapide5]", "meilleure_serie=") << avec(r, "r5 meilleure=7")
            << QStringList { ligne("« Le plus rapide », 5 lettres", "la meilleure série") };
        QByteArray dechets = f;
        dechets.insert(place_de(f, "", "[rapide6]") + 10,
            "\x93\xff\xfe=\x01\n[\xa0\xa1]\nperdus=\xe9\xe9\n\xc3\xa9\xc3\xa9\n");
        QTest::newRow("des déchets dans une page") << dechets << r << QStringList { tout_relu };
        QTest::newRow("des déchets sur deux valeurs")
            << brouille(f, "[rapide6]", "perdus=", 16, 7) << avec(r, "r6 perdus=0; r6 serie=0")
            << QStringList { ligne(
                   "« Le plus rapide », 6 lettres", "les mots perdus, la série en cours") };
        QTest::newRow("fichier vide")
            << QByteArray() << PagesStatistiques {} << QStringList { rien };
        QTest::newRow("octets au hasard")
            << bruit(3000, 2027) << PagesStatistiques {} << QStringList { rien };
    }

    void un_fichier_abime_garde_ce_qui_se_lit()
    {
        QFETCH(QByteArray, abime);
        QFETCH(PagesStatistiques, attendu);
        QFETCH(QStringList, dit);
        QVERIFY(!analyser_statistiques(abime));
        ecrire_fichier(FICHIER_STATISTIQUES, abime);
        Etat etat;
        FaussesBoites boites;
        relire_statistiques(etat, boites);
        QCOMPARE(decrire_toutes(etat.statistiques), decrire_toutes(attendu));

        // Told once, in the words of the other boxes, with the copy's name.
        relire_statistiques(etat, boites);
        QCOMPARE(boites.messages.size(), 1);
        const QString& texte = boites.messages[0].texte;
        QCOMPARE(boites.messages[0].titre, TITRE_ERREUR);
        QVERIFY2(texte.startsWith(
                     QStringLiteral("Le fichier des statistiques 'statistiques.ini' est abîmé")),
            qPrintable(texte));
        for (const QString& morceau : dit)
            QVERIFY2(texte.contains(morceau), qPrintable(texte + QStringLiteral("\n≠ ") + morceau));
        QVERIFY2(
            texte.contains(QStringLiteral("copié sous 'statistiques.ini.bak'")), qPrintable(texte));
        QCOMPARE(lire_fichier(QStringLiteral("statistiques.ini.bak")), abime);

        // The next save writes what was kept, whole, and says nothing more.
        QVERIFY(enregistrer_statistiques(etat, boites, true));
        QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), contenu_statistiques(attendu));
        QCOMPARE(boites.messages.size(), 1);
        QCOMPARE(lire_fichier(QStringLiteral("statistiques.ini.bak")), abime);
        QCOMPARE(noms_du_dossier().filter(QStringLiteral(".bak")).size(), 1);
    }

    void un_fichier_illisible_n_est_pas_remplace()
    {
        if (geteuid() == 0)
            QSKIP("root lit tout fichier");
        ecrire_fichier(FICHIER_STATISTIQUES, fichier_valide());
        QFile::setPermissions(FICHIER_STATISTIQUES, QFileDevice::WriteOwner);
        QCOMPARE(int(lire_statistiques().etat), int(EtatFichier::Illisible));
        QVERIFY(!ecrire_statistiques(PagesStatistiques {}));
        QFile::setPermissions(
            FICHIER_STATISTIQUES, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), fichier_valide());
    }

    // Whole games with the fakes: the page of their mode and length, on file after every word,
    // and read back by the next run.
    void des_parties_entieres_sont_comptees_data()
    {
        QTest::addColumn<bool>("sans_faute");
        QTest::addColumn<int>("L");
        QTest::addColumn<QString>("script");
        QTest::addColumn<PageStatistiques>("attendu");
        QTest::newRow("le plus rapide, dix mots et une perte")
            << false << 5 << "t0 t1 t0 t2 p t0 t0 t0 t0 t0 t0 fin"
            << page(1, 10, 1, 6, 6, { 8, 1, 1 });
        QTest::newRow("le sans faute, jusqu'au premier mot perdu")
            << true << 6 << "t0 t2 t5 p fin" << page(1, 3, 1, 0, 3, { 1, 0, 1, 0, 0, 1 });
        QTest::newRow("retour au menu au milieu d'un mot")
            << false << 5 << "t0 t0 x menu" << page(1, 2, 0, 0, 2, { 2 });
        QTest::newRow("fermée entre deux mots")
            << true << 5 << "t0 t1 fermer" << page(1, 2, 0, 2, 2, { 1, 1 });
        QTest::newRow("fermée au milieu d'un mot")
            << true << 7 << "t0 x fermer" << page(1, 1, 0, 0, 1, { 1 });
        QTest::newRow("quitter au milieu du premier mot")
            << false << 7 << "x x quitter" << page(1, 0, 0, 0, 0);
    }

    void des_parties_entieres_sont_comptees()
    {
        QFETCH(bool, sans_faute);
        QFETCH(int, L);
        QFETCH(QString, script);
        QFETCH(PageStatistiques, attendu);
        const QStringList& liste = L == 7 ? MOTS7 : L == 6 ? MOTS6 : MOTS5;
        ouvrir(L, sans_faute);
        jouer(liste, script);
        QVERIFY(faux_->boites.messages.isEmpty());

        PagesStatistiques toutes {};
        page_statistiques(toutes, sans_faute, L) = attendu;
        for (int i = 0; i < 6; ++i)
            QCOMPARE(decrire(etat_->statistiques[std::size_t(i)]), decrire(toutes[std::size_t(i)]));
        QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), contenu_statistiques(toutes));

        // The next run reads them back and counts on from there.
        nouvel_etat();
        QCOMPARE(decrire(page_statistiques(statistiques(*etat_), sans_faute, L)), decrire(attendu));
        ouvrir(L, sans_faute);
        jouer(liste, "t0 menu");
        const PageStatistiques& apres = page_statistiques(etat_->statistiques, sans_faute, L);
        QCOMPARE(apres.parties, attendu.parties + 1);
        QCOMPARE(apres.par_ligne[0], attendu.par_ligne[0] + 1);
        QCOMPARE(apres.serie, attendu.serie + 1);
        QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), contenu_statistiques(etat_->statistiques));
    }

    void une_partie_sans_ligne_n_ecrit_rien()
    {
        ouvrir(5, true);
        jouer(MOTS5, "fermer");
        QVERIFY(!QFile::exists(FICHIER_STATISTIQUES));
    }

    // Each word is on file as soon as it is counted: a program killed during the next one loses
    // only that one.
    void chaque_mot_est_sur_le_disque_aussitot()
    {
        ouvrir(5, false);
        for (int mot = 1; mot <= 3; ++mot) {
            jouer(MOTS5, "x");
            jouer(MOTS5, "t0");
            const auto lu = lire_statistiques();
            QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
            QCOMPARE(decrire(lu.statistiques[0]), decrire(page(1, mot, 0, mot, mot, { 0, mot })));
        }
    }

    // First read by the game's first word: the box comes once, and the counts go on from what
    // still read.
    void un_fichier_abime_en_partie_garde_ce_qui_se_lit()
    {
        const QByteArray abime = fichier_valide().replace("perdus=2", "perdus=-1");
        ecrire_fichier(FICHIER_STATISTIQUES, abime);
        ouvrir(5, false);
        jouer(MOTS5, "t0 t0 menu");
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].titre, TITRE_ERREUR);
        QVERIFY(faux_->boites.messages[0].texte.contains(
            QStringLiteral("« Le sans faute », 7 lettres : les mots perdus")));
        QCOMPARE(lire_fichier(chemin_copie_statistiques(1)), abime);
        const auto lu = lire_statistiques();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        QCOMPARE(decrire(lu.statistiques[0]), decrire(page(4, 7, 0, 3, 4, { 4, 1, 1, 1 })));
        QCOMPARE(decrire(lu.statistiques[5]), decrire(page(8, 5, 0, 1, 4, { 2, 1, 1, 1 })));
    }

    // Another copy's entry waiting beside a damaged file: its count lands on the page the damage
    // hit (this copy's page stands for the file's there) and this copy's word on its own page;
    // the damage is told once and the entry is gone once merged.
    void un_fichier_abime_prend_les_entrees_des_autres_copies()
    {
        ecrire_fichier(FICHIER_STATISTIQUES, fichier_valide().replace("perdus=2", "perdus=-1"));
        relire_statistiques(*etat_, faux_->boites);
        QCOMPARE(faux_->boites.messages.size(), 1);
        const QByteArray de_l_autre = "trouve 1 7 1 1 3";
        const int avant_sf7 = etat_->statistiques[std::size_t(indice_page(true, 7))].trouves;
        const int avant_r5 = etat_->statistiques[std::size_t(indice_page(false, 5))].trouves;
        PagesStatistiques attendu = etat_->statistiques;
        appliquer_changement_statistiques(attendu, de_l_autre);
        PartieSuivie partie, a_part;
        compter_ligne_proposee(a_part);
        compter_mot_trouve(page_statistiques(attendu, false, 5), a_part, 1);

        ChangementsEnAttente autre;
        autre.ajouter(de_l_autre);
        QVERIFY(journaliser(autre, FICHIER_STATISTIQUES));
        QVERIFY(journal_en_attente(FICHIER_STATISTIQUES));
        compter_ligne_proposee(partie);
        noter_mot_trouve(*etat_, partie, 1, faux_->boites);
        QCOMPARE(faux_->boites.messages.size(), 1);
        QVERIFY(!journal_en_attente(FICHIER_STATISTIQUES));
        const auto lu = lire_statistiques();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        for (std::size_t i = 0; i < attendu.size(); ++i)
            QCOMPARE(decrire(lu.statistiques[i]), decrire(attendu[i]));
        // Not a count the expected pages and the merge could both have missed.
        const auto sf7 = std::size_t(indice_page(true, 7)), r5 = std::size_t(indice_page(false, 5));
        QCOMPARE(lu.statistiques[sf7].trouves, avant_sf7 + 1);
        QCOMPARE(lu.statistiques[r5].trouves, avant_r5 + 1);
    }

    // A full disk keeps the old file whole; the player is told once, and the counts of the run
    // reach the file with the next save that succeeds.
    // A file that cannot be read at first (a folder of that name: unreadable even by root) and
    // readable later in the same run: the words counted go on from what it holds, the one
    // counted while it could not be read included.
    void un_fichier_redevenu_lisible_garde_son_histoire()
    {
        QVERIFY(QDir().mkdir(FICHIER_STATISTIQUES));
        PartieSuivie partie;
        compter_ligne_proposee(partie);
        noter_mot_trouve(*etat_, partie, 2, faux_->boites);
        QCOMPARE(faux_->boites.messages.size(), 1);

        QVERIFY(QDir().rmdir(FICHIER_STATISTIQUES));
        ecrire_fichier(FICHIER_STATISTIQUES, fichier_valide());
        compter_ligne_proposee(partie);
        noter_mot_trouve(*etat_, partie, 3, faux_->boites);
        const auto lu = lire_statistiques();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        QCOMPARE(decrire(lu.statistiques[0]), decrire(page(4, 7, 2, 3, 4, { 2, 2, 2, 1 })));
        QCOMPARE(decrire(lu.statistiques[1]), decrire(page(4, 5, 2, 1, 4, { 2, 1, 1, 1 })));
    }

    // Two copies of the game counting on one file: every game and word of both is on it, and
    // each copy's pages show the other's counts after its own save.
    void deux_copies_comptent_toutes_les_deux()
    {
        ecrire_fichier(FICHIER_STATISTIQUES, fichier_valide());
        const PageStatistiques depart = lire_statistiques().statistiques[0];
        Etat a, b;
        PartieSuivie partie_a, partie_b;
        for (PartieSuivie* p : { &partie_a, &partie_b })
            compter_ligne_proposee(*p);
        noter_mot_trouve(a, partie_a, 1, faux_->boites);
        noter_mot_trouve(b, partie_b, 2, faux_->boites);
        compter_ligne_proposee(partie_a);
        noter_mot_perdu(a, partie_a, faux_->boites);
        compter_ligne_proposee(partie_b);
        noter_mot_trouve(b, partie_b, 2, faux_->boites);
        QVERIFY(faux_->boites.messages.isEmpty());

        PageStatistiques attendu = depart;
        attendu.parties += 2;
        attendu.trouves += 3;
        attendu.perdus += 1;
        attendu.par_ligne[0] += 1;
        attendu.par_ligne[1] += 2;
        // The series as the words came, whichever copy counted them: two found, one lost, one
        // found.
        attendu.serie = 1;
        attendu.meilleure_serie = std::max(depart.meilleure_serie, depart.serie + 2);
        const auto lu = lire_statistiques();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        QCOMPARE(decrire(lu.statistiques[0]), decrire(attendu));
        QCOMPARE(decrire(b.statistiques[0]), decrire(attendu));
        QVERIFY(b.statistiques_en_attente.empty());
        // Anne's window shows Bruno's last word too.
        QVERIFY(a.statistiques[0] != attendu);
        relire_statistiques(a, faux_->boites);
        QCOMPARE(decrire(a.statistiques[0]), decrire(attendu));
    }

    // Another copy holds the folder lock past a moment: the counts are shown, written
    // nowhere, told nowhere, and reach the file once the lock is free.
    void des_comptes_sans_le_verrou_attendent_sans_rien_ecrire()
    {
        ecrire_fichier(FICHIER_STATISTIQUES, fichier_valide());
        const QByteArray avant = lire_fichier(FICHIER_STATISTIQUES);
        Etat etat;
        PartieSuivie partie;
        int rappels = 0;
        etat.enregistrement_differe = [&] { ++rappels; };
        {
            const VerrouDossier autre_copie(FICHIER_STATISTIQUES);
            QVERIFY(autre_copie.tenu());
            compter_ligne_proposee(partie);
            noter_mot_trouve(etat, partie, 2, faux_->boites);
            compter_ligne_proposee(partie);
            noter_mot_perdu(etat, partie, faux_->boites);
            QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), avant);
            QVERIFY(etat.statistiques_attendent_le_verrou);
            QCOMPARE(rappels, 2);
            QVERIFY(reprendre_statistiques(etat, faux_->boites));
            QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), avant);
        }
        PageStatistiques attendu = lire_statistiques().statistiques[0];
        attendu.parties += 1;
        attendu.trouves += 1;
        attendu.perdus += 1;
        attendu.par_ligne[1] += 1;
        attendu.serie = 0;
        attendu.meilleure_serie = std::max(attendu.meilleure_serie, qint64(1));
        QCOMPARE(decrire(etat.statistiques[0]), decrire(attendu));
        QVERIFY(reprendre_statistiques(etat, faux_->boites));
        QVERIFY(!etat.statistiques_attendent_le_verrou);
        const auto lu = lire_statistiques();
        QCOMPARE(decrire(lu.statistiques[0]), decrire(attendu));
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    void un_disque_plein_garde_l_ancien_fichier()
    {
        PagesStatistiques avant {};
        avant[0] = page(4, 7, 1, 2, 5, { 3, 2, 2 });
        QVERIFY(ecrire_statistiques(avant));
        const QByteArray fichier = lire_fichier(FICHIER_STATISTIQUES);
        ouvrir(5, false);
        {
            const LimiteDeTaille limite(100);
            jouer(MOTS5, "t0 t1");
            QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), fichier);
            QCOMPARE(noms_du_dossier().filter(QStringLiteral("statistiques")),
                QStringList { FICHIER_STATISTIQUES });
        }
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_ECRITURE_STATISTIQUES);
        QCOMPARE(faux_->boites.messages[0].titre, TITRE_ERREUR);
        QCOMPARE(faux_->boites.messages[0].icone, Icone::Exclamation);
        jouer(MOTS5, "t0 menu");
        QCOMPARE(faux_->boites.messages.size(), 1);
        const auto lu = lire_statistiques();
        QCOMPARE(decrire(lu.statistiques[0]), decrire(page(5, 10, 1, 5, 5, { 5, 3, 2 })));
    }

    // The window shows the page chosen by its buttons, figures and chart, after real games.
    void la_fenetre_montre_les_chiffres_des_parties()
    {
        ouvrir(5, false);
        jouer(MOTS5, "t0 t2 p t0 menu");
        ouvrir(5, false);
        jouer(MOTS5, "t0 x fermer");
        ouvrir(6, true);
        jouer(MOTS6, "t1 p fin");

        auto* fenetre = Statistiques::montrer(*etat_, faux_->services, menu_.get());
        QVERIFY(fenetre->isVisible());
        // It opens on the game played last.
        QVERIFY(fenetre->Option2->isChecked() && fenetre->Option5->isChecked());
        auto chiffres = [fenetre] {
            return QStringList { fenetre->Parties->text(), fenetre->Trouves->text(),
                fenetre->Perdus->text(), fenetre->Part->text(), fenetre->MeilleureSerie->text() };
        };
        QCOMPARE(chiffres(), (QStringList { "1", "1", "1", "50 %", "1" }));
        QCOMPARE(fenetre->Graphique->barres(), (QList<qint64> { 0, 1, 0, 0, 0, 0 }));

        QTest::mouseClick(fenetre->Option4, Qt::LeftButton);
        QTest::mouseClick(fenetre->Option1, Qt::LeftButton);
        QCOMPARE(chiffres(), (QStringList { "2", "4", "1", "80 %", "2" }));
        QCOMPARE(fenetre->Serie->text(), QStringLiteral("Aucune série en cours."));
        QCOMPARE(fenetre->Graphique->barres(), (QList<qint64> { 3, 0, 1, 0, 0 }));
        QTest::mouseClick(fenetre->Option5, Qt::LeftButton);
        QTest::mouseClick(fenetre->Option3, Qt::LeftButton);
        QCOMPARE(chiffres(), (QStringList { "0", "0", "0", "–", "0" }));
        QCOMPARE(fenetre->Graphique->barres().size(), 7);

        // The same window again, after one more word counted while it was open.
        QTest::mouseClick(fenetre->Option1, Qt::LeftButton);
        QTest::mouseClick(fenetre->Option4, Qt::LeftButton);
        ouvrir(5, false);
        jouer(MOTS5, "t0 menu");
        QCOMPARE(Statistiques::montrer(*etat_, faux_->services, menu_.get()), fenetre);
        QCOMPARE(fenetre->Trouves->text(), QStringLiteral("5"));
        QCOMPARE(fenetre->Serie->text(), QStringLiteral("Série en cours : 1 mot trouvé."));
    }

    // The chart: the longest bar fills its place in the red of a placed letter, an empty row has
    // none, on the game's background, which follows the colour window's "&OK".
    void le_graphique_prend_les_couleurs_du_jeu()
    {
        page_statistiques(statistiques(*etat_), false, 5) = page(3, 6, 0, 6, 6, { 0, 4, 2 });
        auto* fenetre = Statistiques::montrer(*etat_, faux_->services, menu_.get());
        GraphiqueLignes* g = fenetre->Graphique;
        auto pixel = [g](int ligne, double part) {
            const QImage image = g->grab().toImage();
            const QRect place = g->place_de_barre(ligne);
            return image.pixelColor(place.x() + int(place.width() * part), place.center().y());
        };
        const QColor rouge(255, 0, 0);
        const QColor gris(192, 192, 192);
        QCOMPARE(pixel(1, 0.90), rouge); // 4 words: the whole place
        QCOMPARE(pixel(2, 0.40), rouge); // 2 words: half of it
        QCOMPARE(pixel(2, 0.60), gris);
        QCOMPARE(pixel(0, 0.30), gris); // none
        QCOMPARE(pixel(-1, 0.30), gris); // above the first row
        QCOMPARE(pixel(5, 0.30), gris); // no sixth row for five letters

        etat_->couleur_ecran = rgb(0, 0, 128);
        emit AvisCouleurs::instance().couleurs_changees();
        QCOMPARE(pixel(0, 0.30), QColor(0, 0, 128));
        QCOMPARE(pixel(1, 0.90), rouge);

        // High contrast, switched from a menu while the window is open, gives the bars its orange.
        changer_option(*etat_, faux_->boites, Option::ContrasteEleve, true);
        QCOMPARE(pixel(1, 0.90), couleur_qt(RGB_ORANGE_CONTRASTE));
        QCOMPARE(pixel(0, 0.30), QColor(0, 0, 128));
        changer_option(*etat_, faux_->boites, Option::ContrasteEleve, false);
        QCOMPARE(pixel(1, 0.90), rouge);
    }

    // The counts take the game's text colour where it reads, black or white where it would not.
    void les_nombres_du_graphique_restent_lisibles_data()
    {
        QTest::addColumn<qint32>("ecran");
        QTest::addColumn<qint32>("texte");
        QTest::addColumn<QColor>("sur_l_ecran");
        QTest::addColumn<QColor>("sur_la_barre");
        const QColor noir(0, 0, 0);
        const QColor blanc(255, 255, 255);
        const QColor marine(0, 0, 128);
        QTest::newRow("noir sur gris") << rgb(192, 192, 192) << rgb(0, 0, 0) << noir << noir;
        QTest::newRow("marine partout") << rgb(192, 192, 192) << rgb(0, 0, 128) << marine << marine;
        QTest::newRow("noir sur un écran noir") << rgb(0, 0, 0) << rgb(0, 0, 0) << blanc << noir;
        QTest::newRow("blanc sur un écran blanc")
            << rgb(255, 255, 255) << rgb(255, 255, 255) << noir << blanc;
        QTest::newRow("rouge sur les barres rouges")
            << rgb(0, 0, 128) << rgb(255, 0, 0) << QColor(255, 0, 0) << noir;
    }

    void les_nombres_du_graphique_restent_lisibles()
    {
        QFETCH(qint32, ecran);
        QFETCH(qint32, texte);
        QFETCH(QColor, sur_l_ecran);
        QFETCH(QColor, sur_la_barre);
        etat_->couleur_ecran = ecran;
        etat_->couleur_texte = texte;
        page_statistiques(statistiques(*etat_), false, 5) = page(1, 3, 0, 3, 3, { 0, 3 });
        auto* fenetre = Statistiques::montrer(*etat_, faux_->services, menu_.get());
        GraphiqueLignes* g = fenetre->Graphique;
        const QImage image = g->grab().toImage();
        auto pixels = [&image](const QRect& zone, const QColor& couleur) {
            int n = 0;
            for (int y = zone.top(); y <= zone.bottom(); ++y)
                for (int x = zone.left(); x <= zone.right(); ++x)
                    n += image.pixelColor(x, y) == couleur;
            return n;
        };
        const QRect zero = g->place_de_barre(0);
        const QRect barre = g->place_de_barre(1);
        QVERIFY(pixels(QRect(zero.topLeft(), QSize(30, zero.height())), sur_l_ecran) > 0);
        // Inside the bar's black outline.
        const QRect bout(barre.right() - 30, barre.top() + 2, 28, barre.height() - 4);
        QVERIFY(pixels(bout, sur_la_barre) > 0);
    }

    // The reset clears the page shown, and only after a yes; the other pages keep their counts.
    void la_remise_a_zero_demande_confirmation_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::newRow("oui") << true;
        QTest::newRow("non") << false;
    }

    void la_remise_a_zero_demande_confirmation()
    {
        QFETCH(bool, oui);
        PagesStatistiques avant {};
        for (int i = 0; i < 6; ++i)
            avant[std::size_t(i)] = page(1, 1, 0, 1, 1, { 1 });
        QVERIFY(ecrire_statistiques(avant));
        auto* fenetre = Statistiques::montrer(*etat_, faux_->services, menu_.get());
        QTest::mouseClick(fenetre->Option5, Qt::LeftButton);
        QTest::mouseClick(fenetre->Option3, Qt::LeftButton);
        faux_->boites.oui = { oui };
        fenetre->Commande_RAZ->click();

        QCOMPARE(faux_->boites.questions_oui_non.size(), 1);
        QCOMPARE(faux_->boites.questions_oui_non[0].titre, QStringLiteral("Statistiques"));
        QVERIFY(faux_->boites.questions_oui_non[0].texte.contains(
            QStringLiteral("« Le sans faute » en 7 lettres")));
        PagesStatistiques attendu = avant;
        if (oui)
            page_statistiques(attendu, true, 7) = PageStatistiques {};
        QCOMPARE(fenetre->Trouves->text(), oui ? QStringLiteral("0") : QStringLiteral("1"));
        QVERIFY(etat_->statistiques == attendu);
        QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), contenu_statistiques(attendu));
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    // A reset that cannot be saved says so every time: it is the player's own request.
    void une_remise_a_zero_qui_ne_s_ecrit_pas_le_dit()
    {
        PagesStatistiques avant {};
        avant[0] = page(1, 1, 0, 1, 1, { 1 });
        QVERIFY(ecrire_statistiques(avant));
        const QByteArray fichier = lire_fichier(FICHIER_STATISTIQUES);
        auto* fenetre = Statistiques::montrer(*etat_, faux_->services, menu_.get());
        faux_->boites.oui = { true, true };
        {
            const LimiteDeTaille limite(10);
            fenetre->Commande_RAZ->click();
            fenetre->Commande_RAZ->click();
        }
        QCOMPARE(faux_->boites.messages.size(), 2);
        QCOMPARE(faux_->boites.messages[1].texte, MESSAGE_ECRITURE_STATISTIQUES);
        QCOMPARE(lire_fichier(FICHIER_STATISTIQUES), fichier);
    }
};

QTEST_MAIN(TestStatistiques)
#include "test_statistiques.moc"
