// SPDX-License-Identifier: GPL-3.0-or-later
// The hourglass pointer shown during longer operations.
#pragma once

class Curseur
{
public:
    virtual ~Curseur() = default;
    virtual void sablier() = 0;
    virtual void normal() = 0;
};

// Shows the hourglass for the lifetime of the object, so that an early return restores the pointer.
class Sablier
{
public:
    explicit Sablier(Curseur& curseur)
        : curseur_(curseur)
    {
        curseur_.sablier();
    }
    ~Sablier() { curseur_.normal(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;

private:
    Curseur& curseur_;
};
