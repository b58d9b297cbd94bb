// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the accepted-words file from the three plain lists kept in the sources, by the game's
// own writer.
#include "words/acceptes.h"
#include "commun/sauvegarde.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage : tirvane-acceptes SORTIE MOTS5.TXT MOTS6.TXT MOTS7.TXT\n");
        return 2;
    }
    std::array<QStringList, 3> mots;
    for (int i = 0; i < 3; ++i) {
        QFile texte(QFile::decodeName(argv[2 + i]));
        if (!texte.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tirvane-acceptes : impossible de lire %s\n", argv[2 + i]);
            return 1;
        }
        const QStringList lignes = QString::fromUtf8(texte.readAll()).split(QLatin1Char('\n'));
        for (const QString& ligne : lignes) {
            if (ligne.isEmpty())
                continue;
            // A word the file cannot keep would be dropped without a word.
            if (ligne.size() != LONGUEUR_MIN + i
                || ligne.contains(QRegularExpression(QStringLiteral("[^A-Z]")))) {
                std::fprintf(stderr, "tirvane-acceptes : %s : mot invalide « %s »\n", argv[2 + i],
                    qPrintable(ligne));
                return 1;
            }
            mots[i] << ligne;
        }
    }
    if (!sauvegarder_fichier(QFile::decodeName(argv[1]), MotsAcceptes::en_octets(mots))) {
        std::fprintf(stderr, "tirvane-acceptes : impossible d'écrire %s\n", argv[1]);
        return 1;
    }
    return 0;
}
