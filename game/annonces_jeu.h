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

// Le mot du jour. "Mot du jour numéro 41, 5 lettres, M en 1re position." at its opening, with
// ", repris à la ligne 3" before the full stop when a day left in the middle is taken up again.
QString annonce_ouverture_jour(int numero, const QString& mot, int ligne_reprise = 0);
// "Mot du jour numéro 41, 5 lettres, déjà joué." for a finished day opened again.
QString annonce_jour_deja_joue(int numero, int longueur);
// The day's end: "Mot trouvé en 4 essais. Série de 3 jours." (no streak when 0) or the
// solution.
QString annonce_fin_jour(bool trouve, int lignes, const QString& mot, qint64 serie);
// "Mot suivant dans 3 heures 5 minutes.", in words a reader says well ("h" and "min" are not);
// "Le mot suivant est arrivé." for `secondes` < 0.
QString annonce_attente(qint64 secondes);
inline const QString ANNONCE_RESULTAT_COPIE = QStringLiteral("Résultat copié.");
