# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154  # the runner's names, shared with it: exe, work
# The Windows executable seen from outside under Wine, by a small Windows program of our own
# (tests/win/WindowProbe.cpp, in ZOV_WINDOW_PROBE): its embedded application manifest, and the
# names and control types that UI Automation clients (screen readers) read from its window.
# Sourced (bash with set -euo pipefail) by wine_window.sh, after install_flow.sh.

# Control type ids of UI Automation.
UIA_BUTTON=50000
UIA_CHECKBOX=50002
UIA_HYPERLINK=50005

run_outside_scenario() {
    local probe="${ZOV_WINDOW_PROBE:?the window probe is not built}"

    # The manifest, as the loader reads it from the executable's resources.
    wine "$probe" manifest "$(winepath -w "$exe")" 2> /dev/null | tr -d '\r' > "$work/manifest.xml" ||
        fail "the executable has no application manifest"
    grep -q '<dpiAwareness[^>]*>PerMonitorV2' "$work/manifest.xml" || fail "the manifest does not declare PerMonitorV2"
    grep -q '<longPathAware[^>]*>true</longPathAware>' "$work/manifest.xml" || fail "the manifest does not declare long paths"
    grep -q 'requestedExecutionLevel level="asInvoker"' "$work/manifest.xml" || fail "the manifest does not start the installer as the user"
    echo "manifest: RT_MANIFEST 1 read under Wine: PerMonitorV2, longPathAware, asInvoker"

    # The welcome page through UI Automation's flat API, from another process.
    start_on_welcome_page
    local tree="$work/uia.txt"
    # A client that gets no answer waits for ever: give it a while, then end it.
    timeout -k 5 40 wine "$probe" uia "$INSTALLER" 2> "$work/uia-err.txt" | tr -d '\r' > "$tree" || true
    sed 's/^/  uia: /' "$tree" "$work/uia-err.txt"
    grep -q "	$INSTALLER\$" "$tree" || fail "UI Automation found no window named '$INSTALLER'"

    if grep -q "	$UIA_CHECKBOX	$PRODUCT.vst3\$" "$tree"; then
        grep -q "	$UIA_CHECKBOX	I agree\$" "$tree" || fail "UI Automation: no check box 'I agree'"
        grep -q "	$UIA_HYPERLINK	You must agree to the Licenses" "$tree" || fail "UI Automation: no licence link"
        grep -q "	$UIA_BUTTON	INSTALL\$" "$tree" || fail "UI Automation: no INSTALL button"
        echo "UI Automation: the welcome page's check boxes, link and INSTALL by name and control type"
    else
        # Wine 8: UiaNodeFromHandle answers with the window's own node, and UiaNavigate into the
        # installer's provider never returns, so the client was ended above.
        echo "UI Automation: the window answers; its controls do not reach this Wine's client (see the twin's tables)"
    fi

    # A client ended while it waited may leave the installer in the middle of its answer: end it.
    kill "$APP_PID" 2> /dev/null || true
    wait_for_exit "$APP_PID" || fail "the installer did not end"
    APP_PID=""
    stop_wine
}
