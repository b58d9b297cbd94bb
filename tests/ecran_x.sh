#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an Xvfb of its own, whose display number the server picks itself: any number
# of these run at once, where two xvfb-run -a started together may pick the same one.
# Usage: ecran_x.sh LARGEURxHAUTEUR COMMANDE [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../tools/exiger.sh"
exiger Xvfb:xvfb
taille=$1
shift
dossier=$(mktemp -d)
serveur=
fin() {
    [ -z "$serveur" ] || kill "$serveur" 2>/dev/null || true
    [ -z "$serveur" ] || wait "$serveur" 2>/dev/null || true
    rm -rf "$dossier"
}
trap fin EXIT
mkfifo "$dossier/numero"
# The server writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp 3>"$dossier/numero" 2>"$dossier/journal" &
serveur=$!
if ! read -r -t 120 numero <"$dossier/numero" || [ -z "$numero" ]; then
    echo "ÉCHEC : Xvfb ne démarre pas" >&2
    cat "$dossier/journal" >&2
    exit 1
fi
set +e
DISPLAY=":$numero" "$@"
resultat=$?
exit $resultat
