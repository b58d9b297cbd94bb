#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the game in build/ (kept between runs, so a rebuild is quick) and builds the CMake
# targets named, or everything, showing the build's progress.
# Usage: tools/construire.sh [CIBLE...]   (jeu: the game, its sound module and its files alone)
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
source "$racine/tools/exiger.sh"
exiger cmake:cmake make:make g++:g++
echo "Construction du jeu dans $racine/build..."
cmake -S "$racine" -B "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cibles=()
[ $# -eq 0 ] || cibles=(--target "$@")
cmake --build "$racine/build" -j"${TIRVANE_JOBS:-$(nproc)}" "${cibles[@]}" -- --no-print-directory
