#!/usr/bin/env bash
# The Windows executable's window under Wine on a virtual screen, from a fresh prefix, driven by
# pointer clicks only. Scenarios, run in the order given (see linux_window.sh): window, install,
# failing_install.
# usage: wine_window.sh EXE DISPLAY_NUMBER SCREENSHOT_FOLDER SCENARIO...
set -u
exe="$1"
SHOTS="$3"
here="$(dirname "$0")"
. "$here/screen.sh"
. "$here/install_flow.sh"
. "$here/../lib/wine.sh"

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
DRIVE_C="$WINEPREFIX/drive_c"
OUT="$work/out.txt"

start_app() {
    wine "$exe" > "$OUT" 2>&1 &
    APP_PID=$!
}

for scenario in "${@:4}"; do
    "run_${scenario}_scenario"
done
echo "PASS (screenshots in $SHOTS)"
