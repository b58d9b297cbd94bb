// SPDX-License-Identifier: GPL-3.0-or-later
// Modal message and text-input boxes.
#pragma once

#include <QList>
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

// Messages shown when it goes, not at once: a save's failure is told once the folder's lock is
// let go (declared before the lock), since a box waits for the player and every other copy of
// the game would wait for the lock with it.
class MessagesApres : public Boites
{
public:
    explicit MessagesApres(Boites& boites)
        : boites_(boites)
    { }
    ~MessagesApres() override
    {
        for (const Retenu& m : retenus_)
            m.en_lignes ? boites_.message_en_lignes(m.texte, m.titre, m.icone)
                        : boites_.message(m.texte, m.titre, m.icone);
    }
    MessagesApres(const MessagesApres&) = delete;
    MessagesApres& operator=(const MessagesApres&) = delete;

    void message(const QString& texte, const QString& titre, Icone icone) override
    {
        retenus_.append({ texte, titre, icone, false });
    }
    void message_en_lignes(const QString& texte, const QString& titre, Icone icone) override
    {
        retenus_.append({ texte, titre, icone, true });
    }
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override
    {
        return boites_.saisie(invite, titre, defaut);
    }
    QString saisie_limitee(const QString& invite, const QString& titre, const QString& defaut,
        qsizetype longueur_max) override
    {
        return boites_.saisie_limitee(invite, titre, defaut, longueur_max);
    }
    bool question(const QString& texte, const QString& titre) override
    {
        return boites_.question(texte, titre);
    }

private:
    struct Retenu
    {
        QString texte;
        QString titre;
        Icone icone;
        bool en_lignes;
    };
    Boites& boites_;
    QList<Retenu> retenus_;
};
