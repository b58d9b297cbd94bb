// SPDX-License-Identifier: GPL-3.0-or-later
// Le mot du jour: the local day and its number, the day's word from the shipped sequence, the
// time left until the next one and the result to share.
#pragma once

#include "game/regles_jeu.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Day 1 of the sequence; the file says the same (tools/listes/mots_du_jour.py).
inline const QDate PREMIER_JOUR = QDate(2026, 12, 1);
inline const QString FICHIER_MOTS_DU_JOUR = QStringLiteral("mots-du-jour.lst");
// Where the shipped file lies in the folder of the shipped files: apart from the files copied
// to the play folder, so that no copy there could change a day's word.
inline const QString SOUS_DOSSIER_MOTS_DU_JOUR = QStringLiteral("jour");
inline const QString MESSAGE_MOTS_DU_JOUR
    = QStringLiteral("Le fichier des mots du jour 'mots-du-jour.lst' est absent ou abîmé : le mot "
                     "du jour ne peut pas être joué. Les deux modes de jeu restent ouverts.");
// The sequence in the first of `dossiers_livres` that has it in its subfolder (beside the built
// game, then in the shipped folders of commun/dossier_de_jeu.h); else where the first one would
// have it, for the message.
QString chemin_mots_du_jour(const QStringList& dossiers_livres);
// Forty years of words make far less than this.
inline constexpr qint64 TAILLE_MOTS_DU_JOUR_MAX = 4 * 1024 * 1024;

// The number of a local calendar day, 1 for PREMIER_JOUR; 0 or less before it.
int numero_du_jour(QDate date);
// The local calendar day of an instant.
QDate jour_local(const QDateTime& instant);
// Seconds from `instant` to the next local midnight: 23 or 25 hours on the days the clocks
// change, and still the start of the next day where a change skips midnight itself.
qint64 secondes_avant_minuit(const QDateTime& instant);
// "3 h 05 min", "12 min", "moins d'une minute".
QString texte_attente(qint64 secondes);

// The shipped sequence: one line a day, its words of 5, 6 and 7 letters.
struct SuiteDuJour
{
    QList<std::array<QString, 3>> jours;
};
// nullopt for a damaged text: a header that is not this version's or not this day 1, a number of
// days that is not the lines', a word not of its length or not only A to Z.
std::optional<SuiteDuJour> analyser_suite_du_jour(const QByteArray& contenu);
// nullopt when the file is missing, not a regular file or damaged.
std::optional<SuiteDuJour> lire_suite_du_jour(const QString& chemin);
// The word of day `numero` at `longueur`; past the end of the sequence it starts again from its
// first day. Empty before day 1.
QString mot_du_jour(const SuiteDuJour& suite, int numero, int longueur);

// A proposal is kept as one character a box, CASE_VIDE for a box left empty or holding no letter
// (a box takes what is typed when proposals are not checked): it marks nothing either way.
inline constexpr QChar CASE_VIDE = QLatin1Char('_');
QStringList cases_de_proposition(const QString& proposition);
QString proposition_des_cases(const QStringList& cases);

// The text of "Copier le résultat", which gives no letter away: the game, the day, the length,
// "4/6" or "X/6", then a row of squares for each proposal: red (orange in high contrast) for a
// placed letter, yellow (blue) for a letter elsewhere, white for the others, in the exact marks of
// the daily word's grid.
QString texte_resultat(int numero, int longueur, const QString& mot,
    const QStringList& propositions, bool contraste_eleve);
