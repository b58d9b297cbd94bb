#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game with its tests and measures, and runs every test.
set -euo pipefail
racine=$(cd "$(dirname "$0")" && pwd)
"$racine/tools/installer-dependances.sh" tests
"$racine/tools/construire.sh"
cd "$racine/build"
ctest --output-on-failure -j"$(nproc)"

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then each
# fuzz target for a few seconds; tools/fuzz.sh SECONDES runs them longer.
"$racine/tools/construire-asan.sh"
cd "$racine/build-asan"
LSAN_OPTIONS="suppressions=$racine/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$(nproc)"
"$racine/tools/fuzz.sh" 10
