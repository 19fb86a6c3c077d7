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

import hashlib
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(ROOT, "resources")


# ---------------------------------------------------------------------------
# Small helpers
# ---------------------------------------------------------------------------

def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def lerp(a, b, t):
    return a + (b - a) * t


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(c0, c1, t):
    return tuple(lerp(a, b, t) for a, b in zip(c0, c1))


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def write_file(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


# ---------------------------------------------------------------------------
# PNG encoding (RGBA, 8 bits per channel)
# ---------------------------------------------------------------------------

def _png_chunk(tag, payload):
    body = tag + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filter_rows(raw, width, height, bpp=4):
    """Adaptive per-row filtering (minimum sum of absolute differences)."""
    stride = width * bpp
    out = bytearray()
    prev = bytes(stride)
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        candidates = []

        candidates.append((0, row))

        sub = bytearray(stride)
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            sub[i] = (row[i] - left) & 0xFF
        candidates.append((1, sub))

        up = bytes((row[i] - prev[i]) & 0xFF for i in range(stride))
        candidates.append((2, up))

        paeth = bytearray(stride)
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
            paeth[i] = (row[i] - pred) & 0xFF
        candidates.append((4, paeth))

        best = min(candidates, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1]))
        out.append(best[0])
        out += best[1]
        prev = row
    return bytes(out)


