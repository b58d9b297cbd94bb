// SPDX-License-Identifier: GPL-3.0-or-later
// Form5, the score of a game of "Le sans faute".
#include "scores/form5.h"

#include "platform/adaptateurs_qt.h"
#include "scores/records.h"

#include <QLabel>

Form5::Form5(
    Etat& etat, Services& services, QWidget* jeu, QWidget* menu, const QString& derniere_ligne)
    : FenetreScore(etat, services, jeu, menu, "Form5")
{
    QFont grasse = font();
    grasse.setBold(true);
    grasse.setPointSizeF(grasse.pointSizeF() * 1.2);

    Label1 = new QLabel(QStringLiteral("Nombre de mots Trouvés :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(14, 58, 200, 30);
    Label1->setFont(grasse);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(214, 52, 78, 40);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = grasse;
    grande.setPointSizeF(grasse.pointSizeF() * 1.8);
    Label4->setFont(grande);
    QPalette rouge = palette();
    rouge.setColor(QPalette::WindowText, ROUGE_DES_CHIFFRES);
    Label4->setPalette(rouge);

    centrer(this);
    Label4->setText(QString::number(etat_.nb_trouves));
    tenir_dans_la_largeur({ Label1 });
    tenir_dans_la_largeur({ Label4 });
    ordonner_pour_la_lecture({ Label1, Label4 });
    lire_avec_le_chiffre(Label1, Label4);
    inscrire(table_records(etat_, true, etat_.nb_lettres), etat_.nb_trouves, derniere_ligne,
        QStringLiteral("Score, %1 %2.")
            .arg(etat_.nb_trouves)
            .arg(etat_.nb_trouves > 1 ? QStringLiteral("mots trouvés")
                                      : QStringLiteral("mot trouvé")));
}
