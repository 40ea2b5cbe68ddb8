"""Writes the shape-release package (../art/liberados.art.json) and its SVG files.

Three scene clips (a cage with animals and a lock panel), the panel's nine
looks, eight locks with a closed and an open look, the eight shapes and the
wrong-drop cross. Run `python3 make_art.py` after a change.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(os.path.dirname(HERE), "art")


def r2(v):
    return round(v, 2)


# ---------------------------------------------------------------- shapes

def regular(n, r, rot=-90):
    return [[r2(r * math.cos(math.radians(rot + i * 360 / n))),
             r2(r * math.sin(math.radians(rot + i * 360 / n)))] for i in range(n)]


def star(r1, r2_, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2_
        a = math.radians(-90 + i * 180 / n)
        pts.append([r2(r * math.cos(a)), r2(r * math.sin(a))])
    return pts


def crescent(r=23, off=11, steps=18):
    # the outer circle's left arc, then back along an inner circle moved right
    pts = []
    a0, a1 = 60, 300
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append([r2(r * math.cos(a) + 2), r2(r * math.sin(a))])
    ri = r * 0.82
    for i in range(steps + 1):
        a = math.radians(a1 - 12 - (a1 - a0 - 24) * i / steps)
        pts.append([r2(ri * math.cos(a) + off + 2), r2(ri * math.sin(a))])
    return pts


# name, symbol, colour, outline (as a shape description)
SHAPES = [
    ("cuadrado", "Cuadrado", "#E53935", {"shape": "rect", "box": [-21, -21, 42, 42], "radius": 6}),
    ("triangulo", "Triangulo", "#FF9800", {"shape": "polygon", "points": [[0, -24], [25, 19], [-25, 19]]}),
    ("circulo", "Circulo", "#EC407A", {"shape": "ellipse", "box": [-23, -23, 46, 46]}),
    ("pentagono", "Pentagono", "#43A047", {"shape": "polygon", "points": regular(5, 24)}),
    ("rombo", "Rombo", "#1E88E5", {"shape": "polygon", "points": [[0, -24], [21, 0], [0, 24], [-21, 0]]}),
    ("ovalo", "Ovalo", "#8E24AA", {"shape": "ellipse", "box": [-28, -17, 56, 34]}),
    ("luna", "Luna", "#00ACC1", {"shape": "polygon", "points": crescent()}),
    ("estrella", "Estrella", "#FDD835", {"shape": "polygon", "points": star(26, 11)}),
]
COLOR = {n: c for n, _, c, _ in SHAPES}
OUTLINE = {n: o for n, _, _, o in SHAPES}


def shaped(outline, **kw):
    d = dict(outline)
    d.update(kw)
    return d


def moved(outline, dx, dy, scale=1.0):
    d = dict(outline)
    if "box" in d:
        x, y, w, h = d["box"]
        d["box"] = [r2(x * scale + dx), r2(y * scale + dy), r2(w * scale), r2(h * scale)]
        if "radius" in d:
            d["radius"] = r2(d["radius"] * scale)
    else:
        d["points"] = [[r2(px * scale + dx), r2(py * scale + dy)] for px, py in d["points"]]
    return d


def shape_symbol(name):
    o = OUTLINE[name]
    return {
        "mouseChildren": False,
        "children": [
            # the whole piece takes the finger, gaps included
            {"shape": "ellipse", "box": [-26, -26, 52, 52], "fillAlpha": 0},
            moved(o, 0, 3) | {"fill": "#000000", "fillAlpha": 0.22},
            shaped(o, fill=COLOR[name], stroke="#FFFFFF", strokeWidth=3),
            moved(o, -4, -5, 0.45) | {"fill": "#FFFFFF", "fillAlpha": 0.3},
        ],
    }


# ---------------------------------------------------------------- locks

def padlock_svg(open_):
    shackle = ("M-24 -6 L-24 -34 A24 24 0 0 1 24 -34 L24 -6" if not open_ else
               "M-24 -6 L-24 -58 A24 24 0 0 1 24 -58 L24 -42")
    body_fill = "url(#oro)" if not open_ else "url(#oroab)"
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="-46 -90 92 140" width="92" height="140">'
        '<defs><linearGradient id="oro" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#FFE082"/><stop offset="1" stop-color="#FFA000"/></linearGradient>'
        '<linearGradient id="oroab" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#FFF59D"/><stop offset="1" stop-color="#FFCA28"/></linearGradient></defs>'
        f'<path d="{shackle}" fill="none" stroke="#78909C" stroke-width="12" stroke-linecap="round"/>'
        f'<path d="{shackle}" fill="none" stroke="#CFD8DC" stroke-width="5" stroke-linecap="round"/>'
        f'<rect x="-42" y="-12" width="84" height="60" rx="14" fill="{body_fill}" stroke="#E65100" stroke-width="4"/>'
        '<rect x="-34" y="-6" width="20" height="8" rx="4" fill="#FFFFFF" opacity="0.5"/>'
        '</svg>\n')


def brillo_symbol():
    kids = []
    for i in range(6):
        a = math.radians(i * 60 - 90)
        kids.append({"art": "noto:sparkles", "box": [-12, -12, 24, 24],
                     "tracks": {"x": [[1, 0, "out"], [14, r2(62 * math.cos(a))]],
                                "y": [[1, 18, "out"], [14, r2(18 + 62 * math.sin(a))]],
                                "alpha": [[1, 1], [10, 1], [16, 0]],
                                "rotation": [[1, 0], [16, 90]]}})
    kids.append({"shape": "ellipse", "box": [-30, -12, 60, 60], "fill": "#FFFFFF", "fillAlpha": 0.8,
                 "tracks": {"scaleX": [[1, 0.6, "out"], [12, 1.8]], "scaleY": [[1, 0.6, "out"], [12, 1.8]],
                            "alpha": [[1, 0.8], [12, 0]]}})
    return {"frames": 16, "stops": [16], "children": kids}


def lock_symbol(name):
    o = OUTLINE[name]
    return {
        "frames": 2, "stops": [1, 2], "mouseChildren": False,
        "children": [
            {"art": "candado_cerrado.svg", "box": [-46, -90, 92, 140], "from": 1, "to": 1},
            moved(o, 0, 18, 0.82) | {"fill": "#4E342E", "from": 1, "to": 1},
            moved(o, 0, 20, 0.82) | {"fill": "#000000", "fillAlpha": 0.25, "from": 1, "to": 1},
            {"art": "candado_abierto.svg", "box": [-46, -90, 92, 140], "from": 2, "to": 2},
            moved(o, 0, 18, 0.82) | {"fill": COLOR[name], "stroke": "#FFFFFF", "strokeWidth": 2,
                                     "from": 2, "to": 2},
            {"symbol": "Brillo", "from": 2, "to": 2},
        ],
    }


# The panel's nine looks: its colour and the locks it holds.
LOOKS = [
    ("#546E7A", ["cuadrado", "circulo", "triangulo"]),
    ("#8D6E63", ["estrella", "luna"]),
    ("#5C6BC0", ["pentagono", "rombo", "ovalo"]),
    ("#00897B", ["circulo", "estrella", "cuadrado", "luna"]),
    ("#AD1457", ["triangulo", "ovalo"]),
    ("#6D4C41", ["rombo", "cuadrado", "estrella"]),
    ("#455A64", ["luna", "pentagono", "circulo"]),
    ("#7B1FA2", ["ovalo", "triangulo", "rombo", "estrella"]),
    ("#2E7D32", ["cuadrado", "pentagono"]),
]


def panel_symbol():
    kids = []
    for f, (color, locks) in enumerate(LOOKS, start=1):
        n = len(locks)
        w = n * 104 + 30
        kids += [
            {"shape": "rect", "box": [-w / 2, -64, w, 130], "radius": 20, "fill": "#000000", "fillAlpha": 0.25,
             "x": 4, "y": 6, "from": f, "to": f},
            {"shape": "rect", "box": [-w / 2, -64, w, 130], "radius": 20, "fill": color, "stroke": "#ECEFF1",
             "strokeWidth": 5, "from": f, "to": f},
        ]
        for cx in (-w / 2 + 16, w / 2 - 16):
            for cy in (-48, 50):
                kids.append({"shape": "ellipse", "box": [cx - 6, cy - 6, 12, 12], "fill": "#CFD8DC",
                             "stroke": "#90A4AE", "strokeWidth": 2, "from": f, "to": f})
        for i, lock in enumerate(locks):
            x = -(n - 1) * 52 + i * 104
            kids.append({"name": "cerradura_" + lock, "symbol": "Cerradura_" + lock.capitalize(),
                         "x": x, "y": 8, "from": f, "to": f})
    return {"frames": 9, "stops": list(range(1, 10)), "children": kids}


# ---------------------------------------------------------------- cage and scenes

CAGE_X0, CAGE_X1, CAGE_Y0, CAGE_Y1 = 70, 770, 110, 490


def cage_back_svg(wood, wood2):
    x0, x1, y0, y1 = CAGE_X0, CAGE_X1, CAGE_Y0, CAGE_Y1
    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540" width="960" height="540">',
        '<defs><linearGradient id="dentro" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#4E342E"/><stop offset="1" stop-color="#795548"/></linearGradient></defs>',
        f'<ellipse cx="{(x0 + x1) / 2}" cy="{y1 + 14}" rx="{(x1 - x0) / 2 + 30}" ry="22" fill="#000000" opacity="0.18"/>',
        f'<rect x="{x0 + 14}" y="{y0 + 30}" width="{x1 - x0 - 28}" height="{y1 - y0 - 50}" fill="url(#dentro)"/>',
    ]
    for x in range(x0 + 60, x1 - 20, 70):
        out.append(f'<line x1="{x}" y1="{y0 + 34}" x2="{x}" y2="{y1 - 24}" stroke="#3E2723" stroke-width="3" opacity="0.6"/>')
    out += [
        # straw on the floor
        f'<path d="M{x0 + 14} {y1 - 20} Q{(x0 + x1) / 2} {y1 - 70} {x1 - 14} {y1 - 20} Z" fill="#FBC02D"/>',
        f'<path d="M{x0 + 60} {y1 - 28} l30 -18 M{x0 + 180} {y1 - 40} l26 -12 M{x1 - 160} {y1 - 40} l-30 -14 '
        f'M{x1 - 80} {y1 - 30} l-24 -16" stroke="#F57F17" stroke-width="4" stroke-linecap="round"/>',
        # roof and base
        f'<path d="M{x0 - 24} {y0 + 36} L{(x0 + x1) / 2} {y0 - 40} L{x1 + 24} {y0 + 36} Z" fill="{wood}" '
        f'stroke="#3E2723" stroke-width="6" stroke-linejoin="round"/>',
        f'<rect x="{x0 - 10}" y="{y0 + 20}" width="{x1 - x0 + 20}" height="26" rx="8" fill="{wood2}" '
        f'stroke="#3E2723" stroke-width="5"/>',
        f'<rect x="{x0 - 16}" y="{y1 - 22}" width="{x1 - x0 + 32}" height="34" rx="8" fill="{wood2}" '
        f'stroke="#3E2723" stroke-width="5"/>',
        f'<rect x="{x0 + 20}" y="{y1 + 12}" width="26" height="22" rx="4" fill="#3E2723"/>',
        f'<rect x="{x1 - 46}" y="{y1 + 12}" width="26" height="22" rx="4" fill="#3E2723"/>',
        '</svg>\n',
    ]
    return "".join(out)


def bars_svg(metal):
    x0, x1, y0, y1 = CAGE_X0, CAGE_X1, CAGE_Y0, CAGE_Y1
    out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540" width="960" height="540">']
    for x in range(x0 + 30, x1 - 10, 48):
        out.append(f'<rect x="{x - 7}" y="{y0 + 40}" width="14" height="{y1 - y0 - 62}" rx="7" fill="{metal}" '
                   f'stroke="#263238" stroke-width="3"/>')
        out.append(f'<rect x="{x - 3}" y="{y0 + 48}" width="4" height="{y1 - y0 - 80}" rx="2" fill="#FFFFFF" opacity="0.45"/>')
    out.append(f'<rect x="{x0}" y="{y0 + 150}" width="{x1 - x0}" height="14" rx="7" fill="{metal}" '
               f'stroke="#263238" stroke-width="3"/>')
    out.append('</svg>\n')
    return "".join(out)


def background_svg():
    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540" width="960" height="540">',
        '<defs><linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8ED1FC"/>'
        '<stop offset="1" stop-color="#E3F6FF"/></linearGradient></defs>',
        '<rect width="960" height="540" fill="url(#cielo)"/>',
        '<circle cx="640" cy="70" r="36" fill="#FDD835"/>',
        '<ellipse cx="180" cy="300" rx="380" ry="110" fill="#9CCC65"/>',
        '<ellipse cx="760" cy="320" rx="420" ry="120" fill="#7BC96F"/>',
        '<rect y="330" width="960" height="210" fill="#4CAF50"/>',
        '<rect y="330" width="960" height="20" fill="#7BC96F"/>',
    ]
    # palms at the sides, behind the cage
    for x, h, flip in ((40, 300, 1), (800, 260, -1)):
        out.append(f'<path d="M{x - 12} 360 Q{x + 10 * flip} {360 - h / 2} {x + 6 * flip} {360 - h} '
                   f'L{x + 20 * flip} {360 - h} Q{x + 26 * flip} {360 - h / 2} {x + 14} 360 Z" fill="#8D6E63" '
                   f'stroke="#5D4037" stroke-width="4"/>')
        for a in (-150, -110, -70, -30, 10):
            rad = math.radians(a)
            ex, ey = x + 10 * flip + 90 * math.cos(rad), 360 - h + 90 * math.sin(rad) + 30
            out.append(f'<path d="M{x + 12 * flip} {360 - h} Q{r2((x + ex) / 2)} {r2(360 - h - 40)} {r2(ex)} {r2(ey)}" '
                       f'fill="none" stroke="#2E7D32" stroke-width="16" stroke-linecap="round"/>')
    for x, y, c in ((120, 520, "#FF7043"), (300, 506, "#FFCA28"), (560, 524, "#EC407A"), (760, 510, "#AB47BC")):
        out.append(f'<circle cx="{x}" cy="{y}" r="9" fill="{c}"/><circle cx="{x}" cy="{y}" r="3.5" fill="#FFF59D"/>')
    out.append('</svg>\n')
    return "".join(out)


def preso_symbol(icon, n):
    """An animal in the cage: it rocks and looks about, on its own clock."""
    h = n // 2
    return {
        "frames": n,
        "children": [
            {"shape": "ellipse", "box": [-50, -10, 100, 20], "fill": "#000000", "fillAlpha": 0.2},
            {"art": "noto:" + icon, "box": [-60, -118, 120, 120],
             "tracks": {"rotation": [[1, -4, "inOut"], [h, 4, "inOut"], [n, -4]],
                        "scaleY": [[1, 1, "inOut"], [h // 2, 0.96, "inOut"], [h, 1, "inOut"],
                                   [h + h // 2, 0.96, "inOut"], [n, 1]]}},
        ],
    }


def with_entry(keys_after, base=0):
    """The cage's drop in (frames 1-10) from above, then keys of its own."""
    return [[1, base - 560, "in"], [9, base + 16, "out"], [10, base]] + keys_after


