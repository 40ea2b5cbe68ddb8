"""Writes the garden's art package: python3 make_art.py (from any folder).

art/flores.art.json plus own SVG pieces: the baked garden, six flowers and
five visitors. A visitor clip shows frame 1 facing left and frame 2 facing
right; its child `dentro` flies from frame 1 (a script loops the flight) and
shows the settled pose on the visitor's settling frame.
"""
import json
import os

from svgkit import (HERE, Tr, art, blob, circle, ell, ellipse, f2, group, lib, line, lingrad, part, path,
                    petal, polygon, radgrad, rect, ring, stroke_path, sym, symbol)

ROOM = "flores"
lib.ROOMS = os.path.abspath(os.path.join(HERE, "..", ".."))

# Landing spots (x, y) of the six flowers, in the order they are tested.
FLOWERS = [("florblanca", "FlorBlanca", 100, 365), ("florroja", "FlorRoja", 250, 415),
           ("florverde", "FlorVerde", 388, 376), ("florvioleta", "FlorVioleta", 555, 360),
           ("flornaranja", "FlorNaranja", 730, 370), ("florpurpura", "FlorPurpura", 867, 380)]

GROUND = 548  # stems reach below the bottom edge


# ---- the garden ------------------------------------------------------------

def garden():
    kids = [rect(0, 0, 960, 540, "#8ED1FC", "#E3F6FF")]
    kids += [art("sun-with-face", 110, x=835, y=95)]
    kids += [ellipse(-150, 250, 620, 220, "#A5D6A7"), ellipse(380, 235, 760, 240, "#9CCC65"),
             ellipse(-100, 290, 1200, 200, "#81C784")]
    kids += [art("deciduous-tree", 190, anchor="feet", x=70, y=335),
             art("evergreen-tree", 150, anchor="feet", x=930, y=330),
             art("deciduous-tree", 130, anchor="feet", x=640, y=315),
             art("house-with-garden", 110, anchor="feet", x=470, y=318)]
    # a low hedge and a picket fence along the back of the bed
    for i, x in enumerate(range(-20, 1000, 70)):
        kids.append(ellipse(x - 50, 300 + (i % 3) * 4, 110, 70, "#43A047" if i % 2 else "#4CAF50"))
    kids.append(rect(0, 332, 960, 208, "#7BC96F", "#4CAF50"))
    for x in range(10, 960, 34):
        kids.append(lib.poly([(x - 11, 350), (x - 11, 298), (x, 288), (x + 11, 298), (x + 11, 350)],
                             "#FFF8E1", stroke="#D7B98E", strokeWidth=2))
    kids.append(rect(0, 340, 960, 8, "#D7B98E", radius=3))
    kids.append(rect(0, 324, 960, 7, "#D7B98E", radius=3))
    # the flower bed
    kids.append(ellipse(-60, 440, 1080, 170, "#8D6E63"))
    kids.append(ellipse(-40, 452, 1040, 150, "#A1887F"))
    for x, y, s in [(40, 470, 0.8), (180, 500, 1), (330, 480, 0.9), (470, 505, 1), (620, 478, 0.8),
                    (790, 500, 1), (920, 480, 0.9)]:
        kids.append(art("herb", 54 * s, anchor="feet", x=x, y=y))
    return kids


def fence_svg():
    body = (polygon([(-11, 62), (-11, 10), (0, 0), (11, 10), (11, 62)], "#FFF8E1",
                    ' stroke="#D7B98E" stroke-width="2"'))
    from svgkit import write_svg
    write_svg(ROOM, "fence.svg", (-13, -1, 26, 64), body)


def clouds():
    kids = []
    for name, x0, y, s, frames_off in [("nube1", -140, 70, 150, 0), ("nube2", 380, 120, 110, 0),
                                       ("nube3", 700, 50, 90, 0)]:
        t = Tr()
        # one lap across the sky, each at its own height and speed
        span = 1100
        x1 = x0 + span
        t.k("x", 1, x0).k("x", 900, x1)
        c = art("cloud", s, x=x0, y=y, tr=t, name=name, mouse=False)
        kids.append(c)
    return symbol(900, kids)


