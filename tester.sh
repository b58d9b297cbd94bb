#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game and runs every test.
set -euo pipefail
racine=$(cd "$(dirname "$0")" && pwd)
"$racine/tools/installer-dependances.sh" tests
"$racine/tools/construire.sh"
cd "$racine/build"
ctest --output-on-failure -j"$(nproc)"
