#!/usr/bin/env bash
# The Windows executable installs the built-in sample headless under Wine, in a fresh prefix:
# exit code 0, the VST3 file and the unpacked AAX bundle under Program Files\Common Files, the
# nested .zip gone, the log lines in order, and no uninstall entry in the registry. The
# properties file, here a link to a file elsewhere, is never read, written or deleted; and a
# link planted inside a destination refuses its object, nothing written through it (Wine
# reports such a Unix link as no reparse point).
# usage: headless_install_wine.sh EXE
set -euo pipefail
here="$(dirname "$0")"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"
exe="$1"
without_worker_pauses
fresh_wine
c="$work/wine/drive_c"
props="$c/users/$(whoami)/AppData/Roaming/$PROPERTIES_FILE"
mkdir -p "$(dirname "$props")" "$work/elsewhere"
printf 'not the installer'"'"'s' > "$work/elsewhere/target.txt"
ln -s "$work/elsewhere/target.txt" "$props"

code=0
wine "$exe" --headless > "$work/out.txt" 2> "$work/err.txt" || code=$?

expect_sample_install "$c" "$work/out.txt" "$code"
if wine reg query "$(uninstall_key "$PRODUCT_UUID")" > /dev/null 2>&1; then
    fail "an uninstall entry was written for a manifest without an uninstaller"
fi
[ -L "$props" ] || fail "the link at the properties file was replaced or deleted"
[ "$(cat "$work/elsewhere/target.txt")" = "not the installer's" ] || fail "the file behind the properties link was changed"
echo "Windows executable under Wine: headless install of the sample, exit code 0, files in place, log lines in order, properties file untouched"

# The AAX bundle's folder is a link elsewhere: that object is refused, and with it the run: the
# VST3 already there stays as it was.
rm -rf "${c:?}/$AAX_PLUGIN"
printf 'the installed copy' > "$c/$VST3_PLUGIN"
mkdir "$work/elsewhere/bundle"
ln -s "$work/elsewhere/bundle" "$c/$AAX_PLUGIN"
code=0
wine "$exe" --headless > "$work/out.txt" 2> "$work/err.txt" || code=$?
[ "$code" = 9 ] || { cat "$work/out.txt"; fail "with a link in the AAX folder: exit code $code, expected 9"; }
[ "$(cat "$c/$VST3_PLUGIN")" = 'the installed copy' ] || fail "the VST3 was replaced though the run failed"
[ -z "$(find "$c" -name '*.zov-*')" ] || fail "staged files were left: $(find "$c" -name '*.zov-*')"
[ -z "$(ls -A "$work/elsewhere/bundle")" ] || fail "something was written through the link: $(ls -A "$work/elsewhere/bundle")"
log_lines "$work/out.txt" | grep_quiet "leads through symlink" || { cat "$work/out.txt"; fail "the refusal is not in the log"; }
log_lines "$work/out.txt" | grep_quiet -x "Nothing was changed: every file is as it was before the installation." \
    || { cat "$work/out.txt"; fail "the log does not say that nothing was changed"; }
echo "Windows executable under Wine: a link planted in a destination refuses the run (exit code 9): nothing written through it, nothing changed"
