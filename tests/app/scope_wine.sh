#!/usr/bin/env bash
# For the current user alone, and beside an install for everyone, under Wine: release 2.0.1 of the
# test product (tests/fixtures/test-installer) built with ZOV_INSTALL_SCOPE=both. Its main object is
# a VST3 in the shared VST3 folder; it has an AAX bundle and its uninstaller below Program Files.
# In one fresh prefix:
#  - --headless --scope=user ends 0: the VST3 in the user's own VST3 folder
#    (users/<name>/AppData/Local/Programs/Common/VST3), the AAX bundle left out and the log saying
#    why, nothing changed under Program Files or ProgramData, an entry in the current user's hive
#    named "Quorvex Test (current user)" and none in the machine's;
#  - its QuietUninstallString, started with CreateProcess as the list of installed programs does,
#    ends 0 and leaves nothing of the product, nor the entry;
#  - an install for everyone and one for the user side by side: two entries with marked names;
#    the user's uninstalled, everyone's files and entry stay whole.
# usage: scope_wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export LC_ALL=C.UTF-8
. "$here/../lib/wine.sh"
. "$here/../lib/product.sh"

both=$("$1/tests/fixtures/test-installer/build_test_installer.sh" "$1" "$2" --release 2.0.1 --scope both) \
    || fail "building release 2.0.1 for both scopes"
without_worker_pauses
fresh_wine
trap 'stop_wine; rm -rf "$work"' EXIT
c="$work/wine/drive_c"
local_data="$c/users/$(whoami)/AppData/Local"
user_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$TEST_UUID"
machine_key=$(uninstall_key "$TEST_UUID")
runner="$work/run_uninstall_entry.exe"
x86_64-w64-mingw32-gcc -O2 -municode -o "$runner" "$1/tests/fixtures/test-installer/run_uninstall_entry.c"

# Everything below Program Files and ProgramData but the setup program's own list of its runs.
machine_files() {
    find "$c/Program Files" "$c/ProgramData" -print | grep -v "/Zov Audio/Helper runs.txt$\|/ProgramData/Zov Audio$" | sort
}
user_files() { [ ! -e "$local_data" ] || find "$local_data" -print | sort; }
display_name() { wine reg query "$1" /v DisplayName 2> /dev/null | tr -d '\r' | sed -n 's/^ *DisplayName *REG_SZ *//p'; }
run() {   # usage: run EXPECTED_CODE ARGUMENTS...
    local expected=$1 code=0
    shift
    wine "$both" --headless "$@" > "$work/run.txt" 2>&1 || code=$?
    [ "$code" = "$expected" ] || { tail -40 "$work/run.txt"; fail "--headless $*: exit code $code, expected $expected"; }
}

machine_before=$(machine_files)
user_before=$(user_files)
run 0 --scope=user
[ -f "$local_data/Programs/Common/VST3/Quorvex Test.vst3" ] || { user_files; fail "the VST3 is not in the user's own VST3 folder"; }
tr -d '\r' < "$work/run.txt" | grep_quiet -F "Not installed for the current user alone: Quorvex Test.aaxplugin goes to C:/Program Files/Common Files/Avid/Audio/Plug-Ins/100% Quorvex, which has no folder of the user's own." \
    || { cat "$work/run.txt"; fail "the log does not say why the AAX bundle was left out"; }
[ "$(machine_files)" = "$machine_before" ] || { diff <(echo "$machine_before") <(machine_files); fail "an install for the user changed Program Files or ProgramData"; }
[ "$(display_name "$user_key")" = "Quorvex Test (current user)" ] || { wine reg query "$user_key" || true; fail "no entry named for the current user"; }
if wine reg query "$machine_key" > /dev/null 2>&1; then fail "an install for the user wrote the machine's entry"; fi
script=$(wine reg query "$user_key" /v QuietUninstallString | tr -d '\r' | sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
case "$script" in *'\AppData\Local\Programs\Life Co (x86) & Friends\Quorvex Test\Helper\Uninstall Quorvex Test.bat'*) ;;
    *) fail "the uninstaller is not in the user's own folder: $script" ;; esac
