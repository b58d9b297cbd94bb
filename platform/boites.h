// SPDX-License-Identifier: GPL-3.0-or-later
// Modal message and text-input boxes.
#pragma once

#include <QString>

// The title of every box that reports a failure.
inline const QString TITRE_ERREUR = QStringLiteral("Erreur !");

enum class Icone { Aucune, Information, Exclamation, Question, Critique };

class Boites
{
public:
    virtual ~Boites() = default;
    virtual void message(const QString& texte, const QString& titre, Icone icone) = 0;
    // The same for lines that read as a table: each one stays whole on screen, never wrapped.
    virtual void message_en_lignes(const QString& texte, const QString& titre, Icone icone)
    {
        message(texte, titre, icone);
    }
    // The typed text; an empty text when the player cancels, as the game treats both alike.
    virtual QString saisie(const QString& invite, const QString& titre, const QString& defaut) = 0;
    // The same, the box taking no more than `longueur_max` characters as they are typed.
    virtual QString saisie_limitee(
        const QString& invite, const QString& titre, const QString& defaut, qsizetype longueur_max)
    {
        Q_UNUSED(longueur_max);
        return saisie(invite, titre, defaut);
    }
    // A question answered by "Oui" or "Non"; true for yes. Closing the box answers no.
    virtual bool question(const QString& texte, const QString& titre) = 0;
};
