#!/usr/bin/env bash
# Files past MAX_PATH (260 characters) under Wine, with the test product's two releases
# (tests/fixtures/test-installer), in one fresh prefix: the plug-in and the uninstaller (with its
# record, journal and script) in folders of 249 characters, so that every file there passes 260:
#  - 1.9.0 installs there: exit 0, the files in place, nothing temporary left;
#  - 2.0.1 over it, killed half-swapped, then 2.0.1 again: the killed run's journal is recovered,
#    the update ends 0 with 2.0.1's files in the long folders;
#  - the quiet uninstall string, started with CreateProcess as the list of installed programs does:
#    the command interpreter removes every file past 260 characters and the entry;
#  - --extract into a folder of 249 characters: exit 0, the objects' files there.
# usage: long_paths_wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export LC_ALL=C.UTF-8
. "$here/../lib/wine.sh"
. "$here/../lib/product.sh"

build="$1/tests/fixtures/test-installer/build_test_installer.sh"
old=$("$build" "$1" "$2" --release 1.9.0) || fail "building release 1.9.0"
new=$("$build" "$1" "$2" --release 2.0.1) || fail "building release 2.0.1"
without_worker_pauses
fresh_wine
c="$work/wine/drive_c"
key=$(uninstall_key "$TEST_UUID")
runner="$work/run_uninstall_entry.exe"
x86_64-w64-mingw32-gcc -O2 -municode -o "$runner" "$1/tests/fixtures/test-installer/run_uninstall_entry.c"

# 17 + 110 + 1 + 121 = 249 characters: the folder itself is short enough for a plain call to make
# (248 is the limit for folders), the files in it are not.
first=$(printf 'L%.0s' {1..110})
second=$(printf 'P%.0s' {1..121})
long_folder="C:\\Program Files\\$first\\$second"
[ "${#long_folder}" = 249 ] || fail "the long folder has ${#long_folder} characters"
long="$c/Program Files/$first/$second"
vst3="$long/Quorvex Test.vst3"
script="$long/Helper/Uninstall Quorvex Test.bat"
record="$long/Helper/Uninstall Quorvex Test - installed files.txt"
entry_value() { wine reg query "$key" /v "$1" 2> /dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }
run() {   # usage: run EXE EXPECTED_CODE ARGUMENTS...
    local exe=$1 expected=$2 code=0
    shift 2
    wine "$exe" --headless "$@" > "$work/run.txt" 2>&1 || code=$?
    [ "$code" = "$expected" ] || { tail -40 "$work/run.txt"; fail "$(basename "$exe") $*: exit code $code, expected $expected"; }
}
nothing_temporary() {
    [ -z "$(find "$c/Program Files" "$c/ProgramData" -name '*.zov-*')" ] \
        || { find "$c/Program Files" "$c/ProgramData" -name '*.zov-*'; fail "$1: temporary names left"; }
}
windows_length() { local path="C:${1#"$c"}"; echo "${#path}"; }

run "$old" 0 "--dir:Quorvex Test.vst3=$long_folder" "--dir:Quorvex Helper=$long_folder"
[ -f "$vst3" ] && [ -f "$long/Helper/Quorvex Helper.exe" ] && [ -f "$script" ] && [ -f "$record" ] \
    || { find "$long"; fail "1.9.0 did not install into the long folders"; }
[ "$(windows_length "$vst3")" -gt 260 ] && [ "$(windows_length "$record")" -gt 260 ] || fail "the files do not pass 260 characters"
nothing_temporary "1.9.0 into the long folders"
[ "$(entry_value DisplayVersion)" = 1.9.0 ] || fail "the entry does not say 1.9.0"
tr -d '\r' < "$work/run.txt" | grep_quiet -xF "Installed Quorvex Test.vst3 in $long_folder" \
    || { cat "$work/run.txt"; fail "the log does not name the long folder as users write it"; }
echo "1.9.0 into folders of 249 characters, files past 260: exit code 0, the log names the folder, nothing temporary left"

code=0
ZOV_STOP_AT=half-swapped wine "$new" --headless > "$work/run.txt" 2>&1 || code=$?
[ "$code" = 99 ] || { tail -20 "$work/run.txt"; fail "2.0.1 was not stopped half-swapped (exit code $code)"; }
[ -f "${script%.bat} - journal.txt" ] || fail "the killed run left no journal beside the uninstaller"
run "$new" 0
tr -d '\r' < "$work/run.txt" | grep_quiet -F "An interrupted installation" || { cat "$work/run.txt"; fail "the killed run was not recovered"; }
[ -f "$vst3" ] && [ ! -e "${script%.bat} - journal.txt" ] || { find "$long"; fail "after the recovered update: the VST3 missing or the journal left"; }
[ "$(entry_value DisplayVersion)" = 2.0.1 ] || fail "the entry does not say 2.0.1"
nothing_temporary "the recovered update"
echo "2.0.1 over it killed half-swapped, then again: the journal past 260 characters recovered, exit code 0, the entry says 2.0.1"

timeout 120 wine "$runner" "${key#HKLM\\}" QuietUninstallString < /dev/null > "$work/uninstall.txt" 2>&1 \
    || { cat "$work/uninstall.txt"; fail "the quiet uninstall failed"; }
[ ! -e "$vst3" ] && [ ! -e "$script" ] && [ ! -e "$record" ] && [ ! -e "$long/Helper/Quorvex Helper.exe" ] \
    || { find "$long"; cat "$work/uninstall.txt"; fail "the uninstall left files past 260 characters"; }
if wine reg query "$key" > /dev/null 2>&1; then fail "the uninstall left the entry"; fi
echo "the quiet uninstall string: every file past 260 characters and the entry removed"

out_folder="C:\\$first\\$second\\Extract"
out_folder=${out_folder:0:249}
code=0
wine "$new" "--extract=$out_folder" > "$work/extract.txt" 2>&1 || code=$?
[ "$code" = 0 ] || { tail -20 "$work/extract.txt"; fail "--extract into a long folder: exit code $code, expected 0"; }
out="$c/${out_folder#C:\\}"
out=${out//\\//}
[ -f "$out/Quorvex Test.vst3/Quorvex Test.vst3" ] || { find "$c/$first"; fail "--extract wrote no VST3 into the long folder"; }
[ -z "$(find "$c/$first" -name '*.zov-*')" ] || fail "--extract left temporary names"
echo "--extract into a folder of 249 characters: exit code 0, the files there"
