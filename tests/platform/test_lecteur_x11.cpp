// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, with Qt's bridge to AT-SPI running (it sends nothing otherwise)
// on the session bus the test is started in: the phrases a window says (AnnoncesQt), each once,
// from the window the player is in; the role of a window, which its first event already fixes;
// the boxes that wait for the reader to read the key that opens or closes them, and their text.
#include "platform/adaptateurs_qt.h"
#include "platform/annonces_qt.h"
#include "platform/entrees_tenues.h"
#include "platform/lecteur_attendu.h"
#include "platform/parties_accessibles.h"
#include "shell/form7.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

struct Dite
{
    QString texte;
    QWidget* fenetre; // the window of the object that says it
};

QList<Dite> dites;

QWidget* fenetre_de(QAccessibleInterface* objet)
{
    auto* widget = qobject_cast<QWidget*>(objet->object());
    return widget ? widget->window() : nullptr;
}

// What Orca says as a phrase: Qt's announcement (Qt 6.8 on), a notification that shows, with its
// name. Both are noted on every Qt: a phrase told both ways would be heard twice.
void noter(QAccessibleEvent* evenement)
{
    QAccessibleInterface* objet = evenement->accessibleInterface();
    if (!objet)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (evenement->type() == QAccessible::Announcement)
        dites << Dite { static_cast<QAccessibleAnnouncementEvent*>(evenement)->message(),
            fenetre_de(objet) };
#endif
    if (evenement->type() == QAccessible::ObjectShow && objet->role() == QAccessible::Notification)
        dites << Dite { objet->text(QAccessible::Name), fenetre_de(objet) };
}

QStringList textes()
{
    QStringList t;
    for (const Dite& d : std::as_const(dites))
        t << d.texte;
    return t;
}

// A dialog with a text, shown and active, as the score windows are.
void ouvrir(QWidget& fenetre)
{
    donner_role(&fenetre, QAccessible::Dialog);
    new QLabel(QStringLiteral("Nombre de mots Trouvés 1"), &fenetre);
    fenetre.resize(200, 100);
    fenetre.show();
    fenetre.activateWindow();
}

} // namespace

