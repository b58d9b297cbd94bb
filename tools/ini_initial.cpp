// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the configuration file a new player starts with: the start state and the reset tables,
// as the game writes them.
#include "commun/sauvegarde.h"
#include "scores/records.h"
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
    // A new player starts from the tables of a reset: preset names to beat, not empty rows.
    remettre_a_zero(etat);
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
