#!/usr/bin/env bash
# What the installer's window costs while it sits idle under Wine: the CPU time of the program,
# of the wine server and of the X server, over a quiet spell after the window has settled, as a
# share of one core; the prefix's own services are shown apart.
# usage: bench/idle_window_cpu.sh EXE [SECONDS]   (default 10 s; on a virtual screen of its own)
set -euo pipefail
exe=$(realpath "$1")
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/window/screen.sh"
. "$here/../tests/lib/wine.sh"

fresh_wine screen
wine "$exe" > "$work/out.txt" 2>&1 &
app=$!
disown "$app"   # ended with the prefix, quietly
wait_for_frameless_window || fail "no window appeared"
sleep 3   # the window settles: first paints, the properties file written

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2> /dev/null || echo 0; }

# The wine server of this prefix works in a folder named after the prefix's device and inode.
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
# The installer's own Windows process is the one whose command line names the executable (the
# process started as "wine" hands over to it); the prefix's other processes are Wine's services,
# which run as much without any window (winedevice alone takes a few per cent of a core).
server="" program_pids=() prefix_pids=()
for p in /proc/[0-9]*; do
    pid=${p#/proc/}
    [ "$pid" = $$ ] && continue
    [ "$(basename "$(readlink "$p/cwd" 2> /dev/null)")" = "$server_dir" ] &&
        [[ "$(basename "$(readlink "$p/exe" 2> /dev/null)")" == wineserver* ]] && server=$pid && continue
    tr '\0' '\n' 2> /dev/null < "$p/environ" | grep_quiet -x "WINEPREFIX=$WINEPREFIX" || continue
    if tr '\0' '\n' 2> /dev/null < "$p/cmdline" | grep_quiet -F "$(basename "$exe")"; then
        program_pids+=("$pid")
    else
        prefix_pids+=("$pid")
    fi
done
[ -n "$server" ] || fail "no wine server found for the prefix"
[ ${#program_pids[@]} -gt 0 ] || fail "the installer's own process was not found"

sum_ticks() { local t=0; for pid in "$@"; do t=$((t + $(ticks "$pid"))); done; echo $t; }
before=("$(sum_ticks "${program_pids[@]}")" "$(ticks "$server")" "$(ticks "$SCREEN_PID")" "$(sum_ticks "${prefix_pids[@]}")")
sleep "$seconds"
after=("$(sum_ticks "${program_pids[@]}")" "$(ticks "$server")" "$(ticks "$SCREEN_PID")" "$(sum_ticks "${prefix_pids[@]}")")
kill -0 "$app" 2> /dev/null || fail "the program ended during the measurement"

hz=$(getconf CLK_TCK)
share() { echo "scale=1; 100 * $1 / ($hz * $seconds)" | bc | sed 's/^\./0./'; }
added=0
names=(program "wine server" "X server" "Wine's services (not the window's)")
for i in 0 1 2 3; do
    d=$((after[i] - before[i]))
    [ "$i" -lt 3 ] && added=$((added + d))
    printf "%-36s %5s %% of a core\n" "${names[$i]}" "$(share $d)"
done
printf "%-36s %5s %% of a core (over %s s, %s ticks/s)\n" "added by the idle window" "$(share $added)" "$seconds" "$hz"
