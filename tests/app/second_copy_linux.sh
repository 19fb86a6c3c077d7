#!/usr/bin/env bash
# Two installers of the same product at once on the Linux twin: the second, started while the
# first installs, says that another installation is running and ends with exit code 9 without
# touching the files; the first finishes cleanly.
# usage: second_copy_linux.sh EXE
set -euo pipefail
. "$(dirname "$0")/install_checks.sh"
exe="$1"
twin_work

twin_env "$work" "$exe" --headless > "$work/first.txt" 2>&1 &
first=$!
for _ in $(seq 100); do
    grep -q "^Installing $PRODUCT v" "$work/first.txt" && break
    sleep 0.1
done
second_code=0
twin_env "$work" "$exe" --headless > "$work/second.txt" 2>&1 || second_code=$?
first_code=0
wait "$first" || first_code=$?

[ "$second_code" = 9 ] || { cat "$work/second.txt"; fail "the second copy ended with $second_code, expected 9"; }
log_lines "$work/second.txt" | grep_quiet -x "Another installation of $PRODUCT is running. Wait until it has finished, then run the installer again." \
    || { cat "$work/second.txt"; fail "the second copy did not say that another installation is running"; }
! log_lines "$work/second.txt" | grep_quiet "^Installing $PRODUCT.vst3" || fail "the second copy installed"
expect_sample_install "$work/drives/drive_c" "$work/first.txt" "$first_code"
echo "second copy during an install: told another installation runs, exit 9; the first finished cleanly"
