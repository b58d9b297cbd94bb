#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game, its tests and its fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (kept between runs, so a rebuild is quick), or in the
# folder named (one per system, e.g. build-asan-trixie in a chroot of another Debian release).
# Usage: tools/construire-asan.sh [DOSSIER]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
source "$racine/tools/exiger.sh"
exiger cmake:cmake make:make clang++:clang llvm-symbolizer:llvm
dossier=$(realpath -m "${1:-$racine/build-asan}")
echo "Construction sous ASan et UBSan dans $dossier..."
# fuzzer-no-link instruments every file for libFuzzer, so one build serves tests and fuzzers.
drapeaux="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=all"
drapeaux+=" -fno-omit-frame-pointer"
# The screen readers' tests run in build/ only: they play the same windows, for 15 minutes.
cmake -S "$racine" -B "$dossier" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$drapeaux -O1" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DTIRVANE_FUZZ=ON -DTIRVANE_TESTS_PAQUETS=OFF \
    -DTIRVANE_TESTS_LECTEURS=OFF >/dev/null
cmake --build "$dossier" -j"${TIRVANE_JOBS:-$(nproc)}" -- --no-print-directory >/dev/null
