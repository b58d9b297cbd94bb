// SPDX-License-Identifier: GPL-3.0-or-later
// The phrases a screen reader says of a game, short enough to be heard between two rows. No
// colon: a reader set to say most punctuation says it aloud.
#pragma once

#include "commun/etat.h"
#include "game/clavier.h"

#include <QString>

// "Ligne 2, S absente, A B L E bien placées." Squares in a row with the same mark are said
// together; a found word is said as such, its letters being the ones just typed.
QString annonce_ligne(int ligne, const LigneDevoilee& devoilee, bool trouve);
// "T en 1re position, L en 4e position."
QString annonce_lettres_donnees(const QString& mot, bool quatrieme_lettre);
// "Mot perdu, la solution était C A B L E."
QString annonce_solution(const QString& mot);
// "Record à battre, 15 mots, par Ana." ("points" in "Le plus rapide"); "Pas encore de
// record." for an empty table.
QString annonce_record_a_battre(const TableRecords& table, bool sans_faute);
// "3 mots trouvés sur 4 proposés, temps 42 s." in "Le plus rapide"; "3 mots trouvés." then the
// record to beat in "Le sans faute".
QString annonce_compteurs(const Etat& etat, const TableRecords& table, bool sans_faute);
// "1er, 1203 points, Zoé" for rank 0, with "mots" in "Le sans faute".
QString annonce_rang(std::size_t rang, const Record& record, bool sans_faute);