def encode_png(width, height, rgba):
    """rgba: bytes/bytearray of width*height*4, rows top to bottom."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    idat = zlib.compress(_filter_rows(bytes(rgba), width, height), 9)
    return (b"\x89PNG\r\n\x1a\n"
            + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", idat)
            + _png_chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# Tiny rasteriser: signed distance shapes composited in premultiplied RGBA
# ---------------------------------------------------------------------------

def coverage(dist, px):
    """Analytic coverage of a pixel whose centre is `dist` from an edge."""
    return clamp01(0.5 - dist / px)


def sd_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sd_ring(x, y, cx, cy, r, half_width):
    return abs(math.hypot(x - cx, y - cy) - r) - half_width


def sd_round_box(x, y, cx, cy, half, radius):
    qx = abs(x - cx) - half + radius
    qy = abs(y - cy) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def sd_segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(x - (ax + dx * t), y - (ay + dy * t))


def sd_polyline(x, y, pts):
    return min(sd_segment(x, y, *pts[i], *pts[i + 1]) for i in range(len(pts) - 1))


def over(dst, colour, alpha):
    """Composite a straight-alpha colour with `alpha` over a premultiplied pixel."""
    if alpha <= 0.0:
        return dst
    inv = 1.0 - alpha
    return (colour[0] * alpha + dst[0] * inv,
            colour[1] * alpha + dst[1] * inv,
            colour[2] * alpha + dst[2] * inv,
            alpha + dst[3] * inv)


def rasterise(size, shader, supersample=1):
    """Renders shader(u, v, px) -> premultiplied (r, g, b, a) in 0..1 over
    the unit square into size x size straight-alpha RGBA8 bytes."""
    n = size * supersample
    px = 1.0 / n
    acc = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for j in range(n):
        v = (j + 0.5) * px
        row_base = (j // supersample) * size
        for i in range(n):
            r, g, b, a = shader((i + 0.5) * px, v, px)
            if a <= 0.0:
                continue
            cell = acc[row_base + i // supersample]
            cell[0] += r
            cell[1] += g
            cell[2] += b
            cell[3] += a
    scale = 1.0 / (supersample * supersample)
    out = bytearray(size * size * 4)
    for k, (r, g, b, a) in enumerate(acc):
        a *= scale
        if a <= 1e-6:
            continue
        inv = scale / a
        o = k * 4
        out[o] = int(round(clamp01(r * inv) * 255.0))
        out[o + 1] = int(round(clamp01(g * inv) * 255.0))
        out[o + 2] = int(round(clamp01(b * inv) * 255.0))
        out[o + 3] = int(round(clamp01(a) * 255.0))
    return bytes(out)


# ---------------------------------------------------------------------------
# Window background
# ---------------------------------------------------------------------------

BAYER4 = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))


def make_background(width=495, height=660):
    top, bottom = hex_rgb("#1b2030"), hex_rgb("#0c0e14")
    glow = hex_rgb("#34406a")
    sheen = hex_rgb("#2a3147")
    gx, gy, gr = width * 0.80, -height * 0.08, height * 0.95
    out = bytearray(width * height * 4)
    for y in range(height):
        t = y / (height - 1)
        base = mix(top, bottom, t ** 0.85)
        for x in range(width):
            # soft light falling in from the upper right corner
            d = math.hypot(x - gx, y - gy) / gr
            g = 0.22 * (1.0 - smoothstep(0.0, 1.0, d)) ** 2
            c = mix(base, glow, g)
            # a very faint diagonal sheen across the upper half
            s = (x / width) * 0.55 + (y / height)
            band = math.exp(-((s - 0.42) / 0.16) ** 2) * 0.05
            c = mix(c, sheen, band)
            dither = (BAYER4[y & 3][x & 3] + 0.5) / 16.0 - 0.5
            o = (y * width + x) * 4
            out[o] = max(0, min(255, int(c[0] * 255.0 + 0.5 + dither)))
            out[o + 1] = max(0, min(255, int(c[1] * 255.0 + 0.5 + dither)))
            out[o + 2] = max(0, min(255, int(c[2] * 255.0 + 0.5 + dither)))
            out[o + 3] = 255
    return encode_png(width, height, out)


# ---------------------------------------------------------------------------
# Installer emblem: a rounded tile holding a "Q" ring with a waveform inside
# ---------------------------------------------------------------------------

TILE_TOP = hex_rgb("#2b3452")
TILE_BOTTOM = hex_rgb("#11151f")
RING_COLOUR = hex_rgb("#e9edf6")
WAVE_LEFT = hex_rgb("#4b8bff")
WAVE_RIGHT = hex_rgb("#3fd0b0")
WHITE = (1.0, 1.0, 1.0)

RING_CX, RING_CY, RING_R, RING_HW = 0.5, 0.48, 0.235, 0.04
TAIL_IN, TAIL_OUT = 0.155, 0.335
TAIL = (RING_CX + TAIL_IN * math.sqrt(0.5), RING_CY + TAIL_IN * math.sqrt(0.5),
        RING_CX + TAIL_OUT * math.sqrt(0.5), RING_CY + TAIL_OUT * math.sqrt(0.5))
TAIL_HW, TAIL_GAP = 0.036, 0.02
WAVE_X0, WAVE_X1, WAVE_AMP, WAVE_HW = 0.325, 0.675, 0.085, 0.022


def _wave_points(count=96):
    pts = []
    for k in range(count + 1):
        t = k / count
        envelope = math.sin(math.pi * t) ** 1.2
        y = RING_CY - WAVE_AMP * envelope * math.sin(2.0 * math.pi * 1.5 * t)
        pts.append((lerp(WAVE_X0, WAVE_X1, t), y))
    return pts


WAVE_PTS = _wave_points()
WAVE_SEG_W = (WAVE_X1 - WAVE_X0) / (len(WAVE_PTS) - 1)


def _wave_distance(u, v, reach):
    # only segments whose x-range lies within `reach` can be close enough to matter
    lo = max(0, int((u - reach - WAVE_X0) / WAVE_SEG_W) - 1)
    hi = min(len(WAVE_PTS) - 1, int((u + reach - WAVE_X0) / WAVE_SEG_W) + 2)
    best = 1e9
    for k in range(lo, hi):
        ax, ay = WAVE_PTS[k]
        bx, by = WAVE_PTS[k + 1]
        d = sd_segment(u, v, ax, ay, bx, by)
        if d < best:
            best = d
    return best


def emblem_shader(u, v, px):
    d_tile = sd_round_box(u, v, 0.5, 0.5, 0.44, 0.2)
    a_tile = coverage(d_tile, px)
    if a_tile <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)

    # tile body with a gentle vertical gradient and a faint lit rim
    c = mix(TILE_TOP, TILE_BOTTOM, smoothstep(0.06, 0.94, v))
    lift = 0.10 * (1.0 - smoothstep(0.0, 0.6, math.hypot(u - 0.3, v - 0.15)))
    c = mix(c, WHITE, lift)
    pix = (c[0] * a_tile, c[1] * a_tile, c[2] * a_tile, a_tile)
    rim_w = max(0.004, px * 0.75)
    rim = coverage(abs(d_tile + rim_w) - rim_w * 0.5, px) * (0.16 - 0.10 * v)
    pix = over(pix, WHITE, rim * a_tile)

    margin = RING_HW + 2.0 * px
    dr = math.hypot(u - RING_CX, v - RING_CY)
    if abs(dr - RING_R) < margin + 0.001:
        pix = over(pix, RING_COLOUR, coverage(abs(dr - RING_R) - RING_HW, px))

    # the Q's tail cuts across the ring, set off from it by a thin gap in the tile colour
    reach = TAIL_HW + TAIL_GAP + 2.0 * px
    if TAIL[0] - reach < u < TAIL[2] + reach and TAIL[1] - reach < v < TAIL[3] + reach:
        d = sd_segment(u, v, *TAIL)
        pix = over(pix, c, coverage(d - TAIL_HW - TAIL_GAP, px))
        pix = over(pix, mix(WAVE_RIGHT, RING_COLOUR, 0.15), coverage(d - TAIL_HW, px))

    reach = WAVE_HW + 2.0 * px
    if (WAVE_X0 - reach < u < WAVE_X1 + reach
            and RING_CY - WAVE_AMP - reach < v < RING_CY + WAVE_AMP + reach):
        a = coverage(_wave_distance(u, v, reach) - WAVE_HW, px)
        if a > 0.0:
            t = clamp01((u - WAVE_X0) / (WAVE_X1 - WAVE_X0))
            pix = over(pix, mix(WAVE_LEFT, WAVE_RIGHT, t), a)
    return pix


def render_emblem(size):
    # Tiny sizes get supersampled so thin strokes keep their weight.
    ss = 4 if size <= 64 else (2 if size <= 128 else 1)
    return rasterise(size, emblem_shader, ss)


# ---------------------------------------------------------------------------
# Maker mark: a "Z" inside a ring
# ---------------------------------------------------------------------------

MARK_COLOUR = hex_rgb("#ebebeb")
MARK_STROKES = (
    (0.335, 0.34, 0.665, 0.34),
    (0.665, 0.34, 0.335, 0.66),
    (0.335, 0.66, 0.665, 0.66),
)


def mark_shader(u, v, px):
    pix = (0.0, 0.0, 0.0, 0.0)
    pix = over(pix, MARK_COLOUR, coverage(sd_ring(u, v, 0.5, 0.5, 0.445, 0.042), px))
    d = min(sd_segment(u, v, *s) for s in MARK_STROKES) - 0.052
    pix = over(pix, MARK_COLOUR, coverage(d, px))
    return pix


# ---------------------------------------------------------------------------
# Windows .ico
# ---------------------------------------------------------------------------

def encode_dib(size, rgba):
    """32-bpp icon DIB: header with doubled height, BGRA bottom-up, AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row_mask = bytearray(mask_stride)
        for x in range(size):
            o = (y * size + x) * 4
            r, g, b, a = rgba[o:o + 4]
            xor += bytes((b, g, r, a))
            if a == 0:
                row_mask[x >> 3] |= 0x80 >> (x & 7)
        mask += row_mask
    header = header[:20] + struct.pack("<I", len(xor) + len(mask)) + header[24:]
    return header + bytes(xor) + bytes(mask)


