// SPDX-License-Identifier: GPL-3.0-or-later
// The colour window: its preview, targets, swatches, definition boxes, and what it saves.
#include "platform/faux.h"
#include "settings/configuration.h"
#include "settings/form4.h"
#include "tests/fichiers.h"
#include "tests/montage.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const Couleurs SUR_FICHIER { rgb(10, 20, 30), rgb(40, 50, 60), rgb(70, 80, 90) };

QColor fond(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

} // namespace

class TestForm4 : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;

    Form4& ouvrir()
    {
        Form4::montrer(*etat_, faux_->services);
        Form4* f = Form4::existante();
        Q_ASSERT(f);
        return *f;
    }

    static QList<bool> definition_active(const Form4& f)
    {
        QList<bool> actifs;
        for (std::size_t i = 0; i < 3; ++i)
            actifs << f.HScroll[i]->isEnabled() << f.Text[i]->isEnabled();
        return actifs;
    }

private slots:
    void init()
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        faux_ = std::make_unique<FauxServices>();
        etat_ = std::make_unique<Etat>();
        QVERIFY(ecrire_configuration(*etat_, SUR_FICHIER, faux_->boites));
    }

    void cleanup()
    {
        delete Form4::existante();
        QVERIFY(!Form4::existante());
    }

    void s_ouvre_sur_les_couleurs_du_fichier()
    {
        Form4& f = ouvrir();
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Choix des Couleurs"));
        QCOMPARE(f.apercu(), SUR_FICHIER);
        QCOMPARE(fond(f.Frame1), QColor(10, 20, 30));
        QCOMPARE(fond(f.Label2), QColor(40, 50, 60));
        QCOMPARE(f.Label2->palette().color(QPalette::WindowText), QColor(70, 80, 90));
        QCOMPARE(f.Frame1->title(), QStringLiteral("Ecran de Jeu"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Texte"));
        // A target is chosen on opening, so that a swatch chosen first is not lost.
        QVERIFY(f.Option1->isChecked() && !f.Option2->isChecked() && !f.Option3->isChecked());
        QCOMPARE(definition_active(f), QList<bool>(6, false));
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(f.HScroll[i]->value(), 255);
            QCOMPARE(f.HScroll[i]->minimum(), 0);
            QCOMPARE(f.HScroll[i]->maximum(), 255);
            QCOMPARE(f.Text[i]->text(), QStringLiteral("255"));
        }
        QCOMPARE(f.Label3->text(), QStringLiteral("Définir.."));
        QCOMPARE((QStringList { f.Command1->text(), f.Command2->text(), f.Command3->text(),
                     f.Command4->text() }),
            (QStringList { "&OK", "&Annuler", "&Default", "&Sauver" }));
        QCOMPARE(etat_->couleur_ecran, 12632256); // only "&OK" changes the colours in use
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    void un_fichier_court_garde_ce_qu_il_a_donne_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // "absent": no file
        QTest::addColumn<Couleurs>("apercu");
        const Couleurs defaut;
        QTest::newRow("pas de fichier") << QByteArray("absent") << defaut;
        QTest::newRow("une ligne")
            << QByteArray(" 11 \r\n") << Couleurs { 11, defaut.fond_texte, 0 };
        QTest::newRow("deux lignes") << QByteArray(" 11 \r\n 22 \r\n") << Couleurs { 11, 22, 0 };
        QTest::newRow("la deuxième abîmée")
            << QByteArray(" 11 \r\nabc\r\n 33 \r\n") << Couleurs { 11, defaut.fond_texte, 0 };
    }

    void un_fichier_court_garde_ce_qu_il_a_donne()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(Couleurs, apercu);
        QVERIFY(QFile::remove(FICHIER_CONFIGURATION));
        if (contenu != "absent")
            ecrire_fichier(FICHIER_CONFIGURATION, contenu);
        Form4& f = ouvrir();
        QCOMPARE(f.apercu(), apercu);
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_LECTURE_CONFIGURATION);
    }

    // A file whose failure the start told is not told again when the window opens; another
    // damage found later is.
    void un_fichier_abime_n_est_dit_qu_une_fois_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // "absent": no file
        QTest::newRow("pas de fichier") << QByteArray("absent");
        QTest::newRow("couleurs abîmées") << QByteArray("abc\r\n");
        QTest::newRow("une ligne") << QByteArray(" 11 \r\n");
    }
    void un_fichier_abime_n_est_dit_qu_une_fois()
    {
        QFETCH(QByteArray, contenu);
        QVERIFY(QFile::remove(FICHIER_CONFIGURATION));
        if (contenu != "absent")
            ecrire_fichier(FICHIER_CONFIGURATION, contenu);
        QVERIFY(!lire_configuration(*etat_, faux_->boites).reussie);
        QCOMPARE(faux_->boites.messages.size(), 1);
        ouvrir();
        QCOMPARE(faux_->boites.messages.size(), 1);
        delete Form4::existante();
        ecrire_fichier(FICHIER_CONFIGURATION, contenu + "autre chose");
        ouvrir();
        QCOMPARE(faux_->boites.messages.size(), 2);
        QCOMPARE(faux_->boites.messages[1].texte, MESSAGE_LECTURE_CONFIGURATION);
        delete Form4::existante();
        ouvrir(); // the same damage again
        QCOMPARE(faux_->boites.messages.size(), 2);
    }

    void une_case_du_nuancier_colore_la_cible_data()
    {
        QTest::addColumn<int>("cible"); // 0: none
        QTest::addColumn<int>("nuance");
        QTest::addColumn<Couleurs>("apercu");
        QTest::newRow("fond du texte en jaune")
            << 2 << 6 << Couleurs { SUR_FICHIER.ecran, 65535, SUR_FICHIER.texte };
        QTest::newRow("écran en bleu marine")
            << 1 << 15 << Couleurs { rgb(0, 0, 128), SUR_FICHIER.fond_texte, SUR_FICHIER.texte };
        QTest::newRow("texte en brun")
            << 3 << 12 << Couleurs { SUR_FICHIER.ecran, SUR_FICHIER.fond_texte, rgb(128, 64, 64) };
        QTest::newRow("cible de l'ouverture : l'écran de jeu")
            << 0 << 4 << Couleurs { rgb(255, 0, 0), SUR_FICHIER.fond_texte, SUR_FICHIER.texte };
    }

    void une_case_du_nuancier_colore_la_cible()
    {
        QFETCH(int, cible);
        QFETCH(int, nuance);
        QFETCH(Couleurs, apercu);
        Form4& f = ouvrir();
        QRadioButton* cibles[] = { nullptr, f.Option1, f.Option2, f.Option3 };
        if (cible)
            QTest::mouseClick(cibles[cible], Qt::LeftButton);
        QTest::mouseClick(f.Label3, Qt::LeftButton); // the definition is on...
        QTest::mouseClick(f.Label1[std::size_t(nuance)], Qt::LeftButton);
        QCOMPARE(f.apercu(), apercu);
        QCOMPARE(definition_active(f), QList<bool>(6, false)); // ...and a swatch turns it off
        QCOMPARE(fond(f.Label2), couleur_qt(apercu.fond_texte));
        QCOMPARE(fond(f.Frame1), couleur_qt(apercu.ecran));
        QCOMPARE(f.Label2->palette().color(QPalette::WindowText), couleur_qt(apercu.texte));
    }

    void le_nuancier_a_ses_seize_couleurs()
    {
        Form4& f = ouvrir();
        const QList<QColor> attendues
            = { fond(new QLabel(&f)), QColor(192, 192, 192), QColor(128, 128, 128), QColor(0, 0, 0),
                  QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0),
                  QColor(0, 255, 255), QColor(0, 0, 255), QColor(255, 0, 255), QColor(128, 0, 128),
                  QColor(128, 64, 64), QColor(0, 192, 0), QColor(0, 192, 192), QColor(0, 0, 128) };
        for (int k = 0; k < 16; ++k) {
            QCOMPARE(fond(f.Label1[std::size_t(k)]), attendues[k]);
            QCOMPARE(couleur_qt(Form4::couleur_nuancier(k)), attendues[k]);
            // A 4 x 4 grid, row by row.
            QCOMPARE(f.Label1[std::size_t(k)]->x(), f.Label1[std::size_t(k % 4)]->x());
            QCOMPARE(f.Label1[std::size_t(k)]->y(), f.Label1[std::size_t(4 * (k / 4))]->y());
        }
        QVERIFY(f.Label1[1]->x() > f.Label1[0]->x() && f.Label1[4]->y() > f.Label1[0]->y());
    }

    // From the keyboard alone: the target, then a swatch or "Définir.." with Space or Enter.
    void le_nuancier_se_choisit_au_clavier_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("nuance"); // -1: "Définir.."
        QTest::addColumn<Couleurs>("apercu");
        QTest::addColumn<bool>("definition");
        const Couleurs jaune { SUR_FICHIER.ecran, 65535, SUR_FICHIER.texte };
        QTest::newRow("Espace") << int(Qt::Key_Space) << 6 << jaune << false;
        QTest::newRow("Entrée") << int(Qt::Key_Return) << 6 << jaune << false;
        QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter) << 6 << jaune << false;
        QTest::newRow("Définir.. par Espace")
            << int(Qt::Key_Space) << -1
            << Couleurs { SUR_FICHIER.ecran, rgb(255, 255, 255), SUR_FICHIER.texte } << true;
        QTest::newRow("une lettre ne choisit rien") << int(Qt::Key_A) << 6 << SUR_FICHIER << false;
    }

    void le_nuancier_se_choisit_au_clavier()
    {
        QFETCH(int, touche);
        QFETCH(int, nuance);
        QFETCH(Couleurs, apercu);
        QFETCH(bool, definition);
        Form4& f = ouvrir();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Option2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.Option2, Qt::Key_Space);
        QVERIFY(f.Option2->isChecked());
        QWidget* cible = nuance < 0 ? f.Label3 : f.Label1[std::size_t(nuance)];
        cible->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.focusWidget(), cible);
        QTest::keyClick(cible, Qt::Key(touche));
        QCOMPARE(f.apercu(), apercu);
        QCOMPARE(definition_active(f), QList<bool>(6, definition));
        QCOMPARE(fond(f.Label2), couleur_qt(apercu.fond_texte));
    }

    // The sixteen swatches are one Tab stop, the one last reached by the arrows; Tab goes on to
    // "Définir.." and the buttons. Each swatch has a name a screen reader can say.
    void tab_s_arrete_une_fois_dans_le_nuancier()
    {
        Form4& f = ouvrir();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto tour_de_tab = [&f] {
            f.Option1->setFocus(Qt::TabFocusReason);
            QList<QWidget*> atteints;
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
                atteints.append(f.focusWidget());
            }
            return atteints;
        };
        const QList<QWidget*> atteints = tour_de_tab();
        QSet<QString> noms;
        for (QLabel* c : f.Label1)
            noms.insert(c->accessibleName());
        QVERIFY(atteints.contains(f.Label1[0]));
        for (std::size_t k = 1; k < 16; ++k)
            QVERIFY2(!atteints.contains(f.Label1[k]), qPrintable(f.Label1[k]->objectName()));
        QVERIFY(atteints.contains(f.Label3));
        QVERIFY(atteints.contains(f.Command1) && atteints.contains(f.Command4));
        QCOMPARE(noms.size(), 16);
        QVERIFY(!noms.contains(QString()));
        // The arrows move the stop: Tab comes back to the swatch left last.
        f.Label1[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.Label1[0], Qt::Key_Right);
        QTest::keyClick(f.Label1[1], Qt::Key_Down);
        QCOMPARE(f.focusWidget(), f.Label1[5]);
        const QList<QWidget*> apres = tour_de_tab();
        QVERIFY(apres.contains(f.Label1[5]) && !apres.contains(f.Label1[0]));
    }

    // The colours are shown as chosen; a text colour that reads poorly on the screen or on the
    // squares is told in a word, gone once it reads.
    void un_texte_peu_lisible_est_signale()
    {
        Form4& f = ouvrir();
        QVERIFY(f.Avis->isVisibleTo(&f)); // the file's grey-blue text on its near-black screen
        QCOMPARE(f.Avis->text(), AVIS_MAL_LU);
        QTest::mouseClick(f.Option3, Qt::LeftButton);
        QTest::mouseClick(f.Label1[6], Qt::LeftButton); // yellow reads on both dark grounds
        QVERIFY(!f.Avis->isVisibleTo(&f));
        QTest::mouseClick(f.Command3, Qt::LeftButton); // the defaults: black on white squares
        QVERIFY(!f.Avis->isVisibleTo(&f));
    }

    // Black is measured like any other text colour: black letters on black squares show
    // nothing. On the screen, black (0) is not measured: the time then takes the game's own
    // colours, in a shade that reads there. Rows: the swatches of the screen, the squares, the
    // text.
    void l_avis_vaut_pour_le_noir_aussi_data()
    {
        QTest::addColumn<int>("ecran");
        QTest::addColumn<int>("cases");
        QTest::addColumn<int>("texte");
        QTest::addColumn<bool>("avis");
        constexpr int GRIS_CLAIR = 1, NOIR = 3, JAUNE = 6, BLEU = 9, MARINE = 15;
        QTest::newRow("noir sur cases noires") << GRIS_CLAIR << NOIR << NOIR << true;
        QTest::newRow("noir sur cases marine") << GRIS_CLAIR << MARINE << NOIR << true;
        QTest::newRow("noir sur écran noir, cases gris clair")
            << NOIR << GRIS_CLAIR << NOIR << false;
        QTest::newRow("jaune sur cases gris clair") << GRIS_CLAIR << GRIS_CLAIR << JAUNE << true;
        QTest::newRow("marine sur écran bleu") << BLEU << GRIS_CLAIR << MARINE << true;
        QTest::newRow("marine sur gris clair") << GRIS_CLAIR << GRIS_CLAIR << MARINE << false;
    }

    void l_avis_vaut_pour_le_noir_aussi()
    {
        QFETCH(int, ecran);
        QFETCH(int, cases);
        QFETCH(int, texte);
        QFETCH(bool, avis);
        Form4& f = ouvrir();
        const std::pair<QRadioButton*, int> choix[]
            = { { f.Option1, ecran }, { f.Option2, cases }, { f.Option3, texte } };
        for (const auto& [cible, nuance] : choix) {
            QTest::mouseClick(cible, Qt::LeftButton);
            QTest::mouseClick(f.Label1[std::size_t(nuance)], Qt::LeftButton);
        }
        const Couleurs choisies { Form4::couleur_nuancier(ecran), Form4::couleur_nuancier(cases),
            Form4::couleur_nuancier(texte) };
        QCOMPARE(f.apercu(), choisies);
        QCOMPARE(f.Avis->isVisibleTo(&f), avis);
    }

    // The arrows move across the 4 x 4 swatches and stop at their edges; they choose nothing.
    void les_fleches_parcourent_le_nuancier_data()
    {
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("arrivee");
        QTest::newRow("droite") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("gauche") << 6 << int(Qt::Key_Left) << 5;
        QTest::newRow("bas") << 5 << int(Qt::Key_Down) << 9;
        QTest::newRow("haut") << 14 << int(Qt::Key_Up) << 10;
        QTest::newRow("bord droit") << 7 << int(Qt::Key_Right) << 7;
        QTest::newRow("bord gauche") << 8 << int(Qt::Key_Left) << 8;
        QTest::newRow("bord haut") << 2 << int(Qt::Key_Up) << 2;
        QTest::newRow("bord bas") << 15 << int(Qt::Key_Down) << 15;
    }

    void les_fleches_parcourent_le_nuancier()
    {
        QFETCH(int, depart);
        QFETCH(int, touche);
        QFETCH(int, arrivee);
        Form4& f = ouvrir();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Option3->setChecked(true);
        f.Label1[std::size_t(depart)]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.focusWidget(), Qt::Key(touche));
        QCOMPARE(f.focusWidget(), f.Label1[std::size_t(arrivee)]);
        QCOMPARE(f.apercu(), SUR_FICHIER);
    }

    // The swatch that has the focus shows it, in black and white, on its own colour.
    void la_case_du_focus_se_voit_data()
    {
        QTest::addColumn<int>("nuance");
        QTest::newRow("blanc") << 0;
        QTest::newRow("noir") << 3;
        QTest::newRow("jaune") << 6;
        QTest::newRow("bleu marine") << 15;
    }

    void la_case_du_focus_se_voit()
    {
        QFETCH(int, nuance);
        Form4& f = ouvrir();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QLabel* c = f.Label1[std::size_t(nuance)];
        const QColor couleur = fond(c);
        auto differents = [&] {
            const QImage image = c->grab().toImage();
            int n = 0;
            // Inside the box's one-pixel frame.
            for (int y = 1; y < image.height() - 1; ++y)
                for (int x = 1; x < image.width() - 1; ++x)
                    n += image.pixelColor(x, y) != couleur;
            return n;
        };
        QCOMPARE(differents(), 0);
        c->setFocus(Qt::TabFocusReason);
        // A ring around the swatch: some 60 pixels in a square of 24, whatever its colour.
        QVERIFY2(differents() > 40, qPrintable(QString::number(differents())));
    }

    void definir_puis_la_barre_rouge_a_zero()
    {
        Form4& f = ouvrir();
        QTest::mouseClick(f.Option1, Qt::LeftButton);
        QTest::mouseClick(f.Label3, Qt::LeftButton);
        QCOMPARE(definition_active(f), QList<bool>(6, true));
        QCOMPARE(f.apercu().ecran, rgb(255, 255, 255));
        f.HScroll[0]->setValue(0);
        QCOMPARE(f.apercu().ecran, rgb(0, 255, 255));
        QCOMPARE(f.Text[0]->text(), QStringLiteral("0"));
        QCOMPARE(fond(f.Frame1), QColor(0, 255, 255));
        f.HScroll[2]->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(f.Text[2]->text(), QStringLiteral("254"));
        QCOMPARE(f.apercu().ecran, rgb(0, 255, 254));
        QCOMPARE(f.apercu().fond_texte, SUR_FICHIER.fond_texte);
    }

    void une_boite_de_texte_suit_sa_barre_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<QString>("affiche"); // the box's text afterwards

        QTest::newRow("dans les limites") << "40" << false << 40 << "40";
        QTest::newRow("blancs devant") << "  7" << false << 7 << "7";
        QTest::newRow("0") << "0" << false << 0 << "0";
        QTest::newRow("255") << "255" << false << 255 << "255";
        QTest::newRow("256") << "256" << true << 255 << "255";
        QTest::newRow("300") << "300" << true << 255 << "255";
        QTest::newRow("-1") << "-1" << true << 255 << "255";
        QTest::newRow("un signe moins seul : 0") << "-" << false << 0 << "0";
        QTest::newRow("pas de chiffre : 0") << "abc" << false << 0 << "0";
        QTest::newRow("vide : 0") << "" << false << 0 << "0";
        QTest::newRow("chiffres puis lettres") << "12abc" << false << 12 << "12";
        QTest::newRow("fraction arrondie") << "12.6" << false << 13 << "13";
        QTest::newRow("255.4 dépasse") << "255.4" << true << 255 << "255";
    }

    void une_boite_de_texte_suit_sa_barre()
    {
        QFETCH(QString, texte);
        QFETCH(bool, message);
        QFETCH(int, valeur);
        QFETCH(QString, affiche);
        Form4& f = ouvrir();
        QTest::mouseClick(f.Option3, Qt::LeftButton);
        QTest::mouseClick(f.Label3, Qt::LeftButton);
        f.HScroll[1]->setValue(100); // away from 255, so that "255" is a change
        f.Text[1]->setText(texte);
        QCOMPARE(faux_->boites.messages.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(faux_->boites.messages[0].texte,
                QStringLiteral("La valeur doit être comprise entre 0 et 255"));
            QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Erreur !"));
            QCOMPARE(faux_->boites.messages[0].icone, Icone::Aucune);
        }
        QCOMPARE(f.HScroll[1]->value(), valeur);
        QCOMPARE(f.Text[1]->text(), affiche);
        QCOMPARE(f.apercu().texte, rgb(255, valeur, 255));
    }

    void taper_300_donne_le_message_puis_255()
    {
        Form4& f = ouvrir();
        QTest::mouseClick(f.Option2, Qt::LeftButton);
        QTest::mouseClick(f.Label3, Qt::LeftButton);
        f.Text[0]->selectAll();
        QTest::keyClicks(f.Text[0], QStringLiteral("300"));
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(f.Text[0]->text(), QStringLiteral("255"));
        QCOMPARE(f.HScroll[0]->value(), 255);
        QCOMPARE(f.apercu().fond_texte, rgb(255, 255, 255));
    }

    void default_puis_sauver_ecrit_les_lignes_1_a_3()
    {
        etat_->couleur_ecran = rgb(1, 2, 3); // a game in other colours
        Form4& f = ouvrir();
        QTest::mouseClick(f.Option1, Qt::LeftButton);
        QTest::mouseClick(f.Label1[4], Qt::LeftButton);
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        QCOMPARE(f.apercu(), (Couleurs { 12632256, 16777215, 0 }));
        QVERIFY(f.Option1->isChecked()); // the target and the bars stay
        QCOMPARE(f.HScroll[0]->value(), 255);
        QTest::mouseClick(f.Command4, Qt::LeftButton);
        QVERIFY(f.isVisible());
        const QList<QByteArray> lignes = lire_fichier(FICHIER_CONFIGURATION).split('\n');
        QCOMPARE(lignes.mid(0, 3), (QList<QByteArray> { " 12632256 \r", " 16777215 \r", " 0 \r" }));
        QCOMPARE(lignes.size(), LIGNES_CONFIGURATION + 1);
        QCOMPARE(etat_->couleur_ecran, rgb(1, 2, 3));
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    void sauver_impossible_le_dit_et_garde_l_apercu()
    {
        Form4& f = ouvrir();
        QVERIFY(QFile::remove(FICHIER_CONFIGURATION));
        QVERIFY(QDir().mkdir(FICHIER_CONFIGURATION));
        QTest::mouseClick(f.Command4, Qt::LeftButton);
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_ECRITURE_CONFIGURATION);
        QCOMPARE(f.apercu(), SUR_FICHIER);
        QVERIFY(f.isVisible());
        QVERIFY(QDir().rmdir(FICHIER_CONFIGURATION));
    }

    void ok_applique_au_jeu_en_cours_sans_ecrire()
    {
        const QByteArray avant = lire_fichier(FICHIER_CONFIGURATION);
        // Stands for a running game window, which repaints when told.
        QWidget jeu;
        int repeint = 0;
        connect(&AvisCouleurs::instance(), &AvisCouleurs::couleurs_changees, &jeu, [&] {
            ++repeint;
            QCOMPARE(etat_->couleur_fond_texte, 65535); // already in place when told
        });
        QPointer<Form4> f = &ouvrir();
        QTest::mouseClick(f->Option2, Qt::LeftButton);
        QTest::mouseClick(f->Label1[6], Qt::LeftButton);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        QCOMPARE(repeint, 1);
        QCOMPARE(etat_->couleur_fond_texte, 65535);
        QCOMPARE(etat_->couleur_ecran, SUR_FICHIER.ecran);
        QCOMPARE(etat_->couleur_texte, SUR_FICHIER.texte);
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), avant);
        jeter_les_fenetres_fermees();
        QVERIFY(f.isNull());
        // The next opening reads the file again.
        QCOMPARE(ouvrir().apercu(), SUR_FICHIER);
    }

    void annuler_ne_change_rien()
    {
        QSignalSpy avis(&AvisCouleurs::instance(), &AvisCouleurs::couleurs_changees);
        QPointer<Form4> f = &ouvrir();
        QTest::mouseClick(f->Option1, Qt::LeftButton);
        QTest::mouseClick(f->Label1[3], Qt::LeftButton);
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        jeter_les_fenetres_fermees();
        QVERIFY(f.isNull());
        QCOMPARE(etat_->couleur_ecran, 12632256);
        QCOMPARE(avis.count(), 0);
    }

    // The sound window's rewrite asks for the preview; with no colour window, one is made unseen.
    void l_apercu_demande_sans_fenetre_la_cree_cachee()
    {
        QCOMPARE(couleurs_de_l_apercu(*etat_, faux_->services), SUR_FICHIER);
        Form4* cachee = Form4::existante();
        QVERIFY(cachee && !cachee->isVisible());
        // The file changes meanwhile: a later opening shows that window and its preview.
        Etat autre;
        QVERIFY(ecrire_configuration(autre, Couleurs {}, faux_->boites));
        Form4& f = ouvrir();
        QCOMPARE(&f, cachee);
        QVERIFY(f.isVisible());
        QCOMPARE(f.apercu(), SUR_FICHIER);
        QTest::mouseClick(f.Option3, Qt::LeftButton);
        QTest::mouseClick(f.Label1[5], Qt::LeftButton);
        QCOMPARE(couleurs_de_l_apercu(*etat_, faux_->services).texte, rgb(255, 128, 0));
        QCOMPARE(Form4::existante(), cachee);
    }

    void une_couleur_hors_rgb_se_montre_comme_le_fond_des_etiquettes()
    {
        QCOMPARE(couleur_qt(-2147483633), couleur_qt(Form4::couleur_nuancier(0)));
        QCOMPARE(couleur_qt(16777216), couleur_qt(Form4::couleur_nuancier(0)));
        QCOMPARE(couleur_qt(rgb(1, 2, 3)), QColor(1, 2, 3));
    }
};

QTEST_MAIN(TestForm4)
#include "test_form4.moc"
