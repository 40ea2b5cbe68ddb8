"""Small helpers for the page-2 art generators (hijitos, formitas, arbol).

Each room's tools/make_art.py writes its art/<id>.art.json (and its baked
background SVG) from short descriptions with these helpers.
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
_NOTO = None


def noto():
    global _NOTO
    if _NOTO is None:
        with open(os.path.join(REPO, "node_modules", "@iconify-json", "noto", "icons.json")) as f:
            _NOTO = json.load(f)
    return _NOTO


def noto_body(name):
    d = noto()
    if name in d["icons"]:
        ic = d["icons"][name]
    else:
        ic = d["icons"][d["aliases"][name]["parent"]]
    return ic["body"], ic.get("width", d.get("width", 128)), ic.get("height", d.get("height", 128))


_uid = [0]


def icon_svg(name, x, y, w, h=None, flip=False, rot=0, opacity=1, recolor=None):
    """A Noto icon drawn into the box (x, y, w, h) of a baked picture."""
    h = w if h is None else h
    body, iw, ih = noto_body(name)
    _uid[0] += 1
    # Ids of gradients inside the icon made unique per use.
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_u%d"' % (m.group(1), _uid[0]), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s_u%d)' % (m.group(1), _uid[0]), body)
    body = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s_u%d"' % (m.group(1), _uid[0]), body)
    for a, b in (recolor or {}).items():
        body = re.sub(re.escape(a), b, body, flags=re.I)
    t = []
    cx, cy = x + w / 2, y + h / 2
    if rot:
        t.append("rotate(%g %g %g)" % (rot, cx, cy))
    if flip:
        t.append("translate(%g 0) scale(-1 1)" % (2 * cx))
    op = ' opacity="%g"' % opacity if opacity != 1 else ""
    inner = '<svg x="%g" y="%g" width="%g" height="%g" viewBox="0 0 %d %d" preserveAspectRatio="none">%s</svg>' % (
        x, y, w, h, iw, ih, body)
    return '<g transform="%s"%s>%s</g>' % (" ".join(t), op, inner) if t or op else inner


def svg_doc(w, h, defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">'
            '<defs>%s</defs>%s</svg>\n' % (w, h, w, h, defs, body))


def vgrad(gid, stops, horizontal=False):
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    s = "".join('<stop offset="%g" stop-color="%s"/>' % (o, c) for o, c in stops)
    return '<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">%s</linearGradient>' % (gid, x2, y2, s)


class Tr:
    """Keyed tracks of one child: prop -> {frame: (value, ease)}."""

    def __init__(self):
        self.t = {}

    def k(self, prop, f, v, ease=None):
        self.t.setdefault(prop, {})[f] = (round(v, 3), ease)
        return self

    def keys(self, prop, pairs, ease=None):
        for f, v in pairs:
            self.k(prop, f, v, ease)
        return self

    def hop(self, f0, f1, h, squash=0.12):
        """A hop in place between f0 and f1, h high: a crouch to take off, a stretch up."""
        mid = (f0 + f1) // 2
        self.k("y", f0, 0, "out").k("y", mid, -h, "in").k("y", f1, 0)
        self.k("scaleY", f0, 1 - squash, "out").k("scaleY", f0 + 3, 1.04).k("scaleY", f1 - 1, 1)
        return self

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


def art(ref, w, h=None, anchor="center", recolor=None, tint=None, **kw):
    h = w if h is None else h
    box = {"center": [-w / 2, -h / 2, w, h], "feet": [-w / 2, -h, w, h], "topleft": [0, 0, w, h]}[anchor]
    d = {"art": ref if (":" in ref or ".svg" in ref) else "noto:" + ref, "box": [round(v, 2) for v in box]}
    if recolor:
        d["recolor"] = recolor
    if tint:
        d["tint"] = tint
    return _common(d, **kw)


def sym(symbol, **kw):
    return _common({"symbol": symbol}, **kw)


def shape(kind, box, fill, fill2=None, angle=90, radius=0, fill_alpha=1, stroke=None, stroke_width=0,
          **kw):
    d = {"shape": kind, "box": [round(v, 2) for v in box], "fill": fill}
    if fill2:
        d["fill2"] = fill2
        d["angle"] = angle
    if radius:
        d["radius"] = radius
    if fill_alpha != 1:
        d["fillAlpha"] = fill_alpha
    if stroke and stroke_width:
        d["stroke"] = stroke
        d["strokeWidth"] = stroke_width
    return _common(d, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return shape("ellipse", [cx - rx, cy - ry, 2 * rx, 2 * ry], fill, **kw)


def poly(points, fill, fill_alpha=1, **kw):
    d = {"shape": "polygon", "points": [[round(a, 1), round(b, 1)] for a, b in points], "fill": fill}
    if fill_alpha != 1:
        d["fillAlpha"] = fill_alpha
    return _common(d, **kw)


def shadow(w, y=0, **kw):
    return ellipse(0, y, w / 2, w * 0.09, "#000000", fill_alpha=0.18, **kw)


def symbol(frames=1, children=(), stops=None, mouse_children=None, **kw):
    d = {"frames": frames}
    if stops:
        d["stops"] = stops
    if mouse_children is not None:
        d["mouseChildren"] = mouse_children
    d.update(kw)
    d["children"] = list(children)
    return d


def write_package(path, assets, symbols, why):
    pkg = {"_why": why}
    if assets:
        pkg["assets"] = assets
    pkg["symbols"] = symbols
    with open(path, "w") as f:
        json.dump(pkg, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return path


def replay_svg():
    """The round green replay button with a white turning arrow, 120 x 120."""
    return svg_doc(120, 120, vgrad("g", [(0, "#66BB6A"), (1, "#2E7D32")]),
                   '<circle cx="60" cy="63" r="54" fill="#000" opacity="0.18"/>'
                   '<circle cx="60" cy="58" r="54" fill="url(#g)" stroke="#fff" stroke-width="5"/>'
                   '<path d="M60 28 A30 30 0 1 1 31.5 48.5" fill="none" stroke="#fff" '
                   'stroke-width="11" stroke-linecap="round"/>'
                   '<path d="M18 30 L48 30 L33 56 Z" fill="#fff" stroke="#fff" stroke-width="4" '
                   'stroke-linejoin="round" transform="rotate(-20 33 40)"/>')


def pulse_symbol(ref, size):
    """A picture breathing in and out, for a control that waits for a tap."""
    tr = Tr().keys("scaleX", [(1, 1), (15, 1.12), (30, 1)], "inOut").keys(
        "scaleY", [(1, 1), (15, 1.12), (30, 1)], "inOut")
    return symbol(30, [art(ref, size, tr=tr)])


def drag_hand(piece, target, piece_size=52, target_size=84, end_x=90, tint=None, piece_recolor=None):
    """The overlay's hand: a finger drags the piece from the left onto its
    target on the right, then both fade and it starts again (loops)."""
    move = Tr().keys("x", [(14, -100), (40, end_x)], "inOut")
    grab = (Tr().keys("x", [(14, -100), (40, end_x)], "inOut")
            .keys("scaleX", [(8, 1), (12, 1.15), (40, 1.15), (44, 1)]).keys("scaleY", [(8, 1), (12, 1.15), (40, 1.15),
                                                                                     (44, 1)])
            .keys("alpha", [(1, 0), (5, 1), (58, 1), (64, 0)]))
    finger = (Tr().keys("x", [(14, -100), (40, end_x)], "inOut").keys("y", [(1, 34), (8, 12), (42, 12), (50, 34)],
                                                                       "inOut")
              .keys("alpha", [(1, 0), (5, 1), (52, 1), (60, 0)]))
    kids = [shape("rect", [-100, -4, 200, 8], "#1E88E5", radius=4, fill_alpha=0.2, x=0, y=30),
            art(target, target_size, x=100, tint=tint)]
    kids.append(art(piece, piece_size, tr=grab, recolor=piece_recolor))
    kids.append(sym("Instrucciones_dedo", tr=finger))
    kids.append(art("sparkles", 40, x=end_x + 30, y=-40, frm=40, to=60,
                    tr=Tr().keys("alpha", [(40, 0), (44, 1), (56, 1), (60, 0)])
                    .keys("scaleX", [(40, 0.4), (48, 1.1)], "out").keys("scaleY", [(40, 0.4), (48, 1.1)], "out")))
    del move
    return symbol(72, kids)
