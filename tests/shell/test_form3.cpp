// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the shared state: start-up, menus, hidden keys, logo, the blocking wait.
#include "commun/etat.h"
#include "platform/faux.h"
#include "settings/configuration.h"
#include "shell/form3.h"
#include "shell/form7.h"
#include "tests/dossier_de_test.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <memory>

class TestForm3 : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;
    std::unique_ptr<Form3> form3_;

    // A main window loaded over a default configuration file, as a new player has it.
    Form3& ouvrir(bool avec_configuration = true)
    {
        if (avec_configuration) {
            Etat defaut;
            defaut.son_rouge = SON_ROUGE_DEFAUT;
            ecrire_configuration(defaut, couleurs_en_usage(defaut), faux_->boites);
        }
        form3_ = std::make_unique<Form3>(*etat_, faux_->services);
        form3_->charger();
        return *form3_;
    }

private slots:
    void init()
    {
        QVERIFY(entrer_dans(dossier_));
        QFile::remove(FICHIER_CONFIGURATION);
        faux_ = std::make_unique<FauxServices>();
        etat_ = std::make_unique<Etat>();
    }

    void cleanup() { form3_.reset(); }

    void demarre_avec_son_titre_et_ses_coches()
    {
        Form3& f = ouvrir();
        QCOMPARE(f.windowTitle(), QStringLiteral("Tirvane Zeph"));
        QVERIFY(faux_->boites.messages.isEmpty());
        QVERIFY(f.mnu_5->isChecked());
        QVERIFY(!f.mnu_6->isChecked() && !f.mnu_7->isChecked());
        QVERIFY(f.Mnu_sons->isChecked());
        QCOMPARE(f.longueur_cochee(), 5);
        QCOMPARE(etat_->nb_lettres, qint16(0));
        // No word file is opened at start.
        QCOMPARE(QDir().entryList({ QStringLiteral("*.dat") }, QDir::Files), QStringList());
    }

    void sans_configuration_un_seul_message_puis_les_valeurs_de_depart()
    {
        Form3& f = ouvrir(false);
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_LECTURE_CONFIGURATION);
        QCOMPARE(etat_->couleur_ecran, 12632256);
        QCOMPARE(etat_->son_jaune, SON_JAUNE_DEFAUT);
        QVERIFY(f.Mnu_sons->isChecked());
        QCOMPARE(etat_->sons_off, qint16(0));
    }

    void les_sons_coupes_au_fichier_decochent_actifs()
    {
        Etat coupe;
        coupe.sons_off = -1;
        ecrire_configuration(coupe, couleurs_en_usage(coupe), faux_->boites);
        Form3& f = ouvrir(false);
        QVERIFY(!f.Mnu_sons->isChecked());
        QCOMPARE(etat_->sons_off, qint16(-1));

        f.Mnu_sons->trigger();
        QVERIFY(f.Mnu_sons->isChecked());
        QCOMPARE(etat_->sons_off, qint16(0));
        f.Mnu_sons->trigger();
        QCOMPARE(etat_->sons_off, qint16(-1));
        // Switching writes nothing.
        Etat relu;
        lire_configuration(relu, faux_->boites);
        QCOMPARE(relu.sons_off, qint16(-1));
    }

    void les_touches_cachees_data()
    {
        QTest::addColumn<QString>("touche");
        QTest::addColumn<int>("longueur");
        QTest::addColumn<QString>("message"); // empty: the key does nothing special

        QTest::newRow("0") << "0" << 5 << " - mode 0 lettres ?!?!?!?!?";
        QTest::newRow("c") << "c" << 5 << " - 'C', troisième lettre de l'alphabet...";
        QTest::newRow("*") << "*" << 5 << " - Etoile des neiges...";
        QTest::newRow("5") << "5" << 5 << " - mode 5 lettres sélectionné";
        QTest::newRow("6") << "6" << 6 << " - mode 6 lettres sélectionné";
        QTest::newRow("7") << "7" << 7 << " - mode 7 lettres sélectionné";
        QTest::newRow("C majuscule") << "C" << 7 << "";
        QTest::newRow("8") << "8" << 7 << "";
    }

    void les_touches_cachees()
    {
        QFETCH(QString, touche);
        QFETCH(int, longueur);
        QFETCH(QString, message);
        Form3& f = ouvrir();
        f.mnu_7->trigger();
        QStringList titres_pendant_l_attente;
        faux_->horloge.pendant_pause = [&] { titres_pendant_l_attente << f.windowTitle(); };
        const double avant = faux_->horloge.t;

        for (QPushButton* bouton : { f.Command1, f.Command2 }) {
            titres_pendant_l_attente.clear();
            QTest::keyClicks(bouton, touche);
            QCOMPARE(f.longueur_cochee(), longueur);
            QCOMPARE(int(f.mnu_5->isChecked()) + f.mnu_6->isChecked() + f.mnu_7->isChecked(), 1);
            QCOMPARE(f.windowTitle(), titre);
            if (message.isEmpty()) {
                QCOMPARE(faux_->horloge.t, avant);
            } else {
                QVERIFY(!titres_pendant_l_attente.isEmpty());
                QCOMPARE(
                    QSet<QString>(titres_pendant_l_attente.begin(), titres_pendant_l_attente.end()),
                    QSet<QString>({ titre + message }));
            }
        }
        if (!message.isEmpty()) // one second for each button
            QVERIFY(faux_->horloge.t - avant >= 2.0 && faux_->horloge.t - avant < 2.1);
    }

    // "?" needs Shift on a keyboard: Alt+Shift+? opens its menu all the same.
    void le_menu_point_d_interrogation_s_ouvre_au_clavier()
    {
        Form3& f = ouvrir();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QMenu* aide = f.Mnu_aide->associatedObjects().isEmpty()
            ? nullptr
            : qobject_cast<QMenu*>(f.Mnu_aide->associatedObjects().first());
        QVERIFY(aide);
        QTest::keyClick(&f, Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier);
        QTRY_VERIFY(aide->isVisible());
        aide->hide();
    }

    void les_elements_5_6_7_ne_cochent_qu_une_longueur()
    {
        Form3& f = ouvrir();
        f.mnu_6->trigger();
        QCOMPARE(f.longueur_cochee(), 6);
        f.mnu_6->trigger(); // choosing it again keeps it checked
        QCOMPARE(f.longueur_cochee(), 6);
        f.mnu_7->trigger();
        QVERIFY(!f.mnu_6->isChecked() && f.mnu_7->isChecked());
        QCOMPARE(f.mnu_5->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(f.mnu_7->shortcut(), QKeySequence(Qt::Key_F7));
        QCOMPARE(f.Mnu_aide->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(f.Mnu_jour->shortcut(), QKeySequence(Qt::Key_F8));
    }

    void les_menus_portent_leurs_textes_dans_l_ordre()
    {
        Form3& f = ouvrir();
        QStringList textes;
        const std::function<void(QMenu*, int)> parcourir = [&](QMenu* menu, int niveau) {
            for (QAction* a : menu->actions()) {
                textes << QString(niveau, QLatin1Char('>')) + (a->isSeparator() ? "-" : a->text());
                if (a->menu())
                    parcourir(a->menu(), niveau + 1);
            }
        };
        for (QAction* a : f.menuBar()->actions()) {
            textes << a->text();
            parcourir(a->menu(), 1);
        }
        const QStringList attendus = {
            "&Jeux",
            ">Le plus &Rapide",
            ">Le sans &Faute",
            ">Le mot du &jour",
            ">-",
            ">&Quitter",
            "&Options",
            ">&Sons",
            ">>&Actifs",
            ">>&Choisir",
            ">&Couleurs",
            ">-",
            ">Con&traste élevé",
            ">C&lavier des lettres",
            ">&Marques exactes (lettres répétées)",
            "&Mots",
            ">Nombre de &Lettres",
            ">>5",
            ">>6",
            ">>7",
            ">&Modifier / Ajouter",
            ">&Nombre Disponible",
            ">Meilleurs &Scores",
            ">S&tatistiques",
            "&?",
            ">&Aide",
            ">A &Propos...",
        };
        QCOMPARE(textes, attendus);
    }

    void les_boutons_de_mode_preparent_la_partie_sous_le_sablier()
    {
        Form3& f = ouvrir();
        QSignalSpy parties(&f, &Form3::partie_demandee);
        f.Command2->click();
        QCOMPARE(etat_->mode, QStringLiteral("sans_faute"));
        QCOMPARE(etat_->nb_mots_a_trouver, qint16(-1));
        f.Command1->click();
        QCOMPARE(etat_->mode, QString());
        QCOMPARE(etat_->nb_mots_a_trouver, qint16(10));
        f.Mnu_faute->trigger();
        QCOMPARE(etat_->nb_mots_a_trouver, qint16(-1));
        f.Mnu_rapide->trigger();
        QCOMPARE(etat_->nb_mots_a_trouver, qint16(10));
        QCOMPARE(parties.size(), 4);
        QCOMPARE(faux_->curseur.sabliers, 4);
        QCOMPARE(faux_->curseur.profondeur, 0);
    }

    void le_logo_joue_ses_huit_images_une_seule_fois()
    {
        Form3& f = ouvrir();
        const QSignalSpy premiere(&f, &Form3::premiere_peinture);
        QVERIFY(!f.Minuterie2.isActive());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(f.Minuterie2.isActive());
        QCOMPARE(f.Minuterie2.interval(), 75);
        QCOMPARE(premiere.size(), 1);
        f.Minuterie2.stop(); // the ticks are driven by hand from here
        QList<int> images;
        for (int tic = 0; tic < 9; ++tic) {
            f.Minuterie2_Timer();
            images << f.image_affichee();
        }
        QCOMPARE(images, QList<int>({ 4, 3, 2, 1, 2, 3, 4, 0, 0 }));
        QVERIFY(!f.Minuterie2.isActive());
        f.hide();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.repaint();
        QVERIFY(!f.Minuterie2.isActive());
        QCOMPARE(premiere.size(), 1); // what waits for it is done once
    }

    void le_logo_tourne_tout_seul_et_finit_sur_le_logo()
    {
        Form3& f = ouvrir();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(f.Minuterie2.isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!f.Minuterie2.isActive(), 3000);
        QCOMPARE(f.image_affichee(), 0);
    }

    void rien_n_est_coupe()
    {
        Form3& f = ouvrir();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect zone = f.zone()->rect();
        for (QLabel* l : { f.Label1, f.Label2, f.Label_jour }) {
            QVERIFY2(zone.contains(l->geometry()), qPrintable(l->objectName()));
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(),
                qPrintable(l->objectName()));
        }
        for (QPushButton* b : { f.Command1, f.Command2, f.Commande_jour }) {
            QVERIFY(zone.contains(b->geometry()));
            QVERIFY(b->fontMetrics().horizontalAdvance(b->text().remove('&')) < b->width());
        }
        QVERIFY(zone.contains(f.Picture1->geometry()));
        QCOMPARE(f.Picture1->size(), QSize(260, 50));
        QCOMPARE(f.minimumSize(), f.maximumSize());
    }

    // The third button, for le mot du jour, under the two modes, in their column and of their
    // size; its access key is none of the menu bar's nor the other buttons'.
    void le_mot_du_jour_a_son_bouton()
    {
        Form3& f = ouvrir();
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.Command1->geometry(), QRect(16, 64, 129, 25));
        QCOMPARE(f.Command2->geometry(), QRect(16, 104, 129, 25));
        QCOMPARE(f.Command1->text(), QStringLiteral("Le plus &Rapide"));
        QCOMPARE(f.Command2->text(), QStringLiteral("Le sans &Faute"));
        QCOMPARE(f.Commande_jour->geometry().size(), f.Command2->geometry().size());
        QCOMPARE(f.Commande_jour->x(), f.Command2->x());
        QCOMPARE(f.Commande_jour->y() - f.Command2->y(), f.Command2->y() - f.Command1->y());
        QVERIFY(f.Label_jour->geometry().top() > f.Label2->geometry().bottom());
        QCOMPARE(f.Commande_jour->accessibleDescription(), f.Label_jour->text());

        auto touche_de = [](QString texte) {
            const qsizetype i = texte.remove(QStringLiteral("&&")).indexOf(QLatin1Char('&'));
            return i < 0 ? QChar() : texte.at(i + 1).toLower();
        };
        QList<QChar> touches;
        for (QAction* menu : f.menuBar()->actions())
            touches << touche_de(menu->text());
        QCOMPARE(touches,
            (QList<QChar> {
                QLatin1Char('j'), QLatin1Char('o'), QLatin1Char('m'), QLatin1Char('?') }));
        for (QPushButton* b : { f.Command1, f.Command2 })
            touches << touche_de(b->text());
        const QChar jour = touche_de(f.Commande_jour->text());
        QCOMPARE(jour, QLatin1Char('d'));
        QVERIFY(!touches.contains(jour));

        QSignalSpy demande(&f, &Form3::jour_demande);
        QTest::keyClick(&f, Qt::Key_D, Qt::AltModifier);
        // The access key presses the button as the pointer would, with its short animation.
        QTRY_COMPARE(demande.count(), 1);
        f.Commande_jour->click();
        QCOMPARE(demande.count(), 2);
        // Tab goes from the two modes to it.
        f.Command1->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Commande_jour);
    }

    void aide_ouvre_le_fichier_d_aide()
    {
        Form3& f = ouvrir();
        f.Mnu_aide->trigger();
        QCOMPARE(faux_->aide.ouverts, QStringList({ "tirvzeph.hlp" }));
    }

    void a_propos_montre_le_titre_et_la_version()
    {
        Form3& f = ouvrir();
        f.Mnu_a_propos->trigger();
        auto* boite = f.findChild<Form7*>();
        QVERIFY(boite);
        QVERIFY(boite->isVisible());
        QCOMPARE(boite->windowTitle(), QStringLiteral("A Propos..."));
        QCOMPARE(boite->Label8->text(), QStringLiteral("Tirvane Zeph 1.02"));
        QCOMPARE(boite->Command1->text(), QStringLiteral("&Fermer"));
        QPointer<Form7> garde(boite);
        boite->Command1->click();
        QTRY_VERIFY(garde.isNull());
    }

    // The notice the GPL asks for, whole on screen, with the licence one click away; and each
    // source of the word lists with its licence, the ODC-By notice for a work drawn from its data
    // included.
    void a_propos_montre_la_licence()
    {
        Form3& f = ouvrir();
        f.Mnu_a_propos->trigger();
        auto* boite = f.findChild<Form7*>();
        QVERIFY(boite);
        QVERIFY(boite->Licence->isVisible());
        const QString texte = boite->Licence->text();
        for (const char* attendu :
            { "Copyright", "Licence publique générale GNU", "version 3", "toute version ultérieure",
                "SANS AUCUNE GARANTIE", "href=\"https://www.gnu.org/licenses/gpl-3.0.html\"",
                "Dicollecte/Grammalecte « classique » 7.0 (MPL 2.0)",
                "@zxcvbn-ts/language-fr (MIT)", "OpenSubtitles 2024 (par OPUS)",
                "licence ODC Attribution (ODC-By 1.0)", "french-badwords-list (MIT)" })
            QVERIFY2(texte.contains(QString::fromUtf8(attendu)), attendu);
        QVERIFY(boite->Licence->openExternalLinks());
        // Wrapped, and tall enough for its lines: no word cut off below the button.
        QVERIFY(
            boite->Licence->height() >= boite->Licence->heightForWidth(boite->Licence->width()));
        QVERIFY(boite->Licence->geometry().bottom() < boite->Command1->geometry().top());
        boite->close();
    }

    // The licence's address is read and copied whole: however the notice wraps (the width
    // follows the font, which differs at 200 %), the address is never split across two lines.
    void a_propos_garde_l_adresse_de_la_licence_sur_une_ligne()
    {
        Form3& f = ouvrir();
        f.Mnu_a_propos->trigger();
        auto* boite = f.findChild<Form7*>();
        QVERIFY(boite);
        const QString adresse = QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");
        QTextDocument document;
        document.setDefaultFont(boite->Licence->font());
        document.setDocumentMargin(0);
        document.setHtml(boite->Licence->text());
        const int debut = document.toPlainText().lastIndexOf(adresse);
        QVERIFY(debut > 0);
        const QTextBlock bloc = document.findBlock(debut);
        QCOMPARE(document.findBlock(debut + adresse.size() - 1), bloc);
        const int large = qCeil(QFontMetricsF(boite->Licence->font()).horizontalAdvance(adresse));
        QVERIFY(large + 2 <= boite->Licence->width()); // the notice is wider than the address
        for (int largeur = large + 2; largeur <= boite->Licence->width(); largeur += 3) {
            document.setTextWidth(largeur);
            QVERIFY(document.size().width() > 0); // lays the text out at this width
            const QTextLayout* lignes = bloc.layout();
            QVERIFY(lignes->lineCount() > 1);
            const int a = debut - bloc.position();
            QVERIFY2(lignes->lineForTextPosition(a).lineNumber()
                    == lignes->lineForTextPosition(a + adresse.size() - 1).lineNumber(),
                qPrintable(QStringLiteral("coupée à %1 px").arg(largeur)));
        }
        boite->close();
    }

    // One box at a time: a second "A Propos..." brings the open one forward.
    void a_propos_n_ouvre_qu_une_boite()
    {
        Form3& f = ouvrir();
        f.Mnu_a_propos->trigger();
        const QPointer<Form7> premiere = f.findChild<Form7*>();
        QVERIFY(premiere);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.Mnu_a_propos->trigger();
        QCOMPARE(f.findChildren<Form7*>().size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(premiere));
        premiere->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(premiere.isNull());
        f.Mnu_a_propos->trigger(); // closed, it opens anew
        QCOMPARE(f.findChildren<Form7*>().size(), 1);
    }

    // The about box is a dialog a screen reader reads; Ctrl+Q quits from it too.
    void ctrl_q_quitte_depuis_a_propos()
    {
        Form3& f = ouvrir();
        f.show();
        f.Mnu_a_propos->trigger();
        auto* boite = f.findChild<Form7*>();
        QVERIFY(boite);
        QCOMPARE(QAccessible::queryAccessibleInterface(boite)->role(), QAccessible::Dialog);
        boite->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(boite));
        QTest::keyClick(boite, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(faux_->sortie.appels, 1);
    }

    void quitter_et_la_case_de_fermeture_terminent_le_programme()
    {
        Form3& f = ouvrir();
        f.Mnu_quitter->trigger();
        QCOMPARE(faux_->sortie.appels, 1);
        f.show();
        f.close();
        QCOMPARE(faux_->sortie.appels, 2);
    }

    void l_editeur_cache_les_modes_et_desactive_jeux()
    {
        Form3& f = ouvrir();
        f.show();
        f.passer_en_edition(true);
        QVERIFY(!f.Command1->isVisible() && !f.Label2->isVisible() && !f.Picture1->isVisible());
        QVERIFY(!f.Mnu_jeux->isEnabled() && !f.Mnu_ajout->isEnabled());
        QVERIFY(f.Mnu_nombre->isEnabled() && f.mnu_6->isEnabled());
        f.passer_en_edition(false);
        QVERIFY(f.Command1->isVisible() && f.Mnu_jeux->isEnabled() && f.Mnu_ajout->isEnabled());
    }

    void attendre_compte_juste_a_minuit()
    {
        FausseHorloge horloge;
        horloge.t = 86399.5;
        attendre(horloge, 1);
        QVERIFY(horloge.t >= 86400.5);
        QVERIFY(horloge.t < 86400.52);

        horloge.t = 100;
        attendre(horloge, 0);
        QCOMPARE(horloge.t, 100.0);
    }
};

QTEST_MAIN(TestForm3)
#include "test_form3.moc"
