// SPDX-License-Identifier: GPL-3.0-or-later
// The flow of a word: the reveal of a row, a found or lost word, the time and the end of a game.
#include "game/deroulement.h"

#include "commun/etat.h"
#include "platform/services.h"
#include "settings/sons.h"
#include "words/accents.h"
#include "words/acceptes.h"
#include "words/mots.h"

#include <cmath>
#include <utility>

ReglesDeroulement regles_du_mode(const Etat& etat, int longueur)
{
    ReglesDeroulement regles;
    regles.longueur = longueur;
    regles.sans_faute = etat.mode == QStringLiteral("sans_faute");
    regles.mots_a_trouver = etat.nb_mots_a_trouver;
    regles.perdu_finit = regles.sans_faute;
    regles.quatrieme_lettre = etat.mode.isEmpty();
    return regles;
}

SaisieCase saisir_case(int j, const QString& tape, int longueur, QChar donnee)
{
    // An accented letter counts as its plain letter; a ligature is the two letters it joins, the
    // second one in the next box.
    SaisieCase saisie { lettres_tapees(tape), QString(), false, false };
    if (j == 1 && !donnee.isNull() && saisie.lettres.startsWith(donnee)) {
        saisie.lettres.remove(0, 1);
        saisie.donnee_retapee = true;
    }
    if (tape.size() == 1 && saisie.lettres.size() == 2 && j + 1 < longueur) {
        saisie.suite = saisie.lettres.mid(1);
        saisie.lettres.truncate(1);
    }
    const int derniere = saisie.suite.isEmpty() ? j : j + 1;
    saisie.ligne_pleine = derniere == longueur - 1;
    return saisie;
}

Deroulement::Deroulement(
    Etat& etat, Services& services, ReglesDeroulement regles, VueDeroulement& vue)
    : etat_(etat)
    , services_(services)
    , regles_(std::move(regles))
    , vue_(vue)
    , statistiques_ { regles_.sans_faute, regles_.longueur }
{
    if (!regles_.tirer)
        regles_.tirer = [this] { return nouveau_mot(etat_, regles_.longueur, services_); };
    if (!regles_.acceptes)
        regles_.acceptes = [this] { return mots_acceptes_du_jeu(services_.boites); };
}

bool Deroulement::tirer_premier_mot()
{
    // Read when a game opens, not at start: the main window comes up without them. Before the
    // draw, which starts the word's time: the box that tells they cannot be read takes none of it.
    acceptes_ = regles_.acceptes();
    return tirer_mot();
}

Marquage Deroulement::marquage() const
{
    return regles_.marques_exactes || etat_.marques_exactes ? Marquage::Exacte
                                                            : Marquage::Classique;
}

// The hidden word is a word whatever the lists hold now (one of a day, a list changed since).
bool Deroulement::est_un_mot(const QString& proposition) const
{
    return mot_devine(proposition, etat_.mot_cherche)
        || ::est_un_mot(etat_, proposition, acceptes_, services_.evenements, services_.horloge);
}

std::optional<Refus> Deroulement::refus(const QStringList& textes) const
{
    const QString proposition = textes.join(QString());
    if (regles_.refus_sans_cout) {
        const QString premiere = textes.value(0);
        if (premiere.size() != 1 || etat_.mot_cherche.isEmpty()
            || sans_accent(premiere[0]) != sans_accent(etat_.mot_cherche[0]))
            return Refus::PremiereLettre;
        if (!est_un_mot(proposition))
            return Refus::PasUnMot;
        return std::nullopt;
    }
    if (vue_.verifier_les_mots() && vue_.retaper_mot_invalide() && !est_un_mot(proposition))
        return Refus::PasUnMot;
    return std::nullopt;
}

void Deroulement::commencer()
{
    etat_.nb_trouves = 0;
    etat_.nb_proposes = 0;
    etat_.temps = 0;
    etat_.garde = 0;
    etat_.essai = 0;
    vue_.compteurs_changes();
    debut_du_mot();
    commencee_ = true;
}

