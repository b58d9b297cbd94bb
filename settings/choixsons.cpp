// SPDX-License-Identifier: GPL-3.0-or-later
// choixsons, the sound window: assigns, tries and saves the sound of each kind of square.
#include "settings/choixsons.h"

#include "commun/etat.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/lecteur_attendu.h"
#include "platform/services.h"
#include "settings/form4.h"
#include "settings/sons.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

choixsons::choixsons(Etat& etat, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , etat_(etat)
    , services_(services)
{
    setObjectName(QStringLiteral("choixsons"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choix des sons"));
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    // The frame and its options are read on that grey whatever the desktop's colours.
    gris.setColor(QPalette::WindowText, Qt::black);
    setPalette(gris);
    setAutoFillBackground(true);

    Fichier1 = new QListWidget(this);
    Fichier1->setObjectName(QStringLiteral("Fichier1"));
    // The play folder as it is now; a file list box is not refreshed while its window is open.
    Fichier1->addItems(QDir::current().entryList(
        { QStringLiteral("*.son") }, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase));
    Fichier1->setMinimumSize(150, 180);

    Cadre1 = new QGroupBox(QStringLiteral("Sons"), this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    Option1 = new QRadioButton(Cadre1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Cadre1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(Cadre1);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option1->setChecked(true);
    auto* options = new QVBoxLayout(Cadre1);
    for (QRadioButton* option : { Option1, Option2, Option3 }) {
        options->addWidget(option);
        marque_lisible(option);
    }

    Commande3 = new QPushButton(QStringLiteral("&Attribuer"), this);
    Commande3->setObjectName(QStringLiteral("Commande3"));
    Commande1 = new QPushButton(QStringLiteral("&Test"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande2 = new QPushButton(QStringLiteral("&Ok"), this);
    Commande2->setObjectName(QStringLiteral("Commande2"));
    connect(Commande3, &QPushButton::clicked, this, &choixsons::Commande3_Click);
    connect(Commande1, &QPushButton::clicked, this, &choixsons::Commande1_Click);
    connect(Commande2, &QPushButton::clicked, this, &choixsons::Commande2_Click);
    connect(Fichier1, &QListWidget::itemDoubleClicked, this, &choixsons::Commande1_Click);
    sortir_par_echap(this, [this] { close(); });

    auto* droite = new QVBoxLayout;
    droite->addWidget(Cadre1);
    droite->addStretch();
    for (QPushButton* bouton : { Commande3, Commande1, Commande2 })
        droite->addWidget(bouton);
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(12, 12, 12, 12);
    disposition->setSpacing(12);
    disposition->addWidget(Fichier1);
    disposition->addLayout(droite);
    disposition->setSizeConstraint(QLayout::SetFixedSize);

    legender();
    reserver_largeur();
    adjustSize();
    centrer(this);
}

choixsons* choixsons::montrer(Etat& etat, Services& services, QWidget* parent)
{
    static QPointer<choixsons> ouverte;
    if (!ouverte)
        ouverte = new choixsons(etat, services, parent);
    montrer_devant(ouverte);
    return ouverte;
}

void choixsons::legender()
{
    Option1->setText(QStringLiteral("Case Rouge (") + etat_.son_rouge + QStringLiteral(")"));
    Option2->setText(QStringLiteral("Case Jaune (") + etat_.son_jaune + QStringLiteral(")"));
    Option3->setText(QStringLiteral("Case Vide (") + etat_.son_vide + QStringLiteral(")"));
}

// Wide enough for any file of the list in any caption: an assignment never widens the window.
void choixsons::reserver_largeur()
{
    QStringList noms { etat_.son_rouge, etat_.son_jaune, etat_.son_vide };
    for (int i = 0; i < Fichier1->count(); ++i)
        noms.append(Fichier1->item(i)->text());
    for (QRadioButton* option : { Option1, Option2, Option3 }) {
        const QString texte = option->text();
        const QString debut = texte.left(texte.indexOf(QLatin1Char('(')) + 1);
        int largeur = 0;
        for (const QString& nom : std::as_const(noms)) {
            option->setText(debut + nom + QLatin1Char(')'));
            largeur = std::max(largeur, option->sizeHint().width());
        }
        option->setText(texte);
        option->setMinimumWidth(largeur);
    }
}

QString choixsons::fichier_choisi() const
{
    const QList<QListWidgetItem*> choisis = Fichier1->selectedItems();
    return choisis.isEmpty() ? QString() : choisis.first()->text();
}

void choixsons::Commande1_Click()
{
    const QString fichier = fichier_choisi();
    if (!fichier.isEmpty())
        jouer_son(services_, fichier);
}

void choixsons::Commande3_Click()
{
    const QString fichier = fichier_choisi();
    if (fichier.isEmpty())
        return;
    if (Option1->isChecked())
        etat_.son_rouge = fichier;
    else if (Option2->isChecked())
        etat_.son_jaune = fichier;
    else if (Option3->isChecked())
        etat_.son_vide = fichier;
    legender();
}

void choixsons::Commande2_Click()
{
    // A failed write tells the player; the assignments stay in effect for this run.
    enregistrer_configuration(etat_, couleurs_a_ecrire(), services_.boites);
}

Couleurs choixsons::couleurs_a_ecrire()
{
    // The colour window's preview: created unseen when it does not exist, it then holds the
    // colours on file, so a sound change never writes colours applied but not saved.
    return couleurs_de_l_apercu(etat_, services_);
}
