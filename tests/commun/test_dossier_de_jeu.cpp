// SPDX-License-Identifier: GPL-3.0-or-later
// The play folder: found, created, filled with the shipped files, never over a player's file.
#include "commun/dossier_de_jeu.h"
#include "commun/sauvegarde.h"
#include "platform/faux.h"
#include "tests/fichiers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Shipped files of a few sizes, one with a name a shell would run.
const QList<QPair<QString, QByteArray>> LIVRES = {
    { QStringLiteral("mots5.dat"), QByteArray(5000, 'a') },
    { QStringLiteral("mots6.dat"), QByteArray(6000, 'b') },
    { QStringLiteral("tirvane.ini"), QByteArray("&HC0C0C0\r\n") },
    { QStringLiteral("$(touch pirate) 'x' ; bip.son"), QByteArray(300, 'c') },
};

QStringList noms_livres()
{
    QStringList noms;
    for (const auto& [nom, contenu] : LIVRES)
        noms << nom;
    noms.sort();
    return noms;
}

// A play folder once filled: the shipped files and the record of their copies.
QStringList noms_remplis()
{
    QStringList noms = noms_livres() << FICHIER_DES_COPIES;
    noms.sort();
    return noms;
}

QStringList tries(QStringList noms)
{
    noms.sort();
    return noms;
}

void creer_livres(const QString& dossier)
{
    QVERIFY(QDir().mkpath(dossier));
    for (const auto& [nom, contenu] : LIVRES)
        ecrire_fichier(QDir(dossier).filePath(nom), contenu);
}

QByteArray livre(const QString& nom)
{
    for (const auto& [n, contenu] : LIVRES)
        if (n == nom)
            return contenu;
    return {};
}

// What a newer version ships: two lists and the settings changed, the sound kept.
QByteArray livre_nouveau(const QString& nom)
{
    if (nom == QLatin1String("mots5.dat"))
        return QByteArray(5000, 'A');
    if (nom == QLatin1String("mots6.dat"))
        return QByteArray(6100, 'B');
    if (nom == QLatin1String("tirvane.ini"))
        return QByteArray("&H000000\r\n");
    return livre(nom);
}

void creer_livres_nouveaux(const QString& dossier)
{
    QVERIFY(QDir().mkpath(dossier));
    for (const QString& nom : noms_livres())
        ecrire_fichier(QDir(dossier).filePath(nom), livre_nouveau(nom));
}

bool entree_presente(const QString& chemin)
{
    struct stat s;
    return ::lstat(QFile::encodeName(chemin).constData(), &s) == 0;
}

QByteArray ligne_du_registre(const QString& nom, const QByteArray& contenu)
{
    return QCryptographicHash::hash(contenu, QCryptographicHash::Sha256).toHex() + "  "
        + QFile::encodeName(nom) + '\n';
}

} // namespace

class TestDossierDeJeu : public QObject
{
    Q_OBJECT

    QTemporaryDir racine_;
    QString source_;
    QString source_nouvelle_;
    QString depart_;

    QString chemin(const QString& relatif) const { return racine_.filePath(relatif); }

private slots:
    void initTestCase()
    {
        QVERIFY(racine_.isValid());
        source_ = chemin(QStringLiteral("livres"));
        creer_livres(source_);
        source_nouvelle_ = chemin(QStringLiteral("livres nouveaux"));
        creer_livres_nouveaux(source_nouvelle_);
        depart_ = QDir::currentPath();
    }

    void cleanup()
    {
        QDir::setCurrent(depart_);
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }

