// SPDX-License-Identifier: GPL-3.0-or-later
// The two options from both windows: their check marks, preferences.ini across a restart, high
// contrast told apart in greyscale, the letter keyboard's keys, clicks and place in the window.
#include "commun/etat.h"
#include "game/clavier_lettres.h"
#include "game/jeu.h"
#include "game/regles_jeu.h"
#include "platform/faux.h"
#include "platform/surface_dessin.h"
#include "settings/configuration.h"
#include "settings/preferences.h"
#include "shell/form3.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/programme.h"
#include "words/mots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QColor ROUGE(255, 0, 0);
const QColor JAUNE(255, 255, 0);
const QColor ORANGE(245, 121, 58);
const QColor BLANC(255, 255, 255);
const QColor GRIS_ABSENT(80, 80, 80);

void ecrire_configuration_de_depart()
{
    Etat defaut;
    defaut.son_rouge = SON_ROUGE_DEFAUT;
    defaut.son_jaune = SON_JAUNE_DEFAUT;
    defaut.son_vide = SON_VIDE_DEFAUT;
    ecrire_fichier(FICHIER_CONFIGURATION, contenu_configuration(defaut, couleurs_en_usage(defaut)));
}

QColor fond_de(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// The share of pixels whose grey differs by more than a fifth of the scale: what a reader of a
// greyscale screenshot tells apart at a glance, leaving out the faint differences.
double part_distincte(const QImage& a, const QImage& b)
{
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    int distincts = 0;
    for (int y = 0; y < ga.height(); ++y)
        for (int x = 0; x < ga.width(); ++x)
            distincts += std::abs(qGray(ga.pixel(x, y)) - qGray(gb.pixel(x, y))) > 51;
    return double(distincts) / (ga.width() * ga.height());
}

QImage carre(const QImage& grille, int i, int r)
{
    return grille.copy(MARGE_X + i * TAILLE_CASE, MARGE_Y + r * TAILLE_CASE, 31, 31);
}

} // namespace

class TestOptions : public TestDuProgramme
{
    Q_OBJECT

    // A game of "Le plus rapide" from the main window's button, without the word-list check so
    // that any row can be played.
    Jeu* partie()
    {
        programme_->form3.Command1->click();
        Jeu* jeu = partie_ouverte();
        if (jeu)
            jeu->Mnu_verify->setChecked(false);
        return jeu;
    }

    static void cliquer(Jeu* jeu, const QString& mot)
    {
        for (QChar c : mot)
            QTest::mouseClick(
                jeu->clavier(), Qt::LeftButton, Qt::NoModifier, jeu->clavier()->touche(c).center());
    }

    static QAction* element(QObject* fenetre, const QString& option)
    {
        return fenetre->findChild<QAction*>(
            option == QStringLiteral("contraste") ? "Mnu_contraste" : "Mnu_clavier");
    }

