#!/usr/bin/python3
"""Writes the discover pictures: art/discover.art.json and one reveal SVG each.

A picture is a scene of Noto icons over a background drawn in the picture's
own colours. The scene is rasterised, every pixel takes the nearest colour of
the picture's numbers, specks are merged away, and each colour region is cut
into pieces (k-means within the region) until the picture holds exactly its
total of pieces. Every piece is one hole-free polygon carrying its number.
Needs Debian's librsvg2-bin, python3-numpy, python3-pil and python3-shapely.
"""
import io
import json
import math
import os
import re
import subprocess

import numpy as np
from PIL import Image
from shapely.geometry import Polygon, box as sbox
from shapely.ops import polylabel, unary_union

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "../../../../.."))
ART = os.path.join(HERE, "..", "art")
WHITE, INK = "#FFFFFF", "#263238"
ICONS = json.load(open(os.path.join(ROOT, "node_modules/@iconify-json/noto/icons.json")))

S = 480    # picture size in stage units; its middle is the registration point
R = 320    # raster size
U = S / R  # units per pixel


def icon(name, x, y, size, flip=False, recolor=None):
    body = ICONS["icons"][name]["body"]
    pfx = "%s%d%d" % (name.replace("-", ""), int(x), int(y))
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_%s"' % (pfx, m.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: "url(#%s_%s)" % (pfx, m.group(1)), body)
    body = re.sub(r'href="#([^"]+)"', lambda m: 'href="#%s_%s"' % (pfx, m.group(1)), body)
    for a, b in (recolor or {}).items():
        body = re.sub(a, b, body, flags=re.I)
    t = "translate(%g %g)" % (x, y)
    if flip:
        t += " translate(%g 0) scale(-1 1)" % size
    return '<g transform="%s scale(%g)">%s</g>' % (t, size / 128.0, body)


def leaf(cx, cy, rx, ry, rot, col):
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" transform="rotate(%g %g %g)" fill="%s"/>'
            % (cx, cy, rx, ry, rot, cx, cy, col))


# --- the four scenes, in picture units; colours of the numbers only, then icons
def tiger():
    return "".join([
        '<rect width="480" height="480" fill="#2768FE"/>',
        '<rect width="480" height="70" fill="#000099"/>',
        '<circle cx="400" cy="86" r="40" fill="#FFCC00"/>',
        icon("deciduous-tree", -40, 20, 330),
        '<path d="M0 330 Q120 300 240 320 T480 310 V480 H0Z" fill="#006600"/>',
        '<path d="M0 400 Q140 380 260 398 T480 392 V480 H0Z" fill="#009700"/>',
        leaf(300, 40, 70, 30, 10, "#325201"), leaf(330, 90, 60, 26, -12, "#4E8002"),
        icon("tiger", 120, 150, 330, recolor={"#31313[02]": "#000000", "#323332": "#000000",
                                            "#33312f": "#000000", "#333132": "#000000"}),
        '<rect x="380" y="430" width="80" height="14" rx="7" fill="#663300"/>',
        leaf(40, 450, 40, 16, -20, "#4E8002"), leaf(450, 350, 36, 15, 30, "#325201"),
        '<circle cx="100" cy="110" r="14" fill="#FF6600"/>',
    ])


def owl():
    return "".join([
        '<rect width="480" height="480" fill="#D9EDF2"/>',
        '<path d="M0 180 Q240 120 480 180 V480 H0Z" fill="#B3D9E3"/>',
        '<path d="M0 360 L90 260 L170 340 L260 240 L360 350 L420 290 L480 340 V480 H0Z" '
        'fill="#336699"/>',
        '<path d="M-10 420 Q200 380 490 410 L490 450 Q200 425 -10 462Z" fill="#744E27"/>',
        '<ellipse cx="90" cy="436" rx="44" ry="16" fill="#8F6030"/>',
        '<circle cx="400" cy="80" r="38" fill="#E1C5A8"/>',
        icon("owl", 60, 40, 390),
        '<ellipse cx="420" cy="430" rx="28" ry="11" fill="#000000"/>',
    ])