def encode_ico(images):
    """images: list of (size, rgba bytes). 256 px entries are stored as PNG."""
    blobs = []
    for size, rgba in images:
        blobs.append(encode_png(size, size, rgba) if size >= 256 else encode_dib(size, rgba))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (size, _), blob in zip(images, blobs):
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


# ---------------------------------------------------------------------------
# SVG artwork
# ---------------------------------------------------------------------------

def svg_doc(w, h, body, view=None):
    view = view or "0 0 %s %s" % (w, h)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            'width="%s" height="%s" viewBox="%s">\n%s</svg>\n' % (w, h, view, body))


def fmt(v):
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def close_svg(hovered):
    """The title bar's close icon: a diagonal cross at half opacity; hovered, the cross fully
    opaque inside a circle outline."""
    c, r, k = 8.89, 8.04, 2.99
    attrs = "" if hovered else ' opacity="0.5"'
    circle = '    <circle cx="%s" cy="%s" r="%s"/>\n' % (fmt(c), fmt(c), fmt(r)) if hovered else ""
    body = ('  <g fill="none" stroke="#ebebeb" stroke-width="1.2" stroke-linecap="round"%s>\n'
            '%s'
            '    <line x1="%s" y1="%s" x2="%s" y2="%s"/>\n'
            '    <line x1="%s" y1="%s" x2="%s" y2="%s"/>\n'
            '  </g>\n') % (attrs, circle,
                           fmt(c - k), fmt(c - k), fmt(c + k), fmt(c + k),
                           fmt(c + k), fmt(c - k), fmt(c - k), fmt(c + k))
    return svg_doc("17.78", "17.78", body)


