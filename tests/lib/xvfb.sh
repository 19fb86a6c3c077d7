# shellcheck shell=bash
# The virtual screen of the checks that show a window, and of bench/idle_window_cpu.sh.
# Source it: . "<tests>/lib/xvfb.sh"   (expects bash with set -euo pipefail; brings checks.sh)

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Starts Xvfb (1920 x 1080 unless told) and exports DISPLAY. The server picks a display number
# no other X server holds and names it once it takes clients (-displayfd), so checks that run at
# once, or two runs of the checks on one machine, never ask for the same screen. It keeps what
# clients announced after they leave (-noreset), as a desktop session does.
# usage: start_screen [WIDTHxHEIGHT]   (sets SCREEN_PID; stop_screen ends it)
start_screen() {
    local named number=""
    [[ "${1:-1920x1080}" =~ ^[0-9]+x[0-9]+$ ]] || fail "start_screen: \"$1\" is not WIDTHxHEIGHT (the server picks the display)"
    named=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1920x1080}x24" -nolisten tcp -noreset 3> "$named" > /dev/null 2>&1 &
    SCREEN_PID=$!
    for _ in $(seq 100); do
        if grep -q '^[0-9][0-9]*$' "$named"; then
            number=$(cat "$named")
            break
        fi
        kill -0 "$SCREEN_PID" 2> /dev/null || break
        sleep 0.1
    done
    rm -f "$named"
    [ -n "$number" ] || fail "Xvfb did not start"
    export DISPLAY=":$number"
    for _ in $(seq 100); do
        if xdpyinfo > /dev/null 2>&1; then
            # A desktop's window manager knows the Motif hints; windows only ask for no frame
            # through them when the server has heard of them. Mention them once, as it would.
            xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0
            return 0
        fi
        sleep 0.1
    done
    fail "Xvfb $DISPLAY did not start"
}

# usage: stop_screen   (ends the Xvfb that start_screen started, if any, and waits until it has
# gone; always succeeds)
stop_screen() {
    [ -z "${SCREEN_PID:-}" ] || { kill "$SCREEN_PID" > /dev/null 2>&1 && wait "$SCREEN_PID" 2> /dev/null; } || true
    SCREEN_PID=""
}
