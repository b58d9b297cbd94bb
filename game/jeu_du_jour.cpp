// SPDX-License-Identifier: GPL-3.0-or-later
// JeuDuJour, le mot du jour in the game window.
#include "game/jeu_du_jour.h"

#include "commun/etat.h"
#include "game/annonces_jeu.h"
#include "game/clavier_lettres.h"
#include "game/grille.h"
#include "game/jour.h"
#include "game/panneau_jour.h"
#include "platform/adaptateurs_qt.h"
#include "platform/boites.h"
#include "platform/services.h"
#include "platform/surface_dessin.h"
#include "scores/resultats_jour.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

ReglesDeroulement regles_du_jour(Etat& etat, int longueur, const QString& mot)
{
    ReglesDeroulement regles;
    regles.longueur = longueur;
    regles.mots_a_trouver = 1;
    regles.perdu_finit = true;
    regles.quatrieme_lettre = false;
    regles.temps_compte = false;
    regles.statistiques = false;
    // The same day for everyone: a typo costs nothing, and a repeated letter tells no lie.
    regles.refus_sans_cout = true;
    regles.marques_exactes = true;
    // The day's word, once: the flow asks again after it, and gets it unchanged.
    regles.tirer = [&etat, longueur, mot] {
        if (mot.isEmpty())
            return false;
        etat.nb_lettres = qint16(longueur);
        etat.mot_cherche = mot;
        etat.lettres_vues = QString(longueur, QLatin1Char('*'));
        return true;
    };
    return regles;
}

QString lignes_en_mots(int n)
{
    return n > 1 ? QStringLiteral("%1 lignes").arg(n) : QStringLiteral("1 ligne");
}

// The day after day `numero`, "11 janvier 2027".
QString date_du_lendemain(int numero)
{
    return QLocale(QLocale::French)
        .toString(PREMIER_JOUR.addDays(numero), QStringLiteral("d MMMM yyyy"));
}

// The longest the time until the next word reads, after the copy of the result.
const QString ATTENTE_LA_PLUS_LONGUE = QStringLiteral("Mot suivant dans 23 h 59 min.");

} // namespace

JeuDuJour::Jour JeuDuJour::preparer(
    Etat& etat, Services& services, int longueur, const QString& chemin)
{
    Jour jour;
    jour.longueur = longueur;
    jour.numero = numero_du_jour(jour_local(services.horloge.instant()));
    const auto suite = lire_suite_du_jour(chemin);
    if (!suite) {
        services.boites.message(MESSAGE_MOTS_DU_JOUR, TITRE_ERREUR, Icone::Exclamation);
        return jour;
    }
    if (jour.numero < 1) {
        services.boites.message(
            QStringLiteral("Le premier mot du jour est celui du %1.")
                .arg(
                    QLocale(QLocale::French).toString(PREMIER_JOUR, QStringLiteral("d MMMM yyyy"))),
            titre, Icone::Information);
        return jour;
    }
    // Another copy of the game may have played today meanwhile.
    relire_resultats_jour(etat);
    const PageJour& page = page_jour(resultats_jour(etat), longueur);
    if (etat_du_jour(page, jour.numero, longueur) == EtatDuJour::Passe) {
        // A finished day is shown as it ended, never played again.
        const EtatDuJour dernier = etat_du_jour(page, page.jour, longueur);
        if (dernier == EtatDuJour::Trouve || dernier == EtatDuJour::Perdu) {
            jour.numero = page.jour;
            jour.mot = mot_du_jour(*suite, jour.numero, longueur);
            return jour;
        }
        services.boites.message(
            QStringLiteral("L'horloge de l'ordinateur est avant le dernier mot du jour joué (le "
                           "n° %1) : un jour passé ne se rejoue pas.")
                .arg(page.jour),
            titre, Icone::Information);
        return jour;
    }
    jour.mot = mot_du_jour(*suite, jour.numero, longueur);
    return jour;
}

JeuDuJour::JeuDuJour(
    Etat& etat, Services& services, int longueur, const QString& chemin_suite, QWidget* menu)
    : JeuDuJour(etat, services, preparer(etat, services, longueur, chemin_suite), menu)
{ }

