#!/usr/bin/env bash
# The C++ lines a change adds or alters follow .clang-format; lines nobody touched are left as they
# are. The change: on a branch, everything since the merge-base with origin/main (else with main);
# on main itself (a fresh clone, where that merge-base is HEAD) and without a main, the last commit,
# since HEAD~1; uncommitted edits included. Where git, the history or such a base is missing (a
# tarball, a shallow clone of one commit), there is nothing to compare with: it says so and passes.
# usage: format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
. tests/lib/checks.sh

command -v git-clang-format > /dev/null || fail "git-clang-format is missing (Debian package clang-format, tools/setup-debian.sh)"
if ! git rev-parse --git-dir > /dev/null 2>&1; then
    echo "format: not a git checkout, nothing to compare with: no lines checked"
    exit 0
fi

base=""
for other in origin/main main; do
    if git rev-parse --verify -q "$other^{commit}" > /dev/null; then
        base=$(git merge-base HEAD "$other" 2> /dev/null) && break
        base=""
    fi
done
if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse --verify -q "HEAD~1^{commit}") || base=""
fi
if [ -z "$base" ]; then
    echo "format: no main branch and no earlier commit (shallow or fresh history): no lines checked"
    exit 0
fi

what=$(git log -1 --format='%h %s' "$base" | cut -c1-60)
# Quiet, it prints nothing but the diff it would apply (its exit code does not tell).
code=0
diff=$(git clang-format --quiet --diff --extensions c,cc,cpp,h,hpp "$base" 2>&1) || code=$?
if [ "$code" != 0 ] || [ -n "$diff" ]; then
    printf '%s\n' "$diff"
    fail "C++ lines changed since $what do not follow .clang-format (the diff above; git clang-format $base applies it)"
fi
echo "format: the C++ lines changed since $what follow .clang-format"
