// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and boxes that open once a screen reader has read the key that opened them.
#pragma once

class QWidget;

// Far more than a reader takes to read a key, when the game answers its questions at once.
constexpr int ATTENTE_DU_LECTEUR_MS = 300;

// While a screen reader listens, waits until ATTENTE_DU_LECTEUR_MS have passed since the last key,
// input held as in the other blocking waits (it comes in order once the wait is over). Orca 48
// takes the keys from the X server, beside the game (Orca 43 from Qt's bridge, which waits for its
// answer): a window that opens or closes before it has read the key has its first reading cut by
// the key's echo. Harmless on every Qt, so not bound to one.
void laisser_le_lecteur_lire();

// Shows the window in front, after the wait above if it was hidden.
void montrer_devant(QWidget* fenetre);
