#!/usr/bin/env bash
# The project's shell scripts pass shellcheck at level warning (what breaks a script: names
# never set or never read, wrong quoting of arrays, tests that cannot work). Sourced files are
# followed from the scripts that source them (.shellcheckrc); each file is also checked alone.
# usage: shellcheck.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v shellcheck > /dev/null || { echo "FAIL: shellcheck is not installed (tools/setup-debian.sh)"; exit 1; }
mapfile -t scripts < <(ls tools/*.sh bench/*.sh .ci/run; find tests -name '*.sh' | sort)
shellcheck --severity=warning --format=gcc "${scripts[@]}" || { echo "FAIL: shellcheck found the faults above"; exit 1; }
echo "shellcheck: ${#scripts[@]} scripts, no warning"
