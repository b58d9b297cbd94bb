// SPDX-License-Identifier: GPL-3.0-or-later
// The word lists the game ships: their size, whole records, and words a player types.
#include "commun/etat.h"
#include "platform/faux.h"
#include "words/mots.h"

#include <QFile>
#include <QTest>

class TestListesLivrees : public QObject
{
    Q_OBJECT

    FauxServices faux_;
    const QString dossier_ = QStringLiteral(LISTES_LIVREES);

private slots:
    void taille_data()
    {
        QTest::addColumn<int>("L");
        for (int L : { 5, 6, 7 })
            QTest::addRow("%d lettres", L) << L;
    }

    // Enough words for many games, and every record a word: a blank or undecodable one would
    // mean a word the import could not write. At five letters a strict reading of the whole
    // dictionary leaves some 1,900 words every player knows: fewer, all fair.
    void taille()
    {
        QFETCH(int, L);
        const QString fichier = dossier_ + QStringLiteral("/mots%1.dat").arg(L);
        QVERIFY2(QFile::exists(fichier), qPrintable(fichier));
        const qint64 n = nombre_de_mots(fichier, L);
        QVERIFY2(n >= (L == 5 ? 1900 : 2000), qPrintable(QString::number(n)));
        const auto mots = charger_liste(L, faux_.evenements, faux_.horloge, dossier_);
        QVERIFY(mots.has_value());
        QCOMPARE(mots->size(), n);
    }

    void mots_du_joueur_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("accepte");
        // Words written with œ, kept as OE.
        for (const char* mot : { "COEUR", "SOEUR", "BOEUF", "NOEUD", "OEUFS", "VOEUX", "CHOEUR",
                 "MOEURS", "FOETUS", "OEUVRE", "CHOEURS", "OEUVRES" })
            QTest::newRow(mot) << QString::fromLatin1(mot) << true;
        // Everyday words that no frequency list ranks, at each length.
        for (const char* mot : { "ANETH", "PAPAYE", "ENDIVE", "ABRICOT", "POIREAU", "GIRAFES" })
            QTest::newRow(mot) << QString::fromLatin1(mot) << true;
        // Half of a Latin phrase (ex æquo), which the ligature rule would bring.
        QTest::newRow("AEQUO") << QStringLiteral("AEQUO") << false;
    }

    void mots_du_joueur()
    {
        QFETCH(QString, mot);
        QFETCH(bool, accepte);
        Etat etat;
        etat.nb_lettres = static_cast<qint16>(mot.size());
        QCOMPARE(mot_existe(etat, mot, faux_.evenements, faux_.horloge, dossier_), accepte);
    }
};

QTEST_MAIN(TestListesLivrees)
#include "test_listes_livrees.moc"
