// SPDX-License-Identifier: GPL-3.0-or-later
// The sound switch and the playing of a sound.
#include "settings/sons.h"

#include "commun/etat.h"
#include "platform/services.h"

#include <QAction>

void basculer_sons(Etat& etat, const QAction& item)
{
    // Only kept in memory: the switch reaches the file with its next rewrite.
    etat.sons_off = item.isChecked() ? 0 : -1;
}

void jouer_son(Services& services, const QString& nom)
{
    services.son.jouer(nom);
}

void jouer_son_si_actifs(const Etat& etat, Services& services, const QString& nom)
{
    if (etat.sons_off != -1)
        jouer_son(services, nom);
}
