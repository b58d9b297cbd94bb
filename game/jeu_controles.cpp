// SPDX-License-Identifier: GPL-3.0-or-later
// Jeu, the game window: its controls, its menus and their places.
#include "game/jeu.h"

#include "commun/etat.h"
#include "game/clavier_lettres.h"
#include "game/entrees_retenues.h"
#include "game/grille.h"
#include "game/regles_jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/menus_au_clavier.h"
#include "platform/services.h"
#include "platform/surface_dessin.h"
#include "settings/choixsons.h"
#include "settings/form4.h"
#include "settings/options.h"
#include "settings/sons.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace {

QFont police_du_jeu(double points)
{
    QFont police = QApplication::font();
    police.setPointSizeF(points);
    return police;
}

// A text label keeps its place; a text that does not fit widens it up to `largeur_max`, then
// shrinks its font: the layout was made for narrower fonts than today's.
void faire_tenir(QLabel* etiquette, int largeur_max)
{
    QFont police = etiquette->font();
    const int flags = etiquette->wordWrap() ? int(Qt::TextWordWrap) : 0;
    auto tient = [&](int largeur) {
        const QRect r = QFontMetrics(police).boundingRect(
            QRect(0, 0, largeur, 10000), flags, etiquette->text());
        return r.width() <= largeur && r.height() <= etiquette->height();
    };
    if (tient(etiquette->width()))
        return;
    etiquette->resize(std::max(etiquette->width(), largeur_max), etiquette->height());
    while (police.pointSizeF() > 6 && !tient(etiquette->width()))
        police.setPointSizeF(police.pointSizeF() - 0.25);
    etiquette->setFont(police);
}

} // namespace

void Jeu::creer_controles()
{
    surface_ = new SurfaceDessin(this);
    surface_->setObjectName(QStringLiteral("surface"));
    surface_->setAutoFillBackground(true);
    setCentralWidget(surface_);
    grille_ = new Grille(etat_, surface_);

    Text1.append(creer_case(0));

    auto etiquette = [this](const char* nom, const QString& texte, int y, int largeur, int hauteur,
                         const QFont& police) {
        auto* l = new QLabel(texte, surface_);
        l->setObjectName(QLatin1String(nom));
        l->setFont(police);
        l->setGeometry(0, y, largeur, hauteur);
        l->setTextFormat(Qt::PlainText); // a player's name is shown as typed
        return l;
    };
    const QFont douze = police_du_jeu(12);
    const QFont normale = QApplication::font();
    QFont petite(QStringLiteral("MS Serif"));
    petite.setStyleHint(QFont::Serif);
    petite.setPointSizeF(6.75);

    Label7 = etiquette("Label7", QStringLiteral("Mots Trouvés :"), 48, 153, 25, douze);
    Label10 = etiquette("Label10", QStringLiteral("0"), 48, 41, 25, douze);
    Label6 = etiquette("Label6", QStringLiteral("Mots Proposés :"), 80, 153, 25, douze);
    Label9 = etiquette("Label9", QStringLiteral("0"), 80, 41, 25, douze);
    Label21 = etiquette("Label21", QStringLiteral("Record :"), 80, 153, 25, douze);
    Label8 = etiquette("Label8", QStringLiteral("Temps Malus :"), 112, 153, 25, douze);
    Label11 = etiquette("Label11", QStringLiteral("0 s"), 112, 49, 25, douze);
    Label22
        = etiquette("Label22", QStringLiteral("Introuvable"), 112, 185, 17, police_du_jeu(8.25));

    auto echantillon = [&](const char* nom, const QString& lettre, int y, const QColor& fond) {
        QLabel* l = etiquette(nom, lettre, y, 25, 25, douze);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, fond);
        p.setColor(QPalette::WindowText, encre_lisible(fond));
        l->setPalette(p);
        return l;
    };
    Label13 = echantillon("Label13", QStringLiteral("A"), 152, QColor(255, 0, 0));
    Label14 = etiquette("Label14", QStringLiteral("Lettre bien placée."), 152, 113, 17, normale);
    Label19 = etiquette(
        "Label19", QStringLiteral("(Mais peut exister plusieurs fois)"), 168, 169, 17, petite);
    Label15 = echantillon("Label15", QStringLiteral("B"), 192, QColor(255, 255, 0));
    Label16 = etiquette(
        "Label16", QStringLiteral("Lettre présente dans le mot."), 192, 161, 17, normale);
    Label20 = etiquette(
        "Label20", QStringLiteral("(Mais peut exister plusieurs fois)"), 208, 169, 17, petite);
    // Its colour is that of the unmarked squares, set with the others (montrer_legende).
    Label17 = echantillon("Label17", QStringLiteral("C"), 232, Qt::white);
    Label18 = etiquette("Label18", QStringLiteral("Lettre n'appartenant pas au mot cherché."), 232,
        161, 33, normale);
    Label18->setWordWrap(true);
    Label18->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : { Label14, Label16, Label19, Label20 })
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label17->installEventFilter(this);

    forme_placee_ = new FormeDeMarque(Marque::Rouge, Label13);
    forme_presente_ = new FormeDeMarque(Marque::Jaune, Label15);
    forme_placee_->hide();
    forme_presente_->hide();
    clavier_ = new ClavierLettres(surface_);
    clavier_->hide();
    connect(clavier_, &ClavierLettres::lettre_choisie, this, &Jeu::taper_lettre);
    connect(clavier_, &ClavierLettres::effacement_choisi, this, &Jeu::effacer_lettre);
}

