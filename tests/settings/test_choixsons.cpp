// SPDX-License-Identifier: GPL-3.0-or-later
// The sound window: its list, its assignments and captions, its tries and its rewrite of the file.
#include "commun/etat.h"
#include "platform/faux.h"
#include "platform/son_qt.h"
#include "settings/choixsons.h"
#include "settings/configuration.h"
#include "settings/form4.h"
#include "settings/sons.h"
#include "tests/dossier_de_test.h"
#include "tests/fichiers.h"

#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QStringList elements(const QListWidget* liste)
{
    QStringList noms;
    for (int i = 0; i < liste->count(); ++i)
        noms.append(liste->item(i)->text());
    return noms;
}

void choisir(QListWidget* liste, const QString& nom)
{
    const QList<QListWidgetItem*> trouves = liste->findItems(nom, Qt::MatchExactly);
    QCOMPARE(trouves.size(), 1);
    liste->setCurrentItem(trouves.first());
    QVERIFY(trouves.first()->isSelected());
}

} // namespace

class TestChoixSons : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    Etat etat_;

    // A window on a play folder holding these files.
    std::unique_ptr<choixsons> fenetre(const QStringList& fichiers
        = { QStringLiteral("ding.son"), QStringLiteral("rouge.son"), QStringLiteral("toc.son") })
    {
        for (const QString& f : fichiers)
            ecrire_fichier(f, "RIFF");
        return std::make_unique<choixsons>(etat_, faux_->services);
    }

