// SPDX-License-Identifier: GPL-3.0-or-later
// The word files' record format: L scrambled Windows-1252 bytes a word, no separator.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// The step s and the boundary B of the scrambling, shared by every reader and writer. A byte
// stores its character plus s × j (record numbers up to B) or s × (j + 1) (after B), j being the
// position from 1. With s = 3 the highest upper-case letter French uses, Ü (220), still fits at
// the seventh position after B: 220 + 3 × 8 = 244.
inline constexpr int PAS_BROUILLAGE = 3;
inline constexpr qint64 LIMITE_BROUILLAGE = 500;

inline constexpr int LONGUEUR_MIN = 5;
inline constexpr int LONGUEUR_MAX = 7;

constexpr int decalage(qint64 k, int j)
{
    return k <= LIMITE_BROUILLAGE ? PAS_BROUILLAGE * j : PAS_BROUILLAGE * (j + 1);
}

constexpr bool longueur_valide(int L)
{
    return L >= LONGUEUR_MIN && L <= LONGUEUR_MAX;
}

// "mots5.dat"...
QString nom_fichier_mots(int L);
// The file of length L in the folder; an empty folder means the bare name, in the working folder.
QString chemin_mots(int L, const QString& dossier = QString());

// L spaces: a record that holds no word.
bool enregistrement_blanc(const char* octets, int L);
// True when record k holds a word: not blank and every byte at least its offset.
bool tient_un_mot(const char* octets, int L, qint64 k);
// The word of record k; nullopt for a blank or undecodable record.
std::optional<QString> decoder_enregistrement(const char* octets, int L, qint64 k);
// The bytes of the word as record k; nullopt when a character has no byte there.
std::optional<QByteArray> coder_mot(QStringView mot, qint64 k);
// The same into `sortie` (mot.size() bytes); false, with `sortie` in any state, on failure.
bool coder_mot_dans(QStringView mot, qint64 k, char* sortie);

// Windows-1252 bytes (L of them, a word as the editor keeps it) upper-cased and encoded as
// record k into `sortie`; false, with `sortie` in any state, when a byte has no storable
// upper-case form there.
bool coder_octets_dans(const char* cp1252, int L, qint64 k, char* sortie);
// Record k back to plain Windows-1252 bytes into `sortie`; false for a blank or undecodable one.
bool decoder_octets_dans(const char* octets, int L, qint64 k, char* sortie);

// Length in characters as the player sees them: a character outside the 16-bit range counts once.
int nombre_de_caracteres(const QString& mot);
// The first character of an upper-case word that a word file cannot keep at every record number:
// outside Windows-1252, a control character, or too high for its position's larger offset.
std::optional<QString> caractere_non_stockable(const QString& mot);
// The French reason for that refusal, a clause for the editor's and the list tool's messages.
QString raison_non_stockable(const QString& caractere);
