// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide state: one instance for the whole run, read and written by every window.
#pragma once

#include "commun/journal.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Horloge;
struct SuiviJour;

inline const QString titre = QStringLiteral("Tirvane Zeph");
inline const QString version = QStringLiteral(" 1.02");

inline const QString SON_ROUGE_DEFAUT = QStringLiteral("rouge.son");
inline const QString SON_JAUNE_DEFAUT = QStringLiteral("jaune.son");
inline const QString SON_VIDE_DEFAUT = QStringLiteral("rien.son");

// One best score; points is decimal text, used through its numeric value.
struct Record
{
    QString points;
    QString nom;
    bool operator==(const Record&) const = default;
};

using TableRecords = std::array<Record, 3>; // rank 1 first

// The three colours of the game screen, as the configuration file holds them.
struct Couleurs
{
    qint32 ecran = 12632256;
    qint32 fond_texte = 16777215;
    qint32 texte = 0;
    bool operator==(const Couleurs&) const = default;
};

// The settings of the configuration file, as this copy of the game last read or wrote them.
struct ReglagesEnregistres
{
    Couleurs couleurs;
    qint16 sons_off = 0;
    QString son_rouge;
    QString son_jaune;
    QString son_vide;
    bool operator==(const ReglagesEnregistres&) const = default;
};

// One setting as a save under the folder lock writes it: this copy's where it changed it since
// `depuis` (what it last read or wrote), else the file's, which another copy may have changed.
template <typename T> const T& reglage_a_ecrire(const T& le_mien, const T& depuis, const T& fichier)
{
    return le_mien == depuis ? fichier : le_mien;
}

// The options of preferences.ini.
struct Preferences
{
    bool contraste_eleve = false;
    bool clavier_lettres = false;
    bool retaper_mot_invalide = false;
    bool marques_exactes = false;
    bool operator==(const Preferences&) const = default;
};

// A change to the best scores, such as a result entered or the tables reset, kept as a line of
// the configuration file's journal (settings/configuration.h) so that it can be made again to
// the tables another copy of the game saved meanwhile.
using ChangementRecords = QByteArray;

// The play statistics of one mode and word length; their rules are in scores/statistiques.h.
struct PageStatistiques
{
    qint64 parties = 0;
    qint64 trouves = 0;
    qint64 perdus = 0;
    qint64 serie = 0; // words found in a row, up to now
    qint64 meilleure_serie = 0;
    std::array<qint64, 7> par_ligne {}; // words found in row 1 to 7
    bool operator==(const PageStatistiques&) const = default;
};

// "Le plus rapide" 5, 6, 7 letters, then "Le sans faute" 5, 6, 7.
using PagesStatistiques = std::array<PageStatistiques, 6>;

struct Etat
{
    // Game set-up.
    qint16 nb_lettres = 0;
    QString mode; // "sans_faute" or "" for the timed mode
    qint16 nb_mots_a_trouver = 0;

    // Settings and scores, mirrored by the configuration file.
    qint32 couleur_ecran = 12632256;
    qint32 couleur_fond_texte = 16777215;
    qint32 couleur_texte = 0;
    qint16 sons_off = 0; // 0 = sounds on, -1 = off
    QString son_rouge;
    QString son_jaune;
    QString son_vide;
    TableRecords records_rapide5;
    TableRecords records_faute5;
    TableRecords records_rapide6;
    TableRecords records_faute6;
    TableRecords records_rapide7;
    TableRecords records_faute7;
    // This copy's changes to the tables that no save has yet brought to the file.
    ChangementsEnAttente records_en_attente;
    // The settings as the file held them when this copy last read or wrote it: a save writes
    // the settings that differ from these (this copy changed them) and keeps the file's others.
    // nullopt when the file never read whole: then all of this copy's are written.
    std::optional<ReglagesEnregistres> reglages_du_fichier;
    // A save of the configuration file that waits for another copy's lock, with its colours.
    std::optional<Couleurs> configuration_en_attente;
    // The bytes of the configuration file whose reading failed and was told (empty: no file,
    // or none that opened); the same file is not told again. nullopt once it read.
    std::optional<QByteArray> configuration_illisible_dite;

    // Options kept apart, in preferences.ini; all off unless the player turns them on.
    bool contraste_eleve = false;
    bool clavier_lettres = false;
    // A proposal that is no word is refused before it is revealed, the row left to type again.
    bool retaper_mot_invalide = false;
    // The classic modes mark as le mot du jour does: each letter of the word gives one mark at
    // most (Marquage::Exacte, game/regles_jeu.h).
    bool marques_exactes = false;
    // The options as preferences.ini held them when this copy last read or wrote it: a save
    // writes those that differ from these and keeps the file's others. nullopt until read.
    std::optional<Preferences> preferences_du_fichier;
    // A save of preferences.ini waits for another copy's lock.
    bool preferences_attendent_le_verrou = false;
    // The journal entries written for the options while it waits (lines of settings only).
    ChangementsEnAttente preferences_en_attente;

    // The game in progress.
    QString mot_cherche;
    QString lettres_vues;
    qint16 essai = 0;
    qint16 garde = 0;
    qint16 nb_trouves = 0;
    qint16 nb_proposes = 0;
    qint32 t_debut = 0;
    qint16 temps = 0;

    // The play statistics, read from their file at their first use.
    PagesStatistiques statistiques;
    bool statistiques_lues = false;
    bool statistiques_en_echec = false; // a save failed and the player was told
    // This copy's counts that no save has yet brought to the file, made again at each save to
    // the pages as the file then holds them.
    // Lines of scores/statistiques.h's journal.
    ChangementsEnAttente statistiques_en_attente;
    // A save of the statistics waits for another copy's lock.
    bool statistiques_attendent_le_verrou = false;
    // The bytes of the last damaged file found, so that the same damage is told once, and its
    // box while it waits for a call that has the boxes (scores/statistiques.h).
    std::optional<QByteArray> statistiques_abimees_vues;
    QString statistiques_abimees_a_dire;

    // Called when a save waits for the lock of another copy, so that it is tried again soon.
    std::function<void()> enregistrement_differe;
    // How long a save may wait for the lock: not at all while another save already waits for
    // it, since the copy that holds it has stalled.
    int attente_du_verrou_ms() const;

    // The results of le mot du jour, in their own file (scores/resultats_jour.h).
    std::shared_ptr<SuiviJour> suivi_jour;

    // The six tables in the order of the configuration file.
    std::array<TableRecords*, 6> tables_en_ordre();
    std::array<const TableRecords*, 6> tables_en_ordre() const;
};

// Returns once at least `secondes` have passed, running no event meanwhile; right across midnight.
void attendre(Horloge& horloge, qint16 secondes);
// The same, counted from `debut`, an earlier reading of the clock: what was done since then is
// part of the wait.
void attendre(Horloge& horloge, qint16 secondes, double debut);
