# Shared by the shell checks that run the Windows executable under Wine.
# Source it: . "$(dirname "$0")/../lib/wine.sh"

export WINEDEBUG=-all

# A fresh Wine prefix in the given folder. wineboot returns before the prefix has settled;
# a program started at once may find DXGI without outputs (JUCE then crashes in its vblank
# set-up), so wait for the wine server to finish too.
fresh_wineprefix() {
    export WINEPREFIX="$1"
    wineboot -i > /dev/null 2>&1
    wineserver -w
}

# Starts Xvfb on the given display number (1920 x 1080) and exports DISPLAY.
start_xvfb() {
    Xvfb ":$1" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$1"
    for _ in $(seq 50); do
        xdpyinfo > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb :$1 did not start" >&2
    return 1
}

stop_wine_and_xvfb() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k > /dev/null 2>&1
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" > /dev/null 2>&1
    return 0
}
