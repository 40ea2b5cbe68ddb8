#!/usr/bin/env python3
"""Writes art/musica.art.json and the owl pictures: a night tree with six owl
musicians. Each owl rests with its eyes shut (frame 1) and plays on frames 2-37;
its player clip `musico` is a two-beat loop (36 frames at 100 bpm) that the code
keeps on the beat of the owl's track."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
BEAT = 18          # ticks per beat at 100 bpm
LOOP = 2 * BEAT    # the player's loop: two beats

# body, belly, face disc, for each owl
PALETTES = [
    ("#8D6E63", "#D7CCC8", "#EFEBE9"),  # 1 drum: brown
    ("#78909C", "#CFD8DC", "#ECEFF1"),  # 2 bass: grey-blue
    ("#FB8C00", "#FFE0B2", "#FFF3E0"),  # 3 flute: orange
    ("#8E24AA", "#E1BEE7", "#F3E5F5"),  # 4 guitar: purple
    ("#00897B", "#B2DFDB", "#E0F2F1"),  # 5 bells: teal
    ("#E53935", "#FFCDD2", "#FFEBEE"),  # 6 shaker: red
]
INK = "#3E2723"


def svg(body, vb="0 0 200 240"):
    w, h = vb.split()[2:]
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s" width="%s" height="%s">%s</svg>\n'
            % (vb, w, h, body))


def owl_body(main, belly, face):
    dark = INK
    scallops = "".join(
        '<path d="M%d %d q8 9 16 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.45"/>'
        % (x, y, main) for y, xs in [(150, [76, 92, 108]), (168, [68, 84, 100, 116]),
                                    (186, [76, 92, 108]), (204, [84, 100])] for x in xs)
    return svg(
        # ear tufts
        '<path d="M48 70 L40 18 L84 52 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M152 70 L160 18 L116 52 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
        # feet
        '<ellipse cx="78" cy="229" rx="17" ry="9" fill="#FFA000" stroke="%s" stroke-width="3"/>'
        '<ellipse cx="122" cy="229" rx="17" ry="9" fill="#FFA000" stroke="%s" stroke-width="3"/>'
        # body
        '<path d="M100 38 C160 38 184 90 184 140 C184 196 148 228 100 228 C52 228 16 196 16 140 C16 90 40 38 100 38 Z" '
        'fill="%s" stroke="%s" stroke-width="4"/>'
        # belly
        '<ellipse cx="100" cy="172" rx="56" ry="50" fill="%s"/>%s'
        # face discs
        '<circle cx="68" cy="100" r="34" fill="%s" stroke="%s" stroke-width="3"/>'
        '<circle cx="132" cy="100" r="34" fill="%s" stroke="%s" stroke-width="3"/>'
        # beak
        '<path d="M88 118 L112 118 L100 142 Z" fill="#FFB300" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
        % (main, dark, main, dark, dark, dark, main, dark, belly, scallops, face, dark, face, dark, dark))


EYES_OPEN = svg(
    '<circle cx="68" cy="100" r="24" fill="#FFFFFF" stroke="%s" stroke-width="3"/>'
    '<circle cx="132" cy="100" r="24" fill="#FFFFFF" stroke="%s" stroke-width="3"/>'
    '<circle cx="72" cy="102" r="13" fill="%s"/><circle cx="128" cy="102" r="13" fill="%s"/>'
    '<circle cx="77" cy="96" r="5" fill="#FFFFFF"/><circle cx="133" cy="96" r="5" fill="#FFFFFF"/>'
    % (INK, INK, INK, INK))
EYES_SHUT = svg(
    '<path d="M48 100 Q68 116 88 100" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
    '<path d="M112 100 Q132 116 152 100" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
    % (INK, INK))


def wing(main):
    # a wing hanging from its shoulder at the top (40, 8) of a 80 x 100 box
    return svg('<path d="M40 6 C66 14 74 52 62 92 C50 84 36 86 28 96 C14 70 10 26 40 6 Z" '
               'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
               '<path d="M34 40 Q44 52 54 44 M32 60 Q44 72 56 64" fill="none" stroke="%s" '
               'stroke-width="3" stroke-linecap="round" opacity="0.35"/>' % (main, INK, INK),
               "0 0 80 100")


STICK = svg('<rect x="6" y="2" width="8" height="76" rx="4" fill="#A1887F" stroke="%s" stroke-width="3"/>'
            '<circle cx="10" cy="78" r="9" fill="#FFF3E0" stroke="%s" stroke-width="3"/>' % (INK, INK),
            "0 0 20 90")

SCENE = svg(
    '<defs><linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#1A237E"/><stop offset="1" stop-color="#05061A"/></linearGradient>'
    '<linearGradient id="rama" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#8D6E63"/><stop offset="1" stop-color="#5D4037"/></linearGradient></defs>'
    '<rect width="960" height="540" fill="url(#cielo)"/>'
    '<path d="M0 470 Q240 430 480 455 T960 440 L960 540 L0 540 Z" fill="#1B5E20"/>'
    '<path d="M0 500 Q300 470 560 495 T960 485 L960 540 L0 540 Z" fill="#2E7D32"/>'
    # the trunk on the right, two long branches to the left
    '<path d="M880 540 C870 420 878 300 860 160 C855 110 870 60 900 0 L960 0 L960 540 Z" fill="url(#rama)"/>'
    '<path d="M880 250 C700 236 400 238 60 252 Q40 254 42 268 Q46 282 66 280 C400 270 700 272 880 290 Z" '
    'fill="url(#rama)" stroke="#4E342E" stroke-width="3"/>'
    '<path d="M884 492 C700 476 400 478 80 494 Q58 496 60 510 Q64 524 84 522 C400 510 700 512 884 530 Z" '
    'fill="url(#rama)" stroke="#4E342E" stroke-width="3"/>'
    '',
    "0 0 960 540")


def write(name, text):
    with open(os.path.join(ART, name), "w") as f:
        f.write(text)


for k, (main, belly, face) in enumerate(PALETTES, start=1):
    write("cuerpo%d.svg" % k, owl_body(main, belly, face))
    write("ala%d.svg" % k, wing(main))
write("ojos.svg", EYES_OPEN)
write("ojos_cerrados.svg", EYES_SHUT)
write("palillo.svg", STICK)
write("escena.svg", SCENE)

# ---- symbols
S = 0.8  # owl drawing to stage units: 160 x 192 on the stage
BOX_OWL = [-100 * S, -240 * S, 200 * S, 240 * S]


def bounce(extra=0):
    """The body's hop: down on each beat, up between."""
    return {"y": [[1, extra, "out"], [10, extra - 9, "in"], [19, extra, "out"], [28, extra - 9, "in"],
                  [36, extra - 1]],
            "scaleY": [[1, 0.95, "out"], [5, 1.0], [19, 0.95, "out"], [23, 1.0], [36, 0.99]]}


