// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound player: our WAV reader, our default sound, and libpulse driven from the UI thread.
#include "platform/son_qt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <pulse/pulseaudio.h>

namespace {

// Room for the server's latency beyond the sound's own length.
constexpr double MARGE = 1.0;
// A local server answers in milliseconds; this only bounds a server that hangs.
constexpr double DELAI_CONNEXION = 1.0;
// After a refused connection, a row of five sounds does not try five times; after a server that
// did not answer in time, the game does not pay that time again at every row.
constexpr double NOUVEL_ESSAI = 5.0;
constexpr double NOUVEL_ESSAI_APRES_SILENCE = 60.0;

double maintenant()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

quint32 mot(const char* p, int octets)
{
    quint32 v = 0;
    for (int i = octets - 1; i >= 0; --i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

std::optional<SonPcm::Format> format_wav(quint32 code, quint32 bits)
{
    if (code == 1) {
        switch (bits) {
        case 8:
            return SonPcm::Format::U8;
        case 16:
            return SonPcm::Format::S16;
        case 24:
            return SonPcm::Format::S24;
        case 32:
            return SonPcm::Format::S32;
        }
    }
    if (code == 3 && bits == 32)
        return SonPcm::Format::F32;
    return std::nullopt;
}

pa_sample_format_t format_pa(SonPcm::Format f)
{
    switch (f) {
    case SonPcm::Format::U8:
        return PA_SAMPLE_U8;
    case SonPcm::Format::S16:
        return PA_SAMPLE_S16LE;
    case SonPcm::Format::S24:
        return PA_SAMPLE_S24LE;
    case SonPcm::Format::S32:
        return PA_SAMPLE_S32LE;
    case SonPcm::Format::F32:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

// One turn of both loops: the server's messages, then the windows' own events (repaints,
// timers) but no user input, which Qt keeps queued for afterwards.
bool tourner(pa_mainloop* boucle, double echeance)
{
    const double reste = std::clamp(echeance - maintenant(), 0.0, 0.01);
    if (pa_mainloop_prepare(boucle, int(reste * 1e6)) < 0 || pa_mainloop_poll(boucle) < 0
        || pa_mainloop_dispatch(boucle) < 0)
        return false;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

} // namespace

int SonPcm::octets_par_trame() const
{
    const int octets = format == Format::U8 ? 1
        : format == Format::S16             ? 2
        : format == Format::S24             ? 3
                                            : 4;
    return octets * canaux;
}

double SonPcm::duree() const
{
    return double(echantillons.size() / octets_par_trame()) / frequence;
}

std::optional<SonPcm> lire_wav(QIODevice& entree)
{
    char tete[12];
    if (entree.read(tete, 12) != 12 || QByteArray(tete, 4) != "RIFF"
        || QByteArray(tete + 8, 4) != "WAVE")
        return std::nullopt;
    std::optional<SonPcm> son;
    // A few chunks come before the samples in any real file; a damaged one cannot loop us long.
    for (int morceau = 0; morceau < 64; ++morceau) {
        char entete[8];
        if (entree.read(entete, 8) != 8)
            return std::nullopt;
        const QByteArray nom(entete, 4);
        const qint64 taille = mot(entete + 4, 4);
        const qint64 bourrage = taille & 1;
        if (nom == "fmt ") {
            char fmt[40] = {};
            const qint64 lus = std::min<qint64>(taille, 40);
            if (taille < 16 || entree.read(fmt, lus) != lus
                || entree.skip(taille - lus + bourrage) != taille - lus + bourrage)
                return std::nullopt;
            quint32 code = mot(fmt, 2);
            if (code == 0xFFFE && taille >= 40)
                code = mot(fmt + 24, 2); // the sub-format of an extensible header
            const quint32 canaux = mot(fmt + 2, 2);
            const quint32 frequence = mot(fmt + 4, 4);
            const quint32 alignement = mot(fmt + 12, 2);
            const quint32 bits = mot(fmt + 14, 2);
            const std::optional<SonPcm::Format> format = format_wav(code, bits);
            if (!format || canaux < 1 || canaux > 8 || frequence < 1000 || frequence > 192000
                || alignement != canaux * bits / 8)
                return std::nullopt;
            son = SonPcm { *format, int(canaux), int(frequence), {} };
        } else if (nom == "data") {
            if (!son)
                return std::nullopt;
            const int trame = son->octets_par_trame();
            const qint64 maximum = qint64(DUREE_MAX_SON * son->frequence) * trame;
            // A length of 4 GiB (a stream's header, or damage) reads what the file holds.
            son->echantillons = entree.read(std::min(taille, maximum));
            son->echantillons.truncate(son->echantillons.size() / trame * trame);
            if (son->echantillons.isEmpty())
                return std::nullopt;
            return son;
        } else if (entree.skip(taille + bourrage) != taille + bourrage) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<SonPcm> charger_son(const QString& fichier)
{
    if (!QFileInfo(fichier).isFile())
        return std::nullopt;
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return lire_wav(f);
}

SonPcm son_par_defaut()
{
    // A short soft "tock": two tenths of a second at most, heard as "something was meant here".
    SonPcm son { SonPcm::Format::S16, 1, 44100, {} };
    const int n = son.frequence * 12 / 100;
    son.echantillons.resize(n * 2);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / son.frequence;
        const double enveloppe = std::min(1.0, t / 0.003) * std::exp(-t / 0.03)
            * std::min(1.0, (n - 1 - i) / (0.01 * son.frequence));
        const double x = 0.45 * enveloppe
            * (std::sin(2 * std::numbers::pi * 740 * t)
                + 0.3 * std::sin(2 * std::numbers::pi * 1480 * t));
        const qint16 v = qint16(std::lround(std::clamp(x, -1.0, 1.0) * 32767));
        son.echantillons[2 * i] = char(v & 0xff);
        son.echantillons[2 * i + 1] = char((v >> 8) & 0xff);
    }
    return son;
}

struct SonQt::Connexion
{
    pa_mainloop* boucle = pa_mainloop_new();
    pa_context* contexte = nullptr;
    ~Connexion()
    {
        if (contexte) {
            pa_context_disconnect(contexte);
            pa_context_unref(contexte);
        }
        if (boucle)
            pa_mainloop_free(boucle);
    }
};

SonQt::SonQt() = default;
SonQt::~SonQt() = default;

bool SonQt::connecter()
{
    if (connexion_) {
        // Read what the server said since the last sound: it may have gone away, or restarted.
        pa_mainloop_iterate(connexion_->boucle, 0, nullptr);
        if (pa_context_get_state(connexion_->contexte) == PA_CONTEXT_READY)
            return true;
    }
    connexion_.reset();
    if (maintenant() < prochain_essai_)
        return false;
    auto c = std::make_unique<Connexion>();
    if (c->boucle) {
        pa_proplist* proprietes = pa_proplist_new();
        pa_proplist_sets(proprietes, PA_PROP_APPLICATION_ID, "tirvane");
        pa_proplist_sets(proprietes, PA_PROP_MEDIA_ROLE, "game");
        c->contexte = pa_context_new_with_proplist(
            pa_mainloop_get_api(c->boucle), "Tirvane Zeph", proprietes);
        pa_proplist_free(proprietes);
    }
    // Never start a server of our own: a machine without one stays silent, and at once.
    if (c->contexte
        && pa_context_connect(c->contexte, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const double echeance = maintenant() + DELAI_CONNEXION;
        for (;;) {
            const pa_context_state_t etat = pa_context_get_state(c->contexte);
            if (etat == PA_CONTEXT_READY) {
                connexion_ = std::move(c);
                return true;
            }
            if (maintenant() >= echeance) {
                prochain_essai_ = maintenant() + NOUVEL_ESSAI_APRES_SILENCE;
                return false;
            }
            if (!PA_CONTEXT_IS_GOOD(etat) || !tourner(c->boucle, echeance))
                break;
        }
    }
    prochain_essai_ = maintenant() + NOUVEL_ESSAI;
    return false;
}

bool SonQt::jouer_pcm(const SonPcm& son)
{
    if (!connecter())
        return false;
    const pa_sample_spec forme { format_pa(son.format), quint32(son.frequence),
        quint8(son.canaux) };
    if (!pa_sample_spec_valid(&forme) || son.echantillons.isEmpty())
        return false;
    pa_mainloop* boucle = connexion_->boucle;
    // The sound's own length bounds every wait, whatever the server does.
    const double echeance = maintenant() + std::min(son.duree(), DUREE_MAX_SON) + MARGE;
    pa_stream* flux = pa_stream_new(connexion_->contexte, "Case", &forme, nullptr);
    if (!flux)
        return false;
    bool accepte = false;
    if (pa_stream_connect_playback(flux, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr)
        >= 0) {
        while (pa_stream_get_state(flux) == PA_STREAM_CREATING && maintenant() < echeance
            && tourner(boucle, echeance)) { }
        accepte = pa_stream_get_state(flux) == PA_STREAM_READY;
        qsizetype envoye = 0;
        while (accepte && envoye < son.echantillons.size() && maintenant() < echeance) {
            const size_t libre = pa_stream_writable_size(flux);
            if (libre == size_t(-1))
                break;
            if (libre == 0) {
                if (!tourner(boucle, echeance))
                    break;
                continue;
            }
            const size_t n = std::min<size_t>(libre, son.echantillons.size() - envoye);
            if (pa_stream_write(
                    flux, son.echantillons.constData() + envoye, n, nullptr, 0, PA_SEEK_RELATIVE)
                < 0)
                break;
            envoye += qsizetype(n);
        }
        // The drain ends when the server has played the last sample: then the sound is over.
        if (accepte && envoye > 0) {
            if (pa_operation* vidage = pa_stream_drain(flux, nullptr, nullptr)) {
                while (pa_operation_get_state(vidage) == PA_OPERATION_RUNNING
                    && maintenant() < echeance && tourner(boucle, echeance)) { }
                pa_operation_unref(vidage);
            }
        }
    }
    pa_stream_disconnect(flux);
    pa_stream_unref(flux);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(connexion_->contexte))) {
        connexion_.reset();
        prochain_essai_ = maintenant() + NOUVEL_ESSAI;
    }
    return accepte;
}

void SonQt::jouer(const QString& fichier)
{
    // A sound asked for by an event let through while another plays is dropped, not nested.
    if (occupe_)
        return;
    occupe_ = true;
    if (connecter()) {
        const std::optional<SonPcm> son = charger_son(fichier);
        if (!son || !jouer_pcm(*son))
            jouer_pcm(son_par_defaut());
    }
    occupe_ = false;
}
