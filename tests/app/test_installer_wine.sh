#!/usr/bin/env bash
# The installer built for a test product (tests/fixtures/test-installer) through the maker's
# build options: its own manifest, payload, artwork and licence, signed with a certificate made
# for the test (install.test_installer_builds builds it into BUILD_DIR). Under Wine, in one
# fresh prefix on a virtual screen:
#  - the executable's name and signature;
#  - bad command-line arguments end with exit code 2 and write nothing; --list shows the objects;
#  - the window: title, artwork, header, licence and properties folder named after the product;
#  - a headless install beside other vendors' plug-ins: a placeholder folder, a nested ZIP in a
#    folder whose name holds "%", one that unpacks to a sample folder, a setup program run with
#    " /Silent" that prints Windows line ends, two files named beyond ASCII (one entry named in
#    code page 437, one in UTF-8 without its flag), an uninstaller script with its record and
#    registry entry in a folder named "Life Co (x86) & Friends": exit 0;
#  - the same with the optional objects that must fail chosen too (one that cannot be written,
#    three whose data is bad: a setup program whose checksum does not match, more data than
#    declared, a link): exit 9, each failure named, and nothing changed: every installed file as
#    it was, nothing of the bad ones on disk, no setup program started, no staged file left;
#  - the quiet uninstall string from the registry, started with CreateProcess as the list of
#    installed programs does: with the plug-in held open it names the file, keeps the entry and
#    fails; once released it removes exactly what was installed (the files named beyond ASCII
#    included) and the entry, never waits for input, and leaves the other vendors' plug-ins, the
#    user's own files and their folders;
#  - a headless install with --components, --dir and --log;
#  - links planted at the run's own names (its temporary names, journal, record, script, icon):
#    nothing written through them or removed behind them.
# usage: test_installer_wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Wine reads Unix file names in the locale's character set and takes its code pages from the
# locale: UTF-8 names, OEM code page 437.
export LC_ALL=C.UTF-8
. "$here/../window/screen.sh"
. "$here/../window/install_flow.sh"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"
. "$here/maker_window_checks.sh"

exe=$(cat "$2/installer-path.txt")
[ -f "$exe" ] || fail "no test installer at $exe (install.test_installer_builds builds it)"
fixture="$2/fixture"
without_worker_pauses
SHOTS="$2/screenshots"
# The screen first: the prefix then gets Wine's X11 driver, which the window needs.
fresh_wine screen

# Signed at build time: the installer itself.
osslsigncode verify -CAfile "$fixture/signing/cert.pem" -in "$exe" > "$work/verify.txt" 2>&1 \
    || { cat "$work/verify.txt"; fail "the installer's signature does not verify"; }
grep -q "Quorvex Test Installer" "$work/verify.txt" || fail "the signature does not describe the installer"

w() { wine "$@"; }
c="$work/wine/drive_c"
tools="$work"
x86_64-w64-mingw32-gcc -O2 -municode -o "$tools/run_uninstall_entry.exe" "$1/tests/fixtures/test-installer/run_uninstall_entry.c"
x86_64-w64-mingw32-gcc -O2 -municode -o "$tools/hold_file.exe" "$1/tests/fixtures/test-installer/hold_file.c"
roaming="$c/users/$(whoami)/AppData/Roaming"
key=$(uninstall_key "$TEST_UUID")

# Bad arguments: a message that names the problem, the usage, exit code 2, nothing written (rows:
# the argument, a tab, a part of the message).
while IFS=$'\t' read -r argument problem; do
    code=0
    w "$exe" --headless "$argument" --log='C:\bad.log' > "$work/bad-out.txt" 2> "$work/bad-err.txt" || code=$?
    [ "$code" = 2 ] || { cat "$work/bad-out.txt" "$work/bad-err.txt"; fail "$argument: exit code $code, expected 2"; }
    tr -d '\r' < "$work/bad-err.txt" | grep_quiet -F -- "$problem" || { cat "$work/bad-err.txt"; fail "$argument: the message lacks: $problem"; }
    grep -q "^usage: " "$work/bad-err.txt" || fail "$argument: no usage"
    for path in "$c/bad.log" "$c/Program Files/Common Files/VST3/Quorvex Test.vst3" "$c/ProgramData/Zov Audio" "$c/Elsewhere"; do
        [ ! -e "$path" ] || fail "$argument: $path was written"
    done
    if w reg query "$key" > /dev/null 2>&1; then fail "$argument: an uninstall entry was written"; fi
