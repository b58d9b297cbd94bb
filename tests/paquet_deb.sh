#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source and binary Debian packages with dpkg-buildpackage in a git clone of the
# sources, as a packager would, and checks them: a source tarball of the clone's files alone,
# the tests run by the build, the files apt would install, the dependencies found in the
# binaries, the distribution's hardening, the debug symbols package, no RUNPATH, no script that
# could touch a player's play folder, the AppStream data, and lintian. Leaves the packages in
# PAQUETS.
# Usage: paquet_deb.sh SOURCES PAQUETS VERSION
set -euo pipefail
source "$(dirname "$0")/../tools/exiger.sh"
exiger dpkg-buildpackage:dpkg-dev dh:debhelper dpkg-deb:dpkg lintian:lintian readelf:binutils \
    file:file git:git appstreamcli:appstream dpkg-parsechangelog:dpkg-dev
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

# A clone, as a packager has it, with this working copy's changes not yet committed (what the
# next commit would hold), and the build trees and npm packages that ./jouer.sh, ./tester.sh and
# tools/listes/construire.sh leave in a working copy: none may reach the source package.
copie="$temporaire/tirvane"
git -C "$sources" rev-parse --git-dir >/dev/null 2>&1 || echec "$sources n'est pas un dépôt git"
git clone -q --no-hardlinks "$sources" "$copie"
git -C "$copie" checkout -q --detach "$(git -C "$sources" rev-parse HEAD)"
git -C "$sources" diff --binary HEAD | git -C "$copie" apply --allow-empty --whitespace=nowarn
git -C "$sources" ls-files -z --others --exclude-standard \
    | tar -C "$sources" --null -T - -cf - | tar -C "$copie" -xf -
git -C "$copie" add -A
# dpkg-source leaves out, by default, the files that only git reads.
# Names as they are, accents included, in both lists.
attendus=$(git -C "$copie" ls-files -z | tr '\0' '\n' | grep -vE '(^|/)\.git(ignore|attributes|modules)$' | sort)
for arbre in build build-asan tools/listes/node_modules; do
    mkdir -p "$copie/$arbre"
    echo "construit" >"$copie/$arbre/reste-de-construction"
done
# Built as a buildd builds: not as root, with a HOME that does not exist and, where root can
# give it one, a network of its own with nothing in it.
construire=(env HOME=/nonexistent DEB_BUILD_OPTIONS="parallel=${TIRVANE_JOBS:-$(nproc)}"
    dpkg-buildpackage -us -uc)
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$temporaire"
    construire=(unshare --net setpriv --reuid=nobody --regid=nogroup --clear-groups
        "${construire[@]}")
fi
debut=$(date +%s)
if ! (cd "$copie" && "${construire[@]}" >"$temporaire/construction.log" 2>&1); then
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
# The source holds the clone's files, and nothing else: no .git, no build tree.
source=$(tar --quoting-style=literal -tJf "$paquets/tirvane_$version.tar.xz")
! grep -qE '^[^/]+/\.git/' <<<"$source" || echec "le paquet source contient .git"
! grep -q 'reste-de-construction' <<<"$source" || echec "le paquet source contient un dossier de construction"
fichiers_source=$(grep -v '/$' <<<"$source" | sed 's|^[^/]*/||' | sort)
difference=$(diff <(echo "$attendus") <(echo "$fichiers_source") || true)
[ -z "$difference" ] || echec "le paquet source diffère des fichiers du clone (< clone, > paquet) : $difference"
echo "paquet source : les $(wc -l <<<"$fichiers_source") fichiers du clone, sans .git ni construction"
# The tests that need no real server ran in the build, and passed.
grep -qE '^100% tests passed, 0 tests failed out of [0-9]+' "$temporaire/construction.log" \
    || echec "le journal de dpkg-buildpackage ne montre pas les tests passés"
echo "tests de la construction : $(grep -E '^100% tests passed' "$temporaire/construction.log")"
echo "paquets : $(cd "$paquets" && ls | tr '\n' ' ')"

