// SPDX-License-Identifier: GPL-3.0-or-later
// preferences.ini, read and written.
#include "settings/preferences.h"

#include "commun/etat.h"
#include "commun/lecture.h"
#include "commun/sauvegarde.h"
#include "platform/boites.h"

#include <QList>
#include <utility>

namespace {

const QByteArray CLE_CONTRASTE = QByteArrayLiteral("contraste_eleve");
const QByteArray CLE_CLAVIER = QByteArrayLiteral("clavier_lettres");
const QByteArray CLE_RETAPER = QByteArrayLiteral("retaper_mot_invalide");
const QByteArray CLE_EXACTES = QByteArrayLiteral("marques_exactes");

// Two short lines: anything longer is not ours.
constexpr qint64 TAILLE_LUE_MAX = 64 * 1024;

} // namespace

Preferences preferences_de(const Etat& etat)
{
    return { etat.contraste_eleve, etat.clavier_lettres, etat.retaper_mot_invalide,
        etat.marques_exactes };
}

void appliquer_preferences(const Preferences& preferences, Etat& etat)
{
    etat.contraste_eleve = preferences.contraste_eleve;
    etat.clavier_lettres = preferences.clavier_lettres;
    etat.retaper_mot_invalide = preferences.retaper_mot_invalide;
    etat.marques_exactes = preferences.marques_exactes;
    etat.preferences_du_fichier = preferences;
}

Preferences analyser_preferences(const QByteArray& contenu)
{
    Preferences preferences;
    const std::pair<QByteArray, bool*> cles[] = { { CLE_CONTRASTE, &preferences.contraste_eleve },
        { CLE_CLAVIER, &preferences.clavier_lettres },
        { CLE_RETAPER, &preferences.retaper_mot_invalide },
        { CLE_EXACTES, &preferences.marques_exactes } };
    QByteArray texte = contenu;
    if (texte.startsWith("\xEF\xBB\xBF"))
        texte.remove(0, 3); // an editor's byte order mark
    const QList<QByteArray> lignes = lignes_de_texte(texte);
    for (const QByteArray& brute : lignes) {
        const QByteArray ligne = brute.trimmed();
        const qsizetype egal = ligne.indexOf('=');
        if (ligne.startsWith('#') || egal < 0)
            continue;
        const QByteArray cle = ligne.left(egal).trimmed();
        const QByteArray valeur = ligne.mid(egal + 1).trimmed();
        if (valeur != "0" && valeur != "1")
            continue;
        for (const auto& [nom, option] : cles) {
            if (cle == nom)
                *option = valeur == "1";
        }
    }
    return preferences;
}

QByteArray contenu_preferences(const Preferences& preferences)
{
    auto ligne
        = [](const QByteArray& cle, bool valeur) { return cle + (valeur ? "=1\n" : "=0\n"); };
    return QByteArrayLiteral("# Tirvane Zeph : options (1 = oui, 0 = non)\n")
        + ligne(CLE_CONTRASTE, preferences.contraste_eleve)
        + ligne(CLE_CLAVIER, preferences.clavier_lettres)
        + ligne(CLE_RETAPER, preferences.retaper_mot_invalide)
        + ligne(CLE_EXACTES, preferences.marques_exactes);
}

Preferences lire_preferences(const QString& chemin)
{
    const LectureFichier lecture = lire_fichier_regulier(chemin, TAILLE_LUE_MAX);
    return lecture.etat == Ouverture::Ouvert ? analyser_preferences(lecture.contenu)
                                             : Preferences {};
}

namespace {

// `avant` is the file as it was read just before.
bool ecrire_apres(const Preferences& preferences, Boites& boites, const QString& chemin,
    const LectureFichier& avant)
{
    // A file far larger than ours is not read, and is moved aside whole rather than lost, as
    // the other files of the game are.
    const QByteArray contenu = contenu_preferences(preferences);
    if (avant.trop_grand ? sauvegarder_a_la_place(chemin, contenu)
                         : sauvegarder_fichier(chemin, contenu))
        return true;
    boites.message(MESSAGE_ECRITURE_PREFERENCES, TITRE_ERREUR, Icone::Exclamation);
    return false;
}

} // namespace

