// SPDX-License-Identifier: GPL-3.0-or-later
// The panel of le mot du jour once a day is over: the figures of its length, the chart of the
// rows each word found took, and the time until the next word or the button that opens it.
#pragma once

#include "platform/parties_accessibles.h"

#include <QList>
#include <QWidget>

struct Etat;
struct PageJour;
class QLabel;
class QPushButton;

// One bar a row of the grid, as long as the days found in that row; the bar of the day shown is
// marked. A screen reader reads each bar, with its row and its count.
class GraphiqueJour : public QWidget, public PartiesAccessibles
{
    Q_OBJECT

public:
    GraphiqueJour(Etat& etat, QWidget* parent);
    // `du_jour`: the row (from 0) in which the day shown was found, -1 for a day lost.
    void montrer(const QList<qint64>& barres, int du_jour);
    const QList<qint64>& barres() const { return barres_; }
    int du_jour() const { return du_jour_; }
    // Where bar r (from 0) is drawn, its figure inside it.
    QRect place_de_barre(int r) const;
    // Without their figures and row numbers, the bars alone: a text is told from its ground by
    // drawing it once with and once without.
    void dessiner_les_chiffres(bool oui);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QList<Partie> parties() const override;
    QAccessible::Role role_accessible() const override { return QAccessible::Chart; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    int hauteur_de_barre() const;

    Etat& etat_;
    QList<qint64> barres_;
    int du_jour_ = -1;
    bool chiffres_ = true;
};

class PanneauJour : public QWidget
{
    Q_OBJECT

public:
    PanneauJour(Etat& etat, QWidget* parent);

    // The figures of `page` at `longueur` on day `numero`, `serie` the streak as it stands then,
    // `lignes` the rows the day's word took (0 for a day lost).
    void montrer(const PageJour& page, int longueur, qint64 serie, int lignes);
    // The text under the chart; `reserver` the longest it may hold, whose room it keeps.
    void ecrire_attente(const QString& texte, const QString& reserver);
    // At midnight: the button that opens the new word, with the focus it takes.
    void proposer_le_mot_suivant();

    QLabel* Titre; // "Vos jours en 5 lettres"
    QLabel* Jours;
    QLabel* Trouves;
    QLabel* Part; // share of the days found, "67 %"
    QLabel* Serie;
    QLabel* MeilleureSerie;
    QLabel* TitreGraphique;
    GraphiqueJour* Graphique;
    QLabel* Attente; // the time until the next word, and what the window has just done
    QPushButton* Commande_suivant; // "Jouer le mot &suivant", at midnight

signals:
    void mot_suivant_demande();

private:
    QList<QLabel*> legendes_;
};
