# Shared by the shell checks that run the Windows executable under Wine.
# Source it: . "$(dirname "$0")/../lib/wine.sh"

export WINEDEBUG=-all

# A fresh Wine prefix in the given folder. wineboot returns before the prefix has settled; a
# program started at once may find DXGI without outputs (JUCE then crashes in its vblank set-up),
# so wait for the wine server to finish too.
# usage: make_wine_prefix FOLDER
make_wine_prefix() {
    WINEPREFIX="$1" WINEDEBUG=-all wineboot -i > /dev/null 2>&1
    if [ -z "${DISPLAY:-}" ]; then
        # Without an X display Wine cannot create the hidden window through which JUCE posts
        # messages to the message thread; Windows always has one. The null driver provides it.
        WINEPREFIX="$1" WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1
    fi
    WINEPREFIX="$1" wineserver -w
}

# As make_wine_prefix, and exports WINEPREFIX for what follows.
fresh_wineprefix() {
    make_wine_prefix "$1"
    export WINEPREFIX="$1"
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
