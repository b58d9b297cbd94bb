#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target at once for SECONDES seconds (default 60), from its seeds in fuzz/corpus/.
# New inputs go to build-asan/fuzz/corpus/, failing inputs to build-asan/fuzz/plantages/.
# Usage: tools/fuzz.sh [SECONDES]   (build first with tools/construire-asan.sh)
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
secondes=${1:-60}
cibles=(fuzz_configuration fuzz_mots fuzz_codage fuzz_statistiques fuzz_jour fuzz_son fuzz_acceptes)
sortie="$racine/build-asan/fuzz"
mkdir -p "$sortie/plantages"
# The word-file target writes a file at every run: in memory it goes much faster.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$racine/tests/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
pids=()
for cible in "${cibles[@]}"; do
    mkdir -p "$sortie/corpus/$cible"
    "$sortie/$cible" "$sortie/corpus/$cible" "$racine/fuzz/corpus/$cible" \
        -max_total_time="$secondes" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
        -artifact_prefix="$sortie/plantages/$cible-" >"$sortie/$cible.log" 2>&1 &
    pids+=($!)
done
echec=0
for i in "${!cibles[@]}"; do
    cible=${cibles[$i]}
    if wait "${pids[$i]}"; then
        resultat=ok
    else
        resultat=ÉCHEC
        echec=1
    fi
    executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$sortie/$cible.log" \
        | grep -o '[0-9]*$' || echo '?')
    couverture=$(grep -o 'cov: [0-9]*' "$sortie/$cible.log" | tail -n 1 || true)
    echo "$cible : $resultat, $executions exécutions en $secondes s, $couverture"
    if [ "$resultat" != ok ]; then
        tail -n 40 "$sortie/$cible.log"
    fi
done
exit $echec
