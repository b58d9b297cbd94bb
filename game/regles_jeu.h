// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a game: the marks of a proposal, the time of a found word, the colours of the grid.
#pragma once

#include "settings/preferences.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

struct Etat;

// The grid: square (i, r) has its top left corner at MARGE_X + i × TAILLE_CASE,
// MARGE_Y + r × TAILLE_CASE.
inline constexpr int MARGE_X = 30;
inline constexpr int MARGE_Y = 30;
inline constexpr int TAILLE_CASE = 30;

// The colour codes of the squares, from the standard 16-colour palette.
inline constexpr qint16 COULEUR_NOIRE = 0;
inline constexpr qint16 COULEUR_VERTE = 10;
inline constexpr qint16 COULEUR_ROUGE = 12;
inline constexpr qint16 COULEUR_JAUNE = 14;
inline constexpr qint16 COULEUR_NEUTRE = 15; // stands for couleur_fond_texte

// Colour values are red + 256 × green + 65536 × blue.
inline constexpr qint32 RGB_NOIR = 0;
inline constexpr qint32 RGB_VERT_CLAIR = 255 * 256;

// High contrast draws a shape of ink over each mark; its orange and blue are in
// settings/preferences.h, for the other windows that follow the option.
inline constexpr qint32 RGB_ENCRE_CONTRASTE = 0;

// The deduction per row of a found word when the sounds played; the shipped sounds of a row of 7
// take less.
inline constexpr double DEDUCTION_PAR_LIGNE = 1.25;

enum class Marque { Aucune, Rouge, Jaune };

// Accents are left out of every comparison below (see words/accents.h): a list may hold ÉCOLE,
// which the E of a box finds.

// True when no character of mot_cherche is c, or when c was already marked in this proposal
// (it is in lettres_vues). An empty c is never a character of the word: true.
bool lettre_deja_vue(const QString& mot_cherche, const QString& lettres_vues, QStringView c);
bool lettre_deja_vue(const Etat& etat, QStringView c);

// The mark of column i, whose box holds `texte`, decided after the columns left of it; a red or
// yellow mark writes the box's first character into lettres_vues at i.
Marque marquer_colonne(
    const QString& mot_cherche, QString& lettres_vues, int i, const QString& texte);

// True when the proposal is the hidden word.
bool mot_devine(const QString& proposition, const QString& mot_cherche);

// How the marks of a row are decided. Classique: column by column, as above, so that a letter
// the word holds once may be marked on each of its copies. Exacte: each letter of the hidden word
// gives at most one mark, first every letter in its place, then, from left to right, a yellow
// only while the word still has an unmarked copy of that letter; the rest unmarked.
enum class Marquage { Classique, Exacte };

// The marks of a whole proposal, one box text a column (from a fresh lettres_vues for the
// classic marking). As above, only a box of one character is ever red, and a box's first
// character decides its yellow.
QList<Marque> marquer_proposition(
    const QString& mot_cherche, const QStringList& textes, Marquage marquage = Marquage::Classique);

// The colour value of a square's colour code; COULEUR_NEUTRE gives couleur_fond_texte. In high
// contrast red and yellow give orange and blue.
qint32 couleur_de_code(qint16 code, qint32 couleur_fond_texte, bool contraste_eleve = false);

// The high-contrast shape of a mark, in a square of `cote` pixels whose outermost pixels are its
// outline: a thick inner border for red, a small dot in the top right corner for yellow, nothing
// otherwise. Rectangles from the square's top left corner, to fill with RGB_ENCRE_CONTRASTE.
QList<QRect> formes_de_marque(Marque marque, int cote);

// Sounds play unless the switch says off (-1).
bool sons_actifs(qint16 sons_off);

// To the nearest whole second, a half to the even neighbour, held at the limits of 16 bits
// rather than wrapping (more than nine hours in one game).
qint16 arrondir_temps(double secondes);

// Seconds from t_debut (a whole second of the clock) to `maintenant` (seconds since midnight).
// The clock starts again at 0 at midnight: a reading far below t_debut has passed it. One within a
// second below it comes from t_debut's rounding and stays as it is, never a day too much.
double duree_depuis(qint32 t_debut, double maintenant);

// The time of the game after a word found in row `essai` (from 0): what the word took, then,
// when the sounds played, DEDUCTION_PAR_LIGNE a row before it. Each step is rounded.
qint16 temps_apres_mot(qint16 temps, qint32 t_debut, double maintenant, qint16 essai, bool sons);

// "12 s".
QString texte_temps(qint16 temps);
// The colour of the time's text: light green for a negative time, a bonus that raises the score;
// black at zero and above; couleur_texte instead whenever it is set (not 0).
qint32 couleur_temps(qint16 temps, qint32 couleur_texte);
