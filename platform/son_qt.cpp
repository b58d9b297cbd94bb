// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound player.
#include "platform/son_qt.h"

#include <QApplication>

// Interim: the player of the sound files comes with the sound window.
void SonQt::jouer(const QString&)
{
    QApplication::beep();
}
