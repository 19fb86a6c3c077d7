#!/usr/bin/env bash
# The window of release 2.0.1 of the test product built for both scopes (tests/fixtures/test-installer,
# ZOV_INSTALL_SCOPE=both), under Wine on a virtual screen, driven by pointer clicks:
#  - at 100 % the welcome page shows "Install for:" with its two options above the rows; "only me"
#    puts the VST3 row in the user's own VST3 folder, greys the AAX row and shows the note about
#    hosts that scan only the machine-wide folder;
#  - INSTALL for the user alone: one installer process from start to end (no copy with rights, no
#    hand-over argument), no properties file at any moment, the VST3 in
#    users/<name>/AppData/Local/Programs/Common/VST3, nothing of the product below Program Files;
#  - at 150 % (LogPixels 144) the same page, both scopes' pictures kept for a look.
# Pictures: BUILD_DIR/screenshots/scope-*.png.
# usage: scope_window_wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export LC_ALL=C.UTF-8
. "$here/../window/screen.sh"
. "$here/../window/install_flow.sh"
. "$here/../lib/wine.sh"

exe=$("$1/tests/fixtures/test-installer/build_test_installer.sh" "$1" "$2" --release 2.0.1 --scope both) \
    || fail "building release 2.0.1 for both scopes"
without_worker_pauses
SHOTS="$2/screenshots"
rm -rf "$SHOTS"
fresh_wine screen
title="$TEST_PRODUCT Installer"
c="$WINEPREFIX/drive_c"
props="$c/users/$(whoami)/AppData/Roaming/$TEST_COMPANY/$title/AppProperties.properties"
user_vst3="$c/users/$(whoami)/AppData/Local/Programs/Common/VST3/$TEST_PRODUCT.vst3"
OUT="$work/out.txt"
APP_PID=""

# The installer's processes in this check's prefix, by the executable's own name (the release
# copy's, not the title's): other checks on the machine may run the same program, or link it.
exe_pattern=$(basename "$exe" | sed 's/[.]/\\./g')
own_installer_pids() {
    for pid in $(pgrep -f -- "$exe_pattern" || true); do
        tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep_quiet -x "WINEPREFIX=$WINEPREFIX" && echo "$pid"
    done
    return 0
}
installer_processes() { own_installer_pids | wc -l; }

start_at_scale() {   # usage: start_at_scale LOG_PIXELS
    stop_wine
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1
    wine "$exe" > "$OUT" 2>&1 &
    APP_PID=$!
    wait_for_frameless_window || fail "no window at LogPixels $1"
    read_geometry
    sleep 2   # the first frame and the fonts settle
}

# "only me": its round mark, right of "Install for:" on the line above the rows, at this scale.
choose_only_me() {   # usage: choose_only_me SCALE_PERCENT
    read_geometry
    xdotool mousemove $((WX + 158 * $1 / 100)) $((WY + (30 + 210) * $1 / 100))
    sleep 0.2
    xdotool click 1
    sleep 0.8
}

# 100 %: proposed for everyone (Wine runs with administrator rights), then for the user alone.
start_at_scale 96
[ ! -e "$props" ] || fail "the properties file was written at the start"
screenshot scope-everyone-100
choose_only_me 100
screenshot scope-only-me-100
[ "$(changed_pixels "$SHOTS/scope-everyone-100-window.png" "$SHOTS/scope-only-me-100-window.png" 25 200 445 20)" -ge 20 ] \
    || fail "the choice did not change when \"only me\" was clicked"
[ "$(changed_pixels "$SHOTS/scope-everyone-100-window.png" "$SHOTS/scope-only-me-100-window.png" 55 224 385 30)" -ge 200 ] \
    || fail "no note about hosts below the choice for the user alone"
echo "welcome page: the choice above the rows; \"only me\" chosen, the note about hosts shown"

click_page 35 520    # I agree
click_page 247 580   # INSTALL
most=0
for _ in $(seq 300); do
    n=$(installer_processes)
    for pid in $(own_installer_pids); do tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null; echo; done >> "$work/processes.txt"
    [ "$n" -le "$most" ] || most=$n
    [ ! -e "$props" ] || fail "a properties file was written during the install for the user alone"
    grep -q '^Installation finished successfully.' "$OUT" 2> /dev/null && break
    sleep 0.1
done
grep -q '^Installation finished successfully.' "$OUT" || { cat "$OUT"; fail "the install for the user alone did not finish"; }
[ "$most" -eq 1 ] || fail "$most installer processes ran at once: a second copy was started"
if grep -q -- "--handover=" "$work/processes.txt"; then fail "a hand-over argument was used"; fi
sleep 1
screenshot scope-result-100
[ -f "$user_vst3" ] || fail "the VST3 is not in the user's own VST3 folder"
[ ! -e "$c/Program Files/Common Files/VST3/$TEST_PRODUCT.vst3" ] || fail "the VST3 went to the machine-wide folder"
[ -z "$(find "$c/Program Files" "$c/ProgramData" -iname "*$TEST_PRODUCT*" -print -quit)" ] \
    || fail "the product wrote below Program Files or ProgramData"
echo "install for the user alone: one process, no properties file, the VST3 in the user's own folder"

click_page 247 580   # Close
wait_for_exit "$APP_PID" || fail "Close did not end the installer"
APP_PID=""
[ ! -e "$props" ] || fail "a properties file is left after the install for the user alone"

# 150 %: the page as a user with a scaled screen sees it. Installed for the user now, the page
# proposes that scope.
start_at_scale 144
screenshot scope-only-me-150
kill "$APP_PID" 2> /dev/null || true
wait "$APP_PID" 2> /dev/null || true
APP_PID=""
echo "150 %: pictures in $SHOTS"
