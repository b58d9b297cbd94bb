// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window reads at 4.5:1 against what is behind it, on a light or dark desktop.
#include "game/grille.h"
#include "game/panneau_jour.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/faux.h"
#include "platform/surface_dessin.h"
#include "tests/fichiers.h"
#include "tests/montage.h"
#include "tests/programme.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <memory>

namespace {

// A dark desktop as a dark theme gives it: light text on dark grounds.
QPalette palette_sombre()
{
    QPalette p;
    const QColor fond(53, 53, 53);
    const QColor texte(238, 238, 238);
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, texte);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, fond);
    p.setColor(QPalette::Text, texte);
    p.setColor(QPalette::Button, QColor(60, 60, 60));
    p.setColor(QPalette::ButtonText, texte);
    p.setColor(QPalette::ToolTipBase, fond);
    p.setColor(QPalette::ToolTipText, texte);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(120, 170, 255));
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Midlight, QColor(75, 75, 75));
    p.setColor(QPalette::Mid, QColor(45, 45, 45));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

// The text of a control, and a way to set it: the text is told from its ground by drawing the
// control once with it and once without.
struct Texte
{
    QWidget* controle;
    QString texte;
    QRect zone; // where its text is drawn, in the control's coordinates
    std::function<void(const QString&)> ecrire;
};

QList<Texte> textes_de(QWidget* fenetre)
{
    QList<Texte> textes;
    const auto controles = fenetre->findChildren<QWidget*>();
    for (QWidget* w : controles) {
        if (!w->isVisibleTo(fenetre) || !w->isEnabled() || w->window() != fenetre)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
            textes.append({ l, l->text(), l->rect(), [l](const QString& t) { l->setText(t); } });
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            textes.append({ b, b->text(), b->rect(), [b](const QString& t) { b->setText(t); } });
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty())
            // The title's band, above the frame's own controls.
            textes.append({ g, g->title(), QRect(0, 0, g->width(), g->fontMetrics().height() + 2),
                [g](const QString& t) { g->setTitle(t); } });
    }
    return textes;
}

// The contrast of the text's most contrasting pixel with the ground it covers: the pixels that
// fully carry the text colour; 1 when the text does not show at all.
double contraste(QWidget* fenetre, const Texte& t)
{
    const QRect zone(t.controle->mapTo(fenetre, t.zone.topLeft()), t.zone.size());
    const QImage avec = fenetre->grab(zone).toImage();
    const QSize min = t.controle->minimumSize();
    const QSize max = t.controle->maximumSize();
    t.controle->setFixedSize(t.controle->size()); // nothing around it moves
    t.ecrire(QString());
    const QImage sans = fenetre->grab(zone).toImage();
    t.ecrire(t.texte);
    t.controle->setMinimumSize(min);
    t.controle->setMaximumSize(max);
    double meilleur = 1;
    for (int y = 0; y < avec.height(); ++y)
        for (int x = 0; x < avec.width(); ++x)
            if (avec.pixel(x, y) != sans.pixel(x, y))
                meilleur = std::max(
                    meilleur, rapport_de_contraste(avec.pixelColor(x, y), sans.pixelColor(x, y)));
    return meilleur;
}

// The contrast of the most contrasting pixel of a radio button's or check box's mark, unchecked,
// with the ground beside it (the button's own ground, left of its text).
double contraste_de_la_marque(QAbstractButton* bouton)
{
    const bool coche = bouton->isChecked();
    const bool exclusif = bouton->autoExclusive();
    bouton->setAutoExclusive(false);
    bouton->setChecked(false);
    QStyleOptionButton option;
    option.initFrom(bouton);
    const bool radio = qobject_cast<QRadioButton*>(bouton) != nullptr;
    const QRect marque = bouton->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, bouton);
    const QImage image = bouton->grab().toImage();
    bouton->setChecked(coche);
    bouton->setAutoExclusive(exclusif);
    // The ground: the pixel most often seen on the button's edge rows, outside the mark.
    QHash<QRgb, int> vus;
    for (int x = 0; x < image.width(); ++x)
        for (int y : { 0, image.height() - 1 })
            ++vus[image.pixel(x, y)];
    QRgb fond = 0;
    int plus = -1;
    for (auto i = vus.cbegin(); i != vus.cend(); ++i)
        if (i.value() > plus) {
            plus = i.value();
            fond = i.key();
        }
    double meilleur = 1;
    const QRect zone = marque.intersected(image.rect());
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            meilleur
                = std::max(meilleur, rapport_de_contraste(image.pixelColor(x, y), QColor(fond)));
    return meilleur;
}

