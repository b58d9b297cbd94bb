// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X screen, keys typed while a row is revealed fill the next row once it is over, even
// when the sound player lets them reach the window.
#include "commun/etat.h"
#include "game/jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "tests/dossier_de_test.h"

#include <QApplication>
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

// A game of 5 letters on the list, its window focused by the X server as a click would.
struct Partie
{
    explicit Partie(const QStringList& liste)
    {
        QVERIFY(entrer_dans(dossier));
        QVERIFY(ecrire_listes({ { 5, liste } }));
        jeu = new Jeu(etat, services, 5, &menu);
        QVERIFY(jeu->pret());
        jeu->show();
        QVERIFY(QTest::qWaitForWindowExposed(jeu));
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                     { QStringLiteral("search"), QStringLiteral("--name"),
                         QStringLiteral("^Tirvane Zeph - 1.02$"), QStringLiteral("windowfocus"),
                         QStringLiteral("--sync") }),
            0);
        QTRY_VERIFY(jeu->Text1[0]->hasFocus());
    }
    ~Partie() { delete jeu; }

    // Typed by the X server key by key, as a keyboard does; returns once the word is found.
    void taper_jusqu_au_mot_trouve(const QString& texte)
    {
        QProcess frappe;
        // xdotool reads its text in the locale's encoding: UTF-8 here, whatever the caller's
        // (a bare system has no LANG, and é would be typed as two other keys).
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        frappe.setProcessEnvironment(environnement);
        frappe.start(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), texte });
        QTRY_COMPARE_WITH_TIMEOUT(etat.nb_trouves, qint16(1), 15000);
        QVERIFY(frappe.state() == QProcess::NotRunning || frappe.waitForFinished());
        QCOMPARE(frappe.exitCode(), 0);
    }

    QTemporaryDir dossier;
    HorlogeQt horloge;
    EvenementsQt evenements;
    FaussesBoites boites;
    FauxCurseur curseur;
    FausseAide aide;
    FausseSortie sortie;
    Etat etat;
    SonBloquant son { etat };
    Services services { horloge, boites, curseur, aide, evenements, sortie, son };
    QWidget menu;
    Jeu* jeu = nullptr;
};

class TestJeuX11 : public QObject
{
    Q_OBJECT

private slots:
    void les_touches_tapees_pendant_le_devoilement_remplissent_la_ligne_suivante()
    {
        Partie p({ QStringLiteral("TABLE"), QStringLiteral("SABLE") });
        // The wrong word, then the right one at once: its keys come during the first reveal.
        const QString autre = p.etat.mot_cherche == QStringLiteral("TABLE")
            ? QStringLiteral("sable")
            : QStringLiteral("table");
        p.taper_jusqu_au_mot_trouve(autre + p.etat.mot_cherche.toLower());
        // The row's five sounds, then the found word's.
        QCOMPARE(p.son.lignes, QList<int>({ 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 }));
        QCOMPARE(p.etat.nb_proposes, qint16(1));
        QVERIFY(p.boites.messages.isEmpty());
    }

    // A ligature typed while the row before is revealed fills its two boxes, as typed later.
    void une_ligature_tapee_pendant_le_devoilement_remplit_deux_cases()
    {
        Partie p({ QStringLiteral("COEUR") });
        p.jeu->Mnu_verify->setChecked(false);
        p.taper_jusqu_au_mot_trouve(QStringLiteral("chaudcœur"));
        QCOMPARE(p.son.lignes, QList<int>({ 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 }));
    }

    // The keys of a French keyboard: "école" typed finds ECOLE, "cœur" finds COEUR.
    void un_mot_tape_avec_ses_accents_est_trouve()
    {
        // A French layout, where é is a key of its own: typed through a key that xdotool maps
        // for the occasion, the first keystroke may come before the window knows the new map.
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), { QStringLiteral("fr") }), 0);
        Partie p({ QStringLiteral("ECOLE") });
        p.taper_jusqu_au_mot_trouve(QStringLiteral("école"));
        QCOMPARE(p.son.lignes, QList<int>({ 0, 0, 0, 0, 0, 0 }));
        QVERIFY(p.boites.messages.isEmpty());
    }
};

QTEST_MAIN(TestJeuX11)
#include "test_jeu_x11.moc"
