// SPDX-License-Identifier: GPL-3.0-or-later
// The two frames of option buttons that choose a length and a mode, shared by the best-scores
// and the statistics windows.
#pragma once

#include <functional>

class QGroupBox;
class QObject;
class QHBoxLayout;
class QRadioButton;
class QWidget;

struct ChoixDePage
{
    QGroupBox* Cadre1; // "Nombre de lettres"
    QRadioButton* Option1; // 5, 6, 7
    QRadioButton* Option2;
    QRadioButton* Option3;
    QGroupBox* Cadre2; // "Type de Jeu"
    QRadioButton* Option4; // "Le plus rapide", "Le sans faute"
    QRadioButton* Option5;
    QHBoxLayout* disposition; // both frames side by side, for the window's own layout

    int longueur() const;
    bool sans_faute() const;
    // Calls `afficher` whenever another button gets checked: by a click, a key, or the toggle a
    // screen reader asks for.
    void quand_changee(QObject* contexte, const std::function<void()>& afficher) const;
};

// Nothing is checked yet: each window picks its first page.
ChoixDePage creer_choix_de_page(QWidget* parent);
