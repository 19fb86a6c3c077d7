#!/usr/bin/env bash
# The Linux twin installs the built-in sample headless into a throw-away drive root: the files
# land under drive_c as they would on Windows, and no uninstall entry is written. A headless run
# never reads, writes or deletes the properties file (a planted one, here a link to a file
# elsewhere, stays as it is), and a link planted inside a destination refuses its object:
# nothing is written through it.
# usage: headless_install_linux.sh EXE
set -euo pipefail
. "$(dirname "$0")/install_checks.sh"
exe="$1"
without_worker_pauses
twin_work

props="$work/config/$PROPERTIES_FILE"
mkdir -p "$(dirname "$props")" "$work/elsewhere"
printf 'not the installer'"'"'s' > "$work/elsewhere/target.txt"
ln -s "$work/elsewhere/target.txt" "$props"

code=0
twin_env "$work" "$exe" --headless > "$work/out.txt" 2> "$work/err.txt" || code=$?

expect_sample_install "$work/drives/drive_c" "$work/out.txt" "$code"
[ ! -e "$work/drives/registry" ] || fail "a registry entry was written for a manifest without an uninstaller"
[ -L "$props" ] || fail "the planted link at the properties file was replaced or deleted"
[ "$(cat "$work/elsewhere/target.txt")" = "not the installer's" ] || fail "the file behind the link was changed"
[ "$(ls -A "$work/config/$COMPANY/$INSTALLER")" = "AppProperties.properties" ] || fail "the headless run wrote beside the properties file"
echo "Linux twin: headless install of the sample, exit code 0, files in place, log lines in order, properties file untouched"

# The AAX bundle's folder is a link elsewhere: that object is refused, and with it the run: the
# VST3 already there stays as it was.
rm -rf "$work/drives/drive_c/$AAX_PLUGIN"
printf 'the installed copy' > "$work/drives/drive_c/$VST3_PLUGIN"
mkdir "$work/elsewhere/bundle"
ln -s "$work/elsewhere/bundle" "$work/drives/drive_c/$AAX_PLUGIN"
code=0
twin_env "$work" "$exe" --headless > "$work/out.txt" 2> "$work/err.txt" || code=$?
[ "$code" = 9 ] || { cat "$work/out.txt"; fail "with a link in the AAX folder: exit code $code, expected 9"; }
[ "$(cat "$work/drives/drive_c/$VST3_PLUGIN")" = 'the installed copy' ] || fail "the VST3 was replaced though the run failed"
[ -z "$(find "$work/drives/drive_c" -name '*.zov-*')" ] || fail "staged files were left: $(find "$work/drives/drive_c" -name '*.zov-*')"
[ -z "$(ls -A "$work/elsewhere/bundle")" ] || fail "something was written through the link: $(ls -A "$work/elsewhere/bundle")"
log_lines "$work/out.txt" | grep_quiet "leads through symlink" || { cat "$work/out.txt"; fail "the refusal is not in the log"; }
log_lines "$work/out.txt" | grep_quiet -x "Nothing was changed: every file is as it was before the installation." \
    || { cat "$work/out.txt"; fail "the log does not say that nothing was changed"; }
echo "Linux twin: a link planted in a destination refuses the run (exit code 9): nothing written through it, nothing changed"
