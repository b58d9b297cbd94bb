// SPDX-License-Identifier: GPL-3.0-or-later
// The accents and ligatures of typed and stored words.
#include "words/accents.h"

#include "commun/texte.h"

#include <array>

QChar sans_accent(QChar c)
{
    // The canonical decomposition puts the base letter first and the marks after it (É is E and
    // an acute accent); a letter with two marks decomposes in two steps.
    while (c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        // Only Latin letters: a syllable of another script is not a letter with an accent.
        if (d.isEmpty() || d.front().isMark() || d.front().script() != QChar::Script_Latin)
            break;
        c = d.front();
    }
    return c;
}

QString sans_accents(QStringView texte)
{
    QString simples(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i)
        simples[i] = sans_accent(texte[i]);
    return simples;
}

bool meme_mot_sans_accents(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && sans_accent(a[i]) != sans_accent(b[i]))
            return false;
    }
    return true;
}

QString sans_ligatures(QStringView texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (QChar c : texte) {
        switch (c.unicode()) {
        case u'Œ':
            resultat += QStringLiteral("OE");
            break;
        case u'œ':
            resultat += QStringLiteral("oe");
            break;
        case u'Æ':
            resultat += QStringLiteral("AE");
            break;
        case u'æ':
            resultat += QStringLiteral("ae");
            break;
        default:
            resultat += c;
        }
    }
    return resultat;
}

QString lettres_tapees(QStringView texte)
{
    return sans_accents(sans_ligatures(texte.toString().toUpper()));
}

const std::array<unsigned char, 256>& octets_sans_accent()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t {};
        for (int o = 0; o < 256; ++o) {
            const auto simple
                = octet_cp1252(sans_accent(caractere_cp1252(static_cast<unsigned char>(o))));
            t[o] = simple ? *simple : static_cast<unsigned char>(o);
        }
        return t;
    }();
    return table;
}

qsizetype chercher_sans_accents(const QByteArray& mots, int L, QStringView mot)
{
    if (L <= 0 || mot.size() != L)
        return -1;
    const auto& simple = octets_sans_accent();
    QByteArray cherche(L, Qt::Uninitialized);
    for (int j = 0; j < L; ++j) {
        const auto o = octet_cp1252(sans_accent(mot[j]));
        if (!o)
            return -1;
        cherche[j] = static_cast<char>(simple[*o]);
    }
    const auto* octets = reinterpret_cast<const unsigned char*>(mots.constData());
    const qsizetype n = mots.size() / L;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char* m = octets + i * L;
        int j = 0;
        while (j < L && simple[m[j]] == static_cast<unsigned char>(cherche[j]))
            ++j;
        if (j == L)
            return i;
    }
    return -1;
}
