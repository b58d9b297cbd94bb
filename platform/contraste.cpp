// SPDX-License-Identifier: GPL-3.0-or-later
// Readable text colours.
#include "platform/contraste.h"

#include <QAbstractButton>
#include <QPalette>

#include <algorithm>
#include <cmath>

double luminance_relative(const QColor& couleur)
{
    auto canal
        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor c = couleur.toRgb();
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double rapport_de_contraste(const QColor& a, const QColor& b)
{
    const double la = luminance_relative(a);
    const double lb = luminance_relative(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor encre_lisible(const QColor& fond)
{
    return rapport_de_contraste(Qt::black, fond) >= rapport_de_contraste(Qt::white, fond)
        ? QColor(Qt::black)
        : QColor(Qt::white);
}

QColor nuance_lisible(const QColor& couleur, const QColor& fond, double rapport)
{
    if (rapport_de_contraste(couleur, fond) >= rapport)
        return couleur;
    const QColor c = couleur.toRgb();
    // Step by step towards black and towards white at once; the first shade that reads is the
    // closest to the colour asked for.
    for (int k = 1; k <= 255; ++k) {
        const double t = k / 255.0;
        auto melange = [&](int cible) {
            auto canal = [&](int v) { return int(std::lround(v + (cible - v) * t)); };
            return QColor(canal(c.red()), canal(c.green()), canal(c.blue()));
        };
        const QColor sombre = melange(0);
        const QColor clair = melange(255);
        const double r_sombre = rapport_de_contraste(sombre, fond);
        const double r_clair = rapport_de_contraste(clair, fond);
        if (r_sombre >= rapport || r_clair >= rapport)
            return r_sombre >= r_clair ? sombre : clair;
    }
    return encre_lisible(fond);
}

void marque_lisible(QAbstractButton* bouton)
{
    QPalette p = bouton->palette();
    for (const auto groupe : { QPalette::Active, QPalette::Inactive }) {
        p.setColor(groupe, QPalette::Base, Qt::white);
        p.setColor(groupe, QPalette::Text, Qt::black);
        // The styles draw the ring a shade darker than this: dark enough on white or light grey.
        p.setColor(groupe, QPalette::Window, QColor(96, 96, 96));
        p.setColor(groupe, QPalette::Button, QColor(240, 240, 240));
    }
    bouton->setPalette(p);
}
