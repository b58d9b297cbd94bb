// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound player: WAV files sent to the desktop's sound server, one at a time, to their end.
#pragma once

#include "platform/son.h"

#include <QByteArray>
#include <memory>
#include <optional>

class QIODevice;

// Samples ready for the sound server, in the layout the file gave them.
struct SonPcm
{
    enum class Format { U8, S16, S24, S32, F32 };
    Format format = Format::S16;
    int canaux = 1;
    int frequence = 44100;
    QByteArray echantillons; // whole frames only
    int octets_par_trame() const;
    double duree() const; // seconds
};

// No square's sound needs more: a longer file is cut here, so no file can hold the game long.
inline constexpr double DUREE_MAX_SON = 3.0;

// Reads a RIFF/WAVE sound (PCM 8, 16, 24, 32 bits or 32-bit float) of at most DUREE_MAX_SON
// seconds from its current position, reading no more than that needs; nullopt when the data
// is not a sound we can play. A length in a header is never trusted beyond what the data holds.
std::optional<SonPcm> lire_wav(QIODevice& entree);
// The same from a file; only a regular file is opened, so a pipe or a device cannot block.
std::optional<SonPcm> charger_son(const QString& fichier);
// Our own short sound, played for a file that cannot be played.
SonPcm son_par_defaut();

// Talks to PulseAudio, or to PipeWire through its PulseAudio server, with libpulse's own loop
// driven from here: the wait for the end of a sound is then bounded by us, and the window's
// other events (repaints, timers) go on meanwhile while user input is held back. A Qt sound
// effect was measured to play nothing and stay "playing" for ever without a server; libpulse
// tells at once that there is none.
class SonQt : public Son
{
public:
    SonQt();
    ~SonQt() override;
    void jouer(const QString& fichier) override;
    // Plays samples already read; false when no sound server could be reached.
    bool jouer_pcm(const SonPcm& son);

private:
    struct Connexion;
    bool connecter();
    std::unique_ptr<Connexion> connexion_;
    double prochain_essai_ = 0; // steady time before which no connection is tried
    bool occupe_ = false;
};
