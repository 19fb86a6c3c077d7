#!/usr/bin/env bash
# The Linux twin's windowed install on a virtual screen, driven by pointer clicks only: the
# pages, the licence, the choices, the install with its turning rings, success and failure.
# usage: linux_install.sh EXE DISPLAY_NUMBER SCREENSHOT_FOLDER
set -u
exe="$1"
SHOTS="$3"
. "$(dirname "$0")/screen.sh"
. "$(dirname "$0")/install_flow.sh"

work=$(mktemp -d)
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2> /dev/null
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

PROPS="$work/config/Zov Audio/Quorvex Light Installer/AppProperties.properties"
DRIVE_C="$work/drives/drive_c"
OUT="$work/out.txt"

start_app() {
    env HOME="$work" XDG_CONFIG_HOME="$work/config" ZOV_DRIVES="$work/drives" "$exe" > "$OUT" 2>&1 &
    APP_PID=$!
}

start_screen "$2"
run_install_scenario
run_failing_install_scenario
echo "PASS (screenshots in $SHOTS)"