contenu=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/games/tirvane ./usr/games/tirvane-mots \
    "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tirvane/tirvane-son.so" \
    ./usr/share/tirvane/mots5.dat \
    ./usr/share/tirvane/mots6.dat ./usr/share/tirvane/mots7.dat ./usr/share/tirvane/tirvane.ini \
    ./usr/share/tirvane/rouge.son ./usr/share/tirvane/tirvzeph.hlp \
    ./usr/share/tirvane/jour/mots-du-jour.lst \
    ./usr/share/tirvane/acceptes/mots-acceptes.dat \
    ./usr/share/applications/fr.tirvane.Tirvane.desktop \
    ./usr/share/metainfo/fr.tirvane.Tirvane.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/fr.tirvane.Tirvane.png \
    ./usr/share/icons/hicolor/scalable/apps/fr.tirvane.Tirvane.svg \
    ./usr/share/man/man6/tirvane.6.gz ./usr/share/man/fr/man6/tirvane.6.gz \
    ./usr/share/man/man6/tirvane-mots.6.gz ./usr/share/man/fr/man6/tirvane-mots.6.gz \
    ./usr/share/doc/tirvane/copyright ./usr/share/doc/tirvane/changelog.gz \
    ./usr/share/doc/tirvane/SOURCES.md.gz; do
    grep -qxF "$f" <<<"$contenu" || echec "$f manque au paquet"
done
# Every file the build gathered for a new play folder is shipped, and nothing else.
livres=$(ls "$copie"/obj-*/dossier-de-jeu | sort)
# (the accepted words' own folder is not the play folder's)
livres_paquet=$(sed -n 's|^\./usr/share/tirvane/\([^/][^/]*\)$|\1|p' <<<"$contenu" | sort)
[ "$livres" = "$livres_paquet" ] \
    || echec "/usr/share/tirvane diffère du dossier de jeu construit : $(diff <(echo "$livres") <(echo "$livres_paquet") || true)"
hors_usr=$(grep -v '^\./usr/' <<<"$contenu" | grep -vx '\./' || true)
[ -z "$hors_usr" ] || echec "fichiers hors de /usr : $hors_usr"
! grep -q '^\./usr/bin/' <<<"$contenu" || echec "programmes dans /usr/bin plutôt que /usr/games"

depend=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depend"
# A library's package is named per release (libqt6core6 became libqt6core6t64 in trixie): the
# one expected is the package that holds, on this system, the library the game is linked with.
bibliotheques=()
for so in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libpulse.so.0 libsndfile.so.1 \
    libxcb.so.1 libc.so.6; do
    detenteur=$(dpkg -S "*/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/$so" 2>/dev/null \
        | sed -n '1s/:.*//p')
    [ -n "$detenteur" ] || echec "aucun paquet ne contient $so"
    bibliotheques+=("$detenteur")
done
for d in fonts-liberation fonts-dejavu-core qt6-qpa-plugins "${bibliotheques[@]}"; do
    grep -qE "(^|, )$d( |,|$)" <<<"$depend" || echec "Depends sans $d"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || echec "version $(dpkg-deb -f "$deb" Version), le programme dit $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || echec "section $(dpkg-deb -f "$deb" Section)"
grep -qE '(^|, )pipewire-pulse \| pulseaudio($|,)' <<<"$(dpkg-deb -f "$deb" Suggests)" \
    || echec "Suggests sans serveur de son : $(dpkg-deb -f "$deb" Suggests)"

# Removing the package must leave every home alone: no maintainer script at all.
dpkg-deb -e "$deb" "$temporaire/controle"
scripts=$(ls "$temporaire/controle" | grep -vxE 'control|md5sums' || true)
[ -z "$scripts" ] || echec "scripts du paquet : $scripts"