done <<'CASES'
--frobnicate	unknown option "--frobnicate"
--components=Quorvex Test.vst3,Quorvex Nope	unknown object "Quorvex Nope" in --components
--dir:Quorvex Nope=C:\Elsewhere	unknown object "Quorvex Nope" in --dir
--dir:Quorvex Test.aaxplugin=C:\Elsewhere	the folder of "Quorvex Test.aaxplugin" cannot be chosen
--dir:Quorvex Test.vst3=Elsewhere	the folder for "Quorvex Test.vst3" cannot be used: the install folder "Elsewhere" is not a full local path
--dir:Quorvex Test.vst3=C:\Elsewhere|x	the install folder "C:\Elsewhere|x" holds a character that Windows does not allow in names
--dir:Quorvex Test.vst3=C:\Elsewhere\" --log=C:\other.log	write the folder without its last backslash: "--dir:Quorvex Test.vst3=C:\Elsewhere"
--log=C:\other.log	--log is given more than once
C:\Apps--headless\x	unknown option "C:\Apps--headless\x"
CASES
echo "bad arguments: exit code 2, a message naming the problem and the usage, nothing written"

w "$exe" --list > "$work/list.txt" 2>&1 || fail "--list did not end with exit code 0"
for row in "Quorvex Test.vst3	yes	yes	C:/Program Files/Common Files/VST3	yes	yes" \
           "Quorvex Test.aaxplugin	yes	yes	C:/Program Files/Common Files/Avid/Audio/Plug-Ins/100% Quorvex	no	yes"; do
    tr -d '\r' < "$work/list.txt" | grep_quiet -xF "$row" || { cat "$work/list.txt"; fail "--list lacks: $row"; }
done
w "$exe" --help > "$work/help.txt" 2>&1 || fail "--help did not end with exit code 0"
grep -q -- "--components=NAME" "$work/help.txt" || fail "--help shows no usage"

check_maker_window "$exe" "$TEST_PRODUCT" "$TEST_COMPANY" "$fixture/artwork" "$roaming"

# Other vendors' plug-ins in the shared folders, before the installation.
foreign=("$c/Program Files/Common Files/VST3/Other Vendor.vst3"
         "$c/Program Files/Common Files/VST3/Other Bundle.vst3/Contents/x86_64-win/Other Bundle.vst3"
         "$c/Program Files/Common Files/Avid/Audio/Plug-Ins/Other.aaxplugin/Contents/x64/Other.aaxplugin")
for file in "${foreign[@]}"; do mkdir -p "$(dirname "$file")"; echo "another vendor's" > "$file"; done
# Where installations go: what is there, before and after (Wine keeps its own files elsewhere).
installed_places() { find "$c/Program Files" "$c/ProgramData" | sort; }
installed_places > "$work/before-install.txt"

install_day=$(date +%Y%m%d)
code=0
# Every object but the ones that must fail (a headless run without --components takes them all).
w "$exe" --headless '--components=Quorvex Test.vst3,Quorvex Test.aaxplugin' > "$work/out.txt" 2> "$work/err.txt" || code=$?
[ "$code" = 0 ] || { cat "$work/out.txt"; fail "exit code $code, expected 0"; }

expected="Installing Quorvex Test v2.0.1
Installing Quorvex Test.vst3...
   >> Success!
Installing Quorvex Test.aaxplugin.zip...
   >> Success!
Installing Quorvex Test Samples.zip...
   >> Success!
Installing Helper\\Quorvex Helper.exe...
   >> Success!
Installing Notes\\Café.txt...
   >> Success!
Installing Notes\\Naïve.txt...
   >> Success!
