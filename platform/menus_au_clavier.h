// SPDX-License-Identifier: GPL-3.0-or-later
// Menus opened by their keys stay open when a screen reader sends each key back late.
#pragma once

// While a screen reader listens to the keyboard, Qt 6.4 holds every key until the reader has
// answered (up to 100 ms) and sends a copy then; the access keys of the menus (Alt+letter) and
// the menu bar's watch on Alt alone act on the key as it comes. The copy of an Alt press that comes
// back after a menu opened, or after the menu bar took the keyboard, would close the menu at
// once: it is dropped, with its release. Program-wide; calling it again does nothing.
void garder_les_menus_au_clavier();
