// SPDX-License-Identifier: GPL-3.0-or-later
// The program without a mouse: Escape, Ctrl+Q and the keys that continue, window by window.
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/programme.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// Qt's accessibility bridge while a screen reader listens to the keyboard: it takes each key that
// the window system gives a window, and sends the window a copy once the reader has answered.
class LecteurQuiRetient : public QObject
{
public:
    LecteurQuiRetient() { QCoreApplication::instance()->installEventFilter(this); }

    // The reader's answers to the keys held: none of them is its own command.
    void repondre()
    {
        for (auto& [fenetre, copie] : retenues_)
            if (fenetre)
                QCoreApplication::postEvent(fenetre, copie.release());
        retenues_.clear();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !evenement->spontaneous()
            || !objet->isWindowType())
            return false;
        const auto* k = static_cast<const QKeyEvent*>(evenement);
        retenues_.emplace_back(objet,
            std::make_unique<QKeyEvent>(type, k->key(), k->modifiers(), k->nativeScanCode(),
                k->nativeVirtualKey(), k->nativeModifiers(), k->text(), k->isAutoRepeat(),
                k->count()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> retenues_;
};

// When the reader answers: there is none, it answers each key before the next one comes (a slow
// hand), or only once the whole combination is typed (xdotool, a quick hand, a busy reader).
enum class Reponse { SansLecteur, ApresChaqueTouche, ApresLaCombinaison };
// Keys given to the window system at once, without a reader, no event run between them.
constexpr int D_UN_COUP = 3;

// Types a combination as X gives it to the window that has the keyboard (an open menu's, while
// it is open), in xdotool's order: the modifiers pressed in turn, the key, the modifiers
// released, the key released. Each event carries the modifiers held before it, as X's do.
void taper(QWidget* fenetre, Qt::KeyboardModifiers modificateurs, int touche, const QString& texte,
    LecteurQuiRetient* lecteur, Reponse reponse)
{
    auto frapper = [&](QEvent::Type type, int t, Qt::KeyboardModifiers m, const QString& x) {
        QWidget* menu = QApplication::activePopupWidget();
        qt_handleKeyEvent((menu ? menu : fenetre)->windowHandle(), type, t, m, x);
        QCoreApplication::processEvents();
        if (lecteur && reponse == Reponse::ApresChaqueTouche)
            lecteur->repondre();
    };
    const std::pair<Qt::KeyboardModifier, int> ordre[]
        = { { Qt::AltModifier, Qt::Key_Alt }, { Qt::ShiftModifier, Qt::Key_Shift } };
    Qt::KeyboardModifiers enfoncees;
    for (const auto& [m, t] : ordre)
        if (modificateurs & m) {
            frapper(QEvent::KeyPress, t, enfoncees, QString());
            enfoncees |= m;
        }
    if (touche != Qt::Key_unknown)
        frapper(QEvent::KeyPress, touche, enfoncees, texte);
    for (const auto& [m, t] : ordre)
        if (modificateurs & m) {
            frapper(QEvent::KeyRelease, t, enfoncees, QString());
            enfoncees &= ~m;
        }
    if (touche != Qt::Key_unknown)
        frapper(QEvent::KeyRelease, touche, enfoncees, texte);
    if (lecteur)
        lecteur->repondre();
}

QString nom_du_menu_ouvert()
{
    QWidget* menu = QApplication::activePopupWidget();
    return menu ? menu->objectName() : QString();
}

QString element_atteint()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->activeAction() ? menu->activeAction()->objectName() : QString();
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

    // Each menu opens by its access key (Alt alone then Down opens the first one), its items are
    // reached by the arrows and one is chosen by Enter or its own key, also while a screen reader
    // holds each key until it has answered: the copy of Alt that comes back once the menu is open
    // must not close it.
    void les_menus_se_jouent_au_clavier_data()
    {
        QTest::addColumn<bool>("en_partie");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<int>("touche"); // Qt::Key_unknown: Alt alone
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("apres_bas"); // the item reached by Down
        QTest::addColumn<QString>("choix"); // chosen by its access key; empty: by Enter
        QTest::addColumn<QString>("choisi");
        QTest::addColumn<int>("reponse");
        const struct
        {
            const char* nom;
            bool en_partie;
            Qt::KeyboardModifiers modificateurs;
            int touche;
            const char* texte;
            const char* menu;
            const char* apres_bas;
            const char* choix;
            const char* choisi;
        } menus[] = {
            { "Alt+J, Jeux", false, Qt::AltModifier, Qt::Key_J, "j", "Mnu_jeux", "Mnu_faute", "",
                "Mnu_faute" },
            { "Alt+O, Options", false, Qt::AltModifier, Qt::Key_O, "o", "Mnu_options",
                "Mnu_couleurs", "c", "Mnu_couleurs" },
            { "Alt+M, Mots", false, Qt::AltModifier, Qt::Key_M, "m", "MNU_mots", "Mnu_ajout", "s",
                "Mnu_best_scores" },
            { "Alt+Maj+?, ?", false, Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Question, "?",
                "Mnu__", "Mnu_a_propos", "", "Mnu_a_propos" },
            { "Alt, Jeux", false, Qt::AltModifier, Qt::Key_unknown, "", "Mnu_jeux", "Mnu_faute",
                "r", "Mnu_rapide" },
            { "partie, Alt+J, Jeu", true, Qt::AltModifier, Qt::Key_J, "j", "Mnu_jeu",
                "Mnu_compteurs", "d", "Mnu_compteurs" },
            { "partie, Alt+O, Options", true, Qt::AltModifier, Qt::Key_O, "o", "Mnu_options",
                "mnu_efface", "", "mnu_efface" },
            { "partie, Alt, Jeu", true, Qt::AltModifier, Qt::Key_unknown, "", "Mnu_jeu",
                "Mnu_compteurs", "", "Mnu_compteurs" },
        };
        const std::pair<Reponse, const char*> reponses[]
            = { { Reponse::SansLecteur, "sans lecteur" },
                  { Reponse::ApresChaqueTouche, "lecteur qui répond à chaque touche" },
                  { Reponse::ApresLaCombinaison, "lecteur qui répond après la combinaison" } };
        for (const auto& m : menus)
            for (const auto& [reponse, nom] : reponses)
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2").arg(QString::fromUtf8(m.nom), QString::fromUtf8(nom))))
                    << m.en_partie << int(m.modificateurs) << m.touche << QString::fromUtf8(m.texte)
                    << QString::fromUtf8(m.menu) << QString::fromUtf8(m.apres_bas)
                    << QString::fromUtf8(m.choix) << QString::fromUtf8(m.choisi) << int(reponse);
    }

    void les_menus_se_jouent_au_clavier()
    {
        QFETCH(bool, en_partie);
        QFETCH(int, modificateurs);
        QFETCH(int, touche);
        QFETCH(QString, texte);
        QFETCH(QString, menu);
        QFETCH(QString, apres_bas);
        QFETCH(QString, choix);
        QFETCH(QString, choisi);
        QFETCH(int, reponse);
        QWidget* fenetre = &programme_->form3;
        if (en_partie) {
            fenetre = partie();
            QVERIFY(fenetre);
        }
        QVERIFY(activer(fenetre));
        const Reponse quand = Reponse(reponse);
        std::unique_ptr<LecteurQuiRetient> lecteur;
        if (quand != Reponse::SansLecteur)
            lecteur = std::make_unique<LecteurQuiRetient>();
        auto appuyer = [&](int t, const QString& x = QString()) {
            taper(fenetre, {}, t, x, lecteur.get(), quand);
        };

        taper(fenetre, Qt::KeyboardModifiers(modificateurs), touche, texte, lecteur.get(), quand);
        if (touche == Qt::Key_unknown) {
            // Alt alone gives the keyboard to the menu bar, whose Down opens the menu.
            auto* barre = fenetre->findChild<QMenuBar*>();
            QVERIFY(barre);
            QCOMPARE(QApplication::focusWidget(), barre);
            QCOMPARE(nom_du_menu_ouvert(), QString());
            appuyer(Qt::Key_Down);
        }
        QCOMPARE(nom_du_menu_ouvert(), menu);
        appuyer(Qt::Key_Down);
        QCOMPARE(nom_du_menu_ouvert(), menu);
        QCOMPARE(element_atteint(), apres_bas);

        auto* action = fenetre->findChild<QAction*>(choisi);
        QVERIFY(action);
        QSignalSpy choisie(action, &QAction::triggered);
        if (choix.isEmpty())
            appuyer(Qt::Key_Return);
        else
            appuyer(Qt::Key_A + (choix[0].unicode() - u'a'), choix);
        QCOMPARE(choisie.count(), 1);
        QCOMPARE(nom_du_menu_ouvert(), QString());
    }

    // Le mot du jour from the main window by its button's access key, Alt+D, or by Tab to the
    // button and Space, also while a screen reader holds each key: one window opens.
    void le_mot_du_jour_s_ouvre_au_clavier_data()
    {
        QTest::addColumn<bool>("par_tab");
        QTest::addColumn<int>("reponse");
        const std::pair<Reponse, const char*> reponses[]
            = { { Reponse::SansLecteur, "sans lecteur" },
                  { Reponse::ApresChaqueTouche, "lecteur qui répond à chaque touche" },
                  { Reponse::ApresLaCombinaison, "lecteur qui répond après la combinaison" } };
        for (const bool par_tab : { false, true })
            for (const auto& [reponse, nom] : reponses)
                QTest::addRow("%s, %s", par_tab ? "Tab, Tab, Espace" : "Alt+D", nom)
                    << par_tab << int(reponse);
    }

    void le_mot_du_jour_s_ouvre_au_clavier()
    {
        QFETCH(bool, par_tab);
        QFETCH(int, reponse);
        ecrire_fichier(QStringLiteral("suite.txt"),
            "version=2\npremier_jour=2026-12-01\njours=1\nTABLE BALLON ABRICOT\n");
        Form3& form3 = programme_->form3;
        form3.chemin_mots_du_jour = QStringLiteral("suite.txt");
        QVERIFY(activer(&form3));
        const Reponse quand = Reponse(reponse);
        std::unique_ptr<LecteurQuiRetient> lecteur;
        if (quand != Reponse::SansLecteur)
            lecteur = std::make_unique<LecteurQuiRetient>();
        if (par_tab) {
            form3.Command1->setFocus();
            taper(&form3, {}, Qt::Key_Tab, QString(), lecteur.get(), quand);
            taper(&form3, {}, Qt::Key_Tab, QString(), lecteur.get(), quand);
            QCOMPARE(QApplication::focusWidget(), form3.Commande_jour);
            taper(&form3, {}, Qt::Key_Space, QStringLiteral(" "), lecteur.get(), quand);
        } else {
            taper(&form3, Qt::AltModifier, Qt::Key_D, QStringLiteral("d"), lecteur.get(), quand);
        }
        QVERIFY(QTest::qWaitFor([] { return qobject_cast<JeuDuJour*>(jeu_ouvert()) != nullptr; }));
        QCOMPARE(programme_->etat.mot_cherche, QStringLiteral("TABLE"));
        QCOMPARE(nom_du_menu_ouvert(), QString());
        QCoreApplication::processEvents();
        const QWidgetList fenetres = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(fenetres.begin(), fenetres.end(),
                     [](QWidget* w) { return qobject_cast<Jeu*>(w) && w->isVisible(); }),
            1);
    }

