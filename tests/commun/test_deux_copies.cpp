// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game at once in one play folder: started, playing and saving together.
#include "commun/dossier_de_jeu.h"
#include "commun/etat.h"
#include "commun/sauvegarde.h"
#include "platform/faux.h"
#include "scores/enregistrements_differes.h"
#include "scores/records.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"
#include "settings/preferences.h"
#include "tests/fichiers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Copie
{
    QString nom;
    int graine;
    std::unique_ptr<QProcess> processus;
};

// Both started before either is waited for, so that they run at the same time.
void lancer_ensemble(std::array<Copie, 2>& copies, const QString& dossier,
    const std::function<QStringList(const Copie&)>& arguments)
{
    for (Copie& c : copies) {
        c.processus = std::make_unique<QProcess>();
        c.processus->setWorkingDirectory(dossier);
        c.processus->setProcessChannelMode(QProcess::SeparateChannels);
        c.processus->start(QStringLiteral(TIRVANE_COPIE_DU_JEU), arguments(c));
    }
    for (Copie& c : copies) {
        QVERIFY2(c.processus->waitForFinished(120000), qPrintable(c.nom));
        QVERIFY2(c.processus->exitStatus() == QProcess::NormalExit, qPrintable(c.nom));
        QVERIFY2(c.processus->exitCode() == 0,
            qPrintable(c.nom + QStringLiteral(" : ") + c.processus->readAllStandardError()));
    }
}

// A copy started with "copie", whose lines are read as they come.
struct CopieSuivie
{
    explicit CopieSuivie(const QString& n)
        : nom(n)
    { }
    QString nom;
    std::unique_ptr<QProcess> processus = std::make_unique<QProcess>();
    QList<QByteArray> lignes;

    void lancer(const QString& dossier, const QStringList& arguments)
    {
        processus->setWorkingDirectory(dossier);
        processus->start(QStringLiteral(TIRVANE_COPIE_DU_JEU), arguments);
    }
    // Waits until a line that starts with `debut` came, up to `ms`.
    bool attendre_ligne(const QByteArray& debut, int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            while (processus->canReadLine())
                lignes << processus->readLine().trimmed();
            for (const QByteArray& l : std::as_const(lignes))
                if (l.startsWith(debut))
                    return true;
            if (t.elapsed() > ms || processus->state() == QProcess::NotRunning)
                return false;
            processus->waitForReadyRead(100);
        }
    }
    // The lines of the games played, one a game.
    QList<QList<QByteArray>> parties() const
    {
        QList<QList<QByteArray>> p;
        for (const QByteArray& l : lignes) {
            const QList<QByteArray> champs = l.split(' ');
            if (champs.size() == 5 && l[0] >= '0' && l[0] <= '9')
                p << champs;
        }
        return p;
    }
    ~CopieSuivie()
    {
        if (processus->state() != QProcess::NotRunning) {
            ::kill(pid_t(processus->processId()), SIGCONT);
            processus->kill();
            processus->waitForFinished(5000);
        }
    }
};

// Whether another process holds the folder lock of the saves.
bool verrou_tenu_ailleurs(const QString& dossier)
{
    const int d = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY);
    if (d < 0)
        return false;
    const bool tenu = ::flock(d, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(d);
    return tenu;
}

bool arrete(qint64 pid)
{
    QFile etat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!etat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texte = etat.readAll();
    const qsizetype fin = texte.lastIndexOf(')');
    return fin > 0 && texte.mid(fin + 2, 1) == "T";
}

// What the shared files are, to the inode: a copy that writes nothing leaves it all.
QString empreinte_des_fichiers(const QString& dossier)
{
    QString e = noms_du_dossier(dossier).join(QLatin1Char(' '));
    for (const QString& nom :
        { FICHIER_CONFIGURATION, FICHIER_STATISTIQUES, FICHIER_PREFERENCES }) {
        const QString chemin = QDir(dossier).filePath(nom);
        struct stat s;
        if (::stat(QFile::encodeName(chemin).constData(), &s) == 0)
            e += QStringLiteral(" %1:%2:").arg(nom).arg(s.st_ino);
        e += QString::fromLatin1(
            QCryptographicHash::hash(lire_fichier(chemin), QCryptographicHash::Sha256).toHex());
    }
    return e;
}

} // namespace

