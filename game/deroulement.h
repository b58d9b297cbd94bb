// SPDX-License-Identifier: GPL-3.0-or-later
// The flow of a word between the rules and a window: a row revealed, a word found, lost or
// invalid, the pauses, the time, the next word and the end of a game. No widget: a window shows it.
#pragma once

#include "game/clavier.h"
#include "game/regles_jeu.h"
#include "scores/statistiques.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Etat;
struct Services;
class MotsAcceptes;

// How a way to play runs its words; regles_du_mode gives the two modes of the game window.
struct ReglesDeroulement
{
    int longueur = 5;
    int mots_a_trouver = 10; // the game ends once this many are found; -1: never
    bool perdu_finit = false; // a lost word ends the game
    bool quatrieme_lettre = true; // the fourth letter is given with the first
    bool temps_compte = true; // a found word's time goes into etat.temps
    bool statistiques = true; // counted in statistiques.ini, on the page of the mode and length
    bool sans_faute = false; // that page
    // Puts the next word into etat.mot_cherche (and its start into t_debut); false when there is
    // none (its message shown). Called once at the start, then after each word, also after the
    // last one of a game, whose result is then ignored. Empty: nouveau_mot on the lists.
    std::function<bool()> tirer;
    // The accepted words a proposal may be besides the list's, asked for when the game opens,
    // before the first word is drawn and its time starts (nullptr: the list alone). Empty: those
    // of the run (mots_acceptes_du_jeu).
    std::function<const MotsAcceptes*()> acceptes;
    // Le mot du jour: every proposal is checked, whatever the window's check says, and one that is
    // no word or does not start with the given letter is refused before anything of it is shown,
    // without a box (the window says why); the given letter stands in the first box. Otherwise
    // the game window's check and its option (retaper_mot_invalide) decide.
    bool refus_sans_cout = false;
    // Exact marks (Marquage::Exacte) whatever etat.marques_exactes, the option, says.
    bool marques_exactes = false;
};

// Why a proposal was refused before it was revealed.
enum class Refus { PasUnMot, PremiereLettre };

// "Le plus rapide" or "Le sans faute", after etat.mode and etat.nb_mots_a_trouver.
ReglesDeroulement regles_du_mode(const Etat& etat, int longueur);

// What a window shows of the flow. The flow calls it, never the other way round; columns and rows
// count from 0.
class VueDeroulement
{
public:
    virtual ~VueDeroulement() = default;
    // One square, its letter in a colour code of regles_jeu.h.
    virtual void dessiner(const QString& lettre, int colonne, int ligne, qint16 couleur) = 0;
    // What was drawn on the grid reaches the screen now: a square before its sound.
    virtual void montrer_grille() = 0;
    // The whole window is drawn again now.
    virtual void montrer_tout() = 0;
    // A pause that runs no event follows: what it holds must be on screen before it starts.
    virtual void avant_pause() = 0;
    // A row is about to be revealed.
    virtual void debut_de_ligne(int ligne) = 0;
    // The row is revealed (`trouve`: it is the word); its boxes are emptied for the next one.
    virtual void ligne_devoilee(int ligne, const LigneDevoilee& devoilee, bool trouve) = 0;
    // The evaluation of a row is over, in whichever way; input may be handled again.
    virtual void ligne_finie() = 0;
    // nb_trouves, nb_proposes or temps of the state changed.
    virtual void compteurs_changes() = 0;
    // The lost word is drawn on the last row.
    virtual void solution_montree() = 0;
    // An empty grid and empty boxes, for the next word.
    virtual void initialiser_grille() = 0;
    // A word starts: its given letters are drawn and shown.
    virtual void mot_commence() = 0;
    // No next word (its message shown): the game stops without its end.
    virtual void plus_de_mot() = 0;
    // The game has ended: its last word found, or a word lost where that ends it.
    virtual void partie_finie() = 0;
    // Whether a proposal must be a word of the list ("&Vérifier les mots entrés").
    virtual bool verifier_les_mots() const = 0;
    // Whether a proposal that is no word is refused before it is revealed (only while the words
    // are checked): no row used, no mark, the boxes emptied for another try.
    virtual bool retaper_mot_invalide() const { return false; }
    // Such a proposal was refused in this row; its boxes are to be emptied.
    virtual void ligne_refusee(int /*ligne*/, Refus /*refus*/) { }
    // The proposal of this row is taken (`trouve`: it is the word): called before anything of it
    // is shown or heard, so that what it ends is saved whole before the player sees its marks.
    virtual void ligne_acceptee(int /*ligne*/, const QStringList& /*textes*/, bool /*trouve*/) { }
};

