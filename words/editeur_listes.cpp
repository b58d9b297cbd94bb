// SPDX-License-Identifier: GPL-3.0-or-later
// The word list editor: the list box is the only copy of the edited list until "Sauver...".
#include "words/editeur_listes.h"

#include "commun/etat.h"
#include "commun/texte.h"
#include "platform/adaptateurs_qt.h"
#include "platform/services.h"
#include "words/accents.h"
#include "words/modele_mots.h"
#include "words/mots.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

EditeurListes::EditeurListes(Etat& etat, Services& services, PlaceEditeur place)
    : etat_(etat)
    , services_(services)
    , place_(std::move(place))
{
    QWidget* zone = place_.zone;
    // A model of bytes rather than a QListWidget, whose item a word costs some 200 bytes.
    modele_ = new ModeleMots(this);
    List1 = new QListView(zone);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips(360, 120, 2055, 1785));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line of the same font: without this, showing 100,000 words would
    // measure each of them before the first paint.
    List1->setUniformItemSizes(true);
    List1->setModel(modele_);
    List1->hide();

    auto bouton = [zone](const QString& texte, const char* nom, QRect place) {
        auto* b = new QPushButton(texte, zone);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(place);
        b->hide();
        return b;
    };
    // Access keys clear of the main window's menus (J, O, M, ?).
    Command5 = bouton(QStringLiteral("&Ajouter"), "Command5", twips(2760, 120, 1215, 375));
    Command4 = bouton(QStringLiteral("&Retirer"), "Command4", twips(2760, 600, 1215, 375));
    Command3 = bouton(QStringLiteral("&Sauver..."), "Command3", twips(2760, 1080, 1215, 375));
    Command6 = bouton(QStringLiteral("A&nnuler"), "Command6", twips(2760, 1560, 1215, 375));

    connect(place_.Mnu_ajout, &QAction::triggered, this, &EditeurListes::Mnu_ajout_Click);
    connect(place_.Mnu_nombre, &QAction::triggered, this, &EditeurListes::Mnu_nombre_Click);
    connect(Command5, &QPushButton::clicked, this, &EditeurListes::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &EditeurListes::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &EditeurListes::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &EditeurListes::Command6_Click);
}

void EditeurListes::montrer(bool edition)
{
    for (QWidget* w :
        std::initializer_list<QWidget*> { List1, Command5, Command4, Command3, Command6 })
        w->setVisible(edition);
    place_.passer_en_edition(edition);
}

void EditeurListes::fermer()
{
    montrer(false);
    modele_->vider();
    charge_.clear();
    longueur_ = 0;
}

void EditeurListes::Mnu_ajout_Click()
{
    if (longueur_ != 0)
        return;
    const int L = place_.longueur_cochee();
    QStringList retires;
    {
        const Sablier sablier(services_.curseur);
        montrer(true);
        List1->hide(); // a list shown while it fills would repaint at every word
        etat_.nb_lettres = static_cast<qint16>(L);
        auto mots = charger_liste_cp1252(L, services_.evenements, services_.horloge);
        if (mots) {
            // Left in the list, they would stop every save of it.
            retires = retirer_mots_non_stockables(L, *mots);
            longueur_ = L;
            // What the save compares the file with, to keep what another copy saved meanwhile.
            charge_ = *mots;
            modele_->remplir(L, std::move(*mots));
            List1->show();
        } else {
            montrer(false);
        }
    }
    if (longueur_ != 0) {
        if (!retires.isEmpty())
            services_.boites.message(
                message_mots_retires(L, retires), TITRE_ERREUR, Icone::Exclamation);
        return;
    }
    // An unreadable file is not edited: saving the empty list would replace what it holds.
    services_.boites.message(message_liste_illisible(L), TITRE_ERREUR, Icone::Exclamation);
}

void EditeurListes::Command5_Click()
{
    if (longueur_ == 0)
        return;
    for (;;) {
        const QString reponse = services_.boites.saisie(
            QStringLiteral("Entrez le mot que vous désirez ajouter au jeu..."),
            QStringLiteral("Ajout de Mot"), QString());
        if (reponse.isEmpty())
            return;
        // The game takes a typed Œ as O and E: a word holding one is stored as the player plays it.
        const QString mot = sans_ligatures(reponse.toUpper());
        if (nombre_de_caracteres(mot) != longueur_) {
            services_.boites.message(QStringLiteral("Votre mot doit comporter ")
                    + forme_imprimee(longueur_) + QStringLiteral(" lettres !"),
                TITRE_ERREUR, Icone::Aucune);
            continue;
        }
        // Refused now rather than at "Sauver...", where it would stop the whole save.
        if (const auto caractere = caractere_non_stockable(mot)) {
            services_.boites.message(QStringLiteral("Le mot « %1 » ne peut pas être ajouté : %2.")
                                         .arg(mot, raison_non_stockable(*caractere)),
                TITRE_ERREUR, Icone::Aucune);
            continue;
        }
        // The game does not tell ECRIT from ÉCRIT: a second one would only be drawn twice as often.
        if (const qsizetype deja = chercher_sans_accents(modele_->octets(), longueur_, mot);
            deja >= 0) {
            services_.boites.message(
                QStringLiteral("Le mot « %1 » est déjà dans la liste : « %2 ».\n"
                               "Les accents ne comptent pas dans le jeu.")
                    .arg(mot, modele_->mot(int(deja))),
                QStringLiteral("Ajout de Mot"), Icone::Aucune);
            return;
        }
        modele_->ajouter(mot); // a storable word of the right length always fits
        List1->scrollToBottom();
        services_.boites.message(
            QStringLiteral("Mot ajouté !"), QStringLiteral("Terminé !"), Icone::Aucune);
        return;
    }
}

void EditeurListes::Command4_Click()
{
    const QModelIndexList choisis = List1->selectionModel()->selectedIndexes();
    if (choisis.isEmpty())
        return;
    modele_->retirer(choisis.front().row());
    // The view would select the next word, which a second click would remove unasked.
    List1->selectionModel()->clear();
}

void EditeurListes::Command3_Click()
{
    if (longueur_ == 0)
        return;
    EcritureListe ecriture;
    {
        const Sablier sablier(services_.curseur);
        // The file of the length the list was loaded with, whatever the check mark says now:
        // words of one length never go into the file of another.
        etat_.nb_lettres = static_cast<qint16>(longueur_);
        ecriture = ecrire_liste_editee(
            longueur_, charge_, modele_->octets(), services_.evenements, services_.horloge);
        if (ecriture) {
            fermer();
            return;
        }
    }
    // The editor stays open with its list, so nothing typed is lost; the file is as it was.
    services_.boites.message(ecriture.message, TITRE_ERREUR, Icone::Exclamation);
}

void EditeurListes::Command6_Click()
{
    if (longueur_ == 0)
        return;
    const Sablier sablier(services_.curseur);
    fermer();
}

void EditeurListes::Mnu_nombre_Click()
{
    QString texte;
    for (int L = LONGUEUR_MIN; L <= LONGUEUR_MAX; ++L) {
        texte += QStringLiteral("Nombre de mots de %1 lettres disponibles : ").arg(L)
            + forme_imprimee(nombre_de_mots(nom_fichier_mots(L), L)) + QStringLiteral("\r\n");
    }
    services_.boites.message_en_lignes(texte, QStringLiteral("Données"), Icone::Information);
}
