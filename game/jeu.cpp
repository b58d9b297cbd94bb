// SPDX-License-Identifier: GPL-3.0-or-later
// Jeu, the game window: opening, grid, entry boxes, evaluation of a row, rounds and their end.
#include "game/jeu.h"

#include "commun/etat.h"
#include "game/clavier_lettres.h"
#include "game/entrees_retenues.h"
#include "game/grille.h"
#include "game/regles_jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/services.h"
#include "platform/surface_dessin.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "settings/choixsons.h"
#include "settings/form4.h"
#include "settings/options.h"
#include "settings/sons.h"
#include "words/accents.h"
#include "words/mots.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <cmath>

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

Jeu::Jeu(Etat& etat, Services& services, int longueur, QWidget* menu, QWidget* parent)
    : QMainWindow(parent)
    , etat_(etat)
    , services_(services)
    , menu_(menu)
{
    setObjectName(QStringLiteral("Jeu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    entrees_ = new EntreesRetenues(
        { [this] { return occupe_ || fini_; },
            [this]() -> QWidget* {
                QWidget* focus = QApplication::focusWidget();
                return Text1.contains(focus) ? focus : Text1[0];
            },
            [this](const QKeyEvent& touche) {
                // F2 is a shortcut, which a box would not take as a key.
                if (touche.key() != Qt::Key_F2 || touche.modifiers() != Qt::NoModifier)
                    return false;
                mnu_efface->trigger();
                return true;
            } },
        this);
    creer_controles();
    creer_menus();
    ouvrir(longueur);
}

Jeu::~Jeu() = default;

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
    // The default background of a label in the layout's toolkit: the colour of a button.
    Label17 = echantillon(
        "Label17", QStringLiteral("C"), 232, QApplication::palette().color(QPalette::Button));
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
    QMenuBar* barre = menuBar();

    QMenu* jeu = barre->addMenu(QStringLiteral("&Jeu"));
    Mnu_jeu = nommer_menu(jeu, "Mnu_jeu");
    mnu_mnu = element_de_menu(jeu, QStringLiteral("&Retour au Menu"), "mnu_mnu");
    jeu->addSeparator()->setObjectName(QStringLiteral("Mnu__"));
    Mnu_quitter = element_de_menu(jeu, QStringLiteral("&Quitter"), "Mnu_quitter");
    Mnu_quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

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
    options->addSeparator();
    Mnu_contraste = element_d_option(options, Option::ContrasteEleve, etat_, services_.boites);
    Mnu_clavier = element_d_option(options, Option::ClavierLettres, etat_, services_.boites);

    connect(mnu_mnu, &QAction::triggered, this,
        [this] { entrees_->quand_libre([this] { retour_au_menu(); }); });
    connect(Mnu_quitter, &QAction::triggered, this, [this] {
        noter_partie_quittee();
        services_.sortie.terminer();
    });
    connect(Mnu_sons, &QAction::triggered, this, [this] { basculer_sons(etat_, *Mnu_sons); });
    // Owned by the main window, so that it outlives the game that opened it.
    connect(Mnu_choix_sons, &QAction::triggered, this,
        [this] { choixsons::montrer(etat_, services_, menu_ ? menu_.data() : this); });
    connect(&AvisCouleurs::instance(), &AvisCouleurs::couleurs_changees, this, [this] {
        if (!fini_)
            appliquer_couleurs();
    });
    connect(mnu_efface, &QAction::triggered, this,
        [this] { entrees_->quand_libre([this] { effacer_zone(); }); });
    // After the row being revealed, as a menu item of this window would be.
    connect(&AvisOptions::instance(), &AvisOptions::options_changees, this, [this] {
        if (!fini_)
            entrees_->quand_libre([this] { appliquer_options(); });
    });
}

