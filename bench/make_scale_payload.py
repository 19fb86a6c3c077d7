#!/usr/bin/env python3
"""Writes a payload ZIP of product scale, byte for byte the same on every run, made the way
tools/make_sample_payload.py makes the sample:

  big      the sample's two plug-in binaries grown about twelvefold: "Quorvex Light.vst3" and the
           nested "Quorvex Light.aaxplugin.zip" (about 154 MB);
  library  a sound library as one nested ZIP, "Quorvex Light Library.zip": 2,000 files of
           20-200 KB in 20 folders, with backslash names and folder entries (about 146 MB).

usage: make_scale_payload.py big|library OUTPUT.zip
"""
import io
import os
import random
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from make_sample_payload import entry, fake_binary, fake_data  # noqa: E402

VST3_SIZE = 139_100_000   # the sample's sizes, grown about twelvefold
AAX_SIZE = 138_850_000
LIBRARY_FILES = 2000
LIBRARY_FOLDERS = 20


def nested_zip(entries) -> bytes:
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, data in entries:
            if data is None:
                z.writestr(entry(name, True), b"")
            else:
                z.writestr(entry(name), data, compresslevel=6)
    return buffer.getvalue()


def sample_like(seed: int, size: int) -> bytes:
    """Recorded sound compresses less than code: mostly noise, with some quiet runs."""
    return fake_data(seed, size, 2048, 16384, 0.665)


def big() -> list:
    top = "Quorvex Light.aaxplugin"
    aax = [(f"{top}\\{folder}\\", None) for folder in ("Contents", "Contents\\Resources", "Contents\\Win32")]
    aax.append((f"{top}\\Contents\\x64\\{top}", fake_binary(2, AAX_SIZE)))
    return [("Quorvex Light.aaxplugin.zip", nested_zip(aax)), ("Quorvex Light.vst3", fake_binary(1, VST3_SIZE))]


def library() -> list:
    top = "Quorvex Light Library"
    rng = random.Random(3)
    files = [(f"{top}\\", None)]
    for folder in range(LIBRARY_FOLDERS):
        files.append((f"{top}\\Bank {folder + 1:02d}\\", None))
    for i in range(LIBRARY_FILES):
        size = rng.randint(20_000, 200_000)
        folder = i % LIBRARY_FOLDERS
        files.append((f"{top}\\Bank {folder + 1:02d}\\Sample {i + 1:04d}.wav", sample_like(100 + i, size)))
    return [(f"{top}.zip", nested_zip(files))]


def main() -> int:
    if len(sys.argv) != 3 or sys.argv[1] not in ("big", "library"):
        print(__doc__, file=sys.stderr)
        return 2
    entries = big() if sys.argv[1] == "big" else library()
    with zipfile.ZipFile(sys.argv[2], "w") as z:
        for name, data in entries:
            z.writestr(entry(name), data, compresslevel=6)
    return 0


if __name__ == "__main__":
    sys.exit(main())
