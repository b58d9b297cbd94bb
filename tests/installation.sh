#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built game into a temporary prefix, checks what a desktop reads of it, then
# starts it as the menu does, from /, for a new player, under an X server of its own; then a
# second installed version, whose help differs, reaches that player without touching the list
# they edited.
# Usage: installation.sh BUILD ENTREE_BUREAU
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../tools/exiger.sh"
exiger cmake:cmake file:file desktop-file-validate:desktop-file-utils appstreamcli:appstream \
    man:man-db mandoc:mandoc Xvfb:xvfb xdotool:xdotool readelf:binutils
construction=$(realpath "$1")
entree_bureau=$(realpath "$2")
id=fr.tirvane.Tirvane
temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
prefixe="$temporaire/préfixe d'essai"
echec() { echo "ÉCHEC : $*"; exit 1; }

cmake --install "$construction" --prefix "$prefixe" >/dev/null

# The prefix ~/.local would put the shipped files into the play folder itself: refused, with
# nothing installed and the player's files as they were. Under sudo HOME is root's, not the
# player's: refused all the same.
maison="$temporaire/maison refusée"
for installateur in "$maison" "$temporaire/maison de root"; do
    rm -rf "$maison"
    mkdir -p "$maison/.local/share/tirvane" "$installateur"
    echo "du joueur" > "$maison/.local/share/tirvane/tirvane.ini"
    if HOME="$installateur" XDG_DATA_HOME= cmake --install "$construction" --prefix "$maison/.local" \
        >"$temporaire/refus.txt" 2>&1; then
        echec "installation acceptée sous ~/.local (HOME=$installateur)"
    fi
    grep -q "dossier de jeu" "$temporaire/refus.txt" || echec "refus sans explication : $(cat "$temporaire/refus.txt")"
    [ "$(cat "$maison/.local/share/tirvane/tirvane.ini")" = "du joueur" ] || echec "tirvane.ini du joueur remplacé"
    [ ! -e "$maison/.local/bin" ] || echec "programmes installés malgré le refus"
done

attendus=(bin/tirvane bin/tirvane-mots lib/tirvane/tirvane-son.so
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man6/tirvane.6.gz share/man/man6/tirvane-mots.6.gz
    share/man/fr/man6/tirvane.6.gz share/man/fr/man6/tirvane-mots.6.gz share/doc/tirvane/SOURCES.md
    share/tirvane/acceptes/mots-acceptes.dat share/tirvane/jour/mots-du-jour.lst)
