#!/usr/bin/env bash
# The test product's uninstaller (tests/fixtures/test-installer) in folders whose names the
# command interpreter could take for commands, under Wine in one fresh prefix. For each folder
# of the table: a headless install with the uninstaller's object moved there (--dir), then the
# quiet uninstall string read from the registry and started with CreateProcess, as the list of
# installed programs starts it: it ends with 0, runs nothing the name spells, removes the folder
# and the entry. Folders the uninstaller must not live in are refused before anything is
# installed. Needs the test installer that install.test_installer_builds builds.
# usage: uninstall_folders_wine.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export LC_ALL=C.UTF-8
. "$here/../lib/wine.sh"
. "$here/../lib/product.sh"

exe=$(cat "$2/installer-path.txt")
[ -f "$exe" ] || fail "no test installer at $exe (install.test_installer_builds builds it)"
without_worker_pauses
fresh_wine
c="$work/wine/drive_c"
key=$(uninstall_key "$TEST_UUID")
runner="$work/run_uninstall_entry.exe"
x86_64-w64-mingw32-gcc -O2 -municode -o "$runner" "$1/tests/fixtures/test-installer/run_uninstall_entry.c"

install_with_helper_in() {
    local code=0
    wine "$exe" --headless '--components=' "--dir:Quorvex Helper=$1" > "$work/install.txt" 2>&1 || code=$?
    echo "$code"
}

# Spaces, ( ) & ^ @ ' % ! ; , = and letters beyond ASCII; names that spell commands, for the
# interpreter and for PowerShell.
while IFS= read -r folder; do
    unix="$c/${folder#C:\\}"
    unix=${unix//\\//}
    code=$(install_with_helper_in "$folder")
    [ -f "$unix/Helper/Uninstall Quorvex Test.bat" ] || { cat "$work/install.txt"; fail "$folder: no uninstaller script (exit code $code)"; }
    code=0
    timeout 120 wine "$runner" "${key#HKLM\\}" QuietUninstallString < /dev/null > "$work/uninstall.txt" 2>&1 || code=$?
    [ "$code" = 0 ] || { cat "$work/uninstall.txt"; fail "$folder: the quiet uninstall ended with $code"; }
    # Wine's interpreter holds the running script open until it ends: the folders that held it
    # stay, empty. Nothing else may.
    left=$(find "$unix" -mindepth 1 ! -path "$unix/Helper" 2>/dev/null || true)
    [ -z "$left" ] && [ -z "$(ls -A "$unix/Helper" 2>/dev/null)" ] \
        || { find "$unix"; cat "$work/uninstall.txt"; fail "$folder: the uninstall left files in its folder"; }
    if wine reg query "$key" > /dev/null 2>&1; then fail "$folder: the entry stayed"; fi
    # Without the plug-in, the main folder is the samples' placeholder folder: resolved, made,
    # recorded and removed like any other.
    [ ! -e "$c/__commonAppDataDir__" ] && [ ! -e "$c/ProgramData/Veltra Sound" ] || fail "$folder: the main folder stayed or was taken literally"
    ran=$(find "$c" "$work" "$PWD" -maxdepth 3 -iname 'PWNED*' | head -1)
    [ -z "$ran" ] || fail "$folder: the name ran a command: $ran"
done <<'FOLDERS'
C:\Program Files (x86)\Life Co & Friends
C:\Program Files\Apps & mkdir PWNED1 & rem x
C:\Program Files\A ^ B @ C' D) & mkdir PWNED2 & (rem
C:\Program Files\100% Sure! ; Go, =x !PATH!
C:\Program Files\Q'; New-Item PWNED3; '
C:\Program Files\Ünïcödé Café
FOLDERS
echo "uninstaller folders named like commands: each uninstalled through CreateProcess, none ran anything"

# Refused before anything is written, as bad arguments (exit code 2): a folder other products
# share, a drive root, folders users can change (also through a short name or a link that leads
# there from Program Files), a name the interpreter would expand.
mkdir -p "$c/ProgramData/Veltra Link"
ln -s "$c/ProgramData/Veltra Link" "$c/Program Files/Veltra Link"
while IFS='|' read -r folder reason; do
    code=$(install_with_helper_in "$folder")
    [ "$code" = 2 ] || { cat "$work/install.txt"; fail "$folder: exit code $code, expected 2 (a bad argument)"; }
    tr -d '\r' < "$work/install.txt" | grep_quiet -F "Nothing was installed: the uninstaller's folder" \
        || { cat "$work/install.txt"; fail "$folder: no reason given"; }
    tr -d '\r' < "$work/install.txt" | grep_quiet -F "$reason" || { cat "$work/install.txt"; fail "$folder: the reason lacks: $reason"; }
    [ ! -e "$c/$VST3_FOLDER/Quorvex Test.vst3" ] && [ ! -e "$c/ProgramData/Veltra Sound" ] \
        || fail "$folder: something was installed"
    if wine reg query "$key" > /dev/null 2>&1; then fail "$folder: an entry was written"; fi
done <<'REFUSED'
C:\Program Files\Common Files\VST3|is shared with other products
C:\|is a drive root
C:\Users\Public\Quorvex|can be changed by users
C:\Program Files\Tools %PATH% x|holds a %NAME% pair
C:\ProgramData\Veltra Sound\Quorvex|is not below C:/Program Files
C:\Documents and Settings\Public\Quorvex|is not below C:/Program Files
C:\PROGRA~1\Veltra Sound\Quorvex|is not below C:/Program Files
C:\Program Files\Veltra Link\Quorvex|is not below C:/Program Files
REFUSED
echo "uninstaller folders refused with exit code 2: shared VST3 folder, drive root, users' folders, ProgramData, a short name, a link out of Program Files, %NAME% pair; nothing installed"

# The Windows folder (its Temp too) is no install folder at all: a bad argument, nothing read or written.
code=$(install_with_helper_in 'C:\Windows\Temp\Quorvex')
[ "$code" = 2 ] || { cat "$work/install.txt"; fail "C:\Windows\Temp\Quorvex: exit code $code, expected 2"; }
tr -d '\r' < "$work/install.txt" | grep_quiet -F "lies in the Windows folder" || { cat "$work/install.txt"; fail "the Windows folder is not named"; }
[ ! -e "$c/windows/temp/Quorvex" ] && [ ! -e "$c/$VST3_FOLDER/Quorvex Test.vst3" ] || fail "C:\Windows\Temp\Quorvex: something was installed"
echo "an uninstaller folder in the Windows folder's Temp: a bad argument (exit 2), nothing installed"