Running Quorvex Helper...
Quorvex Helper: set up with /Silent
Quorvex Helper: 1 argument(s)
Process output: 
Creating registry entries...
Installation finished successfully.
Installed Quorvex Test.vst3 in C:\\Program Files\\Common Files\\VST3
Installed Quorvex Test.aaxplugin in C:\\Program Files\\Common Files\\Avid\\Audio\\Plug-Ins\\100% Quorvex
Installed Quorvex Test Samples in C:\\ProgramData\\Veltra Sound
Installed Quorvex Helper in C:\\Program Files\\Life Co (x86) & Friends\\Quorvex Test\\Helper
Installed Café Notes in C:\\ProgramData\\Zov Audio\\Quorvex Test\\Notes
Installed Naïve Notes in C:\\ProgramData\\Zov Audio\\Quorvex Test\\Notes
Exiting Installer..."
actual=$(log_lines "$work/out.txt")
[ "$actual" = "$expected" ] || { printf 'log lines were:\n%s\n' "$actual"; fail "log lines differ"; }
# The setup program's lines arrive split at each line-end character: "...\r" then "\n".
tr -d '\r' < "$work/out.txt" | grep -A2 -x 'Quorvex Helper: set up with /Silent' | sed -n 2p | grep_quiet -x '' \
    || fail "the carriage return and the line feed of the setup program's line were not two log lines"

c="$work/wine/drive_c"
vst3="$c/Program Files/Common Files/VST3/Quorvex Test.vst3"
aax="$c/Program Files/Common Files/Avid/Audio/Plug-Ins/100% Quorvex"
helper="$c/Program Files/Life Co (x86) & Friends/Quorvex Test/Helper"
samples="$c/ProgramData/Veltra Sound/Quorvex Test Samples"
bat="$helper/Uninstall Quorvex Test.bat"
[ -f "$vst3" ] || fail "missing the VST3 file"
[ -f "$aax/Quorvex Test.aaxplugin/Contents/x64/Quorvex Test.aaxplugin" ] || fail "missing the unpacked AAX binary"
[ -d "$aax/Quorvex Test.aaxplugin/Contents/Resources" ] || fail "missing an AAX folder"
[ ! -e "$aax/Quorvex Test.aaxplugin.zip" ] || fail "the nested .zip was left behind"
[ -f "$helper/Quorvex Helper.exe" ] || fail "the helper did not land in its folder"
[ -f "$samples/Loops/Deep/Loop (120 BPM).wav" ] || fail "the sample folder was not unpacked"
[ ! -e "$c/ProgramData/Veltra Sound/Quorvex Test Samples.zip" ] || fail "the nested samples .zip was left behind"
[ -f "$bat" ] || fail "no uninstaller script"

# Both names beyond ASCII came out as meant, whatever form the archive gave them in.
notes="$c/ProgramData/Zov Audio/Quorvex Test/Notes"
grep -q '^Café: a name in code page 437' "$notes/Café.txt" || fail "Café.txt (code page 437 in the archive) is missing or wrong"
grep -q '^Naïve: a name in UTF-8 without its flag' "$notes/Naïve.txt" || fail "Naïve.txt (UTF-8 without its flag) is missing or wrong"
[ "$(ls "$notes" | wc -l)" = 2 ] || { ls "$notes"; fail "files under garbled names beside the two notes"; }

# Only the helper ran.
runs=$(tr -d '\r' < "$c/ProgramData/Zov Audio/Helper runs.txt")
[ "$runs" = 'C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\Quorvex Helper.exe' ] \
    || fail "the programs started were not just the installed helper: $runs"

# The objects that must fail chosen too: each failure named, and nothing changed at all.
installed_files() { find "$c/Program Files" "$c/ProgramData" -type f -print0 | sort -z | xargs -0 sha256sum; installed_places; }
installed_files > "$work/installed.txt"
code=0
w "$exe" --headless '--components=Quorvex Test.vst3,Quorvex Test.aaxplugin,Blocked,Damaged Setup,Oversized,Link' \
    > "$work/bad-run.txt" 2>&1 || code=$?
[ "$code" = 9 ] || { cat "$work/bad-run.txt"; fail "with the bad objects chosen: exit code $code, expected 9"; }
blocked='C:\Program Files\Common Files\VST3\Quorvex Test.vst3'
while IFS= read -r line; do
    log_lines "$work/bad-run.txt" | grep_quiet -xF -- "$line" || { log_lines "$work/bad-run.txt"; fail "the log lacks: $line"; }
done <<LINES
   >> error : Failed to create target folder: $blocked
