// SPDX-License-Identifier: GPL-3.0-or-later
// The word list editor inside the main window, and the counts of "Nombre Disponible".
#pragma once

#include <QObject>

struct Etat;
struct Services;
class Form3;
class QListWidget;
class QPushButton;

class EditeurListes : public QObject
{
    Q_OBJECT

public:
    // Creates the editor's controls, hidden, in the main window and answers its two menu items.
    EditeurListes(Etat& etat, Services& services, Form3& form3);

    // The length of the list being edited; 0 while the editor is closed.
    int longueur_editee() const { return longueur_; }

    QListWidget* List1;
    QPushButton* Command5; // Ajouter
    QPushButton* Command4; // Retirer
    QPushButton* Command3; // Sauver...
    QPushButton* Command6; // Annuler

public slots:
    void Mnu_ajout_Click();
    void Command5_Click();
    void Command4_Click();
    void Command3_Click();
    void Command6_Click();
    void Mnu_nombre_Click();

private:
    void montrer(bool edition);
    void fermer();

    Etat& etat_;
    Services& services_;
    Form3& form3_;
    int longueur_ = 0;
};
