#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates data/mots5.txt, data/mots6.txt and data/mots7.txt.
# Needs root (or sudo) the first time, to install the Debian packages.
set -euo pipefail

ici="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The word lists depend on this dictionary version; another one gives
# other lists.
VERSION_DICO="1:7.0-1"

sudo_si_besoin() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

manquants=()
dpkg -s hunspell-fr-classical >/dev/null 2>&1 || manquants+=(hunspell-fr-classical)
command -v python3 >/dev/null 2>&1 || manquants+=(python3)
command -v npm >/dev/null 2>&1 || manquants+=(npm)
if [ "${#manquants[@]}" -gt 0 ]; then
    # Another apt at work holds dpkg's lock: wait for it, not fail.
    attente=(-o DPkg::Lock::Timeout=300)
    sudo_si_besoin apt-get "${attente[@]}" update
    sudo_si_besoin env DEBIAN_FRONTEND=noninteractive \
        apt-get "${attente[@]}" install -y --no-install-recommends "${manquants[@]}"
fi

version="$(dpkg-query -W -f='${Version}' hunspell-fr-classical)"
if [ "$version" != "$VERSION_DICO" ]; then
    echo "attention : hunspell-fr-classical $version, listes faites avec $VERSION_DICO" >&2
fi

# Versions pinned by package-lock.json; reinstall only when they differ.
if ! npm ls --prefix "$ici" >/dev/null 2>&1; then
    npm ci --prefix "$ici" --no-audit --no-fund
fi

# The choice rules are checked before they choose.
python3 -B -m unittest discover -s "$ici" -q
exec python3 -B "$ici/construire.py"
