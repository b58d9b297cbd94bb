// SPDX-License-Identifier: GPL-3.0-or-later
// Held input: events copied while the window is busy, sent again in order once it is free.
#include "game/entrees_retenues.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool est_entree(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

EntreesRetenues::EntreesRetenues(Reglages reglages, QObject* parent)
    : QObject(parent)
    , reglages_(std::move(reglages))
{ }

void EntreesRetenues::surveiller(QWidget* widget)
{
    // Installed last, so it sees the events before the window's own filter does.
    widget->installEventFilter(this);
}

void EntreesRetenues::quand_libre(std::function<void()> action)
{
    if (reglages_.occupe() || !retenues_.empty()) {
        retenues_.push_back({ nullptr, nullptr, std::move(action) });
        return;
    }
    action();
}

void EntreesRetenues::liberer()
{
    if (!retenues_.empty() && !rejeu_)
        QMetaObject::invokeMethod(this, &EntreesRetenues::rejouer, Qt::QueuedConnection);
}

void EntreesRetenues::rejouer()
{
    if (rejeu_)
        return;
    rejeu_ = true;
    const QPointer<EntreesRetenues> moi(this);
    while (moi && !reglages_.occupe() && !retenues_.empty()) {
        Entree e = std::move(retenues_.front());
        retenues_.pop_front();
        if (e.action) {
            e.action();
            continue;
        }
        QObject* cible = e.cible ? e.cible.data() : reglages_.clavier();
        if (!cible)
            continue;
        const bool appui = e.evenement->type() == QEvent::KeyPress;
        if (appui && reglages_.raccourci(*static_cast<const QKeyEvent*>(e.evenement.get())))
            continue;
        rejoue_ = e.evenement.get();
        QCoreApplication::sendEvent(cible, rejoue_);
        if (moi)
            rejoue_ = nullptr;
    }
    if (moi)
        rejeu_ = false;
}

bool EntreesRetenues::eventFilter(QObject* objet, QEvent* evenement)
{
    // Behind input still waiting too, so that the order of the keys is kept.
    if (evenement != rejoue_ && est_entree(evenement->type())
        && (reglages_.occupe() || !retenues_.empty())) {
        const bool clavier = evenement->type() == QEvent::KeyPress
            || evenement->type() == QEvent::KeyRelease || evenement->type() == QEvent::InputMethod;
        // Keys go where the focus is when their turn comes, as they would have had they waited.
        retenues_.push_back(
            { clavier ? nullptr : objet, std::unique_ptr<QEvent>(evenement->clone()), nullptr });
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}