def wrap_clouds(sym_def):
    # a cloud that leaves on the right comes back on the left: two copies a lap apart
    out = []
    for c in sym_def["children"]:
        out.append(c)
        c2 = json.loads(json.dumps(c))
        c2["name"] = c["name"] + "b"
        c2["tracks"]["x"] = [[k[0], k[1] - 1100] + k[2:] for k in c2["tracks"]["x"]]
        c2["x"] = c2["tracks"]["x"][0][1]
        out.append(c2)
    sym_def["children"] = out
    return sym_def


# ---- flowers ---------------------------------------------------------------

def bloom_svg(kind):
    """One bloom, centre at (0, 0), about 100 across."""
    defs = ""
    if kind == "blanca":  # a daisy
        body = ring(18, petal(40, 12, 6), "#FFFFFF", extra=' stroke="#CFD8DC" stroke-width="1.2"')
        body += ring(18, petal(26, 7, 8), "#ECEFF1", rot0=10)
        defs = radgrad("c", "#FFEE58", "#F9A825")
        body += circle(0, 0, 15, "url(#c)") + circle(-4, -5, 4, "#FFF59D")
    elif kind == "roja":  # a poppy
        body = ring(5, petal(42, 50, 2), "#C62828", rot0=36)
        body += ring(5, petal(36, 42, 2), "#E53935")
        body += ring(5, petal(20, 18, 4), "#EF5350", extra=' opacity="0.8"')
        body += circle(0, 0, 11, "#3E2723") + ring(10, petal(6, 2, 10), "#212121")
        body += circle(-3, -3, 3, "#6D4C41")
    elif kind == "verde":  # a lime-green chrysanthemum
        body = ring(14, petal(42, 14, 4, "point"), "#7CB342")
        body += ring(12, petal(33, 13, 4, "point"), "#9CCC65", rot0=15)
        body += ring(10, petal(22, 11, 3, "point"), "#C5E1A5", rot0=5)
        body += circle(0, 0, 10, "#F9A825") + circle(-3, -3, 3, "#FFF176")
    elif kind == "violeta":  # a violet / pansy
        body = ring(5, petal(40, 46, 2), "#7E57C2", rot0=18)
        body += ring(5, petal(30, 34, 2), "#9575CD", rot0=18)
        body += ring(5, petal(16, 8, 6), "#4527A0", rot0=18, extra=' opacity="0.7"')
        body += circle(0, 0, 8, "#FFEB3B") + circle(-2, -2, 2.5, "#FFFDE7")
    elif kind == "naranja":  # a gerbera
        body = ring(22, petal(44, 11, 10), "#FB8C00")
        body += ring(22, petal(34, 9, 10), "#FFA726", rot0=8)
        defs = radgrad("c", "#8D6E63", "#4E342E")
        body += circle(0, 0, 16, "url(#c)") + ring(14, petal(5, 3, 11), "#FFCC80")
    else:  # purple cosmos
        body = ring(8, petal(44, 30, 4, "notch"), "#8E24AA")
        body += ring(8, petal(32, 20, 4, "notch"), "#AB47BC")
        body += ring(8, petal(14, 4, 10), "#6A1B9A", extra=' opacity="0.7"')
        body += circle(0, 0, 11, "#FDD835") + circle(-3, -3, 3, "#FFF9C4")
    return body, defs


def leaf_svg():
    d = "M0 0 C12 -10 34 -14 52 -6 C34 4 14 6 0 0 Z"
    body = path(d, "#43A047") + stroke_path("M2 -1 C16 -6 32 -8 48 -6", "#2E7D32", 1.5)
    from svgkit import write_svg
    write_svg(ROOM, "hoja.svg", (0, -16, 54, 24), body)


