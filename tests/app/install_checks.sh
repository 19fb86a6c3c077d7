# Checks shared by the end-to-end installs; sourced by the scripts beside it.

# Every script that sources this one lives beside it.
. "$(dirname "$0")/../lib/checks.sh"

# usage: expect_sample_install DRIVE_C STDOUT_FILE EXIT_CODE
expect_sample_install() {
    drive_c="$1"; out="$2"; code="$3"
    [ "$code" = 0 ] || { cat "$out"; fail "exit code $code, expected 0"; }

    common="$drive_c/Program Files/Common Files"
    vst3="$common/VST3/Quorvex Light.vst3"
    plugins="$common/Avid/Audio/Plug-Ins"
    aax="$plugins/Quorvex Light.aaxplugin/Contents/x64/Quorvex Light.aaxplugin"

    [ -f "$vst3" ] || fail "missing $vst3"
    [ "$(stat -c %s "$vst3")" = 11859000 ] || fail "VST3 file has the wrong size"
    [ -f "$aax" ] || fail "missing $aax"
    [ "$(stat -c %s "$aax")" = 11837656 ] || fail "AAX binary has the wrong size"
    for folder in Contents/Resources Contents/Win32; do
        [ -d "$plugins/Quorvex Light.aaxplugin/$folder" ] || fail "missing folder $folder of the AAX bundle"
    done
    [ ! -e "$plugins/Quorvex Light.aaxplugin.zip" ] || fail "the nested .zip was left behind"

    expected='Installing Quorvex Light v1.1.2
Installing Quorvex Light.vst3...
   >> Success!
Installing Quorvex Light.aaxplugin.zip...
   >> Success!
Installation finished successfully.
Exiting Installer...'
    actual=$(log_lines "$out")
    [ "$actual" = "$expected" ] || { printf 'log lines were:\n%s\n' "$actual"; fail "log lines differ"; }
    grep -q '<Manifest AppName="Quorvex Light"' "$out" || fail "the manifest text is not on standard output"
}

# Builds the test installer (tests/fixtures/test-installer) and a fresh Wine prefix for it (needs
# ../lib/wine.sh): sets exe and work (a folder removed on exit, the prefix in work/wine) and
# defines w, which runs wine in that prefix.
# usage: test_installer_in_fresh_prefix SOURCE_DIR BUILD_DIR
test_installer_in_fresh_prefix() {
    exe=$("$1/tests/fixtures/test-installer/build_test_installer.sh" "$1" "$2") || fail "building the test installer"
    work=$(mktemp -d)
    trap 'WINEPREFIX="$work/wine" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
    make_wine_prefix "$work/wine"
}

w() { WINEPREFIX="$work/wine" WINEDEBUG=-all wine "$@"; }
