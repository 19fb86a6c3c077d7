#!/usr/bin/env bash
# The Windows executable's window under Wine on a virtual screen: where it opens, what it looks
# like, where its position goes, what its close button does, and that it still shows with
# OpenGL turned on.
# usage: wine_window.sh EXE DISPLAY_NUMBER SCREENSHOT_FOLDER
set -u
exe="$1"
SHOTS="$3"
. "$(dirname "$0")/screen.sh"
. "$(dirname "$0")/../lib/wine.sh"

work=$(mktemp -d)
APP_PID=""
cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k > /dev/null 2>&1
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

# The screen first: a prefix made without a display gets Wine's null graphics driver.
start_screen "$2"
fresh_wineprefix "$work/prefix"
roaming="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
[ -d "$roaming" ] || fail "the Wine prefix has no roaming folder at $roaming"
GL_PREF="$roaming/Application Support/Zov Audio/Quorvex Light Installer/gl"
PROPS="$roaming/Zov Audio/Quorvex Light Installer/AppProperties.properties"

start_app() {
    wine "$exe" > "$work/out.txt" 2>&1 &
    APP_PID=$!
}

run_window_scenario
echo "PASS (screenshots in $SHOTS)"
