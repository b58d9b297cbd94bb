// SPDX-License-Identifier: GPL-3.0-or-later
// Jeu, the game window: opening, grid, entry boxes, and what it shows of the flow of a word.
#include "game/jeu.h"

#include "commun/etat.h"
#include "game/annonces_jeu.h"
#include "game/clavier_lettres.h"
#include "game/entrees_retenues.h"
#include "game/grille.h"
#include "game/regles_jeu.h"
#include "platform/adaptateurs_qt.h"
#include "platform/contraste.h"
#include "platform/lecteur_attendu.h"
#include "platform/services.h"
#include "platform/surface_dessin.h"
#include "scores/form2.h"
#include "scores/form5.h"
#include "scores/records.h"
#include "settings/form4.h"
#include "words/accents.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

Jeu::Jeu(Etat& etat, Services& services, int longueur, QWidget* menu, QWidget* parent)
    : Jeu(etat, services, regles_du_mode(etat, longueur), true, menu, parent)
{ }

Jeu::Jeu(Etat& etat, Services& services, ReglesDeroulement regles, bool dire_l_ouverture,
    QWidget* menu, QWidget* parent)
    : QMainWindow(parent)
    , etat_(etat)
    , services_(services)
    , menu_(menu)
    , dire_l_ouverture_(dire_l_ouverture)
    , flux_(etat, services, regles, *this)
{
    setObjectName(QStringLiteral("Jeu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    entrees_ = new EntreesRetenues(
        { [this] { return flux_.occupe() || flux_.fini(); },
            [this]() -> QWidget* { return case_de_saisie(); },
            [this](const QKeyEvent& touche) {
                // F2 is a shortcut, which a box would not take as a key.
                if (touche.key() != Qt::Key_F2 || touche.modifiers() != Qt::NoModifier)
                    return false;
                mnu_efface->trigger();
                return true;
            } },
        this);
    creer_controles();
    creer_menus();
    ouvrir(flux_.regles().longueur);
}

Jeu::~Jeu() = default;

void Jeu::ouvrir(int longueur)
{
    longueur_ = longueur;
    grille_->preparer(longueur);
    setWindowTitle(titre + QStringLiteral(" -") + version);
    // The draw shows its own hourglass, and a message with the normal pointer when it fails.
    if (!flux_.tirer_premier_mot())
        return;
    const Sablier sablier(services_.curseur);
    const bool sans_faute = flux_.regles().sans_faute;
    if (sans_faute) {
        const TableRecords& table = longueur_ == 7 ? etat_.records_faute7
            : longueur_ == 6                       ? etat_.records_faute6
                                                   : etat_.records_faute5;
        Label21->setText(QStringLiteral("Record : ") + table[0].points);
        Label22->setText(QStringLiteral("Réalisé par ") + table[0].nom);
    }
    // The places first: the grid is drawn on a surface of the window's size.
    contraste_dessine_ = etat_.contraste_eleve;
    montrer_legende();
    placer_controles();
    appliquer_couleurs();
    initialiser_grille();
    if (etat_.sons_off == 0)
        Mnu_sons->setChecked(true);
    else if (etat_.sons_off == -1)
        Mnu_sons->setChecked(false);
    if (sons_actifs(etat_.sons_off))
        services_.son.preparer();
    // A new window draws its letters in black; every evaluation then takes couleur_texte.
    grille_->changer_encre(Qt::black);
    flux_.commencer();

    for (QLabel* l : { Label6, Label8, Label9, Label11 })
        l->setVisible(!sans_faute);
    for (QLabel* l : { Label21, Label22 })
        l->setVisible(sans_faute);
    ordonner_pour_la_lecture();
    pret_ = true;
}

void Jeu::appliquer_couleurs()
{
    QPalette fond = surface_->palette();
    fond.setColor(QPalette::Window, couleur_qt(etat_.couleur_ecran));
    // The captions and the legend are read on the screen's colour, not on the desktop's.
    fond.setColor(QPalette::WindowText, encre_lisible(couleur_qt(etat_.couleur_ecran)));
    surface_->setPalette(fond);
    afficher_temps();
    montrer_legende();
    montrer_clavier();
    if (isVisible())
        repeindre_tout();
}

void Jeu::dessiner_case(const QString& lettre, int x, int y, qint16 couleur)
{
    grille_->dessiner_case(lettre, x, y, couleur);
}

void Jeu::initialiser_grille()
{
    const int n = longueur_;
    grille_->vider();
    const int haut = MARGE_Y + (n + 1) * TAILLE_CASE;
    etat_.garde = 1;
    for (int i = 0; i < n; ++i) {
        if (i >= Text1.size())
            Text1.append(creer_case(i));
        Text1[i]->setGeometry(MARGE_X + i * TAILLE_CASE, haut, 30, 30);
        // Each change is an event a reader must go through: only what changes is set.
        const QString nom = QStringLiteral("Lettre %1 sur %2").arg(i + 1).arg(n);
        if (Text1[i]->accessibleName() != nom)
            Text1[i]->setAccessibleName(nom);
        if (!Text1[i]->text().isEmpty())
            Text1[i]->clear();
        Text1[i]->show();
    }
    etat_.garde = 0;
    poser_premiere_lettre();
    Text1[premiere_case()]->setFocus();
}

void Jeu::poser_premiere_lettre()
{
    premiere_retapee_ = false;
    if (!premiere_imposee() || Text1.isEmpty())
        return;
    QLineEdit* premiere = Text1[0];
    // Shown and read as a box of the row, never typed into, never reached by a click or Tab.
    premiere->setReadOnly(true);
    premiere->setFocusPolicy(Qt::NoFocus);
    const QString lettre = lettres_tapees(etat_.mot_cherche.left(1));
    if (premiere->text() != lettre) {
        etat_.garde = 1;
        premiere->setText(lettre);
        etat_.garde = 0;
    }
}

QWidget* Jeu::case_de_saisie() const
{
    QWidget* focus = QApplication::focusWidget();
    const auto j = Text1.indexOf(qobject_cast<QLineEdit*>(focus));
    return j >= premiere_case() ? focus : Text1[premiere_case()];
}

void Jeu::mot_commence()
{
    encres_des_lignes_.clear();
    montrer_clavier();
    const bool quatrieme = flux_.regles().quatrieme_lettre;
    const QString lettres = annonce_lettres_donnees(etat_.mot_cherche, quatrieme);
    // The grid tells the given letters to whoever reads it; the announcement tells them once.
    grille_->setAccessibleDescription(
        QStringLiteral("Mot de %1 lettres. Lettres données : ").arg(longueur_) + lettres);
    if (flux_.occupe()) {
        annonce_ += QStringLiteral(" Mot suivant, ") + lettres;
        return;
    }
    if (!dire_l_ouverture_)
        return;
    // The game opens: its word, and the record it plays against.
    services_.annonces.annoncer(this,
        QStringLiteral("Mot de %1 lettres, ").arg(longueur_) + lettres + QLatin1Char(' ')
            + annonce_record_a_battre(table_du_mode(), flux_.regles().sans_faute));
}

const TableRecords& Jeu::table_du_mode() const
{
    return table_records(etat_, flux_.regles().sans_faute, longueur_);
}

void Jeu::dire_les_compteurs()
{
    services_.annonces.annoncer(
        this, annonce_compteurs(etat_, table_du_mode(), flux_.regles().sans_faute));
}

void Jeu::Text1_Change(int j)
{
    if (etat_.garde == 1 || flux_.fini())
        return;
    // The given letter typed again, as a word typed whole starts: box 1 waits for the next one.
    const QChar donnee = premiere_imposee() && !premiere_retapee_ && !Text1[0]->text().isEmpty()
        ? Text1[0]->text().front()
        : QChar();
    const SaisieCase saisie = saisir_case(j, Text1[j]->text(), longueur_, donnee);
    premiere_retapee_ = premiere_retapee_ || saisie.donnee_retapee;
    etat_.garde = 1;
    Text1[j]->setText(saisie.lettres);
    if (!saisie.suite.isEmpty())
        Text1[j + 1]->setText(saisie.suite);
    etat_.garde = 0;
    if (saisie.donnee_retapee && saisie.lettres.isEmpty())
        return;
    if (saisie.ligne_pleine)
        verifier_proposition();
    else
        Text1[saisie.suite.isEmpty() ? j + 1 : j + 2]->setFocus();
}

void Jeu::effacer_zone()
{
    etat_.garde = 1;
    for (qsizetype i = premiere_case(); i < Text1.size(); ++i)
        Text1[i]->clear();
    Text1[premiere_case()]->setFocus();
    etat_.garde = 0;
    premiere_retapee_ = false;
}

void Jeu::verifier_proposition()
{
    QStringList textes;
    for (QLineEdit* boite : std::as_const(Text1))
        textes << boite->text();
    flux_.proposer(textes);
}

void Jeu::dessiner(const QString& lettre, int colonne, int ligne, qint16 couleur)
{
    dessiner_case(lettre, MARGE_X + colonne * TAILLE_CASE, MARGE_Y + ligne * TAILLE_CASE, couleur);
}

void Jeu::montrer_grille()
{
    surface_->repeindre();
}

void Jeu::debut_de_ligne(int)
{
    Text1[premiere_case()]->setFocus();
    grille_->changer_encre(couleur_qt(etat_.couleur_texte));
}

void Jeu::ligne_devoilee(int ligne, const LigneDevoilee& devoilee, bool trouve)
{
    encres_des_lignes_.append(grille_->encre());
    montrer_clavier();
    grille_->ligne_devoilee(ligne);
    etat_.garde = 1;
    for (qsizetype i = premiere_case(); i < Text1.size(); ++i)
        if (!Text1[i]->text().isEmpty())
            Text1[i]->clear();
    etat_.garde = 0;
    premiere_retapee_ = false;
    annonce_ = annonce_ligne(ligne, devoilee, trouve);
}

bool Jeu::verifier_les_mots() const
{
    return Mnu_verify->isChecked();
}

bool Jeu::retaper_mot_invalide() const
{
    return etat_.retaper_mot_invalide;
}

void Jeu::ligne_refusee(int, Refus)
{
    effacer_zone();
}

void Jeu::ligne_finie()
{
    if (flux_.fini()) {
        entrees_->oublier();
        return;
    }
    if (!annonce_.isEmpty())
        services_.annonces.annoncer(this, std::exchange(annonce_, QString()));
    entrees_->liberer();
}

void Jeu::compteurs_changes()
{
    Label10->setText(QString::number(etat_.nb_trouves));
    Label9->setText(QString::number(etat_.nb_proposes));
    afficher_temps();
}

void Jeu::solution_montree()
{
    annonce_ += QLatin1Char(' ') + annonce_solution(etat_.mot_cherche);
}

// The score window takes over: it shows the menu again and discards this window when it goes.
void Jeu::montrer_scores()
{
    // Once a screen reader has read the key of the last row.
    laisser_le_lecteur_lire();
    hide();
    // What the last row told is heard with the window that follows it.
    const QString derniere_ligne = std::exchange(annonce_, QString());
    QWidget* scores = flux_.regles().sans_faute
        ? static_cast<QWidget*>(new Form5(etat_, services_, this, menu_, derniere_ligne))
        : new Form2(etat_, services_, this, menu_, derniere_ligne);
    scores->show();
}

void Jeu::retour_au_menu()
{
    // The menu comes back once a screen reader has read the key (Escape, the menu's item).
    laisser_le_lecteur_lire();
    flux_.quitter();
    hide();
    if (menu_)
        menu_->show();
    deleteLater();
}

void Jeu::afficher_temps()
{
    Label11->setText(texte_temps(etat_.temps));
    QPalette p = Label11->palette();
    // A colour the player chose is shown as chosen (the colour window tells when it reads
    // poorly); the game's own keeps its hue, in a shade that reads on the screen's colour
    // (light green on the light grey would not).
    const QColor couleur = couleur_qt(couleur_temps(etat_.temps, etat_.couleur_texte));
    p.setColor(QPalette::WindowText,
        etat_.couleur_texte != 0 ? couleur
                                 : nuance_lisible(couleur, couleur_qt(etat_.couleur_ecran)));
    Label11->setPalette(p);
}

void Jeu::repeindre_tout()
{
    surface_->repeindre();
    repaint();
}

void Jeu::avant_pause()
{
    repeindre_tout();
    QGuiApplication::sync();
}

bool Jeu::eventFilter(QObject* objet, QEvent* evenement)
{
    const auto j = Text1.indexOf(qobject_cast<QLineEdit*>(objet));
    const int premiere = premiere_case();
    if (j >= 0 && evenement->type() == QEvent::FocusIn
        && (j < premiere || (j > premiere && Text1[premiere]->text().isEmpty()))) {
        // A proposal always starts in the first box to type in.
        Text1[premiere]->setFocus();
        return false;
    }
    if (j > 0 && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // Backspace in an empty box does what the clearing key does: players reach for it.
        const bool effacement = touche->key() == TOUCHE_EFFACEMENT
            || (touche->key() == Qt::Key_Backspace && Text1[j]->text().isEmpty());
        // The given letter stays: there is nothing before box 1 to erase.
        if (effacement && j == premiere)
            return true;
        if (effacement) {
            if (j - 1 == premiere)
                premiere_retapee_ = false;
            etat_.garde = 1;
            Text1[j - 1]->clear();
            Text1[j]->clear();
            Text1[j - 1]->setFocus();
            etat_.garde = 0;
            return true;
        }
    }
    if (objet == Label17 && evenement->type() == QEvent::MouseButtonDblClick) {
        services_.boites.message(
            QStringLiteral("Hey, Indy ! C'est pas par ici que tu trouveras des tresors cachés !"),
            titre, Icone::Aucune);
        return true;
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void Jeu::closeEvent(QCloseEvent* evenement)
{
    if (flux_.occupe()) {
        // Closed in the middle of a row: it goes once the row is done.
        evenement->ignore();
        entrees_->quand_libre([this] { retour_au_menu(); });
        return;
    }
    // Closed by a key too (Escape after a day played).
    laisser_le_lecteur_lire();
    flux_.quitter();
    if (menu_)
        menu_->show();
    evenement->accept();
}

Jeu* jeu_ouvert()
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget* f : fenetres) {
        if (auto* jeu = qobject_cast<Jeu*>(f); jeu && !jeu->isHidden())
            return jeu;
    }
    return nullptr;
}

// The options, high contrast and the letter keyboard: with both off the window is drawn, sized
// and played as it always was.

void Jeu::appliquer_options()
{
    if (flux_.fini())
        return;
    montrer_legende();
    if (clavier_->isHidden() == etat_.clavier_lettres)
        ajuster_taille(); // the window stays where it is; only its bottom moves
    if (contraste_dessine_ != etat_.contraste_eleve) {
        contraste_dessine_ = etat_.contraste_eleve;
        redessiner_marques();
    }
    montrer_clavier();
    repeindre_tout();
}

void Jeu::montrer_clavier()
{
    clavier_->montrer(etat_du_clavier(flux_.lignes()),
        { couleur_qt(etat_.couleur_fond_texte), couleur_qt(etat_.couleur_texte),
            etat_.contraste_eleve });
}

// The marked squares of the word's rows, in the colours of the option now on; the unmarked ones
// look the same either way.
void Jeu::redessiner_marques()
{
    const QColor encre = grille_->encre();
    const QList<LigneDevoilee>& lignes = flux_.lignes();
    for (qsizetype r = 0; r < lignes.size(); ++r) {
        const LigneDevoilee& ligne = lignes[r];
        grille_->changer_encre(encres_des_lignes_[r]);
        for (qsizetype i = 0; i < ligne.marques.size(); ++i) {
            const Marque m = ligne.marques[i];
            if (m == Marque::Aucune)
                continue;
            dessiner_case(ligne.textes[i], MARGE_X + int(i) * TAILLE_CASE,
                MARGE_Y + int(r) * TAILLE_CASE, m == Marque::Rouge ? COULEUR_ROUGE : COULEUR_JAUNE);
        }
    }
    grille_->changer_encre(encre);
    surface_->repeindre();
}

// A key of the letter keyboard sends the events of the same key of a real keyboard to the box a
// real key would reach: it is then held while a row is revealed and typed in order, like one.
void Jeu::taper_lettre(QChar lettre)
{
    const int touche = Qt::Key_A + (lettre.toUpper().unicode() - u'A');
    envoyer_touche(touche, QString(lettre.toLower()));
}

// The erase key of the letter keyboard is the Backspace key.
void Jeu::effacer_lettre()
{
    envoyer_touche(Qt::Key_Backspace, QStringLiteral("\b"));
}

void Jeu::envoyer_touche(int touche, const QString& texte)
{
    QWidget* cible = case_de_saisie();
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    const QPointer<QWidget> garde_cible(cible);
    QApplication::sendEvent(cible, &appui);
    if (garde_cible)
        QApplication::sendEvent(cible, &relache);
}
