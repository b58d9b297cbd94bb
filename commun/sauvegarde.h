// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every file of the game and its tools is saved: whole and checked, or not at all.
#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file by `contenu`. The new bytes go to a temporary file beside it, locked from
// its creation to its rename, written without a buffer and synced, and replace the file only
// once all of them reached the disk; on any failure the previous file stays byte for byte and
// false is returned. Leftovers of an interrupted earlier save of the same file ("NOM.XXXXXX")
// are removed first.
// Only a regular file is replaced, or a missing one created; through a link (a dangling one
// too) the file it names is. Anything else (a device, a FIFO, a folder) is refused. The links
// are followed once, and the rename is made in the folder they led to (a descriptor of it):
// a name swapped for a link meanwhile cannot redirect the save.
bool sauvegarder_fichier(const QString& chemin, const QByteArray& contenu);

// The leftovers above, by name: "tirvane.ini.A1b2C3" is one of "tirvane.ini".
bool reste_de_sauvegarde(const QString& nom_fichier, const QString& nom_candidat);

// Removes from `dossier` the leftovers of `nom` that no living save is writing: a save holds a
// lock on its temporary file from its creation to its rename.
void enlever_restes_de_sauvegarde(const QString& dossier, const QString& nom);

// mkostemp on `modele` ("…XXXXXX"), the file locked as a save's temporary file; -1 on failure.
int creer_temporaire(QByteArray& modele);

// Damaged files kept aside: "NOM.bak", then ".bak2" up to ".bak9".
inline constexpr int COPIES_ABIMEES_MAX = 9;
QString chemin_copie_abimee(int numero, const QString& chemin);
// Keeps the damaged `contenu` of `chemin` under the first free copy name, never over an older
// copy; true when it is kept (or already was, the same bytes under one of the names).
bool garder_copie_abimee(const QString& chemin, const QByteArray& contenu);
// What a damaged file's box says of its copy: where it is (the name garder_copie_abimee gave, in
// the play folder), or, empty, that there is none and the file stays as it is.
QString phrase_copie_abimee(const QString& copie);
// Moves `chemin` itself under the first free copy name, for a file too large to be read and
// kept by garder_copie_abimee; true once it is there, and `chemin` free for a new file.
// `copie`, when given, receives where it went.
bool mettre_de_cote(const QString& chemin, QString* copie = nullptr);
// For a file too large to be read: moves it aside (mettre_de_cote) and saves `contenu` in its
// place; when the save fails, the file comes back under its name, so that a failed save (a full
// disk) leaves the player's file where it was.
bool sauvegarder_a_la_place(const QString& chemin, const QByteArray& contenu);

// The folder's entries on disk (a rename or a removal in it survives a power cut).
void synchroniser_dossier(const QString& dossier);

// How long a save waits for another copy's save to end before it keeps its changes for later:
// a moment the player does not notice.
inline constexpr int ATTENTE_VERROU_MS = 150;

// Held while a copy of the game reads a file again and writes it back with its own changes, so
// that two copies playing in one folder never save over what the other has just saved. It is
// never bypassed: a lock that another copy keeps past `attente_ms` is not taken (occupe() is
// true), and the caller writes nothing. In a folder where locks do not work at all (a network
// home whose lock service does not answer: flock fails with ENOLCK) the lock is a file,
// ".tirvane-verrou", made with O_EXCL and removed when let go; one left by a copy that is gone
// (its process no longer runs on this machine, or it is ten minutes old) is taken over. Only
// where no such file can be made either is the lock neither held nor busy (occupe() false): the
// caller writes as a single copy would, since waiting would wait for ever.
class VerrouDossier
{
public:
    // The folder of the file `chemin`.
    explicit VerrouDossier(const QString& chemin, int attente_ms = ATTENTE_VERROU_MS);
    ~VerrouDossier();
    VerrouDossier(const VerrouDossier&) = delete;
    VerrouDossier& operator=(const VerrouDossier&) = delete;
    bool tenu() const { return descripteur_ >= 0; }
    bool occupe() const { return occupe_; }

private:
    int descripteur_ = -1;
    int fichier_verrou_ = -1; // the lock file, where flock does not work
    bool occupe_ = false;
};
