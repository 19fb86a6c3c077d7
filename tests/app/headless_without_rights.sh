#!/bin/sh
# A headless start without administrator rights ends at once with exit code 1, opens no window
# and leaves no properties file behind.
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 777 "$work"

run() {
    if [ "$(id -u)" = 0 ]; then
        # Administrator here means root: run as an ordinary user.
        setpriv --reuid=65534 --regid=65534 --clear-groups env -u DISPLAY HOME="$work" \
            XDG_CONFIG_HOME="$work/config" ZOV_DRIVES="$work/drives" "$exe" "$@"
    else
        env -u DISPLAY HOME="$work" XDG_CONFIG_HOME="$work/config" ZOV_DRIVES="$work/drives" "$exe" "$@"
    fi
}

for args in "--headless" "--quiet --headless-please"; do
    run $args > "$work/out.txt" 2>&1
    code=$?
    if [ "$code" != 1 ]; then
        echo "FAIL: '$args' exited with $code, expected 1"; cat "$work/out.txt"; exit 1
    fi
    if [ -e "$work/config/Zov Audio/Quorvex Light Installer/AppProperties.properties" ]; then
        echo "FAIL: '$args' left its properties file behind"; exit 1
    fi
done
echo "headless start without rights: exit code 1, no window, no file left"
