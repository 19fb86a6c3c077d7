"""The raster pictures: the window background and the installer emblem."""

import math

from .common import clamp01, hex_rgb, lerp, mix, smoothstep
from .png import encode_png
from .raster import coverage, over, rasterise, sd_round_box, sd_segment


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
