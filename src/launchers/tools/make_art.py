#!/usr/bin/env python3
"""Writes art/launchers.art.json: the picker menus and the stage shells."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE, INK = "#FFFFFF", "#263238"


def card(fill, fill2, w=200, h=200):
    return [
        {"shape": "rect", "box": [-w / 2 + 5, -h / 2 + 7, w, h], "radius": 18,
         "fill": "#000000", "fillAlpha": 0.18},
        {"shape": "rect", "box": [-w / 2, -h / 2, w, h], "radius": 18, "fill": fill,
         "fill2": fill2, "angle": 90, "stroke": WHITE, "strokeWidth": 3},
    ]


def bob(art, box, dy=-8, period=60, x=0, y=0, phase=0, rot=None):
    """An icon that bobs gently up and down, looping with the button."""
    c = {"art": art, "box": box, "x": x, "y": y,
         "tracks": {"y": [[1, y], [1 + period // 2, y + dy, "inOut"], [period, y, "inOut"]]}}
    if phase:
        c["tracks"]["y"] = [[1, y + dy], [1 + period // 2, y, "inOut"], [period, y + dy, "inOut"]]
    if rot:
        c["tracks"]["rotation"] = [[1, -rot], [1 + period // 2, rot, "inOut"], [period, -rot, "inOut"]]
    return c


def button(children, frames=60):
    return {"frames": frames, "mouseChildren": False, "children": children}


symbols = {}

# --- sticker scenes
symbols["BotonCalco1"] = button(card("#4FC3F7", "#0277BD") + [
    {"shape": "ellipse", "box": [-60, 60, 120, 18], "fill": WHITE, "fillAlpha": 0.25},
    bob("noto:spouting-whale", [-70, -70, 130, 130], y=5, rot=3),
    bob("noto:tropical-fish", [-25, -25, 50, 50], x=62, y=-55, phase=1),
    bob("noto:fish", [-20, -20, 40, 40], x=-65, y=62, dy=-5)])
symbols["BotonCalco2"] = button(card("#8ED1FC", "#FFE0B2") + [
    {"shape": "ellipse", "box": [-95, 40, 190, 50], "fill": "#FFE0B2"},
    {"art": "noto:palm-tree", "box": [20, -95, 80, 80]},
    bob("noto:spiral-shell", [-50, -50, 100, 100], x=-22, y=15, rot=6),
    bob("noto:crab", [-24, -24, 48, 48], x=58, y=58, dy=-4, phase=1)])
symbols["BotonCalco3"] = button(card("#8ED1FC", "#7BC96F") + [
    {"shape": "polygon", "fill": "#4CAF50", "points": [
        [-98.5, 48], [-60, 36], [-20, 30], [20, 30], [60, 36], [98.5, 46], [98.5, 82],
        [94, 94], [82, 98.5], [-82, 98.5], [-94, 94], [-98.5, 82]]},
    {"art": "molino.svg#torre", "box": [-70, -80, 110, 110]},
    {"art": "molino.svg#aspas", "box": [-39, -39, 78, 78], "x": -15, "y": -25,
     "tracks": {"rotation": [[1, 0], [60, 354]]}},
    bob("noto:sunflower", [-28, -28, 56, 56], x=55, y=45, dy=-4, rot=5),
    bob("noto:cow", [-25, -25, 50, 50], x=55, y=-10, dy=-3, phase=1)])
symbols["BotonCalco4"] = button(card("#E3F6FF", "#7BC96F") + [
    {"art": "noto:deciduous-tree", "box": [-95, -85, 100, 100]},
    {"art": "noto:evergreen-tree", "box": [10, -90, 85, 85]},
    bob("noto:fox", [-32, -32, 64, 64], x=-30, y=50, dy=-6),
    bob("noto:butterfly", [-20, -20, 40, 40], x=50, y=30, dy=-10, phase=1, rot=10)])

# --- pictures to complete: the animal, with a missing piece beside it
for name, icon in [("Cebra", "zebra"), ("Mariquita", "lady-beetle"), ("Panda", "panda"),
                   ("Rino", "rhinoceros")]:
    symbols["Boton" + name] = button(card("#FFF8E1", "#FFE0B2") + [
        {"shape": "ellipse", "box": [-70, 55, 140, 22], "fill": "#8D6E63", "fillAlpha": 0.25},
        bob("noto:" + icon, [-70, -70, 140, 140], y=-5, dy=-6, rot=3),
        {"shape": "ellipse", "box": [40, -95, 56, 56], "fill": WHITE, "stroke": "#FF9800",
         "strokeWidth": 3},
        bob("noto:puzzle-piece", [-20, -20, 40, 40], x=68, y=-67, dy=-4, phase=1, rot=8)])

# --- pictures to discover: a picture with numbered patches
for i, (icon, bg, bg2) in enumerate([("deciduous-tree", "#8ED1FC", "#7BC96F"),
                                     ("owl", "#E3F6FF", "#B3D9E3"),
                                     ("tropical-fish", "#4FC3F7", "#0277BD"),
                                     ("parrot", "#E3F6FF", "#7BC96F")], start=1):
    badges = []
    for k, (bx, by) in enumerate([(-62, -62), (62, -30), (-50, 58)], start=1):
        badges += [{"shape": "ellipse", "box": [bx - 17, by - 17, 34, 34], "fill": WHITE,
                    "stroke": "#1E88E5", "strokeWidth": 3},
                   {"text": str(k), "box": [bx - 17, by - 16, 34, 32], "size": 22, "bold": True,
                    "color": "#1E88E5"}]
    symbols["BotonDescubre%d" % i] = button(card(bg, bg2) + [
        bob("noto:" + icon, [-65, -65, 130, 130], dy=-5)] + badges + [
        bob("noto:paintbrush", [-22, -22, 44, 44], x=70, y=68, dy=-6, phase=1, rot=12)])

# --- the three menus
PANEL = {"shape": "rect", "box": [45, 135, 870, 270], "radius": 28, "fill": WHITE,
         "fillAlpha": 0.45}


def todo(buttons):
    kids = [PANEL]
    for i, (name, sym) in enumerate(buttons):
        kids.append({"name": name, "symbol": sym, "x": 160 + i * 213, "y": 270})
    return {"children": kids}


def menu(bg, bg2, todo_sym, deco, overlay=False):
    kids = [{"name": "fondo", "shape": "rect", "box": [0, 0, 960, 540], "fill": bg, "fill2": bg2,
             "angle": 90}] + deco + [
        {"name": "todo", "symbol": todo_sym},
        {"name": "volver", "symbol": "Volver", "x": 17, "y": 14}]
    if overlay:
        kids.append({"name": "instrucciones", "symbol": "Instrucciones"})
    return {"frames": 1, "stops": [1], "children": kids}


def hill(cx, cy, rx, ry, x0, x1, bottom=540):
    """The top of an ellipse as ground, cut to the stage."""
    pts = []
    for i in range(25):
        x = x0 + (x1 - x0) * i / 24
        u = (x - cx) / rx
        pts.append([round(x, 1), round(min(bottom, cy - ry * math.sqrt(max(0.0, 1 - u * u))), 1)])
    return pts + [[x1, bottom], [x0, bottom]]


HILLS = [{"shape": "polygon", "points": hill(200, 550, 420, 130, 0, 620), "fill": "#7BC96F"},
         {"shape": "polygon", "points": hill(790, 560, 420, 120, 370, 960), "fill": "#4CAF50"}]

symbols["TodoCalcos"] = todo([("btn%d" % i, "BotonCalco%d" % i) for i in range(1, 5)])
symbols["TodoCompletar"] = todo([("cebra", "BotonCebra"), ("mariquita", "BotonMariquita"),
                                 ("panda", "BotonPanda"), ("rino", "BotonRino")])
symbols["TodoDescubre"] = todo([("btn%d" % i, "BotonDescubre%d" % i) for i in range(1, 5)])
symbols["Calcos"] = menu("#8ED1FC", "#E3F6FF", "TodoCalcos", HILLS + [
    {"art": "noto:sun", "box": [-45, -45, 90, 90], "x": 880, "y": 68},
    {"art": "noto:cloud", "box": [-40, -40, 80, 80], "x": 300, "y": 62}])
symbols["Completar"] = menu("#FFE0B2", "#FFF8E1", "TodoCompletar", [
    {"art": "noto:puzzle-piece", "box": [-35, -35, 70, 70], "x": 880, "y": 70, "rotation": 12},
    {"art": "noto:puzzle-piece", "box": [-25, -25, 50, 50], "x": 800, "y": 480, "rotation": -20},
    {"art": "noto:puzzle-piece", "box": [-25, -25, 50, 50], "x": 140, "y": 480, "rotation": 30}])
symbols["Descubre"] = menu("#E3F6FF", "#8ED1FC", "TodoDescubre", [
    {"art": "noto:artist-palette", "box": [-40, -40, 80, 80], "x": 878, "y": 72},
    {"art": "noto:crayon", "box": [-28, -28, 56, 56], "x": 150, "y": 478, "rotation": -30},
    {"art": "noto:paintbrush", "box": [-28, -28, 56, 56], "x": 810, "y": 478, "rotation": 20}],
    overlay=True)

# --- the stage shells: what shows while a stage loads, the stage container,
# the back control and the overlay above every stage
symbols["Cont"] = {"frames": 1, "children": []}


def shellsym(bg, bg2, deco):
    return {"frames": 1, "stops": [1], "children": [
        {"name": "fondo", "shape": "rect", "box": [0, 0, 960, 540], "fill": bg, "fill2": bg2,
         "angle": 90}] + deco + [
        {"name": "cont", "symbol": "Cont"},
        {"name": "volver", "symbol": "Volver", "x": 17, "y": 14},
        {"name": "instrucciones", "symbol": "Instrucciones"}]}


bubbles = [{"shape": "ellipse", "box": [x, y, r, r], "fill": WHITE, "fillAlpha": 0.35}
           for x, y, r in [(150, 400, 30), (180, 350, 18), (780, 300, 26), (820, 240, 14),
                           (500, 120, 20)]]
symbols["ShellColores"] = shellsym("#4FC3F7", "#0277BD", bubbles)
symbols["ShellNumeros"] = shellsym("#8ED1FC", "#E3F6FF", HILLS)
symbols["ShellPuntos"] = shellsym("#FFF8E1", "#FFE0B2", [])
symbols["ShellRompecabezas"] = shellsym("#D7A86E", "#8D6E63", [])

out = {"_why": "written by tools/make_art.py", "symbols": symbols}
with open(os.path.join(HERE, "..", "art", "launchers.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
