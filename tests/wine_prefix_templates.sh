#!/usr/bin/env bash
# The settled Wine prefixes that every check under Wine copies (tests/lib/wine.sh): one without a
# screen and one made on a virtual screen, made once for the whole run of the checks. A prefix
# that does not come up here fails this fixture, and with it the checks that need it.
# usage: wine_prefix_templates.sh FOLDER
set -euo pipefail
. "$(dirname "$0")/lib/wine.sh"

make_wine_templates "$1"
for kind in plain screen; do
    [ -f "$1/$kind/system.reg" ] && [ -d "$1/$kind/drive_c/windows/system32" ] || fail "the $kind prefix is incomplete"
done
echo "Wine prefixes made and settled: $1/plain (no screen), $1/screen (made on a virtual screen)"
