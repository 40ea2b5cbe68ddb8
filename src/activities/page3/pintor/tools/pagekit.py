"""Helpers that turn overlapping shapes into a colouring page.

Pieces are given bottom to top; each keeps only the part no later piece
covers, so the outline is just the visible edges, drawn as black strokes.
Needs Debian's python3-shapely; the SVGs it writes are committed.
"""
import math

from shapely.geometry import LineString, MultiLineString, MultiPolygon, Point, Polygon, box
from shapely.ops import unary_union
from shapely import affinity

W, H = 600, 540
STROKE = 5
DETAIL = 4


def ell(cx, cy, rx, ry, rot=0):
    g = affinity.scale(Point(0, 0).buffer(1, 64), rx, ry)
    g = affinity.rotate(g, rot, origin=(0, 0))
    return affinity.translate(g, cx, cy)


def circ(cx, cy, r):
    return ell(cx, cy, r, r)


def _catmull(pts, closed, n=14):
    out = []
    m = len(pts)
    rng = range(m) if closed else range(m - 1)
    for i in rng:
        p0 = pts[(i - 1) % m] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % m] if closed else pts[i + 1]
        p3 = pts[(i + 2) % m] if closed else pts[min(i + 2, m - 1)]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(pts[-1])
    return out


def blob(*pts):
    """A smooth closed shape through the points."""
    g = Polygon(_catmull(list(pts), True))
    return g if g.is_valid else g.buffer(0)


def poly(*pts):
    return Polygon(pts)


def curve(*pts):
    """A smooth open line through the points."""
    return LineString(_catmull(list(pts), False))


def line(*pts):
    return LineString(pts)


def thick(geom, r):
    """A line made into a shape of half-width r, round ends."""
    return geom.buffer(r, 24)


def rounded(geom, r):
    return geom.buffer(-r, 24).buffer(r, 24)


def below(geom, y):
    return geom.intersection(box(-1000, y, 2000, 2000))


def above(geom, y):
    return geom.intersection(box(-1000, -1000, 2000, y))


def limb(x0, y0, x1, y1, w0, w1):
    """A tapered limb from (x0, y0) of width w0 to (x1, y1) of width w1."""
    a = circ(x0, y0, w0 / 2)
    b = circ(x1, y1, w1 / 2)
    return unary_union([a, b]).convex_hull


def mirror_x(geom, x):
    return affinity.scale(geom, -1, 1, origin=(x, 0))


def _polys(g):
    if g.is_empty:
        return []
    if isinstance(g, Polygon):
        return [g]
    if isinstance(g, MultiPolygon):
        return list(g.geoms)
    return [p for p in getattr(g, "geoms", []) if isinstance(p, Polygon)]


def _lines(g):
    if g.is_empty:
        return []
    if isinstance(g, LineString):
        return [g]
    if isinstance(g, MultiLineString):
        return list(g.geoms)
    out = []
    for p in getattr(g, "geoms", []):
        out += _lines(p)
    return out


def _fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def _ring_d(coords, close):
    pts = list(coords)
    d = "M" + " ".join(f"{_fmt(x)} {_fmt(y)}" for x, y in pts[:1])
    d += "L" + " ".join(f"{_fmt(x)} {_fmt(y)}" for x, y in pts[1:])
    return d + ("Z" if close else "")


def poly_d(g):
    parts = []
    for p in _polys(g):
        p = p.simplify(0.25)
        parts.append(_ring_d(p.exterior.coords, True))
        for r in p.interiors:
            parts.append(_ring_d(r.coords, True))
    return "".join(parts)


def lines_d(g):
    return "".join(_ring_d(l.simplify(0.25).coords, False) for l in _lines(g))


class Page:
    """One colouring page: pieces bottom to top, details on pieces."""

    def __init__(self, name):
        self.name = name
        self.pieces = []  # [id, group name, geometry]
        self.details = []  # [piece index, line geometry]
        self.dots = []  # [piece index, filled geometry]

    def piece(self, name, geom, pid=None):
        pid = pid or name
        ids = [p[0] for p in self.pieces]
        if pid in ids:
            k = 2
            while f"{pid}{k}" in ids:
                k += 1
            pid = f"{pid}{k}"
        self.pieces.append([pid, name, geom])
        return len(self.pieces) - 1

    def detail(self, owner, geom):
        self.details.append([owner, geom])

    def dot(self, owner, geom):
        self.dots.append([owner, geom])

    def solve(self):
        page = box(6, 6, W - 6, H - 6)
        vis = []
        n = len(self.pieces)
        for i, (_, _, g) in enumerate(self.pieces):
            cover = unary_union([p[2] for p in self.pieces[i + 1:]]) if i + 1 < n else Polygon()
            v = g.intersection(page).difference(cover)
            v = v.buffer(0)
            vis.append(v)
        return vis

    def svg(self):
        vis = self.solve()
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">']
        for (pid, _, _), v in zip(self.pieces, vis):
            if v.is_empty or v.area < 30:
                raise SystemExit(f"{self.name}: piece {pid} is hidden")
            out.append(f'<path id="{pid}" fill="#FFFFFF" fill-rule="evenodd" d="{poly_d(v)}"/>')
        edges = []
        for v in vis:
            for p in _polys(v):
                edges.append(p.exterior)
                edges.extend(p.interiors)
        merged = unary_union([LineString(e.coords) for e in edges])
        details = []
        for owner, g in self.details:
            d = g.intersection(vis[owner].buffer(-1.5))
            if not d.is_empty:
                details.append(d)
        dots = []
        for owner, g in self.dots:
            d = g.intersection(vis[owner])
            if not d.is_empty:
                dots.append(d)
        out.append('<g id="contorno" fill="none" stroke="#000000" stroke-linejoin="round" stroke-linecap="round">')
        out.append(f'<path stroke-width="{STROKE}" d="{lines_d(merged)}"/>')
        if details:
            out.append(f'<path stroke-width="{DETAIL}" d="{lines_d(unary_union(details))}"/>')
        if dots:
            out.append(f'<path fill="#000000" stroke="none" d="{poly_d(unary_union(dots))}"/>')
        out.append("</g></svg>")
        return "\n".join(out) + "\n"

    def preview(self, colours):
        """The page with its pieces filled, for looking at it."""
        vis = self.solve()
        s = self.svg()
        for (pid, name, _), v in zip(self.pieces, vis):
            c = colours.get(name)
            if c:
                s = s.replace(f'<path id="{pid}" fill="#FFFFFF"', f'<path id="{pid}" fill="{c}"')
        return s
