# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # the runner's names, shared with it: exe, work, here_window, PROPS, SHOTS; ADMIN, RELAUNCH and ARGS are read by its start_app
# The hand-over to the copy with administrator rights, for real on the Linux twin: a copy
# without rights (ADMIN=0) saves the choices and starts the other copy, which installs them; a
# refused start is shown on the welcome page and INSTALL tries again; a refused prompt ends the
# installer; no failed hand-over leaves a file that starts an install by surprise; a planted file
# (scenario planted, after handover) is never acted on. Sourced (bash
# with set -euo pipefail) after install_flow.sh by the Linux runner, whose start_app passes ADMIN and RELAUNCH to the stand-in.

VST3="$DRIVE_C/$VST3_PLUGIN"
AAX="$DRIVE_C/$AAX_PLUGIN"

# The installers that this run started (its HOME), newest last: other checks may run at once.
own_copies() {
    for pid in $(pgrep -f "^$exe" || true); do
        tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep_quiet -x "HOME=$work" && echo "$pid"
    done
    return 0
}

# The notice between the header and the rows, in its light red.
notice_pixels() {
    count_colour "$1" 55 128 385 66 "#FFB4AB"
}

choose_vst3_only_and_install() {
    click_page 35 281    # untick the AAX object
    click_page 35 520    # I agree
    click_page 247 580   # INSTALL
}

# The copy with rights: its first picture, as soon as its window shows.
picture_of_elevated_copy() {
    wait_for_frameless_window || fail "$1: the copy with rights showed no window"
    read_geometry
    sleep 0.4
    screenshot "$1-copy"
}

