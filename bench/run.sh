#!/usr/bin/env bash
# Times the installer's payload joining + extraction (with the nested unpacking) against unzip and
# bsdtar extracting the same payload ZIP and its nested ZIP into the same kind of folder, in
# alternating rounds; prints each tool's median, the median ratio, and the peak resident memory
# of one installer round next to the payload size.
# usage: bench/run.sh [ROUNDS]   (default 7; builds into build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
build=build/bench

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOV_BUILD_TESTS=OFF -DZOV_BUILD_BENCH=ON > /dev/null
cmake --build "$build" --target zov_payload_bench -j"$(nproc)" > /dev/null
bench="$build/bench/zov_payload_bench"
payload="$build/payload/Payload.zip"
[ -f "$payload" ] || { echo "no payload at $payload"; exit 1; }

work=$(mktemp -d /tmp/zov-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
nested="Quorvex Light.aaxplugin.zip"

now() { date +%s%N; }
ms() { echo "scale=1; ($2 - $1) / 1000000" | bc; }

# Like the installer: both top-level entries into one folder, then the nested ZIP beside itself.
# unzip warns about the nested ZIP's backslash names (exit code 1) and makes folders of them.
run_unzip() {
    rm -rf "$1"; mkdir -p "$1"; sync
    local t0; t0=$(now)
    unzip -qq -o "$payload" -d "$1"
    unzip -qq -o "$1/$nested" -d "$1" 2> /dev/null || [ $? = 1 ]
    rm -f "$1/$nested"
    ms "$t0" "$(now)"
}

run_bsdtar() {
    rm -rf "$1"; mkdir -p "$1"; sync
    local t0; t0=$(now)
    bsdtar -xf "$payload" -C "$1"
    bsdtar -xf "$1/$nested" -C "$1"
    rm -f "$1/$nested"
    ms "$t0" "$(now)"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/installer.txt"; : > "$work/unzip.txt"; : > "$work/bsdtar.txt"
"$bench" 1 "$work/warm" > /dev/null   # first touch of the page cache, not counted
for ((i = 1; i <= rounds; i++)); do
    "$bench" 1 "$work/installer" >> "$work/installer.txt"
    run_unzip "$work/unzip" >> "$work/unzip.txt"
    run_bsdtar "$work/bsdtar" >> "$work/bsdtar.txt"
done

installer=$(median < "$work/installer.txt")
unzip_ms=$(median < "$work/unzip.txt")
bsdtar_ms=$(median < "$work/bsdtar.txt")
rss_kib=$(/usr/bin/time -v "$bench" 1 "$work/rss" 2>&1 > /dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }')
payload_bytes=$(stat -c %s "$payload")

echo "payload: $payload_bytes bytes ($(unzip -Z1 "$payload" | wc -l) entries), $rounds rounds, $(nproc) cores"
echo "installer (assemblePayload + extractEntry), ms: $(tr '\n' ' ' < "$work/installer.txt")"
echo "unzip, ms:                                     $(tr '\n' ' ' < "$work/unzip.txt")"
echo "bsdtar, ms:                                    $(tr '\n' ' ' < "$work/bsdtar.txt")"
echo "median: installer $installer ms, unzip $unzip_ms ms, bsdtar $bsdtar_ms ms"
echo "median ratio: installer / unzip = $(echo "scale=2; $installer / $unzip_ms" | bc), installer / bsdtar = $(echo "scale=2; $installer / $bsdtar_ms" | bc)"
echo "peak resident memory of one installer round: $((rss_kib / 1024)) MiB ($rss_kib KiB); payload $((payload_bytes / 1048576)) MiB + 32 MiB = $(( payload_bytes / 1048576 + 32 )) MiB"
