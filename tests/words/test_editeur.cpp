// SPDX-License-Identifier: GPL-3.0-or-later
// The list editor in the main window, driven by scripted answers, and the counts of the lists.
#include "commun/etat.h"
#include "commun/sauvegarde.h"
#include "platform/faux.h"
#include "shell/form3.h"
#include "tests/fichiers.h"
#include "words/editeur_listes.h"
#include "words/modele_mots.h"
#include "words/mots.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The entries as the list box shows them.
QStringList entrees(const QListView* liste)
{
    QStringList textes;
    for (int i = 0; i < liste->model()->rowCount(); ++i)
        textes << liste->model()->index(i, 0).data().toString();
    return textes;
}

// What the editor is given of the main window, as shell/main.cpp gives it.
PlaceEditeur place(Form3& form3)
{
    return { form3.zone(), form3.Mnu_ajout, form3.Mnu_nombre,
        [&form3] { return form3.longueur_cochee(); },
        [&form3](bool edition) { form3.passer_en_edition(edition); } };
}

const QStringList CINQ = { "ABATS", "BALLE", "CERFS", "DINER", "ECRAN" };
const QStringList SIX = { "ZEBRES", "ABIMER", "CASSER" };

} // namespace

class TestEditeur : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<EditeurListes> editeur_;

    QStringList charger(int L)
    {
        return charger_liste(L, faux_->evenements, faux_->horloge)
            .value_or(QStringList { "<illisible>" });
    }

    // Every editor control shown, every mode control hidden, "Jeux" and "Modifier / Ajouter" off.
    bool en_edition() const { return etat_ecran(true); }
    // The other way round.
    bool au_menu() const { return etat_ecran(false); }
    bool etat_ecran(bool edition) const
    {
        for (QWidget* w : std::initializer_list<QWidget*> { editeur_->List1, editeur_->Command3,
                 editeur_->Command4, editeur_->Command5, editeur_->Command6 }) {
            if (w->isVisible() != edition)
                return false;
        }
        for (QWidget* w : std::initializer_list<QWidget*> { form3_->Picture1, form3_->Command1,
                 form3_->Command2, form3_->Label1, form3_->Label2 }) {
            if (w->isVisible() == edition)
                return false;
        }
        return form3_->Mnu_jeux->isEnabled() != edition
            && form3_->Mnu_ajout->isEnabled() != edition;
    }

    void choisir(int ligne)
    {
        editeur_->List1->setCurrentIndex(editeur_->List1->model()->index(ligne, 0));
    }
    int nombre() const { return editeur_->List1->model()->rowCount(); }
    bool rien_de_choisi() const
    {
        return !editeur_->List1->selectionModel()->hasSelection()
            && !editeur_->List1->currentIndex().isValid();
    }

    void ouvrir(int L)
    {
        (L == 5 ? form3_->mnu_5 : L == 6 ? form3_->mnu_6 : form3_->mnu_7)->trigger();
        form3_->Mnu_ajout->trigger();
    }