def fish():
    return "".join([
        '<rect width="480" height="480" fill="#004D71"/>',
        '<path d="M0 330 Q240 290 480 330 V480 H0Z" fill="#003853"/>',
        '<ellipse cx="80" cy="420" rx="70" ry="44" fill="#656956"/>',
        '<ellipse cx="410" cy="430" rx="80" ry="40" fill="#434538"/>',
        '<path d="M40 480 Q20 390 60 330 Q80 380 70 480Z" fill="#234712"/>',
        '<path d="M110 480 Q130 400 100 350 Q150 390 140 480Z" fill="#366F1C"/>',
        '<path d="M420 480 Q400 400 440 340 Q470 400 450 480Z" fill="#018355"/>',
        '<path d="M300 480 Q290 430 320 400 Q330 440 330 480Z" fill="#AA0000"/>',
        '<circle cx="330" cy="398" r="16" fill="#FF3300"/>',
        '<ellipse cx="230" cy="456" rx="36" ry="18" fill="#663366"/>',
        icon("tropical-fish", 50, 40, 380, recolor={"#464c4f": "#000000"}),
        icon("fish", 360, 50, 90, recolor={"#[0-9a-f]{6}": "#FF6600"}),
        '<circle cx="60" cy="70" r="12" fill="#FFFF5E"/>',
    ])


def parrot():
    return "".join([
        '<rect width="480" height="480" fill="#68B5D9"/>',
        leaf(40, 60, 90, 38, 30, "#007526"), leaf(440, 40, 90, 36, -30, "#669933"),
        leaf(30, 250, 80, 32, -20, "#00511B"), leaf(450, 250, 80, 32, 20, "#003C13"),
        leaf(60, 400, 90, 34, 15, "#669933"), leaf(440, 420, 80, 30, -15, "#00511B"),
        leaf(420, 140, 60, 24, 40, "#007526"), leaf(70, 160, 60, 24, -40, "#003C13"),
        '<path d="M-10 400 Q240 360 490 392 L490 420 Q240 392 -10 430Z" fill="#993300"/>',
        icon("parrot", 60, 20, 380, recolor={"#01ab46": "#3300CC", "#19b553": "#3300CC",
                                           "#57cd75": "#3300CC", "#79da88": "#3300CC",
                                           "#312f2a": "#000000"}),
        '<circle cx="250" cy="455" r="14" fill="#FF6600"/>',
        '<circle cx="300" cy="455" r="14" fill="#FF9900"/>',
        '<circle cx="350" cy="455" r="14" fill="#FFCC00"/>',
    ])


VARIANTS = [
    dict(scene=tiger, total=91, animal="tiger",
         colours=[0x000099, 0x2768FE, 0xFFCC00, 0x000000, 0xFF6600, 0x006600, 0x4E8002,
                  0x009700, 0x325201, 0x663300]),
    dict(scene=owl, total=62, animal="owl",
         colours=[0xB3D9E3, 0xD9EDF2, 0x336699, 0xE1C5A8, 0x8F6030, 0x744E27, 0x000000]),
    dict(scene=fish, total=82, animal="tropical-fish",
         colours=[0x003853, 0x004D71, 0xFFFF5E, 0x000000, 0x663366, 0xA0A050, 0x018355,
                  0xAA0000, 0xFF3300, 0xFF6600, 0x234712, 0x366F1C, 0x656956, 0x434538]),
    dict(scene=parrot, total=110, animal="parrot",
         colours=[0x68B5D9, 0x007526, 0x669933, 0x00511B, 0x00511B, 0x003C13, 0x3300CC,
                  0xCC3300, 0xAA2B00, 0xFF6600, 0xFFCC00, 0xFF9900, 0x993300, 0x000000]),
]


def svg_doc(body, w=S, h=S):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">'
            "%s</svg>\n" % (w, h, w, h, body))


def render(body):
    png = subprocess.run(["rsvg-convert", "-w", str(R), "-h", str(R)],
                         input=svg_doc(body).encode(), capture_output=True, check=True).stdout
    return np.array(Image.open(io.BytesIO(png)).convert("RGB")).astype(np.int32)


def quantize(img, palette):
    pal = np.array([[(c >> 16) & 255, (c >> 8) & 255, c & 255] for c in palette])
    d = ((img[:, :, None, :] - pal[None, None, :, :]) ** 2).sum(axis=3)
    return d.argmin(axis=2)


def mode_filter(lab, n):
    for _ in range(2):
        counts = np.zeros((n,) + lab.shape, np.int32)
        pad = np.pad(lab, 1, mode="edge")
        for dy in (0, 1, 2):
            for dx in (0, 1, 2):
                win = pad[dy:dy + R, dx:dx + R]
                for c in range(n):
                    counts[c] += win == c
        lab = counts.argmax(axis=0)
    return lab