void Deroulement::proposer(const QStringList& textes)
{
    // Only one evaluation at a time: input that reaches the window meanwhile waits its turn.
    if (occupe_ || fini_)
        return;
    occupe_ = true;
    if (const std::optional<Refus> refuse = refus(textes)) {
        // Refused before anything is shown: the row is still the one to play.
        vue_.ligne_refusee(etat_.essai, *refuse);
        if (!regles_.refus_sans_cout)
            services_.boites.message(QStringLiteral("Mot Invalide !"), TITRE_ERREUR, Icone::Aucune);
        occupe_ = false;
        vue_.ligne_finie();
        return;
    }
    if (regles_.statistiques)
        compter_ligne_proposee(statistiques_);
    const int n = regles_.longueur;
    vue_.ligne_acceptee(etat_.essai, textes, mot_devine(textes.join(QString()), etat_.mot_cherche));
    const QString proposition = devoiler(textes, sons_actifs(etat_.sons_off));

    if (!regles_.refus_sans_cout && vue_.verifier_les_mots() && !est_un_mot(proposition)) {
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
        ligne_suivante();
    }
    etat_.lettres_vues = QString(n, QLatin1Char('*'));
    occupe_ = false;
    vue_.ligne_finie();
}

void Deroulement::reprendre(const QList<QStringList>& lignes, bool finies)
{
    if (occupe_ || fini_)
        return;
    const int n = regles_.longueur;
    for (qsizetype k = 0; k < lignes.size() && etat_.essai < n; ++k) {
        const QString proposition = devoiler(lignes[k], false);
        etat_.lettres_vues = QString(n, QLatin1Char('*'));
        const bool derniere = finies && k == lignes.size() - 1;
        if (mot_devine(proposition, etat_.mot_cherche) || etat_.essai == n - 1 || derniere) {
            dernier_trouve_ = mot_devine(proposition, etat_.mot_cherche);
            lignes_du_dernier_ = etat_.essai + 1;
            etat_.essai = 0;
            fini_ = true;
            break;
        }
        ligne_suivante();
    }
    vue_.montrer_grille();
    vue_.ligne_finie();
}

QString Deroulement::devoiler(const QStringList& textes, bool sons)
{
    const int n = regles_.longueur;
    const int r = etat_.essai;
    // Each square reaches the screen before its sound; without sounds the row is drawn without
    // a pause, so one repaint at its end shows the same.
    auto montrer_avant_son = [this, sons] {
        if (sons)
            vue_.montrer_grille();
    };
    vue_.debut_de_ligne(r);
    LigneDevoilee ligne;
    // The exact marks need the whole row; the classic ones are decided column by column.
    QStringList cases;
    for (int i = 0; i < n; ++i)
        cases << textes.value(i);
    const QList<Marque> exactes = marquage() == Marquage::Exacte
        ? marquer_proposition(etat_.mot_cherche, cases, Marquage::Exacte)
        : QList<Marque>();

    for (int i = 0; i < n; ++i) {
        const QString s = cases[i];
        vue_.dessiner(s, i, r, COULEUR_NEUTRE);
        montrer_avant_son();
        const Marque marque = exactes.isEmpty()
            ? marquer_colonne(etat_.mot_cherche, etat_.lettres_vues, i, s)
            : exactes[i];
        ligne.textes << s;
        ligne.marques << marque;
        // A marked square shows its mark before its own sound; an unmarked one has the empty
        // square's sound.
        const bool rouge = marque == Marque::Rouge;
        if (marque != Marque::Aucune) {
            vue_.dessiner(s, i, r, rouge ? COULEUR_ROUGE : COULEUR_JAUNE);
            montrer_avant_son();
        }
        if (sons)
            jouer(marque == Marque::Aucune ? etat_.son_vide
                    : rouge                ? etat_.son_rouge
                                           : etat_.son_jaune);
    }
    vue_.montrer_grille();
    const QString proposition = ligne.textes.join(QString());
    lignes_.append(ligne);
    vue_.ligne_devoilee(r, lignes_.last(), mot_devine(proposition, etat_.mot_cherche));
    return proposition;
}

void Deroulement::ligne_suivante()
{
    ++etat_.essai;
    if (!fini_) {
        vue_.dessiner(etat_.mot_cherche.left(1), 0, etat_.essai, COULEUR_NEUTRE);
        vue_.montrer_grille();
    }
}

