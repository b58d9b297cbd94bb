// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as tirvane.ini; what the game then writes must read back the same.
#include "fuzz/propriete.h"
#include "settings/configuration.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString sans_blancs_en_tete(const QString& texte)
{
    qsizetype i = 0;
    while (i < texte.size() && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t')))
        ++i;
    return texte.mid(i);
}

// A text survives the round trip as it was, save the double quotes the format cannot quote and
// the leading blanks of a points text, which is read by its value.
bool meme_texte(const QString& ecrit, const QString& relu, bool points)
{
    if (ecrit.contains(QLatin1Char('"')))
        return true;
    if (points && !ecrit.contains(QLatin1Char(',')))
        return relu == sans_blancs_en_tete(ecrit);
    return relu == ecrit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray fichier(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    Etat lu;
    const int items = analyser_configuration(fichier, lu);
    if (items < 0 || items > LIGNES_CONFIGURATION)
        echec("nombre d'items lus");

    const QByteArray ecrit = contenu_configuration(lu, couleurs_en_usage(lu));
    Etat relu;
    if (analyser_configuration(ecrit, relu) != LIGNES_CONFIGURATION)
        echec("un fichier écrit par le jeu se relit en entier");
    if (couleurs_en_usage(relu) != couleurs_en_usage(lu) || relu.sons_off != lu.sons_off)
        echec("les nombres se relisent tels quels");
    const auto avant = lu.tables_en_ordre();
    const auto apres = relu.tables_en_ordre();
    for (std::size_t t = 0; t < avant.size(); ++t) {
        for (std::size_t r = 0; r < 3; ++r) {
            if (!meme_texte((*avant[t])[r].points, (*apres[t])[r].points, true)
                || !meme_texte((*avant[t])[r].nom, (*apres[t])[r].nom, false))
                echec("les records se relisent tels quels");
        }
    }
    if (!meme_texte(lu.son_rouge, relu.son_rouge, false)
        || !meme_texte(lu.son_jaune, relu.son_jaune, false)
        || !meme_texte(lu.son_vide, relu.son_vide, false))
        echec("les noms de sons se relisent tels quels");
    // Read and written once more, the file no longer changes.
    Etat encore;
    analyser_configuration(contenu_configuration(relu, couleurs_en_usage(relu)), encore);
    if (contenu_configuration(encore, couleurs_en_usage(encore))
        != contenu_configuration(relu, couleurs_en_usage(relu)))
        echec("un fichier relu et réécrit ne change plus");
    return 0;
}
