// SPDX-License-Identifier: GPL-3.0-or-later
// bestscores, the "Meilleurs Scores" window.
#include "scores/bestscores.h"

#include "game/annonces_jeu.h"

#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/etiquette_active.h"
#include "platform/lecteur_attendu.h"
#include "platform/images_ecran.h"
#include "platform/menus_au_clavier.h"
#include "platform/services.h"
#include "scores/choix_de_page.h"
#include "scores/fenetre_score.h"
#include "scores/records.h"
#include "settings/configuration.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

bestscores::bestscores(Etat& etat, Services& services, QWidget* proprietaire)
    : QMainWindow(proprietaire, Qt::Window)
    , etat_(etat)
    , services_(services)
{
    setObjectName(QStringLiteral("bestscores"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Meilleurs Scores"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    fond_ = new QWidget(this);
    fond_->setObjectName(QStringLiteral("fond"));
    fond_->setAutoFillBackground(true);
    QPalette blanc = fond_->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    // The frames' captions and buttons are read on that white whatever the desktop's colours.
    blanc.setColor(QPalette::WindowText, Qt::black);
    fond_->setPalette(blanc);
    setCentralWidget(fond_);
    // Laid out rather than placed, so that a large desktop font clips nothing.
    auto* colonne = new QVBoxLayout(fond_);
    colonne->setContentsMargins(8, 8, 8, 6);
    colonne->setSpacing(8);
    colonne->setSizeConstraint(QLayout::SetFixedSize);

    Dessin1 = new QLabel(fond_);
    Dessin1->setObjectName(QStringLiteral("Dessin1"));
    Dessin1->setFixedSize(280, 44);
    Dessin1->setAccessibleName(QStringLiteral("Meilleurs Scores"));
    Dessin1->setPixmap(
        image_pour_ecran(QStringLiteral(":/images/bandeau_scores.png"), devicePixelRatioF()));
    colonne->addWidget(Dessin1, 0, Qt::AlignHCenter);

    QFont grasse = font();
    grasse.setBold(true);
    grasse.setPointSizeF(grasse.pointSizeF() * 1.15);
    police_records_ = grasse;
    QPalette magenta = blanc;
    // The designed magenta and orange are too light to read on white: their nearest shades that do.
    magenta.setColor(QPalette::WindowText, nuance_lisible(QColor(255, 0, 255), Qt::white));
    // Room for the longest name the prompt lets through, of average letters.
    const int largeur_points = QFontMetrics(grasse).horizontalAdvance(QStringLiteral("-00000"));
    const int largeur_nom = std::max(
        QFontMetrics(grasse).averageCharWidth() * int(LONGUEUR_NOM_MAX), 280 - 12 - largeur_points);
    auto* rangs = new QGridLayout;
    rangs->setHorizontalSpacing(12);
    rangs->setVerticalSpacing(2);
    QLabel** points[] = { &Etiquette1, &Etiquette2, &Etiquette3 };
    QLabel** noms[] = { &Etiquette4, &Etiquette5, &Etiquette6 };
    for (int r = 0; r < 3; ++r) {
        *points[r] = new QLabel(fond_);
        (*points[r])->setObjectName(QStringLiteral("Etiquette%1").arg(r + 1));
        (*points[r])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*points[r])->setFixedWidth(largeur_points);
        *noms[r] = new QLabel(fond_);
        (*noms[r])->setObjectName(QStringLiteral("Etiquette%1").arg(r + 4));
        (*noms[r])->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        (*noms[r])->setFixedWidth(largeur_nom);
        for (QLabel* l : { *points[r], *noms[r] }) {
            l->setTextFormat(Qt::PlainText); // a name that looks like markup shows as typed
            // Empty ranks and shrunk names keep the rows where they are.
            l->setFixedHeight(QFontMetrics(grasse).height() + 4);
            l->setFont(grasse);
            l->setPalette(magenta);
            l->installEventFilter(this);
        }
        rangs->addWidget(*points[r], r, 0);
        rangs->addWidget(*noms[r], r, 1);
    }
    colonne->addLayout(rangs);
    colonne->setAlignment(rangs, Qt::AlignHCenter);

    choix_ = creer_choix_de_page(fond_);
    Cadre1 = choix_.Cadre1;
    Option1 = choix_.Option1;
    Option2 = choix_.Option2;
    Option3 = choix_.Option3;
    Cadre2 = choix_.Cadre2;
    Option4 = choix_.Option4;
    Option5 = choix_.Option5;
    Option1->setChecked(true);
    Option4->setChecked(true);
    choix_.quand_changee(this, [this] {
        afficher_records();
        // The radio button says its own name; the table it shows is said after it.
        const TableRecords& table = table_records(etat_, choix_.sans_faute(), choix_.longueur());
        QStringList rangs;
        for (std::size_t r = 0; r < 3; ++r)
            rangs << annonce_rang(r, table[r], choix_.sans_faute());
        services_.annonces.annoncer(this,
            QStringLiteral("%1, %2 lettres, ")
                    .arg(choix_.sans_faute() ? QStringLiteral("Le sans faute")
                                             : QStringLiteral("Le plus rapide"))
                    .arg(choix_.longueur())
                + rangs.join(QStringLiteral(" ; ")) + QLatin1Char('.'));
    });
    colonne->addLayout(choix_.disposition);

    auto* continuer = new EtiquetteActive(QStringLiteral("Cliquez pour continuer..."), fond_);
    connect(continuer, &EtiquetteActive::activee, this, &QWidget::close);
    Etiquette8 = continuer;
    Etiquette8->setObjectName(QStringLiteral("Etiquette8"));
    Etiquette8->setAlignment(Qt::AlignCenter);
    QFont penchee = font();
    penchee.setBold(true);
    Etiquette8->setFont(penchee);
    QPalette orange = blanc;
    orange.setColor(QPalette::WindowText, nuance_lisible(QColor(255, 128, 0), Qt::white));
    Etiquette8->setPalette(orange);
    colonne->addWidget(Etiquette8);

    for (QObject* o :
        std::initializer_list<QObject*> { fond_, Dessin1, Etiquette8, Cadre1, Cadre2 })
        o->installEventFilter(this);

    garder_les_menus_au_clavier(); // also when the window is opened on its own
    QMenu* scores = menuBar()->addMenu(QStringLiteral("&Scores"));
    scores->setObjectName(QStringLiteral("mnu_scores"));
    mnu_scores = scores->menuAction();
    mnu_scores->setObjectName(QStringLiteral("mnu_scores"));
    Mnu_RAZ = scores->addAction(QStringLiteral("&Remise a zéro"));
    Mnu_RAZ->setObjectName(QStringLiteral("Mnu_RAZ"));
    Mnu_close = scores->addAction(QStringLiteral("&Fermer"));
    Mnu_close->setObjectName(QStringLiteral("Mnu_close"));
    connect(Mnu_RAZ, &QAction::triggered, this, &bestscores::Mnu_RAZ_Click);
    connect(Mnu_close, &QAction::triggered, this, &QWidget::close);
    // Escape and Enter continue too, from anywhere in the window; Space from the label only, as
    // it still checks the option buttons.
    Mnu_close->setShortcuts({ QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return),
        QKeySequence(Qt::Key_Enter) });

    adjustSize();
    setFixedSize(size());
    centrer(this);
    // What another copy of the game saved since is shown too.
    relire_records(etat_);
    afficher_records();
}