void Jeu::ouvrir(int longueur)
{
    longueur_ = longueur;
    grille_->preparer(longueur);
    setWindowTitle(titre + QStringLiteral(" -") + version);
    // The draw shows its own hourglass, and a message with the normal pointer when it fails.
    if (!tirer_mot())
        return;
    const Sablier sablier(services_.curseur);
    const bool sans_faute = etat_.mode == QStringLiteral("sans_faute");
    if (sans_faute) {
        const TableRecords& table = longueur_ == 7 ? etat_.records_faute7
            : longueur_ == 6                       ? etat_.records_faute6
                                                   : etat_.records_faute5;
        Label21->setText(QStringLiteral("Record : ") + table[0].points);
        Label22->setText(QStringLiteral("Réalisé par ") + table[0].nom);
    }
    // The places first: the grid is drawn on a surface of the window's size.
    contraste_dessine_ = etat_.contraste_eleve;
    montrer_legende();
    placer_controles();
    appliquer_couleurs();
    initialiser_grille();
    if (etat_.sons_off == 0)
        Mnu_sons->setChecked(true);
    else if (etat_.sons_off == -1)
        Mnu_sons->setChecked(false);
    if (sons_actifs(etat_.sons_off))
        services_.son.preparer();
    etat_.nb_trouves = 0;
    etat_.nb_proposes = 0;
    etat_.temps = 0;
    etat_.garde = 0;
    etat_.essai = 0;
    afficher_temps();
    // A new window draws its letters in black; every evaluation then takes couleur_texte.
    grille_->changer_encre(Qt::black);
    debut_du_mot();

    for (QLabel* l : { Label6, Label8, Label9, Label11 })
        l->setVisible(!sans_faute);
    for (QLabel* l : { Label21, Label22 })
        l->setVisible(sans_faute);
    statistiques_ = PartieSuivie { sans_faute, longueur_ };
    ordonner_pour_la_lecture();
    pret_ = true;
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

void Jeu::appliquer_couleurs()
{
    QPalette fond = surface_->palette();
    fond.setColor(QPalette::Window, couleur_qt(etat_.couleur_ecran));
    // The captions and the legend are read on the screen's colour, not on the desktop's.
    fond.setColor(QPalette::WindowText, encre_lisible(couleur_qt(etat_.couleur_ecran)));
    surface_->setPalette(fond);
    afficher_temps();
    montrer_clavier();
    if (isVisible())
        repeindre_tout();
}

void Jeu::dessiner_case(const QString& lettre, int x, int y, qint16 couleur)
{
    grille_->dessiner_case(lettre, x, y, couleur);
}

void Jeu::initialiser_grille()
{
    const int n = longueur_;
    grille_->vider();
    const int haut = MARGE_Y + (n + 1) * TAILLE_CASE;
    etat_.garde = 1;
    for (int i = 0; i < n; ++i) {
        if (i >= Text1.size())
            Text1.append(creer_case(i));
        Text1[i]->setGeometry(MARGE_X + i * TAILLE_CASE, haut, 30, 30);
        Text1[i]->setAccessibleName(QStringLiteral("Lettre %1 sur %2").arg(i + 1).arg(n));
        Text1[i]->clear();
        Text1[i]->show();
    }
    etat_.garde = 0;
    Text1[0]->setFocus();
}

void Jeu::debut_du_mot()
{
    oublier_lignes();
    dessiner_case(etat_.mot_cherche.left(1), MARGE_X, MARGE_Y, COULEUR_NEUTRE);
    if (etat_.mode.isEmpty())
        dessiner_case(
            etat_.mot_cherche.mid(3, 1), MARGE_X + 3 * TAILLE_CASE, MARGE_Y, COULEUR_NEUTRE);
    surface_->repeindre();
    QString mot = QStringLiteral("Mot de %1 lettres. Lettres données : %2 en 1re position")
                      .arg(longueur_)
                      .arg(etat_.mot_cherche.left(1));
    if (etat_.mode.isEmpty())
        mot += QStringLiteral(", %1 en 4e position").arg(etat_.mot_cherche.mid(3, 1));
    mot += QLatin1Char('.');
    grille_->setAccessibleDescription(mot);
    if (occupe_)
        annonce_ += QStringLiteral(" Mot suivant. ") + mot;
    else
        annoncer(mot);
}

// Qt 6.4 has no announcement event: a screen reader speaks the new description of the object
// that holds the focus, an entry box here. The event carries no text: the reader asks for it,
// and its question waits while a row is revealed and through the pauses. So a row's result is
// told once, when the row is over and the window answers at once, and it stays until the next.
void Jeu::annoncer(const QString& texte)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* boite = Text1.contains(focus) ? focus : Text1[0];
    for (QLineEdit* autre : std::as_const(Text1))
        if (autre != boite && !autre->accessibleDescription().isEmpty())
            autre->setAccessibleDescription(QString());
    boite->setAccessibleDescription(texte);
}

