// SPDX-License-Identifier: GPL-3.0-or-later
// Small file helpers shared by the tests.
#pragma once

#include <QFile>
#include <QTest>

inline void ecrire_fichier(const QString& nom, const QByteArray& contenu)
{
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contenu), contenu.size());
}

inline QByteArray lire_fichier(const QString& nom)
{
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}
