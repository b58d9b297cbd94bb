// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file: the reading rules, round trips, and what a damaged file leaves behind.
#include "commun/sauvegarde.h"
#include "commun/texte.h"
#include "platform/faux.h"
#include "settings/configuration.h"
#include "tests/fichiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A complete file whose text lines say where they are ("l5" on line 5...), with some lines
// replaced.
QByteArray fichier(const QMap<int, QByteArray>& remplacees = {}, int nb_lignes = 43)
{
    QByteArray contenu;
    for (int ligne = 1; ligne <= nb_lignes; ++ligne) {
        QByteArray texte = ligne <= 4 ? QByteArray(" 7 ") : "l" + QByteArray::number(ligne);
        if (ligne == 4)
            texte = " 0 ";
        contenu += remplacees.value(ligne, texte) + "\r\n";
    }
    return contenu;
}

// A state with a value of every awkward kind in it.
Etat etat_etrange()
{
    Etat e;
    e.couleur_ecran = -2147483647 - 1;
    e.couleur_fond_texte = 2147483647;
    e.couleur_texte = 255;
    e.sons_off = -1;
    int n = 0;
    for (TableRecords* table : e.tables_en_ordre()) {
        for (Record& r : *table)
            r = { forme_imprimee(100 - n), QStringLiteral("Joueur %1").arg(n++) };
    }
    e.records_rapide5[0].nom = QStringLiteral("Dupont, Jean");
    e.records_rapide5[1].nom = QStringLiteral("  deux blancs devant");
    e.records_rapide5[2].nom = QStringLiteral("Hélène Œuvre-Façade €");
    e.records_faute5[0].nom = QStringLiteral("fin avec blancs  ");
    e.records_faute5[1].nom = QStringLiteral("O\"Neil");
    e.records_faute5[2] = { QString(), QString() };
    e.records_rapide6[0].nom = QStringLiteral("\"Jo\", dit \"le Rapide\"");
    e.son_rouge = QStringLiteral("tic, tac.son");
    e.son_jaune = QStringLiteral("ding.son");
    e.son_vide = QStringLiteral("plouf.son");
    return e;
}

void comparer(const Etat& a, const Etat& b)
{
    QCOMPARE(a.couleur_ecran, b.couleur_ecran);
    QCOMPARE(a.couleur_fond_texte, b.couleur_fond_texte);
    QCOMPARE(a.couleur_texte, b.couleur_texte);
    QCOMPARE(a.sons_off, b.sons_off);
    for (std::size_t t = 0; t < 6; ++t) {
        for (std::size_t r = 0; r < 3; ++r) {
            QCOMPARE((*a.tables_en_ordre()[t])[r].nom, (*b.tables_en_ordre()[t])[r].nom);
            // Points are read through their value: the blank of the print form may go.
            QCOMPARE((*a.tables_en_ordre()[t])[r].points.trimmed(),
                (*b.tables_en_ordre()[t])[r].points.trimmed());
        }
    }
    QCOMPARE(a.son_rouge, b.son_rouge);
    QCOMPARE(a.son_jaune, b.son_jaune);
    QCOMPARE(a.son_vide, b.son_vide);
}

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;
    FauxServices faux_;

