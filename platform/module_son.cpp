// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the sound module, which the game loads at its first game (SonDiffere).
#include "platform/son_qt.h"

#include <QtGlobal>

// `traiter` is the game's own way of running events from inside a wait.
extern "C" Q_DECL_EXPORT Son* tirvane_creer_son(void (*traiter)())
{
    return new SonQt(traiter);
}
