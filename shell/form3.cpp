// SPDX-License-Identifier: GPL-3.0-or-later
// Form3, the main window.
#include "shell/form3.h"

#include "commun/etat.h"
#include "game/jeu.h"
#include "game/jeu_du_jour.h"
#include "platform/adaptateurs_qt.h"
#include "platform/images_ecran.h"
#include "platform/lecteur_attendu.h"
#include "platform/menus_au_clavier.h"
#include "platform/services.h"
#include "scores/bestscores.h"
#include "scores/fenetre_statistiques.h"
#include "scores/resultats_jour.h"
#include "scores/statistiques.h"
#include "settings/choixsons.h"
#include "settings/configuration.h"
#include "settings/form4.h"
#include "settings/options.h"
#include "settings/preferences.h"
#include "settings/sons.h"
#include "shell/form7.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <memory>

namespace {

constexpr int LARGEUR = 6510 / 15;
// Grown by one row of a button for le mot du jour, below the two modes.
constexpr int HAUTEUR = 2730 / 15;

// Frames shown by the ticks 1 to 8; the last one is the logo again.
constexpr std::array<int, 8> SEQUENCE = { 4, 3, 2, 1, 2, 3, 4, 0 };

// The layout was made for a smaller system font than today's desktops use: the descriptions
// shrink their font, together, until both fit in their place.
void ajuster_police(std::initializer_list<QLabel*> etiquettes)
{
    QFont police = (*etiquettes.begin())->font();
    auto deborde = [&police](const QLabel* l) {
        return QFontMetrics(police).horizontalAdvance(l->text()) > l->width();
    };
    while (police.pointSizeF() > 6 && std::any_of(etiquettes.begin(), etiquettes.end(), deborde))
        police.setPointSizeF(police.pointSizeF() - 0.5);
    for (QLabel* l : etiquettes)
        l->setFont(police);
}

} // namespace

Form3::Form3(Etat& etat, Services& services, QWidget* parent)
    : QMainWindow(parent)
    , etat_(etat)
    , services_(services)
{
    setObjectName(QStringLiteral("Form3"));
    zone_ = new QWidget(this);
    zone_->setObjectName(QStringLiteral("zone"));
    zone_->setAutoFillBackground(true);
    QPalette blanc = zone_->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    // The descriptions are read on that white whatever the desktop's colours.
    blanc.setColor(QPalette::WindowText, Qt::black);
    zone_->setPalette(blanc);
    zone_->setFixedSize(LARGEUR, HAUTEUR);
    setCentralWidget(zone_);
    zone_->installEventFilter(this);

    anim_[0] = image_pour_ecran(QStringLiteral(":/images/logo.png"), devicePixelRatioF());

    Picture1 = new QLabel(zone_);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(1440, 120, 3900, 750));
    Picture1->setPixmap(anim_[0]);
    Picture1->setAccessibleName(titre);

    Command1 = new QPushButton(QStringLiteral("Le plus &Rapide"), zone_);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(240, 960, 1935, 375));
    Label1 = new QLabel(QStringLiteral("10 Mots à trouver le plus rapidement possible."), zone_);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(2280, 1080, 4095, 255));
    Command2 = new QPushButton(QStringLiteral("Le sans &Faute"), zone_);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(240, 1560, 1935, 375));
    Label2 = new QLabel(QStringLiteral("Faire le maximum de mots sans faillir."), zone_);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(2280, 1680, 3255, 255));
    // Its access key is free in every menu of this window (J, O, M and ? open the menus).
    Commande_jour = new QPushButton(QStringLiteral("Le mot &du jour"), zone_);
    Commande_jour->setObjectName(QStringLiteral("Commande_jour"));
    Commande_jour->setGeometry(twips(240, 2160, 1935, 375));
    Label_jour
        = new QLabel(QStringLiteral("Le même mot pour tous, une fois par jour (F8)."), zone_);
    Label_jour->setObjectName(QStringLiteral("Label_jour"));
    Label_jour->setGeometry(twips(2280, 2280, 4095, 255));
    ajuster_police({ Label1, Label2, Label_jour });
    // Read with its button: a screen reader passes by the label on its own.
    Command1->setAccessibleDescription(Label1->text());
    Command2->setAccessibleDescription(Label2->text());
    Commande_jour->setAccessibleDescription(Label_jour->text());
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Commande_jour);
    Command1->setFocus();
    for (QPushButton* bouton : { Command1, Command2, Commande_jour }) {
        bouton->setAutoDefault(true); // Enter presses the focused button
        bouton->installEventFilter(this);
    }
    connect(Command1, &QPushButton::clicked, this, [this] { commencer_partie(QString(), 10); });
    connect(Command2, &QPushButton::clicked, this,
        [this] { commencer_partie(QStringLiteral("sans_faute"), -1); });
    connect(Commande_jour, &QPushButton::clicked, this, &Form3::jour_demande);

    Minuterie2.setObjectName(QStringLiteral("Minuterie2"));
    connect(&Minuterie2, &QTimer::timeout, this, &Form3::Minuterie2_Timer);

    creer_menus();

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    adjustSize();
    setFixedSize(sizeHint());
}

