// SPDX-License-Identifier: GPL-3.0-or-later
// The accepted words: the shipped file holds the forms a player types, damaged files are refused
// whole, and a proposal is a word by the player's list or by the accepted words.
#include "commun/etat.h"
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "words/acceptes.h"
#include "words/mots.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

namespace {

const std::array<QStringList, 3> PETIT = {
    QStringList { QStringLiteral("TROIS"), QStringLiteral("MANGE"), QStringLiteral("AVONS") },
    QStringList { QStringLiteral("QUATRE"), QStringLiteral("METRES") },
    QStringList { QStringLiteral("PARLONS") },
};

QByteArray compte(quint32 n)
{
    char octets[4];
    qToLittleEndian<quint32>(n, octets);
    return QByteArray(octets, 4);
}

// A file by hand: header, three counts, then the records as given.
QByteArray fichier(quint32 n5, quint32 n6, quint32 n7, const QByteArray& mots)
{
    return QByteArray(ENTETE_ACCEPTES) + compte(n5) + compte(n6) + compte(n7) + mots;
}

} // namespace

class TestAcceptes : public QObject
{
    Q_OBJECT

    FauxServices faux_;
    const QString livre_ = QStringLiteral(ACCEPTES_LIVRES);

private slots:
    // Forms that neither draw list holds: conjugated verbs, numbers, plurals, units through
    // their prefix rule, at each length; and strings that are no word.
    void fichier_livre_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("accepte");
        for (const char* mot : { "MANGE", "PARLE", "ETAIT", "AVONS", "FINIT", "VENUS", "AIMEZ",
                 "TROIS", "VINGT", "DOUZE", "SEIZE", "METRE", "LITRE", "BOUCS", "CHANTE", "PARLEZ",
                 "SERAIT", "QUATRE", "TREIZE", "QUINZE", "TRENTE", "GRAMME", "METRES", "ECOLES",
                 "AURAIENT", "CHEVAUX", "VIENDRA", "PARLONS", "MANGEAI", "FINIRAS", "SOIXANTE",
                 "CENTIME", "GRAMMES", "BAILLER", "MOUCHER", "RONFLER", "DEPLIER", "GOMMER" }) {
            // Eight letters are no length of the game.
            const bool jeu = qstrlen(mot) <= LONGUEUR_MAX;
            QTest::newRow(mot) << QString::fromLatin1(mot) << jeu;
        }
        // As typed, before the boxes fold them.
        QTest::newRow("écoles") << QStringLiteral("écoles") << true;
        QTest::newRow("ŒUVRE") << QStringLiteral("ŒUVRE") << true;
        for (const char* mot : { "FAXOZ", "ZZZZZ", "AEIOU", "QWERTZ", "AZERTA", "BONJOURS",
                 "XYLOPHA", "PARLAIZ", "MANGEZS", "TROI", "KILOMETRE" })
            QTest::newRow(mot) << QString::fromLatin1(mot) << false;
        // Proper nouns are left out (PARIS stays, the plural of pari).
        for (const char* mot : { "MADRID", "BERLIN", "MOZART", "EUROPE", "FRANCE", "NANTES" })
            QTest::newRow(mot) << QString::fromLatin1(mot) << false;
    }

    void fichier_livre()
    {
        QFETCH(QString, mot);
        QFETCH(bool, accepte);
        const ChargementAcceptes chargement = charger_mots_acceptes(livre_);
        QVERIFY2(chargement.mots, qPrintable(chargement.erreur));
        QCOMPARE(chargement.mots->contient(mot), accepte);
    }

    // Every hidden word is a fair guess too, and the dictionary is far larger than the lists.
    void listes_livrees_acceptees()
    {
        const ChargementAcceptes chargement = charger_mots_acceptes(livre_);
        QVERIFY(chargement.mots);
        for (int L = LONGUEUR_MIN; L <= LONGUEUR_MAX; ++L) {
            const auto liste
                = charger_liste(L, faux_.evenements, faux_.horloge, QStringLiteral(LISTES_LIVREES));
            QVERIFY(liste && !liste->isEmpty());
            for (const QString& mot : *liste)
                QVERIFY2(chargement.mots->contient(mot), qPrintable(mot));
            QVERIFY2(chargement.mots->nombre(L) > 2 * liste->size(),
                qPrintable(QString::number(chargement.mots->nombre(L))));
        }
    }

    void aller_retour()
    {
        const auto mots = MotsAcceptes::depuis_octets(MotsAcceptes::en_octets(PETIT));
        QVERIFY(mots);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(mots->nombre(LONGUEUR_MIN + i), PETIT[i].size());
            for (const QString& mot : PETIT[i])
                QVERIFY2(mots->contient(mot), qPrintable(mot));
        }
        for (const char* absent : { "AAAAA", "ZZZZZ", "TROIT", "MANGF", "QUATRF", "PARLONT" })
            QVERIFY2(!mots->contient(QString::fromLatin1(absent)), absent);
    }

    // The writer sorts, merges repeats and leaves out what the file cannot keep.
    void ecriture_triee()
    {
        const std::array<QStringList, 3> desordre = {
            QStringList { QStringLiteral("ZEBRE"), QStringLiteral("ABIME"), QStringLiteral("ZEBRE"),
                QStringLiteral("ABC"), QStringLiteral("ÉCOLE"), QStringLiteral("abime") },
            QStringList {},
            QStringList { QStringLiteral("ABRICOT") },
        };
        const QByteArray attendu = fichier(2, 0, 1, "ABIMEZEBREABRICOT");
        QCOMPARE(MotsAcceptes::en_octets(desordre), attendu);
    }

    void fichiers_abimes_data()
    {
        QTest::addColumn<QByteArray>("octets");
        const QByteArray bon = fichier(2, 1, 1, "AVONSTROISQUATREPARLONS");
        QVERIFY(MotsAcceptes::depuis_octets(bon));
        QTest::newRow("vide") << QByteArray();
        QTest::newRow("entête seule coupée") << bon.left(TAILLE_ENTETE_ACCEPTES - 1);
        QTest::newRow("autre entête") << QByteArray(bon).replace(0, 2, "XX");
        QTest::newRow("dernier octet coupé") << bon.chopped(1);
        QTest::newRow("un octet de trop") << bon + 'A';
        QTest::newRow("compte trop grand") << fichier(3, 1, 1, "AVONSTROISQUATREPARLONS");
        QTest::newRow("compte démesuré") << fichier(0xFFFFFFFFu, 0, 0, "AVONS");
        QTest::newRow("minuscule") << fichier(2, 1, 1, "AVONStroisQUATREPARLONS");
        QTest::newRow("octet nul") << fichier(2, 1, 1, QByteArray("AVONSTRO\0SQUATREPARLONS", 23));
        QTest::newRow("accent") << fichier(2, 1, 1, "AVONSTRO\xC9SQUATREPARLONS");
        QTest::newRow("pas trié") << fichier(2, 1, 1, "TROISAVONSQUATREPARLONS");
        QTest::newRow("en double") << fichier(2, 1, 1, "TROISTROISQUATREPARLONS");
        QTest::newRow("texte") << QByteArray("AVONS\nTROIS\n");
    }

    // A damaged file is refused whole: a half-read dictionary would refuse words at random.
    void fichiers_abimes()
    {
        QFETCH(QByteArray, octets);
        QVERIFY(!MotsAcceptes::depuis_octets(octets));
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(FICHIER_ACCEPTES);
        ecrire_fichier(chemin, octets);
        const ChargementAcceptes chargement = charger_mots_acceptes(chemin);
        QVERIFY(!chargement.mots);
        QCOMPARE(chargement.erreur, message_mots_acceptes(chemin));
        QVERIFY(chargement.erreur.contains(chemin));
    }

    void fichier_absent_ou_special()
    {
        QTemporaryDir dossier;
        const QString absent = dossier.filePath(QStringLiteral("absent.dat"));
        QVERIFY(!charger_mots_acceptes(absent).mots);
        QCOMPARE(charger_mots_acceptes(absent).erreur, message_mots_acceptes(absent));
        // A FIFO would block a plain open: refused at once.
        const QString tube = dossier.filePath(QStringLiteral("tube.dat"));
        QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        QVERIFY(!charger_mots_acceptes(tube).mots);
        QVERIFY(!charger_mots_acceptes(dossier.path()).mots);
    }

    void est_un_mot_data()
    {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<bool>("avec_acceptes");
        QTest::addColumn<bool>("attendu");
        // The player's own list: TABLE and a word no dictionary holds, added in the editor.
        QTest::newRow("liste du joueur") << QStringLiteral("TABLE") << true << true;
        QTest::newRow("mot ajouté par le joueur") << QStringLiteral("XQZWK") << true << true;
        QTest::newRow("mot ajouté, sans mots acceptés") << QStringLiteral("XQZWK") << false << true;
        QTest::newRow("liste du joueur, accent") << QStringLiteral("ECOLE") << true << true;
        QTest::newRow("mot accepté") << QStringLiteral("TROIS") << true << true;
        QTest::newRow("mot accepté, sans mots acceptés")
            << QStringLiteral("TROIS") << false << false;
        QTest::newRow("pas un mot") << QStringLiteral("FAXOZ") << true << false;
        QTest::newRow("autre longueur") << QStringLiteral("QUATRE") << true << false;
        QTest::newRow("case vide") << QStringLiteral("TROI") << true << false;
    }

    void est_un_mot()
    {
        QFETCH(QString, mot);
        QFETCH(bool, avec_acceptes);
        QFETCH(bool, attendu);
        QTemporaryDir dossier;
        QVERIFY(ecrire_liste(5,
            { QStringLiteral("TABLE"), QStringLiteral("XQZWK"), QStringLiteral("ÉCOLE") },
            dossier.path()));
        const auto acceptes = MotsAcceptes::depuis_octets(MotsAcceptes::en_octets(PETIT));
        QVERIFY(acceptes);
        Etat etat;
        etat.nb_lettres = 5;
        QCOMPARE(::est_un_mot(etat, mot, avec_acceptes ? &*acceptes : nullptr, faux_.evenements,
                     faux_.horloge, dossier.path()),
            attendu);
    }

    void chemins_possibles_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("construit")
            << QStringLiteral("/src/build") << QStringLiteral("/usr/share")
            << QStringList { QStringLiteral("/src/build/acceptes/mots-acceptes.dat"),
                   QStringLiteral("/src/share/tirvane/acceptes/mots-acceptes.dat"),
                   QStringLiteral("/usr/share/tirvane/acceptes/mots-acceptes.dat") };
        QTest::newRow("installé sous /usr/games")
            << QStringLiteral("/usr/games") << QString()
            << QStringList { QStringLiteral("/usr/games/acceptes/mots-acceptes.dat"),
                   QStringLiteral("/usr/share/tirvane/acceptes/mots-acceptes.dat"),
                   QStringLiteral("/usr/local/share/tirvane/acceptes/mots-acceptes.dat") };
    }

    // Where the other shipped files are looked for, but never in the play folder's source.
    void chemins_possibles()
    {
        QFETCH(QString, programme);
        QFETCH(QString, xdg);
        QFETCH(QStringList, attendus);
        QCOMPARE(
            chemins_mots_acceptes_possibles(programme, QStringLiteral("../share/tirvane"), xdg),
            attendus);
    }

    // Read once for the run: a damaged file is told once, and the player's lists go on alone.
    void mots_du_jeu_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // "(aucun)": nothing named
        QTest::addColumn<bool>("lus");
        QTest::addColumn<int>("messages");
        QTest::newRow("aucun nommé") << QByteArray("(aucun)") << false << 0;
        QTest::newRow("bon fichier") << MotsAcceptes::en_octets(PETIT) << true << 0;
        QTest::newRow("fichier abîmé") << MotsAcceptes::en_octets(PETIT).chopped(1) << false << 1;
        QTest::newRow("fichier absent") << QByteArray() << false << 1;
    }

    void mots_du_jeu()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, lus);
        QFETCH(int, messages);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(FICHIER_ACCEPTES);
        if (!contenu.isEmpty() && contenu != "(aucun)")
            ecrire_fichier(chemin, contenu);
        chercher_mots_acceptes(contenu == "(aucun)" ? QStringList() : QStringList { chemin });
        FaussesBoites boites;
        for (int partie = 0; partie < 3; ++partie) {
            const MotsAcceptes* mots = mots_acceptes_du_jeu(boites);
            QCOMPARE(mots != nullptr, lus);
            if (mots)
                QVERIFY(mots->contient(QStringLiteral("TROIS")));
        }
        QCOMPARE(boites.messages.size(), messages);
        if (messages) {
            QCOMPARE(boites.messages[0].texte, message_mots_acceptes(chemin));
            QCOMPARE(boites.messages[0].titre, QStringLiteral("Erreur !"));
        }
        chercher_mots_acceptes({});
    }

    // The first place where anything stands is the one read and named: what does not read
    // there is told, never passed over for an installed copy further down.
    void premier_chemin_present_data()
    {
        QTest::addColumn<QString>("premier"); // what stands at the first place
        QTest::addColumn<bool>("pris");
        QTest::newRow("rien") << QString() << false;
        QTest::newRow("fichier") << QStringLiteral("fichier") << true;
        QTest::newRow("FIFO") << QStringLiteral("FIFO") << true;
        QTest::newRow("lien en boucle") << QStringLiteral("boucle") << true;
        QTest::newRow("lien vers rien") << QStringLiteral("lien mort") << true;
    }
    void premier_chemin_present()
    {
        QFETCH(QString, premier);
        QFETCH(bool, pris);
        QTemporaryDir dossier;
        const QString a = dossier.filePath(QStringLiteral("a.dat"));
        const QString b = dossier.filePath(QStringLiteral("b.dat"));
        QCOMPARE(chemin_mots_acceptes({ a, b }), a); // nothing anywhere: where it was looked for
        ecrire_fichier(b, MotsAcceptes::en_octets(PETIT));
        const QByteArray c = QFile::encodeName(a);
        if (premier == QLatin1String("fichier"))
            ecrire_fichier(a, "x");
        else if (premier == QLatin1String("FIFO"))
            QCOMPARE(::mkfifo(c.constData(), 0600), 0);
        else if (premier == QLatin1String("boucle"))
            QCOMPARE(::symlink(c.constData(), c.constData()), 0);
        else if (premier == QLatin1String("lien mort"))
            QCOMPARE(
                ::symlink(QFile::encodeName(dossier.filePath(QStringLiteral("nulle"))).constData(),
                    c.constData()),
                0);
        const QString choisi = chemin_mots_acceptes({ a, b });
        QCOMPARE(choisi, pris ? a : b);
        const ChargementAcceptes chargement = charger_mots_acceptes(choisi);
        QCOMPARE(bool(chargement.mots), !pris);
        if (pris)
            QVERIFY2(chargement.erreur.contains(a), qPrintable(chargement.erreur));
    }
};

QTEST_MAIN(TestAcceptes)
#include "test_acceptes.moc"
