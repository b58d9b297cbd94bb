// SPDX-License-Identifier: GPL-3.0-or-later
// The game's icon from its drawn sizes.
#include "shell/icone.h"

#include "shell/form3.h"

#include <QApplication>

QIcon icone_du_jeu()
{
    QIcon icone;
    for (int taille : TAILLES_ICONE)
        icone.addFile(QStringLiteral(":/images/icones/%1.png").arg(taille), QSize(taille, taille));
    return icone;
}

void poser_icone_apres_affichage(Form3& form3)
{
    // Queued, so that the paint reaches the screen first.
    QObject::connect(
        &form3, &Form3::premiere_peinture, qApp,
        [] { QApplication::setWindowIcon(icone_du_jeu()); }, Qt::QueuedConnection);
}
