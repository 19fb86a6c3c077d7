#!/usr/bin/env bash
# The unit tests that need a real screen (the main window's, chosen by GTEST_FILTER), run on a
# virtual one of their own. Elsewhere they skip; here skipping counts as failing.
# Pictures the tests take (the result page's long error list) go to SCREENSHOT_FOLDER.
# usage: unit_tests_on_screen.sh ZOV_TESTS GTEST_FILTER [SCREENSHOT_FOLDER]
set -euo pipefail
tests="$1"
. "$(dirname "$0")/screen.sh"

work=$(mktemp -d)
cleanup() { stop_screen; rm -rf "$work"; }
trap cleanup EXIT

start_screen
code=0
ZOV_SCREENSHOTS="${3:-}" "$tests" --gtest_filter="$2" > "$work/out.txt" 2>&1 || code=$?
cat "$work/out.txt"
[ "$code" = 0 ] || fail "window unit tests failed (exit code $code)"
! grep -q '^\[  SKIPPED \]' "$work/out.txt" || fail "window unit tests skipped on a virtual screen"
grep -q '^\[  PASSED  \] [1-9]' "$work/out.txt" || fail "no window unit test ran"
echo "PASS"
