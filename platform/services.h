// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services, built once by the program (or by a test) and handed to every window.
#pragma once

#include "platform/aide.h"
#include "platform/annonces.h"
#include "platform/boites.h"
#include "platform/curseur.h"
#include "platform/evenements.h"
#include "platform/horloge.h"
#include "platform/son.h"
#include "platform/sortie.h"

struct Services
{
    Horloge& horloge;
    Boites& boites;
    Curseur& curseur;
    Aide& aide;
    Evenements& evenements;
    Sortie& sortie;
    Son& son;
    // Last, with a default, so that a test that reads nothing aloud needs not name it.
    Annonces& annonces = annonces_muettes();
};
