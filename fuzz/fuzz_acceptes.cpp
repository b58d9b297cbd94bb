// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the accepted-words reader; a file it accepts holds only words it then finds, and
// writing them back gives the same bytes.
#include "fuzz/propriete.h"
#include "words/acceptes.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const auto mots = MotsAcceptes::depuis_octets(octets);
    if (!mots)
        return 0;
    std::array<QStringList, 3> listes;
    for (int L = LONGUEUR_MIN; L <= LONGUEUR_MAX; ++L) {
        listes[L - LONGUEUR_MIN] = mots->mots(L);
        if (listes[L - LONGUEUR_MIN].size() != mots->nombre(L))
            echec("le nombre de mots est celui du fichier");
        for (const QString& mot : listes[L - LONGUEUR_MIN]) {
            if (!mots->contient(mot))
                echec("chaque mot du fichier s'y trouve");
            // One letter later in the alphabet is another word, found only if the file has it.
            QString voisin = mot;
            voisin[L - 1] = QChar(voisin[L - 1].unicode() + 1);
            if (mots->contient(voisin) != listes[L - LONGUEUR_MIN].contains(voisin))
                echec("un mot absent du fichier ne s'y trouve pas");
        }
    }
    if (MotsAcceptes::en_octets(listes) != octets)
        echec("les mots relus s'écrivent en les mêmes octets");
    return 0;
}
