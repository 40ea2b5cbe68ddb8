"""Helpers that write the page-1 art packages (art/<id>.art.json).

The packages are plain JSON for the asset compiler; writing them from these
short descriptions keeps a hundred keyed animations readable and consistent.
Run `python3 build.py` in this folder after changing a description.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOMS = os.path.dirname(HERE)


class Tr:
    """Keyed tracks of one child: prop -> {frame: (value, ease)}."""

    def __init__(self):
        self.t = {}

    def k(self, prop, f, v, ease=None):
        d = self.t.setdefault(prop, {})
        if f in d and ease is None:
            ease = d[f][1]
        d[f] = (round(v, 2), ease)
        return self

    def seg(self, prop, f0, f1, v0, v1, ease=None):
        self.k(prop, f0, v0, ease)
        self.k(prop, f1, v1)
        return self

    def hop(self, f0, f1, x0, x1, y0, h, y1=None):
        """A jump from (x0, y0) to (x1, y1) peaking h above."""
        y1 = y0 if y1 is None else y1
        mid = (f0 + f1) // 2
        self.seg("x", f0, f1, x0, x1)
        self.k("y", f0, y0, "out")
        self.k("y", mid, min(y0, y1) - h, "in")
        self.k("y", f1, y1)
        return self

    def osc(self, prop, f0, f1, base, amp, n, ease="inOut"):
        """n swings of amp around base between f0 and f1, back to base."""
        steps = 2 * n
        for i in range(steps + 1):
            f = round(f0 + (f1 - f0) * i / steps)
            if i == 0 or i == steps:
                v = base
            else:
                v = base + (amp if i % 2 else -amp)
            self.k(prop, f, v, ease)
        return self

    def squash(self, f, base=1.0, amount=0.18, length=6):
        """A landing squash: wide and low, then back."""
        self.k("scaleY", f, base, "out")
        self.k("scaleY", f + length // 2, base * (1 - amount), "out")
        self.k("scaleY", f + length, base)
        self.k("scaleX", f, abs(base), "out")
        self.k("scaleX", f + length // 2, abs(base) * (1 + amount * 0.7), "out")
        self.k("scaleX", f + length, abs(base))
        return self

    def shifted(self, dx=0, dy=0, keep=("x", "y")):
        """The same motion for a piece at an offset (rotation and scale left out)."""
        n = Tr()
        for prop in keep:
            for f, (v, e) in self.t.get(prop, {}).items():
                n.k(prop, f, v + (dx if prop == "x" else dy), e)
        return n

    def moved(self, dx=0, dy=0):
        """Every track kept, x and y keys moved by (dx, dy): tracks replace the
        placement's own position, so a piece drawn away from 0 needs this."""
        n = Tr()
        for prop, d in self.t.items():
            for f, (v, e) in d.items():
                n.k(prop, f, v + (dx if prop == "x" else dy if prop == "y" else 0), e)
        return n

    def out(self):
        res = {}
        for prop, d in self.t.items():
            keys = []
            for f in sorted(d):
                v, e = d[f]
                keys.append([f, v] if not e or e == "none" else [f, v, e])
            res[prop] = keys
        return res


def _common(d, name=None, x=0, y=0, tr=None, frm=None, to=None, **kw):
    if name:
        d["name"] = name
    if x:
        d["x"] = round(x, 2)
    if y:
        d["y"] = round(y, 2)
    if frm:
        d["from"] = frm
    if to:
        d["to"] = to
    if tr is not None:
        t = tr.out() if isinstance(tr, Tr) else tr
        if t:
            d["tracks"] = t
    for key, v in kw.items():
        key = {"sx": "scaleX", "sy": "scaleY", "rot": "rotation"}.get(key, key)
        d[key] = v
    return d


