// SPDX-License-Identifier: GPL-3.0-or-later
// The play folder of one test: a new temporary folder made the current one, with its word lists.
#pragma once

#include "words/mots.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>

inline bool entrer_dans_un_dossier_neuf(std::unique_ptr<QTemporaryDir>& dossier)
{
    dossier = std::make_unique<QTemporaryDir>();
    return dossier->isValid() && QDir::setCurrent(dossier->path());
}

// For a folder that lives as long as the test program.
inline bool entrer_dans(const QTemporaryDir& dossier)
{
    return dossier.isValid() && QDir::setCurrent(dossier.path());
}

// The word lists of a test, by length; each replaces the list of its length in the current folder.
using Listes = std::map<int, QStringList>;
inline bool ecrire_listes(const Listes& listes)
{
    for (const auto& [L, mots] : listes)
        if (!ecrire_liste(L, mots))
            return false;
    return true;
}
