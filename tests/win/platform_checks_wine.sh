#!/usr/bin/env bash
# Runs the Windows platform checks under Wine in a fresh prefix, from C:\users\José Test\ so that
# the program's own path goes beyond ASCII and holds a space.
# usage: platform_checks_wine.sh CHECKS_EXE
set -euo pipefail
. "$(dirname "$0")/../lib/wine.sh"
checks="$1"

# Wine reads Unix file names and the command line in the locale's character set.
export LC_ALL=C.UTF-8

fresh_wine
here="$work/wine/drive_c/users/José Test"
mkdir -p "$here"
cp "$checks" "$here/platform checks.exe"

# Programs that hold a file as others do: a host with a plug-in loaded, one with a file open, and
# one with a file mapped into its memory.
fixtures="$(dirname "$0")/../fixtures/test-installer"
x86_64-w64-mingw32-gcc -O2 -municode -o "$here/daw_standin.exe" "$fixtures/daw_standin.c"
x86_64-w64-mingw32-gcc -O2 -municode -o "$here/hold_file.exe" "$fixtures/hold_file.c"
x86_64-w64-mingw32-gcc -O2 -municode -o "$here/map_file.exe" "$fixtures/map_file.c"
x86_64-w64-mingw32-gcc -O2 -shared -o "$here/plugin.dll" "$fixtures/plugin_stub.c"

# An explorer.exe planted beside the checks, as in Downloads beside an installer; the check of
# "Open folder" plants a copy in the folder it makes its current one. It must start neither.
x86_64-w64-mingw32-gcc -O2 -municode -o "$here/explorer.exe" "$fixtures/planted_program.c"

# Links a program of the user could plant, for the checks of the installer's own files and of
# destinations, and the files elsewhere they point to.
links="$here/links"
outside="$work/outside"
mkdir -p "$links/roaming/Zov Audio/App" "$links/dest/Plain" "$outside/folder/App"
printf 'not the installer'"'"'s' > "$outside/target.txt"
printf 'ours' > "$links/roaming/Zov Audio/App/plain.properties"
ln -s "$outside/target.txt" "$links/roaming/Zov Audio/App/linked.properties"
ln -s "$outside/folder" "$links/roaming/Linked Company"
ln -s "$outside/folder" "$links/dest/Sub"
ln -s "$outside/target.txt" "$links/dest/linked.vst3"

code=0
wine 'C:\users\José Test\platform checks.exe' > "$work/out.txt" 2> "$work/err.txt" || code=$?
wineserver -w
cat "$work/out.txt"
if [ "$code" != 0 ]; then
    grep -v 'wine32 is missing\|multiarch\|dpkg --add-architecture\|apt-get install wine32' "$work/err.txt" || true
    fail "the platform checks exited with $code"
fi
for planted in "$here/explorer.exe" "$here/Current Folder/explorer.exe"; do
    [ ! -e "$planted.ran" ] || fail "the planted $planted ran: $(cat "$planted.ran")"
done
[ "$(cat "$outside/target.txt")" = "not the installer's" ] || fail "the file behind a link was changed"
[ -L "$links/roaming/Zov Audio/App/linked.properties" ] || fail "the link at a file was replaced or deleted"
[ -z "$(ls -A "$outside/folder/App")" ] || fail "something was written through a linked folder"

# The checks asked for this file's deletion at the next restart; a restart of the prefix does it.
pending="$here/restart/Quorvex é old.dll"
[ -f "$pending" ] || fail "the file to delete at the next restart went before it"
wineboot -r > /dev/null 2>&1
wineserver -w
[ ! -e "$pending" ] || fail "the restart left the file that was to be deleted then"
echo "Windows platform layer under Wine: special folders, admin, own path with é, shell start with arguments, registry, attributes, crash log, own files and destinations with links, files in use (open, loaded or mapped) and their holders, deletion at the restart, free space, Explorer by its full path beside planted ones, own files and destinations past MAX_PATH, the uninstaller script with a path beyond MAX_PATH and with a file changed since install"
