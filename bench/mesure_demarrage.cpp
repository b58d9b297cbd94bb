// SPDX-License-Identifier: GPL-3.0-or-later
// Times programs from their start until their first window is mapped on the X screen, with
// their peak memory then; runs them in turn, several times, and prints medians and ratios.
// Usage: mesure-demarrage TOURS PROGRAMME... (DISPLAY must name a screen with no window manager)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Mesure
{
    double ms;
    double mio;
};

double memoire_max_mio(pid_t pid)
{
    std::ifstream statut("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.rfind("VmHWM:", 0) == 0)
            return std::stod(ligne.substr(6)) / 1024.0;
    }
    return 0;
}

Mesure mesurer(xcb_connection_t* x, const std::string& programme)
{
    using horloge = std::chrono::steady_clock;
    const auto debut = horloge::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The current folder, prepared by the script (the bare window ignores the option).
        execl(programme.c_str(), programme.c_str(), "--dossier", ".", static_cast<char*>(nullptr));
        _exit(127);
    }
    Mesure m { -1, 0 };
    while (xcb_generic_event_t* e = xcb_wait_for_event(x)) {
        const bool carte = (e->response_type & ~0x80) == XCB_MAP_NOTIFY;
        free(e);
        if (carte) {
            m.ms = std::chrono::duration<double, std::milli>(horloge::now() - debut).count();
            m.mio = memoire_max_mio(pid);
            break;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return m;
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : mesure-demarrage TOURS PROGRAMME...\n");
        return 2;
    }
    const int tours = std::atoi(argv[1]);
    const std::vector<std::string> programmes(argv + 2, argv + argc);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "mesure-demarrage : pas d'écran X\n");
        return 1;
    }
    xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, ecran->root, XCB_CW_EVENT_MASK, &masque);
    xcb_flush(x);

    std::vector<std::vector<double>> temps(programmes.size()), memoire(programmes.size());
    for (std::size_t p = 0; p < programmes.size(); ++p)
        mesurer(x, programmes[p]); // warms the disk cache, not counted
    for (int t = 0; t < tours; ++t) {
        for (std::size_t p = 0; p < programmes.size(); ++p) {
            const Mesure m = mesurer(x, programmes[p]);
            temps[p].push_back(m.ms);
            memoire[p].push_back(m.mio);
        }
    }
    std::printf("%-40s %12s %12s %10s %10s\n", "programme", "temps (ms)", "mémoire (Mio)",
        "× temps", "× mémoire");
    const double t0 = mediane(temps[0]), m0 = mediane(memoire[0]);
    for (std::size_t p = 0; p < programmes.size(); ++p) {
        const double tp = mediane(temps[p]), mp = mediane(memoire[p]);
        std::printf("%-40s %12.1f %12.1f %10.2f %10.2f\n",
            programmes[p].substr(programmes[p].rfind('/') + 1).c_str(), tp, mp, tp / t0, mp / m0);
    }
    xcb_disconnect(x);
    return 0;
}