Not running Damaged Setup: it was not installed.
   >> error : The installer's data for Setup\Damaged Setup.exe is damaged (size or checksum mismatch)
   >> error : The installer's data for Oversized.dll is damaged (size or checksum mismatch)
   >> error : The entry Link.dll is a link or a special file: only files and folders are installed
Nothing was changed: every file is as it was before the installation.
LINES
! log_lines "$work/bad-run.txt" | grep_quiet -F "Running " || fail "a program was started by a run that changed nothing"
installed_files | diff "$work/installed.txt" - > "$work/changed.txt" || { cat "$work/changed.txt"; fail "a run that failed changed files"; }
[ ! -e "$c/Program Files/Zov Audio" ] || { find "$c/Program Files/Zov Audio"; fail "the failed objects left files or folders"; }
[ -z "$(find "$c/Program Files" "$c/ProgramData" -name '*.zov-*' -o -name '* - journal.txt')" ] || fail "staged files were left"
echo "with the bad objects chosen: exit code 9, each failure named, nothing changed, no setup program started"

# The script: in the OEM code page (437 in this prefix), which Wine's interpreter reads batch
# files in and every Windows console starts with, so no "chcp"; no BOM, every line ended by
# CR LF, paths escaped for the interpreter.
[ "$(head -c 9 "$bat")" = "@echo off" ] || fail "the script does not start with @echo off (BOM?)"
! grep -q chcp "$bat" || fail "the script switches code pages though every name fits the OEM one"
[ "$(tr -cd '\n' < "$bat" | wc -c)" = "$(grep -c "$(printf '\r')\$" "$bat")" ] || fail "a script line does not end in CR LF"
tail -c 11 "$bat" | od -c | grep_quiet 'e   x   i   t       /   b       1  \\r  \\n' || fail "the script does not end with exit /b 1 CR LF"
for line in \
    '    echo Could not remove "C:\Program Files\Common Files\VST3\Quorvex Test.vst3"' \
    '    echo Could not remove "C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100%% Quorvex\Quorvex Test.aaxplugin\Contents\x64\Quorvex Test.aaxplugin"' \
    'if exist "C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100%% Quorvex\Quorvex Test.aaxplugin\Contents\Resources\*" rmdir "C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100%% Quorvex\Quorvex Test.aaxplugin\Contents\Resources" >nul 2>&1' \
    'if exist "C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100%% Quorvex\*" rmdir "C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100%% Quorvex" >nul 2>&1' \
    '    echo Could not remove "C:\ProgramData\Veltra Sound\Quorvex Test Samples\Loops\Deep\Loop (120 BPM).wav"' \
    '"C:\windows\system32\taskkill.exe" /im "Quorvex Helper.exe" /f 2>nul' \
    '    echo Could not remove "C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\Quorvex Helper.exe"' \
    '    echo Could not remove "C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\icon.ico"' \
    '"C:\windows\system32\reg.exe" delete "HKLM\SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\{7D3C5E0A-1B2C-4D5E-8F90-ABCDEF012345}" /f >nul 2>&1' \
    '    echo Could not remove "C:\ProgramData\Zov Audio\Quorvex Test\Notes\Café.txt"' \
    '    echo Could not remove "C:\ProgramData\Zov Audio\Quorvex Test\Notes\Naïve.txt"' \
    '(del /f /q /a "C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\Uninstall Quorvex Test - installed files.txt" & del /f /q /a "C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\Uninstall Quorvex Test.bat" & rmdir "C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper" & rmdir "C:\Program Files\Life Co (x86) & Friends\Quorvex Test" & rmdir "C:\Program Files\Life Co (x86) & Friends" & exit /b 0) >nul 2>&1'; do
    iconv -f CP437 -t UTF-8 "$bat" | tr -d '\r' | grep_quiet -xF "$line" \
        || { iconv -f CP437 -t UTF-8 "$bat" | tr -d '\r' | grep -F "Could not remove"; fail "the script lacks (in code page 437): $line"; }
