// SPDX-License-Identifier: GPL-3.0-or-later
// A letter as the game counts it: an accented letter is its plain letter, a ligature two letters.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>
#include <array>

// The letter without its accents, cedilla or diaeresis, in the same case: É gives E, ç gives c.
// Any other character, ligatures included, is given back as it is.
QChar sans_accent(QChar c);
// Character by character, so that positions stay where they were.
QString sans_accents(QStringView texte);
// True when the two texts are the same once their accents are left out (case counts).
bool meme_mot_sans_accents(QStringView a, QStringView b);

// Œ and Æ (either case) as the two letters a player types for them.
QString sans_ligatures(QStringView texte);

// What the entry boxes keep of typed text: upper case, ligatures as two letters, no accents.
QString lettres_tapees(QStringView texte);

// For each Windows-1252 byte, the byte of its plain letter (itself when it has no accent).
const std::array<unsigned char, 256>& octets_sans_accent();

// The first word of `mots` (Windows-1252 bytes, L a word) that is `mot` once accents are left
// out on both sides; -1 when there is none.
qsizetype chercher_sans_accents(const QByteArray& mots, int L, QStringView mot);
