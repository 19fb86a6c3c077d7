#!/usr/bin/env bash
# Updates, repairs and downgrades of the test product (tests/fixtures/test-installer), built in two
# releases through the maker's build options: 1.9.0 and 2.0.1 share the AppUuid; each release's
# AAX bundle and sample folder hold a file the other lacks. Under Wine, in one fresh prefix:
#  - first installs of 1.9.0 beside another vendor's files, killed at each step, recovered and
#    uninstalled through CreateProcess, and journals planted with folder lines naming their bundle:
#    nothing of theirs changes;
#  - 1.9.0 with the plug-in in a folder of the user's choosing (--dir), its uninstaller script
#    then made read-only and hidden;
#  - 2.0.1 over it killed at three points (ZOV_STOP_AT: writing, half-swapped, swapped), each time
#    followed by the quiet uninstall string (started with CreateProcess: it ends non-zero, says
#    why and keeps the entry, or leaves nothing), then 1.9.0 again: exactly the files of a clean
#    1.9.0, nothing temporary left;
#  - planted record lines and planted journals, each followed by 2.0.1 and 1.9.0 again: nothing
#    outside the product's folders changes, each bad line named;
#  - 2.0.1 over it: the plug-in goes to the folder chosen last time, nothing of 1.9.0 that 2.0.1
#    does not ship is left, the script is the new one, one entry says 2.0.1;
#  - 1.9.0 again: exit 3, every file and the entry unchanged;
#  - 1.9.0 with --allow-downgrade: exactly the files of a clean 1.9.0, one entry saying 1.9.0;
#  - 1.9.0 with fewer components (no AAX), then the quiet uninstall string from the registry,
#    started with CreateProcess: nothing of either release is left, nor the entry;
#  - a record planted beside the uninstaller before a first install is ignored;
#  - 1.9.0 again with a DAW stand-in holding its VST3 loaded: 2.0.1 ends with exit code 5 before
#    writing, the stand-in named, every file and the entry unchanged; with --replace-in-use it
#    ends with 3010 (the shell sees its low byte, 194), the new bytes in place, the held copy
#    aside and listed in PendingFileRenameOperations, which a restart (wineboot -r) carries out;
#  - 2.0.1 with the plug-in's folder on a drive letter mapped to a 100 KiB tmpfs (mounting needs
#    root, as CI runs): exit code 6, the drive named, nothing written anywhere.
# usage: update_wine.sh SOURCE_DIR BUILD_DIR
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
small=""
trap '[ -z "$small" ] || umount "$small"; stop_wine; rm -rf "$work"' EXIT
c="$work/wine/drive_c"
key=$(uninstall_key "$TEST_UUID")
runner="$work/run_uninstall_entry.exe"
x86_64-w64-mingw32-gcc -O2 -municode -o "$runner" "$1/tests/fixtures/test-installer/run_uninstall_entry.c"

aax="$c/Program Files/Common Files/Avid/Audio/Plug-Ins/100% Quorvex/Quorvex Test.aaxplugin"
samples="$c/ProgramData/Veltra Sound/Quorvex Test Samples"
helper="$c/Program Files/Life Co (x86) & Friends/Quorvex Test"
script="$helper/Helper/Uninstall Quorvex Test.bat"
chosen="$c/My Plugins"
# Where the product goes, and every file there with its bytes (the install record and the script
# by name only: they name the run). The setup program's own list of its runs is not the product's.
places=("$c/Program Files/Common Files/VST3" "$c/Program Files/Common Files/CLAP" "$c/Program Files/Common Files/Avid" "$c/ProgramData/Veltra Sound"
        "$c/ProgramData/Zov Audio" "$c/Program Files/Life Co (x86) & Friends" "$chosen")
