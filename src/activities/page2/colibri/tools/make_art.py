#!/usr/bin/env python3
"""Writes art/colibri.art.json and its drawings (art/*.svg): a meadow of flowers drifting
past a hummingbird that takes on the colour of every flower it touches."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")

# Colour 1..6 of the flowers and of the hummingbird: main, dark, light.
COLOURS = [("#E53935", "#B71C1C", "#EF9A9A"), ("#FB8C00", "#E65100", "#FFCC80"),
           ("#FDD835", "#F9A825", "#FFF59D"), ("#EC407A", "#AD1457", "#F8BBD0"),
           ("#8E24AA", "#4A148C", "#CE93D8"), ("#1E88E5", "#0D47A1", "#90CAF9")]
MAIN, DARK, LIGHT = "#FF00FF", "#CC00CC", "#FF99FF"   # placeholders in the drawings
FLOWER = 110   # a flower's size; its registration point is its top left corner


def recolor(k, keys=(MAIN, DARK, LIGHT)):
    return {src: COLOURS[k - 1][i] for i, src in enumerate(keys)}


symbols = {}

# ---- the hummingbird: six colour frames, each a hovering bird with the beak `pico`
def hummingbird(k, beak):
    bob = [[1, 0, "inOut"], [8, -5, "inOut"], [16, 0]]
    flap = [[1, 1], [2, -0.5], [3, 1], [4, -0.5], [5, 1], [6, -0.5], [7, 1], [8, -0.5], [9, 1],
            [10, -0.5], [11, 1], [12, -0.5], [13, 1], [14, -0.5], [15, 1], [16, -0.5]]
    return {"frames": 16, "children": [
        {"art": "cola.svg", "recolor": recolor(k, (DARK,)), "box": [-84, -14, 64, 51],
         "tracks": {"y": bob}},
        {"name": "alaAtras", "art": "ala.svg", "recolor": recolor(k, (LIGHT, DARK)),
         "box": [-52, -78, 64, 82], "x": -6, "y": -4, "alpha": 0.45,
         "tracks": {"scaleY": [[f, -v] for f, v in flap],
                    "y": [[1, -4, "inOut"], [8, -9, "inOut"], [16, -4]]}},
        {"art": "cuerpo.svg", "recolor": recolor(k), "box": [-54, -38, 116, 76],
         "tracks": {"y": bob}},
        dict(beak, tracks={"y": bob}),
        {"name": "ala", "art": "ala.svg", "recolor": recolor(k, (LIGHT, DARK)),
         "box": [-52, -78, 64, 82], "x": -2, "y": -2,
         "tracks": {"scaleY": flap, "y": [[1, -2, "inOut"], [8, -7, "inOut"], [16, -2]]}},
    ]}


for k in range(1, 7):
    symbols["Coli%d" % k] = hummingbird(k, {"name": "pico", "symbol": "Pico"})
# The overlay's little bird: drawn pictures only, its beak too, so nothing of
# it reads as the instruction's dark ink.
symbols["Colibrito"] = hummingbird(6, {"name": "pico", "art": "pico.svg", "box": [54, -16, 60, 13]})
symbols["Pico"] = {"children": [
    {"shape": "polygon", "points": [[56, -14], [112, -6], [56, -5]], "fill": "#37474F"}]}
symbols["Picaflor"] = {"frames": 6, "stops": [1, 2, 3, 4, 5, 6], "children": [
    {"name": "coli", "symbol": "Coli%d" % k, "from": k, "to": k} for k in range(1, 7)]}

# ---- the flowers: six colours; the first child plays when the beak touches it
h = FLOWER / 2
for k in range(1, 7):
    centre = {"#FFEB3B": "#FB8C00", "#FBC02D": "#E65100"} if k == 3 else None
    sparkles = []
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        sparkles.append({"art": "noto:sparkles" if i % 2 else "noto:glowing-star",
                         "box": [-14, -14, 28, 28], "x": h, "y": h, "from": 2, "to": 24,
                         "tracks": {"x": [[2, h], [14, h + 78 * math.cos(a), "out"]],
                                    "y": [[2, h], [14, h + 78 * math.sin(a), "out"]],
                                    "scaleX": [[2, 0.2], [10, 1.1, "out"], [24, 0.6]],
                                    "scaleY": [[2, 0.2], [10, 1.1, "out"], [24, 0.6]],
                                    "alpha": [[2, 1], [18, 1], [24, 0]]}})
    petals = {"art": "petalos.svg", "recolor": recolor(k, (MAIN, DARK)),
              "box": [-h, -h, FLOWER, FLOWER], "x": h, "y": h,
              "tracks": {"rotation": [[1, 0], [2, 0, "out"], [24, 360]],
                         "scaleX": [[1, 1], [2, 1, "out"], [8, 1.3, "inOut"], [16, 0.92, "inOut"],
                                    [22, 1]],
                         "scaleY": [[1, 1], [2, 1, "out"], [8, 1.3, "inOut"], [16, 0.92, "inOut"],
                                    [22, 1]]}}
    middle = {"art": "centro.svg", "box": [-20, -20, 40, 40], "x": h, "y": h,
              "tracks": {"scaleX": [[1, 1], [4, 1.25, "inOut"], [12, 1]],
                         "scaleY": [[1, 1], [4, 1.25, "inOut"], [12, 1]]}}
    if centre:
        middle["recolor"] = centre
    symbols["Capullo%d" % k] = {"frames": 24, "stops": [1], "children": [
        {"art": "hojas.svg", "box": [-48, -4, 96, 34], "x": h, "y": h + 22}, petals, middle] + sparkles}
symbols["Flor"] = {"frames": 6, "stops": [1, 2, 3, 4, 5, 6], "children": [
    {"name": "capullo", "symbol": "Capullo%d" % k, "from": k, "to": k} for k in range(1, 7)]}

symbols["Colibri"] = {"frames": 1, "children": [
    {"name": "fondo", "art": "pradera.svg", "box": [0, 0, 960, 540], "mouse": False},
    {"art": "noto:sun-with-face", "box": [-46, -46, 92, 92], "x": 850, "y": 96, "mouse": False},
    {"art": "noto:cloud", "box": [-50, -40, 100, 80], "x": 620, "y": 90, "mouse": False},
    {"art": "noto:cloud", "box": [-36, -29, 72, 58], "x": 360, "y": 70, "mouse": False},
    {"art": "noto:tulip", "box": [-24, -48, 48, 48], "x": 90, "y": 500, "mouse": False},
    {"art": "noto:blossom", "box": [-20, -40, 40, 40], "x": 300, "y": 506, "mouse": False},
    {"art": "noto:sunflower", "box": [-28, -56, 56, 56], "x": 560, "y": 504, "mouse": False},
    {"art": "noto:butterfly", "box": [-20, -20, 40, 40], "x": 700, "y": 440, "rotation": -12,
     "mouse": False},
    {"art": "noto:tulip", "box": [-22, -44, 44, 44], "x": 860, "y": 508, "mouse": False},
    {"name": "volver", "symbol": "Volver", "x": 40, "y": 40}]}

# ---- the overlay's hand: a finger sliding up and down a rail, a little bird
# beside it rising and sinking with it, as the bird follows the finger in play.
# Origin at the middle of the rail; all of it fits the card below the text.
SLIDE = [[1, 26, "inOut"], [20, -26, "inOut"], [40, 26]]
LAG = [[3, 26, "inOut"], [22, -26, "inOut"], [40, 24]]
symbols["ManoGuia"] = {"frames": 40, "children": [
    {"name": "riel", "shape": "rect", "box": [-7, -44, 14, 88], "radius": 7,
     "fill": "#1E88E5", "fillAlpha": 0.18},
    {"name": "arriba", "shape": "polygon", "points": [[-12, -50], [0, -62], [12, -50]],
     "fill": "#1E88E5", "fillAlpha": 0.5},
    {"name": "abajo", "shape": "polygon", "points": [[-12, 50], [0, 62], [12, 50]],
     "fill": "#1E88E5", "fillAlpha": 0.5},
    {"name": "toque", "shape": "ellipse", "box": [-15, -15, 30, 30], "fill": "#1E88E5",
     "fillAlpha": 0.3, "tracks": {"y": SLIDE}},
    {"name": "pajarito", "symbol": "Colibrito", "x": -118, "scaleX": 0.42, "scaleY": 0.42,
     "tracks": {"y": LAG}},
    {"name": "dedo", "art": "noto:backhand-index-pointing-up", "box": [-35.5, -4.6, 88, 88],
     "tracks": {"y": SLIDE}},
]}

P = "M0 -50C16 -50 22 -30 12 -16C8 -10 -8 -10 -12 -16C-22 -30 -16 -50 0 -50Z"
PO = "M0 -54C19 -54 26 -30 14 -13C9 -6 -9 -6 -14 -13C-26 -30 -19 -54 0 -54Z"
petal_edge = "".join('<path d="%s" transform="rotate(%d)"/>' % (PO, a) for a in range(0, 360, 60))
petal_ring = "".join('<path d="%s" transform="rotate(%d)"/>' % (P, a) for a in range(0, 360, 60))
petal_shade = "".join('<path d="M0 -40C6 -38 8 -26 3 -18L-3 -18C-8 -26 -6 -38 0 -40Z" '
                      'transform="rotate(%d)"/>' % a for a in range(0, 360, 60))
dots = "".join('<circle cx="%.1f" cy="%.1f" r="2.2"/>' % (9 * math.cos(a / 57.3), 9 * math.sin(a / 57.3))
               for a in range(0, 360, 60))

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s">\n'
FILES = {}


def piece(name, box, body):
    """A drawing in the child's own units: its viewBox is the box it is drawn in."""
    FILES[name] = HEAD % " ".join("%g" % v for v in box) + body + "</svg>\n"
    return name


