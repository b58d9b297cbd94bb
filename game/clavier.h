// SPDX-License-Identifier: GPL-3.0-or-later
// The letter keyboard's rule: what the rows of the current word have shown of each letter.
#pragma once

#include "game/regles_jeu.h"

#include <QChar>
#include <QList>
#include <QStringList>
#include <array>

// In the order of what is known: a later state wins over an earlier one.
enum class EtatLettre { Inconnue, Absente, Presente, Placee };

// A row as it was revealed: the text of each box and its mark.
struct LigneDevoilee
{
    QStringList textes;
    QList<Marque> marques;
};

// The 26 keys, row by row, in French AZERTY order.
inline const QStringList RANGEES_AZERTY
    = { QStringLiteral("AZERTYUIOP"), QStringLiteral("QSDFGHJKLM"), QStringLiteral("WXCVBN") };

// One state a letter, A first.
using EtatClavier = std::array<EtatLettre, 26>;

// Placed once a row marked the letter red, present once it was marked yellow, absent once it was
// proposed unmarked. Only a box's first character was tested by the marking, so only it counts.
// An unmarked copy says "absent" only when no other copy was marked: in either marking, a row that
// proposes a letter of the word marks at least one of its copies (the leftmost one in the classic
// marking; in the exact one, a copy is left unmarked only once the word's own are all marked), so
// this never calls a letter of the word absent.
EtatClavier etat_du_clavier(const QList<LigneDevoilee>& lignes);

// The state of a letter of A to Z, in either case, accented or not; Inconnue for any other
// character.
EtatLettre etat_de_lettre(const EtatClavier& clavier, QChar lettre);
