// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player loaded when a game first needs it.
#include "platform/son_differe.h"

#include "platform/entrees_tenues.h"

#include <QLibrary>
#include <QtDebug>

SonDiffere::SonDiffere(QStringList modules)
    : modules_(std::move(modules))
{ }

// The player's code lives in the module, which stays loaded to the end: it is never unloaded.
SonDiffere::~SonDiffere() = default;

bool SonDiffere::charger()
{
    if (essaye_)
        return son_ != nullptr;
    essaye_ = true;
    QStringList erreurs;
    for (const QString& chemin : std::as_const(modules_)) {
        QLibrary module(chemin);
        using Fabrique = Son* (*)(void (*)());
        if (const auto creer = reinterpret_cast<Fabrique>(module.resolve("tirvane_creer_son"))) {
            // The keys typed while a sound plays are read as they come, and held.
            son_.reset(creer([] { traiter_en_tenant_les_entrees(); }));
            return true;
        }
        erreurs << module.errorString();
    }
    qWarning().noquote() << "Sons coupés : le module des sons ne se charge pas."
                         << erreurs.join(QStringLiteral(" ; "));
    return false;
}

void SonDiffere::jouer(const QString& fichier)
{
    if (charger())
        son_->jouer(fichier);
}

void SonDiffere::jouer_au_plus(const QString& fichier, double secondes)
{
    if (charger())
        son_->jouer_au_plus(fichier, secondes);
}

void SonDiffere::preparer()
{
    if (charger())
        son_->preparer();
}
