#!/usr/bin/env bash
# A forged properties file against the elevated copy, under Wine: the test installer (built
# through the build options, with an object that allows a user folder) finds, in the user's
# roaming folder, a hand-over whose user folder carries a quote, ampersands and a command. It
# starts as the elevated copy does (no arguments, NextPageToShow 1) and must refuse the whole
# hand-over: nothing installed, nothing run, the refusal in its log (the result page shows the
# same text; a headless run never reads the file).
# usage: forged_properties_wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here="$(dirname "$0")"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"
. "$here/../window/screen.sh"
. "$here/../window/install_flow.sh"

# The window needs a display (with Wine's null driver JUCE finds no screen and crashes).
exe=$("$1/tests/fixtures/test-installer/build_test_installer.sh" "$1" "$2") || fail "building the test installer"
fresh_wine 147

c="$work/wine/drive_c"
roaming=$(wine cmd /c echo %APPDATA% | tr -d '\r' | sed 's|^C:||; s|\\|/|g')
[ -d "$c$roaming" ] || fail "no roaming folder in the prefix ($roaming)"
folder='C:/VST3" & echo injected > C:\injected.txt & "'
python3 "$here/forge_properties.py" "$c$roaming/$TEST_COMPANY/$TEST_PRODUCT Installer/AppProperties.properties" \
    "$1/tests/fixtures/test-installer/Manifest.xml" "$TEST_PRODUCT.vst3" "$folder" || fail "writing the forged file"

wine "$exe" > "$work/out.txt" 2> "$work/err.txt" &
app=$!
for _ in $(seq 240); do
    grep -q '^Please run the installer again' "$work/out.txt" 2>/dev/null && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.5
done
sleep 2

# What the user sees: the result page with the error mark and the refusal in its list.
title="$TEST_PRODUCT Installer"
SHOTS="$2/screenshots"
wait_for_window || fail "no window of the elevated copy"
screenshot forged-properties
[ "$(count_colour "$SHOTS/forged-properties-window.png" 200 202 95 78 "#FB473D")" -ge 200 ] ||
    fail "the result page shows no error mark"
[ "$(count_colour "$SHOTS/forged-properties-window.png" 55 280 385 60 "#4C586E")" -ge 8000 ] ||
    fail "the result page lists no error"
stop_wine
wait "$app" || true

log=$(log_lines "$work/out.txt")
expected='Installation finished with errors.
Nothing was installed: the saved installation choices do not match this installer (the object "Quorvex Test.vst3": the install folder "C:/VST3" & echo injected > C:\injected.txt & "" holds a character that Windows does not allow in names).
Please run the installer again.'
[ "$log" = "$expected" ] || { printf 'log lines were:\n%s\n' "$log"; fail "the refusal is not what the log shows"; }

for path in "$VST3_FOLDER/$TEST_PRODUCT.vst3" "$COMMON_FILES/Avid" "ProgramData/Zov Audio" "injected.txt"; do
    [ ! -e "$c/$path" ] || fail "something was installed or run: $path"
done
if wine reg query "$(uninstall_key "$TEST_UUID")" > /dev/null 2>&1; then
    fail "an uninstall entry was written"
fi
echo "forged properties file under Wine: the hand-over is refused, nothing installed or run, the refusal logged"
