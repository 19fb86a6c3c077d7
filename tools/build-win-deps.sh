#!/usr/bin/env bash
# Build static libpng and libjpeg-turbo for 64-bit Windows (MinGW-w64, POSIX threads) from Debian's
# own source packages, and install them into a prefix used by the Windows cross build.
#
# Usage: tools/build-win-deps.sh <prefix-dir> [work-dir]
#
#   <prefix-dir>  where lib/ and include/ are installed (e.g. build/deps/mingw64)
#   [work-dir]    scratch directory for apt state, sources and build trees; default: a temporary
#                 directory that is removed afterwards. A given work-dir is kept and reused.
#
# Needs (installed by the caller): g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake ninja-build
# dpkg-dev. The sources are fetched with `apt-get source` through a private APT configuration whose
# deb-src entries reuse the URIs/suites/components of this machine's own apt sources; the system
# apt state and configuration are left untouched. Nothing here needs root.
set -euo pipefail

log() { printf '[win-deps] %s\n' "$*" >&2; }
die() { printf '[win-deps] ERROR: %s\n' "$*" >&2; exit 1; }

[[ $# -ge 1 && $# -le 2 ]] || die "usage: $0 <prefix-dir> [work-dir]"

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain="$script_dir/../cmake/mingw-w64-x86_64-posix.cmake"
[[ -f $toolchain ]] || die "toolchain file not found: $toolchain"
toolchain=$(cd "$(dirname "$toolchain")" && pwd)/$(basename "$toolchain")

mkdir -p "$1" || die "cannot create prefix dir: $1"
prefix=$(cd "$1" && pwd)

# ---------------------------------------------------------------------------------------------------
# Already done?
have_deps() {
    { [[ -f $prefix/lib/libpng16.a ]] || [[ -f $prefix/lib/libpng.a ]]; } &&
        [[ -f $prefix/lib/libjpeg.a ]] &&
        [[ -f $prefix/include/png.h ]] && [[ -f $prefix/include/pngconf.h ]] &&
        [[ -f $prefix/include/jpeglib.h ]] && [[ -f $prefix/include/jconfig.h ]] &&
        [[ -f $prefix/include/jpegint.h ]]
}
if have_deps; then
    log "libpng and libjpeg already installed in $prefix - nothing to do"
    exit 0
fi

# ---------------------------------------------------------------------------------------------------
# Tools
mingw_sysroot=/usr/x86_64-w64-mingw32
for tool in x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix cmake ninja apt-get apt-cache \
            dpkg-source dpkg; do
    command -v "$tool" >/dev/null 2>&1 ||
        die "'$tool' not found (install g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake ninja-build dpkg-dev)"
done
[[ -f $mingw_sysroot/lib/libz.a && -f $mingw_sysroot/include/zlib.h ]] ||
    die "MinGW zlib missing ($mingw_sysroot/lib/libz.a): install libz-mingw-w64-dev"

if [[ $# -ge 2 ]]; then
    mkdir -p "$2" || die "cannot create work dir: $2"
    work=$(cd "$2" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/win-deps.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi
log "prefix: $prefix"
log "work dir: $work"
start_time=$SECONDS

export LC_ALL=C

# ---------------------------------------------------------------------------------------------------
# Private apt configuration with deb-src entries derived from the machine's own sources.
# The system source locations are read before APT_CONFIG is pointed at the private file.
sys_sourcelist=/etc/apt/sources.list
sys_sourceparts=/etc/apt/sources.list.d
if # Empty first: a value from the environment must not pass for what apt-config reports.
chk_lists="" chk_sl=""
eval "$(apt-config shell sys_sourcelist Dir::Etc::sourcelist/f sys_sourceparts Dir::Etc::sourceparts/d 2>/dev/null)"; then
    sys_sourceparts=${sys_sourceparts%/}
fi

aptdir=$work/apt
mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$aptdir/sources.list.d"
rm -f "$aptdir/sources.list.d/"*

# One-line format: "deb [options] uri suite [component...]" -> deb-src with the same URI/suite/components.
# Architecture/language/target options do not apply to source indexes and are dropped.
oneline_to_src() {
    awk '
    {
        sub(/#.*/, "")
        if ($0 ~ /^[ \t]*$/) next
        line = $0
        sub(/^[ \t]+/, "", line)
        split(line, w, /[ \t]+/)
        if (w[1] != "deb" && w[1] != "deb-src") next
        rest = substr(line, length(w[1]) + 1)
        sub(/^[ \t]+/, "", rest)
        opts = ""
        if (substr(rest, 1, 1) == "[") {
            close_at = index(rest, "]")
            if (close_at == 0) next
            optstr = substr(rest, 2, close_at - 2)
            rest = substr(rest, close_at + 1)
            n = split(optstr, o, /[ \t]+/)
            for (i = 1; i <= n; i++) {
                if (o[i] == "" || o[i] ~ /^(arch|lang|target)[-+]?=/) continue
                opts = opts (opts == "" ? "" : " ") o[i]
            }
        }
        sub(/^[ \t]+/, "", rest)
        if (rest == "") next
        print "deb-src " (opts == "" ? "" : "[" opts "] ") rest
    }' "$1"
}

# deb822 format: copy each enabled stanza whose Types include deb/deb-src, with "Types: deb-src"
# (keeps URIs, Suites, Components, Signed-By incl. embedded keys, Trusted, ...).
deb822_to_src() {
    awk '
    function flush(   i, t, n, keep) {
        if (nf > 0 && enabled && hasdeb) {
            print "Types: deb-src"
            for (i = 1; i <= nf; i++) print field[i]
            print ""
        }
        nf = 0; enabled = 1; hasdeb = 0; skipping = 0
    }
    BEGIN { nf = 0; enabled = 1; hasdeb = 0; skipping = 0 }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    /^[ \t]/ { if (!skipping && nf > 0) field[nf] = field[nf] "\n" $0; next }
    {
        key = $0; sub(/:.*/, "", key); k = tolower(key)
        val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        skipping = 0
        if (k == "types") {
            n = split(val, t, /[ \t]+/)
            for (i = 1; i <= n; i++) if (t[i] == "deb" || t[i] == "deb-src") hasdeb = 1
            skipping = 1; next
        }
        if (k == "enabled") { if (tolower(val) ~ /^(no|false|0)/) enabled = 0; skipping = 1; next }
        if (k == "architectures" || k == "languages" || k == "targets") { skipping = 1; next }
        field[++nf] = $0
    }
    END { flush() }' "$1"
}

: > "$aptdir/sources.list"
[[ -f $sys_sourcelist ]] && oneline_to_src "$sys_sourcelist" >> "$aptdir/sources.list"
if [[ -d $sys_sourceparts ]]; then
    for f in "$sys_sourceparts"/*.list; do
        [[ -f $f ]] && oneline_to_src "$f" >> "$aptdir/sources.list"
    done
    for f in "$sys_sourceparts"/*.sources; do
        [[ -f $f ]] && deb822_to_src "$f" > "$aptdir/sources.list.d/$(basename "$f")"
    done
fi
[[ -s $aptdir/sources.list ]] || grep -qs '^Types:' "$aptdir/sources.list.d/"*.sources ||
    die "no deb entries found in $sys_sourcelist or $sys_sourceparts/*.{list,sources}"

# Downloads run as the invoking user: the private dirs belong to it, not to apt's '_apt' sandbox user.
cat > "$aptdir/apt.conf" <<EOF
Dir::State::Lists "$aptdir/lists";
Dir::Cache "$aptdir/cache";
Dir::Cache::archives "$aptdir/cache/archives";
Dir::Etc::SourceList "$aptdir/sources.list";
Dir::Etc::SourceParts "$aptdir/sources.list.d";
APT::Sandbox::User "$(id -un)";
Acquire::Languages "none";
APT::Get::List-Cleanup "true";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
export APT_CONFIG=$aptdir/apt.conf
# apt reads APT_CONFIG before /etc/apt/apt.conf.d; "-c" re-reads it afterwards so that these
# settings win over anything there (network/proxy settings from the system are still honoured).
apt_opts=(-c "$APT_CONFIG" -q)

eval "$(apt-config "${apt_opts[@]}" shell chk_lists Dir::State::Lists/d chk_sl Dir::Etc::SourceList/f)"
[[ ${chk_lists%/} == "$aptdir/lists" && $chk_sl == "$aptdir/sources.list" ]] ||
    die "private apt configuration not in effect (lists=$chk_lists sourcelist=$chk_sl)"

log "updating private apt source indexes"
if ! apt-get "${apt_opts[@]}" update > "$aptdir/update.log" 2>&1; then
    log "warning: 'apt-get update' reported errors (see $aptdir/update.log); trying anyway"
    grep -E '^(E|W):' "$aptdir/update.log" | head -n 5 >&2 || true
fi

# ---------------------------------------------------------------------------------------------------
# Fetch + unpack a Debian source package; tries the listed versions from newest to oldest because the
# newest one (typically from the security suite) is not always downloadable.
# Prints the unpacked source directory on stdout.
fetch_source() {
    local pkg=$1 dest=$work/src/$1 versions v dir
    mkdir -p "$dest"
    versions=$(apt-cache "${apt_opts[@]}" showsrc --only-source "$pkg" 2>/dev/null |
        awk '/^Version:/ { print $2 }' | sort -u) || true
    [[ -n $versions ]] || die "no source package '$pkg' listed by the private apt sources (see $aptdir/update.log)"
    # Newest first, in dpkg version order (insertion sort; only a handful of entries).
    local -a sorted=() next=()
    local placed s
    for v in $versions; do
        next=(); placed=0
        for s in "${sorted[@]+"${sorted[@]}"}"; do
            if [[ $placed == 0 ]] && dpkg --compare-versions "$v" gt "$s"; then next+=("$v"); placed=1; fi
            next+=("$s")
        done
        [[ $placed == 1 ]] || next+=("$v")
        sorted=("${next[@]}")
    done
    for v in "${sorted[@]}"; do
        dir=$dest/unpacked-$v
        if [[ -f $dir/CMakeLists.txt ]]; then
            log "$pkg $v: using already unpacked source" ; echo "$dir"; return 0
        fi
        log "$pkg: downloading source $v"
        if (cd "$dest" && apt-get "${apt_opts[@]}" source --download-only "$pkg=$v" > "$dest/download-$v.log" 2>&1); then
            local dsc
            dsc=$(ls -1 "$dest/${pkg}_${v#*:}.dsc" 2>/dev/null) ||
                die "$pkg $v: downloaded, but ${pkg}_${v#*:}.dsc not found in $dest"
            rm -rf "$dir"
            log "$pkg: unpacking $v"
            dpkg-source --no-check -x "$dsc" "$dir" > "$dest/unpack-$v.log" 2>&1 ||
                die "$pkg $v: dpkg-source -x failed (see $dest/unpack-$v.log)"
            [[ -f $dir/CMakeLists.txt ]] || die "$pkg $v: no CMakeLists.txt in unpacked source $dir"
            echo "$dir"; return 0
        fi
        log "$pkg $v: not downloadable ($(grep -E '^(E|W):' "$dest/download-$v.log" | head -n 1)) - trying an older version"
    done
    die "could not download any listed version of $pkg: ${sorted[*]}"
}

cmake_cross() {
    local src=$1 build=$2; shift 2
    rm -rf "$build"
    mkdir -p "$build"
    # Install dirs are left to the projects' defaults (lib, include, ...): relative paths given with -D
    # may be turned into absolute ones against the current directory (libjpeg-turbo's GNUInstallDirs).
    (cd "$build" && cmake -S "$src" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DWIN_DEPS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "$@") > "$build.configure.log" 2>&1 ||
        { tail -n 30 "$build.configure.log" >&2; die "cmake configure failed for $src (see $build.configure.log)"; }
    # Refuse to install anywhere outside the prefix (OLDINCLUDEDIR, /usr/include, is never used).
    local bad
    bad=$(awk -v p="$prefix" '/^CMAKE_INSTALL_[A-Z_]*(DIR|PREFIX)(:[A-Z]+)?=\// {
            v = substr($0, index($0, "=") + 1); if (v != p && index(v, p "/") != 1 && $0 !~ /^CMAKE_INSTALL_OLDINCLUDEDIR/) print }' \
        "$build/CMakeCache.txt")
    [[ -z $bad ]] || die "install location outside $prefix configured for $src: $bad"
    cmake --build "$build" > "$build.build.log" 2>&1 ||
        { tail -n 30 "$build.build.log" >&2; die "build failed for $src (see $build.build.log)"; }
    cmake --install "$build" > "$build.install.log" 2>&1 ||
        { tail -n 30 "$build.install.log" >&2; die "install failed for $src (see $build.install.log)"; }
}

mkdir -p "$work/build"

# ---------------------------------------------------------------------------------------------------
png_src=$(fetch_source libpng1.6)
log "libpng: building static ($(basename "$png_src"))"
cmake_cross "$png_src" "$work/build/libpng" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF \
    -DZLIB_LIBRARY="$mingw_sysroot/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw_sysroot/include" \
    -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_PROGRAMS=ON

jpeg_src=$(fetch_source libjpeg-turbo)
log "libjpeg-turbo: building static ($(basename "$jpeg_src"))"
cmake_cross "$jpeg_src" "$work/build/libjpeg-turbo" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JPEG8=OFF -DWITH_JAVA=OFF

# JUCE compiles its JPEG loader with JPEG_INTERNALS defined, which needs the private header too.
[[ -f $jpeg_src/jpegint.h ]] || die "jpegint.h not found in $jpeg_src"
install -m 0644 "$jpeg_src/jpegint.h" "$prefix/include/jpegint.h"

# The libjpeg-turbo command line programs (Windows .exe files) are of no use here: remove them.
if [[ -f $work/build/libjpeg-turbo/install_manifest.txt ]]; then
    grep -E '\.exe$' "$work/build/libjpeg-turbo/install_manifest.txt" | while IFS= read -r f; do rm -f "$f"; done
    rmdir "$prefix/bin" 2>/dev/null || true
fi

have_deps || die "build finished but expected files are missing in $prefix (lib/libpng16.a, lib/libjpeg.a, include/{png.h,jpeglib.h,jconfig.h,jpegint.h})"
log "done in $((SECONDS - start_time)) s: $(cd "$prefix" && ls lib/*.a | tr '\n' ' ')"
