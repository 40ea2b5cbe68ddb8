#!/usr/bin/env python3
"""Writes the bubble game's two packages: art/burbujas.art.json (the sea and
its back control) and art/burbuja.art.json (one bubble with a small animal
inside, the sub-movie loaded once per bubble), and art/mar.svg."""
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")

D = 180          # a bubble's diameter; its registration point is its top left corner
C = D / 2        # its middle
# Frame of the sub-movie -> (animal, pop kind). A kind is how the animal is
# set free; its number is the frame the clip stops on.
FRAMES = [("noto:owl", "vuela"), ("noto:baby-chick", "voltereta"),
          ("noto:tropical-fish", "nada"), ("noto:octopus", "crece"),
          ("noto:owl", "voltereta"), ("noto:turtle", "nadaAtras")]
LAST = {"vuela": 41, "voltereta": 50, "nada": 54, "nadaAtras": 54, "crece": 55}

symbols = {}

# The film of the bubble: a soft sphere with a rim and a shine, wobbling.
symbols["Pompa"] = {"frames": 40, "mouseChildren": False, "children": [
    {"art": "mar.svg#pompa", "box": [-C, -C, D, D], "x": C, "y": C,
     "tracks": {"scaleX": [[1, 1, "inOut"], [10, 1.04, "inOut"], [20, 1, "inOut"],
                           [30, 0.97, "inOut"], [40, 1]],
                "scaleY": [[1, 1, "inOut"], [10, 0.96, "inOut"], [20, 1, "inOut"],
                           [30, 1.03, "inOut"], [40, 1]]}}]}
# The button: the whole disc takes the tap, though nothing of it shows.
symbols["Botone"] = {"children": [
    {"shape": "ellipse", "box": [0, 0, D, D], "fillAlpha": 0}]}