QLineEdit* Jeu::creer_case(int i)
{
    auto* boite = new QLineEdit(surface_);
    boite->setObjectName(QStringLiteral("Text1_%1").arg(i));
    QFont police(QStringLiteral("Courier New"));
    police.setStyleHint(QFont::TypeWriter);
    police.setPointSizeF(24);
    boite->setFont(police);
    boite->setAlignment(Qt::AlignCenter);
    boite->setTextMargins(0, 0, 0, 0);
    boite->setContextMenuPolicy(Qt::NoContextMenu);
    boite->installEventFilter(this);
    entrees_->surveiller(boite);
    connect(boite, &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    return boite;
}

void Jeu::creer_menus()
{
    garder_les_menus_au_clavier(); // also when the window is opened on its own
    QMenuBar* barre = menuBar();

    QMenu* jeu = barre->addMenu(QStringLiteral("&Jeu"));
    Mnu_jeu = nommer_menu(jeu, "Mnu_jeu");
    mnu_mnu = element_de_menu(jeu, QStringLiteral("&Retour au Menu"), "mnu_mnu");
    // What a player who cannot see the counters asks for: said, not shown.
    Mnu_compteurs = element_de_menu(jeu, QStringLiteral("&Dire les compteurs"), "Mnu_compteurs");
    Mnu_compteurs->setShortcut(QKeySequence(Qt::Key_F3));
    jeu->addSeparator()->setObjectName(QStringLiteral("Mnu__"));
    Mnu_quitter = element_de_menu(jeu, QStringLiteral("&Quitter"), "Mnu_quitter");
    Mnu_quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Escape offers the way back to the menu, and asks first: a slip must not end a game.
    auto* echap = new QAction(this);
    echap->setObjectName(QStringLiteral("Mnu_echap"));
    echap->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(echap);
    connect(echap, &QAction::triggered, this, [this] {
        entrees_->quand_libre([this] {
            if (!flux_.fini() && services_.boites.question(QUESTION_RETOUR, TITRE_RETOUR))
                retour_au_menu();
        });
    });

    QMenu* options = barre->addMenu(QStringLiteral("&Options"));
    Mnu_options = nommer_menu(options, "Mnu_options");
    QMenu* sons = options->addMenu(QStringLiteral("&Sons"));
    nommer_menu(sons, "Mnu_sons2");
    Mnu_sons = element_de_menu(sons, QStringLiteral("&Actifs"), "Mnu_sons");
    Mnu_sons->setCheckable(true);
    Mnu_sons->setChecked(true);
    Mnu_choix_sons = element_de_menu(sons, QStringLiteral("&Choisir"), "Mnu_choix_sons");
    mnu_efface
        = element_de_menu(options, QStringLiteral("&Effacer la zone d'entrée"), "mnu_efface");
    mnu_efface->setShortcut(QKeySequence(Qt::Key_F2));
    Mnu_verify
        = element_de_menu(options, QStringLiteral("&Vérifier les mots entrés"), "Mnu_verify");
    Mnu_verify->setCheckable(true);
    Mnu_verify->setChecked(true);
    Mnu_retaper = element_d_option(options, Option::RetaperMotInvalide, etat_, services_.boites);
    options->addSeparator();
    Mnu_contraste = element_d_option(options, Option::ContrasteEleve, etat_, services_.boites);
    Mnu_clavier = element_d_option(options, Option::ClavierLettres, etat_, services_.boites);
    Mnu_exactes = element_d_option(options, Option::MarquesExactes, etat_, services_.boites);

    connect(mnu_mnu, &QAction::triggered, this,
        [this] { entrees_->quand_libre([this] { retour_au_menu(); }); });
    connect(Mnu_quitter, &QAction::triggered, this, [this] {
        flux_.noter_partie_quittee();
        services_.sortie.terminer();
    });
    connect(Mnu_compteurs, &QAction::triggered, this,
        [this] { entrees_->quand_libre([this] { dire_les_compteurs(); }); });
    connect(Mnu_sons, &QAction::triggered, this, [this] { basculer_sons(etat_, *Mnu_sons); });
    // Owned by the main window, so that it outlives the game that opened it.
    connect(Mnu_choix_sons, &QAction::triggered, this,
        [this] { choixsons::montrer(etat_, services_, menu_ ? menu_.data() : this); });
    connect(&AvisCouleurs::instance(), &AvisCouleurs::couleurs_changees, this, [this] {
        if (!flux_.fini())
            appliquer_couleurs();
    });
    connect(mnu_efface, &QAction::triggered, this,
        [this] { entrees_->quand_libre([this] { effacer_zone(); }); });
    // After the row being revealed, as a menu item of this window would be.
    connect(&AvisOptions::instance(), &AvisOptions::options_changees, this, [this] {
        if (!flux_.fini())
            entrees_->quand_libre([this] { appliquer_options(); });
    });
}

void Jeu::placer_controles()
{
    const int x0 = MARGE_X + (longueur_ + 1) * TAILLE_CASE;
    for (QLabel* l : { Label7, Label8, Label21, Label13, Label15, Label6, Label17, Label22 })
        l->move(x0, l->y());
    for (QLabel* l : { Label10, Label9, Label11 })
        l->move(Label7->x() + Label7->width(), l->y());
    for (QLabel* l : { Label14, Label19 })
        l->move(Label13->x() + Label13->width() + 5, l->y());
    for (QLabel* l : { Label16, Label20 })
        l->move(Label15->x() + Label15->width() + 5, l->y());
    Label18->move(Label17->x() + Label17->width() + 5, Label18->y());

    // The layout's outer size counted the title bar and a frame that the desktop now draws
    // around our window: what remains is the grid's margin on the right and below the boxes.
    largeur_ = Label11->x() + Label11->width() + MARGE_X;
    const int largeur = largeur_;

    // Values grow to the window's edge; texts that would not fit their place get room or a
    // smaller font.
    const int bord = largeur - 4;
    for (QLabel* l : { Label10, Label9, Label11 })
        l->resize(bord - l->x(), l->height());
    Label22->resize(bord - Label22->x(), Label22->height());
    // A long name is cut short on screen, and shown whole when the pointer rests on it.
    const QString par = Label22->text();
    Label22->setText(
        QFontMetrics(Label22->font()).elidedText(par, Qt::ElideRight, Label22->width()));
    if (Label22->text() != par)
        Label22->setToolTip(par);
    for (QLabel* l :
        { Label7, Label6, Label8, Label21, Label14, Label16, Label19, Label20, Label18 })
        faire_tenir(l, bord - l->x());
    ajuster_taille();
    centrer(this);
}

void Jeu::ajuster_taille()
{
    const int largeur = largeur_;
    // The boxes' row, which initialiser_grille places: one empty row below the grid.
    const int bas_des_cases = MARGE_Y + (longueur_ + 1) * TAILLE_CASE + 30;
    int hauteur = bas_des_cases + MARGE_Y;
    int bas_des_textes = bas_des_cases;
    for (QLabel* l : { Label18, Label20 }) {
        hauteur = std::max(hauteur, l->y() + l->height() + 4);
        bas_des_textes = std::max(bas_des_textes, l->y() + l->height());
    }
    if (etat_.clavier_lettres) {
        // Below the boxes and the legend, centred, with half a margin around it.
        const QSize taille = clavier_->sizeHint();
        clavier_->setGeometry((largeur - taille.width()) / 2, bas_des_textes + MARGE_Y / 2,
            taille.width(), taille.height());
        hauteur = clavier_->geometry().bottom() + 1 + MARGE_Y / 2;
    }
    clavier_->setVisible(etat_.clavier_lettres);

    // A size set before (the keyboard switched) must not hold the window at it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    surface_->setFixedSize(largeur, hauteur);
    surface_->dimensionner(QSize(largeur, hauteur));
    adjustSize();
    setFixedSize(sizeHint());
}

// Each sample in the colour of its squares, as the grid draws them: the marks in the option's
// colours, the unmarked letter on the squares' colour, whatever the desktop's.
void Jeu::montrer_legende()
{
    const bool contraste = etat_.contraste_eleve;
    const std::pair<QLabel*, qint16> echantillons[]
        = { { Label13, COULEUR_ROUGE }, { Label15, COULEUR_JAUNE }, { Label17, COULEUR_NEUTRE } };
    for (const auto& [echantillon, code] : echantillons) {
        QPalette p = echantillon->palette();
        p.setColor(QPalette::Window,
            couleur_qt(couleur_de_code(code, etat_.couleur_fond_texte, contraste)));
        p.setColor(QPalette::WindowText, encre_lisible(p.color(QPalette::Window)));
        echantillon->setPalette(p);
    }
    forme_placee_->setVisible(contraste);
    forme_presente_->setVisible(contraste);
    // The samples read as what they look like; the texts beside them say what they mean.
    Label13->setAccessibleName(
        contraste ? QStringLiteral("Case orange à bord épais") : QStringLiteral("Case rouge"));
    Label15->setAccessibleName(
        contraste ? QStringLiteral("Case bleue marquée d'un point") : QStringLiteral("Case jaune"));
    Label17->setAccessibleName(QStringLiteral("Case sans marque"));
}

// A screen reader reads the window's parts in the order of its children: the grid, the boxes,
// each counter after its caption, the legend, the keyboard. Nothing here overlaps, so the order
// of stacking that goes with it changes nothing on screen.
void Jeu::ordonner_pour_la_lecture()
{
    grille_->raise();
    for (QLineEdit* boite : std::as_const(Text1))
        boite->raise();
    for (QLabel* l : { Label7, Label10, Label6, Label9, Label21, Label8, Label11, Label22, Label13,
             Label14, Label19, Label15, Label16, Label20, Label17, Label18 })
        l->raise();
    clavier_->raise();
}
