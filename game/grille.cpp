// SPDX-License-Identifier: GPL-3.0-or-later
// The grid: its squares drawn on the surface, their letters placed, and their accessible rows.
#include "game/grille.h"

#include "commun/etat.h"
#include "game/regles_jeu.h"
#include "platform/surface_dessin.h"
#include "settings/form4.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace {

// Space left inside a square for its letter's ink: two pixels from each border line.
constexpr int PLACE_LETTRE = 25;
// The capital height of the layout's letters: 30 points of "courier new" at 96 dots per inch.
constexpr int HAUTEUR_CAPITALE = 23;

// The letters of the grid: the largest "courier new" whose capitals are no taller than the
// layout's. Liberation Mono, which stands for it here, has taller capitals at the same size.
QFont police_de_grille()
{
    QFont police(QStringLiteral("Courier New"));
    police.setStyleHint(QFont::TypeWriter);
    int pixels = 40;
    police.setPixelSize(pixels);
    while (pixels > 8
        && QFontMetrics(police).tightBoundingRect(QStringLiteral("H")).height() > HAUTEUR_CAPITALE)
        police.setPixelSize(--pixels);
    return police;
}

QString cases_vides(int n)
{
    return n == 1 ? QStringLiteral("Case vide.") : QStringLiteral("%1 cases vides.").arg(n);
}

} // namespace

Grille::Grille(const Etat& etat, SurfaceDessin* surface)
    : QWidget(surface)
    , etat_(etat)
    , surface_(surface)
    , police_(police_de_grille())
{
    setObjectName(QStringLiteral("grille"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Grille"));
}

void Grille::preparer(int longueur)
{
    longueur_ = longueur;
    setGeometry(MARGE_X, MARGE_Y, longueur * TAILLE_CASE + 1, longueur * TAILLE_CASE + 1);
    cases_ = QList<Case>(longueur * longueur);
    devoilees_ = QList<bool>(longueur, false);
}

void Grille::dessiner_case(const QString& lettre, int x, int y, qint16 couleur)
{
    // Corners (x, y) and (x + 30, y + 30) both included: squares 30 pixels apart share a border.
    const QRect carre(x, y, 31, 31);
    surface_->remplir(carre,
        couleur_qt(couleur_de_code(couleur, etat_.couleur_fond_texte, etat_.contraste_eleve)));
    surface_->encadrer(carre, Qt::black);
    if (!lettre.trimmed().isEmpty())
        surface_->ecrire_au_milieu(carre, lettre, police_pour(lettre), encre_);
    if (etat_.contraste_eleve)
        dessiner_formes(x, y, couleur);

    const int i = (x - MARGE_X) / TAILLE_CASE;
    const int r = (y - MARGE_Y) / TAILLE_CASE;
    if (x < MARGE_X || y < MARGE_Y || i >= longueur_ || r >= longueur_)
        return;
    Case& c = cases_[r * longueur_ + i];
    // A row being revealed is told once, when it is (ligne_devoilee): each of its squares drawn
    // twice would cost a reader ten events to look at while the row's sounds play.
    const bool dite = devoilees_[r];
    const QString avant = dite ? texte_ligne(r) : QString();
    c = { lettre.trimmed(), couleur };
    if (dite && texte_ligne(r) != avant)
        partie_changee(this, r);
}

void Grille::vider()
{
    std::fill(devoilees_.begin(), devoilees_.end(), false);
    for (int i = 0; i < longueur_; ++i)
        for (int r = 0; r < longueur_; ++r)
            dessiner_case(QStringLiteral(" "), MARGE_X + i * TAILLE_CASE, MARGE_Y + r * TAILLE_CASE,
                COULEUR_NEUTRE);
}

void Grille::ligne_devoilee(int r)
{
    if (r < 0 || r >= longueur_)
        return;
    devoilees_[r] = true;
    partie_changee(this, r);
}

// The layout put a capital of "courier new" at (x + 4, y - 7), which centres it in its square:
// the surface centres its ink, at the layout's capital height, smaller when it would not fit (an
// accent, a cedilla, the tail of a Q, two characters).
const QFont& Grille::police_pour(const QString& texte)
{
    if (const auto trouve = polices_.constFind(texte); trouve != polices_.cend())
        return *trouve;
    if (polices_.size() > 256)
        polices_.clear();
    QFont police = police_;
    QRect encre = QFontMetrics(police).tightBoundingRect(texte);
    while (
        police.pixelSize() > 6 && (encre.width() > PLACE_LETTRE || encre.height() > PLACE_LETTRE)) {
        const double k = std::min(double(PLACE_LETTRE) / std::max(1, encre.width()),
            double(PLACE_LETTRE) / std::max(1, encre.height()));
        police.setPixelSize(
            std::max(6, std::min(police.pixelSize() - 1, int(std::floor(police.pixelSize() * k)))));
        encre = QFontMetrics(police).tightBoundingRect(texte);
    }
    return *polices_.insert(texte, police);
}

void Grille::dessiner_formes(int x, int y, qint16 couleur)
{
    const Marque marque = couleur == COULEUR_ROUGE ? Marque::Rouge
        : couleur == COULEUR_JAUNE                 ? Marque::Jaune
                                                   : Marque::Aucune;
    const auto formes = formes_de_marque(marque, 31);
    for (const QRect& forme : formes)
        surface_->remplir(forme.translated(x, y), couleur_qt(RGB_ENCRE_CONTRASTE));
}

QString Grille::texte_ligne(int r) const
{
    if (r < 0 || r >= longueur_)
        return {};
    QStringList mots { QStringLiteral("Ligne %1.").arg(r + 1) };
    const auto debut = cases_.cbegin() + r * longueur_;
    const QList<Case> ligne(debut, debut + longueur_);
    if (std::all_of(ligne.cbegin(), ligne.cend(),
            [](const Case& c) { return c.couleur == COULEUR_VERTE && !c.lettre.isEmpty(); })) {
        QStringList lettres;
        for (const Case& c : ligne)
            lettres << c.lettre;
        return mots.join(QLatin1Char(' ')) + QStringLiteral(" Solution : ")
            + lettres.join(QLatin1Char(' ')) + QLatin1Char('.');
    }
    int vides = 0;
    for (const Case& c : ligne) {
        if (c.lettre.isEmpty()) {
            ++vides;
            continue;
        }
        if (vides > 0)
            mots << cases_vides(std::exchange(vides, 0));
        QString sens;
        switch (c.couleur) {
        case COULEUR_ROUGE:
            sens = QStringLiteral("Lettre bien placée.");
            break;
        case COULEUR_JAUNE:
            sens = QStringLiteral("Lettre présente dans le mot.");
            break;
        case COULEUR_VERTE:
            sens = QStringLiteral("lettre de la solution.");
            break;
        default:
            sens = devoilees_[r] ? QStringLiteral("Lettre n'appartenant pas au mot cherché.")
                                 : QStringLiteral("lettre donnée.");
        }
        mots << c.lettre + QStringLiteral(", ") + sens;
    }
    if (vides == longueur_)
        mots << QStringLiteral("Vide.");
    else if (vides > 0)
        mots << cases_vides(vides);
    return mots.join(QLatin1Char(' '));
}

QList<PartiesAccessibles::Partie> Grille::parties() const
{
    QList<Partie> lignes;
    for (int r = 0; r < longueur_; ++r)
        lignes.append({ texte_ligne(r), {},
            QRect(0, r * TAILLE_CASE, longueur_ * TAILLE_CASE + 1, TAILLE_CASE + 1),
            QAccessible::ListItem, false });
    return lignes;
}
