// SPDX-License-Identifier: GPL-3.0-or-later
// The play folder of one test (a new temporary folder made the current one, with its word lists)
// and the fakes and state of a test that plays without widgets.
#pragma once

#include "commun/etat.h"
#include "platform/faux.h"
#include "words/mots.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

inline bool entrer_dans_un_dossier_neuf(std::unique_ptr<QTemporaryDir>& dossier)
{
    dossier = std::make_unique<QTemporaryDir>();
    return dossier->isValid() && QDir::setCurrent(dossier->path());
}

// For a folder that lives as long as the test program.
inline bool entrer_dans(const QTemporaryDir& dossier)
{
    return dossier.isValid() && QDir::setCurrent(dossier.path());
}

// The word lists of a test, by length; each replaces the list of its length in the current folder.
using Listes = std::map<int, QStringList>;
inline bool ecrire_listes(const Listes& listes)
{
    for (const auto& [L, mots] : listes)
        if (!ecrire_liste(L, mots))
            return false;
    return true;
}

// The fakes, a state and a play folder of its own, for the test classes of the rules and the
// flow to derive from: their init() calls monter(). No slot here, so that Qt Test runs only the
// derived class's.
class TestSurLesFaux : public QObject
{
protected:
    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;
    Listes listes_;

    // A new play folder holding `listes`, new fakes with the clock at 1000 s, a new state.
    void monter(const Listes& listes)
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        faux_ = std::make_unique<FauxServices>();
        faux_->horloge.t = 1000.0;
        nouvel_etat();
        listes_ = listes;
        QVERIFY(ecrire_listes(listes_));
    }

    // The state of a program just started, with the default sound files.
    void nouvel_etat()
    {
        etat_ = std::make_unique<Etat>();
        etat_->son_rouge = SON_ROUGE_DEFAUT;
        etat_->son_jaune = SON_JAUNE_DEFAUT;
        etat_->son_vide = SON_VIDE_DEFAUT;
    }

    // A word of the list of the current length that is not the hidden one.
    QString autre_mot() const
    {
        const QStringList mots
            = listes_.count(etat_->nb_lettres) ? listes_.at(etat_->nb_lettres) : QStringList();
        for (const QString& mot : mots)
            if (mot != etat_->mot_cherche)
                return mot;
        return QString(etat_->nb_lettres, QLatin1Char('Z'));
    }
};