def components(lab):
    """4-connected regions of one label, numbered in the order their first
    pixel comes row by row, and their sizes. Runs of equal label in a row are
    joined to the runs above them (union-find): a flood fill pixel by pixel
    took minutes."""
    parent = []

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    runs, prev = [], []
    for y in range(lab.shape[0]):
        row = lab[y]
        cuts = (np.flatnonzero(row[1:] != row[:-1]) + 1).tolist()
        starts, ends = [0] + cuts, cuts + [row.shape[0]]
        cur = []
        j = 0
        for x0, x1, c in zip(starts, ends, row[starts].tolist()):
            r = len(parent)
            parent.append(r)
            while j < len(prev) and prev[j][1] <= x0:
                j += 1
            i = j
            while i < len(prev) and prev[i][0] < x1:
                if prev[i][2] == c:
                    a, b = find(r), find(prev[i][3])
                    if a != b:
                        parent[max(a, b)] = min(a, b)
                i += 1
            cur.append((x0, x1, c, r))
            runs.append((y, x0, x1, r))
        prev = cur
    comp = np.empty(lab.shape, np.int32)
    index, sizes = {}, []
    for y, x0, x1, r in runs:
        k = index.setdefault(find(r), len(sizes))
        if k == len(sizes):
            sizes.append(0)
        comp[y, x0:x1] = k
        sizes[k] += x1 - x0
    return comp, sizes


def merge_specks(lab, min_pix):
    while True:
        comp, sizes = components(lab)
        # the largest region of each colour stays, however small: every number keeps a piece
        largest = {}
        for k, sz in enumerate(sizes):
            c = lab[comp == k][0] if sz < min_pix else None
            if c is not None and (c not in largest or sizes[largest[c]] < sz):
                largest[c] = k
        for k, sz in enumerate(sizes):
            if sz >= min_pix:
                largest.pop(lab[comp == k][0], None)
        keep = set(largest.values())
        small = [k for k, s in enumerate(sizes) if s < min_pix and k not in keep]
        if not small:
            return lab, comp, sizes
        small_set = set(small)
        # each speck takes the class its border pixels see most
        votes = {}
        for axis in (0, 1):
            for sh in (1, -1):
                nb = np.roll(comp, sh, axis=axis)
                nl = np.roll(lab, sh, axis=axis)
                valid = np.ones(lab.shape, bool)
                if axis == 0:
                    valid[0 if sh == 1 else -1, :] = False
                else:
                    valid[:, 0 if sh == 1 else -1] = False
                m = valid & (nb != comp)
                for y, x in zip(*np.nonzero(m)):
                    k = comp[y, x]
                    if k in small_set:
                        votes.setdefault(k, {}).setdefault(nl[y, x], 0)
                        votes[k][nl[y, x]] += 1
        for k in small:
            if k in votes:
                lab[comp == k] = max(votes[k].items(), key=lambda kv: kv[1])[0]


def mask_polygon(mask):
    boxes = []
    ys, xs = np.nonzero(mask)
    rows = {}
    for y, x in zip(ys, xs):
        rows.setdefault(y, []).append(x)
    for y, xl in rows.items():
        xl.sort()
        start = prev = xl[0]
        for x in xl[1:] + [None]:
            if x is not None and x == prev + 1:
                prev = x
                continue
            boxes.append(sbox(start, y, prev + 1, y + 1))
            if x is not None:
                start = prev = x
    g = unary_union(boxes)
    return g


def kmeans_split(points, k, rng):
    pts = points.astype(float)
    # farthest-point start, then Lloyd steps
    centres = [pts[rng.integers(len(pts))]]
    for _ in range(1, k):
        d = np.min([((pts - c) ** 2).sum(1) for c in centres], axis=0)
        centres.append(pts[d.argmax()])
    centres = np.array(centres)
    for _ in range(15):
        d = ((pts[:, None, :] - centres[None, :, :]) ** 2).sum(2)
        a = d.argmin(1)
        for j in range(k):
            if (a == j).any():
                centres[j] = pts[a == j].mean(0)
    return a


