#!/usr/bin/env bash
# The Windows executable's windowed install under Wine on a virtual screen, from a fresh prefix,
# driven by pointer clicks only: the pages, the licence, the choices, the install with its
# turning rings, success and failure.
# usage: wine_install.sh EXE DISPLAY_NUMBER SCREENSHOT_FOLDER
set -u
exe="$1"
SHOTS="$3"
. "$(dirname "$0")/screen.sh"
. "$(dirname "$0")/install_flow.sh"
. "$(dirname "$0")/../lib/wine.sh"

work=$(mktemp -d)
APP_PID=""
cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k > /dev/null 2>&1
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

start_screen "$2"
fresh_wineprefix "$work/prefix"
roaming="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
PROPS="$roaming/Zov Audio/Quorvex Light Installer/AppProperties.properties"
DRIVE_C="$WINEPREFIX/drive_c"
OUT="$work/out.txt"

start_app() {
    wine "$exe" > "$OUT" 2>&1 &
    APP_PID=$!
}

run_install_scenario
run_failing_install_scenario
echo "PASS (screenshots in $SHOTS)"
