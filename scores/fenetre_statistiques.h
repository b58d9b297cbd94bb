// SPDX-License-Identifier: GPL-3.0-or-later
// Statistiques, the statistics window: one page per mode and length, figures and a chart of rows.
#pragma once

#include "platform/parties_accessibles.h"
#include "scores/choix_de_page.h"

#include <QList>
#include <QWidget>

struct Etat;
struct Services;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The chart: one bar a row of the grid, as long as the words found in that row. A screen reader
// reads each bar's figure.
class GraphiqueLignes : public QWidget, public PartiesAccessibles
{
    Q_OBJECT

public:
    GraphiqueLignes(Etat& etat, QWidget* parent);
    void montrer(const QList<qint64>& barres);
    const QList<qint64>& barres() const { return barres_; }
    // Where the bar of row r (from 0) may reach: the longest bar fills it.
    QRect place_de_barre(int r) const;
    QSize sizeHint() const override;

    QList<Partie> parties() const override;
    QAccessible::Role role_accessible() const override { return QAccessible::Chart; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    Etat& etat_;
    QList<qint64> barres_;
};

class Statistiques : public QWidget
{
    Q_OBJECT

public:
    // Opens on the page of the game played last in this run, else "Le plus rapide", 5 letters.
    Statistiques(Etat& etat, Services& services, QWidget* proprietaire = nullptr);

    // Shows the one window, loading it when it is not open.
    static Statistiques* montrer(Etat& etat, Services& services, QWidget* proprietaire);

    QLabel* Parties;
    QLabel* Trouves;
    QLabel* Perdus;
    QLabel* Part; // share of the words found, "92 %"
    QLabel* MeilleureSerie;
    QLabel* Serie; // the series in progress, in a sentence
    GraphiqueLignes* Graphique;
    QGroupBox* Cadre1;
    QRadioButton* Option1; // 5, 6, 7
    QRadioButton* Option2;
    QRadioButton* Option3;
    QGroupBox* Cadre2;
    QRadioButton* Option4; // "Le plus rapide", "Le sans faute"
    QRadioButton* Option5;
    QRadioButton* Option6; // "Le mot du jour"
    QPushButton* Commande_RAZ;
    QPushButton* Commande_fermer;

    bool sans_faute() const;
    int longueur() const;
    bool du_jour() const;

public slots:
    // The page chosen by the option buttons, as the statistics stand now.
    void afficher();
    // Says the page shown, its figures after their captions.
    void dire_la_page();
    void Commande_RAZ_Click();

protected:
    bool event(QEvent* evenement) override;

private:
    void afficher_du_jour();

    ChoixDePage choix_ {};
    QLabel* legende_parties_ = nullptr; // "Parties jouées", or "Jours joués" for le mot du jour //
                                        // the same buttons as Cadre1 to Option5
    Etat& etat_;
    Services& services_;
};
