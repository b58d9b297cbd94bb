// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program as a player makes them: menu, game, score windows, file, settings.
#include "commun/etat.h"
#include "game/jeu.h"
#include "game/jour.h"
#include "game/regles_jeu.h"
#include "platform/contraste.h"
#include "platform/entrees_tenues.h"
#include "platform/faux.h"
#include "platform/surface_dessin.h"
#include "scores/bestscores.h"
#include "scores/fenetre_statistiques.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "scores/records.h"
#include "settings/choixsons.h"
#include "settings/configuration.h"
#include "settings/form4.h"
#include "shell/form3.h"
#include "shell/icone.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/programme.h"
#include "words/editeur_listes.h"
#include "words/mots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace {

const QColor BLANC(255, 255, 255);
const QColor JAUNE(255, 255, 0);
const QColor VERT(0, 255, 0);
const QColor BLEU(0, 0, 255);
const QColor MARINE(0, 0, 128); // a colour no mark of a square uses

// The time is written in the text colour's hue, in a shade that reads on the screen's colour
// (navy on blue would not).
const QStringList MOTS5
    = { QStringLiteral("TABLE"), QStringLiteral("SABLE"), QStringLiteral("CARTE") };
const QStringList MOTS6
    = { QStringLiteral("BALLON"), QStringLiteral("CARAFE"), QStringLiteral("MOUTON") };

// A name the file must give back as typed: a leading blank, a comma, accents, guillemets.
const QString NOM_BIZARRE = QStringLiteral(" Zoé, «l'Ève»");

QStringList textes(const std::array<QLabel*, 3>& etiquettes)
{
    return { etiquettes[0]->text(), etiquettes[1]->text(), etiquettes[2]->text() };
}

bool grille_de_couleur(const Jeu* jeu, const QColor& couleur)
{
    const int n = int(jeu->Text1.size());
    for (int i = 0; i < n; ++i)
        for (int r = 0; r < n; ++r)
            if (fond_de_case(jeu, i, r) != couleur)
                return false;
    return true;
}

void choisir(QListWidget* liste, const QString& nom)
{
    const QList<QListWidgetItem*> trouves = liste->findItems(nom, Qt::MatchExactly);
    QCOMPARE(trouves.size(), 1);
    liste->setCurrentItem(trouves.first());
}

} // namespace

class TestParcours : public TestDuProgramme
{
    Q_OBJECT

    Etat sur_fichier_; // what tirvane.ini holds when the program starts

    // Default tables, colours and sounds, as a player has them after a reset.
    void ecrire_configuration_de_depart()
    {
        sur_fichier_ = Etat {};
        remettre_a_zero(sur_fichier_);
        sur_fichier_.son_rouge = SON_ROUGE_DEFAUT;
        sur_fichier_.son_jaune = SON_JAUNE_DEFAUT;
        sur_fichier_.son_vide = SON_VIDE_DEFAUT;
        ecrire_fichier(FICHIER_CONFIGURATION,
            contenu_configuration(sur_fichier_, couleurs_en_usage(sur_fichier_)));
    }

    Programme& demarrer()
    {
        TestDuProgramme::demarrer(1000.0);
        faux_->son.duree = 0.2; // five sounds: one second a row
        programme_->form3.activateWindow();
        if (!QTest::qWaitForWindowActive(&programme_->form3))
            qWarning("fenêtre principale jamais active");
        return *programme_;
    }

    // The program just made, its window not yet painted, no icon left from an earlier test.
    Form3& demarrer_avant_la_premiere_peinture()
    {
        ecrire_configuration_de_depart();
        QApplication::setWindowIcon(QIcon());
        return TestDuProgramme::demarrer().form3;
    }

    // Blue as the screen's colour, through the colour window's "&OK", which does not save it.
    static void appliquer_du_bleu_sans_sauver(Programme& p)
    {
        p.form3.Mnu_couleurs->trigger();
        const QPointer<Form4> couleurs = Form4::existante();
        QVERIFY(couleurs);
        QTest::mouseClick(couleurs->Option1, Qt::LeftButton);
        QTest::mouseClick(couleurs->Label1[9], Qt::LeftButton);
        QTest::mouseClick(couleurs->Command1, Qt::LeftButton);
        QTRY_VERIFY(couleurs.isNull());
        QCOMPARE(p.etat.couleur_ecran, rgb(0, 0, 255));
    }

