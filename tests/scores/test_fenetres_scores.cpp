// SPDX-License-Identifier: GPL-3.0-or-later
// The score windows after a game, and the best-scores window: what they show, write and close.
#include "platform/faux.h"
#include "scores/bestscores.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "scores/records.h"
#include "settings/configuration.h"
#include "settings/form4.h"
#include "shell/form3.h"
#include "tests/fichiers.h"
#include "tests/montage.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QStringList textes(const std::array<QLabel*, 3>& etiquettes)
{
    return { etiquettes[0]->text(), etiquettes[1]->text(), etiquettes[2]->text() };
}

} // namespace

class TestFenetresScores : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;
    QPointer<QWidget> menu_;
    QPointer<QWidget> jeu_;
    QByteArray fichier_avant_;

    // The state a game leaves behind, over the default tables on file.
    void fin_de_partie(int lettres, int trouves, int temps, bool sans_faute)
    {
        remettre_a_zero(*etat_);
        etat_->son_rouge = SON_ROUGE_DEFAUT;
        etat_->son_jaune = SON_JAUNE_DEFAUT;
        etat_->son_vide = SON_VIDE_DEFAUT;
        QVERIFY(ecrire_configuration(*etat_, couleurs_en_usage(*etat_), faux_->boites));
        fichier_avant_ = lire_fichier(FICHIER_CONFIGURATION);
        // As at start-up: the tables as the file gives them back, their points without the
        // leading blank, which reading skips.
        QVERIFY(lire_configuration(*etat_, faux_->boites).reussie);
        // Colours changed by "&OK" but not saved: a rewrite writes these.
        etat_->couleur_ecran = 255;
        etat_->nb_lettres = qint16(lettres);
        etat_->nb_trouves = qint16(trouves);
        etat_->temps = qint16(temps);
        etat_->mode = sans_faute ? QStringLiteral("sans_faute") : QString();
        etat_->nb_mots_a_trouver = sans_faute ? -1 : 10;
    }