def flower(kind, height, seed):
    """A flower clip: registration at its landing spot; stem and leaves sway, the bloom `flor`
    breathes and turns a little but stays on its spot."""
    frames = 90
    stem = ('<path d="M0 0 C6 %s -6 %s 0 %s" fill="none" stroke="#388E3C" stroke-width="8" '
            'stroke-linecap="round"/>' % (f2(height * 0.35), f2(height * 0.7), f2(height)))
    stem += ('<path d="M-1 0 C5 %s -7 %s -1 %s" fill="none" stroke="#66BB6A" stroke-width="3" '
             'stroke-linecap="round"/>' % (f2(height * 0.35), f2(height * 0.7), f2(height)))
    tallo = part(ROOM, "tallo_" + kind, (-14, -4, 28, height + 8), stem, name="tallo", mouse=False)
    kids = [tallo]
    for i, (yy, side) in enumerate([(height * 0.45, 1), (height * 0.7, -1)]):
        leaf = {"art": "hoja.svg", "box": [0, -16, 54, 24], "name": "hoja%d" % (i + 1),
                "x": 0, "y": round(yy, 1), "scaleX": side, "rotation": -20 if side > 0 else 20,
                "mouse": False}
        t = Tr().osc("rotation", 1 + seed, frames, -20 * side, 7, 2)
        leaf["tracks"] = t.out()
        kids.append(leaf)
    body, defs = bloom_svg(kind)
    bloom = part(ROOM, "flor_" + kind, (-52, -52, 104, 104), body, defs)
    breathe = Tr().osc("rotation", 1 + seed, frames, 0, 5, 1).osc("scaleX", 1, frames, 1, 0.03, 2)
    breathe.osc("scaleY", 1, frames, 1, 0.03, 2)
    bloom["tracks"] = breathe.out()
    bloom["name"] = "petalos"
    bloom["mouse"] = False
    flor_sym = "Bloom" + kind.capitalize()
    return {
        flor_sym: symbol(frames, [bloom]),
        "_flower": symbol(1, kids + [sym(flor_sym, name="flor", y=14)]),
    }


# ---- visitors --------------------------------------------------------------

def eye(x, y, r=5.5):
    return circle(x, y, r, "#FFFFFF") + circle(x - r * 0.25, y, r * 0.62, "#212121") + circle(
        x - r * 0.45, y - r * 0.35, r * 0.22, "#FFFFFF")


def antennae(x, y, col="#263238", length=18, curl=6):
    return (stroke_path("M%s %s q-%s -%s -%s -%s" % (f2(x), f2(y), f2(curl), f2(length * 0.6),
                                                     f2(curl * 1.8), f2(length)), col, 2.2) +
            stroke_path("M%s %s q-%s -%s -%s -%s" % (f2(x + 5), f2(y), f2(curl * 0.3),
                                                     f2(length * 0.7), f2(curl * 0.6),
                                                     f2(length * 1.05)), col, 2.2) +
            circle(x - curl * 1.8, y - length, 2.6, col) +
            circle(x + 5 - curl * 0.6, y - length * 1.05, 2.6, col))


def legs(xs, y0, col="#263238", length=13, lean=3):
    return "".join(stroke_path("M%s %s l%s %s l%s %s" % (f2(x), f2(y0), f2(-lean), f2(length * 0.6),
                                                         f2(lean * 0.6), f2(length * 0.4)), col, 2.4)
                   for x in xs)


