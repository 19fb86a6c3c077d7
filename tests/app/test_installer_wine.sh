#!/bin/sh
# The installer built with the test manifest and payload (tests/fixtures/test-installer), run
# headless under Wine in a fresh prefix: a placeholder folder, a nested ZIP in a folder whose
# name holds "%", a setup program run with " /Silent" that prints Windows line ends, an
# uninstaller script with its registry entry, one object that cannot be written, and three whose
# data is bad (a setup program whose checksum does not match, more data than declared, a link),
# and one without an entry in the payload: exit 9, the others still installed, nothing of the bad ones on disk, the damaged setup program
# not started. Then the generated script is run and undoes the installation.
# usage: test_installer_wine.sh SOURCE_DIR BUILD_DIR
set -u
here="$(dirname "$0")"
. "$here/install_checks.sh"
. "$here/../lib/wine.sh"

test_installer_in_fresh_prefix "$1" "$2"

w "$exe" --headless > "$work/out.txt" 2> "$work/err.txt"
code=$?
[ "$code" = 9 ] || { cat "$work/out.txt"; fail "exit code $code, expected 9"; }

blocked='C:\Program Files\Common Files\VST3\Quorvex Test.vst3'
expected="Installing Quorvex Test v2.0.1
Installing Quorvex Test.vst3...
   >> Success!
Installing Quorvex Test.aaxplugin.zip...
   >> Success!
Installing Helper\\Quorvex Helper.exe...
Running Quorvex Helper...
Quorvex Helper: set up with /Silent
Quorvex Helper: 1 argument(s)
Process output: 
   >> Success!
Installing Blocked.dll...
   >> error : Failed to create target folder: $blocked
Installing Setup\\Damaged Setup.exe...
Not running Damaged Setup: it was not installed.
   >> error : The installer's data for Setup\\Damaged Setup.exe is damaged (size or checksum mismatch)
Installing Oversized.dll...
   >> error : The installer's data for Oversized.dll is damaged (size or checksum mismatch)
Installing Link.dll...
   >> error : The entry Link.dll is a link or a special file: only files and folders are installed
Installing Missing.dll...
   >> error : The installer's data holds no entry Missing.dll
Creating registry entries...
Installation finished with errors.
Error installing C:/Program Files/Common Files/VST3/Quorvex Test.vst3.
Make sure the file is not in use and run the installer again.
System message: Failed to create target folder: $blocked
Error installing C:/Program Files/Zov Audio/Damaged.
Make sure the file is not in use and run the installer again.
System message: The installer's data for Setup\\Damaged Setup.exe is damaged (size or checksum mismatch)
Damaged Setup was not run.
Error installing C:/Program Files/Zov Audio/Damaged.
Make sure the file is not in use and run the installer again.
System message: The installer's data for Oversized.dll is damaged (size or checksum mismatch)
Error installing C:/Program Files/Zov Audio/Damaged.
Make sure the file is not in use and run the installer again.
System message: The entry Link.dll is a link or a special file: only files and folders are installed
Error installing C:/Program Files/Zov Audio/Missing.
Make sure the file is not in use and run the installer again.
System message: The installer's data holds no entry Missing.dll
Exiting..."
actual=$(log_lines "$work/out.txt")
[ "$actual" = "$expected" ] || { printf 'log lines were:\n%s\n' "$actual"; fail "log lines differ"; }
# The setup program's lines arrive split at each line-end character: "...\r" then "\n".
tr -d '\r' < "$work/out.txt" | grep -A2 -x 'Quorvex Helper: set up with /Silent' | sed -n 2p | grep -qx '' \
    || fail "the carriage return and the line feed of the setup program's line were not two log lines"

c="$work/wine/drive_c"
vst3="$c/Program Files/Common Files/VST3/Quorvex Test.vst3"
aax="$c/Program Files/Common Files/Avid/Audio/Plug-Ins/100% Quorvex"
helper="$c/ProgramData/Zov Audio/Quorvex Test/Helper"
bat="$helper/Uninstall Quorvex Test.bat"
[ -f "$vst3" ] || fail "missing the VST3 file"
[ -f "$aax/Quorvex Test.aaxplugin/Contents/x64/Quorvex Test.aaxplugin" ] || fail "missing the unpacked AAX binary"
[ -d "$aax/Quorvex Test.aaxplugin/Contents/Resources" ] || fail "missing an AAX folder"
[ ! -e "$aax/Quorvex Test.aaxplugin.zip" ] || fail "the nested .zip was left behind"
[ -f "$helper/Quorvex Helper.exe" ] || fail "the helper did not land in the all-users application data folder"
[ -f "$bat" ] || fail "no uninstaller script"

# The bad entries left nothing behind, not even their folder, and only the good helper ran.
[ ! -e "$c/Program Files/Zov Audio" ] || { find "$c/Program Files/Zov Audio"; fail "the failed objects left files or folders"; }
runs=$(tr -d '\r' < "$c/ProgramData/Zov Audio/Helper runs.txt")
[ "$runs" = 'C:\ProgramData\Zov Audio\Quorvex Test\Helper\Quorvex Helper.exe' ] \
    || fail "the programs started were not just the installed helper: $runs"

