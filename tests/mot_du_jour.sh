#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Le mot du jour in the real game, on dates set by faketime, on an X screen of its own: two play
# folders on the same day find the same word at each length (the one the shipped sequence gives
# for that day), the next day gives other words and a streak of 2, and "Copier le résultat" puts
# the spoiler-free grid on the X clipboard, read back by another client.
# Usage: mot_du_jour.sh TIRVANE DOSSIER_DONNEES SUITE
set -euo pipefail
if [ -n "${TIRVANE_SANITISEURS:-}" ]; then
    echo "sauté : un programme construit avec les sanitizers ne démarre pas sous faketime"
    exit 77
fi
source "$(dirname "$0")/../tools/exiger.sh"
exiger Xvfb:xvfb xdotool:xdotool faketime:faketime xclip:xclip xkbcomp:x11-xkb-utils
if [ -z "${TIRVANE_SOUS_XVFB:-}" ]; then
    export TIRVANE_SOUS_XVFB=1
    exec "$(dirname "$0")/ecran_x.sh" 1024x768 "$0" "$@"
fi
jeu=$(realpath "$1")
donnees=$(realpath "$2")
suite=$(realpath "$3")
temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
# The game must open on this screen, whatever platform the caller's environment asks for.
export QT_QPA_PLATFORM=xcb

echec() { echo "ÉCHEC : $*"; exit 1; }

# The day's number and its word at a length, as the shipped sequence gives them.
numero() { echo $((($(date -u -d "$1" +%s) - $(date -u -d 2026-12-01 +%s)) / 86400 + 1)); }
mot_de() {
    grep -v -e '^#' -e '=' "$suite" | sed -n "$(numero "$1")p" | cut -d' ' -f$(($2 - 4))
}
# The keycode of function key Fn on this X server. Named, a function key comes with Alt from
# unstable's xdotool, and the game rightly takes it for Alt+F8: it is pressed by its keycode, read
# from the server's keymap (tests/xdotool.h does the same).
touche_f() { xkbcomp -xkb "$DISPLAY" - 2>/dev/null | sed -n "s/^ *<FK$(printf %02d "$1")> *= *\([0-9]*\);.*/\1/p"; }

# A key of a section of mot-du-jour.ini.
cle() { sed -n "/^\[lettres$3\]/,/^\[/p" "$1/mot-du-jour.ini" 2>/dev/null | sed -n "s/^$2=//p"; }

# Plays the day `date` in `dossier` at 5, 6 and 7 letters, each found at its first row by the
# sequence's word; with `copier`, copies the result of the 7 letters.
jouer() {
    local dossier=$1 date=$2 copier=${3:-}
    mkdir -p "$dossier"
    [ -e "$dossier/tirvane.ini" ] || cp "$donnees"/* "$dossier"/ 2>/dev/null || true
    (cd "$dossier" && exec faketime "$date 12:00:00" "$jeu" --dossier .) & local pid=$!
    local menu
    menu=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" | head -n 1)
    [ -n "$menu" ] || { kill $pid; echec "pas de fenêtre principale ($date)"; }
    sleep 1
    for longueur in 5 6 7; do
        local mot n fenetre
        mot=$(mot_de "$date" $longueur)
        n=$(numero "$date")
        xdotool windowfocus --sync "$menu" key --delay 150 "$(touche_f $longueur)" "$(touche_f 8)"
        fenetre=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph - Le mot du jour$" | head -n 1)
        [ -n "$fenetre" ] || { kill $pid; echec "pas de fenêtre du mot du jour ($date, $longueur)"; }
        sleep 0.5
        xdotool windowfocus --sync "$fenetre" type --delay 80 "$(tr 'A-Z' 'a-z' <<<"$mot")"
        for _ in $(seq 600); do
            [ "$(cle "$dossier" dernier_trouve $longueur)" = "$n" ] && break
            sleep 0.1
        done
        [ "$(cle "$dossier" essais $longueur)" = "$mot" ] \
            || { kill $pid; echec "$longueur lettres le $date : $mot non trouvé du premier coup"; }
        # The found word's pause, then the result.
        sleep 3
        if [ -n "$copier" ] && [ $longueur = 7 ]; then
            xdotool windowfocus --sync "$fenetre" key --delay 150 alt+c
            # Copied once the game has read the key, after the pause.
            for _ in $(seq 600); do
                xclip -selection clipboard -o >"$temporaire/presse-papiers" 2>/dev/null \
                    && [ -s "$temporaire/presse-papiers" ] && break
                sleep 0.1
            done
            [ -s "$temporaire/presse-papiers" ] || { kill $pid; echec "presse-papiers vide"; }
        fi
        # Alt+J then R: "Retour au Menu".
        xdotool windowfocus --sync "$fenetre" key --delay 150 alt+j r
        timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" >/dev/null \
            || { kill $pid; echec "pas de retour au menu"; }
        sleep 0.5
    done
    xdotool windowfocus --sync "$menu" key --delay 150 alt+j q
    for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then kill $pid; echec "le jeu ne s est pas terminé"; fi
    wait $pid || echec "code de sortie $?"
}

jour1=2027-03-27
jour2=2027-03-28 # the night of the clock change in Europe
jouer "$temporaire/anne" $jour1
jouer "$temporaire/bruno" $jour1
for longueur in 5 6 7; do
    a=$(cle "$temporaire/anne" essais $longueur)
    b=$(cle "$temporaire/bruno" essais $longueur)
    [ "$a" = "$b" ] || echec "$longueur lettres : $a chez l'une, $b chez l'autre"
    echo "le $jour1, $longueur lettres : $a dans les deux dossiers"
done
jouer "$temporaire/anne" $jour2 copier
for longueur in 5 6 7; do
    a=$(cle "$temporaire/anne" essais $longueur)
    b=$(cle "$temporaire/bruno" essais $longueur)
    [ "$a" != "$b" ] || echec "$longueur lettres : le même mot deux jours de suite ($a)"
    [ "$(cle "$temporaire/anne" serie $longueur)" = 2 ] || echec "$longueur lettres : pas de série de 2"
    [ "$(cle "$temporaire/anne" meilleure_serie $longueur)" = 2 ] || echec "$longueur lettres : meilleure série"
    echo "le $jour2, $longueur lettres : $a, série de 2"
done

attendu="Tirvane Zeph, mot du jour n° $(numero $jour2), 7 lettres : 1/7
🟥🟥🟥🟥🟥🟥🟥"
[ "$(cat "$temporaire/presse-papiers")" = "$attendu" ] \
    || echec "presse-papiers : $(cat "$temporaire/presse-papiers")"
! grep -q "$(mot_de $jour2 7)" "$temporaire/presse-papiers" || echec "le mot est dans le presse-papiers"
echo "presse-papiers : $(head -n 1 "$temporaire/presse-papiers")"
