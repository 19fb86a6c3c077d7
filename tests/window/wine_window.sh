#!/usr/bin/env bash
# The Windows executable's window under Wine on a virtual screen, from a fresh prefix, driven by
# pointer clicks or keys only. Scenarios, run in the order given (see linux_window.sh): window,
# install, failing_install, keyboard; and under Wine only: wine_in_use (a DAW stand-in holds the
# VST3, wine_in_use_flow.sh; after keyboard), outside (the manifest and UI Automation,
# wine_outside_flow.sh), scales (screens and scales, wine_scales_flow.sh; restarts the screen).
# usage: wine_window.sh EXE DISPLAY_NUMBER SCREENSHOT_FOLDER SCENARIO...
set -euo pipefail
exe="$1"
SHOTS="$3"
here="$(dirname "$0")"
. "$here/install_flow.sh"
. "$here/keyboard_flow.sh"
. "$here/in_use_flow.sh"
. "$here/wine_in_use_flow.sh"
. "$here/wine_outside_flow.sh"
. "$here/wine_scales_flow.sh"
. "$here/../lib/wine.sh"

APP_PID=""
fresh_wine "$2"
roaming="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
[ -d "$roaming" ] || fail "the Wine prefix has no roaming folder at $roaming"
GL_PREF="$roaming/$OPENGL_PREFERENCE"
PROPS="$roaming/$PROPERTIES_FILE"
DRIVE_C="$WINEPREFIX/drive_c"
OUT="$work/out.txt"

start_app() {
    wine "$exe" "${ARGS[@]}" > "$OUT" 2>&1 &
    APP_PID=$!
}

run_scenarios "${@:4}"
