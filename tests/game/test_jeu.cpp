// SPDX-License-Identifier: GPL-3.0-or-later
// The game window: opening, boxes, the reveal of a row, whole games on the fake clock, the way out.
#include "platform/contraste.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "settings/preferences.h"
#include "shell/form3.h"
#include "tests/montage.h"
#include "words/acceptes.h"
#include "words/mots.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

int executer_tests_regles(int argc, char** argv);

namespace {

const QColor BLANC(255, 255, 255);
const QColor ROUGE(255, 0, 0);
const QColor JAUNE(255, 255, 0);
const QColor VERT(0, 255, 0);

} // namespace

class TestJeu : public TestDuJeu
{
    Q_OBJECT

    int case_du_focus() const { return jeu_->Text1.indexOf(qobject_cast<QLineEdit*>(focus())); }

private slots:
    void init()
    {
        monter({ { 5, { QStringLiteral("TABLE"), QStringLiteral("SABLE") } },
            { 6, { QStringLiteral("BALLON") } }, { 7, { QStringLiteral("ABRICOT") } } });
    }

    void cleanup()
    {
        demonter();
        chercher_mots_acceptes({});
    }

    void l_ouverture_place_la_grille_les_cases_et_les_textes_data()
    {
        QTest::addColumn<int>("L");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("largeur");
        for (int L : { 5, 6, 7 }) {
            const int x0 = 30 + (L + 1) * 30;
            QTest::addRow("%d rapide", L) << L << QString() << x0 << 442 + (L - 5) * 30;
            QTest::addRow("%d sans faute", L)
                << L << QStringLiteral("sans_faute") << x0 << 442 + (L - 5) * 30;
        }
    }

    void l_ouverture_place_la_grille_les_cases_et_les_textes()
    {
        QFETCH(int, L);
        QFETCH(QString, mode);
        QFETCH(int, x0);
        QFETCH(int, largeur);
        // Left over from a previous game.
        etat_->nb_trouves = 4;
        etat_->temps = 99;
        etat_->essai = 3;
        Jeu* j = ouvrir(L, mode);
        QVERIFY(j->pret());
        QCOMPARE(j->windowTitle(), QStringLiteral("Tirvane Zeph - 1.02"));
        QCOMPARE(etat_->nb_lettres, qint16(L));
        QCOMPARE(j->Label7->x(), x0);
        QCOMPARE(j->Label10->x(), x0 + 153);
        QCOMPARE(j->Label13->x(), x0);
        QCOMPARE(j->Label14->x(), x0 + 30);
        QCOMPARE(j->Label18->x(), x0 + 30);
        QCOMPARE(j->surface()->width(), largeur);
        QVERIFY(j->minimumSize() == j->maximumSize());
        QCOMPARE(j->Text1.size(), L);
        for (int i = 0; i < L; ++i) {
            QCOMPARE(j->Text1[i]->geometry(), QRect(30 + 30 * i, 30 + (L + 1) * 30, 30, 30));
            QVERIFY(j->Text1[i]->isVisible());
        }
        // Nothing is cut off at the bottom or on the right.
        for (QLabel* l : j->findChildren<QLabel*>()) {
            if (l->isVisible())
                QVERIFY2(j->surface()->rect().contains(l->geometry()), qPrintable(l->objectName()));
        }
        QCOMPARE(j->focusWidget(), j->Text1[0]);
        for (int i = 0; i < L; ++i)
            for (int r = 0; r < L; ++r)
                QCOMPARE(fond(i, r), BLANC);
        // Row 0 shows the first letter; the timed mode shows the fourth too.
        const bool rapide = mode.isEmpty();
        QVERIFY(encre(0, 0) > 20);
        QCOMPARE(encre(3, 0) > 20, rapide);
        for (int i : { 1, 2, 4 })
            QCOMPARE(encre(i, 0), 0);
        QCOMPARE(encre(0, 1), 0);
        for (QLabel* l : { j->Label6, j->Label8, j->Label9, j->Label11 })
            QCOMPARE(l->isVisible(), rapide);
        for (QLabel* l : { j->Label21, j->Label22 })
            QCOMPARE(l->isVisible(), !rapide);
        QCOMPARE(j->Label10->text(), QStringLiteral("0"));
        QCOMPARE(j->Label11->text(), QStringLiteral("0 s"));
        QCOMPARE(etat_->nb_trouves, qint16(0));
        QCOMPARE(etat_->temps, qint16(0));
        QCOMPARE(etat_->essai, qint16(0));
        QVERIFY(j->Mnu_verify->isChecked());
        QCOMPARE(faux_->curseur.profondeur, 0);
    }