void Deroulement::mot_trouve()
{
    dernier_trouve_ = true;
    lignes_du_dernier_ = etat_.essai + 1;
    pause(2, SON_TROUVE);
    ++etat_.nb_trouves;
    vue_.compteurs_changes();
    vue_.montrer_tout();
    // The pause above is part of the word's time; what follows is not. The deduction makes up
    // for the sounds of the rows before, so it goes with the sounds that were played.
    if (regles_.temps_compte) {
        etat_.temps = temps_apres_mot(etat_.temps, etat_.t_debut, services_.horloge.maintenant(),
            etat_.essai, sons_actifs(etat_.sons_off));
        vue_.compteurs_changes();
    }
    // Saved after the word's time was taken, before the next word's starts.
    if (regles_.statistiques)
        noter_mot_trouve(etat_, statistiques_, etat_.essai + 1, services_.boites);
    const bool derniere = etat_.nb_trouves == regles_.mots_a_trouver;
    if (!tirer_mot_suivant(derniere))
        return;
    ++etat_.nb_proposes;
    vue_.compteurs_changes();
    if (derniere) {
        finir();
        return;
    }
    vue_.initialiser_grille();
    etat_.t_debut = static_cast<qint32>(std::lround(services_.horloge.maintenant()));
    debut_du_mot();
}

void Deroulement::mot_perdu()
{
    dernier_trouve_ = false;
    lignes_du_dernier_ = regles_.longueur;
    if (regles_.statistiques)
        noter_mot_perdu(etat_, statistiques_, services_.boites);
    pause(1, SON_PERDU);
    const int n = regles_.longueur;
    for (int c = 0; c < n; ++c)
        vue_.dessiner(etat_.mot_cherche.mid(c, 1), c, n - 1, COULEUR_VERTE);
    vue_.solution_montree();
    pause(2);
    // The lost word's time is dropped: the draw starts the next word's.
    if (!tirer_mot_suivant(regles_.perdu_finit))
        return;
    if (regles_.perdu_finit) {
        finir();
        return;
    }
    vue_.initialiser_grille();
    ++etat_.nb_proposes;
    vue_.compteurs_changes();
    debut_du_mot();
}

void Deroulement::debut_du_mot()
{
    lignes_.clear();
    vue_.dessiner(etat_.mot_cherche.left(1), 0, 0, COULEUR_NEUTRE);
    if (regles_.quatrieme_lettre)
        vue_.dessiner(etat_.mot_cherche.mid(3, 1), 3, 0, COULEUR_NEUTRE);
    vue_.montrer_grille();
    vue_.mot_commence();
}

// A game that has just ended goes to its end even when the list can no longer give a word (its
// message shown): the score counts more than a word that will never be played.
bool Deroulement::tirer_mot_suivant(bool derniere)
{
    if (!derniere)
        return tirer_mot();
    regles_.tirer();
    return true;
}

bool Deroulement::tirer_mot()
{
    if (regles_.tirer())
        return true;
    // The list holds no word or cannot be read: its message was shown.
    if (commencee_)
        vue_.plus_de_mot();
    return false;
}

void Deroulement::pause(qint16 secondes, const QString& son)
{
    vue_.avant_pause();
    // The sound is part of the pause: a longer one (a player's own) ends with it.
    const double debut = services_.horloge.maintenant();
    if (!son.isEmpty() && sons_actifs(etat_.sons_off))
        services_.son.jouer_au_plus(son, secondes);
    attendre(services_.horloge, secondes, debut);
}

// Played to its end; a file that cannot be played gives the player's default sound.
void Deroulement::jouer(const QString& son)
{
    services_.son.jouer(son);
}

void Deroulement::finir()
{
    fini_ = true;
    vue_.partie_finie();
}

void Deroulement::quitter()
{
    noter_partie_quittee();
    fini_ = true;
}

// A game left in the middle of a word ends its series; an ended game was counted already.
void Deroulement::noter_partie_quittee()
{
    if (regles_.statistiques && commencee_ && !fini_)
        ::noter_partie_quittee(etat_, statistiques_, services_.boites);
}