def art(ref, w, h=None, anchor="center", **kw):
    """A picture; anchor 'center' or 'feet' (registration at the bottom middle)."""
    h = w if h is None else h
    if anchor == "feet":
        box = [-w / 2, -h, w, h]
    elif anchor == "topleft":
        box = [0, 0, w, h]
    else:
        box = [-w / 2, -h / 2, w, h]
    d = {"art": ref if ":" in ref or ref.endswith(".svg") or "#" in ref else "noto:" + ref,
         "box": [round(v, 2) for v in box]}
    rec = kw.pop("recolor", None)
    if rec:
        d["recolor"] = rec
    return _common(d, **kw)


def sym(symbol, **kw):
    return _common({"symbol": symbol}, **kw)


def rect(bx, by, bw, bh, fill, fill2=None, angle=90, radius=0, fill_alpha=1, **kw):
    d = {"shape": "rect", "box": [bx, by, bw, bh], "fill": fill}
    if fill2:
        d["fill2"] = fill2
        d["angle"] = angle
    if radius:
        d["radius"] = radius
    if fill_alpha != 1:
        d["fillAlpha"] = fill_alpha
    return _common(d, **kw)


def ellipse(bx, by, bw, bh, fill, fill2=None, angle=90, fill_alpha=1, **kw):
    d = {"shape": "ellipse", "box": [round(bx, 2), round(by, 2), round(bw, 2), round(bh, 2)],
         "fill": fill}
    if fill2:
        d["fill2"] = fill2
        d["angle"] = angle
    if fill_alpha != 1:
        d["fillAlpha"] = fill_alpha
    return _common(d, **kw)


def poly(points, fill, fill_alpha=1, **kw):
    d = {"shape": "polygon", "points": [[round(a, 1), round(b, 1)] for a, b in points],
         "fill": fill}
    if fill_alpha != 1:
        d["fillAlpha"] = fill_alpha
    return _common(d, **kw)


def shadow(w=90, y=0, tr=None, **kw):
    return ellipse(-w / 2, y - w * 0.09, w, w * 0.18, "#000000", fill_alpha=0.18, tr=tr, **kw)


def symbol(frames=1, children=(), stops=None, **kw):
    d = {"frames": frames}
    if stops:
        d["stops"] = stops
    d.update(kw)
    d["children"] = list(children)
    return d


# ---- shared scene pieces --------------------------------------------------

TRANSP = symbol(1, [rect(0, 0, 960, 540, "#FFFFFF", fill_alpha=0)])


def root(background, host_symbol, host="todo", extra=(), layer=True):
    """A scene root: background, host, touch layer, back control, overlay."""
    return symbol(1, list(background) + [sym(host_symbol, name=host)] + list(extra) + (
        [sym("Transp", name="transp")] if layer else []) + [
        sym("Volver", name="volver", x=17, y=14),
        sym("Instrucciones", name="instrucciones"),
    ])


def host(states, frames=None, extra=()):
    """A scene host: one frame per state; states = [(name, symbol, x, y[, to])]."""
    kids = list(extra)
    for i, st in enumerate(states, start=1):
        name, s, x, y = st[:4]
        to = st[4] if len(st) > 4 else i
        kids.append(sym(s, name=name, x=x, y=y, frm=i, to=to))
    n = frames or max((st[4] if len(st) > 4 else i) for i, st in enumerate(states, start=1))
    return symbol(n, kids)


def sky(top="#8ED1FC", bottom="#E3F6FF"):
    return rect(0, 0, 960, 540, top, bottom)


def sea():
    return rect(0, 0, 960, 540, "#4FC3F7", "#0277BD")


def hills(y=400, color="#7BC96F", color2="#4CAF50"):
    return [ellipse(-200, y - 40, 800, 300, color),
            ellipse(380, y - 10, 900, 300, color2),
            rect(0, y + 40, 960, 540 - y - 40, color2)]


def clamp(symbols):
    """Drops keys past a symbol's end: the host moves on before they matter."""
    for s in symbols.values():
        n = s.get("frames", 1)
        for c in s["children"]:
            for prop, keys in list(c.get("tracks", {}).items()):
                kept = [k for k in keys if k[0] <= n]
                if kept:
                    c["tracks"][prop] = kept
                else:
                    del c["tracks"][prop]
            if "tracks" in c and not c["tracks"]:
                del c["tracks"]
            if c.get("to", 0) > n:
                c["to"] = n


