# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that install packages in a chroot of this Debian release (piuparts,
# autopkgtest): finds the mirror apt itself uses and the release's name, or says why there is
# none and skips the test (exit 77).
# Usage: miroir_et_version   (sets MIROIR and VERSION_CODENAME, and MIROIR_PERIME)
miroir_et_version() {
    local hote port=80
    # Either form of apt's sources.
    MIROIR=$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2; exit}' || true)
    [ -n "$MIROIR" ] || MIROIR=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
    if [ -z "$MIROIR" ]; then echo "SAUTÉ : aucun miroir Debian dans les sources d'apt"; exit 77; fi
    hote=$(sed -E 's|^[a-z]+://([^/:]+).*|\1|' <<<"$MIROIR")
    [[ $MIROIR == https://* ]] && port=443
    if ! timeout 10 bash -c "exec 3<>/dev/tcp/$hote/$port" 2>/dev/null; then
        echo "SAUTÉ : miroir $MIROIR injoignable"; exit 77
    fi
    . /etc/os-release
    if [ -z "${VERSION_CODENAME:-}" ]; then echo "SAUTÉ : version de Debian inconnue"; exit 77; fi
    # A mirror that is an archive of a past day (a snapshot) gives a Release file past its
    # Valid-Until, which apt refuses in a new chroot: the test's chroot is then told to take it
    # (its signature is still checked), and the test says so.
    MIROIR_PERIME=0
    local f fin
    for f in /var/lib/apt/lists/*_InRelease; do
        [ -f "$f" ] || continue
        fin=$(sed -n 's/^Valid-Until: //p' "$f" | head -n 1)
        if [ -n "$fin" ] && [ "$(date -d "$fin" +%s 2>/dev/null || echo 0)" -lt "$(date +%s)" ]; then
            MIROIR_PERIME=1
            echo "miroir archivé : $(basename "$f") valait jusqu'au $fin ; pris quand même"
        fi
    done
}
