// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the platform services: what the fakes stand for must hold for real too.
#include "platform/adaptateurs_qt.h"
#include "tests/fichiers.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>

class TestAdaptateurs : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;

    static QList<QTextBrowser*> visionneuses()
    {
        QList<QTextBrowser*> trouvees;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = qobject_cast<QTextBrowser*>(w); v && v->isVisible())
                trouvees << v;
        }
        return trouvees;
    }

private slots:
    void init() { QDir::setCurrent(dossier_.path()); }

    // Timers and repaints run during a scan (keys are held back: see test_touches_x11).
    void les_evenements_en_attente_passent()
    {
        bool minuterie = false;
        QTimer::singleShot(0, this, [&] { minuterie = true; });
        EvenementsQt().traiter();
        QVERIFY(minuterie);
    }

    void l_aide_montre_le_fichier_et_ignore_son_absence()
    {
        QWidget proprietaire;
        AideQt aide;
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        QVERIFY(visionneuses().isEmpty());

        ecrire_fichier(QStringLiteral("tirvzeph.hlp"),
            QByteArray("<html><head><meta charset=\"utf-8\"><title>Aide du jeu</title></head>"
                       "<body><h1>Règles</h1></body></html>"));
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire);
        aide.ouvrir(QStringLiteral("tirvzeph.hlp"), &proprietaire); // no second window
        const QList<QTextBrowser*> ouvertes = visionneuses();
        QCOMPARE(ouvertes.size(), 1);
        QCOMPARE(ouvertes[0]->windowTitle(), QStringLiteral("Aide du jeu"));
        QVERIFY(ouvertes[0]->toPlainText().contains(QStringLiteral("Règles")));
    }

    // A FIFO of that name would block the opening until someone writes to it: no window, and
    // the game goes on at once.
    void une_aide_qui_n_est_pas_un_fichier_ne_bloque_pas()
    {
        QTemporaryDir ailleurs;
        const QString fifo = ailleurs.filePath(QStringLiteral("tirvzeph.hlp"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QWidget proprietaire;
        AideQt aide;
        aide.ouvrir(fifo, &proprietaire);
        QVERIFY(visionneuses().isEmpty());
    }

    // move() places the frame: the frame, not the window inside it, is in the middle of the
    // screen (this platform draws a frame of 2 pixels once the window exists).
    void centrer_centre_la_fenetre_et_son_cadre()
    {
        QWidget fenetre;
        fenetre.resize(301, 120);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QVERIFY(fenetre.frameGeometry() != fenetre.geometry());
        centrer(&fenetre);
        const QRect ecran = fenetre.screen()->geometry();
        const QRect cadre = fenetre.frameGeometry();
        QCOMPARE(cadre.left() - ecran.left(), ecran.right() - cadre.right() - 1);
        QCOMPARE(cadre.top() - ecran.top(), ecran.bottom() - cadre.bottom());
    }

    // The windows centre themselves when they load, before they are shown: the frame that the
    // window system draws then, and the size that a layout or a later resize gives, count.
    void centrer_avant_l_affichage_vaut_pour_la_fenetre_montree_data()
    {
        QTest::addColumn<QString>("taille");
        QTest::newRow("fixée avant") << QStringLiteral("avant");
        QTest::newRow("changée après") << QStringLiteral("après");
        QTest::newRow("donnée par sa disposition") << QStringLiteral("disposition");
    }

    void centrer_avant_l_affichage_vaut_pour_la_fenetre_montree()
    {
        QFETCH(QString, taille);
        QWidget fenetre;
        if (taille == QStringLiteral("disposition")) {
            auto* disposition = new QVBoxLayout(&fenetre);
            disposition->setSizeConstraint(QLayout::SetFixedSize);
            auto* contenu = new QWidget;
            contenu->setFixedSize(333, 211);
            disposition->addWidget(contenu);
        } else {
            fenetre.resize(301, 120);
        }
        centrer(&fenetre);
        if (taille == QStringLiteral("après"))
            fenetre.resize(420, 260);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QVERIFY(fenetre.frameGeometry() != fenetre.geometry());
        const QRect ecran = fenetre.screen()->geometry();
        const QRect cadre = fenetre.frameGeometry();
        // The margins on either side differ by the odd pixel at most.
        const int gauche = cadre.left() - ecran.left(), droite = ecran.right() - cadre.right();
        const int haut = cadre.top() - ecran.top(), bas = ecran.bottom() - cadre.bottom();
        QVERIFY2(std::abs(gauche - droite) <= 1 && std::abs(haut - bas) <= 1,
            qPrintable(QStringLiteral("%1 %2 %3 %4").arg(gauche).arg(droite).arg(haut).arg(bas)));
    }

    void la_fin_du_programme_ferme_toutes_les_fenetres()
    {
        QWidget principale;
        QWidget autre;
        principale.show();
        autre.show();
        SortieQt().terminer();
        QVERIFY(!principale.isVisible());
        QVERIFY(!autre.isVisible());
    }

    void l_horloge_donne_l_heure_du_jour()
    {
        HorlogeQt horloge;
        const double avant = horloge.maintenant();
        QVERIFY(avant >= 0 && avant < 86400);
        horloge.patienter(0.02);
        const double apres = horloge.maintenant();
        // Across midnight the second reading is smaller; otherwise at least the nap later.
        QVERIFY(apres < avant || apres - avant >= 0.015);
    }
};

QTEST_MAIN(TestAdaptateurs)
#include "test_adaptateurs.moc"
