#!/usr/bin/env python3
"""Writes art/tooneame.art.json and its pictures: two owls on a meadow and the
eleven things to dress them with. Every item is drawn in the owls' own units
(a 200 x 240 owl, feet at the bottom), so it fits the owl it is dropped on."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
INK = "#3E2723"
U = 0.9  # owl units to stage units


def svg(body, x, y, w, h):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%g %g %g %g" width="%g" height="%g">%s</svg>\n'
            % (x, y, w, h, w, h, body))


def owl(main, belly, face):
    scallops = "".join(
        '<path d="M%d %d q8 9 16 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.45"/>'
        % (x, y, main) for y, xs in [(150, [76, 92, 108]), (168, [68, 84, 100, 116]),
                                    (186, [76, 92, 108]), (204, [84, 100])] for x in xs)
    return svg(
        '<path d="M48 70 L40 18 L84 52 Z" fill="{m}" stroke="{i}" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M152 70 L160 18 L116 52 Z" fill="{m}" stroke="{i}" stroke-width="4" stroke-linejoin="round"/>'
        '<ellipse cx="78" cy="229" rx="17" ry="9" fill="#FFA000" stroke="{i}" stroke-width="3"/>'
        '<ellipse cx="122" cy="229" rx="17" ry="9" fill="#FFA000" stroke="{i}" stroke-width="3"/>'
        '<path d="M100 38 C160 38 184 90 184 140 C184 196 148 228 100 228 C52 228 16 196 16 140 C16 90 40 38 100 38 Z" '
        'fill="{m}" stroke="{i}" stroke-width="4"/>'
        '<path d="M22 128 C6 150 14 190 40 206 C44 180 40 150 22 128 Z" fill="{m}" stroke="{i}" stroke-width="3" opacity="0.9"/>'
        '<path d="M178 128 C194 150 186 190 160 206 C156 180 160 150 178 128 Z" fill="{m}" stroke="{i}" stroke-width="3" opacity="0.9"/>'
        '<ellipse cx="100" cy="172" rx="56" ry="50" fill="{b}"/>{s}'
        '<circle cx="68" cy="100" r="34" fill="{f}" stroke="{i}" stroke-width="3"/>'
        '<circle cx="132" cy="100" r="34" fill="{f}" stroke="{i}" stroke-width="3"/>'
        '<circle cx="68" cy="100" r="24" fill="#FFFFFF" stroke="{i}" stroke-width="3"/>'
        '<circle cx="132" cy="100" r="24" fill="#FFFFFF" stroke="{i}" stroke-width="3"/>'
        '<circle cx="72" cy="102" r="13" fill="{i}"/><circle cx="128" cy="102" r="13" fill="{i}"/>'
        '<circle cx="77" cy="96" r="5" fill="#FFFFFF"/><circle cx="133" cy="96" r="5" fill="#FFFFFF"/>'
        '<path d="M88 118 L112 118 L100 142 Z" fill="#FFB300" stroke="{i}" stroke-width="3" stroke-linejoin="round"/>'
        .format(m=main, b=belly, f=face, i=INK, s=scallops), 0, 0, 200, 240)


def blink(main, face):
    """Lids that close over the eyes for a blink."""
    return svg('<circle cx="68" cy="100" r="26" fill="{m}" stroke="{i}" stroke-width="3"/>'
               '<circle cx="132" cy="100" r="26" fill="{m}" stroke="{i}" stroke-width="3"/>'
               '<path d="M46 102 Q68 116 90 102 M110 102 Q132 116 154 102" fill="none" stroke="{i}" '
               'stroke-width="4" stroke-linecap="round"/>'.format(m=main, i=INK), 0, 0, 200, 240)


# Each item: its picture in owl units, the box of that picture (x, y, w, h)
ITEMS = {}

ITEMS["vestido"] = ((22, 120, 156, 116), (
    '<path d="M70 124 L76 150 M130 124 L124 150" stroke="#AD1457" stroke-width="7" stroke-linecap="round"/>'
    '<path d="M66 148 Q100 160 134 148 L140 176 Q168 206 174 230 Q100 242 26 230 Q32 206 60 176 Z" '
    'fill="#EC407A" stroke="{i}" stroke-width="4" stroke-linejoin="round"/>'
    '<path d="M60 176 Q100 188 140 176" fill="none" stroke="#FFFFFF" stroke-width="5"/>'
    '<circle cx="60" cy="212" r="7" fill="#FFFFFF"/><circle cx="100" cy="220" r="7" fill="#FFFFFF"/>'
    '<circle cx="140" cy="212" r="7" fill="#FFFFFF"/><circle cx="80" cy="196" r="5" fill="#FFFFFF"/>'
    '<circle cx="120" cy="196" r="5" fill="#FFFFFF"/>'))
ITEMS["campera"] = ((8, 118, 184, 112), (
    '<path d="M60 124 L92 132 L88 226 L24 218 Q12 180 20 150 Q30 128 60 124 Z" fill="#1E88E5" '
    'stroke="{i}" stroke-width="4" stroke-linejoin="round"/>'
    '<path d="M140 124 L108 132 L112 226 L176 218 Q188 180 180 150 Q170 128 140 124 Z" fill="#1E88E5" '
    'stroke="{i}" stroke-width="4" stroke-linejoin="round"/>'
    '<path d="M60 124 L92 132 L76 156 Z M140 124 L108 132 L124 156 Z" fill="#90CAF9" stroke="{i}" '
    'stroke-width="3" stroke-linejoin="round"/>'
    '<path d="M10 150 Q0 186 14 214 L34 208 Q26 184 32 158 Z M190 150 Q200 186 186 214 L166 208 '
    'Q174 184 168 158 Z" fill="#1565C0" stroke="{i}" stroke-width="3"/>'
    '<circle cx="84" cy="170" r="4" fill="#FDD835"/><circle cx="84" cy="196" r="4" fill="#FDD835"/>'
    '<rect x="38" y="186" width="30" height="18" rx="4" fill="#1565C0" stroke="{i}" stroke-width="3"/>'))
ITEMS["collar"] = ((48, 132, 104, 56), (
    '<path d="M54 138 Q100 190 146 138" fill="none" stroke="#FFD54F" stroke-width="3"/>' +
    "".join('<circle cx="%.1f" cy="%.1f" r="6" fill="%s" stroke="%s" stroke-width="2"/>'
            % (54 + 92 * t, 138 + 4 * 26 * t * (1 - t) * 1.0, c, INK)
            for t, c in [(0.0, "#F8BBD0"), (0.12, "#FFFFFF"), (0.25, "#F8BBD0"), (0.38, "#FFFFFF"),
                         (0.62, "#FFFFFF"), (0.75, "#F8BBD0"), (0.88, "#FFFFFF"), (1.0, "#F8BBD0")]) +
    '<path d="M100 166 C92 156 80 162 86 172 L100 184 L114 172 C120 162 108 156 100 166 Z" '
    'fill="#E53935" stroke="{i}" stroke-width="3"/>'))
ITEMS["zapatos"] = ((50, 214, 100, 30), (
    '<path d="M54 234 Q54 218 72 218 Q88 218 94 228 Q98 240 86 240 L60 240 Q54 240 54 234 Z" '
    'fill="#5D4037" stroke="{i}" stroke-width="3"/>'
    '<path d="M146 234 Q146 218 128 218 Q112 218 106 228 Q102 240 114 240 L140 240 Q146 240 146 234 Z" '
    'fill="#5D4037" stroke="{i}" stroke-width="3"/>'
    '<path d="M62 224 Q70 220 78 222 M138 224 Q130 220 122 222" stroke="#FFFFFF" stroke-width="3" '
    'stroke-linecap="round" opacity="0.7"/>'))
ITEMS["zapatillas"] = ((46, 210, 108, 34), (
    '<path d="M50 232 Q50 214 66 214 L80 214 Q96 222 98 234 L98 240 L54 240 Q50 240 50 232 Z" '
    'fill="#43A047" stroke="{i}" stroke-width="3"/>'
    '<path d="M150 232 Q150 214 134 214 L120 214 Q104 222 102 234 L102 240 L146 240 Q150 240 150 232 Z" '
    'fill="#43A047" stroke="{i}" stroke-width="3"/>'
    '<rect x="50" y="234" width="48" height="7" fill="#FFFFFF" stroke="{i}" stroke-width="2"/>'
    '<rect x="102" y="234" width="48" height="7" fill="#FFFFFF" stroke="{i}" stroke-width="2"/>'
    '<path d="M68 218 L76 226 M74 216 L82 224 M132 218 L124 226 M126 216 L118 224" stroke="#FFFFFF" '
    'stroke-width="3" stroke-linecap="round"/>'))
ITEMS["boca"] = ((76, 140, 48, 28), (
    '<path d="M78 146 Q100 140 122 146 Q112 166 100 166 Q88 166 78 146 Z" fill="#E53935" '
    'stroke="{i}" stroke-width="3" stroke-linejoin="round"/>'
    '<path d="M84 148 Q100 156 116 148" fill="none" stroke="#B71C1C" stroke-width="3"/>'
    '<path d="M92 158 Q100 162 108 158" fill="none" stroke="#FFCDD2" stroke-width="3" stroke-linecap="round"/>'))
ITEMS["bigote"] = ((54, 128, 92, 30), (
    '<path d="M100 134 C90 126 74 128 68 138 C62 146 52 146 56 136 C48 150 66 158 80 150 C90 146 96 140 100 140 '
    'C104 140 110 146 120 150 C134 158 152 150 144 136 C148 146 138 146 132 138 C126 128 110 126 100 134 Z" '
    'fill="#4E342E" stroke="{i}" stroke-width="2"/>'))
ITEMS["parpados"] = ((40, 70, 120, 40), (
    '<path d="M42 102 A26 26 0 0 1 94 102 Z" fill="#CE93D8" stroke="{i}" stroke-width="3"/>'
    '<path d="M106 102 A26 26 0 0 1 158 102 Z" fill="#CE93D8" stroke="{i}" stroke-width="3"/>'
    '<path d="M46 102 L40 110 M58 103 L54 111 M70 103 L70 111 M82 103 L86 111 M94 102 L100 109 '
    'M106 102 L100 109 M118 103 L114 111 M130 103 L130 111 M142 103 L146 111 M154 102 L160 110" '
    'stroke="{i}" stroke-width="3" stroke-linecap="round"/>'))
ITEMS["anteojos"] = ((30, 68, 140, 64), (
    '<circle cx="68" cy="100" r="29" fill="#B3E5FC" fill-opacity="0.35" stroke="#E53935" stroke-width="7"/>'
    '<circle cx="132" cy="100" r="29" fill="#B3E5FC" fill-opacity="0.35" stroke="#E53935" stroke-width="7"/>'
    '<path d="M94 96 Q100 88 106 96" fill="none" stroke="#E53935" stroke-width="6"/>'
    '<path d="M40 94 L32 88 M160 94 L168 88" stroke="#E53935" stroke-width="6" stroke-linecap="round"/>'
    '<path d="M54 86 Q60 80 68 80 M118 86 Q124 80 132 80" fill="none" stroke="#FFFFFF" stroke-width="4" '
    'stroke-linecap="round"/>'))
ITEMS["pelo"] = ((28, 14, 144, 62), (
    "".join('<circle cx="%d" cy="%d" r="%d" fill="#FDD835" stroke="%s" stroke-width="3"/>' % (x, y, r, INK)
            for x, y, r in [(44, 58, 14), (156, 58, 14), (58, 42, 16), (142, 42, 16), (78, 32, 18),
                            (122, 32, 18), (100, 28, 19)]) +
    '<path d="M40 66 Q100 36 160 66 Q150 50 100 44 Q50 50 40 66 Z" fill="#FDD835"/>' +
    '<path d="M70 36 Q76 28 84 30 M112 28 Q120 24 126 30" fill="none" stroke="#FFF59D" stroke-width="4" '
    'stroke-linecap="round"/>'))
ITEMS["cresta"] = ((62, -18, 76, 66), (
    '<path d="M66 46 L72 4 L84 30 L92 -14 L102 24 L114 -10 L118 28 L132 2 L134 46 Q100 38 66 46 Z" '
    'fill="#FF5722" stroke="{i}" stroke-width="4" stroke-linejoin="round"/>'
    '<path d="M80 40 L84 22 M100 36 L100 16 M120 40 L118 22" stroke="#FFCCBC" stroke-width="4" '
    'stroke-linecap="round"/>'))

# bottom to top: the depth each item keeps
ORDER = ["vestido", "campera", "collar", "zapatos", "zapatillas", "boca", "bigote", "parpados",
         "anteojos", "pelo", "cresta"]
assert sorted(ORDER) == sorted(ITEMS)

# where each item waits, in stage units (the item's middle)
START = {"vestido": (120, 420), "campera": (120, 260), "collar": (855, 135), "pelo": (855, 240),
         "zapatos": (855, 350), "zapatillas": (855, 450), "parpados": (230, 110), "anteojos": (350, 110),
         "cresta": (460, 110), "bigote": (565, 110), "boca": (660, 110)}

OWLS = [("buhoa", 345, 500, ("#8D6E63", "#D7CCC8", "#EFEBE9")),
        ("buhob", 615, 500, ("#7E57C2", "#D1C4E9", "#EDE7F6"))]

SCENE = svg(
    '<defs><linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#8ED1FC"/><stop offset="1" stop-color="#E3F6FF"/></linearGradient></defs>'
    '<rect width="960" height="540" fill="url(#cielo)"/>'
    '<path d="M0 420 Q200 360 420 400 T960 380 L960 540 L0 540 Z" fill="#7BC96F"/>'
    '<path d="M0 470 Q260 430 520 462 T960 450 L960 540 L0 540 Z" fill="#4CAF50"/>'
    # the wardrobe mats the things wait on
    '<rect x="32" y="170" width="176" height="340" rx="24" fill="#FFFFFF" fill-opacity="0.55" '
    'stroke="#FFFFFF" stroke-width="3"/>'
    '<rect x="762" y="70" width="186" height="440" rx="24" fill="#FFFFFF" fill-opacity="0.55" '
    'stroke="#FFFFFF" stroke-width="3"/>'
    '<rect x="150" y="56" width="560" height="110" rx="24" fill="#FFFFFF" fill-opacity="0.55" '
    'stroke="#FFFFFF" stroke-width="3"/>',
    0, 0, 960, 540)


def write(name, text):
    with open(os.path.join(ART, name), "w") as f:
        f.write(text)


symbols = {}
write("prado.svg", SCENE)
for name, x, y, (m, b, f) in OWLS:
    write(name + ".svg", owl(m, b, f))
    write(name + "_parpados.svg", blink(m, f))
    symbols["Buho_" + name] = {
        "frames": 120, "children": [
            {"shape": "ellipse", "box": [-80, -12, 160, 24], "fill": "#000000", "fillAlpha": 0.2},
            {"art": name + ".svg", "box": [-100 * U, -240 * U, 200 * U, 240 * U],
             "tracks": {"scaleY": [[1, 1], [60, 1.03, "inOut"], [120, 1, "inOut"]]}},
            {"art": name + "_parpados.svg", "box": [-100 * U, -240 * U, 200 * U, 240 * U],
             "from": 100 if name == "buhoa" else 50, "to": 104 if name == "buhoa" else 54}]}

children = [{"name": "fondo", "art": "prado.svg", "box": [0, 0, 960, 540]},
            {"art": "noto:sun", "box": [-40, -40, 80, 80], "x": 905, "y": 36},
            {"art": "noto:blossom", "box": [-20, -20, 40, 40], "x": 240, "y": 520},
            {"art": "noto:tulip", "box": [-22, -22, 44, 44], "x": 740, "y": 518},
            {"art": "noto:herb", "box": [-22, -22, 44, 44], "x": 480, "y": 522}]
for name, x, y, _ in OWLS:
    children.append({"name": name, "symbol": "Buho_" + name, "x": x, "y": y, "mouse": False})
for name in ORDER:
    (bx, by, bw, bh), body = ITEMS[name]
    write(name + ".svg", svg(body.replace("{i}", INK), bx, by, bw, bh))
    # registration in the middle of the picture
    # a clear layer over the whole picture: a finger between the lenses still picks it up
    box = [-bw / 2 * U, -bh / 2 * U, bw * U, bh * U]
    symbols["Cosa_" + name] = {"mouseChildren": False, "children": [
        {"name": "toque", "shape": "rect", "box": box, "fillAlpha": 0},
        {"art": name + ".svg", "box": box}]}
    sx, sy = START[name]
    children.append({"name": name, "symbol": "Cosa_" + name, "x": sx, "y": sy})
children += [{"name": "volver", "symbol": "Volver", "x": 17, "y": 14},
             {"name": "instrucciones", "symbol": "Instrucciones"}]
symbols["Tooneame"] = {"frames": 1, "children": children}

# where an item sits on an owl placed at (x, y): its middle in owl units
fit = {name: (ITEMS[name][0][0] + ITEMS[name][0][2] / 2, ITEMS[name][0][1] + ITEMS[name][0][3] / 2)
       for name in ORDER}
out = {"_why": "written by tools/make_art.py", "_fit": fit, "symbols": symbols}
with open(os.path.join(ART, "tooneame.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
