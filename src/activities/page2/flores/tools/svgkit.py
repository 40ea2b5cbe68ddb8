"""Small SVG drawing helpers for the page-2 nature rooms' art scripts.

Pieces are drawn in their own units; `part()` writes one piece as its own
file with its viewBox, and returns an art child whose box is that viewBox,
so a piece keeps its registration point wherever it is placed.
The page-1 helpers (tracks, children, baking) are reused from artgen/lib.py.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE1_ARTGEN = os.path.join(HERE, "..", "..", "..", "page1", "artgen")
sys.path.insert(0, os.path.abspath(PAGE1_ARTGEN))

import lib  # noqa: E402  (page-1 art helpers)
from lib import Tr, art, sym, rect, ellipse, poly, symbol  # noqa: E402,F401


def room_art(room):
    return os.path.join(HERE, "..", "..", room, "art")


def svg_doc(vb, body, defs=""):
    x, y, w, h = vb
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%g %g %g %g" width="%g" height="%g">'
            '<defs>%s</defs>%s</svg>\n' % (x, y, w, h, w, h, defs, body))


def write_svg(room, name, vb, body, defs=""):
    with open(os.path.join(room_art(room), name), "w") as f:
        f.write(svg_doc(vb, body, defs))


def part(room, fname, vb, body, defs="", **kw):
    """Writes art/<fname>.svg and returns a child that draws it at its own coordinates."""
    write_svg(room, fname + ".svg", vb, body, defs)
    d = {"art": fname + ".svg", "box": [round(v, 2) for v in vb]}
    return lib._common(d, **kw)


def f2(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f2(x), f2(y)) for x, y in points)


def path(d, fill, extra=""):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f2(cx), f2(cy), f2(r), fill, extra)


def ell(cx, cy, rx, ry, fill, extra="", rot=0):
    tf = ' transform="rotate(%s %s %s)"' % (f2(rot), f2(cx), f2(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
        f2(cx), f2(cy), f2(rx), f2(ry), fill, extra, tf)


def polygon(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (pts(points), fill, extra)


def line(x1, y1, x2, y2, stroke, width, extra=""):
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round"%s/>' % (f2(x1), f2(y1), f2(x2), f2(y2), stroke, f2(width),
                                            extra))


def stroke_path(d, stroke, width, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, stroke, f2(width), extra))


def group(body, tf="", extra=""):
    return '<g%s%s>%s</g>' % (' transform="%s"' % tf if tf else "", extra, body)


def lingrad(gid, c1, c2, x1=0, y1=0, x2=0, y2=1, units=""):
    u = ' gradientUnits="userSpaceOnUse"' if units else ""
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s><stop offset="0" '
            'stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, f2(x1), f2(y1), f2(x2), f2(y2), u, c1, c2))


def radgrad(gid, c1, c2, cx=0.5, cy=0.5, r=0.5):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % (gid, f2(cx), f2(cy), f2(r),
                                                                   c1, c2))


def petal(length, width, base=0.0, tip="round"):
    """A petal pointing up (towards -y) from (0, -base)."""
    b = -base
    t = b - length
    w = width / 2
    if tip == "point":
        return "M0 %s C%s %s %s %s 0 %s C%s %s %s %s 0 %s Z" % (
            f2(b), f2(w * 1.2), f2(b - length * 0.3), f2(w * 0.6), f2(t + length * 0.2), f2(t),
            f2(-w * 0.6), f2(t + length * 0.2), f2(-w * 1.2), f2(b - length * 0.3), f2(b))
    if tip == "notch":
        n = length * 0.12
        return ("M0 %s C%s %s %s %s %s %s L0 %s L%s %s C%s %s %s %s 0 %s Z" % (
            f2(b), f2(w * 1.3), f2(b - length * 0.3), f2(w * 1.1), f2(t), f2(w * 0.45), f2(t),
            f2(t + n), f2(-w * 0.45), f2(t), f2(-w * 1.1), f2(t), f2(-w * 1.3),
            f2(b - length * 0.3), f2(b)))
    return "M0 %s C%s %s %s %s 0 %s C%s %s %s %s 0 %s Z" % (
        f2(b), f2(w * 1.35), f2(b - length * 0.2), f2(w * 1.1), f2(t), f2(t), f2(-w * 1.1), f2(t),
        f2(-w * 1.35), f2(b - length * 0.2), f2(b))


def ring(n, d, fill, rot0=0.0, extra="", cx=0, cy=0, sx=1.0, sy=1.0):
    out = []
    for i in range(n):
        a = rot0 + 360.0 * i / n
        out.append('<path d="%s" fill="%s"%s transform="translate(%s %s) scale(%s %s) rotate(%s)"/>'
                   % (d, fill, extra, f2(cx), f2(cy), f2(sx), f2(sy), f2(a)))
    return "".join(out)


def blob(cx, cy, r, n=9, amp=0.18, fill="#000", seed=0, extra=""):
    """A lumpy round shape (bush, fuzz, cloud, canopy)."""
    ps = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 + amp * math.sin(i * 2.3 + seed))
        ps.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = "M%s %s" % (f2(ps[0][0]), f2(ps[0][1]))
    for i in range(n):
        p0, p1 = ps[i], ps[(i + 1) % n]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        ox, oy = mx - cx, my - cy
        k = 1.35
        d += " Q%s %s %s %s" % (f2(cx + ox * k), f2(cy + oy * k), f2(p1[0]), f2(p1[1]))
    return path(d + " Z", fill, extra)
