// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound player: sound files sent to the desktop's sound server, one at a time, to their
// end.
#pragma once

#include "platform/son.h"

#include <QByteArray>
#include <memory>
#include <optional>

class QIODevice;

// Samples ready for the sound server, interleaved, in the machine's byte order.
struct SonPcm
{
    enum class Format { S16, S32, F32 };
    Format format = Format::S16;
    int canaux = 1;
    int frequence = 44100;
    QByteArray echantillons; // whole frames only
    int octets_par_trame() const;
    double duree() const; // seconds
};

// No square's sound needs more: a longer file is cut here, so no file can hold the game long.
inline constexpr double DUREE_MAX_SON = 3.0;
// Room for the server's latency beyond a sound's own length: the longest a sound keeps the game
// past its end when the server never tells where the end is.
inline constexpr double MARGE_SON = 1.0;
// No file costs more reading than the largest sound (3 s, 8 channels at 192 kHz in 32 bits is
// 18 MiB) and its headers, whatever those claim.
inline constexpr qint64 LECTURE_MAX_SON = 32 << 20;

// Reads a sound of any format libsndfile knows (WAV, FLAC, Ogg Vorbis or Opus, AIFF...), 1 to 8
// channels at 1 to 192 kHz, from the device's current position: at most DUREE_MAX_SON seconds
// of it, and a bounded number of bytes whatever its headers claim. Samples of 8 or 16 bits come
// as S16, of 24 or 32 bits as S32, any other as F32. nullopt when it is no sound we can play.
std::optional<SonPcm> lire_son(QIODevice& entree);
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
    // `traiter` runs the window's events between two turns of the sound's loop; without it,
    // everything but user input runs, and user input stays queued in Qt until the sound is over.
    explicit SonQt(void (*traiter)() = nullptr);
    ~SonQt() override;
    void jouer(const QString& fichier) override;
    void jouer_au_plus(const QString& fichier, double secondes) override;
    void preparer() override;
    // Plays samples already read; false when no sound server could be reached.
    bool jouer_pcm(const SonPcm& son);

private:
    struct Connexion;
    bool connecter();
    std::unique_ptr<Connexion> connexion_;
    double prochain_essai_ = 0; // steady time before which no connection is tried
    bool occupe_ = false;
    void (*traiter_)();
};
