#!/usr/bin/env bash
# A properties file planted by a program of the user, against the copy with rights, under Wine
# (where every copy has the rights): the test installer (built through the build options, with an
# object that allows a user folder) finds, in the user's roaming folder, the saved state of an
# installation page with a folder of the planter's choosing. Started as a user starts it, or with
# a hand-over token that is not the file's, it opens on the welcome page with the shipped
# choices and installs nothing; the file asks for no installation any more. With the properties
# file a link to a file elsewhere, that file stays as it is after the run.
# usage: forged_properties_wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here="$(dirname "$0")"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"
. "$here/../window/screen.sh"
. "$here/../window/install_flow.sh"

# The window needs a display (with Wine's null driver JUCE finds no screen and crashes).
exe=$(cat "$2/installer-path.txt")
[ -f "$exe" ] || fail "no test installer at $exe (install.test_installer_builds builds it)"
fresh_wine screen

c="$work/wine/drive_c"
roaming=$(wine cmd /c echo %APPDATA% | tr -d '\r' | sed 's|^C:||; s|\\|/|g')
[ -d "$c$roaming" ] || fail "no roaming folder in the prefix ($roaming)"
props="$c$roaming/$TEST_COMPANY/$TEST_PRODUCT Installer/AppProperties.properties"
title="$TEST_PRODUCT Installer"
SHOTS="$2/screenshots"
token=$(printf '5a%.0s' $(seq 32))
other=$(printf '3c%.0s' $(seq 32))

plant() {
    python3 "$here/forge_properties.py" "$props" "$1/tests/fixtures/test-installer/Manifest.xml" \
        "$TEST_PRODUCT.vst3" 'C:\Planted VST3' "--drop=$TEST_PRODUCT.aaxplugin.zip" "${@:2}" ||
        fail "writing the planted file"
}

# Starts the installer with the given arguments, waits for its window and a while longer, takes
# its picture (NAME) and closes it.
run_windowed() {
    local name="$1"
    shift
    wine "$exe" "$@" > "$work/out.txt" 2> "$work/err.txt" &
    APP_PID=$!
    wait_for_window || fail "$name: no window"
    wait_for_frameless_window || fail "$name: no seamless window"
    read_geometry
    sleep 5
    screenshot "$name"
    click_close
    wait_for_exit "$APP_PID" || fail "$name: the installer did not close"
    APP_PID=""
}

expect_nothing_installed() {
    for path in "Planted VST3" "$VST3_FOLDER/$TEST_PRODUCT.vst3" "$COMMON_FILES/Avid" "ProgramData/Zov Audio"; do
        [ ! -e "$c/$path" ] || fail "$1: something was installed: $path"
    done
    ! grep -q '^Installing' "$work/out.txt" || fail "$1: an installation began"
    if wine reg query "$(uninstall_key "$TEST_UUID")" > /dev/null 2>&1; then
        fail "$1: an uninstall entry was written"
    fi
}

# For comparison: the welcome page of a start without any file.
run_windowed clean-start
for case in "no-token" "other-token"; do
    if [ "$case" = no-token ]; then plant "$1"; args=(); else plant "$1" "--token=$token"; args=("--handover=$other"); fi
    run_windowed "planted-$case" "${args[@]}"
    expect_nothing_installed "planted-$case"
    [ "$(changed_pixels "$SHOTS/clean-start-window.png" "$SHOTS/planted-$case-window.png" 0 0 495 630)" -lt 50 ] ||
        fail "planted-$case: the page differs from the welcome page of a start without any file"
    [ ! -e "$props" ] || fail "planted-$case: the properties file outlived the installer"
    echo "planted file ($case): welcome page with the shipped choices, nothing installed, file gone at the end"
done

# The properties file is a link to a file elsewhere: neither read, rewritten nor deleted.
mkdir -p "$work/elsewhere" "$(dirname "$props")"
plant "$1" "--token=$token"
mv "$props" "$work/elsewhere/target.properties"
ln -s "$work/elsewhere/target.properties" "$props"
cp "$work/elsewhere/target.properties" "$work/before.properties"
run_windowed linked-properties "--handover=$token"
expect_nothing_installed linked-properties
[ "$(changed_pixels "$SHOTS/clean-start-window.png" "$SHOTS/linked-properties-window.png" 0 0 495 630)" -lt 50 ] ||
    fail "linked-properties: the page differs from the welcome page of a start without any file"
cmp -s "$work/before.properties" "$work/elsewhere/target.properties" || fail "the file behind the link was changed"
[ -L "$props" ] || fail "the link at the properties file was replaced or deleted"
grep -q "is left alone" "$work/out.txt" || { cat "$work/out.txt"; fail "the log does not say that the file was left alone"; }
echo "properties file as a link: nothing read through it, the file behind it unchanged, said so in the log"
