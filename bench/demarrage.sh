#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How fast the game's main window is on screen, and how much memory it takes then, against a
# bare Qt window with the same menus. Usage: bench/demarrage.sh [TOURS]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
source "$racine/tools/exiger.sh"
exiger xvfb-run:xvfb xauth:xauth
construction="$racine/build"
tours=${1:-15}
# ./jouer.sh builds the game alone: the measuring programs are built here if need be.
"$racine/tools/construire.sh" jeu mesure-demarrage fenetre-minimale >/dev/null
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp "$construction"/dossier-de-jeu/* "$dossier"/ 2>/dev/null || true
cd "$dossier"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$dossier/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1024x768x24" "$construction/bench/mesure-demarrage" "$tours" \
    "$construction/bench/fenetre-minimale" "$construction/tirvane"
