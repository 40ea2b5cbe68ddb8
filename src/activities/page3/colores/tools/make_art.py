#!/usr/bin/env python3
"""Writes art/colorquiz.art.json: the five stages of the colour quiz."""
import json, math, os, random

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE, INK = "#FFFFFF", "#263238"
# Colour frames 1..4 of every inner colour clip: body and fin colours.
COLOURS = [("#E53935", "#B71C1C"), ("#1E88E5", "#0D47A1"), ("#43A047", "#1B5E20"),
           ("#FDD835", "#F9A825")]
KINDS = ["car", "tri", "largo", "puntas"]
INNER = {"car": "caracius", "tri": "triangulo", "largo": "largo", "puntas": "puntas"}
# file, box of the fish around its registration point (its middle)
FISH = {"car": ("car.svg", [-46, -32, 92, 64]), "tri": ("tri.svg", [-40, -36, 80, 72]),
        "largo": ("largo.svg", [-50, -17, 100, 33]), "puntas": ("puntas.svg", [-40, -40, 80, 80])}
MEMBERS = [
    [[1, 4], [1, 2, 3, 4], [1, 3, 4, 5], [2]],
    [[1, 3, 5], [1, 2, 4, 5], [1, 3], [1, 2, 3, 4, 5]],
    [[3, 4, 5], [1, 2, 3], [2, 5], [3, 5]],
    [[1, 3], [3, 4], [2], [3, 4, 5]],
    [[3, 4, 5], [3, 4], [1, 3, 4, 5], [3, 4]],
]
# Answer tiles: one row per colour.
ROWS = [("ro", "#E53935"), ("am", "#FDD835"), ("ve", "#43A047"), ("az", "#1E88E5")]

symbols = {}
assets = {k: FISH[k][0] for k in KINDS}

for kind in KINDS:
    art, box = FISH[kind]
    # The inner colour clip: frame N is colour N; code picks the frame.
    symbols["Color" + kind.capitalize()] = {
        "frames": 4, "stops": [1, 2, 3, 4],
        "children": [{"art": kind, "box": box, "from": f, "to": f,
                      "recolor": {"#FF00FF": COLOURS[f - 1][0], "#CC00CC": COLOURS[f - 1][1]}}
                     for f in (1, 2, 3, 4)]}
    # Figures swim on the spot; two phases so a shoal does not move as one.
    for phase in (0, 1):
        a, b = (0, -5) if phase == 0 else (-5, 0)
        ra, rb = (-3, 3) if phase == 0 else (3, -3)
        symbols["Pez%s%d" % (kind.capitalize(), phase)] = {
            "frames": 50,
            "children": [{"shape": "ellipse", "box": [b * 1.2 for b in FISH[kind][1]],
                          "fill": WHITE, "fillAlpha": 0.22},
                         {"name": INNER[kind], "symbol": "Color" + kind.capitalize(),
                          "tracks": {"y": [[1, a], [25, b, "inOut"], [50, a, "inOut"]],
                                     "rotation": [[1, ra], [25, rb, "inOut"],
                                                  [50, ra, "inOut"]]}}]}

# Tiles: a coloured rounded square with its number, centred on its registration point.
for prefix, colour in ROWS:
    for n in range(1, 6):
        symbols["Boton%s%d" % (prefix.capitalize(), n)] = {
            "mouseChildren": False,
            "children": [
                {"shape": "rect", "box": [-28, -26, 60, 60], "radius": 16, "fill": "#000000",
                 "fillAlpha": 0.2},
                {"shape": "rect", "box": [-30, -30, 60, 60], "radius": 16, "fill": colour,
                 "stroke": WHITE, "strokeWidth": 3},
                {"text": str(n), "box": [-30, -27, 60, 54], "size": 38, "bold": True,
                 "color": WHITE, "outline": INK, "outlineWidth": 3}]}

# Right answer: a burst of stars from the middle of the picture.
burst = []
for i in range(10):
    import math
    ang = 2 * math.pi * i / 10
    dx, dy = 190 * math.cos(ang), 170 * math.sin(ang)
    icon = "noto:star" if i % 2 == 0 else "noto:sparkles"
    burst.append({"art": icon, "box": [-28, -28, 56, 56], "from": 2, "to": 24,
                  "tracks": {"x": [[2, 0], [20, dx, "out"]], "y": [[2, 0], [20, dy, "out"]],
                             "scaleX": [[2, 0.3], [10, 1.1, "out"], [24, 0.8]],
                             "scaleY": [[2, 0.3], [10, 1.1, "out"], [24, 0.8]],
                             "rotation": [[2, 0], [24, 160 if i % 2 else -160]],
                             "alpha": [[2, 1], [16, 1], [24, 0]]}})
burst.append({"art": "noto:smiling-face-with-smiling-eyes", "box": [-60, -60, 120, 120],
              "from": 2, "to": 24,
              "tracks": {"scaleX": [[2, 0.2], [8, 1.2, "out"], [12, 1], [24, 1]],
                         "scaleY": [[2, 0.2], [8, 1.2, "out"], [12, 1], [24, 1]],
                         "alpha": [[2, 1], [18, 1], [24, 0]]}})
symbols["Bien"] = {"frames": 24, "stops": [1], "children": burst}
# Wrong answer: a puffer fish gently shakes its head.
symbols["Mal"] = {"frames": 24, "stops": [1], "children": [
    {"art": "noto:blowfish", "box": [-45, -45, 90, 90], "from": 2, "to": 24,
     "tracks": {"rotation": [[2, 0], [5, -14, "inOut"], [9, 14, "inOut"], [13, -12, "inOut"],
                             [17, 10, "inOut"], [21, 0, "inOut"]],
                "scaleX": [[2, 0.5], [6, 1, "out"]], "scaleY": [[2, 0.5], [6, 1, "out"]],
                "alpha": [[2, 1], [20, 1], [24, 0]]}}]}

