// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X screen, a key typed while the program waits (a scan, a pause) reaches the window
// once the wait is over, with the letter it had when it was typed.
#include "platform/adaptateurs_qt.h"
#include "tests/xdotool.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <array>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr xcb_keysym_t KEYSYM_OE = 0x13bd, KEYSYM_OE_MAJUSCULE = 0x13bc; // œ, Œ

struct Liberer
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reponse = std::unique_ptr<T, Liberer>;

// A spare key of the X server given œ by the test, on a connection of its own, until undone: a
// key that xdotool maps for one keystroke only is undone before a busy program may have read the
// map, and its letter is lost whatever the program does.
class ToucheAjoutee
{
public:
    ToucheAjoutee()
        : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        const xcb_setup_t* installation = xcb_get_setup(c_);
        const xcb_keycode_t premier = installation->min_keycode;
        const int nombre = installation->max_keycode - premier + 1;
        Reponse<xcb_get_keyboard_mapping_reply_t> carte(xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, premier, quint8(nombre)), nullptr));
        if (!carte)
            return;
        const int par_touche = carte->keysyms_per_keycode;
        const xcb_keysym_t* symboles = xcb_get_keyboard_mapping_keysyms(carte.get());
        // The last key without any symbol, as xdotool picks its own.
        for (int k = nombre - 1; k >= 0 && !code_; --k) {
            bool libre = true;
            for (int s = 0; s < par_touche; ++s)
                libre = libre && symboles[k * par_touche + s] == 0;
            if (libre)
                code_ = xcb_keycode_t(premier + k);
        }
        if (code_)
            changer({ KEYSYM_OE, KEYSYM_OE_MAJUSCULE });
    }
    ~ToucheAjoutee()
    {
        defaire();
        xcb_disconnect(c_);
    }
    bool prete() const { return code_ != 0; }
    void defaire()
    {
        if (code_)
            changer({ 0, 0 });
        code_ = 0;
    }

private:
    // Done on the server once this returns: a client started afterwards sees the new map.
    void changer(std::array<xcb_keysym_t, 2> symboles)
    {
        xcb_change_keyboard_mapping(c_, 1, code_, 2, symboles.data());
        Reponse<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

    xcb_connection_t* c_;
    xcb_keycode_t code_ = 0;
};

// What the program has read from the X server, as it reads it: a key let go, a change of the
// keyboard's map (core, or XKB's map and new keyboard notifications), each then handled by Qt.
class LecturesX11 : public QAbstractNativeEventFilter
{
public:
    LecturesX11()
    {
        xcb_connection_t* c
            = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        Reponse<xcb_query_extension_reply_t> xkb(
            xcb_query_extension_reply(c, xcb_query_extension(c, 9, "XKEYBOARD"), nullptr));
        if (xkb && xkb->present)
            premier_evenement_xkb_ = xkb->first_event;
        qApp->installNativeEventFilter(this);
    }
    ~LecturesX11() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const int genre = e->response_type & 0x7f;
        if (genre == XCB_KEY_RELEASE)
            ++relachees;
        else if (genre == XCB_MAPPING_NOTIFY
            || (premier_evenement_xkb_ && genre == premier_evenement_xkb_ && e->pad0 <= 1))
            ++cartes;
        return false;
    }

    int relachees = 0;
    int cartes = 0;

private:
    int premier_evenement_xkb_ = 0;
};

} // namespace

class TestTouchesX11 : public QObject
{
    Q_OBJECT

private slots:
    void une_touche_attend_la_fin_de_l_attente_data()
    {
        QTest::addColumn<QString>("attente");
        QTest::addColumn<QString>("touche"); // xdotool's name of its symbol
        QTest::addColumn<QString>("texte");
        for (const char* attente : { "parcours", "pause" }) {
            QTest::addRow("%s, touche du clavier", attente)
                << attente << QStringLiteral("a") << QStringLiteral("a");
            // On a key the keyboard lacks, given its letter for the keystroke and taken back
            // while the program still waits: the letter is the one the key had when typed.
            QTest::addRow("%s, ligature hors du clavier", attente)
                << attente << QStringLiteral("oe") << QStringLiteral("œ");
        }
    }

    void une_touche_attend_la_fin_de_l_attente()
    {
        QFETCH(QString, attente);
        QFETCH(QString, touche);
        QFETCH(QString, texte);
        QLineEdit saisie;
        saisie.setWindowTitle(QStringLiteral("saisie-essai"));
        saisie.show();
        QVERIFY(QTest::qWaitForWindowExposed(&saisie));
        QVERIFY(donner_le_focus(saisie.windowTitle()));
        QTRY_VERIFY(saisie.hasFocus());
        std::unique_ptr<ToucheAjoutee> ajoutee;
        if (touche == QStringLiteral("oe")) {
            ajoutee = std::make_unique<ToucheAjoutee>();
            QVERIFY2(ajoutee->prete(), "aucune touche libre sur le serveur X");
        }

        // The key reaches the program while it waits, as it would during a scan or a pause,
        // and the wait lasts until the program has read it, and read the map undone after it.
        LecturesX11 lectures;
        QProcess xdotool;
        lancer_xdotool(xdotool, { QStringLiteral("key"), touche });
        QVERIFY(xdotool.waitForStarted());
        EvenementsQt evenements;
        HorlogeQt horloge;
        const QDeadlineTimer limite(30000);
        int cartes_avant_defaite = -1;
        while (!limite.hasExpired()) {
            if (attente == QStringLiteral("pause")) {
                horloge.patienter(0.01);
            } else {
                QThread::usleep(1000);
                evenements.traiter();
            }
            if (lectures.relachees == 0)
                continue;
            if (!ajoutee)
                break;
            if (cartes_avant_defaite < 0) {
                cartes_avant_defaite = lectures.cartes;
                ajoutee->defaire();
            } else if (lectures.cartes > cartes_avant_defaite) {
                break;
            }
        }
        QVERIFY2(lectures.relachees > 0, "la touche n'est jamais arrivée");
        QVERIFY2(!ajoutee || (cartes_avant_defaite >= 0 && lectures.cartes > cartes_avant_defaite),
            "la carte défaite n'est jamais arrivée");
        QVERIFY(xdotool.state() == QProcess::NotRunning || xdotool.waitForFinished());
        QCOMPARE(xdotool.exitCode(), 0);
        QCOMPARE(saisie.text(), QString());

        attendre_que([&] { return saisie.text() == texte; }, 5000);
        QCOMPARE(saisie.text(), texte);
    }
};

QTEST_MAIN(TestTouchesX11)
#include "test_touches_x11.moc"
