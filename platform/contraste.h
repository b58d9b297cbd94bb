// SPDX-License-Identifier: GPL-3.0-or-later
// Readable text: the contrast of two colours as WCAG 2 measures it, and inks that reach it.
#pragma once

#include <QColor>

// What WCAG asks of body text against what is behind it.
inline constexpr double CONTRASTE_MINIMAL = 4.5;

double luminance_relative(const QColor& couleur);
// From 1 (the same luminance) to 21 (black on white), whichever is the text.
double rapport_de_contraste(const QColor& a, const QColor& b);
// Black or white, whichever reads better on `fond`; one of them always reaches 4.5:1.
QColor encre_lisible(const QColor& fond);
// `couleur` itself when it reads on `fond`; else the nearest darker or lighter shade of it that
// does, so that a red stays a red.
QColor nuance_lisible(
    const QColor& couleur, const QColor& fond, double rapport = CONTRASTE_MINIMAL);

class QAbstractButton;

// A radio button or check box whose mark (its ring or box, its fill, its dot) reads at 3:1 or
// more on the light grounds the game's windows keep, whatever the desktop's colours: a dark
// desktop's would draw a dark hole, a light one a faint ring.
void marque_lisible(QAbstractButton* bouton);
