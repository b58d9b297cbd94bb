// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player of the squares: one short file at a time, played to its end.
#pragma once

#include <QString>

class Son
{
public:
    virtual ~Son() = default;
    // Returns once the sound has finished, letting no input through meanwhile. A file that cannot
    // be played gives a short default sound; no sound device is not an error and costs no wait.
    virtual void jouer(const QString& fichier) = 0;
    // The same, cut after `secondes`: a sound that goes with a pause ends with it.
    virtual void jouer_au_plus(const QString& fichier, double secondes)
    {
        Q_UNUSED(secondes);
        jouer(fichier);
    }
    // Called as a game opens, long before its first sound: a sound server may take a moment,
    // once told that short sounds are coming, before it plays them at once.
    virtual void preparer() { }
};
