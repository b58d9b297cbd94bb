// SPDX-License-Identifier: GPL-3.0-or-later
// bestscores, the "Meilleurs Scores" window: one table at a time, and the reset of all six.
#pragma once

#include "scores/choix_de_page.h"

#include <QFont>
#include <QMainWindow>

struct Etat;
struct Services;
class QAction;
class QGroupBox;
class QLabel;
class QRadioButton;

class bestscores : public QMainWindow
{
    Q_OBJECT

public:
    // Loads on "Le plus rapide", 5 letters, whatever was shown last time.
    bestscores(Etat& etat, Services& services, QWidget* proprietaire = nullptr);

    // Shows the one window, loading it when it is not open.
    static bestscores* montrer(Etat& etat, Services& services, QWidget* proprietaire);

    QLabel* Dessin1;
    QLabel* Etiquette1; // points of ranks 1 to 3
    QLabel* Etiquette2;
    QLabel* Etiquette3;
    QLabel* Etiquette4; // names of ranks 1 to 3
    QLabel* Etiquette5;
    QLabel* Etiquette6;
    QGroupBox* Cadre1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QGroupBox* Cadre2;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QLabel* Etiquette8;
    QAction* mnu_scores;
    QAction* Mnu_RAZ;
    QAction* Mnu_close;

public slots:
    void afficher_records();
    void Mnu_RAZ_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    ChoixDePage choix_ {}; // the same buttons as Cadre1 to Option5
    Etat& etat_;
    Services& services_;
    QWidget* fond_;
    QFont police_records_;
};