done
# Nothing shared or made by someone else is in it: no shared plug-in folder, no recursive removal.
! iconv -f CP437 -t UTF-8 "$bat" | tr -d '\r' | grep_quiet -F 'rmdir "C:\Program Files\Common Files\VST3"' || fail "the script removes the shared VST3 folder"
! grep -qi 'rmdir /s' "$bat" || fail "the script removes a folder with what is in it"
record="$helper/Uninstall Quorvex Test - installed files.txt"
grep -qxF "$(printf 'folder\tC:\\ProgramData\\Veltra Sound\\Quorvex Test Samples\r')" "$record" || { cat "$record"; fail "the record lacks the sample folder"; }

# The registry entry, value by value.
w reg query "$key" | tr -d '\r' > "$work/reg.txt" || fail "no uninstall entry"
size_kib=$(( ( $(stat -c %s "$vst3") + $(stat -c %s "$aax/Quorvex Test.aaxplugin/Contents/x64/Quorvex Test.aaxplugin") \
               + $(find "$samples" -type f -printf '%s+')0 + $(stat -c %s "$helper/Quorvex Helper.exe") + 1023 ) / 1024 ))
script='C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\Uninstall Quorvex Test.bat'
for value in \
    "DisplayName    REG_SZ    Quorvex Test" \
    "DisplayVersion    REG_SZ    2.0.1" \
    "HelpLink    REG_SZ    https://zov.example/quorvex-test" \
    'InstallLocation    REG_SZ    C:\Program Files\Common Files\VST3' \
    'ExtraPath0    REG_SZ    C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100% Quorvex\Quorvex Test.aaxplugin' \
    'ExtraPath1    REG_SZ    C:\ProgramData\Veltra Sound\Quorvex Test Samples' \
    'ExtraPath2    REG_SZ    C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\Quorvex Helper.exe' \
    "Publisher    REG_SZ    Veltra Sound" \
    "EstimatedSize    REG_DWORD    $(printf '0x%x' "$size_kib")" \
    "UninstallString    REG_SZ    \"C:\\windows\\system32\\cmd.exe\" /D /C \"\"$script\"\"" \
    "QuietUninstallString    REG_SZ    \"C:\\windows\\system32\\cmd.exe\" /D /C \"\"$script\" --headless\"" \
    "URLInfoAbout    REG_SZ    https://zov.example/quorvex-test" \
    "URLUpdateInfo    REG_SZ    https://zov.example/quorvex-test" \
    'DisplayIcon    REG_SZ    C:\Program Files\Life Co (x86) & Friends\Quorvex Test\Helper\icon.ico' \
    "NoModify    REG_DWORD    0x1" \
    "NoRepair    REG_DWORD    0x1" \
    "VersionMajor    REG_DWORD    0x2" \
    "VersionMinor    REG_DWORD    0x0"; do
    grep -qxF "    $value" "$work/reg.txt" || { cat "$work/reg.txt"; fail "registry value missing or different: $value"; }
done
# The day of the installation (either side of a midnight that fell during the run).
grep -qxF "    InstallDate    REG_SZ    $install_day" "$work/reg.txt" || grep_quiet -xF "    InstallDate    REG_SZ    $(date +%Y%m%d)" "$work/reg.txt" \
    || { cat "$work/reg.txt"; fail "no InstallDate of today"; }
! grep -q ExtraPath5 "$work/reg.txt" || fail "an object that failed has an ExtraPath value"
# The values named beyond ASCII, as the registry holds them (UTF-16).
w reg export "$key" "C:\\entry.reg" /y > /dev/null 2>&1 || fail "cannot export the uninstall entry"
iconv -f UTF-16 -t UTF-8 "$c/entry.reg" | tr -d '\r' > "$work/entry.txt" || fail "the exported entry is not UTF-16"
for value in \
    '"ExtraPath3"="C:\\ProgramData\\Zov Audio\\Quorvex Test\\Notes\\Café.txt"' \
    '"ExtraPath4"="C:\\ProgramData\\Zov Audio\\Quorvex Test\\Notes\\Naïve.txt"'; do
    grep -qxF "$value" "$work/entry.txt" || { cat "$work/entry.txt"; fail "registry value missing or garbled: $value"; }
done
cmp -s "$helper/icon.ico" "$fixture/artwork/registry.ico" || fail "icon.ico is not the maker's registry icon"
[ ! -e "$c/Program Files/Common Files/VST3/icon.ico" ] || fail "icon.ico went to the shared VST3 folder"

