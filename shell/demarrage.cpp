// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start.
#include "shell/demarrage.h"

#include "shell/form3.h"
#include "shell/icone.h"
#include "words/editeur_listes.h"

#include <QApplication>

void completer_apres_affichage(
    Form3& form3, Etat& etat, Services& services, std::unique_ptr<EditeurListes>& editeur)
{
    // Queued, so that the paint reaches the screen first.
    QObject::connect(
        &form3, &Form3::premiere_peinture, &form3,
        [&form3, &etat, &services, &editeur] {
            QApplication::setWindowIcon(icone_du_jeu());
            editeur = std::make_unique<EditeurListes>(etat, services,
                PlaceEditeur { form3.zone(), form3.Mnu_ajout, form3.Mnu_nombre,
                    [&form3] { return form3.longueur_cochee(); },
                    [&form3](bool edition) { form3.passer_en_edition(edition); } });
        },
        Qt::QueuedConnection);
}
