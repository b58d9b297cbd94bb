// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound player.
#pragma once

#include "platform/son.h"

class SonQt : public Son
{
public:
    void jouer(const QString& fichier) override;
};
