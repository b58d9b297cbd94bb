// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the windows, through QAccessible: the grid's rows in the legend's
// words, the given letters, a row's result told once, the keys, the scores and statistics.
#include "commun/etat.h"
#include "game/annonces_jeu.h"
#include "game/clavier_lettres.h"
#include "game/grille.h"
#include "game/jeu.h"
#include "platform/faux.h"
#include "platform/surface_dessin.h"
#include "scores/bestscores.h"
#include "scores/fenetre_statistiques.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "scores/statistiques.h"
#include "settings/configuration.h"
#include "shell/form3.h"
#include "words/mots.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString PLACEE = QStringLiteral("Lettre bien placée.");
const QString PRESENTE = QStringLiteral("Lettre présente dans le mot.");
const QString ABSENTE = QStringLiteral("Lettre n'appartenant pas au mot cherché.");

QAccessibleInterface* iface(QObject* objet)
{
    return QAccessible::queryAccessibleInterface(objet);
}

// Names of the visible accessible objects below `racine`, in the order a screen reader goes.
QStringList noms_lus(QAccessibleInterface* racine)
{
    QStringList noms;
    for (int i = 0; i < racine->childCount(); ++i) {
        QAccessibleInterface* enfant = racine->child(i);
        if (!enfant || enfant->state().invisible)
            continue;
        const QString nom = enfant->text(QAccessible::Name).trimmed();
        if (!nom.isEmpty())
            noms << nom;
        noms << noms_lus(enfant);
    }
    return noms;
}

// The texts come one right after the other in the list.
bool suit(const QStringList& liste, const QStringList& attendus)
{
    for (qsizetype debut = 0; debut + attendus.size() <= liste.size(); ++debut)
        if (liste.mid(debut, attendus.size()) == attendus)
            return true;
    return false;
}

QString ligne_de(const QString& mot, const QStringList& sens)
{
    QStringList cases;
    for (qsizetype i = 0; i < mot.size(); ++i)
        cases << QString(mot[i]) + QStringLiteral(", ") + sens[i];
    return cases.join(QLatin1Char(' '));
}

} // namespace

class TestAccessibilite : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;
    std::unique_ptr<QWidget> menu_;
    QPointer<Jeu> jeu_;

    Jeu* ouvrir(int L, const QString& mode = QString())
    {
        etat_->mode = mode;
        etat_->nb_mots_a_trouver = mode.isEmpty() ? 10 : -1;
        jeu_ = new Jeu(*etat_, faux_->services, L, menu_.get());
        jeu_->show();
        menu_->hide();
        jeu_->activateWindow();
        if (!QTest::qWaitForWindowActive(jeu_))
            qWarning("fenêtre de jeu jamais active");
        return jeu_;
    }

    void taper(const QString& mot)
    {
        for (QChar c : mot)
            QTest::keyClicks(jeu_->focusWidget(), QString(c));
    }

    QAccessibleInterface* grille() const { return iface(jeu_->grille()); }