# The script: UTF-8 without BOM, every line ended by CR LF, paths escaped for the interpreter.
[ "$(head -c 9 "$bat")" = "@echo off" ] || fail "the script does not start with @echo off (BOM?)"
[ "$(tr -cd '\n' < "$bat" | wc -c)" = "$(grep -c "$(printf '\r')\$" "$bat")" ] || fail "a script line does not end in CR LF"
tail -c 7 "$bat" | od -c | grep -q 'p   a   u   s   e  \\r  \\n' || fail "the script does not end with its pause and CR LF"
for line in \
    'del /f /q "C:\Program Files\Common Files\VST3\Quorvex Test.vst3"' \
    'del /f /q "C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100%% Quorvex\Quorvex Test.aaxplugin.zip"' \
    'taskkill /im "Quorvex Helper.exe" /f 2>nul' \
    'del /f /q "C:\ProgramData\Zov Audio\Quorvex Test\Helper\Quorvex Helper.exe"' \
    'reg delete "HKLM\SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\{7D3C5E0A-1B2C-4D5E-8F90-ABCDEF012345}" /f' \
    'rmdir /s /q "C:\ProgramData\Zov Audio\Quorvex Test\Helper"'; do
    tr -d '\r' < "$bat" | grep -qxF "$line" || fail "the script lacks: $line"
done

# The registry entry, value by value.
key='HKLM\SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\{7D3C5E0A-1B2C-4D5E-8F90-ABCDEF012345}'
w reg query "$key" | tr -d '\r' > "$work/reg.txt" || fail "no uninstall entry"
size_kib=$(( ( $(stat -c %s "$vst3") + $(stat -c %s "$aax/Quorvex Test.aaxplugin/Contents/x64/Quorvex Test.aaxplugin") \
               + $(stat -c %s "$helper/Quorvex Helper.exe") + 1023 ) / 1024 ))
script='C:\ProgramData\Zov Audio\Quorvex Test\Helper\Uninstall Quorvex Test.bat'
for value in \
    "DisplayName    REG_SZ    Quorvex Test" \
    "DisplayVersion    REG_SZ    2.0.1" \
    "HelpLink    REG_SZ    https://zov.example/quorvex-test" \
    'InstallLocation    REG_SZ    C:\Program Files\Common Files\VST3' \
    'ExtraPath0    REG_SZ    C:\Program Files\Common Files\Avid\Audio\Plug-Ins\100% Quorvex\Quorvex Test.aaxplugin.zip' \
    'ExtraPath1    REG_SZ    C:\ProgramData\Zov Audio\Quorvex Test\Helper\Quorvex Helper.exe' \
    "Publisher    REG_SZ    Zov Audio" \
    "EstimatedSize    REG_DWORD    $(printf '0x%x' "$size_kib")" \
    "UninstallString    REG_SZ    cmd.exe /C \"$script\"" \
    "QuietUninstallString    REG_SZ    cmd.exe /C \"$script\" --headless" \
    "URLInfoAbout    REG_SZ    https://zov.example/quorvex-test" \
    "URLUpdateInfo    REG_SZ    https://zov.example/quorvex-test" \
    'DisplayIcon    REG_SZ    C:\Program Files\Common Files\VST3\icon.ico'; do
    grep -qxF "    $value" "$work/reg.txt" || { cat "$work/reg.txt"; fail "registry value missing or different: $value"; }
done
! grep -q ExtraPath2 "$work/reg.txt" || fail "the object that failed has an ExtraPath value"
[ "$(stat -c %s "$c/Program Files/Common Files/VST3/icon.ico")" = "$(stat -c %s "$1/resources/registry.ico")" ] \
    || fail "icon.ico is not the registry icon"

# The quiet uninstall string, as a deployment tool runs it, undoes the installation without
# waiting for input (a pause would wait on the never-ending input for ever); the "%" in a folder
# name reaches del unchanged.
mkfifo "$work/input"
sleep 300 > "$work/input" &
input_holder=$!
timeout 120 env WINEPREFIX="$work/wine" WINEDEBUG=-all wine cmd.exe /C "$script" --headless < "$work/input" > "$work/uninstall.txt" 2>&1
code=$?
kill "$input_holder" 2>/dev/null
[ "$code" = 0 ] || { cat "$work/uninstall.txt"; fail "the quiet uninstall did not run to its end by itself (exit $code)"; }
! grep -qi "press any key" "$work/uninstall.txt" || fail "the quiet uninstall paused"
[ ! -e "$vst3" ] || fail "the script did not delete the VST3 file"
tr -d '\r' < "$work/uninstall.txt" | grep -qF 'Plug-Ins\100% Quorvex\Quorvex Test.aaxplugin.zip' \
    || { cat "$work/uninstall.txt"; fail "the folder name with % did not reach del unchanged"; }
if w reg query "$key" > /dev/null 2>&1; then fail "the script did not remove the uninstall entry"; fi

echo "test installer under Wine: exit code 9 for the blocked object, the others installed, setup program run, script and registry entry as expected"