bestscores* bestscores::montrer(Etat& etat, Services& services, QWidget* proprietaire)
{
    // Showing it again while it is open brings it forward without loading it anew.
    static QPointer<bestscores> ouverte;
    if (!ouverte)
        ouverte = new bestscores(etat, services, proprietaire);
    montrer_devant(ouverte);
    return ouverte;
}

void bestscores::afficher_records()
{
    const TableRecords& table = table_records(etat_, choix_.sans_faute(), choix_.longueur());
    QLabel* points[] = { Etiquette1, Etiquette2, Etiquette3 };
    QLabel* noms[] = { Etiquette4, Etiquette5, Etiquette6 };
    for (std::size_t r = 0; r < 3; ++r) {
        points[r]->setText(table[r].points);
        noms[r]->setText(table[r].nom);
        // Read with its rank and unit: a reader says only the longer texts of a window.
        points[r]->setAccessibleName(annonce_rang(r, table[r], choix_.sans_faute()));
        // A long name shown before must not leave its smaller font to the next one.
        points[r]->setFont(police_records_);
        noms[r]->setFont(police_records_);
        tenir_dans_la_largeur({ points[r] });
        tenir_dans_la_largeur({ noms[r] });
    }
}

void bestscores::Mnu_RAZ_Click()
{
    // Asked as the statistics window asks before its reset: eighteen records cannot come back.
    const QString question
        = QStringLiteral("Remettre à zéro les meilleurs scores de tous les jeux, en 5, 6 et 7 "
                         "lettres ?\nLes dix-huit records reprennent leurs valeurs de départ.");
    if (!services_.boites.question(question, QStringLiteral("Meilleurs Scores")))
        return;
    remettre_a_zero(etat_);
    // A failed rewrite has told the player; the tables keep their defaults in memory.
    enregistrer_configuration(
        etat_, couleurs_en_usage(etat_), services_.boites, CHANGEMENT_RECORDS_A_ZERO);
    afficher_records();
}

bool bestscores::eventFilter(QObject* objet, QEvent* evenement)
{
    const QEvent::Type type = evenement->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(objet, evenement);
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    const bool cadre = objet == Cadre1 || objet == Cadre2;
    const bool fermant = cadre || objet == fond_ || objet == Dessin1 || objet == Etiquette8;
    if (type == QEvent::MouseButtonRelease && fermant
        && (cadre || souris->button() == Qt::LeftButton)) {
        // A click ends over the control it began on; a frame closes on any button.
        if (static_cast<QWidget*>(objet)->rect().contains(souris->position().toPoint())) {
            close();
            return true;
        }
    }
    // Presses and releases stop here, so that a click on a record or inside a frame does not
    // reach the background behind it.
    return true;
}