def cut_pieces(lab, total, n_cls, must_two=()):
    rng = np.random.default_rng(7)
    min_pix = 40
    while True:
        lab2, comp, sizes = merge_specks(lab.copy(), min_pix)
        # components with holes are cut in two through the hole, until none is left
        pieces = []  # (class, mask)
        work = [(lab2[comp == k][0], comp == k) for k in range(len(sizes))]
        while work:
            c, m = work.pop()
            g = mask_polygon(m)
            g = max(g.geoms, key=lambda p: p.area) if g.geom_type != "Polygon" else g
            if g.interiors:
                hx = int(Polygon(g.interiors[0]).centroid.x)
                cols = np.arange(R)[None, :]
                for part in (m & (cols < hx), m & (cols >= hx)):
                    if part.any():
                        sub = label_mask(part)
                        work += [(c, s) for s in sub]
            else:
                pieces.append((c, m))
        if len(pieces) <= total:
            break
        min_pix = int(min_pix * 1.3)
    # share out the remaining pieces by area, damped so that a wide sky does not
    # take them all from the animal
    k = [1] * len(pieces)
    area = [m.sum() ** 0.75 for _, m in pieces]
    for c in must_two:
        idx = [i for i, (pc, _) in enumerate(pieces) if pc == c]
        if sum(k[i] for i in idx) < 2:
            k[max(idx, key=lambda i: area[i])] += 1
    while sum(k) < total:
        i = max(range(len(pieces)), key=lambda i: area[i] / k[i])
        k[i] += 1
    out = []
    for (c, m), kk in zip(pieces, k):
        if kk == 1:
            out.append((c, m))
            continue
        ys, xs = np.nonzero(m)
        a = kmeans_split(np.stack([ys, xs], 1), kk, rng)
        parts = []
        for j in range(kk):
            pm = np.zeros(m.shape, bool)
            pm[ys[a == j], xs[a == j]] = True
            parts.append(pm)
        # a part that fell apart keeps its largest piece; the rest join a neighbour
        for j in range(kk):
            sub = label_mask(parts[j])
            if len(sub) > 1:
                sub.sort(key=lambda s: -s.sum())
                parts[j] = sub[0]
                for s in sub[1:]:
                    grown = np.zeros_like(s)
                    grown[1:] |= s[:-1]; grown[:-1] |= s[1:]
                    grown[:, 1:] |= s[:, :-1]; grown[:, :-1] |= s[:, 1:]
                    best = max((o for o in range(kk) if o != j),
                               key=lambda o: (parts[o] & grown).sum())
                    parts[best] |= s
        out += [(c, p) for p in parts if p.any()]
    assert len(out) == total, (len(out), total)
    return out


def label_mask(mask):
    lab = np.where(mask, 1, 0)
    comp, sizes = components(lab)
    return [comp == k for k in range(len(sizes)) if lab[comp == k][0] == 1]


def hexc(c):
    return "#%06X" % c


