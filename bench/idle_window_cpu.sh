#!/usr/bin/env bash
# What the installer's window costs while it sits idle under Wine: the CPU time of the program,
# of every other process of its Wine prefix, of the wine server and of the X server, over a
# quiet spell after the window has settled, as a share of one core.
# usage: bench/idle_window_cpu.sh EXE DISPLAY_NUMBER [SECONDS]   (default 10 s; a display from
# :181 to :185 is free for this)
set -euo pipefail
exe=$(realpath "$1")
seconds=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/screen.sh"
. "$here/../tests/lib/wine.sh"

fresh_wine "$2"
wine "$exe" > "$work/out.txt" 2>&1 &
app=$!
disown "$app"   # ended with the prefix, quietly
wait_for_frameless_window || fail "no window appeared"
sleep 3   # the window settles: first paints, the properties file written

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2> /dev/null || echo 0; }

# The wine server of this prefix works in a folder named after the prefix's device and inode.
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
server="" prefix_pids=()
for p in /proc/[0-9]*; do
    pid=${p#/proc/}
    [ "$(basename "$(readlink "$p/cwd" 2> /dev/null)")" = "$server_dir" ] &&
        [[ "$(basename "$(readlink "$p/exe" 2> /dev/null)")" == wineserver* ]] && server=$pid && continue
    tr '\0' '\n' 2> /dev/null < "$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && [ "$pid" != "$app" ] &&
        [ "$pid" != $$ ] && prefix_pids+=("$pid")
done
[ -n "$server" ] || fail "no wine server found for the prefix"

sum_ticks() { local t=0; for pid in "$@"; do t=$((t + $(ticks "$pid"))); done; echo $t; }
before=("$(ticks "$app")" "$(sum_ticks "${prefix_pids[@]}")" "$(ticks "$server")" "$(ticks "$SCREEN_PID")")
sleep "$seconds"
after=("$(ticks "$app")" "$(sum_ticks "${prefix_pids[@]}")" "$(ticks "$server")" "$(ticks "$SCREEN_PID")")
kill -0 "$app" 2> /dev/null || fail "the program ended during the measurement"

hz=$(getconf CLK_TCK)
share() { echo "scale=1; 100 * $1 / ($hz * $seconds)" | bc | sed 's/^\./0./'; }
total=0
names=(program "other processes of the prefix" "wine server" "X server")
for i in 0 1 2 3; do
    d=$((after[i] - before[i]))
    total=$((total + d))
    printf "%-32s %5s %% of a core\n" "${names[$i]}" "$(share $d)"
done
printf "%-32s %5s %% of a core (over %s s, %s ticks/s)\n" "idle window in all" "$(share $total)" "$seconds" "$hz"