void Form3::creer_menus()
{
    // For the menus of every window, the game window's too.
    garder_les_menus_au_clavier();
    QMenuBar* barre = menuBar();

    QMenu* jeux = barre->addMenu(QStringLiteral("&Jeux"));
    Mnu_jeux = nommer_menu(jeux, "Mnu_jeux");
    Mnu_rapide = element_de_menu(jeux, QStringLiteral("Le plus &Rapide"), "Mnu_rapide");
    Mnu_faute = element_de_menu(jeux, QStringLiteral("Le sans &Faute"), "Mnu_faute");
    // Beside the two modes, with the key after those of the lengths it is played at.
    Mnu_jour = element_de_menu(jeux, QStringLiteral("Le mot du &jour"), "Mnu_jour");
    Mnu_jour->setShortcut(QKeySequence(Qt::Key_F8));
    jeux->addSeparator();
    Mnu_quitter = element_de_menu(jeux, QStringLiteral("&Quitter"), "Mnu_quitter");
    Mnu_quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* options = barre->addMenu(QStringLiteral("&Options"));
    nommer_menu(options, "Mnu_options");
    QMenu* sons = options->addMenu(QStringLiteral("&Sons"));
    nommer_menu(sons, "Mnu_sons2");
    Mnu_sons = element_de_menu(sons, QStringLiteral("&Actifs"), "Mnu_sons");
    Mnu_sons->setCheckable(true);
    Mnu_sons->setChecked(true);
    Mnu_choisir_sons = element_de_menu(sons, QStringLiteral("&Choisir"), "Mnu_choisir_sons");
    Mnu_couleurs = element_de_menu(options, QStringLiteral("&Couleurs"), "Mnu_couleurs");
    options->addSeparator();
    Mnu_contraste = element_d_option(options, Option::ContrasteEleve, etat_, services_.boites);
    Mnu_clavier = element_d_option(options, Option::ClavierLettres, etat_, services_.boites);
    Mnu_exactes = element_d_option(options, Option::MarquesExactes, etat_, services_.boites);

    QMenu* mots = barre->addMenu(QStringLiteral("&Mots"));
    nommer_menu(mots, "MNU_mots");
    QMenu* lettres = mots->addMenu(QStringLiteral("Nombre de &Lettres"));
    nommer_menu(lettres, "Mnu_nb_de_lettres");
    mnu_5 = element_de_menu(lettres, QStringLiteral("5"), "mnu_5");
    mnu_6 = element_de_menu(lettres, QStringLiteral("6"), "mnu_6");
    mnu_7 = element_de_menu(lettres, QStringLiteral("7"), "mnu_7");
    const std::array<std::pair<QAction*, Qt::Key>, 3> touches
        = { { { mnu_5, Qt::Key_F5 }, { mnu_6, Qt::Key_F6 }, { mnu_7, Qt::Key_F7 } } };
    for (const auto& [action, touche] : touches) {
        action->setCheckable(true);
        action->setShortcut(QKeySequence(touche));
        connect(action, &QAction::triggered, this,
            [this, action = action] { cocher_longueur(action); });
    }
    mnu_5->setChecked(true);
    Mnu_ajout = element_de_menu(mots, QStringLiteral("&Modifier / Ajouter"), "Mnu_ajout");
    Mnu_nombre = element_de_menu(mots, QStringLiteral("&Nombre Disponible"), "Mnu_nombre");
    Mnu_best_scores = element_de_menu(mots, QStringLiteral("Meilleurs &Scores"), "Mnu_best_scores");
    Mnu_statistiques = element_de_menu(mots, QStringLiteral("S&tatistiques"), "Mnu_statistiques");

    QMenu* aide = barre->addMenu(QStringLiteral("&?"));
    nommer_menu(aide, "Mnu__");
    Mnu_aide = element_de_menu(aide, QStringLiteral("&Aide"), "Mnu_aide");
    Mnu_aide->setShortcut(QKeySequence(Qt::Key_F1));
    Mnu_a_propos = element_de_menu(aide, QStringLiteral("A &Propos..."), "Mnu_a_propos");
    // "?" is typed with Shift on most layouts, which the menu bar's Alt+? does not take: the
    // menu opens on Alt+Shift+? (however "?" is reached on the keyboard), on its first item as
    // the menu bar's access keys open theirs, so that Down goes on to the second.
    auto ouvrir_aide = [barre, aide, this] {
        barre->setActiveAction(aide->menuAction());
        aide->setActiveAction(Mnu_aide);
    };
    auto* raccourci = new QShortcut(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Question), this);
    connect(raccourci, &QShortcut::activated, this, ouvrir_aide);
    connect(raccourci, &QShortcut::activatedAmbiguously, this, ouvrir_aide);

    connect(Mnu_rapide, &QAction::triggered, this, [this] { commencer_partie(QString(), 10); });
    connect(Mnu_faute, &QAction::triggered, this,
        [this] { commencer_partie(QStringLiteral("sans_faute"), -1); });
    connect(Mnu_jour, &QAction::triggered, this, &Form3::jour_demande);
    connect(Mnu_quitter, &QAction::triggered, this, [this] { services_.sortie.terminer(); });
    connect(Mnu_sons, &QAction::triggered, this, [this] { basculer_sons(etat_, *Mnu_sons); });
    connect(Mnu_choisir_sons, &QAction::triggered, this,
        [this] { choixsons::montrer(etat_, services_, this); });
    connect(Mnu_aide, &QAction::triggered, this,
        [this] { services_.aide.ouvrir(QStringLiteral("tirvzeph.hlp"), this); });
    connect(Mnu_best_scores, &QAction::triggered, this,
        [this] { bestscores::montrer(etat_, services_, this); });
    connect(Mnu_statistiques, &QAction::triggered, this,
        [this] { Statistiques::montrer(etat_, services_, this); });
    connect(Mnu_couleurs, &QAction::triggered, this, [this] { Form4::montrer(etat_, services_); });
    connect(Mnu_a_propos, &QAction::triggered, this, [this] { Form7::montrer(this); });
}

