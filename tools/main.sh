#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the installer and runs a headless install of its built-in
# sample payload into a throw-away location: the Windows .exe under Wine, then the Linux twin.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" = 0 ]; then
    tools/setup-debian.sh
fi
tools/build.sh all

work=$(mktemp -d /tmp/quorvex-main.XXXXXX)
# The Wine prefix alone takes about 700 MB: everything goes when the script ends, unless
# KEEP_INSTALL=1 asks to keep it for a look.
cleanup() {
    WINEPREFIX="$work/wine" wineserver -k > /dev/null 2>&1 || true
    if [ "${KEEP_INSTALL:-0}" = 1 ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

. tests/lib/checks.sh

installed_files() {
    find "$1" -type f -path '*Quorvex*' -printf '    %10s bytes  %P\n' | sort -k3
}

echo "== Windows executable under Wine (WINEPREFIX=$work/wine)"
set +e
. tests/lib/wine.sh
make_wine_prefix "$work/wine"
WINEPREFIX="$work/wine" WINEDEBUG=-all \
    wine "build/windows/QuorvexInstaller_artefacts/Release/Quorvex Light Installer.exe" --headless \
    > "$work/wine-stdout.txt" 2> "$work/wine-stderr.txt"
code=$?
set -e
echo "  log:"
log_lines "$work/wine-stdout.txt" | sed 's/^/    /'
echo "  exit code: $code"
echo "  installed (under drive_c):"
installed_files "$work/wine/drive_c"

echo "== Linux twin (ZOV_DRIVES=$work/linux)"
set +e
ZOV_DRIVES="$work/linux" XDG_CONFIG_HOME="$work/linux-config" \
    "build/linux/QuorvexInstaller_artefacts/Release/Quorvex Light Installer" --headless \
    > "$work/linux-stdout.txt" 2> "$work/linux-stderr.txt"
code=$?
set -e
echo "  log:"
log_lines "$work/linux-stdout.txt" | sed 's/^/    /'
echo "  exit code: $code"
echo "  installed (under $work/linux):"
installed_files "$work/linux"
