// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as statistiques.ini and preferences.ini; what the game accepts, or keeps
// of a damaged file, writes and reads again must be what it had.
#include "fuzz/propriete.h"
#include "scores/statistiques.h"
#include "settings/preferences.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray fichier(reinterpret_cast<const char*>(donnees), qsizetype(taille));

    if (const auto lues = analyser_statistiques(fichier)) {
        for (const PageStatistiques& page : *lues) {
            if (page.meilleure_serie < page.serie)
                echec("une série en cours ne dépasse pas la meilleure");
            if (const auto part = part_trouvee(page); part && (*part < 0 || *part > 100))
                echec("la part trouvée est un pourcentage");
        }
        const auto relues = analyser_statistiques(contenu_statistiques(*lues));
        if (!relues || *relues != *lues)
            echec("des statistiques écrites par le jeu se relisent pareil");

        // A word found, one lost and a game left on every page, as a game counts them.
        PagesStatistiques comptees = *lues;
        for (int i = 0; i < int(comptees.size()); ++i) {
            PageStatistiques& page = comptees[std::size_t(i)];
            PartieSuivie partie { i >= 3, 5 + i % 3 };
            compter_ligne_proposee(partie);
            compter_mot_trouve(page, partie, 1 + int(taille % std::size_t(partie.longueur)));
            compter_ligne_proposee(partie);
            compter_mot_perdu(page, partie);
            compter_ligne_proposee(partie);
            compter_partie_quittee(page, partie);
        }
        const auto apres = analyser_statistiques(contenu_statistiques(comptees));
        if (!apres || *apres != comptees)
            echec("des statistiques comptées par le jeu se relisent pareil");
    }

    // What a damaged file keeps is what the game writes and reads again; a whole file loses
    // nothing.
    const RecuperationStatistiques recuperation = recuperer_statistiques(fichier);
    const auto relue = analyser_statistiques(contenu_statistiques(recuperation.statistiques));
    if (!relue || *relue != recuperation.statistiques)
        echec("ce qu'un fichier abîmé garde s'écrit et se relit pareil");
    if (const auto lues = analyser_statistiques(fichier);
        lues && (*lues != recuperation.statistiques || !recuperation.pertes.isEmpty()))
        echec("un fichier entier se relit tel quel, sans perte");

    const Preferences preferences = analyser_preferences(fichier);
    if (analyser_preferences(contenu_preferences(preferences)) != preferences)
        echec("des préférences écrites par le jeu se relisent pareil");
    return 0;
}