# Bubbles rising from the sea floor, each on its own beat.
for v, p in enumerate([90, 110, 75]):
    symbols["Burbuja%d" % v] = {"frames": p, "children": [
        {"shape": "ellipse", "box": [-12, -12, 24, 24], "fill": WHITE, "fillAlpha": 0.45,
         "stroke": WHITE, "strokeWidth": 2,
         "tracks": {"y": [[1, 40], [p, -30]], "x": [[1, 0], [p // 2, 8, "inOut"], [p, 0, "inOut"]],
                    "alpha": [[1, 0], [15, 1], [p - 10, 1], [p, 0]]}}]}

# The picture: 20 places in a 5 x 4 grid over the sea; each stage mixes its
# figures over them, the same way every time.
COLS, ROWS_N = 5, 4
X0, Y0, CW, CH = 30, 92, 116, 100


def slot(i, rnd):
    c, r = i % COLS, i // COLS
    return (X0 + CW * c + CW / 2 + rnd.uniform(-9, 9),
            Y0 + CH * r + CH / 2 + rnd.uniform(-8, 8))


DECOR = [
    [("noto:coral", 40, 480, 70), ("noto:rock", 560, 500, 60), ("noto:spiral-shell", 300, 510, 40)],
    [("noto:herb", 70, 470, 80), ("noto:coral", 520, 490, 70), ("noto:rock", 250, 505, 50)],
    [("noto:rock", 60, 495, 70), ("noto:herb", 400, 475, 80), ("noto:spiral-shell", 570, 510, 36)],
    [("noto:coral", 580, 480, 70), ("noto:herb", 30, 470, 80), ("noto:rock", 320, 505, 54)],
    [("noto:spiral-shell", 80, 505, 44), ("noto:coral", 300, 485, 64), ("noto:herb", 560, 470, 80)],
]
SEA = [("#4FC3F7", "#0277BD"), ("#4DD0E1", "#01579B"), ("#81D4FA", "#0288D1"),
       ("#4FC3F7", "#00838F"), ("#80DEEA", "#0277BD")]

def dune():
    """The sea floor: the top of a wide ellipse, cut to the stage."""
    pts = []
    for i in range(33):
        x = 960 * i / 32
        u = (x - 320) / 700
        pts.append([round(x, 1), round(min(540, 560 - 90 * math.sqrt(max(0.0, 1 - u * u))), 1)])
    return pts + [[960, 540], [0, 540]]


for s in range(5):
    rnd = random.Random(100 + s)
    figures = [(k, n) for k in range(4) for n in MEMBERS[s][k]]
    places = list(range(1, COLS * ROWS_N))  # the top left place is the back control's
    rnd.shuffle(places)
    where = {fig: slot(places[i], rnd) for i, fig in enumerate(figures)}
    kids = [{"name": "fondo", "shape": "rect", "box": [0, 0, 960, 540], "fill": SEA[s][0],
             "fill2": SEA[s][1], "angle": 90},
            {"name": "arena", "shape": "polygon", "points": dune(), "fill": "#FFE0B2"}]
    for icon, x, y, size in DECOR[s]:
        size = min(size, 56)  # low on the sand, clear of the fish
        kids.append({"art": icon, "box": [-size / 2, -size, size, size], "x": x, "y": 536})
    for bx, by, r, v in [(110, 60, 12, 0), (460, 48, 9, 1), (590, 80, 14, 2)]:
        kids.append({"symbol": "Burbuja%d" % v, "x": bx, "y": by, "scaleX": r / 12, "scaleY": r / 12})
    kids.append({"shape": "rect", "box": [616, 128, 338, 284], "radius": 24, "fill": WHITE,
                 "fillAlpha": 0.55, "stroke": WHITE, "strokeWidth": 3})
    for k in range(4):
        kind = KINDS[k]
        gname = "Grupo%s%d" % (kind.capitalize(), s + 1)
        figs = []
        for n in MEMBERS[s][k]:
            x, y = where[(k, n)]
            y = round(y, 1)
            # the group's play: every figure of the kind jumps for joy
            figs.append({"name": "%s%d" % (kind, n), "symbol": "Pez%s%d" % (kind.capitalize(), n % 2),
                         "x": round(x, 1), "y": y, "scaleX": -1 if rnd.random() < 0.3 else 1,
                         "tracks": {"y": [[1, y], [7, y - 34, "out"], [13, y, "in"],
                                          [17, y - 12, "out"], [21, y, "in"]],
                                    "scaleY": [[1, 1], [7, 1.15], [13, 0.9], [16, 1]]}})
        symbols[gname] = {"frames": 24, "stops": [1], "children": figs}
        kids.append({"name": kind, "symbol": gname})
    for j, (prefix, _) in enumerate(ROWS):
        for n in range(1, 6):
            kids.append({"name": "%s%d" % (prefix, n), "symbol": "Boton%s%d" % (prefix.capitalize(), n),
                         "x": 658 + (n - 1) * 64, "y": 170 + j * 67})
    kids.append({"name": "mal", "symbol": "Mal", "x": 785, "y": 470})
    kids.append({"name": "bien", "symbol": "Bien", "x": 310, "y": 300})
    symbols["Colores%d" % (s + 1)] = {"frames": 1, "stops": [1], "children": kids}

out = {"_why": "written by tools/make_art.py", "assets": assets, "symbols": symbols}
with open(os.path.join(HERE, "..", "art", "colorquiz.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
