# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts: stops with the names of the commands they need that are missing.
# Usage: exiger COMMANDE:PAQUET...   (PAQUET: the Debian package that brings COMMANDE)
exiger() {
    local besoin manque=()
    for besoin in "$@"; do
        command -v "${besoin%%:*}" >/dev/null 2>&1 || manque+=("${besoin%%:*} (paquet ${besoin#*:})")
    done
    [ ${#manque[@]} -eq 0 ] && return 0
    local liste
    liste=$(printf ', %s' "${manque[@]}")
    echo "ÉCHEC : il manque ${liste:2}. tools/installer-dependances.sh tests les installe." >&2
    exit 1
}