class TestDeuxCopies : public QObject
{
    Q_OBJECT

private slots:
    void deux_copies_qui_jouent_ne_perdent_ni_record_ni_compte_data()
    {
        QTest::addColumn<int>("parties");
        QTest::newRow("30 parties chacune") << 30;
        QTest::newRow("encore") << 30;
        QTest::newRow("une de plus") << 31;
    }

    // Each copy plays games of "Le sans faute" and enters each result; whatever either saved
    // counts: every game and word in the statistics, the best result at rank 1.
    void deux_copies_qui_jouent_ne_perdent_ni_record_ni_compte()
    {
        QFETCH(int, parties);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QDir::setCurrent(dossier.path());
        FauxServices faux;
        Etat depart;
        remettre_a_zero(depart);
        QVERIFY(ecrire_configuration(depart, couleurs_en_usage(depart), faux.boites));
        QVERIFY(lire_configuration(depart, faux.boites).reussie); // as the file gives it back

        std::array<Copie, 2> copies { Copie { QStringLiteral("Anne"), 1, nullptr },
            Copie { QStringLiteral("Bruno"), 2, nullptr } };
        lancer_ensemble(copies, dossier.path(), [&](const Copie& c) {
            return QStringList { QStringLiteral("jouer"), c.nom, QString::number(parties),
                QString::number(c.graine) };
        });
        if (QTest::currentTestFailed())
            return;

        // What the copies played, from their own lines.
        qint64 trouves = 0;
        std::array<qint64, 7> par_ligne {};
        QMap<qint64, QString> resultats; // score: whose (the scores differ between copies)
        for (const Copie& c : copies) {
            const QList<QByteArray> lignes
                = c.processus->readAllStandardOutput().trimmed().split('\n');
            QCOMPARE(lignes.size(), parties);
            for (const QByteArray& ligne : lignes) {
                const QList<QByteArray> champs = ligne.split(' ');
                QCOMPARE(champs.size(), 3);
                resultats.insert(champs[0].toLongLong(), c.nom);
                for (const QByteArray& rang : champs[1].split(',')) {
                    if (rang.isEmpty())
                        continue;
                    ++trouves;
                    ++par_ligne[std::size_t(rang.toInt() - 1)];
                }
                QCOMPARE(champs[2], QByteArray("0")); // no error box
            }
        }

        const LectureStatistiques lu = lire_statistiques();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        const PageStatistiques& page
            = page_statistiques(const_cast<PagesStatistiques&>(lu.statistiques), true, 5);
        QCOMPARE(page.parties, qint64(2 * parties));
        QCOMPARE(page.trouves, trouves);
        QCOMPARE(page.perdus, qint64(2 * parties));
        QCOMPARE(page.par_ligne, par_ligne);
        for (int i = 0; i < 6; ++i) {
            if (i != indice_page(true, 5))
                QCOMPARE(lu.statistiques[std::size_t(i)], PageStatistiques {});
        }

        Etat relu;
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        const TableRecords& table = relu.records_faute5;
        const qint64 meilleur = resultats.lastKey();
        QCOMPARE(valeur_points(table[0].points), double(meilleur));
        QCOMPARE(table[0].nom, resultats.value(meilleur));
        // Every rank holds a result of this run, under the name of the copy that played it, or
        // one of the records from before that no result pushed out; best first.
        for (std::size_t r = 0; r < 3; ++r) {
            const qint64 points = qint64(valeur_points(table[r].points));
            if (resultats.contains(points))
                QCOMPARE(table[r].nom, resultats.value(points));
            else
                QVERIFY(
                    std::find(depart.records_faute5.begin(), depart.records_faute5.end(), table[r])
                    != depart.records_faute5.end());
            if (r > 0)
                QVERIFY(valeur_points(table[r - 1].points) >= valeur_points(table[r].points));
        }
        // The other tables are as they were.
        for (std::size_t t = 0; t < 6; ++t) {
            if (relu.tables_en_ordre()[t] != &relu.records_faute5)
                QCOMPARE(*relu.tables_en_ordre()[t], *depart.tables_en_ordre()[t]);
        }
    }

