// SPDX-License-Identifier: GPL-3.0-or-later
// The options and their check items.
#include "settings/options.h"

#include "commun/etat.h"
#include "platform/adaptateurs_qt.h"
#include "settings/preferences.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

AvisOptions& AvisOptions::instance()
{
    // Owned by the application, so that it goes with it.
    static QPointer<AvisOptions> avis;
    if (!avis)
        avis = new AvisOptions(QCoreApplication::instance());
    return *avis;
}

namespace {

template <typename E> auto& valeur(E& etat, Option option)
{
    switch (option) {
    case Option::ContrasteEleve:
        return etat.contraste_eleve;
    case Option::ClavierLettres:
        return etat.clavier_lettres;
    case Option::MarquesExactes:
        return etat.marques_exactes;
    case Option::RetaperMotInvalide:
        break;
    }
    return etat.retaper_mot_invalide;
}

} // namespace

bool option_active(const Etat& etat, Option option)
{
    return valeur(etat, option);
}

void changer_option(Etat& etat, Boites& boites, Option option, bool active)
{
    valeur(etat, option) = active;
    enregistrer_preferences(etat, boites);
    emit AvisOptions::instance().options_changees();
}

QAction* element_d_option(QMenu* menu, Option option, Etat& etat, Boites& boites)
{
    // Access keys that none of the items of either "&Options" menu uses.
    QAction* action = option == Option::ContrasteEleve
        ? element_de_menu(menu, QStringLiteral("Con&traste élevé"), "Mnu_contraste")
        : option == Option::ClavierLettres
        ? element_de_menu(menu, QStringLiteral("C&lavier des lettres"), "Mnu_clavier")
        : option == Option::MarquesExactes
        ? element_de_menu(
            menu, QStringLiteral("&Marques exactes (lettres répétées)"), "Mnu_exactes")
        : element_de_menu(menu, QStringLiteral("Mot invalide : &retaper la ligne"), "Mnu_retaper");
    action->setCheckable(true);
    action->setChecked(option_active(etat, option));
    QObject::connect(action, &QAction::triggered, action,
        [&etat, &boites, option](bool coche) { changer_option(etat, boites, option, coche); });
    // setChecked does not trigger the item: following the state writes nothing.
    QObject::connect(&AvisOptions::instance(), &AvisOptions::options_changees, action,
        [action, &etat, option] { action->setChecked(option_active(etat, option)); });
    return action;
}
