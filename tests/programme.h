// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() puts it together, on the services of a test, and its end.
#pragma once

#include "commun/etat.h"
#include "game/jeu.h"
#include "platform/services.h"
#include "settings/form4.h"
#include "shell/demarrage.h"
#include "shell/form3.h"
#include "words/editeur_listes.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <memory>

struct Programme
{
    explicit Programme(Services& services)
        : form3(etat, services)
    {
        brancher_parties(form3, etat, services);
        form3.charger();
        completer_apres_affichage(form3, etat, services, editeur);
        form3.show();
    }

    Etat etat;
    Form3 form3;
    std::unique_ptr<EditeurListes> editeur; // made at the first paint
};

// The windows without an owner (Jeu, Form4) use the services: they go before them.
inline void fermer_fenetres_sans_proprietaire()
{
    QList<QPointer<Jeu>> jeux;
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres)
        if (auto* jeu = qobject_cast<Jeu*>(f))
            jeux.append(jeu);
    for (const QPointer<Jeu>& jeu : jeux)
        delete jeu.data();
    delete Form4::existante();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
