// SPDX-License-Identifier: GPL-3.0-or-later
// Time of day, as the game reads it, and a short sleep for the blocking wait.
#pragma once

#include <QDateTime>

class Horloge
{
public:
    virtual ~Horloge() = default;
    // Seconds since midnight, with fractions; wraps to 0 at midnight.
    virtual double maintenant() = 0;
    // Sleeps a little without running any event, so that a blocking wait does not spin.
    virtual void patienter(double secondes) = 0;
    // The date and time, for what follows the local calendar (le mot du jour).
    virtual QDateTime instant() { return QDateTime::currentDateTime(); }
};
