# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # the runner's names, shared with it: work, PROPS, SHOTS; ADMIN and RELAUNCH are read by its start_app
# A program holds the plug-in (here flock, as a DAW holds a loaded one): the window names it on a
# page of its own with Retry, "Replace after restart" and Cancel, before anything is written.
# Without rights the page comes before the other copy is started; Cancel goes back to the
# choices as they were; Retry after the program ends installs through the copy with rights; with
# rights, "Replace after restart" installs and the result page says a restart completes it.
# Sourced (bash with set -euo pipefail) after install_flow.sh and handover_flow.sh by the Linux
# runner.

holder=""
hold_vst3() {
    mkdir -p "$(dirname "$VST3")"
    [ -f "$VST3" ] || printf 'the copy a DAW has loaded' > "$VST3"
    flock "$VST3" sleep 120 > /dev/null 2>&1 &
    holder=$!
    sleep 0.5
}
release_vst3() {
    [ -n "$holder" ] || return 0
    kill $(pgrep -P "$holder") "$holder" 2> /dev/null || true
    wait "$holder" 2> /dev/null || true
    holder=""
}

# The page of files in use: its heading, the list with the file's line, Cancel and "Replace after
# restart" outlined in blue, Retry filled.
expect_in_use_page() {
    local shot="$SHOTS/$1-window.png"
    [ "$(bright_pixels "$shot" 55 165 385 21)" -ge 40 ] || fail "$1: no heading on the page of files in use"
    [ "$(count_colour "$shot" 55 205 385 270 "#4C586E")" -ge 40000 ] || fail "$1: no list of files"
    [ "$(count_colour "$shot" 60 210 375 20 "#4C586E")" -le 7300 ] || fail "$1: no line in the list"
    [ "$(count_colour "$shot" 55 490 140 44 "#0B53F6")" -ge 200 ] || fail "$1: no Cancel outline"
    [ "$(count_colour "$shot" 55 490 140 44 "#0B53F6")" -lt 2000 ] || fail "$1: Cancel is filled, not outlined"
    [ "$(count_colour "$shot" 205 490 235 44 "#0B53F6")" -ge 200 ] || fail "$1: no Replace after restart"
    [ "$(install_face "$shot")" = "11 83 246" ] || fail "$1: Retry is not the blue button"
}

run_in_use_scenario() {
    rm -rf "${DRIVE_C:?}"
    hold_vst3

    # 1. Without rights: the page comes first, and no copy with rights is started.
    ADMIN=0
    RELAUNCH=""
    start_on_welcome_page
    screenshot in-use-welcome
    choose_vst3_only_and_install
    sleep 1.5
    kill -0 "$APP_PID" 2> /dev/null || fail "the copy without rights ended instead of naming the held file"
    [ "$(own_copies | wc -l)" = 1 ] || fail "a copy with rights was started while the file is held"
    screenshot in-use
    expect_in_use_page in-use
    [ "$(cat "$VST3")" = 'the copy a DAW has loaded' ] || fail "the held file was changed"
    echo "without rights: the page of files in use, no copy with rights started, nothing written"

    # 2. Cancel: the welcome page with the choices as they were (AAX unticked, I agree, INSTALL lit).
    click_page 125 512
    sleep 1
    screenshot in-use-cancelled
    expect_welcome_page in-use-cancelled
    [ "$(install_face "$SHOTS/in-use-cancelled-window.png")" = "11 83 246" ] || fail "Cancel: INSTALL is not lit with the choices kept"
    [ "$(changed_pixels "$SHOTS/in-use-welcome-window.png" "$SHOTS/in-use-cancelled-window.png" 25 271 20 20)" -ge 20 ] ||
        fail "Cancel: the AAX box is ticked again"
    echo "Cancel: back on the welcome page, the choices kept"

    # 3. INSTALL finds it held again; once the program ends, Retry hands over and installs.
    click_page 247 580
    sleep 1.5
    screenshot in-use-again
    expect_in_use_page in-use-again
    release_vst3
    click_page 247 580   # Retry
    wait_for_exit "$APP_PID" || fail "Retry: the copy without rights did not hand over"
    APP_PID=""
    picture_of_elevated_copy in-use-retry
    expect_elevated_copy_installs_vst3_only in-use-retry
    echo "Retry after the program ended: the copy with rights installed"

    # 4. With rights: the run itself finds the file held; "Replace after restart" installs.
    hold_vst3
    ADMIN=1
    start_on_welcome_page
    choose_vst3_only_and_install
    for _ in $(seq 100); do grep_quiet -F "is in use by" "$OUT" && break; sleep 0.1; done
    sleep 1.5
    screenshot in-use-with-rights
    expect_in_use_page in-use-with-rights
    click_page 322 512   # Replace after restart
    for _ in $(seq 300); do grep_quiet -F "Installation finished successfully" "$OUT" && break; sleep 0.1; done
    grep_quiet -F "Installation finished successfully" "$OUT" || { cat "$OUT"; fail "Replace after restart did not install"; }
    sleep 1.5
    screenshot in-use-replaced
    [ "$(count_colour "$SHOTS/in-use-replaced-window.png" 200 202 95 95 "#0B53F6")" -ge 300 ] || fail "Replace after restart: no check mark"
    [ "$(bright_pixels "$SHOTS/in-use-replaced-window.png" 55 320 385 60)" -ge 150 ] || fail "Replace after restart: no restart line"
    grep_quiet -xF "$VST3.zov-held" "$DRIVE_C/../pending-deletes.txt" || fail "the held copy is not handed to the next restart"
    release_vst3
    click_page 247 580
    wait_for_exit "$APP_PID" || fail "Close did not end the installer"
    APP_PID=""
    echo "with rights: the page of files in use, then Replace after restart installed and asked for a restart"
}
