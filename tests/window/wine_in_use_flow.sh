# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # the runner's names, shared with it: work, here_window
# Under Wine: a DAW stand-in (a MinGW program that LoadLibrary's the installed VST3, here a small
# real library in the sample plug-in's place, and waits) holds the plug-in; INSTALL ends on the page of files in use naming it, nothing written; once the
# stand-in ends, Retry installs. Sourced (bash with set -euo pipefail) after install_flow.sh and
# in_use_flow.sh by the Wine runner; run after a scenario that installed the VST3.

run_wine_in_use_scenario() {
    local vst3="$DRIVE_C/$VST3_PLUGIN" standin="$work/daw_standin.exe"
    [ -f "$vst3" ] || fail "wine_in_use: no installed VST3 to hold (run it after install or keyboard)"
    x86_64-w64-mingw32-gcc -O2 -municode -o "$standin" "$here_window/../fixtures/test-installer/daw_standin.c"
    # The sample's plug-in is no real library: a small one takes its place, for the stand-in to load.
    x86_64-w64-mingw32-gcc -O2 -shared -o "$vst3" "$here_window/../fixtures/test-installer/plugin_stub.c"
    touch "$work/release"
    rm -f "$work/ready"
    wine "$standin" "C:\\${VST3_PLUGIN//\//\\}" "$(winepath -w "$work/ready")" "$(winepath -w "$work/release")" \
        > "$work/standin.txt" 2>&1 &
    local standin_pid=$!
    for _ in $(seq 600); do [ -e "$work/ready" ] && break; sleep 0.1; done
    [ -e "$work/ready" ] || { cat "$work/standin.txt"; fail "the DAW stand-in did not load the plug-in"; }
    local before
    before=$(sha256sum < "$vst3")

    start_on_welcome_page
    click_page 35 520    # I agree
    click_page 247 580   # INSTALL
    for _ in $(seq 300); do grep_quiet -F "is in use by daw_standin.exe" "$OUT" && break; sleep 0.1; done
    sleep 1.5
    screenshot wine-in-use
    tr -d '\r' < "$OUT" | grep_quiet -F "$PRODUCT.vst3 is in use by daw_standin.exe. Close it, then run the installer again." ||
        { cat "$OUT"; fail "the log does not name the DAW stand-in"; }
    expect_in_use_page wine-in-use
    [ "$(sha256sum < "$vst3")" = "$before" ] || fail "the held plug-in was changed"
    echo "Wine: a DAW holding the VST3 ends INSTALL on the page of files in use, nothing written"

    rm "$work/release"
    wait "$standin_pid" || true
    click_page 247 580   # Retry
    for _ in $(seq 300); do grep_quiet -F "Installation finished successfully" "$OUT" && break; sleep 0.1; done
    grep_quiet -F "Installation finished successfully" "$OUT" || { cat "$OUT"; fail "Retry did not install once the DAW ended"; }
    sleep 1
    screenshot wine-in-use-retried
    [ "$(count_colour "$SHOTS/wine-in-use-retried-window.png" 200 202 95 95 "#0B53F6")" -ge 300 ] || fail "Retry: no check mark"
    click_page 247 580
    wait_for_exit "$APP_PID" || fail "Close did not end the installer"
    APP_PID=""
    echo "Wine: Retry after the DAW ended installed"
}