// A game that has just ended goes to its score window even when the list can no longer give a
// word (its message shown): the score counts more than a word that will never be played.
bool Jeu::tirer_mot_suivant(bool derniere)
{
    if (!derniere)
        return tirer_mot();
    nouveau_mot(etat_, longueur_, services_);
    return true;
}

bool Jeu::tirer_mot()
{
    if (nouveau_mot(etat_, longueur_, services_))
        return true;
    // The list holds no word or cannot be read: its message was shown, back to the menu.
    if (pret_)
        retour_au_menu();
    return false;
}

void Jeu::Text1_Change(int j)
{
    if (etat_.garde == 1 || fini_)
        return;
    QLineEdit* boite = Text1[j];
    // An accented letter counts as its plain letter; a ligature is the two letters it joins, the
    // second one in the next box.
    const QString tape = boite->text();
    QString lettres = lettres_tapees(tape);
    QString suite;
    if (tape.size() == 1 && lettres.size() == 2 && j + 1 < longueur_) {
        suite = lettres.mid(1);
        lettres.truncate(1);
    }
    etat_.garde = 1;
    boite->setText(lettres);
    if (!suite.isEmpty())
        Text1[j + 1]->setText(suite);
    etat_.garde = 0;
    const int derniere = suite.isEmpty() ? j : j + 1;
    if (derniere != longueur_ - 1)
        Text1[derniere + 1]->setFocus();
    else
        verifier_proposition();
}

void Jeu::effacer_zone()
{
    etat_.garde = 1;
    for (QLineEdit* boite : std::as_const(Text1))
        boite->clear();
    Text1[0]->setFocus();
    etat_.garde = 0;
}

