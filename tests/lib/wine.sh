# shellcheck shell=bash
# Shared by the checks (and tools/main.sh, the bench scripts) that run the Windows executable
# under Wine, and by the check that makes their prefixes (tests/wine_prefix_templates.sh). Source it: . "<tests>/lib/wine.sh"   (expects bash with set -euo pipefail; brings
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

# Two settled prefixes to copy instead of making one for each check (ctest's fixture
# wine.prefix_templates makes them and names their folder in ZOV_WINE_TEMPLATES): "plain", made
# without a screen (Wine's null graphics driver), and "screen", made on a virtual screen. Both
# are made at once; no wine server of either runs when this returns.
# usage: make_wine_templates FOLDER   (FOLDER is emptied first)
make_wine_templates() {
    rm -rf "$1"
    mkdir -p "$1"
    (unset DISPLAY; make_wine_prefix "$1/plain") &
    local plain=$!
    (trap stop_screen EXIT; start_screen; make_wine_prefix "$1/screen") &
    local screen=$!
    wait "$plain" || fail "making the Wine prefix without a screen"
    wait "$screen" || fail "making the Wine prefix on a screen"
}

# A copy of a settled prefix as the prefix of this check, exported as WINEPREFIX: every check
# gets its own, so nothing one check does reaches another. The copy leaves out the name of the
# template's wine server folder, so its server starts in a folder of its own, as a fresh
# prefix's does.
# usage: copy_wine_prefix TEMPLATE FOLDER
copy_wine_prefix() {
    [ -f "$1/system.reg" ] || fail "no settled Wine prefix in $1 (ctest's wine.prefix_templates makes it)"
    cp -a "$1" "$2"
    rm -f "$2/wineserver"
    export WINEPREFIX="$2"
}

# A throw-away folder with a fresh prefix in it; with "screen", a virtual screen of its own first
# (tests/lib/xvfb.sh), on which the prefix then shows its windows. The prefix is a copy of the right template of
# ZOV_WINE_TEMPLATES when that is set (see make_wine_templates), else made here. Folder, prefix
# and screen go when the script ends.
# usage: fresh_wine [screen]   (sets work; the prefix is work/wine, exported as WINEPREFIX)
fresh_wine() {
    case "${1:-}" in
        "" | screen) ;;
        *) fail "fresh_wine: \"$1\" is not \"screen\"" ;;
    esac
    work=$(mktemp -d)
    trap 'stop_wine; stop_screen; rm -rf "$work"' EXIT
    [ -z "${1:-}" ] || start_screen
    if [ -z "${ZOV_WINE_TEMPLATES:-}" ]; then
        make_wine_prefix "$work/wine"
    elif [ -z "${DISPLAY:-}" ]; then
        copy_wine_prefix "$ZOV_WINE_TEMPLATES/plain" "$work/wine"
    else
        copy_wine_prefix "$ZOV_WINE_TEMPLATES/screen" "$work/wine"
    fi
}

# usage: stop_wine   (ends every program of the exported WINEPREFIX, if any; always succeeds)
stop_wine() {
    [ -z "${WINEPREFIX:-}" ] || wineserver -k > /dev/null 2>&1 || true
}