// The letters that `tape`, typed into box `j` of a row of `longueur`, leaves there and in the next
// box (a ligature gives its second letter to it), and whether the row is then full. `donnee`,
// when not null, is the given letter that stands in box 0 (refus_sans_cout), not typed again yet
// in this row: typed first into box 1, the word typed whole, it is dropped there.
struct SaisieCase
{
    QString lettres;
    QString suite; // for box j + 1, or empty
    bool ligne_pleine = false;
    bool donnee_retapee = false; // `donnee` was dropped
};
SaisieCase saisir_case(int j, const QString& tape, int longueur, QChar donnee = QChar());

class Deroulement
{
public:
    Deroulement(Etat& etat, Services& services, ReglesDeroulement regles, VueDeroulement& vue);
    Deroulement(const Deroulement&) = delete;
    Deroulement& operator=(const Deroulement&) = delete;

    // The first word; false when there is none (its message shown): nothing to play.
    bool tirer_premier_mot();
    // A new game: the counters at 0, the first word's given letters drawn.
    void commencer();
    // The proposal of the current row, one box text a column: reveals it, then goes on in the
    // next row, or after a found or lost word in the next word, or ends the game. A call while a
    // row is revealed, or after the end, does nothing.
    void proposer(const QStringList& textes);
    // Rows of the current word proposed before, as a word taken up again: revealed with their
    // marks, without sound, pause or count, then the next row made ready; a row that finds the
    // word, or the last one, ends the game there, without its end (nothing is shown of it), and
    // so does the last of `lignes` when they are `finies` (a word not in the list lost it).
    void reprendre(const QList<QStringList>& lignes, bool finies = false);
    // The game is left before its end (a window closed, back to the menu).
    void quitter();
    // Counts a game left in the middle of a word, when it had started and not ended.
    void noter_partie_quittee();

    const ReglesDeroulement& regles() const { return regles_; }
    // How the rows of the current word are marked, from the rules and the option.
    Marquage marquage() const;
    bool commencee() const { return commencee_; }
    // From the start of a row's evaluation until the next row or word is on screen.
    bool occupe() const { return occupe_; }
    bool fini() const { return fini_; }
    // The rows of the current word as revealed (those of the last word once the game has ended).
    const QList<LigneDevoilee>& lignes() const { return lignes_; }
    // Whether the last word that ended was found, and in how many rows.
    bool dernier_trouve() const { return dernier_trouve_; }
    int lignes_du_dernier() const { return lignes_du_dernier_; }

private:
    // Reveals the row of etat.essai; returns the proposal.
    QString devoiler(const QStringList& textes, bool sons);
    void ligne_suivante();
    void mot_trouve();
    void mot_perdu();
    void debut_du_mot();
    bool tirer_mot();
    bool tirer_mot_suivant(bool derniere);
    bool est_un_mot(const QString& proposition) const;
    std::optional<Refus> refus(const QStringList& textes) const;
    void pause(qint16 secondes, const QString& son = QString());
    void jouer(const QString& son);
    void finir();

    Etat& etat_;
    Services& services_;
    ReglesDeroulement regles_;
    VueDeroulement& vue_;
    const MotsAcceptes* acceptes_ = nullptr;
    PartieSuivie statistiques_;
    QList<LigneDevoilee> lignes_;
    bool commencee_ = false;
    bool occupe_ = false;
    bool fini_ = false;
    bool dernier_trouve_ = false;
    int lignes_du_dernier_ = 0;
};
