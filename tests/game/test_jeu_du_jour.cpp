// SPDX-License-Identifier: GPL-3.0-or-later
// The window of le mot du jour: one word played once a day, shown finished when opened again,
// taken up where it was left, lost on a word not in the list, a streak over two days, the panel
// of the length's days, the time until the next word and the button at midnight, a missing
// sequence and a clock set back; opened from the main window by F8 and by its button.
#include "game/annonces_jeu.h"
#include "game/clavier_lettres.h"
#include "game/grille.h"
#include "game/jeu_du_jour.h"
#include "game/jour.h"
#include "game/panneau_jour.h"
#include "platform/faux.h"
#include "platform/surface_dessin.h"
#include "scores/resultats_jour.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/programme.h"
#include "words/mots.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString SUITE = QStringLiteral("suite-du-jour.txt");

// Fifty days; day 41 is MERLE, which the list does not hold, day 42 SABLE, day 43 FOYER.
QByteArray suite_d_essai()
{
    QByteArray texte = "version=2\npremier_jour=2026-12-01\njours=50\n";
    for (int numero = 1; numero <= 50; ++numero)
        texte += numero == 41 ? "MERLE BALLON ABRICOT\n"
            : numero == 42    ? "SABLE CARAFE BALEINE\n"
            : numero == 43    ? "FOYER BALLON ABRICOT\n"
                              : "TABLE BALLON ABRICOT\n";
    return texte;
}

const QDateTime JOUR_41 = QDateTime(QDate(2027, 1, 10), QTime(12, 0));

} // namespace

class TestJeuDuJour : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;
    std::unique_ptr<QWidget> menu_;

    // The window of the day at `longueur`, as the menu opens it; null when there is nothing to
    // play.
    JeuDuJour* ouvrir(int longueur = 5, const QString& suite = SUITE)
    {
        auto* jeu = new JeuDuJour(*etat_, faux_->services, longueur, suite, menu_.get());
        if (!jeu->pret()) {
            delete jeu;
            return nullptr;
        }
        jeu->show();
        jeu->activateWindow();
        if (!QTest::qWaitForWindowActive(jeu))
            qWarning("fenêtre du jour jamais active");
        return jeu;
    }

    static void taper(JeuDuJour* jeu, const QString& mot)
    {
        for (QChar c : mot)
            QTest::keyClicks(jeu->focusWidget(), QString(c));
    }

    static void fermer(JeuDuJour* jeu)
    {
        jeu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The text of a label whole in its place, and the label whole in the window.
    static bool entier(QLabel* l)
    {
        const QRect texte = l->fontMetrics().boundingRect(QRect(QPoint(), l->size()),
            int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0), l->text());
        const QRect dans_la_fenetre(l->mapTo(l->window(), QPoint()), l->size());
        return texte.width() <= l->width() && texte.height() <= l->height()
            && l->window()->rect().contains(dans_la_fenetre);
    }

    // Plays each of `jours`, the proposals of day `premier` and the next ones; the last day's
    // window is returned, null when a day could not open or refused a proposal (a fixture that
    // would not play the days it says).
    JeuDuJour* jouer_des_jours(const QList<QStringList>& jours, int premier)
    {
        JeuDuJour* jeu = nullptr;
        for (int i = 0; i < jours.size(); ++i) {
            if (jeu)
                fermer(jeu);
            faux_->horloge.date = JOUR_41.addDays(premier - 41 + i);
            jeu = ouvrir();
            if (!jeu)
                return nullptr;
            for (const QString& mot : jours[i]) {
                taper(jeu, mot);
                if (!jeu->Avis->text().isEmpty()) {
                    qWarning("%s", qPrintable(jeu->Avis->text()));
                    return nullptr;
                }
            }
        }
        return jeu;
    }

    static QStringList lignes_lues(JeuDuJour* jeu)
    {
        QStringList lignes;
        for (int r = 0; r < jeu->grille()->longueur(); ++r)
            lignes << jeu->grille()->texte_ligne(r);
        return lignes;
    }