def wing_child(k, side, rot, tracks=None, dy=0):
    # shoulder of the wing at (+-62, -112) from the feet
    c = {"art": "ala%d.svg" % k, "box": [-40 * S, -6 * S, 80 * S, 100 * S],
         "x": side * 62 * S, "y": -112 * S + dy, "rotation": rot, "scaleX": -side}
    if tracks:
        c["tracks"] = tracks
    return c


def ride(tracks, dy):
    """Tracks that follow the body's hop, plus the part's own offset."""
    out = {"y": [[f, v + dy] + rest for f, v, *rest in bounce()["y"]]}
    out.update(tracks or {})
    return out


def owl_parts(k, playing, instrument):
    """The body, eyes and wings; playing adds the hop."""
    body = {"art": "cuerpo%d.svg" % k, "box": BOX_OWL}
    eyes = {"art": "ojos.svg" if playing else "ojos_cerrados.svg", "box": BOX_OWL}
    if playing:
        body["tracks"] = bounce()
        eyes["tracks"] = bounce()
    shadow = {"shape": "ellipse", "box": [-70, -10, 140, 20], "fill": "#000000", "fillAlpha": 0.25}
    return [shadow, body, eyes]


def swing(frames_vals, ease="inOut"):
    return [[f, v, ease] for f, v in frames_vals]