private slots:
    void init()
    {
        QVERIFY(dossier_.isValid());
        QDir::setCurrent(dossier_.path());
        QFile::remove(FICHIER_CONFIGURATION);
        for (int numero = 1; numero <= COPIES_ABIMEES_MAX; ++numero)
            QFile::remove(chemin_copie_abimee(numero, FICHIER_CONFIGURATION));
        faux_.boites.messages.clear();
    }

    void le_jeu_ecrit_les_valeurs_par_defaut_comme_attendu()
    {
        Etat etat;
        etat.son_rouge = SON_ROUGE_DEFAUT;
        etat.son_jaune = SON_JAUNE_DEFAUT;
        etat.son_vide = SON_VIDE_DEFAUT;
        const QByteArray contenu = contenu_configuration(etat, couleurs_en_usage(etat));
        const QList<QByteArray> lignes = contenu.split('\n');
        QCOMPARE(lignes.size(), LIGNES_CONFIGURATION + 1); // the last line end leaves an empty tail
        QCOMPARE(lignes.last(), QByteArray());
        for (qsizetype i = 0; i < LIGNES_CONFIGURATION; ++i)
            QVERIFY2(lignes[i].endsWith('\r'), qPrintable(QString::number(i + 1)));
        QCOMPARE(lignes[0], QByteArray(" 12632256 \r"));
        QCOMPARE(lignes[1], QByteArray(" 16777215 \r"));
        QCOMPARE(lignes[2], QByteArray(" 0 \r"));
        QCOMPARE(lignes[3], QByteArray(" 0 \r"));
        QCOMPARE(lignes[4], QByteArray("\r")); // an empty record is an empty line
        QCOMPARE(lignes[40], QByteArray("rouge.son\r"));
        QCOMPARE(lignes[42], QByteArray("rien.son\r"));

        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        Etat relu;
        const LectureConfiguration lecture = lire_configuration(relu, faux_.boites);
        QVERIFY(lecture.reussie);
        QCOMPARE(lecture.sons_actifs, std::optional<bool>(true));
        QVERIFY(faux_.boites.messages.isEmpty());
        comparer(relu, etat);
    }

    void un_etat_etrange_se_relit_tel_quel()
    {
        const Etat etat = etat_etrange();
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        Etat relu;
        const LectureConfiguration lecture = lire_configuration(relu, faux_.boites);
        QVERIFY(lecture.reussie);
        QCOMPARE(lecture.sons_actifs, std::optional<bool>(false));
        // A quoted item cannot hold a double quote: only names that need quotes lose theirs,
        // and no later line shifts.
        Etat attendu = etat;
        attendu.records_rapide6[0].nom = QStringLiteral("'Jo', dit 'le Rapide'");
        QCOMPARE(relu.records_faute5[1].nom, QStringLiteral("O\"Neil"));
        comparer(relu, attendu);
        QCOMPARE(relu.records_rapide5[0].points, QStringLiteral("100")); // blank of " 100" skipped
    }

    void les_regles_de_lecture_des_textes_data()
    {
        QTest::addColumn<QByteArray>("ligne6");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("suivant"); // the item read next, to see any shift

        QTest::newRow("blancs en tête sautés") << QByteArray("   \tAlice") << "Alice"
                                               << "l7";
        QTest::newRow("blancs en fin gardés") << QByteArray("Alice  ") << "Alice  "
                                              << "l7";
        QTest::newRow("la virgule coupe l'item") << QByteArray("Alice,Bob") << "Alice"
                                                 << "Bob";
        QTest::newRow("virgule finale") << QByteArray("Alice,") << "Alice"
                                        << "";
        QTest::newRow("entre guillemets") << QByteArray("\"  Alice, Bob\"") << "  Alice, Bob"
                                          << "l7";
        QTest::newRow("reste après guillemets sauté") << QByteArray("\"Al\"ice x") << "Al"
                                                      << "l7";
        QTest::newRow("reste sauté jusqu'à la virgule") << QByteArray("\"Al\" x,Bob") << "Al"
                                                        << "Bob";
        QTest::newRow("guillemet jamais fermé") << QByteArray("\"Alice") << "Alice"
                                                << "l7";
        QTest::newRow("guillemet au milieu") << QByteArray("O\"Neil") << "O\"Neil"
                                             << "l7";
        QTest::newRow("ligne vide") << QByteArray() << ""
                                    << "l7";
        QTest::newRow("Windows-1252") << QByteArray("Ren\xe9 \x80\x9c") << "René €œ"
                                      << "l7";
    }

    void les_regles_de_lecture_des_textes()
    {
        QFETCH(QByteArray, ligne6);
        QFETCH(QString, nom);
        QFETCH(QString, suivant);
        Etat etat;
        analyser_configuration(fichier({ { 6, ligne6 } }), etat);
        QCOMPARE(etat.records_rapide5[0].nom, nom);
        QCOMPARE(etat.records_faute5[0].points, suivant);
    }

    void les_nombres_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("lus"); // items read before the reading stopped
        QTest::addColumn<qint64>("valeur");

        QTest::newRow("forme imprimée") << 1 << QByteArray(" 12632256 ") << 43 << qint64(12632256);
        QTest::newRow("négatif") << 2 << QByteArray("-2147483648") << 43 << qint64(-2147483648LL);
        QTest::newRow("signe plus") << 3 << QByteArray("+5") << 43 << qint64(5);
        QTest::newRow("deux nombres sur une ligne") << 1 << QByteArray(" 1, 2") << 43 << qint64(1);
        QTest::newRow("texte abîmé") << 2 << QByteArray(" 12ab ") << 1 << qint64(16777215);
        QTest::newRow("vide") << 1 << QByteArray() << 0 << qint64(12632256);
        QTest::newRow("trop grand pour 32 bits")
            << 1 << QByteArray("2147483648") << 0 << qint64(12632256);
        QTest::newRow("trop grand pour 16 bits") << 4 << QByteArray("40000") << 3 << qint64(0);
        QTest::newRow("plus petit 16 bits") << 4 << QByteArray("-32768") << 43 << qint64(-32768);
        QTest::newRow("chiffres sans fin") << 1 << QByteArray(200, '9') << 0 << qint64(12632256);
    }

    void les_nombres()
    {
        QFETCH(int, ligne);
        QFETCH(QByteArray, texte);
        QFETCH(int, lus);
        QFETCH(qint64, valeur);
        Etat etat;
        QCOMPARE(analyser_configuration(fichier({ { ligne, texte } }), etat), lus);
        const qint64 lu[]
            = { etat.couleur_ecran, etat.couleur_fond_texte, etat.couleur_texte, etat.sons_off };
        QCOMPARE(lu[ligne - 1], valeur);
    }

    void un_fichier_absent_laisse_les_valeurs_de_depart()
    {
        Etat etat;
        etat.couleur_ecran = 5; // set again before the read
        const LectureConfiguration lecture = lire_configuration(etat, faux_.boites);
        QVERIFY(!lecture.reussie);
        QVERIFY(!lecture.sons_actifs);
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].texte,
            QStringLiteral("Impossible d'ouvrir le fichier de configuration 'tirvane.ini' !"));
        QCOMPARE(faux_.boites.messages[0].titre, QStringLiteral("Erreur !"));
        QCOMPARE(faux_.boites.messages[0].icone, Icone::Exclamation);
        Etat depart;
        depart.son_rouge = SON_ROUGE_DEFAUT;
        depart.son_jaune = SON_JAUNE_DEFAUT;
        depart.son_vide = SON_VIDE_DEFAUT;
        comparer(etat, depart);
    }

    void un_fichier_de_40_lignes_garde_ce_qui_a_ete_lu()
    {
        ecrire_fichier(FICHIER_CONFIGURATION,
            fichier({ { 1, " 1 " }, { 4, "-1" }, { 40, "dernier" }, { 41, "x.son" } }, 40));
        Etat etat;
        etat.son_rouge = QStringLiteral("autre.son");
        const LectureConfiguration lecture = lire_configuration(etat, faux_.boites);
        QVERIFY(!lecture.reussie);
        QVERIFY(!lecture.sons_actifs); // the sound menu keeps the mark it was created with
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(etat.couleur_ecran, 1);
        QCOMPARE(etat.sons_off, qint16(-1));
        QCOMPARE(etat.records_faute7[2].nom, QStringLiteral("dernier"));
        QCOMPARE(etat.son_rouge, SON_ROUGE_DEFAUT);
        QCOMPARE(etat.son_vide, SON_VIDE_DEFAUT);
    }

    void le_commutateur_et_les_noms_de_sons_data()
    {
        QTest::addColumn<QByteArray>("sons_off");
        QTest::addColumn<QByteArray>("son_rouge");
        QTest::addColumn<int>("coche"); // -1: left as it is
        QTest::addColumn<QString>("son_lu");

        QTest::newRow("sons actifs") << QByteArray(" 0 ") << QByteArray("a.son") << 1 << "a.son";
        QTest::newRow("sons coupés") << QByteArray("-1 ") << QByteArray("a.son") << 0 << "a.son";
        QTest::newRow("autre valeur") << QByteArray(" 5 ") << QByteArray("a.son") << -1 << "a.son";
        QTest::newRow("nom vide") << QByteArray(" 0") << QByteArray() << 1 << SON_ROUGE_DEFAUT;
        QTest::newRow("dossier parent")
            << QByteArray(" 0") << QByteArray("../a.son") << 1 << SON_ROUGE_DEFAUT;
        QTest::newRow("chemin absolu")
            << QByteArray(" 0") << QByteArray("/etc/passwd") << 1 << SON_ROUGE_DEFAUT;
        QTest::newRow("chemin Windows")
            << QByteArray(" 0") << QByteArray("c:\\a.son") << 1 << SON_ROUGE_DEFAUT;
        QTest::newRow("point point")
            << QByteArray(" 0") << QByteArray("..") << 1 << SON_ROUGE_DEFAUT;
    }

    void le_commutateur_et_les_noms_de_sons()
    {
        QFETCH(QByteArray, sons_off);
        QFETCH(QByteArray, son_rouge);
        QFETCH(int, coche);
        QFETCH(QString, son_lu);
        // Lines after the 43rd are ignored.
        ecrire_fichier(FICHIER_CONFIGURATION,
            fichier({ { 4, sons_off }, { 41, son_rouge } }) + "en trop\r\n1,2,3\r\n");
        Etat etat;
        const LectureConfiguration lecture = lire_configuration(etat, faux_.boites);
        QVERIFY(lecture.reussie);
        QVERIFY(faux_.boites.messages.isEmpty());
        QCOMPARE(lecture.sons_actifs.has_value() ? int(*lecture.sons_actifs) : -1, coche);
        QCOMPARE(etat.son_rouge, son_lu);
        QCOMPARE(etat.son_jaune, QStringLiteral("l42"));
    }

    void lire_couleurs_lit_les_trois_premiers_items()
    {
        ecrire_fichier(FICHIER_CONFIGURATION, " 1 \r\n 2 \r\n 3 \r\n");
        const LectureCouleurs complete = lire_couleurs(faux_.boites);
        QVERIFY(complete.reussie());
        QCOMPARE(complete.ou(Couleurs {}), (Couleurs { 1, 2, 3 }));
        QVERIFY(faux_.boites.messages.isEmpty());

        // A short file keeps what it gave before the failure; the rest falls back on the caller's.
        ecrire_fichier(FICHIER_CONFIGURATION, " 1 \r\n 2 \r\n");
        const LectureCouleurs courte = lire_couleurs(faux_.boites);
        QVERIFY(!courte.reussie());
        QCOMPARE(courte.ou(Couleurs { 7, 8, 9 }), (Couleurs { 1, 2, 9 }));
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].texte, MESSAGE_LECTURE_CONFIGURATION);
    }

    void une_ecriture_impossible_est_signalee_et_ne_touche_a_rien()
    {
        const Etat etat = etat_etrange();
        // A folder in the file's place cannot be replaced, even by root.
        QVERIFY(QDir().mkdir(FICHIER_CONFIGURATION));
        QVERIFY(!ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].texte,
            QStringLiteral("Impossible d'écrire le fichier de configuration 'tirvane.ini' !"));
        QCOMPARE(faux_.boites.messages[0].titre, QStringLiteral("Erreur !"));
        QCOMPARE(faux_.boites.messages[0].icone, Icone::Exclamation);
        QVERIFY(QDir().rmdir(FICHIER_CONFIGURATION));

        // No folder to write into: the message, and no stray file anywhere.
        faux_.boites.messages.clear();
        QVERIFY(!ecrire_configuration(
            etat, couleurs_en_usage(etat), faux_.boites, QStringLiteral("absent/tirvane.ini")));
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(QDir().entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void une_marque_d_ordre_utf8_en_tete_est_sautee()
    {
        ecrire_fichier(FICHIER_CONFIGURATION, "\xEF\xBB\xBF" + fichier({ { 1, " 1 " } }));
        Etat etat;
        QVERIFY(lire_configuration(etat, faux_.boites).reussie);
        QCOMPARE(etat.couleur_ecran, 1);
        QCOMPARE(etat.son_vide, QStringLiteral("l43"));
        QCOMPARE(lire_couleurs(faux_.boites).ou(Couleurs {}), (Couleurs { 1, 7, 7 }));
        QVERIFY(faux_.boites.messages.isEmpty());
        // Only at the very start: elsewhere the three bytes are text like any other.
        analyser_configuration(fichier({ { 6, "\xEF\xBB\xBFnom" } }), etat);
        QCOMPARE(etat.records_rapide5[0].nom, depuis_cp1252("\xEF\xBB\xBFnom"));
    }

    void un_fichier_abime_est_garde_a_cote_avant_sa_reecriture_data()
    {
        QTest::addColumn<QByteArray>("abime");
        QTest::newRow("fins de ligne CR CR LF") << fichier().replace("\r\n", "\r\r\n");
        QTest::newRow("nombre vide") << fichier({ { 2, "" } });
        QTest::newRow("nombre trop grand") << fichier({ { 3, "99999999999" } });
        QTest::newRow("40 lignes") << fichier({}, 40);
        QTest::newRow("une seule ligne") << QByteArray(" 1 ");
    }

    // The best scores of a damaged file are not read; the copy keeps them for the player, and
    // an older copy, of an earlier damage, stays: the new one takes the next free name.
    void un_fichier_abime_est_garde_a_cote_avant_sa_reecriture()
    {
        QFETCH(QByteArray, abime);
        ecrire_fichier(QStringLiteral("tirvane.ini.bak"), "une copie plus ancienne");
        ecrire_fichier(FICHIER_CONFIGURATION, abime);
        Etat etat;
        QVERIFY(!lire_configuration(etat, faux_.boites).reussie);
        etat.records_faute6[0] = { QStringLiteral(" 12"), QStringLiteral("Zoé") };
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QCOMPARE(
            lire_fichier(QStringLiteral("tirvane.ini.bak")), QByteArray("une copie plus ancienne"));
        QCOMPARE(lire_fichier(QStringLiteral("tirvane.ini.bak2")), abime);
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION),
            contenu_configuration(etat, couleurs_en_usage(etat)));

        // Once rewritten the file reads whole: later saves leave the copies alone.
        Etat relu;
        QVERIFY(lire_configuration(relu, faux_.boites).reussie);
        QVERIFY(ecrire_configuration(relu, couleurs_en_usage(relu), faux_.boites));
        QCOMPARE(lire_fichier(QStringLiteral("tirvane.ini.bak2")), abime);
        QVERIFY(!QFile::exists(QStringLiteral("tirvane.ini.bak3")));
        QCOMPARE(faux_.boites.messages.size(), 1); // the reading's, at the start
    }

    // Damaged again and again: each damaged file keeps its records in a copy of its own, until
    // every name is taken; then the file is not replaced, and the player is told.
    void chaque_fichier_abime_a_sa_copie_sans_remplacer_les_plus_anciennes()
    {
        QStringList copies;
        for (int fois = 1; fois <= COPIES_ABIMEES_MAX; ++fois) {
            const QByteArray abime = fichier({ { 5, " " + QByteArray::number(fois * 100) } }, 30);
            ecrire_fichier(FICHIER_CONFIGURATION, abime);
            const Etat etat;
            QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
            copies << chemin_copie_abimee(fois, FICHIER_CONFIGURATION);
            for (int avant = 1; avant <= fois; ++avant)
                QCOMPARE(lire_fichier(copies[avant - 1]),
                    fichier({ { 5, " " + QByteArray::number(avant * 100) } }, 30));
        }
        QCOMPARE(copies.first(), QStringLiteral("tirvane.ini.bak"));
        QCOMPARE(copies.last(), QStringLiteral("tirvane.ini.bak9"));

        const QByteArray dixieme = fichier({ { 5, " 1000" } }, 30);
        ecrire_fichier(FICHIER_CONFIGURATION, dixieme);
        const Etat etat;
        QVERIFY(!ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), dixieme);
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].texte, MESSAGE_ECRITURE_CONFIGURATION);
    }

    void un_fichier_entier_absent_ou_vide_ne_laisse_pas_de_copie_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // null: no file
        QTest::newRow("entier") << fichier();
        QTest::newRow("absent") << QByteArray();
        QTest::newRow("vide") << QByteArray("");
    }

    void un_fichier_entier_absent_ou_vide_ne_laisse_pas_de_copie()
    {
        QFETCH(QByteArray, contenu);
        QFile::remove(chemin_copie_abimee(1, FICHIER_CONFIGURATION));
        if (!contenu.isNull())
            ecrire_fichier(FICHIER_CONFIGURATION, contenu);
        const Etat etat;
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QVERIFY(!QFile::exists(chemin_copie_abimee(1, FICHIER_CONFIGURATION)));
    }

    void une_ecriture_qui_n_atteint_pas_le_disque_garde_l_ancien_fichier_data()
    {
        QTest::addColumn<QString>("panne");
        Panne::lignes_de_donnees();
    }

    // A short write used to come up only in QSaveFile's last flush, which replaced the file
    // anyway: an empty file under a limit of 0, a cut one under a small limit or a full disk.
    void une_ecriture_qui_n_atteint_pas_le_disque_garde_l_ancien_fichier()
    {
        QFETCH(QString, panne);
        Panne p(panne);
        QString pourquoi;
        if (!p.possible(&pourquoi))
            QSKIP(qPrintable(pourquoi));
        const QString chemin = p.dossier() + QStringLiteral("/tirvane.ini");
        const Etat etat = etat_etrange();
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites, chemin));
        const QByteArray avant = lire_fichier(chemin);
        const QStringList noms = noms_du_dossier(p.dossier());

        Etat autre;
        autre.records_rapide7[0] = { QStringLiteral(" 99"), QStringLiteral("Nouveau") };
        QVERIFY(!p.pendant([&] {
            return ecrire_configuration(autre, couleurs_en_usage(autre), faux_.boites, chemin);
        }));
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].texte, MESSAGE_ECRITURE_CONFIGURATION);
        QCOMPARE(faux_.boites.messages[0].icone, Icone::Exclamation);
        QCOMPARE(lire_fichier(chemin), avant);
        QStringList apres = noms_du_dossier(p.dossier());
        apres.removeAll(QStringLiteral("remplissage"));
        QCOMPARE(apres, noms);
    }

    // What a save killed between the link of its temporary file and the rename leaves.
    void les_restes_d_une_sauvegarde_interrompue_s_en_vont_a_la_suivante()
    {
        const QStringList restes = { "tirvane.ini.aB3dE9", "tirvane.ini.ZZZZZZ" };
        const QStringList autres = { "tirvane.ini.bak", "tirvane.ini.abcde", "tirvane.ini.abcdefg",
            "tirvane.ini.ab-def", "mots5.dat.aB3dE9", "xtirvane.ini.aB3dE9" };
        for (const QString& nom : restes + autres)
            ecrire_fichier(nom, "reste");
        QVERIFY(QDir().mkdir(QStringLiteral("tirvane.ini.dossie")));
        const Etat etat;
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QStringList attendus = autres;
        attendus << QStringLiteral("tirvane.ini") << QStringLiteral("tirvane.ini.dossie");
        attendus.sort();
        QCOMPARE(noms_du_dossier(), attendus);
        for (const QString& nom : autres)
            QVERIFY(QFile::remove(nom));
        QVERIFY(QDir().rmdir(QStringLiteral("tirvane.ini.dossie")));
    }

    // What another copy of the game is saving at the same time is not a leftover: its file
    // stays, and that copy's rename can happen.
    void le_fichier_qu_une_autre_sauvegarde_ecrit_reste()
    {
        ecrire_fichier(QStringLiteral("tirvane.ini.ZZZZZZ"), "reste");
        {
            const TemporaireEnCours en_cours(QStringLiteral("tirvane.ini.aB3dE9"));
            QVERIFY(en_cours.tenu());
            const Etat etat;
            QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
            QCOMPARE(noms_du_dossier(), QStringList({ "tirvane.ini", "tirvane.ini.aB3dE9" }));
        }
        // Once that save is gone, its file is a leftover like any other.
        const Etat etat;
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QCOMPARE(noms_du_dossier(), QStringList { FICHIER_CONFIGURATION });
    }

    void une_ecriture_remplace_le_fichier_entier()
    {
        ecrire_fichier(FICHIER_CONFIGURATION, fichier() + QByteArray(5000, 'x'));
        Etat etat;
        etat.son_rouge = SON_ROUGE_DEFAUT;
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QFile f(FICHIER_CONFIGURATION);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contenu_configuration(etat, couleurs_en_usage(etat)));
    }

    void une_copie_n_ecrit_que_les_reglages_qu_elle_a_changes_data()
    {
        QTest::addColumn<QString>("reglage");
        for (const char* r : { "couleurs", "commutateur", "son rouge", "son jaune", "son vide" })
            QTest::newRow(r) << QString::fromLatin1(r);
    }

    // Two copies read the file at their start; one changes a setting and saves it, then the
    // other saves (a result, its own setting): the first one's change stays, and a later
    // change of the same setting by the other is written.
    void une_copie_n_ecrit_que_les_reglages_qu_elle_a_changes()
    {
        QFETCH(QString, reglage);
        Etat depart = etat_etrange();
        QVERIFY(ecrire_configuration(depart, couleurs_en_usage(depart), faux_.boites));
        Etat a, b;
        QVERIFY(lire_configuration(a, faux_.boites).reussie);
        QVERIFY(lire_configuration(b, faux_.boites).reussie);
        const auto changer = [&](Etat& e, int n) {
            if (reglage == QLatin1String("couleurs")) {
                e.couleur_ecran = n;
                e.couleur_fond_texte = n + 1;
                e.couleur_texte = n + 2;
            } else if (reglage == QLatin1String("commutateur")) {
                e.sons_off = qint16(e.sons_off == 0 ? -1 : 0);
            } else {
                QString& son = reglage == QLatin1String("son rouge") ? e.son_rouge
                    : reglage == QLatin1String("son jaune")          ? e.son_jaune
                                                                     : e.son_vide;
                son = QStringLiteral("son %1.son").arg(n);
            }
        };
        changer(a, 10);
        QVERIFY(enregistrer_configuration(a, couleurs_en_usage(a), faux_.boites));
        Etat attendu = a;
        // The other copy's own change, of another setting, and a reset of the tables.
        if (reglage == QLatin1String("couleurs"))
            b.sons_off = 0;
        else
            b.couleur_texte = 4242;
        QVERIFY(enregistrer_configuration(b, couleurs_en_usage(b), faux_.boites));
        if (reglage == QLatin1String("couleurs"))
            attendu.sons_off = 0;
        else
            attendu.couleur_texte = 4242;
        Etat relu;
        QVERIFY(lire_configuration(relu, faux_.boites).reussie);
        comparer(relu, attendu);

        changer(b, 20);
        QVERIFY(enregistrer_configuration(b, couleurs_en_usage(b), faux_.boites));
        changer(attendu, 20);
        if (reglage == QLatin1String("commutateur"))
            attendu.sons_off = b.sons_off;
        QVERIFY(lire_configuration(relu, faux_.boites).reussie);
        comparer(relu, attendu);
        QVERIFY(faux_.boites.messages.isEmpty());
    }

    // Another copy holds the folder lock past a moment (stopped in the middle of a save): the
    // save leaves the file as it is and says nothing, writes the colour it changed to one journal
    // entry at once (not again at the next try), waits, and goes to the file once the lock is
    // free, the entry removed.
    void une_sauvegarde_qui_n_a_pas_le_verrou_attend_sans_rien_ecrire()
    {
        Etat etat = etat_etrange();
        QVERIFY(ecrire_configuration(etat, couleurs_en_usage(etat), faux_.boites));
        QVERIFY(lire_configuration(etat, faux_.boites).reussie);
        const QByteArray avant = lire_fichier(FICHIER_CONFIGURATION);
        int rappels = 0;
        etat.enregistrement_differe = [&] { ++rappels; };
        {
            const VerrouDossier autre_copie(FICHIER_CONFIGURATION);
            QVERIFY(autre_copie.tenu());
            etat.couleur_ecran = 99;
            QVERIFY(enregistrer_configuration(etat, couleurs_en_usage(etat), faux_.boites));
            QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), avant);
            QVERIFY(etat.configuration_en_attente.has_value());
            QCOMPARE(rappels, 1);
            QVERIFY(reprendre_configuration(etat, faux_.boites));
            QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), avant);
            const QStringList noms = noms_du_dossier();
            QCOMPARE(noms.size(), 2);
            QCOMPARE(noms[0], FICHIER_CONFIGURATION);
            QVERIFY2(entree_de_journal(FICHIER_CONFIGURATION, noms[1]), qPrintable(noms[1]));
            const QByteArray entree = lire_fichier(noms[1]);
            QVERIFY2(entree.endsWith("\ncouleurs 99 " + QByteArray::number(etat.couleur_fond_texte)
                         + ' ' + QByteArray::number(etat.couleur_texte) + "\nfin\n"),
                entree.constData());
        }
        QVERIFY(reprendre_configuration(etat, faux_.boites));
        QCOMPARE(noms_du_dossier(), QStringList { FICHIER_CONFIGURATION });
        QVERIFY(!etat.configuration_en_attente.has_value());
        Etat relu;
        QVERIFY(lire_configuration(relu, faux_.boites).reussie);
        QCOMPARE(relu.couleur_ecran, 99);
        QVERIFY(faux_.boites.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConfiguration)
#include "test_configuration.moc"