private slots:
    void initTestCase()
    {
        QVERIFY(dossier_.isValid());
        QDir::setCurrent(dossier_.path());
    }

    void init()
    {
        faux_ = std::make_unique<FauxServices>();
        etat_ = std::make_unique<Etat>();
        etat_->sons_off = -1;
        menu_ = std::make_unique<QWidget>();
        menu_->show();
        faux_->horloge.t = 1000.0;
        QVERIFY(ecrire_liste(5, { QStringLiteral("TABLE") }));
        QVERIFY(ecrire_liste(6, { QStringLiteral("BALLON") }));
        QVERIFY(ecrire_liste(7, { QStringLiteral("ABRICOT") }));
    }

    void cleanup()
    {
        delete jeu_;
        const auto fenetres = QApplication::topLevelWidgets();
        for (QWidget* f : fenetres)
            if (qobject_cast<FenetreScore*>(f))
                delete f;
        menu_.reset();
    }

    // The grid is a list of rows; at the start of a word it tells its length and given letters,
    // and so does the focused box, which a screen reader reads when the window opens.
    void la_grille_dit_la_longueur_et_les_lettres_donnees_data()
    {
        QTest::addColumn<int>("L");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("ligne1");
        QTest::newRow("5 rapide") << 5 << QString()
                                  << "Mot de 5 lettres. Lettres données : T en 1re position, L en "
                                     "4e position."
                                  << "Ligne 1. T, lettre donnée. 2 cases vides. L, lettre donnée. "
                                     "Case vide.";
        QTest::newRow("6 sans faute") << 6 << QStringLiteral("sans_faute")
                                      << "Mot de 6 lettres. Lettres données : B en 1re position."
                                      << "Ligne 1. B, lettre donnée. 5 cases vides.";
        QTest::newRow("7 rapide") << 7 << QString()
                                  << "Mot de 7 lettres. Lettres données : A en 1re position, I en "
                                     "4e position."
                                  << "Ligne 1. A, lettre donnée. 2 cases vides. I, lettre donnée. "
                                     "3 cases vides.";
    }

    void la_grille_dit_la_longueur_et_les_lettres_donnees()
    {
        QFETCH(int, L);
        QFETCH(QString, mode);
        QFETCH(QString, description);
        QFETCH(QString, ligne1);
        Jeu* j = ouvrir(L, mode);
        QAccessibleInterface* g = grille();
        QCOMPARE(g->role(), QAccessible::List);
        QCOMPARE(g->text(QAccessible::Name), QStringLiteral("Grille"));
        QCOMPARE(g->text(QAccessible::Description), description);
        QCOMPARE(g->childCount(), L);
        QCOMPARE(g->child(0)->role(), QAccessible::ListItem);
        QCOMPARE(g->child(0)->text(QAccessible::Name), ligne1);
        QCOMPARE(g->child(1)->text(QAccessible::Name), QStringLiteral("Ligne 2. Vide."));
        QCOMPARE(g->indexOfChild(g->child(L - 1)), L - 1);
        // The row lies where it is drawn.
        QCOMPARE(g->child(1)->rect().topLeft(),
            j->surface()->mapToGlobal(QPoint(MARGE_X, MARGE_Y + TAILLE_CASE)));
        for (int i = 0; i < L; ++i)
            QCOMPARE(iface(j->Text1[i])->text(QAccessible::Name),
                QStringLiteral("Lettre %1 sur %2").arg(i + 1).arg(L));
    }

    // After each row: the row in the legend's words in the grid, and one short phrase said,
    // once, with the next word's given letters after a found one.
    void une_ligne_se_lit_dans_la_grille_et_se_dit_en_bref_data()
    {
        QTest::addColumn<QString>("proposition");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("annonce");
        const QString sable = QStringLiteral("Ligne 1. ")
            + ligne_de(QStringLiteral("SABLE"), { ABSENTE, PLACEE, PLACEE, PLACEE, PLACEE });
        QTest::newRow("absente et bien placées")
            << "SABLE" << sable << "Ligne 1, S absente, A B L E bien placées.";
        const QString blate = QStringLiteral("Ligne 1. ")
            + ligne_de(QStringLiteral("BLATE"), { PRESENTE, PRESENTE, PRESENTE, PRESENTE, PLACEE });
        QTest::newRow("présentes")
            << "BLATE" << blate << "Ligne 1, B L A T présentes, E bien placée.";
        const QString tbale = QStringLiteral("Ligne 1. ")
            + ligne_de(QStringLiteral("TBALE"), { PLACEE, PRESENTE, PRESENTE, PLACEE, PLACEE });
        QTest::newRow("marques mêlées")
            << "TBALE" << tbale << "Ligne 1, T bien placée, B A présentes, L E bien placées.";
        QTest::newRow("mot trouvé")
            << "TABLE"
            << QStringLiteral("Ligne 1. T, lettre donnée. 2 cases vides. L, lettre "
                              "donnée. Case vide.")
            << "Ligne 1, mot trouvé ! Mot suivant, T en 1re position, L en 4e position.";
    }

    void une_ligne_se_lit_dans_la_grille_et_se_dit_en_bref()
    {
        QFETCH(QString, proposition);
        QFETCH(QString, ligne);
        QFETCH(QString, annonce);
        Jeu* j = ouvrir(5);
        j->Mnu_verify->setChecked(false);
        faux_->annonces = {};
        taper(proposition);
        QCOMPARE(grille()->child(0)->text(QAccessible::Name), ligne);
        QCOMPARE(j->focusWidget(), j->Text1[0]);
        QCOMPARE(faux_->annonces.dites, QStringList { annonce });
        QCOMPARE(faux_->annonces.fenetres, QList<QWidget*> { j });
    }

    // The game opens with its word's given letters and the record it plays against.
    void l_ouverture_dit_le_mot_et_le_record_a_battre_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("annonce");
        QTest::newRow("rapide") << QString()
                                << "Mot de 5 lettres, T en 1re position, L en 4e position. "
                                   "Record à battre, 250 points, par Ana.";
        QTest::newRow("sans faute") << QStringLiteral("sans_faute")
                                    << "Mot de 5 lettres, T en 1re position. Record à battre, "
                                       "15 mots, par Bea.";
    }

    void l_ouverture_dit_le_mot_et_le_record_a_battre()
    {
        QFETCH(QString, mode);
        QFETCH(QString, annonce);
        etat_->records_rapide5[0] = { QStringLiteral(" 250"), QStringLiteral("Ana") };
        etat_->records_faute5[0] = { QStringLiteral(" 15"), QStringLiteral("Bea") };
        ouvrir(5, mode);
        QCOMPARE(faux_->annonces.dites, QStringList { annonce });
    }

    // F3 says the counters and the time, which a blind player cannot read on screen.
    void f3_dit_les_compteurs()
    {
        Jeu* j = ouvrir(5);
        j->Mnu_verify->setChecked(false);
        taper(QStringLiteral("TABLE"));
        taper(QStringLiteral("SABLE"));
        faux_->annonces.dites.clear();
        QTest::keyClick(j, Qt::Key_F3);
        QCOMPARE(faux_->annonces.dites.size(), 1);
        QVERIFY2(faux_->annonces.dites[0].startsWith("1 mot trouvé sur 1 proposé, temps "),
            qPrintable(faux_->annonces.dites[0]));
    }

    // A lost word tells its solution, an invalid word too (it loses the word), then the next
    // word; the row that ends a game is said with the score window.
    void un_mot_perdu_dit_sa_solution_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("invalide");
        QTest::newRow("rapide") << QString() << false;
        QTest::newRow("rapide, mot invalide") << QString() << true;
        QTest::newRow("sans faute") << QStringLiteral("sans_faute") << false;
    }

    void un_mot_perdu_dit_sa_solution()
    {
        QFETCH(QString, mode);
        QFETCH(bool, invalide);
        Jeu* j = ouvrir(5, mode);
        j->Mnu_verify->setChecked(invalide);
        const int lignes = invalide ? 1 : 5;
        for (int r = 0; r < lignes - 1; ++r)
            taper(QStringLiteral("SABLE"));
        faux_->annonces = {};
        taper(QStringLiteral("SABLE"));
        const QString fin = QStringLiteral("Ligne %1, S absente, A B L E bien placées. Mot "
                                           "perdu, la solution était T A B L E.")
                                .arg(lignes);
        if (invalide)
            QCOMPARE(faux_->boites.messages.last().texte, QStringLiteral("Mot Invalide !"));
        if (mode.isEmpty()) {
            QVERIFY(jeu_ && jeu_->isVisible());
            QCOMPARE(faux_->annonces.dites,
                QStringList { fin + " Mot suivant, T en 1re position, L en 4e position." });
            return;
        }
        Form5* score = nullptr;
        const auto fenetres = QApplication::topLevelWidgets();
        for (QWidget* f : fenetres)
            if (auto* f5 = qobject_cast<Form5*>(f); f5 && f5->isVisible())
                score = f5;
        QVERIFY(score);
        QCOMPARE(faux_->annonces.dites, QStringList { fin });
        QCOMPARE(faux_->annonces.fenetres, QList<QWidget*> { score });
    }

    // A list word with an accent is found by its plain letters, and said found.
    void un_mot_accentue_se_dit_trouve()
    {
        QVERIFY(ecrire_liste(5, { QStringLiteral("ÉCOLE") }));
        Jeu* j = ouvrir(5);
        faux_->annonces.dites.clear();
        taper(QStringLiteral("ECOLE"));
        QCOMPARE(faux_->annonces.dites.size(), 1);
        QVERIFY2(faux_->annonces.dites[0].startsWith(QStringLiteral("Ligne 1, mot trouvé !")),
            qPrintable(faux_->annonces.dites[0]));
        QCOMPARE(j->Label10->text(), QStringLiteral("1"));
    }

    // Escape asks before it leaves the game; a no keeps it.
    void echap_demande_avant_de_quitter_la_partie()
    {
        Jeu* j = ouvrir(5);
        faux_->boites.oui = { false };
        QTest::keyClick(j->Text1[0], Qt::Key_Escape);
        QCOMPARE(faux_->boites.questions_oui_non.size(), 1);
        QCOMPARE(faux_->boites.questions_oui_non[0].texte, QUESTION_RETOUR);
        QVERIFY(jeu_ && jeu_->isVisible());
        faux_->boites.oui = { true };
        QTest::keyClick(j->Text1[0], Qt::Key_Escape);
        QVERIFY(!jeu_ || !jeu_->isVisible());
        QVERIFY(menu_->isVisible());
    }

    // The solution on its green squares reads as such in the grid.
    void la_solution_se_lit_dans_la_grille()
    {
        Jeu* j = ouvrir(5);
        for (int c = 0; c < 5; ++c)
            j->dessiner_case(QString(QStringLiteral("TABLE")[c]), MARGE_X + c * TAILLE_CASE,
                MARGE_Y + 4 * TAILLE_CASE, COULEUR_VERTE);
        QCOMPARE(grille()->child(4)->text(QAccessible::Name),
            QStringLiteral("Ligne 5. Solution : T A B L E."));
    }

    // Each key reads its letter and what the rows showed of it; pressing it types the letter,
    // and the erase key after the 26 letters takes it back.
    void les_touches_disent_leur_etat_et_se_pressent()
    {
        etat_->clavier_lettres = true;
        Jeu* j = ouvrir(5);
        j->Mnu_verify->setChecked(false);
        taper(QStringLiteral("BLATS"));
        QAccessibleInterface* clavier = iface(j->clavier());
        QCOMPARE(clavier->role(), QAccessible::Grouping);
        QCOMPARE(clavier->text(QAccessible::Name), QStringLiteral("Clavier des lettres"));
        QCOMPARE(clavier->childCount(), 27);
        QHash<QString, QAccessibleInterface*> touches;
        for (int i = 0; i < 26; ++i) {
            QAccessibleInterface* t = clavier->child(i);
            QCOMPARE(t->role(), QAccessible::PushButton);
            touches.insert(t->text(QAccessible::Name).left(1), t);
        }
        QCOMPARE(touches.size(), 26);
        QCOMPARE(touches[QStringLiteral("B")]->text(QAccessible::Name), "B, " + PRESENTE);
        QCOMPARE(touches[QStringLiteral("S")]->text(QAccessible::Name), "S, " + ABSENTE);
        QCOMPARE(touches[QStringLiteral("E")]->text(QAccessible::Name),
            QStringLiteral("E, pas encore proposée."));
        // Where it is drawn, so that a reader's pointer finds it.
        QAccessibleInterface* e = touches[QStringLiteral("E")];
        QCOMPARE(clavier->childAt(e->rect().center().x(), e->rect().center().y()), e);

        QAccessibleActionInterface* action = e->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(j->Text1[0]->text(), QStringLiteral("E"));
        QCOMPARE(j->focusWidget(), j->Text1[1]);

        QAccessibleInterface* effacer = clavier->child(26);
        QCOMPARE(effacer->role(), QAccessible::PushButton);
        QCOMPARE(effacer->text(QAccessible::Name), QStringLiteral("Effacer la dernière lettre"));
        effacer->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(j->Text1[0]->text(), QString());
        QCOMPARE(j->focusWidget(), j->Text1[0]);
    }

    // The window reads in a sensible order: the grid, the boxes, each counter after its
    // caption, the legend's samples by their look before their meaning.
    void la_fenetre_de_jeu_se_lit_dans_l_ordre_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("contraste");
        QTest::addColumn<QStringList>("compteurs");
        QTest::addColumn<QString>("rouge");
        QTest::newRow("rapide") << QString() << false
                                << QStringList { "Mots Trouvés :", "0", "Mots Proposés :", "0",
                                       "Temps Malus :", "0 s" }
                                << "Case rouge";
        QTest::newRow("sans faute, contraste élevé")
            << QStringLiteral("sans_faute") << true
            << QStringList { "Mots Trouvés :", "0", "Record :", "Réalisé par" }
            << "Case orange à bord épais";
    }

    void la_fenetre_de_jeu_se_lit_dans_l_ordre()
    {
        QFETCH(QString, mode);
        QFETCH(bool, contraste);
        QFETCH(QStringList, compteurs);
        QFETCH(QString, rouge);
        etat_->contraste_eleve = contraste;
        Jeu* j = ouvrir(5, mode);
        const QStringList lus = noms_lus(iface(j->surface()));
        QCOMPARE(lus.first(), QStringLiteral("Grille"));
        QVERIFY2(suit(lus,
                     { "Lettre 1 sur 5", "Lettre 2 sur 5", "Lettre 3 sur 5", "Lettre 4 sur 5",
                         "Lettre 5 sur 5" }),
            qPrintable(lus.join(" | ")));
        QVERIFY2(suit(lus, compteurs), qPrintable(lus.join(" | ")));
        QVERIFY2(suit(lus,
                     { rouge, PLACEE, "(Mais peut exister plusieurs fois)",
                         contraste ? "Case bleue marquée d'un point" : "Case jaune", PRESENTE }),
            qPrintable(lus.join(" | ")));
        QVERIFY2(suit(lus, { "Case sans marque", ABSENTE }), qPrintable(lus.join(" | ")));
    }

    // Score windows are dialogs; each caption reads with its figure (a reader says only the
    // longer texts of a window that opens), each record with its rank. The window is on screen
    // before the name is asked over it, and the record said with the last row.
    void les_fenetres_de_score_se_lisent_avec_leurs_chiffres()
    {
        etat_->nb_lettres = 5;
        etat_->nb_trouves = 10;
        etat_->nb_mots_a_trouver = 10;
        etat_->temps = 95;
        etat_->records_rapide5 = { { { QStringLiteral(" 250"), QStringLiteral("Ana") },
            { QStringLiteral(" 150"), QStringLiteral("Bob") },
            { QStringLiteral(" 75"), QStringLiteral("Cy") } } };
        faux_->boites.reponses = { QStringLiteral("Zoé") };
        bool visible_a_la_saisie = false;
        QWidget jeu;
        Form2* rapide = nullptr;
        faux_->boites.pendant_saisie = [&] {
            for (QWidget* f : QApplication::topLevelWidgets())
                if (qobject_cast<Form2*>(f))
                    visible_a_la_saisie = f->isVisible();
        };
        rapide = new Form2(*etat_, faux_->services, &jeu, menu_.get(),
            QStringLiteral("Ligne 1, "
                           "mot trouvé !"));
        rapide->show();
        QVERIFY(visible_a_la_saisie);
        QCOMPARE(faux_->annonces.dites,
            QStringList { "Ligne 1, mot trouvé ! Score total, 1203 points. Nouveau record, 1re "
                          "place." });
        QCOMPARE(iface(rapide)->role(), QAccessible::Dialog);
        QStringList lus = noms_lus(iface(rapide));
        QVERIFY2(
            suit(lus,
                { "Nombre de mots Trouvés 1250", "1250", "x 125", "Temps de réflexion 47", "47",
                    "x 0.5", "Nombre d'erreurs 0", "0", "x 125", "Score Total 1203 points", "1203",
                    "Points", "Records :", "1er, 1203 points, Zoé", "Zoé", "2e, 250 points, Ana",
                    "Ana", "3e, 150 points, Bob", "Bob", "Menu" }),
            qPrintable(lus.join(" | ")));
        delete rapide;

        // No record (no word found never is one): nothing asked, the last row said by the window.
        faux_->annonces = {};
        etat_->nb_trouves = 0;
        const qsizetype questions = faux_->boites.questions.size();
        auto* faute = new Form5(*etat_, faux_->services, &jeu, menu_.get(), QStringLiteral("Li"));
        faute->show();
        QCOMPARE(faux_->boites.questions.size(), questions);
        QCOMPARE(faux_->annonces.dites, QStringList { "Li" });
        QCOMPARE(iface(faute)->role(), QAccessible::Dialog);
        lus = noms_lus(iface(faute));
        QVERIFY2(suit(lus, { "Nombre de mots Trouvés 0", "0", "Records :" }),
            qPrintable(lus.join(" | ")));
        QVERIFY2(lus.value(lus.indexOf("Records :") + 1).startsWith("1er, "),
            qPrintable(lus.join(" | ")));
        delete faute;

        bestscores meilleurs(*etat_, faux_->services);
        QCOMPARE(
            iface(meilleurs.Dessin1)->text(QAccessible::Name), QStringLiteral("Meilleurs Scores"));
        // Each rank reads with its figure and name; a page chosen is said.
        meilleurs.show();
        iface(meilleurs.Option5)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QVERIFY2(faux_->annonces.dites.last().startsWith("Le sans faute, 5 lettres, 1er, "),
            qPrintable(faux_->annonces.dites.last()));
        QCOMPARE(iface(meilleurs.Etiquette1)->text(QAccessible::Name),
            annonce_rang(0, etat_->records_faute5[0], true));
    }

    // The statistics: a dialog, each figure after its caption, the chart's counts per row; a
    // page chosen by the toggle a screen reader asks for shows at once.
    void les_statistiques_se_lisent_avec_leurs_legendes()
    {
        PageStatistiques& page = page_statistiques(statistiques(*etat_), true, 6);
        page.parties = 4;
        page.trouves = 7;
        page.perdus = 4;
        page.meilleure_serie = 3;
        page.par_ligne = { 0, 1, 5, 1, 0, 0, 0 };
        Statistiques fenetre(*etat_, faux_->services);
        fenetre.show();
        QAccessibleInterface* f = iface(&fenetre);
        QCOMPARE(f->role(), QAccessible::Dialog);
        QAccessibleInterface* six = iface(fenetre.Option2);
        QAccessibleInterface* faute = iface(fenetre.Option5);
        for (QAccessibleInterface* bouton : { six, faute })
            bouton->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(fenetre.sans_faute() && fenetre.longueur() == 6);
        // The page chosen is said with its figures, which a reader does not say of the window.
        QCOMPARE(faux_->annonces.dites.last(),
            QStringLiteral("Le sans faute, 6 lettres, 4 parties jouées, 7 mots trouvés, 4 perdus, "
                           "%1 % trouvés, meilleure série 3.")
                .arg(*part_trouvee(page)));
        const QStringList lus = noms_lus(f);
        QVERIFY2(suit(lus,
                     { "Parties jouées", "4", "Mots trouvés", "7", "Mots perdus", "4",
                         "Part des mots trouvés", QStringLiteral("%1 %").arg(*part_trouvee(page)),
                         "Meilleure série", "3" }),
            qPrintable(lus.join(" | ")));
        QAccessibleInterface* graphique = iface(fenetre.Graphique);
        QCOMPARE(graphique->role(), QAccessible::Chart);
        QCOMPARE(graphique->text(QAccessible::Name),
            QStringLiteral("Mots trouvés à chaque ligne de la grille"));
        QStringList barres;
        for (int i = 0; i < graphique->childCount(); ++i)
            barres << graphique->child(i)->text(QAccessible::Name);
        QCOMPARE(barres,
            QStringList({ "Ligne 1 : 0 mot trouvé", "Ligne 2 : 1 mot trouvé",
                "Ligne 3 : 5 mots trouvés", "Ligne 4 : 1 mot trouvé", "Ligne 5 : 0 mot trouvé",
                "Ligne 6 : 0 mot trouvé" }));
    }

    // Each mode button reads with the description beside it; the logo has a name.
    void la_fenetre_principale_lie_ses_descriptions_a_ses_boutons()
    {
        Form3 f(*etat_, faux_->services);
        QCOMPARE(iface(f.Command1)->text(QAccessible::Description),
            QStringLiteral("10 Mots à trouver le plus rapidement possible."));
        QCOMPARE(iface(f.Command2)->text(QAccessible::Description),
            QStringLiteral("Faire le maximum de mots sans faillir."));
        QCOMPARE(iface(f.Picture1)->text(QAccessible::Name), QStringLiteral("Tirvane Zeph"));
    }
};

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