// The colour most pixels of `zone` have: a square's or a sample's fill, around its letter and
// its high-contrast shape.
QRgb dominante(const QImage& image, const QRect& zone)
{
    QHash<QRgb, int> vus;
    const QRect dedans = zone.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            ++vus[image.pixel(x, y)];
    QRgb plus = 0;
    int n = -1;
    for (auto i = vus.cbegin(); i != vus.cend(); ++i)
        if (i.value() > n) {
            n = i.value();
            plus = i.key();
        }
    return plus;
}

} // namespace

class TestLisibilite : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Programme> programme_;

    QWidget* ouvrir(const QString& nom)
    {
        Etat& etat = programme_->etat;
        Form3& form3 = programme_->form3;
        if (nom == QStringLiteral("principale"))
            return &form3;
        if (nom == QStringLiteral("éditeur")) {
            form3.Mnu_ajout->trigger();
            return &form3;
        }
        if (nom == QStringLiteral("jeu, options")) {
            etat.contraste_eleve = true;
            etat.clavier_lettres = true;
        }
        if (nom.startsWith(QStringLiteral("jeu")))
            return partie_ouverte_par(
                nom == QStringLiteral("jeu sans faute") ? form3.Command2 : form3.Command1);
        return ouvrir_fenetre(*programme_, faux_->services, nom);
    }

