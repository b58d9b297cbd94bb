// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and boxes that open once a screen reader has read the key that opened them.
#pragma once

class QWidget;

// Orca 48 reads a key from its own connection to the X server, between two of the events it
// treats, and tells the game nothing: typing fast on a busy machine, one treatment took 0.73 s.
constexpr int ATTENTE_DU_LECTEUR_MS = 1000;

// While a screen reader listens, waits until ATTENTE_DU_LECTEUR_MS have passed since the last key,
// input held as in the other blocking waits (it comes in order once the wait is over). Reading a
// key press, Orca 48 first looks for the active window: a box that the key has already opened it
// reads there, and then cuts that reading to echo the key (Orca 43 has the keys from Qt's bridge,
// which waits for its answer). Harmless on every Qt, so not bound to one.
void laisser_le_lecteur_lire();

// Shows the window in front, after the wait above if it was hidden.
void montrer_devant(QWidget* fenetre);
