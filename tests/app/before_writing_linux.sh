#!/usr/bin/env bash
# What stops the Linux twin before it writes anything. An installed sample whose VST3 another
# program holds (on the stand-in, a process that keeps an flock on it, as a DAW keeps a plug-in
# loaded):
#  - headless: exit code 5 before anything is written, the file and the program named, every
#    installed file unchanged; once the program has ended, the install goes through;
#  - with --replace-in-use: exit code 3010 (on Linux, which keeps the low byte of an exit code:
#    194), the new file in place, the held one moved aside and handed to the next restart for
#    removal.
# A run stopped while it writes or puts its files in place (ZOV_STOP_AT names the step, as a power cut
# would choose one): every file is the whole old or the whole new one, and the next run undoes or
# finishes it first, leaving no staged or aside file.
# A VST3 folder on a 1 MiB volume (a tmpfs; mounting needs root, as CI runs): exit code 6, the
# volume and the sizes named, nothing written anywhere.
# usage: before_writing_linux.sh EXE
set -euo pipefail
. "$(dirname "$0")/install_checks.sh"
exe="$1"
without_worker_pauses
twin_work
c="$work/drives/drive_c"
holder=""
small=""
trap 'release; [ -z "$small" ] || umount "$small"; rm -rf "$work"' EXIT

run() {   # usage: run EXPECTED_CODE ARGUMENTS...
    local expected=$1 code=0
    shift
    twin_env "$work" "$exe" --headless "$@" > "$work/out.txt" 2>&1 || code=$?
    [ "$code" = "$expected" ] || { cat "$work/out.txt"; fail "$*: exit code $code, expected $expected"; }
}
# flock keeps the file open and locked, and so does the sleep it starts.
hold() { flock "$c/$VST3_PLUGIN" sleep 120 > /dev/null 2>&1 & holder=$!; sleep 0.5; }
release() {
    [ -n "$holder" ] || return 0
    kill $(pgrep -P "$holder") "$holder" 2> /dev/null || true
    wait "$holder" 2> /dev/null || true
    holder=""
}
snapshot() { (cd "$c" && find . -type f | sort | while IFS= read -r f; do sha256sum "$f"; done); }

run 0
# An older copy of the plug-in, held by a program.
printf 'the copy a DAW has loaded' > "$c/$VST3_PLUGIN"
hold
before=$(snapshot)
run 5
log_lines "$work/out.txt" | grep_quiet -xF "$PRODUCT.vst3 is in use by flock and sleep. Close it, then run the installer again." \
    || { cat "$work/out.txt"; fail "the file and the program holding it are not named"; }
[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot); fail "a refused run changed files"; }
release
run 0
! grep_quiet -xF 'the copy a DAW has loaded' "$c/$VST3_PLUGIN" || fail "the install did not go through once the file was free"
echo "Linux twin: a held plug-in stops the run with exit code 5 before anything is written, the program named; once free, it installs"

printf 'the copy a DAW has loaded' > "$c/$VST3_PLUGIN"
hold
run $((3010 % 256)) --replace-in-use
aside="$c/$VST3_PLUGIN.zov-held"
[ "$(cat "$aside")" = 'the copy a DAW has loaded' ] || fail "the held copy was not moved aside"
[ "$(stat -c %s "$c/$VST3_PLUGIN")" -gt 1000 ] || fail "the new plug-in is not in place"
grep_quiet -xF "$aside" "$work/drives/pending-deletes.txt" \
    || { cat "$work/drives/pending-deletes.txt" 2> /dev/null; fail "the moved copy is not handed to the next restart"; }
log_lines "$work/out.txt" | grep_quiet -F "Restart the computer to complete the installation" || fail "the log does not ask for a restart"
release
echo "Linux twin: --replace-in-use moves the held copy aside for the next restart and installs the new one: exit code 3010"

release
rm "$aside"   # as the restart would
aax_binary=$(find "$c/$AAX_PLUGIN" -type f | head -1)
for step in writing half-swapped swapped; do
    printf 'old vst3' > "$c/$VST3_PLUGIN"
    printf 'old aax' > "$aax_binary"
    code=0
    twin_env "$work" ZOV_STOP_AT=$step "$exe" --headless > "$work/out.txt" 2>&1 || code=$?
    [ "$code" = 99 ] || { cat "$work/out.txt"; fail "$step: the run was not stopped (exit code $code)"; }
    vst3_new=$(grep -c 'old vst3' "$c/$VST3_PLUGIN" || true)
    aax_new=$(grep -c 'old aax' "$aax_binary" || true)
    # The VST3 goes first: stopped after it, the AAX binary is still the old one.
    case $step in
        writing) [ "$vst3_new$aax_new" = "11" ] && [ -f "$c/$VST3_PLUGIN.zov-new" ] \
                     || fail "$step: not the old files with the new VST3 staged beside them ($vst3_new$aax_new)" ;;
        half-swapped) [ "$vst3_new$aax_new" = "01" ] || fail "$step: not the new VST3 beside the old AAX ($vst3_new$aax_new)" ;;
        swapped) [ "$vst3_new$aax_new" = "00" ] || fail "$step: not every file new ($vst3_new$aax_new)" ;;
    esac
    run 0
    case $step in
        writing) expected="An interrupted installation had not replaced any file yet: what it had written is removed." ;;
        half-swapped) expected="An interrupted installation was undone: every file is as it was before it." ;;
        swapped) expected="An interrupted installation had put every new file in place: it is finished now." ;;
    esac
    log_lines "$work/out.txt" | grep_quiet -xF "$expected" || { cat "$work/out.txt"; fail "$step: the next run did not say: $expected"; }
    ! grep_quiet -F 'old' "$c/$VST3_PLUGIN" && ! grep_quiet -F 'old aax' "$aax_binary" || fail "$step: the next run did not install"
    [ -z "$(find "$c" -name '*.zov-*' -o -name '* - journal.txt')" ] || { find "$c"; fail "$step: staged, aside or journal files were left"; }
done
echo "Linux twin: runs stopped while writing, half-way through and after putting files in place are undone or finished by the next run"

rm -rf "$c"
small="$c/$VST3_FOLDER"
mkdir -p "$small"
mount -t tmpfs -o size=1m tmpfs "$small" || fail "cannot mount a small volume (this check needs root)"
run 6
log_lines "$work/out.txt" | grep_quiet -x "Not enough space on $small: installing needs 12 MB, 1 MB are free. Free some space, then run the installer again." \
    || { cat "$work/out.txt"; fail "the volume and the sizes are not named"; }
[ -z "$(find "$c" -type f)" ] || { find "$c" -type f; fail "something was written"; }
echo "Linux twin: a VST3 folder on a 1 MiB volume stops the run with exit code 6 before anything is written"
