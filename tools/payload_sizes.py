#!/usr/bin/env python3
"""Writes what each nested archive of the payload unpacks to, for the installer's check of free
space before it writes anything: one line per ".zip" entry, its name (backslashes kept; a name
without the UTF-8 flag read as UTF-8 where it is valid UTF-8, else as code page 437, as the
installer reads it), a tab and the bytes of its entries. The installer knows every other size from
the payload's own directory, and so never has to inflate an archive to count it.

usage: payload_sizes.py PAYLOAD.zip OUTPUT.txt
"""
import io
import sys
import zipfile

from check_maker_inputs import entry_name


def unpacked_bytes(data):
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as nested:
            return sum(info.file_size for info in nested.infolist())
    except zipfile.BadZipFile:
        return 0   # the installer reports it when it unpacks; nothing more to count


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    lines = []
    with zipfile.ZipFile(sys.argv[1]) as payload:
        for info in payload.infolist():
            if not info.filename.lower().endswith(".zip"):
                continue
            try:
                size = unpacked_bytes(payload.read(info))
            except (zipfile.BadZipFile, OSError, RuntimeError, ValueError):
                size = 0   # damaged: the installer says so when it gets there
            lines.append(f"{entry_name(info)}\t{size}\n")
    text = "".join(lines)
    try:
        with open(sys.argv[2], encoding="utf-8", newline="") as f:
            if f.read() == text:
                return 0   # unchanged: nothing to rebuild
    except FileNotFoundError:
        pass
    with open(sys.argv[2], "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
