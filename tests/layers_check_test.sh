#!/usr/bin/env bash
# layers_check.sh on copies of the sources: the tree as it is passes, and each include planted
# below, one at a time, fails it with the line that points upward.
# usage: layers_check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
. "$source_dir/tests/lib/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file the include is planted in | the include
planted='ui/controls/InstallButton.h|#include "../pages/Page.h"
ui/controls/FolderLink.cpp|#include "ui/pages/WelcomePage.h"
ui/controls/LogText.cpp|#include "../../ui/pages/ResultPage.h"
ui/pages/Page.cpp|#include "../../engine/InstallPlan.h"
ui/UI.cpp|#include "../app/PageAnswers.h"
engine/InstallPlan.cpp|#include "../ui/PageContext.h"
model/AppProperties.h|#include "../engine/InstallPlan.h"'

copy_sources() {
    rm -rf "$work/tree" && mkdir "$work/tree"
    (cd "$source_dir" && cp -r platform model engine framework ui app "$work/tree/")
}

copy_sources
"$source_dir/tests/layers_check.sh" "$work/tree" > /dev/null || fail "the tree as it is fails the check"

while IFS='|' read -r file include; do
    copy_sources
    [ -f "$work/tree/$file" ] || fail "no file $file to plant an include in"
    printf '%s\n' "$include" >> "$work/tree/$file"
    if out=$("$source_dir/tests/layers_check.sh" "$work/tree" 2>&1); then
        fail "$include in $file passes the check"
    fi
    grep -qF "$file" <<< "$out" || fail "the check of $include in $file does not name the file: $out"
done <<< "$planted"
echo "layers check: the tree passes, every planted include fails it"