# Every compilation got the distribution's flags (debhelper builds verbosely). _FORTIFY_SOURCE
# is seen here only: a program that makes no call it could check has no __*_chk symbol.
# (moc's "-dM -E" runs only read the predefined macros.)
# The compiler by the name the package build gave CMake, which need not be c++.
compilateur=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$copie"/obj-*/CMakeCache.txt)
[ -n "$compilateur" ] || echec "pas de compilateur C++ dans le cache de CMake de la construction"
compilations=$(grep -F -- "$compilateur " "$temporaire/construction.log" | grep -F ' -c ' \
    | grep -vF ' -dM -E ' || true)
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
    # The system's libraries are where the loader looks; the module is loaded by its path.
    ! grep -qE 'R(UN)?PATH' <<<"$(readelf -dW "$binaire")" || echec "$programme a un RUNPATH"
    id=$(readelf -nW "$binaire" | sed -n 's/.*Build ID: *//p')
    [ -f "$temporaire/debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] \
        || echec "pas de symboles de $programme dans le paquet -dbgsym"
done
echo "contenu, dépendances, durcissement, symboles et absence de scripts vérifiés"

# The AppStream data: valid to the pedantic level, the page debian/control names, and a release
# for each entry of debian/changelog, of the same date.
metainfo="$temporaire/racine/usr/share/metainfo/fr.tirvane.Tirvane.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" >"$temporaire/appstream.txt" 2>&1 \
    || { cat "$temporaire/appstream.txt"; echec "appstreamcli validate --pedantic"; }
# Two remarks are known and kept: bookworm's validator predates the <developer> tag that newer
# ones ask for in place of <developer_name>, and the id has a capital in its last part, as
# desktop application ids usually do (the desktop file and the icons are named by it).
remarques=$(grep -E '^[EWIP]: ' "$temporaire/appstream.txt" \
    | grep -vE '^I: [^ ]+ unknown-tag developer$|^P: [^ ]+ cid-contains-uppercase-letter ' || true)
[ -z "$remarques" ] || { cat "$temporaire/appstream.txt"; echec "remarques d'appstreamcli : $remarques"; }
page=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
[ -n "$page" ] && [ "$page" = "$(sed -n 's/^Homepage: //p' "$copie/debian/control")" ] \
    || echec "page du projet : « $page » dans AppStream, « $(sed -n 's/^Homepage: //p' "$copie/debian/control") » dans debian/control"
sorties=$(grep -oE '<release [^>]*>' "$metainfo" \
    | sed -E 's/.*version="([^"]*)".*date="([^"]*)".*/\1 \2/' | sort)
entrees=$(dpkg-parsechangelog -l "$copie/debian/changelog" --all --format rfc822 \
    | awk -F': ' '/^Version:/{v=$2} /^Date:/{print v "\t" $2}' \
    | while IFS=$'\t' read -r v d; do
        # The day the entry was written, in its own time zone.
        echo "$v $(date -d "$(sed -E 's/ [+-][0-9]{4}$//' <<<"$d")" +%F)"
    done | sort)
[ "$sorties" = "$entrees" ] || echec "versions d'AppStream « $sorties », de debian/changelog « $entrees »"
echo "AppStream : valide (--pedantic), page $page, versions et dates de debian/changelog"

# What a distribution's checker says, at every level: only experimental tags, shown. A false
# positive has its override in debian/, with why.
lintian --pedantic -E -I "$paquets/tirvane_${version}_$(dpkg --print-architecture).changes" \
    2>&1 | grep -v 'running with root privileges' | tee "$temporaire/lintian.txt" || true
# Where bookworm, trixie and unstable disagree (debian/control says why), each lintian's remark
# is expected, by name: a Standards-Version (unstable's policy) newer than the one bookworm's and
# trixie's lintian know; the fields bookworm needs, which unstable's calls redundant; the compat
# level that bookworm's and trixie's debhelper call their highest stable one.
desaccords='^W: tirvane source: newer-standards-version 4\.7\.4 \(current is 4\.[67]\.[0-9]+\)$'
desaccords+='|^P: tirvane source: redundant-(priority-optional|rules-requires-root-no)-field '
desaccords+='|^P: tirvane source: package-uses-old-debhelper-compat-version 13$'
remarques=$(grep -E '^[EWIPN]: ' "$temporaire/lintian.txt" | grep -vE "$desaccords" || true)
[ -z "$remarques" ] || echec "lintian signale plus que des étiquettes expérimentales : $remarques"
echo "lintian --pedantic -E -I : rien d'autre que des étiquettes expérimentales (X:)" \
    "et $(grep -cE "$desaccords" "$temporaire/lintian.txt" || true) remarque(s) d'un désaccord entre versions de Debian"
