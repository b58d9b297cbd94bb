// SPDX-License-Identifier: GPL-3.0-or-later
// preferences.ini: written and read back, damaged, missing, saves that cannot reach the disk, and
// two copies of the game that change options in one folder.
#include "commun/sauvegarde.h"
#include "platform/faux.h"
#include "scores/enregistrements_differes.h"
#include "settings/preferences.h"
#include "tests/fichiers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Preferences)

namespace {
int essais_refuses = 0; // tries of a lock held elsewhere
}

// Linked before the C library's, for the game's code of this program: its tries are counted.
extern "C" int flock(int descripteur, int operation)
{
    const int resultat = int(::syscall(SYS_flock, descripteur, operation));
    if (resultat < 0 && errno == EWOULDBLOCK)
        ++essais_refuses;
    return resultat;
}

namespace {

bool& option_de(Etat& etat, const QString& nom)
{
    if (nom == QLatin1String("contraste"))
        return etat.contraste_eleve;
    if (nom == QLatin1String("clavier"))
        return etat.clavier_lettres;
    if (nom == QLatin1String("exactes"))
        return etat.marques_exactes;
    return etat.retaper_mot_invalide;
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;
    FauxServices faux_;

private slots:
    void initTestCase()
    {
        QVERIFY(dossier_.isValid());
        QDir::setCurrent(dossier_.path());
    }

    void init()
    {
        QFile::remove(FICHIER_PREFERENCES);
        faux_.boites.messages.clear();
    }

    void ce_qui_est_ecrit_se_relit_pareil_data()
    {
        QTest::addColumn<bool>("contraste");
        QTest::addColumn<bool>("clavier");
        QTest::newRow("aucune") << false << false;
        QTest::newRow("contraste") << true << false;
        QTest::newRow("clavier") << false << true;
        QTest::newRow("les deux") << true << true;
    }

    void ce_qui_est_ecrit_se_relit_pareil()
    {
        QFETCH(bool, contraste);
        QFETCH(bool, clavier);
        const Preferences ecrites { contraste, clavier };
        // Over the other values, so that each line is seen to be rewritten.
        QVERIFY(ecrire_preferences({ !contraste, !clavier }, faux_.boites));
        QVERIFY(ecrire_preferences(ecrites, faux_.boites));
        QCOMPARE(lire_preferences(), ecrites);
        QVERIFY(faux_.boites.messages.isEmpty());
        // The options' own file only: the configuration file is not written.
        QCOMPARE(noms_du_dossier(), QStringList { FICHIER_PREFERENCES });
        // A player can read and edit it.
        const QByteArray contenu = lire_fichier(FICHIER_PREFERENCES);
        QVERIFY(contenu.contains(QByteArray("contraste_eleve=") + (contraste ? "1" : "0")));
        QVERIFY(contenu.contains(QByteArray("clavier_lettres=") + (clavier ? "1" : "0")));
    }

    // The game window's own option, and the exact marks, are kept beside the other two, each off
    // unless its own line says 1.
    void retaper_et_marques_exactes_se_relisent()
    {
        for (bool active : { true, false }) {
            Preferences ecrites;
            ecrites.retaper_mot_invalide = active;
            ecrites.marques_exactes = !active;
            QVERIFY(ecrire_preferences(ecrites, faux_.boites));
            QCOMPARE(lire_preferences(), ecrites);
            const QByteArray contenu = lire_fichier(FICHIER_PREFERENCES);
            QVERIFY(contenu.contains(QByteArray("retaper_mot_invalide=") + (active ? "1" : "0")));
            QVERIFY(contenu.contains(QByteArray("marques_exactes=") + (active ? "0" : "1")));
        }
        QVERIFY(!analyser_preferences("contraste_eleve=1\n").retaper_mot_invalide);
        QVERIFY(analyser_preferences("retaper_mot_invalide=1\n").retaper_mot_invalide);
        QVERIFY(!analyser_preferences("retaper_mot_invalide=1\n").marques_exactes);
        QVERIFY(analyser_preferences("marques_exactes=1\n").marques_exactes);
    }

    void un_fichier_abime_donne_les_valeurs_par_defaut_de_ce_qu_il_a_perdu_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<Preferences>("lues");
        QTest::newRow("vide") << QByteArray() << Preferences {};
        QTest::newRow("octets quelconques")
            << QByteArray("\x00\xff\xfe=\x01\n=1\n\x80\x81", 10) << Preferences {};
        QTest::newRow("valeur inconnue") << QByteArray("contraste_eleve=oui\nclavier_lettres=1\n")
                                         << Preferences { false, true };
        QTest::newRow("valeur de deux chiffres")
            << QByteArray("contraste_eleve=10\nclavier_lettres=01\n") << Preferences {};
        QTest::newRow("coupé au milieu d'une ligne")
            << QByteArray("contraste_eleve=1\nclavier_lett") << Preferences { true, false };
        QTest::newRow("clé inconnue") << QByteArray("contraste=1\nclavier=1\n") << Preferences {};
        QTest::newRow("en commentaire") << QByteArray("# contraste_eleve=1\n") << Preferences {};
        // What an editor on another system may leave.
        QTest::newRow("CR LF et blancs")
            << QByteArray(" contraste_eleve = 1 \r\n\tclavier_lettres=1\r\n")
            << Preferences { true, true };
        QTest::newRow("CR seuls") << QByteArray("# options\rcontraste_eleve=1\rclavier_lettres=1\r")
                                  << Preferences { true, true };
        QTest::newRow("CR seuls, sans le dernier")
            << QByteArray("clavier_lettres=1\rcontraste_eleve=1") << Preferences { true, true };
        QTest::newRow("marque d'ordre UTF-8") << QByteArray("\xEF\xBB\xBF"
                                                            "clavier_lettres=1\n")
                                              << Preferences { false, true };
    }