def scene_symbol(kind, animals, wood, wood2, metal, exits):
    kids = [
        {"art": f"jaula{kind}_atras.svg", "box": [0, 0, 960, 540],
         "tracks": {"y": with_entry([]), "alpha": [[160, 1], [184, 0]]}},
    ]
    # the animals, each with its own escape
    xs = [230, 420, 610]
    for i, (icon, ex, ey) in enumerate(zip(animals, *zip(*exits))):
        x, y = xs[i], 448
        hopf = 46 + i * 6
        hops = [[hopf, 0, "out"], [hopf + 10, -90, "in"], [hopf + 20, 50, "out"], [hopf + 34, -20, "in"],
                [hopf + 44, 50, "out"], [hopf + 58, -10, "in"], [hopf + 68, 50]]
        ys = with_entry([[f, v + y] + rest for f, v, *rest in hops], y)
        run = hopf + 78
        ys += [[run, y + 50, "out"], [run + 12, y - 10, "in"], [run + 24, ey]]
        kids.append({"symbol": f"Preso_{icon.replace('-', '_')}", "x": x,
                     "tracks": {"y": ys,
                                "x": [[hopf, x, "inOut"], [hopf + 20, x + (i - 1) * 30], [run, x + (i - 1) * 30, "in"],
                                      [run + 24, ex]],
                                "scaleX": [[hopf, 1, "out"], [hopf + 20, 1.2], [run + 24, 1.2]],
                                "scaleY": [[hopf, 1, "out"], [hopf + 20, 1.2], [run + 24, 1.2]],
                                "rotation": [[hopf + 20, 0, "inOut"], [hopf + 34, -10, "inOut"],
                                             [hopf + 44, 10, "inOut"], [hopf + 58, -6, "inOut"], [hopf + 68, 0]]}})
        # a heart over each freed animal
        kids.append({"art": "noto:red-heart", "box": [-20, -20, 40, 40], "x": x + (i - 1) * 30, "from": hopf + 20,
                     "to": run,
                     "tracks": {"y": [[hopf + 20, y - 130], [run, y - 220]],
                                "alpha": [[hopf + 20, 0], [hopf + 26, 1], [run - 10, 1], [run, 0]]}})
    # the door of bars, with the lock panel on it, lifts away
    lift = [[14, 0, "inOut"], [18, 10, "in"], [44, -520]]
    kids.append({"art": f"jaula{kind}_rejas.svg", "box": [0, 0, 960, 540],
                 "tracks": {"y": with_entry(lift)}})
    kids.append({"name": "jaula", "symbol": "Jaula", "x": 420,
                 "tracks": {"y": with_entry([[f, v + 215] + r for f, v, *r in lift], 215)}})
    # the party
    rng = [(-1.0, 0.2), (-0.7, -0.9), (-0.35, -0.5), (0.0, -1.0), (0.35, -0.6), (0.7, -0.85), (1.0, 0.1),
           (-0.85, -0.3), (0.85, -0.35), (-0.2, -0.75), (0.2, -0.95), (0.55, -0.2)]
    colors = ["#E53935", "#FDD835", "#1E88E5", "#43A047", "#FF9800", "#8E24AA"]
    for i, (dx, dy) in enumerate(rng):
        f0 = 44 + (i % 4) * 3
        kids.append({"shape": "rect", "box": [-7, -4, 14, 8], "radius": 2, "fill": colors[i % len(colors)],
                     "from": f0, "to": f0 + 70,
                     "tracks": {"x": [[f0, 420, "out"], [f0 + 26, r2(420 + dx * 380)], [f0 + 70, r2(420 + dx * 430)]],
                                "y": [[f0, 300, "out"], [f0 + 26, r2(300 + dy * 250)], [f0 + 70, 560]],
                                "rotation": [[f0, 0], [f0 + 70, 720 if i % 2 else -720]]}})
    for x, flip in ((110, 1), (730, -1)):
        kids.append({"art": "noto:party-popper", "box": [-48, -48, 96, 96], "x": x, "y": 440, "from": 40,
                     "to": 140, "scaleX": flip,
                     "tracks": {"scaleY": [[40, 0.2, "out"], [48, 1.2, "inOut"], [54, 1], [130, 1, "in"], [140, 0]],
                                "scaleX": [[40, 0.2 * flip, "out"], [48, 1.2 * flip, "inOut"], [54, flip],
                                           [130, flip, "in"], [140, 0]]}})
    for i, (x, y) in enumerate(((260, 180), (420, 140), (580, 190))):
        f0 = 50 + i * 8
        kids.append({"art": "noto:glowing-star", "box": [-34, -34, 68, 68], "x": x, "from": f0, "to": f0 + 80,
                     "tracks": {"y": [[f0, y + 60, "out"], [f0 + 20, y]],
                                "scaleX": [[f0, 0, "out"], [f0 + 12, 1.2], [f0 + 20, 1], [f0 + 70, 1, "in"], [f0 + 80, 0]],
                                "scaleY": [[f0, 0, "out"], [f0 + 12, 1.2], [f0 + 20, 1], [f0 + 70, 1, "in"], [f0 + 80, 0]],
                                "rotation": [[f0, -30], [f0 + 80, 30]]}})
    return {"frames": 190, "stops": [10], "children": kids}