installed_files() {
    for place in "${places[@]}"; do
        [ ! -e "$place" ] || find "$place" \( -type f -o -type d \) -print
    done | sed "s|^$c/||" | { grep -v "^ProgramData/Zov Audio/Helper runs.txt$" || true; } | sort | while IFS= read -r path; do
        if [ -d "$c/$path" ] || [[ "$path" == *".bat" ]] || [[ "$path" == *"installed files.txt" ]]; then
            echo "$path"
        else
            echo "$path $(sha256sum < "$c/$path" | cut -c1-16)"
        fi
    done
}
entry_value() { wine reg query "$key" /v "$1" 2> /dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }
entries_named_test_product() { wine reg query "$UNINSTALL_KEYS" /s 2> /dev/null | tr -d '\r' | grep -c "DisplayName *REG_SZ *$TEST_PRODUCT\$" || true; }
run() {   # usage: run EXE EXPECTED_CODE ARGUMENTS...
    local exe=$1 expected=$2 code=0
    shift 2
    wine "$exe" --headless "$@" > "$work/run.txt" 2>&1 || code=$?
    [ "$code" = "$expected" ] || { tail -40 "$work/run.txt"; fail "$(basename "$exe") $*: exit code $code, expected $expected"; }
}
expect_version() {
    # reg.exe, on a busy machine, once answered without the version while the key, listed right
    # after, held it: it is asked again before the check fails.
    local tries
    for tries in 1 2 3; do
        [ "$(entry_value DisplayVersion)" = "$1" ] && break
        [ "$tries" = 3 ] && { wine reg query "$key"; fail "the entry does not say $1"; }
        sleep 1
    done
    [ "$(entries_named_test_product)" = 1 ] || fail "not exactly one entry for $TEST_PRODUCT"
}

before=$(installed_files)

