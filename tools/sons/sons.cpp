// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the shipped sounds (WAV, 44.1 kHz mono 16-bit) into a play folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int FREQUENCE = 44100;
constexpr double PI = std::numbers::pi;

struct Partiel
{
    double rapport; // to the fundamental
    double niveau;
    double declin; // seconds for the level to fall to 1/e
};

// Struck bodies: every partial starts at once and dies away, the higher ones sooner.
double frappe(double t, double fondamentale, const std::vector<Partiel>& partiels)
{
    double x = 0;
    for (const Partiel& p : partiels)
        x += p.niveau * std::exp(-t / p.declin) * std::sin(2 * PI * fondamentale * p.rapport * t);
    return x;
}

// A struck note that starts at `debut`, rising for `attaque` seconds: 2 ms is a strike, a longer
// rise a soft entry without the strike's broad click.
double note(double t, double debut, double fondamentale, const std::vector<Partiel>& partiels,
    double attaque = 0.002)
{
    if (t < debut)
        return 0;
    return std::min(1.0, (t - debut) / attaque) * frappe(t - debut, fondamentale, partiels);
}

// Deterministic noise, so that every build writes the same bytes.
double bruit()
{
    static std::uint32_t graine = 12345;
    graine = graine * 1664525u + 1013904223u;
    return double(graine >> 8) / double(1u << 23) - 1.0;
}

struct Son
{
    std::string nom;
    double duree;
    double attaque; // seconds of rise, so that no sound starts with a click
    double crete; // peak level, of full scale: loud enough, never clipped
    std::function<double(double)> onde;
};

std::vector<std::int16_t> synthetiser(const Son& son)
{
    const int n = int(son.duree * FREQUENCE);
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / FREQUENCE;
        const double montee = std::min(1.0, t / son.attaque);
        // The last 15 ms fall to silence: no click at the end, and a clear gap before the next.
        const double fin = std::clamp((son.duree - t) / 0.015, 0.0, 1.0);
        x[i] = son.onde(t) * montee * (0.5 - 0.5 * std::cos(PI * fin));
    }
    double maximum = 0;
    for (double v : x)
        maximum = std::max(maximum, std::abs(v));
    std::vector<std::int16_t> echantillons(n);
    for (int i = 0; i < n; ++i)
        echantillons[i] = std::int16_t(std::lround(x[i] / maximum * son.crete * 32767));
    return echantillons;
}

void mot(std::ofstream& f, std::uint32_t v, int octets)
{
    for (int i = 0; i < octets; ++i)
        f.put(char((v >> (8 * i)) & 0xff));
}

bool ecrire_wav(const std::string& chemin, const std::vector<std::int16_t>& echantillons)
{
    std::ofstream f(chemin, std::ios::binary);
    const std::uint32_t donnees = std::uint32_t(echantillons.size() * 2);
    f.write("RIFF", 4);
    mot(f, 36 + donnees, 4);
    f.write("WAVEfmt ", 8);
    mot(f, 16, 4);
    mot(f, 1, 2); // PCM
    mot(f, 1, 2); // mono
    mot(f, FREQUENCE, 4);
    mot(f, FREQUENCE * 2, 4);
    mot(f, 2, 2);
    mot(f, 16, 2);
    f.write("data", 4);
    mot(f, donnees, 4);
    for (std::int16_t v : echantillons)
        mot(f, std::uint16_t(v), 2);
    return bool(f.flush());
}