def mal_symbol():
    return {
        "frames": 30, "stops": [1],
        "children": [
            {"name": "aviso", "symbol": "Mal_cruz", "x": 420, "y": 330, "from": 2,
             "tracks": {"scaleX": [[2, 0.3, "out"], [6, 1.15, "inOut"], [9, 1], [24, 1, "in"], [30, 0.4]],
                        "scaleY": [[2, 0.3, "out"], [6, 1.15, "inOut"], [9, 1], [24, 1, "in"], [30, 0.4]],
                        "rotation": [[9, 0, "inOut"], [11, -14, "inOut"], [14, 14, "inOut"], [17, -10, "inOut"],
                                     [20, 8, "inOut"], [22, 0]],
                        "alpha": [[2, 0], [5, 1], [25, 1], [30, 0]]}},
        ],
    }


def mal_cruz():
    return {
        "children": [
            {"shape": "ellipse", "box": [-54, -48, 108, 108], "fill": "#000000", "fillAlpha": 0.18},
            {"shape": "ellipse", "box": [-54, -54, 108, 108], "fill": "#FFFFFF", "stroke": "#E53935",
             "strokeWidth": 6},
            {"shape": "rect", "box": [-34, -9, 68, 18], "radius": 9, "fill": "#E53935", "rotation": 45},
            {"shape": "rect", "box": [-34, -9, 68, 18], "radius": 9, "fill": "#E53935", "rotation": -45},
        ],
    }


