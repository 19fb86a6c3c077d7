#!/usr/bin/env bash
# How long the installer's window takes to appear under Wine: from starting the executable until
# its window, with the installer's title, is shown on a virtual screen. One start first (not
# counted) warms the prefix and the page cache; every round then starts a warm wine server's
# program anew, as a second start on Windows does. Prints the median, in ms.
# usage: bench/window_start.sh EXE [ROUNDS]   (default 5; on a virtual screen of its own)
set -euo pipefail
exe=$(realpath "$1")
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/screen.sh"
. "$here/../tests/lib/wine.sh"

fresh_wine screen
wineserver -p   # one server for every start

now() { date +%s%N; }
start_once() {   # prints the ms until the window shows, then ends the program
    local t0 window="" app
    t0=$(now)
    wine "$exe" > "$work/out.txt" 2>&1 &
    app=$!
    for _ in $(seq 1500); do
        window=$(find_window)
        [ -z "$window" ] || break
        sleep 0.01
    done
    [ -n "$window" ] || fail "no window appeared"
    echo $((($(now) - t0) / 1000000))
    kill "$app" 2> /dev/null || true   # the program alone: the server and Wine's services stay
    wait "$app" 2> /dev/null || true
}

start_once > /dev/null
for ((r = 0; r < rounds; r++)); do start_once; done |
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
