// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 by hand: Qt's converters do not promise that code page on every build.
#include "commun/texte.h"

namespace {

// 0x80 to 0x9F; 0 marks the five bytes that have no character.
constexpr char16_t HAUTS[32] = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

} // namespace

std::optional<unsigned char> octet_cp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        const char16_t image = HAUTS[i] != 0 ? HAUTS[i] : char16_t(0x80 + i);
        if (image == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

QChar caractere_cp1252(unsigned char octet)
{
    if (octet >= 0x80 && octet < 0xA0) {
        const char16_t u = HAUTS[octet - 0x80];
        // Undefined bytes map to the C1 control of the same value, as Windows itself does.
        return QChar(u != 0 ? u : char16_t(octet));
    }
    return QChar(char16_t(octet));
}

QByteArray vers_cp1252(const QString& texte, bool* complet)
{
    QByteArray octets;
    octets.reserve(texte.size());
    bool tout = true;
    for (QChar c : texte) {
        if (const auto o = octet_cp1252(c)) {
            octets.append(static_cast<char>(*o));
        } else {
            octets.append('?');
            tout = false;
        }
    }
    if (complet)
        *complet = tout;
    return octets;
}

QString depuis_cp1252(const QByteArray& octets)
{
    QString texte;
    texte.reserve(octets.size());
    for (char o : octets)
        texte.append(caractere_cp1252(static_cast<unsigned char>(o)));
    return texte;
}

QString forme_imprimee(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

double valeur_numerique(const QString& texte)
{
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t')))
        ++i;
    double signe = 1;
    if (i < n && (texte[i] == QLatin1Char('-') || texte[i] == QLatin1Char('+')))
        signe = texte[i++] == QLatin1Char('-') ? -1 : 1;
    double valeur = 0;
    for (; i < n && texte[i] >= QLatin1Char('0') && texte[i] <= QLatin1Char('9'); ++i)
        valeur = valeur * 10 + (texte[i].unicode() - u'0');
    if (i < n && texte[i] == QLatin1Char('.')) {
        double echelle = 0.1;
        for (++i; i < n && texte[i] >= QLatin1Char('0') && texte[i] <= QLatin1Char('9'); ++i) {
            valeur += (texte[i].unicode() - u'0') * echelle;
            echelle /= 10;
        }
    }
    return signe * valeur;
}
