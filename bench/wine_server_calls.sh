#!/usr/bin/env bash
# Counts the wine-server requests of one run of a payload bench executable, by kind and by thread:
# under Wine each request is a round trip to the server, which is what a Linux process does not
# pay. Run bench/run.sh first (it builds the executables and the warm prefix this uses).
# usage: bench/wine_server_calls.sh PAYLOAD [FILES]
#   PAYLOAD  sample, big or library (build/bench/bin/engine-PAYLOAD.exe)
#   FILES    how many files the payload writes, to print the requests per file
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: bench/wine_server_calls.sh PAYLOAD [FILES]}
files=${2:-0}
out=build/bench
exe=$out/bin/engine-$name.exe
[ -f "$exe" ] && [ -f "$out/wine-prefix/system.reg" ] || { echo "run bench/run.sh first" >&2; exit 1; }

export WINEPREFIX=$PWD/$out/wine-prefix WINEDEBUG=-all
unset DISPLAY
work=$(mktemp -d)
trap 'wineserver -k 2> /dev/null || true; rm -rf "$work"' EXIT

# A server of its own that traces every request; Wine's services start first, so that what is
# counted is the run's own.
wineserver -k 2> /dev/null || true
sleep 0.5
wineserver -f -p -d1 2> "$work/trace" &
sleep 0.5
wine cmd /c exit > /dev/null 2>&1
sleep 2
start=$(wc -l < "$work/trace")
mkdir "$work/target"
wine "$exe" "Z:$work/target" > /dev/null
sleep 0.3
tail -n +"$((start + 1))" "$work/trace" > "$work/run"

python3 - "$work/run" "$files" << 'EOF'
import collections, re, sys
# A request is traced as "TID: name( ... )"; its reply as "TID: name() = ...".
requests = collections.defaultdict(collections.Counter)
for line in open(sys.argv[1], errors="replace"):
    m = re.match(r"^([0-9a-f]+): ([a-z_]+)\( ", line) or re.match(r"^([0-9a-f]+): ([a-z_]+)\(\)$", line.rstrip())
    if m:
        requests[m.group(1)][m.group(2)] += 1
files = int(sys.argv[2])
total = sum(sum(c.values()) for c in requests.values())
print(f"wine-server requests during the run: {total}" + (f" ({total / files:.1f} per file)" if files else ""))
for thread, counts in sorted(requests.items(), key=lambda t: -sum(t[1].values()))[:4]:
    n = sum(counts.values())
    per = f", {n / files:.2f} per file" if files else ""
    print(f"  thread {thread}: {n}{per}: " + ", ".join(f"{k} {v}" for k, v in counts.most_common(8)))
EOF
