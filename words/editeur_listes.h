// SPDX-License-Identifier: GPL-3.0-or-later
// The word list editor inside the main window, and the counts of "Nombre Disponible".
#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

struct Etat;
struct Services;
class ModeleMots;
class QAction;
class QListView;
class QPushButton;
class QWidget;

// What the editor needs of the main window, without knowing the window itself.
struct PlaceEditeur
{
    QWidget* zone = nullptr; // the client area, where the editor's controls go
    QAction* Mnu_ajout = nullptr; // "Modifier / Ajouter"
    QAction* Mnu_nombre = nullptr; // "Nombre Disponible"
    std::function<int()> longueur_cochee; // the checked item of "Nombre de Lettres"
    std::function<void(bool)> passer_en_edition; // the window's menu state or editing state
};

class EditeurListes : public QObject
{
    Q_OBJECT

public:
    // Creates the editor's controls, hidden, in the main window and answers its two menu items.
    EditeurListes(Etat& etat, Services& services, PlaceEditeur place);

    // The length of the list being edited; 0 while the editor is closed.
    int longueur_editee() const { return longueur_; }
    // The edited list, word by word.
    const ModeleMots& modele() const { return *modele_; }

    QListView* List1;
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
    PlaceEditeur place_;
    ModeleMots* modele_;
    int longueur_ = 0;
    QByteArray charge_; // the list as it was loaded
};
