// SPDX-License-Identifier: GPL-3.0-or-later
// The game's icon from its drawn sizes.
#include "shell/icone.h"

QIcon icone_du_jeu()
{
    QIcon icone;
    for (int taille : TAILLES_ICONE)
        icone.addFile(QStringLiteral(":/images/icones/%1.png").arg(taille), QSize(taille, taille));
    return icone;
}
