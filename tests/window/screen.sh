# shellcheck shell=bash
# Shared by the checks that run the installer's window on a virtual screen (tests/lib/xvfb.sh
# starts it). Source it: . "$(dirname "$0")/screen.sh"   (bash with set -euo pipefail)

here_window="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$here_window/../lib/xvfb.sh"
. "$here_window/../lib/product.sh"
title="$INSTALLER"

# The arguments start_app gives the installer (none: started as a user starts it), and a
# hand-over token as the copy without rights makes them (64 hexadecimal digits).
ARGS=()
HANDOVER_TOKEN=$(printf '5a%.0s' $(seq 32))

# The visible top-level window with the installer's exact title: its id, or nothing.
find_window() {
    { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true; } | head -1
}

wait_for_window() {
    for _ in $(seq 300); do
        WINDOW=$(find_window)
        [ -n "$WINDOW" ] && return 0
        sleep 0.1
    done
    return 1
}

# Sets WX WY WW WH from the window's on-screen geometry.
read_geometry() {
    local info
    info=$(xwininfo -id "$WINDOW") || info=""
    WX=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
    WY=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
    WW=$(echo "$info" | awk '/Width:/ {print $2}')
    WH=$(echo "$info" | awk '/Height:/ {print $2}')
}

# Waits (generously) until the window stands at the given "X Y W H".
wait_for_geometry() {
    for _ in $(seq 100); do
        read_geometry
        [ "$WX $WY $WW $WH" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# The user area of the screen: the work area a desktop announces, else the whole screen.
# Prints "X Y W H".
user_area() {
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ' ' | tr , ' ') || area=""
    [ -n "$area" ] && echo "$area" || echo "0 0 1920 1080"
}

# "X Y W H" of a 495 x 660 window centred in the user area (halves truncated).
centred_position() {
    read -r ax ay aw ah <<< "$(user_area)"
    echo "$((ax + aw / 2 - 495 / 2)) $((ay + ah / 2 - 660 / 2)) 495 660"
}

# Waits (generously: the file settles about a second after the last change) until the
# properties file holds the given windowPosition.
wait_for_stored_position() {
    local file="$1" wanted="$2" got=""
    for _ in $(seq 100); do
        got=$(python3 "$here_window/value_tree.py" read "$file" UiPersistentProperties windowPosition 2>/dev/null) || got=""
        [ "$got" = "$wanted" ] && return 0
        sleep 0.1
    done
    echo "windowPosition in the file: '$got', expected '$wanted'"
    return 1
}

# Saves the whole screen and the window's part of it: <shots>/<name>.png and <name>-window.png.
screenshot() {
    mkdir -p "$SHOTS"
    import -window root "$SHOTS/$1.png"
    read_geometry
    convert "$SHOTS/$1.png" -crop "${WW}x${WH}+${WX}+${WY}" +repage "$SHOTS/$1-window.png"
}

# Brightness (0..255) of a pixel of an image.
brightness_at() {
    convert "$1" -colorspace Gray -format "%[fx:int(255*p{$2,$3})]" info:
}

# What users see: a window without native frame whose 30-pixel title bar is the top strip of
# the background image, with one light close button at the right (18 x 18 at 471, 6).
check_window_picture() {
    local shot="$SHOTS/$1-window.png" art="$2"
    [ "$(identify -format '%w %h' "$shot")" = "495 660" ] || fail "window picture is not 495 x 660"

    for x in 20 120 240 360 440; do
        for y in 4 15 26; do
            local seen expected
            seen=$(brightness_at "$shot" "$x" "$y")
            expected=$(brightness_at "$art" "$x" "$y")
            [ $((seen - expected)) -le 12 ] && [ $((expected - seen)) -le 12 ] ||
                fail "title bar at $x,$y is $seen, the background image there is $expected"
        done
    done

    local brightest
    brightest=$(convert "$shot" -crop 18x18+471+6 +repage -colorspace Gray -format "%[fx:int(255*maxima)]" info:)
    [ "$brightest" -ge 100 ] || fail "no close icon at the right of the title bar (brightest $brightest)"
}

# Clicks the middle of the close button.
click_close() {
    read_geometry
    xdotool mousemove $((WX + 471 + 9)) $((WY + 6 + 9))
    sleep 0.3
    xdotool click 1
}

# Waits (generously) until the process has ended.
wait_for_exit() {
    for _ in $(seq 150); do
        kill -0 "$1" 2> /dev/null || return 0
        sleep 0.1
    done
    return 1
}

# True when the window asks to go without a frame of the system's own: Motif hints with the
# decorations flag (2) set and no decorations.
asks_for_no_frame() {
    local hints flags decorations
    hints=$(xprop -id "$WINDOW" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ') || hints=""
    [ -n "$hints" ] || return 1
    flags=$(echo "$hints" | cut -d, -f1)
    decorations=$(echo "$hints" | cut -d, -f3)
    [ $((flags & 2)) -ne 0 ] && [ $((decorations)) -eq 0 ]
}

# The application first opens a plain window and then replaces it with the seamless one: waits
# (generously) for the latter and sets WINDOW.
wait_for_frameless_window() {
    for _ in $(seq 300); do
        WINDOW=$(find_window)
        [ -n "$WINDOW" ] && asks_for_no_frame && return 0
        sleep 0.1
    done
    return 1
}

# usage: run_scenarios SCENARIO...   (runs run_<SCENARIO>_scenario for each, in the order given)
run_scenarios() {
    for scenario in "$@"; do
        "run_${scenario}_scenario"
    done
    echo "PASS (screenshots in $SHOTS)"
}

# The whole story of the window, for a runner that defines start_app (sets APP_PID), PROPS (the
# properties file), GL_PREF (the OpenGL preference file) and SHOTS (where screenshots go).
run_window_scenario() {
    local art="$here_window/../../resources/BackgroundGradient.png"
    local centred
    centred=$(centred_position)

    # First start, no properties file: centred in the user area, and the file says so.
    start_app
    wait_for_window || fail "no window titled '$title' appeared"
    wait_for_frameless_window || fail "the window kept a frame of the system's own"
    wait_for_geometry "$centred" || fail "window at '$WX $WY $WW $WH', expected '$centred'"
    wait_for_stored_position "$PROPS" "$centred" || fail "the opening position did not reach the file"
    sleep 0.5   # let the first frame settle before the picture is taken
    screenshot opened
    check_window_picture opened "$art"
    echo "opened centred at $centred, 495 x 660, seamless title bar with one close button"

    # Moved by someone else: the new position reaches the file about a second later.
    xdotool windowmove "$WINDOW" 200 100
    wait_for_geometry "200 100 495 660" || fail "window did not move: '$WX $WY $WW $WH'"
    wait_for_stored_position "$PROPS" "200 100 495 660" || fail "the move did not reach the file"
    echo "moved to 200 100: stored"

    # The pointer over the close button shows its hover icon (for the eye: a screenshot).
    read_geometry
    xdotool mousemove $((WX + 480)) $((WY + 15))
    sleep 0.5
    screenshot hover

    # Close ends the application, which deletes its properties file.
    click_close
    wait_for_exit "$APP_PID" || fail "the application is still running after the close button was clicked"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "the properties file outlived the application"
    echo "close button: application ended, properties file deleted"

    # A file that carries a position, left for the copy started with its token: the window
    # opens there. Without the token the same file is not taken over: centred.
    mkdir -p "$(dirname "$PROPS")"
    python3 "$here_window/value_tree.py" write-position "$PROPS" "300 200 495 660" "$HANDOVER_TOKEN"
    ARGS=("--handover=$HANDOVER_TOKEN")
    start_app
    # shellcheck disable=SC2034  # read by the runner's start_app
    ARGS=()
    wait_for_frameless_window || fail "no seamless window on the second start"
    wait_for_geometry "300 200 495 660" || fail "second start at '$WX $WY $WW $WH', expected the stored 300 200 495 660"
    sleep 0.5
    screenshot stored
    check_window_picture stored "$art"
    click_close
    wait_for_exit "$APP_PID" || fail "the second start did not end on close"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "the properties file outlived the second start"
    echo "stored position 300 200, started with the file's token: opened there; closed"

    python3 "$here_window/value_tree.py" write-position "$PROPS" "300 200 495 660" "$HANDOVER_TOKEN"
    start_app
    wait_for_frameless_window || fail "no seamless window on a start without the token"
    wait_for_geometry "$centred" || fail "without the token: window at '$WX $WY $WW $WH', expected '$centred'"
    click_close
    wait_for_exit "$APP_PID" || fail "the start without the token did not end on close"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "the properties file outlived the start without the token"
    echo "the same file, started without its token: not taken over (centred); closed"

    # The first start created the OpenGL preference off; turned on, the window still shows
    # (where no OpenGL can start, as under Wine here, its inside may stay black).
    [ "$(cat "$GL_PREF")" = "0" ] || fail "the OpenGL preference file was not created with 0"
    printf 1 > "$GL_PREF"
    start_app
    wait_for_frameless_window || fail "no window with OpenGL on"
    wait_for_geometry "$centred" || fail "with OpenGL on: window at '$WX $WY $WW $WH', expected '$centred'"
    sleep 1
    screenshot opengl
    click_close
    wait_for_exit "$APP_PID" || fail "with OpenGL on, the application did not end on close"
    APP_PID=""
    [ "$(cat "$GL_PREF")" = "1" ] || fail "the OpenGL preference file was rewritten"
    echo "OpenGL preference on: window shown; closed"
}
