// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program.
#pragma once

class Sortie
{
public:
    virtual ~Sortie() = default;
    // Closes every window and ends the program at once; nothing is saved.
    virtual void terminer() = 0;
};
