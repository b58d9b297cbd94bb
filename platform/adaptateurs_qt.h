// SPDX-License-Identifier: GPL-3.0-or-later
// The real platform services, on Qt.
#pragma once

#include "platform/services.h"

#include <QPointer>
#include <QRect>
#include <functional>

class QAction;
class QMenu;
class QTextBrowser;
class QWidget;

class HorlogeQt : public Horloge
{
public:
    double maintenant() override;
    void patienter(double secondes) override;
};

class BoitesQt : public Boites
{
public:
    void message(const QString& texte, const QString& titre, Icone icone) override;
    void message_en_lignes(const QString& texte, const QString& titre, Icone icone) override;
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override;
    QString saisie_limitee(const QString& invite, const QString& titre, const QString& defaut,
        qsizetype longueur_max) override;
    bool question(const QString& texte, const QString& titre) override;
};

class CurseurQt : public Curseur
{
public:
    void sablier() override;
    void normal() override;
};

// The help in a window of its own: a read-only text that takes the focus, whose links Tab
// reaches and Enter follows, and that a screen reader reads. The file and every image or page
// it names are read as the game reads its files (regular files only, to a bound): a help that
// is not a regular file, or is far too large, is told in an "Erreur !" box.
class AideQt : public Aide
{
public:
    AideQt();
    explicit AideQt(Boites& boites);
    void ouvrir(const QString& fichier, QWidget* proprietaire) override;

private:
    BoitesQt boites_qt_;
    Boites& boites_;
    QPointer<QTextBrowser> visionneuse_;
};

// The largest help file shown: far more than the game's, little enough to be laid out at once.
inline constexpr qint64 TAILLE_AIDE_MAX = 1024 * 1024;
// The largest image or page the help may name.
inline constexpr qint64 TAILLE_IMAGE_AIDE_MAX = 4 * 1024 * 1024;
QString message_aide_pas_un_fichier(const QString& fichier);
QString message_aide_trop_grande(const QString& fichier);
QString message_aide_illisible(const QString& fichier);

class EvenementsQt : public Evenements
{
public:
    void traiter() override;
};

class SortieQt : public Sortie
{
public:
    void terminer() override;
};

// Centres a window and its frame on its screen, as every window of the game does when it loads;
// one not shown yet is centred as it is shown, at the size it then has.
void centrer(QWidget* fenetre);

// Escape does what the window's way out does ("Annuler", "&Menu", or simply closing it).
void sortir_par_echap(QWidget* fenetre, std::function<void()> sortie);

// The windows' layouts are drawn in twips, 15 to a pixel.
inline QRect twips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(gauche / 15, haut / 15, largeur / 15, hauteur / 15);
}

// Menus named as the game names them, so that tests and the game's code find them by name.
QAction* nommer_menu(QMenu* menu, const char* nom);
QAction* element_de_menu(QMenu* menu, const QString& texte, const char* nom);
