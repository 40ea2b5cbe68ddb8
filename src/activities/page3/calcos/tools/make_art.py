#!/usr/bin/env python3
"""Writes art/calcos.art.json and the four sticker scenes: the sea, the beach,
the farm and the forest, each with a sheet of Noto stickers along the bottom.
The whale, the shell and the windmill rest on frame 1 and play once round
their timeline when let go."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
WHITE, INK = "#FFFFFF", "#263238"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540" width="960" height="540">'
            + body + '</svg>\n')


def grad(id_, a, b):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (id_, a, b))


SCENES = {
    "mar": svg('<defs>' + grad("agua", "#4FC3F7", "#0277BD") + grad("arena", "#FFE0B2", "#E6B980") + '</defs>'
               '<rect width="960" height="540" fill="url(#agua)"/>'
               '<path d="M120 0 L200 0 L120 420 L40 420 Z M430 0 L500 0 L470 420 L380 420 Z M760 0 L840 0 L900 420 '
               'L800 420 Z" fill="#FFFFFF" fill-opacity="0.08"/>'
               '<path d="M0 380 Q160 340 320 372 T640 360 T960 350 L960 540 L0 540 Z" fill="url(#arena)"/>'
               ''),
    "playa": svg('<defs>' + grad("cielo", "#8ED1FC", "#E3F6FF") + grad("agua", "#4FC3F7", "#0288D1")
                 + grad("arena", "#FFE0B2", "#F5C98B") + '</defs>'
                 '<rect width="960" height="540" fill="url(#cielo)"/>'
                 '<path d="M0 200 L960 200 L960 300 L0 300 Z" fill="url(#agua)"/>'
                 '<path d="M0 210 q30 -8 60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 t60 0 '
                 't60 0 t60 0" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.6"/>'
                 '<path d="M0 290 Q240 262 480 282 T960 272 L960 540 L0 540 Z" fill="url(#arena)"/>'
                 '<path d="M0 296 Q120 280 240 292 T480 288" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="0.7"/>'),
    "granja": svg('<defs>' + grad("cielo", "#8ED1FC", "#E3F6FF") + '</defs>'
                  '<rect width="960" height="540" fill="url(#cielo)"/>'
                  '<path d="M0 300 Q240 220 500 280 T960 250 L960 540 L0 540 Z" fill="#7BC96F"/>'
                  '<path d="M0 360 Q300 310 600 350 T960 340 L960 540 L0 540 Z" fill="#4CAF50"/>'
                  + "".join('<rect x="%d" y="318" width="12" height="60" rx="4" fill="#A1887F" stroke="#6D4C41" stroke-width="2"/>'
                            % x for x in range(560, 960, 48)) +
                  '<rect x="550" y="330" width="420" height="10" rx="4" fill="#A1887F"/>'
                  '<rect x="550" y="354" width="420" height="10" rx="4" fill="#A1887F"/>'),
    "bosque": svg('<defs>' + grad("cielo", "#8ED1FC", "#E3F6FF") + '</defs>'
                  '<rect width="960" height="540" fill="url(#cielo)"/>'
                  '<path d="M0 260 Q200 200 420 240 T960 220 L960 540 L0 540 Z" fill="#43A047"/>'
                  '<path d="M0 330 Q260 290 520 320 T960 310 L960 540 L0 540 Z" fill="#7BC96F"/>'
                  '<path d="M420 540 Q460 420 520 330 L560 330 Q540 420 600 540 Z" fill="#D7CCC8"/>'),
}

# scene, sticker icons along the sheet (the special one named), decorations
STICKER = 78
SHEET_Y = 478


def sticker_row(icons):
    n = len(icons)
    x0, x1 = 72, 882
    step = (x1 - x0) / (n - 1)
    return [(icon, round(x0 + i * step), SHEET_Y) for i, icon in enumerate(icons)]


def deco(icon, x, y, s, **kw):
    c = {"art": "noto:" + icon, "box": [-s / 2, -s / 2, s, s], "x": x, "y": y}
    c.update(kw)
    return c


symbols = {}


def drift(icon, x, y, s, dx, frames=240):
    """A cloud that drifts to and fro, in a clip of its own."""
    name = "Deriva_%s_%d_%d" % (icon.replace("-", ""), s, dx)
    symbols[name] = {"frames": frames, "children": [
        {"art": "noto:" + icon, "box": [-s / 2, -s / 2, s, s],
         "tracks": {"x": [[1, 0], [frames // 2, dx, "inOut"], [frames, 0, "inOut"]]}}]}
    return {"symbol": name, "x": x, "y": y}

# --- the special stickers
symbols["Ballena"] = {"frames": 45, "stops": [1], "mouseChildren": False, "children": [
    {"name": "toque", "shape": "ellipse", "box": [-50, -45, 100, 90], "fillAlpha": 0},
    # the spout: drops rise and fall while the whale leaps
    {"art": "noto:sweat-droplets", "box": [-24, -24, 48, 48], "x": -6, "y": -40, "from": 6, "to": 34,
     "tracks": {"y": [[6, -30], [16, -95, "out"], [34, -60, "in"]], "alpha": [[6, 0], [10, 1], [28, 1], [34, 0]],
                "scaleX": [[6, 0.4], [16, 1.3], [34, 1.6]], "scaleY": [[6, 0.4], [16, 1.3], [34, 1.6]]}},
    {"art": "noto:droplet", "box": [-10, -10, 20, 20], "x": -30, "y": -40, "from": 10, "to": 34,
     "tracks": {"x": [[10, -10], [34, -60]], "y": [[10, -40], [20, -90, "out"], [34, -20, "in"]],
                "alpha": [[10, 1], [30, 1], [34, 0]]}},
    {"art": "noto:droplet", "box": [-10, -10, 20, 20], "x": 20, "y": -40, "from": 10, "to": 34,
     "tracks": {"x": [[10, 0], [34, 50]], "y": [[10, -40], [20, -85, "out"], [34, -20, "in"]],
                "alpha": [[10, 1], [30, 1], [34, 0]]}},
    {"art": "noto:whale", "box": [-48, -42, 96, 84],
     "tracks": {"y": [[1, 0], [12, -36, "out"], [24, 0, "in"], [30, 6, "out"], [36, 0]],
                "rotation": [[1, 0], [8, -14, "inOut"], [20, 12, "inOut"], [30, -4, "inOut"], [40, 0]]}},
]}
symbols["Casca"] = {"frames": 40, "stops": [1], "mouseChildren": False, "children": [
    {"name": "toque", "shape": "ellipse", "box": [-42, -42, 84, 84], "fillAlpha": 0},
    {"art": "noto:sparkles", "box": [-26, -26, 52, 52], "x": 30, "y": -34, "from": 14, "to": 40,
     "tracks": {"alpha": [[14, 0], [20, 1], [34, 1], [40, 0]], "scaleX": [[14, 0.5], [26, 1.2], [40, 0.8]],
                "scaleY": [[14, 0.5], [26, 1.2], [40, 0.8]], "rotation": [[14, 0], [40, 40]]}},
    {"art": "noto:sparkles", "box": [-18, -18, 36, 36], "x": -34, "y": -20, "from": 18, "to": 40,
     "tracks": {"alpha": [[18, 0], [24, 1], [34, 1], [40, 0]], "rotation": [[18, 0], [40, -40]]}},
    {"art": "noto:spiral-shell", "box": [-38, -38, 76, 76],
     "tracks": {"y": [[1, 0], [10, -46, "out"], [20, 0, "in"], [26, -12, "out"], [32, 0, "in"]],
                "rotation": [[1, 0], [20, 360, "inOut"]],
                "scaleY": [[1, 1], [2, 0.8], [6, 1.1], [20, 1], [21, 0.85], [24, 1]]}},
]}
# sized like the other stickers: the turning sails reach no further than the
# tower's foot from the hub, both within the sheet's strip
symbols["Molino"] = {"frames": 60, "stops": [1], "mouseChildren": False, "children": [
    {"name": "toque", "shape": "rect", "box": [-40, -40, 80, 80], "radius": 18, "fillAlpha": 0},
    {"art": "molino.svg#torre", "box": [-26, -28, 52, 66]},
    {"name": "aspas", "art": "molino.svg#aspas", "box": [-31.5, -31.5, 63, 63], "y": -6.5,
     "tracks": {"rotation": [[1, 0], [60, 708, "inOut"]]}},
]}

SCENE_SET = [
    ("mar", [("ballena", "Ballena"), "tropical-fish", "fish", "octopus", "crab", "dolphin", "jellyfish",
             "turtle", "blowfish", "lobster"],
     [deco("rock", 200, 372, 90), deco("rock", 760, 362, 110), deco("coral", 90, 360, 90),
      deco("coral", 880, 350, 70), deco("coral", 720, 370, 50), deco("spiral-shell", 600, 392, 34),
      {"name": "burbujas", "symbol": "Burbujas"}]),
    ("playa", [("casca", "Casca"), "crab", "umbrella-on-ground", "bucket", "sailboat", "seal", "flamingo",
               "tropical-drink", "kite", "turtle"],
     [deco("sun", 880, 70, 100), drift("cloud", 300, 80, 90, 60), drift("cloud", 620, 120, 70, -50),
      deco("palm-tree", 110, 230, 170)]),
    ("granja", [("molino", "Molino"), "cow", "pig", "horse", "chicken", "rooster", "ewe", "goat", "duck",
                "tractor"],
     [deco("sun", 880, 70, 100), drift("cloud", 420, 70, 90, 80), drift("cloud", 660, 120, 70, -60),
      deco("house", 300, 260, 130), deco("sunflower", 470, 330, 60), deco("sunflower", 510, 340, 50)]),
    ("bosque", ["fox", "deer", "hedgehog", "rabbit", "owl", "bear", "chipmunk", "mushroom", "snail", "butterfly"],
     [deco("sun", 880, 66, 96), drift("cloud", 520, 70, 80, 70),
      deco("evergreen-tree", 170, 200, 90), deco("evergreen-tree", 300, 190, 80), deco("evergreen-tree", 560, 195, 90),
      deco("evergreen-tree", 780, 195, 80), deco("deciduous-tree", 470, 205, 90),
      deco("evergreen-tree", 90, 230, 170), deco("deciduous-tree", 250, 250, 160), deco("evergreen-tree", 700, 230, 150),
      deco("deciduous-tree", 860, 250, 170), deco("evergreen-tree", 380, 230, 110),
      deco("four-leaf-clover", 640, 380, 40), deco("tulip", 170, 380, 44), deco("wood", 780, 370, 60)]),
]

bubbles = []
for i, (x, size, period, delay) in enumerate([(140, 18, 120, 0), (330, 12, 90, 30), (520, 22, 150, 60),
                                              (700, 14, 110, 20), (850, 16, 130, 80), (260, 10, 100, 50)]):
    y0, y1 = 380, -20
    f0 = 1 + delay % period
    bubbles.append({"shape": "ellipse", "box": [-size / 2, -size / 2, size, size], "fill": WHITE, "fillAlpha": 0.5,
                    "stroke": WHITE, "strokeWidth": 2, "x": x,
                    "tracks": {"y": [[1, y0 + (y1 - y0) * (f0 - 1) / period], [period - f0 + 1, y1],
                                     [period - f0 + 2, y0], [period, y0 + (y1 - y0) * (f0 - 2) / period]]
                               if f0 > 1 else [[1, y0], [period, y1]]}})
symbols["Burbujas"] = {"frames": 150, "children": []}
# each bubble on its own loop length inside one 150-frame clip: keep them simple
symbols["Burbujas"]["children"] = [
    {"shape": "ellipse", "box": [-s / 2, -s / 2, s, s], "fill": WHITE, "fillAlpha": 0.45, "stroke": WHITE,
     "strokeWidth": 2, "x": x, "tracks": {"y": [[1, y0], [150, y0 - 420]], "x": [[1, x], [75, x + 14, "inOut"], [150, x, "inOut"]]}}
    for x, s, y0 in [(140, 18, 380), (330, 12, 520), (520, 22, 420), (700, 14, 600), (850, 16, 460), (260, 10, 660)]]

for n, (scene, stickers, decos) in enumerate(SCENE_SET, start=1):
    with open(os.path.join(ART, scene + ".svg"), "w") as f:
        f.write(SCENES[scene])
    sheet = []
    for item, x, y in sticker_row(stickers):
        if isinstance(item, tuple):
            name, sym = item
        else:
            name, sym = item.replace("-", ""), "Calco_" + item
            if sym not in symbols:
                s = STICKER
                symbols[sym] = {"mouseChildren": False, "children": [
                    {"name": "toque", "shape": "ellipse", "box": [-s / 2, -s / 2, s, s], "fillAlpha": 0},
                    {"art": "noto:" + item, "box": [-s / 2, -s / 2, s, s]}]}
        sheet.append({"name": name, "symbol": sym, "x": x, "y": y})
    symbols["Hoja%d" % n] = {"children": sheet}
    symbols["Calcos%d" % n] = {"frames": 1, "children": [
        {"name": "fondo", "art": scene + ".svg", "box": [0, 0, 960, 540]}] + decos + [
        # the sticker sheet: a white strip with a dashed edge
        {"shape": "rect", "box": [18, 428, 924, 102], "radius": 22, "fill": "#000000", "fillAlpha": 0.15},
        {"name": "tira", "shape": "rect", "box": [14, 422, 924, 102], "radius": 22, "fill": WHITE,
         "fillAlpha": 0.85,
         "stroke": "#FF9800", "strokeWidth": 3},
        {"name": "calcos", "symbol": "Hoja%d" % n},
        {"name": "volver", "symbol": "Volver", "x": 17, "y": 14}]}

out = {"_why": "written by tools/make_art.py", "symbols": symbols}
with open(os.path.join(ART, "calcos.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
