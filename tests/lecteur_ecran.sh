#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a screen reader gets it: AT-SPI on a private session bus and Xvfb, both games played
# to their score window from the accessible tree alone (lecteur_ecran.py).
# Usage: lecteur_ecran.sh TIRVANE TIRVANE_MOTS DOSSIER_DONNEES
set -euo pipefail
jeu=$(realpath "$1")
outil=$(realpath "$2")
donnees=$(realpath "$3")
ici=$(cd "$(dirname "$0")" && pwd)

manque=()
for outil_requis in dbus-run-session xvfb-run xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$outil_requis" >/dev/null || manque+=("$outil_requis")
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || manque+=(python3-pyatspi)
if [ ${#manque[@]} -gt 0 ]; then
    echo "SKIP : il manque ${manque[*]} (tools/installer-dependances.sh tests les installe)"
    exit 77
fi

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
mkdir -m 700 "$dossier/run" "$dossier/jeu"
cp "$donnees"/* "$dossier/jeu/"
# Two words of different first letters: the given letter tells which one is hidden.
printf 'TABLE\nSABLE\n' >"$dossier/mots5.txt"
(cd "$dossier/jeu" && "$outil" importer 5 "$dossier/mots5.txt" >/dev/null)

# Nothing of the caller's session may reach the test: its buses, its display, its screen and
# sound settings.
for variable in $(env | sed -n 's/^\(QT_[A-Z_]*\)=.*/\1/p'); do unset "$variable"; done
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY GTK_MODULES \
    XDG_SESSION_TYPE PULSE_SERVER
export XDG_RUNTIME_DIR="$dossier/run"
export HOME="$dossier"
# No sound server: a sound that cannot play costs no time.
export PULSE_SERVER="unix:$dossier/run/aucun-serveur"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The session bus inside the X server: the accessibility services it starts need the display, to
# type keys for the test.
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
    /usr/bin/python3 -u "$ici/lecteur_ecran.py" "$jeu" "$dossier/jeu"
