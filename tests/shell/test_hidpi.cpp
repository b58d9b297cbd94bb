// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen at 200 % (QT_SCALE_FACTOR=2): the pictures and the grid at full resolution.
#include "commun/etat.h"
#include "game/jeu.h"
#include "game/panneau_jour.h"
#include "game/regles_jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/faux.h"
#include "platform/images_ecran.h"
#include "platform/surface_dessin.h"
#include "scores/bestscores.h"
#include "scores/fenetre_statistiques.h"
#include "scores/form2.h"
#include "settings/configuration.h"
#include "shell/form3.h"
#include "tests/montage.h"
#include "tests/programme.h"
#include "words/mots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// Mean difference of two pictures of the same size, over the three colours, from 0 to 255.
double ecart_moyen(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double somme = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            somme += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    return somme / (3.0 * x.width() * x.height());
}

// What changes from one pixel to the next: a picture blown up has less of it than one drawn
// at that size.
double detail(const QImage& image)
{
    const QImage x = image.convertToFormat(QImage::Format_Grayscale8);
    double somme = 0;
    for (int j = 0; j < x.height() - 1; ++j)
        for (int i = 0; i < x.width() - 1; ++i) {
            const int p = qGray(x.pixel(i, j));
            somme
                += std::abs(p - qGray(x.pixel(i + 1, j))) + std::abs(p - qGray(x.pixel(i, j + 1)));
        }
    return somme / (double(x.width()) * x.height());
}

// Aligned 2 x 2 blocks of device pixels that are not all one colour: none in a 1x picture
// blown up to 2x.
int blocs_nuances(const QImage& image, const QRect& zone)
{
    int n = 0;
    for (int y = zone.top(); y + 1 <= zone.bottom(); y += 2)
        for (int x = zone.left(); x + 1 <= zone.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            n += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p
                || image.pixel(x + 1, y + 1) != p;
        }
    return n;
}

// The middle of the ink's extent inside `zone`: of the pixels clearly unlike `fond`.
QPointF milieu_de_l_encre(const QImage& image, const QRect& zone, const QColor& fond)
{
    QRect encre;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - fond.red()) + std::abs(c.green() - fond.green())
                + std::abs(c.blue() - fond.blue());
            if (d >= 120)
                encre |= QRect(x, y, 1, 1);
        }
    return encre.isEmpty()
        ? QPointF(-1, -1)
        : QPointF((encre.left() + encre.right()) / 2.0, (encre.top() + encre.bottom()) / 2.0);
}