private slots:
    void init()
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        faux_ = std::make_unique<FauxServices>();
        etat_ = std::make_unique<Etat>();
        menu_ = new QWidget;
        jeu_ = new QWidget(); // stands for the game window, hidden at the end of its game
    }

    void cleanup()
    {
        delete menu_;
        delete jeu_;
        jeter_les_fenetres_fermees();
    }

    void form2_compte_inscrit_et_ecrit_data()
    {
        QTest::addColumn<int>("lettres");
        QTest::addColumn<int>("temps");
        QTest::addColumn<QStringList>("valeurs"); // Label4, 8, 9, 12, 5, 7
        QTest::addColumn<QStringList>("records"); // the points shown after the entry
        QTest::addColumn<bool>("nouveau");

        QTest::newRow("5 lettres, 95 s : nouveau premier")
            << 5 << 95 << QStringList { "1250", "47", "0", "1203", "x 125", "x 125" }
            << QStringList { " 1203", "250", "150" } << true;
        QTest::newRow("7 lettres, 3000 s : égal au premier, prend le deuxième")
            << 7 << 3000 << QStringList { "1750", "1500", "0", "250", "x 175", "x 175" }
            << QStringList { "250", " 250", "150" } << true;
        QTest::newRow("bonus de 3 s")
            << 6 << -3 << QStringList { "1500", "-2", "0", "1502", "x 150", "x 150" }
            << QStringList { " 1502", "250", "150" } << true;
        QTest::newRow("60 points : ni nom ni fichier")
            << 5 << 2380 << QStringList { "1250", "1190", "0", "60", "x 125", "x 125" }
            << QStringList { "250", "150", "75" } << false;
        QTest::newRow("total négatif")
            << 5 << 3000 << QStringList { "1250", "1500", "0", "-250", "x 125", "x 125" }
            << QStringList { "250", "150", "75" } << false;
    }

    void form2_compte_inscrit_et_ecrit()
    {
        QFETCH(int, lettres);
        QFETCH(int, temps);
        QFETCH(QStringList, valeurs);
        QFETCH(QStringList, records);
        QFETCH(bool, nouveau);
        fin_de_partie(lettres, 10, temps, false);
        const TableRecords sans_faute_avant = table_records(*etat_, true, lettres);
        faux_->boites.reponses = { QStringLiteral("Zoé") };
        qsizetype questions_avant_le_son = -1;
        faux_->son.pendant_son
            = [&](const QString&) { questions_avant_le_son = faux_->boites.questions.size(); };

        auto* f = new Form2(*etat_, faux_->services, jeu_, menu_);
        f->show();
        // A new record is heard before the name is asked.
        QCOMPARE(faux_->son.joues, nouveau ? QStringList { "record.son" } : QStringList {});
        QCOMPARE(questions_avant_le_son, nouveau ? 0 : -1);
        QCOMPARE(f->windowTitle(), QStringLiteral("Scores  %1 lettres").arg(lettres));
        QCOMPARE((QStringList { f->Label4->text(), f->Label8->text(), f->Label9->text(),
                     f->Label12->text(), f->Label5->text(), f->Label7->text() }),
            valeurs);
        QCOMPARE(f->Label6->text(), QStringLiteral("x 0.5"));
        QCOMPARE(textes(f->Label14), records);
        QCOMPARE(faux_->boites.questions.size(), nouveau ? 1 : 0);
        const TableRecords& table = table_records(*etat_, false, lettres);
        for (std::size_t r = 0; r < 3; ++r)
            QCOMPARE(f->Label15[r]->text(), table[r].nom);
        if (nouveau)
            QVERIFY(textes(f->Label15).contains(QStringLiteral("Zoé")));
        QCOMPARE(table_records(*etat_, true, lettres), sans_faute_avant);
        QVERIFY(menu_->isHidden());

        const QByteArray apres = lire_fichier(FICHIER_CONFIGURATION);
        if (nouveau) {
            Etat relu;
            lire_configuration(relu, faux_->boites);
            for (std::size_t r = 0; r < 3; ++r) {
                QCOMPARE(table_records(relu, false, lettres)[r].nom, table[r].nom);
                QCOMPARE(table_records(relu, false, lettres)[r].points, table[r].points.trimmed());
            }
            QCOMPARE(relu.couleur_ecran, 255); // the colours in use
        } else {
            QCOMPARE(apres, fichier_avant_);
        }
        QVERIFY(faux_->boites.messages.isEmpty());
        delete f;
    }

    void sans_les_sons_un_record_ne_sonne_pas()
    {
        fin_de_partie(5, 16, 0, true);
        etat_->sons_off = -1;
        faux_->boites.reponses = { QStringLiteral("Zoé") };
        auto* f = new Form5(*etat_, faux_->services, jeu_, menu_);
        QCOMPARE(faux_->boites.questions.size(), 1);
        QVERIFY(faux_->son.joues.isEmpty());
        delete f;
    }

    void form5_compte_dans_sa_seule_table_data()
    {
        QTest::addColumn<int>("lettres");
        QTest::addColumn<int>("trouves");
        QTest::addColumn<bool>("vide"); // start from empty tables (no file)
        QTest::addColumn<QStringList>("records");

        QTest::newRow("6 lettres, 12 mots : deuxième")
            << 6 << 12 << false << QStringList { "15", " 12", "10" };
        QTest::newRow("7 lettres, 16 mots : premier")
            << 7 << 16 << false << QStringList { " 16", "15", "10" };
        QTest::newRow("5 mots égalent le dernier")
            << 5 << 5 << false << QStringList { "15", "10", "5" };
        QTest::newRow("0 mot, tables vides : rien") << 5 << 0 << true << QStringList { "", "", "" };
        QTest::newRow("1 mot, tables vides : premier")
            << 5 << 1 << true << QStringList { " 1", "", "" };
    }

    void form5_compte_dans_sa_seule_table()
    {
        QFETCH(int, lettres);
        QFETCH(int, trouves);
        QFETCH(bool, vide);
        QFETCH(QStringList, records);
        fin_de_partie(lettres, trouves, 0, true);
        if (vide) {
            const Etat neuf;
            for (std::size_t t = 0; t < 6; ++t)
                *etat_->tables_en_ordre()[t] = *neuf.tables_en_ordre()[t];
            QVERIFY(QFile::remove(FICHIER_CONFIGURATION));
            fichier_avant_ = lire_fichier(FICHIER_CONFIGURATION);
        }
        // "Le plus rapide" of the same length would take any result: it must not be asked.
        const TableRecords rapide_avant = table_records(*etat_, false, lettres);
        const bool nouveau = records != QStringList { "15", "10", "5" } && trouves > 0;

        auto* f = new Form5(*etat_, faux_->services, jeu_, menu_);
        f->show();
        QCOMPARE(f->windowTitle(), QStringLiteral("Scores"));
        QCOMPARE(f->Label4->text(), QString::number(trouves));
        QCOMPARE(textes(f->Label14), records);
        QCOMPARE(faux_->boites.questions.size(), nouveau ? 1 : 0);
        QCOMPARE(faux_->son.joues, nouveau ? QStringList { "record.son" } : QStringList {});
        QCOMPARE(table_records(*etat_, false, lettres), rapide_avant);
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION) != fichier_avant_, nouveau);
        delete f;
    }

    void quitter_montre_le_menu_et_jette_le_jeu_data()
    {
        QTest::addColumn<bool>("par_le_bouton");
        QTest::newRow("&Menu") << true;
        QTest::newRow("case de fermeture") << false;
    }

    void quitter_montre_le_menu_et_jette_le_jeu()
    {
        QFETCH(bool, par_le_bouton);
        for (bool sans_faute : { false, true }) {
            fin_de_partie(5, 10, 95, sans_faute);
            delete jeu_; // the one of init() on the first turn, none on the second
            jeu_ = new QWidget;
            QPointer<FenetreScore> f;
            if (sans_faute)
                f = new Form5(*etat_, faux_->services, jeu_, menu_);
            else
                f = new Form2(*etat_, faux_->services, jeu_, menu_);
            f->show();
            QCOMPARE(f->Command1->text(), QStringLiteral("&Menu"));
            if (par_le_bouton)
                QTest::mouseClick(f->Command1, Qt::LeftButton);
            else
                QVERIFY(f->close());
            QVERIFY(menu_->isVisible());
            jeter_les_fenetres_fermees();
            QVERIFY(f.isNull());
            QVERIFY(jeu_.isNull());
            menu_->hide();
        }
    }

    // Shown again, a score window does not count again.
    void une_seule_inscription_par_partie()
    {
        fin_de_partie(5, 10, 95, false);
        faux_->boites.reponses = { "Un", "Deux" };
        auto* f = new Form2(*etat_, faux_->services, jeu_, menu_);
        f->show();
        f->hide();
        f->show();
        QCOMPARE(faux_->boites.questions.size(), 1);
        QCOMPARE(etat_->records_rapide5[0].nom, QStringLiteral("Un"));
        QCOMPARE(etat_->records_rapide5[1].points, QStringLiteral("250"));
        delete f;
    }

    void une_ecriture_impossible_garde_le_record_en_memoire()
    {
        fin_de_partie(5, 10, 95, false);
        QVERIFY(QFile::remove(FICHIER_CONFIGURATION));
        QVERIFY(QDir().mkdir(FICHIER_CONFIGURATION)); // cannot be replaced, even by root
        faux_->boites.reponses = { QStringLiteral("Zoé") };
        auto* f = new Form2(*etat_, faux_->services, jeu_, menu_);
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_ECRITURE_CONFIGURATION);
        QCOMPARE(etat_->records_rapide5[0], (Record { " 1203", "Zoé" }));
        QCOMPARE(f->Label14[0]->text(), QStringLiteral(" 1203"));
        QCOMPARE(f->Label15[0]->text(), QStringLiteral("Zoé"));
        delete f;
        QVERIFY(QDir().rmdir(FICHIER_CONFIGURATION));
    }

    // Tables whose every record says where it is: "t2 r3" is rank 3 of the third table on file.
    void bestscores_les_options_choisissent_la_table_data()
    {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<int>("table"); // position in the order of the file

        QTest::newRow("au chargement") << QStringList {} << 0;
        QTest::newRow("sans faute puis 7") << QStringList { "Option5", "Option3" } << 5;
        QTest::newRow("sans faute, 7, puis 6")
            << QStringList { "Option5", "Option3", "Option2" } << 3;
        QTest::newRow("7 puis plus rapide") << QStringList { "Option3", "Option4" } << 4;
        QTest::newRow("6, sans faute, 5") << QStringList { "Option2", "Option5", "Option1" } << 1;
    }

    // The window shows what another copy of the game saved since this one read the file.
    void bestscores_montre_les_records_d_une_autre_copie()
    {
        fin_de_partie(5, 0, 0, false);
        Etat autre;
        QVERIFY(lire_configuration(autre, faux_->boites).reussie);
        faux_->boites.reponses = { QStringLiteral("Autre") };
        QVERIFY(enregistrer_record(autre, autre.records_rapide5, 400, faux_->boites));
        auto* b = new bestscores(*etat_, faux_->services);
        b->show();
        QCOMPARE(b->Etiquette1->text(), QStringLiteral("400")); // as the file gives it
        QCOMPARE(b->Etiquette4->text(), QStringLiteral("Autre"));
        QVERIFY(faux_->boites.messages.isEmpty());
        delete b;
    }

    void bestscores_les_options_choisissent_la_table()
    {
        QFETCH(QStringList, clics);
        QFETCH(int, table);
        for (std::size_t t = 0; t < 6; ++t)
            for (std::size_t r = 0; r < 3; ++r)
                (*etat_->tables_en_ordre()[t])[r] = { QStringLiteral(" %1").arg(100 * t + r),
                    QStringLiteral("t%1 r%2").arg(t).arg(r + 1) };
        auto* b = new bestscores(*etat_, faux_->services);
        b->show();
        QCOMPARE(b->windowTitle(), QStringLiteral("Meilleurs Scores"));
        for (const QString& nom : clics)
            QTest::mouseClick(b->findChild<QRadioButton*>(nom), Qt::LeftButton);
        const QStringList noms
            = { b->Etiquette4->text(), b->Etiquette5->text(), b->Etiquette6->text() };
        QCOMPARE(noms,
            (QStringList { QStringLiteral("t%1 r1").arg(table), QStringLiteral("t%1 r2").arg(table),
                QStringLiteral("t%1 r3").arg(table) }));
        QCOMPARE(b->Etiquette1->text(), QStringLiteral(" %1").arg(100 * table));
        QCOMPARE(b->Etiquette3->text(), QStringLiteral(" %1").arg(100 * table + 2));
        delete b;
    }

    void bestscores_rouvre_toujours_sur_le_plus_rapide_5()
    {
        remettre_a_zero(*etat_);
        QPointer<bestscores> b = bestscores::montrer(*etat_, faux_->services, menu_);
        QCOMPARE(bestscores::montrer(*etat_, faux_->services, menu_), b.data()); // one at a time
        QTest::mouseClick(b->Option5, Qt::LeftButton);
        QTest::mouseClick(b->Option3, Qt::LeftButton);
        QCOMPARE(b->Etiquette4->text(), etat_->records_faute7[0].nom);
        b->Mnu_close->trigger();
        jeter_les_fenetres_fermees();
        QVERIFY(b.isNull());
        b = bestscores::montrer(*etat_, faux_->services, menu_);
        QVERIFY(b->Option1->isChecked() && b->Option4->isChecked());
        QCOMPARE(b->Etiquette4->text(), etat_->records_rapide5[0].nom);
        delete b;
    }

    void bestscores_la_remise_a_zero_ecrit_les_defauts()
    {
        TableRecords joue = { { { " 999", "Zoé" }, { " 998", "Léo" }, { " 997", "Noé" } } };
        for (TableRecords* t : etat_->tables_en_ordre())
            *t = joue;
        etat_->couleur_texte = 65535;
        auto* b = new bestscores(*etat_, faux_->services);
        b->show();
        QTest::mouseClick(b->Option2, Qt::LeftButton);
        faux_->boites.oui = { true };
        b->Mnu_RAZ->trigger();
        QVERIFY(b->isVisible());
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(b->Etiquette1->text(), QStringLiteral(" 250"));
        QCOMPARE(b->Etiquette4->text(), etat_->records_rapide6[0].nom);
        for (QRadioButton* o : { b->Option5, b->Option3, b->Option4, b->Option1 }) {
            QTest::mouseClick(o, Qt::LeftButton);
            const QString attendu = b->Option5->isChecked() ? " 15" : " 250";
            QCOMPARE(b->Etiquette1->text(), attendu);
        }
        Etat defaut;
        remettre_a_zero(defaut);
        Etat relu;
        lire_configuration(relu, faux_->boites);
        for (std::size_t t = 0; t < 6; ++t) {
            QCOMPARE(*etat_->tables_en_ordre()[t], *defaut.tables_en_ordre()[t]);
            for (std::size_t r = 0; r < 3; ++r) {
                QCOMPARE(
                    (*relu.tables_en_ordre()[t])[r].nom, (*defaut.tables_en_ordre()[t])[r].nom);
                QCOMPARE((*relu.tables_en_ordre()[t])[r].points.trimmed(),
                    (*defaut.tables_en_ordre()[t])[r].points.trimmed());
            }
        }
        QCOMPARE(relu.couleur_texte, 65535);
        delete b;
    }

    void bestscores_une_remise_a_zero_non_ecrite_garde_les_defauts()
    {
        QVERIFY(QDir().mkdir(FICHIER_CONFIGURATION));
        auto* b = new bestscores(*etat_, faux_->services);
        faux_->boites.oui = { true };
        b->Mnu_RAZ->trigger();
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_ECRITURE_CONFIGURATION);
        QCOMPARE(etat_->records_faute6[1], (Record { " 10", etat_->records_faute6[1].nom }));
        QVERIFY(!etat_->records_faute6[1].nom.isEmpty());
        QCOMPARE(b->Etiquette2->text(), QStringLiteral(" 150"));
        delete b;
        QVERIFY(QDir().rmdir(FICHIER_CONFIGURATION));
    }

    // The eighteen records go only after a yes, asked as the statistics window asks.
    void bestscores_la_remise_a_zero_demande_d_abord_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::newRow("oui") << true;
        QTest::newRow("non") << false;
    }

    void bestscores_la_remise_a_zero_demande_d_abord()
    {
        QFETCH(bool, oui);
        const TableRecords joue = { { { " 999", "Zoé" }, { " 998", "Léo" }, { " 997", "Noé" } } };
        for (TableRecords* t : etat_->tables_en_ordre())
            *t = joue;
        QVERIFY(ecrire_configuration(*etat_, couleurs_en_usage(*etat_), faux_->boites));
        const QByteArray avant = lire_fichier(FICHIER_CONFIGURATION);
        auto* b = new bestscores(*etat_, faux_->services);
        faux_->boites.oui = { oui };
        b->Mnu_RAZ->trigger();

        QCOMPARE(faux_->boites.questions_oui_non.size(), 1);
        QCOMPARE(faux_->boites.questions_oui_non[0].titre, QStringLiteral("Meilleurs Scores"));
        QVERIFY(faux_->boites.questions_oui_non[0].texte.startsWith(
            QStringLiteral("Remettre à zéro les meilleurs scores")));
        Etat defaut;
        remettre_a_zero(defaut);
        for (std::size_t t = 0; t < 6; ++t)
            QCOMPARE(*etat_->tables_en_ordre()[t], oui ? *defaut.tables_en_ordre()[t] : joue);
        QCOMPARE(b->Etiquette1->text(), oui ? QStringLiteral(" 250") : QStringLiteral(" 999"));
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION) == avant, !oui);
        QVERIFY(faux_->boites.messages.isEmpty());
        delete b;
    }

    void bestscores_se_ferme_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<int>("bouton");
        QTest::addColumn<bool>("ferme");

        QTest::newRow("&Fermer") << "Mnu_close" << 0 << true;
        QTest::newRow("le fond") << "fond" << int(Qt::LeftButton) << true;
        QTest::newRow("le bandeau") << "Dessin1" << int(Qt::LeftButton) << true;
        QTest::newRow("Cliquez pour continuer...") << "Etiquette8" << int(Qt::LeftButton) << true;
        QTest::newRow("un cadre, hors des options") << "Cadre1" << int(Qt::LeftButton) << true;
        QTest::newRow("l'autre cadre, bouton droit") << "Cadre2" << int(Qt::RightButton) << true;
        QTest::newRow("un record") << "Etiquette5" << int(Qt::LeftButton) << false;
        QTest::newRow("un score") << "Etiquette1" << int(Qt::LeftButton) << false;
        QTest::newRow("une option") << "Option2" << int(Qt::LeftButton) << false;
        QTest::newRow("le fond, bouton droit") << "fond" << int(Qt::RightButton) << false;
    }

    void bestscores_se_ferme()
    {
        QFETCH(QString, cible);
        QFETCH(int, bouton);
        QFETCH(bool, ferme);
        remettre_a_zero(*etat_);
        QPointer<bestscores> b = new bestscores(*etat_, faux_->services);
        b->show();
        QVERIFY(QTest::qWaitForWindowExposed(b));
        if (cible == QLatin1String("Mnu_close")) {
            b->Mnu_close->trigger();
        } else {
            auto* w = b->findChild<QWidget*>(cible);
            QVERIFY(w);
            QPoint ou = w->rect().center();
            if (qobject_cast<QGroupBox*>(w))
                ou = QPoint(w->width() - 3, w->height() - 3); // inside the frame, off its options
            QTest::mouseClick(w, Qt::MouseButton(bouton), {}, ou);
        }
        jeter_les_fenetres_fermees();
        QCOMPARE(b.isNull(), ferme);
        delete b;
    }

    // A record set at the end of a game is in the best-scores window, and again after a restart.
    void un_record_se_retrouve_dans_les_meilleurs_scores_apres_redemarrage()
    {
        fin_de_partie(6, 9, 0, true);
        faux_->boites.reponses = { QStringLiteral("Dupont, Jean") };
        delete menu_;
        auto* form3 = new Form3(*etat_, faux_->services);
        menu_ = form3;
        form3->charger();
        form3->hide();
        QTest::mouseClick(
            (new Form5(*etat_, faux_->services, jeu_, form3))->Command1, Qt::LeftButton);
        QVERIFY(form3->isVisible());
        jeter_les_fenetres_fermees();

        for (int demarrage = 0; demarrage < 2; ++demarrage) {
            if (demarrage == 1) { // the program starts again from the file
                delete menu_;
                etat_ = std::make_unique<Etat>();
                form3 = new Form3(*etat_, faux_->services);
                menu_ = form3;
                form3->charger();
            }
            form3->Mnu_best_scores->trigger();
            auto* b = form3->findChild<bestscores*>();
            QVERIFY(b && b->isVisible());
            form3->Mnu_best_scores->trigger(); // one window at a time
            QCOMPARE(form3->findChildren<bestscores*>().size(), 1);
            QTest::mouseClick(b->Option5, Qt::LeftButton);
            QTest::mouseClick(b->Option2, Qt::LeftButton);
            QCOMPARE(b->Etiquette1->text().trimmed(), QStringLiteral("15"));
            QCOMPARE(b->Etiquette2->text().trimmed(), QStringLiteral("10"));
            QCOMPARE(b->Etiquette3->text().trimmed(), QStringLiteral("9"));
            QCOMPARE(b->Etiquette6->text(), QStringLiteral("Dupont, Jean"));
            b->Mnu_close->trigger();
            jeter_les_fenetres_fermees();
        }
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    void le_menu_principal_ouvre_la_fenetre_des_couleurs()
    {
        delete menu_;
        auto* form3 = new Form3(*etat_, faux_->services);
        menu_ = form3;
        form3->Mnu_couleurs->trigger();
        QPointer<Form4> f = Form4::existante();
        QVERIFY(f && f->isVisible());
        form3->Mnu_couleurs->trigger();
        QCOMPARE(Form4::existante(), f.data());
        delete f;
    }

    void bestscores_a_son_menu()
    {
        auto* b = new bestscores(*etat_, faux_->services);
        QCOMPARE(b->menuBar()->actions(), QList<QAction*> { b->mnu_scores });
        QCOMPARE(b->mnu_scores->text(), QStringLiteral("&Scores"));
        QCOMPARE(b->mnu_scores->menu()->actions(), (QList<QAction*> { b->Mnu_RAZ, b->Mnu_close }));
        QCOMPARE(b->Mnu_RAZ->text(), QStringLiteral("&Remise a zéro"));
        QCOMPARE(b->Mnu_close->text(), QStringLiteral("&Fermer"));
        QCOMPARE(b->Etiquette8->text(), QStringLiteral("Cliquez pour continuer..."));
        QCOMPARE(b->Cadre1->title(), QStringLiteral("Nombre de lettres"));
        QCOMPARE(b->Cadre2->title(), QStringLiteral("Type de Jeu"));
        delete b;
    }
};

QTEST_MAIN(TestFenetresScores)
#include "test_fenetres_scores.moc"
