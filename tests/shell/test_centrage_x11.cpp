// SPDX-License-Identifier: GPL-3.0-or-later
// Under a real window manager, every window of the game appears with its frame in the middle of
// the screen, and stays there.
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "tests/programme.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <signal.h>
#include <xcb/xcb.h>

namespace {

struct Liberer
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reponse = std::unique_ptr<T, Liberer>;

xcb_connection_t* connexion_de_qt()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The window manager's frame around `fenetre`, read from the X server: the window's ancestor
// just below the root, once it is on screen. Nothing before the window manager has framed and
// shown it.
std::optional<QRect> cadre_x11(QWidget* fenetre)
{
    xcb_connection_t* c = connexion_de_qt();
    const auto client = static_cast<xcb_window_t>(fenetre->winId());
    xcb_window_t w = client;
    for (;;) {
        Reponse<xcb_query_tree_reply_t> arbre(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!arbre)
            return std::nullopt;
        if (arbre->parent == arbre->root)
            break;
        w = arbre->parent;
    }
    Reponse<xcb_get_window_attributes_reply_t> attributs(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    if (w == client || !attributs || attributs->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    Reponse<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!g)
        return std::nullopt;
    return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
}

// Looked for on the X server alone: Qt handles no event meanwhile, so the frame is the one the
// window manager first shows, before the game could move it.
std::optional<QRect> premier_cadre(QWidget* fenetre)
{
    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 30000) {
        if (const std::optional<QRect> c = cadre_x11(fenetre))
            return c;
        QThread::msleep(2);
    }
    return std::nullopt;
}

QString ecarts(const QRect& cadre, const QRect& ecran)
{
    return QStringLiteral("cadre %1,%2 %3x%4 : %5 à gauche, %6 à droite, %7 en haut, %8 en bas")
        .arg(cadre.x())
        .arg(cadre.y())
        .arg(cadre.width())
        .arg(cadre.height())
        .arg(cadre.left() - ecran.left())
        .arg(ecran.right() - cadre.right())
        .arg(cadre.top() - ecran.top())
        .arg(ecran.bottom() - cadre.bottom());
}

// The margins on either side differ by the odd pixel at most.
bool au_centre(const QRect& cadre, const QRect& ecran)
{
    return std::abs((cadre.left() - ecran.left()) - (ecran.right() - cadre.right())) <= 1
        && std::abs((cadre.top() - ecran.top()) - (ecran.bottom() - cadre.bottom())) <= 1;
}

} // namespace

class TestCentrageX11 : public TestDuProgramme
{
    Q_OBJECT

    QWidget* ouvrir(const QString& nom)
    {
        if (nom == QStringLiteral("principale"))
            return &programme_->form3;
        if (nom == QStringLiteral("jeu")) {
            auto* jeu = new Jeu(programme_->etat, faux_->services, 5, &programme_->form3);
            jeu->show();
            return jeu;
        }
        if (nom == QStringLiteral("aide")) {
            ecrire_fichier(QStringLiteral("tirvzeph.hlp"), "<html><body>Aide</body></html>");
            AideQt().ouvrir(QStringLiteral("tirvzeph.hlp"), &programme_->form3);
            auto* texte = programme_->form3.findChild<QTextBrowser*>();
            return texte ? texte->window() : nullptr;
        }
        if (nom == QStringLiteral("mot du jour rouvert")) {
            // Finished, then opened again: the panel is there before the window shows.
            delete ouvrir_mot_du_jour(programme_->etat, faux_->services, &programme_->form3, true);
            return ouvrir_mot_du_jour(programme_->etat, faux_->services, &programme_->form3, false);
        }
        QWidget* f = ouvrir_fenetre(*programme_, faux_->services, nom);
        if (f)
            f->show(); // the score windows are shown by the game that ends
        return f;
    }

private slots:
    void init() { monter(); }

    void cleanup() { arreter(); }

    void chaque_fenetre_parait_au_centre_avec_son_cadre_data()
    {
        QTest::addColumn<QString>("fenetre");
        for (const char* f : { "principale", "jeu", "score du plus rapide", "score du sans faute",
                 "meilleurs scores", "statistiques", "couleurs", "sons", "à propos", "aide",
                 "mot du jour", "mot du jour rouvert" })
            QTest::newRow(f) << QString::fromUtf8(f);
    }

