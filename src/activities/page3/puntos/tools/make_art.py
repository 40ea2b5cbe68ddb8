#!/usr/bin/python3
"""Writes art/dots.art.json: the six connect-the-dots pictures.

Each animal's dots are the corners of its Noto icon's silhouette: the icon is
rasterised (rsvg-convert), its outer outline traced and simplified until a
child-sized number of dots is left. Needs Debian's librsvg2-bin,
python3-numpy, python3-pil and python3-shapely.
"""
import io
import json
import math
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image
from shapely.geometry import box as sbox, Polygon
from shapely.ops import unary_union

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "../../../../.."))
ART = os.path.join(HERE, "..", "art")
WHITE, INK = "#FFFFFF", "#263238"
ICONS = json.load(open(os.path.join(ROOT, "node_modules/@iconify-json/noto/icons.json")))

# animal, wanted dots, line colour
ANIMALS = [("elephant", 16, "#1E88E5"), ("turtle", 16, "#43A047"), ("snail", 15, "#8E24AA"),
           ("cat", 18, "#FF9800"), ("duck", 15, "#E53935"), ("spouting-whale", 15, "#0277BD")]
CX, CY, SIZE = 470, 290, 430  # where the icon's 128 x 128 box is drawn
G = 5  # frames from one dot to the next
RES = 256


def silhouette(name):
    body = ICONS["icons"][name]["body"]
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="%d" '
           'height="%d">%s</svg>' % (RES, RES, body))
    png = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True,
                         check=True).stdout
    alpha = np.array(Image.open(io.BytesIO(png)).convert("RGBA"))[:, :, 3] > 100
    boxes = []
    for y in range(RES):
        row = alpha[y]
        x = 0
        while x < RES:
            if row[x]:
                x0 = x
                while x < RES and row[x]:
                    x += 1
                boxes.append(sbox(x0, y, x, y + 1))
            x += 1
    shape = unary_union(boxes).buffer(1.5).buffer(-1.5)
    if shape.geom_type == "MultiPolygon":
        shape = max(shape.geoms, key=lambda g: g.area)
    return Polygon(shape.exterior)


def dots_of(poly, want):
    lo, hi = 0.5, 60.0
    best = None
    for _ in range(40):
        tol = (lo + hi) / 2
        pts = list(poly.simplify(tol, preserve_topology=True).exterior.coords)[:-1]
        pts = merge_close(pts, 26)
        if len(pts) > want:
            lo = tol
        else:
            hi = tol
            best = pts
        if len(pts) == want:
            break
    # start at the top, go round clockwise (y grows downwards)
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(best)) for pts in [best])
    if area < 0:
        best.reverse()
    best = part_crowded(best, 36 * RES / SIZE)
    top = min(range(len(best)), key=lambda i: (best[i][1], best[i][0]))
    return best[top:] + best[:top]


def part_crowded(pts, d):
    """Drops dots that would sit on a dot of another part of the outline: of two
    such dots, the one that bends the outline least goes."""
    def bend(i):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
        return abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]))
    while True:
        n = len(pts)
        pair = next(((i, j) for i in range(n) for j in range(i + 2, n)
                     if (i, j) != (0, n - 1) and math.dist(pts[i], pts[j]) < d), None)
        if not pair:
            return pts
        pts = pts[:]
        del pts[min(pair, key=bend)]


def merge_close(pts, d):
    out = []
    for p in pts:
        if out and math.dist(out[-1], p) < d:
            continue
        out.append(p)
    while len(out) > 2 and math.dist(out[0], out[-1]) < d:
        out.pop()
    return out


def stage_xy(p):
    s = SIZE / RES
    return (round(CX - SIZE / 2 + p[0] * s, 1), round(CY - SIZE / 2 + p[1] * s, 1))


symbols = {}

# The dot to touch next: a soft disc that takes the touch, a ring that pulses.
symbols["Nro"] = {
    "frames": 30, "mouseChildren": False,
    "children": [
        {"shape": "ellipse", "box": [-34, -34, 68, 68], "fill": "#FDD835", "fillAlpha": 0.2},
        {"shape": "ellipse", "box": [-30, -30, 60, 60], "fillAlpha": 0, "stroke": "#FF9800",
         "strokeWidth": 5,
         "tracks": {"scaleX": [[1, 0.85], [15, 1.1, "inOut"], [30, 0.85, "inOut"]],
                    "scaleY": [[1, 0.85], [15, 1.1, "inOut"], [30, 0.85, "inOut"]]}},
    ]}

