// SPDX-License-Identifier: GPL-3.0-or-later
// Form2, the score of a game of "Le plus rapide".
#pragma once

#include "scores/fenetre_score.h"

class Form2 : public FenetreScore
{
    Q_OBJECT

public:
    // Does all its work here, once: the score, the entry, the rewrite of the file.
    // `derniere_ligne`: what the game's last row told, said again with the score.
    Form2(Etat& etat, Services& services, QWidget* jeu, QWidget* menu,
        const QString& derniere_ligne = QString());

    QLabel* Label1; // the caption of each row
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4; // the values, in red
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label5; // the factors
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label11; // the total row
    QLabel* Label12;
    QLabel* Label13;
};
