// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of a widget that paints its parts itself (squares, keys, bars).
#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// Mixed into a painted widget: its parts become accessible children, read afresh at each query.
class PartiesAccessibles
{
public:
    struct Partie
    {
        QString nom;
        QString description;
        QRect zone; // in the widget's coordinates
        QAccessible::Role role = QAccessible::StaticText;
        bool pressable = false; // offers the press action, which calls activer_partie
    };

    virtual ~PartiesAccessibles() = default;
    virtual QList<Partie> parties() const = 0;
    virtual QAccessible::Role role_accessible() const = 0;
    virtual void activer_partie(int) { }

protected:
    PartiesAccessibles();
};

// Tells a screen reader that part `indice` of `widget` now reads differently.
void partie_changee(QWidget* widget, int indice);

// The role a screen reader is given for `widget` (set before anything queries it): a plain
// window would read as a nameless filler.
void donner_role(QWidget* widget, QAccessible::Role role);
