#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, removes and purges the built package in a bare chroot of this Debian release with
# piuparts, which fails on anything left behind or any install error. Needs root and a
# reachable mirror: without them it says why and is skipped (exit 77). The chroot's base is
# made once by debootstrap and kept as a tarball in TIRVANE_CACHE (by default
# ~/.cache/tirvane), so later runs only install the package's dependencies.
# Usage: piuparts.sh PAQUETS VERSION
set -euo pipefail
paquets=$(realpath "$1")
version=$2
saute() { echo "SAUTÉ : $*"; exit 77; }
echec() { echo "ÉCHEC : $*"; exit 1; }

command -v piuparts >/dev/null || saute "piuparts n'est pas installé (tools/installer-dependances.sh tests)"
# Only recommended by piuparts since trixie.
command -v debootstrap >/dev/null \
    || saute "debootstrap n'est pas installé (tools/installer-dependances.sh tests)"
[ "$(id -u)" -eq 0 ] || saute "piuparts demande root (chroot, montages)"
source "$(dirname "$0")/../tools/miroir.sh"
miroir_et_version
miroir=$MIROIR

deb="$paquets/tirvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || echec "$deb manque (le test paquet_deb le construit)"
cache=${TIRVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirvane}
mkdir -p "$cache"
base="$cache/piuparts-$VERSION_CODENAME-$(dpkg --print-architecture).tar.gz"
options=()
[ "$MIROIR_PERIME" -eq 1 ] && options+=(--no-check-valid-until)
if [ -s "$base" ]; then
    options+=(--basetgz="$base")
else
    echo "première fois : debootstrap de $VERSION_CODENAME, gardé dans $base"
    options+=(--save="$base.$$")
fi
journal=$(mktemp)
trap 'rm -f "$journal" "$base.$$"' EXIT
debut=$(date +%s)
if ! piuparts --distribution="$VERSION_CODENAME" --mirror="$miroir" "${options[@]}" \
    "$deb" >"$journal" 2>&1; then
    grep -E 'ERROR|FAIL' "$journal" | tail -20
    tail -20 "$journal"
    echec "piuparts"
fi
# Kept only once a whole run has used it.
[ -f "$base.$$" ] && mv "$base.$$" "$base"
grep -q 'PASS: All tests' "$journal" || { tail -20 "$journal"; echec "piuparts ne dit pas PASS"; }
echo "piuparts : installation, suppression et purge sans reste ($(($(date +%s) - debut)) s)"
