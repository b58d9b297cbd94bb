// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says without being asked: a row's result, a word found or lost, a score.
#pragma once

#include <QString>

class QWidget;

class Annonces
{
public:
    virtual ~Annonces() = default;
    // Says `texte` once, from `fenetre`, the window the player is in: a reader cuts its speech
    // when the active window changes, so it is said from the window that stays.
    virtual void annoncer(QWidget* fenetre, const QString& texte) = 0;
};

// For a program or a test that tells nothing: its windows are not read aloud.
class AnnoncesMuettes : public Annonces
{
public:
    void annoncer(QWidget*, const QString&) override { }
};

inline Annonces& annonces_muettes()
{
    static AnnoncesMuettes muettes;
    return muettes;
}
