#!/usr/bin/env bash
# Builds the Linux twin (with its tests) and the Windows executable; linux-sanitize builds the unit
# tests with assertions, ASan and UBSan (all leaves it out).
# usage: tools/build.sh [linux|windows|all|linux-sanitize]   (extra CMake options may follow, e.g. -DZOV_MANIFEST=...)
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
shift || true

if [ "$what" = windows ] || [ "$what" = all ]; then
    tools/build-win-deps.sh build/deps/mingw64 build/deps/work
fi

# The Linux build registers the Windows executable's checks when it exists.
if [ "$what" = windows ] || [ "$what" = all ]; then
    cmake --preset windows "$@" > /dev/null
    cmake --build --preset windows -j"$(nproc)"
fi

if [ "$what" = linux ] || [ "$what" = all ]; then
    windows_exe=""
    # Named after the product it carries: the Windows build writes down where it put it.
    [ -f build/windows/installer-path.txt ] && [ -f "$(cat build/windows/installer-path.txt)" ] &&
        windows_exe="$(cat build/windows/installer-path.txt)"
    cmake --preset linux -DZOV_WINDOWS_EXE="$windows_exe" "$@" > /dev/null
    cmake --build --preset linux -j"$(nproc)"
fi

if [ "$what" = linux-sanitize ]; then
    cmake --preset linux-sanitize "$@" > /dev/null
    cmake --build --preset linux-sanitize -j"$(nproc)"
fi