    // A first launch of two copies at once: each finds the other's copies half written, and
    // both start.
    void deux_premiers_lancements_ensemble_demarrent_tous_les_deux()
    {
        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        const QString source = racine.filePath(QStringLiteral("livres"));
        QVERIFY(QDir().mkpath(source));
        const QMap<QString, QByteArray> livres = {
            { QStringLiteral("mots5.dat"), QByteArray(4 << 20, 'a') },
            { QStringLiteral("mots6.dat"), QByteArray(2 << 20, 'b') },
            { QStringLiteral("rouge.son"), QByteArray(300, 'c') },
        };
        for (auto i = livres.begin(); i != livres.end(); ++i)
            ecrire_fichier(QDir(source).filePath(i.key()), i.value());

        for (int fois = 0; fois < 12; ++fois) {
            const QString cible = racine.filePath(QStringLiteral("jeu%1").arg(fois));
            std::array<Copie, 2> copies { Copie { QStringLiteral("première"), 0, nullptr },
                Copie { QStringLiteral("seconde"), 0, nullptr } };
            lancer_ensemble(copies, racine.path(), [&](const Copie&) {
                return QStringList { QStringLiteral("remplir"), source, cible };
            });
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(noms_du_dossier(cible), QStringList { FICHIER_DES_COPIES } + livres.keys());
            // Whichever copy wrote the record last, it names every copy, so that an update
            // still knows them as untouched.
            const QByteArray copies_notees = lire_fichier(QDir(cible).filePath(FICHIER_DES_COPIES));
            for (auto i = livres.begin(); i != livres.end(); ++i) {
                QCOMPARE(lire_fichier(QDir(cible).filePath(i.key())), i.value());
                const QByteArray ligne
                    = QCryptographicHash::hash(i.value(), QCryptographicHash::Sha256).toHex() + "  "
                    + i.key().toUtf8() + "\n";
                QVERIFY2(copies_notees.contains(ligne), copies_notees.constData());
            }
        }
    }

    void une_copie_arretee_sous_le_verrou_ne_fait_rien_perdre_data()
    {
        QTest::addColumn<bool>("fermee_pendant_l_arret");
        QTest::newRow("l'autre fermée après la reprise") << false;
        QTest::newRow("l'autre fermée pendant l'arrêt") << true;
    }

