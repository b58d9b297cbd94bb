// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X screen, keys typed while a row is revealed fill the next row once it is over, with
// the letters they would give typed later.
#include "commun/etat.h"
#include "game/jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "tests/dossier_de_test.h"
#include "tests/xdotool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A player that holds the thread as the real one does, its turns running the window's events
// as the game asks the real one to; or, the worst a player could do, letting every event run,
// keys included. Notes the row of each sound.
class SonBloquant : public Son
{
public:
    explicit SonBloquant(const Etat& etat)
        : etat_(etat)
    { }
    QList<int> lignes;
    bool tout_passe = false;
    std::function<void()> pendant_son; // what a test looks at while the thread is held
    void jouer(const QString&) override
    {
        lignes << etat_.essai;
        if (pendant_son)
            pendant_son();
        QElapsedTimer duree;
        duree.start();
        while (duree.elapsed() < 100) {
            if (tout_passe) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            } else {
                QThread::usleep(1000);
                evenements_.traiter();
            }
        }
    }

private:
    const Etat& etat_;
    EvenementsQt evenements_;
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
        QVERIFY(donner_le_focus(QStringLiteral("Tirvane Zeph - 1.02")));
        QTRY_VERIFY(jeu->Text1[0]->hasFocus());
    }
    ~Partie() { delete jeu; }

    QString lettres() const
    {
        QString texte;
        for (const QLineEdit* boite : std::as_const(jeu->Text1))
            texte += boite->text().isEmpty() ? QStringLiteral("_") : boite->text();
        return texte;
    }

    // Typed by the X server as a keyboard does, 30 ms a key.
    static void taper(const QString& texte)
    {
        QVERIFY(xdotool(
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), texte }));
    }

    // Typed by the X server key by key, as a keyboard does; returns once `trouves` words are
    // found.
    void taper_jusqu_au_mot_trouve(const QString& texte, int trouves = 1)
    {
        QProcess frappe;
        lancer_xdotool(frappe,
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), texte });
        QVERIFY2(attendre_que([&] { return etat.nb_trouves == trouves; }),
            qPrintable(QStringLiteral("%1 mot(s) trouvé(s), cases : %2")
                           .arg(etat.nb_trouves)
                           .arg(lettres())));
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
    // A French keyboard, as a player here has one: é is a key of its own, œ is AltGr+O. A letter
    // typed through a key that xdotool maps for one keystroke is lost when the window reads the
    // map after it was undone, which a loaded machine makes likely: that way is tested apart.
    void initTestCase()
    {
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"),
                     { QStringLiteral("-layout"), QStringLiteral("fr"), QStringLiteral("-variant"),
                         QStringLiteral("oss") }),
            0);
    }

    void les_touches_tapees_pendant_le_devoilement_data()
    {
        QTest::addColumn<bool>("tout_passe");
        QTest::newRow("joueur qui tient le fil") << false;
        QTest::newRow("joueur qui laisse tout passer") << true;
    }

    void les_touches_tapees_pendant_le_devoilement_remplissent_la_ligne_suivante_data()
    {
        les_touches_tapees_pendant_le_devoilement_data();
    }

    void les_touches_tapees_pendant_le_devoilement_remplissent_la_ligne_suivante()
    {
        QFETCH(bool, tout_passe);
        Partie p({ QStringLiteral("TABLE"), QStringLiteral("SABLE") });
        p.son.tout_passe = tout_passe;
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

    void une_ligature_tapee_pendant_le_devoilement_remplit_deux_cases_data()
    {
        QTest::addColumn<bool>("tout_passe");
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<int>("trouves");
        QTest::addColumn<QList<int>>("lignes");
        const QList<int> deux_lignes { 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 };
        const QList<int> deux_mots { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        for (const bool tout_passe : { false, true }) {
            const char* joueur
                = tout_passe ? "joueur qui laisse tout passer" : "joueur qui tient le fil";
            QTest::addRow("après une ligne, %s", joueur)
                << tout_passe << QStringLiteral("chaudcœur") << 1 << deux_lignes;
            QTest::addRow("pendant la pause du mot trouvé, %s", joueur)
                << tout_passe << QStringLiteral("cœurcœur") << 2 << deux_mots;
        }
    }

    // A ligature typed while the row before is revealed, or in the pause after a found word,
    // fills its two boxes, as typed later.
    void une_ligature_tapee_pendant_le_devoilement_remplit_deux_cases()
    {
        QFETCH(bool, tout_passe);
        QFETCH(QString, frappe);
        QFETCH(int, trouves);
        QFETCH(QList<int>, lignes);
        Partie p({ QStringLiteral("COEUR") });
        p.son.tout_passe = tout_passe;
        p.jeu->Mnu_verify->setChecked(false);
        p.taper_jusqu_au_mot_trouve(frappe, trouves);
        QCOMPARE(p.son.lignes, lignes);
    }

    // A shortcut typed while a row is revealed runs once the row is over, as it would typed then:
    // F2 clears what was typed before it, Ctrl+Q quits.
    void un_raccourci_tape_pendant_le_devoilement_attend_la_fin_de_la_ligne()
    {
        Partie p({ QStringLiteral("TABLE"), QStringLiteral("SABLE") });
        p.jeu->Mnu_verify->setChecked(false);
        QList<int> sorties;
        p.son.pendant_son = [&] { sorties << p.sortie.appels; };
        const QString cherche = p.etat.mot_cherche.toLower();
        const QString autre = cherche == QStringLiteral("table") ? QStringLiteral("sable")
                                                                 : QStringLiteral("table");
        Partie::taper(autre + cherche.left(2));
        const QString f2 = touche_de_fonction(2);
        QVERIFY(!f2.isEmpty());
        QVERIFY(xdotool({ QStringLiteral("key"), f2 }));
        p.taper_jusqu_au_mot_trouve(cherche);
        QCOMPARE(p.son.lignes, QList<int>({ 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 }));

        Partie::taper(QStringLiteral("zzzzz"));
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+q") }));
        QTRY_COMPARE(p.sortie.appels, 1);
        QCOMPARE(p.son.lignes.size(), 16);
        QVERIFY(!sorties.contains(1));
    }

    // A click on the menu bar while a row is revealed opens nothing meanwhile; it takes effect
    // once the row is over, as it would made then.
    void un_clic_pendant_le_devoilement_attend_la_fin_de_la_ligne()
    {
        Partie p({ QStringLiteral("TABLE") });
        QList<bool> menus;
        p.son.pendant_son = [&] { menus << (QApplication::activePopupWidget() != nullptr); };
        p.jeu->Mnu_verify->setChecked(false);
        const QPoint jeu = p.jeu->menuBar()->actionGeometry(p.jeu->Mnu_jeu).center();
        const QPoint ecran = p.jeu->menuBar()->mapToGlobal(jeu);
        Partie::taper(QStringLiteral("sable"));
        QVERIFY(xdotool({ QStringLiteral("mousemove"), QString::number(ecran.x()),
            QString::number(ecran.y()), QStringLiteral("click"), QStringLiteral("1") }));
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget(), p.jeu->Mnu_jeu->menu());
        QCOMPARE(p.son.lignes, QList<int>({ 0, 0, 0, 0, 0 }));
        QCOMPARE(menus, QList<bool>({ false, false, false, false, false }));
        p.jeu->Mnu_jeu->menu()->close();
    }

    // The keys of a French keyboard: "école" typed finds ECOLE, "cœur" finds COEUR.
    void un_mot_tape_avec_ses_accents_est_trouve()
    {
        Partie p({ QStringLiteral("ECOLE") });
        p.taper_jusqu_au_mot_trouve(QStringLiteral("école"));
        QCOMPARE(p.son.lignes, QList<int>({ 0, 0, 0, 0, 0, 0 }));
        QVERIFY(p.boites.messages.isEmpty());
    }
};

QTEST_MAIN(TestJeuX11)
#include "test_jeu_x11.moc"
