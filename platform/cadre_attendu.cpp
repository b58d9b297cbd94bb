// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the window system will draw around a window that is about to be shown.
#include "platform/cadre_attendu.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

struct Liberer
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reponse = std::unique_ptr<T, Liberer>;

// A window manager that claimed to answer and did not is not asked again: each window would
// wait for it in vain.
bool gestionnaire_muet = false;

// The longest wait for the answer; it comes within a few milliseconds, but a busy machine may
// not run the window manager for much longer, and a window manager taken for mute is never asked
// again: its windows would all appear out of place, then move.
constexpr int ATTENTE_MAX_MS = 1000;

std::optional<QMargins> cadre_annonce_x11(xcb_connection_t* c, QWidget* fenetre)
{
    if (gestionnaire_muet)
        return std::nullopt;
    const auto fenetre_x = static_cast<xcb_window_t>(fenetre->winId());

    const char* noms[] = { "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS" };
    xcb_intern_atom_cookie_t demandes[3];
    for (int i = 0; i < 3; ++i)
        demandes[i] = xcb_intern_atom(c, 0, std::strlen(noms[i]), noms[i]);
    xcb_atom_t atomes[3];
    for (int i = 0; i < 3; ++i) {
        Reponse<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, demandes[i], nullptr));
        if (!r)
            return std::nullopt;
        atomes[i] = r->atom;
    }
    const auto [supporte, demande, etendue] = atomes;

    Reponse<xcb_query_tree_reply_t> arbre(
        xcb_query_tree_reply(c, xcb_query_tree(c, fenetre_x), nullptr));
    if (!arbre)
        return std::nullopt;
    const xcb_window_t racine = arbre->root;

    // Without a window manager, or with one that does not know the request, nobody answers.
    Reponse<xcb_get_property_reply_t> liste(xcb_get_property_reply(
        c, xcb_get_property(c, 0, racine, supporte, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!liste || liste->format != 32)
        return std::nullopt;
    const auto* connus = static_cast<const xcb_atom_t*>(xcb_get_property_value(liste.get()));
    const int nombre = xcb_get_property_value_length(liste.get()) / 4;
    if (std::find(connus, connus + nombre, demande) == connus + nombre)
        return std::nullopt;

    // A value left from an earlier showing would be taken for the answer.
    xcb_delete_property(c, fenetre_x, etendue);
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = fenetre_x;
    message.type = demande;
    xcb_send_event(c, 0, racine,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    // Qt reads the X events in a thread of its own: the answer is looked for, not waited for.
    QElapsedTimer attente;
    attente.start();
    do {
        Reponse<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c, xcb_get_property(c, 0, fenetre_x, etendue, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (r && r->format == 32 && xcb_get_property_value_length(r.get()) == 16) {
            // In the order left, right, top, bottom, in the screen's own pixels.
            const auto* d = static_cast<const quint32*>(xcb_get_property_value(r.get()));
            const qreal echelle = fenetre->devicePixelRatioF();
            const auto px = [echelle](quint32 v) { return qRound(v / echelle); };
            return QMargins(px(d[0]), px(d[2]), px(d[1]), px(d[3]));
        }
        QThread::usleep(500);
    } while (attente.elapsed() < ATTENTE_MAX_MS);
    gestionnaire_muet = true;
    return std::nullopt;
}

} // namespace

QMargins cadre_attendu(QWidget* fenetre)
{
    // The offscreen platform answers too, with no connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
        // Qt's own figure, read before the window manager has framed the window, would be none,
        // and Qt would keep it.
        return cadre_annonce_x11(c, fenetre).value_or(QMargins());
    const QWindow* natif = fenetre->windowHandle();
    return natif ? natif->frameMargins() : QMargins();
}