def check_svg():
    body = ('  <polyline points="9,38 34,62 86,9" fill="none" stroke="#0b53f6" '
            'stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg_doc("95.211", "71", body)


def error_svg():
    c = 51.673
    body = ('  <g fill="none" stroke="#fb473d" stroke-linecap="round">\n'
            '    <circle cx="%s" cy="%s" r="46.673" stroke-width="8"/>\n'
            '    <line x1="%s" y1="27" x2="%s" y2="61" stroke-width="9"/>\n'
            '  </g>\n'
            '  <circle cx="%s" cy="75.5" r="5.6" fill="#fb473d"/>\n') % (c, c, c, c, c)
    return svg_doc("103.346", "103.346", body)


def loading_arrow_svg():
    cx = cy = 145.0
    r, half_head, head_len = 105.0, 30.0, 36.0
    a0 = math.radians(-62.0)          # tail end of the arc
    a1 = math.radians(238.0)          # where the arrow head sits (clockwise)

    def on_circle(angle, radius):
        return (cx + radius * math.cos(angle), cy + radius * math.sin(angle))

    p0, p1 = on_circle(a0, r), on_circle(a1, r)
    tip = on_circle(a1 + head_len / r, r)
    b_out, b_in = on_circle(a1, r + half_head), on_circle(a1, r - half_head)
    body = ('  <path d="M %s %s A %s %s 0 1 1 %s %s" fill="none" stroke="#39b54a" '
            'stroke-width="22" stroke-linecap="round"/>\n'
            '  <path d="M %s %s L %s %s L %s %s Z" fill="#39b54a" stroke="#39b54a" '
            'stroke-width="3" stroke-linejoin="round"/>\n') % (
        fmt(p0[0]), fmt(p0[1]), fmt(r), fmt(r), fmt(p1[0]), fmt(p1[1]),
        fmt(b_out[0]), fmt(b_out[1]), fmt(tip[0]), fmt(tip[1]), fmt(b_in[0]), fmt(b_in[1]))
    return svg_doc("290", "290", body)


def loading_dots_svg():
    body = "".join('  <circle cx="%d" cy="145" r="27" fill="#39b54a"/>\n' % x for x in (60, 145, 230))
    return svg_doc("290", "290", body)


def _cubic(p0, p1, p2, p3, steps=32):
    pts = []
    for k in range(1, steps + 1):
        t = k / steps
        s = 1.0 - t
        pts.append((s * s * s * p0[0] + 3 * s * s * t * p1[0] + 3 * s * t * t * p2[0] + t * t * t * p3[0],
                    s * s * s * p0[1] + 3 * s * s * t * p1[1] + 3 * s * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def _clip(poly, inside, cross):
    """One Sutherland-Hodgman pass against a half-plane."""
    out = []
    for i, cur in enumerate(poly):
        prev = poly[i - 1]
        if inside(cur):
            if not inside(prev):
                out.append(cross(prev, cur))
            out.append(cur)
        elif inside(prev):
            out.append(cross(prev, cur))
    return out


def _cross_x(xc):
    def f(a, b):
        t = (xc - a[0]) / (b[0] - a[0])
        return (xc, a[1] + (b[1] - a[1]) * t)
    return f


def _cross_y(yc):
    def f(a, b):
        t = (yc - a[1]) / (b[1] - a[1])
        return (a[0] + (b[0] - a[0]) * t, yc)
    return f


def shield_svg():
    w, h = 24.089, 25.438
    mid = w / 2.0
    top, left, right, shoulder, bottom = 0.35, 0.6, w - 0.6, 11.6, h - 0.35
    outline = [(mid, top)]
    outline += _cubic((mid, top), (8.7, 2.35), (4.4, 3.35), (left, 3.35))
    outline += [(left, shoulder)]
    outline += _cubic((left, shoulder), (left, 18.4), (5.4, 22.9), (mid, bottom))
    outline += _cubic((mid, bottom), (w - 5.4, 22.9), (right, 18.4), (right, shoulder))
    outline += [(right, 3.35)]
    outline += _cubic((right, 3.35), (w - 4.4, 3.35), (w - 8.7, 2.35), (mid, top))[:-1]

    gap, split = 0.55, 11.0
    quads = (
        (lambda p: p[0] <= mid - gap, _cross_x(mid - gap), lambda p: p[1] <= split - gap, _cross_y(split - gap)),
        (lambda p: p[0] >= mid + gap, _cross_x(mid + gap), lambda p: p[1] <= split - gap, _cross_y(split - gap)),
        (lambda p: p[0] <= mid - gap, _cross_x(mid - gap), lambda p: p[1] >= split + gap, _cross_y(split + gap)),
        (lambda p: p[0] >= mid + gap, _cross_x(mid + gap), lambda p: p[1] >= split + gap, _cross_y(split + gap)),
    )
    body = '  <g fill="#0276d7">\n'
    for in_x, cx, in_y, cy in quads:
        poly = _clip(_clip(outline, in_x, cx), in_y, cy)
        cleaned = []
        for p in poly:
            q = (fmt(p[0]), fmt(p[1]))
            if not cleaned or cleaned[-1] != q:
                cleaned.append(q)
        d = "M " + " L ".join("%s %s" % q for q in cleaned) + " Z"
        body += '    <path d="%s"/>\n' % d
    body += "  </g>\n"
    return svg_doc("24.089", "25.438", body)


# ---------------------------------------------------------------------------
# Licence agreement PDF
# ---------------------------------------------------------------------------

# Advance widths (1/1000 em) of the standard Helvetica faces, WinAnsi 32..126.
HELVETICA_WIDTHS = [
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
]
HELVETICA_BOLD_WIDTHS = [
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
]


def text_width(s, size, bold=False):
    table = HELVETICA_BOLD_WIDTHS if bold else HELVETICA_WIDTHS
    return sum(table[ord(ch) - 32] for ch in s) * size / 1000.0


def pdf_string(s):
    return "(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


EULA_INTRO = [
    'This End User Licence Agreement (the "Agreement") is a legal agreement between you, either '
    'an individual or a single legal entity ("you"), and Zov Audio ("Zov Audio", "we" or "us") '
    'for the Quorvex Light audio plug-in. The term "Software" means the plug-in in every plug-in '
    'format supplied, the installer that delivers it, its presets, sample content, documentation '
    'and any updates or fixes that Zov Audio may supply for it.',

    'By clicking "I Agree", installing, copying or otherwise using the Software you confirm that '
    'you have read this Agreement, that you understand it and that you accept its terms. If you '
    'do not accept them, do not install or use the Software and cancel the installation now.',
]

EULA_SECTIONS = [
    ("1. Grant of licence", [
        'Subject to your continued compliance with this Agreement, Zov Audio grants you a '
        'personal, non-exclusive, non-transferable and worldwide licence to install and use the '
        'Software for the purpose of creating, editing, mixing, performing and producing audio '
        'material, for both private and commercial purposes.',

        'You may install the Software on any number of computers that you own or control, '
        'provided that the Software is used by you or by persons working directly for you. You '
        'may make a reasonable number of backup copies of the installer, provided that each '
        'copy keeps all copyright and licence notices intact.',
    ]),
    ("2. Open-source components", [
        'The installer that delivers the Software is free software released under the GNU '
        'General Public License, version 3 (GPL-3.0), and it may contain further components '
        'released under other open-source licences. Where a component of the Software is '
        'distributed under the GPL-3.0 or any other open-source licence, your rights to that '
        'component are governed exclusively by that licence. Nothing in this Agreement limits, '
        'restricts or adds conditions to the rights that such a licence grants you, and if any '
        'term of this Agreement conflicts with such a licence, the open-source licence prevails '
        'for that component. The corresponding source code is available as described in the '
        'notices that accompany those components.',
    ]),
    ("3. Restrictions", [
        'Except where permitted by section 2 or by applicable law that cannot be excluded by '
        'contract, you may not: (a) sell, rent, lease, lend or sublicense the Software or any part '
        'of it as a stand-alone product; (b) remove, alter or obscure any copyright, trademark or '
        'licence notice contained in the Software; (c) use the name "Zov Audio" or "Quorvex" to '
        'endorse or promote products derived from the Software without prior written permission; '
        '(d) present a modified version of the Software as an official release of Zov Audio; or '
        '(e) use the Software in any manner that infringes the rights of third parties or breaks '
        'any law or regulation that applies to you.',

        'The factory presets, graphics and documentation may be used together with the Software, '
        'but they may not be redistributed as separate content packs or sound libraries without '
        'the written consent of Zov Audio.',
    ]),
    ("4. Ownership and intellectual property", [
        'The Software is licensed, not sold. Zov Audio and its licensors retain all right, title '
        'and interest in and to the Software, including all copyrights, trademarks, trade secrets '
        'and other intellectual property rights, subject only to the rights expressly granted to '
        'you in this Agreement and in the open-source licences referred to in section 2. The names '
        '"Zov Audio" and "Quorvex" and the associated logos are trademarks of Zov Audio and no '
        'licence to use them is granted except for the purpose of truthfully identifying the '
        'Software.',
    ]),
    ("5. Your audio and projects", [
        'Zov Audio claims no ownership of, and no royalty on, the audio recordings, mixes, '
        'compositions or projects that you create with the Software. You are free to use, publish '
        'and sell your own work without any obligation to Zov Audio, and no credit is required, '
        'although it is always appreciated.',
    ]),
    ("6. Updates and support", [
        'Zov Audio may, at its discretion, provide updates, fixes or new versions of the Software. '
        'Any such update is covered by this Agreement unless it comes with a separate agreement, '
        'in which case that agreement applies. Zov Audio is under no obligation to provide '
        'updates, technical support or maintenance, and may discontinue any of these at any time. '
        'Reasonable effort will nevertheless be made to answer support requests sent through the '
        'contact channels listed in section 13.',
    ]),
    ("7. Personal data", [
        'The installer and the plug-in do not require an account, do not display advertising and '
        'do not send usage statistics to Zov Audio. If you contact Zov Audio, the information you '
        'provide is used only to answer your request and is not sold or passed on to third '
        'parties, except where the law requires it.',
    ]),
    ("8. Disclaimer of warranty", [
        'TO THE MAXIMUM EXTENT PERMITTED BY APPLICABLE LAW, THE SOFTWARE IS PROVIDED "AS IS" AND '
        '"AS AVAILABLE", WITH ALL FAULTS AND WITHOUT WARRANTY OF ANY KIND. ZOV AUDIO AND ITS '
        'LICENSORS EXPRESSLY DISCLAIM ALL WARRANTIES AND CONDITIONS, WHETHER EXPRESS, IMPLIED OR '
        'STATUTORY, INCLUDING BUT NOT LIMITED TO THE IMPLIED WARRANTIES OF MERCHANTABILITY, '
        'SATISFACTORY QUALITY, FITNESS FOR A PARTICULAR PURPOSE, ACCURACY, QUIET ENJOYMENT AND '
        'NON-INFRINGEMENT OF THIRD-PARTY RIGHTS. ZOV AUDIO DOES NOT WARRANT THAT THE SOFTWARE WILL '
        'MEET YOUR REQUIREMENTS, THAT IT WILL WORK WITH EVERY HOST APPLICATION OR OPERATING SYSTEM, '
        'THAT ITS OPERATION WILL BE UNINTERRUPTED OR ERROR-FREE, OR THAT DEFECTS WILL BE '
        'CORRECTED. THE ENTIRE RISK AS TO THE QUALITY AND PERFORMANCE OF THE SOFTWARE IS WITH YOU.',

        'You are responsible for keeping backup copies of your projects and recordings. Audio '
        'software processes signals in real time and can, in case of a fault or misuse, produce '
        'loud or unexpected output; always protect your hearing and your monitoring equipment.',
    ]),
    ("9. Limitation of liability", [
        'TO THE MAXIMUM EXTENT PERMITTED BY APPLICABLE LAW, IN NO EVENT SHALL ZOV AUDIO, ITS '
        'LICENSORS OR CONTRIBUTORS BE LIABLE FOR ANY INDIRECT, INCIDENTAL, EXEMPLARY, '
        'PUNITIVE OR CONSEQUENTIAL DAMAGES, INCLUDING BUT NOT LIMITED TO LOSS OF DATA, LOSS OF '
        'RECORDINGS OR PROJECTS, LOSS OF PROFITS, REVENUE OR GOODWILL, BUSINESS INTERRUPTION, OR '
        'DAMAGE TO HARDWARE, HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, '
        'STRICT LIABILITY OR TORT (INCLUDING NEGLIGENCE), ARISING IN ANY WAY OUT OF THE USE OF OR '
        'INABILITY TO USE THE SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.',

        'WHERE LIABILITY CANNOT BE EXCLUDED, THE TOTAL LIABILITY OF ZOV AUDIO UNDER OR IN '
        'CONNECTION WITH THIS AGREEMENT SHALL NOT EXCEED THE AMOUNT YOU ACTUALLY PAID FOR THE '
        'SOFTWARE, OR TEN EUROS (EUR 10) IF THE SOFTWARE WAS OBTAINED FREE OF CHARGE. Nothing in '
        'this Agreement excludes or limits liability for death or personal injury caused by '
        'negligence, for fraud, or for any other liability that cannot be excluded or limited '
        'under the law that applies to you.',
    ]),
    ("10. Term and termination", [
        'This Agreement takes effect when you first install or use the Software and remains in '
        'force until it is terminated. You may terminate it at any time by uninstalling the '
        'Software and deleting all copies in your possession. Your rights under this Agreement '
        'terminate automatically, without notice, if you fail to comply with any of its terms. '
        'Upon termination you must stop using the Software and remove it from your computers. '
        'Sections 4, 5, 8, 9, 11 and 12 survive termination. Termination of this Agreement does '
        'not affect any rights you hold under an open-source licence referred to in section 2.',
    ]),
    ("11. Governing terms", [
        'This Agreement is governed by the laws of the country in which Zov Audio has its '
        'principal place of business, without regard to its conflict-of-law rules. The United '
        'Nations Convention on Contracts for the International Sale of Goods does not apply. If '
        'you use the Software as a consumer, you keep the protection of any mandatory provisions '
        'of the law of the country in which you live, and nothing in this Agreement affects your '
        'statutory rights as a consumer.',

        'You agree to comply with all export control and sanctions laws that apply to your use of '
        'the Software.',
    ]),
    ("12. General provisions", [
        'This Agreement, together with the open-source licences referred to in section 2, is the '
        'entire agreement between you and Zov Audio regarding the Software and supersedes any '
        'prior understanding. If any provision of this Agreement is held to be invalid or '
        'unenforceable, that provision shall be enforced to the maximum extent permissible and the '
        'remaining provisions shall remain in full force and effect. A failure or delay by Zov '
        'Audio in exercising any right under this Agreement does not operate as a waiver of that '
        'right. You may not assign or transfer this Agreement without the prior written consent of '
        'Zov Audio; Zov Audio may assign it in connection with a transfer of the Software. '
        'Headings are for convenience only and do not affect the interpretation of this Agreement.',
    ]),
    ("13. Contact", [
        'Questions about this Agreement, the Software or the open-source components it contains '
        'may be sent to Zov Audio through the support and contact page of the Zov Audio website. '
        'Please include the product name, the version number shown in the installer and a short '
        'description of your question.',
    ]),
    ("14. Third-party names", [
        'All other product and company names mentioned in the Software or in its documentation, '
        'including the names of host applications, operating systems and plug-in formats, are '
        'trademarks or registered trademarks of their owners. They are used only to '
        'identify compatible products, and their use does not imply any affiliation with or '
        'endorsement by those owners.',

        'Thank you for choosing Quorvex Light.',
    ]),
]

PAGE_W, PAGE_H = 595.276, 841.89
MARGIN_X, MARGIN_TOP, MARGIN_BOTTOM = 66.0, 70.0, 78.0
BODY_SIZE, BODY_LEAD = 10.5, 15.0
HEAD_SIZE, HEAD_LEAD = 11.0, 16.0
PARA_GAP, SECTION_GAP = 6.0, 8.0
EXPECTED_PAGES = 4


def _wrap(text, size, width, bold=False):
    words = text.split()
    lines, cur = [], []
    space = text_width(" ", size, bold)
    cur_w = 0.0
    for word in words:
        ww = text_width(word, size, bold)
        if cur and cur_w + space + ww > width:
            lines.append(cur)
            cur, cur_w = [word], ww
        else:
            cur_w = ww if not cur else cur_w + space + ww
            cur.append(word)
    if cur:
        lines.append(cur)
    return lines


def _layout_eula():
    """Flows the agreement into pages; returns a list of pages, each a list of
    drawing operations (kind, x, y, payload)."""
    body_w = PAGE_W - 2 * MARGIN_X
    pages = [[]]
    y = PAGE_H - MARGIN_TOP

    def new_page():
        nonlocal y
        pages.append([])
        y = PAGE_H - MARGIN_TOP

    # title block
    y -= 18
    pages[-1].append(("text", MARGIN_X, y, ("F2", 18.0, "END USER LICENCE AGREEMENT", 0.0)))
    y -= 20
    pages[-1].append(("text", MARGIN_X, y, ("F1", 12.0, "Quorvex Light audio plug-in  -  Zov Audio", 0.0)))
    y -= 12
    pages[-1].append(("rule", MARGIN_X, y, body_w))
    y -= 22

    def paragraph(text):
        nonlocal y
        lines = _wrap(text, BODY_SIZE, body_w)
        # no single line of a paragraph stranded at the foot or the head of a page
        fit = int((y - MARGIN_BOTTOM) // BODY_LEAD)
        break_at = None
        if fit < len(lines):
            if fit <= 1:
                break_at = 0
            elif len(lines) - fit == 1:
                break_at = fit - 1
            else:
                break_at = fit
        for i, words in enumerate(lines):
            if i == break_at or y - BODY_LEAD < MARGIN_BOTTOM:
                new_page()
            line = " ".join(words)
            tw = 0.0
            if i < len(lines) - 1 and len(words) > 1:
                tw = (body_w - text_width(line, BODY_SIZE)) / (len(words) - 1)
            pages[-1].append(("text", MARGIN_X, y, ("F1", BODY_SIZE, line, tw)))
            y -= BODY_LEAD
        y -= PARA_GAP

    for text in EULA_INTRO:
        paragraph(text)

    for heading, paras in EULA_SECTIONS:
        y -= SECTION_GAP
        # keep a heading together with at least three lines of its text
        if y - HEAD_LEAD - 3 * BODY_LEAD < MARGIN_BOTTOM:
            new_page()
        pages[-1].append(("text", MARGIN_X, y, ("F2", HEAD_SIZE, heading, 0.0)))
        y -= HEAD_LEAD + 1
        for text in paras:
            paragraph(text)
    return pages


def _page_stream(ops, number, total):
    out = []
    for kind, x, y, payload in ops:
        if kind == "text":
            font, size, text, tw = payload
            colour = "0.08 0.09 0.12" if font == "F2" else "0.15 0.16 0.19"
            out.append("BT %s rg /%s %s Tf %s Tw 1 0 0 1 %s %s Tm %s Tj ET"
                       % (colour, font, fmt(size), fmt(tw), fmt(x), fmt(y), pdf_string(text)))
        elif kind == "rule":
            out.append("q 0.043 0.325 0.965 RG 1.2 w %s %s m %s %s l S Q"
                       % (fmt(x), fmt(y), fmt(x + payload), fmt(y)))
    # footer
    fy = 42.0
    out.append("q 0.75 0.77 0.8 RG 0.5 w %s %s m %s %s l S Q"
               % (fmt(MARGIN_X), fmt(fy + 12), fmt(PAGE_W - MARGIN_X), fmt(fy + 12)))
    left = "Quorvex Light - End User Licence Agreement"
    right = "Page %d of %d" % (number, total)
    out.append("BT 0.45 0.47 0.52 rg /F1 8 Tf 0 Tw 1 0 0 1 %s %s Tm %s Tj ET"
               % (fmt(MARGIN_X), fmt(fy), pdf_string(left)))
    out.append("BT 0.45 0.47 0.52 rg /F1 8 Tf 0 Tw 1 0 0 1 %s %s Tm %s Tj ET"
               % (fmt(PAGE_W - MARGIN_X - text_width(right, 8)), fmt(fy), pdf_string(right)))
    return ("\n".join(out) + "\n").encode("latin-1")


def make_eula_pdf():
    pages = _layout_eula()
    if len(pages) != EXPECTED_PAGES:
        raise SystemExit("licence text flows onto %d pages, expected %d" % (len(pages), EXPECTED_PAGES))

    objects = {}
    n_pages = len(pages)
    page_ids = [6 + 2 * i for i in range(n_pages)]
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R /PageLayout /OneColumn >>"
    objects[2] = ("<< /Type /Pages /Kids [%s] /Count %d >>"
                  % (" ".join("%d 0 R" % p for p in page_ids), n_pages)).encode()
    objects[3] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    objects[4] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>"
    objects[5] = (b"<< /Title (Quorvex Light - End User Licence Agreement) /Author (Zov Audio) "
                  b"/Subject (End User Licence Agreement) /Creator (tools/make_artwork.py) >>")
    for i, ops in enumerate(pages):
        pid = page_ids[i]
        stream = zlib.compress(_page_stream(ops, i + 1, n_pages), 9)
        objects[pid] = ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %s %s] "
                        "/Resources << /Font << /F1 3 0 R /F2 4 0 R >> /ProcSet [/PDF /Text] >> "
                        "/Contents %d 0 R >>" % (fmt(PAGE_W), fmt(PAGE_H), pid + 1)).encode()
        objects[pid + 1] = (("<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(stream)).encode()
                            + stream + b"\nendstream")

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    count = max(objects) + 1
    offsets = [0] * count
    for num in range(1, count):
        offsets[num] = len(out)
        out += b"%d 0 obj\n" % num + objects[num] + b"\nendobj\n"
    xref_at = len(out)
    out += b"xref\n0 %d\n" % count
    out += b"0000000000 65535 f \n"
    for num in range(1, count):
        out += b"%010d 00000 n \n" % offsets[num]
    doc_id = hashlib.md5(bytes(out)).hexdigest().encode()
    out += (b"trailer\n<< /Size %d /Root 1 0 R /Info 5 0 R /ID [<%s> <%s>] >>\n"
            % (count, doc_id, doc_id))
    out += b"startxref\n%d\n%%%%EOF\n" % xref_at
    return bytes(out)


# ---------------------------------------------------------------------------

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
    emit("Installer_Icon_512.png", encode_png(513, 513, render_emblem(513)))
    emit("Installer_Icon_1024.png", encode_png(1025, 1025, render_emblem(1025)))
    emit("Loading_Arrow.svg", loading_arrow_svg())
    emit("Loading_Dots.svg", loading_dots_svg())
    emit("registry.ico", encode_ico([(s, render_emblem(s)) for s in (256, 128, 64, 48, 32, 16)]))
    emit("WindowsSecurityIcon.svg", shield_svg())
    emit("ZOV_46.png", encode_png(46, 46, rasterise(46, mark_shader, 8)))


if __name__ == "__main__":
    main()
