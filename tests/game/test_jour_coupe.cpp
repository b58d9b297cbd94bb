// SPDX-License-Identifier: GPL-3.0-or-later
// Le mot du jour killed at every step of its rows' reveal and of its end, a process of its own
// each time (partie_du_jour): the day opens again as the player saw it go, each row with what it
// ended.
#include "game/grille.h"
#include "game/jeu_du_jour.h"
#include "game/jour.h"
#include "platform/faux.h"
#include "scores/resultats_jour.h"
#include "tests/fichiers.h"
#include "words/mots.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>

namespace {

const QString SUITE = QStringLiteral("suite-du-jour.txt");
// The fake clock's day, 10 January 2027, is day 41: MERLE.
constexpr int JOUR = 41;

QByteArray suite_d_essai()
{
    QByteArray texte = "version=2\npremier_jour=2026-12-01\njours=41\n";
    for (int numero = 1; numero <= 41; ++numero)
        texte += numero == JOUR ? "MERLE BALLON ABRICOT\n" : "TABLE BALLON ABRICOT\n";
    return texte;
}

} // namespace

class TestJourCoupe : public QObject
{
    Q_OBJECT

    // A folder as a day starts in it.
    static std::unique_ptr<QTemporaryDir> dossier_neuf()
    {
        auto dossier = std::make_unique<QTemporaryDir>();
        if (!dossier->isValid() || !QDir::setCurrent(dossier->path()))
            return nullptr;
        ecrire_fichier(SUITE, suite_d_essai());
        if (!ecrire_liste(5, { QStringLiteral("MELON"), QStringLiteral("MARGE") }))
            return nullptr;
        return dossier;
    }

private slots:
    void un_jour_coupe_a_chaque_etape_rouvre_comme_il_etait_data()
    {
        QTest::addColumn<QStringList>("mots");
        QTest::addColumn<bool>("trouve");
        QTest::newRow("trouvé à la 2e ligne") << QStringList { "MELON", "MERLE" } << true;
        QTest::newRow("perdu à la 5e ligne")
            << QStringList { "MELON", "MARGE", "MELON", "MARGE", "MELON" } << false;
    }

    void un_jour_coupe_a_chaque_etape_rouvre_comme_il_etait()
    {
        QFETCH(QStringList, mots);
        QFETCH(bool, trouve);
        const QRegularExpression etape(QStringLiteral("^etape (\\d+) ligne (\\d+)$"));
        std::set<int> lignes_coupees;
        bool fini = false;
        // Far more than the steps of five rows and a lost end: a run that never ends fails.
        constexpr int ETAPES_MAX = 120;
        for (int arret = 1; arret <= ETAPES_MAX && !fini; ++arret) {
            const auto dossier = dossier_neuf();
            QVERIFY(dossier);
            QProcess partie;
            partie.start(QStringLiteral(TIRVANE_PARTIE_DU_JOUR),
                QStringList { QStringLiteral("--dossier"), dossier->path(), QString::number(arret) }
                    + mots);
            QVERIFY2(partie.waitForFinished(60000), qPrintable(QString::number(arret)));
            const QStringList lignes = QString::fromUtf8(partie.readAllStandardOutput())
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY2(!lignes.isEmpty(), partie.readAllStandardError().constData());
            if (partie.exitStatus() == QProcess::NormalExit) {
                // Past its last step, the run goes to its end.
                QCOMPARE(partie.exitCode(), 0);
                QCOMPARE(lignes.last(), QStringLiteral("fin"));
                QCOMPARE(lignes.size(), arret); // its arret - 1 steps, then "fin"
                fini = true;
            } else {
                const auto lue = etape.match(lignes.last());
                QVERIFY2(lue.hasMatch(), qPrintable(lignes.last()));
                QCOMPARE(lue.captured(1).toInt(), arret);
                lignes_coupees.insert(lue.captured(2).toInt());
            }
            // What the file holds: the rows the player saw begin, with what the last ended.
            const int vues
                = fini ? int(mots.size()) : etape.match(lignes.last()).captured(2).toInt() + 1;
            LectureResultatsJour lu = lire_resultats_jour();
            QCOMPARE(lu.etat, EtatFichier::Lu);
            const PageJour& page = page_jour(lu.pages, 5);
            QCOMPARE(page.essais, mots.mid(0, vues));
            const bool derniere = vues == mots.size();
            const EtatDuJour attendu = !derniere ? EtatDuJour::EnCours
                : trouve                         ? EtatDuJour::Trouve
                                                 : EtatDuJour::Perdu;
            QCOMPARE(etat_du_jour(page, JOUR, 5), attendu);

            // Opened again, as the player left it: finished, or at its next row.
            FauxServices faux;
            faux.horloge.date = QDateTime(QDate(2027, 1, 10), QTime(12, 0));
            Etat etat;
            etat.sons_off = -1;
            QWidget menu;
            std::unique_ptr<JeuDuJour> jeu(new JeuDuJour(etat, faux.services, 5, SUITE, &menu));
            QVERIFY(jeu->pret());
            QCOMPARE(jeu->Commande_copier->isHidden(), !derniere);
            QCOMPARE(jeu->Text1[1]->isHidden(), derniere);
            if (derniere) {
                QCOMPARE(jeu->Resultat->text(),
                    trouve ? QStringLiteral("Trouvé en %1 lignes !").arg(mots.size())
                           : QStringLiteral("Perdu : c'était MERLE."));
                QCOMPARE(
                    jeu->resultat(), texte_resultat(JOUR, 5, QStringLiteral("MERLE"), mots, false));
            } else {
                QCOMPARE(etat.essai, qint16(vues));
            }
            // Each row with its letters, a lost day's last one with the solution over it.
            for (int r = 0; r < vues; ++r) {
                const QString ligne = jeu->grille()->texte_ligne(r);
                const bool solution = derniere && !trouve && r == vues - 1;
                QVERIFY2(ligne.contains(solution ? QStringLiteral("Solution : M E R L E")
                                                 : mots[r].mid(1, 1) + QStringLiteral(", Lettre")),
                    qPrintable(ligne));
            }
            QVERIFY(faux.boites.messages.isEmpty());
            QDir::setCurrent(QDir::tempPath());
        }
        QVERIFY(fini);
        // Killed in the middle of every row.
        for (int r = 0; r < mots.size(); ++r)
            QVERIFY2(lignes_coupees.count(r), qPrintable(QString::number(r)));
    }
};

QTEST_MAIN(TestJourCoupe)
#include "test_jour_coupe.moc"
