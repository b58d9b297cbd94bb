// SPDX-License-Identifier: GPL-3.0-or-later
// Form5, the score of a game of "Le sans faute".
#pragma once

#include "scores/fenetre_score.h"

class Form5 : public FenetreScore
{
    Q_OBJECT

public:
    // Does all its work here, once: the entry and the rewrite of the file.
    Form5(Etat& etat, Services& services, QWidget* jeu, QWidget* menu);

    QLabel* Label1;
    QLabel* Label4; // words found, in red
};