def insect_pieces(name):
    """Body and wings of one visitor (drawn facing left; feet at y 0)."""
    P = {}
    if name == "abeja":
        defs = lingrad("ab", "#FFE082", "#FFB300") + radgrad("tx", "#A1887F", "#5D4037")
        b = legs([-8, 2, 12], -14)
        b += ell(16, -26, 24, 18, "url(#ab)")
        b += path("M4 -43 C10 -43 12 -9 4 -9 C8 -20 8 -32 4 -43 Z", "#3E2723")
        b += path("M18 -44 C25 -42 26 -10 18 -8 C22 -20 22 -32 18 -44 Z", "#3E2723")
        b += path("M31 -40 C37 -36 37 -16 31 -12 C34 -20 34 -32 31 -40 Z", "#3E2723")
        b += polygon([(38, -28), (48, -25), (38, -22)], "#3E2723")
        b += circle(-6, -28, 12, "url(#tx)")
        b += circle(-22, -30, 12, "#4E342E") + eye(-26, -32, 5.5)
        b += path("M-30 -23 q4 3 8 0", "none", ' stroke="#FFFFFF" stroke-width="1.6"')
        b += antennae(-24, -40)
        P["body"] = ((-40, -64, 92, 66), b, defs)
        wing = (path("M0 0 C-14 -16 -10 -40 6 -42 C20 -42 22 -18 0 0 Z", "#E1F5FE",
                     ' fill-opacity="0.85" stroke="#81D4FA" stroke-width="2"') +
                stroke_path("M1 -4 C2 -16 4 -28 6 -38", "#81D4FA", 1.3))
        P["wing"] = ((-16, -45, 40, 48), wing, "")
        P["wing_at"] = (-4, -40)
        P["small"] = 0.8
    elif name == "avispa":
        defs = lingrad("av", "#FFF176", "#FDD835")
        b = legs([-12, -5, 2], -22, "#3E2723", 20, 4)
        b += path("M10 -28 C16 -42 50 -40 62 -25 C50 -14 16 -14 10 -28 Z", "url(#av)")
        for x0 in (22, 34, 46):
            b += path("M%d -39 L%d -39 L%d -17 L%d -18 Z" % (x0, x0 + 6, x0 + 4, x0 - 3), "#212121")
        b += polygon([(60, -26), (70, -24), (60, -22)], "#212121")
        b += ell(9, -28, 5, 4, "#212121")
        b += ell(-4, -29, 13, 10, "#212121") + ell(-2, -33, 7, 3, "#FDD835")
        b += circle(-20, -31, 10, "#FDD835") + eye(-23, -33, 5.2)
        b += path("M-29 -24 l6 -2", "none", ' stroke="#212121" stroke-width="1.6"')
        b += antennae(-20, -40, "#212121", 20, 8)
        P["body"] = ((-40, -66, 112, 68), b, defs)
        wing = (path("M0 0 C-6 -10 6 -34 24 -38 C34 -40 36 -30 26 -22 C18 -14 8 -4 0 0 Z",
                     "#FFE0B2", ' fill-opacity="0.8" stroke="#FFB74D" stroke-width="2"') +
                stroke_path("M2 -4 C10 -16 18 -26 28 -32", "#FFB74D", 1.3))
        P["wing"] = ((-8, -42, 48, 45), wing, "")
        P["wing_at"] = (-2, -38)
        P["small"] = 0.8
    elif name == "abejorro":
        defs = '<clipPath id="bb"><ellipse cx="12" cy="-31" rx="32" ry="26"/></clipPath>'
        b = legs([-12, -2, 10], -12, "#212121", 12, 3)
        b += ell(12, -31, 33, 27, "#212121", ' stroke="#212121" stroke-width="3" '
                 'stroke-dasharray="2 3"')
        bands = (ell(-16, -31, 20, 34, "#FDD835") + ell(44, -31, 22, 34, "#FDD835") +
                 ell(54, -31, 18, 34, "#FAFAFA") + ell(-8, -44, 10, 6, "#FFF59D"))
        b += group(bands, extra=' clip-path="url(#bb)"')
        b += circle(-20, -30, 13, "#212121") + eye(-25, -32, 5.5)
        b += circle(-28, -24, 3, "#F48FB1", ' opacity="0.7"')
        b += antennae(-20, -42)
        P["body"] = ((-42, -66, 96, 68), b, defs)
        wing = (path("M0 0 C-12 -12 -8 -30 4 -32 C16 -32 16 -14 0 0 Z", "#E3F2FD",
                     ' fill-opacity="0.85" stroke="#90CAF9" stroke-width="2"'))
        P["wing"] = ((-13, -34, 32, 37), wing, "")
        P["wing_at"] = (2, -56)
        P["small"] = 0.85
    else:  # butterflies
        blue = name == "mariposa2"
        c1, c2, c3 = ("#1E88E5", "#64B5F6", "#0D47A1") if blue else ("#FB8C00", "#FFB74D", "#E65100")
        defs = lingrad("w", c2, c1, 0, 0, 1, 1)
        b = legs([-6, 2, 10], -10, "#37474F", 10, 2)
        b += ell(8, -16, 22, 6, "#37474F") + ell(-16, -18, 7, 7, "#37474F")
        b += eye(-18, -19, 3.6)
        b += antennae(-18, -24, "#37474F", 20, 6)
        P["body"] = ((-34, -48, 66, 50), b, defs)
        fore = "M0 0 C-10 -18 -14 -44 -4 -58 C6 -70 34 -66 40 -50 C44 -38 30 -22 0 0 Z"
        hind = "M0 0 C16 -14 36 -16 42 -2 C48 12 30 22 16 16 C8 12 2 6 0 0 Z"
        w = path(hind, "url(#w)", ' stroke="#212121" stroke-width="4"')
        w += path(fore, "url(#w)", ' stroke="#212121" stroke-width="4"')
        if blue:
            w += path("M-4 -58 C6 -70 34 -66 40 -50 C34 -56 10 -60 -4 -58 Z", "#212121")
            for cx, cy, r in [(4, -58, 3.5), (16, -61, 3.5), (28, -58, 3), (36, -50, 2.5),
                              (40, 2, 3), (32, 12, 2.5)]:
                w += circle(cx, cy, r, "#FFFFFF")
            w += path("M2 -8 C4 -24 6 -40 10 -52", "none", ' stroke="#BBDEFB" stroke-width="3"')
        else:
            for d in ["M1 -6 C-4 -24 -6 -42 -2 -56", "M3 -6 C8 -26 16 -44 24 -60",
                      "M5 -4 C16 -20 28 -34 38 -46", "M4 2 C16 -4 30 -8 40 -6", "M4 4 C14 8 22 12 28 16"]:
                w += stroke_path(d, "#212121", 2.2)
            for cx, cy in [(2, -62), (14, -64), (26, -62), (36, -54), (41, -42), (44, 0),
                           (36, 14), (24, 17)]:
                w += circle(cx, cy, 2.2, "#FFFFFF")
        P["wing"] = ((-18, -72, 70, 96), w, defs)
        P["wing_at"] = (0, -18)
        P["small"] = 0.75
    return P


