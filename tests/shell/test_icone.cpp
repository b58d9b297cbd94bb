// SPDX-License-Identifier: GPL-3.0-or-later
// The icon on a 200 % screen: every drawn size is there, and none is shown scaled.
#include "shell/form7.h"
#include "shell/icone.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class TestIcone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The test is started with QT_SCALE_FACTOR=2, as on a screen at 200 %.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    // Asked for a logical size at a scale, the icon gives the drawn picture of that many
    // pixels, not another size scaled to it.
    void chaque_taille_est_la_taille_dessinee_data()
    {
        QTest::addColumn<int>("logique");
        QTest::addColumn<qreal>("echelle");
        for (int taille : TAILLES_ICONE)
            QTest::newRow(qPrintable(QStringLiteral("%1 à 100 %").arg(taille)))
                << taille << qreal(1);
        QTest::newRow("16 à 200 %") << 16 << qreal(2);
        QTest::newRow("24 à 200 %") << 24 << qreal(2);
        QTest::newRow("64 à 200 %") << 64 << qreal(2);
        QTest::newRow("128 à 200 %") << 128 << qreal(2);
    }
    void chaque_taille_est_la_taille_dessinee()
    {
        QFETCH(int, logique);
        QFETCH(qreal, echelle);
        const int pixels = qRound(logique * echelle);
        const QImage dessinee(QStringLiteral(":/images/icones/%1.png").arg(pixels));
        QVERIFY2(!dessinee.isNull(), "taille non dessinée");
        const QPixmap p = icone_du_jeu().pixmap(QSize(logique, logique), echelle);
        QCOMPARE(p.size(), QSize(pixels, pixels));
        QCOMPARE(p.devicePixelRatio(), echelle);
        QImage montree = p.toImage().convertToFormat(QImage::Format_ARGB32);
        montree.setDevicePixelRatio(1);
        QCOMPARE(montree, dessinee.convertToFormat(QImage::Format_ARGB32));
    }

    void la_boite_a_propos_montre_l_icone_en_128_pixels()
    {
        Form7 boite(nullptr);
        const QList<QLabel*> etiquettes = boite.findChildren<QLabel*>();
        const QLabel* icone = nullptr;
        for (const QLabel* e : etiquettes)
            if (!e->pixmap().isNull())
                icone = e;
        QVERIFY(icone);
        QCOMPARE(icone->pixmap().size(), QSize(128, 128));
        QCOMPARE(icone->pixmap().devicePixelRatio(), 2.0);
        QImage montree = icone->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        montree.setDevicePixelRatio(1);
        QCOMPARE(montree,
            QImage(QStringLiteral(":/images/icones/128.png"))
                .convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(TestIcone)
#include "test_icone.moc"
