#!/usr/bin/env bash
# What format_check.sh compares with, in throw-away repositories: a fresh clone of main (HEAD is
# main and origin/main) checks its last commit, a branch everything since it left main, and a
# single commit or a folder without git passes with nothing to compare.
# usage: format_check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
. "$source_dir/tests/lib/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GIT_AUTHOR_NAME=check GIT_AUTHOR_EMAIL=check@localhost GIT_COMMITTER_NAME=check GIT_COMMITTER_EMAIL=check@localhost
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1

clean='int twice (int a)
{
    return 2 * a;
}'
unformatted='int twice(int a){return 2*a;}'

# usage: commit FILE TEXT   (in the current folder)
commit() { printf '%s\n' "$2" > "$1" && git add "$1" && git commit -qm "$1"; }

mkdir -p "$work/origin/tests/lib"
cd "$work/origin"
git init -q -b main
cp "$source_dir/.clang-format" .
cp "$source_dir/tests/lib/checks.sh" tests/lib/
git add . && git commit -qm "first"
git clone -q "$work/origin" "$work/one-commit"
cp -r "$work/one-commit" "$work/no-git" && rm -rf "$work/no-git/.git"

commit a.cpp "$unformatted"
git clone -q "$work/origin" "$work/main-last-unformatted"
commit b.cpp "$clean"
git clone -q "$work/origin" "$work/main-last-clean"

git clone -q "$work/origin" "$work/branch"
cd "$work/branch"
git checkout -q -b topic
commit c.cpp "$unformatted"
commit d.cpp "$clean"

# folder, what the check must do, a part of its message (which names the commit it compares
# with); tab-separated.
rows="one-commit	pass	no lines checked
no-git	pass	not a git checkout
main-last-unformatted	fail	changed since [0-9a-f]+ first do not follow
main-last-clean	pass	changed since [0-9a-f]+ a.cpp follow
branch	fail	changed since [0-9a-f]+ b.cpp do not follow"

while IFS=$'\t' read -r folder expected message; do
    result=pass
    "$source_dir/tests/format_check.sh" "$work/$folder" > "$work/out.txt" 2>&1 || result=fail
    [ "$result" = "$expected" ] || { cat "$work/out.txt"; fail "$folder: the check did $result, expected $expected"; }
    grep -qE -- "$message" "$work/out.txt" || { cat "$work/out.txt"; fail "$folder: the message lacks: $message"; }
done <<< "$rows"
echo "format check: a fresh main checks its last commit, a branch all since main, no history passes ($(wc -l <<< "$rows") rows)"
