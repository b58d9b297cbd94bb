// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X screen, keys typed by the X server: F8 and Enter a few milliseconds apart open one
// game; after a menu closed by Escape, the letters typed at 60 ms reach the window. Started with
// TIRVANE_LECTEUR=1 on a session bus of its own, with Qt's accessibility bridge holding each key
// for the screen reader's registry and sending the window a copy, as under Orca.
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/programme.h"
#include "tests/xdotool.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

const bool SOUS_LECTEUR = qEnvironmentVariableIntValue("TIRVANE_LECTEUR") == 1;

// The keys released, as the X server gives them to a window, and once a widget has them: a
// reader's bridge takes each key at the window, before any widget, and sends its copy later.
class TouchesVues : public QObject
{
public:
    TouchesVues() { QCoreApplication::instance()->installEventFilter(this); }

    int arrivees = 0; // from the X server, to a window of the program
    QList<int> traitees; // given to a widget
    int copies = 0; // keys that came back to a window from the reader's bridge

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if (type == QEvent::KeyRelease && objet->isWindowType()) {
            arrivees += evenement->spontaneous();
            a_donner_ = true;
        } else if (type == QEvent::KeyRelease && objet->isWidgetType() && a_donner_) {
            // Once: a key a widget ignores goes on to its parents.
            a_donner_ = false;
            traitees.append(static_cast<QKeyEvent*>(evenement)->key());
        } else if (type == QEvent::KeyPress && objet->isWindowType() && !evenement->spontaneous()) {
            ++copies;
        }
        return false;
    }

private:
    bool a_donner_ = false; // a key released at a window, not yet given to a widget
};

// The keyboard given to the window by the X server, as a click would give it.
bool donner_le_clavier(QWidget* fenetre)
{
    fenetre->show();
    if (!QTest::qWaitForWindowExposed(fenetre))
        return false;
    if (!xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"),
            QString::number(fenetre->winId()) }))
        return false;
    return QTest::qWaitFor([fenetre] { return fenetre->isActiveWindow(); });
}

// Typed by the X server, `delai` ms between two keys (xdotool's names: "alt+o", "Escape", "j");
// returns once every key the X server gave the program has reached a widget. A key typed while
// no window of the program has the keyboard (the main window hidden, the game's not yet focused)
// goes to the screen's root and is lost, as on a desktop.
bool taper(TouchesVues& vues, const QStringList& touches, int delai)
{
    vues.arrivees = 0;
    vues.traitees.clear();
    QProcess frappe;
    lancer_xdotool(frappe,
        QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delai) }
            + touches);
    if (!attendre_que([&] { return frappe.state() == QProcess::NotRunning; }))
        return false;
    // A round trip: what the X server made of the keys is then read.
    QGuiApplication::sync();
    return attendre_que([&] { return vues.traitees.size() >= vues.arrivees; })
        && frappe.exitStatus() == QProcess::NormalExit && frappe.exitCode() == 0;
}

QList<Jeu*> fenetres_de_jeu()
{
    QList<Jeu*> jeux;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* jeu = qobject_cast<Jeu*>(w))
            jeux.append(jeu);
    return jeux;
}

QString nom_du_menu_ouvert()
{
    QWidget* menu = QApplication::activePopupWidget();
    return menu ? menu->objectName() : QString();
}

} // namespace

class TestClavierX11 : public TestDuProgramme
{
    Q_OBJECT

