#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds both configurations and runs every test: the unit tests of
# the Linux twin, the executable started as users start it, and the Windows .exe under Wine
# (headless, and windowed under Xvfb). Then the unit tests once more, built with assertions,
# AddressSanitizer and UndefinedBehaviorSanitizer (build/linux-sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" = 0 ]; then
    tools/setup-debian.sh
fi

tools/build.sh all
(cd build/linux && ctest --output-on-failure -j2 --timeout 900)

tools/build.sh linux-sanitize
(cd build/linux-sanitize && ctest --output-on-failure -j2 --timeout 900)
