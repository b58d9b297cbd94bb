#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's own tests (debian/tests: the word tool, and the game started under
# xvfb-run) with autopkgtest on the built .deb and the tests of its source package, in a
# throwaway chroot made from piuparts' base of this Debian release, as Debian's CI would run
# them. Needs root, a reachable mirror and that base (kept in TIRVANE_CACHE, by default
# ~/.cache/tirvane, by the piuparts test): without them it says why and is skipped (exit 77).
# Usage: autopkgtest.sh PAQUETS VERSION
set -euo pipefail
paquets=$(realpath "$1")
version=$2
saute() { echo "SAUTÉ : $*"; exit 77; }
echec() { echo "ÉCHEC : $*"; exit 1; }

command -v autopkgtest >/dev/null || saute "autopkgtest n'est pas installé (tools/installer-dependances.sh tests)"
[ "$(id -u)" -eq 0 ] || saute "autopkgtest dans un chroot demande root (chroot, montages)"
source "$(dirname "$0")/../tools/miroir.sh"
miroir_et_version
cache=${TIRVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirvane}
base="$cache/piuparts-$VERSION_CODENAME-$(dpkg --print-architecture).tar.gz"
[ -s "$base" ] || saute "pas de système de base $base (le test piuparts le fabrique)"
deb="$paquets/tirvane_${version}_$(dpkg --print-architecture).deb"
dsc="$paquets/tirvane_$version.dsc"
for f in "$deb" "$dsc"; do
    [ -f "$f" ] || echec "$f manque (le test paquet_deb le construit)"
done

temporaire=$(mktemp -d)
racine="$temporaire/chroot"
# The host's /dev is bound into the chroot: unmounted before anything is removed, and nothing
# removed while a mount is left.
nettoyer() {
    local m reste=0
    for m in "$racine/dev/pts" "$racine/dev" "$racine/proc"; do
        mountpoint -q "$m" && { umount "$m" || umount -l "$m" || reste=1; }
    done
    if [ $reste -eq 0 ] && ! grep -qF " $temporaire/" /proc/mounts; then
        rm -rf --one-file-system "$temporaire"
    else
        echo "montages restés sous $temporaire : dossier gardé"
    fi
}
trap nettoyer EXIT
mkdir "$racine"
# Compressed as the release's piuparts saves it (gzip on bookworm, not on later ones).
tar -C "$racine" -xf "$base"
mount -t proc proc "$racine/proc"
mount --bind /dev "$racine/dev"
mount --bind /dev/pts "$racine/dev/pts"
cp /etc/resolv.conf "$racine/etc/resolv.conf"
[ "$MIROIR_PERIME" -eq 1 ] \
    && echo 'Acquire::Check-Valid-Until "false";' >"$racine/etc/apt/apt.conf.d/99miroir-archive"
# The tests as the source package ships them, not as this working copy has them.
dpkg-source --no-check -x "$dsc" "$temporaire/source" >"$temporaire/source.txt" 2>&1 \
    || { cat "$temporaire/source.txt"; echec "dpkg-source -x $dsc"; }

debut=$(date +%s)
code=0
autopkgtest --no-built-binaries "$deb" "$temporaire/source" -- chroot "$racine" \
    >"$temporaire/journal" 2>&1 || code=$?
# What each test said, then one line per test after the "@@@@ summary" line.
grep -E ' : ' "$temporaire/journal" | grep -vE '^(autopkgtest|Get|Err)' || true
resume=$(sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$temporaire/journal" \
    | grep -E '^[^ ]+ +(PASS|FAIL|SKIP|FLAKY)' || true)
if [ $code -ne 0 ]; then
    tail -40 "$temporaire/journal"
    echec "autopkgtest (code $code)"
fi
echo "$resume"
for essai in outil-mots demarrage; do
    grep -qE "^$essai +PASS" <<<"$resume" || echec "$essai ne dit pas PASS"
done
echo "autopkgtest : les tests de debian/tests passent sur le paquet installé ($(($(date +%s) - debut)) s)"
