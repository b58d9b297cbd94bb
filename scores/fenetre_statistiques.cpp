// SPDX-License-Identifier: GPL-3.0-or-later
// Statistiques, the statistics window, and the chart of the rows in which words were found.
#include "scores/fenetre_statistiques.h"

#include "commun/etat.h"
#include "game/jour.h"
#include "platform/adaptateurs_qt.h"
#include "platform/lecteur_attendu.h"
#include "platform/contraste.h"
#include "platform/services.h"
#include "scores/choix_de_page.h"
#include "scores/resultats_jour.h"
#include "scores/statistiques.h"
#include "settings/form4.h"
#include "settings/options.h"
#include "settings/preferences.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The chart's rows echo the grid: a square with the row's number, then its bar.
constexpr int CASE = 26;
constexpr int PAS = 31;
constexpr int MARGE = 10;
constexpr int LARGEUR_BARRES = 300;
// The red of a placed letter, as the game's legend shows it, or its orange in high contrast.
QColor couleur_des_barres(const Etat& etat)
{
    return etat.contraste_eleve ? couleur_qt(RGB_ORANGE_CONTRASTE) : QColor(255, 0, 0);
}

// The text colour of the game where it can be read on `fond`; black or white where it cannot (a
// text colour chosen for the squares may vanish on the screen's colour or on the red).
QColor lisible(const QColor& texte, const QColor& fond)
{
    return rapport_de_contraste(texte, fond) >= 3.0 ? texte : encre_lisible(fond);
}

QString nom_du_mode(bool sans_faute)
{
    return sans_faute ? QStringLiteral("« Le sans faute »") : QStringLiteral("« Le plus rapide »");
}

} // namespace

GraphiqueLignes::GraphiqueLignes(Etat& etat, QWidget* parent)
    : QWidget(parent)
    , etat_(etat)
{
    setObjectName(QStringLiteral("Graphique"));
    setAccessibleName(QStringLiteral("Mots trouvés à chaque ligne de la grille"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize GraphiqueLignes::sizeHint() const
{
    // Room for seven rows whatever the page, so that the window keeps its size.
    return { 2 * MARGE + CASE + 8 + LARGEUR_BARRES, 2 * MARGE + 7 * PAS - (PAS - CASE) };
}

void GraphiqueLignes::montrer(const QList<qint64>& barres)
{
    for (int r = 0; r < std::min(barres.size(), barres_.size()); ++r)
        if (barres[r] != barres_[r])
            partie_changee(this, r);
    barres_ = barres;
    update();
}

QRect GraphiqueLignes::place_de_barre(int r) const
{
    // Fewer rows than seven stand in the middle of the room kept for seven.
    const int haut = (height() - (int(barres_.size()) * PAS - (PAS - CASE))) / 2;
    const int x = MARGE + CASE + 8;
    return { x, haut + r * PAS, width() - x - MARGE, CASE };
}

QList<PartiesAccessibles::Partie> GraphiqueLignes::parties() const
{
    QList<Partie> barres;
    for (int r = 0; r < barres_.size(); ++r) {
        const qint64 n = barres_[r];
        const QRect place = place_de_barre(r);
        barres.append(
            { QStringLiteral("Ligne %1 : %2 %3")
                    .arg(r + 1)
                    .arg(n)
                    .arg(n > 1 ? QStringLiteral("mots trouvés") : QStringLiteral("mot trouvé")),
                {}, QRect(MARGE, place.y(), place.right() + 1 - MARGE, place.height()),
                QAccessible::StaticText, false });
    }
    return barres;
}

void GraphiqueLignes::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), couleur_qt(etat_.couleur_ecran));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QColor fond = couleur_qt(etat_.couleur_ecran);
    const QColor texte = couleur_qt(etat_.couleur_texte);
    QFont grasse = font();
    grasse.setBold(true);
    p.setFont(grasse);
    const QFontMetrics mesure(grasse);
    const qint64 plus_grande
        = barres_.isEmpty() ? 0 : *std::max_element(barres_.begin(), barres_.end());
    for (int r = 0; r < barres_.size(); ++r) {
        const QRect case_barre = place_de_barre(r);
        const int place = case_barre.width();
        const QRect carre(MARGE, case_barre.y(), CASE, CASE);
        p.fillRect(carre, couleur_qt(etat_.couleur_fond_texte));
        p.setPen(Qt::black);
        p.drawRect(carre.adjusted(0, 0, -1, -1));
        p.setPen(texte);
        p.drawText(carre, Qt::AlignCenter, QString::number(r + 1));

        const qint64 n = barres_[r];
        const QString nombre = QString::number(n);
        const int largeur_texte = mesure.horizontalAdvance(nombre) + 12;
        if (n == 0) {
            p.setPen(lisible(texte, fond));
            p.drawText(case_barre.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, nombre);
            continue;
        }
        // The longest bar fills the place; every other keeps room for its number.
        const int longueur = std::max(largeur_texte,
            int(double(place) * double(n) / double(std::max<qint64>(1, plus_grande))));
        const QRect barre(case_barre.topLeft(), QSize(longueur, CASE));
        const QColor couleur = couleur_des_barres(etat_);
        p.fillRect(barre, couleur);
        p.setPen(Qt::black);
        p.drawRect(barre.adjusted(0, 0, -1, -1));
        p.setPen(lisible(texte, couleur));
        p.drawText(barre.adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, nombre);
    }
}

