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
// derive from: their init() calls monter(), their cleanup() demonter(). No slot here, so that
// Qt Test runs only the derived class's.
class TestDuJeu : public QObject
{
protected:
    std::unique_ptr<QTemporaryDir> dossier_;
    std::unique_ptr<FauxServices> faux_;
    std::unique_ptr<Etat> etat_;
    std::unique_ptr<QWidget> menu_; // the main window that a game hides and shows again
    QPointer<Jeu> jeu_;
    Listes listes_;

    // A new play folder holding `listes`, new fakes with the clock at 1000 s, a new state with
    // the default sound files, and the menu window on screen.
    void monter(const Listes& listes)
    {
        QVERIFY(entrer_dans_un_dossier_neuf(dossier_));
        faux_ = std::make_unique<FauxServices>();
        faux_->horloge.t = 1000.0;
        nouvel_etat();
        menu_ = std::make_unique<QWidget>();
        menu_->show();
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

    // A word of the list of the game's length that is not the hidden one.
    QString autre_mot() const
    {
        const QStringList mots
            = listes_.count(etat_->nb_lettres) ? listes_.at(etat_->nb_lettres) : QStringList();
        for (const QString& mot : mots)
            if (mot != etat_->mot_cherche)
                return mot;
        return QString(etat_->nb_lettres, QLatin1Char('Z'));
    }

    // Plays wrong rows until row `ligne` (from 0) is the one to type.
    void aller_a_la_ligne(int ligne)
    {
        for (int r = etat_->essai; r < ligne; ++r)
            taper(autre_mot());
    }
};
