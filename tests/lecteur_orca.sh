#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind player hears: Debian's Orca, in French, on the test's own Xvfb and session bus,
# plays a game of each mode typed at 60 ms a key; its speech is read from its debug log
# (lecteur_orca.py).
# Usage: lecteur_orca.sh TIRVANE TIRVANE_MOTS DOSSIER_DONNEES
set -euo pipefail
jeu=$(realpath "$1")
outil=$(realpath "$2")
donnees=$(realpath "$3")
ici=$(cd "$(dirname "$0")" && pwd)

manque=()
for requis in orca speech-dispatcher espeak-ng pulseaudio parec openbox dbus-run-session xvfb-run xdotool localedef \
    /usr/libexec/at-spi-bus-launcher; do
    command -v "$requis" >/dev/null || manque+=("$requis")
done
[ -d /usr/share/i18n/locales ] && [ -f /usr/share/i18n/locales/fr_FR ] || manque+=(locales)
/usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null || manque+=(python3-pyatspi python3-speechd)
if [ ${#manque[@]} -gt 0 ]; then
    echo "SKIP : il manque ${manque[*]} (tools/installer-dependances.sh tests les installe)"
    exit 77
fi

dossier=$(mktemp -d)
son=
fin() {
    [ -z "$son" ] || kill "$son" 2>/dev/null || true
    [ -z "${GARDER:-}" ] || cp -r "$dossier" "$GARDER"
    rm -rf "$dossier"
}
trap fin EXIT
mkdir -m 700 "$dossier/run"
mkdir "$dossier/jeu" "$dossier/locales" "$dossier/orca"
cp "$donnees"/* "$dossier/jeu/"
# Words of different first letters: the given letter tells which one is hidden, the others are
# the rows that do not find it (lecteur_orca.py holds the same list).
printf '%s\n' TABLE SABLE CABLE FABLE >"$dossier/mots5.txt"
(cd "$dossier/jeu" && "$outil" importer 5 "$dossier/mots5.txt" >/dev/null)
# Orca speaks French, and names roles in French, only under a French locale: one of its own,
# since a bare system has none built.
localedef -i fr_FR -f UTF-8 "$dossier/locales/fr_FR.UTF-8" 2>/dev/null

# Orca's --debug-file is block-buffered: a copy that writes it line by line, so that what it
# said is read while it speaks. Orca also refuses to start while any other process of this user
# is named orca, on any display: a desktop's or another test's, or the host's seen from a chroot,
# which shares the processes; it speaks on its own bus and screen, not on this test's, so the copy
# bears another name and does not look (Orca 43 and 48 spell it setProcessName and otherOrcas,
# later ones set_process_name and other_orcas). The installed program is left as it is.
sed -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
    -e 's/debug.debugLevel = debug.LEVEL_ALL/debug.debugLevel = debug.LEVEL_INFO/' \
    -e "s/setProcessName('orca')/setProcessName('orca-du-test')/" \
    -e 's/set_process_name("orca")/set_process_name("orca-du-test")/' \
    -e 's/^    if otherOrcas():$/    if False:  # seul sur son écran et son bus/' \
    -e 's/^    if other_orcas():$/    if False:  # seul sur son écran et son bus/' \
    "$(command -v orca)" >"$dossier/orca/orca"
for marque in "buffering=1" "orca-du-test" "seul sur son écran"; do
    grep -q "$marque" "$dossier/orca/orca" || { echo "ÉCHEC : orca non reconnu"; exit 1; }
done

# Nothing of the caller's session may reach the test: its buses, its display, its screen and
# sound settings.
for variable in $(env | sed -n 's/^\(QT_[A-Z_]*\)=.*/\1/p'); do unset "$variable"; done
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY GTK_MODULES \
    XDG_SESSION_TYPE PULSE_SERVER LANGUAGE LC_ALL SPEECHD_ADDRESS
export XDG_RUNTIME_DIR="$dossier/run"
export HOME="$dossier"
export XDG_CONFIG_HOME="$dossier/.config" XDG_DATA_HOME="$dossier/.local/share"
export XDG_CACHE_HOME="$dossier/.cache"
export LOCPATH="$dossier/locales" LANG=fr_FR.UTF-8
export GSETTINGS_BACKEND=memory
# A sound server of its own, with a silent sink: speech takes its real time, as the game's
# sounds do. The idle exit stops a server that a killed test would leave behind.
export PULSE_SERVER="unix:$dossier/run/son"
pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=30 --log-level=error \
    --log-target=stderr --enable-memfd=no \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dossier/run/son" \
    -L "module-null-sink sink_name=muet rate=44100 channels=1" &
son=$!
for _ in $(seq 50); do [ -S "$dossier/run/son" ] && break; sleep 0.1; done
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    /usr/bin/python3 -u "${LECTEUR_ORCA_PY:-$ici/lecteur_orca.py}" "$jeu" "$dossier/jeu" "$dossier/orca/orca" \
    "$dossier/orca/journal.txt"
