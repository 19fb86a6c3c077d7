#!/usr/bin/env bash
# Two installers of the same product at once on the Linux twin: the second, started while the
# first holds the installation's lock (stopped by a signal once it logs that it installs, so it
# certainly holds it), says that another installation is running and ends with exit code 1618
# (Linux keeps an exit code's low byte: 82) without touching the files; the first, let go on, finishes cleanly. A run killed while it
# installs holds nothing off: the next run installs.
# usage: second_copy_linux.sh EXE
set -euo pipefail
. "$(dirname "$0")/install_checks.sh"
exe="$1"
twin_work

# usage: wait_until_installing LOG PID   (the run has passed its checks, the lock held)
wait_until_installing() {
    for _ in $(seq 600); do
        grep -q "^Installing $PRODUCT v" "$1" && return 0
        kill -0 "$2" 2> /dev/null || { cat "$1"; fail "the first copy ended before it installed"; }
        sleep 0.1
    done
    cat "$1"
    fail "the first copy never began to install"
}

# usage: start_run LOG   (sets run: the installer's own process id, for the signals)
start_run() {
    (exec env -u DISPLAY HOME="$work" XDG_CONFIG_HOME="$work/config" ZOV_DRIVES="$work/drives" "$exe" --headless) > "$1" 2>&1 &
    run=$!
}

start_run "$work/first.txt"
first=$run
wait_until_installing "$work/first.txt" "$first"
kill -STOP "$first"
second_code=0
twin_env "$work" "$exe" --headless > "$work/second.txt" 2>&1 || second_code=$?
kill -CONT "$first"
first_code=0
wait "$first" || first_code=$?

[ "$second_code" = $((1618 % 256)) ] || { cat "$work/second.txt"; fail "the second copy ended with $second_code, expected 1618 (82)"; }
log_lines "$work/second.txt" | grep_quiet -x "Another installation of $PRODUCT is running. Wait until it has finished, then run the installer again." \
    || { cat "$work/second.txt"; fail "the second copy did not say that another installation is running"; }
! log_lines "$work/second.txt" | grep_quiet "^Installing $PRODUCT.vst3" || fail "the second copy installed"
expect_sample_install "$work/drives/drive_c" "$work/first.txt" "$first_code"
[ -z "$(find "$work/drives" -name 'ZovInstallation_*.lock')" ] || fail "a lock file stayed after the runs"
echo "second copy during an install: told another installation runs, exit 1618; the first finished cleanly"

# Killed while it holds the lock: the system lets the lock go with the process.
start_run "$work/killed.txt"
killed=$run
wait_until_installing "$work/killed.txt" "$killed"
kill -KILL "$killed"
wait "$killed" 2> /dev/null || true
next_code=0
twin_env "$work" "$exe" --headless > "$work/next.txt" 2>&1 || next_code=$?
expect_sample_install "$work/drives/drive_c" "$work/next.txt" "$next_code"
echo "a run killed while it installs holds nothing off: the next run installed"
