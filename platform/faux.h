// SPDX-License-Identifier: GPL-3.0-or-later
// Fakes of the platform services, so that tests run a whole game in milliseconds.
#pragma once

#include "platform/services.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

class FausseHorloge : public Horloge
{
public:
    double t = 0;
    std::function<void()> pendant_pause; // lets a test look at the screen while a wait blocks
    double maintenant() override { return std::fmod(t, 86400.0); }
    QDateTime date = QDateTime(QDate(2027, 1, 10), QTime(12, 0)); // a day a test chooses
    QDateTime instant() override { return date; }
    void patienter(double secondes) override
    {
        if (pendant_pause)
            pendant_pause();
        t += secondes;
    }
};

class FaussesBoites : public Boites
{
public:
    struct Message
    {
        QString texte;
        QString titre;
        Icone icone;
    };
    struct Question
    {
        QString invite;
        QString titre;
        QString defaut;
    };
    QList<Message> messages;
    QList<Question> questions;
    QStringList reponses; // answered in order; an empty list answers as a cancel
    QList<Message> questions_oui_non;
    QList<bool> oui; // answered in order; an empty list answers no
    std::function<void()> pendant_message; // lets a test look at the windows while one is open
    std::function<void()> pendant_saisie; // lets a test look at the screen while a name is asked
    QList<qsizetype> longueurs_max; // of each limited box, in order

    void message(const QString& texte, const QString& titre, Icone icone) override
    {
        messages.append({ texte, titre, icone });
        if (pendant_message)
            pendant_message();
    }
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override
    {
        questions.append({ invite, titre, defaut });
        if (pendant_saisie)
            pendant_saisie();
        return reponses.isEmpty() ? QString() : reponses.takeFirst();
    }
    // The limit is noted; the answer comes as written, so that a test can give a longer one
    // (as a box that did not stop the typing would).
    QString saisie_limitee(const QString& invite, const QString& titre, const QString& defaut,
        qsizetype longueur_max) override
    {
        longueurs_max.append(longueur_max);
        return saisie(invite, titre, defaut);
    }
    bool question(const QString& texte, const QString& titre) override
    {
        questions_oui_non.append({ texte, titre, Icone::Question });
        return !oui.isEmpty() && oui.takeFirst();
    }
};

class FauxCurseur : public Curseur
{
public:
    int profondeur = 0;
    int sabliers = 0;
    void sablier() override
    {
        ++profondeur;
        ++sabliers;
    }
    void normal() override { --profondeur; }
};

class FausseAide : public Aide
{
public:
    QStringList ouverts;
    void ouvrir(const QString& fichier, QWidget*) override { ouverts.append(fichier); }
};

class FauxEvenements : public Evenements
{
public:
    long long appels = 0;
    void traiter() override { ++appels; }
};

class FausseSortie : public Sortie
{
public:
    int appels = 0;
    void terminer() override { ++appels; }
};

// Records what is played; each sound lasts `duree` on the fake clock, as a real one would.
class FauxSon : public Son
{
public:
    explicit FauxSon(FausseHorloge& horloge)
        : horloge_(horloge)
    { }
    QStringList joues;
    int preparations = 0;
    double duree = 0.25;
    QHash<QString, double> durees; // of the files that do not last `duree`
    std::function<void(const QString&)> pendant_son; // lets a test look at the screen meanwhile
    void jouer(const QString& fichier) override
    {
        joues.append(fichier);
        if (pendant_son)
            pendant_son(fichier);
        horloge_.t += durees.value(fichier, duree);
    }
    void jouer_au_plus(const QString& fichier, double secondes) override
    {
        joues.append(fichier);
        if (pendant_son)
            pendant_son(fichier);
        horloge_.t += std::min(durees.value(fichier, duree), secondes);
    }
    void preparer() override { ++preparations; }

private:
    FausseHorloge& horloge_;
};

// What would have been said, in order, with the window it was said from.
class FaussesAnnonces : public Annonces
{
public:
    QStringList dites;
    QList<QWidget*> fenetres;
    void annoncer(QWidget* fenetre, const QString& texte) override
    {
        dites.append(texte);
        fenetres.append(fenetre);
    }
};

// All fakes together, with the services view that windows take.
struct FauxServices
{
    FausseHorloge horloge;
    FaussesBoites boites;
    FauxCurseur curseur;
    FausseAide aide;
    FauxEvenements evenements;
    FausseSortie sortie;
    FauxSon son { horloge };
    FaussesAnnonces annonces;
    Services services { horloge, boites, curseur, aide, evenements, sortie, son, annonces };
};