const std::vector<Son>& sons()
{
    static const std::vector<Son> liste {
        // The squares' sounds are short enough that seven of them, a row of 7 letters, take less
        // than the 1.25 s that the time of a found word gives back for a row.
        // Red, the letter in its place: a bright bell, E6 with its metallic overtones.
        { "rouge.son", 0.16, 0.002, 0.71,
            [](double t) {
                return frappe(t, 1318.5,
                    { { 1, 1, 0.09 }, { 2.01, 0.35, 0.05 }, { 3.02, 0.15, 0.03 },
                        { 4.2, 0.06, 0.02 } });
            } },
        // Yellow, the letter elsewhere: a softer wooden bar, E5, a slower rise, few overtones.
        { "jaune.son", 0.16, 0.008, 0.63,
            [](double t) {
                return frappe(t, 659.25, { { 1, 1, 0.08 }, { 3.93, 0.06, 0.02 } });
            } },
        // An empty square: a dull low knock that falls in pitch, and a breath of noise.
        { "rien.son", 0.14, 0.004, 0.71,
            [](double t) {
                const double phase = 2 * PI * (140 * t + 80 * 0.03 * (1 - std::exp(-t / 0.03)));
                return std::exp(-t / 0.06) * std::sin(phase) + 0.08 * std::exp(-t / 0.01) * bruit();
            } },
        // The end of a word, heard during the pause that follows it, shorter than that pause.
        // A word found: three bells rising, C6, E6, G6.
        { "trouve.son", 0.6, 0.002, 0.71,
            [](double t) {
                const std::vector<Partiel> cloche
                    = { { 1, 1, 0.16 }, { 2.01, 0.3, 0.07 }, { 3.02, 0.1, 0.04 } };
                return note(t, 0, 1046.5, cloche) + note(t, 0.08, 1318.5, cloche)
                    + note(t, 0.16, 1568, cloche);
            } },
        // A word lost: two soft low notes falling, A4 then E4, without the bells' shine.
        { "perdu.son", 0.6, 0.01, 0.63,
            [](double t) {
                const std::vector<Partiel> doux = { { 1, 1, 0.18 }, { 2, 0.2, 0.08 } };
                return note(t, 0, 440, doux, 0.012) + note(t, 0.17, 329.63, doux, 0.012);
            } },
        // A new best score: a fanfare, C5, E5, G5, then C6 held longer.
        { "record.son", 0.95, 0.002, 0.71,
            [](double t) {
                const std::vector<Partiel> cuivre
                    = { { 1, 1, 0.2 }, { 2, 0.45, 0.15 }, { 3, 0.25, 0.1 }, { 4, 0.1, 0.06 } };
                const std::vector<Partiel> tenue
                    = { { 1, 1, 0.4 }, { 2, 0.45, 0.3 }, { 3, 0.25, 0.2 }, { 4, 0.1, 0.1 } };
                return note(t, 0, 523.25, cuivre) + note(t, 0.09, 659.25, cuivre)
                    + note(t, 0.18, 783.99, cuivre) + note(t, 0.27, 1046.5, tenue);
            } },
        // To choose from: a two-note chime (G6 then C7).
        { "clochette.son", 0.32, 0.002, 0.63,
            [](double t) {
                const double seconde = t - 0.11;
                return frappe(t, 1568, { { 1, 1, 0.07 }, { 2.76, 0.2, 0.03 } })
                    + std::clamp(seconde / 0.002, 0.0, 1.0)
                    * frappe(seconde, 2093, { { 1, 1, 0.08 }, { 2.76, 0.2, 0.03 } });
            } },
        // A drop of water: a quick rising whistle.
        { "goutte.son", 0.2, 0.002, 0.63,
            [](double t) {
                const double phase = 2 * PI * (500 * t + 0.5 * 9000 * t * t);
                return std::exp(-t / 0.04) * std::sin(std::min(phase, 2 * PI * 1e6));
            } },
        // A small drum: low, round, a touch of skin noise.
        { "tambour.son", 0.25, 0.002, 0.71,
            [](double t) {
                const double phase = 2 * PI * (95 * t + 60 * 0.02 * (1 - std::exp(-t / 0.02)));
                return std::exp(-t / 0.07) * std::sin(phase)
                    + 0.25 * std::exp(-t / 0.015) * bruit();
            } },
        // A wood block: short and hollow.
        { "bois.son", 0.15, 0.001, 0.63,
            [](double t) {
                return frappe(t, 880, { { 1, 1, 0.025 }, { 2.3, 0.4, 0.012 } });
            } },
    };
    return liste;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage : tirvane-sons DOSSIER\n");
        return 2;
    }
    for (const Son& son : sons()) {
        const std::string chemin = std::string(argv[1]) + "/" + son.nom;
        if (!ecrire_wav(chemin, synthetiser(son))) {
            std::fprintf(stderr, "tirvane-sons : impossible d'écrire %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}