# Every file the build gathered for a new play folder, whatever it is, and nothing else.
for f in "$construction"/dossier-de-jeu/*; do
    attendus+=("share/tirvane/$(basename "$f")")
done
# The accepted words have a folder of their own there, which never goes to the play folder.
[ "$(ls "$construction/dossier-de-jeu" | sort)" = "$(find "$prefixe/share/tirvane" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | sort)" ] \
    || echec "share/tirvane diffère de $construction/dossier-de-jeu"
for t in 16 22 24 32 48 64 128 256; do
    icone="share/icons/hicolor/${t}x${t}/apps/$id.png"
    attendus+=("$icone")
    [ -f "$prefixe/$icone" ] || echec "$icone absent"
    file -b "$prefixe/$icone" | grep -q "PNG image data, $t x $t," || echec "$icone n'est pas en $t x $t"
done
for f in "${attendus[@]}"; do
    [ -s "$prefixe/$f" ] || echec "$f absent ou vide"
done
echo "installé : ${#attendus[@]} fichiers"
# The system's libraries are where the loader looks, and the module is loaded by its path.
for elf in bin/tirvane bin/tirvane-mots lib/tirvane/tirvane-son.so; do
    ! grep -qE 'R(UN)?PATH' <<<"$(readelf -dW "$prefixe/$elf")" || echec "$elf a un RUNPATH"
done

desktop-file-validate "$prefixe/share/applications/$id.desktop" || echec "desktop-file-validate"
appstreamcli validate --no-net "$prefixe/share/metainfo/$id.metainfo.xml" || echec "appstreamcli validate"
# The menu entry must name an installed icon and program.
grep -qx "Icon=$id" "$prefixe/share/applications/$id.desktop" || echec "l'entrée ne nomme pas l'icône $id"
commande=$(sed -n 's/^Exec=//p' "$prefixe/share/applications/$id.desktop")
[ -x "$prefixe/bin/${commande%% *}" ] || echec "Exec=$commande : programme non installé"
for page in man6/tirvane man6/tirvane-mots fr/man6/tirvane fr/man6/tirvane-mots; do
    gzip -dc "$prefixe/share/man/$page.6.gz" >"$temporaire/page.6"
    sortie=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$temporaire/page.6" 2>&1 >/dev/null) \
        || echec "man ne lit pas la page $page : $sortie"
    [ -z "$sortie" ] || echec "page de manuel $page : $sortie"
    # Every level, style included: the date too must be one mandoc reads.
    sortie=$(mandoc -Tlint -Wstyle "$temporaire/page.6" 2>&1) || true
    [ -z "$sortie" ] || echec "mandoc -Tlint, $page : $sortie"
done
grep -q '^\.SH NAME' <(gzip -dc "$prefixe/share/man/man6/tirvane.6.gz") || echec "man6/tirvane.6 n'est pas en anglais"
grep -q '^\.SH NOM' <(gzip -dc "$prefixe/share/man/fr/man6/tirvane.6.gz") || echec "fr/man6/tirvane.6 n'est pas en français"

# The menu entry in the desktop's language: English by default, French for a French desktop.
entree="$prefixe/share/applications/$id.desktop"
while read -r langue lang attendu; do
    [ "$langue" = - ] && langue=
    # GLib drops an entry whose program is not on the PATH.
    vu=$(env -u LC_ALL -u LC_MESSAGES PATH="$prefixe/bin:$PATH" LANGUAGE="$langue" LANG="$lang" \
        "$entree_bureau" "$entree" \
        | sed -n 's/^Comment=//p')
    [ "$vu" = "$attendu" ] || echec "LANGUAGE=$langue LANG=$lang : « $vu » au lieu de « $attendu »"
done <<'CAS'
- C.UTF-8 Find French words of 5, 6 or 7 letters, square by square
- en_GB.UTF-8 Find French words of 5, 6 or 7 letters, square by square
- fr_FR.UTF-8 Trouvez des mots de 5, 6 ou 7 lettres, case après case
- fr_CA.UTF-8 Trouvez des mots de 5, 6 ou 7 lettres, case après case
fr:en en_US.UTF-8 Trouvez des mots de 5, 6 ou 7 lettres, case après case
de:en fr_FR.UTF-8 Find French words of 5, 6 or 7 letters, square by square
CAS
for lang in C.UTF-8 fr_FR.UTF-8; do
    echo "bureau $lang : $(env -u LC_ALL -u LANGUAGE PATH="$prefixe/bin:$PATH" LANG=$lang \
        "$entree_bureau" "$entree" | tr '\n' ' ')"
done

# A new player: an empty home, no XDG_DATA_HOME, the game found on the PATH as the menu does.
# A second installed version, whose help differs from the first's.
prefixe2="$temporaire/version suivante"
cmake --install "$construction" --prefix "$prefixe2" >/dev/null
echo "Nouvelle version de l'aide." >>"$prefixe2/share/tirvane/tirvzeph.hlp"
export TIRVANE_PREFIXE="$prefixe" TIRVANE_COMMANDE="$commande" TIRVANE_MAISON="$temporaire/maison"
export TIRVANE_PREFIXE2="$prefixe2"
mkdir "$TIRVANE_MAISON"
export QT_QPA_PLATFORM=xcb
"$ici/ecran_x.sh" 1024x768 bash -c '
    set -u
    cd /
    env -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$TIRVANE_MAISON" PATH="$TIRVANE_PREFIXE/bin:$PATH" \
        $TIRVANE_COMMANDE & pid=$!
    fenetre=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" | head -n 1)
    if [ -z "$fenetre" ]; then echo "ÉCHEC : pas de fenêtre principale"; kill $pid; exit 1; fi
    if xdotool search --onlyvisible --name "Erreur" >/dev/null 2>&1; then
        echo "ÉCHEC : une boîte d erreur est ouverte au démarrage"; kill $pid; exit 1
    fi
    dossier="$TIRVANE_MAISON/.local/share/tirvane"
    for livre in "$TIRVANE_PREFIXE"/share/tirvane/*; do
        # The accepted words stay in their own folder, read where they are installed.
        [ -f "$livre" ] || continue
        cmp -s "$livre" "$dossier/$(basename "$livre")" \
            || { echo "ÉCHEC : $(basename "$livre") manque au dossier de jeu"; kill $pid; exit 1; }
    done
    [ ! -e "$dossier/acceptes" ] && [ ! -e "$dossier/mots-acceptes.dat" ] \
        || { echo "ÉCHEC : les mots acceptés sont copiés dans le dossier de jeu"; kill $pid; exit 1; }
    [ ! -e "$dossier/jour" ] && [ ! -e "$dossier/mots-du-jour.lst" ] \
        || { echo "ÉCHEC : les mots du jour sont copiés dans le dossier de jeu"; kill $pid; exit 1; }
    echo "fenêtre principale, dossier de jeu rempli : $(ls "$dossier" | wc -l) fichiers"
    sleep 0.5
    xdotool windowfocus --sync "$fenetre" key --delay 150 alt+j q
    for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "ÉCHEC : le jeu ne s est pas terminé"; kill $pid; exit 1; fi
    wait $pid || { echo "ÉCHEC : code de sortie $?"; exit 1; }

    # Typed in a shell from the home folder, with no option: the same play folder, where a
    # changed option is saved; nothing is written where the shell stands.
    ls -A "$TIRVANE_MAISON" >"$TIRVANE_MAISON/../avant.txt"
    (cd "$TIRVANE_MAISON" && exec env -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$TIRVANE_MAISON" \
        PATH="$TIRVANE_PREFIXE/bin:$PATH" tirvane) & pid=$!
    fenetre=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" | head -n 1)
    if [ -z "$fenetre" ]; then echo "ÉCHEC : pas de fenêtre pour tirvane tapé"; kill $pid; exit 1; fi
    if xdotool search --onlyvisible --name "Erreur" >/dev/null 2>&1; then
        echo "ÉCHEC : une boîte d erreur pour tirvane tapé dans le dossier personnel"; kill $pid; exit 1
    fi
    sleep 0.5
    xdotool windowfocus --sync "$fenetre" key --delay 150 alt+o t
    for _ in $(seq 600); do grep -qs "^contraste_eleve=1" "$dossier/preferences.ini" && break; sleep 0.1; done
    grep -qs "^contraste_eleve=1" "$dossier/preferences.ini" \
        || { echo "ÉCHEC : l option de tirvane tapé n est pas dans le dossier de jeu"; kill $pid; exit 1; }
    xdotool windowfocus --sync "$fenetre" key --delay 150 alt+j q
    for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "ÉCHEC : le jeu ne s est pas terminé"; kill $pid; exit 1; fi
    wait $pid || { echo "ÉCHEC : code de sortie $?"; exit 1; }
    ls -A "$TIRVANE_MAISON" | cmp -s - "$TIRVANE_MAISON/../avant.txt" \
        || { echo "ÉCHEC : tirvane tapé écrit dans le dossier courant : $(ls -A "$TIRVANE_MAISON")"; exit 1; }
    echo "tirvane tapé dans le dossier personnel : joue et enregistre dans le dossier de jeu"

    # A play folder that cannot be created: the box, then no game.
    : > "$TIRVANE_MAISON/bloqué"
    env XDG_DATA_HOME="$TIRVANE_MAISON/bloqué" HOME="$TIRVANE_MAISON" \
        PATH="$TIRVANE_PREFIXE/bin:$PATH" $TIRVANE_COMMANDE & pid=$!
    boite=$(timeout 120 xdotool search --sync --onlyvisible --name "^Erreur !$" | head -n 1)
    if [ -z "$boite" ]; then echo "ÉCHEC : pas de boîte Erreur ! pour un dossier impossible"; kill $pid; exit 1; fi
    if xdotool search --onlyvisible --name "^Tirvane Zeph$" >/dev/null 2>&1; then
        echo "ÉCHEC : le jeu démarre sans son dossier"; kill $pid; exit 1
    fi
    xdotool windowfocus --sync "$boite" key Return
    for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "ÉCHEC : le jeu reste ouvert après la boîte"; kill $pid; exit 1; fi
    code=0; wait $pid || code=$?
    [ $code -eq 1 ] || { echo "ÉCHEC : code de sortie $code au lieu de 1"; exit 1; }
    echo "dossier impossible : boîte Erreur !, puis fin (code 1)"

    # The player edits a list; the next version starts: its help replaces the untouched one,
    # the edited list and tirvane.ini stay byte for byte.
    printf "maison\njardin\n" >"$TIRVANE_MAISON/liste.txt"
    (cd "$dossier" && "$TIRVANE_PREFIXE/bin/tirvane-mots" importer 6 "$TIRVANE_MAISON/liste.txt" \
        >/dev/null) || { echo "ÉCHEC : tirvane-mots importer"; exit 1; }
    cp "$dossier/mots6.dat" "$dossier/tirvane.ini" "$TIRVANE_MAISON/"
    cmp -s "$dossier/tirvzeph.hlp" "$TIRVANE_PREFIXE2/share/tirvane/tirvzeph.hlp" \
        && { echo "ÉCHEC : les deux versions ont la même aide"; exit 1; }
    env -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$TIRVANE_MAISON" \
        PATH="$TIRVANE_PREFIXE2/bin:$PATH" $TIRVANE_COMMANDE & pid=$!
    fenetre=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" | head -n 1)
    if [ -z "$fenetre" ]; then echo "ÉCHEC : pas de fenêtre pour la version suivante"; kill $pid; exit 1; fi
    if xdotool search --onlyvisible --name "Erreur" >/dev/null 2>&1; then
        echo "ÉCHEC : une boîte d erreur à la mise à jour"; kill $pid; exit 1
    fi
    cmp -s "$dossier/tirvzeph.hlp" "$TIRVANE_PREFIXE2/share/tirvane/tirvzeph.hlp" \
        || { echo "ÉCHEC : l aide de la version suivante n a pas atteint le joueur"; kill $pid; exit 1; }
    for garde in mots6.dat tirvane.ini; do
        cmp -s "$dossier/$garde" "$TIRVANE_MAISON/$garde" \
            || { echo "ÉCHEC : $garde du joueur remplacé"; kill $pid; exit 1; }
    done
    sleep 0.5
    xdotool windowfocus --sync "$fenetre" key --delay 150 alt+j q
    for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "ÉCHEC : le jeu ne s est pas terminé"; kill $pid; exit 1; fi
    echo "version suivante : aide mise à jour, liste modifiée et tirvane.ini gardés"
'
