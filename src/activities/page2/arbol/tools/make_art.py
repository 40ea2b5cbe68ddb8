#!/usr/bin/env python3
"""Writes art/arbol.art.json and the tree picture art/tree_<k>.svg.

The picture `todo` is drawn in its own units: x from -480 to 480 around its
registration point, y from -3490 (the sky over the crown) to 980 (deep earth
under the roots). It is cut into horizontal bands, one SVG each, so that only
the bands on screen are rasterised. The eleven animals are clips over it, each
placed where it comes to the middle of the screen when it plays.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "shell", "matching", "tools"))
from artkit import *  # noqa: E402,F401,F403

TOP, BOTTOM = -3490, 980
BANDS = 9
BAND = -(-(BOTTOM - TOP) // BANDS)  # whole units: no seams from fractions
GROUND = 230

# Animal, its window's middle (todo.y): it plays with the picture's y there,
# so it sits at the screen's middle height: 270 - y.
WINDOW_MID = {"lombriz": -420, "topo": -200, "perro": 110, "pajaro": 485, "abejas": 750, "mono": 1160,
              "murcielago": 1480, "carpintero": 1755, "ardilla": 2110, "buho": 2385, "condor": 3430}


def at(name):
    return 270 - WINDOW_MID[name]


# ---- the picture: items with their vertical extent ---------------------------
items = []  # (y0, y1, svg)


def add(y0, y1, svg):
    items.append((min(y0, y1), max(y0, y1), svg))


def icon(name, cx, cy, size, **kw):
    add(cy - size / 2, cy + size / 2, icon_svg(name, cx - size / 2, cy - size / 2, size, **kw))


def trunk_path():
    # Left and right edges from the base to the top, gently wavy, narrowing.
    pts_l, pts_r = [], []
    y = GROUND - 20
    while y >= -2560:
        t = (GROUND - y) / (GROUND + 2560)
        half = 112 - 52 * t
        wob = 10 * math.sin(y / 210.0)
        pts_l.append((-half + wob, y))
        pts_r.append((half + wob * 0.6, y))
        y -= 40
    # The foot flares out where the roots begin.
    pts = [(-165, GROUND + 34), (-135, GROUND + 8)] + pts_l + list(reversed(pts_r)) + [(135, GROUND + 8),
                                                                                       (165, GROUND + 34)]
    return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"


def branch(x0, y0, x1, y1, w0, w1, bend=-40):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + bend
    d = ('M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z' % (
        x0, y0 - w0 / 2, mx, my - w1, x1, y1 - w1 / 2, x1, y1 + w1 / 2, mx, my + w1 / 2, x0, y0 + w0 / 2))
    add(min(y0, y1, my) - w0, max(y0, y1, my) + w0,
        '<path d="%s" fill="#795548" stroke="#5D4037" stroke-width="3"/>' % d)


def root(x0, y0, x1, y1, w0, bend):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + bend
    d = 'M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z' % (
        x0 - w0 / 2, y0, mx - w0 / 4, my, x1, y1, mx + w0 / 4, my, x0 + w0 / 2, y0)
    add(min(y0, y1, my) - w0, max(y0, y1, my) + w0,
        '<path d="%s" fill="#6D4C41" stroke="#4E342E" stroke-width="3" stroke-linejoin="round"/>' % d)


def leaves(cx, cy, rx, ry, n=7, seed=1, dark="#388E3C", light="#66BB6A"):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + seed
        x = cx + rx * 0.55 * math.cos(a)
        y = cy + ry * 0.5 * math.sin(a)
        r = (rx + ry) / 4 * (0.8 + 0.3 * math.sin(i * 2.3 + seed))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y, r, dark))
    for i in range(n):
        a = 2 * math.pi * i / n + seed + 0.4
        x = cx + rx * 0.4 * math.cos(a) - 6
        y = cy + ry * 0.35 * math.sin(a) - 8
        r = (rx + ry) / 5 * (0.8 + 0.3 * math.cos(i * 1.7 + seed))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y, r, light))
    add(cy - ry - 10, cy + ry + 10, "".join(out))


def cloud(cx, cy, s):
    c = "".join('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF"/>' % (cx + dx * s, cy + dy * s, rx * s,
                                                                                    ry * s)
                for dx, dy, rx, ry in [(-40, 6, 38, 24), (0, -8, 44, 34), (42, 6, 36, 24), (0, 14, 80, 18)])
    add(cy - 50 * s, cy + 40 * s, '<g opacity="0.92">%s</g>' % c)


def draw():
    # Sky over everything above the ground, deeper blue up high.
    add(TOP, GROUND + 10, '<rect x="-480" y="%d" width="960" height="%d" fill="url(#sky)"/>' % (TOP, GROUND + 10 - TOP))
    icon("sun", 300, -3370, 120)
    for cx, cy, s in [(-300, -3300, 1.2), (220, -3050, 0.9), (-250, -2900, 1.0), (330, -2700, 1.1),
                      (-340, -2450, 0.8), (360, -2100, 0.7), (-380, -1650, 0.8), (380, -1300, 0.9),
                      (-360, -900, 0.7), (370, -550, 0.8), (-330, -160, 0.9), (300, 20, 0.7)]:
        cloud(cx, cy, s)
    # Far hills at the foot of the tree.
    add(60, GROUND + 10, '<path d="M-480 150 Q-300 60 -120 140 Q60 80 220 130 Q360 70 480 120 L480 240 L-480 240 Z" '
                         'fill="#A5D6A7"/>')
    # Earth, then grass over its top edge.
    add(GROUND, BOTTOM, '<rect x="-480" y="%d" width="960" height="%d" fill="url(#earth)"/>' % (GROUND, BOTTOM - GROUND))
    for i, (x, y, rx) in enumerate([(-380, 330, 26), (-150, 560, 18), (340, 360, 22), (400, 620, 30), (-400, 820, 34),
                                    (120, 880, 22), (-60, 430, 12), (280, 780, 16), (-260, 650, 14)]):
        add(y - rx, y + rx, '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#A1887F" stroke="#6D4C41" '
                            'stroke-width="3"/>' % (x, y, rx, rx * 0.7))
    icon("rock", 380, 470, 60)
    icon("rock", -420, 560, 50)
    icon("carrot", -330, 300, 56, rot=150)
    icon("bone", 250, 900, 54, rot=20)
    icon("snail", -120, 960 - 40, 44)
    # The worm's winding tunnel and the mole's burrow with its way up.
    ly = at("lombriz")
    add(ly - 50, ly + 50, '<path d="M-420 %d C-260 %d -140 %d 0 %d S260 %d 420 %d" fill="none" stroke="#4E342E" '
                          'stroke-width="58" stroke-linecap="round" opacity="0.75"/>' % (ly + 10, ly - 40, ly + 40, ly,
                                                                                         ly - 40, ly + 10))
    ty = at("topo")
    add(GROUND - 20, ty + 60, '<path d="M240 %d L230 %d" stroke="#4E342E" stroke-width="60" stroke-linecap="round" '
                              'opacity="0.75"/>' % (GROUND + 5, ty) +
        '<ellipse cx="230" cy="%d" rx="95" ry="55" fill="#4E342E" opacity="0.8"/>' % ty)
    add(GROUND - 30, GROUND + 5, '<ellipse cx="242" cy="%d" rx="60" ry="22" fill="#6D4C41"/>' % (GROUND - 2))
    # Roots: tapered, spreading from the foot of the trunk.
    for x1, y1, w, bend in [(-340, 430, 46, 50), (-200, 560, 40, 40), (-40, 640, 36, 10), (120, 560, 36, -20),
                            (470, 560, 40, -90), (-430, 300, 30, 20), (40, 500, 26, 0), (430, 330, 28, -20)]:
        root(x1 * 0.15, GROUND + 10, x1, y1, w, bend)
    add(GROUND - 40, GROUND + 60, '<ellipse cx="0" cy="%d" rx="170" ry="40" fill="#6D4C41"/>' % (GROUND + 14))
    # The kennel of the dog at the foot of the tree.
    py = at("perro")
    add(py - 90, GROUND, '<path d="M-430 %d L-360 %d L-290 %d Z" fill="#E53935" stroke="#B71C1C" stroke-width="4"/>'
                         '<rect x="-420" y="%d" width="120" height="%d" fill="#FFB74D" stroke="#E65100" '
                         'stroke-width="4"/>'
                         '<path d="M-385 %d a25 25 0 0 1 50 0 V%d H-385 Z" fill="#4E342E"/>' % (
                             py - 30, py - 95, py - 30, py - 30, GROUND - py + 12, py + 20, GROUND - 12))
    # Trunk and bark.
    add(-2580, GROUND + 40, '<path d="%s" fill="url(#bark)" stroke="#5D4037" stroke-width="5"/>' % trunk_path())
    add(GROUND - 30, GROUND + 40, '<path d="M-480 %d Q-240 %d 0 %d T480 %d L480 %d L-480 %d Z" fill="url(#grass)"/>' % (
        GROUND - 8, GROUND - 20, GROUND - 8, GROUND - 8, GROUND + 24, GROUND + 24))
    for i in range(40):
        y = GROUND - 60 - i * 68
        if y < -2480:
            break
        x = (-40 if i % 2 else 30) + 12 * math.sin(i)
        add(y - 30, y + 30, '<path d="M%.1f %.1f q8 -26 0 -52" fill="none" stroke="#5D4037" stroke-width="5" '
                            'stroke-linecap="round" opacity="0.6"/>' % (x, y))
    # Branches, one for each animal of the tree, and some for the crown.
    branch(60, at("pajaro") + 10, 330, at("pajaro") + 2, 46, 20, bend=-20)
    branch(-60, at("abejas") - 70, -360, at("abejas") - 90, 48, 20, bend=-30)
    branch(60, at("mono") + 60, 400, at("mono") + 40, 52, 22, bend=-30)
    branch(-60, at("murcielago") - 40, -380, at("murcielago") - 55, 50, 22, bend=-30)
    branch(-50, at("ardilla") + 40, -380, at("ardilla") + 30, 50, 22, bend=-30)
    for x0, y0, x1, y1 in [(50, -1750, 400, -1820), (50, -2350, 360, -2440), (-50, -2400, -380, -2480),
                           (-50, -1450, -330, -1530), (50, -1150, 300, -1220)]:
        branch(x0, y0, x1, y1, 44, 18, bend=-30)
    # Leaves: tufts on the low branches, a wide crown up high.
    leaves(330, at("pajaro") - 20, 90, 60, seed=0.3)
    leaves(-370, at("abejas") - 120, 100, 70, seed=1.2)
    leaves(420, at("mono") - 10, 110, 80, seed=2.1)
    leaves(-390, at("murcielago") - 90, 110, 70, seed=0.7)
    leaves(300, -1240, 110, 70, seed=1.9)
    leaves(-340, -1560, 120, 80, seed=2.7)
    leaves(410, -1850, 130, 90, seed=0.1)
    leaves(-390, at("ardilla") - 10, 120, 70, seed=1.5)
    for cx, cy, rx, ry, s in [(-300, -2550, 200, 140, 0.4), (300, -2520, 200, 150, 1.1), (0, -2720, 260, 170, 2.2),
                              (-380, -2300, 140, 110, 0.9), (390, -2320, 150, 110, 1.7), (-200, -2850, 160, 110, 2.9),
                              (200, -2860, 170, 110, 0.2), (0, -2960, 150, 90, 1.3)]:
        leaves(cx, cy, rx, ry, n=9, seed=s)
    icon("red-apple", 250, -2600, 34)
    icon("red-apple", -180, -2720, 34)
    icon("red-apple", 90, -2860, 30)
    icon("leaf-fluttering-in-wind", 420, -2050, 50)
    icon("maple-leaf", -420, -1950, 40, rot=30)
    # The owl's hollow, the woodpecker's hole, the nest, the hive.
    by = at("buho")
    add(by - 80, by + 80, '<ellipse cx="0" cy="%d" rx="62" ry="76" fill="#3E2723" stroke="#6D4C41" stroke-width="8"/>'
                          % by)
    cy = at("carpintero")
    add(cy - 80, cy - 20, '<ellipse cx="38" cy="%d" rx="16" ry="20" fill="#3E2723"/>' % (cy - 52))
    ny = at("pajaro")
    icon("nest-with-eggs", 250, ny + 6, 96)
    hy = at("abejas")
    hive = "".join('<ellipse cx="-260" cy="%d" rx="%d" ry="16" fill="%s" stroke="#E65100" stroke-width="3"/>' % (
        hy - 40 + i * 22, r, "#FFB300" if i % 2 else "#FFCA28") for i, r in enumerate([22, 36, 44, 40, 28]))
    add(hy - 100, hy + 70, '<path d="M-260 %d V%d" stroke="#5D4037" stroke-width="5"/>' % (hy - 95, hy - 50) + hive +
        '<ellipse cx="-260" cy="%d" rx="11" ry="9" fill="#4E342E"/>' % (hy + 20))
    icon("honey-pot", -420, hy + 60, 44)
    # Ivy climbing the trunk, knots in the bark, small visitors.
    pts = []
    for i in range(0, 90):
        y = GROUND - 10 - i * 20
        pts.append((70 * math.sin(i / 6.0) * (1 - i / 140), y))
    add(pts[-1][1] - 20, GROUND, '<path d="M%s" fill="none" stroke="#2E7D32" stroke-width="6" '
                                 'stroke-linecap="round"/>' % " L".join("%.1f %.1f" % p for p in pts))
    for i in range(3, 90, 4):
        x, y = pts[i]
        side = 1 if i % 8 < 4 else -1
        add(y - 20, y + 20, '<ellipse cx="%.1f" cy="%.1f" rx="13" ry="8" fill="%s" transform="rotate(%d %.1f %.1f)"/>'
            % (x + side * 12, y, "#43A047" if i % 3 else "#66BB6A", side * 35, x + side * 12, y))
    for x, y in [(-30, -380), (40, -1320), (-45, -1900), (30, -2380)]:
        add(y - 30, y + 30, '<ellipse cx="%d" cy="%d" rx="18" ry="26" fill="#6D4C41" stroke="#4E342E" '
                            'stroke-width="4"/><ellipse cx="%d" cy="%d" rx="8" ry="13" fill="#4E342E"/>'
            % (x, y, x, y))
    icon("lady-beetle", -40, -700, 34, rot=-20)
    icon("snail", 70, -1050, 40)
    icon("butterfly", -360, -760, 54, rot=-10)
    icon("butterfly", 380, -1560, 48, rot=12)
    icon("monarch-butterfly", -330, -2150, 50)
    icon("dove", 330, -3250, 46, flip=True)
    icon("dove", -180, -3420, 38)
    icon("hibiscus", -420, -1080, 30)
    icon("brown-mushroom", -70, -1600, 34, rot=-70)
    # Flowers and grass at the foot.
    for name, x, s in [("tulip", -220, 46), ("herb", -150, 40), ("mushroom", 150, 44), ("blossom", 330, 36),
                       ("herb", 420, 44), ("sunflower", -460, 60), ("four-leaf-clover", 380, 30)]:
        icon(name, x, GROUND - s / 2 + 4, s)


def band_files():
    defs = (('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="%d" x2="0" y2="%d">'
             '<stop offset="0" stop-color="#5FB2EE"/><stop offset="0.7" stop-color="#8ED1FC"/>'
             '<stop offset="1" stop-color="#E3F6FF"/></linearGradient>' % (TOP, GROUND)) +
            ('<linearGradient id="earth" gradientUnits="userSpaceOnUse" x1="0" y1="%d" x2="0" y2="%d">'
             '<stop offset="0" stop-color="#8D6E63"/><stop offset="1" stop-color="#5D4037"/></linearGradient>'
             % (GROUND, BOTTOM)) +
            ('<linearGradient id="grass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7BC96F"/>'
             '<stop offset="1" stop-color="#4CAF50"/></linearGradient>') +
            ('<linearGradient id="bark" gradientUnits="userSpaceOnUse" x1="-130" y1="0" x2="130" y2="0"><stop offset="0" stop-color="#6D4C41"/>'
             '<stop offset="0.45" stop-color="#A1887F"/><stop offset="1" stop-color="#6D4C41"/></linearGradient>'))
    files = []
    for k in range(BANDS):
        y0 = TOP + k * BAND
        h = BAND + 16  # an overlap hides the seams
        body = "".join(s for a, b, s in items if b >= y0 - 1 and a <= y0 + h + 1)
        # Each band but the first fades in over its top rows, where the band
        # above still lies beneath it: no hard raster edge ever shows.
        clip = ""
        if k:
            clip = ('<linearGradient id="fade" gradientUnits="userSpaceOnUse" x1="0" y1="%g" x2="0" y2="%g">'
                    '<stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient>'
                    '<mask id="band" maskUnits="userSpaceOnUse" x="-480" y="%g" width="960" height="%g">'
                    '<rect x="-480" y="%g" width="960" height="%g" fill="url(#fade)"/></mask>' % (
                        y0 + 1, y0 + 13, y0, h, y0, h))
            body = '<g mask="url(#band)">%s</g>' % body
        doc = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="-480 %g 960 %g" width="960" height="%g">'
               '<defs>%s%s</defs>%s</svg>\n' % (y0, h, h, defs, clip, body))
        name = "tree_%d.svg" % k
        with open(os.path.join(ART, name), "w") as f:
            f.write(doc)
        files.append(art(name, 960, h, anchor="topleft", x=-480, y=y0, mouse=True))
    return files


def mole_svg():
    return svg_doc(120, 100, vgrad("fur", [(0, "#6D5A55"), (1, "#3E2F2B")]),
                   '<ellipse cx="60" cy="62" rx="44" ry="36" fill="url(#fur)"/>'
                   '<ellipse cx="60" cy="40" rx="30" ry="26" fill="#5D4A45"/>'
                   '<ellipse cx="60" cy="50" rx="15" ry="11" fill="#F8BBD0"/>'
                   '<circle cx="60" cy="44" r="7" fill="#EC407A"/>'
                   '<circle cx="47" cy="33" r="3.5" fill="#111"/><circle cx="73" cy="33" r="3.5" fill="#111"/>'
                   '<circle cx="48" cy="32" r="1.2" fill="#fff"/><circle cx="74" cy="32" r="1.2" fill="#fff"/>'
                   '<ellipse cx="26" cy="74" rx="16" ry="10" fill="#F8BBD0" transform="rotate(-25 26 74)"/>'
                   '<ellipse cx="94" cy="74" rx="16" ry="10" fill="#F8BBD0" transform="rotate(25 94 74)"/>'
                   '<path d="M18 70 l-6 -4 M20 76 l-8 0 M100 70 l6 -4 M100 76 l8 0" stroke="#EC407A" '
                   'stroke-width="2.5" stroke-linecap="round"/>')


# ---- the animals ---------------------------------------------------------------
def k3(tr, prop, keys, ease="inOut"):
    return tr.keys(prop, keys, ease)


def animals():
    S = {}
    # Earthworm: wriggles along its tunnel and back.
    tr = Tr()
    k3(tr, "x", [(1, 0), (30, 120), (31, 120), (60, 0)])
    k3(tr, "scaleX", [(1, 1), (8, 1.18), (15, 0.9), (22, 1.18), (30, 1), (31, -1), (38, -1.18), (45, -0.9),
                      (52, -1.18), (60, -1)])
    k3(tr, "scaleY", [(1, 1), (8, 0.85), (15, 1.1), (22, 0.85), (30, 1), (38, 0.85), (45, 1.1), (52, 0.85), (60, 1)])
    S["Lombriz"] = symbol(60, [art("worm", 90, tr=tr)], stops=[1])
    # Mole: pops up from its burrow, looks both ways, goes down again.
    tr = Tr()
    k3(tr, "y", [(1, 18), (10, -34), (44, -34), (54, 18), (60, 18)], "out")
    k3(tr, "scaleX", [(12, 1), (16, -1), (26, -1), (30, 1)])
    k3(tr, "rotation", [(30, 0), (34, 8), (38, -8), (42, 0)])
    dirt = [ellipse(0, 0, 7, 5, "#8D6E63", frm=8, to=30, tr=Tr().keys("x", [(8, 0), (24, dx)], "out")
                    .keys("y", [(8, -10), (16, -60), (30, 30)], "inOut").keys("alpha", [(8, 1), (30, 0)]))
            for dx in (-70, -30, 40, 80)]
    S["Topo"] = symbol(60, [art("topo.svg", 110, 92, tr=tr)] + dirt, stops=[1])
    # Dog: two happy jumps and a wag.
    tr = Tr().hop(2, 14, 50).hop(14, 26, 36)
    k3(tr, "rotation", [(26, 0), (29, 12), (32, -12), (35, 12), (38, -12), (40, 0)])
    S["Perro"] = symbol(40, [shadow(90, 52), art("dog", 120, tr=tr, sx=-1)], stops=[1])
    # Bird in its nest: flaps, hops and sings.
    tr = Tr().hop(4, 16, 40).hop(20, 30, 24)
    k3(tr, "scaleY", [(30, 1), (33, 0.9), (36, 1.05), (39, 0.9), (42, 1)])
    note = art("musical-note", 36, frm=8, to=45, tr=Tr().keys("x", [(8, 20), (45, 60)]).keys(
        "y", [(8, -30), (45, -110)]).keys("alpha", [(8, 0), (14, 1), (36, 1), (45, 0)]).keys(
        "rotation", [(8, -10), (25, 15), (45, -10)], "inOut"))
    S["Pajaro"] = symbol(45, [art("bird", 72, tr=tr, sx=-1), note], stops=[1])
    # Bees: out of the hive, round it in loops, back in.
    bees = []
    for i, (rx, ry, ph) in enumerate([(120, 60, 0), (90, 80, 2.1), (140, 50, 4.2)]):
        tr = Tr()
        for f in range(1, 61, 4):
            a = 2 * math.pi * (f - 1) / 60 * 2 + ph
            grow = min(1, (f - 1) / 12) * min(1, (60 - f) / 12)
            tr.k("x", f, (rx * math.cos(a)) * grow, None).k("y", f, 20 + ry * math.sin(a) * grow - 10, None)
        tr.k("x", 60, 0).k("y", 60, 20)
        k3(tr, "scaleY", [(1, 1), (3, 0.7), (5, 1), (7, 0.7), (9, 1)])
        bees.append(art("honeybee", 42, tr=tr, x=0, y=20))
    S["Abejas"] = symbol(60, bees, stops=[1])
    # Monkey: bounces on its branch, turns round and back.
    tr = Tr().hop(2, 14, 46).hop(14, 26, 30).hop(30, 44, 56)
    k3(tr, "scaleX", [(26, 1), (29, -1), (44, -1), (48, 1)])
    k3(tr, "rotation", [(30, 0), (37, -20), (44, 0)])
    S["Mono"] = symbol(60, [art("monkey", 124, anchor="feet", y=8, tr=tr)], stops=[1])
    # Bat: hangs asleep upside down, wakes, flaps round and hangs again.
    tr = Tr()
    k3(tr, "rotation", [(1, 180), (8, 180), (14, 0), (44, 0), (50, 180)])
    k3(tr, "scaleX", [(14, 1), (17, 0.6), (20, 1), (23, 0.6), (26, 1), (29, 0.6), (32, 1), (35, 0.6), (38, 1)])
    k3(tr, "y", [(8, 0), (14, 40), (26, -10), (38, 30), (50, 0)])
    k3(tr, "x", [(8, 0), (20, -90), (32, 60), (44, 0)])
    S["Murcielago"] = symbol(50, [art("bat", 96, tr=tr)], stops=[1])
    # Woodpecker: pecks the bark; chips fly.
    tr = Tr()
    k3(tr, "rotation", [(1, 0)] + [(f, (-22 if (f // 3) % 2 else 0)) for f in range(4, 34, 3)] + [(36, 0)], None)
    chips = [ellipse(0, 0, 5, 3, "#A1887F", frm=5, to=30, tr=Tr().keys("x", [(5, -38), (30, -38 + dx)], "out")
                     .keys("y", [(5, -4), (14, -30 + dx / 3), (30, 50)], "inOut").keys("alpha", [(5, 1), (30, 0)]))
             for dx in (30, 60, 90)]
    WOOD = {"#36b4e1": "#E53935", "#026aa8": "#263238"}
    S["Carpintero"] = symbol(40, [art("bird", 80, tr=tr, recolor=WOOD)] + chips, stops=[1])
    # Squirrel: scampers out along its branch and back.
    tr = Tr()
    k3(tr, "x", [(1, 0), (18, -120), (24, -120), (42, 0)])
    k3(tr, "scaleX", [(1, 1), (20, 1), (22, -1), (40, -1), (42, 1)], None)
    for f0 in (2, 8, 14, 24, 30, 36):
        tr.k("y", f0, 0, "out").k("y", f0 + 3, -16, "in").k("y", f0 + 6, 0)
    S["Ardilla"] = symbol(44, [art("chipmunk", 92, tr=tr)], stops=[1])
    # Owl: blinks, turns its head round and hoots with a bob.
    tr = Tr()
    k3(tr, "scaleY", [(1, 1), (4, 0.85), (7, 1), (30, 1), (33, 0.85), (36, 1)])
    k3(tr, "scaleX", [(8, 1), (12, -1), (20, -1), (24, 1)])
    k3(tr, "y", [(36, 0), (40, -18), (44, 0), (48, -10), (52, 0)])
    S["Buho"] = symbol(52, [art("owl", 104, tr=tr)], stops=[1])
    # Condor: a wide glide round the sky, banking.
    tr = Tr()
    for f in range(1, 91, 5):
        a = 2 * math.pi * (f - 1) / 90
        tr.k("x", f, 260 * math.sin(a), None).k("y", f, -60 * math.sin(2 * a), None)
        tr.k("rotation", f, 14 * math.cos(a), None)
    tr.k("x", 90, 0).k("y", 90, 0).k("rotation", 90, 0)
    k3(tr, "scaleX", [(1, 1), (22, 1), (24, -1), (67, -1), (69, 1)], None)
    CONDOR = {"#70534c": "#212121", "#4f3b37": "#263238", "#ac8979": "#37474F", "#b59482": "#455A64", "#cdb099": "#546E7A"}
    S["Condor"] = symbol(90, [art("eagle", 150, tr=tr, recolor=CONDOR)], stops=[1])
    return S


PLACES = {"lombriz": (-80, 0), "topo": (230, 0), "perro": (-180, 0), "pajaro": (250, -40), "abejas": (-260, 0),
          "mono": (260, 36), "murcielago": (-250, -35), "carpintero": (104, 0), "ardilla": (-230, 0),
          "buho": (0, 0), "condor": (0, 0)}


def vertical_hand():
    """The overlay's hand dragging the picture up and down."""
    path = Tr()
    k3(path, "y", [(14, 60), (40, -60), (54, -60), (80, 60)])
    for_hand = Tr()
    k3(for_hand, "y", [(1, 80), (8, 60), (14, 60), (40, -60), (54, -60), (80, 60), (88, 80)])
    k3(for_hand, "alpha", [(1, 0), (6, 1), (84, 1), (90, 0)], None)
    return symbol(90, [
        shape("rect", [-5, -80, 10, 160], "#1E88E5", radius=5, fill_alpha=0.2),
        art("deciduous-tree", 70, x=-70, tr=path),
        sym("Instrucciones_dedo", name="dedo", tr=for_hand),
    ])


def build():
    draw()
    with open(os.path.join(ART, "topo.svg"), "w") as f:
        f.write(mole_svg())
    symbols = animals()
    todo = band_files()
    for name, (x, dy) in PLACES.items():
        todo.append(sym(name.capitalize(), name=name, x=x, y=at(name) + dy))
    symbols["Todo"] = symbol(1, todo, _why="The whole tree, registration at its middle top of the ground view.")
    symbols["ArbolMano"] = vertical_hand()
    symbols["Arbol"] = symbol(1, [sym("Todo", name="todo", x=480, y=0),
                                  sym("Volver", name="volver", x=17, y=14),
                                  sym("Instrucciones", name="instrucciones")])
    print(write_package(os.path.join(ART, "arbol.art.json"), {}, symbols,
                        "Written by tools/make_art.py: run it after changing the tree."))


if __name__ == "__main__":
    build()