private slots:
    void init()
    {
        dossier_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dossier_->isValid());
        QDir::setCurrent(dossier_->path());
        faux_ = std::make_unique<FauxServices>();
        preparer_dossier_de_jeu(faux_->boites);
    }

    void cleanup()
    {
        fermer_fenetres_sans_proprietaire();
        programme_.reset();
        jeter_les_fenetres_fermees();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // The contrast figure itself, on the pairs WCAG gives.
    void le_contraste_se_mesure_comme_wcag_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("rapport");
        QTest::newRow("noir sur blanc") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("blanc sur noir") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("pareils") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("gris 767676 sur blanc")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("rouge sur blanc") << QColor(255, 0, 0) << QColor(Qt::white) << 4.00;
        QTest::newRow("vert clair sur gris clair")
            << QColor(0, 255, 0) << QColor(192, 192, 192) << 1.33;
    }

    void le_contraste_se_mesure_comme_wcag()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, rapport);
        QVERIFY2(std::abs(rapport_de_contraste(a, b) - rapport) < 0.01,
            qPrintable(QString::number(rapport_de_contraste(a, b))));
    }

    // A colour that does not read gets the nearest shade of its hue that does; one that reads
    // stays itself; black or white where no shade of it would.
    void une_nuance_lisible_garde_sa_teinte_data()
    {
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<QColor>("fond");
        QTest::newRow("magenta sur blanc") << QColor(255, 0, 255) << QColor(Qt::white);
        QTest::newRow("orange sur blanc") << QColor(255, 128, 0) << QColor(Qt::white);
        QTest::newRow("vert clair sur gris") << QColor(0, 255, 0) << QColor(192, 192, 192);
        QTest::newRow("bleu sur sombre") << QColor(0, 0, 255) << QColor(53, 53, 53);
        QTest::newRow("marine sur bleu") << QColor(0, 0, 128) << QColor(0, 0, 255);
        QTest::newRow("noir sur noir") << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("déjà lisible") << QColor(0, 0, 128) << QColor(Qt::white);
        QTest::newRow("gris moyen") << QColor(128, 128, 128) << QColor(128, 128, 128);
    }

    void une_nuance_lisible_garde_sa_teinte()
    {
        QFETCH(QColor, couleur);
        QFETCH(QColor, fond);
        const QColor n = nuance_lisible(couleur, fond);
        QVERIFY2(rapport_de_contraste(n, fond) >= 4.5, qPrintable(n.name()));
        if (rapport_de_contraste(couleur, fond) >= 4.5)
            QCOMPARE(n, couleur);
        else if (couleur.hue() >= 0)
            QVERIFY2(std::abs(n.hue() - couleur.hue()) <= 2, qPrintable(n.name()));
        const QColor e = encre_lisible(fond);
        QVERIFY(e == Qt::black || e == Qt::white);
        QVERIFY(rapport_de_contraste(e, fond) >= 4.5);
    }

    void chaque_texte_se_lit_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<bool>("sombre");
        for (const char* f :
            { "principale", "éditeur", "jeu rapide", "jeu sans faute", "jeu, options",
                "score du plus rapide", "score du sans faute", "meilleurs scores", "statistiques",
                "couleurs", "sons", "à propos", "mot du jour", "mot du jour fini" }) {
            QTest::addRow("%s, bureau clair", f) << QString::fromUtf8(f) << false;
            QTest::addRow("%s, bureau sombre", f) << QString::fromUtf8(f) << true;
        }
    }

    void chaque_texte_se_lit()
    {
        QFETCH(QString, fenetre);
        QFETCH(bool, sombre);
        QApplication::setPalette(
            sombre ? palette_sombre() : QApplication::style()->standardPalette());
        programme_ = std::make_unique<Programme>(faux_->services);
        QWidget* f = ouvrir(fenetre);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus(); // a focus frame is not text
        const QString captures = qEnvironmentVariable("TIRVANE_CAPTURES");
        if (!captures.isEmpty())
            f->grab().save(QStringLiteral("%1/%2%3.png")
                               .arg(captures, fenetre, sombre ? "-sombre" : "-clair"));
        const QList<Texte> textes = textes_de(f);
        QVERIFY(textes.size() >= 2); // the about box has its title and its button
        QStringList illisibles;
        for (const Texte& t : textes) {
            const double r = contraste(f, t);
            if (r < 4.5)
                illisibles << QStringLiteral("%1 « %2 » %3:1")
                                  .arg(t.controle->objectName(), t.texte)
                                  .arg(r, 0, 'f', 2);
        }
        QVERIFY2(illisibles.isEmpty(), qPrintable(illisibles.join(QStringLiteral("; "))));
    }

    // The chart of the daily panel paints its row numbers and figures: each bar's row reads at
    // 4.5:1, the day's bar too, in the game's colours or in high contrast, whatever the screen's
    // colour the player chose.
    void le_graphique_du_jour_se_lit_data()
    {
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<bool>("contraste_eleve");
        QTest::addColumn<qint32>("ecran");
        for (const bool sombre : { false, true })
            for (const bool contraste_eleve : { false, true })
                for (const auto& [nom, ecran] : { std::pair { "gris", 12632256 },
                         std::pair { "noir", 0 }, std::pair { "rouge", 255 } })
                    QTest::addRow("%s, %s, écran %s", sombre ? "bureau sombre" : "bureau clair",
                        contraste_eleve ? "contraste élevé" : "couleurs du jeu", nom)
                        << sombre << contraste_eleve << qint32(ecran);
    }

    void le_graphique_du_jour_se_lit()
    {
        QFETCH(bool, sombre);
        QFETCH(bool, contraste_eleve);
        QFETCH(qint32, ecran);
        QApplication::setPalette(
            sombre ? palette_sombre() : QApplication::style()->standardPalette());
        programme_ = std::make_unique<Programme>(faux_->services);
        programme_->etat.contraste_eleve = contraste_eleve;
        QWidget* f = ouvrir(QStringLiteral("mot du jour fini"));
        QVERIFY(f);
        programme_->etat.couleur_ecran = ecran;
        QVERIFY(QTest::qWaitForWindowExposed(f));
        auto* graphique = f->findChild<GraphiqueJour*>();
        QVERIFY(graphique && graphique->isVisible());
        QCOMPARE(graphique->du_jour(), 1); // found in its second row
        const QImage avec = graphique->grab().toImage();
        graphique->dessiner_les_chiffres(false);
        const QImage sans = graphique->grab().toImage();
        graphique->dessiner_les_chiffres(true);
        QStringList illisibles;
        for (int r = 0; r < graphique->barres().size(); ++r) {
            const QRect barre = graphique->place_de_barre(r);
            // The row number left of the bar, then the figure inside it.
            for (const QRect zone : { QRect(0, barre.y(), barre.x(), barre.height()), barre }) {
                double meilleur = 1;
                const qreal rapport = avec.devicePixelRatio();
                const QRect pixels(zone.topLeft() * rapport, zone.size() * rapport);
                for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                    for (int x = pixels.left(); x <= pixels.right(); ++x)
                        if (avec.pixel(x, y) != sans.pixel(x, y))
                            meilleur = std::max(meilleur,
                                rapport_de_contraste(avec.pixelColor(x, y), sans.pixelColor(x, y)));
                if (meilleur < 4.5)
                    illisibles << QStringLiteral("ligne %1 %2 %3:1")
                                      .arg(r + 1)
                                      .arg(zone == barre ? "barre" : "numéro")
                                      .arg(meilleur, 0, 'f', 2);
            }
        }
        QVERIFY2(illisibles.isEmpty(), qPrintable(illisibles.join(QStringLiteral("; "))));
    }

    // The marks of the controls (the ring of a radio button, the box of a check box, a scroll
    // bar's groove) stand out at 3:1 at least from the ground they are drawn on: on a dark desktop
    // the windows keep their light grounds, and a control drawn in the desktop's dark colours
    // would vanish or read as the reverse.
    void chaque_controle_se_voit_data() { chaque_texte_se_lit_data(); }

    void chaque_controle_se_voit()
    {
        QFETCH(QString, fenetre);
        QFETCH(bool, sombre);
        QApplication::setPalette(
            sombre ? palette_sombre() : QApplication::style()->standardPalette());
        programme_ = std::make_unique<Programme>(faux_->services);
        QWidget* f = ouvrir(fenetre);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        QStringList peu_visibles;
        int mesures = 0;
        const auto boutons = f->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : boutons) {
            if (!b->isVisibleTo(f) || b->window() != f
                || !(qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)))
                continue;
            ++mesures;
            const double r = contraste_de_la_marque(b);
            if (r < 3)
                peu_visibles << QStringLiteral("%1 « %2 » %3:1")
                                    .arg(b->objectName(), b->text())
                                    .arg(r, 0, 'f', 2);
        }
        QVERIFY2(peu_visibles.isEmpty(), qPrintable(peu_visibles.join(QStringLiteral("; "))));
        if (fenetre == QStringLiteral("meilleurs scores") || fenetre == QStringLiteral("couleurs"))
            QVERIFY(mesures >= 3); // the test measured the windows that have some
    }

    // Each sample of the legend has the colour of its squares in the grid, whatever the
    // desktop's colours: in the game's colours, in high contrast, on squares of a chosen colour.
    void la_legende_a_les_couleurs_des_cases_data()
    {
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<bool>("contraste");
        QTest::addColumn<qint32>("fond_des_cases"); // -1: the file's, white
        for (bool sombre : { false, true }) {
            const char* bureau = sombre ? "bureau sombre" : "bureau clair";
            QTest::addRow("couleurs du jeu, %s", bureau) << sombre << false << -1;
            QTest::addRow("contraste élevé, %s", bureau) << sombre << true << -1;
            QTest::addRow("cases bleu marine, %s", bureau) << sombre << false << rgb(0, 0, 128);
        }
    }

    void la_legende_a_les_couleurs_des_cases()
    {
        QFETCH(bool, sombre);
        QFETCH(bool, contraste);
        QFETCH(qint32, fond_des_cases);
        QApplication::setPalette(
            sombre ? palette_sombre() : QApplication::style()->standardPalette());
        QVERIFY(ecrire_liste(5, { QStringLiteral("BALLE") }));
        programme_ = std::make_unique<Programme>(faux_->services);
        Etat& etat = programme_->etat;
        etat.contraste_eleve = contraste;
        if (fond_des_cases >= 0)
            etat.couleur_fond_texte = fond_des_cases;
        Jeu* jeu = partie_ouverte_par(programme_->form3.Command1);
        QVERIFY(jeu);
        QVERIFY(QTest::qWaitForWindowExposed(jeu));
        jeu->Mnu_verify->setChecked(false);
        taper(jeu, QStringLiteral("LLLLL")); // yellow, unmarked, red, red, unmarked
        QCOMPARE(etat.essai, qint16(1));
        const QImage grille = jeu->surface()->image();
        const struct
        {
            QLabel* echantillon;
            int colonne;
            int ligne;
        } paires[] = {
            { jeu->Label13, 2, 0 }, { jeu->Label15, 0, 0 }, { jeu->Label17, 1, 0 },
            { jeu->Label17, 0, 1 }, // a square of the rows to come
        };
        for (const auto& [echantillon, colonne, ligne] : paires) {
            const QRect carre(MARGE_X + colonne * TAILLE_CASE, MARGE_Y + ligne * TAILLE_CASE,
                TAILLE_CASE + 1, TAILLE_CASE + 1);
            const QImage vu = echantillon->grab().toImage();
            QVERIFY2(dominante(vu, vu.rect()) == dominante(grille, carre),
                qPrintable(
                    QStringLiteral("%1 : %2, case %3,%4 : %5")
                        .arg(echantillon->objectName(), QColor(dominante(vu, vu.rect())).name())
                        .arg(colonne)
                        .arg(ligne)
                        .arg(QColor(dominante(grille, carre)).name())));
        }
    }

    // The help's page keeps the white its colours were chosen for, with black text.
    void l_aide_se_lit_sur_un_bureau_sombre()
    {
        QApplication::setPalette(palette_sombre());
        const QString aide = QStringLiteral(TIRVANE_AIDE);
        QWidget proprietaire;
        AideQt().ouvrir(aide, &proprietaire);
        auto* v = proprietaire.findChild<QTextBrowser*>();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QImage avec = v->viewport()->grab().toImage();
        const QString html = v->toHtml();
        v->clear();
        const QImage sans = v->viewport()->grab().toImage();
        v->setHtml(html);
        QCOMPARE(sans.pixelColor(sans.width() / 2, sans.height() / 2), QColor(Qt::white));
        // Each line of text of the first screen (a band of rows where the page changed): its most
        // contrasting pixel against the page.
        int lignes = 0;
        double meilleur = 1;
        for (int y = 0; y <= avec.height(); ++y) {
            double rangee = 1;
            for (int x = 0; y < avec.height() && x < avec.width(); ++x)
                rangee = std::max(
                    rangee, rapport_de_contraste(avec.pixelColor(x, y), sans.pixelColor(x, y)));
            if (rangee > 1.5) {
                meilleur = std::max(meilleur, rangee);
                continue;
            }
            if (meilleur > 1.5) {
                ++lignes;
                QVERIFY2(
                    meilleur >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(y).arg(meilleur)));
            }
            meilleur = 1;
        }
        QVERIFY2(lignes > 10, qPrintable(QString::number(lignes)));
    }
};

QTEST_MAIN(TestLisibilite)
#include "test_lisibilite.moc"
