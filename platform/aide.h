// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer.
#pragma once

#include <QString>

class QWidget;

class Aide
{
public:
    virtual ~Aide() = default;
    // Opens the help file at its contents; a missing or unreadable file is ignored.
    virtual void ouvrir(const QString& fichier, QWidget* proprietaire) = 0;
};
