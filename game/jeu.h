// SPDX-License-Identifier: GPL-3.0-or-later
// Jeu, the game window: the grid, the entry boxes, the counters, the legend and the game menus.
#pragma once

#include "commun/etat.h"
#include "game/clavier.h"
#include "game/deroulement.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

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
// Asked when Escape is pressed in the game window.
inline const QString QUESTION_RETOUR
    = QStringLiteral("Revenir au menu ? La partie en cours sera abandonnée.");
inline const QString TITRE_RETOUR = QStringLiteral("Retour au Menu");

// Shows the flow of a word (game/deroulement.h), which it drives with the rows typed.
class Jeu : public QMainWindow, private VueDeroulement
{
    Q_OBJECT

public:
    // Opens a game of `longueur`-letter words in the mode of etat.mode. `menu` is the window shown
    // again whenever the game window goes away.
    Jeu(Etat& etat, Services& services, int longueur, QWidget* menu, QWidget* parent = nullptr);
    ~Jeu() override;

    // False when no word could be drawn (the word-list message was shown): nothing to play.
    bool pret() const { return pret_; }

    // Takes the three colours of etat: the background, the time's colour and the legend's samples
    // at once, the letters from the next proposal, the squares from the next grid; what is drawn
    // stays as it is.
    void appliquer_couleurs();

    void dessiner_case(const QString& lettre, int x, int y, qint16 couleur);
    void initialiser_grille() override;

    SurfaceDessin* surface() const { return surface_; }
    Grille* grille() const { return grille_; }
    // The letter keyboard, hidden unless its option is on.
    ClavierLettres* clavier() const { return clavier_; }
    // True from the last keystroke of a row until the next row or word is on screen.
    bool occupe() const { return flux_.occupe(); }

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
    QAction* Mnu_compteurs; // "&Dire les compteurs", F3
    QAction* Mnu_options;
    QAction* Mnu_sons;
    QAction* Mnu_choix_sons;
    QAction* mnu_efface;
    QAction* Mnu_verify;
    QAction* Mnu_contraste; // "Contraste élevé"
    QAction* Mnu_clavier; // "Clavier des lettres"
    QAction* Mnu_exactes; // "Marques exactes (lettres répétées)", for the classic modes
    QAction* Mnu_retaper; // "Mot invalide : retaper la ligne"

protected:
    // Another way to play in the same window (le mot du jour): the flow's rules are given;
    // without `dire_l_ouverture`, the word and the record to beat are not told at the opening, the
    // other window tells its own.
    Jeu(Etat& etat, Services& services, ReglesDeroulement regles, bool dire_l_ouverture,
        QWidget* menu, QWidget* parent = nullptr);

    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

    Deroulement& flux() { return flux_; }
    const Deroulement& flux() const { return flux_; }

    // What the flow shows; another way to play adds to it.
    void dessiner(const QString& lettre, int colonne, int ligne, qint16 couleur) override;
    void ligne_devoilee(int ligne, const LigneDevoilee& devoilee, bool trouve) override;
    void ligne_refusee(int ligne, Refus refus) override;
    void solution_montree() override;
    void partie_finie() override { montrer_scores(); }
    // F3: the counters and the time, said on request.
    virtual void dire_les_compteurs();

private:
    void creer_controles();
    void creer_menus();
    void ouvrir(int longueur);
    void placer_controles();
    QLineEdit* creer_case(int i);
    void Text1_Change(int j);
    void verifier_proposition();
    void effacer_zone();
    // The table of the records of this game's mode and length.
    const TableRecords& table_du_mode() const;
    void afficher_temps();
    void repeindre_tout();
    void montrer_scores();

    void montrer_grille() override;
    void montrer_tout() override { repeindre_tout(); }
    void avant_pause() override;
    void debut_de_ligne(int ligne) override;
    void ligne_finie() override;
    void compteurs_changes() override;
    void mot_commence() override;
    void plus_de_mot() override { retour_au_menu(); }
    bool verifier_les_mots() const override;
    bool retaper_mot_invalide() const override;
    void retour_au_menu();
    // The options: high contrast and the letter keyboard.
    void appliquer_options();
    void ajuster_taille();
    void montrer_legende();
    void montrer_clavier();
    void ordonner_pour_la_lecture();
    void redessiner_marques();
    void taper_lettre(QChar lettre);
    void effacer_lettre();
    void envoyer_touche(int touche, const QString& texte);
    // Le mot du jour (refus_sans_cout): the given letter stands in box 0, which takes no input,
    // and a row is typed from box 1.
    bool premiere_imposee() const { return flux_.regles().refus_sans_cout; }
    int premiere_case() const { return premiere_imposee() ? 1 : 0; }
    void poser_premiere_lettre();
    // The box that has the focus, else the first one to type in.
    QWidget* case_de_saisie() const;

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
    bool dire_l_ouverture_ = true;
    Deroulement flux_; // once it has ended, the window is on its way out: nothing more is drawn

    ClavierLettres* clavier_ = nullptr;
    FormeDeMarque* forme_placee_ = nullptr; // over Label13
    FormeDeMarque* forme_presente_ = nullptr; // over Label15
    // The ink of the letters of the flow's rows, for drawing their marks again when high
    // contrast is switched.
    QList<QColor> encres_des_lignes_;
    bool contraste_dessine_ = false; // how the marks on the grid were drawn
    bool premiere_retapee_ = false; // the given letter of box 0 was typed again in this row
};

// The game window open in this program, if any (the colour window asks it to repaint).
Jeu* jeu_ouvert();