void Form3::charger()
{
    centrer(this);
    setWindowTitle(titre);
    const LectureConfiguration lecture = lire_configuration(etat_, services_.boites);
    if (lecture.sons_actifs) {
        // Setting the mark would also run the switch; the value just read must stay as it is.
        const QSignalBlocker bloqueur(Mnu_sons);
        Mnu_sons->setChecked(*lecture.sons_actifs);
    }
    // The options have a file of their own, which never stops the start-up.
    appliquer_preferences(lire_preferences(), etat_);
    emit AvisOptions::instance().options_changees();
    // Read now, so that a damaged file is told at the start, not in the middle of a word.
    relire_statistiques(etat_, services_.boites);
    relire_resultats_jour(etat_, services_.boites);
}

// Check marks rather than an exclusive group, whose radio dots would not read as a choice of menu.
void Form3::cocher_longueur(QAction* choisi)
{
    for (QAction* a : { mnu_5, mnu_6, mnu_7 })
        a->setChecked(a == choisi);
}

int Form3::longueur_cochee() const
{
    if (mnu_7->isChecked())
        return 7;
    if (mnu_6->isChecked())
        return 6;
    return 5;
}

void Form3::passer_en_edition(bool edition)
{
    for (QWidget* w : std::initializer_list<QWidget*> {
             Picture1, Command1, Command2, Commande_jour, Label1, Label2, Label_jour })
        w->setVisible(!edition);
    Mnu_jeux->setEnabled(!edition);
    Mnu_ajout->setEnabled(!edition);
    if (!edition)
        Command1->setFocus();
}

void Form3::commencer_partie(const QString& mode, qint16 nb_mots)
{
    const Sablier sablier(services_.curseur);
    etat_.mode = mode;
    etat_.nb_mots_a_trouver = nb_mots;
    emit partie_demandee();
}

