// SPDX-License-Identifier: GPL-3.0-or-later
// The late copies of an Alt key, dropped once the menus have moved on without them; the item a
// closed submenu leaves the keyboard on, told again; the menu bar let go after Escape.
#include "platform/menus_au_clavier.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <utility>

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
        if (auto* application = qobject_cast<QApplication*>(parent))
            connect(application, &QApplication::focusChanged, this,
                [this](QWidget* avant, QWidget* maintenant) {
                    if (qobject_cast<QMenuBar*>(maintenant) && avant
                        && !qobject_cast<QMenuBar*>(avant) && !qobject_cast<QMenu*>(avant))
                        avant_la_barre_ = avant;
                });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        // The first key after the one that closed a menu by Escape, before anything sees it.
        if (echap_
            && (type == QEvent::ShortcutOverride || type == QEvent::KeyPress
                || type == QEvent::KeyRelease)
            && !qobject_cast<QMenu*>(objet))
            laisser_la_barre();
        switch (type) {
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
            if (qobject_cast<QMenu*>(objet)
                && static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
                echap_ = true;
                // Should no key follow, the menu bar is let go once the events come back here.
                QMetaObject::invokeMethod(
                    this, [this] { laisser_la_barre(); }, Qt::QueuedConnection);
            }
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
    // Escape closes a menu of the menu bar back to the bar, which Qt leaves armed, holding the
    // keyboard: the letters typed next would open its menus instead of reaching the window (the
    // row of the game). The widget that had the keyboard before the bar gets it back; that ends
    // the bar's keyboard mode. Escape in a submenu leaves its parent menu open: nothing to do.
    void laisser_la_barre()
    {
        if (!std::exchange(echap_, false) || QApplication::activePopupWidget())
            return;
        auto* barre = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        if (!barre)
            return;
        if (avant_la_barre_ && avant_la_barre_->window() == barre->window()
            && avant_la_barre_->isVisible() && avant_la_barre_->isEnabled())
            avant_la_barre_->setFocus(Qt::MenuBarFocusReason);
        else
            barre->clearFocus();
    }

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
    bool echap_ = false; // Escape pressed in a menu, the menu bar not yet let go
    QPointer<QWidget> avant_la_barre_; // what had the keyboard when a menu bar took it
};

} // namespace

void garder_les_menus_au_clavier()
{
    static QPointer<MenusAuClavier> filtre;
    if (!filtre && QCoreApplication::instance())
        filtre = new MenusAuClavier(QCoreApplication::instance());
}
