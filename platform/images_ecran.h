// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the windows at the resolution of their screen: NOM.png, or NOM@2x.png at 200 %.
#pragma once

#include <QPixmap>
#include <QString>

// The pixel ratio of the picture chosen for a screen of pixel ratio `ecran`: 2 above 100 %, so
// that a screen at 150 % shrinks a sharp picture rather than blowing up a small one.
qreal rapport_d_image(qreal ecran);

// The picture `chemin` (":/images/NOM.png"), or NOM@2x.png beside it when rapport_d_image(ecran)
// is 2 and it exists, with its pixel ratio set so that both show at the size of the first.
QPixmap image_pour_ecran(const QString& chemin, qreal ecran);
