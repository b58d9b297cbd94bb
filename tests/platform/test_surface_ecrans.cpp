// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface moved between a screen at 100 % and one at 200 %: drawn again, not resized.
#include "platform/surface_dessin.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

using Dessin = std::function<void(SurfaceDessin&)>;
Q_DECLARE_METATYPE(Dessin)

namespace {

QScreen* ecran(qreal rapport)
{
    const auto ecrans = QGuiApplication::screens();
    for (QScreen* e : ecrans)
        if (e->devicePixelRatio() == rapport)
            return e;
    return nullptr;
}

// Shows the surface's window on the screen and paints it there, as a move between screens does.
// The surface is a child, as in the game's window: a window keeps its size in device pixels when
// Qt's scaling moves it to a screen of another ratio, its children their own.
void montrer_sur(SurfaceDessin& surface, QScreen* cible)
{
    QWidget* fenetre = surface.window();
    if (!fenetre->isVisible()) {
        fenetre->setScreen(cible);
        fenetre->move(cible->geometry().topLeft() + QPoint(20, 20));
        fenetre->resize(240, 240);
        fenetre->show();
    }
    fenetre->windowHandle()->setScreen(cible);
    fenetre->move(cible->geometry().topLeft() + QPoint(20, 20));
    surface.grab();
}

QFont police(int pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

} // namespace

class TestSurfaceEcrans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(ecran(1) && ecran(2), "deux écrans attendus, à 100 % et à 200 %");
    }

    void dessins_data()
    {
        QTest::addColumn<Dessin>("dessin");
        QTest::addColumn<QRect>("vide"); // where nothing may show
        QTest::newRow("une grille, des cases redessinées") << Dessin([](SurfaceDessin& s) {
            s.dimensionner(QSize(220, 220));
            for (int i = 0; i < 6; ++i)
                for (int r = 0; r < 6; ++r) {
                    const QRect carre(30 + 30 * i, 30 + 30 * r, 31, 31);
                    s.remplir(carre, Qt::white);
                    s.encadrer(carre, Qt::black);
                }
            for (int fois = 0; fois < 3; ++fois)
                for (int i = 0; i < 6; ++i) {
                    const QRect carre(30 + 30 * i, 30, 31, 31);
                    s.remplir(carre, fois % 2 ? QColor(255, 0, 0) : QColor(255, 255, 0));
                    s.encadrer(carre, Qt::black);
                    s.ecrire_au_milieu(
                        carre, QString(QChar(u'A' + i + fois)), police(20), Qt::black);
                }
        }) << QRect(0, 0, 220, 30);
        QTest::newRow("des couleurs translucides qui se recouvrent") << Dessin(
            [](SurfaceDessin& s) {
                s.dimensionner(QSize(120, 90));
                s.remplir(QRect(5, 5, 60, 40), QColor(0, 0, 255, 120));
                s.remplir(QRect(30, 20, 60, 50), QColor(255, 0, 0, 90));
                s.encadrer(QRect(10, 10, 80, 60), QColor(0, 128, 0, 140));
                s.ecrire_au_milieu(
                    QRect(10, 20, 70, 50), QStringLiteral("Éç"), police(26), QColor(0, 0, 0, 160));
            }) << QRect(95, 0, 25, 90);
        QTest::newRow("réduite puis agrandie") << Dessin([](SurfaceDessin& s) {
            s.dimensionner(QSize(150, 100));
            s.remplir(QRect(10, 10, 130, 80), QColor(0, 200, 0));
            s.ecrire_au_milieu(QRect(80, 30, 70, 50), QStringLiteral("QW"), police(30), Qt::blue);
            s.dimensionner(QSize(100, 100));
            s.encadrer(QRect(0, 0, 100, 100), Qt::black);
            s.dimensionner(QSize(160, 120)); // what lay beyond 100 is lost for good
            s.remplir(QRect(120, 90, 30, 20), QColor(255, 128, 0));
        }) << QRect(100, 0, 60, 90);
        QTest::newRow("des lettres à moitié recouvertes") << Dessin([](SurfaceDessin& s) {
            s.dimensionner(QSize(140, 60));
            s.ecrire_au_milieu(
                QRect(0, 0, 140, 60), QStringLiteral("GAGE"), police(36), QColor(128, 0, 128));
            s.remplir(QRect(0, 0, 40, 60), QColor(200, 200, 255)); // over the G only
            s.remplir(QRect(60, 0, 20, 30), Qt::white); // over a part of a letter
        }) << QRect(125, 0, 15, 8);
    }

    // Drawn on the 200 % screen and moved to the 100 % one, the surface shows what one drawn
    // there shows, pixel for pixel; moved back, what it showed first.
    void dessins()
    {
        QFETCH(Dessin, dessin);
        QFETCH(QRect, vide);
        QWidget fenetre_simple;
        SurfaceDessin simple(&fenetre_simple);
        montrer_sur(simple, ecran(1));
        dessin(simple);
        QCOMPARE(simple.image().devicePixelRatio(), 1.0);
        const QImage partie = simple.image().copy(vide);
        for (int y = 0; y < partie.height(); ++y)
            for (int x = 0; x < partie.width(); ++x)
                QCOMPARE(qAlpha(partie.pixel(x, y)), 0);

        QWidget fenetre_double;
        SurfaceDessin double_(&fenetre_double);
        montrer_sur(double_, ecran(2));
        dessin(double_);
        QCOMPARE(double_.image().devicePixelRatio(), 2.0);
        QCOMPARE(double_.image().size(), simple.image().size() * 2);
        const QImage a_200 = double_.image();
        // A 1x picture blown up would not be worth the move: the 2x one has its own edges.
        QVERIFY(a_200 != simple.image().scaled(a_200.size()));

        montrer_sur(double_, ecran(1));
        QCOMPARE(double_.devicePixelRatioF(), 1.0);
        QCOMPARE(double_.image(), simple.image());
        QCOMPARE(double_.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            simple.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));

        montrer_sur(double_, ecran(2));
        QCOMPARE(double_.image(), a_200);
    }
};

QTEST_MAIN(TestSurfaceEcrans)
#include "test_surface_ecrans.moc"