    // The frame is measured twice: as the window manager first shows it, and once the game has
    // handled the window's first exposure. Where the window manager announces its frames
    // (TIRVANE_CADRE_ANNONCE), the window appears in place; elsewhere it may move once, to it.
    void chaque_fenetre_parait_au_centre_avec_son_cadre()
    {
        QFETCH(QString, fenetre);
        if (fenetre != QStringLiteral("principale"))
            QVERIFY(QTest::qWaitForWindowExposed(&programme_->form3));
        QWidget* f = ouvrir(fenetre);
        QVERIFY(f);
        const std::optional<QRect> premier = premier_cadre(f);
        QVERIFY2(premier, "la fenêtre n'est jamais montrée dans un cadre");
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Where the game moves it at its exposure, the window manager takes its time on a busy
        // machine: the frame is read once it is where the game and Qt see it.
        const QRect ecran = f->screen()->geometry();
        std::optional<QRect> dernier;
        const bool en_place = QTest::qWaitFor(
            [&] {
                dernier = cadre_x11(f);
                return dernier && f->frameGeometry() == *dernier && au_centre(*dernier, ecran);
            },
            30000);
        QVERIFY(dernier);
        if (!en_place)
            qWarning("ni au centre ni où Qt la voit, après 30 s");
        QVERIFY2(au_centre(*dernier, ecran), qPrintable(ecarts(*dernier, ecran)));
        if (qEnvironmentVariableIsSet("TIRVANE_CADRE_ANNONCE"))
            QVERIFY2(*premier == *dernier,
                qPrintable(QStringLiteral("d'abord ") + ecarts(*premier, ecran)));
        // The frame is the window's, as the game and Qt see it.
        QCOMPARE(f->frameGeometry(), *dernier);
    }
};

// Whether a window manager frames windows on this display: a small window of the test's, placed
// by the program as the game's are, is given a frame.
bool gestionnaire_en_place(xcb_connection_t* c)
{
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t sonde = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, sonde, ecran->root, 10, 10, 50, 50, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, ecran->root_visual, 0, nullptr);
    // WM_NORMAL_HINTS with a position of the program's own: no window manager waits for a
    // click to place it.
    quint32 indications[18] = { 1 | 4, 10, 10, 50, 50 }; // USPosition, PPosition
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, sonde, XCB_ATOM_WM_NORMAL_HINTS,
        XCB_ATOM_WM_SIZE_HINTS, 32, 18, indications);
    xcb_map_window(c, sonde);
    xcb_flush(c);
    bool encadree = false;
    QElapsedTimer attente;
    attente.start();
    while (!encadree && !xcb_connection_has_error(c) && attente.elapsed() < 10000) {
        Reponse<xcb_query_tree_reply_t> arbre(
            xcb_query_tree_reply(c, xcb_query_tree(c, sonde), nullptr));
        encadree = arbre && arbre->parent != arbre->root;
        if (!encadree)
            QThread::msleep(10);
    }
    xcb_destroy_window(c, sonde);
    xcb_flush(c);
    return encadree;
}

// The window manager (TIRVANE_GESTIONNAIRE) starts first, as on a desktop: Qt learns at its start
// what it supports.
int main(int argc, char** argv)
{
    const QString programme = qEnvironmentVariable("TIRVANE_GESTIONNAIRE");
    QTemporaryDir reglages;
    if (programme.isEmpty() || !reglages.isValid())
        return 1;
    qint64 pid = 0;
    {
        QProcess gestionnaire;
        gestionnaire.setProgram(programme);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Its settings and log in a folder of the test's, not in the home of whoever runs it.
        env.insert(QStringLiteral("HOME"), reglages.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), reglages.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), reglages.path());
        gestionnaire.setProcessEnvironment(env);
        gestionnaire.setStandardOutputFile(QProcess::nullDevice());
        gestionnaire.setStandardErrorFile(QProcess::nullDevice());
        if (!gestionnaire.startDetached(&pid))
            return 1;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool pret = gestionnaire_en_place(c);
    xcb_disconnect(c);

    int resultat = 1;
    if (pret) {
        QApplication app(argc, argv);
        TestCentrageX11 test;
        resultat = QTest::qExec(&test, argc, argv);
    } else {
        fprintf(stderr, "%s ne gère pas les fenêtres\n", qPrintable(programme));
    }
    kill(static_cast<pid_t>(pid), SIGTERM);
    return resultat;
}

#include "test_centrage_x11.moc"