Statistiques::Statistiques(Etat& etat, Services& services, QWidget* proprietaire)
    : QWidget(proprietaire, Qt::Window)
    , etat_(etat)
    , services_(services)
{
    setObjectName(QStringLiteral("Statistiques"));
    donner_role(this, QAccessible::Dialog);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiques"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(12, 12, 12, 10);
    colonne->setSpacing(10);
    colonne->setSizeConstraint(QLayout::SetFixedSize);

    // The figures: a large number over its caption, as players glance at them.
    QFont grand = font();
    grand.setBold(true);
    grand.setPointSizeF(grand.pointSizeF() * 2);
    QFont petite = font();
    petite.setPointSizeF(petite.pointSizeF() * 0.9);
    auto* chiffres = new QGridLayout;
    chiffres->setHorizontalSpacing(14);
    chiffres->setVerticalSpacing(0);
    auto chiffre = [&](int colonne_grille, const char* nom, const QString& legende) {
        // The caption first, so that a screen reader reads it before its figure.
        auto* texte = new QLabel(legende, this);
        texte->setAccessibleName(QString(legende).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        auto* valeur = new QLabel(this);
        valeur->setObjectName(QLatin1String(nom));
        valeur->setFont(grand);
        valeur->setAlignment(Qt::AlignCenter);
        texte->setFont(petite);
        texte->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        chiffres->addWidget(valeur, 0, colonne_grille);
        chiffres->addWidget(texte, 1, colonne_grille);
        return valeur;
    };
    Parties = chiffre(0, "Parties", QStringLiteral("Parties\njouées"));
    legende_parties_ = static_cast<QLabel*>(chiffres->itemAtPosition(1, 0)->widget());
    Trouves = chiffre(1, "Trouves", QStringLiteral("Mots\ntrouvés"));
    Perdus = chiffre(2, "Perdus", QStringLiteral("Mots\nperdus"));
    Part = chiffre(3, "Part", QStringLiteral("Part des mots\ntrouvés"));
    MeilleureSerie = chiffre(4, "MeilleureSerie", QStringLiteral("Meilleure\nsérie"));
    // The page's figures and chart on the left, its choice on the right: at 200 % on a 1280 x 1024
    // screen the window stays on screen, with room below the choice for one more kind of page.
    auto* cote_a_cote = new QHBoxLayout;
    cote_a_cote->setSpacing(14);
    auto* page = new QVBoxLayout;
    page->setSpacing(8);
    cote_a_cote->addLayout(page);
    colonne->addLayout(cote_a_cote);
    page->addLayout(chiffres);

    Serie = new QLabel(this);
    Serie->setObjectName(QStringLiteral("Serie"));
    Serie->setAlignment(Qt::AlignCenter);
    page->addWidget(Serie);

    auto* titre_graphique
        = new QLabel(QStringLiteral("Mots trouvés à chaque ligne de la grille"), this);
    QFont grasse = font();
    grasse.setBold(true);
    titre_graphique->setFont(grasse);
    page->addWidget(titre_graphique);
    Graphique = new GraphiqueLignes(etat_, this);
    page->addWidget(Graphique, 0, Qt::AlignHCenter);

    choix_ = creer_choix_de_page(this);
    Cadre1 = choix_.Cadre1;
    Option1 = choix_.Option1;
    Option2 = choix_.Option2;
    Option3 = choix_.Option3;
    Cadre2 = choix_.Cadre2;
    Option4 = choix_.Option4;
    Option5 = choix_.Option5;
    // Le mot du jour beside the two modes, before the frame's stretch; its pages are per length.
    Option6 = new QRadioButton(QStringLiteral("Le mot du jour"), Cadre2);
    Option6->setObjectName(QStringLiteral("Option6"));
    marque_lisible(Option6);
    static_cast<QVBoxLayout*>(Cadre2->layout())->insertWidget(2, Option6, 0, Qt::AlignLeft);
    choix_.disposition->setDirection(QBoxLayout::TopToBottom);
    choix_.disposition->addStretch();
    cote_a_cote->addLayout(choix_.disposition);

    Commande_RAZ = new QPushButton(QStringLiteral("&Remettre à zéro cette page..."), this);
    Commande_RAZ->setObjectName(QStringLiteral("Commande_RAZ"));
    Commande_fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    Commande_fermer->setObjectName(QStringLiteral("Commande_fermer"));
    Commande_fermer->setDefault(true);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Commande_RAZ);
    boutons->addStretch();
    boutons->addWidget(Commande_fermer);
    colonne->addLayout(boutons);

    // The page of the game played last, if any: what a player who just played wants to see.
    // Only a game draws a word (the list editor sets nb_lettres too).
    const qsizetype derniere = etat_.mot_cherche.size();
    const bool partie_jouee = derniere >= 5 && derniere <= 7;
    (derniere == 7 ? Option3 : derniere == 6 ? Option2 : Option1)->setChecked(true);
    (partie_jouee && etat_.mode == QStringLiteral("sans_faute") ? Option5 : Option4)
        ->setChecked(true);

    choix_.quand_changee(this, [this] {
        afficher();
        dire_la_page();
    });
    connect(Option6, &QRadioButton::toggled, this, [this](bool coche) {
        if (!coche)
            return;
        afficher();
        dire_la_page();
    });
    connect(Commande_RAZ, &QPushButton::clicked, this, &Statistiques::Commande_RAZ_Click);
    connect(Commande_fermer, &QPushButton::clicked, this, &QWidget::close);
    sortir_par_echap(this, [this] { close(); });
    connect(&AvisCouleurs::instance(), &AvisCouleurs::couleurs_changees, Graphique,
        qOverload<>(&QWidget::update));
    connect(&AvisOptions::instance(), &AvisOptions::options_changees, Graphique,
        qOverload<>(&QWidget::update));

    afficher();
    adjustSize();
    centrer(this);
}