    // One copy is stopped (as by a debugger, or a laptop suspended) while it holds the lock of
    // the folder. The other plays on at its usual pace, writes nothing while the lock is held,
    // and when closed during the stop tells where its result waits; once both have saved,
    // every game, word, record and setting of both is in the files.
    void une_copie_arretee_sous_le_verrou_ne_fait_rien_perdre()
    {
        QFETCH(bool, fermee_pendant_l_arret);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QDir::setCurrent(dossier.path());
        FauxServices faux;
        Etat depart;
        remettre_a_zero(depart);
        depart.son_rouge = QStringLiteral("rouge.son");
        depart.son_jaune = QStringLiteral("jaune.son");
        depart.son_vide = QStringLiteral("rien.son");
        QVERIFY(ecrire_configuration(depart, couleurs_en_usage(depart), faux.boites));
        QVERIFY(lire_configuration(depart, faux.boites).reussie);

        // Anne changes the screen colour and the high contrast at each game, Bruno the empty
        // square's sound, the switch and the letter keyboard: each setting is one copy's alone.
        CopieSuivie anne(QStringLiteral("Anne")), bruno(QStringLiteral("Bruno"));
        anne.lancer(dossier.path(),
            { QStringLiteral("copie"), anne.nom, QStringLiteral("1"),
                QStringLiteral("couleur,contraste"), QStringLiteral("0") });
        QVERIFY(anne.attendre_ligne("3"));
        // Stopped at random moments until one falls while it holds the lock.
        const qint64 pid = anne.processus->processId();
        bool sous_le_verrou = false;
        for (int essai = 0; essai < 20000 && !sous_le_verrou; ++essai) {
            QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
            while (!arrete(pid))
                QThread::usleep(50);
            sous_le_verrou = verrou_tenu_ailleurs(dossier.path());
            if (!sous_le_verrou) {
                ::kill(pid_t(pid), SIGCONT);
                QThread::usleep(QRandomGenerator::global()->bounded(3000));
            }
        }
        QVERIFY(sous_le_verrou);
        const QString pendant_l_arret = empreinte_des_fichiers(dossier.path());

        bruno.lancer(dossier.path(),
            { QStringLiteral("copie"), bruno.nom, QStringLiteral("2"),
                QStringLiteral("sons,clavier"), QStringLiteral("12") });
        QVERIFY2(bruno.attendre_ligne("fini"), bruno.lignes.join('\n').constData());
        QCOMPARE(bruno.parties().size(), 12);
        for (const QList<QByteArray>& partie : bruno.parties()) {
            QCOMPARE(partie[2], QByteArray("0")); // no box
            // A moment at most, never the seconds of a wait for the stopped copy.
            QVERIFY2(partie[3].toInt() < 1000, partie[3].constData());
        }
        QVERIFY(verrou_tenu_ailleurs(dossier.path()));
        QCOMPARE(empreinte_des_fichiers(dossier.path()), pendant_l_arret);

        if (fermee_pendant_l_arret) {
            bruno.processus->write("fermer\n");
            QVERIFY(bruno.attendre_ligne("message"));
            // Where it waits, in what, and that this program must not be stopped.
            QString attendu = QStringLiteral("message ")
                + message_enregistrement_en_attente(dossier.path(), bruno.processus->processId());
            attendu.replace(QLatin1Char('\n'), QLatin1Char(' '));
            QCOMPARE(QString::fromUtf8(bruno.lignes.last()), attendu);
            QThread::msleep(300);
            QCOMPARE(bruno.processus->state(), QProcess::Running);
            QCOMPARE(empreinte_des_fichiers(dossier.path()), pendant_l_arret);
        }
        // Closed as it resumes: a copy that saved again and again would keep the lock from the
        // other's tries, which a player's games leave free almost all the time.
        anne.processus->write("fermer\n");
        QVERIFY(anne.processus->waitForBytesWritten());
        QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        if (!fermee_pendant_l_arret)
            bruno.processus->write("fermer\n");
        QVERIFY(bruno.attendre_ligne("enregistre"));
        QVERIFY(anne.attendre_ligne("enregistre"));
        for (CopieSuivie* c : { &anne, &bruno }) {
            QVERIFY(c->processus->waitForFinished(10000));
            QCOMPARE(c->processus->exitCode(), 0);
        }

        qint64 parties = 0, trouves = 0;
        std::array<qint64, 7> par_ligne {};
        QMap<qint64, QString> resultats;
        for (CopieSuivie* c : { &anne, &bruno }) {
            for (const QList<QByteArray>& partie : c->parties()) {
                ++parties;
                resultats.insert(partie[0].toLongLong(), c->nom);
                for (const QByteArray& rang : partie[1].split(',')) {
                    if (rang.isEmpty() || rang == "-")
                        continue;
                    ++trouves;
                    ++par_ligne[std::size_t(rang.toInt() - 1)];
                }
            }
        }
        const LectureStatistiques lu = lire_statistiques();
        QCOMPARE(int(lu.etat), int(EtatFichier::Lu));
        const PageStatistiques& page = lu.statistiques[std::size_t(indice_page(true, 5))];
        QCOMPARE(page.parties, parties);
        QCOMPARE(page.perdus, parties);
        QCOMPARE(page.trouves, trouves);
        QCOMPARE(page.par_ligne, par_ligne);

        Etat relu;
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        const qint64 meilleur = resultats.lastKey();
        QCOMPARE(valeur_points(relu.records_faute5[0].points), double(meilleur));
        QCOMPARE(relu.records_faute5[0].nom, resultats.value(meilleur));
        // The last setting of each copy, whichever saved last.
        const QList<QByteArray> d_anne = anne.parties().last()[4].split(';');
        const QList<QByteArray> de_bruno = bruno.parties().last()[4].split(';');
        QCOMPARE(QByteArray::number(relu.couleur_ecran), d_anne[0]);
        QCOMPARE((relu.son_vide + QLatin1Char(',') + QString::number(relu.sons_off)).toUtf8(),
            de_bruno[0]);
        QCOMPARE(relu.son_rouge, depart.son_rouge);
        QCOMPARE(relu.couleur_texte, depart.couleur_texte);
        const Preferences options = lire_preferences();
        QCOMPARE(QByteArray::number(int(options.contraste_eleve)), d_anne[1]);
        QCOMPARE(QByteArray::number(int(options.clavier_lettres)), de_bruno[1]);
        QCOMPARE(de_bruno[1], QByteArray("1")); // on at the end, unlike what Anne read
        QVERIFY(!options.retaper_mot_invalide);
    }

