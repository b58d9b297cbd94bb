#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built game into a temporary prefix, checks what a desktop reads of it, then
# starts it as the menu does, from /, for a new player, under an X server of its own.
# Usage: installation.sh BUILD
set -euo pipefail
source "$(dirname "$0")/../tools/exiger.sh"
exiger cmake:cmake file:file desktop-file-validate:desktop-file-utils appstreamcli:appstream \
    man:man-db xvfb-run:xvfb xauth:xauth xdotool:xdotool
construction=$(realpath "$1")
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

attendus=(bin/tirvane bin/tirvane-mots
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man6/tirvane.6.gz share/man/man6/tirvane-mots.6.gz share/doc/tirvane/SOURCES.md)
for f in mots5.dat mots6.dat mots7.dat rouge.son jaune.son rien.son trouve.son perdu.son record.son \
    tirvane.ini tirvzeph.hlp; do
    attendus+=("share/tirvane/$f")
done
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

desktop-file-validate "$prefixe/share/applications/$id.desktop" || echec "desktop-file-validate"
appstreamcli validate --no-net "$prefixe/share/metainfo/$id.metainfo.xml" || echec "appstreamcli validate"
# The menu entry must name an installed icon and program.
grep -qx "Icon=$id" "$prefixe/share/applications/$id.desktop" || echec "l'entrée ne nomme pas l'icône $id"
commande=$(sed -n 's/^Exec=//p' "$prefixe/share/applications/$id.desktop")
[ -x "$prefixe/bin/${commande%% *}" ] || echec "Exec=$commande : programme non installé"
for page in tirvane tirvane-mots; do
    sortie=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefixe/share/man/man6/$page.6.gz" 2>&1 >/dev/null) \
        || echec "man ne lit pas la page $page : $sortie"
    [ -z "$sortie" ] || echec "page de manuel $page : $sortie"
done

# A new player: an empty home, no XDG_DATA_HOME, the game found on the PATH as the menu does.
export TIRVANE_PREFIXE="$prefixe" TIRVANE_COMMANDE="$commande" TIRVANE_MAISON="$temporaire/maison"
mkdir "$TIRVANE_MAISON"
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -u
    cd /
    env -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME="$TIRVANE_MAISON" PATH="$TIRVANE_PREFIXE/bin:$PATH" \
        $TIRVANE_COMMANDE & pid=$!
    fenetre=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" | head -n 1)
    if [ -z "$fenetre" ]; then echo "ÉCHEC : pas de fenêtre principale"; kill $pid; exit 1; fi
    if xdotool search --onlyvisible --name "Erreur" >/dev/null 2>&1; then
        echo "ÉCHEC : une boîte d erreur est ouverte au démarrage"; kill $pid; exit 1
    fi
    dossier="$TIRVANE_MAISON/.local/share/tirvane"
    for livre in "$TIRVANE_PREFIXE"/share/tirvane/*; do
        cmp -s "$livre" "$dossier/$(basename "$livre")" \
            || { echo "ÉCHEC : $(basename "$livre") manque au dossier de jeu"; kill $pid; exit 1; }
    done
    echo "fenêtre principale, dossier de jeu rempli : $(ls "$dossier" | wc -l) fichiers"
    sleep 0.5
    xdotool windowfocus --sync "$fenetre" key --delay 150 alt+j q
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "ÉCHEC : le jeu ne s est pas terminé"; kill $pid; exit 1; fi
    wait $pid || { echo "ÉCHEC : code de sortie $?"; exit 1; }

    # A play folder that cannot be created: the box, then no game.
    : > "$TIRVANE_MAISON/bloqué"
    env XDG_DATA_HOME="$TIRVANE_MAISON/bloqué" HOME="$TIRVANE_MAISON" \
        PATH="$TIRVANE_PREFIXE/bin:$PATH" $TIRVANE_COMMANDE & pid=$!
    boite=$(timeout 20 xdotool search --sync --onlyvisible --name "^Erreur !$" | head -n 1)
    if [ -z "$boite" ]; then echo "ÉCHEC : pas de boîte Erreur ! pour un dossier impossible"; kill $pid; exit 1; fi
    if xdotool search --onlyvisible --name "^Tirvane Zeph$" >/dev/null 2>&1; then
        echo "ÉCHEC : le jeu démarre sans son dossier"; kill $pid; exit 1
    fi
    xdotool windowfocus --sync "$boite" key Return
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "ÉCHEC : le jeu reste ouvert après la boîte"; kill $pid; exit 1; fi
    code=0; wait $pid || code=$?
    [ $code -eq 1 ] || { echo "ÉCHEC : code de sortie $code au lieu de 1"; exit 1; }
    echo "dossier impossible : boîte Erreur !, puis fin (code 1)"
'
