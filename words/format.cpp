// SPDX-License-Identifier: GPL-3.0-or-later
// Encoding and decoding the records of the word files.
#include "words/format.h"

#include "commun/texte.h"

#include <QList>

#include <array>
#include <cstring>

namespace {

// Readers decode millions of bytes: a table is much cheaper than the search of caractere_cp1252.
const std::array<char16_t, 256>& caracteres()
{
    // Filled on the first call and kept for the rest of the run, so the 256 conversions are paid
    // for once.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t {};
        for (int o = 0; o < 256; ++o)
            t[o] = caractere_cp1252(static_cast<unsigned char>(o)).unicode();
        return t;
    }();
    return table;
}

std::optional<unsigned char> octet_rapide(QChar c)
{
    const char16_t u = c.unicode();
    // Windows-1252 and Unicode give the same number to these two ranges. Only 0x80 to 0x9F differ:
    // Œ is U+0152 but byte 0x8C, so it takes the slower search below.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    return octet_cp1252(c);
}

// The byte of each byte's upper-case form, -1 where it has none (µ, ß...).
const std::array<int, 256>& majuscules()
{
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t {};
        for (int o = 0; o < 256; ++o) {
            const QString haut = QString(caractere_cp1252(static_cast<unsigned char>(o))).toUpper();
            // The upper-case form must be one character that has a byte: ß becomes the two letters
            // SS, and µ becomes a Greek capital outside the code page, so both end as -1.
            const auto octet = haut.size() == 1 ? octet_cp1252(haut[0]) : std::nullopt;
            t[o] = octet ? int(*octet) : -1;
        }
        return t;
    }();
    return table;
}

} // namespace

QString nom_fichier_mots(int L)
{
    return QStringLiteral("mots%1.dat").arg(L);
}

QString chemin_mots(int L, const QString& dossier)
{
    return dossier.isEmpty() ? nom_fichier_mots(L)
                             : dossier + QLatin1Char('/') + nom_fichier_mots(L);
}

// Looks at the bytes as stored, before any offset is taken off. The list writers also run it on
// their encoded output, to refuse a word that would read back as blank.
bool enregistrement_blanc(const char* octets, int L)
{
    for (int j = 0; j < L; ++j) {
        if (octets[j] != ' ')
            return false;
    }
    return true;
}

// Must accept exactly the records decoder_enregistrement accepts: the draw counts records with
// this test, then decodes the one it picked.
bool tient_un_mot(const char* octets, int L, qint64 k)
{
    if (enregistrement_blanc(octets, L))
        return false;
    for (int j = 0; j < L; ++j) {
        if (static_cast<unsigned char>(octets[j]) < decalage(k, j + 1))
            return false;
    }
    return true;
}

std::optional<QString> decoder_enregistrement(const char* octets, int L, qint64 k)
{
    // Tested first because subtraction would not fail on it: a space is 32 and the largest offset
    // for seven letters is 24, so a blank record would decode to control characters.
    if (enregistrement_blanc(octets, L))
        return std::nullopt;
    const auto& table = caracteres();
    QString mot(L, Qt::Uninitialized);
    QChar* sortie = mot.data();
    for (int j = 0; j < L; ++j) {
        // For the first letter the offset is 3 up to record 500 and 6 after it, so A (65) is
        // stored as 68, then as 71.
        const int c = static_cast<unsigned char>(octets[j]) - decalage(k, j + 1);
        if (c < 0)
            return std::nullopt;
        sortie[j] = QChar(table[c]);
    }
    return mot;
}

// Takes the word as it is, without upper-casing it, unlike coder_octets_dans.
bool coder_mot_dans(QStringView mot, qint64 k, char* sortie)
{
    for (qsizetype j = 0; j < mot.size(); ++j) {
        const auto o = octet_rapide(mot[j]);
        if (!o)
            return false;
        const int stocke = *o + decalage(k, int(j) + 1);
        // A sum above 255 would wrap in the byte and decode to another character.
        if (stocke > 255)
            return false;
        sortie[j] = static_cast<char>(stocke);
    }
    return true;
}

bool coder_octets_dans(const char* cp1252, int L, qint64 k, char* sortie)
{
    const auto& table = majuscules();
    for (int j = 0; j < L; ++j) {
        const int o = table[static_cast<unsigned char>(cp1252[j])];
        const int stocke = o + decalage(k, j + 1);
        // The -1 of a missing upper-case form needs its own test: with an offset of 3 it gives 2,
        // which looks like a valid byte.
        if (o < 0 || stocke > 255)
            return false;
        sortie[j] = static_cast<char>(stocke);
    }
    return true;
}

// A failure can leave part of a word in the output. lire_liste_cp1252 moves its write position
// only on success, so the next record overwrites it.
bool decoder_octets_dans(const char* octets, int L, qint64 k, char* sortie)
{
    if (enregistrement_blanc(octets, L))
        return false;
    for (int j = 0; j < L; ++j) {
        const int c = static_cast<unsigned char>(octets[j]) - decalage(k, j + 1);
        if (c < 0)
            return false;
        sortie[j] = static_cast<char>(c);
    }
    return true;
}

std::optional<QByteArray> coder_mot(QStringView mot, qint64 k)
{
    QByteArray octets(mot.size(), Qt::Uninitialized);
    if (!coder_mot_dans(mot, k, octets.data()))
        return std::nullopt;
    return octets;
}

int nombre_de_caracteres(const QString& mot)
{
    return int(mot.toUcs4().size());
}

std::optional<QString> caractere_non_stockable(const QString& mot)
{
    const auto points = mot.toUcs4();
    for (qsizetype j = 0; j < points.size(); ++j) {
        const char32_t p = points[j];
        // Not through QString::fromUcs4, which drops U+FEFF and would give an empty text.
        const QChar paire[2] = { QChar::highSurrogate(p), QChar::lowSurrogate(p) };
        if (p > 0xFFFF)
            return QString(paire, 2);
        const QChar c(static_cast<char16_t>(p));
        const QString caractere(c);
        const auto o = octet_cp1252(c);
        // A control character would not show in the list, and some would make a record read blank.
        if (!o || !c.isPrint())
            return caractere;
        // Tested with the larger offsets because a word's record number changes when earlier words
        // are removed. At the seventh position the offset is 24, so 231 is the highest byte
        // accepted.
        if (*o + decalage(LIMITE_BROUILLAGE + 1, int(j) + 1) > 255)
            return caractere;
    }
    return std::nullopt;
}

QString raison_non_stockable(const QString& caractere)
{
    const QChar c = caractere.isEmpty() ? QChar() : caractere.front();
    const QString montre = (c.isPrint() && !c.isNull()) || caractere.size() > 1
        ? QStringLiteral("« %1 »").arg(caractere)
        : QStringLiteral("de code %1").arg(uint(c.unicode()));
    return QStringLiteral("le caractère %1 ne peut pas être enregistré dans une liste de mots")
        .arg(montre);
}
