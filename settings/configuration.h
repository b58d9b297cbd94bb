// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file: colours, sound switch, best scores and sound file names, 43 items.
#pragma once

#include "commun/etat.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Boites;

inline const QString FICHIER_CONFIGURATION = QStringLiteral("tirvane.ini");
inline const QString MESSAGE_LECTURE_CONFIGURATION
    = QStringLiteral("Impossible d'ouvrir le fichier de configuration 'tirvane.ini' !");
inline const QString MESSAGE_ECRITURE_CONFIGURATION
    = QStringLiteral("Impossible d'écrire le fichier de configuration 'tirvane.ini' !");
inline constexpr int LIGNES_CONFIGURATION = 43;
// Far more than 43 lines of names and sound file names can take: past it, a file is not ours.
inline constexpr qint64 TAILLE_CONFIGURATION_MAX = 64 * 1024;

Couleurs couleurs_en_usage(const Etat& etat);

struct LectureConfiguration
{
    bool reussie = false;
    // The check mark of the sound switch: set, cleared, or left as it is (nullopt).
    std::optional<bool> sons_actifs;
};

// Reads the whole file into the state; on failure tells the player and keeps what was read.
LectureConfiguration lire_configuration(
    Etat& etat, Boites& boites, const QString& chemin = FICHIER_CONFIGURATION);
// What the first three items gave, in file order; those after a failure stay empty.
struct LectureCouleurs
{
    std::optional<qint32> ecran;
    std::optional<qint32> fond_texte;
    std::optional<qint32> texte;
    bool reussie() const { return texte.has_value(); }
    // The colours read, and those of `defaut` where the reading stopped.
    Couleurs ou(const Couleurs& defaut) const
    {
        return { ecran.value_or(defaut.ecran), fond_texte.value_or(defaut.fond_texte),
            texte.value_or(defaut.texte) };
    }
};

// The first three items only; tells the player (and keeps what it read) when they cannot all
// be read.
LectureCouleurs lire_couleurs(Boites& boites, const QString& chemin = FICHIER_CONFIGURATION);
// The same, told only when the file is not the one whose failure this run already told
// (etat.configuration_illisible_dite), which is then the one told.
LectureCouleurs lire_couleurs(
    Etat& etat, Boites& boites, const QString& chemin = FICHIER_CONFIGURATION);
// Rewrites the whole file; on failure tells the player and leaves the previous file whole.
// A file on disk that does not read whole is first kept aside under the first free name of
// chemin_copie_abimee ("tirvane.ini.bak", ".bak2"…), never over an older copy.
bool ecrire_configuration(const Etat& etat, const Couleurs& couleurs, Boites& boites,
    const QString& chemin = FICHIER_CONFIGURATION);

// The save of the windows, for two copies of the game playing in one folder: under a lock of
// the folder, the file is read again; this copy's changes to the best scores not yet saved
// (etat.records_en_attente, with `changement` last, which the caller has already applied to
// etat) are made again to its tables, and of the settings (colours, sound switch, sound files)
// only those this copy changed since it last read or wrote the file are written, the others
// staying as the file holds them. A file that does not read whole gets this copy's tables and
// settings. A failure is told and returns false; the changes wait in the state for the next
// save. When another copy holds the lock past a moment, nothing is written and nothing told:
// the save waits in the state (etat.configuration_en_attente), and etat.enregistrement_differe
// is called so that it is tried again soon (reprendre_configuration); true is returned.
bool enregistrer_configuration(Etat& etat, const Couleurs& couleurs, Boites& boites,
    const ChangementRecords& changement = {}, const QString& chemin = FICHIER_CONFIGURATION);
// The save that waits, if any, tried again, waiting up to `attente_ms` for the lock.
bool reprendre_configuration(
    Etat& etat, Boites& boites, int attente_ms = 0, const QString& chemin = FICHIER_CONFIGURATION);
// The tables of the file, when it reads whole, with this copy's changes not yet saved made
// again to them; otherwise the state's tables stay as they are.
void relire_records(Etat& etat, const QString& chemin = FICHIER_CONFIGURATION);

ReglagesEnregistres reglages_de(const Etat& etat, const Couleurs& couleurs);
// The settings a save writes: this copy's where they differ from `depuis` (what it last read
// or wrote), the file's elsewhere; all of this copy's when `depuis` is nullopt.
ReglagesEnregistres reglages_a_ecrire(const ReglagesEnregistres& les_miens,
    const std::optional<ReglagesEnregistres>& depuis, const ReglagesEnregistres& fichier);

// The bytes behind the functions above, for tests and tools.
QByteArray contenu_configuration(const Etat& etat, const Couleurs& couleurs);
// Reads items from the bytes into the state; returns how many of the 43 were read.
int analyser_configuration(const QByteArray& contenu, Etat& etat);
// A sound name read from the file is used only when it names a file of the play folder.
bool nom_de_fichier_nu(const QString& nom);