private slots:
    void init()
    {
        dossier_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier_->isValid());
        QDir::setCurrent(dossier_->path());
        faux_ = std::make_unique<FauxServices>();
        etat_ = std::make_unique<Etat>();
        form3_ = std::make_unique<Form3>(*etat_, faux_->services);
        editeur_ = std::make_unique<EditeurListes>(*etat_, faux_->services, place(*form3_));
        form3_->show();
        QVERIFY(ecrire_liste(5, CINQ));
        QVERIFY(ecrire_liste(6, SIX));
    }

    void cleanup()
    {
        editeur_.reset();
        form3_.reset();
    }

    void les_controles_attendent_caches_a_leur_place_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QRect>("place"); // in twips

        QTest::newRow("List1") << "List1"
                               << "" << QRect(360, 120, 2055, 1785);
        QTest::newRow("Command5") << "Command5"
                                  << "&Ajouter" << QRect(2760, 120, 1215, 375);
        QTest::newRow("Command4") << "Command4"
                                  << "&Retirer" << QRect(2760, 600, 1215, 375);
        QTest::newRow("Command3") << "Command3"
                                  << "&Sauver..." << QRect(2760, 1080, 1215, 375);
        QTest::newRow("Command6") << "Command6"
                                  << "A&nnuler" << QRect(2760, 1560, 1215, 375);
    }

    void les_controles_attendent_caches_a_leur_place()
    {
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        QFETCH(QRect, place);
        auto* w = form3_->zone()->findChild<QWidget*>(nom);
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->geometry(),
            QRect(place.x() / 15, place.y() / 15, place.width() / 15, place.height() / 15));
        if (auto* bouton = qobject_cast<QPushButton*>(w))
            QCOMPARE(bouton->text(), texte);
        QVERIFY(editeur_->List1->uniformItemSizes()); // 100,000 words must show at once
        QCOMPARE(editeur_->List1->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // Annuler leaves the file as it was, and the list box empty.
    void ouvrir_sur_6_montre_la_liste_puis_annuler_n_ecrit_rien()
    {
        const QByteArray avant = lire_fichier(QStringLiteral("mots6.dat"));
        QVERIFY(au_menu());
        ouvrir(6);
        QVERIFY(en_edition());
        QCOMPARE(entrees(editeur_->List1), SIX);
        QCOMPARE(etat_->nb_lettres, qint16(6));
        QVERIFY(!form3_->Picture1->isVisible() && !form3_->Label1->isVisible());
        QVERIFY(form3_->Mnu_nombre->isEnabled() && form3_->mnu_5->isEnabled());
        QCOMPARE(faux_->curseur.sabliers, 1);
        QCOMPARE(faux_->curseur.profondeur, 0);

        choisir(0);
        editeur_->Command4->click();
        editeur_->Command6->click();
        QVERIFY(au_menu());
        QCOMPARE(nombre(), 0);
        QCOMPARE(lire_fichier(QStringLiteral("mots6.dat")), avant);
        QCOMPARE(faux_->curseur.sabliers, 2);
        QVERIFY(faux_->boites.messages.isEmpty());

        ouvrir(6);
        QCOMPARE(entrees(editeur_->List1), SIX);
    }

    void ajouter_data()
    {
        QTest::addColumn<int>("L");
        QTest::addColumn<QStringList>("reponses");
        QTest::addColumn<QStringList>("ajoutes");
        QTest::addColumn<QStringList>("messages"); // "title: text"
        QTest::addColumn<int>("questions");

        const QString ajoute = QStringLiteral("Terminé !: Mot ajouté !");
        const QString cinq = QStringLiteral("Erreur !: Votre mot doit comporter  5 lettres !");
        QTest::newRow("en minuscules") << 5 << QStringList { "zeste" } << QStringList { "ZESTE" }
                                       << QStringList { ajoute } << 1;
        QTest::newRow("accentué") << 5 << QStringList { "élève" } << QStringList { "ÉLÈVE" }
                                  << QStringList { ajoute } << 1;
        auto deja = [](const QString& mot, const QString& dans_la_liste) {
            return QStringLiteral("Ajout de Mot: Le mot « %1 » est déjà dans la liste : « %2 ».\n"
                                  "Les accents ne comptent pas dans le jeu.")
                .arg(mot, dans_la_liste);
        };
        QTest::newRow("déjà dans la liste : pas deux fois")
            << 5 << QStringList { "ABATS" } << QStringList {}
            << QStringList { deja("ABATS", "ABATS") } << 1;
        QTest::newRow("déjà dans la liste sans ses accents")
            << 5 << QStringList { "écran" } << QStringList {}
            << QStringList { deja("ÉCRAN", "ECRAN") } << 1;
        QTest::newRow("pas le même mot pour un accent de plus")
            << 5 << QStringList { "écrin" } << QStringList { "ÉCRIN" } << QStringList { ajoute }
            << 1;
        QTest::newRow("œ compte pour deux lettres, comme dans le jeu")
            << 5 << QStringList { "cœurs", "sœur" } << QStringList { "SOEUR" }
            << QStringList { cinq, ajoute } << 2;
        QTest::newRow("annulé") << 5 << QStringList {} << QStringList {} << QStringList {} << 1;
        QTest::newRow("trop court, puis juste")
            << 5 << QStringList { "abat", "zeste" } << QStringList { "ZESTE" }
            << QStringList { cinq, ajoute } << 2;
        QTest::newRow("trop long, puis annulé")
            << 5 << QStringList { "abattre" } << QStringList {} << QStringList { cinq } << 2;
        QTest::newRow("7 lettres")
            << 7 << QStringList { "abat" } << QStringList {}
            << QStringList { "Erreur !: Votre mot doit comporter  7 lettres !" } << 2;
        QTest::newRow("caractère hors Windows-1252, puis juste")
            << 5 << QStringList { "abcdā", "tests" } << QStringList { "TESTS" }
            << QStringList { "Erreur !: Le mot « ABCDĀ » ne peut pas être ajouté : le caractère "
                             "« Ā » ne peut pas être enregistré dans une liste de mots.",
                   ajoute }
            << 2;
        QTest::newRow("caractère trop haut pour sa place")
            << 5 << QStringList { "ab÷de" } << QStringList {}
            << QStringList { "Erreur !: Le mot « AB÷DE » ne peut pas être ajouté : le caractère "
                             "« ÷ » ne peut pas être enregistré dans une liste de mots." }
            << 2;
        QTest::newRow("caractère hors des 16 bits, compté pour un")
            << 5 << QStringList { "abcd😀" } << QStringList {}
            << QStringList { "Erreur !: Le mot « ABCD😀 » ne peut pas être ajouté : le caractère "
                             "« 😀 » ne peut pas être enregistré dans une liste de mots." }
            << 2;
    }

    void ajouter()
    {
        QFETCH(int, L);
        QFETCH(QStringList, reponses);
        QFETCH(QStringList, ajoutes);
        QFETCH(QStringList, messages);
        QFETCH(int, questions);
        QVERIFY(ecrire_liste(7, {}));
        ouvrir(L);
        const QStringList avant = entrees(editeur_->List1);
        faux_->boites.reponses = reponses;
        editeur_->Command5->click();

        QCOMPARE(entrees(editeur_->List1), avant + ajoutes);
        QStringList vus;
        for (const auto& m : faux_->boites.messages) {
            vus << m.titre + QStringLiteral(": ") + m.texte;
            QCOMPARE(m.icone, Icone::Aucune);
        }
        QCOMPARE(vus, messages);
        QCOMPARE(faux_->boites.questions.size(), questions);
        for (const auto& q : faux_->boites.questions) {
            QCOMPARE(q.invite, QStringLiteral("Entrez le mot que vous désirez ajouter au jeu..."));
            QCOMPARE(q.titre, QStringLiteral("Ajout de Mot"));
            QCOMPARE(q.defaut, QString());
        }
        QVERIFY(en_edition());
    }

    // After a removal nothing is chosen: a second click, or a double click, removes nothing.
    void retirer_enleve_l_entree_choisie_et_rien_sans_choix()
    {
        ouvrir(5);
        choisir(2);
        editeur_->Command4->click();
        QCOMPARE(entrees(editeur_->List1), QStringList({ "ABATS", "BALLE", "DINER", "ECRAN" }));
        QVERIFY(rien_de_choisi());
        editeur_->Command4->click();
        QCOMPARE(nombre(), 4);

        choisir(3); // the last one: the view would fall back on the one before
        editeur_->Command4->click();
        QVERIFY(rien_de_choisi());
        editeur_->Command4->click();
        QCOMPARE(entrees(editeur_->List1), QStringList({ "ABATS", "BALLE", "DINER" }));

        choisir(0);
        editeur_->List1->clearSelection();
        editeur_->Command4->click();
        QCOMPARE(nombre(), 3);
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    // Each button has its access key, which neither a menu of the window nor a hidden mode button
    // takes ("Le plus &Rapide" is hidden while "&Retirer" shows).
    void les_touches_d_acces_des_boutons_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QStringList>("liste"); // what the list holds after the key
        QTest::addColumn<bool>("ouvert"); // the editor still open
        QTest::addColumn<QByteArray>("fichier"); // the words saved; empty: the file as it was
        const QStringList sans_abats = { "BALLE", "CERFS", "DINER", "ECRAN" };
        QTest::newRow("Alt+A, Ajouter")
            << int(Qt::Key_A) << (sans_abats + QStringList { "ZESTE" }) << true << QByteArray();
        QTest::newRow("Alt+R, Retirer")
            << int(Qt::Key_R) << sans_abats.mid(1) << true << QByteArray();
        QTest::newRow("Alt+S, Sauver...")
            << int(Qt::Key_S) << QStringList() << false << QByteArray("BALLE CERFS DINER ECRAN");
        QTest::newRow("Alt+N, Annuler") << int(Qt::Key_N) << QStringList() << false << QByteArray();
    }

    void les_touches_d_acces_des_boutons()
    {
        QFETCH(int, touche);
        QFETCH(QStringList, liste);
        QFETCH(bool, ouvert);
        QFETCH(QByteArray, fichier);
        QSignalSpy parties(form3_.get(), &Form3::partie_demandee);
        const QByteArray avant = lire_fichier(QStringLiteral("mots5.dat"));
        ouvrir(5);
        form3_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form3_.get()));
        choisir(0);
        editeur_->Command4->click(); // ABATS goes, in the list only
        choisir(0);
        editeur_->List1->setFocus();
        faux_->boites.reponses = QStringList { "zeste" };
        QTest::keyClick(editeur_->List1, Qt::Key(touche), Qt::AltModifier);
        // An access key presses its button as a click shown on screen: a moment later.
        QTRY_COMPARE(en_edition(), ouvert);
        QTRY_COMPARE(entrees(editeur_->List1), liste);
        QCOMPARE(au_menu(), !ouvert);
        if (fichier.isEmpty())
            QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), avant);
        else
            QCOMPARE(charger(5), QString::fromLatin1(fichier).split(QLatin1Char(' ')));
        QCOMPARE(parties.size(), 0);
    }

    // The check mark moved to 7 while editing: the words of 5 letters still go to mots5.dat.
    void sauver_ecrit_la_liste_dans_le_fichier_de_sa_longueur()
    {
        QVERIFY(ecrire_liste(7, { QStringLiteral("ABRITER") }));
        const QByteArray sept = lire_fichier(QStringLiteral("mots7.dat"));
        ouvrir(5);
        faux_->boites.reponses = QStringList { "zeste" };
        editeur_->Command5->click();
        choisir(0);
        editeur_->Command4->click();
        form3_->mnu_7->trigger();
        editeur_->Command3->click();

        QVERIFY(au_menu());
        QCOMPARE(nombre(), 0);
        QCOMPARE(charger(5), QStringList({ "BALLE", "CERFS", "DINER", "ECRAN", "ZESTE" }));
        QCOMPARE(lire_fichier(QStringLiteral("mots7.dat")), sept);
        QCOMPARE(etat_->nb_lettres, qint16(5));
        QCOMPARE(faux_->boites.messages.size(), 1); // "Mot ajouté !" only
        QCOMPARE(faux_->curseur.profondeur, 0);
    }

    void une_liste_videe_et_sauvee_laisse_deux_octets_et_compte_zero()
    {
        ouvrir(5);
        while (nombre() > 0) {
            choisir(nombre() - 1);
            editeur_->Command4->click();
        }
        editeur_->Command3->click();
        QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), QByteArray("\r\n"));
        form3_->Mnu_nombre->trigger();
        QVERIFY(faux_->boites.messages.last().texte.startsWith(
            QStringLiteral("Nombre de mots de 5 lettres disponibles :  0\r\n")));
    }

    void un_fichier_absent_ouvre_une_liste_vide_et_le_cree()
    {
        ouvrir(7);
        QVERIFY(en_edition());
        QCOMPARE(nombre(), 0);
        QCOMPARE(lire_fichier(QStringLiteral("mots7.dat")), QByteArray(""));
    }

    // Each word is encoded anew with the rule of its new record number.
    void une_longue_liste_sauvee_apres_des_retraits_au_milieu_garde_son_ordre()
    {
        QStringList mots;
        for (int i = 0; i < 2 * LIMITE_BROUILLAGE; ++i)
            mots << QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
        QVERIFY(ecrire_liste(6, mots));
        ouvrir(6);
        for (int i = 0; i < 15; ++i) {
            choisir(LIMITE_BROUILLAGE - 5);
            editeur_->Command4->click();
        }
        editeur_->Command3->click();
        mots.remove(LIMITE_BROUILLAGE - 5, 15);
        QCOMPARE(charger(6), mots);
    }

    // A folder in the file's place makes the write fail, even for root.
    void un_echec_d_ecriture_laisse_l_editeur_ouvert_avec_sa_liste()
    {
        ouvrir(5);
        faux_->boites.reponses = QStringList { "zeste" };
        editeur_->Command5->click();
        const QStringList liste = entrees(editeur_->List1);
        QVERIFY(QFile::remove(QStringLiteral("mots5.dat")));
        QVERIFY(QDir().mkdir(QStringLiteral("mots5.dat")));
        faux_->boites.messages.clear();

        editeur_->Command3->click();
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte,
            QStringLiteral("Impossible d'écrire le fichier 'mots5.dat' !"));
        QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Erreur !"));
        QCOMPARE(faux_->boites.messages[0].icone, Icone::Exclamation);
        QVERIFY(en_edition());
        QCOMPARE(entrees(editeur_->List1), liste);
        QVERIFY(QFileInfo(QStringLiteral("mots5.dat")).isDir());
        QCOMPARE(faux_->curseur.profondeur, 0);

        // Once the way is clear, the same list is saved.
        QVERIFY(QDir().rmdir(QStringLiteral("mots5.dat")));
        editeur_->Command3->click();
        QVERIFY(au_menu());
        QCOMPARE(charger(5), liste);
    }

    // Another copy of the game holds the folder lock (stalled in the middle of a save): the list
    // is not written over what it may be writing, the player is told, and the editor keeps the
    // list; once the lock is free, the same list is saved.
    void une_autre_copie_qui_tient_le_verrou_laisse_le_fichier_et_l_editeur()
    {
        ouvrir(5);
        faux_->boites.reponses = QStringList { "zeste" };
        editeur_->Command5->click();
        const QStringList liste = entrees(editeur_->List1);
        const QByteArray avant = lire_fichier(QStringLiteral("mots5.dat"));
        faux_->boites.messages.clear();
        {
            const VerrouDossier autre_copie(QStringLiteral("mots5.dat"));
            QVERIFY(autre_copie.tenu());
            editeur_->Command3->click();
            QCOMPARE(faux_->boites.messages.size(), 1);
            QCOMPARE(faux_->boites.messages[0].texte, message_liste_occupee(5));
            QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Erreur !"));
            QVERIFY(en_edition());
            QCOMPARE(entrees(editeur_->List1), liste);
            QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), avant);
            QCOMPARE(faux_->curseur.profondeur, 0);
        }
        editeur_->Command3->click();
        QVERIFY(au_menu());
        QCOMPARE(charger(5), liste);
    }

    // Another copy of the game saves the list while this one edits it: the save keeps the word
    // the other copy added, and adds this one's after it.
    void une_liste_sauvee_ailleurs_pendant_l_edition_garde_ses_mots()
    {
        ouvrir(5);
        const QStringList ouverte = entrees(editeur_->List1);
        QVERIFY(ecrire_liste(5, ouverte + QStringList { QStringLiteral("DEMIS") }));
        faux_->boites.reponses = QStringList { "zeste" };
        editeur_->Command5->click();
        editeur_->Command3->click();
        QVERIFY(au_menu());
        QCOMPARE(charger(5),
            (ouverte + QStringList { QStringLiteral("DEMIS"), QStringLiteral("ZESTE") }));
    }

    void un_disque_plein_ou_une_limite_laisse_le_fichier_et_l_editeur_data()
    {
        QTest::addColumn<QString>("panne");
        Panne::lignes_de_donnees();
    }

    // "Sauver..." on a full disk used to empty the file and show nothing.
    void un_disque_plein_ou_une_limite_laisse_le_fichier_et_l_editeur()
    {
        QFETCH(QString, panne);
        Panne p(panne);
        QString pourquoi;
        if (!p.possible(&pourquoi))
            QSKIP(qPrintable(pourquoi));
        QStringList mots; // more than 100 bytes
        for (int i = 0; i < 10; ++i)
            mots += CINQ;
        QVERIFY(ecrire_liste(5, mots, p.dossier()));
        QDir::setCurrent(p.dossier());
        const QByteArray avant = lire_fichier(QStringLiteral("mots5.dat"));
        ouvrir(5);
        faux_->boites.reponses = QStringList { "zeste" };
        editeur_->Command5->click();
        faux_->boites.messages.clear();

        p.pendant([&] { editeur_->Command3->click(); });
        QDir::setCurrent(dossier_->path());
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte,
            QStringLiteral("Impossible d'écrire le fichier 'mots5.dat' !"));
        QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Erreur !"));
        QCOMPARE(faux_->boites.messages[0].icone, Icone::Exclamation);
        QCOMPARE(lire_fichier(p.dossier() + QStringLiteral("/mots5.dat")), avant);
        QVERIFY(en_edition());
        QCOMPARE(entrees(editeur_->List1), mots + QStringList { "ZESTE" });
    }

    // Words written in lower case by another program are saved in upper case, accents included.
    void sauver_met_en_majuscules_les_mots_venus_du_fichier()
    {
        ecrire_fichier(QStringLiteral("mots5.dat"),
            coder_mot(u"abats", 1).value() + coder_mot(u"\u00e9l\u00e8ve", 2).value());
        ouvrir(5);
        QCOMPARE(entrees(editeur_->List1), QStringList({ "abats", "élève" }));
        editeur_->Command3->click();
        QCOMPARE(charger(5), QStringList({ "ABATS", "ÉLÈVE" }));
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    void une_liste_abimee_dit_les_mots_qu_elle_ne_peut_garder_et_sauve_les_autres_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QStringList>("gardes");
        QTest::addColumn<QStringList>("montres"); // in the message, as the player reads them
        const QByteArray abats = coder_mot(u"abats", 1).value();
        QTest::newRow("une majuscule sans octet (ß)")
            << abats + coder_mot(u"gro\u00dfe", 2).value() + coder_mot(u"zeste", 3).value()
            << QStringList { "abats", "zeste" } << QStringList { "« große »" };
        QByteArray douze;
        for (int k = 1; k <= 12; ++k)
            douze += coder_mot(u"\u00b5\u00b5\u00b5\u00b5\u00b5", k).value();
        QTest::newRow("douze mots, dix nommés")
            << douze << QStringList {}
            << QStringList { "ces mots ne peuvent pas", "« µµµµµ », « µµµµµ »", "et 2 autres" };
        // A byte-order mark put before the records by a text editor shifts every one of them.
        QTest::newRow("marque d'ordre des octets")
            << QByteArray("\xEF\xBB\xBF") + coder_mot(u"ABATS", 1).value()
                + coder_mot(u"ZESTE", 2).value() + coder_mot(u"VAGUE", 3).value()
            << QStringList { "GZYQ<", "YZKM8" } << QStringList { "« ìµ¶89 »" };
    }

    // The damaged words are named when the editor opens and left out of the list, so that the
    // rest saves; the file is unchanged until then.
    void une_liste_abimee_dit_les_mots_qu_elle_ne_peut_garder_et_sauve_les_autres()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QStringList, gardes);
        QFETCH(QStringList, montres);
        ecrire_fichier(QStringLiteral("mots5.dat"), fichier);
        ouvrir(5);
        QVERIFY(en_edition());
        QCOMPARE(entrees(editeur_->List1), gardes);
        QCOMPARE(faux_->boites.messages.size(), 1);
        const QString texte = faux_->boites.messages[0].texte;
        QCOMPARE(faux_->boites.messages[0].titre, TITRE_ERREUR);
        QVERIFY2(texte.contains(QStringLiteral("'mots5.dat'")), qPrintable(texte));
        for (const QString& montre : montres)
            QVERIFY2(texte.contains(montre), qPrintable(texte));
        QCOMPARE(lire_fichier(QStringLiteral("mots5.dat")), fichier);

        editeur_->Command3->click();
        QVERIFY(au_menu());
        QCOMPARE(faux_->boites.messages.size(), 1);
        QStringList majuscules;
        for (const QString& mot : gardes)
            majuscules << mot.toUpper();
        QCOMPARE(charger(5), majuscules);
    }

    void un_fichier_illisible_n_ouvre_pas_l_editeur()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("mots7.dat")));
        ouvrir(7);
        QVERIFY(au_menu());
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte,
            QStringLiteral("Impossible de lire le fichier 'mots7.dat' !"));
        QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Erreur !"));
        QCOMPARE(faux_->curseur.profondeur, 0);
    }

    // Counts are of records: the blank one counts, the missing file is created and counts 0.
    void nombre_disponible_compte_les_enregistrements_des_trois_fichiers()
    {
        QFile cinq(QStringLiteral("mots5.dat"));
        QVERIFY(cinq.open(QIODevice::Append));
        cinq.write("     ");
        cinq.close();
        QVERIFY(QFile::remove(QStringLiteral("mots6.dat")));
        QVERIFY(QDir().mkdir(QStringLiteral("mots7.dat")));

        form3_->Mnu_nombre->trigger();
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte,
            QStringLiteral("Nombre de mots de 5 lettres disponibles :  6\r\n"
                           "Nombre de mots de 6 lettres disponibles :  0\r\n"
                           "Nombre de mots de 7 lettres disponibles : -1\r\n"));
        QCOMPARE(faux_->boites.messages[0].titre, QStringLiteral("Données"));
        QCOMPARE(faux_->boites.messages[0].icone, Icone::Information);
        QVERIFY(QFile::exists(QStringLiteral("mots6.dat")));
        ouvrir(5);
        QCOMPARE(nombre(), 5);
    }
};

QTEST_MAIN(TestEditeur)
#include "test_editeur.moc"