    // A word of the list that is not the one to find: the row is played, and wrong.
    static QString autre_mot(const QStringList& liste, const QString& cherche)
    {
        for (const QString& mot : liste)
            if (mot != cherche)
                return mot;
        return {};
    }

    // The word to find, after `ratees` wrong rows.
    void trouver(Jeu* jeu, const QStringList& liste, int ratees)
    {
        const QString cherche = programme_->etat.mot_cherche;
        for (int r = 0; r < ratees; ++r)
            taper(jeu, autre_mot(liste, cherche));
        QCOMPARE(programme_->etat.essai, qint16(ratees));
        taper(jeu, cherche);
    }

    // Every row of the word wrong.
    void perdre(Jeu* jeu, const QStringList& liste)
    {
        const QString cherche = programme_->etat.mot_cherche;
        for (qsizetype r = 0; r < jeu->Text1.size(); ++r)
            taper(jeu, autre_mot(liste, cherche));
    }

private slots:
    void init() { QVERIFY(entrer_dans_un_dossier_neuf(dossier_)); }

    void cleanup()
    {
        arreter();
        dossier_.reset();
    }

    // The icon and the list editor wait for the main window's first paint; then every window
    // has all the icon's sizes, the game window opened later too, and the editor opens.
    void l_icone_et_l_editeur_viennent_apres_la_premiere_peinture()
    {
        QVERIFY(ecrire_liste(5, MOTS5));
        Form3& f = demarrer_avant_la_premiere_peinture();
        QVERIFY(f.windowIcon().availableSizes().isEmpty());
        QVERIFY(!f.zone()->findChild<QWidget*>(QStringLiteral("List1")));
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QList<QSize> tailles;
        for (int t : TAILLES_ICONE)
            tailles << QSize(t, t);
        QTRY_COMPARE(f.windowIcon().availableSizes(), tailles);
        QWidget* liste = f.zone()->findChild<QWidget*>(QStringLiteral("List1"));
        QVERIFY(liste && !liste->isVisible());

        f.Mnu_ajout->trigger();
        QVERIFY(liste->isVisible() && !f.Command1->isVisible());
        QCOMPARE(programme_->editeur->longueur_editee(), 5);
        programme_->editeur->Command6->click();
        QVERIFY(!liste->isVisible() && f.Command1->isVisible());

        f.Command1->click();
        Jeu* jeu = partie_ouverte();
        QVERIFY(jeu);
        QCOMPARE(jeu->windowIcon().availableSizes(), tailles);
    }

    // The editor's menu items used before the first paint, as a script may: each does its work
    // once, and the paint later keeps the editor that is open.
    void l_editeur_repond_avant_la_premiere_peinture()
    {
        QVERIFY(ecrire_liste(5, MOTS5));
        Form3& f = demarrer_avant_la_premiere_peinture();
        f.Mnu_nombre->trigger();
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Données"));
        f.Mnu_ajout->trigger();
        QVERIFY(programme_->editeur);
        const EditeurListes* ouvert = programme_->editeur.get();
        QCOMPARE(ouvert->longueur_editee(), 5);

        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(!f.windowIcon().isNull()); // what waits for the paint is done
        QCOMPARE(programme_->editeur.get(), ouvert);
        QCOMPARE(ouvert->longueur_editee(), 5);
        QVERIFY(!f.Command1->isVisible());
        programme_->editeur->Command6->click();
        f.Mnu_nombre->trigger();
        QCOMPARE(faux_->boites.messages.size(), 2);
    }