def visitor(name, Name, settle):
    """Three symbols: <Name> (faces by frame), <Name>Dentro (flight loop + settled pose) and the
    flying and settled clips inside it."""
    P = insect_pieces(name)
    vb, body, defs = P["body"]
    wvb, wbody, wdefs = P["wing"]
    wx, wy = P["wing_at"]
    butterfly = name.startswith("mariposa")
    body_pic = part(ROOM, "bicho_" + name, vb, body, defs, name="cuerpo", mouse=False)
    part(ROOM, "ala_" + name, wvb, wbody, wdefs)

    def wing(tag, tr, far):
        d = {"art": "ala_%s.svg" % name, "box": list(wvb), "name": tag, "x": wx + (6 if far else 0),
             "y": wy, "mouse": False}
        if far:
            d["alpha"] = 0.75
            d["rotation"] = 14 if not butterfly else 10
        if tr is not None:
            d["tracks"] = tr.out()
        return d

    # flying: wings beat (fast for bees, slower for butterflies), the body bobs
    if butterfly:
        fl = 24
        near, far = Tr(), Tr()
        for f0 in (1, 9, 17):
            near.k("scaleY", f0, 1, "inOut").k("scaleY", f0 + 4, 0.15, "inOut")
            far.k("scaleY", f0, 0.95, "inOut").k("scaleY", f0 + 4, 0.2, "inOut")
        near.k("scaleY", fl, 1)
        far.k("scaleY", fl, 0.95)
    else:
        fl = 24
        near = Tr()
        far = Tr()
        for f in range(1, fl + 1, 2):
            near.k("scaleY", f, 1).k("scaleY", min(f + 1, fl), -0.35)
            far.k("scaleY", f, 0.9).k("scaleY", min(f + 1, fl), -0.3)
    bob = Tr().osc("y", 1, fl, 0, 4, 2)
    fly_kids = [wing("alaLejos", far, True), dict(body_pic, tracks=bob.out())]
    fly_kids.append(dict(wing("alaCerca", near, False),
                         tracks=dict(near.out(), y=[[k[0], k[1] + wy] + k[2:]
                                                   for k in bob.shifted(0, 0).out()["y"]])))
    # the far wing rides the bob too
    fly_kids[0]["tracks"]["y"] = [[k[0], k[1] + wy] + k[2:] for k in bob.out()["y"]]
    vuelo = symbol(fl, fly_kids)

    # settled: wings folded back (bees) or closed up and slowly opening (butterflies)
    st = 60
    if butterfly:
        n = Tr().k("scaleY", 1, 1).k("scaleY", 20, 1, "inOut").k("scaleY", 35, 0.45, "inOut")
        n.k("scaleY", 50, 1)
        posed = [wing("alaLejos", None, True), dict(body_pic), wing("alaCerca", n, False)]
        posed[0]["rotation"] = 4
    else:
        fold = Tr().osc("rotation", 40, 52, 60, 8, 2)
        a = wing("alaLejos", None, True)
        a["rotation"] = 66
        a["scaleY"] = P["small"]
        c = wing("alaCerca", fold, False)
        c["rotation"] = 60
        c["scaleY"] = P["small"]
        posed = [a, dict(body_pic), c]
    antw = Tr().osc("rotation", 1, st, 0, 2, 2)
    posed[1] = dict(posed[1], tracks=antw.out())
    posada = symbol(st, posed)

    dentro = symbol(settle, [sym(Name + "Vuelo", name="vuelo", to=settle - 1),
                             sym(Name + "Posada", name="posada", frm=settle, to=settle)])
    shell = symbol(2, [sym(Name + "Dentro", name="dentro",
                           tr={"scaleX": [[1, 1], [2, -1]]})], stops=[1, 2], mouseChildren=False)
    return {Name: shell, Name + "Dentro": dentro, Name + "Vuelo": vuelo, Name + "Posada": posada}