JeuDuJour::JeuDuJour(Etat& etat, Services& services, const Jour& jour, QWidget* menu)
    : Jeu(etat, services, regles_du_jour(etat, jour.longueur, jour.mot), false, menu)
    , etat_jour_(etat)
    , services_jour_(services)
    , jour_(jour)
{
    setObjectName(QStringLiteral("JeuDuJour"));
    setWindowTitle(titre + QStringLiteral(" - Le mot du jour"));
    QWidget* surface = this->surface();
    // In the place of the counters, which a word without time or score has not.
    for (QLabel* l : { Label7, Label10, Label6, Label9, Label21, Label8, Label11, Label22 })
        l->hide();
    const int x0 = Label7->x();
    const int largeur = surface->width() - 4 - x0;
    QFont douze = Label7->font();
    Titre = new QLabel(QStringLiteral("Mot du jour n° %1").arg(jour_.numero), surface);
    Titre->setObjectName(QStringLiteral("Titre"));
    Titre->setFont(douze);
    Titre->setGeometry(x0, 44, largeur, 25);
    Resultat = new QLabel(QStringLiteral("Une ligne par lettre, sans limite de temps."), surface);
    Resultat->setObjectName(QStringLiteral("Resultat"));
    Resultat->setGeometry(x0, 70, largeur, 34);
    Resultat->setWordWrap(true);
    Resultat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Commande_copier = new QPushButton(QStringLiteral("&Copier le résultat"), surface);
    Commande_copier->setObjectName(QStringLiteral("Commande_copier"));
    Commande_copier->adjustSize();
    Commande_copier->move(x0, 108);
    Commande_copier->hide();
    // In the place of the button, which comes once the day is over.
    Avis = new QLabel(surface);
    Avis->setObjectName(QStringLiteral("Avis"));
    Avis->setGeometry(x0, 108, largeur, 34);
    Avis->setWordWrap(true);
    Avis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : { Titre, Resultat, Avis })
        l->setTextFormat(Qt::PlainText);
    // Every proposal is checked here, and the marks are always exact: those items of the game
    // window say nothing of this one.
    for (QAction* a : { Mnu_verify, Mnu_retaper, Mnu_exactes })
        a->setVisible(false);
    Panneau = new PanneauJour(etat, surface);
    Panneau->hide();
    Attente = Panneau->Attente;
    // Read after the grid and the boxes, the panel before the legend it stands beside.
    for (QWidget* w : std::initializer_list<QWidget*> { Titre, Resultat, Avis, Commande_copier,
             Panneau, Label13, Label14, Label19, Label15, Label16, Label20, Label17, Label18,
             clavier() })
        w->raise();
    connect(Commande_copier, &QPushButton::clicked, this, &JeuDuJour::copier);
    connect(Panneau, &PanneauJour::mot_suivant_demande, this, [this] {
        close();
        emit mot_suivant_demande();
    });
    // The word over, the window stays to show it; the game window's own way back waits for a
    // next word that never comes.
    const auto fermer_si_fini = [this] {
        if (flux().fini())
            close();
    };
    connect(mnu_mnu, &QAction::triggered, this, fermer_si_fini);
    // Nothing to abandon: Escape leaves without asking.
    if (auto* echap = findChild<QAction*>(QStringLiteral("Mnu_echap")))
        connect(echap, &QAction::triggered, this, fermer_si_fini);
    // Likewise, F3 tells the result again (while the day is played, the game window's own call
    // does).
    connect(Mnu_compteurs, &QAction::triggered, this, [this] {
        if (flux().fini())
            dire_les_compteurs();
    });
    minuterie_.setSingleShot(true);
    connect(&minuterie_, &QTimer::timeout, this, &JeuDuJour::afficher_attente);
    if (pret())
        reprendre();
}

void JeuDuJour::reprendre()
{
    const PageJour page = page_jour(resultats_jour(etat_jour_), jour_.longueur);
    const EtatDuJour etat = etat_du_jour(page, jour_.numero, jour_.longueur);
    const int n_essais = int(page.essais.size());
    if (etat == EtatDuJour::Neuf) {
        services_jour_.annonces.annoncer(
            this, annonce_ouverture_jour(jour_.numero, etat_jour_.mot_cherche));
        return;
    }
    if (etat == EtatDuJour::EnCours) {
        services_jour_.annonces.annoncer(
            this, annonce_ouverture_jour(jour_.numero, etat_jour_.mot_cherche, n_essais + 1));
        lignes_a_dire_ = n_essais - 1;
    } else {
        services_jour_.annonces.annoncer(
            this, annonce_jour_deja_joue(jour_.numero, jour_.longueur));
    }
    QList<QStringList> lignes;
    for (const QString& essai : page.essais)
        lignes << cases_de_proposition(essai);
    reprise_ = true;
    flux().reprendre(lignes, etat != EtatDuJour::EnCours);
    reprise_ = false;
    lignes_a_dire_ = 0;
    if (etat == EtatDuJour::EnCours)
        return;
    const bool trouve = etat == EtatDuJour::Trouve;
    if (!trouve) {
        // As the game left it: the solution on the last row.
        const int n = jour_.longueur;
        for (int c = 0; c < n; ++c)
            dessiner(etat_jour_.mot_cherche.mid(c, 1), c, n - 1, COULEUR_VERTE);
        surface()->repeindre();
    }
    flux().quitter();
    montrer_fin(trouve, n_essais, QString());
}