echo "for the current user alone: exit 0, the VST3 in the user's VST3 folder, the AAX bundle left out and why, nothing under Program Files or ProgramData, the entry in the user's hive only"

code=0
timeout 120 wine "$runner" "$user_key" QuietUninstallString < /dev/null > "$work/uninstall.txt" 2>&1 || code=$?
[ "$code" = 0 ] || { cat "$work/uninstall.txt"; fail "the user's quiet uninstall ended with $code"; }
# Wine's interpreter holds the running script open until it ends: the folders that held it stay,
# empty, up to the user's Programs folder the run made for them.
left=$(user_files | grep -v "/Programs\(/Life Co (x86) & Friends\(/Quorvex Test\(/Helper\)\?\)\?\)\?$" || true)
[ "$left" = "$user_before" ] || { diff <(echo "$user_before") <(echo "$left"); fail "the user's uninstall left something"; }
if wine reg query "$user_key" > /dev/null 2>&1; then fail "the user's entry stayed"; fi
echo "its quiet uninstall, started as the list of installed programs starts it: exit 0, nothing of the product left, nor the entry"

run 0 --scope=machine
everyones=$(machine_files)
run 0 --scope=user
[ "$(display_name "$machine_key")" = "Quorvex Test (all users)" ] || { wine reg query "$machine_key" || true; fail "no entry named for all users"; }
[ "$(display_name "$user_key")" = "Quorvex Test (current user)" ] || fail "no entry named for the current user beside everyone's"
[ "$(machine_files)" = "$everyones" ] || { diff <(echo "$everyones") <(machine_files); fail "the user's install changed everyone's files"; }
code=0
timeout 120 wine "$runner" "$user_key" QuietUninstallString < /dev/null > "$work/uninstall.txt" 2>&1 || code=$?
[ "$code" = 0 ] || { cat "$work/uninstall.txt"; fail "the user's quiet uninstall beside everyone's ended with $code"; }
[ "$(machine_files)" = "$everyones" ] || { diff <(echo "$everyones") <(machine_files); fail "uninstalling the user's copy changed everyone's files"; }
[ "$(display_name "$machine_key")" = "Quorvex Test (all users)" ] || fail "uninstalling the user's copy removed everyone's entry"
echo "side by side: two entries, \"Quorvex Test (all users)\" and \"Quorvex Test (current user)\"; the user's uninstalled, everyone's whole"

# A journal pointer forged in the user's own entry (any program of the user writes there): a run for
# the user alone with rights (Wine's user is an administrator, as one who starts the installer
# elevated and picks "only me") neither removes nor changes the file it names outside the user's
# folders, and says so.
win_ini="$c/windows/win.ini"
[ -f "$win_ini" ] || fail "the prefix has no windows/win.ini"
win_ini_before=$(sha256sum < "$win_ini")
wine reg add "$user_key" /v ZovInstallationJournal /t REG_SZ /d 'C:\windows\win.ini' /f > /dev/null 2>&1 \
    || fail "could not forge the journal pointer"
run 0 --scope=user
[ -f "$win_ini" ] || fail "a forged journal pointer in the user's entry removed C:\\windows\\win.ini"
[ "$(sha256sum < "$win_ini")" = "$win_ini_before" ] || fail "a forged journal pointer in the user's entry changed C:\\windows\\win.ini"
tr -d '\r' < "$work/run.txt" | grep_quiet -i -F 'Ignoring the journal C:\windows\win.ini' \
    || { cat "$work/run.txt"; fail "the log does not name the forged journal it ignored"; }
echo "a journal pointer at C:\\windows\\win.ini forged in the user's entry: a run for the user with rights leaves it whole and names it"
