#!/usr/bin/env python3
"""Writes the installer's sample payload ZIP, byte for byte the same on every run.

The payload holds what a plug-in maker ships for "Quorvex Light":
  - "Quorvex Light.vst3": the VST3 plug-in as a single file;
  - "Quorvex Light.aaxplugin.zip": a nested ZIP of the AAX bundle, whose entry names use
    backslashes: three folder entries and the x64 binary.
The files are stand-ins made of seeded pseudo-random and repetitive runs, so that the ZIP
compresses like real binaries do and comes to about 14 MB: more than one 8 MiB chunk.

usage: make_sample_payload.py OUTPUT.zip
"""
import io
import random
import sys
import zipfile

STAMP = (2024, 5, 17, 12, 0, 0)
VST3_SIZE = 11_859_000
AAX_SIZE = 11_837_656


def fake_data(seed: int, size: int, shortest: int, longest: int, noise: float) -> bytes:
    """Runs of shortest..longest bytes, a share `noise` of them incompressible, the others repetitive."""
    rng = random.Random(seed)
    out = bytearray()
    while len(out) < size:
        run = rng.randint(shortest, longest)
        if rng.random() < noise:
            out += rng.randbytes(run)
        else:
            pattern = rng.randbytes(rng.randint(8, 64))
            out += (pattern * (run // len(pattern) + 1))[:run]
    return bytes(out[:size])


def fake_binary(seed: int, size: int) -> bytes:
    """Alternates incompressible runs with code-like repetitive runs."""
    return fake_data(seed, size, 4096, 65536, 0.55)


def entry(name: str, is_folder: bool = False) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time=STAMP)
    info.create_system = 0  # made on Windows: names and attributes as a Windows tool writes them
    if is_folder:
        info.external_attr = 0x10  # FILE_ATTRIBUTE_DIRECTORY
        info.compress_type = zipfile.ZIP_STORED
    else:
        info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def nested_aax_zip() -> bytes:
    top = "Quorvex Light.aaxplugin"
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for folder in ("Contents", "Contents\\Resources", "Contents\\Win32"):
            z.writestr(entry(f"{top}\\{folder}\\", True), b"")
        z.writestr(entry(f"{top}\\Contents\\x64\\{top}"), fake_binary(2, AAX_SIZE), compresslevel=6)
    return buffer.getvalue()


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with zipfile.ZipFile(sys.argv[1], "w") as z:
        z.writestr(entry("Quorvex Light.aaxplugin.zip"), nested_aax_zip(), compresslevel=6)
        z.writestr(entry("Quorvex Light.vst3"), fake_binary(1, VST3_SIZE), compresslevel=6)
    return 0


if __name__ == "__main__":
    sys.exit(main())
