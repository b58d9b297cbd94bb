// SPDX-License-Identifier: GPL-3.0-or-later
// The program without a mouse: Escape, Ctrl+Q and the keys that continue, window by window.
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/programme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <memory>

namespace {

// Keys reach the focus of the active window, as a player's keyboard does.
bool activer(QWidget* fenetre)
{
    fenetre->show();
    fenetre->activateWindow();
    return QTest::qWaitForWindowActive(fenetre);
}

QWidget* cible_des_touches(QWidget* fenetre)
{
    QWidget* focus = fenetre->focusWidget();
    return focus ? focus : fenetre;
}

} // namespace

class TestClavierSeul : public TestDuProgramme
{
    Q_OBJECT

    Jeu* partie() { return partie_ouverte_par(programme_->form3.Command1); }

    // The window of a table row; a score window at the end of a game, left behind hidden.
    QWidget* ouvrir(const QString& nom)
    {
        if (nom == QStringLiteral("aide")) {
            ecrire_fichier(QStringLiteral("tirvzeph.hlp"), "<html><body>Aide</body></html>");
            AideQt().ouvrir(QStringLiteral("tirvzeph.hlp"), &programme_->form3);
            auto* texte = programme_->form3.findChild<QTextBrowser*>();
            return texte ? texte->window() : nullptr;
        }
        Jeu* jeu = nullptr;
        if (nom.startsWith(QStringLiteral("score"))) {
            jeu = partie();
            if (!jeu)
                return nullptr;
            jeu->hide();
        }
        return ouvrir_fenetre(*programme_, faux_->services, nom, jeu);
    }

private slots:
    void init() { monter(); }

    void cleanup() { arreter(); }

    // Escape is each window's way out; a score window's is "&Menu", back to the main window.
    void echap_ferme_la_fenetre_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<bool>("retour_au_menu");
        for (const char* f :
            { "meilleurs scores", "statistiques", "couleurs", "sons", "à propos", "aide" })
            QTest::newRow(f) << QString::fromUtf8(f) << false;
        for (const char* f : { "score du plus rapide", "score du sans faute" })
            QTest::newRow(f) << QString::fromUtf8(f) << true;
    }

    void echap_ferme_la_fenetre()
    {
        QFETCH(QString, fenetre);
        QFETCH(bool, retour_au_menu);
        const QPointer<QWidget> f = ouvrir(fenetre);
        QVERIFY(f);
        QPointer<Jeu> jeu; // the game window a score window leaves behind
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<Jeu*>(w))
                jeu = j;
        QCOMPARE(!jeu.isNull(), retour_au_menu);
        if (retour_au_menu)
            programme_->form3.hide();
        QVERIFY(activer(f));
        QTest::keyClick(cible_des_touches(f), Qt::Key_Escape);
        jeter_les_fenetres_fermees();
        QVERIFY(f.isNull() || !f->isVisible());
        QCOMPARE(programme_->form3.isVisible(), true);
        QVERIFY(jeu.isNull());
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    // Escape in the colour window is "&Annuler": the preview's changes go with it.
    void echap_dans_les_couleurs_n_applique_rien()
    {
        Etat& etat = programme_->etat;
        Form4::montrer(etat, faux_->services);
        QPointer<Form4> f = Form4::existante();
        QVERIFY(activer(f));
        f->Option1->click();
        f->Label1_Click(4);
        QCOMPARE(f->apercu().ecran, rgb(255, 0, 0));
        QTest::keyClick(cible_des_touches(f), Qt::Key_Escape);
        jeter_les_fenetres_fermees();
        QVERIFY(f.isNull());
        QCOMPARE(etat.couleur_ecran, 12632256);
    }

    // "Cliquez pour continuer..." continues with Enter and Escape from anywhere in the window,
    // with Space from the label itself; Space on an option still checks it.
    void les_meilleurs_scores_continuent_au_clavier_data()
    {
        QTest::addColumn<QString>("focus"); // objectName of the focused control
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("ferme");
        QTest::newRow("Entrée sur une option") << "Option2" << int(Qt::Key_Return) << true;
        QTest::newRow("Entrée du pavé") << "Option4" << int(Qt::Key_Enter) << true;
        QTest::newRow("Échap") << "Option1" << int(Qt::Key_Escape) << true;
        QTest::newRow("Espace sur l'étiquette") << "Etiquette8" << int(Qt::Key_Space) << true;
        QTest::newRow("Entrée sur l'étiquette") << "Etiquette8" << int(Qt::Key_Return) << true;
        QTest::newRow("Espace sur une option") << "Option2" << int(Qt::Key_Space) << false;
    }

    void les_meilleurs_scores_continuent_au_clavier()
    {
        QFETCH(QString, focus);
        QFETCH(int, touche);
        QFETCH(bool, ferme);
        QPointer<bestscores> b = bestscores::montrer(programme_->etat, faux_->services, nullptr);
        QVERIFY(activer(b));
        auto* cible = b->findChild<QWidget*>(focus);
        QVERIFY(cible);
        cible->setFocus(Qt::TabFocusReason);
        QCOMPARE(b->focusWidget(), cible);
        QTest::keyClick(cible, Qt::Key(touche));
        jeter_les_fenetres_fermees();
        QCOMPARE(b.isNull(), ferme);
        if (!ferme) {
            QVERIFY(b->Option2->isChecked());
            QCOMPARE(b->Etiquette1->text(), programme_->etat.records_rapide6[0].points);
            delete b;
        }
    }

    // The label is reached by Tab like a button, and shows that it has the focus.
    void cliquez_pour_continuer_se_gagne_par_tab()
    {
        QPointer<bestscores> b = bestscores::montrer(programme_->etat, faux_->services, nullptr);
        QVERIFY(activer(b));
        const QImage sans_focus = b->Etiquette8->grab().toImage();
        for (int i = 0; i < 12 && b->focusWidget() != static_cast<QWidget*>(b->Etiquette8); ++i)
            QTest::keyClick(cible_des_touches(b), Qt::Key_Tab);
        QCOMPARE(b->focusWidget(), static_cast<QWidget*>(b->Etiquette8));
        QVERIFY(b->Etiquette8->grab().toImage() != sans_focus);
        delete b;
    }

    // Ctrl+Q is "&Quitter" in both windows that have it, also from an entry box of the game.
    void ctrl_q_quitte_data()
    {
        QTest::addColumn<bool>("en_partie");
        QTest::newRow("fenêtre principale") << false;
        QTest::newRow("fenêtre de jeu") << true;
    }

    void ctrl_q_quitte()
    {
        QFETCH(bool, en_partie);
        QWidget* fenetre = &programme_->form3;
        if (en_partie) {
            fenetre = partie();
            QVERIFY(fenetre);
        }
        QVERIFY(activer(fenetre));
        QCOMPARE(faux_->sortie.appels, 0);
        if (en_partie)
            QVERIFY(qobject_cast<QLineEdit*>(fenetre->focusWidget()));
        QTest::keyClick(cible_des_touches(fenetre), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(faux_->sortie.appels, 1);
    }
};

QTEST_MAIN(TestClavierSeul)
#include "test_clavier_seul.moc"