    void le_message_de_fin_nomme_le_dossier_tel_quel_data()
    {
        QTest::addColumn<QString>("dossier");
        QTest::newRow("simple") << QStringLiteral("/home/anne/.local/share/tirvane");
        QTest::newRow("accents et blancs") << QStringLiteral("/home/anne/Mes jeux/Été");
        // What the message's own placeholders look like must stay as the folder is named.
        QTest::newRow("%2 dans le nom") << QStringLiteral("/tmp/a%2b");
        QTest::newRow("%1 dans le nom") << QStringLiteral("/tmp/%1");
    }

    // The box at the end names the folder and this process, and tells the player not to stop
    // it.
    void le_message_de_fin_nomme_le_dossier_tel_quel()
    {
        QFETCH(QString, dossier);
        const QString message = message_enregistrement_en_attente(dossier, 4242);
        QVERIFY2(message.contains(QStringLiteral("«\u00a0") + dossier + QStringLiteral("\u00a0»")),
            qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("(processus 4242)")));
        QCOMPARE(message.count(QStringLiteral("4242")), 1);
        QVERIFY(message.contains(QStringLiteral("n'arrêtez pas ce programme")));
    }

    // Another copy's clean-up of leftovers, run again and again while this copy saves, never
    // takes the temporary file of a living save, up to its rename: every save succeeds.
    void un_nettoyage_ne_prend_jamais_le_temporaire_d_une_sauvegarde()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QProcess sauveur;
        sauveur.setWorkingDirectory(dossier.path());
        sauveur.start(QStringLiteral(TIRVANE_COPIE_DU_JEU),
            { QStringLiteral("sauver"), QStringLiteral("1500") });
        QVERIFY(sauveur.waitForStarted());
        while (!sauveur.waitForFinished(0))
            enlever_restes_de_sauvegarde(dossier.path(), FICHIER_CONFIGURATION);
        QCOMPARE(sauveur.exitStatus(), QProcess::NormalExit);
        QVERIFY2(sauveur.exitCode() == 0, sauveur.readAllStandardError().constData());
    }

    // Saves of tirvane.ini by both copies at once: none fails, none leaves a stray file.
    void deux_copies_qui_sauvent_ensemble_reussissent_chaque_sauvegarde()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        std::array<Copie, 2> copies { Copie { QStringLiteral("première"), 0, nullptr },
            Copie { QStringLiteral("seconde"), 0, nullptr } };
        lancer_ensemble(copies, dossier.path(), [](const Copie&) {
            return QStringList { QStringLiteral("sauver"), QStringLiteral("2000") };
        });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(noms_du_dossier(dossier.path()), QStringList { FICHIER_CONFIGURATION });
        QDir::setCurrent(dossier.path());
        FauxServices faux;
        Etat relu;
        QVERIFY(lire_configuration(relu, faux.boites).reussie);
        QCOMPARE(relu.couleur_ecran, 1999);
    }
};

QTEST_GUILESS_MAIN(TestDeuxCopies)
#include "test_deux_copies.moc"
