// SPDX-License-Identifier: GPL-3.0-or-later
// What the two end-of-game score windows share: the picture, the records, "&Menu" and the way out.
#pragma once

#include "commun/etat.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <initializer_list>

struct Services;
class QLabel;
class QPushButton;

// The ground of the record rows, a grey dark enough for their green; and the red of the figures,
// dark enough to read on the light picture.
inline const QColor FOND_DES_RECORDS(72, 72, 72);
inline const QColor ROUGE_DES_CHIFFRES(176, 0, 0);

// Shrinks the labels' font, together, until every text fits its width (a long name, a large
// desktop font).
void tenir_dans_la_largeur(std::initializer_list<QLabel*> etiquettes, double taille_min = 6.5);

class FenetreScore : public QWidget
{
    Q_OBJECT

public:
    QLabel* Label16; // "Records :"
    std::array<QLabel*, 3> Label14; // points of ranks 1 to 3
    std::array<QLabel*, 3> Label15; // names of ranks 1 to 3
    QPushButton* Command1; // "&Menu"

protected:
    // `jeu` is the game window left behind, `menu` the main window shown again on leaving.
    FenetreScore(Etat& etat, Services& services, QWidget* jeu, QWidget* menu, const char* nom);

    // Shows the window, then enters the score, asking the name over the window when it is a
    // record; shows the table as it then is, and rewrites the file if it changed. A screen
    // reader is told the game's last row, and the score with its rank when it is a record.
    void inscrire(
        TableRecords& table, qint64 score, const QString& derniere_ligne, const QString& score_dit);
    // The caption reads with its figure: a reader says the longer texts of a window that opens.
    static void lire_avec_le_chiffre(QLabel* legende, QLabel* chiffre);
    // The window's own figures, each after its caption, then the records and "&Menu".
    void ordonner_pour_la_lecture(std::initializer_list<QWidget*> avant);
    void closeEvent(QCloseEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

    Etat& etat_;
    Services& services_;

private:
    void montrer_avant_de_demander();

    QPointer<QWidget> jeu_;
    QPointer<QWidget> menu_;
    QPixmap fond_;
};