    // Whatever the player already has under a shipped name stays as it is.
    void remplit_sans_rien_remplacer_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("gardes"); // names left as the player had them
        QTest::newRow("premier lancement, dossier à créer")
            << QStringLiteral("absent") << QStringList();
        QTest::newRow("dossier vide") << QStringLiteral("vide") << QStringList();
        QTest::newRow("configuration du joueur")
            << QStringLiteral("configuration") << QStringList { QStringLiteral("tirvane.ini") };
        QTest::newRow("dossier du même nom")
            << QStringLiteral("dossier") << QStringList { QStringLiteral("mots5.dat") };
        QTest::newRow("lien cassé")
            << QStringLiteral("lien") << QStringList { QStringLiteral("mots6.dat") };
        QTest::newRow("reste d'une copie coupée") << QStringLiteral("reste") << QStringList();
    }
    // Another copy of the game, started at the same time, is copying the same file: its half
    // copy is not a leftover, and stays for it to finish.
    void la_copie_qu_un_autre_lancement_ecrit_reste()
    {
        QTemporaryDir temporaire;
        const QDir cible(temporaire.path());
        const QString en_cours_nom = cible.filePath(QStringLiteral("mots6.dat.Ab12Cd"));
        const TemporaireEnCours en_cours(en_cours_nom);
        QVERIFY(en_cours.tenu());
        ecrire_fichier(cible.filePath(QStringLiteral("mots5.dat.Zz99Yy")), "reste");
        const Remplissage r = remplir_dossier_de_jeu(source_, cible.path());
        QVERIFY2(r.reussi, qPrintable(r.erreur));
        QCOMPARE(lire_fichier(en_cours_nom), QByteArray("en cours"));
        QVERIFY(!QFile::exists(cible.filePath(QStringLiteral("mots5.dat.Zz99Yy"))));
    }

    void remplit_sans_rien_remplacer()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, gardes);
        QTemporaryDir temporaire;
        const QString cible = temporaire.filePath(QStringLiteral("données du joueur/tirvane"));
        const QString lien_vers = temporaire.filePath(QStringLiteral("nulle part"));
        if (situation != QLatin1String("absent"))
            QVERIFY(QDir().mkpath(cible));
        const QDir dossier(cible);
        if (situation == QLatin1String("configuration"))
            ecrire_fichier(dossier.filePath(QStringLiteral("tirvane.ini")), "du joueur");
        else if (situation == QLatin1String("dossier"))
            QVERIFY(dossier.mkdir(QStringLiteral("mots5.dat")));
        else if (situation == QLatin1String("lien"))
            QVERIFY(QFile::link(lien_vers, dossier.filePath(QStringLiteral("mots6.dat"))));
        else if (situation == QLatin1String("reste"))
            ecrire_fichier(dossier.filePath(QStringLiteral("mots6.dat.Ab12Cd")), "demi");

        const Remplissage r = remplir_dossier_de_jeu(source_, cible);
        QVERIFY2(r.reussi, qPrintable(r.erreur));
        if (situation == QLatin1String("absent")) {
            // Made for the player alone, up from the first folder that was missing.
            for (const QString& d : { cible, QFileInfo(cible).path() }) {
                const QFileDevice::Permissions moi
                    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
                const QFileDevice::Permissions autres = QFileDevice::ReadGroup
                    | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOther;
                QCOMPARE(QFileInfo(d).permissions() & (moi | autres), moi);
            }
        }
        QStringList attendues = noms_livres();
        for (const QString& garde : gardes)
            attendues.removeAll(garde);
        QStringList copies = r.copies;
        copies.sort();
        QCOMPARE(copies, attendues);
        for (const QString& nom : attendues)
            QCOMPARE(lire_fichier(dossier.filePath(nom)), livre(nom));
        // System: a dangling link is listed only with it.
        QCOMPARE(tries(dossier.entryList(
                     QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System)),
            noms_remplis());

        if (situation == QLatin1String("configuration"))
            QCOMPARE(lire_fichier(dossier.filePath(QStringLiteral("tirvane.ini"))), "du joueur");
        if (situation == QLatin1String("dossier"))
            QVERIFY(QFileInfo(dossier.filePath(QStringLiteral("mots5.dat"))).isDir());
        if (situation == QLatin1String("lien")) {
            QCOMPARE(QFileInfo(dossier.filePath(QStringLiteral("mots6.dat"))).symLinkTarget(),
                lien_vers);
            QVERIFY(!QFileInfo::exists(lien_vers));
        }
        QVERIFY(!QFileInfo::exists(temporaire.filePath(QStringLiteral("pirate"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("pirate")));

        // A second start copies nothing more.
        const Remplissage encore = remplir_dossier_de_jeu(source_, cible);
        QVERIFY(encore.reussi);
        QCOMPARE(encore.copies, QStringList());
    }

    // A copy that cannot reach the disk leaves no half file, says why, and the next start
    // completes the folder.
    void une_copie_impossible_ne_laisse_aucun_demi_fichier_data()
    {
        QTest::addColumn<QString>("nom");
        Panne::lignes_de_donnees();
    }
    void une_copie_impossible_ne_laisse_aucun_demi_fichier()
    {
        QFETCH(QString, nom);
        Panne panne(nom);
        QString pourquoi;
        if (!panne.possible(&pourquoi))
            QSKIP(qPrintable(pourquoi));
        const QString cible = panne.dossier();
        ecrire_fichier(QDir(cible).filePath(QStringLiteral("tirvane.ini")), "du joueur");
        const QStringList avant = noms_du_dossier(cible);

        const Remplissage r = panne.pendant([&] { return remplir_dossier_de_jeu(source_, cible); });
        QVERIFY(!r.reussi);
        QVERIFY2(r.erreur.contains(QStringLiteral("n'a pas pu être copié")), qPrintable(r.erreur));
        const QString raison = nom == QLatin1String("lecture seule")
            ? QStringLiteral("l'écriture y est refusée")
            : QStringLiteral("le disque est plein");
        QVERIFY2(r.erreur.contains(raison), qPrintable(r.erreur));
        QStringList apres = noms_du_dossier(cible);
        apres.removeAll(QStringLiteral("remplissage")); // what fills the disk
        QCOMPARE(apres, avant);
        QCOMPARE(lire_fichier(QDir(cible).filePath(QStringLiteral("tirvane.ini"))), "du joueur");

        if (nom.startsWith(QLatin1String("taille"))) {
            const Remplissage ensuite = remplir_dossier_de_jeu(source_, cible);
            QVERIFY2(ensuite.reussi, qPrintable(ensuite.erreur));
            QCOMPARE(tries(noms_du_dossier(cible)), noms_remplis());
            QCOMPARE(lire_fichier(QDir(cible).filePath(QStringLiteral("mots6.dat"))),
                livre(QStringLiteral("mots6.dat")));
        }
    }

    // A new version's files reach a folder filled by an older one, where the copy is untouched.
    void une_mise_a_jour_ne_remplace_que_les_copies_intactes_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("remplaces");
        QTest::addColumn<QStringList>("copies");
        const QString m5 = QStringLiteral("mots5.dat");
        const QString m6 = QStringLiteral("mots6.dat");
        // The settings are the player's even untouched: tirvane.ini is never refreshed.
        QTest::newRow("copies intactes")
            << QStringLiteral("intact") << QStringList { m5, m6 } << QStringList();
        QTest::newRow("liste modifiée par le joueur")
            << QStringLiteral("liste modifiée") << QStringList { m5 } << QStringList();
        QTest::newRow("liste supprimée par le joueur")
            << QStringLiteral("liste supprimée") << QStringList { m5 } << QStringList { m6 };
        QTest::newRow("lien du joueur vers une copie intacte")
            << QStringLiteral("lien") << QStringList { m5 } << QStringList();
        QTest::newRow("dossier sans registre (version précédente)")
            << QStringLiteral("sans registre") << QStringList() << QStringList();
        QTest::newRow("registre abîmé")
            << QStringLiteral("registre abîmé") << QStringList() << QStringList();
    }
    void une_mise_a_jour_ne_remplace_que_les_copies_intactes()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, remplaces);
        QFETCH(QStringList, copies);
        QTemporaryDir temporaire;
        const QString cible = temporaire.filePath(QStringLiteral("tirvane"));
        const QDir dossier(cible);
        const Remplissage premier = remplir_dossier_de_jeu(source_, cible);
        QVERIFY2(premier.reussi, qPrintable(premier.erreur));
        QCOMPARE(premier.remplaces, QStringList());

        const QString m6 = dossier.filePath(QStringLiteral("mots6.dat"));
        const QString registre = dossier.filePath(FICHIER_DES_COPIES);
        const QString ailleurs = temporaire.filePath(QStringLiteral("ma liste"));
        if (situation == QStringLiteral("liste modifiée")) {
            ecrire_fichier(m6, "MOTS DU JOUEUR");
        } else if (situation == QStringLiteral("liste supprimée")) {
            QVERIFY(QFile::remove(m6));
        } else if (situation == QLatin1String("lien")) {
            QVERIFY(QFile::rename(m6, ailleurs));
            QVERIFY(QFile::link(ailleurs, m6));
        } else if (situation == QLatin1String("sans registre")) {
            QVERIFY(QFile::remove(registre));
        } else if (situation == QStringLiteral("registre abîmé")) {
            // One blank between hash and name, as a hand edit might leave it.
            ecrire_fichier(registre, lire_fichier(registre).replace("  ", " "));
        } else {
            QCOMPARE(situation, QStringLiteral("intact"));
        }

        const Remplissage r = remplir_dossier_de_jeu(source_nouvelle_, cible);
        QVERIFY2(r.reussi, qPrintable(r.erreur));
        QCOMPARE(r.avertissement, QString());
        QCOMPARE(tries(r.remplaces), remplaces);
        QCOMPARE(r.copies, copies);
        for (const QString& nom : noms_livres()) {
            const QByteArray attendu
                = remplaces.contains(nom) || copies.contains(nom) ? livre_nouveau(nom) : livre(nom);
            if (situation == QStringLiteral("liste modifiée") && nom == QLatin1String("mots6.dat"))
                QCOMPARE(lire_fichier(m6), QByteArray("MOTS DU JOUEUR"));
            else
                QCOMPARE(lire_fichier(dossier.filePath(nom)), attendu);
        }
        if (situation == QLatin1String("lien")) {
            QCOMPARE(QFileInfo(m6).symLinkTarget(), ailleurs);
            QCOMPARE(lire_fichier(ailleurs), livre(QStringLiteral("mots6.dat")));
        }
        // The record names each refreshed or copied file as it is now, in sha256sum's form.
        const QByteArray lignes = lire_fichier(registre);
        for (const QString& nom : remplaces + copies)
            QVERIFY2(
                lignes.contains(ligne_du_registre(nom, livre_nouveau(nom))), lignes.constData());
        QCOMPARE(tries(noms_du_dossier(cible)), noms_remplis());

        // The same version started again changes nothing more.
        const Remplissage encore = remplir_dossier_de_jeu(source_nouvelle_, cible);
        QVERIFY(encore.reussi);
        QCOMPARE(encore.remplaces, QStringList());
        QCOMPARE(encore.copies, QStringList());
    }

    // Another copy holds the folder lock (stalled): the fill does not wait for it, puts in the
    // missing files all the same, and leaves the refreshes and the record to a later fill; the
    // timer's fill makes them once the lock is free, and not before.
    void une_autre_copie_qui_tient_le_verrou_laisse_les_mises_a_jour_pour_plus_tard()
    {
        QTemporaryDir temporaire;
        const QString cible = temporaire.filePath(QStringLiteral("tirvane"));
        const QDir dossier(cible);
        QVERIFY(remplir_dossier_de_jeu(source_, cible).reussi);
        const QString m5 = dossier.filePath(QStringLiteral("mots5.dat"));
        const QString m6 = dossier.filePath(QStringLiteral("mots6.dat"));
        const QString registre = dossier.filePath(FICHIER_DES_COPIES);
        QVERIFY(QFile::remove(m6));
        const QByteArray registre_avant = lire_fichier(registre);

        FaussesBoites boites;
        std::unique_ptr<RemplissageDiffere> reprise;
        {
            const VerrouDossier autre_copie(registre);
            QVERIFY(autre_copie.tenu());
            const Remplissage r = remplir_dossier_de_jeu(source_nouvelle_, cible);
            QVERIFY2(r.reussi, qPrintable(r.erreur));
            QVERIFY(r.differe);
            QCOMPARE(r.copies, QStringList { QStringLiteral("mots6.dat") });
            QCOMPARE(r.remplaces, QStringList());
            QCOMPARE(lire_fichier(m6), livre_nouveau(QStringLiteral("mots6.dat")));
            QCOMPARE(lire_fichier(m5), livre(QStringLiteral("mots5.dat")));
            QCOMPARE(lire_fichier(registre), registre_avant);

            reprise = std::make_unique<RemplissageDiffere>(boites, source_nouvelle_, cible);
            reprise->essayer();
            QVERIFY(reprise->en_attente());
            QCOMPARE(lire_fichier(m5), livre(QStringLiteral("mots5.dat")));
        }
        reprise->essayer();
        QVERIFY(!reprise->en_attente());
        QCOMPARE(lire_fichier(m5), livre_nouveau(QStringLiteral("mots5.dat")));
        const QByteArray lignes = lire_fichier(registre);
        for (const QString& nom : { QStringLiteral("mots5.dat"), QStringLiteral("mots6.dat") })
            QVERIFY2(
                lignes.contains(ligne_du_registre(nom, livre_nouveau(nom))), lignes.constData());
        QVERIFY(boites.messages.isEmpty());
    }

    // Copies made before the record existed: one still equal to the shipped file is recorded,
    // and so refreshed by the next version; one that differs may be the player's and stays.
    void une_copie_d_avant_le_registre_suit_les_versions_suivantes()
    {
        QTemporaryDir temporaire;
        const QString cible = temporaire.filePath(QStringLiteral("tirvane"));
        const QDir dossier(cible);
        QVERIFY(remplir_dossier_de_jeu(source_, cible).reussi);
        QVERIFY(QFile::remove(dossier.filePath(FICHIER_DES_COPIES)));
        ecrire_fichier(dossier.filePath(QStringLiteral("mots6.dat")), "MOTS DU JOUEUR");

        const Remplissage meme_version = remplir_dossier_de_jeu(source_, cible);
        QVERIFY(meme_version.reussi);
        QCOMPARE(meme_version.copies, QStringList());
        QCOMPARE(meme_version.remplaces, QStringList());
        const QByteArray lignes = lire_fichier(dossier.filePath(FICHIER_DES_COPIES));
        QVERIFY(lignes.contains(
            ligne_du_registre(QStringLiteral("mots5.dat"), livre(QStringLiteral("mots5.dat")))));
        QVERIFY(!lignes.contains(" mots6.dat\n"));

        const Remplissage nouvelle = remplir_dossier_de_jeu(source_nouvelle_, cible);
        QVERIFY(nouvelle.reussi);
        QCOMPARE(nouvelle.remplaces, QStringList { QStringLiteral("mots5.dat") });
        QCOMPARE(lire_fichier(dossier.filePath(QStringLiteral("mots6.dat"))),
            QByteArray("MOTS DU JOUEUR"));
    }

    void un_registre_illisible_est_refait_data()
    {
        QTest::addColumn<QString>("sorte");
        for (const char* sorte :
            { "abîmé", "trop grand", "FIFO", "lien vers zéro", "lien en boucle", "sans droits" })
            QTest::newRow(sorte) << QString::fromUtf8(sorte);
    }

    // Whatever stands in place of the record, the start goes on at once, without filling the
    // memory; the record is made again from the copies still equal to their shipped files, so
    // that the next version refreshes them, and what stood there is kept aside.
    void un_registre_illisible_est_refait()
    {
        QFETCH(QString, sorte);
        QTemporaryDir temporaire;
        const QDir cible(temporaire.filePath(QStringLiteral("jeu")));
        QVERIFY(remplir_dossier_de_jeu(source_, cible.path()).reussi);
        const QString registre = cible.filePath(FICHIER_DES_COPIES);
        QVERIFY(QFile::remove(registre));
        const QByteArray c = QFile::encodeName(registre);
        if (sorte == QStringLiteral("abîmé")) {
            ecrire_fichier(registre, "n'importe quoi\n\x01\x02");
        } else if (sorte == QLatin1String("trop grand")) {
            ecrire_fichier(registre, QByteArray(3 << 20, '0'));
        } else if (sorte == QLatin1String("FIFO")) {
            QCOMPARE(::mkfifo(c.constData(), 0600), 0);
        } else if (sorte == QLatin1String("lien en boucle")) {
            QCOMPARE(::symlink(c.constData(), c.constData()), 0);
        } else if (sorte == QLatin1String("sans droits")) {
            if (geteuid() == 0)
                QSKIP("root lit un fichier sans droits.");
            ecrire_fichier(registre, "illisible");
            QVERIFY(QFile::setPermissions(registre, QFileDevice::WriteOwner));
        } else {
            if (geteuid() != 0)
                QSKIP("Un périphérique ne se crée qu'en root.");
            const QByteArray zero = QFile::encodeName(temporaire.filePath(QStringLiteral("zéro")));
            QCOMPARE(::mknod(zero.constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
            QCOMPARE(::symlink(zero.constData(), c.constData()), 0);
        }
        const Remplissage r = remplir_dossier_de_jeu(source_, cible.path());
        QVERIFY2(r.reussi, qPrintable(r.erreur));
        QVERIFY(QFileInfo(registre).isFile() && !QFileInfo(registre).isSymLink());
        const QByteArray refait = lire_fichier(registre);
        for (const QString& nom : noms_livres()) {
            if (nom != QLatin1String("tirvane.ini"))
                QVERIFY2(refait.contains(ligne_du_registre(nom, livre(nom))), refait.constData());
        }
        if (sorte != QStringLiteral("abîmé"))
            QVERIFY(entree_presente(registre + QStringLiteral(".bak")));

        const Remplissage ensuite = remplir_dossier_de_jeu(source_nouvelle_, cible.path());
        QVERIFY2(ensuite.reussi, qPrintable(ensuite.erreur));
        QCOMPARE(tries(ensuite.remplaces),
            (QStringList { QStringLiteral("mots5.dat"), QStringLiteral("mots6.dat") }));
    }

    // A refresh that cannot reach the disk keeps the previous copy whole; the game still
    // starts, the player is told, and the next start tries again.
    void une_mise_a_jour_impossible_garde_la_copie_data()
    {
        QTest::addColumn<QString>("nom");
        Panne::lignes_de_donnees();
    }
    void une_mise_a_jour_impossible_garde_la_copie()
    {
        QFETCH(QString, nom);
        Panne panne(nom);
        QString pourquoi;
        if (!panne.possible(&pourquoi))
            QSKIP(qPrintable(pourquoi));
        const QString cible = panne.dossier();
        QVERIFY(remplir_dossier_de_jeu(source_, cible).reussi);
        const QStringList avant = noms_du_dossier(cible);

        const Remplissage r
            = panne.pendant([&] { return remplir_dossier_de_jeu(source_nouvelle_, cible); });
        QVERIFY2(r.reussi, qPrintable(r.erreur));
        QCOMPARE(r.remplaces, QStringList());
        QVERIFY2(r.avertissement.contains(QStringLiteral("n'a pas pu être mis à jour")),
            qPrintable(r.avertissement));
        // Every file that kept its previous version is named, not only the first.
        for (const char* n : { "« mots5.dat »", "« mots6.dat »" })
            QVERIFY2(r.avertissement.contains(QString::fromUtf8(n)), qPrintable(r.avertissement));
        QStringList apres = noms_du_dossier(cible);
        apres.removeAll(QStringLiteral("remplissage"));
        QCOMPARE(apres, avant);
        for (const QString& n : noms_livres())
            QCOMPARE(lire_fichier(QDir(cible).filePath(n)), livre(n));

        if (nom.startsWith(QLatin1String("taille"))) {
            const Remplissage ensuite = remplir_dossier_de_jeu(source_nouvelle_, cible);
            QCOMPARE(ensuite.avertissement, QString());
            QCOMPARE(tries(ensuite.remplaces),
                (QStringList { QStringLiteral("mots5.dat"), QStringLiteral("mots6.dat") }));
        }
    }

    // From the menu, the same failure shows one "Erreur !" box and the game still starts.
    void une_mise_a_jour_impossible_est_dite_au_demarrage()
    {
        QTemporaryDir temporaire;
        const QDir t(temporaire.path());
        creer_livres_nouveaux(t.filePath(QStringLiteral("système/tirvane")));
        const QString cible = t.filePath(QStringLiteral("données/tirvane"));
        QVERIFY(remplir_dossier_de_jeu(source_, cible).reussi);
        qputenv("XDG_DATA_DIRS", QFile::encodeName(t.filePath(QStringLiteral("système"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(t.filePath(QStringLiteral("données"))));

        FaussesBoites boites;
        bool entre = false;
        {
            const LimiteDeTaille limite(100);
            entre = entrer_dans_le_dossier_de_jeu(
                boites, t.filePath(QStringLiteral("bin")), QStringLiteral("../share/tirvane"));
        }
        const QString courant = QDir::currentPath();
        QDir::setCurrent(depart_);
        QVERIFY(entre);
        QCOMPARE(courant, cible);
        QCOMPARE(boites.messages.size(), 1);
        QCOMPARE(boites.messages[0].titre, TITRE_ERREUR);
        QCOMPARE(boites.messages[0].icone, Icone::Exclamation);
        QVERIFY2(boites.messages[0].texte.contains(QStringLiteral("n'a pas pu être mis à jour")),
            qPrintable(boites.messages[0].texte));
        QCOMPARE(lire_fichier(QDir(cible).filePath(QStringLiteral("mots5.dat"))),
            livre(QStringLiteral("mots5.dat")));
    }

    void un_dossier_impossible_a_creer_est_dit_data()
    {
        QTest::addColumn<QString>("bloque");
        QTest::newRow("un fichier au nom du dossier") << QStringLiteral("tirvane");
        QTest::newRow("un fichier au-dessus") << QStringLiteral("share");
    }
    void un_dossier_impossible_a_creer_est_dit()
    {
        QFETCH(QString, bloque);
        QTemporaryDir temporaire;
        const QString cible = temporaire.filePath(QStringLiteral("share/tirvane"));
        if (bloque == QLatin1String("tirvane"))
            QVERIFY(QDir().mkpath(temporaire.filePath(QStringLiteral("share"))));
        ecrire_fichier(
            temporaire.filePath(bloque == QLatin1String("tirvane") ? QStringLiteral("share/tirvane")
                                                                   : QStringLiteral("share")),
            "pas un dossier");
        const Remplissage r = remplir_dossier_de_jeu(source_, cible);
        QVERIFY(!r.reussi);
        QVERIFY(r.copies.isEmpty());
        QCOMPARE(
            r.erreur, QStringLiteral("Le dossier de jeu « %1 » n'a pas pu être créé.").arg(cible));
    }

    void les_fichiers_livres_se_cherchent_dans_l_ordre_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("relatif");
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("installé, XDG_DATA_DIRS vide")
            << QStringLiteral("/opt/jeu/bin") << QStringLiteral("../share/tirvane") << QString()
            << QStringList { QStringLiteral("/opt/jeu/bin/dossier-de-jeu"),
                   QStringLiteral("/opt/jeu/share/tirvane"),
                   QStringLiteral("/usr/local/share/tirvane"),
                   QStringLiteral("/usr/share/tirvane") };
        // Blanks, quotes and $( ) are parts of names; relative entries do not count.
        QTest::newRow("XDG_DATA_DIRS aux noms étranges")
            << QStringLiteral("/usr/bin") << QStringLiteral("../share/tirvane")
            << QStringLiteral("/mes données/share::relatif/share:/c'$(x)/share/")
            << QStringList { QStringLiteral("/usr/bin/dossier-de-jeu"),
                   QStringLiteral("/usr/share/tirvane"),
                   QStringLiteral("/mes données/share/tirvane"),
                   QStringLiteral("/c'$(x)/share/tirvane") };
        QTest::newRow("préfixe absolu, doublon")
            << QStringLiteral("/usr/games") << QStringLiteral("/usr/share/tirvane")
            << QStringLiteral("/usr/share")
            << QStringList {
                   QStringLiteral("/usr/games/dossier-de-jeu"),
                   QStringLiteral("/usr/share/tirvane"),
               };
    }
    void les_fichiers_livres_se_cherchent_dans_l_ordre()
    {
        QFETCH(QString, programme);
        QFETCH(QString, relatif);
        QFETCH(QString, xdg);
        QFETCH(QStringList, attendus);
        QCOMPARE(dossiers_livres_possibles(programme, relatif, xdg), attendus);
    }

    // The whole start from the menu: environment in, current folder out, or an error box.
    void le_jeu_entre_dans_son_dossier_data()
    {
        QTest::addColumn<QString>("donnees"); // $XDG_DATA_HOME, relative to the test's folder
        QTest::addColumn<QString>("dirs"); // $XDG_DATA_DIRS, likewise
        QTest::addColumn<QString>("dossier_attendu"); // empty: the game must not start
        QTest::addColumn<QString>("message");
        QTest::newRow("livres dans XDG_DATA_DIRS, après un dossier vide")
            << QStringLiteral("chez moi/données") << QStringLiteral("vide:système")
            << QStringLiteral("chez moi/données/tirvane") << QString();
        QTest::newRow("XDG_DATA_HOME relatif : ~/.local/share")
            << QStringLiteral("=relatif") << QStringLiteral("système")
            << QStringLiteral("maison/.local/share/tirvane") << QString();
        QTest::newRow("aucun fichier livré")
            << QStringLiteral("chez moi/données") << QStringLiteral("vide") << QString()
            << QStringLiteral("Les fichiers livrés avec le jeu");
        QTest::newRow("dossier de jeu impossible")
            << QStringLiteral("bloqué") << QStringLiteral("système") << QString()
            << QStringLiteral("n'a pas pu être créé");
    }
    void le_jeu_entre_dans_son_dossier()
    {
        QFETCH(QString, donnees);
        QFETCH(QString, dirs);
        QFETCH(QString, dossier_attendu);
        QFETCH(QString, message);
        QTemporaryDir temporaire;
        const QDir t(temporaire.path());
        creer_livres(t.filePath(QStringLiteral("système/tirvane")));
        QVERIFY(t.mkpath(QStringLiteral("vide/tirvane")));
        QVERIFY(t.mkpath(QStringLiteral("bin")));
        ecrire_fichier(t.filePath(QStringLiteral("bloqué")), "pas un dossier");
        QStringList absolus;
        for (const QString& d : dirs.split(QLatin1Char(':')))
            absolus << t.filePath(d);
        qputenv("XDG_DATA_DIRS", QFile::encodeName(absolus.join(QLatin1Char(':'))));
        qputenv("XDG_DATA_HOME",
            donnees.startsWith(QLatin1Char('=')) ? QFile::encodeName(donnees.mid(1))
                                                 : QFile::encodeName(t.filePath(donnees)));
        const QByteArray maison = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(t.filePath(QStringLiteral("maison"))));

        FaussesBoites boites;
        const bool entre = entrer_dans_le_dossier_de_jeu(
            boites, t.filePath(QStringLiteral("bin")), QStringLiteral("../share/tirvane"));
        const QString courant = QDir::currentPath();
        qputenv("HOME", maison);
        QDir::setCurrent(depart_);

        if (dossier_attendu.isEmpty()) {
            QVERIFY(!entre);
            QCOMPARE(boites.messages.size(), 1);
            QCOMPARE(boites.messages[0].titre, TITRE_ERREUR);
            QCOMPARE(boites.messages[0].icone, Icone::Exclamation);
            QVERIFY2(
                boites.messages[0].texte.contains(message), qPrintable(boites.messages[0].texte));
            QVERIFY(
                boites.messages[0].texte.endsWith(QStringLiteral("Le jeu ne peut pas démarrer.")));
            QCOMPARE(courant, depart_);
        } else {
            QVERIFY(entre);
            QCOMPARE(boites.messages.size(), 0);
            QCOMPARE(courant, t.filePath(dossier_attendu));
            QCOMPARE(tries(noms_du_dossier(courant)), noms_remplis());
        }
    }

    // A folder given on the command line, used as it stands: nothing is copied in.
    void le_jeu_entre_dans_un_dossier_donne_data()
    {
        QTest::addColumn<QString>("nom"); // relative to the test's folder
        QTest::addColumn<bool>("entre");
        QTest::newRow("dossier avec espace") << QStringLiteral("mon jeu") << true;
        QTest::newRow("dossier absent") << QStringLiteral("absent") << false;
        QTest::newRow("fichier") << QStringLiteral("fichier") << false;
    }
    void le_jeu_entre_dans_un_dossier_donne()
    {
        QFETCH(QString, nom);
        QFETCH(bool, entre);
        QTemporaryDir temporaire;
        const QDir t(temporaire.path());
        QVERIFY(t.mkpath(QStringLiteral("mon jeu")));
        ecrire_fichier(t.filePath(QStringLiteral("fichier")), "pas un dossier");
        FaussesBoites boites;
        const bool resultat = entrer_dans_le_dossier(boites, t.filePath(nom));
        const QString courant = QDir::currentPath();
        QDir::setCurrent(depart_);
        QCOMPARE(resultat, entre);
        if (entre) {
            QCOMPARE(courant, t.filePath(nom));
            QCOMPARE(boites.messages.size(), 0);
            QVERIFY(noms_du_dossier(courant).isEmpty());
        } else {
            QCOMPARE(courant, depart_);
            QCOMPARE(boites.messages.size(), 1);
            QCOMPARE(boites.messages[0].titre, TITRE_ERREUR);
            QVERIFY2(boites.messages[0].texte.contains(QDir::toNativeSeparators(t.filePath(nom))),
                qPrintable(boites.messages[0].texte));
        }
    }
};

QTEST_GUILESS_MAIN(TestDossierDeJeu)
#include "test_dossier_de_jeu.moc"
