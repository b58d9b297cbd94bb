// SPDX-License-Identifier: GPL-3.0-or-later
// The word list editor: the list box is the only copy of the edited list until "Sauver...".
#include "words/editeur_listes.h"

#include "commun/etat.h"
#include "commun/texte.h"
#include "platform/adaptateurs_qt.h"
#include "platform/services.h"
#include "shell/form3.h"
#include "words/mots.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

EditeurListes::EditeurListes(Etat& etat, Services& services, Form3& form3)
    : etat_(etat)
    , services_(services)
    , form3_(form3)
{
    QWidget* zone = form3.zone();
    List1 = new QListWidget(zone);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips(360, 120, 2055, 1785));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    // Every entry is one line of the same font: without this, showing 100,000 words would
    // measure each of them before the first paint.
    List1->setUniformItemSizes(true);
    List1->hide();

    auto bouton = [zone](const QString& texte, const char* nom, QRect place) {
        auto* b = new QPushButton(texte, zone);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(place);
        b->hide();
        return b;
    };
    Command5 = bouton(QStringLiteral("Ajouter"), "Command5", twips(2760, 120, 1215, 375));
    Command4 = bouton(QStringLiteral("Retirer"), "Command4", twips(2760, 600, 1215, 375));
    Command3 = bouton(QStringLiteral("Sauver..."), "Command3", twips(2760, 1080, 1215, 375));
    Command6 = bouton(QStringLiteral("Annuler"), "Command6", twips(2760, 1560, 1215, 375));

    connect(form3.Mnu_ajout, &QAction::triggered, this, &EditeurListes::Mnu_ajout_Click);
    connect(form3.Mnu_nombre, &QAction::triggered, this, &EditeurListes::Mnu_nombre_Click);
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
    form3_.passer_en_edition(edition);
}

void EditeurListes::fermer()
{
    montrer(false);
    List1->clear();
    longueur_ = 0;
}

void EditeurListes::Mnu_ajout_Click()
{
    if (longueur_ != 0)
        return;
    const int L = form3_.longueur_cochee();
    {
        const Sablier sablier(services_.curseur);
        montrer(true);
        List1->hide(); // a list shown while it fills would repaint at every word
        etat_.nb_lettres = static_cast<qint16>(L);
        const auto mots = charger_liste(L, services_.evenements, services_.horloge);
        if (mots) {
            longueur_ = L;
            List1->addItems(*mots);
            List1->show();
            return;
        }
        montrer(false);
    }
    // An unreadable file is not edited: saving the empty list would replace what it holds.
    services_.boites.message(message_lecture_mots(L), TITRE_ERREUR, Icone::Exclamation);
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
        const QString mot = reponse.toUpper();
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
        List1->addItem(mot);
        List1->scrollToBottom();
        services_.boites.message(
            QStringLiteral("Mot ajouté !"), QStringLiteral("Terminé !"), Icone::Aucune);
        return;
    }
}

void EditeurListes::Command4_Click()
{
    const QList<QListWidgetItem*> choisis = List1->selectedItems();
    if (!choisis.isEmpty())
        delete List1->takeItem(List1->row(choisis.front()));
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
        QStringList mots;
        mots.reserve(List1->count());
        for (int i = 0; i < List1->count(); ++i)
            mots.append(List1->item(i)->text());
        ecriture = ecrire_liste(longueur_, mots);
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
    services_.boites.message(texte, QStringLiteral("Données"), Icone::Information);
}