VISITORS = [("abeja", "Abeja", 4), ("mariposa1", "Mariposa1", 6), ("avispa", "Avispa", 5),
            ("abejorro", "Abejorro", 4), ("mariposa2", "Mariposa2", 6)]


def centred_instructions():
    """The common overlay, registered at its centre so it is placed at (480, 270)."""
    with open(os.path.join(HERE, "..", "..", "..", "..", "..", "art", "common",
                           "common.art.json")) as f:
        common = json.load(f)
    src = json.loads(json.dumps(common["symbols"]["Instrucciones"]))
    for c in src["children"]:
        if "box" in c:
            c["box"][0] -= 480
            c["box"][1] -= 270
        if "points" in c:
            c["points"] = [[p[0] - 480, p[1] - 270] for p in c["points"]]
        if "box" not in c or "symbol" in c:
            c["x"] = c.get("x", 0) - 480
            c["y"] = c.get("y", 0) - 270
    src["_why"] = ("The shared overlay, registered at its middle: the garden places it at the "
                   "stage's centre. Written by tools/make_art.py from the common package.")
    return src


def build():
    leaf_svg()
    symbols = {}
    kids = lib.bake(ROOM, "fondo", garden())
    kids.append(sym("Nubes", name="nubes"))
    for i, (inst, Sym, x, y) in enumerate(FLOWERS):
        kind = inst[4:]
        height = GROUND - y
        got = flower(kind, height, i * 7)
        for k, v in got.items():
            if k != "_flower":
                symbols[k] = v
        symbols[Sym] = got["_flower"]
        kids.append(sym(Sym, name=inst, x=x, y=y))
    kids.append(sym("Pasto", name="pasto"))
    kids.append(sym("Volver", name="volver", x=42, y=42))
    symbols["Flores"] = symbol(1, kids)
    symbols["Nubes"] = wrap_clouds(clouds())
    # front grass, swaying, drawn over the visitors at the bottom edge
    tufts = []
    for i, x in enumerate(range(20, 960, 95)):
        t = Tr().osc("rotation", 1 + (i * 5) % 30, 120, 0, 4, 2)
        tufts.append(art("grass.svg", 90, 40, anchor="feet", x=x, y=548, tr=t, mouse=False))
    from svgkit import write_svg
    g = ""
    for j, (dx, h, c) in enumerate([(-36, 30, "#388E3C"), (-20, 38, "#43A047"), (-4, 34, "#2E7D32"),
                                    (12, 40, "#4CAF50"), (28, 28, "#388E3C"), (40, 34, "#43A047")]):
        g += path("M%d 40 Q%d %d %d %d Q%d %d %d 40 Z" % (dx - 6, dx - 2, 40 - h * 0.6, dx + 4,
                                                         40 - h, dx + 2, 40 - h * 0.5, dx + 6), c)
    write_svg(ROOM, "grass.svg", (-45, 0, 90, 40), g)
    symbols["Pasto"] = symbol(120, tufts)
    for name, Name, settle in VISITORS:
        symbols.update(visitor(name, Name, settle))
    symbols["Instrucciones"] = centred_instructions()
    out = os.path.join(HERE, "..", "art", "flores.art.json")
    lib.clamp(symbols)
    with open(out, "w") as f:
        json.dump({"symbols": symbols}, f, indent=1)
        f.write("\n")
    return out


if __name__ == "__main__":
    print(build())
