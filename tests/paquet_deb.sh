#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source and binary Debian packages with dpkg-buildpackage from a clean copy of the
# sources, as a packager would, and checks them: the files apt would install, the dependencies
# found in the binaries, the distribution's hardening, the debug symbols package, no script
# that could touch a player's play folder, and lintian. Leaves the packages in PAQUETS.
# Usage: paquet_deb.sh SOURCES PAQUETS VERSION
set -euo pipefail
source "$(dirname "$0")/../tools/exiger.sh"
exiger dpkg-buildpackage:dpkg-dev dh:debhelper dpkg-deb:dpkg lintian:lintian readelf:binutils \
    file:file
sources=$(realpath "$1")
paquets=$2
version=$3
temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
echec() { echo "ÉCHEC : $*"; exit 1; }

# What the set-up script installs to build the game, debian/control asks for too: a clean
# machine that has only the Build-Depends (apt-get build-dep) must build it.
construction=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$sources/debian/control")
for p in $(sed -n '1,/^if \[/p' "$sources/tools/installer-dependances.sh" \
    | grep -oE '[a-z0-9.+-]+-dev\b' | sort -u); do
    grep -qE "(^|[ ,])$p( |,|$)" <<<"$construction" || echec "$p manque aux Build-Depends de debian/control"
done

# A clean copy: what a clone holds, without the build trees of this working copy.
copie="$temporaire/tirvane-$version"
mkdir "$copie"
tar -C "$sources" --exclude=./.git --exclude='./build*' --exclude='./obj-*' \
    --exclude=node_modules -cf - . | tar -C "$copie" -xf -
debut=$(date +%s)
if ! (cd "$copie" && DEB_BUILD_OPTIONS="parallel=${TIRVANE_JOBS:-$(nproc)}" \
    dpkg-buildpackage -us -uc >"$temporaire/construction.log" 2>&1); then
    tail -30 "$temporaire/construction.log"
    echec "dpkg-buildpackage"
fi
echo "dpkg-buildpackage -us -uc : $(($(date +%s) - debut)) s"
rm -rf "$paquets"
mkdir -p "$paquets"
cp "$temporaire"/tirvane_* "$temporaire"/tirvane-dbgsym_* "$paquets"/
deb="$paquets/tirvane_${version}_$(dpkg --print-architecture).deb"
dbgsym="$paquets/tirvane-dbgsym_${version}_$(dpkg --print-architecture).deb"
for f in "$deb" "$dbgsym" "$paquets/tirvane_$version.dsc" "$paquets/tirvane_$version.tar.xz"; do
    [ -s "$f" ] || echec "$(basename "$f") manque"
done
# The source holds no build tree, and has what it builds from.
source=$(tar -tJf "$paquets/tirvane_$version.tar.xz")
! grep -qE '^[^/]+/(build|obj-)' <<<"$source" || echec "le paquet source contient un dossier de construction"
grep -qE '^[^/]+/debian/rules$' <<<"$source" || echec "le paquet source n'a pas debian/rules"
echo "paquets : $(cd "$paquets" && ls | tr '\n' ' ')"

contenu=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/games/tirvane ./usr/games/tirvane-mots \
    "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tirvane/tirvane-son.so" \
    ./usr/share/tirvane/mots5.dat \
    ./usr/share/tirvane/mots6.dat ./usr/share/tirvane/mots7.dat ./usr/share/tirvane/tirvane.ini \
    ./usr/share/tirvane/rouge.son ./usr/share/tirvane/tirvzeph.hlp \
    ./usr/share/tirvane/acceptes/mots-acceptes.dat \
    ./usr/share/applications/fr.tirvane.Tirvane.desktop \
    ./usr/share/metainfo/fr.tirvane.Tirvane.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/fr.tirvane.Tirvane.png \
    ./usr/share/icons/hicolor/scalable/apps/fr.tirvane.Tirvane.svg \
    ./usr/share/man/man6/tirvane.6.gz ./usr/share/man/fr/man6/tirvane.6.gz \
    ./usr/share/man/man6/tirvane-mots.6.gz ./usr/share/man/fr/man6/tirvane-mots.6.gz \
    ./usr/share/doc/tirvane/copyright ./usr/share/doc/tirvane/changelog.gz; do
    grep -qxF "$f" <<<"$contenu" || echec "$f manque au paquet"
