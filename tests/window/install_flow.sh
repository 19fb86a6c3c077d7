# shellcheck shell=bash
# The whole windowed install as a user does it, driven only by pointer clicks on the virtual
# screen. Sourced (bash with set -euo pipefail; brings screen.sh) by a runner that defines
# start_app (sets APP_PID), PROPS (the properties file), DRIVE_C (the C: drive the installer
# writes to), SHOTS (where screenshots go), OUT (the installer's standard output) and
# expect_folder_opened FOLDER (fails unless the system's file manager was started on FOLDER,
# below C:, and nothing else in its place).

. "$(dirname "${BASH_SOURCE[0]}")/screen.sh"

# Page coordinates: the page starts under the 30-pixel title bar.
page_x() { echo $((WX + $1)); }
page_y() { echo $((WY + 30 + $1)); }

click_page() {
    read_geometry
    xdotool mousemove "$(page_x "$1")" "$(page_y "$2")"
    sleep 0.2
    xdotool click 1
    sleep 0.4
}

# "R G B" of a pixel of an image.
rgb_at() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# Counts pixels of a window picture's page area (x y w h, page coordinates) within 40 of a colour.
count_colour() {
    local shot="$1" x="$2" y="$3" w="$4" h="$5" colour="$6"
    convert "$shot" -crop "${w}x${h}+${x}+$((y + 30))" +repage -fuzz 16% -fill black +opaque "$colour" \
            -fill white -opaque "$colour" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# How many pixels of a page area differ between two window pictures.
changed_pixels() {
    # compare ends with 1 when the pictures differ
    { compare -metric AE -crop "${5}x${6}+${3}+$(($4 + 30))" "$1" "$2" null: 2>&1 || true; } | cut -d' ' -f1
}

# Bright text on the dark artwork: how many pixels of a page area are near white.
bright_pixels() {
    count_colour "$1" "$2" "$3" "$4" "$5" "#FDFEFE"
}

# The INSTALL face at a point left of its caption: lit is the action blue, greyed is half of it.
install_face() {
    rgb_at "$1" 140 $((30 + 565))
}

start_on_welcome_page() {
    start_app
    wait_for_frameless_window || fail "no seamless window appeared"
    read_geometry
    sleep 1.5   # the first frame, and under Wine the fonts, settle
}

expect_welcome_page() {
    local shot="$SHOTS/$1-window.png"
    [ "$(bright_pixels "$shot" 55 50 385 37)" -ge 150 ] || fail "$1: no product name in the header"
    [ "$(bright_pixels "$shot" 55 100 385 20)" -ge 60 ] || fail "$1: no version line in the header"
    [ "$(bright_pixels "$shot" 55 20 385 20)" -ge 60 ] || fail "$1: no greeting"
    [ "$(bright_pixels "$shot" 55 200 385 20)" -ge 60 ] || fail "$1: no first object row"
    [ "$(bright_pixels "$shot" 55 271 385 20)" -ge 60 ] || fail "$1: no second object row"
    [ "$(bright_pixels "$shot" 55 342 385 20)" -ge 60 ] || fail "$1: no OpenGL box"
    [ "$(count_colour "$shot" 55 225 385 20 "#9C9DA0")" -ge 80 ] || fail "$1: no folder under the first row"
    [ "$(count_colour "$shot" 55 367 385 60 "#9C9DA0")" -ge 200 ] || fail "$1: no OpenGL note"
    [ "$(bright_pixels "$shot" 55 465 385 40)" -ge 150 ] || fail "$1: no licence sentence"
    [ "$(bright_pixels "$shot" 55 510 385 20)" -ge 30 ] || fail "$1: no I agree box"
}

# The whole story: welcome page, INSTALL greyed until "I agree", licence, AAX unticked, install
# page with moving rings and log lines, result page, Close.
run_install_scenario() {
    start_on_welcome_page
    screenshot welcome
    expect_welcome_page welcome
    local greyed
    greyed=$(install_face "$SHOTS/welcome-window.png")
    echo "welcome page: header, two rows with folders, OpenGL box and note, licence, I agree; INSTALL face $greyed"
    [ "$greyed" != "11 83 246" ] || fail "INSTALL is lit before I agree"

    # INSTALL does nothing before "I agree".
    click_page 247 580
    sleep 1
    kill -0 "$APP_PID" 2> /dev/null || fail "the installer ended after a click on a greyed INSTALL"
    [ ! -e "$DRIVE_C/$VST3_PLUGIN" ] || fail "a greyed INSTALL installed"

    # The licence: the embedded PDF, byte for byte, beside the properties file.
    click_page 120 478
    local eula
    eula="$(dirname "$PROPS")/EULA.pdf"
    for _ in $(seq 50); do [ -s "$eula" ] && break; sleep 0.1; done
    cmp -s "$eula" "$here_window/../../resources/EULA.pdf" || fail "EULA.pdf is not the embedded licence"
    echo "licence click: EULA.pdf written beside the properties file"

    click_page 35 281    # untick the AAX object
    click_page 35 520    # I agree
    sleep 0.5
    screenshot agreed
    [ "$(install_face "$SHOTS/agreed-window.png")" = "11 83 246" ] ||
        fail "INSTALL is not lit after I agree: $(install_face "$SHOTS/agreed-window.png")"
    [ "$(changed_pixels "$SHOTS/welcome-window.png" "$SHOTS/agreed-window.png" 25 271 20 20)" -ge 20 ] ||
        fail "the AAX box did not change when clicked"
    echo "I agree: INSTALL lit; AAX unticked"

    click_page 247 580
    sleep 0.6
    screenshot installing
    sleep 0.3
    screenshot installing-later
    local moved
    moved=$(changed_pixels "$SHOTS/installing-window.png" "$SHOTS/installing-later-window.png" 202 175 91 91)
    [ "$moved" -ge 30 ] || fail "the rings did not turn between two pictures ($moved pixels changed)"
    [ "$(count_colour "$SHOTS/installing-window.png" 55 280 385 100 "#4C586E")" -ge 20000 ] || fail "no log box on the install page"
    echo "install page: rings moving ($moved pixels changed), log box shown"

    wait_for_result_page || fail "no result page"
    sleep 0.5
    screenshot result
    [ "$(bright_pixels "$SHOTS/result-window.png" 55 165 385 21)" -ge 40 ] || fail "no Done! on the result page"
    [ "$(count_colour "$SHOTS/result-window.png" 200 202 95 95 "#0B53F6")" -ge 300 ] || fail "no check mark"
    [ "$(count_colour "$SHOTS/result-window.png" 200 202 95 95 "#FB473D")" -lt 50 ] || fail "an error mark on success"
    grep -q '^Installation finished successfully.' "$OUT" || fail "the log does not say the installation finished"
    echo "result page: Done! and the check mark"

    # "Open folder" beside the VST3 object's folder, clicked: the system's file manager shows it.
    click_page 404 333
    expect_folder_opened "$VST3_FOLDER"

    local vst3="$DRIVE_C/$VST3_PLUGIN"
    local aax="$DRIVE_C/$AAX_PLUGIN"
    [ -f "$vst3" ] || fail "the VST3 was not installed"
    [ ! -e "$aax" ] || fail "the unticked AAX object was installed"
    echo "installed: only the VST3"

    click_page 247 580
    wait_for_exit "$APP_PID" || fail "Close did not end the installer"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "the properties file outlived the installer"
    echo "Close: installer ended, properties file deleted"
}

# The page shows the result when the log says so and the icon has appeared.
wait_for_result_page() {
    for _ in $(seq 300); do
        if grep -q '^Installation finished' "$OUT" 2> /dev/null; then
            sleep 1   # the finishing step waits half a second before it changes the page
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# An object whose folder is taken by a file fails: the error mark and its text in the list.
run_failing_install_scenario() {
    local taken="$DRIVE_C/$VST3_FOLDER"
    rm -rf "${DRIVE_C:?}/$VST3_FOLDER" "${DRIVE_C:?}/$COMMON_FILES/Avid"
    mkdir -p "$(dirname "$taken")"
    printf 'not a folder' > "$taken"

    start_on_welcome_page
    click_page 35 520    # I agree
    click_page 247 580
    wait_for_result_page || fail "no result page after the failing install"
    sleep 0.5
    screenshot result-error
    local shot="$SHOTS/result-error-window.png"
    [ "$(count_colour "$shot" 200 202 95 78 "#FB473D")" -ge 200 ] || fail "no error mark"
    [ "$(count_colour "$shot" 200 202 95 78 "#0B53F6")" -lt 50 ] || fail "a check mark on failure"
    [ "$(bright_pixels "$shot" 55 165 385 21)" -lt 10 ] || fail "Done! shown on failure"
    [ "$(count_colour "$shot" 55 280 385 60 "#4C586E")" -ge 8000 ] || fail "no error list"
    [ "$(changed_pixels "$SHOTS/result-window.png" "$shot" 60 285 375 20)" -ge 100 ] || fail "no error text in the list"
    grep -q "Error installing C:/$VST3_FOLDER" "$OUT" || { cat "$OUT"; fail "the log does not name the failed object"; }
    echo "failing install: error mark, the error listed"

    click_page 247 580
    wait_for_exit "$APP_PID" || fail "Close did not end the installer after a failure"
    APP_PID=""
    rm -f "$taken"
}
