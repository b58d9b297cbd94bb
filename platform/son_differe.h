// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player loaded when a game first needs it: its libraries (the sound server's client,
// the sound files' codecs) then cost nothing before the main window is on screen.
#pragma once

#include "platform/son.h"

#include <QStringList>
#include <memory>

class SonDiffere : public Son
{
public:
    // The module's possible paths, tried in order.
    explicit SonDiffere(QStringList modules);
    ~SonDiffere() override;
    void jouer(const QString& fichier) override;
    void jouer_au_plus(const QString& fichier, double secondes) override;
    void preparer() override;
    // Loads the module if not yet tried; false when no module could give a player, the game
    // then being silent as on a machine without a sound server.
    bool charger();

private:
    QStringList modules_;
    bool essaye_ = false;
    std::unique_ptr<Son> son_;
};