done
hors_usr=$(grep -v '^\./usr/' <<<"$contenu" | grep -vx '\./' || true)
[ -z "$hors_usr" ] || echec "fichiers hors de /usr : $hors_usr"
! grep -q '^\./usr/bin/' <<<"$contenu" || echec "programmes dans /usr/bin plutôt que /usr/games"

depend=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depend"
for d in fonts-liberation fonts-dejavu-core qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libpulse0 libsndfile1 libxcb1 libc6; do
    grep -qE "(^|, )$d( |,|$)" <<<"$depend" || echec "Depends sans $d"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || echec "version $(dpkg-deb -f "$deb" Version), le programme dit $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || echec "section $(dpkg-deb -f "$deb" Section)"

# Removing the package must leave every home alone: no maintainer script at all.
dpkg-deb -e "$deb" "$temporaire/controle"
scripts=$(ls "$temporaire/controle" | grep -vxE 'control|md5sums' || true)
[ -z "$scripts" ] || echec "scripts du paquet : $scripts"

# Every compilation got the distribution's flags (debhelper builds verbosely). _FORTIFY_SOURCE
# is seen here only: a program that makes no call it could check has no __*_chk symbol.
# (moc's "-dM -E" runs only read the predefined macros.)
compilations=$(grep -E '^/usr/bin/c\+\+ .* -c ' "$temporaire/construction.log" | grep -vF ' -dM -E ' || true)
[ -n "$compilations" ] || echec "aucune compilation dans le journal de dpkg-buildpackage"
for drapeau in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
    sans=$(grep -cvF -- "$drapeau" <<<"$compilations" || true)
    [ "$sans" -eq 0 ] || echec "$sans compilations sans $drapeau"
done
# Stripped, hardened (PIE, full RELRO, stack protector), and with its debug symbols in the
# -dbgsym package under its build id.
dpkg-deb -x "$deb" "$temporaire/racine"
dpkg-deb -x "$dbgsym" "$temporaire/debug"
for binaire in usr/games/tirvane usr/games/tirvane-mots \
    "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tirvane/tirvane-son.so"; do
    programme=$(basename "$binaire")
    binaire="$temporaire/racine/$binaire"
    # Each output read whole first: under pipefail, grep -q leaving early would fail the pipe.
    grep -q ', stripped' <<<"$(file -b "$binaire")" || echec "$programme non dépouillé"
    grep -q 'Type:.*DYN' <<<"$(readelf -h "$binaire")" || echec "$programme n'est pas PIE"
    grep -q GNU_RELRO <<<"$(readelf -lW "$binaire")" || echec "$programme sans RELRO"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$(readelf -dW "$binaire")" \
        || echec "$programme sans BIND_NOW"
    grep -q '__stack_chk_fail' <<<"$(readelf --dyn-syms -W "$binaire")" \
        || echec "$programme sans protection de pile"
    id=$(readelf -nW "$binaire" | sed -n 's/.*Build ID: *//p')
    [ -f "$temporaire/debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] \
        || echec "pas de symboles de $programme dans le paquet -dbgsym"
done
echo "contenu, dépendances, durcissement, symboles et absence de scripts vérifiés"

# What a distribution's checker says: no error, no warning; pedantic notes are shown.
lintian --pedantic --fail-on error,warning "$paquets/tirvane_${version}_$(dpkg --print-architecture).changes" \
    2>&1 | grep -v 'running with root privileges' | tee "$temporaire/lintian.txt" || true
grep -qE '^[EW]: ' "$temporaire/lintian.txt" && echec "lintian signale des erreurs ou des avertissements"
echo "lintian --pedantic : ni erreur ni avertissement"
