// SPDX-License-Identifier: GPL-3.0-or-later
// The letter keyboard under the entry boxes, and the high-contrast shape over a legend sample.
#pragma once

#include "game/clavier.h"
#include "platform/parties_accessibles.h"

#include <QColor>
#include <QWidget>

// 26 keys in AZERTY order, each coloured by what the rows of the word have shown; a click on a
// key asks for its letter to be typed, a click on the erase key at the end of the last row for
// the Backspace key. It never takes the focus from the entry boxes. A screen reader reads each
// key with its state, and can press it.
class ClavierLettres : public QWidget, public PartiesAccessibles
{
    Q_OBJECT

public:
    struct Couleurs
    {
        QColor inconnue; // a key not yet proposed looks like an unmarked square
        QColor lettres;
        bool contraste_eleve = false;
    };

    explicit ClavierLettres(QWidget* parent = nullptr);

    void montrer(const EtatClavier& etat, const Couleurs& couleurs);
    const EtatClavier& etat() const { return etat_; }
    // Where a key is, in the keyboard's own coordinates; empty for a character without a key.
    QRect touche(QChar lettre) const;
    QRect touche_effacement() const;
    // The fill of a key in this state.
    QColor fond(EtatLettre etat) const;

    QSize sizeHint() const override;

    QList<Partie> parties() const override;
    QAccessible::Role role_accessible() const override { return QAccessible::Grouping; }
    void activer_partie(int indice) override;

signals:
    void lettre_choisie(QChar lettre);
    void effacement_choisi();

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;

private:
    int gauche_de_rangee(int rangee) const;

    EtatClavier etat_ {};
    Couleurs couleurs_;
};

// Laid over a legend sample of the marks: draws the mark's high-contrast shape, lets the mouse
// through to the sample.
class FormeDeMarque : public QWidget
{
    Q_OBJECT

public:
    FormeDeMarque(Marque marque, QWidget* echantillon);

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    Marque marque_;
};
