// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound player: files read by libsndfile, our default sound, libpulse driven from here.
#include "platform/son_qt.h"

#include "commun/lecture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <pulse/pulseaudio.h>
#include <sndfile.h>

namespace {

// PulseAudio's longest sink latency: no sink starts a sound later than this.
constexpr double RETARD_MAX = 2.0;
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

// libsndfile reads through these, from where the device stood, and never beyond LECTURE_MAX_SON
// bytes in all.
struct Source
{
    QIODevice& entree;
    qint64 origine;
    qint64 lus = 0;
};

sf_count_t longueur_source(void* donnees)
{
    const auto* s = static_cast<Source*>(donnees);
    return s->entree.size() - s->origine;
}

sf_count_t aller_source(sf_count_t decalage, int depuis, void* donnees)
{
    auto* s = static_cast<Source*>(donnees);
    const qint64 taille = s->entree.size() - s->origine;
    const qint64 ici = s->entree.pos() - s->origine;
    qint64 cible = depuis == SEEK_SET ? decalage
        : depuis == SEEK_CUR          ? ici + decalage
                                      : taille + decalage;
    if (cible < 0)
        return -1;
    // Past the end is the end: nothing more would be read there anyway.
    cible = std::min(cible, taille);
    return s->entree.seek(s->origine + cible) ? cible : -1;
}

sf_count_t lire_source(void* tampon, sf_count_t octets, void* donnees)
{
    auto* s = static_cast<Source*>(donnees);
    const qint64 n = std::min<qint64>(octets, LECTURE_MAX_SON - s->lus);
    const qint64 lus = n > 0 ? s->entree.read(static_cast<char*>(tampon), n) : 0;
    s->lus += std::max<qint64>(lus, 0);
    return std::max<qint64>(lus, 0);
}

sf_count_t ecrire_source(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t position_source(void* donnees)
{
    const auto* s = static_cast<Source*>(donnees);
    return s->entree.pos() - s->origine;
}

pa_sample_format_t format_pa(SonPcm::Format f)
{
    switch (f) {
    case SonPcm::Format::S16:
        return PA_SAMPLE_S16NE;
    case SonPcm::Format::S32:
        return PA_SAMPLE_S32NE;
    case SonPcm::Format::F32:
        return PA_SAMPLE_FLOAT32NE;
    }
    return PA_SAMPLE_INVALID;
}

void traiter_sauf_entrees()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// One turn of both loops: the server's messages, then the windows' own events. The turns are
// short, so that a key is read soon after it comes (see platform/entrees_tenues.h).
bool tourner(pa_mainloop* boucle, double echeance, void (*traiter)())
{
    const double reste = std::clamp(echeance - maintenant(), 0.0, 0.001);
    if (pa_mainloop_prepare(boucle, int(reste * 1e6)) < 0 || pa_mainloop_poll(boucle) < 0
        || pa_mainloop_dispatch(boucle) < 0)
        return false;
    traiter();
    return true;
}

} // namespace

int SonPcm::octets_par_trame() const
{
    return (format == Format::S16 ? 2 : 4) * canaux;
}

double SonPcm::duree() const
{
    return double(echantillons.size() / octets_par_trame()) / frequence;
}

std::optional<SonPcm> lire_son(QIODevice& entree)
{
    Source source { entree, entree.pos() };
    SF_VIRTUAL_IO acces { longueur_source, aller_source, lire_source, ecrire_source,
        position_source };
    SF_INFO info {};
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> fichier(
        sf_open_virtual(&acces, SFM_READ, &info, &source), sf_close);
    if (!fichier || info.channels < 1 || info.channels > 8 || info.samplerate < 1000
        || info.samplerate > 192000)
        return std::nullopt;
    // Integer samples stay as exact as the file holds them; anything else is read as floats.
    SonPcm son { SonPcm::Format::F32, info.channels, info.samplerate, {} };
    switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
        son.format = SonPcm::Format::S16;
        break;
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
        son.format = SonPcm::Format::S32;
        break;
    }
    // The frame count in a header is never trusted: the samples are read until they end.
    const sf_count_t maximum = sf_count_t(DUREE_MAX_SON * son.frequence);
    const int trame = son.octets_par_trame();
    sf_count_t trames = 0;
    while (trames < maximum) {
        const sf_count_t voulues = std::min<sf_count_t>(4096, maximum - trames);
        son.echantillons.resize(qsizetype((trames + voulues) * trame));
        char* ici = son.echantillons.data() + trames * trame;
        const sf_count_t lues = son.format == SonPcm::Format::S16
            ? sf_readf_short(fichier.get(), reinterpret_cast<short*>(ici), voulues)
            : son.format == SonPcm::Format::S32
            ? sf_readf_int(fichier.get(), reinterpret_cast<int*>(ici), voulues)
            : sf_readf_float(fichier.get(), reinterpret_cast<float*>(ici), voulues);
        if (lues <= 0)
            break;
        trames += lues;
    }
    son.echantillons.resize(qsizetype(trames * trame));
    if (son.echantillons.isEmpty())
        return std::nullopt;
    return son;
}