void Jeu::verifier_proposition()
{
    // Only one evaluation at a time: input that reaches the window meanwhile waits its turn.
    if (occupe_ || fini_)
        return;
    occupe_ = true;
    compter_ligne_proposee(statistiques_);
    const int n = longueur_;
    const int r = etat_.essai;
    const bool sons = sons_actifs(etat_.sons_off);
    // Each square reaches the screen before its sound; without sounds the row is drawn without
    // a pause, so one repaint at its end shows the same.
    auto montrer_avant_son = [this, sons] {
        if (sons)
            surface_->repeindre();
    };
    Text1[0]->setFocus();
    grille_->changer_encre(couleur_qt(etat_.couleur_texte));
    QStringList textes;
    QList<Marque> marques;

    for (int i = 0; i < n; ++i) {
        const QString s = Text1[i]->text();
        const int x = MARGE_X + i * TAILLE_CASE;
        const int y = MARGE_Y + r * TAILLE_CASE;
        dessiner_case(s, x, y, COULEUR_NEUTRE);
        montrer_avant_son();
        bool son_joue = false;
        const Marque marque = marquer_colonne(etat_.mot_cherche, etat_.lettres_vues, i, s);
        textes << s;
        marques << marque;
        switch (marque) {
        case Marque::Rouge:
            dessiner_case(s, x, y, COULEUR_ROUGE);
            montrer_avant_son();
            son_joue = true;
            if (sons)
                jouer_son(services_, etat_.son_rouge);
            break;
        case Marque::Jaune:
            dessiner_case(s, x, y, COULEUR_JAUNE);
            montrer_avant_son();
            son_joue = true;
            if (sons)
                jouer_son(services_, etat_.son_jaune);
            break;
        case Marque::Aucune:
            break;
        }
        if (sons && !son_joue)
            jouer_son(services_, etat_.son_vide);
    }
    surface_->repeindre();
    noter_ligne(textes, marques);
    grille_->ligne_devoilee(r);

    QString proposition;
    for (QLineEdit* boite : std::as_const(Text1)) {
        proposition += boite->text();
        etat_.garde = 1;
        boite->clear();
        etat_.garde = 0;
    }
    annonce_ = grille_->texte_ligne(r)
        + (proposition == etat_.mot_cherche ? QStringLiteral(" Mot trouvé !") : QString());

    if (Mnu_verify->isChecked()
        && !mot_existe(etat_, proposition, services_.evenements, services_.horloge)) {
        services_.boites.message(QStringLiteral("Mot Invalide !"), TITRE_ERREUR, Icone::Aucune);
        etat_.essai = static_cast<qint16>(n - 1);
    }
    if (mot_devine(proposition, etat_.mot_cherche)) {
        mot_trouve();
        etat_.essai = 0;
    } else if (etat_.essai == n - 1) {
        mot_perdu();
        etat_.essai = 0;
    } else {
        ++etat_.essai;
        if (!fini_) {
            dessiner_case(etat_.mot_cherche.left(1), MARGE_X, MARGE_Y + etat_.essai * TAILLE_CASE,
                COULEUR_NEUTRE);
            surface_->repeindre();
        }
    }
    etat_.lettres_vues = QString(n, QLatin1Char('*'));
    occupe_ = false;
    if (!fini_)
        annoncer(std::exchange(annonce_, QString()));
    if (fini_)
        entrees_->oublier();
    else
        entrees_->liberer();
}

void Jeu::mot_trouve()
{
    pause(2, SON_TROUVE);
    ++etat_.nb_trouves;
    Label10->setText(QString::number(etat_.nb_trouves));
    repeindre_tout();
    // The pause above is part of the word's time; what follows is not. The deduction makes up
    // for the sounds of the rows before, so it goes with the sounds that were played.
    etat_.temps = temps_apres_mot(etat_.temps, etat_.t_debut, services_.horloge.maintenant(),
        etat_.essai, sons_actifs(etat_.sons_off));
    afficher_temps();
    // Saved after the word's time was taken, before the next word's starts.
    noter_mot_trouve(etat_, statistiques_, etat_.essai + 1, services_.boites);
    if (!tirer_mot_suivant(etat_.nb_trouves == etat_.nb_mots_a_trouver))
        return;
    ++etat_.nb_proposes;
    Label9->setText(QString::number(etat_.nb_proposes));
    if (etat_.nb_trouves == etat_.nb_mots_a_trouver) {
        fin_rapide();
        return;
    }
    initialiser_grille();
    etat_.t_debut = static_cast<qint32>(std::lround(services_.horloge.maintenant()));
    debut_du_mot();
}

void Jeu::mot_perdu()
{
    noter_mot_perdu(etat_, statistiques_, services_.boites);
    pause(1, SON_PERDU);
    const int n = longueur_;
    for (int c = 0; c < n; ++c)
        dessiner_case(etat_.mot_cherche.mid(c, 1), MARGE_X + c * TAILLE_CASE,
            MARGE_Y + (n - 1) * TAILLE_CASE, COULEUR_VERTE);
    QStringList solution;
    for (QChar c : std::as_const(etat_.mot_cherche))
        solution << QString(c);
    annonce_ += QStringLiteral(" Mot perdu. Solution : ") + solution.join(QLatin1Char(' '))
        + QLatin1Char('.');
    pause(2);
    // The lost word's time is dropped: the draw starts the next word's.
    if (!tirer_mot_suivant(etat_.mode == QStringLiteral("sans_faute")))
        return;
    if (etat_.mode == QStringLiteral("sans_faute")) {
        fin_sans_faute();
        return;
    }
    initialiser_grille();
    ++etat_.nb_proposes;
    Label9->setText(QString::number(etat_.nb_proposes));
    debut_du_mot();
}

