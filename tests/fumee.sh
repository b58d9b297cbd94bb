#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game in a real X window, as a new player would, then quits it by its menu.
# Usage: fumee.sh TIRVANE DOSSIER_DONNEES
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../tools/exiger.sh"
exiger Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils
jeu=$(realpath "$1")
donnees=$(realpath "$2")
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp "$donnees"/* "$dossier"/ 2>/dev/null || true
cd "$dossier"

export JEU="$jeu"
# The game must open on Xvfb's screen, whatever platform the caller's environment asks for.
export QT_QPA_PLATFORM=xcb
"$ici/ecran_x.sh" 1024x768 bash -c '
    set -u
    "$JEU" --dossier . & pid=$!
    fenetre=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" | head -n 1)
    if [ -z "$fenetre" ]; then echo "pas de fenêtre principale"; kill $pid; exit 1; fi
    echo "fenêtre principale : $(xwininfo -id "$fenetre" | grep -E "Width|Height" | tr -s " " | tr "\n" " ")"
    if xdotool search --onlyvisible --name "Erreur" >/dev/null 2>&1; then
        echo "une boîte d erreur est ouverte au démarrage"; kill $pid; exit 1
    fi
    sleep 1
    # Alt+J then R: "Le plus Rapide" puts the game window in place of the main window; in the
    # game window Alt+J then R is "Retour au Menu".
    xdotool windowfocus --sync "$fenetre" key --delay 150 alt+j r
    jeu=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph - 1.02$" | head -n 1)
    if [ -z "$jeu" ]; then echo "pas de fenêtre de jeu"; kill $pid; exit 1; fi
    echo "fenêtre de jeu : $(xwininfo -id "$jeu" | grep -E "Width|Height" | tr -s " " | tr "\n" " ")"
    if xdotool search --onlyvisible --name "^Tirvane Zeph$" >/dev/null 2>&1; then
        echo "la fenêtre principale reste visible pendant la partie"; kill $pid; exit 1
    fi
    xdotool windowfocus --sync "$jeu" key --delay 150 alt+j r
    if ! timeout 120 xdotool search --sync --onlyvisible --name "^Tirvane Zeph$" >/dev/null; then
        echo "pas de retour au menu"; kill $pid; exit 1
    fi
    sleep 0.5
    # Alt+J opens "Jeux", Q chooses "Quitter".
    xdotool windowfocus --sync "$fenetre" key --delay 150 alt+j q
    for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "le jeu ne s est pas terminé"; kill $pid; exit 1; fi
    wait $pid
'