QImage sans_rapport(QImage image)
{
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

class TestHidpi : public TestDuJeu
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void init()
    {
        faux_ = std::make_unique<FauxServices>();
        nouvel_etat();
    }

    void cleanup() { demonter(); }

    void chaque_image_a_sa_version_double_data()
    {
        QTest::addColumn<QString>("nom");
        for (const char* nom :
            { "logo", "anim1", "anim2", "anim3", "anim4", "fond_scores", "bandeau_scores" })
            QTest::newRow(nom) << QStringLiteral(":/images/%1.png").arg(QLatin1String(nom));
    }

    // The 2x file is the same picture as the 1x one, drawn at twice the size, not blown up.
    void chaque_image_a_sa_version_double()
    {
        QFETCH(QString, nom);
        const QPixmap simple = image_pour_ecran(nom, 1);
        QVERIFY(!simple.isNull());
        QCOMPARE(simple.devicePixelRatio(), 1.0);

        for (qreal ecran : { 1.5, 2.0 }) {
            const QPixmap double_ = image_pour_ecran(nom, ecran);
            QCOMPARE(double_.devicePixelRatio(), 2.0);
            QCOMPARE(double_.size(), simple.size() * 2);
            QCOMPARE(double_.deviceIndependentSize().toSize(), simple.size());
        }

        const QImage un = simple.toImage();
        const QImage deux = sans_rapport(image_pour_ecran(nom, 2).toImage());
        // Shrunk back, it is the 1x picture, far closer to it than the 1x picture moved by a
        // single pixel.
        const QImage reduite
            = deux.scaled(un.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage decalee(un.size(), QImage::Format_RGB32);
        decalee.fill(Qt::white);
        QPainter(&decalee).drawImage(1, 0, un);
        const double proche = ecart_moyen(reduite, un), decale = ecart_moyen(decalee, un);
        QVERIFY2(
            proche < decale / 2, qPrintable(QStringLiteral("%1 / %2").arg(proche).arg(decale)));
        // And it is not the 1x picture blown up: it has detail that a smooth enlargement lacks,
        // and no 2 x 2 blocks of one colour all over as a plain enlargement has.
        const QImage agrandie
            = un.scaled(deux.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(detail(deux) > 1.15 * detail(agrandie),
            qPrintable(QStringLiteral("%1 / %2").arg(detail(deux)).arg(detail(agrandie))));
        QVERIFY(blocs_nuances(deux, deux.rect()) > un.width() * un.height() / 10);
    }

    // The logo and every frame of its animation, the score ground and the banner, as shown.
    void les_fenetres_montrent_les_images_doubles()
    {
        Form3 f(*etat_, faux_->services);
        f.show();
        QCOMPARE(f.Picture1->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(f.Picture1->pixmap().toImage(),
            image_pour_ecran(QStringLiteral(":/images/logo.png"), 2).toImage());
        for (int n = 0; n < 8; ++n) {
            f.Minuterie2_Timer();
            const int numero = f.image_affichee();
            const QString nom = numero == 0 ? QStringLiteral(":/images/logo.png")
                                            : QStringLiteral(":/images/anim%1.png").arg(numero);
            QCOMPARE(f.Picture1->pixmap().devicePixelRatio(), 2.0);
            QCOMPARE(f.Picture1->pixmap().toImage(), image_pour_ecran(nom, 2).toImage());
            QCOMPARE(f.Picture1->size(), QSize(260, 50));
        }

        etat_->nb_lettres = 5;
        etat_->nb_trouves = 10;
        etat_->temps = 2380;
        etat_->nb_mots_a_trouver = 10;
        faux_->boites.reponses = { QStringLiteral("Zoé") }; // should the score make a record
        QWidget menu, jeu;
        auto* score = new Form2(*etat_, faux_->services, &jeu, &menu);
        score->show();
        const QImage vue = score->grab().toImage();
        QCOMPARE(vue.devicePixelRatio(), 2.0);
        // The squares below the panels, where no label lies: the 2x ground, pixel for pixel.
        const QRect carres(QPoint(2 * 10, 2 * 258), QSize(2 * 90, 2 * 36));
        const QImage fond = sans_rapport(
            image_pour_ecran(QStringLiteral(":/images/fond_scores.png"), 2).toImage());
        QCOMPARE(sans_rapport(vue).copy(carres).convertToFormat(QImage::Format_RGB32),
            fond.copy(carres).convertToFormat(QImage::Format_RGB32));
        score->close();

        bestscores meilleurs(*etat_, faux_->services);
        const QLabel* bandeau = meilleurs.findChild<QLabel*>(QStringLiteral("Dessin1"));
        QVERIFY(bandeau);
        QCOMPARE(bandeau->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(bandeau->pixmap().toImage(),
            image_pour_ecran(QStringLiteral(":/images/bandeau_scores.png"), 2).toImage());
    }

    // The counts of "Nombre Disponible", on a small screen at 200 %, in the real box: one line
    // each, as written, the count never alone on a line of its own.
    void nombre_disponible_garde_chaque_ligne_entiere()
    {
        struct LignesReelles : FaussesBoites
        {
            BoitesQt qt;
            void message_en_lignes(const QString& texte, const QString& titre, Icone icone) override
            {
                FaussesBoites::message(texte, titre, icone);
                qt.message_en_lignes(texte, titre, icone);
            }
        } boites;
        Services services { faux_->horloge, boites, faux_->curseur, faux_->aide, faux_->evenements,
            faux_->sortie, faux_->son };
        Programme p(services);
        boites.messages.clear(); // what the start said of a missing configuration file
        int lignes = -1;
        QTimer::singleShot(0, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite)
                return;
            const auto* texte = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (texte)
                lignes = texte->height() / QFontMetrics(texte->font()).lineSpacing();
            boite->button(QMessageBox::Ok)->click();
        });
        p.form3.Mnu_nombre->trigger();
        QCOMPARE(boites.messages.size(), 1);
        QCOMPARE(boites.messages[0].titre, QStringLiteral("Données"));
        QCOMPARE(lignes, 3);
    }

    // The statistics fit a 1280 x 1024 screen at 200 %, that is 640 x 512 of Qt's pixels, with a
    // desktop's top bar (32) and a window's title bar (37) at most: their buttons stay on
    // screen. Room is left for one more page (a line of option buttons).
    void les_statistiques_tiennent_sur_1280_x_1024_a_200()
    {
        Statistiques f(*etat_, faux_->services);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QSize taille = f.size();
        qInfo("statistiques : %d x %d (en pixels de Qt, 640 x 512 au plus avec les barres)",
            taille.width(), taille.height());
        QVERIFY2(taille.width() <= 640, qPrintable(QString::number(taille.width())));
        QVERIFY2(
            taille.height() + 32 + 37 + 24 <= 512, qPrintable(QString::number(taille.height())));
        QVERIFY(f.Commande_fermer->geometry().bottom() < taille.height());
    }

    // The grid is drawn on a 2x picture: letters with their own edges, borders two device
    // pixels wide like the squares they close.
    void la_grille_est_dessinee_a_la_resolution_de_l_ecran()
    {
        monter({ { 5, { QStringLiteral("TABLE"), QStringLiteral("SABLE") } } });
        Jeu* jeu = ouvrir(5);
        QVERIFY(jeu->pret() && jeu->isVisible());
        aller_a_la_ligne(1);
        QCOMPARE(etat_->essai, 1);

        SurfaceDessin* surface = jeu->surface();
        QCOMPARE(surface->image().devicePixelRatio(), 2.0);
        QCOMPARE(surface->image().size(), surface->size() * 2);
        const QImage vue = sans_rapport(surface->grab().toImage());
        QCOMPARE(vue.size(), surface->size() * 2);

        // The A of the row revealed, on red, and the given letter of the next row, on white.
        for (const QPoint carre : { QPoint(1, 0), QPoint(0, 1) }) {
            const int x = 2 * (MARGE_X + carre.x() * TAILLE_CASE);
            const int y = 2 * (MARGE_Y + carre.y() * TAILLE_CASE);
            const QRect dedans(x + 4, y + 4, 54, 54);
            QVERIFY2(blocs_nuances(vue, dedans) > 20,
                qPrintable(QString::number(blocs_nuances(vue, dedans))));
            for (int d : { 0, 1 }) {
                QCOMPARE(vue.pixelColor(x + 20, y + d), QColor(Qt::black));
                QCOMPARE(vue.pixelColor(x + d, y + 20), QColor(Qt::black));
            }
            QVERIFY(vue.pixelColor(x + 20, y + 2) != QColor(Qt::black));
            QVERIFY(vue.pixelColor(x + 2, y + 20) != QColor(Qt::black));
        }
    }

    // Le mot du jour at 200 %: its grid drawn at the screen's resolution, its texts whole in their
    // places, between the grid and the legend; the panel's right of the legend, its chart's bars
    // and the time after a copy too, and the window on a 1920 x 1080 screen.
    void le_mot_du_jour_tient_a_200_pour_cent()
    {
        QVERIFY(ecrire_liste(5, { QStringLiteral("TABLE"), QStringLiteral("SABLE") }));
        etat_->sons_off = -1;
        faux_->horloge.date = QDateTime(QDate(2027, 1, 10), QTime(13, 27));
        QWidget menu;
        std::unique_ptr<JeuDuJour> jeu(ouvrir_mot_du_jour(*etat_, faux_->services, &menu, true));
        QVERIFY(jeu);
        QVERIFY(QTest::qWaitForWindowExposed(jeu.get()));
        QCOMPARE(jeu->surface()->image().devicePixelRatio(), 2.0);
        QCOMPARE(jeu->Resultat->text(), QStringLiteral("Trouvé en 2 lignes !"));
        PanneauJour* panneau = jeu->Panneau;
        QVERIFY(panneau->isVisible());
        jeu->Commande_copier->click();
        QVERIFY(jeu->Attente->text().startsWith(QStringLiteral("Résultat copié. Mot suivant")));
        QList<QLabel*> textes = { jeu->Titre, jeu->Resultat };
        textes += panneau->findChildren<QLabel*>();
        const QRect fenetre = jeu->surface()->rect();
        for (QLabel* l : std::as_const(textes)) {
            const QRect texte = l->fontMetrics().boundingRect(QRect(QPoint(), l->size()),
                int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0), l->text());
            QVERIFY2(texte.width() <= l->width() && texte.height() <= l->height(),
                qPrintable(l->objectName() + QLatin1Char(' ') + l->text()));
            const QRect place(l->mapTo(jeu->surface(), QPoint()), l->size());
            QVERIFY2(fenetre.contains(place), qPrintable(l->objectName()));
            QVERIFY(place.left() > MARGE_X + 5 * TAILLE_CASE);
        }
        QVERIFY(panneau->geometry().left() > jeu->Label18->geometry().right());
        GraphiqueJour* graphique = panneau->Graphique;
        QCOMPARE(graphique->barres().size(), 5);
        QFont grasse = graphique->font();
        grasse.setBold(true);
        for (int r = 0; r < 5; ++r) {
            const QRect barre = graphique->place_de_barre(r);
            QVERIFY(graphique->rect().contains(barre));
            // Its figure inside it, drawn in bold.
            QVERIFY(QFontMetrics(grasse).height() <= barre.height());
            QVERIFY(QFontMetrics(grasse).horizontalAdvance(QString::number(graphique->barres()[r]))
                < barre.width());
        }
        QPushButton* copier = jeu->Commande_copier;
        QVERIFY(copier->isVisible());
        QVERIFY(copier->width() >= copier->sizeHint().width());
        QVERIFY(copier->geometry().bottom() < jeu->Label13->geometry().top());
        QVERIFY(copier->geometry().right() < panneau->geometry().left());
        QVERIFY(jeu->Resultat->geometry().bottom() <= copier->geometry().top());
        // 960 x 540 of Qt's pixels, with a desktop's top bar (32) and a title bar (37).
        qInfo("mot du jour fini : %d x %d (en pixels de Qt)", jeu->width(), jeu->height());
        QVERIFY2(jeu->width() <= 960, qPrintable(QString::number(jeu->width())));
        QVERIFY2(jeu->height() + 32 + 37 <= 540, qPrintable(QString::number(jeu->height())));
    }

    // Each letter's ink sits in the middle of its square, within a device pixel, as it does on a
    // screen at 100 %.
    void les_lettres_sont_au_milieu_de_leur_case_data()
    {
        QTest::addColumn<QString>("lettre");
        for (const char* l : { "H", "T", "L", "I", "W", "M", "O", "É" })
            QTest::newRow(l) << QString::fromUtf8(l);
    }

    void les_lettres_sont_au_milieu_de_leur_case()
    {
        QFETCH(QString, lettre);
        monter({ { 5, { QStringLiteral("TABLE") } } });
        Jeu* jeu = ouvrir(5);
        QVERIFY(jeu->pret() && jeu->isVisible());
        const int x = MARGE_X + 2 * TAILLE_CASE, y = MARGE_Y + 2 * TAILLE_CASE;
        jeu->dessiner_case(lettre, x, y, COULEUR_NEUTRE);
        jeu->surface()->repeindre();
        const QImage vue = sans_rapport(jeu->surface()->grab().toImage());
        const QColor fond = vue.pixelColor(2 * x + 6, 2 * y + 6);
        // Inside the border lines, two device pixels wide each side.
        const QPointF milieu = milieu_de_l_encre(vue, QRect(2 * x + 2, 2 * y + 2, 58, 58), fond);
        // The square's device pixels run from 2x to 2x + 61.
        const double centre_x = 2 * x + 30.5;
        QVERIFY2(std::abs(milieu.x() - centre_x) <= 1.0,
            qPrintable(QStringLiteral("%1 au lieu de %2").arg(milieu.x()).arg(centre_x)));
        QVERIFY2(std::abs(milieu.y() - (2 * y + 30.5)) <= 1.0,
            qPrintable(QStringLiteral("%1 au lieu de %2").arg(milieu.y()).arg(2 * y + 30.5)));
    }
};

QTEST_MAIN(TestHidpi)
#include "test_hidpi.moc"
