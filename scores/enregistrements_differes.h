// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that wait for another copy of the game's lock: tried again until done, even at the end.
#pragma once

#include <QString>
#include <QTimer>

class Boites;
struct Etat;

// Tells the player, at the end of the program, that results or settings wait for another copy's
// lock: where (the folder), in what (this program, which goes on until it has saved them), and
// what to do (let the other copy go on or close it). With `journalises`, they are all in journal
// entries beside their files (commun/journal.h), and stopping this program loses nothing: the
// next copy that holds the lock merges them; otherwise (an entry could not be written) this
// program holds some of them alone, and the player is asked not to stop it.
QString message_enregistrement_en_attente(
    const QString& dossier, qint64 processus, bool journalises);

// Tries the saves of `etat` that wait for the lock (tirvane.ini, statistiques.ini,
// preferences.ini) from a timer, without ever holding the event loop more than a moment, until
// they are done.
class EnregistrementsDifferes
{
public:
    EnregistrementsDifferes(Etat& etat, Boites& boites);
    ~EnregistrementsDifferes();
    EnregistrementsDifferes(const EnregistrementsDifferes&) = delete;
    EnregistrementsDifferes& operator=(const EnregistrementsDifferes&) = delete;

    // Whether a save still waits for the lock.
    bool en_attente() const;
    // Whether all that waits is in journal entries on disk.
    bool tout_journalise() const;
    // At the start, once the files are read: the journal entries that a copy left (one killed
    // while it waited, one whose player closed it) are merged, now or as soon as the lock is
    // free, from the timer.
    void reprendre_journaux();
    // Once, without waiting; the timer goes on while something waits.
    void essayer();
    // At the end of the program, its windows gone: waits up to `attente_ms` for the lock; if a
    // save still waits then, the player is told where, and this process waits on, as long as
    // it takes, until the lock is free and everything is saved.
    void terminer(int attente_ms = 2000);

private:
    void reprendre_tout(int attente_ms);

    Etat& etat_;
    Boites& boites_;
    QTimer minuterie_;
};
