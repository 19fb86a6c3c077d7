#!/usr/bin/env bash
# The Linux twin installs the built-in sample headless into a throw-away drive root: the files
# land under drive_c as they would on Windows, and no uninstall entry is written.
# usage: headless_install_linux.sh EXE
set -euo pipefail
. "$(dirname "$0")/install_checks.sh"
exe="$1"
twin_work

code=0
twin_env "$work" "$exe" --headless > "$work/out.txt" 2> "$work/err.txt" || code=$?

expect_sample_install "$work/drives/drive_c" "$work/out.txt" "$code"
[ ! -e "$work/drives/registry" ] || fail "a registry entry was written for a manifest without an uninstaller"
[ ! -e "$work/config/$PROPERTIES_FILE" ] || fail "the properties file was left behind"
echo "Linux twin: headless install of the sample, exit code 0, files in place, log lines in order"
