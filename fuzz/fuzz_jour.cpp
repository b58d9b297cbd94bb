// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as mot-du-jour.ini and as the sequence of daily words; what the game
// accepts, or keeps of a damaged file, writes and reads again must be what it had, a row played
// keeps it readable, and a day played stays played.
#include "fuzz/propriete.h"
#include "game/jour.h"
#include "scores/resultats_jour.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray fichier(reinterpret_cast<const char*>(donnees), qsizetype(taille));

    if (const auto lues = analyser_resultats_jour(fichier)) {
        const auto relues = analyser_resultats_jour(contenu_resultats_jour(*lues));
        if (!relues || *relues != *lues)
            echec("des résultats écrits par le jeu se relisent pareil");
        // A row on each page, on its day and on the next, as the daily window plays them.
        PagesJour jouees = *lues;
        for (int longueur = 5; longueur <= 7; ++longueur) {
            PageJour& page = page_jour(jouees, longueur);
            const QString mot(longueur, QLatin1Char('A'));
            proposer_du_jour(page, page.jour, longueur, mot, taille % 2 == 0);
            proposer_du_jour(page, page.jour + 1, longueur, mot, taille % 3 == 0);
            if (serie_actuelle(page, page.jour) > page.meilleure_serie)
                echec("une série en cours ne dépasse pas la meilleure");
        }
        const auto apres = analyser_resultats_jour(contenu_resultats_jour(jouees));
        if (!apres || *apres != jouees)
            echec("des résultats comptés par le jeu se relisent pareil");
    }

    // What a damaged file keeps is what the game writes and reads again, a whole file loses
    // nothing, and a day played stays played.
    const int jour_du_fichier = 1 + int(taille % 100);
    const RecuperationJour recuperation = recuperer_resultats_jour(fichier, jour_du_fichier);
    const auto relue = analyser_resultats_jour(contenu_resultats_jour(recuperation.pages));
    if (!relue || *relue != recuperation.pages)
        echec("ce qu'un fichier abîmé garde s'écrit et se relit pareil");
    const auto lues = analyser_resultats_jour(fichier);
    if (lues && (*lues != recuperation.pages || !recuperation.pertes.isEmpty()))
        echec("un fichier entier se relit tel quel, sans perte");
    for (int longueur = 5; longueur <= 7; ++longueur) {
        const PageJour& page = recuperation.pages[std::size_t(longueur - 5)];
        if (page.jour > 0 && etat_du_jour(page, page.jour, longueur) == EtatDuJour::Neuf)
            echec("un jour joué ne redevient pas neuf");
    }

    if (const auto suite = analyser_suite_du_jour(fichier)) {
        for (int longueur = 5; longueur <= 7; ++longueur) {
            const QString mot = mot_du_jour(*suite, 1 + int(taille), longueur);
            if (mot.size() != longueur)
                echec("le mot du jour a la longueur demandée");
        }
    }
    return 0;
}