Statistiques* Statistiques::montrer(Etat& etat, Services& services, QWidget* proprietaire)
{
    static QPointer<Statistiques> ouverte;
    // What another copy of the game counted since is shown too.
    relire_statistiques(etat, services.boites);
    relire_resultats_jour(etat, services.boites);
    if (!ouverte)
        ouverte = new Statistiques(etat, services, proprietaire);
    ouverte->afficher();
    ouverte->dire_la_page();
    montrer_devant(ouverte);
    return ouverte;
}

bool Statistiques::sans_faute() const
{
    return choix_.sans_faute();
}

int Statistiques::longueur() const
{
    return choix_.longueur();
}

bool Statistiques::du_jour() const
{
    return Option6->isChecked();
}

void Statistiques::afficher()
{
    const bool jour = du_jour();
    legende_parties_->setText(
        jour ? QStringLiteral("Jours\njoués") : QStringLiteral("Parties\njouées"));
    legende_parties_->setAccessibleName(
        legende_parties_->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // A daily page cleared would give its day to play again.
    Commande_RAZ->setEnabled(!jour);
    if (jour) {
        afficher_du_jour();
        return;
    }
    const PageStatistiques& page = page_statistiques(statistiques(etat_), sans_faute(), longueur());
    Parties->setText(QString::number(page.parties));
    Trouves->setText(QString::number(page.trouves));
    Perdus->setText(QString::number(page.perdus));
    const auto part = part_trouvee(page);
    Part->setText(part ? QStringLiteral("%1 %").arg(*part) : QStringLiteral("–"));
    MeilleureSerie->setText(QString::number(page.meilleure_serie));
    Serie->setText(page.serie == 0 ? QStringLiteral("Aucune série en cours.")
            : page.serie == 1
            ? QStringLiteral("Série en cours : 1 mot trouvé.")
            : QStringLiteral("Série en cours : %1 mots trouvés d'affilée.").arg(page.serie));
    Graphique->montrer(QList<qint64>(page.par_ligne.begin(), page.par_ligne.begin() + longueur()));
}

// Its figures as shown, which a reader does not say of a window that opens (each is one word).
void Statistiques::dire_la_page()
{
    const bool du_jour = Option6->isChecked();
    const QString part = Part->text().trimmed();
    services_.annonces.annoncer(this,
        QStringLiteral("%1, %2 lettres, %3 %4, %5 mots trouvés, %6 perdus%7, meilleure série %8.")
            .arg(du_jour           ? QStringLiteral("Le mot du jour")
                    : sans_faute() ? QStringLiteral("Le sans faute")
                                   : QStringLiteral("Le plus rapide"))
            .arg(longueur())
            .arg(Parties->text(),
                du_jour ? QStringLiteral("jours joués") : QStringLiteral("parties jouées"))
            .arg(Trouves->text(), Perdus->text())
            .arg(part.contains(QLatin1Char('%')) ? QStringLiteral(", %1 trouvés").arg(part)
                                                 : QString())
            .arg(MeilleureSerie->text()));
}

void Statistiques::afficher_du_jour()
{
    const PageJour& page = page_jour(resultats_jour(etat_), longueur());
    // Every day played is found or lost, but the last one, which may still be going on.
    const bool en_cours = etat_du_jour(page, page.jour, longueur()) == EtatDuJour::EnCours;
    PageStatistiques comptes;
    comptes.trouves = page.trouves;
    comptes.perdus = page.jours - page.trouves - (en_cours ? 1 : 0);
    Parties->setText(QString::number(page.jours));
    Trouves->setText(QString::number(comptes.trouves));
    Perdus->setText(QString::number(comptes.perdus));
    const auto part = part_trouvee(comptes);
    Part->setText(part ? QStringLiteral("%1 %").arg(*part) : QStringLiteral("–"));
    MeilleureSerie->setText(QString::number(page.meilleure_serie));
    const qint64 serie
        = serie_actuelle(page, numero_du_jour(jour_local(services_.horloge.instant())));
    Serie->setText(serie == 0 ? QStringLiteral("Aucune série en cours.")
            : serie == 1
            ? QStringLiteral("Série en cours : 1 jour trouvé.")
            : QStringLiteral("Série en cours : %1 jours trouvés d'affilée.").arg(serie));
    Graphique->montrer(QList<qint64>(page.par_ligne.begin(), page.par_ligne.begin() + longueur()));
}

void Statistiques::Commande_RAZ_Click()
{
    const QString question
        = QStringLiteral("Remettre à zéro les statistiques du jeu %1 en %2 lettres ?\n"
                         "Les autres pages ne changent pas.")
              .arg(nom_du_mode(sans_faute()))
              .arg(longueur());
    if (!services_.boites.question(question, QStringLiteral("Statistiques")))
        return;
    // A failed save has told the player; the page stays at zero for this run.
    remettre_page_a_zero(etat_, sans_faute(), longueur(), services_.boites);
    afficher();
}

bool Statistiques::event(QEvent* evenement)
{
    // A game may have counted words since the window was drawn.
    if (evenement->type() == QEvent::WindowActivate)
        afficher();
    return QWidget::event(evenement);
}
