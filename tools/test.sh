#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds both configurations and runs every test: the unit tests of
# the Linux twin, the executable started as users start it, and the Windows .exe under Wine
# (headless, and windowed under Xvfb). Then the unit tests once more, built with assertions,
# AddressSanitizer and UndefinedBehaviorSanitizer (build/linux-sanitize).
# At the end (also when a step fails) it prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."

times=()
running=""
# usage: took NAME START [NOTE]   (a line of the summary: NAME took from START until now)
took() { printf '%-44s %3d:%02d%s' "$1" $(((SECONDS - $2) / 60)) $(((SECONDS - $2) % 60)) "${3:-}"; }
# usage: step NAME COMMAND...   (runs the command and keeps its time for the summary)
step() {
    running="$1" started=$SECONDS
    shift
    "$@"
    times+=("$(took "$running" "$started")")
    running=""
}

summary() {
    local code=$?
    [ -z "$running" ] || times+=("$(took "$running" "$started" "  (failed)")")
    echo "== tools/test.sh: how long each step took (minutes:seconds)"
    printf '   %s\n' "${times[@]}" "$(took "all" 0 "$([ "$code" = 0 ] || echo "  (exit code $code)")")"
}
trap summary EXIT

if [ "$(id -u)" = 0 ]; then
    step "Debian packages" tools/setup-debian.sh
fi

step "configure and build windows" tools/build.sh windows
step "configure and build linux" tools/build.sh linux
step "ctest linux (all tests)" bash -c 'cd build/linux && ctest --output-on-failure -j2 --timeout 900'

step "configure and build linux-sanitize" tools/build.sh linux-sanitize
step "ctest linux-sanitize (unit tests)" bash -c 'cd build/linux-sanitize && ctest --output-on-failure -j2 --timeout 900'
