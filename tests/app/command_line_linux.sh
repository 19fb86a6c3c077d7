#!/usr/bin/env bash
# The command line read whole, on the Linux twin started as a program starts it (arguments as
# they are, no shell in between): every bad row ends with exit code 2, its message and the usage
# on standard error, before anything is read or written (no file installed, no properties file,
# no log file); an argument that merely contains "--headless" is a name like any other. --list
# and --help print their answer and nothing else.
# usage: command_line_linux.sh EXE
set -euo pipefail
. "$(dirname "$0")/install_checks.sh"
exe="$1"
without_worker_pauses
twin_work

# exit code, a part of the message, then the arguments; tab-separated.
rows='2	unknown option "--headless-run"	--headless-run
2	unknown option "C:\Apps--headless\VST3"	--headless	C:\Apps--headless\VST3
2	unknown option "--frobnicate"	--frobnicate
2	--replace-in-use choose what an unattended install does: add --headless	--log=my--headless.log
2	--headless is given more than once	--headless	--headless
2	--scope=user is not offered: this installer installs only for everyone on this computer	--headless	--scope=user
2	--log is given more than once	--headless	--log=a.log	--log=b.log
2	--components is given more than once	--headless	--components=	--components=
2	a folder for "Quorvex Light.vst3" is given more than once	--headless	--dir:Quorvex Light.vst3=D:\a	--dir:Quorvex Light.vst3=D:\b
2	the install folder "C:\VST3|x" holds a character that Windows does not allow in names	--headless	--dir:Quorvex Light.vst3=C:\VST3|x
2	the install folder "C:\VST?" holds a character that Windows does not allow in names	--headless	--dir:Quorvex Light.vst3=C:\VST?
2	the install folder "VST3" is not a full local path	--headless	--dir:Quorvex Light.vst3=VST3
2	write the folder without its last backslash: "--dir:Quorvex Light.vst3=C:\My VST3"	--headless	--dir:Quorvex Light.vst3=C:\My VST3" --log=x.log
2	the folder of "Quorvex Light.vst3" cannot be chosen	--headless	--dir:Quorvex Light.vst3=D:\VST3
2	unknown object "Nope" in --components	--headless	--components=Nope
2	the hand-over token comes alone	--headless	--handover=0011
2	--handover= needs the token	--handover=
2	--list comes alone, without other options	--list	--components=Quorvex Light.vst3
2	--list comes alone, without other options	--headless	--list
2	--help comes alone, without other options	--help	--dir:Quorvex Light.vst3=C:\a
2	--help comes alone, without other options	--help	--headless
2	unknown option "--frobnicate"	--headless	--frobnicate	--help'

mkdir -p "$work/cwd"
while IFS=$'\t' read -r -a row; do
    expected_code="${row[0]}" message="${row[1]}"
    args=("${row[@]:2}")
    code=0
    (cd "$work/cwd" && twin_env "$work" ZOV_ADMIN=1 "$exe" "${args[@]}" > "$work/out.txt" 2> "$work/err.txt") || code=$?
    what="${args[*]}"
    [ "$code" = "$expected_code" ] || { cat "$work/out.txt" "$work/err.txt"; fail "$what: exit code $code, expected $expected_code"; }
    grep -qF "Nothing was installed: " "$work/err.txt" || { cat "$work/err.txt"; fail "$what: no message"; }
    grep -qF -- "$message" "$work/err.txt" || { cat "$work/err.txt"; fail "$what: the message lacks: $message"; }
    grep -q "^usage: " "$work/err.txt" || fail "$what: no usage"
    [ ! -e "$work/drives" ] || fail "$what: something was installed or written below the drives"
    [ ! -e "$work/config" ] || fail "$what: the properties folder was made"
    [ -z "$(ls -A "$work/cwd")" ] || fail "$what: a log file was made: $(ls "$work/cwd")"
done <<< "$rows"
echo "bad arguments: exit code 2, the message and the usage, nothing read or written ($(wc -l <<< "$rows") rows)"

# The answers: --list prints its header and a line per object, --help the usage, and nothing
# else on standard output (no manifest text), so that a script takes either as it is; exit code
# 0, nothing on standard error, nothing read or written.
# usage: answer ARG...   (leaves the standard output in $work/out.txt)
answer() {
    code=0
    (cd "$work/cwd" && twin_env "$work" "$exe" "$@" > "$work/out.txt" 2> "$work/err.txt") || code=$?
    [ "$code" = 0 ] || { cat "$work/out.txt" "$work/err.txt"; fail "$*: exit code $code, expected 0"; }
    [ ! -s "$work/err.txt" ] || { cat "$work/err.txt"; fail "$*: wrote to standard error"; }
    [ ! -e "$work/drives" ] && [ ! -e "$work/config" ] && [ -z "$(ls -A "$work/cwd")" ] || fail "$*: wrote a file"
}

objects="name	optional	selected by default	default folder	folder can be chosen	for this machine
$PRODUCT.vst3	yes	yes	C:/$VST3_FOLDER	no	yes
$PRODUCT.aaxplugin	yes	yes	C:/$AAX_FOLDER	no	yes"
answer --list
[ "$(cat "$work/out.txt")" = "$objects" ] || { cat "$work/out.txt"; fail "--list: standard output is not the object list alone"; }

# The usage is the one a bad argument shows after its message and a blank line.
(cd "$work/cwd" && twin_env "$work" "$exe" --frobnicate > /dev/null 2> "$work/err.txt") || true
usage=$(tail -n +3 "$work/err.txt")
for args in --help -h; do
    answer "$args"
    [ "$(head -c 7 "$work/out.txt")" = "usage: " ] || { cat "$work/out.txt"; fail "$args: standard output does not start with the usage"; }
    [ "$(cat "$work/out.txt")" = "$usage" ] || { cat "$work/out.txt"; fail "$args: standard output is not the usage alone"; }
done
echo "--list and --help: exit code 0, the object list or the usage alone on standard output"

# A log file whose name contains the switch is a log file; the switch is the argument itself.
code=0
(cd "$work/cwd" && twin_env "$work" "$exe" --headless --log=my--headless.log > "$work/out.txt" 2>&1) || code=$?
expect_sample_install "$work/drives/drive_c" "$work/out.txt" "$code"
[ "$(log_lines "$work/out.txt")" = "$(tr -d '\r' < "$work/cwd/my--headless.log" | grep -v '^$')" ] || fail "my--headless.log does not hold the log lines"
echo "--log=my--headless.log: installed, exit code 0, every log line in that file"
