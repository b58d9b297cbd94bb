// SPDX-License-Identifier: GPL-3.0-or-later
// The letter keyboard and the legend's high-contrast shapes.
#include "game/clavier_lettres.h"

#include "game/regles_jeu.h"
#include "settings/form4.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int COTE_TOUCHE = 31; // the size of a grid square
constexpr int ECART = 4;
constexpr int TOUCHES_PAR_RANGEE = 10;
// The erase key ends the last row, as wide as two letter keys, as on a keyboard.
constexpr int LARGEUR_EFFACEMENT = 2 * COTE_TOUCHE + ECART;
const QString SIGNE_EFFACEMENT = QStringLiteral("\u232B"); // ⌫

const QColor GRIS_ABSENT(80, 80, 80);
const QColor LETTRE_ABSENTE(215, 215, 215);

int largeur_rangee(int touches)
{
    return touches * COTE_TOUCHE + (touches - 1) * ECART;
}

Marque marque_de(EtatLettre etat)
{
    return etat == EtatLettre::Placee  ? Marque::Rouge
        : etat == EtatLettre::Presente ? Marque::Jaune
                                       : Marque::Aucune;
}

// The keys in the order a screen reader goes through them: row by row, as they are seen.
QString lettres_du_clavier()
{
    QString lettres;
    for (const QString& rangee : RANGEES_AZERTY)
        lettres += rangee;
    return lettres;
}

QString sens_de(EtatLettre etat)
{
    switch (etat) {
    case EtatLettre::Placee:
        return QStringLiteral("Lettre bien placée.");
    case EtatLettre::Presente:
        return QStringLiteral("Lettre présente dans le mot.");
    case EtatLettre::Absente:
        return QStringLiteral("Lettre n'appartenant pas au mot cherché.");
    case EtatLettre::Inconnue:
        break;
    }
    return QStringLiteral("pas encore proposée.");
}

} // namespace

ClavierLettres::ClavierLettres(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("clavier"));
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Clavier des lettres"));
    etat_.fill(EtatLettre::Inconnue);
    resize(sizeHint());
}

QSize ClavierLettres::sizeHint() const
{
    const int rangees = int(RANGEES_AZERTY.size());
    return { largeur_rangee(TOUCHES_PAR_RANGEE), rangees * COTE_TOUCHE + (rangees - 1) * ECART };
}

void ClavierLettres::montrer(const EtatClavier& etat, const Couleurs& couleurs)
{
    const QString lettres = lettres_du_clavier();
    for (int i = 0; i < lettres.size(); ++i)
        if (etat_de_lettre(etat, lettres[i]) != etat_de_lettre(etat_, lettres[i]))
            partie_changee(this, i);
    etat_ = etat;
    couleurs_ = couleurs;
    update();
}

QRect ClavierLettres::touche(QChar lettre) const
{
    const QChar majuscule = lettre.toUpper();
    for (int r = 0; r < RANGEES_AZERTY.size(); ++r) {
        const QString& rangee = RANGEES_AZERTY[r];
        const qsizetype i = rangee.indexOf(majuscule);
        if (i < 0 || majuscule.isNull())
            continue;
        // Each row centred, as on a keyboard.
        const int gauche = gauche_de_rangee(r);
        return { gauche + int(i) * (COTE_TOUCHE + ECART), r * (COTE_TOUCHE + ECART), COTE_TOUCHE,
            COTE_TOUCHE };
    }
    return {};
}

int ClavierLettres::gauche_de_rangee(int rangee) const
{
    int largeur = largeur_rangee(int(RANGEES_AZERTY[rangee].size()));
    if (rangee == RANGEES_AZERTY.size() - 1)
        largeur += ECART + LARGEUR_EFFACEMENT;
    return (width() - largeur) / 2;
}

QRect ClavierLettres::touche_effacement() const
{
    const int r = int(RANGEES_AZERTY.size()) - 1;
    const int n = int(RANGEES_AZERTY[r].size());
    return { gauche_de_rangee(r) + n * (COTE_TOUCHE + ECART), r * (COTE_TOUCHE + ECART),
        LARGEUR_EFFACEMENT, COTE_TOUCHE };
}

