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
    auto creer_editeur = [&form3, &etat, &services, &editeur] {
        if (!editeur)
            editeur = std::make_unique<EditeurListes>(etat, services,
                PlaceEditeur { form3.zone(), form3.Mnu_ajout, form3.Mnu_nombre,
                    [&form3] { return form3.longueur_cochee(); },
                    [&form3](bool edition) { form3.passer_en_edition(edition); } });
    };
    // Queued, so that the paint reaches the screen first.
    QObject::connect(
        &form3, &Form3::premiere_peinture, &form3,
        [creer_editeur] {
            QApplication::setWindowIcon(icone_du_jeu());
            creer_editeur();
        },
        Qt::QueuedConnection);
    // An editor's menu item triggered before that paint (by a script: no player is that quick)
    // makes the editor at once. Made during the signal, the editor does not hear it: it is
    // passed on here.
    const std::pair<QAction*, void (EditeurListes::*)()> elements[]
        = { { form3.Mnu_ajout, &EditeurListes::Mnu_ajout_Click },
              { form3.Mnu_nombre, &EditeurListes::Mnu_nombre_Click } };
    for (const auto& element : elements)
        QObject::connect(element.first, &QAction::triggered, &form3,
            [creer_editeur, &editeur, clic = element.second] {
                if (editeur)
                    return;
                creer_editeur();
                (editeur.get()->*clic)();
            });
}
