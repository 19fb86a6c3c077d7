#!/usr/bin/env bash
# The Windows executable installs the built-in sample headless under Wine, in a fresh prefix:
# exit code 0, the VST3 file and the unpacked AAX bundle under Program Files\Common Files, the
# nested .zip gone, the log lines in order, and no uninstall entry in the registry.
# usage: headless_install_wine.sh EXE
set -euo pipefail
here="$(dirname "$0")"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"
exe="$1"
fresh_wine
code=0
wine "$exe" --headless > "$work/out.txt" 2> "$work/err.txt" || code=$?

expect_sample_install "$work/wine/drive_c" "$work/out.txt" "$code"
if wine reg query "$(uninstall_key "$PRODUCT_UUID")" > /dev/null 2>&1; then
    fail "an uninstall entry was written for a manifest without an uninstaller"
fi
echo "Windows executable under Wine: headless install of the sample, exit code 0, files in place, log lines in order"
