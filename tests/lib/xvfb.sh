# shellcheck shell=bash
# The virtual screen of the checks that show a window, and of bench/idle_window_cpu.sh.
# Source it: . "<tests>/lib/xvfb.sh"   (expects bash with set -euo pipefail; brings checks.sh)

. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Starts Xvfb (1920 x 1080 unless told) on a display number no one else uses, and exports DISPLAY.
# It keeps what clients announced after they leave (-noreset), as a desktop session does.
# usage: start_screen DISPLAY_NUMBER [WIDTHxHEIGHT]   (sets SCREEN_PID; stop_screen ends it)
start_screen() {
    [ ! -e "/tmp/.X$1-lock" ] || fail "display :$1 is taken"
    Xvfb ":$1" -screen 0 "${2:-1920x1080}x24" -nolisten tcp -noreset > /dev/null 2>&1 &
    SCREEN_PID=$!
    export DISPLAY=":$1"
    for _ in $(seq 100); do
        if xdpyinfo > /dev/null 2>&1; then
            # A desktop's window manager knows the Motif hints; windows only ask for no frame
            # through them when the server has heard of them. Mention them once, as it would.
            xprop -root -f _MOTIF_WM_HINTS 32c -set _MOTIF_WM_HINTS 0
            return 0
        fi
        sleep 0.1
    done
    fail "Xvfb :$1 did not start"
}

# usage: stop_screen   (ends the Xvfb that start_screen started, if any, and waits until its
# display number is free again; always succeeds)
stop_screen() {
    [ -z "${SCREEN_PID:-}" ] || { kill "$SCREEN_PID" > /dev/null 2>&1 && wait "$SCREEN_PID" 2> /dev/null; } || true
    SCREEN_PID=""
}
