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
    QImage nouvelle(taille, QImage::Format_ARGB32_Premultiplied);
    nouvelle.fill(Qt::transparent);
    if (!image_.isNull()) {
        QPainter peintre(&nouvelle);
        peintre.drawImage(0, 0, image_);
    }
    image_ = nouvelle;
    resize(taille);
    marquer(rect());
}

void SurfaceDessin::remplir(const QRect& rectangle, const QColor& couleur)
{
    QPainter peintre(&image_);
    peintre.fillRect(rectangle, couleur);
    marquer(rectangle);
}

void SurfaceDessin::encadrer(const QRect& rectangle, const QColor& couleur)
{
    QPainter peintre(&image_);
    peintre.setPen(QPen(couleur, 0));
    peintre.setBrush(Qt::NoBrush);
    // A cosmetic pen draws a rectangle one pixel wider and higher than the QRect says.
    peintre.drawRect(rectangle.adjusted(0, 0, -1, -1));
    marquer(rectangle);
}

void SurfaceDessin::ecrire(
    const QPoint& origine, const QString& texte, const QFont& police, const QColor& couleur)
{
    QPainter peintre(&image_);
    peintre.setFont(police);
    peintre.setPen(couleur);
    peintre.drawText(origine, texte);
    marquer(QFontMetrics(police).boundingRect(texte).translated(origine).adjusted(-2, -2, 2, 2));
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
    QPainter peintre(this);
    const QRect zone = evenement->rect();
    peintre.drawImage(zone.topLeft(), image_, zone);
    if (zone.contains(en_attente_))
        affiches_ = attendus_;
}

void SurfaceDessin::marquer(const QRect& zone)
{
    ++traces_;
    a_peindre_ |= zone.intersected(QRect(QPoint(0, 0), image_.size()));
}