QColor ClavierLettres::fond(EtatLettre etat) const
{
    switch (etat) {
    case EtatLettre::Placee:
        return couleur_qt(couleur_de_code(COULEUR_ROUGE, 0, couleurs_.contraste_eleve));
    case EtatLettre::Presente:
        return couleur_qt(couleur_de_code(COULEUR_JAUNE, 0, couleurs_.contraste_eleve));
    case EtatLettre::Absente:
        return GRIS_ABSENT;
    case EtatLettre::Inconnue:
        break;
    }
    return couleurs_.inconnue;
}

void ClavierLettres::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    QFont police = font();
    police.setBold(true);
    police.setPixelSize(15);
    peintre.setFont(police);
    for (const QString& rangee : RANGEES_AZERTY) {
        for (QChar lettre : rangee) {
            const EtatLettre etat = etat_de_lettre(etat_, lettre);
            const QRect r = touche(lettre);
            // Drawn as the grid draws a square: fill, then a black outline on its outermost pixels.
            peintre.fillRect(r, fond(etat));
            peintre.setPen(Qt::black);
            peintre.drawRect(r.adjusted(0, 0, -1, -1));
            peintre.setPen(etat == EtatLettre::Absente ? LETTRE_ABSENTE : couleurs_.lettres);
            peintre.drawText(r, Qt::AlignCenter, QString(lettre));
            if (!couleurs_.contraste_eleve)
                continue;
            const auto formes = formes_de_marque(marque_de(etat), COTE_TOUCHE);
            for (const QRect& forme : formes)
                peintre.fillRect(forme.translated(r.topLeft()), couleur_qt(RGB_ENCRE_CONTRASTE));
        }
    }
    const QRect effacement = touche_effacement();
    peintre.fillRect(effacement, couleurs_.inconnue);
    peintre.setPen(Qt::black);
    peintre.drawRect(effacement.adjusted(0, 0, -1, -1));
    peintre.setPen(couleurs_.lettres);
    police.setPixelSize(18);
    peintre.setFont(police);
    peintre.drawText(effacement, Qt::AlignCenter, SIGNE_EFFACEMENT);
}

void ClavierLettres::mousePressEvent(QMouseEvent* evenement)
{
    if (evenement->button() != Qt::LeftButton)
        return;
    for (const QString& rangee : RANGEES_AZERTY) {
        for (QChar lettre : rangee) {
            if (touche(lettre).contains(evenement->position().toPoint())) {
                emit lettre_choisie(lettre);
                return;
            }
        }
    }
    if (touche_effacement().contains(evenement->position().toPoint()))
        emit effacement_choisi();
}

QList<PartiesAccessibles::Partie> ClavierLettres::parties() const
{
    QList<Partie> touches;
    const QString lettres = lettres_du_clavier();
    for (QChar lettre : lettres)
        touches.append(
            { QString(lettre) + QStringLiteral(", ") + sens_de(etat_de_lettre(etat_, lettre)), {},
                touche(lettre), QAccessible::PushButton, true });
    touches.append({ QStringLiteral("Effacer la dernière lettre"), {}, touche_effacement(),
        QAccessible::PushButton, true });
    return touches;
}

void ClavierLettres::activer_partie(int indice)
{
    const QString lettres = lettres_du_clavier();
    if (!isVisible() || indice < 0)
        return;
    if (indice < lettres.size())
        emit lettre_choisie(lettres[indice]);
    else if (indice == lettres.size())
        emit effacement_choisi();
}

FormeDeMarque::FormeDeMarque(Marque marque, QWidget* echantillon)
    : QWidget(echantillon)
    , marque_(marque)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(echantillon->rect());
}

void FormeDeMarque::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    const auto formes = formes_de_marque(marque_, width());
    for (const QRect& forme : formes)
        peintre.fillRect(forme, couleur_qt(RGB_ENCRE_CONTRASTE));
}
