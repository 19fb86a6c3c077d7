#!/usr/bin/env bash
# --extract=FOLDER with the Windows executable under Wine, in a fresh prefix, into a new folder:
# exit code 0, a subfolder per object with the AAX bundle unpacked, nothing in the install folders,
# and no registry key written (the prefix's registry holds the same keys before and after, none of
# them the product's). Wine runs every program with administrator rights; that the copy needs none
# is checked on the Linux twin (extract_linux.sh).
# usage: extract_wine.sh EXE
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
