// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told as Tab, Shift+Tab, the arrows and Enter go through the help's
// links: the accessibility events themselves, in their order, with Qt's bridge to AT-SPI
// running (it sends nothing otherwise) on the session bus the test is started in.
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "tests/fichiers.h"
#include "tests/platform/aide_aux_liens.h"

#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

QStringList entendus;

// Only what Orca acts on here: a focus given, a caret moved.
void noter(QAccessibleEvent* evenement)
{
    QAccessibleInterface* objet = evenement->accessibleInterface();
    if (!objet)
        return;
    if (evenement->type() == QAccessible::Focus && objet->role() == QAccessible::Link)
        entendus << QStringLiteral("lien ") + objet->text(QAccessible::Name);
    else if (evenement->type() == QAccessible::Focus && objet->textInterface())
        entendus << QStringLiteral("texte");
    else if (evenement->type() == QAccessible::TextCaretMoved)
        entendus << QStringLiteral("caret");
}

} // namespace

class TestAideX11 : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;

private slots:
    void initTestCase()
    {
        QDir::setCurrent(dossier_.path());
        // The bridge starts once the accessibility bus is up, which a screen reader (here the
        // test) asks for.
        QAccessible::isActive();
        QCOMPARE(QProcess::execute(QStringLiteral("dbus-send"),
                     { QStringLiteral("--session"), QStringLiteral("--dest=org.a11y.Bus"),
                         QStringLiteral("--print-reply"), QStringLiteral("/org/a11y/bus"),
                         QStringLiteral("org.a11y.Bus.GetAddress") }),
            0);
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessible::installUpdateHandler(noter);
        ecrire_fichier(QStringLiteral("tirvzeph.hlp"), aide_aux_liens("Aide aux liens"));
    }

    // The link reached is told as the focus, once; the text gets it back when the caret leaves
    // the link, a while after the caret's event, so that Orca reads the line once (Orca 51,
    // given both at once, read it for each); Enter gives it back before the caret moves to the
    // title, whose line Orca then reads.
    void le_lecteur_suit_les_liens_data()
    {
        QTest::addColumn<QList<int>>("touches");
        QTest::addColumn<QStringList>("apres_la_derniere");
        QTest::addColumn<QString>("paragraphe"); // the caret's, where Enter takes it
        const QString premier = QStringLiteral("lien ") + PREMIER_LIEN;
        const QString second = QStringLiteral("lien ") + SECOND_LIEN;
        const QString texte = QStringLiteral("texte"), caret = QStringLiteral("caret");
        QTest::newRow("Tab") << QList<int> { Qt::Key_Tab } << QStringList { premier } << QString();
        QTest::newRow("Tab, Tab") << QList<int> { Qt::Key_Tab, Qt::Key_Tab }
                                  << QStringList { second } << QString();
        QTest::newRow("Maj+Tab") << QList<int> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab }
                                 << QStringList { premier } << QString();
        // Past the last link, or before the first, Qt selects none: the text has the focus.
        QTest::newRow("Tab après le dernier lien") << QList<int> { Qt::Key_Tab, Qt::Key_Tab,
            Qt::Key_Tab } << QStringList { texte } << QString();
        QTest::newRow("Tab reprend au premier lien")
            << QList<int> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab }
            << QStringList { premier } << QString();
        QTest::newRow("Maj+Tab avant le premier lien")
            << QList<int> { Qt::Key_Tab, Qt::Key_Backtab } << QStringList { texte } << QString();
        QTest::newRow("la flèche quitte le lien") << QList<int> { Qt::Key_Tab, Qt::Key_Down }
                                                  << QStringList { caret, texte } << QString();
        QTest::newRow("Entrée") << QList<int> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return }
                                << QStringList { texte, caret } << QStringLiteral("Deux");
        QTest::newRow("la flèche après Entrée")
            << QList<int> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Down }
            << QStringList { caret } << QString();
        // A link to an anchor the page lacks leaves the caret, and the focus, on the link.
        QTest::newRow("Entrée vers une ancre absente")
            << QList<int> { Qt::Key_Tab, Qt::Key_Return } << QStringList {}
            << QStringLiteral("Sommaire : Premier lien - Le second lien");
        QTest::newRow("la flèche hors des liens")
            << QList<int> { Qt::Key_Down } << QStringList { caret } << QString();
    }

    void le_lecteur_suit_les_liens()
    {
        QFETCH(QList<int>, touches);
        QFETCH(QStringList, apres_la_derniere);
        QFETCH(QString, paragraphe);
        QWidget proprietaire;
        FaussesBoites boites;
        AideQt aide(boites);
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        QTextBrowser* v = proprietaire.findChild<QTextBrowser*>();
        QVERIFY(v);
        // With a reader listening, it shows once the reader has read the key that opens it.
        QTRY_VERIFY(v->window()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(v->window()));
        for (int touche : touches) {
            entendus.clear();
            QTest::keyClick(v, Qt::Key(touche));
            // What is told once the key is handled comes from a zero timer, run here.
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(entendus, apres_la_derniere, 10000);
        // Nothing more, the focus given back a while after the caret included.
        QTest::qWait(500);
        QCOMPARE(entendus, apres_la_derniere);
        if (!paragraphe.isNull())
            QCOMPARE(v->textCursor().block().text(), paragraphe);
        v->window()->close();
    }
};

QTEST_MAIN(TestAideX11)
#include "test_aide_x11.moc"
