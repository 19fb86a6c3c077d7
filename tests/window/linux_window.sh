#!/usr/bin/env bash
# The Linux twin's window on a virtual screen: where it opens, what it looks like, where its
# position goes, what its close button does, and that it still shows with OpenGL turned on.
# usage: linux_window.sh EXE DISPLAY_NUMBER SCREENSHOT_FOLDER
set -u
exe="$1"
SHOTS="$3"
. "$(dirname "$0")/screen.sh"

work=$(mktemp -d)
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2> /dev/null
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

GL_PREF="$work/config/Application Support/Zov Audio/Quorvex Light Installer/gl"
PROPS="$work/config/Zov Audio/Quorvex Light Installer/AppProperties.properties"

start_app() {
    env HOME="$work" XDG_CONFIG_HOME="$work/config" ZOV_DRIVES="$work/drives" "$exe" > "$work/out.txt" 2>&1 &
    APP_PID=$!
}

start_screen "$2"
run_window_scenario
echo "PASS (screenshots in $SHOTS)"
