// SPDX-License-Identifier: GPL-3.0-or-later
// User input read during the blocking waits, held by a filter of the whole program and sent again.
#include "platform/entrees_tenues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <limits>
#include <memory>

namespace {

bool est_entree(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Input is taken where the window system gives it, at the window, before any widget sees it.
class EntreesTenues : public QObject
{
public:
    explicit EntreesTenues(QObject* parent)
        : QObject(parent)
    {
        rejeu_.setSingleShot(true);
        rejeu_.setInterval(0);
        connect(&rejeu_, &QTimer::timeout, this, &EntreesTenues::rejouer);
        parent->installEventFilter(this);
    }

    void traiter(int attente_ms)
    {
        // The input held is sent once the program is out of every wait, not between two.
        rejeu_.stop();
        ++attentes_;
        if (attente_ms > 0) {
            QTimer reveil;
            reveil.setSingleShot(true);
            reveil.start(attente_ms);
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        --attentes_;
        if (attentes_ == 0 && !tenues_.empty())
            rejeu_.start();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        // A key that is a shortcut (F1, F8) reaches its window only as ShortcutOverride, and Qt's
        // copy of a key held for a screen reader is not spontaneous (below): a key is told by its
        // window and by not being one this filter sends again.
        if ((evenement->type() == QEvent::KeyPress || evenement->type() == QEvent::ShortcutOverride)
            && evenement != rejouee_ && objet->isWindowType())
            derniere_touche_.start();
        // Behind input still held too, so that the order of the keys is kept.
        if (evenement == rejouee_ || !objet->isWindowType() || !est_entree(evenement->type())
            || (attentes_ == 0 && tenues_.empty()))
            return false;
        // While a screen reader listens to the keyboard, Qt holds each key for it and then sends
        // the window a copy, not spontaneous: a key all the same, held like the others.
        const bool touche
            = evenement->type() == QEvent::KeyPress || evenement->type() == QEvent::KeyRelease;
        if (!evenement->spontaneous() && !touche)
            return false;
        if (evenement->type() == QEvent::ShortcutOverride) {
            // Taken, so that no shortcut runs now: it runs when its key is sent.
            evenement->accept();
            return true;
        }
        tenues_.push_back({ objet, std::unique_ptr<QEvent>(evenement->clone()) });
        return true;
    }

private:
    struct Tenue
    {
        QPointer<QObject> fenetre;
        std::unique_ptr<QEvent> evenement;
    };

    void rejouer()
    {
        while (attentes_ == 0 && !tenues_.empty()) {
            Tenue t = std::move(tenues_.front());
            tenues_.pop_front();
            const QEvent::Type type = t.evenement->type();
            // A key goes to the window that has the focus when it is sent, as the window system
            // would have sent it then; the window passes it on to its focused widget, and a key
            // sent by the program (not spontaneous) runs its shortcut first.
            QObject* cible = type == QEvent::KeyPress || type == QEvent::KeyRelease
                ? QGuiApplication::focusWindow()
                : nullptr;
            if (!cible)
                cible = t.fenetre;
            if (!cible)
                continue;
            rejouee_ = t.evenement.get();
            QCoreApplication::sendEvent(cible, t.evenement.get());
            rejouee_ = nullptr;
        }
        if (attentes_ == 0 && !tenues_.empty())
            rejeu_.start();
    }

    std::deque<Tenue> tenues_;
    const QEvent* rejouee_ = nullptr; // the one this filter sends now, which goes through
    int attentes_ = 0;
    QTimer rejeu_;

public:
    QElapsedTimer derniere_touche_; // when a window got the last key
};

QPointer<EntreesTenues> tenues;

EntreesTenues* entrees_tenues()
{
    auto* application = QCoreApplication::instance();
    if (!tenues && application)
        tenues = new EntreesTenues(application);
    return tenues;
}

// From the start, so that the first key is seen.
void suivre_les_entrees()
{
    entrees_tenues();
}
Q_COREAPP_STARTUP_FUNCTION(suivre_les_entrees)

} // namespace

void traiter_en_tenant_les_entrees(int attente_ms)
{
    if (EntreesTenues* t = entrees_tenues())
        t->traiter(attente_ms);
}

qint64 ms_depuis_la_derniere_touche()
{
    EntreesTenues* t = entrees_tenues();
    return t && t->derniere_touche_.isValid() ? t->derniere_touche_.elapsed()
                                              : std::numeric_limits<qint64>::max();
}
