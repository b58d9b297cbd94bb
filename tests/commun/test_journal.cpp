// SPDX-License-Identifier: GPL-3.0-or-later
// The journal entries beside a file: what a merge makes again, and what a killed merge left.
#include "commun/journal.h"
#include "commun/sauvegarde.h"
#include "tests/dossier_de_test.h"
#include "tests/fichiers.h"

#include <QCryptographicHash>
#include <QTest>

namespace {

const QString FICHIER = QStringLiteral("compte.ini");

QStringList entrees()
{
    QStringList e;
    for (const QString& nom : noms_du_dossier())
        if (entree_de_journal(FICHIER, nom))
            e << nom;
    return e;
}

// An entry of another copy, as journaliser writes it.
QString entree_d_une_autre_copie(const QList<QByteArray>& lignes)
{
    const QStringList avant = entrees();
    ChangementsEnAttente autre;
    for (const QByteArray& l : lignes)
        autre.ajouter(l);
    if (!journaliser(autre, FICHIER))
        return {};
    QStringList apres = entrees();
    for (const QString& e : avant)
        apres.removeAll(e);
    return apres.size() == 1 ? apres[0] : QString();
}

// A merge killed once its record was written: the record as Fusion::noter leaves it, for a
// file of `contenu`.
void ecrire_fusion_notee(const QByteArray& contenu, const QStringList& noms)
{
    QByteArray record
        = QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex() + '\n';
    for (const QString& nom : noms)
        record += nom.toUtf8() + '\n';
    ecrire_fichier(FICHIER + QStringLiteral(".fusion-en-cours"), record);
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;

private slots:
    void init() { QVERIFY(entrer_dans_un_dossier_neuf(dossier_)); }

    void les_noms_des_entrees_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("entree");
        QTest::newRow("entrée") << QStringLiteral("compte.ini.journal-0001-2-3-ab") << true;
        QTest::newRow("son temporaire")
            << QStringLiteral("compte.ini.journal-0001-2-3-ab.Xy12Zt") << false;
        QTest::newRow("le fichier") << FICHIER << false;
        QTest::newRow("sans suite") << QStringLiteral("compte.ini.journal-") << false;
        QTest::newRow("d'un autre fichier") << QStringLiteral("autre.ini.journal-0001") << false;
        QTest::newRow("la fusion notée") << QStringLiteral("compte.ini.fusion-en-cours") << false;
    }
    void les_noms_des_entrees()
    {
        QFETCH(QString, nom);
        QFETCH(bool, entree);
        QCOMPARE(entree_de_journal(FICHIER, nom), entree);
    }

    // Each entry holds the lines that no earlier one holds; the settings' lines are written
    // again only when they change.
    void chaque_entree_tient_les_lignes_nouvelles()
    {
        ChangementsEnAttente attente;
        attente.ajouter("un");
        attente.ajouter("deux");
        QVERIFY(journaliser(attente, FICHIER, { "reglage 1" }));
        QVERIFY(journaliser(attente, FICHIER, { "reglage 1" }));
        QCOMPARE(entrees().size(), 1);
        attente.ajouter("trois");
        QVERIFY(!attente.tout_journalise());
        QVERIFY(journaliser(attente, FICHIER, { "reglage 1" }));
        QVERIFY(journaliser(attente, FICHIER, { "reglage 2" }));
        QVERIFY(attente.tout_journalise());
        const QStringList e = entrees();
        QCOMPARE(e.size(), 3);
        QVERIFY(lire_fichier(e[0]).endsWith("\nun\ndeux\nreglage 1\nfin\n"));
        QVERIFY(lire_fichier(e[1]).endsWith("\ntrois\nreglage 1\nfin\n"));
        QVERIFY(lire_fichier(e[2]).endsWith("\nreglage 2\nfin\n"));
        QCOMPARE(attente.lignes(), (QList<QByteArray> { "un", "deux", "trois" }));
    }

