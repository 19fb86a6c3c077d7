#!/usr/bin/env bash
# Runs the Windows platform checks under Wine in a fresh prefix, from C:\users\José Test\ so that
# the program's own path goes beyond ASCII and holds a space.
# usage: platform_checks_wine.sh CHECKS_EXE
set -euo pipefail
. "$(dirname "$0")/../lib/wine.sh"
checks="$1"

# Wine reads Unix file names and the command line in the locale's character set.
export LC_ALL=C.UTF-8

fresh_wine
mkdir -p "$work/wine/drive_c/users/José Test"
cp "$checks" "$work/wine/drive_c/users/José Test/platform checks.exe"

code=0
wine 'C:\users\José Test\platform checks.exe' > "$work/out.txt" 2> "$work/err.txt" || code=$?
wineserver -w
cat "$work/out.txt"
if [ "$code" != 0 ]; then
    grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install wine32' "$work/err.txt" || true
    fail "the platform checks exited with $code"
fi
echo "Windows platform layer under Wine: special folders, admin, own path with é, shell start, registry, attributes, crash log"
