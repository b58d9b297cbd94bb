#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb with cpack and checks what apt would install: the files, the dependencies
# found in the binaries, and no script that could touch a player's play folder.
# Usage: paquet_deb.sh BUILD [CPACK]
set -euo pipefail
source "$(dirname "$0")/../tools/exiger.sh"
exiger dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file
construction=$(realpath "$1")
temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
echec() { echo "ÉCHEC : $*"; exit 1; }

"${2:-cpack}" -G DEB --config "$construction/CPackConfig.cmake" -B "$temporaire" >/dev/null
paquets=("$temporaire"/tirvane_*.deb)
[ ${#paquets[@]} -eq 1 ] && [ -f "${paquets[0]}" ] || echec "pas de tirvane_*.deb"
deb=${paquets[0]}
echo "paquet : $(basename "$deb"), $(stat -c %s "$deb") octets"

contenu=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/tirvane ./usr/bin/tirvane-mots ./usr/share/tirvane/mots5.dat \
    ./usr/share/tirvane/mots6.dat ./usr/share/tirvane/mots7.dat ./usr/share/tirvane/tirvane.ini \
    ./usr/share/tirvane/rouge.son ./usr/share/tirvane/tirvzeph.hlp \
    ./usr/share/applications/fr.tirvane.Tirvane.desktop \
    ./usr/share/metainfo/fr.tirvane.Tirvane.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/fr.tirvane.Tirvane.png \
    ./usr/share/icons/hicolor/scalable/apps/fr.tirvane.Tirvane.svg \
    ./usr/share/man/man6/tirvane.6.gz; do
    grep -qxF "$f" <<<"$contenu" || echec "$f manque au paquet"
done
hors_usr=$(grep -v '^\./usr/' <<<"$contenu" | grep -vx '\./' || true)
[ -z "$hors_usr" ] || echec "fichiers hors de /usr : $hors_usr"

depend=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depend"
for d in fonts-liberation fonts-dejavu-core qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libpulse0 libsndfile1 libc6; do
    grep -qE "(^|, )$d( |,|$)" <<<"$depend" || echec "Depends sans $d"
done
[ "$(dpkg-deb -f "$deb" Version)" = 1.02 ] || echec "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || echec "section $(dpkg-deb -f "$deb" Section)"

# Removing the package must leave every home alone: no maintainer script at all.
dpkg-deb -e "$deb" "$temporaire/controle"
scripts=$(ls "$temporaire/controle" | grep -vxE 'control|md5sums' || true)
[ -z "$scripts" ] || echec "scripts du paquet : $scripts"
# The binaries are stripped, as Debian ships them.
dpkg-deb -x "$deb" "$temporaire/racine"
file -b "$temporaire/racine/usr/bin/tirvane" | grep -q ', stripped' || echec "tirvane non dépouillé"
echo "contenu, dépendances et absence de scripts vérifiés"