// Saved with what it ends (the day found, or lost on its last row) before its first square shows:
// a day ended at any moment of its reveal opens again as the player saw it go.
void JeuDuJour::ligne_acceptee(int, const QStringList& textes, bool trouve)
{
    noter_proposition_du_jour(etat_jour_, jour_.numero, jour_.longueur,
        proposition_des_cases(textes), trouve, services_jour_.boites);
}

void JeuDuJour::ligne_devoilee(int ligne, const LigneDevoilee& devoilee, bool trouve)
{
    Jeu::ligne_devoilee(ligne, devoilee, trouve);
    // A found word is told by the result, with its number of rows.
    derniere_ligne_ = trouve ? QString() : annonce_ligne(ligne, devoilee, false);
    if (reprise_ && ligne < lignes_a_dire_)
        services_jour_.annonces.annoncer(this, derniere_ligne_);
}

void JeuDuJour::ligne_refusee(int ligne, Refus refus)
{
    QStringList textes;
    for (const QLineEdit* boite : std::as_const(Text1))
        textes << boite->text();
    Jeu::ligne_refusee(ligne, refus);
    // Said in the window, not in a box that would take the keys typed meanwhile; no colon, which
    // a reader says aloud.
    const QString texte = refus == Refus::PremiereLettre
        ? QStringLiteral("Le mot doit commencer par %1, aucun essai perdu.")
              .arg(etat_jour_.mot_cherche.left(1))
        : QStringLiteral("%1 n'est pas un mot connu, aucun essai perdu.")
              .arg(textes.join(QString()));
    Avis->setText(texte);
    services_jour_.annonces.annoncer(this, texte);
}

bool JeuDuJour::eventFilter(QObject* objet, QEvent* evenement)
{
    // The message goes as the player types again; the key itself goes on to its box.
    if (evenement->type() == QEvent::KeyPress && !Avis->text().isEmpty()
        && Text1.contains(qobject_cast<QLineEdit*>(objet)))
        Avis->clear();
    return Jeu::eventFilter(objet, evenement);
}

void JeuDuJour::partie_finie()
{
    montrer_fin(flux().dernier_trouve(), flux().lignes_du_dernier(), derniere_ligne_);
}

QString JeuDuJour::annonce_de_fin(bool trouve, int lignes) const
{
    const PageJour& page = page_jour(resultats_jour(etat_jour_), jour_.longueur);
    return annonce_fin_jour(
               trouve, lignes, etat_jour_.mot_cherche, serie_actuelle(page, jour_.numero))
        + QLatin1Char(' ') + annonce_d_attente();
}

QString JeuDuJour::annonce_d_attente() const
{
    const qint64 secondes = attente();
    if (secondes == -2)
        return QStringLiteral("L'horloge de l'ordinateur est avant ce jour, le mot suivant "
                              "viendra le %1.")
            .arg(date_du_lendemain(jour_.numero));
    return annonce_attente(secondes);
}

void JeuDuJour::dire_les_compteurs()
{
    const QString texte = flux().fini()
        ? annonce_de_fin(flux().dernier_trouve(), flux().lignes_du_dernier())
        : annonce_ouverture_jour(jour_.numero, etat_jour_.mot_cherche)
            + QStringLiteral(" Ligne %1 sur %2.").arg(etat_jour_.essai + 1).arg(jour_.longueur);
    services_jour_.annonces.annoncer(this, texte);
}