void Jeu::fin_rapide()
{
    fini_ = true;
    montrer_scores();
}

void Jeu::fin_sans_faute()
{
    fini_ = true;
    montrer_scores();
}

// The score window takes over: it shows the menu again and discards this window when it goes.
void Jeu::montrer_scores()
{
    hide();
    QWidget* scores = etat_.mode == QStringLiteral("sans_faute")
        ? static_cast<QWidget*>(new Form5(etat_, services_, this, menu_))
        : new Form2(etat_, services_, this, menu_);
    // What the last row told, heard with the window that follows it.
    scores->setAccessibleDescription(std::exchange(annonce_, QString()));
    scores->show();
}

void Jeu::retour_au_menu()
{
    noter_partie_quittee();
    fini_ = true;
    hide();
    if (menu_)
        menu_->show();
    deleteLater();
}

void Jeu::afficher_temps()
{
    Label11->setText(texte_temps(etat_.temps));
    QPalette p = Label11->palette();
    // Its colour keeps its hue, in a shade that reads on the screen's colour (light green on the
    // light grey would not).
    p.setColor(QPalette::WindowText,
        nuance_lisible(couleur_qt(couleur_temps(etat_.temps, etat_.couleur_texte)),
            couleur_qt(etat_.couleur_ecran)));
    Label11->setPalette(p);
}

void Jeu::repeindre_tout()
{
    surface_->repeindre();
    repaint();
}

void Jeu::pause(qint16 secondes, const QString& son)
{
    // The wait runs no event: what it holds on screen must be there before it starts.
    repeindre_tout();
    QGuiApplication::sync();
    // The sound is part of the pause, which it does not lengthen.
    const double debut = services_.horloge.maintenant();
    if (!son.isEmpty())
        jouer_son_si_actifs(etat_, services_, son);
    attendre(services_.horloge, secondes, debut);
}

bool Jeu::eventFilter(QObject* objet, QEvent* evenement)
{
    const auto j = Text1.indexOf(qobject_cast<QLineEdit*>(objet));
    if (j >= 0 && evenement->type() == QEvent::FocusIn && j > 0 && Text1[0]->text().isEmpty()) {
        // A proposal always starts in the first box.
        Text1[0]->setFocus();
        return false;
    }
    if (j > 0 && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // Backspace in an empty box does what the clearing key does: players reach for it.
        const bool effacement = touche->key() == TOUCHE_EFFACEMENT
            || (touche->key() == Qt::Key_Backspace && Text1[j]->text().isEmpty());
        if (effacement) {
            etat_.garde = 1;
            Text1[j - 1]->clear();
            Text1[j]->clear();
            Text1[j - 1]->setFocus();
            etat_.garde = 0;
            return true;
        }
    }
    if (objet == Label17 && evenement->type() == QEvent::MouseButtonDblClick) {
        services_.boites.message(
            QStringLiteral("Hey, Indy ! C'est pas par ici que tu trouveras des tresors cachés !"),
            titre, Icone::Aucune);
        return true;
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void Jeu::closeEvent(QCloseEvent* evenement)
{
    if (occupe_) {
        // Closed in the middle of a row: it goes once the row is done.
        evenement->ignore();
        entrees_->quand_libre([this] { retour_au_menu(); });
        return;
    }
    noter_partie_quittee();
    fini_ = true;
    if (menu_)
        menu_->show();
    evenement->accept();
}

// A game left in the middle of a word ends its series; an ended game was counted already.
void Jeu::noter_partie_quittee()
{
    if (pret_ && !fini_)
        ::noter_partie_quittee(etat_, statistiques_, services_.boites);
}

Jeu* jeu_ouvert()
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres) {
        if (auto* jeu = qobject_cast<Jeu*>(f); jeu && !jeu->isHidden())
            return jeu;
    }
    return nullptr;
}

