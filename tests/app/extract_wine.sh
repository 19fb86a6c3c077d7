#!/usr/bin/env bash
# --extract=FOLDER with the Windows executable under Wine, in a fresh prefix, into a new folder:
# exit code 0, a subfolder per object with the AAX bundle unpacked, nothing in the install folders,
# and no registry key written (the prefix's registry holds the same keys before and after, none of
# them the product's). Wine runs every program with administrator rights; that the copy needs none
# is checked on the Linux twin (extract_linux.sh).
# With the test product's installer's build folder too, an entry that names a drive (see the end).
# usage: extract_wine.sh EXE [TEST_INSTALLER_BUILD_DIR]
set -euo pipefail
here="$(dirname "$0")"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"
exe="$1"
fresh_wine
c="$work/wine/drive_c"

# The keys of the prefix's registry files, as the wine server leaves them when it ends.
registry_keys() {
    wineserver -w
    cat "$WINEPREFIX"/*.reg | grep '^\[' | sed 's/\] [0-9]*$/]/' | sort
}

# A first start of any program settles what Wine itself keeps in the registry.
wine "$exe" --help > /dev/null 2>&1 || true
before=$(registry_keys)
[ "$(wc -l <<< "$before")" -gt 100 ] || fail "the prefix's registry keys were not read"

code=0
wine "$exe" '--extract=C:\Quorvex files' > "$work/out.txt" 2> "$work/err.txt" || code=$?
expect_sample_extract "$c/Quorvex files" 'C:\Quorvex files' "$work/out.txt" "$code"
[ ! -e "$c/$VST3_PLUGIN" ] && [ ! -e "$c/$AAX_PLUGIN" ] || fail "extract: something was installed in the plug-in folders"

after=$(registry_keys)
[ "$after" = "$before" ] || { diff <(echo "$before") <(echo "$after") || true; fail "extract: registry keys changed"; }
if grep -qi -e "$PRODUCT" -e "$COMPANY" "$WINEPREFIX"/*.reg; then
    grep -i -e "$PRODUCT" -e "$COMPANY" "$WINEPREFIX"/*.reg
    fail "extract: the registry names the product"
fi
echo "Windows executable under Wine: --extract into a new folder, exit code 0, the AAX bundle unpacked, no registry key written"

# With the test product's installer, whose payload carries bad entries on purpose: the nested
# entry "C:escape.txt" names a drive (relative to the drive's current folder). The extract-only
# copy refuses it by its name, as the install does, and ends: exit code 9 and the reason, nothing
# of the copy left and no file of that name anywhere. The bound only keeps a run that hangs from
# hanging the check (it then ends with 124).
if [ -n "${2:-}" ]; then
    test_exe=$(cat "$2/installer-path.txt")
    code=0
    (cd "$c/users" && timeout 120 wine "$test_exe" '--extract=C:\Escaped' '--components=Escape') \
        > "$work/escape.txt" 2>&1 || code=$?
    [ "$code" != 124 ] || fail "extract of C:escape.txt: the run hangs"
    [ "$code" = 9 ] || { cat "$work/escape.txt"; fail "extract of C:escape.txt: exit code $code, expected 9"; }
    log_lines "$work/escape.txt" | grep -qxF '   >> error : Entry C:escape.txt is outside the target directory: it names a drive' \
        || { cat "$work/escape.txt"; fail "extract of C:escape.txt: the reason is not named"; }
    [ ! -e "$c/Escaped" ] || { find "$c/Escaped"; fail "extract of C:escape.txt: the copy's folder stays"; }
    [ -z "$(find "$c" "$work" -iname 'escape.txt' -not -path "$work/escape.txt")" ] || fail "extract of C:escape.txt: the file was written"
    echo "Windows executable under Wine: --extract of a nested entry named C:escape.txt ends with exit code 9, the reason and nothing written"
fi
