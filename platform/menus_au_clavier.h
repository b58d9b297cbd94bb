// SPDX-License-Identifier: GPL-3.0-or-later
// Menus played by keyboard with a screen reader: opened by their keys, they stay open.
#pragma once

// While a screen reader listens to the keyboard, Qt 6.4 holds every key until the reader has
// answered (up to 100 ms) and sends a copy then; the access keys of the menus (Alt+letter) and
// the menu bar's watch on Alt alone act on the key as it comes. The copy of an Alt press that comes
// back after a menu opened, or after the menu bar took the keyboard, would close the menu at
// once: it is dropped, with its release. A submenu closed by Left or Escape has the item that
// opened it told again to the reader. A menu of the menu bar closed by Escape lets the bar go:
// the keyboard goes back where it was, and the letters typed next reach the window rather than
// the menus' access keys. Program-wide; calling it again does nothing.
void garder_les_menus_au_clavier();
