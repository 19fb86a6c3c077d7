#!/usr/bin/env bash
# Installs what building and testing the installer needs on a Debian 12 machine (run as root).
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ python3 pkg-config juce-modules-source
    zlib1g-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev libx11-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libxext-dev libgl1-mesa-dev libasound2-dev
    fonts-roboto-unhinted googletest libgtest-dev
    # Windows executable
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
    # running it: Wine, a virtual display, looking at windows
    wine wine64 xvfb xauth xdotool x11-utils imagemagick
    # tests and the benchmark; the layout check of changed C++ lines
    unzip libarchive-tools util-linux time file git clang-format python3-yaml
    # the checks of the scripts and of the C++ (habits.shellcheck, habits.clang_tidy)
    shellcheck clang-tidy
    # signing the executable and payload binaries
    osslsigncode openssl
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "[setup] installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" > /tmp/zov-apt-install.log 2>&1 \
        || { tail -30 /tmp/zov-apt-install.log; exit 1; }
fi
echo "[setup] packages present"
