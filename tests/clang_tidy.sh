#!/usr/bin/env bash
# The project's own C++ (its sources and its unit tests, also where a unity batch holds them)
# passes the checks of .clang-tidy, with the flags of the build's compile_commands.json; JUCE's
# modules and the generated resource table are left out. Each translation unit on a core of its own.
# usage: clang_tidy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1" build_dir="$2"
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
[ -n "$tidy" ] || { echo "FAIL: clang-tidy is not installed (tools/setup-debian.sh)"; exit 1; }
[ -f "$build_dir/compile_commands.json" ] || { echo "FAIL: no $build_dir/compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS)"; exit 1; }
mapfile -t units < <(python3 - "$source_dir" "$build_dir/compile_commands.json" <<'PY'
import json, os, sys
source = os.path.realpath(sys.argv[1]) + "/"
for entry in json.load(open(sys.argv[2])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if "/Unity/unity_" in path or (path.startswith(source) and "/generated/" not in path):
        print(path)
PY
)
[ ${#units[@]} -gt 0 ] || { echo "FAIL: compile_commands.json names none of the project's sources"; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# --quiet leaves only the findings; a finding is an error (.clang-tidy), so clang-tidy fails. The
# build's flags are g++'s: the warnings clang does not know (JUCE's recommended set names a few) and
# the build's -Werror are the compiler's business, not findings.
status=0
printf '%s\0' "${units[@]}" | xargs -0 -n1 -P"$(nproc)" "$tidy" -p "$build_dir" --quiet \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-error > "$out" 2>&1 || status=$?
if [ "$status" != 0 ]; then
    grep -E -A3 '(warning|error):' "$out" || cat "$out"
    echo "FAIL: clang-tidy found the faults above"
    exit 1
fi
echo "clang-tidy: ${#units[@]} translation units, no finding"
