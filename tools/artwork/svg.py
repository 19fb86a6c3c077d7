"""SVG 1.1 artwork that JUCE's Drawable parser understands."""

from .common import fmt


def svg_doc(w, h, body, view=None):
    view = view or "0 0 %s %s" % (w, h)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            'width="%s" height="%s" viewBox="%s">\n%s</svg>\n' % (w, h, view, body))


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
