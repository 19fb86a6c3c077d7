# shellcheck shell=bash
# Checks shared by the end-to-end installs; sourced by the scripts beside it (bash with
# set -euo pipefail). Brings tests/lib/checks.sh, product.sh and twin.sh.

. "$(dirname "${BASH_SOURCE[0]}")/../lib/checks.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../lib/product.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../lib/twin.sh"

# usage: expect_sample_install DRIVE_C STDOUT_FILE EXIT_CODE
expect_sample_install() {
    local drive_c="$1" out="$2" code="$3"
    [ "$code" = 0 ] || { cat "$out"; fail "exit code $code, expected 0"; }

    local vst3="$drive_c/$VST3_PLUGIN" bundle="$drive_c/$AAX_PLUGIN"
    local aax="$bundle/Contents/x64/$PRODUCT.aaxplugin"

    [ -f "$vst3" ] || fail "missing $vst3"
    [ "$(stat -c %s "$vst3")" = 11859000 ] || fail "VST3 file has the wrong size"
    [ -f "$aax" ] || fail "missing $aax"
    [ "$(stat -c %s "$aax")" = 11837656 ] || fail "AAX binary has the wrong size"
    for folder in Contents/Resources Contents/Win32; do
        [ -d "$bundle/$folder" ] || fail "missing folder $folder of the AAX bundle"
    done
    [ ! -e "$bundle.zip" ] || fail "the nested .zip was left behind"

    local expected="Installing $PRODUCT v$PRODUCT_VERSION
Installing $PRODUCT.vst3...
   >> Success!
Installing $PRODUCT.aaxplugin.zip...
   >> Success!
Installation finished successfully.
Installed $PRODUCT.vst3 in C:\\${VST3_FOLDER//\//\\}
Installed $PRODUCT.aaxplugin in C:\\${AAX_FOLDER//\//\\}
Exiting Installer..."
    local actual
    actual=$(log_lines "$out")
    [ "$actual" = "$expected" ] || { printf 'log lines were:\n%s\n' "$actual"; fail "log lines differ"; }
    grep -q "<Manifest AppName=\"$PRODUCT\"" "$out" || fail "the manifest text is not on standard output"
}


# An extract-only copy of the sample into FOLDER (FOLDER_AS_WINDOWS_PATH as the log names it):
# exit code 0, each object in its subfolder, the AAX bundle unpacked, the nested .zip gone, the
# log lines in order.
# usage: expect_sample_extract FOLDER FOLDER_AS_WINDOWS_PATH STDOUT_FILE EXIT_CODE
expect_sample_extract() {
    local folder="$1" shown="$2" out="$3" code="$4"
    [ "$code" = 0 ] || { cat "$out"; fail "extract: exit code $code, expected 0"; }

    local vst3="$folder/$PRODUCT.vst3/$PRODUCT.vst3" bundle="$folder/$PRODUCT.aaxplugin/$PRODUCT.aaxplugin"
    [ "$(stat -c %s "$vst3")" = 11859000 ] || fail "extract: the VST3 file is missing or has the wrong size"
    [ "$(stat -c %s "$bundle/Contents/x64/$PRODUCT.aaxplugin")" = 11837656 ] || fail "extract: the AAX binary is missing or has the wrong size"
    for sub in Contents/Resources Contents/Win32; do
        [ -d "$bundle/$sub" ] || fail "extract: missing folder $sub of the AAX bundle"
    done
    [ -z "$(find "$folder" -name '*.zip' -o -name '*.zov-*')" ] || fail "extract: left $(find "$folder" -name '*.zip' -o -name '*.zov-*')"

    local expected="Extracting $PRODUCT v$PRODUCT_VERSION into $shown
Installing $PRODUCT.vst3...
   >> Success!
Installing $PRODUCT.aaxplugin.zip...
   >> Success!
Extraction finished successfully.
Extracted $PRODUCT.vst3 in $shown\\$PRODUCT.vst3
Extracted $PRODUCT.aaxplugin in $shown\\$PRODUCT.aaxplugin"
    local actual
    actual=$(log_lines "$out")
    [ "$actual" = "$expected" ] || { printf 'log lines were:\n%s\n' "$actual"; fail "extract: log lines differ"; }
}
