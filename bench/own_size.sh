#!/usr/bin/env bash
# The installer's own size: the shipped executable of a Windows build tree (stripped by its link,
# see cmake/DebugInfo.cmake) less the payload chunks embedded in it, which are stored as they are.
# Prints "OWN RESOURCES": the own bytes, and of those the embedded resources besides the payload
# (fonts, licence, artwork, manifest), as the resource tables' sources name their sizes.
# usage: bench/own_size.sh [BUILD_DIR]   (default build/windows)
set -euo pipefail
build=${1:-build/windows}
exe=$(cat "$build/installer-path.txt")
[ -f "$exe" ] || { echo "no executable in $build" >&2; exit 1; }
payload=$(cat "$build"/generated/chunks/* | wc -c)
own=$(($(stat -c %s "$exe") - payload))
resources=$(cat "$build/generated/BinaryData.cpp" "$build/generated/InstallerFonts.cpp" |
    grep -v 'zovChunk' | sed -n 's|^// .*: \([0-9]*\) bytes, md5 .*|\1|p' | awk '{ s += $1 } END { print s + 0 }')
echo "$own $resources"
