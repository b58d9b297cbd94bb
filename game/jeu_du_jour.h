// SPDX-License-Identifier: GPL-3.0-or-later
// JeuDuJour, le mot du jour: the game window with one word of the day, no time and no score,
// played once a day at each length; its result, the panel of the length's days, the time until
// the next word, and the result to share.
#pragma once

#include "game/jeu.h"

#include <QTimer>

class PanneauJour;
class QPushButton;

class JeuDuJour : public Jeu
{
    Q_OBJECT

public:
    // The word of today at `longueur`, from the sequence at `chemin_suite` (game/jour.h). With a
    // clock set before the last day played, that day, finished, shown as it ended. When there is
    // none to play or show (the sequence missing or damaged, a clock set before a day left in the
    // middle), the player is told and pret() is false.
    JeuDuJour(
        Etat& etat, Services& services, int longueur, const QString& chemin_suite, QWidget* menu);

    int numero() const { return jour_.numero; }
    // What "Copier le résultat" puts on the clipboard; empty until the day's word is over.
    QString resultat() const;

    QLabel* Titre; // "Mot du jour n° 26"
    QLabel* Resultat; // what the day gave, or how it is played
    QPushButton* Commande_copier; // "&Copier le résultat"
    QLabel* Avis; // why the last proposal was refused, until a key is typed again
    PanneauJour* Panneau; // shown once the day is over, right of the legend
    QLabel* Attente; // the panel's: the time until the next word

signals:
    // The panel's button, at midnight: the window has closed, the new word is to be opened.
    void mot_suivant_demande();

private:
    struct Jour
    {
        int numero = 0;
        int longueur = 5;
        QString mot; // empty: nothing to play
    };
    static Jour preparer(Etat& etat, Services& services, int longueur, const QString& chemin);
    JeuDuJour(Etat& etat, Services& services, const Jour& jour, QWidget* menu);

    void reprendre();
    // `avant`: what a reader hears before the result (the last row of a lost word).
    void montrer_fin(bool trouve, int lignes, const QString& avant);
    QString annonce_de_fin(bool trouve, int lignes) const;
    // Seconds until the next word; -1 once it has come, -2 while the clock is before the day.
    qint64 attente() const;
    QString annonce_d_attente() const;
    void afficher_attente();
    // The panel right of the legend, the window grown to hold it.
    void placer_panneau();
    void copier();
    QStringList propositions() const;

    void ligne_acceptee(int ligne, const QStringList& textes, bool trouve) override;
    void ligne_devoilee(int ligne, const LigneDevoilee& devoilee, bool trouve) override;
    void ligne_refusee(int ligne, Refus refus) override;
    void partie_finie() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void dire_les_compteurs() override;

    Etat& etat_jour_;
    Services& services_jour_;
    Jour jour_;
    bool reprise_ = false; // rows drawn again are not counted again
    // Rows of a day left in the middle drawn again whose phrase this window says; the game
    // window says the last one.
    int lignes_a_dire_ = 0;
    QString derniere_ligne_; // the phrase of the last row revealed, unless it found the word
    QTimer minuterie_;
    int largeur_sans_panneau_ = 0;
};
