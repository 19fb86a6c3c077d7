#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the installer and runs a headless install of its built-in
# sample payload into a throw-away location: the Windows .exe under Wine, then the Linux twin.
# usage: tools/main.sh   (KEEP_INSTALL=1 keeps the throw-away folder for a look)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/lib/checks.sh
. tests/lib/product.sh
. tests/lib/twin.sh
. tests/lib/wine.sh

if [ "$(id -u)" = 0 ]; then
    tools/setup-debian.sh
fi
tools/build.sh all

work=$(mktemp -d /tmp/quorvex-main.XXXXXX)
# The Wine prefix alone takes about 700 MB: everything goes when the script ends, unless
# KEEP_INSTALL=1 asks to keep it for a look.
cleanup() {
    stop_wine
    if [ "${KEEP_INSTALL:-0}" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

installed_files() {
    find "$1" -type f -path "*$PRODUCT*" -printf '    %10s bytes  %P\n' | sort -k3
}

echo "== Windows executable under Wine (WINEPREFIX=$work/wine)"
make_wine_prefix "$work/wine"
code=0
wine "$WINDOWS_EXE" --headless > "$work/wine-stdout.txt" 2> "$work/wine-stderr.txt" || code=$?
echo "  log:"
log_lines "$work/wine-stdout.txt" | sed 's/^/    /'
echo "  exit code: $code"
echo "  installed (under drive_c):"
installed_files "$work/wine/drive_c"

echo "== Linux twin (ZOV_DRIVES=$work/linux/drives)"
mkdir -p "$work/linux"
code=0
twin_env "$work/linux" "$LINUX_EXE" --headless > "$work/linux-stdout.txt" 2> "$work/linux-stderr.txt" || code=$?
echo "  log:"
log_lines "$work/linux-stdout.txt" | sed 's/^/    /'
echo "  exit code: $code"
echo "  installed (under $work/linux/drives):"
installed_files "$work/linux/drives"
