// SPDX-License-Identifier: GPL-3.0-or-later
// Text forms shared by the files and the messages: Windows-1252 bytes and the print form of
// numbers.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The Windows-1252 byte of a character, if it has one.
std::optional<unsigned char> octet_cp1252(QChar c);
// The text as Windows-1252 bytes; a character without a byte becomes '?' and clears *complet.
QByteArray vers_cp1252(const QString& texte, bool* complet = nullptr);
QString depuis_cp1252(const QByteArray& octets);
QChar caractere_cp1252(unsigned char octet);

// A blank before a number of zero or more, a minus sign before a negative one: " 5", "-5".
QString forme_imprimee(qint64 n);
// The leading number of a text, blanks skipped, with its fraction ("12.5 ans" gives 12.5);
// 0 when the text does not start with one, as in the score tables and the colour boxes.
double valeur_numerique(const QString& texte);