for k, (animal, want, colour) in enumerate(ANIMALS, start=1):
    poly = silhouette(animal)
    dots = [stage_xy(p) for p in dots_of(poly, want)]
    n = len(dots)
    stop = [1 + i * G for i in range(n)]  # stop frame of dot i (0-based)
    f0 = stop[-1] + G                     # the outline is closed
    fend = f0 + 26
    kids = []
    # the lines, each growing from its dot towards the next
    for i in range(n):
        (x1, y1), (x2, y2) = dots[i], dots[(i + 1) % n]
        length = math.hypot(x2 - x1, y2 - y1)
        start = stop[i] + 1
        kids.append({"shape": "rect", "box": [-4, -4, length + 8, 8], "radius": 4,
                     "fill": colour, "x": x1, "y": y1,
                     "rotation": round(math.degrees(math.atan2(y2 - y1, x2 - x1)), 2),
                     "from": start,
                     "tracks": {"scaleX": [[start, round(1 / G, 3)], [start + G - 1, 1]],
                                "alpha": [[f0 + 8, 1], [f0 + 20, 0]]}})
    # the finished animal, coloured in, with a little hop
    kids.append({"art": "noto:" + animal, "box": [-SIZE / 2, -SIZE / 2, SIZE, SIZE],
                 "x": CX, "y": CY, "from": f0 + 1,
                 "tracks": {"alpha": [[f0 + 1, 0], [f0 + 14, 1]],
                            "y": [[f0 + 14, CY], [f0 + 19, CY - 24, "out"], [f0 + 24, CY, "in"]],
                            "scaleY": [[f0 + 24, 1], [f0 + 25, 0.94], [f0 + 26, 1]]}})
    for i, s in enumerate([(-1, -1), (1, -1), (1, 1)]):
        kids.append({"art": "noto:sparkles", "box": [-30, -30, 60, 60],
                     "x": CX + s[0] * 200, "y": CY + s[1] * 180, "from": f0 + 10,
                     "tracks": {"scaleX": [[f0 + 10, 0.2], [f0 + 18 + i, 1.1, "out"]],
                                "scaleY": [[f0 + 10, 0.2], [f0 + 18 + i, 1.1, "out"]],
                                "rotation": [[f0 + 10, -40], [fend, 0]]}})
    # the numbered dots; a reached dot turns colour
    fade = {"alpha": [[f0, 1], [f0 + 10, 0]]}
    for i, (x, y) in enumerate(dots):
        kids.append({"shape": "ellipse", "box": [x - 15, y - 15, 30, 30], "fill": WHITE,
                     "stroke": INK, "strokeWidth": 2.5, "tracks": fade})
        kids.append({"shape": "ellipse", "box": [x - 15, y - 15, 30, 30], "fill": colour,
                     "stroke": INK, "strokeWidth": 2.5, "from": stop[i], "tracks": fade})
        kids.append({"text": str(i + 1), "box": [x - 16, y - 13, 32, 26], "size": 17,
                     "bold": True, "color": INK, "tracks": fade})
    # `nro`: one object for the whole timeline, moved from dot to dot
    xs = [[stop[i], dots[i][0], "out"] for i in range(n)] + [[f0, dots[0][0]], [f0 + 1, 480]]
    ys = [[stop[i], dots[i][1], "out"] for i in range(n)] + [[f0, dots[0][1]], [f0 + 1, -400]]
    kids.append({"name": "nro", "symbol": "Nro", "x": dots[0][0], "y": dots[0][1],
                 "tracks": {"x": xs, "y": ys}})
    symbols["Todo%d" % k] = {"frames": fend, "stops": stop + [fend], "children": kids}

    # its picture button: the animal's shadow, to be found
    symbols["BotonPuntos%d" % k] = {
        "frames": 2, "stops": [1, 2], "mouseChildren": False,
        "children": [
            {"shape": "rect", "box": [-34, -30, 72, 72], "radius": 18, "fill": "#000000",
             "fillAlpha": 0.2},
            {"shape": "rect", "box": [-36, -36, 72, 72], "radius": 18, "fill": WHITE,
             "stroke": WHITE, "strokeWidth": 3, "to": 1},
            {"shape": "rect", "box": [-40, -40, 80, 80], "radius": 20, "fill": "#FFE0B2",
             "stroke": "#FF9800", "strokeWidth": 5, "from": 2},
            {"art": "noto:" + animal, "box": [-28, -28, 56, 56], "tint": colour, "alpha": 0.85},
        ]}

for k in range(1, 7):
    paper = [
        {"shape": "rect", "box": [118, 22, 714, 510], "radius": 24, "fill": "#000000",
         "fillAlpha": 0.12},
        {"shape": "rect", "box": [114, 16, 714, 510], "radius": 24, "fill": WHITE,
         "stroke": "#FFE0B2", "strokeWidth": 4},
    ]
    for y in range(56, 520, 40):
        paper.append({"shape": "rect", "box": [134, y, 674, 1.5], "fill": "#8ED1FC",
                      "fillAlpha": 0.35})
    kids = [{"name": "papel", "symbol": "Papel"}, {"name": "todo", "symbol": "Todo%d" % k}]
    for b in range(1, 7):
        kids.append({"name": "btn%d" % b, "symbol": "BotonPuntos%d" % b, "x": 890,
                     "y": 58 + 84 * (b - 1)})
    symbols["Papel"] = {"children": paper}
    symbols["Puntos%d" % k] = {"frames": 1, "stops": [1], "children": kids}

with open(os.path.join(ART, "dots.art.json"), "w") as f:
    json.dump({"_why": "Written by tools/make_art.py; edit that and run it again.",
               "symbols": symbols}, f, indent=1)
    f.write("\n")
for k, (animal, _, _) in enumerate(ANIMALS, start=1):
    t = symbols["Todo%d" % k]
    print(animal, "dots", len(t["stops"]) - 1, "frames", t["frames"])
