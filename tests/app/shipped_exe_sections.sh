#!/usr/bin/env bash
# What users download carries no debug information: the Windows executable has no .debug_*
# section, names its debug file (beside it, <name>.debug) in .gnu_debuglink with that file's
# CRC-32 as debuggers check it, and that file holds the debug sections and the symbols that name
# a crash log's frames. The sections still start on page boundaries in the file.
# usage: shipped_exe_sections.sh EXE
set -euo pipefail
. "$(dirname "$0")/../lib/checks.sh"
exe="$1"
debug="${exe%.exe}.debug"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Whole outputs into files: grep -q ends a pipe early, which pipefail would take for a failure.
x86_64-w64-mingw32-objdump -h "$exe" > "$work/sections.txt"
x86_64-w64-mingw32-objdump -p "$exe" > "$work/headers.txt"
! grep -E '^ +[0-9]+ \.debug_' "$work/sections.txt" || fail "the executable carries debug sections (above)"
grep -qE '^ +[0-9]+ \.gnu_debuglink ' "$work/sections.txt" || fail "the executable names no debug file"
grep -qE '^FileAlignment[[:space:]]+0*1000$' "$work/headers.txt" || fail "the file alignment is no longer a page"

[ -f "$debug" ] || fail "no debug file beside the executable: $debug"
x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$work/link" "$exe" "$work/copy.exe"
python3 - "$work/link" "$debug" <<'PY' || fail "the executable's .gnu_debuglink does not match $debug"
import os, struct, sys, zlib
link = open(sys.argv[1], "rb").read()
name = link[:link.index(b"\0")].decode()
crc, = struct.unpack("<I", link[-4:])
ok = name == os.path.basename(sys.argv[2]) and crc == zlib.crc32(open(sys.argv[2], "rb").read())
sys.exit(0 if ok else 1)
PY
x86_64-w64-mingw32-objdump -h "$debug" > "$work/debug-sections.txt"
grep -qE '^ +[0-9]+ \.debug_info ' "$work/debug-sections.txt" || fail "the debug file holds no .debug_info"
x86_64-w64-mingw32-nm -C "$debug" > "$work/symbols.txt"
grep -q ' ZovAudio::installCrashLog()$' "$work/symbols.txt" || fail "the debug file names no function of the installer"
echo "shipped executable: no debug sections, its debug file $(basename "$debug") linked beside it"