# Animals bob gently inside their bubble, each on its own beat.
for i, (icon, _) in enumerate(FRAMES, start=1):
    p = 46 + 6 * i
    symbols["Animal%d" % i] = {"frames": p, "children": [
        {"art": icon, "box": [-50, -50, 100, 100],
         "recolor": {"#DC9673": "#B0BEC5", "#D0805F": "#90A4AE", "#E9B996": "#ECEFF1"} if i == 5 else None,
         "tracks": {"y": [[1, 0, "inOut"], [p // 2, -6, "inOut"], [p, 0]],
                    "rotation": [[1, -5, "inOut"], [p // 2, 5, "inOut"], [p, -5]]}}]}
    if i != 5:
        del symbols["Animal%d" % i]["children"][0]["recolor"]


def burst():
    """The film breaking: a flash, a ring of drops flying out."""
    kids = [{"art": "mar.svg#estallido", "box": [-C, -C, D, D], "x": C, "y": C, "from": 2, "to": 12,
             "tracks": {"scaleX": [[2, 0.7], [7, 1.25, "out"], [12, 1.4]],
                        "scaleY": [[2, 0.7], [7, 1.25, "out"], [12, 1.4]],
                        "alpha": [[2, 0.9], [7, 0.6], [12, 0]]}}]
    for j in range(12):
        a = 2 * math.pi * j / 12
        r0, r1 = 80, 130 + 20 * (j % 2)
        kids.append({"shape": "ellipse", "box": [-7, -7, 14, 14], "fill": "#FFFFFF",
                     "fillAlpha": 0.9, "stroke": "#B3E5FC", "strokeWidth": 2, "from": 2, "to": 18,
                     "tracks": {"x": [[2, C + r0 * math.cos(a)], [16, C + r1 * math.cos(a), "out"]],
                                "y": [[2, C + r0 * math.sin(a)], [16, C + r1 * math.sin(a) + 20]],
                                "alpha": [[2, 1], [12, 1], [18, 0]]}})
    return kids


def freed(kind, last):
    """Tracks of the animal once its bubble has gone."""
    if kind == "vuela":      # flaps and flies up and away
        return {"y": [[1, C], [2, C, "out"], [8, C - 20, "inOut"], [last, C - 260, "in"]],
                "x": [[8, C], [20, C + 20, "inOut"], [30, C - 20, "inOut"], [last, C + 10]],
                "scaleX": [[2, 1], [5, 1.2, "out"], [last, 0.7]],
                "scaleY": [[2, 1], [5, 0.85, "out"], [9, 1.1], [last, 0.7]],
                "alpha": [[30, 1], [last, 0]]}
    if kind == "voltereta":  # a hop and a somersault, then waves on the spot
        return {"y": [[1, C], [2, C, "out"], [12, C - 60, "in"], [22, C, "out"], [26, C - 10, "in"],
                      [30, C]],
                "rotation": [[2, 0, "inOut"], [22, 360], [30, 360, "inOut"], [36, 372, "inOut"],
                             [42, 348, "inOut"], [last, 360]],
                "scaleX": [[22, 1, "out"], [25, 1.2, "in"], [28, 1]],
                "scaleY": [[22, 1, "out"], [25, 0.8, "in"], [28, 1]]}
    if kind in ("nada", "nadaAtras"):  # swims off to one side
        s = 1 if kind == "nada" else -1
        return {"x": [[1, C], [2, C, "out"], [10, C - 20 * s, "inOut"], [last, C + 420 * s, "in"]],
                "y": [[2, C], [20, C + 16, "inOut"], [34, C - 10, "inOut"], [last, C + 10]],
                "scaleX": [[1, s], [last, s]],
                "alpha": [[40, 1], [last, 0]]}
    # crece: stretches with joy, hearts rise, stays
    return {"scaleX": [[1, 1], [2, 1, "out"], [10, 1.45, "inOut"], [18, 0.95, "inOut"], [24, 1.2, "inOut"],
                       [30, 1]],
            "scaleY": [[1, 1], [2, 1, "out"], [10, 1.45, "inOut"], [18, 1.1, "inOut"], [24, 1.15, "inOut"],
                       [30, 1]],
            "rotation": [[30, 0, "inOut"], [38, 12, "inOut"], [46, -12, "inOut"], [last, 0]]}


def hearts(last):
    kids = []
    for j, (dx, f0) in enumerate([(-40, 8), (30, 14), (0, 20)]):
        kids.append({"art": "noto:red-heart", "box": [-14, -14, 28, 28], "from": f0, "to": last,
                     "tracks": {"x": [[f0, C + dx], [last, C + dx * 1.4]],
                                "y": [[f0, C - 30], [last, C - 150, "out"]],
                                "scaleX": [[f0, 0.3], [f0 + 6, 1.1, "out"], [last, 0.8]],
                                "scaleY": [[f0, 0.3], [f0 + 6, 1.1, "out"], [last, 0.8]],
                                "alpha": [[f0, 1], [last - 6, 1], [last, 0]]}})
    return kids


for i, (icon, kind) in enumerate(FRAMES, start=1):
    last = LAST[kind]
    kids = [{"name": "pompa", "symbol": "Pompa", "from": 1, "to": 1},
            {"name": "animal", "symbol": "Animal%d" % i, "x": C, "y": C, "tracks": freed(kind, last)}]
    kids += burst()
    if kind == "crece":
        kids += hearts(last)
    kids.append({"name": "botone", "symbol": "Botone", "from": 1, "to": 1})
    symbols["Buho%d" % i] = {"frames": last, "children": kids}

bubble_frames = [{"name": "buho", "symbol": "Buho%d" % k, "from": k, "to": k} for k in range(1, 7)]
symbols["Burbuja"] = {"frames": 6, "children": bubble_frames}
symbols["burbujas1"] = {"frames": 6, "children": bubble_frames}

sub = {"_why": "written by tools/make_art.py", "symbols": symbols}

# ---- the activity: the sea, its floor and the back control in `fondo`
weeds = []
for j, (x, hgt, ph) in enumerate([(70, 150, 0), (150, 110, 9), (820, 160, 4), (900, 120, 13),
                                  (560, 90, 6)]):
    weeds.append({"art": "mar.svg#alga", "box": [-0.15 * hgt, -hgt, 0.3 * hgt, hgt], "x": x, "y": 545,
                  "mouse": False})
sea = [{"art": "mar.svg#escena", "box": [0, 0, 960, 540], "mouse": False}] + weeds + [
    {"art": "noto:coral", "box": [-40, -80, 80, 80], "x": 300, "y": 536, "mouse": False},
    {"art": "noto:spiral-shell", "box": [-20, -40, 40, 40], "x": 420, "y": 532, "mouse": False},
    {"art": "noto:rock", "box": [-45, -70, 90, 70], "x": 700, "y": 540, "mouse": False},
    {"art": "noto:crab", "box": [-26, -52, 52, 52], "x": 640, "y": 534, "mouse": False},
    {"art": "noto:coral", "box": [-30, -60, 60, 60], "x": 240, "y": 540, "rotation": -8,
     "mouse": False},
    {"name": "volver", "symbol": "Volver", "x": 17, "y": 14}]
act = {"_why": "written by tools/make_art.py", "symbols": {
    "Fondo": {"children": sea},
    "Contenedor": {"children": []},
    "Burbujas": {"frames": 1, "children": [
        {"name": "fondo", "symbol": "Fondo"},
        {"name": "contenedor", "symbol": "Contenedor"},
        {"name": "instrucciones", "symbol": "Instrucciones"}]}}}

rays = "".join('<path d="M%d 0L%d 0L%d 540L%d 540Z"/>' % (x, x + 60, x + 200, x + 100)
               for x in (120, 380, 640))
SVG = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540">
  <defs>
    <linearGradient id="mar" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#4FC3F7"/><stop offset="1" stop-color="#0277BD"/>
    </linearGradient>
    <linearGradient id="luz" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </linearGradient>
    <radialGradient id="film" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0.6" stop-color="#E1F5FE" stop-opacity="0.12"/>
      <stop offset="0.9" stop-color="#B3E5FC" stop-opacity="0.45"/>
      <stop offset="1" stop-color="#E1F5FE" stop-opacity="0.8"/>
    </radialGradient>
    <linearGradient id="tinte" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#F8BBD0" stop-opacity="0.35"/>
      <stop offset="0.5" stop-color="#B3E5FC" stop-opacity="0"/>
      <stop offset="1" stop-color="#C5E1A5" stop-opacity="0.35"/>
    </linearGradient>
  </defs>
  <g id="escena">
    <rect width="960" height="540" fill="url(#mar)"/>
    <g fill="url(#luz)">%(rays)s</g>
    <path fill="#FFE0B2" d="M0 480Q160 456 330 474T660 466T960 470V540H0Z"/>
    <path fill="#FFCC80" opacity="0.6" d="M0 508Q220 494 480 506T960 500V540H0Z"/>
    <g fill="#FFB74D" opacity="0.7">
      <circle cx="90" cy="500" r="3"/><circle cx="380" cy="490" r="2.5"/><circle cx="530" cy="512" r="3"/>
      <circle cx="760" cy="496" r="2.5"/><circle cx="880" cy="516" r="3"/>
    </g>
    <g fill="#FFFFFF" opacity="0.35">
      <circle cx="200" cy="150" r="6"/><circle cx="214" cy="120" r="4"/><circle cx="760" cy="220" r="7"/>
      <circle cx="748" cy="186" r="4"/><circle cx="520" cy="90" r="5"/>
    </g>
  </g>
  <g id="pompa" transform="translate(300 300)">
    <circle r="88" fill="url(#film)"/>
    <circle r="88" fill="url(#tinte)"/>
    <circle r="88" fill="none" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="4"/>
    <path fill="#FFFFFF" fill-opacity="0.8" d="M-62 -30A66 66 0 0 1 -22 -66Q-12 -64 -18 -56A56 56 0 0 0 -52 -24Q-60 -18 -62 -30Z"/>
    <circle cx="-40" cy="-62" r="6" fill="#FFFFFF" fill-opacity="0.9"/>
    <path fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round" d="M60 40A72 72 0 0 1 30 66"/>
  </g>
  <g id="estallido" transform="translate(600 300)">
    <circle r="88" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-dasharray="26 18"/>
    <path fill="#FFFFFF" fill-opacity="0.5" d="M0 -96L8 -70L0 -50L-8 -70Z M0 96L8 70L0 50L-8 70Z M-96 0L-70 8L-50 0L-70 -8Z M96 0L70 8L50 0L70 -8Z"/>
  </g>
  <g id="alga" transform="translate(800 540)">
    <path fill="#43A047" d="M0 0C-20 -40 20 -70 0 -110C-16 -140 10 -160 4 -180C24 -150 8 -130 18 -110C34 -70 0 -40 10 0Z"/>
    <path fill="#66BB6A" d="M4 -20C-6 -50 14 -74 4 -104C20 -80 8 -50 12 -20Z"/>
  </g>
</svg>
""" % {"rays": rays}

with open(os.path.join(ART, "burbuja.art.json"), "w") as f:
    json.dump(sub, f, indent=1)
    f.write("\n")
with open(os.path.join(ART, "burbujas.art.json"), "w") as f:
    json.dump(act, f, indent=1)
    f.write("\n")
with open(os.path.join(ART, "mar.svg"), "w") as f:
    f.write(SVG)