# First installs beside another vendor's bundle and files and a user's file: the AAX bundle and
# the sample folder, folders the run makes, are written whole and put in place with one rename
# each. Killed at each step, then recovered by the next run, then uninstalled as the list of
# installed programs does it; then journals planted with folder lines that name the other
# vendor's bundle, each followed by 2.0.1. Nothing of theirs changes, nothing temporary stays.
plugins=${aax%/*}
theirs=("$plugins/Other Vendor.aaxplugin/Contents/x64/Other Vendor.aaxplugin" "$c/Program Files/Common Files/VST3/Other Vendor.vst3"
        "$c/ProgramData/Veltra Sound/my kit.wav" "$plugins/readme of mine.txt")
for file in "${theirs[@]}"; do mkdir -p "${file%/*}" && printf "not the product's" > "$file"; done
theirs_whole() {   # usage: theirs_whole WHEN [killed]
    for file in "${theirs[@]}"; do
        [ "$(cat "$file" 2> /dev/null)" = "not the product's" ] || { tail -30 "$work/run.txt"; fail "$1: ${file#"$c/"} changed"; }
    done
    [ "$(find "$plugins/Other Vendor.aaxplugin" | wc -l)" = 4 ] || fail "$1: the other vendor's bundle changed"
    [ "${2:-}" = killed ] || [ -z "$(find "$c" -name '*.zov-*')" ] || { find "$c" -name '*.zov-*'; fail "$1: temporary names left"; }
}
uninstall_quietly() {
    timeout 120 wine "$runner" "${key#HKLM\\}" QuietUninstallString < /dev/null > "$work/uninstall.txt" 2>&1 \
        || { cat "$work/uninstall.txt"; fail "$1: the quiet uninstall failed"; }
    [ ! -e "$aax" ] && [ ! -e "$samples" ] || fail "$1: the quiet uninstall left the bundle or the samples"
}
for step in writing half-swapped swapped; do
    code=0
    ZOV_STOP_AT=$step wine "$old" --headless > "$work/run.txt" 2>&1 || code=$?
    [ "$code" = 99 ] || { tail -20 "$work/run.txt"; fail "a first install was not stopped at $step (exit code $code)"; }
    theirs_whole "a first install killed at $step" killed
    run "$old" 0
    tr -d '\r' < "$work/run.txt" | grep_quiet -F "An interrupted installation" || { cat "$work/run.txt"; fail "$step: nothing recovered"; }
    [ -f "$aax/Contents/Resources/Only in 1.9.0.txt" ] && [ -f "$samples/Old Loops/Loop (90 BPM).wav" ] || { installed_files; fail "$step: 1.9.0 not whole"; }
    theirs_whole "the run after a kill at $step"
    uninstall_quietly "after a kill at $step"
    theirs_whole "the uninstall after a kill at $step"
done
run "$old" 0
for stage in swapping swapped; do
    printf 'stage\t%s\nfolder\t0\t%s\tQuorvex Test.aaxplugin\n' "$stage" \
        'C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100% Quorvex\Other Vendor.aaxplugin' > "${script%.bat} - journal.txt"
    run "$new" 0
    theirs_whole "a planted $stage journal's folder line"
    ! grep -qi "Other Vendor" "${script%.bat} - installed files.txt" || fail "the record took in the other vendor's bundle"
    run "$old" 0 --allow-downgrade
done
uninstall_quietly "after the planted journals"
theirs_whole "the last uninstall"
rm -rf "$plugins/Other Vendor.aaxplugin"
rm -f "${theirs[@]}"
# The folders made for their files go too, so that what follows starts from an empty machine.
for place in "${places[@]}"; do
    [ ! -d "$place" ] || find "$place" -depth -type d | while IFS= read -r folder; do
        grep -qxF "${folder#"$c/"}" <<< "$before" || rmdir --ignore-fail-on-non-empty "$folder"
    done
done
if wine reg query "$key" > /dev/null 2>&1; then fail "an entry stayed after the first installs"; fi
echo "first installs beside another vendor's files, killed at each step, recovered and uninstalled through CreateProcess; journals naming their bundle in folder lines: nothing of theirs changed"

run "$old" 0 '--dir:Quorvex Test.vst3=C:\My Plugins'
[ -f "$chosen/Quorvex Test.vst3" ] && [ -f "$aax/Contents/Resources/Only in 1.9.0.txt" ] \
    && [ -f "$samples/Old Loops/Loop (90 BPM).wav" ] || { installed_files; fail "1.9.0 did not install"; }
expect_version 1.9.0
clap="$c/Program Files/Common Files/CLAP"
[ -f "$clap/x64/Quorvex Test.clap" ] && [ ! -e "$clap/arm64" ] || { find "$clap"; fail "not exactly the x64 CLAP installed"; }
tr -d '\r' < "$work/run.txt" | grep_quiet -F "Not installed: Quorvex Test.clap (ARM64) is for arm64 machines, and this one is x64." \
    || { cat "$work/run.txt"; fail "the log does not say the ARM64 CLAP is for arm64 machines"; }
echo "1.9.0: the x64 CLAP installed below the CLAP folder, the ARM64 one left out with its reason"
clean_old=$(installed_files)

for step in writing half-swapped swapped; do
    code=0
    ZOV_STOP_AT=$step wine "$new" --headless > "$work/run.txt" 2>&1 || code=$?
    [ "$code" = 99 ] || { tail -20 "$work/run.txt"; fail "$step: the update was not stopped (exit code $code)"; }
    # The uninstall as the list of installed programs starts it: it must not report success while
    # the stopped run's files stay.
    code=0
    timeout 120 wine "$runner" "${key#HKLM\\}" QuietUninstallString < /dev/null > "$work/uninstall.txt" 2>&1 || code=$?
    if [ "$code" = 0 ]; then
        [ -z "$(installed_files | grep -v "^Program Files/Life Co\|^ProgramData/Zov Audio$")" ] \
            || { installed_files; fail "$step: the uninstall ended with 0 and left files"; }
    else
        tr -d '\r' < "$work/uninstall.txt" | grep_quiet -F "An interrupted installation of $TEST_PRODUCT must be completed first: run the installer again." \
            || { cat "$work/uninstall.txt"; fail "$step: the uninstall ended with $code without saying why"; }
        [ -n "$(entry_value DisplayVersion)" ] || fail "$step: the uninstall ended with $code and removed the entry"
    fi
    run "$old" 0 '--dir:Quorvex Test.vst3=C:\My Plugins'
    [ "$(installed_files)" = "$clean_old" ] || { diff <(echo "$clean_old") <(installed_files); fail "a kill at $step, then a repair: not a clean 1.9.0"; }
    expect_version 1.9.0
done
echo "2.0.1 killed while writing, half-way through and after putting its files in place: the quiet uninstall refuses and says why, keeping the entry; the next run (a repair) leaves a clean 1.9.0, nothing temporary"

# Planted lines in the install record and planted journals, each followed by the update: nothing
# outside the product's folders changes (a file in the Windows folder, another vendor's plug-in),
# and each bad line is named in the log. Then 1.9.0 back for what follows.
record="${script%.bat} - installed files.txt"
journal="${script%.bat} - journal.txt"
others=("$c/windows/planted.ini" "$c/windows/planted.ini.zov-old" "$c/windows/planted.ini.zov-new"
        "$c/Program Files/Other Vendor/other.dll")
rows=(
    "record|object\tQuorvex Test.vst3\r\nfile\tC:\\windows\\planted.ini\r\nfile\tC:\\Program Files\\Common Files\\VST3\\..\\..\\..\\windows\\planted.ini\r\nfile\tC:/windows/planted.ini\r\nfile\tC:\\Program Files\\Other Vendor\\other.dll\r\nobject\tGhost\r\ninstalledTo\tC:/windows\r\nfile\tC:\\windows\\planted.ini\r\n"
    "journal|stage\tswapped\ntarget\t1\tC:\\windows\\planted.ini\tQuorvex Test.vst3\n"
    "journal|stage\tswapping\ntarget\t1\tC:\\windows\\planted.ini\tQuorvex Test.vst3\n"
    "journal|stage\twriting\nstaged\tC:\\windows\\planted.ini.zov-new\nmade\tC:\\windows\n"
)
mkdir -p "$c/Program Files/Other Vendor"
for row in "${rows[@]}"; do
    what=${row%%|*} text=${row#*|}
    for other in "${others[@]}"; do printf "not the product's" > "$other"; done
    if [ "$what" = record ]; then printf "$text" >> "$record"; else printf "$text" > "$journal"; fi
    run "$new" 0
    for other in "${others[@]}"; do
        [ "$(cat "$other" 2> /dev/null)" = "not the product's" ] || { tail -30 "$work/run.txt"; fail "a planted $what changed ${other#"$c/"}: $text"; }
    done
    tr -d '\r' < "$work/run.txt" | grep_quiet -F "Ignoring " || { tail -30 "$work/run.txt"; fail "the planted $what's lines are not named: $text"; }
    ! grep -qi "planted.ini\|other.dll" "$record" || fail "the new record took in a planted line"
    run "$old" 0 --allow-downgrade '--dir:Quorvex Test.vst3=C:\My Plugins'
    [ "$(installed_files)" = "$clean_old" ] || { diff <(echo "$clean_old") <(installed_files); fail "1.9.0 back after a planted $what: not clean"; }
done
rm -f "${others[@]}"
echo "planted record lines and journals (files elsewhere, .., forward slashes, another vendor's file, a ghost object's folder; swapped, swapping and writing journals): nothing outside the product's folders changed, each named"

wine attrib +r +h "C:\\Program Files\\Life Co (x86) & Friends\\Quorvex Test\\Helper\\Uninstall Quorvex Test.bat" > /dev/null 2>&1
echo "1.9.0 installed, the plug-in in a folder of the user's choosing, the script read-only and hidden"

run "$new" 0
tr -d '\r' < "$work/run.txt" | grep_quiet -F "Updating $TEST_PRODUCT 1.9.0 to 2.0.1" || { cat "$work/run.txt"; fail "the log does not say it updates"; }
[ -f "$chosen/Quorvex Test.vst3" ] && [ ! -e "$c/Program Files/Common Files/VST3/Quorvex Test.vst3" ] \
    || { installed_files; fail "the update did not go to the folder chosen last time"; }
[ -f "$aax/Contents/Resources/Only in 2.0.1.txt" ] && [ -f "$samples/Loops/Deep/Loop (120 BPM).wav" ] \
    || { installed_files; fail "2.0.1 did not install"; }
for gone in "$aax/Contents/Resources/Only in 1.9.0.txt" "$samples/Old Loops"; do
    [ ! -e "$gone" ] || { installed_files; fail "the update left ${gone#"$c/"}"; }
done
expect_version 2.0.1
grep -qF "Only in 2.0.1.txt" "$script" && ! grep -qF "Only in 1.9.0.txt" "$script" \
    || fail "the uninstaller script is not the new one"
echo "2.0.1 over 1.9.0: nothing of 1.9.0 left, the chosen folder kept, the script replaced, one entry saying 2.0.1"

updated=$(installed_files)
run "$old" 3
tr -d '\r' < "$work/run.txt" | grep_quiet -F "$TEST_PRODUCT 2.0.1 is installed, which is newer" || { cat "$work/run.txt"; fail "no reason for exit code 3"; }
[ "$(installed_files)" = "$updated" ] || { diff <(echo "$updated") <(installed_files); fail "the refused downgrade changed files"; }
expect_version 2.0.1
echo "1.9.0 over 2.0.1: exit code 3, nothing changed"

run "$old" 0 --allow-downgrade
[ "$(installed_files)" = "$clean_old" ] || { diff <(echo "$clean_old") <(installed_files); fail "the downgrade is not a clean 1.9.0"; }
expect_version 1.9.0
echo "1.9.0 over 2.0.1 with --allow-downgrade: a clean 1.9.0"

run "$old" 0 "--components=Quorvex Test.vst3"
[ -f "$aax/Contents/Resources/Only in 1.9.0.txt" ] || fail "a repair without the AAX removed it"
code=0
timeout 120 wine "$runner" "${key#HKLM\\}" QuietUninstallString < /dev/null > "$work/uninstall.txt" 2>&1 || code=$?
[ "$code" = 0 ] || { cat "$work/uninstall.txt"; fail "the quiet uninstall ended with $code"; }
# Wine's interpreter holds the running script open until it ends: the folders that held it stay,
# empty; so does the folder of the setup program's list, which it made itself. Nothing else may.
left=$(installed_files | grep -v "^Program Files/Life Co (x86) & Friends\(/Quorvex Test\(/Helper\)\?\)\?$" \
       | grep -v "^ProgramData/Zov Audio$" || true)
[ "$left" = "$before" ] || { diff <(echo "$before") <(echo "$left"); fail "the uninstall left something of either release"; }
if wine reg query "$key" > /dev/null 2>&1; then fail "the entry stayed"; fi
echo "a repair with fewer components, then the quiet uninstall: nothing of either release left"

# A record that lies beside the uninstaller before the first install is not the product's.
mkdir -p "$(dirname "$record")"
printf "not the product's" > "$c/windows/planted.ini"
printf 'product\tQuorvex Test\r\nversion\t0.9\r\nobject\tGhost\r\nfile\tC:\\windows\\planted.ini\r\n' > "$record"
run "$old" 0
[ "$(cat "$c/windows/planted.ini")" = "not the product's" ] && ! grep -qi "planted.ini" "$record" \
    || fail "a first install took in a record that lay there"
rm -f "$c/windows/planted.ini"
echo "a first install ignores a record that lay beside its uninstaller"

standin="$work/daw_standin.exe"
x86_64-w64-mingw32-gcc -O2 -municode -o "$standin" "$1/tests/fixtures/test-installer/daw_standin.c"
run "$old" 0
vst3="$c/Program Files/Common Files/VST3/Quorvex Test.vst3"
touch "$work/release"
wine "$standin" 'C:\Program Files\Common Files\VST3\Quorvex Test.vst3' "$(winepath -w "$work/ready")" "$(winepath -w "$work/release")" \
    > "$work/standin.txt" 2>&1 &
standin_pid=$!
for _ in $(seq 600); do [ -e "$work/ready" ] && break; sleep 0.1; done
[ -e "$work/ready" ] || { cat "$work/standin.txt"; fail "the DAW stand-in did not load the plug-in"; }
held=$(installed_files)
run "$new" 5
tr -d '\r' < "$work/run.txt" | grep_quiet -xF "Quorvex Test.vst3 is in use by daw_standin.exe. Close it, then run the installer again." \
    || { cat "$work/run.txt"; fail "the plug-in in use and the program holding it are not named"; }
[ "$(installed_files)" = "$held" ] || { diff <(echo "$held") <(installed_files); fail "the refused update changed files"; }
expect_version 1.9.0
echo "2.0.1 over 1.9.0 held by a DAW: exit code 5 before anything is written, the DAW named"

old_vst3=$(sha256sum < "$vst3")
run "$new" $((3010 % 256)) --replace-in-use
[ "$(sha256sum < "$vst3.zov-held")" = "$old_vst3" ] && [ "$(sha256sum < "$vst3")" != "$old_vst3" ] \
    || { installed_files; fail "the held copy was not moved aside for the new one"; }
expect_version 2.0.1
wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2> /dev/null \
    | tr -d '\r' | grep_quiet -F 'Quorvex Test.vst3.zov-held' || fail "the moved copy is not listed for removal at the restart"
rm "$work/release"
wait "$standin_pid" || true
wineboot -r > /dev/null 2>&1
wineserver -w
[ ! -e "$vst3.zov-held" ] && [ -f "$vst3" ] || { installed_files; fail "the restart did not remove the moved copy"; }
echo "2.0.1 with --replace-in-use over a held 1.9.0: exit code 3010, the new plug-in in place, the old one gone after a restart"

small="$work/small"
mkdir -p "$small"
mount -t tmpfs -o size=100k tmpfs "$small" || fail "cannot mount a small volume (this check needs root)"
ln -s "$small" "$WINEPREFIX/dosdevices/s:"
full=$(installed_files)
run "$new" 6 '--dir:Quorvex Test.vst3=S:\Plugins'
tr -d '\r' < "$work/run.txt" | grep_quiet -F 'Not enough space on S:\: installing needs 1 MB, 0 MB are free.' \
    || { cat "$work/run.txt"; fail "the small drive is not named"; }
[ -z "$(ls -A "$small")" ] && [ "$(installed_files)" = "$full" ] || { ls -A "$small"; fail "something was written"; }
echo "2.0.1 into a folder on a 100 KiB drive: exit code 6 before anything is written, the drive named"
