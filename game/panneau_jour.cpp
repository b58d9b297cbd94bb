// SPDX-License-Identifier: GPL-3.0-or-later
// PanneauJour, the panel after the word of the day, and its chart of rows.
#include "game/panneau_jour.h"

#include "commun/etat.h"
#include "game/regles_jeu.h"
#include "platform/contraste.h"
#include "scores/resultats_jour.h"
#include "scores/statistiques.h"
#include "settings/form4.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int PAS_MIN = 18; // a bar and the gap below it, at the least
constexpr int ECART = 3;
constexpr int MARGE = 2;

// The days found in another row, in a grey that the screen's colour never hides.
QColor couleur_des_autres(const QColor& fond)
{
    return nuance_lisible(QColor(140, 140, 140), fond, 1.5);
}

// The red of a placed letter, as the grid shows it, or its orange in high contrast.
QColor couleur_du_jour(const Etat& etat)
{
    return couleur_qt(couleur_de_code(COULEUR_ROUGE, 0, etat.contraste_eleve));
}

QString lignes_en_mots(int n)
{
    return n > 1 ? QStringLiteral("%1 lignes").arg(n) : QStringLiteral("1 ligne");
}

QString jours_en_mots(qint64 n)
{
    return n > 1 ? QStringLiteral("%1 mots").arg(n) : QStringLiteral("%1 mot").arg(n);
}

} // namespace

