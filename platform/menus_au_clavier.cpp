// SPDX-License-Identifier: GPL-3.0-or-later
// The late copies of an Alt key, dropped once the menus have moved on without them; the item a
// closed submenu leaves the keyboard on, told again.
#include "platform/menus_au_clavier.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// The key that the menu bar watches, and that closes an open menu.
bool est_alt(const QEvent* evenement)
{
    const int touche = static_cast<const QKeyEvent*>(evenement)->key();
    return touche == Qt::Key_Alt || touche == Qt::Key_Meta;
}

// Far above the reader's 100 ms: a copy of the same press comes no later, even under load.
constexpr qint64 RETARD_MAX_MS = 2000;

class MenusAuClavier : public QObject
{
public:
    explicit MenusAuClavier(QObject* parent)
        : QObject(parent)
    {
        horloge_.start();
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        switch (evenement->type()) {
        case QEvent::ShortcutOverride:
            // Every press is first shown to the shortcuts as it comes, reader or not.
            if (evenement->spontaneous() && est_alt(evenement)) {
                attendue_ = true;
                pressee_ms_ = horloge_.elapsed();
                menus_a_la_pression_ = changements_de_menus_;
            }
            break;
        case QEvent::Show:
            if (qobject_cast<QMenu*>(objet))
                ++changements_de_menus_;
            break;
        case QEvent::Hide:
            if (auto* menu = qobject_cast<QMenu*>(objet))
                QMetaObject::invokeMethod(
                    this, [sous_menu = QPointer<QMenu>(menu)] { redire_l_element(sous_menu); },
                    Qt::QueuedConnection);
            break;
        case QEvent::FocusIn:
            if (qobject_cast<QMenuBar*>(objet)
                && static_cast<QFocusEvent*>(evenement)->reason() == Qt::MenuBarFocusReason)
                ++changements_de_menus_;
            break;
        case QEvent::KeyPress:
            if (!attendue_ || !est_alt(evenement))
                break;
            if (evenement->spontaneous()) {
                // Reached a widget as it came: no reader holds the keys.
                if (!objet->isWindowType())
                    attendue_ = false;
                break;
            }
            // A copy comes to the window, before any widget or shortcut sees it.
            if (objet->isWindowType()) {
                attendue_ = false;
                if (changements_de_menus_ != menus_a_la_pression_
                    && horloge_.elapsed() - pressee_ms_ < RETARD_MAX_MS) {
                    relache_a_jeter_ = true;
                    return true;
                }
            }
            break;
        case QEvent::KeyRelease:
            if (relache_a_jeter_ && !evenement->spontaneous() && objet->isWindowType()
                && est_alt(evenement)) {
                relache_a_jeter_ = false;
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Left or Escape closes a submenu back to the item that opens it, which Qt does not tell again,
    // since that item was already the menu's current one: the reader would say nothing.
    static void redire_l_element(const QPointer<QMenu>& sous_menu)
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!sous_menu || !menu || !menu->activeAction()
            || menu->activeAction() != sous_menu->menuAction())
            return;
        QAccessibleEvent focus(menu, QAccessible::Focus);
        focus.setChild(menu->actions().indexOf(menu->activeAction()));
        QAccessible::updateAccessibility(&focus);
    }

    QElapsedTimer horloge_;
    bool attendue_ = false; // an Alt press shown to the shortcuts, not yet given to a widget
    qint64 pressee_ms_ = 0;
    unsigned changements_de_menus_ = 0; // menus shown, and the menu bar taking the keyboard
    unsigned menus_a_la_pression_ = 0;
    bool relache_a_jeter_ = false;
};

} // namespace

void garder_les_menus_au_clavier()
{
    static QPointer<MenusAuClavier> filtre;
    if (!filtre && QCoreApplication::instance())
        filtre = new MenusAuClavier(QCoreApplication::instance());
}
