#!/usr/bin/env bash
# Times the installer's engine (payload join + extraction with the nested unpacking, the worker's
# own functions without its pauses) against unzip and bsdtar extracting the same payload and its
# nested ZIPs into the same kind of folder, and against the physical limit (inflate + CRC-32 +
# write of the same data), all as whole processes from the same clock, in alternating rounds; and
# the same engine built for Windows under Wine. Prints every round with its ratios, the medians,
# the engine's own join and engine times, and each contender's peak anonymous memory.
# usage: bench/run.sh [ROUNDS] [PAYLOAD...]   (default 5 rounds; payloads: sample big library)
# Builds its targets in the preset trees build/linux and build/windows (-DZOV_BUILD_BENCH=ON; they
# are built only by name); payloads, binaries and a Wine prefix go to build/bench. Without the
# MinGW dependencies (tools/build-win-deps.sh) or Wine, the Wine column stays empty. With them it
# also prints the installer's own size (bench/own_size.sh) and its window's start under Wine
# (bench/window_start.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-5}
shift || true
payloads=("$@")
[ ${#payloads[@]} -gt 0 ] || payloads=(sample big library)
out=$root/build/bench
jobs=${BENCH_JOBS:-2}
mkdir -p "$out/payloads" "$out/bin"
. tests/lib/wine.sh

# --- payloads -----------------------------------------------------------------------------------
for name in "${payloads[@]}"; do
    zip="$out/payloads/$name.zip"
    if [ "$name" = sample ]; then
        [ "$zip" -nt tools/make_sample_payload.py ] || python3 tools/make_sample_payload.py "$zip"
    else
        [ "$zip" -nt bench/make_scale_payload.py ] || python3 bench/make_scale_payload.py "$name" "$zip"
    fi
done

# --- builds: the preset trees, with the bench's targets (built only by name) ---------------------
with_wine=0
command -v wine > /dev/null && [ -d build/deps/mingw64/lib ] && with_wine=1
list=""
targets=()
for name in "${payloads[@]}"; do
    list+="${list:+;}$name=$out/payloads/$name.zip"
    targets+=("zov_payload_bench_$name")
done

build_bench() {   # PRESET TARGET...
    local preset=$1
    shift
    cmake --preset "$preset" -DZOV_BUILD_BENCH=ON -DZOV_BENCH_PAYLOADS="$list" > /dev/null
    cmake --build --preset "$preset" --target "$@" -j"$jobs" > "$out/build-$preset.log" ||
        { tail -30 "$out/build-$preset.log"; exit 1; }
}

build_bench linux "${targets[@]}" zov_extract_limit
cp build/linux/bench/zov_extract_limit "$out/bin/limit"
for name in "${payloads[@]}"; do cp "build/linux/bench/zov_payload_bench_$name" "$out/bin/engine-$name"; done

if [ $with_wine = 1 ]; then
    build_bench windows "${targets[@]}" QuorvexInstaller
    for name in "${payloads[@]}"; do cp "build/windows/bench/zov_payload_bench_$name.exe" "$out/bin/engine-$name.exe"; done
    # The shipped executable: its own size, and how soon its window shows under Wine (on a virtual
    # screen of its own, before the bench's prefix starts).
    read -r own_bytes resource_bytes <<< "$(bench/own_size.sh build/windows)"
    window_ms=$(bench/window_start.sh "$(cat build/windows/installer-path.txt)" 5)
fi

work=$(mktemp -d /tmp/zov-bench.XXXXXX)
cleanup() {
    [ $with_wine = 0 ] || stop_wine
    rm -rf "$work"
}
trap cleanup EXIT

if [ $with_wine = 1 ]; then
    # One prefix for every run, kept between runs; a persistent server: each run starts warm, as
    # a second start of a program does on Windows.
    unset DISPLAY
    if [ -f "$out/wine-prefix/system.reg" ]; then export WINEPREFIX="$out/wine-prefix"; else make_wine_prefix "$out/wine-prefix"; fi
    wineserver -k 2> /dev/null || true   # a server left running by hand would refuse a second
    wineserver -p
fi

# --- the contenders: each extracts payload $1 into the empty folder $2 ------------------------------
# Like the installer: every top-level entry into the folder, then each nested ZIP beside itself,
# which then goes. unzip warns about the nested ZIPs' backslash names (exit code 1) and makes
# folders of them, as the installer does.
nested_of() { unzip -Z1 "$out/payloads/$1.zip" | grep '\.zip$' || true; }

run_engine() { "$out/bin/engine-$1" "$2"; }
run_inplace() { "$out/bin/engine-$1" "$2" --in-place; }
run_wine() { wine "$out/bin/engine-$1.exe" "Z:$2"; }
run_limit() { "$out/bin/limit" "$out/payloads/$1.zip" "$2" > /dev/null; }
run_unzip() {
    unzip -qq -o "$out/payloads/$1.zip" -d "$2"
    while IFS= read -r nested; do
        [ -n "$nested" ] || continue
        unzip -qq -o "$2/$nested" -d "$2" 2> /dev/null || [ $? = 1 ]
        rm -f "$2/$nested"
    done <<< "$(nested_of "$1")"
}
run_bsdtar() {
    bsdtar -xf "$out/payloads/$1.zip" -C "$2"
    while IFS= read -r nested; do
        [ -n "$nested" ] || continue
        bsdtar -xf "$2/$nested" -C "$2"
        rm -f "$2/$nested"
    done <<< "$(nested_of "$1")"
}

contenders=(engine inplace unzip bsdtar limit)
[ $with_wine = 1 ] && contenders+=(wine)

now() { date +%s%N; }

# Times one whole run from an empty folder with nothing dirty left in the page cache; the engine's
# own line ("join MS engine MS") goes to $work/inside-$contender-$payload.txt.
time_one() {
    local contender=$1 name=$2 target="$work/target-$1"
    rm -rf "$target"; mkdir -p "$target"; sync
    local t0 t1
    t0=$(now)
    "run_$contender" "$name" "$target" > "$work/stdout.txt"
    t1=$(now)
    [ "$contender" = engine ] || [ "$contender" = inplace ] || [ "$contender" = wine ] && cat "$work/stdout.txt" >> "$work/inside-$contender-$name.txt"
    echo "scale=1; ($t1 - $t0) / 1000000" | bc
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { echo "scale=2; $1 / $2" | bc | sed 's/^\./0./'; }
column() { awk -v c="$1" '{ print $c }' "$2"; }

echo "$(date -u +%F), $(nproc) cores (shared with other work: timings are noisy, ratios are per round), $rounds rounds"
if [ $with_wine = 1 ]; then
    echo "installer's own size (stripped, payload excluded): $own_bytes bytes, of which $resource_bytes embedded" \
        "resources (fonts, licence, artwork, manifest); its window shows under Wine after $window_ms ms (median of 5 starts)"
fi
for name in "${payloads[@]}"; do
    zip="$out/payloads/$name.zip"
    bytes=$(stat -c %s "$zip")
    echo
    echo "== $name: $bytes bytes, $(unzip -Z1 "$zip" | wc -l) top-level entries, $(( $(unzip -Z1 "$zip" | grep -c '\.zip$') )) nested ZIP(s)"

    for c in "${contenders[@]}"; do   # warm the page cache
        mkdir -p "$work/warm-$c"; "run_$c" "$name" "$work/warm-$c" > /dev/null; rm -rf "$work/warm-$c"
    done
    : > "$work/rounds.txt"
    for ((r = 0; r < rounds; r++)); do
        declare -A ms=()
        # Alternate the order from round to round, so that no contender always follows the same one.
        for ((k = 0; k < ${#contenders[@]}; k++)); do
            c=${contenders[$(( (k + r) % ${#contenders[@]} ))]}
            ms[$c]=$(time_one "$c" "$name")
        done
        echo "${ms[engine]} ${ms[unzip]} ${ms[bsdtar]} ${ms[limit]} ${ms[wine]:--} ${ms[inplace]}" >> "$work/rounds.txt"
    done

    printf "%-6s %10s %10s %10s %10s %10s %10s | %9s %9s %9s %9s %9s\n" round engine in-place unzip bsdtar limit "exe(Wine)" \
        "eng/inpl" "eng/bsd" "eng/unzip" "eng/limit" "Wine/eng"
    r=0
    while read -r e u b l w i; do
        r=$((r + 1))
        printf "%-6s %10s %10s %10s %10s %10s %10s | %9s %9s %9s %9s %9s\n" "$r" "$e" "$i" "$u" "$b" "$l" "$w" \
            "$(ratio "$e" "$i")" "$(ratio "$e" "$b")" "$(ratio "$e" "$u")" "$(ratio "$e" "$l")" "$( [ "$w" = - ] && echo - || ratio "$w" "$e")"
        echo "$(ratio "$e" "$b") $(ratio "$e" "$u") $(ratio "$e" "$l") $( [ "$w" = - ] && echo - || ratio "$w" "$e") $(ratio "$e" "$i")" >> "$work/ratios-$name.txt"
    done < "$work/rounds.txt"
    printf "%-6s %10s %10s %10s %10s %10s %10s | %9s %9s %9s %9s %9s\n" median \
        "$(column 1 "$work/rounds.txt" | median)" "$(column 6 "$work/rounds.txt" | median)" "$(column 2 "$work/rounds.txt" | median)" \
        "$(column 3 "$work/rounds.txt" | median)" "$(column 4 "$work/rounds.txt" | median)" \
        "$( [ $with_wine = 1 ] && column 5 "$work/rounds.txt" | median || echo -)" \
        "$(column 5 "$work/ratios-$name.txt" | median)" \
        "$(column 1 "$work/ratios-$name.txt" | median)" "$(column 2 "$work/ratios-$name.txt" | median)" \
        "$(column 3 "$work/ratios-$name.txt" | median)" "$(column 4 "$work/ratios-$name.txt" | median)"
    echo "whole processes, ms; ratios per round, then their median"

    line="inside the engine, median ms: Linux join $(column 2 "$work/inside-engine-$name.txt" | median)," 
    line+=" join + extraction $(column 4 "$work/inside-engine-$name.txt" | median) (in place $(column 4 "$work/inside-inplace-$name.txt" | median))"
    [ $with_wine = 1 ] && line+="; under Wine join $(column 2 "$work/inside-wine-$name.txt" | median), join + extraction $(column 4 "$work/inside-wine-$name.txt" | median)"
    echo "$line"

    line="peak anonymous memory, MiB (payload $((bytes / 1048576)) + 64 = $((bytes / 1048576 + 64))):"
    for c in "${contenders[@]}"; do
        target="$work/mem-$c"; rm -rf "$target"; mkdir -p "$target"; sync
        kib=$(python3 bench/peak_anon.py bash -c "$(declare -f "run_$c" nested_of run_engine); out='$out'; run_$c '$name' '$target'")
        line+=" $c $((kib / 1024))"
    done
    echo "$line"
    rm -rf "$work"/target-* "$work"/mem-*
done