private slots:
    void init()
    {
        dossier_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier_->isValid());
        QDir::setCurrent(dossier_->path());
        faux_ = std::make_unique<FauxServices>();
        faux_->horloge.date = JOUR_41;
        etat_ = std::make_unique<Etat>();
        etat_->sons_off = -1;
        menu_ = std::make_unique<QWidget>();
        ecrire_fichier(SUITE, suite_d_essai());
        QVERIFY(ecrire_liste(
            5, { "TABLE", "SABLE", "TIGRE", "MELON", "MARGE", "SALON", "FELER", "FOYER" }));
    }

    void cleanup()
    {
        fermer_fenetres_sans_proprietaire();
        menu_.reset();
        etat_.reset();
        faux_.reset();
        dossier_.reset();
    }

    // Found in two rows, though the list does not hold the word; opened again the same day, the
    // window shows the finished grid and the same result, and takes no more rows.
    void un_jour_se_joue_une_fois()
    {
        JeuDuJour* jeu = ouvrir();
        QVERIFY(jeu);
        QCOMPARE(jeu->numero(), 41);
        QCOMPARE(jeu->Titre->text(), QStringLiteral("Mot du jour n° 41"));
        QVERIFY(jeu->Label7->isHidden() && jeu->Label8->isHidden() && jeu->Label21->isHidden());
        QVERIFY(jeu->Mnu_verify->isChecked());
        QVERIFY(jeu->resultat().isEmpty());
        taper(jeu, QStringLiteral("MELON"));
        taper(jeu, QStringLiteral("MERLE"));
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 2 lignes !"));
        QVERIFY(jeu->Text1[0]->isHidden());
        QVERIFY(jeu->Commande_copier->isVisible());
        QCOMPARE(jeu->focusWidget(), jeu->Commande_copier);
        const QString resultat = texte_resultat(41, 5, QStringLiteral("MERLE"),
            { QStringLiteral("MELON"), QStringLiteral("MERLE") }, false);
        QCOMPARE(jeu->resultat(), resultat);
        const QStringList grille = lignes_lues(jeu);
        const QByteArray fichier = lire_fichier(FICHIER_RESULTATS_JOUR);
        fermer(jeu);

        // A new run of the game, which reads the file.
        etat_ = std::make_unique<Etat>();
        jeu = ouvrir();
        QVERIFY(jeu);
        QCOMPARE(lignes_lues(jeu), grille);
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 2 lignes !"));
        QCOMPARE(jeu->resultat(), resultat);
        QVERIFY(jeu->Text1[0]->isHidden());
        taper(jeu, QStringLiteral("TABLE"));
        QCOMPARE(lire_fichier(FICHIER_RESULTATS_JOUR), fichier);
        QCOMPARE(page_jour(resultats_jour(*etat_), 5).jours, 1);
        // "Retour au Menu" still leaves the finished day.
        const QPointer<JeuDuJour> garde(jeu);
        menu_->hide();
        jeu->mnu_mnu->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(garde.isNull());
        QVERIFY(menu_->isVisible());
    }

    // Left after one row, the day goes on at its second row when the window opens again.
    void un_jour_quitte_au_milieu_reprend_a_sa_ligne()
    {
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("MELON"));
        const QString ligne = jeu->grille()->texte_ligne(0);
        fermer(jeu);
        jeu = ouvrir();
        QVERIFY(jeu);
        QCOMPARE(jeu->grille()->texte_ligne(0), ligne);
        QCOMPARE(etat_->essai, qint16(1));
        QVERIFY(jeu->Text1[0]->isVisible());
        QVERIFY(jeu->Commande_copier->isHidden());
        taper(jeu, QStringLiteral("MERLE"));
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 2 lignes !"));
        QCOMPARE(page_jour(resultats_jour(*etat_), 5).essais,
            (QStringList { QStringLiteral("MELON"), QStringLiteral("MERLE") }));
    }

    // A typo costs nothing: no box, no row, no mark, no sound, nothing saved; the window says
    // why until a key is typed again, and the keys typed go on into the same row.
    void une_faute_de_frappe_ne_coute_rien()
    {
        etat_->sons_off = 0;
        JeuDuJour* jeu = ouvrir();
        const QString ligne_vide = jeu->grille()->texte_ligne(0);
        faux_->annonces = {};
        taper(jeu, QStringLiteral("MERLR"));
        QVERIFY(faux_->boites.messages.isEmpty());
        QVERIFY(faux_->son.joues.isEmpty());
        QVERIFY(!QFile::exists(FICHIER_RESULTATS_JOUR));
        QCOMPARE(etat_->essai, qint16(0));
        QCOMPARE(jeu->grille()->texte_ligne(0), ligne_vide);
        const QString dit = QStringLiteral("MERLR n'est pas un mot connu, aucun essai perdu.");
        QCOMPARE(jeu->Avis->text(), dit);
        QVERIFY(jeu->Avis->isVisible());
        QCOMPARE(faux_->annonces.dites, QStringList { dit });
        // The row is typed again from its second box, the given M in its first.
        QCOMPARE(jeu->Text1[0]->text(), QStringLiteral("M"));
        for (int i = 1; i < 5; ++i)
            QVERIFY(jeu->Text1[i]->text().isEmpty());
        QCOMPARE(jeu->focusWidget(), jeu->Text1[1]);
        taper(jeu, QStringLiteral("E"));
        QVERIFY(jeu->Avis->text().isEmpty());
        QCOMPARE(jeu->Text1[1]->text(), QStringLiteral("E"));
        taper(jeu, QStringLiteral("RLE"));
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 1 ligne !"));
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(
            page_jour(resultats_jour(*etat_), 5).essais, QStringList { QStringLiteral("MERLE") });
    }

    // The given M stands in the first box: typed again it is taken as the word's first letter,
    // left out the row starts after it; no key overwrites or erases it.
    void la_premiere_lettre_reste_dans_sa_case_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QStringList>("essais");
        QTest::newRow("le mot entier") << "MERLE" << QStringList { "MERLE" };
        QTest::newRow("sans sa première lettre") << "ERLE" << QStringList { "MERLE" };
        QTest::newRow("en minuscules") << "merle" << QStringList { "MERLE" };
        QTest::newRow("une ligne puis le mot") << "MELONMERLE" << QStringList { "MELON", "MERLE" };
        QTest::newRow("sans la première lettre puis entier")
            << "ELONMERLE" << QStringList { "MELON", "MERLE" };
        // Another first letter lands after the M: MTABL is no word, refused; the E that follows
        // starts the row again.
        QTest::newRow("une autre première lettre") << "TABLERLE" << QStringList { "MERLE" };
        // Backspace and the clearing key stop at the M.
        QTest::newRow("retour arrière jusqu'à la première lettre")
            << "ME\b\b\bERLE" << QStringList { "MERLE" };
    }

    void la_premiere_lettre_reste_dans_sa_case()
    {
        QFETCH(QString, tape);
        QFETCH(QStringList, essais);
        JeuDuJour* jeu = ouvrir();
        QCOMPARE(jeu->Text1[0]->text(), QStringLiteral("M"));
        QVERIFY(jeu->Text1[0]->isReadOnly());
        QCOMPARE(jeu->Text1[0]->focusPolicy(), Qt::NoFocus);
        QCOMPARE(jeu->focusWidget(), jeu->Text1[1]);
        for (QChar c : std::as_const(tape)) {
            QVERIFY(jeu->Text1[0]->text() == QStringLiteral("M"));
            if (c == QLatin1Char('\b'))
                QTest::keyClick(jeu->focusWidget(), Qt::Key_Backspace);
            else
                taper(jeu, QString(c));
        }
        QCOMPARE(page_jour(resultats_jour(*etat_), 5).essais, essais);
        QCOMPARE(jeu->Resultat->text(),
            QStringLiteral("Trouvé en %1 !")
                .arg(essais.size() > 1 ? QStringLiteral("%1 lignes").arg(essais.size())
                                       : QStringLiteral("1 ligne")));
    }

    // F2 empties the row but for its given letter.
    void effacer_la_zone_garde_la_premiere_lettre()
    {
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("MEL"));
        QCOMPARE(jeu->Text1[2]->text(), QStringLiteral("L"));
        jeu->mnu_efface->trigger();
        QCOMPARE(jeu->Text1[0]->text(), QStringLiteral("M"));
        for (int i = 1; i < 5; ++i)
            QVERIFY(jeu->Text1[i]->text().isEmpty());
        QCOMPARE(jeu->focusWidget(), jeu->Text1[1]);
        taper(jeu, QStringLiteral("MERLE"));
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 1 ligne !"));
    }

    // FÊLER against FOYER: one E in the word, placed in the 4th square; the Ê of the 2nd is
    // unmarked on the grid, said so, and so in the copied result; the keyboard has E placed.
    void une_lettre_repetee_n_est_marquee_qu_une_fois()
    {
        etat_->clavier_lettres = true;
        faux_->horloge.date = JOUR_41.addDays(2);
        JeuDuJour* jeu = ouvrir();
        QCOMPARE(jeu->numero(), 43);
        faux_->annonces = {};
        ::taper(jeu, QStringLiteral("fêler"));
        QCOMPARE(faux_->annonces.dites,
            QStringList {
                QStringLiteral("Ligne 1, F bien placée, E L absentes, E R bien placées.") });
        const QColor rouge(255, 0, 0), sans_marque(Qt::white);
        const QList<QColor> fonds = { rouge, sans_marque, sans_marque, rouge, rouge };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(fond_de_case(jeu, i, 0), fonds[i]);
        QCOMPARE(etat_de_lettre(jeu->clavier()->etat(), QLatin1Char('E')), EtatLettre::Placee);
        QCOMPARE(etat_de_lettre(jeu->clavier()->etat(), QLatin1Char('L')), EtatLettre::Absente);
        taper(jeu, QStringLiteral("foyer"));
        const QString r = QStringLiteral("\U0001F7E5"), w = QStringLiteral("\u2B1C");
        QCOMPARE(jeu->resultat(),
            QStringLiteral("Tirvane Zeph, mot du jour n° 43, 5 lettres : 2/5\n") + r + w + w + r + r
                + '\n' + r + r + r + r + r + '\n');
    }

    // With the keyboard alone, as a screen reader reads it: the button that takes the focus at
    // the end copies the result, which the window tells once.
    void au_clavier_et_au_lecteur_d_ecran()
    {
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("MELON"));
        taper(jeu, QStringLiteral("MERLE"));
        QAccessibleInterface* bouton = QAccessible::queryAccessibleInterface(jeu->Commande_copier);
        QVERIFY(bouton);
        QCOMPARE(bouton->text(QAccessible::Name), QStringLiteral("Copier le résultat"));
        // Said by the announcement; a description would say it a second time.
        QCOMPARE(bouton->text(QAccessible::Description), QString());
        QCOMPARE(faux_->annonces.dites.last(),
            QStringLiteral("Mot trouvé en 2 essais. Série de 1 jour. Mot suivant dans 12 heures."));
        // The panel reads before the legend, after the grid.
        const QObjectList ordre = jeu->surface()->children();
        QVERIFY(ordre.indexOf(jeu->grille()) < ordre.indexOf(jeu->Titre));
        QVERIFY(ordre.indexOf(jeu->Titre) < ordre.indexOf(jeu->Resultat));
        QVERIFY(ordre.indexOf(jeu->Commande_copier) < ordre.indexOf(jeu->Label13));
        QGuiApplication::clipboard()->clear();
        const qsizetype dites = faux_->annonces.dites.size();
        // Space on the button that has the focus (Alt+C, its access key, is in mot_du_jour.sh).
        QTest::keyClick(jeu->focusWidget(), Qt::Key_Space);
        QCOMPARE(QGuiApplication::clipboard()->text(), jeu->resultat());
        QVERIFY(jeu->Attente->text().startsWith(QStringLiteral("Résultat copié.")));
        QCOMPARE(
            faux_->annonces.dites.mid(dites), QStringList { QStringLiteral("Résultat copié.") });
        QCOMPARE(faux_->annonces.fenetres.last(), jeu);
        // Nothing left to abandon: Escape goes back to the menu without a question.
        const QPointer<JeuDuJour> garde(jeu);
        menu_->hide();
        QTest::keyClick(jeu->focusWidget(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(garde.isNull());
        QVERIFY(menu_->isVisible());
        QVERIFY(faux_->boites.questions_oui_non.isEmpty());
    }

    // What a reader is told of a day, from the window that stays: the opening, each row, the
    // end with the last row of a lost word; opened again, that the day was played and its
    // result.
    void un_jour_se_dit_de_l_ouverture_a_la_fin_data()
    {
        QTest::addColumn<QStringList>("propositions");
        QTest::addColumn<QStringList>("dites");
        QTest::addColumn<QString>("fin");
        const QString ouverture
            = QStringLiteral("Mot du jour numéro 41, 5 lettres, M en 1re position.");
        const QString melon = QStringLiteral("M E bien placées, L présente, O N absentes.");
        const QString marge
            = QStringLiteral("M bien placée, A absente, R bien placée, G absente, E bien placée.");
        const QString attente = QStringLiteral(" Mot suivant dans 12 heures.");
        const QString trouve = QStringLiteral("Mot trouvé en 2 essais. Série de 1 jour.") + attente;
        QTest::newRow("trouvé en 2")
            << QStringList { "MELON", "MERLE" }
            << QStringList { ouverture, QStringLiteral("Ligne 1, ") + melon, trouve } << trouve;
        const QString premier = QStringLiteral("Mot trouvé en 1 essai. Série de 1 jour.") + attente;
        QTest::newRow("trouvé d'emblée")
            << QStringList { "MERLE" } << QStringList { ouverture, premier } << premier;
        const QString perdu = QStringLiteral("Mot perdu, la solution était M E R L E.") + attente;
        QTest::newRow("perdu en 5")
            << QStringList { "MELON", "MARGE", "MELON", "MARGE", "MELON" }
            << QStringList { ouverture, QStringLiteral("Ligne 1, ") + melon,
                   QStringLiteral("Ligne 2, ") + marge, QStringLiteral("Ligne 3, ") + melon,
                   QStringLiteral("Ligne 4, ") + marge,
                   QStringLiteral("Ligne 5, ") + melon + QLatin1Char(' ') + perdu }
            << perdu;
        // A typo is told and costs nothing: the same row finds the word.
        QTest::newRow("faute de frappe")
            << QStringList { "MERLR", "MERLE" }
            << QStringList { ouverture,
                   QStringLiteral("MERLR n'est pas un mot connu, aucun essai perdu."), premier }
            << premier;
    }

    void un_jour_se_dit_de_l_ouverture_a_la_fin()
    {
        QFETCH(QStringList, propositions);
        QFETCH(QStringList, dites);
        QFETCH(QString, fin);
        JeuDuJour* jeu = ouvrir();
        for (const QString& proposition : std::as_const(propositions))
            taper(jeu, proposition);
        QCOMPARE(faux_->annonces.dites, dites);
        QCOMPARE(faux_->annonces.fenetres, QList<QWidget*>(dites.size(), jeu));
        // A reader says a colon aloud.
        for (const QString& dit : std::as_const(faux_->annonces.dites))
            QVERIFY2(!dit.contains(QLatin1Char(':')), qPrintable(dit));
        fermer(jeu);
        faux_->annonces = {};
        jeu = ouvrir();
        QCOMPARE(faux_->annonces.dites,
            (QStringList { QStringLiteral("Mot du jour numéro 41, 5 lettres, déjà joué."), fin }));
        // F3 says the result again.
        faux_->annonces = {};
        jeu->Mnu_compteurs->trigger();
        QCOMPARE(faux_->annonces.dites, QStringList { fin });
    }

    // Taken up again after two rows: the opening tells the row to play, then both rows.
    void un_jour_repris_redit_ses_lignes()
    {
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("MELON"));
        taper(jeu, QStringLiteral("MARGE"));
        fermer(jeu);
        faux_->annonces = {};
        jeu = ouvrir();
        QCOMPARE(faux_->annonces.dites,
            (QStringList {
                QStringLiteral(
                    "Mot du jour numéro 41, 5 lettres, M en 1re position, repris à la ligne 3."),
                QStringLiteral("Ligne 1, M E bien placées, L présente, O N absentes."),
                QStringLiteral("Ligne 2, M bien placée, A absente, R bien placée, G absente, E "
                               "bien placée.") }));
        faux_->annonces = {};
        jeu->Mnu_compteurs->trigger();
        QCOMPARE(faux_->annonces.dites,
            QStringList { QStringLiteral(
                "Mot du jour numéro 41, 5 lettres, M en 1re position. Ligne 3 sur 5.") });
    }

    void l_attente_se_dit_en_mots_data()
    {
        QTest::addColumn<qint64>("secondes");
        QTest::addColumn<QString>("dite");
        QTest::newRow("secondes") << qint64(59)
                                  << QStringLiteral("Mot suivant dans moins d'une minute.");
        QTest::newRow("une minute") << qint64(60) << QStringLiteral("Mot suivant dans 1 minute.");
        QTest::newRow("minutes") << qint64(12 * 60 + 59)
                                 << QStringLiteral("Mot suivant dans 12 minutes.");
        QTest::newRow("une heure")
            << qint64(3600 + 30) << QStringLiteral("Mot suivant dans 1 heure.");
        QTest::newRow("heures et minute")
            << qint64(3 * 3600 + 60) << QStringLiteral("Mot suivant dans 3 heures 1 minute.");
        QTest::newRow("arrivé") << qint64(-1) << QStringLiteral("Le mot suivant est arrivé.");
    }

    void l_attente_se_dit_en_mots()
    {
        QFETCH(qint64, secondes);
        QFETCH(QString, dite);
        QCOMPARE(annonce_attente(secondes), dite);
    }

    void deux_jours_trouves_de_suite_font_une_serie_de_2()
    {
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("MERLE"));
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 1 ligne !"));
        fermer(jeu);
        faux_->horloge.date = JOUR_41.addDays(1);
        jeu = ouvrir();
        QCOMPARE(jeu->numero(), 42);
        taper(jeu, QStringLiteral("SALON"));
        taper(jeu, QStringLiteral("SABLE"));
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 2 lignes ! Série : 2 jours."));
        QVERIFY2(faux_->annonces.dites.last().contains(QStringLiteral(" Série de 2 jours. ")),
            qPrintable(faux_->annonces.dites.last()));
        const LectureResultatsJour lu = lire_resultats_jour();
        QCOMPARE(lu.pages[0].serie, 2);
        QCOMPARE(lu.pages[0].meilleure_serie, 2);
    }

    void le_temps_avant_le_mot_suivant_data()
    {
        QTest::addColumn<QTime>("heure");
        QTest::addColumn<QString>("attente");
        QTest::newRow("soir") << QTime(22, 30) << QStringLiteral("Mot suivant dans 1 h 30 min.");
        QTest::newRow("matin") << QTime(0, 5) << QStringLiteral("Mot suivant dans 23 h 55 min.");
    }

    void le_temps_avant_le_mot_suivant()
    {
        QFETCH(QTime, heure);
        QFETCH(QString, attente);
        faux_->horloge.date = QDateTime(JOUR_41.date(), heure);
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("MERLE"));
        QCOMPARE(jeu->Attente->text(), attente);
        jeu->Commande_copier->click();
        QCOMPARE(jeu->Attente->text(), QStringLiteral("Résultat copié. ") + attente);
    }

    void un_resultat_en_contraste_eleve_prend_ses_couleurs()
    {
        etat_->contraste_eleve = true;
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("MERLE"));
        QVERIFY(jeu->resultat().contains(QStringLiteral("\U0001F7E7")));
        QVERIFY(!jeu->resultat().contains(QStringLiteral("\U0001F7E5")));
    }

    // Without a sequence, or with a damaged one, an "Erreur !" box, and the modes still play.
    void sans_suite_une_erreur_et_les_deux_modes_jouent_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("absente") << QByteArray();
        QTest::newRow("abîmée") << suite_d_essai().replace("MERLE", "MERL");
    }

    void sans_suite_une_erreur_et_les_deux_modes_jouent()
    {
        QFETCH(QByteArray, contenu);
        QFile::remove(SUITE);
        if (!contenu.isEmpty())
            ecrire_fichier(SUITE, contenu);
        QVERIFY(!ouvrir());
        QCOMPARE(faux_->boites.messages.size(), 1);
        QCOMPARE(faux_->boites.messages[0].texte, MESSAGE_MOTS_DU_JOUR);
        QCOMPARE(faux_->boites.messages[0].titre, TITRE_ERREUR);
        QCOMPARE(faux_->boites.messages[0].icone, Icone::Exclamation);
        QVERIFY(!QFile::exists(FICHIER_RESULTATS_JOUR));
        etat_->mode = QStringLiteral("sans_faute");
        etat_->nb_mots_a_trouver = -1;
        Jeu jeu(*etat_, faux_->services, 5, menu_.get());
        QVERIFY(jeu.pret());
    }

    // A clock set back before the last day played shows that day as it ended, its result to copy
    // and its panel, and takes nothing: the file stays as it was, the streak goes on once the
    // clock is right again.
    void une_horloge_reculee_montre_le_dernier_jour_sans_le_rejouer_data()
    {
        QTest::addColumn<QStringList>("propositions");
        QTest::addColumn<QString>("resultat");
        QTest::addColumn<QString>("serie");
        QTest::newRow("trouvé") << QStringList { "SALON", "SABLE" }
                                << QStringLiteral("Trouvé en 2 lignes ! Série : 2 jours.")
                                << QStringLiteral("2");
        QTest::newRow("perdu") << QStringList { "SALON", "SALON", "SALON", "SALON", "SALON" }
                               << QStringLiteral("Perdu : c'était SABLE.") << QStringLiteral("0");
    }

    void une_horloge_reculee_montre_le_dernier_jour_sans_le_rejouer()
    {
        QFETCH(QStringList, propositions);
        QFETCH(QString, resultat);
        QFETCH(QString, serie);
        // Day 41 found, then day 42.
        JeuDuJour* jeu = jouer_des_jours({ { QStringLiteral("MERLE") }, propositions }, 41);
        QVERIFY(jeu);
        const QStringList grille = lignes_lues(jeu);
        const QString copie = jeu->resultat();
        fermer(jeu);
        const QByteArray fichier = lire_fichier(FICHIER_RESULTATS_JOUR);

        faux_->horloge.date = JOUR_41.addDays(-3);
        jeu = ouvrir();
        QVERIFY(jeu);
        QVERIFY(faux_->boites.messages.isEmpty());
        QCOMPARE(jeu->numero(), 42);
        QCOMPARE(jeu->Titre->text(), QStringLiteral("Mot du jour n° 42"));
        QCOMPARE(lignes_lues(jeu), grille);
        QCOMPARE(jeu->Resultat->text(), resultat);
        QVERIFY(jeu->Text1[0]->isHidden());
        QVERIFY(jeu->Panneau->isVisible());
        QCOMPARE(jeu->Panneau->Serie->text(), serie);
        QCOMPARE(jeu->Panneau->Jours->text(), QStringLiteral("2"));
        QCOMPARE(jeu->Attente->text(),
            QStringLiteral("L'horloge de l'ordinateur est avant ce jour : le mot suivant viendra "
                           "le 12 janvier 2027."));
        QVERIFY(jeu->Panneau->Commande_suivant->isHidden());
        QVERIFY2(faux_->annonces.dites.last().endsWith(
                     QStringLiteral(" L'horloge de l'ordinateur est avant ce jour, le mot suivant "
                                    "viendra le 12 janvier 2027.")),
            qPrintable(faux_->annonces.dites.last()));
        QGuiApplication::clipboard()->clear();
        jeu->Commande_copier->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), copie);
        taper(jeu, QStringLiteral("SABLE"));
        QCOMPARE(lignes_lues(jeu), grille);
        fermer(jeu);
        QCOMPARE(lire_fichier(FICHIER_RESULTATS_JOUR), fichier);

        // The clock right again: day 43 is played, and a day found after a day found makes a
        // streak.
        faux_->horloge.date = JOUR_41.addDays(2);
        jeu = ouvrir();
        QVERIFY(jeu);
        QCOMPARE(jeu->numero(), 43);
        taper(jeu, QStringLiteral("FOYER"));
        const PageJour& page = page_jour(resultats_jour(*etat_), 5);
        QCOMPARE(page.serie, serie == QStringLiteral("2") ? 3 : 1);
        QCOMPARE(page.jours, 3);
    }

    // A day left in the middle is not the clock's to play: the player is told, nothing opens.
    void une_horloge_reculee_ne_reprend_pas_un_jour_en_cours()
    {
        faux_->horloge.date = JOUR_41.addDays(1);
        JeuDuJour* jeu = ouvrir();
        taper(jeu, QStringLiteral("SALON"));
        fermer(jeu);
        const QByteArray fichier = lire_fichier(FICHIER_RESULTATS_JOUR);
        faux_->horloge.date = JOUR_41;
        QVERIFY(!ouvrir());
        QCOMPARE(faux_->boites.messages.size(), 1);
        QVERIFY(faux_->boites.messages[0].texte.contains(QStringLiteral("n° 42")));
        QCOMPARE(lire_fichier(FICHIER_RESULTATS_JOUR), fichier);
        // The day itself again: it goes on at its second row.
        faux_->horloge.date = JOUR_41.addDays(1);
        jeu = ouvrir();
        QVERIFY(jeu);
        QCOMPARE(etat_->essai, qint16(1));
    }

    // Once the day is over, the panel shows the length's days: the figures, a bar a row with
    // the day's own marked, read by a screen reader bar by bar; not while the day is played.
    void le_panneau_montre_les_jours_de_la_longueur_data()
    {
        QTest::addColumn<QList<QStringList>>("jours"); // days 39, 40, 41
        QTest::addColumn<QStringList>("chiffres"); // days, found, share, streak, best
        QTest::addColumn<QList<qint64>>("barres");
        QTest::addColumn<int>("du_jour");
        QTest::newRow("trois trouvés")
            << QList<QStringList> { { "TABLE" }, { "TIGRE", "TABLE" }, { "MELON", "MERLE" } }
            << QStringList { "3", "3", "100 %", "3", "3" } << QList<qint64> { 1, 2, 0, 0, 0 } << 1;
        QTest::newRow("un perdu au milieu")
            << QList<QStringList> { { "TABLE" }, { "TIGRE", "TIGRE", "TIGRE", "TIGRE", "TIGRE" },
                   { "MERLE" } }
            << QStringList { "3", "2", "67 %", "1", "1" } << QList<qint64> { 2, 0, 0, 0, 0 } << 0;
        QTest::newRow("perdu aujourd'hui")
            << QList<QStringList> { { "TIGRE", "TABLE" }, { "TABLE" },
                   { "MELON", "MELON", "MELON", "MELON", "MELON" } }
            << QStringList { "3", "2", "67 %", "0", "2" } << QList<qint64> { 1, 1, 0, 0, 0 } << -1;
    }

    void le_panneau_montre_les_jours_de_la_longueur()
    {
        QFETCH(QList<QStringList>, jours);
        QFETCH(QStringList, chiffres);
        QFETCH(QList<qint64>, barres);
        QFETCH(int, du_jour);
        JeuDuJour* jeu = jouer_des_jours(jours.mid(0, 2), 39);
        QVERIFY(jeu);
        fermer(jeu);
        faux_->horloge.date = JOUR_41;
        jeu = ouvrir();
        QVERIFY(jeu);
        QVERIFY(jeu->Panneau->isHidden());
        for (const QString& mot : jours[2])
            taper(jeu, mot);
        PanneauJour* panneau = jeu->Panneau;
        QVERIFY(panneau->isVisible());
        const QList<QLabel*> valeurs = { panneau->Jours, panneau->Trouves, panneau->Part,
            panneau->Serie, panneau->MeilleureSerie };
        QStringList lus;
        for (QLabel* l : valeurs)
            lus << l->text();
        QCOMPARE(lus, chiffres);
        QCOMPARE(panneau->Graphique->barres(), barres);
        QCOMPARE(panneau->Graphique->du_jour(), du_jour);
        // Right of the legend, all of it in the window.
        QVERIFY(panneau->geometry().left() > jeu->Label18->geometry().right());
        QVERIFY(jeu->surface()->rect().contains(panneau->geometry()));
        for (QLabel* l : panneau->findChildren<QLabel*>())
            QVERIFY2(entier(l), qPrintable(l->objectName() + QLatin1Char(' ') + l->text()));

        // The reader: each caption with its figure, then the chart, a bar a child.
        QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(panneau);
        QVERIFY(fenetre);
        QStringList noms;
        for (int i = 0; i < fenetre->childCount(); ++i)
            noms << fenetre->child(i)->text(QAccessible::Name);
        QVERIFY2(noms.contains(QStringLiteral("Jours joués ") + chiffres[0]),
            qPrintable(noms.join('|')));
        QVERIFY2(noms.contains(QStringLiteral("Part trouvée ") + chiffres[2]),
            qPrintable(noms.join('|')));
        QVERIFY2(noms.contains(QStringLiteral("Meilleure série ") + chiffres[4]),
            qPrintable(noms.join('|')));
        QAccessibleInterface* graphique = QAccessible::queryAccessibleInterface(panneau->Graphique);
        QVERIFY(graphique);
        QCOMPARE(graphique->role(), QAccessible::Chart);
        QCOMPARE(graphique->childCount(), 5);
        for (int r = 0; r < 5; ++r) {
            QString attendu
                = (r == 0 ? QStringLiteral("1 ligne") : QStringLiteral("%1 lignes").arg(r + 1))
                + QStringLiteral(" : %1 %2").arg(barres[r]).arg(barres[r] > 1 ? "mots" : "mot");
            if (r == du_jour)
                attendu += QStringLiteral(", dont celui d'aujourd'hui");
            QAccessibleInterface* barre = graphique->child(r);
            QCOMPARE(barre->text(QAccessible::Name), attendu);
            QVERIFY(panneau->Graphique->rect().contains(
                panneau->Graphique->mapFromGlobal(barre->rect().center())));
        }
        // Opened again, the same panel.
        fermer(jeu);
        jeu = ouvrir();
        QVERIFY(jeu->Panneau->isVisible());
        QCOMPARE(jeu->Panneau->Graphique->barres(), barres);
        QCOMPARE(jeu->Panneau->Graphique->du_jour(), du_jour);
        QCOMPARE(jeu->Panneau->Part->text(), chiffres[2]);
    }

    // The time until the next word, and the copy before it, whole on screen at every hour.
    void l_attente_n_est_jamais_coupee_data()
    {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<QTime>("heure");
        for (int longueur : { 5, 7 })
            for (const QTime heure : { QTime(0, 0, 1), QTime(10, 10), QTime(23, 59, 30) })
                QTest::addRow("%d lettres, %s", longueur, qPrintable(heure.toString()))
                    << longueur << heure;
    }

    void l_attente_n_est_jamais_coupee()
    {
        QFETCH(int, longueur);
        QFETCH(QTime, heure);
        faux_->horloge.date = QDateTime(JOUR_41.date(), heure);
        JeuDuJour* jeu = ouvrir(longueur);
        QVERIFY(jeu);
        const QString mot = longueur == 5 ? QStringLiteral("MERLE") : QStringLiteral("ABRICOT");
        taper(jeu, mot);
        QVERIFY(jeu->Attente->text().startsWith(QStringLiteral("Mot suivant dans ")));
        QVERIFY2(entier(jeu->Attente), qPrintable(jeu->Attente->text()));
        const QSize taille = jeu->size();
        jeu->Commande_copier->click();
        QVERIFY(jeu->Attente->text().startsWith(QStringLiteral("Résultat copié. Mot suivant")));
        QVERIFY2(entier(jeu->Attente), qPrintable(jeu->Attente->text()));
        // The room was kept: the window does not move under the pointer.
        QCOMPARE(jeu->size(), taille);
    }

    // F8 in the main window opens it at the checked length, hides the menu, and closing it shows
    // the menu again; the two buttons keep their places.
    void la_fenetre_principale_l_ouvre_par_f8()
    {
        Programme p(faux_->services);
        p.form3.chemin_mots_du_jour = SUITE;
        const QRect bouton1 = p.form3.Command1->geometry(), bouton2 = p.form3.Command2->geometry();
        p.form3.mnu_6->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&p.form3));
        QTest::keyClick(&p.form3, Qt::Key_F8);
        QVERIFY(QTest::qWaitFor([] { return qobject_cast<JeuDuJour*>(jeu_ouvert()) != nullptr; }));
        auto* jeu = qobject_cast<JeuDuJour*>(jeu_ouvert());
        QCOMPARE(jeu->grille()->longueur(), 6);
        QCOMPARE(p.etat.mot_cherche, QStringLiteral("BALLON"));
        QVERIFY(p.form3.isHidden());
        jeu->close();
        QVERIFY(p.form3.isVisible());
        QCOMPARE(p.form3.Command1->geometry(), bouton1);
        QCOMPARE(p.form3.Command2->geometry(), bouton2);
        fermer_fenetres_sans_proprietaire();
    }

    // At midnight the time gives way to a button, which takes the focus and opens the new word
    // as the main window does; the window opens from the main window's own button too.
    void a_minuit_un_bouton_ouvre_le_mot_suivant()
    {
        Programme p(faux_->services);
        p.form3.chemin_mots_du_jour = SUITE;
        QVERIFY(QTest::qWaitForWindowExposed(&p.form3));
        faux_->horloge.date = QDateTime(JOUR_41.date(), QTime(23, 59, 59, 800));
        p.form3.Commande_jour->click();
        QVERIFY(QTest::qWaitFor([] { return qobject_cast<JeuDuJour*>(jeu_ouvert()) != nullptr; }));
        auto* jeu = qobject_cast<JeuDuJour*>(jeu_ouvert());
        QCOMPARE(jeu->numero(), 41);
        taper(jeu, QStringLiteral("MERLE"));
        QCOMPARE(jeu->Attente->text(), QStringLiteral("Mot suivant dans moins d'une minute."));
        QPushButton* suivant = jeu->Panneau->Commande_suivant;
        QVERIFY(suivant->isHidden());
        faux_->horloge.date = QDateTime(JOUR_41.date().addDays(1), QTime(0, 0, 0, 100));
        QVERIFY(QTest::qWaitFor([suivant] { return suivant->isVisible(); }, 10000));
        QCOMPARE(jeu->Attente->text(), QStringLiteral("Le mot suivant est arrivé."));
        QCOMPARE(jeu->focusWidget(), suivant);
        QVERIFY(entier(jeu->Attente));
        QCOMPARE(suivant->text(), QStringLiteral("Jouer le mot &suivant"));
        const QPointer<JeuDuJour> ancien(jeu);
        QTest::keyClick(suivant, Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&ancien] {
            auto* nouveau = qobject_cast<JeuDuJour*>(jeu_ouvert());
            return nouveau && nouveau != ancien && nouveau->numero() == 42;
        }));
        QCOMPARE(p.etat.mot_cherche, QStringLiteral("SABLE"));
        QVERIFY(p.form3.isHidden());
        // Opened where every game opens: a request still on its way from the main window brings
        // the new word forward, and draws no game over it.
        auto* nouveau = qobject_cast<JeuDuJour*>(jeu_ouvert());
        emit p.form3.partie_demandee();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int visibles = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            visibles += qobject_cast<Jeu*>(w) && w->isVisible();
        QCOMPARE(visibles, 1);
        QCOMPARE(jeu_ouvert(), nouveau);
        QCOMPARE(p.etat.mot_cherche, QStringLiteral("SABLE"));
        fermer_fenetres_sans_proprietaire();
    }
};

QTEST_MAIN(TestJeuDuJour)
#include "test_jeu_du_jour.moc"
