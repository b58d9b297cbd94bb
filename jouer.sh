#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game (only what it needs: ./tester.sh builds the tests
# and the measures) and starts it in the player's play folder.
set -euo pipefail
racine=$(cd "$(dirname "$0")" && pwd)
"$racine/tools/installer-dependances.sh"
"$racine/tools/construire.sh" jeu

# The game itself fills the play folder, as when it is started from the desktop's menu: the
# shipped files are copied once and never overwritten, so that scores and lists survive.
exec "$racine/build/tirvane" "$@"