bool ecrire_preferences(const Preferences& preferences, Boites& boites, const QString& chemin)
{
    return ecrire_apres(preferences, boites, chemin, lire_fichier_regulier(chemin, TAILLE_LUE_MAX));
}

Preferences preferences_a_ecrire(const Preferences& les_miennes,
    const std::optional<Preferences>& depuis, const Preferences& fichier)
{
    if (!depuis)
        return les_miennes;
    return { reglage_a_ecrire(
                 les_miennes.contraste_eleve, depuis->contraste_eleve, fichier.contraste_eleve),
        reglage_a_ecrire(
            les_miennes.clavier_lettres, depuis->clavier_lettres, fichier.clavier_lettres),
        reglage_a_ecrire(les_miennes.retaper_mot_invalide, depuis->retaper_mot_invalide,
            fichier.retaper_mot_invalide),
        reglage_a_ecrire(
            les_miennes.marques_exactes, depuis->marques_exactes, fichier.marques_exactes) };
}

namespace {

const std::pair<const QByteArray*, bool Preferences::*> OPTIONS[] = {
    { &CLE_CONTRASTE, &Preferences::contraste_eleve },
    { &CLE_CLAVIER, &Preferences::clavier_lettres },
    { &CLE_RETAPER, &Preferences::retaper_mot_invalide },
    { &CLE_EXACTES, &Preferences::marques_exactes },
};

// The options a save would write over the file's, as lines of the journal: those this copy
// changed since it last read or wrote the file (all of them when it never read it).
QList<QByteArray> lignes_des_options(const Etat& etat)
{
    const Preferences les_miennes = preferences_de(etat);
    QList<QByteArray> lignes;
    for (const auto& [cle, option] : OPTIONS)
        if (!etat.preferences_du_fichier
            || les_miennes.*option != (*etat.preferences_du_fichier).*option)
            lignes << *cle + (les_miennes.*option ? " 1" : " 0");
    return lignes;
}

void appliquer_option(Preferences& preferences, const QByteArray& ligne)
{
    const QList<QByteArray> mots = ligne.split(' ');
    if (mots.size() != 2 || (mots[1] != "0" && mots[1] != "1"))
        return;
    for (const auto& [cle, option] : OPTIONS)
        if (mots[0] == *cle)
            preferences.*option = mots[1] == "1";
}

} // namespace

bool enregistrer_preferences(Etat& etat, Boites& boites, const QString& chemin)
{
    const int attente = etat.attente_du_verrou_ms();
    etat.preferences_attendent_le_verrou = true;
    return reprendre_preferences(etat, boites, attente, chemin);
}

bool reprendre_preferences(Etat& etat, Boites& boites, int attente_ms, const QString& chemin)
{
    if (!etat.preferences_attendent_le_verrou)
        return true;
    MessagesApres apres(boites);
    const VerrouDossier verrou(chemin, attente_ms);
    if (verrou.occupe()) {
        // Nothing is written to the file while another copy holds the lock: the options go to a
        // journal entry at once, and the save is tried again soon.
        journaliser(etat.preferences_en_attente, chemin, lignes_des_options(etat));
        if (etat.enregistrement_differe)
            etat.enregistrement_differe();
        return true;
    }
    // Told once on failure: the options wait for the next change, not for a timer to fail again.
    etat.preferences_attendent_le_verrou = false;
    const Preferences les_miennes = preferences_de(etat);
    Fusion fusion(etat.preferences_en_attente, chemin);
    const LectureFichier lecture = lire_fichier_regulier(chemin, TAILLE_LUE_MAX);
    Preferences fichier
        = lecture.etat == Ouverture::Ouvert ? analyser_preferences(lecture.contenu) : les_miennes;
    // Another copy's options waiting in its entries are the file's.
    for (const QByteArray& ligne : fusion.lignes_des_autres())
        appliquer_option(fichier, ligne);
    const Preferences a_ecrire
        = preferences_a_ecrire(les_miennes, etat.preferences_du_fichier, fichier);
    if (!fusion.noter(contenu_preferences(a_ecrire))) {
        apres.message(MESSAGE_ECRITURE_PREFERENCES, TITRE_ERREUR, Icone::Exclamation);
        return false;
    }
    if (!ecrire_apres(a_ecrire, apres, chemin, lecture))
        return false;
    fusion.terminer();
    etat.preferences_du_fichier = les_miennes;
    return true;
}
