#!/usr/bin/env bash
# One installation at a time, under Wine with the real Win32 calls, in a fresh prefix:
#  - a program that made the installation's mutex of the old name first (global, with no access
#    list) and holds it blocks nothing: the headless install ends with 0;
#  - a user's file, or a Unix link to one, at the lock file's name: the install ends with 0, and
#    the file, the link and what it points to stay as they were (the link is not held: the log
#    says so);
#  - two headless runs at once: the first, stopped by a signal once it logs that it installs (so
#    it certainly holds its lock file), holds the second off, which says so and ends with 1618 (the
#    shell sees its low byte, 82) and writes nothing; the first, let go on, ends with 0;
#  - a run killed while it holds the lock holds nothing off: the next run installs, and no lock
#    file stays in C:\Program Files.
# usage: lock_wine.sh SOURCE_DIR EXE
set -euo pipefail
here="$(dirname "$0")"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"
exe="$2"
fresh_wine
c="$work/wine/drive_c"
x86_64-w64-mingw32-gcc -O2 -municode -o "$work/squat_mutex.exe" "$1/tests/fixtures/lock/squat_mutex.c"
busy="Another installation of $PRODUCT is running. Wait until it has finished, then run the installer again."

# The name the installer locked with before, for the built-in manifest (uuid and name, letters,
# digits, "_" and "-" kept).
old_name="ZovInstallation_$(printf '%s' "$PRODUCT_UUID" | tr -cd 'A-Za-z0-9_-')_$(printf '%s' "$PRODUCT" | tr -cd 'A-Za-z0-9_-')"
touch "$c/release"
wine "$work/squat_mutex.exe" "$old_name" 'C:\squatting' 'C:\release' > "$work/squat.txt" 2>&1 &
squatter=$!
for _ in $(seq 300); do
    [ -e "$c/squatting" ] && break
    kill -0 "$squatter" 2> /dev/null || { cat "$work/squat.txt"; fail "the squatter ended before it held the mutex"; }
    sleep 0.1
done
[ -e "$c/squatting" ] || fail "the squatter never held the mutex"
code=0
ZOV_WORKER_PAUSES=none wine "$exe" --headless > "$work/squatted.txt" 2>&1 || code=$?
expect_sample_install "$c" "$work/squatted.txt" "$code"
rm "$c/release"
wait "$squatter" || fail "the squatter failed"
echo "a mutex of the old name, made first with no access list and held by another program, blocks nothing: exit 0"

# What lies at the lock's name is neither followed nor changed, and holds nothing off.
lock="$c/Program Files/ZovInstallation_$(printf '%s' "$PRODUCT_UUID" | tr -cd 'A-Za-z0-9-').lock"
mkdir -p "$work/elsewhere"
for planted in file link; do
    printf 'not the installer'"'"'s' > "$work/elsewhere/mine.txt"
    rm -f "$lock"
    if [ "$planted" = file ]; then cp "$work/elsewhere/mine.txt" "$lock"; else ln -s "$work/elsewhere/mine.txt" "$lock"; fi
    code=0
    ZOV_WORKER_PAUSES=none wine "$exe" --headless > "$work/planted.txt" 2>&1 || code=$?
    # Beside the one line of a lock not held, the install's own lines.
    grep -av "^Not locked: " "$work/planted.txt" > "$work/planted-install.txt" || true
    expect_sample_install "$c" "$work/planted-install.txt" "$code"
    [ "$(cat "$work/elsewhere/mine.txt")" = "not the installer's" ] || fail "$planted at the lock's name: the user's file was changed"
    if [ "$planted" = link ]; then
        [ -L "$lock" ] || fail "the link at the lock's name was replaced or removed"
        log_lines "$work/planted.txt" | grep_quiet -F "Not locked: C:\\Program Files\\ZovInstallation_" \
            || { cat "$work/planted.txt"; fail "the log does not say that the link at the lock's name held nothing"; }
    else
        [ ! -L "$lock" ] && [ "$(cat "$lock")" = "not the installer's" ] || fail "the user's file at the lock's name was changed"
    fi
done
rm -f "$lock"
echo "a user's file or a link at the lock file's name: exit 0, neither followed nor changed"

# usage: start_run LOG   (sets run: the process id the signals reach; the run keeps its pauses,
# so that it is still installing when it is stopped)
start_run() {
    (exec wine "$exe" --headless) > "$1" 2>&1 &
    run=$!
}

# usage: wait_until_installing LOG PID   (the run has passed its checks: the lock is held)
wait_until_installing() {
    for _ in $(seq 600); do
        tr -d '\r' < "$1" | grep -q "^Installing $PRODUCT v" && return 0
        kill -0 "$2" 2> /dev/null || { cat "$1"; fail "the first run ended before it installed"; }
        sleep 0.1
    done
    cat "$1"
    fail "the first run never began to install"
}

# The Windows process of a run started through wine: the one whose command line names the
# executable, below the process started here (wine may start it as a child).
# usage: windows_process PID
windows_process() {
    local pid="$1" child
    for _ in $(seq 5); do
        grep -qa "Quorvex Light Installer.exe" "/proc/$pid/cmdline" 2> /dev/null && { echo "$pid"; return; }
        child=$(pgrep -P "$pid" | head -1) || true
        [ -n "$child" ] || break
        pid="$child"
    done
    echo "$1"
}

rm -rf "${c:?}/Program Files/Common Files/VST3" "${c:?}/Program Files/Common Files/Avid"
start_run "$work/first.txt"
first=$run
wait_until_installing "$work/first.txt" "$first"
stopped=$(windows_process "$first")
kill -STOP "$stopped"
! tr -d '\r' < "$work/first.txt" | grep -q "Installation finished" || fail "the first run finished before it was stopped"
second_code=0
ZOV_WORKER_PAUSES=none wine "$exe" --headless > "$work/second.txt" 2>&1 || second_code=$?
kill -CONT "$stopped"
first_code=0
wait "$first" || first_code=$?

[ "$second_code" = $((1618 % 256)) ] || { cat "$work/second.txt"; fail "the second run ended with $second_code, expected 1618 (82)"; }
log_lines "$work/second.txt" | grep_quiet -x "$busy" || { cat "$work/second.txt"; fail "the second run did not say that another installation is running"; }
! log_lines "$work/second.txt" | grep_quiet "^Installing $PRODUCT" || fail "the second run installed"
expect_sample_install "$c" "$work/first.txt" "$first_code"
echo "two runs at once: the second ends with 1618 and says why, the first installs: exit 0"

# Killed while it holds the lock: the system closes its handle, and the file goes with it.
start_run "$work/killed.txt"
killed=$run
wait_until_installing "$work/killed.txt" "$killed"
kill -KILL "$(windows_process "$killed")"
wait "$killed" 2> /dev/null || true
code=0
ZOV_WORKER_PAUSES=none wine "$exe" --headless > "$work/next.txt" 2>&1 || code=$?
expect_sample_install "$c" "$work/next.txt" "$code"
[ -z "$(find "$c/Program Files" -maxdepth 1 -name 'ZovInstallation_*')" ] || fail "a lock file stayed in C:\\Program Files"
echo "a run killed while it holds the lock holds nothing off: the next run installs, no lock file stays"
