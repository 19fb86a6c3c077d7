#!/bin/sh
# Runs the Windows platform checks under Wine in a fresh prefix, from C:\users\José Test\ so that
# the program's own path goes beyond ASCII and holds a space.
set -u
here="$(dirname "$0")"
. "$here/../lib/wine.sh"
checks="$1"
work=$(mktemp -d)
trap 'WINEPREFIX="$work/wine" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

# Wine reads Unix file names and the command line in the locale's character set.
export LC_ALL=C.UTF-8

make_wine_prefix "$work/wine"
mkdir -p "$work/wine/drive_c/users/José Test"
cp "$checks" "$work/wine/drive_c/users/José Test/platform checks.exe"

WINEPREFIX="$work/wine" wine 'C:\users\José Test\platform checks.exe' > "$work/out.txt" 2> "$work/err.txt"
code=$?
WINEPREFIX="$work/wine" wineserver -w
cat "$work/out.txt"
if [ "$code" != 0 ]; then
    echo "FAIL: the platform checks exited with $code"
    grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install wine32' "$work/err.txt"
    exit 1
fi
echo "Windows platform layer under Wine: special folders, admin, own path with é, shell start, registry, attributes, crash log"
