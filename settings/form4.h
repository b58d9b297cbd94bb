// SPDX-License-Identifier: GPL-3.0-or-later
// Form4, "Choix des Couleurs": a preview of the three game-screen colours, edited and saved.
#pragma once

#include "settings/configuration.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>

struct Services;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

// A colour as the game stores it: red + 256 x green + 65536 x blue.
constexpr qint32 rgb(int rouge, int vert, int bleu)
{
    return rouge + 256 * vert + 65536 * bleu;
}
// How a stored colour is drawn; a value outside the RGB range (a hand-edited file) is drawn as
// the platform's label background, as the first swatch would be.
QColor couleur_qt(qint32 couleur);

// Told when "&OK" has changed the colours in use: a running game window repaints on it.
class AvisCouleurs : public QObject
{
    Q_OBJECT

public:
    static AvisCouleurs& instance();

signals:
    void couleurs_changees();

private:
    using QObject::QObject;
};

// Told in the colour window when the text colour reads poorly on the others.
inline const QString AVIS_MAL_LU
    = QStringLiteral("Attention : le texte se lira mal sur ces couleurs.");

class Form4 : public QWidget
{
    Q_OBJECT

public:
    // The one colour window; created unseen, reading the file into its preview, when it does not
    // exist.
    static Form4& instance(Etat& etat, Services& services);
    // The window if it exists, without creating it.
    static Form4* existante();
    // Shows the one window (the main window's "&Couleurs").
    static void montrer(Etat& etat, Services& services);

    // The preview's colours: Frame1 background, Label2 background, Label2 text.
    Couleurs apercu() const { return apercu_; }

    QGroupBox* Frame1;
    QLabel* Label2;
    QLabel* Avis = nullptr; // AVIS_MAL_LU, shown while the text colour reads poorly
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    std::array<QLabel*, 16> Label1; // the swatches, 4 x 4, row by row; Tab, Space, Enter, arrows
    QLabel* Label3; // "Définir..", used from the keyboard as the swatches are
    std::array<QScrollBar*, 3> HScroll; // HScroll1 to HScroll3: red, green, blue
    std::array<QLabel*, 3> Label456; // Label4 to Label6: "R", "G", "B"
    std::array<QLineEdit*, 3> Text; // Text1 to Text3
    QPushButton* Command1; // "&OK"
    QPushButton* Command2; // "&Annuler"
    QPushButton* Command3; // "&Default"
    QPushButton* Command4; // "&Sauver"

    // The colour of a swatch.
    static qint32 couleur_nuancier(int index);

public slots:
    void Label1_Click(int index);
    void Label3_Click();
    void HScroll_Change(int n);
    void Text_Change(int n);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    Form4(Etat& etat, Services& services);
    void appliquer(qint32 couleur);
    void montrer_apercu();
    void activer_definition(bool actif);
    bool deplacer_dans_le_nuancier(QObject* objet, const QKeyEvent& touche);

    Etat& etat_;
    Services& services_;
    Couleurs apercu_;
};

// The colours of the colour window's preview, for the sound window's rewrite of the file.
Couleurs couleurs_de_l_apercu(Etat& etat, Services& services);
