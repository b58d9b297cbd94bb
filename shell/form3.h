// SPDX-License-Identifier: GPL-3.0-or-later
// Form3, the main window: the two modes and le mot du jour, the menus, the hidden keys and the
// logo animation.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <array>

struct Etat;
struct Services;
class QAction;
class QLabel;
class QPushButton;

class Form3 : public QMainWindow
{
    Q_OBJECT

public:
    Form3(Etat& etat, Services& services, QWidget* parent = nullptr);

    // The load step: centre, caption, configuration file.
    void charger();

    // The checked item of "Nombre de Lettres": the only record of the chosen word length.
    int longueur_cochee() const;
    // The client area, where the list editor puts its controls.
    QWidget* zone() const { return zone_; }
    // Switches between the menu (the mode buttons) and the list editor's state.
    void passer_en_edition(bool edition);
    // The animation frame shown by Picture1: 0 is the logo, 1 to 4 the frames anim1 to anim4.
    int image_affichee() const { return image_affichee_; }

    QLabel* Picture1;
    QPushButton* Command1 = nullptr; // null until made: the zone's filter sees events before
    QLabel* Label1;
    QPushButton* Command2 = nullptr;
    QLabel* Label2;
    // "Le mot &du jour"; not Command3, which the list editor puts in the same zone.
    QPushButton* Commande_jour = nullptr;
    QLabel* Label_jour;
    QTimer Minuterie2;

    QAction* Mnu_jeux;
    QAction* Mnu_rapide;
    QAction* Mnu_faute;
    QAction* Mnu_jour; // "Le mot du &jour"
    QAction* Mnu_quitter;
    QAction* Mnu_sons;
    QAction* Mnu_choisir_sons;
    QAction* Mnu_couleurs;
    QAction* Mnu_contraste; // "Contraste élevé"
    QAction* Mnu_clavier; // "Clavier des lettres"
    QAction* Mnu_exactes; // "Marques exactes (lettres répétées)"
    QAction* mnu_5;
    QAction* mnu_6;
    QAction* mnu_7;
    QAction* Mnu_ajout;
    QAction* Mnu_nombre;
    QAction* Mnu_best_scores;
    QAction* Mnu_statistiques;
    QAction* Mnu_aide;
    QAction* Mnu_a_propos;

    // The shipped sequence of daily words (game/jour.h); empty until the program says where.
    QString chemin_mots_du_jour;

signals:
    // A game was asked for; mode and nb_mots_a_trouver are set.
    void partie_demandee();
    // The window's first paint: what the player does not see in it can wait for this.
    void premiere_peinture();
    // Le mot du jour was asked for, at the checked length.
    void jour_demande();

public slots:
    void Minuterie2_Timer();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    void creer_menus();
    void commencer_partie(const QString& mode, qint16 nb_mots);
    bool touche_cachee(QChar touche);
    void cocher_longueur(QAction* choisi);
    void montrer_image(int numero);

    Etat& etat_;
    Services& services_;
    QWidget* zone_;
    std::array<QPixmap, 5> anim_;
    bool deja_peint_ = false;
    qint16 image_courante_ = 0;
    int image_affichee_ = 0;
};

// A game asked for (a mode or le mot du jour) opens a new game window, of the checked length, and
// hides the main window; every way out of the game shows it again. One game window at a time:
// asked for while one is open or opening, however quickly the keys came, none opens and the
// open one comes forward.
void brancher_parties(Form3& form3, Etat& etat, Services& services);