# The user's own files in the product's folders, after the installation.
user_files=("$c/Program Files/Life Co (x86) & Friends/Quorvex Test/My Preset.qvx" "$samples/Loops/My Loop.wav")
for file in "${user_files[@]}"; do echo "the user's" > "$file"; done

# The quiet uninstall string as the list of installed programs runs it (CreateProcess on the
# value as stored), with input that never ends: a pause would wait for ever. It is started from
# the user's Downloads, where a program of the user planted a cmd.exe that must never run. First
# with the plug-in held open, as a DAW holds it.
key_path=${key#HKLM\\}
downloads="$c/users/$(whoami)/Downloads"
[ ! -L "$downloads" ] || rm "$downloads"   # the prefix links it to the Unix home
mkdir -p "$downloads"
x86_64-w64-mingw32-gcc -O2 -municode -o "$downloads/cmd.exe" "$1/tests/fixtures/test-installer/planted_program.c"
uninstall() {
    local code=0
    (cd "$downloads" && exec timeout 120 wine "$tools/run_uninstall_entry.exe" "$key_path" QuietUninstallString) < "$work/input" > "$1" 2>&1 || code=$?
    echo "$code"
}
mkfifo "$work/input"
sleep 600 > "$work/input" &
input_holder=$!
touch "$c/release"
wine "$tools/hold_file.exe" 'C:\Program Files\Common Files\VST3\Quorvex Test.vst3' 'C:\ready' 'C:\release' &
holder=$!
for _ in $(seq 600); do [ -e "$c/ready" ] && break; sleep 0.1; done
[ -e "$c/ready" ] || fail "the plug-in could not be held open"
code=$(uninstall "$work/uninstall-held.txt")
rm -f "$c/release"; wait "$holder" || true
[ "$code" != 0 ] || { cat "$work/uninstall-held.txt"; fail "the uninstall ended with 0 though the plug-in was held open"; }
tr -d '\r' < "$work/uninstall-held.txt" | grep_quiet -F 'Could not remove "C:\Program Files\Common Files\VST3\Quorvex Test.vst3"' \
    || { cat "$work/uninstall-held.txt"; fail "the uninstall did not name the file in use"; }
w reg query "$key" > /dev/null 2>&1 || fail "the entry went though the uninstall was not complete"
[ -f "$bat" ] || fail "the script went though the uninstall was not complete"

code=$(uninstall "$work/uninstall.txt")
kill "$input_holder" 2>/dev/null || true
[ ! -e "$downloads/cmd.exe.ran" ] || fail "the uninstall entry started the planted cmd.exe: $(cat "$downloads/cmd.exe.ran")"
[ "$code" = 0 ] || { cat "$work/uninstall.txt"; fail "the quiet uninstall did not run to its end by itself (exit $code)"; }
! grep -qi "press any key" "$work/uninstall.txt" || fail "the quiet uninstall paused"
if w reg query "$key" > /dev/null 2>&1; then fail "the script did not remove the uninstall entry"; fi

# Left: what was there before, the user's files with their folders, and what the setup program
# wrote itself. Nothing else the installation put there, and nothing of the other vendors gone.
{ cat "$work/before-install.txt"
  for file in "${user_files[@]}"; do
      while [ "$file" != "$c" ]; do echo "$file"; file=$(dirname "$file"); done
  done
  echo "$c/ProgramData/Zov Audio"; echo "$c/ProgramData/Zov Audio/Helper runs.txt"
  # Wine's interpreter holds the running script open until it ends, so the folder that held it
  # stays, empty (Windows' reads it line by line and lets it go, and the script removes it).
  echo "$helper"; } | grep -v "^$c\$" | sort -u > "$work/expected-after.txt"
installed_places > "$work/after-uninstall.txt"
diff "$work/expected-after.txt" "$work/after-uninstall.txt" > "$work/left.txt" \
    || { cat "$work/uninstall.txt"; cat "$work/left.txt"; fail "the uninstall left or removed the wrong things (< missing, > left over)"; }
[ -z "$(ls -A "$helper")" ] || fail "the uninstaller's folder is not empty"
echo "quiet uninstall: refused to finish while the plug-in was in use; then removed exactly what was installed and the entry"

echo "headless install: exit code 0, setup program run, script and registry entry as expected"

# An unattended install with choices: the VST3 alone of the two optional plug-ins, in a folder
# of its own; the hidden objects as always. The log file gets the lines of standard output.
code=0
w "$exe" --headless '--components=Quorvex Test.vst3' '--dir:Quorvex Test.vst3=C:\Studio VST3' '--log=C:\install.log' \
    > "$work/choices.txt" 2> "$work/choices-err.txt" || code=$?
[ "$code" = 0 ] || { cat "$work/choices.txt" "$work/choices-err.txt"; fail "install with choices: exit code $code, expected 0"; }
[ -f "$c/Studio VST3/Quorvex Test.vst3" ] || fail "--dir did not move the VST3"
[ ! -f "$vst3" ] || fail "the VST3 went to its default folder as well"
[ ! -e "$aax" ] || fail "--components did not leave out the AAX plug-in"
[ -f "$helper/Quorvex Helper.exe" ] || fail "the hidden helper was not installed"
log_lines "$work/choices.txt" | grep_quiet -xF 'Installing Quorvex Test.vst3...' || fail "no VST3 line in the log"
! log_lines "$work/choices.txt" | grep_quiet -F 'aaxplugin' || fail "the AAX plug-in appears in the log"
[ -f "$c/install.log" ] || fail "--log wrote no file"
tr -d '\r' < "$work/choices.txt" | awk '/<\/Manifest>/ { n = NR } { line[NR] = $0 } END { for (i = n + 1; i <= NR; i++) print line[i] }' \
    | sed '/./,$!d' > "$work/stdout-lines.txt"
tr -d '\r' < "$c/install.log" > "$work/log-lines.txt"
cmp -s "$work/stdout-lines.txt" "$work/log-lines.txt" \
    || { diff "$work/stdout-lines.txt" "$work/log-lines.txt"; fail "the log file differs from the lines on standard output"; }
w reg query "$key" | tr -d '\r' | grep_quiet -xF '    InstallLocation    REG_SZ    C:\Studio VST3' || fail "the entry does not point at the chosen folder"
echo "install with choices: only the VST3, in the chosen folder; the log file equals standard output's lines"

# Links at the run's own names, each to a file elsewhere: the temporary names beside a file it
# replaces, then the journal, then the record, the script and the icon. Each run is refused or
# fails where it meets one; nothing is written through a link, nor removed behind it.
studio="$c/Studio VST3/Quorvex Test.vst3"
icon=$(w reg query "$key" /v DisplayIcon | tr -d '\r' | sed -n 's/^ *DisplayIcon *REG_SZ *//p')
[ -n "$icon" ] || fail "the entry names no icon"
icon="$c/$(printf '%s' "${icon#C:\\}" | tr '\\' /)"
mkdir -p "$work/elsewhere"
for round in "$studio.zov-new|$studio.zov-old" "$helper/Uninstall Quorvex Test - journal.txt" "$record|$bat|$icon"; do
    IFS='|' read -r -a names <<< "$round"
    for i in "${!names[@]}"; do
        printf 'not the installer'"'"'s %s' "$i" > "$work/elsewhere/$i"
        rm -f "${names[$i]}"
        ln -s "$work/elsewhere/$i" "${names[$i]}"
    done
    code=0
    w "$exe" --headless '--components=Quorvex Test.vst3' '--dir:Quorvex Test.vst3=C:\Studio VST3' > "$work/links.txt" 2>&1 || code=$?
    [ "$code" != 0 ] || { cat "$work/links.txt"; fail "links at ${names[*]#"$c/"}: the run ended with 0"; }
    for i in "${!names[@]}"; do
        [ -L "${names[$i]}" ] || fail "the link at ${names[$i]#"$c/"} was replaced or removed"
        [ "$(cat "$work/elsewhere/$i")" = "not the installer's $i" ] || fail "the file behind ${names[$i]#"$c/"} was changed"
        rm -f "${names[$i]}"
    done
done
echo "links at the run's temporary names, its journal, record, script and icon: the files they point to stay whole"

echo "test installer under Wine: identity, signatures, window, bad arguments, headless installs as expected"
