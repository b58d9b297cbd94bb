// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X screen, a key typed while a scan lets events run waits until the scan is over.
#include "platform/adaptateurs_qt.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QThread>

class TestTouchesX11 : public QObject
{
    Q_OBJECT

private slots:
    void une_touche_attend_la_fin_du_parcours()
    {
        QLineEdit saisie;
        saisie.setWindowTitle(QStringLiteral("saisie-essai"));
        saisie.show();
        QVERIFY(QTest::qWaitForWindowExposed(&saisie));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                     { QStringLiteral("search"), QStringLiteral("--name"),
                         QStringLiteral("^saisie-essai$"), QStringLiteral("windowfocus"),
                         QStringLiteral("--sync") }),
            0);
        QTRY_VERIFY(saisie.hasFocus());

        // The key reaches the program while it is busy, as it would during a scan.
        QCOMPARE(QProcess::execute(
                     QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("a") }),
            0);
        QThread::msleep(300);

        EvenementsQt evenements;
        for (int i = 0; i < 5; ++i)
            evenements.traiter();
        QCOMPARE(saisie.text(), QString());

        QTRY_COMPARE(saisie.text(), QStringLiteral("a"));
    }
};

QTEST_MAIN(TestTouchesX11)
#include "test_touches_x11.moc"