GraphiqueJour::GraphiqueJour(Etat& etat, QWidget* parent)
    : QWidget(parent)
    , etat_(etat)
{
    setObjectName(QStringLiteral("Graphique"));
    setAccessibleName(QStringLiteral("Mots du jour trouvés à chaque ligne"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int GraphiqueJour::hauteur_de_barre() const
{
    // Room for a figure in bold, whatever the font's size.
    QFont grasse = font();
    grasse.setBold(true);
    return std::max(PAS_MIN - ECART, QFontMetrics(grasse).height() + 4);
}

QSize GraphiqueJour::sizeHint() const
{
    const int n = std::max<int>(1, int(barres_.size()));
    const int chiffre = QFontMetrics(font()).horizontalAdvance(QStringLiteral("7")) + 8;
    return { chiffre + 100, 2 * MARGE + n * (hauteur_de_barre() + ECART) - ECART };
}

void GraphiqueJour::montrer(const QList<qint64>& barres, int du_jour)
{
    const bool taille = barres.size() != barres_.size();
    for (int r = 0; r < std::min(barres.size(), barres_.size()); ++r)
        if (barres[r] != barres_[r] || (r == du_jour) != (r == du_jour_))
            partie_changee(this, r);
    barres_ = barres;
    du_jour_ = du_jour;
    if (taille)
        updateGeometry();
    update();
}

void GraphiqueJour::dessiner_les_chiffres(bool oui)
{
    chiffres_ = oui;
    repaint();
}

QRect GraphiqueJour::place_de_barre(int r) const
{
    const int chiffre = QFontMetrics(font()).horizontalAdvance(QStringLiteral("7")) + 8;
    const int h = hauteur_de_barre();
    const int x = MARGE + chiffre;
    const qint64 plus_grande
        = barres_.isEmpty() ? 0 : *std::max_element(barres_.begin(), barres_.end());
    const int place = width() - x - MARGE;
    QFont grasse = font();
    grasse.setBold(true);
    // The longest bar fills the place; every other keeps room for its figure.
    const int minimum = QFontMetrics(grasse).horizontalAdvance(QString::number(barres_[r])) + 10;
    const int longueur = std::max(minimum,
        int(double(place) * double(barres_[r]) / double(std::max<qint64>(1, plus_grande))));
    return { x, MARGE + r * (h + ECART), std::min(longueur, place), h };
}

QList<PartiesAccessibles::Partie> GraphiqueJour::parties() const
{
    QList<Partie> barres;
    for (int r = 0; r < barres_.size(); ++r) {
        QString nom = lignes_en_mots(r + 1) + QStringLiteral(" : ") + jours_en_mots(barres_[r]);
        if (r == du_jour_)
            nom += QStringLiteral(", dont celui d'aujourd'hui");
        const QRect barre = place_de_barre(r);
        barres.append({ nom, {}, QRect(0, barre.y(), width(), barre.height()),
            QAccessible::StaticText, false });
    }
    return barres;
}

void GraphiqueJour::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor fond = couleur_qt(etat_.couleur_ecran);
    p.fillRect(rect(), fond);
    QFont grasse = font();
    grasse.setBold(true);
    for (int r = 0; r < barres_.size(); ++r) {
        const QRect barre = place_de_barre(r);
        const bool jour = r == du_jour_;
        const QColor couleur = jour ? couleur_du_jour(etat_) : couleur_des_autres(fond);
        p.fillRect(barre, couleur);
        // The day's bar is also told by its frame, for who does not see the colours.
        p.setPen(QPen(Qt::black, jour ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(jour ? barre.adjusted(1, 1, -1, -1) : barre.adjusted(0, 0, -1, -1));
        if (!chiffres_)
            continue;
        p.setFont(font());
        p.setPen(encre_lisible(fond));
        p.drawText(QRect(MARGE, barre.y(), barre.x() - MARGE - 4, barre.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(r + 1));
        p.setFont(grasse);
        p.setPen(encre_lisible(couleur));
        p.drawText(barre.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter,
            QString::number(barres_[r]));
    }
}

PanneauJour::PanneauJour(Etat& etat, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panneau"));
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(6);

    QFont grasse = font();
    grasse.setBold(true);
    Titre = new QLabel(this);
    Titre->setObjectName(QStringLiteral("TitrePanneau"));
    Titre->setFont(grasse);
    Titre->setWordWrap(true);
    colonne->addWidget(Titre);

    // A large figure over its caption, as a player glances at them; the caption, read first,
    // carries its figure for a screen reader.
    QFont grand = grasse;
    grand.setPointSizeF(grand.pointSizeF() * 1.6);
    QFont petite = font();
    petite.setPointSizeF(petite.pointSizeF() * 0.9);
    auto* chiffres = new QGridLayout;
    chiffres->setHorizontalSpacing(8);
    chiffres->setVerticalSpacing(0);
    auto chiffre = [&](int rang, int place, const char* nom, const QString& legende) {
        auto* texte = new QLabel(legende, this);
        texte->setFont(petite);
        texte->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        texte->setWordWrap(true);
        auto* valeur = new QLabel(this);
        valeur->setObjectName(QLatin1String(nom));
        valeur->setFont(grand);
        valeur->setAlignment(Qt::AlignCenter);
        chiffres->addWidget(valeur, 2 * rang, place);
        chiffres->addWidget(texte, 2 * rang + 1, place);
        legendes_.append(texte);
        return valeur;
    };
    Jours = chiffre(0, 0, "Jours", QStringLiteral("Jours joués"));
    Trouves = chiffre(0, 1, "Trouves", QStringLiteral("Mots trouvés"));
    Part = chiffre(0, 2, "Part", QStringLiteral("Part trouvée"));
    Serie = chiffre(1, 0, "Serie", QStringLiteral("Série en cours"));
    MeilleureSerie = chiffre(1, 1, "MeilleureSerie", QStringLiteral("Meilleure série"));
    chiffres->setRowMinimumHeight(1, QFontMetrics(petite).height() + 6);
    for (int c = 0; c < 3; ++c)
        chiffres->setColumnStretch(c, 1);
    colonne->addLayout(chiffres);

    TitreGraphique = new QLabel(QStringLiteral("Lignes des mots trouvés"), this);
    TitreGraphique->setObjectName(QStringLiteral("TitreGraphique"));
    TitreGraphique->setFont(grasse);
    TitreGraphique->setWordWrap(true);
    colonne->addWidget(TitreGraphique);
    Graphique = new GraphiqueJour(etat, this);
    colonne->addWidget(Graphique);

    Attente = new QLabel(this);
    Attente->setObjectName(QStringLiteral("Attente"));
    Attente->setWordWrap(true);
    Attente->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colonne->addWidget(Attente);
    Commande_suivant = new QPushButton(QStringLiteral("Jouer le mot &suivant"), this);
    Commande_suivant->setObjectName(QStringLiteral("Commande_suivant"));
    Commande_suivant->hide();
    colonne->addWidget(Commande_suivant, 0, Qt::AlignLeft);
    colonne->addStretch();
    for (QLabel* l : findChildren<QLabel*>())
        l->setTextFormat(Qt::PlainText);
    connect(Commande_suivant, &QPushButton::clicked, this, &PanneauJour::mot_suivant_demande);
}

void PanneauJour::montrer(const PageJour& page, int longueur, qint64 serie, int lignes)
{
    Titre->setText(QStringLiteral("Vos mots du jour en %1 lettres").arg(longueur));
    // Every day played is found or lost, but the last one, which may still be going on.
    const bool en_cours = etat_du_jour(page, page.jour, longueur) == EtatDuJour::EnCours;
    PageStatistiques comptes;
    comptes.trouves = page.trouves;
    comptes.perdus = page.jours - page.trouves - (en_cours ? 1 : 0);
    const auto part = part_trouvee(comptes);
    const std::pair<QLabel*, QString> valeurs[]
        = { { Jours, QString::number(page.jours) }, { Trouves, QString::number(page.trouves) },
              { Part, part ? QStringLiteral("%1 %").arg(*part) : QStringLiteral("–") },
              { Serie, QString::number(serie) },
              { MeilleureSerie, QString::number(page.meilleure_serie) } };
    for (std::size_t i = 0; i < std::size(valeurs); ++i) {
        const auto& [valeur, texte] = valeurs[i];
        valeur->setText(texte);
        QLabel* legende = legendes_[qsizetype(i)];
        const QString nom = legende->text() + QLatin1Char(' ') + texte;
        if (legende->accessibleName() != nom)
            legende->setAccessibleName(nom);
    }
    QList<qint64> barres(
        page.par_ligne.begin(), page.par_ligne.begin() + std::clamp(longueur, 5, 7));
    Graphique->montrer(barres, lignes > 0 ? lignes - 1 : -1);
}

void PanneauJour::ecrire_attente(const QString& texte, const QString& reserver)
{
    Attente->setText(texte);
    const QFontMetrics mesure(Attente->font());
    int hauteur = 0;
    for (const QString& t : { texte, reserver })
        hauteur = std::max(hauteur,
            mesure.boundingRect(QRect(0, 0, std::max(1, width()), 10000), Qt::TextWordWrap, t)
                .height());
    if (hauteur > Attente->minimumHeight())
        Attente->setMinimumHeight(hauteur);
}

void PanneauJour::proposer_le_mot_suivant()
{
    if (!Commande_suivant->isHidden())
        return;
    Commande_suivant->show();
    Commande_suivant->setFocus();
}