    // A merge makes the other copies' lines, oldest first, never this copy's own entries (its
    // changes are in memory); one of its entries gone was merged by another copy, and its lines
    // are dropped. Once the file is saved, every entry merged is removed, and only those.
    void une_fusion_prend_les_autres_entrees_et_oublie_les_siennes_fusionnees()
    {
        ChangementsEnAttente moi;
        moi.ajouter("moi 1");
        QVERIFY(journaliser(moi, FICHIER));
        moi.ajouter("moi 2");
        QVERIFY(journaliser(moi, FICHIER));
        moi.ajouter("moi 3");
        const QString autre = entree_d_une_autre_copie({ "autre 1", "autre 2" });
        QVERIFY(!autre.isEmpty());
        // An entry cut short (no "fin") is left unread.
        const QString coupee = QStringLiteral("compte.ini.journal-0000-1-1-coupee");
        ecrire_fichier(coupee, "# entête\nautre 3\n");
        // Another copy merged the first of mine.
        QVERIFY(QFile::remove(moi.lots[0].entree));

        Fusion fusion(moi, FICHIER);
        QCOMPARE(fusion.lignes_des_autres(), (QList<QByteArray> { "autre 1", "autre 2" }));
        QCOMPARE(moi.lignes(), (QList<QByteArray> { "moi 2", "moi 3" }));
        QVERIFY(fusion.noter("fichier fusionné"));
        ecrire_fichier(FICHIER, "fichier fusionné");
        // Written meanwhile by a third copy: not part of this merge.
        const QString tardive = entree_d_une_autre_copie({ "tardive" });
        fusion.terminer();
        QVERIFY(moi.empty());
        QCOMPARE(entrees(), (QStringList { coupee, tardive }));
        QVERIFY(!QFile::exists(FICHIER + QStringLiteral(".fusion-en-cours")));
    }

    void une_fusion_tuee_est_achevee_ou_oubliee_data()
    {
        QTest::addColumn<bool>("fichier_ecrit");
        QTest::addColumn<bool>("une_entree_deja_enlevee");
        QTest::newRow("tuée avant d'écrire le fichier") << false << false;
        QTest::newRow("tuée le fichier écrit") << true << false;
        QTest::newRow("tuée une entrée enlevée") << true << true;
    }

    // The record of a killed merge: the file it noted is there, and its entries are removed
    // unmade; it is not, and they are made by the next merge. Either way the record goes.
    void une_fusion_tuee_est_achevee_ou_oubliee()
    {
        QFETCH(bool, fichier_ecrit);
        QFETCH(bool, une_entree_deja_enlevee);
        ecrire_fichier(FICHIER, "avant");
        const QString e1 = entree_d_une_autre_copie({ "a" });
        const QString e2 = entree_d_une_autre_copie({ "b" });
        ecrire_fusion_notee("après", { e1, e2 });
        if (fichier_ecrit)
            ecrire_fichier(FICHIER, "après");
        if (une_entree_deja_enlevee)
            QVERIFY(QFile::remove(e1));

        ChangementsEnAttente moi;
        const Fusion fusion(moi, FICHIER);
        QVERIFY(!QFile::exists(FICHIER + QStringLiteral(".fusion-en-cours")));
        if (fichier_ecrit) {
            QCOMPARE(fusion.lignes_des_autres(), QList<QByteArray> {});
            QCOMPARE(entrees(), QStringList {});
        } else {
            QCOMPARE(fusion.lignes_des_autres(), (QList<QByteArray> { "a", "b" }));
            QCOMPARE(entrees(), (QStringList { e1, e2 }));
        }
    }

    // What a killed copy left of an entry it was writing goes at the next merge; the
    // temporary file of an entry that a living copy is writing stays.
    void les_restes_d_une_entree_coupee_s_en_vont()
    {
        const QString entree = QStringLiteral("compte.ini.journal-0001-2-3-ab");
        ecrire_fichier(entree + QStringLiteral(".Ab12Cd"), "# coupé");
        const TemporaireEnCours vivant(entree + QStringLiteral(".Vi12Vt"));
        ChangementsEnAttente moi;
        const Fusion fusion(moi, FICHIER);
        QCOMPARE(noms_du_dossier(), QStringList { entree + QStringLiteral(".Vi12Vt") });
    }

    // A save that fails after its record leaves no record behind.
    void une_sauvegarde_ratee_ne_laisse_pas_de_fusion_notee()
    {
        entree_d_une_autre_copie({ "a" });
        ChangementsEnAttente moi;
        {
            Fusion fusion(moi, FICHIER);
            QVERIFY(fusion.noter("jamais écrit"));
            QVERIFY(QFile::exists(FICHIER + QStringLiteral(".fusion-en-cours")));
        }
        QVERIFY(!QFile::exists(FICHIER + QStringLiteral(".fusion-en-cours")));
        QCOMPARE(entrees().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
