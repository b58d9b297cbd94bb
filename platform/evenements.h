// SPDX-License-Identifier: GPL-3.0-or-later
// Lets pending window events run from inside a long loop.
#pragma once

class Evenements
{
public:
    virtual ~Evenements() = default;
    // Repaints and timers run; keys and clicks wait until the program is out of the loop.
    virtual void traiter() = 0;
};
