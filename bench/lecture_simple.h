// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks share: generated word lists, and the plain read the game is held against.
#pragma once

#include "words/format.h"

#include <QFile>
#include <QStringList>

// n distinct words of length L, counting in the given letters.
inline QStringList mots_generes(qint64 n, int L, const QString& lettres)
{
    QStringList mots;
    mots.reserve(n);
    for (qint64 i = 0; i < n; ++i) {
        QString mot(L, Qt::Uninitialized);
        qint64 reste = i;
        for (int j = L - 1; j >= 0; --j) {
            mot[j] = lettres[reste % lettres.size()];
            reste /= lettres.size();
        }
        mots.append(mot);
    }
    return mots;
}

// The file in one piece, every record decoded into its word, no event run; -1 when unreadable.
inline qint64 lecture_en_mots(const QString& chemin, int L)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray octets = f.readAll();
    QStringList mots;
    mots.reserve(octets.size() / L);
    for (qint64 k = 1; k * L <= octets.size(); ++k) {
        if (auto mot = decoder_enregistrement(octets.constData() + (k - 1) * L, L, k))
            mots.append(std::move(*mot));
    }
    return mots.size();
}
