// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the configuration file a new player starts with: the start state, as the game writes it.
#include "commun/sauvegarde.h"
#include "settings/configuration.h"

#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage : tirvane-ini FICHIER\n");
        return 2;
    }
    Etat etat;
    etat.son_rouge = SON_ROUGE_DEFAUT;
    etat.son_jaune = SON_JAUNE_DEFAUT;
    etat.son_vide = SON_VIDE_DEFAUT;
    if (!sauvegarder_fichier(
            QFile::decodeName(argv[1]), contenu_configuration(etat, couleurs_en_usage(etat)))) {
        std::fprintf(stderr, "tirvane-ini : impossible d'écrire %s\n", argv[1]);
        return 1;
    }
    return 0;
}
