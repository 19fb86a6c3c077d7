"""Tiny rasteriser: signed distance shapes composited in premultiplied RGBA."""

import math

from .common import clamp01


def coverage(dist, px):
    """Analytic coverage of a pixel whose centre is `dist` from an edge."""
    return clamp01(0.5 - dist / px)


def sd_round_box(x, y, cx, cy, half, radius):
    qx = abs(x - cx) - half + radius
    qy = abs(y - cy) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def sd_segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(x - (ax + dx * t), y - (ay + dy * t))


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
