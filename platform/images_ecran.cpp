// SPDX-License-Identifier: GPL-3.0-or-later
// Picks the picture drawn for the screen's pixel ratio.
#include "platform/images_ecran.h"

#include <QImage>
#include <QImageReader>

qreal rapport_d_image(qreal ecran)
{
    return ecran > 1 ? 2 : 1;
}

QPixmap image_pour_ecran(const QString& chemin, qreal ecran)
{
    // Qt 6.4 looks for NOM@2x.png by itself for an icon, not for a pixmap read by its name.
    if (rapport_d_image(ecran) == 2) {
        const qsizetype point = chemin.lastIndexOf(u'.');
        QImageReader lecteur(chemin.left(point) + QStringLiteral("@2x") + chemin.mid(point));
        QImage image = lecteur.read();
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return QPixmap::fromImage(std::move(image));
        }
    }
    return QPixmap(chemin);
}