    std::unique_ptr<TouchesVues> vues_;
    std::unique_ptr<QDBusConnection> lecteur_; // the test as a reader, under TIRVANE_LECTEUR

private slots:
    void initTestCase()
    {
        if (SOUS_LECTEUR) {
            // The bridge starts once the accessibility bus is up, which a reader asks for.
            QAccessible::isActive();
            const QDBusMessage adresse
                = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                    QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
            QCOMPARE(adresse.type(), QDBusMessage::ReplyMessage);
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
            // The bridge holds the keys once a reader listens to the desktop's events: this
            // test listens, on a connection of its own, as long as it runs.
            lecteur_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
                adresse.arguments().value(0).toString(), QStringLiteral("lecteur")));
            QVERIFY(lecteur_->isConnected());
            QDBusMessage ecoute
                = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                    QStringLiteral("/org/a11y/atspi/registry"),
                    QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
            ecoute << QStringLiteral("object:state-changed:focused");
            QCOMPARE(lecteur_->call(ecoute).type(), QDBusMessage::ReplyMessage);
        }
        vues_ = std::make_unique<TouchesVues>();
    }

    void init()
    {
        monter();
        // Every day's word at 5 letters, TABLE, which the list draws too.
        ecrire_fichier(QStringLiteral("suite.txt"),
            "version=2\npremier_jour=2026-12-01\njours=1\nTABLE BALLON ABRICOT\n");
        programme_->form3.chemin_mots_du_jour = QStringLiteral("suite.txt");
        vues_->copies = 0;
    }

    void cleanup()
    {
        arreter();
        // Under a reader, the keys came back as copies: the test played what it says.
        if (SOUS_LECTEUR && !QTest::currentTestFailed())
            QVERIFY(vues_->copies > 0);
    }

    // F8 then Enter a few milliseconds apart in the main window: le mot du jour opens, alone,
    // on its own word, whether Enter reaches the main window, the new one or neither.
    void f8_et_entree_ouvrent_une_seule_partie_data()
    {
        QTest::addColumn<int>("delai");
        for (int ms : { 0, 5, 20, 80 })
            QTest::addRow("%d ms", ms) << ms;
    }

    void f8_et_entree_ouvrent_une_seule_partie()
    {
        QFETCH(int, delai);
        Form3& form3 = programme_->form3;
        QVERIFY(donner_le_clavier(&form3));
        QCOMPARE(QApplication::focusWidget(), form3.Command1);
        QSignalSpy jours(&form3, &Form3::jour_demande);
        // F8 by its keycode: named, unstable's xdotool presses Alt with it.
        const QString f8 = touche_de_fonction(8);
        QVERIFY(!f8.isEmpty());
        QVERIFY(taper(*vues_, { f8, QStringLiteral("Return") }, delai));
        QCOMPARE(jours.size(), 1);
        QVERIFY(QTest::qWaitFor([] { return jeu_ouvert() != nullptr; }));
        QCoreApplication::processEvents(); // a request Enter made
        jeter_les_fenetres_fermees();
        const QList<Jeu*> jeux = fenetres_de_jeu();
        QCOMPARE(jeux.size(), 1);
        QVERIFY(qobject_cast<JeuDuJour*>(jeux.first()));
        QVERIFY(form3.isHidden());
        QCOMPARE(programme_->etat.mot_cherche, QStringLiteral("TABLE"));
        QCOMPARE(programme_->etat.essai, qint16(0));
    }

    // A menu opened by its key, closed by Escape: the letters typed next, 60 ms a key, reach
    // the window. "Effet": what they did there.
    void apres_echap_les_lettres_vont_a_la_fenetre_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("menu"); // xdotool's name of the key that opens it
        QTest::addColumn<QString>("lettres");
        QTest::addColumn<QString>("effet");
        QTest::newRow("principale") << "principale"
                                    << "alt+o"
                                    << "mo6"
                                    << "6 lettres";
        QTest::newRow("éditeur") << "éditeur"
                                 << "alt+m"
                                 << "s"
                                 << "SABLE";
        QTest::newRow("jeu") << "jeu"
                             << "alt+o"
                             << "job"
                             << "JOB__";
        QTest::newRow("mot du jour") << "mot du jour"
                                     << "alt+j"
                                     << "tab"
                                     << "TAB__";
        QTest::newRow("meilleurs scores") << "meilleurs scores"
                                          << "alt+s"
                                          << "s"
                                          << "Option1";
    }

    void apres_echap_les_lettres_vont_a_la_fenetre()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, menu);
        QFETCH(QString, lettres);
        QFETCH(QString, effet);
        Form3& form3 = programme_->form3;
        QWidget* f = &form3;
        if (fenetre == QStringLiteral("jeu")) {
            f = partie_ouverte_par(form3.Command1);
        } else if (fenetre == QStringLiteral("mot du jour")) {
            form3.Mnu_jour->trigger();
            QVERIFY(QTest::qWaitFor([] { return jeu_ouvert() != nullptr; }));
            f = jeu_ouvert();
        } else if (fenetre == QStringLiteral("meilleurs scores")) {
            f = ouvrir_fenetre(*programme_, faux_->services, fenetre);
        }
        QVERIFY(f);
        QVERIFY(donner_le_clavier(f));
        if (fenetre == QStringLiteral("éditeur")) {
            form3.Mnu_ajout->trigger();
            QVERIFY(programme_->editeur && programme_->editeur->List1->isVisible());
            programme_->editeur->List1->setFocus();
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QStringList touches { menu, QStringLiteral("Escape") };
        for (QChar c : std::as_const(lettres))
            touches << QString(c);
        QVERIFY(taper(*vues_, touches, 60));
        QCOMPARE(vues_->traitees.size(), touches.size() + 1); // none lost; alt+o is two keys
        QCoreApplication::processEvents();
        QCOMPARE(nom_du_menu_ouvert(), QString());
        QString vu;
        if (auto* jeu = qobject_cast<Jeu*>(f)) {
            for (const QLineEdit* boite : std::as_const(jeu->Text1))
                vu += boite->text().isEmpty() ? QStringLiteral("_") : boite->text();
        } else if (fenetre == QStringLiteral("principale")) {
            QCOMPARE(QApplication::focusWidget(), focus);
            vu = QStringLiteral("%1 lettres").arg(form3.longueur_cochee());
        } else if (fenetre == QStringLiteral("éditeur")) {
            QCOMPARE(QApplication::focusWidget(), focus);
            vu = programme_->editeur->List1->currentIndex().data().toString();
        } else {
            QCOMPARE(QApplication::focusWidget(), focus);
            vu = focus->objectName();
        }
        QCOMPARE(vu, effet);
        QVERIFY(faux_->boites.questions_oui_non.isEmpty());
    }
};

QTEST_MAIN(TestClavierX11)
#include "test_clavier_x11.moc"
