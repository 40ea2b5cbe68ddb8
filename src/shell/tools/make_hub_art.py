#!/usr/bin/env python3
"""Writes the hub's art package (art/hub.art.json and its SVGs).

The package is generated because its 36 buttons and 8 logo frames repeat
one pattern; edit this file, run it, commit both.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")

# Activity ids in page order, each with the pictures that say what it is:
# (icon, box) pairs in the card's picture area (card is 146 x 142).
BIG = [29, 8, 88, 88]
PAGES = [
    [
        ("animalitos", [("noto:lion", BIG)]),
        ("marinos", [("noto:tropical-fish", BIG)]),
        ("jungla", [("noto:tiger", BIG)]),
        ("perritos", [("noto:dog-face", BIG)]),
        ("saltitos", [("noto:kangaroo", BIG)]),
        ("huevo", [("noto:hatching-chick", BIG)]),
        ("voladores", [("noto:eagle", BIG)]),
        ("caparazon", [("noto:turtle", BIG)]),
        ("monos", [("noto:monkey", BIG)]),
        ("escondidos", [("noto:see-no-evil-monkey", BIG)]),
        ("delfin", [("noto:dolphin", BIG)]),
        ("sapitos", [("noto:frog", BIG)]),
    ],
    [
        ("arbol", [("noto:deciduous-tree", BIG)]),
        ("profundo", [("noto:squid", BIG)]),
        ("bichitos", [("noto:ant", BIG)]),
        ("granja", [("noto:cow-face", BIG)]),
        ("nocturnos", [("noto:owl", BIG)]),
        ("bananas", [("noto:banana", BIG)]),
        ("pajaros", [("noto:bird", BIG)]),
        ("burbujas", [("noto:bubbles", BIG)]),
        ("flores", [("noto:tulip", BIG)]),
        ("colibri", [("noto:hibiscus", [40, 22, 76, 76]), ("noto:bird", [22, 6, 46, 46])]),
        ("hijitos", [("noto:chicken", [20, 6, 80, 80]), ("noto:baby-chick", [76, 48, 46, 46])]),
        ("formitas", [("noto:red-triangle-pointed-up", [22, 10, 54, 54]),
                      ("noto:blue-square", [74, 18, 48, 48]),
                      ("noto:yellow-circle", [46, 50, 50, 50])]),
    ],
    [
        ("musica", [("noto:musical-notes", BIG)]),
        ("calcos", [("noto:star", [22, 8, 62, 62]), ("noto:sparkles", [74, 44, 50, 50])]),
        ("completar", [("noto:zebra", BIG)]),
        ("pintor", [("noto:artist-palette", BIG)]),
        ("tooneame", [("noto:owl", [31, 22, 84, 84]), ("noto:top-hat", [47, 0, 52, 52])]),
        ("casitas", [("noto:house-with-garden", BIG)]),
        ("rompecabezas", [("noto:puzzle-piece", BIG)]),
        ("liberados", [("noto:unlocked", [22, 14, 70, 70]), ("noto:bird", [74, 6, 50, 50])]),
        ("colores", [("noto:rainbow", BIG)]),
        ("numeros", [("noto:input-numbers", BIG)]),
        ("puntos", [("noto:pencil", BIG)]),
        ("descubre", [("noto:magnifying-glass-tilted-left", BIG)]),
    ],
]

# Card colours per page (light, dark), so a child sees the page change.
PAGE_COLOURS = [("#FFB74D", "#FB8C00"), ("#81C784", "#43A047"), ("#64B5F6", "#8E24AA")]
CARD_W, CARD_H = 146, 142
COL_X = [12 + 158 * c for c in range(6)]
ROW_Y = [6, 156]

# Logo: the name's letters in the colours of each language's flag.
NAME = "MENAGERIE"
ADV = {"M": 91, "E": 59, "N": 75, "A": 73, "G": 72, "R": 67, "I": 51}  # bold, per 100 units
LOGO_COLOURS = {
    1: ("es", ["#C60B1E", "#FFC400"]),
    2: ("gb", ["#012169", "#C8102E", "#FFFFFF"]),
    3: ("it", ["#009246", "#FFFFFF", "#CE2B37"]),
    4: ("fr", ["#0055A4", "#FFFFFF", "#EF4135"]),
    5: ("de", ["#000000", "#DD0000", "#FFCE00"]),
    6: ("br", ["#009C3B", "#FFDF00", "#002776"]),
    7: ("nl", ["#AE1C28", "#FFFFFF", "#21468B"]),
    8: ("es-ct", ["#FCDD09", "#DA121A"]),
}
LOGO_MASCOT = {1: "noto:lion", 2: "noto:dog-face", 3: "noto:frog", 4: "noto:rabbit-face",
               5: "noto:bear", 6: "noto:parrot", 7: "noto:cow-face", 8: "noto:tiger-face"}
FLAGS = [("esp", "es"), ("ing", "gb"), ("ita", "it"), ("fra", "fr"),
         ("ale", "de"), ("bra", "br"), ("hol", "nl"), ("cat", "es-ct")]


def rr(box, fill, **kw):
    d = {"shape": "rect", "box": box, "radius": kw.pop("radius", 18), "fill": fill}
    d.update(kw)
    return d


def card_symbol(page, entry):
    ident, pictures = entry
    light, dark = PAGE_COLOURS[page]
    children = [
        rr([3, 6, CARD_W, CARD_H], "#000000", fillAlpha=0.18),
        rr([0, 0, CARD_W, CARD_H], light, fill2=dark, angle=90, stroke="#FFFFFF", strokeWidth=3),
        {"shape": "ellipse", "box": [25, 4, 96, 96], "fill": "#FFFFFF", "fillAlpha": 0.3},
    ]
    for icon, box in pictures:
        children.append({"art": icon, "box": box})
    children.append(rr([8, 101, CARD_W - 16, 34], "#FFFFFF", radius=14, fillAlpha=0.92))
    children.append({"name": "texto", "text": ident.upper(), "box": [4, 101, CARD_W - 8, 34],
                     "size": 18, "bold": True, "color": "#263238"})
    return {"mouseChildren": False, "children": children}


def logo_symbol(lang):
    code, colours = LOGO_COLOURS[lang]
    size = 43
    # Plays once when the language is set, then rests: an idle hub draws nothing.
    frames = 48
    children = [
        rr([4, 6, 452, 122], "#000000", radius=26, fillAlpha=0.18),
        rr([0, 0, 452, 122], "#FFFFFF", radius=26, stroke="#FFFFFF", strokeWidth=3),
        rr([8, 8, 436, 106], "#FFF8E1", fill2="#FFFFFF", radius=20),
        # the mascot hops once while the letters wave
        {"name": "mascota", "art": LOGO_MASCOT[lang], "box": [-44, -88, 88, 88], "x": 60, "y": 104,
         "tracks": {"y": [[1, 104], [4, 104, "out"], [12, 80, "in"], [20, 104], [frames, 104]],
                    "scaleY": [[1, 1], [2, 0.9], [4, 1.05], [20, 1], [22, 0.92], [25, 1],
                               [frames, 1]],
                    "rotation": [[1, 0], [26, 0], [32, -8], [38, 8], [44, 0], [frames, 0]]}},
    ]
    x = 110
    for i, ch in enumerate(NAME):
        w = ADV[ch] * size / 100
        cx = x + w / 2
        start = 2 + 3 * i
        children.append({
            "text": ch, "box": [cx - 30, 24, 60, 64], "size": size, "bold": True,
            "color": colours[i % len(colours)], "outline": "#263238", "outlineWidth": 3,
            "tracks": {"y": [[1, 0], [start, 0, "out"], [start + 6, -14, "in"], [start + 12, 0],
                             [frames, 0]]}})
        x += w
    children.append({"shape": "ellipse", "box": [389, 31, 58, 58], "fill": "#FFFFFF",
                     "stroke": "#FFFFFF", "strokeWidth": 3})
    children.append({"art": "flag:" + code, "box": [392, 34, 52, 52]})
    children.append({"shape": "rect", "box": [118, 88, 270, 8], "radius": 4,
                     "fill": colours[0], "fillAlpha": 0.85})
    return {"frames": frames, "stops": [frames], "children": children}


def flag_symbol(code):
    ring = {"shape": "ellipse", "box": [-32, -32, 64, 64], "fill": "#FFFFFF"}
    return {
        "frames": 2, "stops": [1, 2], "mouseChildren": False,
        "children": [
            # a square touch area a little larger than the flag
            {"shape": "rect", "box": [-34, -34, 68, 68], "fillAlpha": 0},
            {"shape": "ellipse", "box": [-30, -26, 64, 64], "fill": "#000000", "fillAlpha": 0.2},
            dict(ring, **{"from": 1, "to": 1}),
            {"shape": "ellipse", "box": [-35, -35, 70, 70], "fill": "#FDD835", "from": 2, "to": 2,
             "stroke": "#FFFFFF", "strokeWidth": 3},
            {"art": "flag:" + code, "box": [-29, -29, 58, 58]},
        ],
    }


def main():
    symbols = {}
    for p, page in enumerate(PAGES):
        assert len(page) == 12
        children = []
        for j, entry in enumerate(page):
            sym = "Boton_" + entry[0]
            symbols[sym] = card_symbol(p, entry)
            children.append({"name": entry[0], "symbol": sym,
                             "x": COL_X[j % 6], "y": ROW_Y[j // 6]})
        symbols["Nivel%d" % (p + 1)] = {"children": children}

    for lang in range(1, 9):
        symbols["Logo_%d" % lang] = logo_symbol(lang)
    symbols["Logo"] = {
        "frames": 8, "stops": list(range(1, 9)),
        "children": [{"symbol": "Logo_%d" % n, "from": n, "to": n} for n in range(1, 9)],
    }

    flag_children = []
    for i, (name, code) in enumerate(FLAGS):
        sym = "Bandera_" + name
        symbols[sym] = flag_symbol(code)
        flag_children.append({"name": name, "symbol": sym,
                              "x": 542 + 68 * (i % 4), "y": 44 + 70 * (i // 4)})
    symbols["Banderas"] = {"children": flag_children}

    symbols["Salir"] = {
        "mouseChildren": False,
        "children": [
            rr([3, 6, 140, 124], "#000000", radius=24, fillAlpha=0.2),
            rr([0, 0, 140, 124], "#EF5350", fill2="#C62828", radius=24, stroke="#FFFFFF",
               strokeWidth=3),
            {"shape": "ellipse", "box": [38, 6, 64, 64], "fill": "#FFFFFF", "fillAlpha": 0.25},
            {"art": "noto:door", "box": [42, 8, 58, 58]},
            {"name": "texto", "text": "EXIT", "box": [4, 76, 132, 40], "size": 22, "bold": True,
             "color": "#FFFFFF", "outline": "#7F0000", "outlineWidth": 3},
        ],
    }

    symbols["Hub"] = {
        "children": [
            {"name": "fondo", "art": "fondo"},
            {"name": "banderas", "symbol": "Banderas"},
            {"name": "logo", "symbol": "Logo", "x": 12, "y": 10},
            {"name": "salir", "symbol": "Salir", "x": 806, "y": 12},
        ]
    }

    package = {
        "_about": "Generated by src/shell/tools/make_hub_art.py: edit that, not this.",
        "assets": {"fondo": "fondo.svg"},
        "symbols": symbols,
    }
    with open(os.path.join(ART, "hub.art.json"), "w", encoding="utf-8") as f:
        json.dump(package, f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(os.path.join(ART, "fondo.svg"), "w", encoding="utf-8") as f:
        f.write(background())


def background():
    clouds = []
    for cx, cy, s in [(150, 170, 1.0), (420, 178, 0.8), (930, 205, 0.7)]:
        clouds.append(
            '<g transform="translate(%g %g) scale(%g)" fill="#FFFFFF" opacity="0.9">'
            '<ellipse cx="0" cy="0" rx="60" ry="22"/><ellipse cx="-28" cy="-12" rx="30" ry="24"/>'
            '<ellipse cx="18" cy="-20" rx="34" ry="28"/></g>' % (cx, cy, s))
    flowers = []
    for i, x in enumerate(range(30, 960, 74)):
        y = 524 + (i * 37 % 11)
        col = ["#FDD835", "#FFFFFF", "#E53935", "#FF9800", "#8E24AA"][i % 5]
        flowers.append(
            '<g transform="translate(%d %d)"><circle r="5" cx="-5" fill="%s"/><circle r="5" cx="5" fill="%s"/>'
            '<circle r="5" cy="-5" fill="%s"/><circle r="5" cy="5" fill="%s"/>'
            '<circle r="3.5" fill="#FF9800"/></g>' % (x, y, col, col, col, col))
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540" width="960" height="540">\n'
        '<defs>\n'
        '<linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#8ED1FC"/><stop offset="1" stop-color="#E3F6FF"/></linearGradient>\n'
        '<linearGradient id="loma1" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#9CD88F"/><stop offset="1" stop-color="#7BC96F"/></linearGradient>\n'
        '<linearGradient id="loma2" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#66BB6A"/><stop offset="1" stop-color="#4CAF50"/></linearGradient>\n'
        '</defs>\n'
        '<rect width="960" height="540" fill="url(#cielo)"/>\n'
        + "\n".join(clouds) + "\n"
        '<path d="M0 400 C 160 340 320 360 480 410 S 800 350 960 390 L960 540 L0 540 Z" fill="url(#loma1)"/>\n'
        '<path d="M0 470 C 200 430 380 450 560 480 S 860 440 960 460 L960 540 L0 540 Z" fill="url(#loma2)"/>\n'
        + "\n".join(flowers) + "\n"
        '</svg>\n')


if __name__ == "__main__":
    main()
