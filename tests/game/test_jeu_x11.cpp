// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X screen, keys typed while a row is revealed fill the next row once it is over, even
// when the sound player lets them reach the window.
#include "commun/etat.h"
#include "game/jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "words/mots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A player that lets every event run while it plays, keys included, the worst a sound player
// could do; notes the row of each sound.
class SonBloquant : public Son
{
public:
    explicit SonBloquant(const Etat& etat)
        : etat_(etat)
    { }
    QList<int> lignes;
    void jouer(const QString&) override
    {
        lignes << etat_.essai;
        QElapsedTimer duree;
        duree.start();
        while (duree.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

private:
    const Etat& etat_;
};

} // namespace

class TestJeuX11 : public QObject
{
    Q_OBJECT

private slots:
    void les_touches_tapees_pendant_le_devoilement_remplissent_la_ligne_suivante()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QDir::setCurrent(dossier.path());
        QVERIFY(ecrire_liste(5, { QStringLiteral("TABLE"), QStringLiteral("SABLE") }));

        HorlogeQt horloge;
        EvenementsQt evenements;
        FaussesBoites boites;
        FauxCurseur curseur;
        FausseAide aide;
        FausseSortie sortie;
        Etat etat;
        SonBloquant son(etat);
        Services services { horloge, boites, curseur, aide, evenements, sortie, son };
        QWidget menu;
        auto* jeu = new Jeu(etat, services, 5, &menu);
        QVERIFY(jeu->pret());
        jeu->show();
        QVERIFY(QTest::qWaitForWindowExposed(jeu));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                     { QStringLiteral("search"), QStringLiteral("--name"),
                         QStringLiteral("^Tirvane Zeph - 1.02$"), QStringLiteral("windowfocus"),
                         QStringLiteral("--sync") }),
            0);
        QTRY_VERIFY(jeu->Text1[0]->hasFocus());

        // The wrong word, then the right one at once: its keys come during the first reveal.
        const QString autre = etat.mot_cherche == QStringLiteral("TABLE") ? QStringLiteral("sable")
                                                                          : QStringLiteral("table");
        QProcess frappe;
        frappe.start(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                autre + etat.mot_cherche.toLower() });
        QTRY_COMPARE_WITH_TIMEOUT(etat.nb_trouves, qint16(1), 15000);
        QVERIFY(frappe.state() == QProcess::NotRunning || frappe.waitForFinished());
        QCOMPARE(frappe.exitCode(), 0);
        QCOMPARE(son.lignes, QList<int>({ 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 }));
        QCOMPARE(etat.nb_proposes, qint16(1));
        QVERIFY(boites.messages.isEmpty());
        delete jeu;
    }
};

QTEST_MAIN(TestJeuX11)
#include "test_jeu_x11.moc"