    void le_sans_faute_montre_le_record_a_battre_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("nom");
        QTest::newRow("un record") << "12" << QStringLiteral("Zoé");
        QTest::newRow("table vide") << ""
                                    << "";
    }

    void le_sans_faute_montre_le_record_a_battre()
    {
        QFETCH(QString, points);
        QFETCH(QString, nom);
        etat_->records_faute6[0] = { points, nom };
        etat_->records_faute5[0] = { QStringLiteral("99"), QStringLiteral("Autre") };
        Jeu* j = ouvrir(6, QStringLiteral("sans_faute"));
        QCOMPARE(j->Label21->text(), QStringLiteral("Record : ") + points);
        QCOMPARE(j->Label22->text(), QStringLiteral("Réalisé par ") + nom);
    }

    void une_liste_vide_ne_laisse_pas_commencer()
    {
        QVERIFY(ecrire_liste(5, {}));
        Jeu* j = ouvrir(5);
        QVERIFY(!j->pret());
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, message_liste_vide(5));
        QCOMPARE(faux_->boites.messages[0].titre, TITRE_ERREUR);
    }

    void une_case_garde_la_lettre_simple_et_donne_la_main_a_la_suivante_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QStringList>("cases"); // the first boxes after it, the others empty
        QTest::newRow("minuscule") << "a" << QStringList { "A" };
        QTest::newRow("accent aigu") << "bé" << QStringList { "B", "E" };
        QTest::newRow("cédille") << "ç" << QStringList { "C" };
        QTest::newRow("majuscule accentuée") << "À" << QStringList { "A" };
        QTest::newRow("tréma") << "ï" << QStringList { "I" };
        QTest::newRow("œ remplit deux cases") << "œ" << QStringList { "O", "E" };
        QTest::newRow("Æ aussi") << "Æ" << QStringList { "A", "E" };
        QTest::newRow("œ au milieu d'un mot") << "cœu" << QStringList { "C", "O", "E", "U" };
    }

    void une_case_garde_la_lettre_simple_et_donne_la_main_a_la_suivante()
    {
        QFETCH(QString, tape);
        QFETCH(QStringList, cases);
        Jeu* j = ouvrir(5);
        taper(tape);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(j->Text1[i]->text(), i < cases.size() ? cases[i] : QString());
        QCOMPARE(case_du_focus(), int(cases.size()));
        QCOMPARE(etat_->essai, qint16(0));
        QVERIFY(faux_->son.joues.isEmpty());
    }

    // Typed with the accents of a French keyboard, the word is found, in a list of plain capitals
    // as shipped and in a list that holds accents, with the word check on.
    void un_mot_tape_avec_ses_accents_est_trouve_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("tape");
        QTest::newRow("liste livrée, accent tapé") << "ECOLE"
                                                   << "école";
        QTest::newRow("liste accentuée, sans accent") << "ÉCOLE"
                                                      << "ecole";
        QTest::newRow("liste accentuée, même accent") << "ÉCOLE"
                                                      << "école";
        QTest::newRow("liste accentuée, autre accent") << "FORÊT"
                                                       << "forèt";
        QTest::newRow("œ tapé") << "COEUR"
                                << "cœur";
    }

    void un_mot_tape_avec_ses_accents_est_trouve()
    {
        QFETCH(QString, liste);
        QFETCH(QString, tape);
        QVERIFY(ecrire_liste(5, { liste }));
        Jeu* j = ouvrir(5);
        QVERIFY(j->Mnu_verify->isChecked());
        faux_->son.joues.clear();
        taper(tape);
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(etat_->nb_trouves, qint16(1));
        QCOMPARE(faux_->son.joues.mid(0, 5), QStringList(5, QStringLiteral("rouge.son")));
        QCOMPARE(etat_->essai, qint16(0));
    }

    void une_case_choisie_avant_la_premiere_renvoie_a_la_premiere()
    {
        Jeu* j = ouvrir(5);
        j->Text1[3]->setFocus();
        QCOMPARE(case_du_focus(), 0);
        QTest::mouseClick(j->Text1[2], Qt::LeftButton);
        QCOMPARE(case_du_focus(), 0);
        taper(QStringLiteral("A"));
        j->Text1[3]->setFocus();
        QCOMPARE(case_du_focus(), 3);
    }

    void les_touches_d_effacement_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("case_touche");
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<int>("focus_apres");
        // ABCD typed, then the key in a box: the Clear key empties it and the one before.
        QTest::newRow("effacement en case 3")
            << int(Qt::Key_Clear) << 3 << QStringList { "A", "B", "", "", "" } << 2;
        QTest::newRow("effacement en case 1")
            << int(Qt::Key_Clear) << 1 << QStringList { "", "", "C", "D", "" } << 0;
        QTest::newRow("effacement en case 0")
            << int(Qt::Key_Clear) << 0 << QStringList { "A", "B", "C", "D", "" } << 0;
        // Backspace in the empty box after the last letter does the same.
        QTest::newRow("retour arrière en case vide")
            << int(Qt::Key_Backspace) << 4 << QStringList { "A", "B", "C", "", "" } << 3;
    }

    void les_touches_d_effacement()
    {
        QFETCH(int, touche);
        QFETCH(int, case_touche);
        QFETCH(QStringList, apres);
        QFETCH(int, focus_apres);
        Jeu* j = ouvrir(5);
        taper(QStringLiteral("ABCD"));
        j->Text1[case_touche]->setFocus();
        QTest::keyClick(focus(), Qt::Key(touche));
        QStringList textes;
        for (QLineEdit* b : j->Text1)
            textes << b->text();
        QCOMPARE(textes, apres);
        QCOMPARE(case_du_focus(), focus_apres);
        QVERIFY(faux_->son.joues.isEmpty());
    }

    void f2_vide_la_zone_d_entree_sans_evaluer()
    {
        Jeu* j = ouvrir(5);
        QCOMPARE(j->mnu_efface->shortcut(), QKeySequence(Qt::Key_F2));
        taper(QStringLiteral("ABCD"));
        const quint64 traces = j->surface()->traces();
        QTest::keyClick(focus(), Qt::Key_F2);
        for (QLineEdit* b : j->Text1)
            QCOMPARE(b->text(), QString());
        QCOMPARE(case_du_focus(), 0);
        QCOMPARE(j->surface()->traces(), traces);
        QVERIFY(faux_->son.joues.isEmpty());
        QCOMPARE(etat_->garde, qint16(0));
    }

    // EAGLE against TABLE: yellow, red, none, red, red; each square on screen with its mark
    // before its sound, and one sound a square although the program empties the last box.
    void la_ligne_se_devoile_case_par_case_avant_chaque_son()
    {
        QVERIFY(ecrire_liste(5, { QStringLiteral("TABLE") }));
        Jeu* j = ouvrir(5);
        j->Mnu_verify->setChecked(false);
        QList<QColor> vus;
        faux_->son.pendant_son = [&](const QString&) {
            QCOMPARE(j->surface()->affiches(), j->surface()->traces());
            vus << fond(vus.size(), 0);
        };
        taper(QStringLiteral("EAGLE"));
        QCOMPARE(faux_->son.joues,
            QStringList({ "jaune.son", "rouge.son", "rien.son", "rouge.son", "rouge.son" }));
        QCOMPARE(vus, QList<QColor>({ JAUNE, ROUGE, BLANC, ROUGE, ROUGE }));
        QCOMPARE(etat_->essai, qint16(1));
        QCOMPARE(etat_->lettres_vues, QStringLiteral("*****"));
        for (QLineEdit* b : j->Text1)
            QCOMPARE(b->text(), QString());
        QCOMPARE(case_du_focus(), 0);
        // The next row starts with the first letter, the letters of row 0 stay.
        QVERIFY(encre(0, 1) > 20);
        QVERIFY(encre(2, 0) > 20);
        QCOMPARE(fond(0, 1), BLANC);
        QVERIFY(!j->occupe());
    }

    // A word found or lost has its own sound, heard once the row is on screen, within the pause
    // that follows, which it does not lengthen; none when the sounds are off.
    void la_fin_d_un_mot_a_son_son_pendant_la_pause_data()
    {
        QTest::addColumn<bool>("trouve");
        QTest::addColumn<int>("sons_off");
        QTest::addColumn<QString>("son"); // the last sound heard, empty for none
        QTest::addColumn<double>("duree"); // of the last row, from its last key
        // Five square sounds of 0.3 s, then the pauses: 2 s for a found word, 1 + 2 for a lost one.
        QTest::newRow("trouvé") << true << 0 << "trouve.son" << 3.5;
        QTest::newRow("perdu") << false << 0 << "perdu.son" << 4.5;
        QTest::newRow("trouvé, sans les sons") << true << -1 << "" << 2.0;
        QTest::newRow("perdu, sans les sons") << false << -1 << "" << 3.0;
    }

    void la_fin_d_un_mot_a_son_son_pendant_la_pause()
    {
        QFETCH(bool, trouve);
        QFETCH(int, sons_off);
        QFETCH(QString, son);
        QFETCH(double, duree);
        etat_->sons_off = qint16(sons_off);
        faux_->son.duree = 0.3;
        Jeu* j = ouvrir(5);
        aller_a_la_ligne(4);
        faux_->son.joues.clear();
        bool ligne_a_l_ecran = false;
        faux_->son.pendant_son = [&](const QString& nom) {
            if (nom == son)
                ligne_a_l_ecran = j->surface()->affiches() == j->surface()->traces()
                    && encre(4, 4) > 20 && etat_->nb_trouves == 0;
        };
        const double debut = faux_->horloge.t;
        taper(trouve ? etat_->mot_cherche : autre_mot());
        QCOMPARE(etat_->nb_trouves, qint16(trouve ? 1 : 0));
        const QStringList joues = faux_->son.joues;
        QCOMPARE(joues.size(), son.isEmpty() ? 0 : 6);
        if (!son.isEmpty()) {
            QCOMPARE(joues.last(), son);
            QCOMPARE(joues.count(son), 1);
            QVERIFY(ligne_a_l_ecran);
        }
        QVERIFY2(std::abs(faux_->horloge.t - debut - duree) < 0.02,
            qPrintable(QString::number(faux_->horloge.t - debut)));
    }

    // A sound server is readied as the game opens, so that the first row's sounds start at
    // once; with the sounds off, the game does not talk to it at all.
    void une_partie_prepare_les_sons_s_ils_sont_actifs()
    {
        etat_->sons_off = 0;
        ouvrir(5);
        QCOMPARE(faux_->son.preparations, 1);
        QVERIFY(faux_->son.joues.isEmpty());
    }

    void sans_les_sons_aucun_son()
    {
        etat_->sons_off = -1;
        Jeu* j = ouvrir(5);
        QCOMPARE(faux_->son.preparations, 0);
        QVERIFY(!j->Mnu_sons->isChecked());
        taper(autre_mot());
        QVERIFY(faux_->son.joues.isEmpty());
        QCOMPARE(etat_->essai, qint16(1));
        // The switch and its mark follow each other.
        j->Mnu_sons->trigger();
        QCOMPARE(etat_->sons_off, qint16(0));
        j->Mnu_sons->trigger();
        QCOMPARE(etat_->sons_off, qint16(-1));
        QVERIFY(!j->Mnu_sons->isChecked());
    }

    // Le plus rapide to its 10th word, each found in the first row.
    void le_plus_rapide_s_arrete_au_dixieme_mot_data()
    {
        QTest::addColumn<int>("sons_off");
        QTest::addColumn<int>("temps");
        QTest::newRow("sans les sons") << -1 << 20; // the 2 s pause of each word
        QTest::newRow("avec les sons") << 0 << 30; // and five sounds of 0.2 s
    }

    void le_plus_rapide_s_arrete_au_dixieme_mot()
    {
        QFETCH(int, sons_off);
        QFETCH(int, temps);
        etat_->sons_off = qint16(sons_off);
        faux_->son.duree = 0.2;
        Jeu* j = ouvrir(5);
        for (int mot = 1; mot <= 10; ++mot) {
            QVERIFY(j->isVisible());
            taper(etat_->mot_cherche);
            QCOMPARE(etat_->nb_trouves, qint16(mot));
            if (mot < 10) {
                QCOMPARE(j->Label10->text(), QString::number(mot));
                QCOMPARE(j->Label9->text(), QString::number(mot));
            }
        }
        QCOMPARE(etat_->nb_proposes, qint16(10));
        QCOMPARE(etat_->temps, qint16(temps));
        // The score window takes over; its "&Menu" shows the menu and discards the game.
        QVERIFY(!j->isVisible());
        QVERIFY(!menu_->isVisible());
        Form2* score = fenetre_visible<Form2>();
        QVERIFY(score);
        QCOMPARE(score->Label4->text(), QStringLiteral("1250"));
        score->Command1->click();
        QVERIFY(menu_->isVisible());
        QTRY_VERIFY(jeu_.isNull());
    }

    // The time of one word, in a whole game: the rows, the sounds, the pause and the roundings.
    void le_temps_malus_d_un_mot_data()
    {
        QTest::addColumn<int>("sons_off");
        QTest::addColumn<double>("duree_son");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<int>("couleur_texte");
        QTest::addColumn<int>("temps");
        QTest::addColumn<QColor>("couleur");
        QTest::newRow("sans les sons, pas de déduction")
            << -1 << 0.0 << 2 << 0 << 2 << QColor(Qt::black);
        // 10 sounds of 0.2 s and the pause: 4 s, less 1.25 s, rounded.
        QTest::newRow("deuxième ligne") << 0 << 0.2 << 1 << 0 << 3 << QColor(Qt::black);
        // 2 s less 2.5 s: -0.5 goes to the even 0.
        QTest::newRow("zéro") << 0 << 0.0 << 2 << 0 << 0 << QColor(Qt::black);
        QTest::newRow("négatif, en vert") << 0 << 0.0 << 3 << 0 << -2 << VERT;
        QTest::newRow("négatif, couleur du texte") << 0 << 0.0 << 3 << 255 << -2 << ROUGE;
    }

    void le_temps_malus_d_un_mot()
    {
        QFETCH(int, sons_off);
        QFETCH(double, duree_son);
        QFETCH(int, ligne);
        QFETCH(int, couleur_texte);
        QFETCH(int, temps);
        QFETCH(QColor, couleur);
        etat_->sons_off = qint16(sons_off);
        etat_->couleur_texte = couleur_texte;
        faux_->son.duree = duree_son;
        Jeu* j = ouvrir(5);
        for (int r = 0; r < ligne; ++r)
            taper(autre_mot());
        QCOMPARE(etat_->essai, qint16(ligne));
        taper(etat_->mot_cherche);
        QCOMPARE(etat_->nb_trouves, qint16(1));
        QCOMPARE(etat_->temps, qint16(temps));
        QCOMPARE(j->Label11->text(), QString::number(temps) + QStringLiteral(" s"));
        // A colour the player set is shown as set; the designed one where it reads on the
        // screen's grey, else a shade of its hue that does.
        const QColor vue = j->Label11->palette().color(QPalette::WindowText);
        const QColor gris(192, 192, 192);
        if (couleur_texte != 0 || rapport_de_contraste(couleur, gris) >= 4.5) {
            QCOMPARE(vue, couleur);
        } else {
            QCOMPARE(vue.hue(), couleur.hue());
            QVERIFY2(rapport_de_contraste(vue, gris) >= 4.5, qPrintable(vue.name()));
        }
    }

    void un_mot_perdu_montre_la_solution_en_vert_puis_le_mot_suivant()
    {
        Jeu* j = ouvrir(5);
        bool solution_vue = false;
        faux_->horloge.pendant_pause = [&] {
            bool verte = j->surface()->affiches() == j->surface()->traces();
            for (int c = 0; c < 5; ++c)
                verte = verte && fond(c, 4) == VERT && encre(c, 4) > 20;
            solution_vue = solution_vue || verte;
        };
        for (int r = 0; r < 5; ++r)
            taper(autre_mot());
        QVERIFY(solution_vue);
        QCOMPARE(etat_->nb_trouves, qint16(0));
        QCOMPARE(etat_->nb_proposes, qint16(1));
        QCOMPARE(j->Label9->text(), QStringLiteral("1"));
        QCOMPARE(etat_->temps, qint16(0));
        QCOMPARE(etat_->essai, qint16(0));
        // A new empty grid with the first and fourth letters of the next word.
        QVERIFY(j->isVisible());
        QCOMPARE(fond(0, 4), BLANC);
        QCOMPARE(encre(0, 4), 0);
        QVERIFY(encre(0, 0) > 20 && encre(3, 0) > 20);
        QCOMPARE(encre(1, 0), 0);
    }

    void un_mot_trouve_a_la_derniere_ligne_est_trouve()
    {
        Jeu* j = ouvrir(5);
        aller_a_la_ligne(4);
        bool vert = false;
        faux_->horloge.pendant_pause = [&] { vert = vert || fond(0, 4) == VERT; };
        taper(etat_->mot_cherche);
        QVERIFY(!vert);
        QCOMPARE(etat_->nb_trouves, qint16(1));
        QCOMPARE(etat_->nb_proposes, qint16(1));
        QVERIFY(j->isVisible());
    }

    void un_mot_invalide_est_devoile_puis_perdu_data()
    {
        QTest::addColumn<bool>("verifier");
        QTest::newRow("vérification") << true;
        QTest::newRow("sans vérification") << false;
    }

    void un_mot_invalide_est_devoile_puis_perdu()
    {
        QFETCH(bool, verifier);
        Jeu* j = ouvrir(5);
        j->Mnu_verify->setChecked(verifier);
        int sons_avant_message = -1;
        faux_->boites.pendant_message = [&] { sons_avant_message = faux_->son.joues.size(); };
        taper(QStringLiteral("ZZZZZ"));
        if (verifier) {
            QCOMPARE(faux_->boites.messages.size(), 1);
            QCOMPARE(faux_->boites.messages[0].texte, QStringLiteral("Mot Invalide !"));
            QCOMPARE(sons_avant_message, 5);
            // The word is lost at once: the solution was shown, then a new word.
            QCOMPARE(etat_->nb_proposes, qint16(1));
            QCOMPARE(etat_->essai, qint16(0));
        } else {
            QVERIFY(faux_->boites.messages.isEmpty());
            QCOMPARE(etat_->nb_proposes, qint16(0));
            QCOMPARE(etat_->essai, qint16(1));
        }
        QVERIFY(j->isVisible());
    }

    void le_sans_faute_s_arrete_au_premier_mot_perdu()
    {
        Jeu* j = ouvrir(5, QStringLiteral("sans_faute"));
        for (int mot = 1; mot <= 12; ++mot)
            taper(etat_->mot_cherche);
        // Never ends on found words.
        QVERIFY(j->isVisible());
        QCOMPARE(etat_->nb_trouves, qint16(12));
        QCOMPARE(j->Label10->text(), QStringLiteral("12"));
        bool solution_vue = false;
        faux_->horloge.pendant_pause = [&] { solution_vue = solution_vue || fond(4, 4) == VERT; };
        for (int r = 0; r < 5; ++r)
            taper(autre_mot());
        QVERIFY(solution_vue);
        QCOMPARE(etat_->nb_trouves, qint16(12));
        QCOMPARE(etat_->nb_proposes, qint16(12)); // the lost word is not counted
        QVERIFY(!j->isVisible());
        QVERIFY(!menu_->isVisible());
        Form5* score = fenetre_visible<Form5>();
        QVERIFY(score);
        QCOMPARE(score->Label4->text(), QStringLiteral("12"));
        score->close();
        QVERIFY(menu_->isVisible());
        QTRY_VERIFY(jeu_.isNull());
    }

    // The list gone before the last word is over: its message, and the score all the same.
    void la_fin_d_une_partie_mene_aux_scores_meme_sans_liste_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("le plus rapide") << QString();
        QTest::newRow("le sans faute") << QStringLiteral("sans_faute");
    }

    void la_fin_d_une_partie_mene_aux_scores_meme_sans_liste()
    {
        QFETCH(QString, mode);
        const bool sans_faute = !mode.isEmpty();
        Jeu* j = ouvrir(5, mode);
        const int trouves = sans_faute ? 3 : 9;
        for (int mot = 0; mot < trouves; ++mot)
            taper(etat_->mot_cherche);
        j->Mnu_verify->trigger(); // the check would lose the word on the missing list
        QVERIFY(QFile::remove(nom_fichier_mots(5)));
        if (sans_faute) {
            for (int r = 0; r < 5; ++r)
                taper(autre_mot());
        } else {
            taper(etat_->mot_cherche);
        }
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, message_liste_vide(5));
        QCOMPARE(etat_->nb_trouves, qint16(sans_faute ? 3 : 10));
        QVERIFY(!j->isVisible());
        QVERIFY(!menu_->isVisible());
        FenetreScore* score = sans_faute ? static_cast<FenetreScore*>(fenetre_visible<Form5>())
                                         : fenetre_visible<Form2>();
        QVERIFY(score);
        score->close();
        QVERIFY(menu_->isVisible());
        QTRY_VERIFY(jeu_.isNull());
    }

    void une_seconde_partie_repart_de_zero()
    {
        Jeu* j = ouvrir(5);
        taper(etat_->mot_cherche);
        QVERIFY(etat_->temps > 0);
        j->Mnu_verify->setChecked(false);
        j->mnu_mnu->trigger();
        QTRY_VERIFY(jeu_.isNull());
        j = ouvrir(5);
        QCOMPARE(etat_->nb_trouves, qint16(0));
        QCOMPARE(etat_->nb_proposes, qint16(0));
        QCOMPARE(etat_->temps, qint16(0));
        QVERIFY(j->Mnu_verify->isChecked());
    }

    // Keys that reach the window while a row is revealed wait, then fill the next row in order.
    void les_touches_tapees_pendant_le_devoilement_attendent_leur_tour()
    {
        Jeu* j = ouvrir(5);
        const QString cherche = etat_->mot_cherche;
        QList<int> lignes;
        faux_->son.pendant_son = [&](const QString&) {
            lignes << etat_->essai;
            if (lignes.size() == 1)
                QTest::keyClicks(focus(), cherche.toLower());
        };
        taper(autre_mot());
        QCOMPARE(lignes, QList<int>({ 0, 0, 0, 0, 0 }));
        QCOMPARE(etat_->nb_trouves, qint16(0));
        QTRY_COMPARE(etat_->nb_trouves, qint16(1));
        // The row's five sounds, then the found word's.
        QCOMPARE(lignes, QList<int>({ 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 }));
        QVERIFY(j->isVisible());
    }

    // With the check on, a form of the dictionary that the list does not hold is a try like a
    // word of the list, at each length; a string that is no word is still "Mot Invalide !".
    void les_mots_acceptes_sont_des_essais_data()
    {
        QTest::addColumn<int>("L");
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QString>("faute");
        QTest::newRow("5 conjugué") << 5 << "parle"
                                    << "faxoz";
        QTest::newRow("5 nombre") << 5 << "trois"
                                  << "faxoz";
        QTest::newRow("6 nombre") << 6 << "quatre"
                                  << "faxozy";
        QTest::newRow("6 pluriel") << 6 << "ecoles"
                                   << "faxozy";
        QTest::newRow("7 conjugué") << 7 << "parlons"
                                    << "faxozyw";
        QTest::newRow("7 pluriel") << 7 << "chevaux"
                                   << "faxozyw";
    }

    void les_mots_acceptes_sont_des_essais()
    {
        QFETCH(int, L);
        QFETCH(QString, forme);
        QFETCH(QString, faute);
        const QString chemin = dossier_->filePath(FICHIER_ACCEPTES);
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(MotsAcceptes::en_octets({ QStringList { "PARLE", "TROIS" },
            QStringList { "ECOLES", "QUATRE" }, QStringList { "CHEVAUX", "PARLONS" } }));
        fichier.close();
        chercher_mots_acceptes({ chemin });
        Jeu* j = ouvrir(L);
        QVERIFY(j->Mnu_verify->isChecked());
        taper(forme);
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(etat_->essai, qint16(1));
        // The hidden word is still the list's.
        QVERIFY(
            QStringList({ "TABLE", "SABLE", "BALLON", "ABRICOT" }).contains(etat_->mot_cherche));
        taper(faute);
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, QStringLiteral("Mot Invalide !"));
        QCOMPARE(etat_->essai, qint16(0));
        QCOMPARE(etat_->nb_proposes, qint16(1));
    }

    // A damaged accepted-words file: one "Erreur !" box when the game opens, before the first
    // word's time starts (the minute it stays open is not the player's), then the list alone,
    // whose words are never refused.
    void des_mots_acceptes_abimes_laissent_la_liste_seule()
    {
        const QString chemin = dossier_->filePath(FICHIER_ACCEPTES);
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write("TZMOTS1\nabîmé");
        fichier.close();
        chercher_mots_acceptes({ chemin });
        faux_->boites.pendant_message = [this] { faux_->horloge.t += 60; };
        Jeu* j = ouvrir(5);
        faux_->boites.pendant_message = nullptr;
        QVERIFY(j->pret());
        QCOMPARE(etat_->t_debut, qint32(std::lround(faux_->horloge.maintenant())));
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, message_mots_acceptes(chemin));
        QCOMPARE(faux_->boites.messages[0].titre, TITRE_ERREUR);
        taper(autre_mot().toLower());
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(etat_->essai, qint16(1));
        taper(QStringLiteral("parle"));
        QCOMPARE(faux_->boites.messages.size(), 2);
        QCOMPARE(faux_->boites.messages[1].texte, QStringLiteral("Mot Invalide !"));
    }

    // The option is off at first and kept in preferences.ini, like the others.
    void retaper_un_mot_invalide_est_une_option_gardee()
    {
        Jeu* j = ouvrir(5);
        QCOMPARE(j->Mnu_retaper->text(), QStringLiteral("Mot invalide : &retaper la ligne"));
        QVERIFY(j->Mnu_retaper->isCheckable());
        QVERIFY(!j->Mnu_retaper->isChecked());
        j->Mnu_retaper->trigger();
        QVERIFY(etat_->retaper_mot_invalide);
        QVERIFY(lire_preferences().retaper_mot_invalide);
        j->Mnu_retaper->trigger();
        QVERIFY(!etat_->retaper_mot_invalide);
        QVERIFY(!lire_preferences().retaper_mot_invalide);
    }

    // With it on, a typo in a game "sans faute" leaves the row empty and the word in play: no
    // sound, no letter drawn, the same row for the next try.
    void une_faute_de_frappe_laisse_la_ligne_vide_et_le_mot_en_jeu()
    {
        etat_->retaper_mot_invalide = true;
        Jeu* j = ouvrir(5, QStringLiteral("sans_faute"));
        faux_->son.joues.clear();
        taper(QStringLiteral("faxoz"));
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, QStringLiteral("Mot Invalide !"));
        QVERIFY(faux_->son.joues.isEmpty());
        QCOMPARE(etat_->essai, qint16(0));
        for (int i = 0; i < 5; ++i)
            QVERIFY(j->Text1[i]->text().isEmpty());
        QCOMPARE(case_du_focus(), 0);
        for (int i = 1; i < 5; ++i)
            QCOMPARE(encre(i, 0), 0);
        QVERIFY(j->isVisible());
        taper(etat_->mot_cherche.toLower());
        QCOMPARE(etat_->nb_trouves, qint16(1));
    }

    void fermer_pendant_le_devoilement_attend_la_fin_de_la_ligne()
    {
        Jeu* j = ouvrir(5);
        faux_->son.pendant_son = [&](const QString&) {
            if (faux_->son.joues.size() == 1)
                j->close();
        };
        taper(autre_mot());
        QCOMPARE(faux_->son.joues.size(), 5);
        QTRY_VERIFY(jeu_.isNull());
        QVERIFY(menu_->isVisible());
    }

    void les_sorties_du_jeu_data()
    {
        QTest::addColumn<QString>("sortie");
        QTest::newRow("retour au menu") << "menu";
        QTest::newRow("case de fermeture") << "fermer";
        QTest::newRow("quitter") << "quitter";
    }

    void les_sorties_du_jeu()
    {
        QFETCH(QString, sortie);
        Jeu* j = ouvrir(5);
        QVERIFY(!menu_->isVisible());
        if (sortie == QStringLiteral("menu"))
            j->mnu_mnu->trigger();
        else if (sortie == QStringLiteral("fermer"))
            j->close();
        else
            j->Mnu_quitter->trigger();
        if (sortie == QStringLiteral("quitter")) {
            QCOMPARE(faux_->sortie.appels, 1);
            return;
        }
        QVERIFY(menu_->isVisible());
        QTRY_VERIFY(jeu_.isNull());
    }

    void le_double_clic_sur_c()
    {
        Jeu* j = ouvrir(5);
        QTest::mouseDClick(j->Label17, Qt::LeftButton);
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte,
            QStringLiteral("Hey, Indy ! C'est pas par ici que tu trouveras des tresors cachés !"));
    }

    // New colours: the background at once; the squares drawn keep theirs until the next grid.
    void de_nouvelles_couleurs()
    {
        Jeu* j = ouvrir(5);
        etat_->couleur_ecran = 255 * 65536; // blue
        etat_->couleur_fond_texte = 65535; // yellow
        j->appliquer_couleurs();
        const QImage vue = j->surface()->grab().toImage();
        QCOMPARE(vue.pixelColor(5, 5), QColor(0, 0, 255));
        // A paint shows the picture kept, whatever covered the window meanwhile.
        QCOMPARE(vue.pixelColor(MARGE_X + 31, MARGE_Y + 31), BLANC);
        QCOMPARE(vue.pixelColor(MARGE_X + 30, MARGE_Y + 30), QColor(Qt::black));
        QCOMPARE(fond(1, 1), BLANC);
        taper(etat_->mot_cherche);
        QCOMPARE(fond(1, 1), JAUNE);
    }

    // The main window's buttons open a game of the checked length and hide it until the end.
    void les_boutons_du_menu_ouvrent_une_partie()
    {
        Form3 form3(*etat_, faux_->services);
        brancher_parties(form3, *etat_, faux_->services);
        form3.show();
        form3.mnu_6->trigger();
        form3.Command2->click();
        QTRY_VERIFY(jeu_ouvert() != nullptr);
        Jeu* j = jeu_ouvert();
        QCOMPARE(j->Text1.size(), 6);
        QCOMPARE(etat_->mode, QStringLiteral("sans_faute"));
        QVERIFY(!form3.isVisible());
        j->close();
        QVERIFY(form3.isVisible());
        QTRY_VERIFY(jeu_ouvert() == nullptr);

        // An empty list: its message, and the main window stays.
        QVERIFY(ecrire_liste(6, {}));
        form3.Command1->click();
        QTRY_COMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, message_liste_vide(6));
        QCoreApplication::processEvents();
        QVERIFY(jeu_ouvert() == nullptr);
        QVERIFY(form3.isVisible());
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestJeu tests;
    return executer_tests_regles(argc, argv) | QTest::qExec(&tests, argc, argv);
}

#include "test_jeu.moc"
