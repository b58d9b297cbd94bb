// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface: a picture in memory, copied to the screen when it is painted.
#include "platform/surface_dessin.h"

#include <QGuiApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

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
    garder({ Ordre::Sorte::Remplir, rectangle, rectangle, {}, couleur, {}, {} });
}

void SurfaceDessin::encadrer(const QRect& rectangle, const QColor& couleur)
{
    garder({ Ordre::Sorte::Encadrer, rectangle, rectangle, {}, couleur, {}, {} });
}

void SurfaceDessin::ecrire_au_milieu(
    const QRect& place, const QString& texte, const QFont& police, const QColor& couleur)
{
    garder({ Ordre::Sorte::Ecrire, place, place, {}, couleur, texte, police });
}

namespace {

// The ink of the text drawn with its baseline at device pixel (0, 0), in device pixels, as it
// comes out at this pixel ratio.
QRect encre_a_l_ecran(const QString& texte, const QFont& police, qreal rapport)
{
    static QHash<QString, QRect> connues;
    const QString cle = QStringLiteral("%1|%2|%3").arg(texte, police.key()).arg(rapport);
    if (const auto trouve = connues.constFind(cle); trouve != connues.cend())
        return *trouve;
    const QRect ligne = QFontMetrics(police).boundingRect(texte).adjusted(-4, -4, 4, 4);
    const QPoint origine(
        int(std::ceil(-ligne.left() * rapport)), int(std::ceil(-ligne.top() * rapport)));
    QImage essai((ligne.size() * rapport) + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    essai.setDevicePixelRatio(rapport);
    essai.fill(Qt::transparent);
    {
        QPainter peintre(&essai);
        peintre.setFont(police);
        peintre.setPen(Qt::black);
        peintre.drawText(QPointF(origine) / rapport, texte);
    }
    QRect encre;
    for (int y = 0; y < essai.height(); ++y) {
        const auto* ligne_de_pixels = reinterpret_cast<const QRgb*>(essai.constScanLine(y));
        for (int x = 0; x < essai.width(); ++x)
            if (qAlpha(ligne_de_pixels[x]) >= 64)
                encre |= QRect(x, y, 1, 1);
    }
    encre.translate(-origine);
    if (connues.size() > 512)
        connues.clear();
    connues.insert(cle, encre);
    return encre;
}

} // namespace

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
    case Ordre::Sorte::Ecrire: {
        // The baseline's start on a whole device pixel, where the ink was measured.
        const qreal rapport = image_.devicePixelRatio();
        const QRect encre = encre_a_l_ecran(ordre.texte, ordre.police, rapport);
        if (encre.isEmpty())
            break;
        const double milieu_x = r.left() * rapport + (r.width() * rapport - 1) / 2.0;
        const double milieu_y = r.top() * rapport + (r.height() * rapport - 1) / 2.0;
        const QPointF origine(std::round(milieu_x - (encre.left() + encre.right()) / 2.0),
            std::round(milieu_y - (encre.top() + encre.bottom()) / 2.0));
        peintre.setFont(ordre.police);
        peintre.setPen(ordre.couleur);
        peintre.drawText(origine / rapport, ordre.texte);
        break;
    }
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