SCENES = [
    # kind, animals, roof wood, base wood, bars, where each runs off to
    (1, ["monkey", "lion", "parrot"], "#A1887F", "#8D6E63", "#B0BEC5", [(-120, 640), (420, 680), (700, -160)]),
    (2, ["panda", "rabbit", "fox"], "#66BB6A", "#43A047", "#CFD8DC", [(-140, 520), (300, 700), (640, 700)]),
    (3, ["tiger", "koala", "penguin"], "#42A5F5", "#1E88E5", "#B0BEC5", [(-140, 560), (200, -180), (640, 700)]),
]


def write(name, text):
    with open(os.path.join(ART, name), "w") as f:
        f.write(text)


def main():
    os.makedirs(ART, exist_ok=True)
    write("candado_cerrado.svg", padlock_svg(False))
    write("candado_abierto.svg", padlock_svg(True))
    write("fondo.svg", background_svg())
    symbols = {}
    for name, sym, _, _ in SHAPES:
        symbols[sym] = shape_symbol(name)
        symbols["Cerradura_" + name.capitalize()] = lock_symbol(name)
    symbols["Brillo"] = brillo_symbol()
    symbols["Jaula"] = panel_symbol()
    phase = 0
    for kind, animals, wood, wood2, metal, exits in SCENES:
        write(f"jaula{kind}_atras.svg", cage_back_svg(wood, wood2))
        write(f"jaula{kind}_rejas.svg", bars_svg(metal))
        for icon in animals:
            symbols[f"Preso_{icon.replace('-', '_')}"] = preso_symbol(icon, 50 + phase * 8)
            phase = (phase + 1) % 3
        symbols[f"Todo{kind}"] = scene_symbol(kind, animals, wood, wood2, metal, exits)
    symbols["Mal"] = mal_symbol()
    symbols["Mal_cruz"] = mal_cruz()
    symbols["Contenedor"] = {
        "children": [
            {"shape": "rect", "box": [847, 78, 84, 444], "radius": 22, "fill": "#000000", "fillAlpha": 0.18,
             "x": 3, "y": 5, "mouse": False},
            {"shape": "rect", "box": [847, 78, 84, 444], "radius": 22, "fill": "#FFF8E1", "stroke": "#FFFFFF",
             "strokeWidth": 3, "mouse": False},
        ],
    }
    symbols["Liberados"] = {
        "frames": 3,
        "children": [
            {"name": "fondo", "art": "fondo.svg", "box": [0, 0, 960, 540], "mouse": False},
            {"name": "todo", "symbol": "Todo1", "from": 1, "to": 1},
            {"name": "todo", "symbol": "Todo2", "from": 2, "to": 2},
            {"name": "todo", "symbol": "Todo3", "from": 3, "to": 3},
            {"name": "contenedor", "symbol": "Contenedor"},
            {"name": "mal", "symbol": "Mal", "mouse": False},
            {"name": "volver", "symbol": "Volver", "x": 17, "y": 14},
        ],
    }
    pkg = {"_about": "Generated by tools/make_art.py; edit that, not this.", "symbols": symbols}
    with open(os.path.join(ART, "liberados.art.json"), "w") as f:
        json.dump(pkg, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
