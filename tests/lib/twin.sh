# shellcheck shell=bash
# The Linux twin's surroundings for a check (and tools/main.sh): everything it reads and writes
# below one throw-away folder. Source it: . "<tests>/lib/twin.sh"   (expects bash with
# set -euo pipefail)

# Runs a command with HOME=WORK, XDG_CONFIG_HOME=WORK/config (the roaming folder) and
# ZOV_DRIVES=WORK/drives (C: is WORK/drives/drive_c), without a display unless DISPLAY=... is
# among the settings.
# usage: twin_work   (sets work: a throw-away folder for twin_env, removed when the script ends)
twin_work() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# usage: twin_env WORK [NAME=VALUE...] COMMAND [ARG...]
twin_env() {
    local work="$1"
    shift
    env -u DISPLAY HOME="$work" XDG_CONFIG_HOME="$work/config" ZOV_DRIVES="$work/drives" "$@"
}
