// SPDX-License-Identifier: GPL-3.0-or-later
// The letter keyboard's rule.
#include "game/clavier.h"

#include "words/accents.h"

#include <algorithm>

namespace {

int index_de_lettre(QChar lettre)
{
    const char16_t c = sans_accent(lettre.toUpper()).unicode();
    return c >= u'A' && c <= u'Z' ? c - u'A' : -1;
}

EtatLettre etat_de_marque(Marque marque)
{
    switch (marque) {
    case Marque::Rouge:
        return EtatLettre::Placee;
    case Marque::Jaune:
        return EtatLettre::Presente;
    case Marque::Aucune:
        break;
    }
    return EtatLettre::Absente;
}

} // namespace

EtatClavier etat_du_clavier(const QList<LigneDevoilee>& lignes)
{
    EtatClavier clavier;
    clavier.fill(EtatLettre::Inconnue);
    for (const LigneDevoilee& ligne : lignes) {
        const qsizetype n = std::min(ligne.textes.size(), ligne.marques.size());
        for (qsizetype i = 0; i < n; ++i) {
            if (ligne.textes[i].isEmpty())
                continue;
            const int k = index_de_lettre(ligne.textes[i].front());
            if (k < 0)
                continue;
            clavier[k] = std::max(clavier[k], etat_de_marque(ligne.marques[i]));
        }
    }
    return clavier;
}

EtatLettre etat_de_lettre(const EtatClavier& clavier, QChar lettre)
{
    const int k = index_de_lettre(lettre);
    return k < 0 ? EtatLettre::Inconnue : clavier[k];
}
