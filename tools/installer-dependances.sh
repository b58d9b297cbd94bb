#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game needs (and, with "tests", those its tests need).
# Quick and silent when everything is already there.
set -euo pipefail

paquets=(cmake make g++ qt6-base-dev qt6-translations-l10n)
# "Courier New" of the grid letters: fontconfig maps it to Liberation Mono, of the same metrics.
paquets+=(fonts-liberation)
# The captions' font: with Liberation alone, fontconfig would take its monospaced face for them.
paquets+=(fonts-dejavu-core)
# The squares' sounds go to the desktop's sound server (PulseAudio or PipeWire) through libpulse.
paquets+=(libpulse-dev pkgconf)
# The sounds' files (WAV, FLAC, Ogg) are read by libsndfile, which libpulse already depends on.
paquets+=(libsndfile1-dev)
# Windows are centred with their frame: on X11 the window manager is asked for it (libxcb).
paquets+=(libxcb1-dev)
if [ "${1:-}" = tests ]; then
    paquets+=(xvfb xauth xdotool x11-utils)
    # A French keyboard layout on the test's X screen (setxkbmap), where é is a key of its own.
    paquets+=(x11-xkb-utils)
    # The windows centred with their frame under real window managers: one that announces its
    # frames before a window is shown, one that does not.
    paquets+=(openbox twm)
    # Le mot du jour played on chosen dates (faketime), its result read from the X clipboard by
    # another client (xclip).
    paquets+=(faketime xclip)
    # The test of a row heard through a private sound server of its own, recorded from its monitor.
    paquets+=(pulseaudio pulseaudio-utils)
    # The sanitizer build and the fuzz targets: clang with its libFuzzer and sanitizer runtimes,
    # and llvm-symbolizer for readable reports.
    paquets+=(clang libclang-rt-dev llvm)
    # The unit test of the word-list builder (tools/listes/).
    paquets+=(python3)
    # The game read as a screen reader reads it: the accessibility bus on a private session bus,
    # and the client library a screen reader is written with.
    paquets+=(at-spi2-core dbus dbus-x11 python3-pyatspi)
    # What a blind player hears: the screen reader Orca, speaking French through speech-dispatcher
    # and espeak-ng (its speech is read from Orca's own log, no sound card needed).
    paquets+=(orca python3-speechd speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales)
    # The installed game: its desktop entry and AppStream file are checked by their validators,
    # its manual pages by mandoc and by man (which a bare system lacks).
    paquets+=(desktop-file-utils appstream mandoc man-db file)
    # The desktop entry read as GLib-based desktops read it, in each language.
    paquets+=(libglib2.0-dev)
    # The Debian packages: built by dpkg-buildpackage with debhelper (as debian/control's
    # Build-Depends say), checked by lintian, installed and purged in a chroot by piuparts, whose
    # chroot debootstrap makes (piuparts only recommends it since trixie).
    paquets+=(build-essential dpkg-dev debhelper fakeroot lintian piuparts debootstrap)
    # The package test builds from a real clone, and the installed package's own tests
    # (debian/tests) run under autopkgtest in a chroot.
    paquets+=(git autopkgtest)
fi

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        manquants+=("$p")
    fi
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${manquants[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "Il manque ${manquants[*]} : installez-les en root (apt-get install ${manquants[*]})." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt at work (an update from the desktop) holds dpkg's lock: wait for it, not fail.
attente=(-o DPkg::Lock::Timeout=300)
# A failed update (no network, a mirror that is an archive of a past day) leaves the lists apt
# already has, checked when they were fetched: the packages are taken from them.
"${sudo[@]}" apt-get "${attente[@]}" update -qq \
    || echo "Les listes de paquets n'ont pas pu être mises à jour : installation depuis celles déjà là." >&2
"${sudo[@]}" apt-get "${attente[@]}" install -y -qq --no-install-recommends "${manquants[@]}"
