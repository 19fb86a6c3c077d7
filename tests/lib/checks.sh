# shellcheck shell=bash
# Shared by the shell checks (and tools/main.sh): failing with a message, and the log lines of a
# run. Source it: . "<tests>/lib/checks.sh"   (like every file here it expects bash with
# set -euo pipefail, and sets no options itself)

# usage: fail MESSAGE   (prints "FAIL: MESSAGE" and ends the script with exit code 1)
fail() { echo "FAIL: $*"; exit 1; }

# The worker's log lines: what follows the last manifest text on standard output, without blank
# lines and carriage returns.
# usage: log_lines STDOUT_FILE
log_lines() {
    tr -d '\r' < "$1" | awk '/<\/Manifest>/ { n = NR } { line[NR] = $0 } END { for (i = n + 1; i <= NR; i++) if (line[i] != "") print line[i] }'
}

# grep -q for the end of a pipeline: it reads all of its input. grep -q stops at the first match,
# and what still writes into the pipe then dies of SIGPIPE, which pipefail turns into a failure
# that depends on timing.
# usage: PRODUCER | grep_quiet [GREP OPTIONS] PATTERN
grep_quiet() { grep "$@" > /dev/null; }

# The worker pauses after its steps so that a reader of the installation page can follow them
# (engine/Installation.h). A check that reads only the log, the exit code and the files, and never
# the page while it installs, leaves the pauses out.
# usage: without_worker_pauses   (exports ZOV_WORKER_PAUSES=none for every run of the installer
# that follows, the Linux twin's and the Windows executable's under Wine; app/WorkerPauses.cpp)
without_worker_pauses() { export ZOV_WORKER_PAUSES=none; }
