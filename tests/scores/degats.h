// SPDX-License-Identifier: GPL-3.0-or-later
// Damage done to a file's text for the tests of its reading: a bit flipped, a cut, a line gone,
// garbage, all placed by what the text says rather than by a number of bytes.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QTest>

// Where `quoi` is, first met after `section` (a header, or empty for the start of the text).
inline qsizetype place_de(
    const QByteArray& texte, const QByteArray& section, const QByteArray& quoi)
{
    const qsizetype debut = section.isEmpty() ? 0 : texte.indexOf(section);
    const qsizetype ou = debut < 0 ? -1 : texte.indexOf(quoi, debut);
    if (ou < 0)
        qFatal("« %s » n'est pas après « %s »", quoi.constData(), section.constData());
    return ou;
}

// The bit `masque` of the byte `decalage` bytes into `quoi` flipped.
inline QByteArray bit_inverse(
    QByteArray texte, const QByteArray& section, const QByteArray& quoi, int decalage, char masque)
{
    texte[place_de(texte, section, quoi) + decalage] ^= masque;
    return texte;
}

// The text cut `decalage` bytes into `quoi`, as a full disk or a crash leaves it.
inline QByteArray coupe(
    const QByteArray& texte, const QByteArray& section, const QByteArray& quoi, int decalage)
{
    return texte.left(place_de(texte, section, quoi) + decalage);
}

// The line that starts with `debut` taken out, its end of line with it.
inline QByteArray sans_la_ligne(
    QByteArray texte, const QByteArray& section, const QByteArray& debut)
{
    const qsizetype ou = place_de(texte, section, '\n' + debut) + 1;
    return texte.remove(ou, texte.indexOf('\n', ou) + 1 - ou);
}

// `n` bytes of noise from a fixed seed, the same in every run; `sur_une_ligne`: bytes above 127
// only, with no end of line, "=" nor bracket to make sense of.
inline QByteArray bruit(int n, quint32 graine, bool sur_une_ligne = false)
{
    QRandomGenerator generateur(graine);
    QByteArray octets(n, '\0');
    for (char& c : octets)
        c = char(sur_une_ligne ? 128 + generateur.bounded(128) : generateur.bounded(256));
    return octets;
}

// `quoi` and what follows it, over `n` bytes, replaced by noise on one line: the text keeps its
// length.
inline QByteArray brouille(
    QByteArray texte, const QByteArray& section, const QByteArray& quoi, int n, quint32 graine)
{
    return texte.replace(place_de(texte, section, quoi), n, bruit(n, graine, true));
}