std::optional<SonPcm> charger_son(const QString& fichier)
{
    // Opened once and checked on what was opened: a name checked first, then opened, may be
    // a FIFO by then, whose opening waits for a writer.
    QFile f;
    if (fichier.isEmpty() || ouvrir_fichier_regulier(fichier, f) != Ouverture::Ouvert)
        return std::nullopt;
    return lire_son(f);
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
        std::memcpy(son.echantillons.data() + 2 * i, &v, 2);
    }
    return son;
}

namespace {

// Small enough that the server asks its sink for a short latency: a sound then starts, and its
// end is known, within a few milliseconds.
constexpr double LATENCE_DEMANDEE = 0.04;

pa_buffer_attr tampon_court(const pa_sample_spec& forme)
{
    return { quint32(-1), quint32(pa_usec_to_bytes(pa_usec_t(LATENCE_DEMANDEE * 1e6), &forme)),
        quint32(-1), quint32(-1), quint32(-1) };
}

} // namespace

struct SonQt::Connexion
{
    pa_mainloop* boucle = pa_mainloop_new();
    pa_context* contexte = nullptr;
    // A sink with no stream goes back to its longest latency and renders that far ahead; a null
    // sink cannot take back what it rendered before a stream asked for less, so a sound would
    // wait behind up to 2 s of silence. This stream, corked and empty, keeps asking for less.
    pa_stream* veille = nullptr;
    ~Connexion()
    {
        if (veille) {
            pa_stream_disconnect(veille);
            pa_stream_unref(veille);
        }
        if (contexte) {
            pa_context_disconnect(contexte);
            pa_context_unref(contexte);
        }
        if (boucle)
            pa_mainloop_free(boucle);
    }
};

SonQt::SonQt(void (*traiter)())
    : traiter_(traiter ? traiter : traiter_sauf_entrees)
{ }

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
                const pa_sample_spec forme { PA_SAMPLE_S16LE, 44100, 1 };
                const pa_buffer_attr tampon = tampon_court(forme);
                c->veille = pa_stream_new(c->contexte, "Veille", &forme, nullptr);
                if (c->veille)
                    pa_stream_connect_playback(c->veille, nullptr, &tampon,
                        pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED),
                        nullptr, nullptr);
                connexion_ = std::move(c);
                return true;
            }
            if (maintenant() >= echeance) {
                prochain_essai_ = maintenant() + NOUVEL_ESSAI_APRES_SILENCE;
                return false;
            }
            if (!PA_CONTEXT_IS_GOOD(etat) || !tourner(c->boucle, echeance, traiter_))
                break;
        }
    }
    prochain_essai_ = maintenant() + NOUVEL_ESSAI;
    return false;
}

namespace {

// What the server tells of one sound while it plays.
struct Lecture
{
    qint64 total = 0;
    qint64 octets = 0; // written so far
    bool vide = false; // the drain was acknowledged: every sample has left our stream's buffer
    double fin = -1; // steady time at which the last sample leaves the sink; < 0 while unknown
    pa_operation* mesure = nullptr;