// The options, high contrast and the letter keyboard: with both off the window is drawn, sized
// and played as it always was.

void Jeu::appliquer_options()
{
    if (fini_)
        return;
    montrer_legende();
    if (clavier_->isHidden() == etat_.clavier_lettres)
        ajuster_taille(); // the window stays where it is; only its bottom moves
    if (contraste_dessine_ != etat_.contraste_eleve) {
        contraste_dessine_ = etat_.contraste_eleve;
        redessiner_marques();
    }
    montrer_clavier();
    repeindre_tout();
}

void Jeu::montrer_legende()
{
    const bool contraste = etat_.contraste_eleve;
    const std::pair<QLabel*, qint16> echantillons[]
        = { { Label13, COULEUR_ROUGE }, { Label15, COULEUR_JAUNE } };
    for (const auto& [echantillon, code] : echantillons) {
        QPalette p = echantillon->palette();
        p.setColor(QPalette::Window, couleur_qt(couleur_de_code(code, 0, contraste)));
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

void Jeu::montrer_clavier()
{
    clavier_->montrer(etat_du_clavier(lignes_du_mot_),
        { couleur_qt(etat_.couleur_fond_texte), couleur_qt(etat_.couleur_texte),
            etat_.contraste_eleve });
}

void Jeu::noter_ligne(const QStringList& textes, const QList<Marque>& marques)
{
    lignes_du_mot_.append({ textes, marques });
    encres_des_lignes_.append(grille_->encre());
    montrer_clavier();
}

void Jeu::oublier_lignes()
{
    lignes_du_mot_.clear();
    encres_des_lignes_.clear();
    montrer_clavier();
}

// The marked squares of the word's rows, in the colours of the option now on; the unmarked ones
// look the same either way.
void Jeu::redessiner_marques()
{
    const QColor encre = grille_->encre();
    for (qsizetype r = 0; r < lignes_du_mot_.size(); ++r) {
        const LigneDevoilee& ligne = lignes_du_mot_[r];
        grille_->changer_encre(encres_des_lignes_[r]);
        for (qsizetype i = 0; i < ligne.marques.size(); ++i) {
            const Marque m = ligne.marques[i];
            if (m == Marque::Aucune)
                continue;
            dessiner_case(ligne.textes[i], MARGE_X + int(i) * TAILLE_CASE,
                MARGE_Y + int(r) * TAILLE_CASE, m == Marque::Rouge ? COULEUR_ROUGE : COULEUR_JAUNE);
        }
    }
    grille_->changer_encre(encre);
    surface_->repeindre();
}

// A key of the letter keyboard sends the events of the same key of a real keyboard to the box a
// real key would reach: it is then held while a row is revealed and typed in order, like one.
void Jeu::taper_lettre(QChar lettre)
{
    const int touche = Qt::Key_A + (lettre.toUpper().unicode() - u'A');
    envoyer_touche(touche, QString(lettre.toLower()));
}

// The erase key of the letter keyboard is the Backspace key.
void Jeu::effacer_lettre()
{
    envoyer_touche(Qt::Key_Backspace, QStringLiteral("\b"));
}

void Jeu::envoyer_touche(int touche, const QString& texte)
{
    QWidget* focus = focusWidget();
    QWidget* cible = Text1.contains(focus) ? focus : Text1[0];
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    const QPointer<QWidget> garde_cible(cible);
    QApplication::sendEvent(cible, &appui);
    if (garde_cible)
        QApplication::sendEvent(cible, &relache);
}
