#!/usr/bin/env bash
# Two builds of the engine benchmark (zov_payload_bench_NAME, Linux or Windows .exe), side by side
# in alternating rounds: whole-process time, the engine's own join and join + extraction times,
# and the peak anonymous memory; for a change to the engine, with the build before it kept aside.
# usage: bench/compare_engines.sh BEFORE AFTER [ROUNDS]   (.exe files run under Wine, in the
# prefix bench/run.sh made, build/bench/wine-prefix)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${3:-3}
work=$(mktemp -d /tmp/zov-compare.XXXXXX)
. "$here/../tests/lib/wine.sh"
export WINEPREFIX=${WINEPREFIX:-$here/../build/bench/wine-prefix}
unset DISPLAY
cleanup() { stop_wine; rm -rf "$work"; }
trap cleanup EXIT
case "$1$2" in *.exe*) wineserver -p ;; esac

run() {   # ENGINE TARGET
    case "$1" in
        *.exe) wine "$1" "Z:$2" ;;
        *)     "$1" "$2" ;;
    esac
}

printf "%-7s %-6s %10s %10s %10s %12s\n" round build "whole ms" "join ms" "engine ms" "peak anon MiB"
for ((r = 1; r <= rounds; r++)); do
    for which in before after; do
        engine=$([ $which = before ] && realpath "$1" || realpath "$2")
        rm -rf "$work/t"; mkdir -p "$work/t"; sync
        t0=$(date +%s%N)
        inside=$(run "$engine" "$work/t")
        t1=$(date +%s%N)
        rm -rf "$work/t"; mkdir -p "$work/t"; sync
        kib=$(python3 "$here/peak_anon.py" bash -c "$(declare -f run); run '$engine' '$work/t'")
        printf "%-7s %-6s %10s %10s %10s %12s\n" "$r" "$which" "$(( (t1 - t0) / 1000000 ))" \
            "$(echo "$inside" | awk '{ print $2 }')" "$(echo "$inside" | awk '{ print $4 }')" "$((kib / 1024))"
    done
done
