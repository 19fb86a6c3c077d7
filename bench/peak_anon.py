#!/usr/bin/env python3
"""Runs a command and prints the peak anonymous memory (RssAnon, KiB) of its process tree,
sampled every millisecond or so: what a process holds in heap and private copies, without the
files it maps (the executable's own image, read-only data, the page cache).

usage: peak_anon.py COMMAND [ARGS...]   (the command's standard output is discarded)
"""
import subprocess
import sys
import time


def children(pid: int) -> list:
    found = []
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            for child in f.read().split():
                found.append(int(child))
                found += children(int(child))
    except OSError:
        pass
    return found


def rss_anon_kib(pid: int) -> int:
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("RssAnon:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    process = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL)
    peak = 0
    while process.poll() is None:
        peak = max(peak, sum(rss_anon_kib(p) for p in [process.pid] + children(process.pid)))
        time.sleep(0.001)
    print(peak)
    return process.returncode


if __name__ == "__main__":
    sys.exit(main())
