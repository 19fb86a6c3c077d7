# shellcheck shell=bash
# The installer used with the keyboard alone (xdotool keys into the focused window; no pointer),
# as a user who cannot use a mouse does it. Sourced (bash with set -euo pipefail) after
# install_flow.sh by a runner that defines start_app, PROPS, DRIVE_C, SHOTS and OUT.

# Types keys into the installer's window, as the window system delivers them to the focused one.
keys() {
    xdotool windowfocus "$WINDOW" 2> /dev/null || true
    sleep 0.3
    for key in "$@"; do
        xdotool key --delay 150 "$key"
        sleep 0.4
    done
}

# Light pixels along the top edge of a control, where its focus ring runs (page coordinates of
# the strip: x y w, three rows high).
ring_pixels() {
    convert "$1" -crop "${4}x3+${2}+$(($3 + 30))" +repage -colorspace Gray -threshold 55% \
            -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Esc closes the welcome page as its close button does; then the whole install by keys: from
# the first box, Shift+Tab goes round to "I agree" (INSTALL is greyed and skipped), Space ticks
# it, Tab reaches INSTALL, Return installs the default choices; on the result page Close has the
# focus and Return ends the installer.
run_keyboard_scenario() {
    start_on_welcome_page
    keys Escape
    wait_for_exit "$APP_PID" || fail "Esc did not close the welcome page"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "Esc left the properties file behind"
    echo "keyboard: Esc on the welcome page closed the installer"

    rm -rf "${DRIVE_C:?}/$VST3_FOLDER" "${DRIVE_C:?}/$COMMON_FILES/Avid"
    start_on_welcome_page
    screenshot keys-welcome
    [ "$(ring_pixels "$SHOTS/keys-welcome-window.png" 29 200 437)" -ge 300 ] ||
        fail "no focus ring on the first box when the page opened"

    keys shift+Tab space
    screenshot keys-agreed
    [ "$(install_face "$SHOTS/keys-agreed-window.png")" = "11 83 246" ] ||
        fail "Shift+Tab and Space did not tick I agree (INSTALL face $(install_face "$SHOTS/keys-agreed-window.png"))"
    [ "$(ring_pixels "$SHOTS/keys-agreed-window.png" 29 510 437)" -ge 300 ] || fail "no focus ring on I agree"
    echo "keyboard: Shift+Tab reached I agree past the greyed INSTALL, Space ticked it"

    keys Tab
    screenshot keys-install-focused
    [ "$(ring_pixels "$SHOTS/keys-install-focused-window.png" 128 557 238)" -ge 300 ] || fail "Tab did not reach INSTALL"
    keys Return
    wait_for_result_page || fail "Return on INSTALL did not install"
    sleep 0.5
    screenshot keys-result
    [ -f "$DRIVE_C/$VST3_PLUGIN" ] && [ -e "$DRIVE_C/$AAX_PLUGIN" ] || fail "the default choices were not both installed"
    [ "$(ring_pixels "$SHOTS/keys-result-window.png" 128 557 238)" -ge 300 ] || fail "Close has no focus ring on the result page"
    echo "keyboard: Tab reached INSTALL, Return installed both default objects; Close has the focus"

    keys Return
    wait_for_exit "$APP_PID" || fail "Return on the result page did not close the installer"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "the properties file outlived the installer"
    echo "keyboard: Return on the result page closed the installer"
}
