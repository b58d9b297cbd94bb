// SPDX-License-Identifier: GPL-3.0-or-later
// The grid of the game window: its squares, drawn on the window's surface, and how they read.
#pragma once

#include "platform/parties_accessibles.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QWidget>

struct Etat;
class SurfaceDessin;

// Lies over the squares it draws on the surface below (which keeps the picture); lets the mouse
// through. A screen reader reads it as a list of rows, each with its letters and their marks.
class Grille : public QWidget, public PartiesAccessibles
{
    Q_OBJECT

public:
    Grille(const Etat& etat, SurfaceDessin* surface);

    // n × n squares for words of n letters, all empty.
    void preparer(int longueur);
    int longueur() const { return longueur_; }

    // One square, its top left corner at (x, y) in the surface's pixels.
    void dessiner_case(const QString& lettre, int x, int y, qint16 couleur);
    // Every square empty, as at the start of a word.
    void vider();
    // Row r holds a proposal now revealed: its unmarked letters are absent from the word.
    void ligne_devoilee(int r);

    // The letters drawn from now on: black in a new window, then the text colour.
    void changer_encre(const QColor& encre) { encre_ = encre; }
    QColor encre() const { return encre_; }

    // What row r reads, in the legend's words ("Lettre bien placée.").
    QString texte_ligne(int r) const;

    QList<Partie> parties() const override;
    QAccessible::Role role_accessible() const override { return QAccessible::List; }

private:
    struct Case
    {
        QString lettre;
        qint16 couleur = 0;
    };
    const QFont& police_pour(const QString& texte);
    void dessiner_formes(int x, int y, qint16 couleur);

    const Etat& etat_;
    SurfaceDessin* surface_;
    int longueur_ = 0;
    QList<Case> cases_; // row by row
    QList<bool> devoilees_;
    QColor encre_ = Qt::black;
    QFont police_;
    QHash<QString, QFont> polices_;
};
