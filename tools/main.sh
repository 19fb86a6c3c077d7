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
echo "== Windows executable under Wine (WINEPREFIX=$work/wine)"
set +e
WINEPREFIX="$work/wine" WINEDEBUG=-all wineboot -i > /dev/null 2>&1
WINEPREFIX="$work/wine" WINEDEBUG=-all \
    wine "build/windows/QuorvexInstaller_artefacts/Release/Quorvex Light Installer.exe" --headless \
    > "$work/wine-stdout.txt" 2> "$work/wine-stderr.txt"
code=$?
set -e
tr -d '\r' < "$work/wine-stdout.txt"
echo "exit code: $code"
find "$work/wine/drive_c/Program Files/Common Files" -path '*Quorvex*' 2>/dev/null | sed "s|$work/||" || true

echo "== Linux twin (ZOV_DRIVES=$work/linux)"
set +e
ZOV_DRIVES="$work/linux" XDG_CONFIG_HOME="$work/linux-config" \
    "build/linux/QuorvexInstaller_artefacts/Release/Quorvex Light Installer" --headless
code=$?
set -e
echo "exit code: $code"
find "$work/linux" -path '*Quorvex*' | sed "s|$work/||"