private slots:
    void init()
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        faux_ = std::make_unique<FauxServices>();
        etat_ = Etat {};
        etat_.son_rouge = SON_ROUGE_DEFAUT;
        etat_.son_jaune = SON_JAUNE_DEFAUT;
        etat_.son_vide = SON_VIDE_DEFAUT;
    }

    // The colour window made unseen by "&Ok" holds this test's services.
    void cleanup() { delete Form4::existante(); }

    void la_fenetre_se_presente_comme_prevu()
    {
        const auto f = fenetre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Choix des sons"));
        QCOMPARE(f->palette().color(QPalette::Window), QColor(192, 192, 192));
        QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(f->isWindow());
        QCOMPARE(f->Cadre1->title(), QStringLiteral("Sons"));
        QCOMPARE(f->Option1->text(), QStringLiteral("Case Rouge (rouge.son)"));
        QCOMPARE(f->Option2->text(), QStringLiteral("Case Jaune (jaune.son)"));
        QCOMPARE(f->Option3->text(), QStringLiteral("Case Vide (rien.son)"));
        QVERIFY(f->Option1->isChecked());
        QCOMPARE(f->Commande3->text(), QStringLiteral("&Attribuer"));
        QCOMPARE(f->Commande1->text(), QStringLiteral("&Test"));
        QCOMPARE(f->Commande2->text(), QStringLiteral("&Ok"));
        QVERIFY(f->Fichier1->selectedItems().isEmpty());
    }

    void la_liste_ne_montre_que_les_fichiers_son_du_dossier()
    {
        QVERIFY(QDir().mkdir(QStringLiteral("dossier.son")));
        ecrire_fichier(QStringLiteral("note.wav"), "RIFF");
        ecrire_fichier(QStringLiteral("son"), "RIFF");
        ecrire_fichier(QStringLiteral("rouge.son.bak"), "RIFF");
        const auto f = fenetre({ QStringLiteral("zut.son"), QStringLiteral("Aigu.son"),
            QStringLiteral("CRI.SON"), QStringLiteral("b c.son") });
        QCOMPARE(
            elements(f->Fichier1), (QStringList { "Aigu.son", "b c.son", "CRI.SON", "zut.son" }));
    }

    void attribuer_donne_le_fichier_choisi_a_la_case_cochee_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("sons"); // rouge, jaune, vide afterwards
        QTest::addColumn<QStringList>("legendes");

        QTest::newRow("case rouge") << 1 << QStringList { "toc.son", "jaune.son", "rien.son" }
                                    << QStringList { "Case Rouge (toc.son)",
                                           "Case Jaune (jaune.son)", "Case Vide (rien.son)" };
        QTest::newRow("case jaune") << 2 << QStringList { "rouge.son", "toc.son", "rien.son" }
                                    << QStringList { "Case Rouge (rouge.son)",
                                           "Case Jaune (toc.son)", "Case Vide (rien.son)" };
        QTest::newRow("case vide") << 3 << QStringList { "rouge.son", "jaune.son", "toc.son" }
                                   << QStringList { "Case Rouge (rouge.son)",
                                          "Case Jaune (jaune.son)", "Case Vide (toc.son)" };
    }

    void attribuer_donne_le_fichier_choisi_a_la_case_cochee()
    {
        QFETCH(int, option);
        QFETCH(QStringList, sons);
        QFETCH(QStringList, legendes);
        const auto f = fenetre();
        QRadioButton* options[] = { f->Option1, f->Option2, f->Option3 };
        options[option - 1]->click();
        choisir(f->Fichier1, QStringLiteral("toc.son"));
        f->Commande3->click();
        QCOMPARE((QStringList { etat_.son_rouge, etat_.son_jaune, etat_.son_vide }), sons);
        QCOMPARE(
            (QStringList { f->Option1->text(), f->Option2->text(), f->Option3->text() }), legendes);
        QVERIFY(options[option - 1]->isChecked()); // the choice stays for the next assignment
        QVERIFY(faux_->son.joues.isEmpty());
        QVERIFY(faux_->boites.messages.isEmpty());
    }

    // The window is as wide as its longest caption could be: an assignment never widens it.
    void une_attribution_ne_change_pas_la_largeur_de_la_fenetre()
    {
        const QString long_nom = QStringLiteral("un_son_au_nom_bien_plus_long.son");
        const auto f = fenetre({ QStringLiteral("a.son"), long_nom, QStringLiteral("toc.son") });
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        const QSize avant = f->size();
        const std::pair<QRadioButton*, QString> options[] = { { f->Option1, "Case Rouge (" },
            { f->Option2, "Case Jaune (" }, { f->Option3, "Case Vide (" } };
        for (const auto& [option, legende] : options) {
            for (const QString& nom : { long_nom, QStringLiteral("a.son") }) {
                option->click();
                choisir(f->Fichier1, nom);
                f->Commande3->click();
                QCOMPARE(option->text(), legende + nom + QStringLiteral(")"));
                // The layouts pass the new size up by posted events, one level at a time: a few
                // rounds take it to the window, however slow the machine.
                for (int niveau = 0; niveau < 8; ++niveau)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCOMPARE(f->size(), avant);
                // What it reserves is what the longest caption takes, not more.
                if (nom == long_nom)
                    QCOMPARE(option->minimumWidth(), option->sizeHint().width());
            }
        }
    }

    void les_sons_livres_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<double>("duree_max");
        // Seven squares' sounds, a row of 7 letters, within the 1.25 s a row gives back, with
        // room left for drawing the seven squares.
        const double case_max = 1.15 / 7;
        QTest::newRow("rouge") << SON_ROUGE_DEFAUT << case_max;
        QTest::newRow("jaune") << SON_JAUNE_DEFAUT << case_max;
        QTest::newRow("vide") << SON_VIDE_DEFAUT << case_max;
        // Each within the pause it is played in: 2 s for a found word, 1 s for a lost one.
        QTest::newRow("trouvé") << SON_TROUVE << 1.0;
        QTest::newRow("perdu") << SON_PERDU << 0.8;
        QTest::newRow("record") << SON_RECORD << 1.2;
    }

    // Short, loud enough, never clipped, ending in silence.
    void les_sons_livres()
    {
        QFETCH(QString, nom);
        QFETCH(double, duree_max);
        const auto son = charger_son(QStringLiteral(SONS_LIVRES "/") + nom);
        QVERIFY(son);
        QCOMPARE(son->format, SonPcm::Format::S16);
        QCOMPARE(son->canaux, 1);
        QVERIFY2(son->duree() <= duree_max && son->duree() >= 0.1,
            qPrintable(QString::number(son->duree())));
        const auto* echantillons = reinterpret_cast<const qint16*>(son->echantillons.constData());
        const qsizetype n = son->echantillons.size() / 2;
        int crete = 0;
        for (qsizetype i = 0; i < n; ++i)
            crete = std::max(crete, std::abs(int(echantillons[i])));
        QVERIFY2(crete > 16000 && crete < 32000, qPrintable(QString::number(crete))); // -6 to 0 dB
        QVERIFY(std::abs(int(echantillons[n - 1])) < 50);
    }

    void sans_fichier_choisi_rien_ne_change_ni_ne_sonne()
    {
        const auto f = fenetre();
        f->Option2->click();
        f->Commande3->click();
        f->Commande1->click();
        QCOMPARE(etat_.son_jaune, SON_JAUNE_DEFAUT);
        QCOMPARE(f->Option2->text(), QStringLiteral("Case Jaune (jaune.son)"));
        QVERIFY(faux_->son.joues.isEmpty());

        // A current item that is no longer selected is no choice either.
        choisir(f->Fichier1, QStringLiteral("ding.son"));
        f->Fichier1->clearSelection();
        f->Commande3->click();
        f->Commande1->click();
        QCOMPARE(etat_.son_jaune, SON_JAUNE_DEFAUT);
        QVERIFY(faux_->son.joues.isEmpty());
    }

    void tester_et_double_cliquer_jouent_le_fichier_choisi()
    {
        const auto f = fenetre();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        choisir(f->Fichier1, QStringLiteral("ding.son"));
        f->Commande1->click();
        QCOMPARE(faux_->son.joues, QStringList { "ding.son" });

        QListWidgetItem* toc
            = f->Fichier1->findItems(QStringLiteral("toc.son"), Qt::MatchExactly)[0];
        const QPoint centre = f->Fichier1->visualItemRect(toc).center();
        QTest::mouseClick(f->Fichier1->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(f->Fichier1->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(faux_->son.joues, (QStringList { "ding.son", "toc.son" }));
        // Trying a sound assigns nothing.
        QCOMPARE(etat_.son_rouge, SON_ROUGE_DEFAUT);
    }

    void ok_ecrit_les_sons_choisis_avec_les_couleurs_du_fichier()
    {
        Etat sur_fichier;
        sur_fichier.son_rouge = sur_fichier.son_jaune = sur_fichier.son_vide = SON_ROUGE_DEFAUT;
        const Couleurs couleurs_fichier { 111, 222, 333 };
        ecrire_fichier(FICHIER_CONFIGURATION, contenu_configuration(sur_fichier, couleurs_fichier));
        // The colours in use differ from those on file: the file's are the ones written back.
        etat_.couleur_ecran = 1;
        etat_.couleur_fond_texte = 2;
        etat_.couleur_texte = 3;
        etat_.sons_off = -1;
        etat_.records_faute6[0] = { QStringLiteral(" 12"), QStringLiteral("Zoé") };
        const auto f = fenetre();
        f->Option3->click();
        choisir(f->Fichier1, QStringLiteral("toc.son"));
        f->Commande3->click();
        f->show();
        f->Commande2->click();

        QVERIFY(faux_->boites.messages.isEmpty());
        const QByteArray ecrit = lire_fichier(FICHIER_CONFIGURATION);
        QCOMPARE(ecrit, contenu_configuration(etat_, couleurs_fichier));
        const QList<QByteArray> lignes = ecrit.split('\n');
        QCOMPARE(lignes.size(), LIGNES_CONFIGURATION + 1);
        QCOMPARE(lignes[0], QByteArray(" 111 \r"));
        QCOMPARE(lignes[3], QByteArray("-1 \r"));
        QCOMPARE(lignes[40], QByteArray("rouge.son\r"));
        QCOMPARE(lignes[41], QByteArray("jaune.son\r"));
        QCOMPARE(lignes[42], QByteArray("toc.son\r"));
        QVERIFY(f->isVisible()); // it closes only by its close box
    }

    void ok_ecrit_l_apercu_d_une_fenetre_des_couleurs_ouverte()
    {
        ecrire_fichier(FICHIER_CONFIGURATION, contenu_configuration(etat_, Couleurs { 4, 5, 6 }));
        // A colour picked in the open colour window but neither applied nor saved yet.
        Form4& couleurs = Form4::instance(etat_, faux_->services);
        couleurs.Option2->click();
        couleurs.Label1_Click(6);
        const Couleurs apercu { 4, 65535, 6 };
        QCOMPARE(couleurs.apercu(), apercu);
        const auto f = fenetre();
        f->Commande2->click();
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), contenu_configuration(etat_, apercu));
    }

    void ok_sans_fichier_de_configuration_ecrit_les_couleurs_de_depart()
    {
        etat_.couleur_ecran = 1;
        const auto f = fenetre();
        f->Commande2->click();
        // Reading the colours failed and says so; the file is written all the same.
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_LECTURE_CONFIGURATION);
        QCOMPARE(lire_fichier(FICHIER_CONFIGURATION), contenu_configuration(etat_, Couleurs {}));
    }

    void une_reecriture_impossible_le_dit_et_garde_les_attributions()
    {
        const auto f = fenetre();
        choisir(f->Fichier1, QStringLiteral("ding.son"));
        f->Commande3->click();
        // A folder in the file's place can be neither read nor replaced, even by root.
        QVERIFY(QDir().mkdir(FICHIER_CONFIGURATION));
        f->Commande2->click();
        QCOMPARE(faux_->boites.messages.size(), 2);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_LECTURE_CONFIGURATION);
        QCOMPARE(faux_->boites.messages[1].texte, MESSAGE_ECRITURE_CONFIGURATION);
        QCOMPARE(faux_->boites.messages[1].titre, QStringLiteral("Erreur !"));
        QCOMPARE(faux_->boites.messages[1].icone, Icone::Exclamation);
        QCOMPARE(etat_.son_rouge, QStringLiteral("ding.son"));
        QCOMPARE(f->Option1->text(), QStringLiteral("Case Rouge (ding.son)"));
        QVERIFY(QFileInfo(FICHIER_CONFIGURATION).isDir());
    }

    void les_deux_menus_montrent_la_meme_fenetre_tant_qu_elle_est_ouverte()
    {
        QWidget proprietaire;
        choixsons* premiere = choixsons::montrer(etat_, faux_->services, &proprietaire);
        QVERIFY(premiere->isVisible());
        QPointer<choixsons> suivie(premiere);
        QCOMPARE(choixsons::montrer(etat_, faux_->services, &proprietaire), premiere);
        premiere->close();
        QTRY_VERIFY(suivie.isNull()); // discarded when closed
        choixsons* nouvelle = choixsons::montrer(etat_, faux_->services, &proprietaire);
        QVERIFY(nouvelle->isVisible());
        nouvelle->close();
    }
};

QTEST_MAIN(TestChoixSons)
#include "test_choixsons.moc"
