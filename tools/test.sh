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

sanitize_pid=""
summary() {
    local code=$?
    [ -z "$running" ] || times+=("$(took "$running" "$started" "  (failed)")")
    [ -z "$sanitize_pid" ] || kill -- "-$sanitize_pid" 2> /dev/null || true
    echo "== tools/test.sh: how long each step took (minutes:seconds)"
    printf '   %s\n' "${times[@]}" "$(took "all" 0 "$([ "$code" = 0 ] || echo "  (exit code $code)")")"
}
trap summary EXIT

if [ "$(id -u)" = 0 ]; then
    step "Debian packages" tools/setup-debian.sh
fi

# The sanitizer build shares no object file with the other two (its flags reach every file, JUCE
# included: cmake/Sanitize.cmake says why), so it needs nothing of theirs and compiles beside
# them from the start, at the lowest priority: on what they leave idle, which is little while
# they compile and much while the checks wait for Wine and for windows. Its own process group,
# so that a failed run ends it whole.
mkdir -p build
sanitize_log=build/linux-sanitize-build.log
sanitize_started=$SECONDS
setsid nice -n 19 tools/build.sh linux-sanitize > "$sanitize_log" 2>&1 &
sanitize_pid=$!
wait_for_sanitize_build() {
    local code=0
    wait "$sanitize_pid" || code=$?
    sanitize_pid=""
    times+=("$(took "  (linux-sanitize, built beside them)" "$sanitize_started")")
    [ "$code" = 0 ] || { tail -50 "$sanitize_log"; echo "the linux-sanitize build failed (exit code $code): $sanitize_log"; return 1; }
}

step "configure and build windows" tools/build.sh windows
step "configure and build linux" tools/build.sh linux
# Most checks spend their time waiting (for Wine, which gives each window that goes away two
# seconds to be confirmed by a window manager that Xvfb lacks, and between clicks), so four run
# at once on two cores.
step "ctest linux (all tests, 4 at once)" bash -c 'cd build/linux && ctest --output-on-failure -j4 --timeout 900'

step "wait for the linux-sanitize build" wait_for_sanitize_build
step "ctest linux-sanitize (unit tests)" bash -c 'cd build/linux-sanitize && ctest --output-on-failure -j2 --timeout 900'