bool Form3::touche_cachee(QChar touche)
{
    struct Cachee
    {
        char16_t touche;
        QAction* Form3::*element;
        const char16_t* message;
    };
    static const Cachee cachees[] = {
        { u'0', &Form3::mnu_5, u" - mode 0 lettres ?!?!?!?!?" },
        { u'c', &Form3::mnu_5, u" - 'C', troisième lettre de l'alphabet..." },
        { u'*', &Form3::mnu_5, u" - Etoile des neiges..." },
        { u'5', &Form3::mnu_5, u" - mode 5 lettres sélectionné" },
        { u'6', &Form3::mnu_6, u" - mode 6 lettres sélectionné" },
        { u'7', &Form3::mnu_7, u" - mode 7 lettres sélectionné" },
    };
    for (const Cachee& c : cachees) {
        if (touche.unicode() != c.touche)
            continue;
        cocher_longueur(this->*c.element);
        setWindowTitle(titre + QString::fromUtf16(c.message));
        // The wait runs no event, so the new caption must reach the screen before it.
        QGuiApplication::sync();
        attendre(services_.horloge, 1);
        setWindowTitle(titre);
        return true;
    }
    return false;
}

bool Form3::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == zone_ && evenement->type() == QEvent::Paint && !deja_peint_) {
        deja_peint_ = true;
        Minuterie2.start(75);
        emit premiere_peinture();
    } else if ((objet == Command1 || objet == Command2 || objet == Commande_jour)
        && evenement->type() == QEvent::KeyPress) {
        const QString texte = static_cast<QKeyEvent*>(evenement)->text();
        if (texte.size() == 1 && touche_cachee(texte.front()))
            return true;
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void Form3::Minuterie2_Timer()
{
    ++image_courante_;
    if (image_courante_ > 8) {
        Minuterie2.stop();
        return;
    }
    montrer_image(SEQUENCE[image_courante_ - 1]);
}

void Form3::montrer_image(int numero)
{
    // The frames are decoded at their first use, after the window is on screen, and again for a
    // screen of another pixel ratio.
    const qreal ecran = devicePixelRatioF();
    if (anim_[numero].isNull() || anim_[numero].devicePixelRatio() != rapport_d_image(ecran))
        anim_[numero]
            = image_pour_ecran(numero == 0 ? QStringLiteral(":/images/logo.png")
                                           : QStringLiteral(":/images/anim%1.png").arg(numero),
                ecran);
    image_affichee_ = numero;
    Picture1->setPixmap(anim_[numero]);
}

void Form3::closeEvent(QCloseEvent* evenement)
{
    evenement->accept();
    services_.sortie.terminer();
}

namespace {

// The one game window of the program, classic or daily: its requests share it.
struct PartieDuMenu
{
    QPointer<Jeu> jeu;
    bool en_ouverture = false;
};

// Opens the window that `fabriquer` makes, unless a game is open or opening: a second request
// brings that one forward. The hidden word and the counters are the state of one game, which a
// second window would draw anew under the first.
template <typename Fabrique>
void ouvrir_partie(PartieDuMenu& partie, Form3& form3, Fabrique fabriquer)
{
    if (partie.en_ouverture)
        return; // asked again while the first one opens (from a box it shows)
    if (partie.jeu && !partie.jeu->isHidden()) {
        partie.jeu->raise();
        partie.jeu->activateWindow();
        return;
    }
    partie.en_ouverture = true;
    // The window opens once a screen reader has read the key, its questions with it.
    laisser_le_lecteur_lire();
    Jeu* jeu = fabriquer();
    partie.en_ouverture = false;
    if (!jeu->pret()) {
        delete jeu;
        return;
    }
    partie.jeu = jeu;
    jeu->show();
    form3.hide();
}

} // namespace

void brancher_parties(Form3& form3, Etat& etat, Services& services)
{
    auto partie = std::make_shared<PartieDuMenu>();
    // Queued: the game opens once the button's handler has restored the pointer, so that a
    // word-list message shows the normal one.
    QObject::connect(
        &form3, &Form3::partie_demandee, &form3,
        [&form3, &etat, &services, partie] {
            ouvrir_partie(*partie, form3,
                [&] { return new Jeu(etat, services, form3.longueur_cochee(), &form3); });
        },
        Qt::QueuedConnection);
    // Le mot du jour plays in the game window too, and shows the menu again the same way.
    QObject::connect(
        &form3, &Form3::jour_demande, &form3,
        [&form3, &etat, &services, partie] {
            ouvrir_partie(*partie, form3, [&] {
                auto* jeu = new JeuDuJour(
                    etat, services, form3.longueur_cochee(), form3.chemin_mots_du_jour, &form3);
                // At midnight, the panel's button asks for the new word as the menu does: the
                // window has closed itself first, so the request opens the next one.
                QObject::connect(
                    jeu, &JeuDuJour::mot_suivant_demande, &form3, &Form3::jour_demande);
                return jeu;
            });
        },
        Qt::QueuedConnection);
}
