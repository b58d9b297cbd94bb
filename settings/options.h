// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the "&Options" menus (high contrast, the letter keyboard, retyping a wrong
// word, exact marks): one state in Etat, kept in preferences.ini, which the check items of every
// window follow.
#pragma once

#include <QObject>

struct Etat;
class Boites;
class QAction;
class QMenu;

enum class Option { ContrasteEleve, ClavierLettres, RetaperMotInvalide, MarquesExactes };

// Told after an option changed, or after they were all read: windows show them again on it.
class AvisOptions : public QObject
{
    Q_OBJECT

public:
    static AvisOptions& instance();

signals:
    void options_changees();

private:
    using QObject::QObject;
};

bool option_active(const Etat& etat, Option option);

// Sets the option, saves it to preferences.ini under the folder lock, keeping the other copies'
// options (an "Erreur !" box when it cannot be written: the option still applies for this run;
// while another copy holds the lock, the save waits), then tells every window.
void changer_option(Etat& etat, Boites& boites, Option option, bool active);

// Appends the option's check item, "Con&traste élevé", "C&lavier des lettres", "&Marques exactes
// (lettres répétées)" or (the game window's alone) "Mot invalide : &retaper la ligne", to the
// menu:
// it shows the option of etat and follows every change, whichever window made it.
QAction* element_d_option(QMenu* menu, Option option, Etat& etat, Boites& boites);