class TestLecteurX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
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
    }

    void init() { dites.clear(); }

    // Phrases said one after the other, before the reader had time to speak, are told as one;
    // a later phrase is told alone. Nothing is told twice: a repeat would come before it.
    void les_phrases_se_disent_une_fois_ensemble()
    {
        QWidget fenetre;
        ouvrir(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        AnnoncesQt annonces;
        annonces.annoncer(&fenetre, QStringLiteral("Ligne 1, T absente, A B L E bien placées."));
        annonces.annoncer(&fenetre, QStringLiteral("Mot perdu, la solution était S A B L E."));
        QTRY_COMPARE(dites.size(), 1);
        annonces.annoncer(&fenetre, QStringLiteral("Mot suivant, T en 1re position."));
        QTRY_COMPARE(dites.size(), 2);
        QCOMPARE(textes(),
            QStringList({ QStringLiteral("Ligne 1, T absente, A B L E bien placées. Mot perdu, la "
                                         "solution était S A B L E."),
                QStringLiteral("Mot suivant, T en 1re position.") }));
        QCOMPARE(dites[0].fenetre, &fenetre);
        QCOMPARE(dites[1].fenetre, &fenetre);
    }

    // The name asked over a score window says the window's phrase: a reader cuts its speech when
    // the active window changes, and would cut one said by the window under it.
    void la_boite_ouverte_dessus_dit_la_phrase()
    {
        QWidget fenetre;
        ouvrir(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QDialog boite(&fenetre);
        boite.setWindowModality(Qt::ApplicationModal);
        boite.show();
        boite.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&boite));
        AnnoncesQt annonces;
        annonces.annoncer(&fenetre, QStringLiteral("Ligne 5, mot trouvé !"));
        QTRY_COMPARE(dites.size(), 1);
        QCOMPARE(dites[0].texte, QStringLiteral("Ligne 5, mot trouvé !"));
        QCOMPARE(dites[0].fenetre, &boite);
    }

    // A phrase of a window that another one, not modal, covers waits for its window to be
    // active again, then is told once.
    void la_phrase_attend_sa_fenetre()
    {
        QWidget fenetre;
        ouvrir(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QWidget autre;
        ouvrir(autre);
        QVERIFY(QTest::qWaitForWindowActive(&autre));
        AnnoncesQt annonces;
        annonces.annoncer(&fenetre, QStringLiteral("Ligne 2, mot trouvé !"));
        // Said after it, told first: the first one's wait has ended without a word.
        annonces.annoncer(&autre, QStringLiteral("Résultat copié."));
        QTRY_COMPARE(dites.size(), 1);
        QCOMPARE(dites[0].texte, QStringLiteral("Résultat copié."));
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QTRY_COMPARE(dites.size(), 2);
        QCOMPARE(dites[1].texte, QStringLiteral("Ligne 2, mot trouvé !"));
        QCOMPARE(dites[1].fenetre, &fenetre);
    }

    // The about box reads as a dialog, whose text a reader says as it opens: with the bridge
    // running, Qt 6.8 makes a window's interface at its title's change and keeps it, with the
    // role it had then (a client, of which Orca says only the button).
    void la_boite_a_propos_se_lit_comme_un_dialogue()
    {
        QWidget principale;
        Form7* boite = Form7::montrer(&principale);
        QVERIFY(QTest::qWaitForWindowActive(boite));
        QCOMPARE(QAccessible::queryAccessibleInterface(boite)->role(), QAccessible::Dialog);
        boite->close();
    }

    // A box's text is a label that takes no focus, with the text as its name: Orca 51 leaves a
    // focusable label out of what it reads of an alert, and Qt's box label takes a click's focus.
    void le_texte_d_une_boite_se_lit_data()
    {
        QTest::addColumn<int>("sorte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("message") << 0 << QStringLiteral("Mot Invalide !");
        QTest::newRow("message en lignes") << 1 << QStringLiteral("Ligne 1\nLigne 2");
        QTest::newRow("question") << 2 << QStringLiteral("Effacer les scores ?");
    }

    void le_texte_d_une_boite_se_lit()
    {
        QFETCH(int, sorte);
        QFETCH(QString, attendu);
        QWidget fenetre;
        ouvrir(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        QTRY_VERIFY_WITH_TIMEOUT(ms_depuis_la_derniere_touche() >= ATTENTE_DU_LECTEUR_MS, 10000);
        bool vue = false;
        bool focalisable = true;
        QString nom;
        QTimer lecture;
        lecture.setInterval(10);
        connect(&lecture, &QTimer::timeout, &fenetre, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible())
                return;
            lecture.stop();
            vue = true;
            auto* texte = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (QAccessibleInterface* partie = QAccessible::queryAccessibleInterface(texte)) {
                focalisable = partie->state().focusable;
                nom = partie->text(QAccessible::Name);
            }
            boite->buttons().constFirst()->click();
        });
        lecture.start();
        const QString titre = QStringLiteral("Tirvane Zeph");
        if (sorte == 0)
            BoitesQt().message(attendu, titre, Icone::Aucune);
        else if (sorte == 1)
            BoitesQt().message_en_lignes(attendu, titre, Icone::Information);
        else
            BoitesQt().question(attendu, titre);
        QVERIFY(vue);
        QVERIFY(!focalisable);
        QVERIFY2(nom.simplified() == attendu.simplified(), qPrintable(nom));
    }

    // Right after a key, the events of the moment (a reader's reading of the key among them) run
    // before a box shows, and before it goes when a key presses its button; a box that no key
    // opened (the name asked after the last row) shows at once. While a reader listens, Qt's
    // bridge holds each key for it and gives the window a copy that is not spontaneous; a key that
    // is a shortcut (F8) reaches the window only as ShortcutOverride: keys too.
    void la_boite_attend_que_le_lecteur_ait_lu_la_touche_data()
    {
        QTest::addColumn<bool>("apres_une_touche");
        QTest::addColumn<bool>("copie_du_pont");
        QTest::addColumn<bool>("raccourci");
        QTest::newRow("après une touche") << true << false << false;
        QTest::newRow("après la copie d'une touche") << true << true << false;
        QTest::newRow("après un raccourci") << true << false << true;
        QTest::newRow("sans touche") << false << false << false;
    }

    void la_boite_attend_que_le_lecteur_ait_lu_la_touche()
    {
        QFETCH(bool, apres_une_touche);
        QFETCH(bool, copie_du_pont);
        QFETCH(bool, raccourci);
        const auto taper = [copie_du_pont](QWindow* fenetre, Qt::Key touche) {
            if (!copie_du_pont) {
                QTest::keyClick(fenetre, touche);
                return;
            }
            QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
            QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
            QCoreApplication::sendEvent(fenetre, &appui);
            QCoreApplication::sendEvent(fenetre, &relache);
        };
        QWidget fenetre;
        ouvrir(fenetre);
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        // The keys of the tests before are long read.
        QTRY_VERIFY_WITH_TIMEOUT(ms_depuis_la_derniere_touche() >= ATTENTE_DU_LECTEUR_MS, 10000);
        int raccourcis = 0;
        QShortcut f8(Qt::Key_F8, &fenetre, [&raccourcis] { ++raccourcis; });
        if (apres_une_touche)
            taper(fenetre.windowHandle(), raccourci ? Qt::Key_F8 : Qt::Key_Return);
        QCOMPARE(raccourcis, int(raccourci));
        bool montree_avant = true;
        bool fermee_avant = true;
        QTimer::singleShot(0, &fenetre,
            [&montree_avant] { montree_avant = QApplication::activeModalWidget() != nullptr; });
        QTimer fermeture;
        fermeture.setInterval(10);
        connect(&fermeture, &QTimer::timeout, &fenetre, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite || !boite->isVisible())
                return;
            fermeture.stop();
            if (apres_une_touche)
                taper(boite->windowHandle(), Qt::Key_F12);
            QTimer::singleShot(0, &fenetre, [&fermee_avant, boite = QPointer<QMessageBox>(boite)] {
                fermee_avant = !boite || !boite->isVisible();
            });
            boite->button(QMessageBox::Ok)->click();
        });
        fermeture.start();
        BoitesQt().message(
            QStringLiteral("Mot Invalide !"), QStringLiteral("Tirvane Zeph"), Icone::Exclamation);
        QCOMPARE(montree_avant, !apres_une_touche);
        QCOMPARE(fermee_avant, !apres_une_touche);
    }

    // Keys typed while the game waits for the reader reach the window after the wait, in order.
    void les_touches_de_l_attente_suivent_dans_l_ordre()
    {
        QWidget fenetre;
        auto* ligne = new QLineEdit(&fenetre);
        fenetre.show();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        ligne->setFocus();
        QTest::keyClick(fenetre.windowHandle(), Qt::Key_Return);
        QString pendant = QStringLiteral("non lu");
        QTimer::singleShot(0, &fenetre, [&] {
            for (char c : { 'z', 'o', 'e' })
                QTest::keyClick(fenetre.windowHandle(), c);
            pendant = ligne->text();
        });
        laisser_le_lecteur_lire();
        QCOMPARE(pendant, QString());
        QTRY_COMPARE(ligne->text(), QStringLiteral("zoe"));
    }
};

QTEST_MAIN(TestLecteurX11)
#include "test_lecteur_x11.moc"
