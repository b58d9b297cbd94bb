// SPDX-License-Identifier: GPL-3.0-or-later
// Jeu, the game window: the grid, the entry boxes, the counters, the legend and the game menus.
#pragma once

#include "game/clavier.h"
#include "scores/statistiques.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>

struct Etat;
struct Services;
class ClavierLettres;
class FormeDeMarque;
class Grille;
class QAction;
class QLabel;
class EntreesRetenues;
class QLineEdit;
class SurfaceDessin;

inline constexpr int TOUCHE_EFFACEMENT = Qt::Key_Clear; // key code 12 of old keyboards

class Jeu : public QMainWindow
{
    Q_OBJECT

public:
    // Opens a game of `longueur`-letter words in the mode of etat.mode. `menu` is the window shown
    // again whenever the game window goes away.
    Jeu(Etat& etat, Services& services, int longueur, QWidget* menu, QWidget* parent = nullptr);
    ~Jeu() override;

    // False when no word could be drawn (the word-list message was shown): nothing to play.
    bool pret() const { return pret_; }

    // Takes the three colours of etat: the background and the time's colour at once, the letters
    // from the next proposal, the squares from the next grid; what is drawn stays as it is.
    void appliquer_couleurs();

    void dessiner_case(const QString& lettre, int x, int y, qint16 couleur);
    void initialiser_grille();
    void verifier_proposition();
    void mot_trouve();
    void mot_perdu();
    void fin_rapide();
    void fin_sans_faute();

    SurfaceDessin* surface() const { return surface_; }
    Grille* grille() const { return grille_; }
    // The letter keyboard, hidden unless its option is on.
    ClavierLettres* clavier() const { return clavier_; }
    // True from the last keystroke of a row until the next row or word is on screen.
    bool occupe() const { return occupe_; }

    QList<QLineEdit*> Text1;
    QLabel* Label7; // "Mots Trouvés :"
    QLabel* Label10;
    QLabel* Label6; // "Mots Proposés :"
    QLabel* Label9;
    QLabel* Label21; // "Record : "
    QLabel* Label8; // "Temps Malus :"
    QLabel* Label11;
    QLabel* Label22; // "Réalisé par "
    QLabel* Label13; // the legend: red, yellow and unmarked samples with their texts
    QLabel* Label14;
    QLabel* Label19;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label20;
    QLabel* Label17;
    QLabel* Label18;

    QAction* Mnu_jeu;
    QAction* mnu_mnu;
    QAction* Mnu_quitter;
    QAction* Mnu_options;
    QAction* Mnu_sons;
    QAction* Mnu_choix_sons;
    QAction* mnu_efface;
    QAction* Mnu_verify;
    QAction* Mnu_contraste; // "Contraste élevé"
    QAction* Mnu_clavier; // "Clavier des lettres"

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    void creer_controles();
    void creer_menus();
    void ouvrir(int longueur);
    void placer_controles();
    QLineEdit* creer_case(int i);
    void Text1_Change(int j);
    void effacer_zone();
    void debut_du_mot();
    void annoncer(const QString& texte);
    bool tirer_mot();
    bool tirer_mot_suivant(bool derniere);
    void afficher_temps();
    void repeindre_tout();
    // Holds what is on screen for `secondes`, playing `son` meanwhile when the sounds are on.
    void pause(qint16 secondes, const QString& son = QString());
    void montrer_scores();
    void retour_au_menu();
    // The options: high contrast and the letter keyboard.
    void appliquer_options();
    void ajuster_taille();
    void montrer_legende();
    void montrer_clavier();
    void ordonner_pour_la_lecture();
    void noter_ligne(const QStringList& textes, const QList<Marque>& marques);
    void oublier_lignes();
    void redessiner_marques();
    void taper_lettre(QChar lettre);
    void effacer_lettre();
    void envoyer_touche(int touche, const QString& texte);
    void noter_partie_quittee();

    Etat& etat_;
    Services& services_;
    QPointer<QWidget> menu_;
    int longueur_ = 0;
    int largeur_ = 0; // of the window's client area, set with the places of the controls
    SurfaceDessin* surface_ = nullptr;
    EntreesRetenues* entrees_ = nullptr;
    Grille* grille_ = nullptr;
    QString annonce_; // what the row being revealed will tell a screen reader
    bool pret_ = false;
    bool occupe_ = false;
    bool fini_ = false; // the game window is on its way out: nothing more is drawn or handled

    ClavierLettres* clavier_ = nullptr;
    FormeDeMarque* forme_placee_ = nullptr; // over Label13
    FormeDeMarque* forme_presente_ = nullptr; // over Label15
    // The rows of the current word as revealed, and the ink of their letters, for the keyboard
    // and for drawing their marks again when high contrast is switched.
    QList<LigneDevoilee> lignes_du_mot_;
    QList<QColor> encres_des_lignes_;
    bool contraste_dessine_ = false; // how the marks on the grid were drawn
    PartieSuivie statistiques_; // what the play statistics count of this game
};

// The game window open in this program, if any (the colour window asks it to repaint).
Jeu* jeu_ouvert();
