// SPDX-License-Identifier: GPL-3.0-or-later
// The changes a copy of the game could not save yet, written at once beside their file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A copy that cannot take the folder lock (another copy holds it) writes its changes to a file
// at once, each as a line that says what changed ("trouve 1 5 0 1 3", "record 1 500 Anne",
// "contraste_eleve 1"), in an entry of its own beside the file: "statistiques.ini.journal-…",
// written whole as every file is (sauvegarder_fichier), never rewritten. Whichever copy next
// holds the lock (this one later, another, the next start) makes every entry's lines again to
// the file as it then reads, so that counts add up rather than replace each other, then
// removes the entries. Between the file renamed in and the entries removed, a record
// ("statistiques.ini.fusion-en-cours": the SHA-256 of the file the merge writes and the names
// of its entries) tells the next merge what a killed one had done: the file it names is there,
// and its entries are removed unmade; it is not, and they are made again. A merge that changes
// no byte of the file leaves entries that change nothing either.

// This copy's changes to one file that no save has brought to it, oldest first: the lines of
// each entry written for them, then those in none yet.
struct ChangementsEnAttente
{
    struct Lot
    {
        QString entree; // the entry's name in the folder; empty while it is in none
        QList<QByteArray> lignes;
    };
    QList<Lot> lots;
    // The last entry could not be written (a full disk): what waits is in memory only.
    bool journal_en_echec = false;
    // The settings' lines of the last entry: written again only when they change.
    QList<QByteArray> autres_ecrits;

    bool empty() const { return lots.isEmpty(); }
    void clear() { lots.clear(), autres_ecrits.clear(), journal_en_echec = false; }
    void ajouter(const QByteArray& ligne);
    QList<QByteArray> lignes() const;
    bool tout_journalise() const;
};

// Whether `candidat` is an entry of the file named `nom_fichier`.
bool entree_de_journal(const QString& nom_fichier, const QString& candidat);

// Writes the lines of `attente` that are in no entry yet, with `autres` (lines that say what
// this copy's settings are, written again each time), as a new entry beside `fichier`. False,
// the lines in memory only, when it could not be written.
bool journaliser(
    ChangementsEnAttente& attente, const QString& fichier, const QList<QByteArray>& autres = {});

// Whether entries of `fichier` wait on disk, another copy's or a killed one's.
bool journal_en_attente(const QString& fichier);

// A save's merge, made under the folder lock from before the file is read to after it is
// written. The interrupted merge of a killed copy is finished or forgotten first, and the
// entries of `attente` that another copy merged meanwhile are taken out of it.
class Fusion
{
public:
    Fusion(ChangementsEnAttente& attente, const QString& fichier);
    ~Fusion();
    Fusion(const Fusion&) = delete;
    Fusion& operator=(const Fusion&) = delete;

    // The lines of the other entries on disk (other copies', killed ones'), oldest first: what
    // the save makes to the file as it reads, before this copy's own.
    const QList<QByteArray>& lignes_des_autres() const { return lignes_; }
    // Just before the file is saved with `contenu`; false when the record cannot be written,
    // and then the file must not be saved.
    bool noter(const QByteArray& contenu);
    // Once the file is saved: every entry merged removed, this copy's changes cleared.
    void terminer();

private:
    ChangementsEnAttente& attente_;
    QString fichier_;
    QStringList entrees_;
    QList<QByteArray> lignes_;
    bool notee_ = false;
    bool terminee_ = false;
};

// The test programs' hook into a merge of `fichier`: called at each step ("notee": the record
// written, "ecrite": the file renamed in, "entree": one entry removed), so that a test can kill
// a copy there. Null in the game.
inline void (*etape_de_fusion)(const QString& fichier, const char* etape) = nullptr;
