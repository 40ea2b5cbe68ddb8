#!/usr/bin/env python3
"""Writes the jigsaw art: art/jigsaw.art.json, one scene SVG per puzzle and one
SVG per piece (the scene clipped to the piece's outline).

A piece's registration point is its snap position, so the piece drawn at its
snap position lies exactly on its cell of the picture. Plain python; the Noto
icons are read from node_modules and inlined into the scenes.
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "../../../../.."))
ART = os.path.join(HERE, "..", "art")
WHITE, INK = "#FFFFFF", "#263238"

_icons = json.load(open(os.path.join(ROOT, "node_modules/@iconify-json/noto/icons.json")))


def icon(name, x, y, size, flip=False, rot=0):
    """A Noto icon as an SVG group, its box at (x, y) size x size."""
    name = _icons["aliases"].get(name, {}).get("parent", name)
    body = _icons["icons"][name]["body"]
    pfx = "%s%d%d" % (name.replace("-", ""), int(x), int(y))
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (pfx, m.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: "url(#%s_%s)" % (pfx, m.group(1)), body)
    body = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s_%s"' % (pfx, m.group(1)), body)
    s = size / 128.0
    t = "translate(%g %g)" % (x, y)
    if rot:
        t += " rotate(%g %g %g)" % (rot, size / 2, size / 2)
    if flip:
        t += " translate(%g 0) scale(-1 1)" % size
    return '<g transform="%s scale(%g)">%s</g>' % (t, s, body)


def grad(id_, c1, c2, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            "</linearGradient>" % (id_, x2, y2, c1, c2))


# --- the four pictures, drawn in picture units (0, 0) .. (w, h)
def lion(w, h):
    d = grad("sky1", "#8ED1FC", "#E3F6FF") + grad("sav1", "#F2C66D", "#D39B45")
    return d, "".join([
        '<rect width="%d" height="%d" fill="url(#sky1)"/>' % (w, h),
        icon("sun", 205, 12, 78),
        icon("cloud", 18, 30, 70), icon("cloud", 110, 8, 50),
        '<path d="M0 175 Q80 150 160 172 T300 165 V300 H0Z" fill="url(#sav1)"/>',
        '<path d="M0 230 Q90 215 170 235 T300 228 V300 H0Z" fill="#C98B3A" opacity="0.5"/>',
        icon("palm-tree", 200, 80, 110),
        icon("lion", 40, 100, 190),
        icon("herb", 0, 240, 56), icon("herb", 240, 250, 50), icon("butterfly", 228, 196, 40),
    ])


def frog(w, h):
    d = grad("pond2", "#4FC3F7", "#0277BD") + grad("bank2", "#7BC96F", "#4CAF50")
    return d, "".join([
        '<rect width="%d" height="%d" fill="url(#pond2)"/>' % (w, h),
        '<path d="M0 0 H300 V70 Q220 95 150 75 T0 80Z" fill="url(#bank2)"/>',
        icon("tulip", 10, 0, 64), icon("blossom", 230, 10, 56), icon("herb", 150, 0, 52),
        '<ellipse cx="70" cy="160" rx="40" ry="6" fill="#FFFFFF" opacity="0.35"/>',
        '<ellipse cx="230" cy="250" rx="50" ry="7" fill="#FFFFFF" opacity="0.3"/>',
        '<path d="M150 282 m-120 0 a120 34 0 1 0 240 0 a120 34 0 1 0 -240 0Z" fill="#43A047"/>',
        '<path d="M150 282 L270 270 A120 34 0 0 0 250 262Z" fill="#0277BD"/>',
        '<path d="M150 276 m-112 0 a112 28 0 1 0 224 0 a112 28 0 1 0 -224 0Z" fill="#66BB6A"/>',
        icon("lotus", 228, 208, 64),
        icon("frog", 70, 110, 170),
        icon("butterfly", 30, 95, 46, rot=-15),
        icon("tropical-fish", 14, 214, 48),
    ])


def dolphin(w, h):
    d = grad("sky3", "#8ED1FC", "#E3F6FF") + grad("sea3", "#4FC3F7", "#0277BD")
    waves = "".join('<path d="M%d 150 q15 -12 30 0 t30 0" stroke="#FFFFFF" stroke-width="4" '
                    'fill="none" stroke-linecap="round" opacity="0.7"/>' % x
                    for x in range(-10, 330, 60))
    return d, "".join([
        '<rect width="%d" height="%d" fill="url(#sky3)"/>' % (w, h),
        icon("sun", 250, 10, 66),
        icon("cloud", 20, 18, 66), icon("cloud", 150, 34, 44),
        '<rect y="150" width="%d" height="%d" fill="url(#sea3)"/>' % (w, h - 150),
        waves,
        icon("dolphin", 80, 40, 170, rot=-12),
        '<path d="M120 196 q40 -22 80 0 q-40 14 -80 0Z" fill="#FFFFFF" opacity="0.55"/>',
        icon("tropical-fish", 20, 190, 54), icon("fish", 240, 196, 50, flip=True),
        icon("spiral-shell", 278, 214, 40), icon("crab", 8, 222, 34),
    ])


def cow(w, h):
    d = grad("sky4", "#8ED1FC", "#E3F6FF") + grad("hill4", "#7BC96F", "#4CAF50")
    return d, "".join([
        '<rect width="%d" height="%d" fill="url(#sky4)"/>' % (w, h),
        icon("cloud", 14, 16, 74), icon("cloud", 120, 36, 46), icon("sun", 262, 8, 60),
        '<path d="M0 150 Q100 110 200 140 T330 125 V260 H0Z" fill="#9CCC65"/>',
        '<path d="M0 180 Q120 150 230 175 T330 170 V260 H0Z" fill="url(#hill4)"/>',
        icon("house", 232, 80, 86),
        icon("cow", 40, 70, 180),
        icon("sunflower", 226, 176, 70), icon("baby-chick", 10, 206, 46),
        icon("tulip", 286, 214, 40),
    ])


# Each puzzle: the picture's rect on the stage (x0, y0, w, h), its columns and
# rows, the scene and the size it is drawn at (scaled to cover the rect, the
# overflow cut evenly), and which way each inner knob points (+1: right or
# down; vertical edges by (column, row) left of them, horizontal ones by
# (column, row) above them). With the registration point at the snap position
# a loose piece waits at its return position offset by the same amount, so
# cell size, rect and knobs are chosen for the loose pieces to lie whole and
# apart in the tray and off the board.
PUZZLES = [
    dict(rect=(465, 166, 300, 300), grid=(2, 2), scene=lion, design=(300, 300), name="LEON",
         vs={(0, 0): -1, (0, 1): 1}, hs={(0, 0): 1, (1, 0): -1}),
    dict(rect=(464, 166, 296, 296), grid=(2, 2), scene=frog, design=(300, 300), name="RANA",
         vs={(0, 0): -1, (0, 1): -1}, hs={(0, 0): 1, (1, 0): -1}),
    dict(rect=(464, 180, 258, 208), grid=(3, 2), scene=dolphin, design=(330, 260), name="DELFIN",
         vs={(0, 0): -1, (1, 0): 1, (0, 1): 1, (1, 1): 1}, hs={(0, 0): 1, (1, 0): -1, (2, 0): 1}),
    dict(rect=(465, 190, 258, 208), grid=(3, 2), scene=cow, design=(330, 260), name="VACA",
         vs={(0, 0): -1, (1, 0): -1, (0, 1): 1, (1, 1): 1}, hs={(0, 0): -1, (1, 0): -1, (2, 0): 1}),
]
# The white tray the loose pieces wait in, left of the board.
TRAY = (8, 100, 424, 430)
KNOB = 0.85  # knob size, of the cell's shorter side
# Snap positions (registration points of the placed pieces), piece by piece.
SNAP = [
    [(510, 219), (640, 200), (529, 349), (659, 330)],
    [(510, 219), (639, 199.5), (529.5, 349), (658, 329.5)],
    [(502, 199), (582, 199), (682, 199), (521.5, 329), (621, 329), (701.5, 329)],
    [(502, 199), (582, 199), (682, 199), (521.5, 331), (621, 329), (701.5, 329)],
]
# Where the loose pieces wait at the start.
START = [
    [(316, 352), (120, 399), (296, 142), (100, 191)],
    [(319, 355), (114, 391), (307, 152), (106, 194)],
    [(374, 383), (241, 383), (84, 161), (354, 180), (89, 364), (218, 180)],
    [(372, 377), (239, 377), (82, 163), (353, 182), (87, 358), (217, 182)],
]


def knob_edge(p, q, n, T):
    """Points from p to q (q left out) with a knob on the side of the unit normal n."""
    T = T * KNOB
    (px, py), (qx, qy) = p, q
    L = math.hypot(qx - px, qy - py)
    ux, uy = (qx - px) / L, (qy - py) / L
    r, w, c = 0.12 * T, 0.07 * T, 0.18 * T
    alpha = math.acos(w / r)
    pts = [(0, 0), (L / 2 - w, 0)]
    steps = 28
    for i in range(steps + 1):
        phi = math.pi + alpha - (math.pi + 2 * alpha) * i / steps
        pts.append((L / 2 + r * math.cos(phi), c + r * math.sin(phi)))
    pts.append((L / 2 + w, 0))
    return [(px + a * ux + b * n[0], py + a * uy + b * n[1]) for a, b in pts]


def piece_outlines(x0, y0, w, h, cols, rows, vs, hs):
    cw, ch = w / cols, h / rows
    T = min(cw, ch)

    def vsign(i, j):  # edge between column i and i+1 in row j
        return vs[(i, j)]

    def hsign(i, j):  # edge between row j and j+1 in column i
        return hs[(i, j)]

    out = []
    for j in range(rows):
        for i in range(cols):
            a = (x0 + i * cw, y0 + j * ch)
            b = (a[0] + cw, a[1])
            c = (a[0] + cw, a[1] + ch)
            d = (a[0], a[1] + ch)
            pts = []
            # top, left to right; outward is up
            if j == 0:
                pts.append(a)
            else:
                s = hsign(i, j - 1)  # +1: knob goes down into row j
                pts += knob_edge(a, b, (0, 1 if s > 0 else -1), T)
            # right, top to bottom; outward is right
            if i == cols - 1:
                pts.append(b)
            else:
                s = vsign(i, j)  # +1: knob into the right cell
                pts += knob_edge(b, c, (1 if s > 0 else -1, 0), T)
            # bottom, right to left; outward is down
            if j == rows - 1:
                pts.append(c)
            else:
                s = hsign(i, j)
                pts += knob_edge(c, d, (0, 1 if s > 0 else -1), T)
            # left, bottom to top; outward is left
            if i == 0:
                pts.append(d)
            else:
                s = vsign(i - 1, j)
                pts += knob_edge(d, a, (1 if s > 0 else -1, 0), T)
            out.append((pts, (a[0] + cw / 2, a[1] + ch / 2)))
    return out


def r2(v):
    return round(v, 1)


def path_d(pts):
    return "M" + " L".join("%g %g" % (r2(x), r2(y)) for x, y in pts) + "Z"


def bbox(pts, pad):
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (math.floor(min(xs) - pad), math.floor(min(ys) - pad),
            math.ceil(max(xs) - min(xs) + 2 * pad), math.ceil(max(ys) - min(ys) + 2 * pad))


def svg(view, defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%g %g %g %g" width="%g" height="%g">'
            "<defs>%s</defs>%s</svg>\n" % (view + (view[2], view[3]) + (defs, body)))


symbols = {}
assets = {}


def write(name, text):
    with open(os.path.join(ART, name), "w") as f:
        f.write(text)


# The hit marker inside a piece, and a target zone on the puzzle's root: both
# invisible; their boxes overlapping is what places a piece.
symbols["Choco"] = {"children": [{"shape": "rect", "box": [-6, -6, 12, 12], "fillAlpha": 0}]}
symbols["ChocoZona"] = {"children": [{"shape": "rect", "box": [-35, -35, 70, 70], "fillAlpha": 0}]}

# The replay control: a round green button with the arrows, turning gently.
symbols["BtnDeNuevo"] = {
    "frames": 60, "mouseChildren": False,
    "children": [
        {"shape": "ellipse", "box": [-62, -56, 128, 128], "fill": "#000000", "fillAlpha": 0.22},
        {"shape": "ellipse", "box": [-64, -64, 128, 128], "fill": "#66BB6A", "fill2": "#2E7D32",
         "stroke": WHITE, "strokeWidth": 4},
        {"art": "noto:counterclockwise-arrows-button", "box": [-42, -42, 84, 84],
         "tracks": {"rotation": [[1, 0], [30, -20, "inOut"], [60, 0, "inOut"]]}},
    ]}

for k, pz in enumerate(PUZZLES, start=1):
    x0, y0, w, h = pz["rect"]
    cols, rows = pz["grid"]
    dw, dh = pz["design"]
    defs, scene = pz["scene"](dw, dh)
    sc = max(w / dw, h / dh)
    scene_g = '<g transform="translate(%g %g) scale(%g)">%s</g>' % (
        r2(x0 + (w - dw * sc) / 2), r2(y0 + (h - dh * sc) / 2), round(sc, 4), scene)
    sname = "rompecabezas%d.svg" % k
    write(sname, svg((x0, y0, w, h), defs, scene_g))
    outlines = piece_outlines(x0, y0, w, h, cols, rows, pz["vs"], pz["hs"])
    pieces = []
    for p, (pts, centre) in enumerate(outlines, start=1):
        sx, sy = SNAP[k - 1][p - 1]
        bx, by, bw, bh = bbox(pts, 2)
        fname = "r%d_f%d.svg" % (k, p)
        write(fname, svg((bx, by, bw, bh), defs + '<clipPath id="c"><path d="%s"/></clipPath>'
                         % path_d(pts), '<g clip-path="url(#c)">%s</g>' % scene_g))
        local = [[r2(x - sx), r2(y - sy)] for x, y in pts]
        shadow = [[x + 4, y + 6] for x, y in local]
        art = {"art": fname, "box": [bx - sx, by - sy, bw, bh]}
        # frame 1 loose: shadow, picture, cut line; frame 2 placed: a faint seam
        symbols["Pieza%d_%d" % (k, p)] = {
            "frames": 2, "stops": [1, 2], "mouseChildren": False,
            "children": [
                {"shape": "polygon", "points": shadow, "fill": "#000000", "fillAlpha": 0.28,
                 "to": 1},
                dict(art),
                {"shape": "polygon", "points": local, "fillAlpha": 0, "stroke": "#FFF8E1",
                 "strokeWidth": 3.5, "to": 1},
                {"shape": "polygon", "points": local, "fillAlpha": 0, "stroke": "#5D4037",
                 "strokeWidth": 1.5, "to": 1},
                {"shape": "polygon", "points": local, "fillAlpha": 0, "stroke": "#5D4037",
                 "strokeWidth": 1, "strokeAlpha": 0.25, "from": 2},
                {"name": "choco", "symbol": "Choco", "x": r2(centre[0] - sx),
                 "y": r2(centre[1] - sy)},
            ]}
        pieces.append((pts, centre))

    # the board: a wooden frame, the picture's ghost and its cut lines
    board = [
        {"shape": "rect", "box": [x0 - 22, y0 - 18, w + 44, h + 44], "radius": 22,
         "fill": "#000000", "fillAlpha": 0.22},
        {"shape": "rect", "box": [x0 - 24, y0 - 24, w + 48, h + 48], "radius": 22,
         "fill": "#A1887F", "fill2": "#6D4C41", "stroke": WHITE, "strokeWidth": 3},
        {"shape": "rect", "box": [x0 - 4, y0 - 4, w + 8, h + 8], "radius": 6, "fill": "#FFF8E1"},
        {"art": sname, "box": [x0, y0, w, h], "alpha": 0.28},
    ]
    for pts, _ in pieces:
        board.append({"shape": "polygon", "points": [[r2(x), r2(y)] for x, y in pts],
                      "fillAlpha": 0, "stroke": "#8D6E63", "strokeWidth": 2, "strokeAlpha": 0.6})
    symbols["Tablero%d" % k] = {"children": board}

    # the puzzle button: the picture as a thumbnail; frame 2 marks the puzzle on show
    symbols["BotonPuzzle%d" % k] = {
        "frames": 2, "stops": [1, 2], "mouseChildren": False,
        "children": [
            {"shape": "rect", "box": [-40, -36, 84, 84], "radius": 18, "fill": "#000000",
             "fillAlpha": 0.22},
            {"shape": "rect", "box": [-42, -42, 84, 84], "radius": 18, "fill": WHITE,
             "stroke": WHITE, "strokeWidth": 3, "to": 1},
            {"shape": "rect", "box": [-46, -46, 92, 92], "radius": 20, "fill": "#FF9800",
             "stroke": WHITE, "strokeWidth": 3, "from": 2},
            {"art": sname, "box": [-36, -36 * h / w, 72, 72 * h / w]},
            {"shape": "ellipse", "box": [18, -52, 32, 32], "fill": WHITE, "stroke": "#1E88E5",
             "strokeWidth": 3},
            {"text": str(k), "box": [18, -51, 32, 30], "size": 20, "bold": True,
             "color": "#1E88E5"},
        ]}

    kids = [{"name": "mesa", "shape": "rect", "box": [0, 0, 960, 540], "fill": "#D7A86E",
             "fill2": "#A1887F", "angle": 90},
            {"name": "bandeja", "shape": "rect", "box": list(TRAY), "radius": 26, "fill": WHITE,
             "fillAlpha": 0.22},
            {"name": "tablero", "symbol": "Tablero%d" % k, "mouse": False}]
    for p, (pts, centre) in enumerate(pieces, start=1):
        kids.append({"name": "choco%d" % p, "symbol": "ChocoZona", "x": r2(centre[0]),
                     "y": r2(centre[1])})
    kids.append({"name": "btndenuevo", "symbol": "BtnDeNuevo", "x": 215, "y": 300, "alpha": 0})
    cont = {"children": [
        {"name": "f%d" % p, "symbol": "Pieza%d_%d" % (k, p), "x": START[k - 1][p - 1][0],
         "y": START[k - 1][p - 1][1]} for p in range(1, len(pieces) + 1)]}
    symbols["Contenedor%d" % k] = cont
    kids.append({"name": "contenedor", "symbol": "Contenedor%d" % k})
    for b in range(1, 5):
        kids.append({"name": "btn%d" % b, "symbol": "BotonPuzzle%d" % b, "x": 890,
                     "y": 80 + 118 * (b - 1)})
    symbols["Rompecabezas%d" % k] = {"frames": 1, "stops": [1], "children": kids}

package = {"_why": "Written by tools/make_art.py; edit that and run it again.",
           "symbols": symbols}
with open(os.path.join(ART, "jigsaw.art.json"), "w") as f:
    json.dump(package, f, indent=1)
    f.write("\n")
print("wrote %d symbols" % len(symbols))