    void un_fichier_abime_donne_les_valeurs_par_defaut_de_ce_qu_il_a_perdu()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(Preferences, lues);
        ecrire_fichier(FICHIER_PREFERENCES, contenu);
        QCOMPARE(lire_preferences(), lues);
        // The next write replaces it by a whole file.
        QVERIFY(ecrire_preferences({ true, true }, faux_.boites));
        QCOMPARE(lire_preferences(), (Preferences { true, true }));
    }

    void sans_fichier_lisible_les_valeurs_par_defaut_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("absent") << "absent";
        QTest::newRow("un dossier de ce nom") << "dossier";
        QTest::newRow("illisible") << "illisible";
        QTest::newRow("très gros") << "gros";
    }

    void sans_fichier_lisible_les_valeurs_par_defaut()
    {
        QFETCH(QString, cas);
        if (cas == QStringLiteral("dossier")) {
            QVERIFY(QDir().mkdir(FICHIER_PREFERENCES));
        } else if (cas == QStringLiteral("illisible")) {
            if (geteuid() == 0)
                QSKIP("root lit tous les fichiers");
            ecrire_fichier(FICHIER_PREFERENCES, "contraste_eleve=1\n");
            QFile::setPermissions(FICHIER_PREFERENCES, QFileDevice::WriteOwner);
        } else if (cas == QStringLiteral("gros")) {
            // The options past what is read of a file that is not ours count for nothing.
            ecrire_fichier(FICHIER_PREFERENCES,
                QByteArray(1024 * 1024, '#') + "\ncontraste_eleve=1\nclavier_lettres=1\n");
        }
        QCOMPARE(lire_preferences(), Preferences {});
        QDir().rmdir(FICHIER_PREFERENCES);
    }

    void une_ecriture_qui_n_atteint_pas_le_disque_garde_l_ancien_fichier_data()
    {
        QTest::addColumn<QString>("panne");
        // The file is shorter than the usual limit of 100 bytes: a limit inside it instead.
        for (const char* nom : { "taille 0", "taille 40", "disque plein", "lecture seule" })
            QTest::newRow(nom) << QString::fromLatin1(nom);
    }

    void une_ecriture_qui_n_atteint_pas_le_disque_garde_l_ancien_fichier()
    {
        QFETCH(QString, panne);
        Panne p(panne);
        QString pourquoi;
        if (!p.possible(&pourquoi))
            QSKIP(qPrintable(pourquoi));
        const QString chemin = p.dossier() + QLatin1Char('/') + FICHIER_PREFERENCES;
        QVERIFY(ecrire_preferences({ true, false }, faux_.boites, chemin));
        const QByteArray avant = lire_fichier(chemin);
        const QStringList noms = noms_du_dossier(p.dossier());

        QVERIFY(!p.pendant([&] {
            return ecrire_preferences({ false, true }, faux_.boites, chemin);
        }));
        QCOMPARE(faux_.boites.messages.size(), 1);
        QCOMPARE(faux_.boites.messages[0].texte, MESSAGE_ECRITURE_PREFERENCES);
        QCOMPARE(faux_.boites.messages[0].titre, TITRE_ERREUR);
        QCOMPARE(faux_.boites.messages[0].icone, Icone::Exclamation);
        QCOMPARE(lire_fichier(chemin), avant);
        QStringList apres = noms_du_dossier(p.dossier());
        apres.removeAll(QStringLiteral("remplissage"));
        QCOMPARE(apres, noms);
    }

    void deux_copies_gardent_chacune_leurs_options_data()
    {
        QTest::addColumn<QByteArray>("avant"); // "(absent)": no file
        // What each copy, A or B, does in turn: "A lit" reads the file as the game does at
        // start-up, "B clavier=1" changes an option and saves it.
        QTest::addColumn<QStringList>("etapes");
        QTest::addColumn<Preferences>("apres");
        const QByteArray absent("(absent)");
        const QStringList ensemble { "A lit", "B lit", "A contraste=1", "B clavier=1" };
        QTest::newRow("chacune la sienne") << absent << ensemble << Preferences { true, true };
        QTest::newRow("puis une autre de la première")
            << absent << ensemble + QStringList { "A retaper=1" }
            << Preferences { true, true, true };
        QTest::newRow("la première défait la sienne")
            << absent << ensemble + QStringList { "A contraste=0" } << Preferences { false, true };
        // B turns A's option on and off again: A's next save keeps it off.
        QTest::newRow("la même option, la dernière l'emporte")
            << absent
            << QStringList { "A lit", "B lit", "A contraste=1", "B contraste=1", "B contraste=0",
                   "A clavier=1" }
            << Preferences { false, true };
        // B reads A's option and turns it off; A's next save must not put it back.
        QTest::newRow("une copie lancée après")
            << absent
            << QStringList { "A lit", "A contraste=1", "B lit", "B contraste=0", "A clavier=1" }
            << Preferences { false, true };
        QTest::newRow("la quatrième option de l'une, la troisième de l'autre")
            << absent << ensemble + QStringList { "B exactes=1", "A retaper=1" }
            << Preferences { true, true, true, true };
        QTest::newRow("un fichier d'avant la troisième option")
            << QByteArray("contraste_eleve=1\n")
            << QStringList { "A lit", "B lit", "B retaper=1", "A clavier=1" }
            << Preferences { true, true, true };
        QTest::newRow("un fichier abîmé") << QByteArray("\xff\xfe\x00contraste_eleve=2\n", 21)
                                          << ensemble << Preferences { true, true };
    }

    // Two copies of the game in one folder: each writes only the options it changed, the others
    // stay as the other copy saved them, whichever started first or saves last.
    void deux_copies_gardent_chacune_leurs_options()
    {
        QFETCH(QByteArray, avant);
        QFETCH(QStringList, etapes);
        QFETCH(Preferences, apres);
        if (avant != "(absent)")
            ecrire_fichier(FICHIER_PREFERENCES, avant);
        Etat a, b;
        for (const QString& etape : std::as_const(etapes)) {
            Etat& copie = etape.startsWith(QLatin1Char('A')) ? a : b;
            const QString action = etape.mid(2);
            if (action == QLatin1String("lit")) {
                appliquer_preferences(lire_preferences(), copie);
                continue;
            }
            const QStringList option = action.split(QLatin1Char('='));
            option_de(copie, option[0]) = option[1] == QLatin1String("1");
            QVERIFY(enregistrer_preferences(copie, faux_.boites));
            QVERIFY(!copie.preferences_attendent_le_verrou);
        }
        QCOMPARE(lire_preferences(), apres);
        QVERIFY(faux_.boites.messages.isEmpty());
        // What did not read is kept aside, as the other files' are; nothing else is left.
        QStringList noms = noms_du_dossier();
        noms.removeAll(FICHIER_PREFERENCES + QStringLiteral(".bak"));
        QCOMPARE(noms, QStringList { FICHIER_PREFERENCES });
    }

    // Another copy holds the folder lock past a moment (stopped in the middle of a save): the
    // option's save leaves the file as it is and says nothing, but writes the option changed to
    // one journal entry at once (not one more at each try); the next saves do not wait for the
    // lock again, and the timer of the deferred saves brings it to the file once the lock is
    // free, the entry removed.
    void une_sauvegarde_sans_le_verrou_n_ecrit_rien_et_est_reprise()
    {
        Etat etat;
        EnregistrementsDifferes differes(etat, faux_.boites);
        QVERIFY(ecrire_preferences({ false, true }, faux_.boites));
        appliquer_preferences(lire_preferences(), etat);
        const QByteArray avant = lire_fichier(FICHIER_PREFERENCES);
        {
            const VerrouDossier autre_copie(FICHIER_PREFERENCES);
            QVERIFY(autre_copie.tenu());
            QCOMPARE(etat.attente_du_verrou_ms(), ATTENTE_VERROU_MS);
            etat.contraste_eleve = true;
            QVERIFY(enregistrer_preferences(etat, faux_.boites));
            QVERIFY(etat.preferences_attendent_le_verrou);
            QVERIFY(differes.en_attente());
            QCOMPARE(etat.attente_du_verrou_ms(), 0);
            differes.essayer();
            // Two of the timer's tries meanwhile.
            const int essais = essais_refuses;
            QTRY_VERIFY(essais_refuses >= essais + 2);
            QVERIFY(differes.en_attente());
            QCOMPARE(lire_fichier(FICHIER_PREFERENCES), avant);
            const QStringList noms = noms_du_dossier();
            QCOMPARE(noms.size(), 2);
            QCOMPARE(noms[0], FICHIER_PREFERENCES);
            QVERIFY2(entree_de_journal(FICHIER_PREFERENCES, noms[1]), qPrintable(noms[1]));
            const QByteArray entree = lire_fichier(noms[1]);
            QVERIFY2(entree.endsWith("\ncontraste_eleve 1\nfin\n"), entree.constData());
        }
        QTRY_VERIFY(!differes.en_attente());
        QCOMPARE(noms_du_dossier(), QStringList { FICHIER_PREFERENCES });
        QVERIFY(!etat.preferences_attendent_le_verrou);
        QCOMPARE(lire_preferences(), (Preferences { true, true }));
        QVERIFY(faux_.boites.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