    // A menu closed by Escape lets the menu bar go, in every window that has one: the letters
    // typed next reach the window (the game's boxes, the editor's list, the main window's hidden
    // keys) instead of opening the menus of their access keys, also while a screen reader holds
    // each key. "Effet": what the letters did.
    void apres_echap_les_lettres_vont_a_la_fenetre_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<int>("touche"); // with Alt, opens the menu; Qt::Key_unknown: Alt, Down
        QTest::addColumn<QString>("lettres");
        QTest::addColumn<QString>("effet");
        QTest::addColumn<int>("reponse");
        const struct
        {
            const char* fenetre;
            int touche;
            const char* lettres;
            const char* effet;
        } cas[] = {
            { "principale", Qt::Key_O, "mo6", "6 lettres" },
            { "principale", Qt::Key_unknown, "mo6", "6 lettres" },
            { "éditeur", Qt::Key_M, "s", "SABLE" },
            { "jeu", Qt::Key_O, "job", "JOB__" },
            { "jeu", Qt::Key_unknown, "job", "JOB__" },
            { "mot du jour", Qt::Key_J, "tab", "TAB__" },
            { "meilleurs scores", Qt::Key_S, "s", "Option1" },
        };
        const std::pair<Reponse, const char*> reponses[]
            = { { Reponse::SansLecteur, "sans lecteur" },
                  { Reponse::ApresChaqueTouche, "lecteur qui répond à chaque touche" },
                  { Reponse::ApresLaCombinaison, "lecteur qui répond après la combinaison" } };
        for (const auto& c : cas) {
            const QString ouverture = c.touche == Qt::Key_unknown
                ? QStringLiteral("Alt puis Bas")
                : QStringLiteral("Alt+%1").arg(QChar(char16_t(c.touche)));
            for (const auto& [reponse, nom] : reponses)
                QTest::addRow("%s, %s, %s", c.fenetre, qPrintable(ouverture), nom)
                    << QString::fromUtf8(c.fenetre) << c.touche << QString::fromUtf8(c.lettres)
                    << QString::fromUtf8(c.effet) << int(reponse);
            // Escape and the letters read from the window system in one go, as a busy program
            // or the end of a wait gives them: nothing runs between them.
            QTest::addRow("%s, %s, touches d'un coup", c.fenetre, qPrintable(ouverture))
                << QString::fromUtf8(c.fenetre) << c.touche << QString::fromUtf8(c.lettres)
                << QString::fromUtf8(c.effet) << D_UN_COUP;
        }
    }

    void apres_echap_les_lettres_vont_a_la_fenetre()
    {
        QFETCH(QString, fenetre);
        QFETCH(int, touche);
        QFETCH(QString, lettres);
        QFETCH(QString, effet);
        QFETCH(int, reponse);
        Form3& form3 = programme_->form3;
        QWidget* f = &form3;
        Jeu* jeu = nullptr;
        if (fenetre == QStringLiteral("jeu")) {
            f = jeu = partie();
        } else if (fenetre == QStringLiteral("éditeur")) {
            form3.Mnu_ajout->trigger();
            QVERIFY(programme_->editeur && programme_->editeur->List1->isVisible());
            programme_->editeur->List1->setFocus();
        } else if (fenetre != QStringLiteral("principale")) {
            f = ouvrir(fenetre);
            jeu = qobject_cast<Jeu*>(f);
        }
        QVERIFY(f);
        QVERIFY(activer(f));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        const Reponse quand = reponse == D_UN_COUP ? Reponse::SansLecteur : Reponse(reponse);
        std::unique_ptr<LecteurQuiRetient> lecteur;
        if (quand != Reponse::SansLecteur)
            lecteur = std::make_unique<LecteurQuiRetient>();

        if (touche == Qt::Key_unknown) {
            taper(f, Qt::AltModifier, Qt::Key_unknown, QString(), lecteur.get(), quand);
            taper(f, {}, Qt::Key_Down, QString(), lecteur.get(), quand);
        } else {
            taper(f, Qt::AltModifier, touche, QString(QChar(char16_t(touche))).toLower(),
                lecteur.get(), quand);
        }
        QVERIFY(!nom_du_menu_ouvert().isEmpty());
        if (reponse == D_UN_COUP) {
            QList<std::pair<int, QString>> touches { { Qt::Key_Escape, QString() } };
            for (QChar c : std::as_const(lettres))
                touches.append({ c.toUpper().unicode(), QString(c) });
            for (const auto& [t, x] : std::as_const(touches))
                for (QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
                    QWidget* menu = QApplication::activePopupWidget();
                    qt_handleKeyEvent((menu ? menu : f)->windowHandle(), type, t, {}, x);
                }
            QCoreApplication::processEvents();
        } else {
            taper(f, {}, Qt::Key_Escape, QString(), lecteur.get(), quand);
            QCOMPARE(nom_du_menu_ouvert(), QString());
            QCOMPARE(QApplication::focusWidget(), focus);
            for (QChar c : std::as_const(lettres))
                taper(f, {}, c.toUpper().unicode(), QString(c), lecteur.get(), quand);
        }
        QCOMPARE(nom_du_menu_ouvert(), QString());
        QString vu;
        if (jeu) {
            for (const QLineEdit* boite : std::as_const(jeu->Text1))
                vu += boite->text().isEmpty() ? QStringLiteral("_") : boite->text();
        } else if (fenetre == QStringLiteral("principale")) {
            vu = QStringLiteral("%1 lettres").arg(form3.longueur_cochee());
        } else if (fenetre == QStringLiteral("éditeur")) {
            vu = programme_->editeur->List1->currentIndex().data().toString();
        } else {
            vu = QApplication::focusWidget()->objectName();
        }
        QCOMPARE(vu, effet);
        QVERIFY(faux_->boites.questions_oui_non.isEmpty()); // Escape asked nothing of the game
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