    // Le plus rapide from the main window to the record kept across a restart.
    void une_partie_rapide_jusqu_au_record_apres_redemarrage()
    {
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, MOTS5));
        Programme& p = demarrer();
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(p.etat.records_rapide5[0].nom, sur_fichier_.records_rapide5[0].nom);
        const Etat au_depart = p.etat;
        const QByteArray avant = lire_fichier(FICHIER_CONFIGURATION);
        faux_->boites.reponses = { NOM_BIZARRE };

        p.form3.Command1->click();
        Jeu* jeu = partie_ouverte();
        QVERIFY(jeu);
        const QPointer<Jeu> suivi(jeu);
        QVERIFY(p.form3.isHidden());
        QCOMPARE(jeu->Text1.size(), 5);
        QCOMPARE(p.etat.mode, QString());
        QCOMPARE(p.etat.nb_mots_a_trouver, qint16(10));

        // A row is five sounds of 0.2 s; a found word adds the pause of 2 s and gets 1.25 s off
        // for each row before it: 3 s in the first row, 4 - 1.25 in the second, 5 - 2.5 in the
        // third, each sum rounded to the even second on a half.
        const QList<int> ratees = { 0, 0, 0, 0, 0, 0, 0, 1, 1, 2 };
        const QList<int> temps = { 3, 6, 9, 12, 15, 18, 21, 24, 27, 30 };
        for (int mot = 0; mot < 10; ++mot) {
            QVERIFY(jeu->isVisible());
            QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), avant);
            trouver(jeu, MOTS5, ratees[mot]);
            QCOMPARE(p.etat.nb_trouves, qint16(mot + 1));
            QCOMPARE(p.etat.temps, qint16(temps[mot]));
        }
        QCOMPARE(p.etat.nb_proposes, qint16(10));

        QVERIFY(!suivi.isNull() && jeu->isHidden());
        QVERIFY(p.form3.isHidden());
        Form2* score = p.form3.findChild<Form2*>();
        QVERIFY(score && score->isVisible());
        const QPointer<Form2> score_suivi(score);
        QCOMPARE(score->windowTitle(), QStringLiteral("Scores  5 lettres"));
        QCOMPARE((QStringList { score->Label4->text(), score->Label8->text(), score->Label9->text(),
                     score->Label12->text(), score->Label5->text(), score->Label7->text() }),
            (QStringList { "1250", "15", "0", "1235", "x 125", "x 125" }));
        QCOMPARE(faux_->boites.questions.size(), 1);
        QCOMPARE(faux_->boites.questions[0].invite, INVITE_NOM);
        QCOMPARE(faux_->boites.questions[0].titre, TITRE_NOM);
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(textes(score->Label14),
            (QStringList { " 1235", au_depart.records_rapide5[0].points,
                au_depart.records_rapide5[1].points }));
        QCOMPARE(score->Label15[0]->text(), NOM_BIZARRE);

        // Rank 1 of this mode and length, the others a rank lower, and nothing else, in memory
        // and on file.
        Etat attendu = au_depart;
        attendu.records_rapide5 = { Record { QStringLiteral(" 1235"), NOM_BIZARRE },
            au_depart.records_rapide5[0], au_depart.records_rapide5[1] };
        for (std::size_t t = 0; t < 6; ++t)
            QCOMPARE(*p.etat.tables_en_ordre()[t], *attendu.tables_en_ordre()[t]);
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION),
            contenu_configuration(attendu, couleurs_en_usage(attendu)));

        score->Command1->click();
        QVERIFY(p.form3.isVisible());
        QTRY_VERIFY(suivi.isNull());
        QTRY_VERIFY(score_suivi.isNull());

        p.form3.Mnu_best_scores->trigger();
        auto* meilleurs = p.form3.findChild<bestscores*>();
        QVERIFY(meilleurs && meilleurs->isVisible());
        QVERIFY(meilleurs->Option1->isChecked() && meilleurs->Option4->isChecked());
        QCOMPARE(meilleurs->Etiquette1->text(), QStringLiteral(" 1235"));
        QCOMPARE(meilleurs->Etiquette4->text(), NOM_BIZARRE);
        QCOMPARE(meilleurs->Etiquette2->text(), au_depart.records_rapide5[0].points);
        // Only that table: 6 letters, and Le sans faute of 5, keep theirs.
        QTest::mouseClick(meilleurs->Option2, Qt::LeftButton);
        QCOMPARE(meilleurs->Etiquette1->text(), au_depart.records_rapide6[0].points);
        QTest::mouseClick(meilleurs->Option1, Qt::LeftButton);
        QTest::mouseClick(meilleurs->Option5, Qt::LeftButton);
        QCOMPARE(meilleurs->Etiquette1->text(), au_depart.records_faute5[0].points);
        const QPointer<bestscores> meilleurs_suivi(meilleurs);
        meilleurs->Mnu_close->trigger();
        QTRY_VERIFY(meilleurs_suivi.isNull());

        // A new run of the program reads the record back, name and all.
        arreter();
        Programme& q = demarrer();
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(q.etat.records_rapide5[0].nom, NOM_BIZARRE);
        QCOMPARE(valeur_points(q.etat.records_rapide5[0].points), 1235.0);
        QCOMPARE(q.etat.records_rapide5[1], au_depart.records_rapide5[0]);
        q.form3.Mnu_best_scores->trigger();
        meilleurs = q.form3.findChild<bestscores*>();
        QVERIFY(meilleurs && meilleurs->isVisible());
        QCOMPARE(meilleurs->Etiquette1->text().trimmed(), QStringLiteral("1235"));
        QCOMPARE(meilleurs->Etiquette4->text(), NOM_BIZARRE);
    }

    // Le sans faute of 6 letters, twice in one run: a record, then a result that beats nothing.
    void deux_parties_sans_faute_en_six_lettres()
    {
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, MOTS5));
        QVERIFY(ecrire_liste(6, MOTS6));
        Programme& p = demarrer();
        QTest::keyClick(&p.form3, Qt::Key_F6);
        QCOMPARE(p.form3.longueur_cochee(), 6);
        QVERIFY(!p.form3.mnu_5->isChecked());
        const Etat au_depart = p.etat;
        const QByteArray avant = lire_fichier(FICHIER_CONFIGURATION);
        const QString nom = QStringLiteral("Noé-Maëlle");
        faux_->boites.reponses = { nom };

        p.form3.Mnu_faute->trigger();
        Jeu* jeu = partie_ouverte();
        QVERIFY(jeu);
        QPointer<Jeu> suivi(jeu);
        QCOMPARE(jeu->Text1.size(), 6);
        QCOMPARE(p.etat.mode, QStringLiteral("sans_faute"));
        QCOMPARE(p.etat.nb_mots_a_trouver, qint16(-1));
        QCOMPARE(valeur_points(p.etat.records_faute6[0].points), 15.0);
        QCOMPARE(
            jeu->Label21->text(), QStringLiteral("Record : ") + p.etat.records_faute6[0].points);
        QCOMPARE(jeu->Label22->text(),
            QStringLiteral("Réalisé par ") + sur_fichier_.records_faute6[0].nom);

        for (int mot = 0; mot < 6; ++mot)
            trouver(jeu, MOTS6, mot % 3);
        QCOMPARE(p.etat.nb_trouves, qint16(6));
        QCOMPARE(jeu->Label10->text(), QStringLiteral("6"));
        QVERIFY(jeu->isVisible());

        // The solution stays on green squares over the last row; nothing is written yet.
        const QString perdu = p.etat.mot_cherche;
        bool solution_vue = false;
        QByteArray pendant_la_solution;
        faux_->horloge.pendant_pause = [&] {
            if (!suivi || suivi->surface()->affiches() != suivi->surface()->traces())
                return;
            for (int c = 0; c < 6; ++c)
                if (fond_de_case(suivi, c, 5) != VERT || encre_de_case(suivi, c, 5, Qt::black) < 20)
                    return;
            solution_vue = true;
            pendant_la_solution = lire_fichier(FICHIER_CONFIGURATION);
        };
        perdre(jeu, MOTS6);
        faux_->horloge.pendant_pause = nullptr;
        QVERIFY(solution_vue);
        QCOMPARE(pendant_la_solution, avant);
        QCOMPARE(p.etat.nb_proposes, qint16(6)); // the lost word is not counted

        QVERIFY(jeu->isHidden() && p.form3.isHidden());
        Form5* score = p.form3.findChild<Form5*>();
        QVERIFY(score && score->isVisible());
        QPointer<Form5> score_suivi(score);
        QCOMPARE(score->Label4->text(), QStringLiteral("6"));
        QCOMPARE(faux_->boites.questions.size(), 1);
        const QStringList records = { au_depart.records_faute6[0].points,
            au_depart.records_faute6[1].points, QStringLiteral(" 6") };
        QCOMPARE(textes(score->Label14), records);
        QCOMPARE(score->Label15[2]->text(), nom);
        // Rank 3 of the faute table of 6 letters, and nothing else.
        Etat attendu = au_depart;
        attendu.records_faute6[2] = { QStringLiteral(" 6"), nom };
        for (std::size_t t = 0; t < 6; ++t)
            QCOMPARE(*p.etat.tables_en_ordre()[t], *attendu.tables_en_ordre()[t]);
        const QByteArray apres_record = lire_fichier(FICHIER_CONFIGURATION);
        QCOMPARE(apres_record, contenu_configuration(attendu, couleurs_en_usage(attendu)));

        score->Command1->click();
        QVERIFY(p.form3.isVisible());
        QTRY_VERIFY(suivi.isNull());
        QTRY_VERIFY(score_suivi.isNull());

        // Colours applied but not saved: a rewrite would carry them, so the file shows one.
        appliquer_du_bleu_sans_sauver(p);

        // A second game of the same run: a new window, counters at zero, the same length.
        p.form3.Command2->click();
        jeu = partie_ouverte();
        QVERIFY(jeu);
        suivi = jeu;
        QCOMPARE(jeu->Text1.size(), 6);
        QCOMPARE(p.etat.nb_trouves, qint16(0));
        QCOMPARE(p.etat.nb_proposes, qint16(0));
        QCOMPARE(p.etat.temps, qint16(0));
        QCOMPARE(jeu->Label10->text(), QStringLiteral("0"));
        for (int mot = 0; mot < 2; ++mot)
            trouver(jeu, MOTS6, 1);
        perdre(jeu, MOTS6);
        score = p.form3.findChild<Form5*>();
        QVERIFY(score && score->isVisible());
        score_suivi = score;
        QCOMPARE(score->Label4->text(), QStringLiteral("2"));
        QCOMPARE(faux_->boites.questions.size(), 1); // no name asked this time
        QCOMPARE(textes(score->Label14), records);
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), apres_record);
        score->close();
        QVERIFY(p.form3.isVisible());
        QTRY_VERIFY(suivi.isNull());
        QTRY_VERIFY(score_suivi.isNull());
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    // The colour window's "&OK" while a game runs: that game and the next, not the file.
    void les_couleurs_appliquees_a_une_partie_en_cours()
    {
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, MOTS5));
        Programme& p = demarrer();
        const QByteArray avant = lire_fichier(FICHIER_CONFIGURATION);

        // Opened from the menu, it stays open while a game is played.
        p.form3.Mnu_couleurs->trigger();
        QPointer<Form4> couleurs = Form4::existante();
        QVERIFY(couleurs && couleurs->isVisible());
        QCOMPARE(couleurs->apercu(), couleurs_en_usage(sur_fichier_));
        p.form3.Command1->click();
        Jeu* jeu = partie_ouverte();
        QVERIFY(jeu);
        QPointer<Jeu> suivi(jeu);
        QVERIFY(grille_de_couleur(jeu, BLANC));

        for (auto [cible, nuance] : { std::pair { couleurs->Option1, 9 },
                 std::pair { couleurs->Option2, 6 }, std::pair { couleurs->Option3, 15 } }) {
            QTest::mouseClick(cible, Qt::LeftButton);
            QTest::mouseClick(couleurs->Label1[std::size_t(nuance)], Qt::LeftButton);
        }
        QTest::mouseClick(couleurs->Command1, Qt::LeftButton);
        QTRY_VERIFY(couleurs.isNull());
        QCOMPARE(p.etat.couleur_ecran, rgb(0, 0, 255));
        QCOMPARE(p.etat.couleur_fond_texte, rgb(255, 255, 0));
        QCOMPARE(p.etat.couleur_texte, rgb(0, 0, 128));
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), avant);

        // At once: the background and the time's colour; the squares drawn stay as they are.
        QCOMPARE(jeu->surface()->palette().color(QPalette::Window), BLEU);
        QCOMPARE(jeu->surface()->grab().toImage().pixelColor(5, 5), BLEU);
        // The text colour chosen, as chosen (the colour window tells when it reads poorly).
        QCOMPARE(jeu->Label11->palette().color(QPalette::WindowText), MARINE);
        QVERIFY(grille_de_couleur(jeu, BLANC));
        // The letters of the next row, then the squares of the next grid.
        taper(jeu, autre_mot(MOTS5, p.etat.mot_cherche));
        for (int i = 0; i < 5; ++i)
            QVERIFY2(encre_de_case(jeu, i, 0, MARINE) > 20, qPrintable(QString::number(i)));
        // The squares drawn from now on are of the new colour, the others keep theirs.
        QCOMPARE(fond_de_case(jeu, 0, 1), JAUNE);
        QCOMPARE(fond_de_case(jeu, 1, 1), BLANC);
        taper(jeu, p.etat.mot_cherche);
        QCOMPARE(p.etat.nb_trouves, qint16(1));
        QVERIFY(grille_de_couleur(jeu, JAUNE));

        jeu->mnu_mnu->trigger();
        QTRY_VERIFY(suivi.isNull());
        QVERIFY(p.form3.isVisible());

        // The next game opens in the new colours.
        p.form3.Command1->click();
        jeu = partie_ouverte();
        QVERIFY(jeu);
        QVERIFY(grille_de_couleur(jeu, JAUNE));
        QCOMPARE(jeu->surface()->grab().toImage().pixelColor(5, 5), BLEU);
        QCOMPARE(jeu->Label11->palette().color(QPalette::WindowText), MARINE);
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), avant);
    }

    // The sound window of the game's "&Choisir" outlives the game; its "&Ok" writes the preview.
    void la_fenetre_des_sons_survit_a_la_partie()
    {
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, MOTS5));
        for (const char* son : { "ding.son", "rouge.son", "jaune.son", "rien.son", "toc.son" })
            ecrire_fichier(QLatin1String(son), "RIFF");
        Programme& p = demarrer();
        faux_->boites.reponses = { QStringLiteral("Anatole") };

        p.form3.Command1->click();
        Jeu* jeu = partie_ouverte();
        QVERIFY(jeu);
        const QPointer<Jeu> suivi(jeu);
        jeu->Mnu_choix_sons->trigger();
        const QPointer<choixsons> sons = p.form3.findChild<choixsons*>();
        QVERIFY(sons && sons->isVisible());
        // Assigned during the game, used from the next row.
        choisir(sons->Fichier1, QStringLiteral("ding.son"));
        sons->Commande3->click();
        QCOMPARE(p.etat.son_rouge, QStringLiteral("ding.son"));
        jeu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(jeu));
        for (int mot = 0; mot < 10; ++mot)
            trouver(jeu, MOTS5, 0);
        QCOMPARE(faux_->son.joues.count(QStringLiteral("ding.son")), 50);
        QCOMPARE(faux_->son.joues.count(QStringLiteral("rouge.son")), 0);

        Form2* score = p.form3.findChild<Form2*>();
        QVERIFY(score && score->isVisible());
        QCOMPARE(faux_->boites.questions.size(), 1);
        score->Command1->click();
        QTRY_VERIFY(suivi.isNull());
        jeter_les_fenetres_fermees();
        QVERIFY(sons && sons->isVisible());

        // Colours applied but not saved: the sound window writes those of the preview, which a
        // colour window made unseen reads from the file.
        appliquer_du_bleu_sans_sauver(p);

        sons->Option3->click();
        choisir(sons->Fichier1, QStringLiteral("toc.son"));
        sons->Commande3->click();
        sons->Commande2->click();
        QVERIFY(faux_->boites.messages.isEmpty());
        QVERIFY(Form4::existante() && Form4::existante()->isHidden());
        QCOMPARE(Form4::existante()->apercu(), couleurs_en_usage(sur_fichier_));
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION),
            contenu_configuration(p.etat, couleurs_en_usage(sur_fichier_)));
        Etat relu;
        lire_configuration(relu, faux_->boites);
        QCOMPARE(relu.son_rouge, QStringLiteral("ding.son"));
        QCOMPARE(relu.son_vide, QStringLiteral("toc.son"));
        QCOMPARE(relu.records_rapide5[0].nom, QStringLiteral("Anatole"));
        QCOMPARE(relu.couleur_ecran, sur_fichier_.couleur_ecran);
        QVERIFY(sons->isVisible()); // it closes only by its close box
    }

    // One game window at a time, however fast the keys come: F8 or Alt+D (le mot du jour, by the
    // menu or by the window's third button) and Enter (the focused mode button) typed together in
    // the main window open the game asked first; the second key brings it forward instead of
    // drawing its own word over the first one's. The keys come from the window system one after
    // the other, or are held during a wait and sent in a row at its end. "Jour": whether the
    // window is le mot du jour's.
    void une_seule_partie_a_la_fois_data()
    {
        QTest::addColumn<QList<int>>("touches");
        QTest::addColumn<bool>("tenues");
        QTest::addColumn<bool>("jour");
        const int alt_d = (Qt::ALT | Qt::Key_D).toCombined();
        const struct
        {
            const char* nom;
            QList<int> touches;
            bool jour;
        } suites[] = {
            { "F8 puis Entrée", { Qt::Key_F8, Qt::Key_Return }, true },
            { "Entrée puis F8", { Qt::Key_Return, Qt::Key_F8 }, false },
            { "F8, Entrée, F8, Entrée", { Qt::Key_F8, Qt::Key_Return, Qt::Key_F8, Qt::Key_Return },
                true },
            { "Entrée deux fois", { Qt::Key_Return, Qt::Key_Return }, false },
            // A button's access key presses it for 100 ms before it clicks: Enter has asked first.
            { "Alt+D puis Entrée", { alt_d, Qt::Key_Return }, false },
            { "Entrée puis Alt+D", { Qt::Key_Return, alt_d }, false },
            { "F8 puis Alt+D", { Qt::Key_F8, alt_d }, true },
        };
        for (const auto& [nom, touches, jour] : suites) {
            QTest::addRow("%s", nom) << touches << false << jour;
            QTest::addRow("%s, tenues pendant une attente", nom) << touches << true << jour;
        }
    }

    void une_seule_partie_a_la_fois()
    {
        QFETCH(QList<int>, touches);
        QFETCH(bool, tenues);
        QFETCH(bool, jour);
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, MOTS5));
        // Every day's word at 5 letters, which no game of the list draws.
        ecrire_fichier(QStringLiteral("suite.txt"),
            "version=2\npremier_jour=2026-12-01\njours=1\nMERLE BALLON ABRICOT\n");
        Programme& p = demarrer();
        p.form3.chemin_mots_du_jour = QStringLiteral("suite.txt");
        QCOMPARE(QApplication::focusWidget(), p.form3.Command1);
        QSignalSpy parties(&p.form3, &Form3::partie_demandee);
        QSignalSpy jours(&p.form3, &Form3::jour_demande);
        QWindow* fenetre = p.form3.windowHandle();
        const auto frapper = [&] {
            for (int touche : std::as_const(touches))
                for (QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease })
                    qt_handleKeyEvent(fenetre, type, touche & ~Qt::KeyboardModifierMask,
                        Qt::KeyboardModifiers(touche & Qt::KeyboardModifierMask));
        };
        if (tenues) {
            bool gardees = false;
            QTimer::singleShot(0, &p.form3, [&] {
                frapper();
                gardees = parties.isEmpty() && jours.isEmpty();
            });
            traiter_en_tenant_les_entrees();
            QVERIFY(gardees);
        } else {
            frapper();
        }
        QTRY_COMPARE(parties.size() + jours.size(), touches.size());
        QTRY_VERIFY(jeu_ouvert());
        QCoreApplication::processEvents(); // the requests that came after the first one
        jeter_les_fenetres_fermees();

        QList<Jeu*> jeux;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* jeu = qobject_cast<Jeu*>(w))
                jeux.append(jeu);
        QCOMPARE(jeux.size(), 1);
        Jeu* jeu = jeux.first();
        QCOMPARE(qobject_cast<JeuDuJour*>(jeu) != nullptr, jour);
        QVERIFY(jeu->isVisible());
        QVERIFY(p.form3.isHidden());
        QTRY_COMPARE(QApplication::activeWindow(), jeu);
        if (jour)
            QCOMPARE(p.etat.mot_cherche, QStringLiteral("MERLE"));
        else
            QVERIFY2(MOTS5.contains(p.etat.mot_cherche), qPrintable(p.etat.mot_cherche));
        // Once it is gone, the next request opens a game again.
        jeu->close();
        jeter_les_fenetres_fermees();
        QVERIFY(p.form3.isVisible());
        p.form3.Command1->click();
        QVERIFY(partie_ouverte());
    }

    // A game that cannot open says so in a box, whose loop runs the requests typed with its own:
    // none of them opens a game under the box.
    void rien_ne_s_ouvre_sous_la_boite_d_une_partie_impossible()
    {
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, MOTS5));
        Programme& p = demarrer();
        p.form3.chemin_mots_du_jour = QStringLiteral("absente.txt");
        faux_->boites.pendant_message = [] { QCoreApplication::processEvents(); };
        for (int touche : { Qt::Key_F8, Qt::Key_Return })
            for (QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease })
                qt_handleKeyEvent(p.form3.windowHandle(), type, touche, Qt::NoModifier);
        QTRY_COMPARE(faux_->boites.messages.size(), 1);
        QCoreApplication::processEvents();
        jeter_les_fenetres_fermees();
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_MOTS_DU_JOUR);
        QVERIFY(!jeu_ouvert());
        QVERIFY(p.form3.isVisible());
    }

    // The statistics grow with the games of a run, from the "Mots" menu, and outlive a restart.
    void les_statistiques_grandissent_et_survivent_au_redemarrage()
    {
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, MOTS5));
        QVERIFY(ecrire_liste(6, MOTS6));
        Programme& p = demarrer();
        p.form3.Command1->click();
        Jeu* jeu = partie_ouverte();
        QVERIFY(jeu);
        for (int ratees : { 0, 1, 0 })
            trouver(jeu, MOTS5, ratees);
        perdre(jeu, MOTS5);
        for (int mot = 0; mot < 7; ++mot)
            trouver(jeu, MOTS5, 0);
        Form2* score = p.form3.findChild<Form2*>();
        QVERIFY(score && score->isVisible());
        score->Command1->click();
        QVERIFY(p.form3.isVisible());

        auto chiffres = [](const Statistiques* f) {
            return QStringList { f->Parties->text(), f->Trouves->text(), f->Perdus->text(),
                f->Part->text(), f->MeilleureSerie->text() };
        };
        p.form3.Mnu_statistiques->trigger();
        auto* stats = p.form3.findChild<Statistiques*>();
        QVERIFY(stats && stats->isVisible());
        QCOMPARE(chiffres(stats), (QStringList { "1", "10", "1", "91 %", "7" }));
        QCOMPARE(stats->Graphique->barres(), (QList<qint64> { 9, 1, 0, 0, 0 }));
        const QPointer<Statistiques> stats_suivi(stats);
        stats->Commande_fermer->click();
        QTRY_VERIFY(stats_suivi.isNull());

        // Le sans faute of 6 letters, left in the middle of its second word.
        p.form3.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.form3));
        QTest::keyClick(&p.form3, Qt::Key_F6);
        QCOMPARE(p.form3.longueur_cochee(), 6);
        p.form3.Command2->click();
        jeu = partie_ouverte();
        QVERIFY(jeu);
        trouver(jeu, MOTS6, 0);
        taper(jeu, autre_mot(MOTS6, p.etat.mot_cherche));
        jeu->close();
        QVERIFY(p.form3.isVisible());
        QVERIFY(faux_->boites.messages.isEmpty());

        arreter();
        Programme& q = demarrer();
        q.form3.Mnu_statistiques->trigger();
        stats = q.form3.findChild<Statistiques*>();
        QVERIFY(stats && stats->isVisible());
        QVERIFY(stats->Option1->isChecked() && stats->Option4->isChecked());
        QCOMPARE(chiffres(stats), (QStringList { "1", "10", "1", "91 %", "7" }));
        QCOMPARE(
            stats->Serie->text(), QStringLiteral("Série en cours : 7 mots trouvés d'affilée."));
        QTest::mouseClick(stats->Option5, Qt::LeftButton);
        QTest::mouseClick(stats->Option2, Qt::LeftButton);
        QCOMPARE(chiffres(stats), (QStringList { "1", "1", "0", "100 %", "1" }));
        QCOMPARE(stats->Serie->text(), QStringLiteral("Aucune série en cours."));
        QVERIFY(faux_->boites.messages.isEmpty());
    }
};

QTEST_MAIN(TestParcours)
#include "test_parcours.moc"