    // The server's buffer is first in, first out: a sample still in our stream's buffer is heard
    // after the rest of that buffer and then the sink's own latency.
    static void mesuree(pa_stream* flux, int reussi, void* donnees)
    {
        auto* l = static_cast<Lecture*>(donnees);
        const pa_timing_info* t = pa_stream_get_timing_info(flux);
        if (!reussi || !t || t->read_index_corrupt || t->write_index_corrupt)
            return;
        const qint64 reste = t->write_index - t->read_index;
        if (l->octets < l->total || t->write_index < l->total)
            return; // taken before our last write
        double attente = double(t->sink_usec) / 1e6;
        if (reste > 0)
            attente
                += double(pa_bytes_to_usec(quint64(reste), pa_stream_get_sample_spec(flux))) / 1e6;
        else if (!l->vide || l->fin >= 0)
            return; // an underrun: the sink's latency no longer tells where our end is
        l->fin = maintenant() - double(pa_timeval_age(&t->timestamp)) / 1e6 + attente;
    }
};

// How often the end's estimate is refreshed while the sound plays.
constexpr double PERIODE_MESURE = 0.05;

} // namespace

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
    const double debut = maintenant();
    double echeance = debut + std::min(son.duree(), DUREE_MAX_SON) + MARGE_SON;
    // The files' own order of channels; the default map has none beyond 6 channels.
    pa_channel_map carte;
    pa_channel_map_init_extend(&carte, forme.channels, PA_CHANNEL_MAP_WAVEEX);
    pa_stream* flux = pa_stream_new(connexion_->contexte, "Case", &forme, &carte);
    if (!flux)
        return false;
    // The drain is acknowledged once the sink has taken the last sample, which it may hold for
    // its whole latency (up to 2 s on a sink that rewinds) before it is heard; a stream
    // disconnected then takes its unheard samples out with it. So the end is read from the
    // server's timing, and the latency is asked short, so that the sink takes and plays the
    // sound at once and a drain never waits for the sink's next long block.
    Lecture lecture;
    lecture.total = son.echantillons.size();
    bool accepte = false;
    const pa_buffer_attr tampon = tampon_court(forme);
    if (pa_stream_connect_playback(flux, nullptr, &tampon,
            pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED), nullptr, nullptr)
        >= 0) {
        while (pa_stream_get_state(flux) == PA_STREAM_CREATING && maintenant() < echeance
            && tourner(boucle, echeance, traiter_)) { }
        accepte = pa_stream_get_state(flux) == PA_STREAM_READY;
    }
    pa_operation* vidage = nullptr;
    double prochaine_mesure = 0;
    while (accepte && maintenant() < echeance) {
        if (lecture.octets < lecture.total) {
            // The whole sound goes to the server at once, as far as its buffer holds, so that a
            // slow repaint meanwhile cannot starve the stream.
            const size_t demande = pa_stream_writable_size(flux);
            const pa_buffer_attr* reel = pa_stream_get_buffer_attr(flux);
            if (demande == size_t(-1) || !reel)
                break;
            // What the server asks for tops its buffer up to its target; a buffer filled beyond
            // that asks for nothing until it is back below.
            const qint64 place
                = demande > 0 ? qint64(demande) + reel->maxlength - reel->tlength : 0;
            const qint64 n = std::min(place, lecture.total - lecture.octets);
            if (n > 0) {
                if (pa_stream_write(flux, son.echantillons.constData() + lecture.octets, size_t(n),
                        nullptr, 0, PA_SEEK_RELATIVE)
                    < 0)
                    break;
                lecture.octets += n;
                prochaine_mesure = 0;
                // Started once its buffer is full, the sound cannot run short at its start.
                if (pa_stream_is_corked(flux) == 1) {
                    if (pa_operation* depart = pa_stream_cork(flux, 0, nullptr, nullptr))
                        pa_operation_unref(depart);
                }
            }
            if (lecture.octets == lecture.total)
                vidage = pa_stream_drain(flux, nullptr, nullptr);
        }
        if (vidage && pa_operation_get_state(vidage) != PA_OPERATION_RUNNING && !lecture.vide) {
            lecture.vide = true;
            prochaine_mesure = 0;
        }
        if (lecture.fin >= 0 && maintenant() >= lecture.fin)
            break;
        // A sink that starts the sound late (a null sink behind what it rendered before we
        // connected) is waited for, up to its longest latency, so the sound is heard whole.
        if (lecture.fin >= 0)
            echeance = std::max(
                echeance, std::min(lecture.fin, debut + son.duree() + MARGE_SON + RETARD_MAX));
        if (lecture.mesure && pa_operation_get_state(lecture.mesure) != PA_OPERATION_RUNNING) {
            pa_operation_unref(lecture.mesure);
            lecture.mesure = nullptr;
        }
        if (!lecture.mesure && maintenant() >= prochaine_mesure) {
            lecture.mesure = pa_stream_update_timing_info(flux, &Lecture::mesuree, &lecture);
            prochaine_mesure = maintenant() + PERIODE_MESURE;
        }
        const double reveil = lecture.fin >= 0 ? std::min(lecture.fin, echeance) : echeance;
        if (!tourner(boucle, reveil, traiter_))
            break;
    }
    for (pa_operation* o : { vidage, lecture.mesure }) {
        if (o) {
            pa_operation_cancel(o);
            pa_operation_unref(o);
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

void SonQt::jouer_au_plus(const QString& fichier, double secondes)
{
    if (occupe_)
        return;
    occupe_ = true;
    if (connecter()) {
        std::optional<SonPcm> son = charger_son(fichier);
        if (son) {
            const qsizetype trames = qsizetype(std::max(0.0, secondes) * son->frequence);
            const qsizetype octets = trames * son->octets_par_trame();
            if (octets < son->echantillons.size())
                son->echantillons.truncate(octets);
        }
        if (!son || !jouer_pcm(*son))
            jouer_pcm(son_par_defaut());
    }
    occupe_ = false;
}

void SonQt::preparer()
{
    if (occupe_ || !connecter())
        return;
    // Until the standby stream is set up the sink keeps its longest latency; once it is, the
    // silence rendered ahead runs out while the player types the first row.
    occupe_ = true;
    const double echeance = maintenant() + DELAI_CONNEXION;
    while (connexion_->veille && pa_stream_get_state(connexion_->veille) == PA_STREAM_CREATING
        && maintenant() < echeance && tourner(connexion_->boucle, echeance, traiter_)) { }
    occupe_ = false;
}
