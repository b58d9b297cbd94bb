// SPDX-License-Identifier: GPL-3.0-or-later
// Form5, the score of a game of "Le sans faute".
#pragma once

#include "scores/fenetre_score.h"

class Form5 : public FenetreScore
{
    Q_OBJECT

public:
    // Does all its work here, once: the entry and the rewrite of the file.
    // `derniere_ligne`: what the game's last row told, said again with the score.
    Form5(Etat& etat, Services& services, QWidget* jeu, QWidget* menu,
        const QString& derniere_ligne = QString());

    QLabel* Label1;
    QLabel* Label4; // words found, in red
};
