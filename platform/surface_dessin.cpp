// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface: a picture in memory, copied to the screen when it is painted.
#include "platform/surface_dessin.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

SurfaceDessin::SurfaceDessin(QWidget* parent)
    : QWidget(parent)
{ }

void SurfaceDessin::dimensionner(const QSize& taille)
{
    const QRect dedans(QPoint(0, 0), taille);
    for (Ordre& ordre : ordres_)
        ordre.bornes &= dedans;
    std::erase_if(ordres_, [](const Ordre& ordre) { return ordre.bornes.isEmpty(); });
    taille_ = taille;
    redessiner_au_rapport(devicePixelRatioF());
    resize(taille);
    marquer(rect());
}

void SurfaceDessin::remplir(const QRect& rectangle, const QColor& couleur)
{
    garder({ Ordre::Sorte::Remplir, rectangle, rectangle, {}, couleur, {}, {}, {} });
}

void SurfaceDessin::encadrer(const QRect& rectangle, const QColor& couleur)
{
    garder({ Ordre::Sorte::Encadrer, rectangle, rectangle, {}, couleur, {}, {}, {} });
}

void SurfaceDessin::ecrire(
    const QPoint& origine, const QString& texte, const QFont& police, const QColor& couleur)
{
    const QFontMetrics mesure(police);
    const QRect zone = mesure.boundingRect(texte).translated(origine).adjusted(-2, -2, 2, 2);
    // The line's height overflows a square of the grid; the ink of a letter does not.
    const QRect encre = mesure.tightBoundingRect(texte).translated(origine).adjusted(-2, -2, 2, 2);
    garder({ Ordre::Sorte::Ecrire, zone, encre, {}, couleur, origine, texte, police });
}

void SurfaceDessin::garder(Ordre ordre)
{
    marquer(ordre.zone);
    // Nothing is drawn before the surface has a size.
    if (image_.isNull())
        return;
    ordre.bornes = QRect(QPoint(0, 0), taille_);
    executer(ordre);
    // An opaque fill hides all that was drawn inside it: the list stays as short as the grid.
    if (ordre.sorte == Ordre::Sorte::Remplir && ordre.couleur.alpha() == 255)
        std::erase_if(ordres_,
            [&](const Ordre& avant) { return ordre.zone.contains(avant.encre & avant.bornes); });
    if (!(ordre.encre & ordre.bornes).isEmpty())
        ordres_.push_back(std::move(ordre));
}

void SurfaceDessin::executer(const Ordre& ordre)
{
    QPainter peintre(&image_);
    peintre.setClipRect(ordre.bornes);
    const QRect& r = ordre.zone;
    switch (ordre.sorte) {
    case Ordre::Sorte::Remplir:
        peintre.fillRect(r, ordre.couleur);
        break;
    case Ordre::Sorte::Encadrer:
        // Four bands rather than a cosmetic pen, which would stay one device pixel thin on a
        // screen at 200 % while the squares double; apart, so that no pixel is blended twice.
        if (r.isEmpty())
            break;
        peintre.fillRect(QRect(r.left(), r.top(), r.width(), 1), ordre.couleur);
        if (r.height() > 1)
            peintre.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ordre.couleur);
        if (r.height() > 2) {
            peintre.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), ordre.couleur);
            if (r.width() > 1)
                peintre.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), ordre.couleur);
        }
        break;
    case Ordre::Sorte::Ecrire:
        peintre.setFont(ordre.police);
        peintre.setPen(ordre.couleur);
        peintre.drawText(ordre.origine, ordre.texte);
        break;
    }
}

void SurfaceDessin::redessiner_au_rapport(qreal rapport)
{
    image_ = QImage(taille_ * rapport, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(rapport);
    image_.fill(Qt::transparent);
    for (const Ordre& ordre : ordres_)
        executer(ordre);
}

void SurfaceDessin::repeindre()
{
    if (a_peindre_.isEmpty())
        return;
    en_attente_ = a_peindre_;
    attendus_ = traces_;
    a_peindre_ = QRect();
    repaint(en_attente_);
}

void SurfaceDessin::paintEvent(QPaintEvent* evenement)
{
    // On a screen of another pixel ratio the picture is drawn again for it, not blown up.
    const qreal rapport = devicePixelRatioF();
    if (!image_.isNull() && !qFuzzyCompare(image_.devicePixelRatio(), rapport))
        redessiner_au_rapport(rapport);
    QPainter peintre(this);
    const QRect zone = evenement->rect();
    const qreal r = image_.devicePixelRatio();
    peintre.drawImage(QPointF(zone.topLeft()), image_,
        QRectF(QPointF(zone.topLeft()) * r, QSizeF(zone.size()) * r));
    if (zone.contains(en_attente_))
        affiches_ = attendus_;
}

void SurfaceDessin::marquer(const QRect& zone)
{
    ++traces_;
    a_peindre_ |= zone.intersected(QRect(QPoint(0, 0), taille_));
}