    // The fill of a key, away from its letter and from the high-contrast shapes.
    static QColor touche(Jeu* jeu, QChar lettre)
    {
        const QRect r = jeu->clavier()->touche(lettre);
        return jeu->clavier()->grab().toImage().pixelColor(r.left() + 5, r.bottom() - 5);
    }

private slots:
    void init()
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        ecrire_configuration_de_depart();
        QVERIFY(ecrire_liste(5, { QStringLiteral("TABLE") }));
        QVERIFY(ecrire_liste(6, { QStringLiteral("BALLON") }));
        QVERIFY(ecrire_liste(7, { QStringLiteral("ABRICOT") }));
    }

    void cleanup()
    {
        arreter();
        dossier_.reset();
    }

    void une_option_se_coche_dans_les_deux_fenetres_et_se_garde_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("depuis"); // the window whose item turns it on
        for (const char* option : { "contraste", "clavier" })
            for (const char* depuis : { "menu", "jeu" })
                QTest::addRow("%s depuis le %s", option, depuis) << option << depuis;
    }

    // Turned on in one window, off in the other, on again, then found as left after a restart.
    void une_option_se_coche_dans_les_deux_fenetres_et_se_garde()
    {
        QFETCH(QString, option);
        QFETCH(QString, depuis);
        const bool contraste = option == QStringLiteral("contraste");
        Programme* p = &demarrer(1000.0);
        Jeu* jeu = partie();
        QVERIFY(jeu);
        const QSize taille = jeu->size();
        QObject* premiere
            = depuis == QStringLiteral("jeu") ? static_cast<QObject*>(jeu) : &p->form3;
        QObject* seconde = premiere == jeu ? static_cast<QObject*>(&p->form3) : jeu;
        auto vue_dans_la_partie = [&] {
            return contraste ? fond_de(jeu->Label13) == ORANGE
                             : jeu->clavier()->isVisible() && jeu->height() > taille.height();
        };
        auto sur_fichier = [&] {
            const Preferences lues = lire_preferences();
            return contraste ? lues.contraste_eleve : lues.clavier_lettres;
        };

        for (bool active : { true, false, true }) {
            QObject* fenetre = active ? premiere : seconde;
            QVERIFY(element(fenetre, option)->isChecked() != active);
            element(fenetre, option)->trigger();
            QCOMPARE(contraste ? p->etat.contraste_eleve : p->etat.clavier_lettres, active);
            QCOMPARE(element(&p->form3, option)->isChecked(), active);
            QCOMPARE(element(jeu, option)->isChecked(), active);
            QCOMPARE(sur_fichier(), active);
            QCOMPARE(vue_dans_la_partie(), active);
            if (!active) {
                QCOMPARE(jeu->size(), taille);
                QCOMPARE(fond_de(jeu->Label13), ROUGE);
                QCOMPARE(fond_de(jeu->Label15), JAUNE);
            }
            // The other option stays as it was.
            QVERIFY(!element(jeu, contraste ? "clavier" : "contraste")->isChecked());
        }
        QVERIFY(faux_->boites.messages.isEmpty());

        arreter();
        p = &demarrer(1000.0);
        QVERIFY(faux_->boites.messages.isEmpty());
        QVERIFY(element(&p->form3, option)->isChecked());
        QVERIFY(!element(&p->form3, contraste ? "clavier" : "contraste")->isChecked());
        jeu = partie();
        QVERIFY(jeu);
        QVERIFY(element(jeu, option)->isChecked());
        QVERIFY(vue_dans_la_partie());
    }

    void un_fichier_absent_ou_abime_demarre_sans_les_options_ni_message_data()
    {
        QTest::addColumn<QByteArray>("contenu"); // "(absent)": no file
        QTest::newRow("absent") << QByteArray("(absent)");
        QTest::newRow("abîmé") << QByteArray("\xff\xfe\x00contraste_eleve=2\n", 21);
    }

    void un_fichier_absent_ou_abime_demarre_sans_les_options_ni_message()
    {
        QFETCH(QByteArray, contenu);
        if (contenu != "(absent)")
            ecrire_fichier(FICHIER_PREFERENCES, contenu);
        Programme& p = demarrer(1000.0);
        QVERIFY(faux_->boites.messages.isEmpty());
        QVERIFY(!p.form3.Mnu_contraste->isChecked());
        QVERIFY(!p.form3.Mnu_clavier->isChecked());
        QVERIFY(!p.etat.contraste_eleve && !p.etat.clavier_lettres);
        // Reading writes nothing.
        QCOMPARE(lire_fichier(FICHIER_PREFERENCES), contenu);
    }

    // The disk is full: the player is told, and still plays with the option for this run.
    void une_ecriture_impossible_laisse_l_option_pour_cette_fois()
    {
        ecrire_fichier(FICHIER_PREFERENCES, contenu_preferences({}));
        const QByteArray avant = lire_fichier(FICHIER_PREFERENCES);
        Programme& p = demarrer(1000.0);
        {
            const LimiteDeTaille disque_plein(0);
            p.form3.Mnu_contraste->trigger();
        }
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_ECRITURE_PREFERENCES);
        QCOMPARE(faux_->boites.messages[0].titre, TITRE_ERREUR);
        QVERIFY(p.etat.contraste_eleve);
        QVERIFY(p.form3.Mnu_contraste->isChecked());
        QCOMPARE(lire_fichier(FICHIER_PREFERENCES), avant);
        Jeu* jeu = partie();
        QVERIFY(jeu);
        QVERIFY(jeu->Mnu_contraste->isChecked());
        QCOMPARE(fond_de(jeu->Label13), ORANGE);
    }

    // Off at first; checked in the main window, the next row of the classic game marks each
    // letter of the word once (BALLE has two L, both placed: the L of the first square is
    // unmarked), the rows before keep their marks, and a restart finds it checked in both menus.
    // Its access key is no other item's in either Options menu.
    void les_marques_exactes_valent_pour_la_ligne_suivante()
    {
        QVERIFY(ecrire_liste(5, { QStringLiteral("BALLE") }));
        Programme* p = &demarrer(1000.0);
        QVERIFY(!p->form3.Mnu_exactes->isChecked());
        Jeu* jeu = partie();
        QVERIFY(jeu);
        QVERIFY(!jeu->Mnu_exactes->isChecked());
        taper(jeu, QStringLiteral("LLLLL"));
        QCOMPARE(fond_de_case(jeu, 0, 0), JAUNE);
        p->form3.Mnu_exactes->trigger();
        QVERIFY(p->etat.marques_exactes);
        QVERIFY(jeu->Mnu_exactes->isChecked());
        QVERIFY(lire_preferences().marques_exactes);
        taper(jeu, QStringLiteral("LLLLL"));
        QCOMPARE(fond_de_case(jeu, 0, 0), JAUNE);
        const QList<QColor> exactes = { BLANC, BLANC, ROUGE, ROUGE, BLANC };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(fond_de_case(jeu, i, 1), exactes[i]);
        for (QWidget* fenetre : std::initializer_list<QWidget*> { &p->form3, jeu }) {
            QAction* options = fenetre->findChild<QAction*>(QStringLiteral("Mnu_options"));
            QVERIFY(options && options->menu());
            QStringList touches;
            for (QAction* a : options->menu()->actions()) {
                const qsizetype et = a->text().indexOf(QLatin1Char('&'));
                if (et >= 0)
                    touches << a->text().mid(et + 1, 1).toLower();
            }
            QCOMPARE(touches.count(QStringLiteral("m")), 1);
            QCOMPARE(touches.removeDuplicates(), 0);
        }
        arreter();
        p = &demarrer(1000.0);
        QVERIFY(p->form3.Mnu_exactes->isChecked());
        jeu = partie();
        QVERIFY(jeu && jeu->Mnu_exactes->isChecked());
        taper(jeu, QStringLiteral("LLLLL"));
        QCOMPARE(fond_de_case(jeu, 0, 0), BLANC);
    }

    void les_trois_cases_se_distinguent_en_gris_data()
    {
        QTest::addColumn<bool>("contraste");
        QTest::addColumn<bool>("presente_et_sans_marque"); // told apart in greyscale
        QTest::newRow("contraste élevé") << true << true;
        // What the option is for: yellow and white are too close in greyscale, which also shows
        // that the measure can fail.
        QTest::newRow("couleurs d'origine") << false << false;
    }

    // One letter in the three states, in the grid and in the legend, on a greyscale screenshot.
    void les_trois_cases_se_distinguent_en_gris()
    {
        QFETCH(bool, contraste);
        QFETCH(bool, presente_et_sans_marque);
        QVERIFY(ecrire_liste(5, { QStringLiteral("BALLE") }));
        Programme& p = demarrer(1000.0);
        if (contraste)
            p.form3.Mnu_contraste->trigger();
        Jeu* jeu = partie();
        QVERIFY(jeu);
        taper(jeu, QStringLiteral("LLLLL")); // yellow, unmarked, red, red, unmarked
        QCOMPARE(p.etat.essai, qint16(1));

        const QImage grille = jeu->surface()->grab().toImage();
        const QImage presente = carre(grille, 0, 0);
        const QImage sans_marque = carre(grille, 1, 0);
        const QImage placee = carre(grille, 2, 0);
        // A sixth of the square: more than two different letters of the legend alone make.
        const double seuil = 0.15;
        QVERIFY2(part_distincte(placee, presente) > seuil,
            qPrintable(QString::number(part_distincte(placee, presente))));
        QVERIFY(part_distincte(placee, sans_marque) > seuil);
        QCOMPARE(part_distincte(presente, sans_marque) > seuil, presente_et_sans_marque);

        const QImage a = jeu->Label13->grab().toImage();
        const QImage b = jeu->Label15->grab().toImage();
        const QImage c = jeu->Label17->grab().toImage();
        QVERIFY2(part_distincte(a, b) > seuil, qPrintable(QString::number(part_distincte(a, b))));
        QVERIFY(part_distincte(a, c) > seuil);
        QCOMPARE(part_distincte(b, c) > seuil, presente_et_sans_marque);
    }

    // Switched during a word, only the marked squares change, and back again pixel for pixel.
    void basculer_le_contraste_ne_redessine_que_les_cases_marquees()
    {
        Programme& p = demarrer(1000.0);
        Jeu* jeu = partie();
        QVERIFY(jeu);
        taper(jeu, QStringLiteral("ROUTE")); // - - - yellow red
        const QImage avant = jeu->surface()->image();
        const QRect marquees(MARGE_X + 3 * TAILLE_CASE, MARGE_Y, 2 * TAILLE_CASE + 1, 31);

        p.form3.Mnu_contraste->trigger();
        const QImage contraste = jeu->surface()->image();
        int changes = 0;
        for (int y = 0; y < avant.height(); ++y)
            for (int x = 0; x < avant.width(); ++x) {
                if (avant.pixel(x, y) == contraste.pixel(x, y))
                    continue;
                ++changes;
                QVERIFY2(
                    marquees.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        QVERIFY(changes > 31 * 31);
        QCOMPARE(contraste.pixelColor(MARGE_X + 4 * TAILLE_CASE + 5, MARGE_Y + 25), ORANGE);

        jeu->Mnu_contraste->trigger();
        QVERIFY(jeu->surface()->image() == avant);
        // The next row is marked as before.
        taper(jeu, QStringLiteral("TABLE"));
        QCOMPARE(p.etat.nb_trouves, qint16(1));
    }

    // The given first and fourth letters are unknown until proposed; each word starts afresh.
    void le_clavier_montre_les_lignes_du_mot_en_cours()
    {
        Programme& p = demarrer(1000.0);
        p.form3.Mnu_clavier->trigger();
        Jeu* jeu = partie();
        QVERIFY(jeu);
        QVERIFY(jeu->clavier()->isVisible());
        for (QChar c : QStringLiteral("TL"))
            QCOMPARE(touche(jeu, c), BLANC);

        taper(jeu, QStringLiteral("ROUTE")); // - - - yellow red
        QCOMPARE(touche(jeu, u'E'), ROUGE);
        QCOMPARE(touche(jeu, u'T'), JAUNE);
        for (QChar c : QStringLiteral("ROU"))
            QCOMPARE(touche(jeu, c), GRIS_ABSENT);
        for (QChar c : QStringLiteral("LABZ"))
            QCOMPARE(touche(jeu, c), BLANC);

        // The unknown keys look like the squares, in the colour chosen for them.
        p.etat.couleur_fond_texte = 65535;
        jeu->appliquer_couleurs();
        QCOMPARE(touche(jeu, u'Z'), JAUNE);
        p.etat.couleur_fond_texte = 16777215;
        jeu->appliquer_couleurs();

        p.form3.Mnu_contraste->trigger();
        QCOMPARE(touche(jeu, u'E'), ORANGE);

        taper(jeu, QStringLiteral("TABLE"));
        QCOMPARE(p.etat.nb_trouves, qint16(1));
        for (QChar c : QStringLiteral("ETROU"))
            QCOMPARE(touche(jeu, c), BLANC);
    }

    // A click types into the box a key would reach; while a row is revealed it waits its turn.
    void un_clic_sur_une_touche_tape_sa_lettre_a_son_tour()
    {
        Programme& p = demarrer(1000.0);
        p.form3.Mnu_clavier->trigger();
        Jeu* jeu = partie();
        QVERIFY(jeu);
        cliquer(jeu, QStringLiteral("R"));
        QCOMPARE(jeu->Text1[0]->text(), QStringLiteral("R"));
        QCOMPARE(jeu->focusWidget(), jeu->Text1[1]);

        QList<int> lignes;
        faux_->son.pendant_son = [&](const QString&) {
            lignes << p.etat.essai;
            if (lignes.size() == 1)
                cliquer(jeu, QStringLiteral("TABLE"));
        };
        cliquer(jeu, QStringLiteral("OUTE"));
        QCOMPARE(lignes, QList<int>({ 0, 0, 0, 0, 0 }));
        QCOMPARE(p.etat.nb_trouves, qint16(0));
        QTRY_COMPARE(p.etat.nb_trouves, qint16(1));
        // The row's five sounds, then the found word's.
        QCOMPARE(lignes, QList<int>({ 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 }));
    }

    // The erase key does what Backspace does: a mouse-only player corrects a letter with it.
    void la_touche_d_effacement_corrige_une_lettre()
    {
        Programme& p = demarrer(1000.0);
        p.form3.Mnu_clavier->trigger();
        Jeu* jeu = partie();
        QVERIFY(jeu);
        auto effacer = [jeu] {
            QTest::mouseClick(jeu->clavier(), Qt::LeftButton, Qt::NoModifier,
                jeu->clavier()->touche_effacement().center());
        };
        auto cases = [jeu] {
            QStringList textes;
            for (QLineEdit* b : jeu->Text1)
                textes << b->text();
            return textes;
        };
        effacer(); // nothing before the first box
        QCOMPARE(cases(), QStringList(5, QString()));
        QCOMPARE(jeu->focusWidget(), jeu->Text1[0]);
        cliquer(jeu, QStringLiteral("TABX"));
        effacer();
        QCOMPARE(cases(), (QStringList { "T", "A", "B", "", "" }));
        QCOMPARE(jeu->focusWidget(), jeu->Text1[3]);
        effacer();
        QCOMPARE(cases(), (QStringList { "T", "A", "", "", "" }));
        QCOMPARE(jeu->focusWidget(), jeu->Text1[2]);
        cliquer(jeu, QStringLiteral("BLE"));
        QCOMPARE(p.etat.nb_trouves, qint16(1));
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    void le_clavier_se_loge_sous_les_cases_data()
    {
        QTest::addColumn<int>("L");
        QTest::newRow("5") << 5;
        QTest::newRow("6") << 6;
        QTest::newRow("7") << 7;
    }

    // Below the boxes and the legend, inside the window; switched off, the size of before.
    void le_clavier_se_loge_sous_les_cases()
    {
        QFETCH(int, L);
        Programme& p = demarrer(1000.0);
        (L == 7 ? p.form3.mnu_7 : L == 6 ? p.form3.mnu_6 : p.form3.mnu_5)->trigger();
        Jeu* jeu = partie();
        QVERIFY(jeu);
        const QSize sans_clavier = jeu->size();
        jeu->Mnu_clavier->trigger();
        ClavierLettres* clavier = jeu->clavier();
        QVERIFY(clavier->isVisible());
        const QRect place = clavier->geometry();
        QVERIFY(place.top() > jeu->Text1[0]->geometry().bottom());
        for (QLabel* l : { jeu->Label18, jeu->Label20 })
            QVERIFY(place.top() > l->geometry().bottom());
        QVERIFY(jeu->surface()->rect().contains(place));
        for (QChar c : RANGEES_AZERTY.join(QString())) {
            QVERIFY(clavier->rect().contains(clavier->touche(c)));
            QVERIFY(!clavier->touche(c).intersects(clavier->touche_effacement()));
        }
        QVERIFY(clavier->rect().contains(clavier->touche_effacement()));
        QCOMPARE(jeu->width(), sans_clavier.width());
        QVERIFY(jeu->minimumSize() == jeu->maximumSize());
        // The grid drawn before stays on the taller surface.
        QCOMPARE(jeu->surface()->image().pixelColor(MARGE_X + 1, MARGE_Y + 1), BLANC);

        jeu->Mnu_clavier->trigger();
        QVERIFY(!clavier->isVisible());
        QCOMPARE(jeu->size(), sans_clavier);
        QVERIFY(jeu->minimumSize() == jeu->maximumSize());
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestOptions tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_options.moc"
