// SPDX-License-Identifier: GPL-3.0-or-later
// The input that reaches the game window while a row is revealed, held and handled afterwards.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

class EntreesRetenues : public QObject
{
    Q_OBJECT

public:
    struct Reglages
    {
        std::function<bool()> occupe; // while true, input waits
        std::function<QWidget*()> clavier; // where a held key goes when its turn comes
        std::function<bool(const QKeyEvent&)> raccourci; // a held shortcut key, run; true if it was
    };

    EntreesRetenues(Reglages reglages, QObject* parent);

    // Keys, clicks and text input of the widget wait while the window is busy.
    void surveiller(QWidget* widget);
    // Runs the action now, or after the input held before it.
    void quand_libre(std::function<void()> action);
    // To call when the window is free again: the held input is handled in order, from the event
    // loop, until the window is busy again or nothing is left.
    void liberer();
    void oublier() { retenues_.clear(); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct Entree
    {
        QPointer<QObject> cible; // null: the widget Reglages::clavier names when it is handled
        std::unique_ptr<QEvent> evenement;
        std::function<void()> action;
    };

    void rejouer();

    Reglages reglages_;
    std::deque<Entree> retenues_;
    bool rejeu_ = false;
    QEvent* rejoue_ = nullptr; // the held input being handled now, let through
};
