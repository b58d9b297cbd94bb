// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start: what the player does not see in it waits for its first paint.
#pragma once

#include <memory>

class EditeurListes;
class Form3;
struct Etat;
struct Services;

// Once the main window's first paint is on screen: the icon of every window and the list
// editor, whose controls stay hidden until its menu item. Handing the icon's eight sizes to the
// window manager and making the editor's list would otherwise delay that paint.
void completer_apres_affichage(
    Form3& form3, Etat& etat, Services& services, std::unique_ptr<EditeurListes>& editeur);