# The copy with rights opens on the installation page, installs, and ends on Close.
expect_elevated_copy_installs_vst3_only() {
    local copy
    [ "$(count_colour "$SHOTS/$1-copy-window.png" 55 280 385 100 "#4C586E")" -ge 20000 ] ||
        fail "$1: the copy with rights did not open on the installation page"
    copy=$(own_copies | tail -1)
    [ -n "$copy" ] || fail "$1: no copy with rights is running"
    wait_for_result_page || fail "$1: the copy with rights did not finish"
    sleep 0.5
    screenshot "$1-result"
    [ "$(count_colour "$SHOTS/$1-result-window.png" 200 202 95 95 "#0B53F6")" -ge 300 ] || fail "$1: no check mark"
    [ -f "$VST3" ] || fail "$1: the VST3 was not installed"
    [ ! -e "$AAX" ] || fail "$1: the unticked AAX object was installed"
    click_page 247 580
    wait_for_exit "$copy" || fail "$1: Close did not end the copy with rights"
    [ ! -e "$PROPS" ] || fail "$1: the properties file outlived the copy with rights"
}

run_handover_scenario() {
    ADMIN=0
    RELAUNCH=""
    # 1. The hand-over: the copy without rights saves the choices, starts the other copy and ends.
    start_on_welcome_page
    screenshot handover-welcome
    expect_welcome_page handover-welcome
    choose_vst3_only_and_install
    wait_for_exit "$APP_PID" || fail "the copy without rights did not end after starting the other"
    APP_PID=""
    picture_of_elevated_copy handover
    [ "$(python3 "$here_window/value_tree.py" read "$PROPS" "*" NextPageToShow)" = 1 ] ||
        fail "the saved file does not ask for the installation page"
    [ "$(python3 "$here_window/value_tree.py" objects "$PROPS")" = "$PRODUCT.vst3" ] ||
        fail "the saved choices are not the VST3 alone: $(python3 "$here_window/value_tree.py" objects "$PROPS")"
    ! python3 "$here_window/value_tree.py" read "$PROPS" "*" HandOverToken > /dev/null ||
        fail "the copy with rights did not spend the hand-over token"
    echo "hand-over: choices and NextPageToShow 1 saved, copy without rights ended, the token spent by the copy with rights"
    expect_elevated_copy_installs_vst3_only handover
    echo "copy with rights: opened on the installation page, installed the VST3 alone, Close deleted the file"
    rm -rf "$DRIVE_C"

    # 2. A start that the system refuses: said on the welcome page, choices kept, INSTALL tries again.
    RELAUNCH=fail-once
    start_on_welcome_page
    choose_vst3_only_and_install
    sleep 1
    kill -0 "$APP_PID" 2> /dev/null || fail "the installer ended after a refused start"
    screenshot refused
    [ "$(notice_pixels "$SHOTS/refused-window.png")" -ge 40 ] || fail "no message on the welcome page after a refused start"
    [ ! -e "$PROPS" ] || [ "$(python3 "$here_window/value_tree.py" read "$PROPS" "*" NextPageToShow)" = 0 ] ||
        fail "a refused start left a file that asks for the installation page"
    [ "$(install_face "$SHOTS/refused-window.png")" = "11 83 246" ] || fail "INSTALL is not lit after a refused start"
    echo "refused start: message shown, INSTALL still lit, no hand-over state left"
    click_page 247 580   # INSTALL again: this time the copy starts
    wait_for_exit "$APP_PID" || fail "INSTALL did not try again after a refused start"
    APP_PID=""
    picture_of_elevated_copy retried
    expect_elevated_copy_installs_vst3_only retried
    echo "INSTALL again: the copy with rights installed the choices kept from before"
    rm -rf "$DRIVE_C"

    # 3. Refused for good, then closed: the next start opens on the welcome page.
    RELAUNCH=fail
    start_on_welcome_page
    choose_vst3_only_and_install
    sleep 1
    click_close
    wait_for_exit "$APP_PID" || fail "the installer did not close after a refused start"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "a refused start left its properties file behind"
    RELAUNCH=""
    ADMIN=""
    start_app
    wait_for_frameless_window || fail "no window on the start after a refused hand-over"
    sleep 1.5
    screenshot after-refusal
    expect_welcome_page after-refusal
    [ ! -e "$VST3" ] || fail "the start after a refused hand-over installed by surprise"
    click_close
    wait_for_exit "$APP_PID" || fail "the start after a refused hand-over did not close"
    APP_PID=""
    echo "after a refused hand-over: the next start opens on the welcome page"

    # 4. A refused prompt ends the installer and leaves nothing behind.
    ADMIN=0
    RELAUNCH=cancel
    start_on_welcome_page
    choose_vst3_only_and_install
    wait_for_exit "$APP_PID" || fail "a refused prompt did not end the installer"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "a refused prompt left its properties file behind"
    echo "refused prompt: installer ended, no file left"
    ADMIN=""
    RELAUNCH=""
}

# A file planted by any program of the user: the saved choices of an installation page (the
# shipped manifest with the AAX object left out, NextPageToShow 1), with or without a token.
plant() {
    python3 "$here_window/../app/forge_properties.py" "$PROPS" "$here_window/../../resources/Manifest.xml" \
        "$PRODUCT.vst3" "C:/Program Files/Common Files/VST3" "--drop=$PRODUCT.aaxplugin.zip" "$@" ||
        fail "planting the properties file"
}

# Started as given, the installer opens on the welcome page with the shipped choices (the AAX
# row as it is without any file), starts no other copy and installs nothing after a wait.
expect_planted_file_ignored() {
    start_on_welcome_page
    sleep 3
    screenshot "$1"
    expect_welcome_page "$1"
    [ "$(changed_pixels "$SHOTS/handover-welcome-window.png" "$SHOTS/$1-window.png" 20 190 450 110)" -lt 50 ] ||
        fail "$1: the object rows differ from those of a start without any file"
    [ "$(own_copies | wc -l)" = 1 ] || fail "$1: another copy was started"
    [ ! -e "$VST3" ] && [ ! -e "$AAX" ] || fail "$1: something was installed"
    ! grep -q "^Installing" "$OUT" || fail "$1: an installation began"
    [ "$(python3 "$here_window/value_tree.py" read "$PROPS" "*" NextPageToShow)" = 0 ] ||
        fail "$1: the file still asks for the installation page"
    ! python3 "$here_window/value_tree.py" read "$PROPS" "*" HandOverToken > /dev/null ||
        fail "$1: the planted token is still in the file"
    click_close
    wait_for_exit "$APP_PID" || fail "$1: the installer did not close"
    APP_PID=""
    [ ! -e "$PROPS" ] || fail "$1: the properties file outlived the installer"
}

run_planted_scenario() {
    local other
    other=$(printf '3c%.0s' $(seq 32))

    ADMIN=0
    plant
    expect_planted_file_ignored planted-without-rights
    echo "planted file, a start without rights: welcome page with the shipped choices, no other copy, nothing installed"

    ADMIN=1
    plant
    expect_planted_file_ignored planted-with-rights
    echo "planted file, a start with rights and no token: welcome page, nothing installed"

    plant "--token=$HANDOVER_TOKEN"
    ARGS=("--handover=$other")
    expect_planted_file_ignored planted-other-token
    echo "planted file with a token, a start with another token: welcome page, nothing installed"

    plant
    ARGS=("--handover=$HANDOVER_TOKEN")
    expect_planted_file_ignored planted-no-token
    ARGS=()
    echo "planted file without a token, a start with one: welcome page, nothing installed"

    # The properties file is a link elsewhere: the choices cannot be handed over, so no copy
    # with rights is started; the welcome page says why, and the file behind the link stays.
    ADMIN=0
    mkdir -p "$work/elsewhere" "$(dirname "$PROPS")"
    printf 'not the installer'"'"'s' > "$work/elsewhere/target"
    ln -s "$work/elsewhere/target" "$PROPS"
    start_on_welcome_page
    choose_vst3_only_and_install
    sleep 1
    kill -0 "$APP_PID" 2> /dev/null || fail "the installer ended though it could not hand over"
    screenshot linked-properties
    [ "$(notice_pixels "$SHOTS/linked-properties-window.png")" -ge 40 ] || fail "no message on the welcome page"
    [ "$(own_copies | wc -l)" = 1 ] || fail "a copy with rights was started without the saved choices"
    click_close
    wait_for_exit "$APP_PID" || fail "the installer did not close"
    APP_PID=""
    [ -L "$PROPS" ] || fail "the link at the properties file was replaced or deleted"
    [ "$(cat "$work/elsewhere/target")" = "not the installer's" ] || fail "the file behind the link was changed"
    rm "$PROPS"
    ADMIN=""
    echo "properties file as a link, INSTALL without rights: no hand-over, the welcome page says why, the file behind it unchanged"
}
