// SPDX-License-Identifier: GPL-3.0-or-later
// The events of the window system run from inside a blocking wait, user input held until it ends.
#pragma once

#include <QtGlobal>

// Runs the pending events (repaints, timers, the window system's messages), waiting up to
// `attente_ms` for one. Qt reads each key as it comes, under the keyboard map of that moment (a
// program that types a letter by remapping a spare key undoes the map at once), but no window
// gets user input (keys, clicks, closing) until the wait is over: it then comes in order, from
// the event loop, as if Qt had read it then, shortcuts included.
void traiter_en_tenant_les_entrees(int attente_ms = 0);

// How long ago a window got the last key press, the copy of Qt's bridge included (the most there
// is before the first).
qint64 ms_depuis_la_derniere_touche();
