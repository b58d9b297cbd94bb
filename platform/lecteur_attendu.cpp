// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and boxes that open once a screen reader has read the key that opened them.
#include "platform/lecteur_attendu.h"

#include "platform/entrees_tenues.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QPointer>
#include <QWidget>
#include <algorithm>

void laisser_le_lecteur_lire()
{
    if (!QAccessible::isActive())
        return;
    // A window that no key opened (the score window after a row) opens at once.
    const qint64 depuis = ms_depuis_la_derniere_touche();
    if (depuis >= ATTENTE_DU_LECTEUR_MS)
        return;
    const QDeadlineTimer fin(ATTENTE_DU_LECTEUR_MS - depuis);
    while (!fin.hasExpired())
        traiter_en_tenant_les_entrees(int(std::max<qint64>(1, fin.remainingTime())));
}

void montrer_devant(QWidget* fenetre)
{
    if (!fenetre->isVisible()) {
        // The window may go while the events run.
        const QPointer<QWidget> gardee(fenetre);
        laisser_le_lecteur_lire();
        if (!gardee)
            return;
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
