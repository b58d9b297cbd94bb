// SPDX-License-Identifier: GPL-3.0-or-later
// Form2, the score of a game of "Le plus rapide".
#include "scores/form2.h"

#include "commun/texte.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "scores/records.h"

#include <QFrame>
#include <QLabel>

namespace {

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, const QRect& place,
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setGeometry(place);
    l->setAlignment(alignement);
    return l;
}

} // namespace

Form2::Form2(
    Etat& etat, Services& services, QWidget* jeu, QWidget* menu, const QString& derniere_ligne)
    : FenetreScore(etat, services, jeu, menu, "Form2")
{
    const Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;
    QFont grasse = font();
    grasse.setBold(true);
    QPalette rouge = palette();
    rouge.setColor(QPalette::WindowText, ROUGE_DES_CHIFFRES);

    // Rows of 28 pixels: caption, value, factor, and a line under each.
    Label1 = etiquette(
        this, "Label1", QStringLiteral("Nombre de mots Trouvés :"), { 14, 14, 162, 20 });
    Label2 = etiquette(this, "Label2", QStringLiteral("Temps de réflexion"), { 14, 42, 162, 20 });
    Label3 = etiquette(this, "Label3", QStringLiteral("Nombre d'erreurs "), { 14, 70, 162, 20 });
    Label4 = etiquette(this, "Label4", QString(), { 176, 14, 58, 20 }, droite);
    Label8 = etiquette(this, "Label8", QString(), { 176, 42, 58, 20 }, droite);
    Label9 = etiquette(this, "Label9", QString(), { 176, 70, 58, 20 }, droite);
    Label5 = etiquette(this, "Label5", QString(), { 242, 14, 50, 20 });
    Label6 = etiquette(this, "Label6", QStringLiteral("x 0.5"), { 242, 42, 50, 20 });
    Label7 = etiquette(this, "Label7", QString(), { 242, 70, 50, 20 });
    for (QLabel* valeur : { Label4, Label8, Label9 }) {
        valeur->setFont(grasse);
        valeur->setPalette(rouge);
    }
    for (int i = 0; i < 3; ++i) {
        auto* ligne = new QFrame(this);
        ligne->setObjectName(QStringLiteral("Ligne%1").arg(i + 1));
        ligne->setFrameShape(QFrame::HLine);
        ligne->setFrameShadow(QFrame::Sunken);
        ligne->setGeometry(14, 35 + 28 * i, 278, 3);
    }

    Label11 = etiquette(this, "Label11", QStringLiteral("Score Total :"), { 14, 104, 162, 26 });
    Label12 = etiquette(this, "Label12", QString(), { 168, 104, 66, 26 }, droite);
    Label13 = etiquette(this, "Label13", QStringLiteral("Points"), { 238, 104, 58, 26 });
    QFont totale = grasse;
    totale.setPointSizeF(totale.pointSizeF() * 1.2);
    for (QLabel* l : { Label11, Label12, Label13 })
        l->setFont(totale);
    // The design's yellow, in a shade that reads on the light picture, with no panel of its own.
    QPalette jaune = palette();
    jaune.setColor(
        QPalette::WindowText, nuance_lisible(QColor(255, 255, 0), QColor(192, 192, 192)));
    Label12->setPalette(jaune);

    const int L = etat_.nb_lettres;
    setWindowTitle(QStringLiteral("Scores ") + forme_imprimee(L) + QStringLiteral(" lettres"));
    centrer(this);

    const ScoreRapide s = score_rapide(L, etat_.nb_trouves, etat_.temps, etat_.nb_mots_a_trouver);
    Label4->setText(QString::number(s.points_mots));
    Label8->setText(QString::number(s.points_temps));
    Label9->setText(QString::number(s.points_erreurs));
    Label12->setText(QString::number(s.total));
    Label5->setText(QStringLiteral("x ") + QString::number(s.facteur));
    Label7->setText(QStringLiteral("x ") + QString::number(s.facteur));
    tenir_dans_la_largeur({ Label1, Label2, Label3 });
    tenir_dans_la_largeur({ Label4, Label8, Label9, Label5, Label6, Label7 });
    tenir_dans_la_largeur({ Label12, Label11, Label13 });

    ordonner_pour_la_lecture({ Label1, Label4, Label5, Label2, Label8, Label6, Label3, Label9,
        Label7, Label11, Label12, Label13 });
    // A reader says a window's longer texts when it opens, not its bare figures: each caption
    // carries its figure.
    lire_avec_le_chiffre(Label1, Label4);
    lire_avec_le_chiffre(Label2, Label8);
    lire_avec_le_chiffre(Label3, Label9);
    Label11->setAccessibleName(
        QStringLiteral("Score Total ") + Label12->text() + QStringLiteral(" points"));
    inscrire(table_records(etat_, false, L), s.total, derniere_ligne,
        QStringLiteral("Score total, %1 points.").arg(s.total));
}
