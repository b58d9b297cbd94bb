#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the game in build/ (kept between runs, so a rebuild is quick).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
source "$racine/tools/exiger.sh"
exiger cmake:cmake make:make g++:g++
echo "Construction du jeu dans $racine/build..."
cmake -S "$racine" -B "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$racine/build" -j"${TIRVANE_JOBS:-$(nproc)}" -- --no-print-directory >/dev/null
