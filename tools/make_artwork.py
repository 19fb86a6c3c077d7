#!/usr/bin/env python3
"""Generates the artwork that is compiled into the Quorvex Light installer.

Everything in resources/ that is listed in ARTWORK.md is produced here from
code: raster images are drawn with signed-distance shapes (analytic
anti-aliasing, plus supersampling for the very small sizes), vector images
are written out as plain SVG 1.1 that JUCE's Drawable parser understands,
and the licence agreement is laid out into a hand-assembled PDF 1.4 file.

Only the Python 3 standard library is used and the output is deterministic,
so rerunning the script on an unchanged tree gives byte-identical files:

    python3 tools/make_artwork.py [output-directory]
"""

import os
import sys

from artwork.ico import encode_ico
from artwork.images import make_background, render_emblem
from artwork.pdf import make_eula_pdf
from artwork.png import encode_png
from artwork.svg import check_svg, close_svg, error_svg, shield_svg

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(ROOT, "resources")


def write_file(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    os.makedirs(out_dir, exist_ok=True)

    def emit(name, data):
        size = write_file(os.path.join(out_dir, name), data)
        print("%-28s %8d bytes" % (name, size))

    emit("BackgroundGradient.png", make_background())
    emit("Close_Hover.svg", close_svg(True))
    emit("Close_Normal.svg", close_svg(False))
    emit("EULA.pdf", make_eula_pdf())
    emit("Icon check.svg", check_svg())
    emit("Icon error-outline.svg", error_svg())
    emit("Installer_Icon_1024.png", encode_png(1025, 1025, render_emblem(1025)))
    emit("registry.ico", encode_ico([(s, render_emblem(s)) for s in (256, 128, 64, 48, 32, 16)]))
    emit("WindowsSecurityIcon.svg", shield_svg())


if __name__ == "__main__":
    main()
