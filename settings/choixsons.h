// SPDX-License-Identifier: GPL-3.0-or-later
// choixsons, the sound window: a sound file of the play folder for each kind of square.
#pragma once

#include "settings/configuration.h"

#include <QWidget>

struct Etat;
struct Services;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class choixsons : public QWidget
{
    Q_OBJECT

public:
    // A window of its own, discarded when closed; the parent only keeps it above its owner.
    choixsons(Etat& etat, Services& services, QWidget* parent = nullptr);

    // Shows the one sound window of the program, created if none is open, as both menus want.
    static choixsons* montrer(Etat& etat, Services& services, QWidget* parent);

    QListWidget* Fichier1;
    QGroupBox* Cadre1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QPushButton* Commande3; // "&Attribuer"
    QPushButton* Commande1; // "&Test"
    QPushButton* Commande2; // "&Ok"

public slots:
    void Commande1_Click();
    void Commande2_Click();
    void Commande3_Click();

private:
    void legender();
    void reserver_largeur();
    QString fichier_choisi() const;
    // The colours "&Ok" writes: those of the colour window's preview, which shows what is on file.
    Couleurs couleurs_a_ecrire();

    Etat& etat_;
    Services& services_;
};