symbols = {}
for v_i, v in enumerate(VARIANTS, start=1):
    body = v["scene"]()
    with open(os.path.join(ART, "revela%d.svg" % v_i), "w") as f:
        f.write(svg_doc(body))
    palette = []
    for c in v["colours"]:
        if c not in palette:
            palette.append(c)
    lab = mode_filter(quantize(render(body), palette), len(palette))
    shared = [palette.index(c) for c in palette if v["colours"].count(c) > 1]
    pieces = cut_pieces(lab, v["total"], len(palette), must_two=shared)
    # numbers of each class; a colour of two numbers alternates between them, left to right
    numbers_of = {palette.index(c): [n for n, cc in enumerate(v["colours"], 1) if cc == c]
                  for c in palette}
    groups = {n: [] for n in range(1, len(v["colours"]) + 1)}
    order = sorted(range(len(pieces)), key=lambda i: np.nonzero(pieces[i][1])[1].mean())
    seen = {}
    for i in order:
        c, m = pieces[i]
        nums = numbers_of[c]
        n = nums[seen.get(c, 0) % len(nums)]
        seen[c] = seen.get(c, 0) + 1
        g = mask_polygon(m)
        g = max(g.geoms, key=lambda p: p.area) if g.geom_type != "Polygon" else g
        g = g.simplify(1.1, preserve_topology=True)
        assert not g.interiors
        groups[n].append(g)
    for n, gs in groups.items():
        assert gs, "number %d has no piece" % n
    # symbols: pieces, groups, the picture, the number buttons, the module
    dib = []
    count = 0
    for n, gs in groups.items():
        kids = []
        for j, g in enumerate(gs, start=1):
            count += 1
            pts = [[round(x * U - S / 2, 1), round(y * U - S / 2, 1)]
                   for x, y in list(g.exterior.coords)[:-1]]
            lp = polylabel(g, 0.5)
            r = g.exterior.distance(lp) * U
            size = max(9, min(20, int(r * 1.25)))
            lx, ly = lp.x * U - S / 2, lp.y * U - S / 2
            sym = "PiezaD%d_%d_%d" % (v_i, n, j)
            symbols[sym] = {"mouseChildren": False, "children": [
                {"shape": "polygon", "points": pts, "fill": WHITE, "stroke": "#78909C",
                 "strokeWidth": 1.6},
                {"text": str(n), "box": [round(lx - size, 1), round(ly - size * 0.62, 1),
                                         size * 2, round(size * 1.3, 1)],
                 "size": size, "color": "#455A64", "bold": True}]}
            kids.append({"name": "p%d" % j, "symbol": sym})
        symbols["GrupoD%d_%d" % (v_i, n)] = {"children": kids}
        dib.append({"name": "mc%d" % n, "symbol": "GrupoD%d_%d" % (v_i, n)})
    assert count == v["total"]
    # paper under the pieces: the seams between simplified outlines show white
    paper = {"shape": "rect", "box": [-S / 2, -S / 2, S, S], "fill": WHITE}
    symbols["DibujoD%d" % v_i] = {"children": [paper] + dib}

    ncols = 3 if len(v["colours"]) > 10 else 2
    btns = []
    for n, c in enumerate(v["colours"], start=1):
        col, row = (n - 1) % ncols, (n - 1) // ncols
        bx = 200 - (ncols - 1) * 37 + col * 74
        by = 150 + row * 74
        symbols["BotonNumD%d_%d" % (v_i, n)] = {
            "frames": 2, "stops": [1, 2], "mouseChildren": False,
            "children": [
                {"shape": "ellipse", "box": [-40, -40, 80, 80], "fill": "#FFFFFF",
                 "stroke": "#FF9800", "strokeWidth": 5, "from": 2},
                {"shape": "ellipse", "box": [-29, -26, 60, 60], "fill": "#000000",
                 "fillAlpha": 0.2},
                {"shape": "ellipse", "box": [-31, -31, 62, 62], "fill": hexc(c),
                 "stroke": WHITE, "strokeWidth": 3},
                {"text": str(n), "box": [-30, -22, 60, 44], "size": 28, "bold": True,
                 "color": WHITE, "outline": INK, "outlineWidth": 3},
            ]}
        btns.append({"name": "n%d" % n, "symbol": "BotonNumD%d_%d" % (v_i, n), "x": bx, "y": by})
    x0, y0 = 589 - S / 2, 270 - S / 2
    kids = [
        {"name": "fondo", "shape": "rect", "box": [0, 0, 960, 540], "fill": "#E3F6FF",
         "fill2": "#8ED1FC", "angle": 90},
        {"shape": "rect", "box": [x0 - 8, y0 - 4, S + 16, S + 16], "radius": 16,
         "fill": "#000000", "fillAlpha": 0.18},
        {"name": "revela", "art": "revela%d.svg" % v_i, "box": [x0, y0, S, S]},
        {"name": "dibujo", "symbol": "DibujoD%d" % v_i, "x": 589, "y": 270},
        # the frame around the window; the zoomed picture shows through it only
        # and it takes the taps that fall on it, so no hidden piece is painted
        {"shape": "rect", "box": [0, 0, 960, y0 - 6], "fill": "#E3F6FF"},
        {"shape": "rect", "box": [0, y0 + S + 6, 960, 540], "fill": "#8ED1FC"},
        {"shape": "rect", "box": [0, 0, x0 - 6, 540], "fill": "#D6EEFB", "fill2": "#A9DCF8",
         "angle": 90},
        {"shape": "rect", "box": [x0 + S + 6, 0, 960 - x0 - S - 6, 540], "fill": "#D6EEFB",
         "fill2": "#A9DCF8", "angle": 90},
        {"shape": "rect", "box": [x0 - 6, y0 - 6, S + 12, S + 12], "radius": 12,
         "fillAlpha": 0, "stroke": WHITE, "strokeWidth": 6, "mouse": False},
        # the palette's panel: as much margin below the last row of buttons as
        # above the first, so five rows still end on the stage
        {"name": "paleta", "shape": "rect",
         "box": [110 - (ncols - 2) * 37, 104, 180 + (ncols - 2) * 74,
                 30 + 74 * ((len(v["colours"]) + ncols - 1) // ncols)],
         "radius": 24, "fill": WHITE, "fillAlpha": 0.55, "mouse": False},
    ] + btns + [
        {"name": "lupa", "symbol": "Lupa", "x": 862, "y": 230},
        {"name": "volver", "symbol": "Volver", "x": 17, "y": 14},
    ]
    symbols["Descubre%d" % v_i] = {"frames": 1, "stops": [1], "children": kids}
    print("descubre%d: %d pieces" % (v_i, count), {n: len(g) for n, g in groups.items()})

with open(os.path.join(ART, "discover.art.json"), "w") as f:
    json.dump({"_why": "Written by tools/make_art.py; edit that and run it again.",
               "symbols": symbols}, f, indent=0)
    f.write("\n")