void JeuDuJour::montrer_fin(bool trouve, int lignes, const QString& avant)
{
    Avis->clear();
    // Nothing more to type: the boxes go, the button to share takes the focus.
    for (QLineEdit* boite : std::as_const(Text1))
        boite->hide();
    const PageJour& page = page_jour(resultats_jour(etat_jour_), jour_.longueur);
    const qint64 serie = serie_actuelle(page, jour_.numero);
    QString texte = trouve ? QStringLiteral("Trouvé en %1 !").arg(lignes_en_mots(lignes))
                           : QStringLiteral("Perdu : c'était %1.").arg(etat_jour_.mot_cherche);
    if (serie > 1)
        texte += QStringLiteral(" Série : %1 jours.").arg(serie);
    Resultat->setText(texte);
    Panneau->montrer(page, jour_.longueur, serie, trouve ? lignes : 0);
    placer_panneau();
    Panneau->show();
    afficher_attente();
    Commande_copier->show();
    Commande_copier->setFocus();
    // Told once, by an announcement: a reader does not say a description that changes.
    services_jour_.annonces.annoncer(this,
        (avant.isEmpty() ? QString() : avant + QLatin1Char(' ')) + annonce_de_fin(trouve, lignes));
}

qint64 JeuDuJour::attente() const
{
    const QDateTime maintenant = services_jour_.horloge.instant();
    const int aujourd_hui = numero_du_jour(jour_local(maintenant));
    if (aujourd_hui < jour_.numero)
        return -2;
    if (aujourd_hui > jour_.numero)
        return -1;
    return secondes_avant_minuit(maintenant);
}

void JeuDuJour::afficher_attente()
{
    const qint64 secondes = attente();
    const QString reserve = ANNONCE_RESULTAT_COPIE + QLatin1Char(' ') + ATTENTE_LA_PLUS_LONGUE;
    if (secondes == -1) {
        Panneau->ecrire_attente(annonce_attente(secondes), reserve);
        Panneau->proposer_le_mot_suivant();
        placer_panneau();
        return;
    }
    if (secondes == -2) {
        // Set back, the clock may be put right meanwhile.
        Panneau->ecrire_attente(
            QStringLiteral("L'horloge de l'ordinateur est avant ce jour : le mot suivant viendra "
                           "le %1.")
                .arg(date_du_lendemain(jour_.numero)),
            reserve);
        minuterie_.start(20 * 1000);
    } else {
        Panneau->ecrire_attente(
            QStringLiteral("Mot suivant dans %1.").arg(texte_attente(secondes)), reserve);
        // Again in 20 s, or just after midnight, when the button takes the place of the time.
        const QDateTime local = services_jour_.horloge.instant().toLocalTime();
        const qint64 jusqu_a_minuit = local.msecsTo(local.date().addDays(1).startOfDay());
        minuterie_.start(int(std::clamp<qint64>(jusqu_a_minuit + 100, 100, 20 * 1000)));
    }
    placer_panneau();
}

void JeuDuJour::placer_panneau()
{
    SurfaceDessin* fond = surface();
    if (largeur_sans_panneau_ == 0)
        largeur_sans_panneau_ = fond->width();
    const int x = largeur_sans_panneau_ + 6;
    const int largeur = std::max(230, Panneau->minimumSizeHint().width());
    Panneau->setFixedWidth(largeur);
    int hauteur = Panneau->heightForWidth(largeur);
    if (hauteur < 0)
        hauteur = Panneau->sizeHint().height();
    Panneau->setGeometry(x, MARGE_Y, largeur, hauteur);
    const QSize taille(x + largeur + MARGE_X, std::max(fond->height(), MARGE_Y + hauteur + 10));
    if (taille == fond->size())
        return;
    // Only ever grown: the window stays still while the time goes by.
    const QSize avant = fond->size();
    fond->setFixedSize(taille.expandedTo(avant));
    fond->dimensionner(fond->size());
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(sizeHint());
    if (isVisible())
        centrer(this);
}

QStringList JeuDuJour::propositions() const
{
    QStringList resultat;
    for (const LigneDevoilee& ligne : flux().lignes())
        resultat << proposition_des_cases(ligne.textes);
    return resultat;
}

QString JeuDuJour::resultat() const
{
    if (!flux().fini() || flux().lignes().isEmpty())
        return {};
    return texte_resultat(jour_.numero, jour_.longueur, etat_jour_.mot_cherche, propositions(),
        etat_jour_.contraste_eleve);
}

void JeuDuJour::copier()
{
    QGuiApplication::clipboard()->setText(resultat());
    afficher_attente();
    Panneau->ecrire_attente(ANNONCE_RESULTAT_COPIE + QLatin1Char(' ') + Attente->text(), {});
    placer_panneau();
    services_jour_.annonces.annoncer(this, ANNONCE_RESULTAT_COPIE);
}