SCENE = """  <defs>
    <linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8ED1FC"/><stop offset="1" stop-color="#E3F6FF"/>
    </linearGradient>
    <linearGradient id="loma" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7BC96F"/><stop offset="1" stop-color="#4CAF50"/>
    </linearGradient>
  </defs>
  <rect width="960" height="540" fill="url(#cielo)"/>
  <path fill="#C5E1A5" d="M0 400Q150 330 320 370T640 350T960 360V540H0Z"/>
  <path fill="#AED581" d="M0 430Q200 380 420 420T800 400T960 410V540H0Z"/>
  <path fill="url(#loma)" d="M0 470Q240 440 480 462T960 450V540H0Z"/>
  <g fill="#43A047">
    <path d="M40 476l5 -20l5 20z"/><path d="M180 470l5 -16l5 16z"/><path d="M420 472l5 -18l5 18z"/>
    <path d="M650 466l5 -16l5 16z"/><path d="M780 470l5 -20l5 20z"/><path d="M920 464l5 -16l5 16z"/>
  </g>
  <g fill="#FFFFFF">
    <circle cx="130" cy="490" r="5"/><circle cx="380" cy="500" r="5"/><circle cx="720" cy="492" r="5"/>
    <circle cx="480" cy="520" r="4"/><circle cx="900" cy="520" r="4"/><circle cx="230" cy="522" r="4"/>
  </g>
  <g fill="#FDD835">
    <circle cx="130" cy="490" r="2"/><circle cx="380" cy="500" r="2"/><circle cx="720" cy="492" r="2"/>
    <circle cx="480" cy="520" r="1.6"/><circle cx="900" cy="520" r="1.6"/><circle cx="230" cy="522" r="1.6"/>
  </g>
"""
piece("pradera.svg", [0, 0, 960, 540], SCENE)
piece("pico.svg", [54, -16, 60, 13], '  <path fill="#37474F" d="M56 -14L112 -6L56 -5Z"/>\n')
piece("cola.svg", [-100, -24, 80, 64],
      '  <path fill="#CC00CC" d="M-26 0L-92 -10Q-99 4 -90 12L-88 16Q-99 28 -90 38L-22 14Z"/>\n')
