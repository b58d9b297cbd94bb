// SPDX-License-Identifier: GPL-3.0-or-later
// What many tests set up, written once: a play folder of their own with the lists they give, a
// game window on the fakes driven to a given row, the squares of its grid, windows found or gone.
#pragma once

#include "commun/etat.h"
#include "game/jeu.h"
#include "game/regles_jeu.h"
#include "platform/faux.h"
#include "platform/surface_dessin.h"
#include "tests/dossier_de_test.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

// The windows closed since (deleted later) go now.
inline void jeter_les_fenetres_fermees()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The shown top-level window of that class, if any.
template <typename Fenetre> Fenetre* fenetre_visible()
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres)
        if (auto* w = qobject_cast<Fenetre*>(f); w && w->isVisible())
            return w;
    return nullptr;
}

// Types the text key by key where the focus of `fenetre` is, as a player does.
inline void taper(QWidget* fenetre, const QString& texte)
{
    for (QChar c : texte) {
        QWidget* cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
        if (c.unicode() < 128) {
            QTest::keyClicks(cible, QString(c));
            continue;
        }
        // QTest knows no key for a letter with an accent: the event a keyboard layout gives.
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cible, &appui);
    }
}

// The fill of square (i, r) of the game window's grid, inside its outline.
inline QColor fond_de_case(const Jeu* jeu, int i, int r)
{
    return jeu->surface()->image().pixelColor(
        MARGE_X + i * TAILLE_CASE + 1, MARGE_Y + r * TAILLE_CASE + 1);
}

// Pixels of the letter's colour in the middle of square (i, r), where every letter has ink.
inline int encre_de_case(const Jeu* jeu, int i, int r, const QColor& lettre = Qt::black)
{
    const QImage& image = jeu->surface()->image();
    int n = 0;
    for (int y = 3; y < 28; ++y)
        for (int x = 3; x < 28; ++x)
            n += image.pixelColor(MARGE_X + i * TAILLE_CASE + x, MARGE_Y + r * TAILLE_CASE + y)
                == lettre;
    return n;
}

// A game window on the fakes in a play folder of its own, for the test classes of a game to
// derive from: their init() calls monter(), their cleanup() demonter().
class TestDuJeu : public TestSurLesFaux
{
protected:
    std::unique_ptr<QWidget> menu_; // the main window that a game hides and shows again
    QPointer<Jeu> jeu_;

    // As TestSurLesFaux::monter, with the menu window on screen.
    void monter(const Listes& listes)
    {
        TestSurLesFaux::monter(listes);
        menu_ = std::make_unique<QWidget>();
        menu_->show();
    }

    // The game window goes before the services it holds.
    void demonter()
    {
        delete jeu_;
        menu_.reset();
    }

    // A game of `L` letters in `mode` ("" or "sans_faute"), on screen and active, as the menu
    // opens it; a window with no word to play is left unshown.
    Jeu* ouvrir(int L, const QString& mode = QString())
    {
        etat_->mode = mode;
        etat_->nb_mots_a_trouver = mode.isEmpty() ? 10 : -1;
        jeu_ = new Jeu(*etat_, faux_->services, L, menu_.get());
        if (!jeu_->pret())
            return jeu_;
        jeu_->show();
        menu_->hide();
        jeu_->activateWindow();
        if (!QTest::qWaitForWindowActive(jeu_))
            qWarning("fenêtre de jeu jamais active");
        return jeu_;
    }

    void taper(const QString& texte) { ::taper(jeu_, texte); }
    QWidget* focus() const { return jeu_->focusWidget(); }
    QColor fond(int i, int r) const { return fond_de_case(jeu_, i, r); }
    int encre(int i, int r, const QColor& lettre = Qt::black) const
    {
        return encre_de_case(jeu_, i, r, lettre);
    }

    // Plays wrong rows until row `ligne` (from 0) is the one to type.
    void aller_a_la_ligne(int ligne)
    {
        for (int r = etat_->essai; r < ligne; ++r)
            taper(autre_mot());
    }
};
