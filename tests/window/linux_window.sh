#!/usr/bin/env bash
# The Linux twin's window on a virtual screen, driven by pointer clicks only. Scenarios, run in
# the order given:
#   window            where it opens, what it looks like, where its position goes, what its close
#                     button does, that it still shows with OpenGL turned on (screen.sh)
#   install           the welcome page, licence, choices, install page, result page, Close
#   failing_install   an object whose folder is taken by a file ends on the error mark (install_flow.sh)
#   handover          the copy without rights hands over to the one with rights (handover_flow.sh)
#   keyboard          Esc, and the whole install by keys alone (keyboard_flow.sh)
#   planted           a planted properties file is never acted on (handover_flow.sh; after handover)
#   in_use            a held plug-in: the page of files in use, Cancel, Retry, Replace after restart
#                     (in_use_flow.sh; after handover, whose pictures it compares with)
# usage: linux_window.sh EXE SCREENSHOT_FOLDER SCENARIO...   (on a virtual screen of its own)
set -euo pipefail
exe="$1"
SHOTS="$2"
here="$(dirname "$0")"
. "$here/install_flow.sh"
. "$here/keyboard_flow.sh"
. "$here/../lib/twin.sh"

work=$(mktemp -d)
APP_PID=""
cleanup() {
    [ -z "$APP_PID" ] || kill "$APP_PID" 2> /dev/null || true
    [ -z "${holder:-}" ] || kill $(pgrep -P "$holder") "$holder" 2> /dev/null || true
    for pid in $(own_copies); do kill "$pid" 2> /dev/null || true; done
    stop_screen
    rm -rf "$work"
}
trap cleanup EXIT

GL_PREF="$work/config/$OPENGL_PREFERENCE"
PROPS="$work/config/$PROPERTIES_FILE"
DRIVE_C="$work/drives/drive_c"
OUT="$work/out.txt"
ADMIN=""
RELAUNCH=""
. "$here/handover_flow.sh"
. "$here/in_use_flow.sh"

# The desktop's file manager, as the stand-in finds it on the PATH (xdg-open): it notes what it
# was asked to open and ends.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' "$work/opened.txt" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

# (The licence's PDF reaches it too, through the desktop's own opening of a file.)
expect_folder_opened() {
    for _ in $(seq 50); do grep -qxF "$DRIVE_C/$1" "$work/opened.txt" 2> /dev/null && break; sleep 0.1; done
    grep -qxF "$DRIVE_C/$1" "$work/opened.txt" 2> /dev/null ||
        fail "the file manager was not started on $1: $(cat "$work/opened.txt" 2> /dev/null)"
    rm "$work/opened.txt"
    echo "Open folder, clicked: xdg-open on $1"
}

# ADMIN and RELAUNCH reach the stand-in's ZOV_ADMIN and ZOV_RELAUNCH (empty: as the system says).
start_app() {
    twin_env "$work" DISPLAY="$DISPLAY" PATH="$work/bin:$PATH" ZOV_ADMIN="$ADMIN" ZOV_RELAUNCH="$RELAUNCH" "$exe" "${ARGS[@]}" > "$OUT" 2>&1 &
    APP_PID=$!
}

start_screen
run_scenarios "${@:3}"