piece("cuerpo.svg", [-54, -38, 116, 76], """  <ellipse cx="-6" cy="8" rx="44" ry="24" fill="#FF00FF" transform="rotate(-14 -6 8)"/>
  <path fill="#CC00CC" opacity="0.9" d="M-46 2Q-20 -24 18 -22Q-6 -8 -46 12Z"/>
  <ellipse cx="0" cy="20" rx="28" ry="10" fill="#FFF8E1" transform="rotate(-10 0 20)"/>
  <circle cx="36" cy="-12" r="22" fill="#FF00FF"/>
  <path fill="#FF99FF" d="M20 2Q36 14 56 -2Q46 20 20 12Z"/>
  <circle cx="44" cy="-16" r="7.5" fill="#FFFFFF"/>
  <circle cx="46" cy="-16" r="4.5" fill="#263238"/>
  <circle cx="47.6" cy="-17.8" r="1.6" fill="#FFFFFF"/>
  <circle cx="34" cy="-2" r="4" fill="#F48FB1" opacity="0.8"/>
""")
piece("ala.svg", [-52, -78, 64, 82], """  <path fill="#CC00CC" d="M4 2C-18 -20 -42 -52 -49 -74C-28 -70 -8 -48 9 -20Z"/>
  <path fill="#FF99FF" d="M1 -3C-17 -22 -36 -48 -42 -66C-27 -61 -11 -44 3 -20Z"/>
  <path fill="#CC00CC" opacity="0.45" d="M-4 -10C-14 -24 -26 -42 -33 -56C-22 -44 -12 -30 -1 -14Z"/>
""")
piece("petalos.svg", [-56, -56, 112, 112], """  <g fill="#CC00CC">%s</g>
  <g fill="#FF00FF">%s</g>
  <g fill="#CC00CC" opacity="0.35">%s</g>
""" % (petal_edge, petal_ring, petal_shade))
piece("centro.svg", [-20, -20, 40, 40], """  <circle r="18" fill="#FFEB3B" stroke="#FBC02D" stroke-width="3"/>
  <g fill="#FBC02D">%s</g>
""" % dots)
piece("hojas.svg", [-48, -4, 96, 34], """  <path fill="#66BB6A" stroke="#2E7D32" stroke-width="2.5" d="M0 0C-20 -6 -42 4 -46 24C-26 28 -8 18 0 0Z"/>
  <path fill="#43A047" stroke="#2E7D32" stroke-width="2.5" d="M0 0C20 -6 42 4 46 24C26 28 8 18 0 0Z"/>
""")

out = {"_why": "written by tools/make_art.py", "symbols": symbols}
with open(os.path.join(ART, "colibri.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
for name, text in FILES.items():
    with open(os.path.join(ART, name), "w") as f:
        f.write(text)
