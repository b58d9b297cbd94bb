// SPDX-License-Identifier: GPL-3.0-or-later
// The player's play folder: where it is, where the shipped files are, and filling it with them.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class Boites;

// The folder of the shipped files beside a built game ("build/dossier-de-jeu").
inline const QString DOSSIER_LIVRE_CONSTRUCTION = QStringLiteral("dossier-de-jeu");

// Where the shipped files may be, best first: beside the built game, then under the install
// prefix of the program (`relatif_installation` from its folder, "../share/tirvane"), then
// "tirvane" in each folder of `xdg_data_dirs` (colon-separated; empty means the default
// "/usr/local/share:/usr/share"). Paths are taken as they are, spaces and quotes included.
QStringList dossiers_livres_possibles(const QString& dossier_programme,
    const QString& relatif_installation, const QString& xdg_data_dirs);

// The first of `possibles` that is a folder holding at least one file; empty if none.
QString trouver_dossier_livre(const QStringList& possibles);

// The player's play folder: "tirvane" in $XDG_DATA_HOME, else in ~/.local/share.
QString dossier_de_jeu_du_joueur();

// In the play folder, the SHA-256 of each shipped file as it was copied there, in the form
// `sha256sum` writes and checks ("HASH  NAME" lines).
inline const QString FICHIER_DES_COPIES = QStringLiteral(".livres.sha256");
// At start, before any window: how long a copy that holds the folder lock is waited for, no
// longer than a save waits (a stalled copy must not keep the window from showing).
inline constexpr int ATTENTE_VERROU_REMPLISSAGE_MS = 150;

struct Remplissage
{
    bool reussi = false;
    QStringList copies; // names of the files put in place this time
    QStringList remplaces; // names of untouched copies replaced by a newer shipped file
    QString erreur; // in French, for an "Erreur !" box, when not reussi
    // In French, when a refresh could not be written: the previous copy stays whole and the
    // game can start with it.
    QString avertissement;
    // Another copy held the folder lock: the missing files are in, the refreshes and the record
    // wait for a fill that holds it (RemplissageDiffere).
    bool differe = false;
};

// Creates `cible` if needed and copies into it every file of `source` that has no entry of
// the same name there. An existing entry (a player's file, a folder, a dangling link) is never
// replaced, with one exception: a plain file that is still byte for byte what was copied (its
// hash in FICHIER_DES_COPIES), while the shipped file has changed since, is refreshed; never
// tirvane.ini, which holds the player's settings and scores even while they are the defaults.
// A file already equal to the shipped one is recorded as such, so the copies of a version
// that kept no record are refreshed from the next update on; a record that does not read
// (damaged, too large, a FIFO or a device in its place) is made again the same way, what stood
// there moved aside. Every file is read through lire_fichier_regulier, to a bound. Each copy is
// written beside its place, synced, then renamed in, so a full disk leaves no half file. Stops
// at the first failure; what was copied before stays. The refreshes that could not be written
// are named, all of them, in `avertissement`. While another copy holds the folder lock past
// `attente_ms` (ATTENTE_VERROU_REMPLISSAGE_MS), only missing files are put in (differe).
Remplissage remplir_dossier_de_jeu(
    const QString& source, const QString& cible, int attente_ms = ATTENTE_VERROU_REMPLISSAGE_MS);

// The rest of a fill that another copy's lock cut short at the start, made from a timer once
// the lock is free, while the game plays with the copies it has; a refresh that fails then is
// told as at the start.
class RemplissageDiffere
{
public:
    RemplissageDiffere(Boites& boites, QString source, QString cible);
    RemplissageDiffere(const RemplissageDiffere&) = delete;
    RemplissageDiffere& operator=(const RemplissageDiffere&) = delete;
    bool en_attente() const { return minuterie_.isActive(); }
    // Once, without waiting for the lock.
    void essayer();

private:
    Boites& boites_;
    QString source_;
    QString cible_;
    QTimer minuterie_;
};

// The start of a game from the menu: finds the shipped files for the program in
// `dossier_programme`, fills the player's play folder and makes it the current folder. On
// failure the player sees an "Erreur !" box and false is returned: the game must not start.
// When another copy held the lock, `reprise` (if given) receives what completes the fill later.
bool entrer_dans_le_dossier_de_jeu(Boites& boites, const QString& dossier_programme,
    const QString& relatif_installation, std::unique_ptr<RemplissageDiffere>* reprise = nullptr);

// Makes `dossier` the current folder, as it stands (nothing copied in). On failure the player
// sees an "Erreur !" box and false is returned: the game must not start.
bool entrer_dans_le_dossier(Boites& boites, const QString& dossier);
