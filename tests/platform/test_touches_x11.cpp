// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X screen, a key typed while the program waits (a scan, a pause) reaches the window
// once the wait is over, with the letter it had when it was typed.
#include "platform/adaptateurs_qt.h"
#include "tests/xdotool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QThread>

class TestTouchesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { roder_les_touches_ajoutees(); }

    void une_touche_attend_la_fin_de_l_attente_data()
    {
        QTest::addColumn<QString>("attente");
        QTest::addColumn<QStringList>("frappe");
        QTest::addColumn<QString>("texte");
        for (const char* attente : { "parcours", "pause" }) {
            QTest::addRow("%s, touche du clavier", attente)
                << attente << QStringList { "key", "a" } << QStringLiteral("a");
            // xdotool types it by a spare key, mapped for the keystroke only.
            QTest::addRow("%s, ligature hors du clavier", attente)
                << attente << QStringList { "type", "--delay", "30", "œ" } << QStringLiteral("œ");
        }
    }

    void une_touche_attend_la_fin_de_l_attente()
    {
        QFETCH(QString, attente);
        QFETCH(QStringList, frappe);
        QFETCH(QString, texte);
        QLineEdit saisie;
        saisie.setWindowTitle(QStringLiteral("saisie-essai"));
        saisie.show();
        QVERIFY(QTest::qWaitForWindowExposed(&saisie));
        QVERIFY(donner_le_focus(saisie.windowTitle()));
        QTRY_VERIFY(saisie.hasFocus());

        // The key reaches the program while it waits, as it would during a scan or a pause.
        QProcess xdotool;
        lancer_xdotool(xdotool, frappe);
        QVERIFY(xdotool.waitForStarted());
        EvenementsQt evenements;
        HorlogeQt horloge;
        QElapsedTimer duree;
        duree.start();
        while (duree.elapsed() < 400) {
            if (attente == QStringLiteral("pause")) {
                horloge.patienter(0.01);
            } else {
                QThread::usleep(1000);
                evenements.traiter();
            }
        }
        QVERIFY(xdotool.state() == QProcess::NotRunning || xdotool.waitForFinished());
        QCOMPARE(xdotool.exitCode(), 0);
        QCOMPARE(saisie.text(), QString());

        attendre_que([&] { return saisie.text() == texte; }, 5000);
        QCOMPARE(saisie.text(), texte);
    }
};

QTEST_MAIN(TestTouchesX11)
#include "test_touches_x11.moc"