def _ease(e, t):
    if e == "in":
        return t * t
    if e == "out":
        return 1 - (1 - t) * (1 - t)
    if e == "inOut":
        return 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) * (1 - t)
    return t


def no_flat_scale(symbols):
    """A flip through scale 0 would leave a frame where the piece has no size;
    keep every shown frame at least a sliver wide."""
    for s in symbols.values():
        for c in s["children"]:
            for prop in ("scaleX", "scaleY"):
                keys = c.get("tracks", {}).get(prop)
                if not keys:
                    continue
                out = []
                for a, b in zip(keys, keys[1:] + [None]):
                    out.append(a)
                    if b is None:
                        continue
                    e = a[2] if len(a) > 2 else "none"
                    for f in range(a[0] + 1, b[0]):
                        v = a[1] + (b[1] - a[1]) * _ease(e, (f - a[0]) / (b[0] - a[0]))
                        if abs(v) < 0.05:
                            out.append([f, 0.05 if b[1] > 0 else -0.05])
                c["tracks"][prop] = out
            for key in ("scaleX", "scaleY"):
                if key in c and abs(c[key]) < 0.05:
                    c[key] = 0.05 if c[key] >= 0 else -0.05


def write(pkg, symbols, assets=None):
    clamp(symbols)
    no_flat_scale(symbols)
    data = {}
    if assets:
        data["assets"] = assets
    data["symbols"] = symbols
    path = os.path.join(ROOMS, pkg, "art", pkg + ".art.json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    return path


# ---- step animator: one movement per stop-to-stop step ---------------------

class Walker:
    """Tracks a body (t) through a list of moves; `pos` follows x/y only, for
    pieces that ride along (a crab's pincers)."""

    def __init__(self, x=0, y=0, face=1):
        self.t = Tr()
        self.x, self.y, self.face = x, y, face
        self.t.k("x", 1, x).k("y", 1, y).k("scaleX", 1, face)
        self.pose = Tr().k("frame", 1, 1)  # frame 2 of a pose clip while airborne

    def walk(self, f0, f1, dx, bob=6, wob=5):
        self.t.seg("x", f0, f1, self.x, self.x + dx, "inOut")
        self.t.osc("y", f0, f1, self.y, bob, max(1, (f1 - f0) // 8))
        if wob:
            self.t.osc("rotation", f0, f1, 0, wob, max(1, (f1 - f0) // 8))
        self.x += dx

    def hop(self, f0, f1, dx=0, h=80, dy=0):
        self.t.hop(f0, f1, self.x, self.x + dx, self.y, h, y1=self.y + dy)
        self.y += dy
        self.pose.k("frame", f0, 1).k("frame", f0 + 1, 2).k("frame", f1 - 1, 2).k("frame", f1, 1)
        self.x += dx
        self.t.k("scaleY", f1 - 4, 1, "out").k("scaleY", f1 - 2, 0.85, "out").k("scaleY", f1, 1)

    def turn(self, f0, f1):
        self.t.k("scaleX", f0, self.face, "inOut")
        self.face = -self.face
        self.t.k("scaleX", f1, self.face)

    def spin(self, f0, f1, turns=1):
        # ends on a full turn, shown as 0 on the stop frame
        self.t.seg("rotation", f0, f1 - 1, 0, 360 * turns * self.face, "inOut").k("rotation", f1, 0)

    def duck(self, f0, f1, amount=0.35):
        mid = (f0 + f1) // 2
        self.t.k("scaleY", f0, 1, "out").k("scaleY", mid, 1 - amount, "inOut").k("scaleY", f1, 1)

    def grow(self, f0, f1, s=1.3):
        mid = (f0 + f1) // 2
        for p in ("scaleY",):
            self.t.k(p, f0, 1, "out").k(p, mid, s, "inOut").k(p, f1, 1)
        self.t.k("scaleX", f0, self.face, "out").k("scaleX", mid, self.face * s, "inOut")
        self.t.k("scaleX", f1, self.face)

    def wiggle(self, f0, f1, amp=14, n=3):
        self.t.osc("rotation", f0, f1, 0, amp, n)

    def dig(self, f0, f1, depth=40):
        mid = (f0 + f1) // 2
        self.t.k("y", f0, self.y, "in").k("y", mid, self.y + depth, "out").k("y", f1, self.y)
        self.t.osc("rotation", f0, mid, 0, 10, 2)

    def leave(self, f0, f1, dx):
        self.t.seg("x", f0, f1, self.x, self.x + dx, "in")
        self.t.osc("y", f0, f1, self.y, 6, max(1, (f1 - f0) // 8))
        self.x += dx

    def pos(self, dx=0, dy=0):
        return self.t.shifted(dx, dy)


def splash(at, x=0, y=0, big=1.0, colour="#E1F5FE"):
    """Drops flung up and a ring on the water, starting on frame `at`."""
    kids = []
    for i, (dx, h) in enumerate([(-50, 60), (-20, 90), (20, 90), (50, 60)]):
        t = Tr().k("alpha", at - 1, 0).k("alpha", at, 1).k("alpha", at + 16, 0)
        t.k("y", at, y - 10, "out").k("y", at + 8, y - 10 - h * big, "in").k("y", at + 16, y)
        t.seg("x", at, at + 16, x, x + dx * big)
        kids.append(ellipse(-8 * big, -11 * big, 16 * big, 22 * big, colour, tr=t, alpha=0, x=x, y=y))
        kids[-1]["alpha"] = 0
    ring = Tr().k("alpha", at - 1, 0).k("alpha", at, 0.8).k("alpha", at + 24, 0)
    ring.seg("scaleX", at, at + 24, 0.3, 1.6 * big).seg("scaleY", at, at + 24, 0.3, 1.6 * big)
    kids.append(ellipse(-70, -15, 140, 30, "#B3E5FC", tr=ring, alpha=0, x=x, y=y))
    kids[-1]["alpha"] = 0
    return kids


# ---- baked backgrounds: a scene's still pieces drawn as one picture --------

_ICONS = None


def _icon(name):
    global _ICONS
    if _ICONS is None:
        path = os.path.join(ROOMS, "..", "..", "..", "node_modules", "@iconify-json", "noto",
                            "icons.json")
        with open(path) as f:
            _ICONS = json.load(f)
    icons, aliases = _ICONS["icons"], _ICONS.get("aliases", {})
    while name not in icons and name in aliases:
        name = aliases[name]["parent"]
    ic = icons[name]
    return ic["body"], ic.get("width", _ICONS.get("width", 128)), ic.get("height",
                                                                          _ICONS.get("height", 128))


def _hex(c):
    return c if c.startswith("#") else "#" + c


def _plain_backdrop(c):
    return (c.get("shape") == "rect" and not c.get("radius") and "tracks" not in c
            and c.get("fillAlpha", 1) == 1 and c.get("alpha", 1) == 1)


def _extent(c):
    """Rough stage rectangle of a still child (rotation and scale allowed for)."""
    if c.get("shape") == "polygon":
        xs = [p[0] for p in c["points"]]
        ys = [p[1] for p in c["points"]]
        x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
    else:
        x, y, w, h = c["box"]
        x0, y0, x1, y1 = x, y, x + w, y + h
    s = max(abs(c.get("scaleX", 1)), abs(c.get("scaleY", 1)))
    if c.get("rotation") or s != 1:
        r = max(abs(x0), abs(x1), abs(y0), abs(y1)) * s
        x0, y0, x1, y1 = -r, -r, r, r
    dx, dy = c.get("x", 0), c.get("y", 0)
    return x0 + dx, y0 + dy, x1 + dx, y1 + dy


def bake(pkg, name, kids, crop=False):
    """Writes the still children (shapes, icons) as art/<name>.svg in stage
    units and returns one picture that shows them all: a single texture
    instead of dozens of large shapes. With crop, leading plain rectangles
    stay shapes and the picture is cut to the extent of the rest."""
    import re
    kept = []
    while crop and kids and _plain_backdrop(kids[0]):
        kept.append(kids[0])
        kids = kids[1:]
    ext = [_extent(c) for c in kids] if crop else [(0, 0, 960, 540)]
    bx0 = max(0, math.floor(min(e[0] for e in ext)))
    by0 = max(0, math.floor(min(e[1] for e in ext)))
    bx1 = min(960, math.ceil(max(e[2] for e in ext)))
    by1 = min(540, math.ceil(max(e[3] for e in ext)))
    defs, body = [], []
    for n, c in enumerate(kids):
        if "tracks" in c or "symbol" in c or "text" in c:
            raise ValueError("only still shapes and pictures can be baked")
        tf = "translate(%g,%g)" % (c.get("x", 0), c.get("y", 0))
        if c.get("rotation"):
            tf += " rotate(%g)" % c["rotation"]
        if c.get("scaleX", 1) != 1 or c.get("scaleY", 1) != 1:
            tf += " scale(%g,%g)" % (c.get("scaleX", 1), c.get("scaleY", 1))
        op = ' opacity="%g"' % c["alpha"] if c.get("alpha", 1) != 1 else ""
        if "shape" in c:
            fill = _hex(c.get("fill", "#FFFFFF"))
            if "fill2" in c:
                a = math.radians(c.get("angle", 90))
                dx, dy = math.cos(a) / 2, math.sin(a) / 2
                defs.append('<linearGradient id="g%d" x1="%g" y1="%g" x2="%g" y2="%g">'
                            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                            '</linearGradient>' % (n, 0.5 - dx, 0.5 - dy, 0.5 + dx, 0.5 + dy, fill,
                                                   _hex(c["fill2"])))
                fill = "url(#g%d)" % n
            paint = 'fill="%s"' % fill
            if c.get("fillAlpha", 1) != 1:
                paint += ' fill-opacity="%g"' % c["fillAlpha"]
            if c.get("strokeWidth", 0) > 0:
                paint += ' stroke="%s" stroke-width="%g"' % (_hex(c.get("stroke", "#000000")),
                                                             c["strokeWidth"])
            if c["shape"] == "polygon":
                pts = " ".join("%g,%g" % (p[0], p[1]) for p in c["points"])
                el = '<polygon points="%s" %s/>' % (pts, paint)
            else:
                x, y, w, h = c["box"]
                if c["shape"] == "ellipse":
                    el = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (x + w / 2, y + h / 2,
                                                                           w / 2, h / 2, paint)
                else:
                    r = c.get("radius", 18 if c["shape"] == "roundRect" else 0)
                    el = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r,
                                                                                      paint)
        else:
            ref = c["art"]
            if not ref.startswith("noto:"):
                raise ValueError("only icons can be baked: " + ref)
            svg, w0, h0 = _icon(ref[5:])
            for a, b in c.get("recolor", {}).items():
                svg = re.sub(re.escape(a), b, svg, flags=re.I)
            p = "i%d_" % n  # icons share id names: keep each one's own
            svg = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (p, m.group(1)), svg)
            svg = re.sub(r'url\(#([^)]+)\)', lambda m: "url(#%s%s)" % (p, m.group(1)), svg)
            svg = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s%s"' % (p, m.group(1)), svg)
            x, y, w, h = c["box"]
            el = ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="0 0 %g %g" '
                  'preserveAspectRatio="none">%s</svg>' % (x, y, w, h, w0, h0, svg))
        body.append('<g transform="%s"%s>%s</g>' % (tf, op, el))
    w, h = bx1 - bx0, by1 - by0
    doc = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'viewBox="%d %d %d %d" width="%d" height="%d"><defs>%s</defs>%s</svg>\n'
           % (bx0, by0, w, h, w, h, "".join(defs), "".join(body)))
    with open(os.path.join(ROOMS, pkg, "art", name + ".svg"), "w") as f:
        f.write(doc)
    pic = art(name + ".svg", w, h, anchor="topleft", mouse=False, x=bx0, y=by0)
    return kept + [pic]
