#!/usr/bin/env bash
# The Windows executable's window under Wine on a virtual screen, from a fresh prefix, driven by
# pointer clicks or keys only. Scenarios, run in the order given (see linux_window.sh): window,
# install, failing_install, keyboard; and under Wine only: wine_in_use (a DAW stand-in holds the
# VST3, wine_in_use_flow.sh; after keyboard), outside (the manifest and UI Automation,
# wine_outside_flow.sh), scales (screens and scales, wine_scales_flow.sh; restarts the screen).
# usage: wine_window.sh EXE SCREENSHOT_FOLDER SCENARIO...   (on a virtual screen of its own)
set -euo pipefail
exe="$1"
SHOTS="$2"
here="$(dirname "$0")"
. "$here/install_flow.sh"
. "$here/keyboard_flow.sh"
. "$here/in_use_flow.sh"
. "$here/wine_in_use_flow.sh"
. "$here/wine_outside_flow.sh"
. "$here/wine_scales_flow.sh"
. "$here/../lib/wine.sh"

APP_PID=""
fresh_wine screen
roaming="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
[ -d "$roaming" ] || fail "the Wine prefix has no roaming folder at $roaming"
GL_PREF="$roaming/$OPENGL_PREFERENCE"
PROPS="$roaming/$PROPERTIES_FILE"
DRIVE_C="$WINEPREFIX/drive_c"
OUT="$work/out.txt"

# Started as a browser leaves it: from the user's Downloads, beside an explorer.exe a program of
# the user planted there, and with another planted in the current folder. Each writes
# "<its path>.ran" when it runs; the real Explorer shows a window named after the folder. (The
# prefix links Downloads to the Unix home: here it is a folder of the prefix's own.)
downloads="$DRIVE_C/users/$(whoami)/Downloads"
current="$DRIVE_C/users/$(whoami)/Current Folder"
[ ! -L "$downloads" ] || rm "$downloads"
mkdir -p "$downloads" "$current"
cp "$exe" "$downloads/"
exe="$downloads/$(basename "$exe")"
x86_64-w64-mingw32-gcc -O2 -municode -o "$downloads/explorer.exe" "$here/../fixtures/test-installer/planted_program.c"
cp "$downloads/explorer.exe" "$current/explorer.exe"

expect_folder_opened() {
    local explorer=""
    for _ in $(seq 100); do
        explorer=$({ xdotool search --onlyvisible --name "^($(basename "$1")|Wine Explorer)\$" 2> /dev/null || true; } | head -1)
        [ -n "$explorer" ] && break
        sleep 0.1
    done
    for planted in "$downloads/explorer.exe" "$current/explorer.exe"; do
        [ ! -e "$planted.ran" ] || fail "Open folder started the planted $planted: $(cat "$planted.ran")"
    done
    [ -n "$explorer" ] || fail "Open folder showed no Explorer window on $1"
    # Nothing manages windows on the virtual screen: the installer is put back on top by hand.
    xdotool windowraise "$WINDOW"
    sleep 0.5
    echo "Open folder, clicked: Explorer's window on $1, neither planted explorer.exe started"
}

start_app() {
    (cd "$current" && exec wine "$exe" "${ARGS[@]}") > "$OUT" 2>&1 &
    APP_PID=$!
}

run_scenarios "${@:3}"
