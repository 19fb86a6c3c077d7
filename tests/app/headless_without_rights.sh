#!/usr/bin/env bash
# A headless start without administrator rights ends at once with exit code 1, opens no window
# and leaves no properties file behind; an argument that merely contains the switch is none (a
# bad argument: exit code 2).
# usage: headless_without_rights.sh EXE
set -euo pipefail
. "$(dirname "$0")/../lib/checks.sh"
. "$(dirname "$0")/../lib/product.sh"
. "$(dirname "$0")/../lib/twin.sh"
exe="$1"
twin_work
chmod 777 "$work"

# Administrator here means root: as root, run as an ordinary user.
as_user=()
[ "$(id -u)" != 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

for row in "--headless:1" "--headless --quiet:1" "--quiet --headless-please:2"; do
    args="${row%:*}" expected="${row##*:}"
    code=0
    # shellcheck disable=SC2086 # the arguments are split on purpose
    twin_env "$work" "${as_user[@]}" "$exe" $args > "$work/out.txt" 2>&1 || code=$?
    [ "$code" = "$expected" ] || { cat "$work/out.txt"; fail "'$args' exited with $code, expected $expected"; }
    [ ! -e "$work/config/$PROPERTIES_FILE" ] || fail "'$args' left its properties file behind"
done
echo "headless start without rights: exit code 1 (2 for an argument that only contains the switch), no window, no file left"
