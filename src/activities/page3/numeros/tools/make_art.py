#!/usr/bin/env python3
"""Writes art/numberquiz.art.json: the eleven stages of the number quiz."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE, INK = "#FFFFFF", "#263238"
# (frames n, d) of each stage: frame f asks for f + d animals.
TABLE = [(5, 5), (4, 4), (5, 4), (4, 0), (4, 4), (5, 5), (10, 0), (4, 0), (10, 0), (10, 0), (8, 0)]


S = lambda t: math.sin(2 * math.pi * t)


def hop(h=18, p=36):
    def f(t):
        up = max(0.0, math.sin(2 * math.pi * t)) if t < 0.5 else 0.0
        return {"y": -h * up, "scaleY": 1 - 0.1 * max(0.0, math.sin(2 * math.pi * (t - 0.5)))}
    return p, f


def sway(dx=8, r=5, p=60):
    return p, lambda t: {"x": dx * S(t), "rotation": r * S(t)}


def flutter(p=20):
    return p, lambda t: {"scaleX": 0.9 + 0.1 * math.cos(2 * math.pi * t), "y": -4 + 4 * math.cos(2 * math.pi * t)}


def waddle(r=8, p=30):
    return p, lambda t: {"rotation": r * S(t)}


def crawl(dx=6, p=50):
    return p, lambda t: {"x": dx * S(t), "scaleY": 0.97 + 0.03 * math.cos(4 * math.pi * t)}


def tracks_of(move, phase):
    """Keys every few frames of one loop, starting part-way through it."""
    p, f = move
    frames = list(range(1, p + 1, 3))
    if frames[-1] != p:
        frames.append(p)
    out = {}
    for fr in frames:
        for prop, val in f(((fr - 1) / p + phase) % 1.0).items():
            out.setdefault(prop, []).append([fr, round(val, 3)])
    return out


# One animal and one scene per stage.
STAGES = [
    dict(animal="baby-chick", move=hop(), sky=("#8ED1FC", "#E3F6FF"), ground="#7BC96F",
         decor=[("noto:house", 900, 150, 90), ("noto:sunflower", 55, 330, 70),
                ("noto:seedling", 905, 360, 50)]),
    dict(animal="tropical-fish", move=sway(), sky=("#4FC3F7", "#0277BD"), ground="#FFE0B2",
         decor=[("noto:coral", 60, 380, 80), ("noto:herb", 905, 360, 80),
                ("noto:spiral-shell", 900, 150, 44)]),
    dict(animal="lady-beetle", move=crawl(), sky=("#C5E1A5", "#7BC96F"), ground="#4CAF50",
         decor=[("noto:four-leaf-clover", 60, 150, 60), ("noto:leaf-fluttering-in-wind", 905, 170, 70),
                ("noto:blossom", 905, 360, 56)]),
    dict(animal="frog", move=hop(24), sky=("#8ED1FC", "#E3F6FF"), ground="#4FC3F7",
         decor=[("noto:lotus", 60, 360, 70), ("noto:herb", 905, 350, 80),
                ("noto:sun", 900, 120, 80)]),
    dict(animal="duck", move=sway(10, 4, 70), sky=("#8ED1FC", "#B3E5FC"), ground="#4FC3F7",
         decor=[("noto:cloud", 880, 120, 80), ("noto:herb", 60, 360, 80),
                ("noto:water-wave", 905, 370, 60)]),
    dict(animal="honeybee", move=flutter(), sky=("#FFF8E1", "#E3F6FF"), ground="#7BC96F",
         decor=[("noto:tulip", 60, 350, 70), ("noto:sunflower", 905, 340, 80),
                ("noto:hibiscus", 900, 140, 60)]),
    dict(animal="turtle", move=crawl(8, 70), sky=("#8ED1FC", "#E3F6FF"), ground="#FFE0B2",
         decor=[("noto:palm-tree", 900, 200, 110), ("noto:spiral-shell", 60, 380, 44),
                ("noto:sun", 880, 90, 60)]),
    dict(animal="butterfly", move=flutter(24), sky=("#E1F5FE", "#FFF8E1"), ground="#7BC96F",
         decor=[("noto:tulip", 55, 340, 70), ("noto:blossom", 905, 350, 60),
                ("noto:cherry-blossom", 900, 140, 60)]),
    dict(animal="rabbit-face", move=hop(14, 40), sky=("#8ED1FC", "#E3F6FF"), ground="#4CAF50",
         decor=[("noto:carrot", 60, 360, 60), ("noto:deciduous-tree", 900, 200, 110),
                ("noto:seedling", 905, 380, 44)]),
    dict(animal="penguin", move=waddle(), sky=("#B3E5FC", "#FFFFFF"), ground="#E3F2FD",
         decor=[("noto:snowflake", 60, 150, 50), ("noto:snow-capped-mountain", 900, 180, 110),
                ("noto:ice", 905, 380, 50)]),
    dict(animal="snail", move=crawl(7, 80), sky=("#E8F5E9", "#C5E1A5"), ground="#8D6E63",
         decor=[("noto:mushroom", 60, 360, 60), ("noto:fallen-leaf", 905, 350, 56),
                ("noto:herb", 900, 160, 70)]),
]
BUTTON_COLOURS = ["#E53935", "#FF9800", "#FDD835", "#43A047", "#1E88E5",
                  "#8E24AA", "#E53935", "#FF9800", "#43A047", "#1E88E5"]
SIZE = 104        # an animal's box
PITCH = 148       # distance between neighbours
TOP, BOTTOM, SINGLE = 160, 300, 228   # rows of 5, and a lone row


def places(count):
    """Five a row, the second row under the first from the left: 7 reads 5 and 2."""
    if count <= 5:
        x0 = 480 - PITCH * (count - 1) / 2
        return [(x0 + PITCH * i, SINGLE) for i in range(count)]
    x0 = 480 - PITCH * 2
    return [(x0 + PITCH * i, TOP) for i in range(5)] + \
           [(x0 + PITCH * i, BOTTOM) for i in range(count - 5)]


def hill(cx, cy, rx, ry, x0=0, x1=960, bottom=540):
    """The top of an ellipse as ground, cut to the stage."""
    pts = []
    for i in range(33):
        x = x0 + (x1 - x0) * i / 32
        u = (x - cx) / rx
        y = cy - ry * math.sqrt(max(0.0, 1 - u * u))
        pts.append([round(x, 1), round(min(y, bottom), 1)])
    return pts + [[x1, bottom], [x0, bottom]]


symbols = {}
for k in range(1, 11):
    symbols["Bot%d" % k] = {"mouseChildren": False, "children": [
        {"shape": "rect", "box": [-32, -31, 68, 68], "radius": 18, "fill": "#000000",
         "fillAlpha": 0.2},
        {"shape": "rect", "box": [-34, -34, 68, 68], "radius": 18, "fill": BUTTON_COLOURS[k - 1],
         "stroke": WHITE, "strokeWidth": 3},
        {"text": str(k), "box": [-34, -31, 68, 62], "size": 38 if k < 10 else 32, "bold": True,
         "color": WHITE, "outline": INK, "outlineWidth": 3}]}
    symbols["Num%d" % k] = {"children": [
        {"shape": "ellipse", "box": [-76, -72, 160, 160], "fill": "#000000", "fillAlpha": 0.2},
        {"shape": "ellipse", "box": [-80, -80, 160, 160], "fill": "#FDD835", "stroke": WHITE,
         "strokeWidth": 5},
        {"text": str(k), "box": [-80, -72, 160, 140], "size": 120, "bold": True, "color": WHITE,
         "outline": INK, "outlineWidth": 5}]}
symbols["Fondito"] = {"children": [
    {"shape": "rect", "box": [0, 0, 830, 96], "radius": 26, "fill": WHITE, "fillAlpha": 0.7,
     "stroke": WHITE, "strokeWidth": 3}]}

# Right answer: stars burst out around the picture.
burst = []
for i in range(12):
    a = 2 * math.pi * i / 12
    dx, dy = 300 * math.cos(a), 170 * math.sin(a)
    burst.append({"art": "noto:star" if i % 2 else "noto:glowing-star", "box": [-30, -30, 60, 60],
                  "from": 2, "to": 30,
                  "tracks": {"x": [[2, 0], [22, dx, "out"]], "y": [[2, 0], [22, dy, "out"]],
                             "scaleX": [[2, 0.3], [10, 1.2, "out"], [30, 0.8]],
                             "scaleY": [[2, 0.3], [10, 1.2, "out"], [30, 0.8]],
                             "rotation": [[2, 0], [30, 180 if i % 2 else -180]],
                             "alpha": [[2, 1], [22, 1], [30, 0]]}})
symbols["Bieno"] = {"frames": 30, "stops": [1], "children": burst}

for s, st in enumerate(STAGES, start=1):
    n, d = TABLE[s - 1]
    animal = "Animal%d" % s
    for v in range(2):
        p = st["move"][0]
        symbols["%s_%d" % (animal, v)] = {"frames": p, "children": [
            {"shape": "ellipse", "box": [-34, 38, 68, 14], "fill": "#000000", "fillAlpha": 0.15},
            {"art": "noto:" + st["animal"], "box": [-SIZE / 2, -SIZE / 2, SIZE, SIZE],
             "tracks": tracks_of(st["move"], 0.5 * v)}]}
    # Wrong answer: the stage's animal shakes its head.
    symbols["Malo%d" % s] = {"frames": 24, "stops": [1], "children": [
        {"art": "noto:" + st["animal"], "box": [-40, -40, 80, 80], "from": 2, "to": 24,
         "tracks": {"rotation": [[2, 0], [5, -15, "inOut"], [9, 15, "inOut"], [13, -12, "inOut"],
                                 [17, 10, "inOut"], [21, 0, "inOut"]],
                    "scaleX": [[2, 0.5], [6, 1, "out"]], "scaleY": [[2, 0.5], [6, 1, "out"]],
                    "alpha": [[2, 1], [20, 1], [24, 0]]}},
        {"art": "noto:red-question-mark", "box": [-18, -18, 36, 36], "x": 40, "y": -40,
         "from": 4, "to": 24, "tracks": {"alpha": [[4, 1], [20, 1], [24, 0]]}}]}

    kids = [{"name": "cielo", "shape": "rect", "box": [0, 0, 960, 540], "fill": st["sky"][0],
             "fill2": st["sky"][1], "angle": 90},
            {"name": "suelo", "shape": "polygon", "points": hill(480, 540, 600, 210),
             "fill": st["ground"]}]
    for icon, x, y, size in st["decor"]:
        kids.append({"art": icon, "box": [-size / 2, -size / 2, size, size], "x": x, "y": y})
    for f in range(1, n + 1):
        count = f + d
        for i, (x, y) in enumerate(places(count)):
            kids.append({"symbol": "%s_%d" % (animal, i % 2), "x": x, "y": y, "from": f, "to": f})
    kids.append({"name": "fondito", "symbol": "Fondito", "x": 65, "y": 428})
    for k in range(1, 11):
        kids.append({"name": "bot%d" % k, "symbol": "Bot%d" % k, "x": 120 + (k - 1) * 80, "y": 476})
    for f in range(1, n + 1):
        kids.append({"name": "numerogrande", "symbol": "Num%d" % (f + d), "x": 480, "y": 440,
                     "alpha": 0, "visible": False, "from": f, "to": f})
    kids.append({"name": "bieno", "symbol": "Bieno", "x": 480, "y": 240})
    kids.append({"name": "malo", "symbol": "Malo%d" % s, "x": 880, "y": 80})
    symbols["Numeros%d" % s] = {"frames": n, "stops": [1], "children": kids}

out = {"_why": "written by tools/make_art.py", "symbols": symbols}
with open(os.path.join(HERE, "..", "art", "numberquiz.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