def player(k):
    """Frames 1..36: the owl plays; beats fall on frames 1 and 19."""
    parts = owl_parts(k, True, None)
    hop = lambda dy=0: {"y": [[f, v + dy] + rest for f, v, *rest in bounce()["y"]]}
    if k == 1:  # drum: sticks strike on each beat, left then right
        parts += [
            {"art": "noto:drum", "box": [-50, -50, 100, 100], "x": 0, "y": -36},
            wing_child(k, -1, 20, {"rotation": swing([(1, 40), (10, -10), (19, 25), (28, 25), (36, 38)])}),
            wing_child(k, 1, -20, {"rotation": swing([(1, -25), (10, -25), (19, -40), (28, 10), (36, -28)])}),
            # sticks held low at the wing tips: level on the drum head at the beat, up between
            {"art": "palillo.svg", "box": [-8, 0, 16, 72], "x": -66, "y": -50,
             "tracks": {"rotation": swing([(1, -85), (10, -140), (19, -100), (28, -100), (36, -88)])}},
            {"art": "palillo.svg", "box": [-8, 0, 16, 72], "x": 66, "y": -50,
             "tracks": {"rotation": swing([(1, 100), (10, 100), (19, 85), (28, 140), (36, 98)])}},
        ]
    elif k == 2:  # bass: a big fiddle upright beside the owl, swaying; a wing plucks
        parts = parts + [
            {"art": "noto:violin", "box": [-60, -125, 120, 125], "x": 52, "y": 4, "rotation": -20,
             "tracks": {"rotation": swing([(1, -16), (19, -26), (36, -16)])}},
        ] + [
            wing_child(k, -1, 10, ride({"rotation": swing([(1, 55), (9, 30), (19, 55), (27, 30), (36, 53)])}, -112 * S)),
            wing_child(k, 1, -10, ride({"rotation": swing([(1, -20), (19, -28), (36, -20)])}, -112 * S)),
        ]
    elif k == 3:  # flute: held across the beak, rocking with the tune
        parts += [
            wing_child(k, -1, 60, ride({"rotation": swing([(1, 60), (18, 66), (36, 60)])}, -112 * S)),
            wing_child(k, 1, -60, ride({"rotation": swing([(1, -60), (18, -66), (36, -60)])}, -112 * S)),
            {"art": "noto:flute", "box": [-55, -55, 110, 110], "x": 10, "y": -100, "rotation": 10,
             "tracks": {"rotation": swing([(1, 4), (19, 16), (36, 5)]),
                        "y": swing([(1, -98), (10, -106), (19, -98), (28, -106), (36, -99)])}},
        ]
    elif k == 4:  # guitar: across the belly, a wing strums four times a loop
        parts += [
            {"art": "noto:guitar", "box": [-60, -60, 120, 120], "x": 8, "y": -62, "rotation": -15,
             "tracks": {"rotation": swing([(1, -12), (19, -18), (36, -12)])}},
            wing_child(k, -1, 40, ride({}, -112 * S)),
            wing_child(k, 1, -20, ride({"rotation": swing([(1, -5), (5, -45), (10, -5), (14, -45), (19, -5),
                                                           (23, -45), (28, -5), (32, -45), (36, -10)])}, -112 * S)),
        ]
    elif k == 5:  # bells: swung high, ringing at each end of the swing
        parts += [
            wing_child(k, -1, 20, ride({}, -112 * S)),
            wing_child(k, 1, -150, ride({"rotation": swing([(1, -130), (19, -170), (36, -131)])}, -112 * S)),
            {"art": "noto:bell", "box": [-30, -5, 60, 60], "x": 70, "y": -170,
             "tracks": {"rotation": swing([(1, -30), (19, 30), (36, -28)])}},
        ]
    else:  # shaker: maracas in both wings, shaken on every half beat
        shake = [(1, 0), (5, -14), (10, 0), (14, -14), (19, 0), (23, -14), (28, 0), (32, -14), (36, -2)]
        parts += [
            wing_child(k, -1, 120, ride({"rotation": swing([(1, 120), (10, 140), (19, 120), (28, 140), (36, 121)])}, -112 * S)),
            wing_child(k, 1, -120, ride({"rotation": swing([(1, -140), (10, -120), (19, -140), (28, -120), (36, -139)])}, -112 * S)),
            {"art": "noto:maracas", "box": [-45, -45, 90, 90], "x": 0, "y": -150,
             "tracks": {"y": swing([(f, -150 + v) for f, v in shake]),
                        "rotation": swing([(1, -8), (10, 8), (19, -8), (28, 8), (36, -7)])}},
        ]
    return {"frames": LOOP, "stops": [1], "children": parts}


