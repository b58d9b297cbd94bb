#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game and starts it in the player's play folder.
set -euo pipefail
racine=$(cd "$(dirname "$0")" && pwd)
"$racine/tools/installer-dependances.sh"
"$racine/tools/construire.sh"

# The game keeps its files beside it; the shipped ones are copied once and never overwritten,
# so the player's scores and word lists survive every update.
dossier="${XDG_DATA_HOME:-$HOME/.local/share}/tirvane"
mkdir -p "$dossier"
for fichier in "$racine"/build/dossier-de-jeu/*; do
    [ -f "$fichier" ] || continue
    cible="$dossier/$(basename "$fichier")"
    [ -e "$cible" ] || cp "$fichier" "$cible"
done
cd "$dossier"
exec "$racine/build/tirvane" "$@"
