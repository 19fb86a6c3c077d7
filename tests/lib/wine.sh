# shellcheck shell=bash
# Shared by the checks (and tools/main.sh, the bench scripts) that run the Windows executable
# under Wine. Source it: . "<tests>/lib/wine.sh"   (expects bash with set -euo pipefail; brings
# xvfb.sh and checks.sh)

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

export WINEDEBUG=-all

# A fresh Wine prefix in the given folder, exported as WINEPREFIX for what follows. wineboot
# returns before the prefix has settled (services still starting, the registry still being
# written), so wait for the wine server to finish too. Start the screen first when the program
# shows a window: a prefix made without a display gets Wine's null graphics driver.
# usage: make_wine_prefix FOLDER
make_wine_prefix() {
    export WINEPREFIX="$1"
    wineboot -i > /dev/null 2>&1
    if [ -z "${DISPLAY:-}" ]; then
        # Without an X display Wine cannot create the hidden window through which JUCE posts
        # messages to the message thread; Windows always has one. The null driver provides it.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f > /dev/null 2>&1
    fi
    wineserver -w
}

# A throw-away folder with a fresh prefix in it; given a display number, a virtual screen first,
# on which the prefix then shows its windows. Folder, prefix and screen go when the script ends.
# usage: fresh_wine [DISPLAY_NUMBER]   (sets work; the prefix is work/wine, exported as WINEPREFIX)
fresh_wine() {
    work=$(mktemp -d)
    trap 'stop_wine; stop_screen; rm -rf "$work"' EXIT
    [ -z "${1:-}" ] || start_screen "$1"
    make_wine_prefix "$work/wine"
}

# usage: stop_wine   (ends every program of the exported WINEPREFIX, if any; always succeeds)
stop_wine() {
    [ -z "${WINEPREFIX:-}" ] || wineserver -k > /dev/null 2>&1 || true
}