def resting(k):
    """The still look: eyes shut, the instrument at rest."""
    parts = owl_parts(k, False, None)
    wl = wing_child(k, -1, 15)
    wr = wing_child(k, 1, -15)
    inst = {1: [{"art": "noto:drum", "box": [-50, -50, 100, 100], "x": 0, "y": -36},
                {"art": "palillo.svg", "box": [-8, 0, 16, 72], "x": -30, "y": -88, "rotation": -110},
                {"art": "palillo.svg", "box": [-8, 0, 16, 72], "x": 30, "y": -88, "rotation": 110}],
            2: [{"art": "noto:violin", "box": [-60, -125, 120, 125], "x": 52, "y": 4, "rotation": -20}],
            3: [{"art": "noto:flute", "box": [-55, -55, 110, 110], "x": 0, "y": -40, "rotation": 40}],
            4: [{"art": "noto:guitar", "box": [-60, -60, 120, 120], "x": 8, "y": -56, "rotation": -15}],
            5: [{"art": "noto:bell", "box": [-30, -30, 60, 60], "x": 60, "y": -30, "rotation": 10}],
            6: [{"art": "noto:maracas", "box": [-42, -42, 84, 84], "x": 0, "y": -50, "rotation": 20}]}[k]
    if k == 2:
        parts = parts + inst + [wl, wr]
    else:
        parts = parts + [wl, wr] + inst
    # a slow breath, so a resting owl still looks alive
    return {"frames": 1, "children": parts}


symbols = {}
for k in range(1, 7):
    symbols["BuhoMusico%d" % k] = player(k)
    symbols["BuhoQuieto%d" % k] = resting(k)
    notes = []
    for i, (dx, delay) in enumerate([(-60, 0), (55, 12), (-10, 24)]):
        f0 = 2 + delay
        keys_y = [[2, -150], [f0, -150], [f0 + 22 if f0 + 22 <= 37 else 37, -230]]
        keys_a = [[2, 0], [f0, 0], [min(f0 + 4, 37), 1], [min(f0 + 18, 37), 1], [min(f0 + 22, 37), 0]]
        # keep keys strictly increasing and within the owl's frames
        def clean(keys):
            out = []
            for key in keys:
                if out and key[0] <= out[-1][0]:
                    out[-1] = key
                else:
                    out.append(key)
            return out
        notes.append({"art": "noto:musical-note" if i != 1 else "noto:musical-notes",
                      "box": [-18, -18, 36, 36], "x": dx, "y": -150, "from": 2, "to": 37,
                      "tracks": {"y": clean(keys_y), "alpha": clean(keys_a),
                                 "rotation": [[2, -10], [37, 10]]}})
    symbols["Buho%d" % k] = {
        "frames": LOOP + 1, "stops": [1], "mouseChildren": False,
        "children": [
            # the whole owl and its instrument take the tap
            {"name": "toque", "shape": "ellipse", "box": [-105, -215, 210, 225], "fillAlpha": 0},
            {"name": "quieto", "symbol": "BuhoQuieto%d" % k, "from": 1, "to": 1},
            {"name": "musico", "symbol": "BuhoMusico%d" % k, "from": 2, "to": LOOP + 1},
        ] + notes}

stars = []
for i, (x, y, r) in enumerate([(140, 40, 22), (330, 90, 16), (560, 40, 20), (690, 120, 14),
                                (430, 160, 12), (250, 170, 12), (790, 60, 16), (40, 140, 14)]):
    p = 30 + (i * 7) % 30
    stars.append({"art": "noto:star", "box": [-r / 2, -r / 2, r, r], "x": x, "y": y,
                  "tracks": {"alpha": [[1, 1], [p // 2, 0.35, "inOut"], [p, 1, "inOut"]]}})
symbols["Estrellas"] = {"frames": 60, "children": stars}

symbols["Musica"] = {
    "frames": 1,
    "children": [
        {"name": "fondo", "art": "escena.svg", "box": [0, 0, 960, 540]},
        {"art": "noto:crescent-moon", "box": [-40, -40, 80, 80], "x": 800, "y": 70},
        {"name": "estrellas", "symbol": "Estrellas"},
    ] + [{"name": "buho%d" % k, "symbol": "Buho%d" % k,
          "x": [200, 470, 740][(k - 1) % 3], "y": 258 if k <= 3 else 500} for k in range(1, 7)] + [
        {"name": "volver", "symbol": "Volver", "x": 17, "y": 14},
        {"name": "instrucciones", "symbol": "Instrucciones"},
    ]}

out = {"_why": "written by tools/make_art.py", "symbols": symbols}
with open(os.path.join(ART, "musica.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
