"""Draws the eight colouring pages and writes art/<animal>.svg.

Run: /usr/bin/python3 tools/pages.py [preview-dir]
"""
import math
import os
import json
import sys

from pagekit import *  # noqa: F401,F403

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")


def hoof(x, y, w, h=26):
    return rounded(poly((x - w / 2 + 3, y - h), (x + w / 2 - 3, y - h), (x + w / 2 + 3, y), (x - w / 2 - 3, y)), 4)


def caballo():
    p = Page("caballo")
    tail = blob((468, 178), (510, 185), (540, 240), (548, 320), (565, 400), (540, 430), (522, 395), (500, 330), (488, 260), (455, 215))
    tail_i = p.piece("cola", tail)
    p.detail(tail_i, curve((495, 200), (515, 260), (520, 330), (540, 410)))
    p.detail(tail_i, curve((480, 215), (495, 280), (505, 350)))
    far = [unary_union([limb(255, 290, 245, 400, 46, 30), limb(245, 400, 242, 470, 30, 26)]),
           unary_union([limb(430, 280, 455, 370, 62, 34), limb(455, 370, 448, 470, 34, 26)])]
    near = [unary_union([limb(215, 290, 208, 400, 50, 32), limb(208, 400, 205, 478, 32, 28)]),
            unary_union([limb(395, 285, 418, 378, 66, 36), limb(418, 378, 410, 478, 36, 28)])]
    for leg in far:
        p.piece("pata", leg)
    body = unary_union([
        blob((180, 250), (215, 195), (300, 182), (400, 185), (470, 205), (492, 262), (472, 322), (400, 340), (300, 336), (215, 328), (180, 295)),
        blob((168, 262), (148, 200), (150, 140), (178, 92), (220, 98), (242, 160), (262, 215), (235, 268)),
    ])
    body_i = p.piece("cuerpo", body)
    p.detail(body_i, curve((250, 305), (300, 320), (360, 316)))
    p.detail(body_i, curve((425, 218), (450, 255), (445, 295)))
    for leg in near:
        p.piece("pata", leg)
    for x, y in ((242, 492), (448, 492), (205, 500), (410, 500)):
        p.piece("casco", hoof(x, y, 36, 30))
    mane = blob((160, 72), (196, 58), (214, 80), (232, 120), (248, 160), (272, 205), (250, 214), (238, 195), (228, 200), (214, 170), (202, 168), (192, 130), (180, 120))
    mane_i = p.piece("crin", mane)
    p.detail(mane_i, curve((200, 85), (215, 125), (235, 170)))
    ear_far = blob((168, 64), (184, 22), (198, 68))
    p.piece("oreja", ear_far)
    head = blob((148, 66), (188, 74), (202, 118), (158, 168), (100, 208), (62, 204), (52, 174), (92, 124))
    head_i = p.piece("cabeza", head)
    muzzle = head.intersection(circ(68, 190, 44))
    muzzle_i = p.piece("hocico", muzzle)
    ear = blob((150, 66), (148, 18), (176, 62))
    p.piece("oreja", ear)
    forelock = blob((136, 70), (160, 58), (180, 78), (166, 96), (150, 112), (134, 104))
    p.piece("flequillo", forelock)
    p.dot(head_i, ell(132, 122, 8, 10, 20))
    p.dot(muzzle_i, ell(68, 180, 5, 8, -30))
    p.detail(muzzle_i, curve((56, 206), (72, 210), (90, 202)))
    return p


def cerdo():
    p = Page("cerdo")
    pts = [(500, 252), (512, 250)]
    for k in range(40):
        t = k / 39
        a = math.radians(200 - 480 * t)
        r = 34 - 18 * t
        pts.append((548 + r * math.cos(a), 226 + r * math.sin(a)))
    spiral = line(*pts)
    p.piece("cola", thick(spiral, 6))
    for x in (225, 425):
        p.piece("pata", limb(x, 330, x + 4, 455, 56, 48))
    body = ell(330, 268, 188, 128)
    body_i = p.piece("cuerpo", body)
    p.piece("mancha", blob((370, 185), (420, 175), (445, 205), (420, 238), (375, 230)))
    p.piece("mancha", blob((290, 330), (330, 318), (352, 340), (330, 365), (292, 360)))
    for x in (195, 395):
        p.piece("pata", limb(x, 350, x - 2, 470, 60, 52))
    for x, y in ((229, 478), (429, 478), (193, 494), (393, 494)):
        i = p.piece("pezuna", rounded(poly((x - 27, y - 28), (x + 27, y - 28), (x + 29, y), (x - 29, y)), 6))
        p.detail(i, line((x + 12, y - 12), (x + 12, y + 4)))
    i = p.piece("oreja", rounded(poly((188, 172), (236, 66), (274, 166)), 14))
    p.detail(i, curve((214, 150), (234, 104), (250, 150)))
    head = circ(165, 232, 94)
    head_i = p.piece("cabeza", head)
    snout = ell(78, 258, 36, 46, 10)
    snout_i = p.piece("hocico", snout)
    i = p.piece("oreja", rounded(poly((104, 178), (78, 70), (184, 136)), 14))
    p.detail(i, curve((108, 150), (98, 104), (150, 134)))
    p.dot(head_i, ell(132, 210, 8, 11))
    p.dot(snout_i, ell(70, 248, 5, 10, 10))
    p.dot(snout_i, ell(90, 262, 5, 10, 10))
    p.detail(head_i, curve((110, 300), (130, 312), (152, 308)))
    p.detail(body_i, curve((470, 300), (490, 270), (488, 240)))
    return p


def gallo():
    p = Page("gallo")
    feathers = [
        ("cola", curve((400, 300), (435, 195), (490, 118), (540, 100), (556, 135)), 20),
        ("plumas", curve((410, 320), (465, 245), (525, 210), (560, 236)), 18),
        ("cola", curve((405, 340), (475, 305), (535, 305), (560, 342)), 18),
        ("plumas", curve((400, 365), (465, 372), (515, 398), (532, 432)), 16),
        ("cola", curve((395, 300), (418, 205), (446, 146), (484, 116)), 16),
    ]
    for name, c, w in feathers:
        i = p.piece(name, thick(c, w))
    for x in (280, 340):
        leg = unary_union([limb(x, 400, x - 5, 480, 22, 16), thick(line((x - 5, 482), (x - 38, 494)), 7),
                           thick(line((x - 5, 482), (x - 12, 500)), 7), thick(line((x - 5, 482), (x + 22, 494)), 7)])
        p.piece("pata", leg)
    body = blob((215, 270), (260, 225), (340, 215), (420, 250), (450, 320), (420, 390), (340, 425), (260, 410), (215, 350))
    body_i = p.piece("cuerpo", body)
    wing = blob((280, 290), (350, 270), (415, 300), (420, 345), (395, 372), (370, 360), (350, 378), (322, 362), (295, 372), (282, 340))
    wing_i = p.piece("ala", wing)
    p.detail(wing_i, curve((310, 310), (360, 300), (400, 320)))
    hackle = blob((165, 150), (230, 140), (262, 210), (290, 262), (268, 290), (250, 275), (232, 300), (215, 278), (195, 298), (182, 260), (168, 215))
    p.piece("cuello", hackle)
    comb = unary_union([circ(172, 100, 18), circ(198, 86, 21), circ(226, 94, 19), circ(245, 112, 15)]).difference(circ(205, 160, 44))
    p.piece("cresta", comb)
    head = circ(205, 150, 48)
    head_i = p.piece("cabeza", head)
    p.piece("barbilla", blob((162, 172), (176, 176), (184, 205), (170, 232), (152, 222), (152, 192)))
    beak = rounded(poly((165, 132), (112, 152), (166, 170)), 3)
    p.piece("pico", beak)
    p.dot(head_i, circ(192, 138, 8))
    return p


def hipopotamo():
    p = Page("hipopotamo")
    p.piece("cola", blob((510, 230), (548, 250), (560, 290), (540, 295), (512, 262)))
    legs = [limb(x, 320, x, 455, 72, 66) for x in (245, 445)]
    for leg in legs:
        p.piece("pata", leg)
    body = blob((170, 220), (240, 160), (360, 148), (470, 165), (530, 230), (525, 320), (470, 372), (360, 390), (240, 380), (180, 330))
    body_i = p.piece("cuerpo", body)
    belly = body.intersection(ell(350, 395, 170, 60))
    p.piece("barriga", belly)
    near = [limb(x, 340, x - 2, 470, 78, 72) for x in (210, 410)]
    for leg in near:
        p.piece("pata", leg)
    legs += near
    for leg in legs:
        y1 = leg.bounds[3]
        i = p.piece("pie", below(leg, y1 - 30))
        x = (leg.bounds[0] + leg.bounds[2]) / 2
        for dx in (-16, 16):
            p.detail(i, line((x + dx, y1 - 14), (x + dx, y1 + 2)))
    p.piece("oreja", ell(214, 118, 14, 22, 20))
    head = blob((90, 175), (150, 128), (220, 135), (262, 190), (258, 260), (215, 300), (150, 318), (80, 325), (42, 300), (40, 245), (58, 200))
    head_i = p.piece("cabeza", head)
    snout = head.intersection(ell(80, 270, 82, 70))
    snout_i = p.piece("hocico", snout)
    p.piece("ojo", circ(168, 142, 22))
    p.piece("oreja", ell(232, 132, 13, 20, 30))
    for x in (78, 128):
        p.piece("diente", rounded(poly((x - 10, 312), (x + 10, 312), (x + 8, 340), (x - 8, 340)), 4))
    p.dot(p.pieces.index(next(q for q in p.pieces if q[1] == "ojo")), circ(157, 150, 7))
    p.dot(snout_i, ell(62, 232, 7, 11, -20))
    p.dot(snout_i, ell(100, 226, 7, 11, 20))
    p.detail(snout_i, curve((45, 292), (100, 305), (160, 298)))
    p.detail(body_i, curve((480, 200), (505, 250), (498, 300)))
    return p


def leon():
    p = Page("leon")
    tail = thick(curve((500, 250), (540, 220), (555, 160), (545, 120)), 9)
    p.piece("cola", tail)
    p.piece("borla", blob((545, 70), (575, 95), (570, 130), (545, 140), (522, 118), (528, 85)))
    for x in (260, 450):
        p.piece("pata", limb(x, 300, x + 3, 455, 52, 42))
    body = blob((230, 220), (300, 195), (420, 195), (500, 215), (525, 270), (500, 330), (420, 350), (300, 348), (230, 320))
    body_i = p.piece("cuerpo", body)
    for x in (235, 420):
        p.piece("pata", limb(x, 310, x - 3, 470, 56, 46))
    for x, y in ((263, 478), (453, 478), (232, 494), (417, 494)):
        i = p.piece("pie", ell(x - 6, y - 12, 34, 18))
        p.detail(i, line((x - 26, y - 14), (x - 26, y - 2)))
        p.detail(i, line((x + 12, y - 14), (x + 12, y - 2)))
    star = []
    for k in range(28):
        a = math.pi * 2 * k / 28
        r = 150 if k % 2 == 0 else 118
        star.append((185 + r * math.cos(a), 210 + r * 0.95 * math.sin(a)))
    mane = blob(*star)
    mane_i = p.piece("melena", mane)
    for k in range(0, 28, 4):
        a = math.pi * 2 * k / 28
        p.detail(mane_i, line((185 + 92 * math.cos(a), 210 + 88 * math.sin(a)), (185 + 128 * math.cos(a), 210 + 122 * math.sin(a))))
    p.piece("oreja", circ(128, 140, 24))
    p.piece("oreja", circ(242, 140, 24))
    face = blob((120, 170), (185, 128), (250, 170), (255, 240), (225, 292), (185, 305), (145, 292), (115, 240))
    face_i = p.piece("cara", face)
    muzzle = unary_union([circ(165, 262, 30), circ(205, 262, 30)])
    muzzle_i = p.piece("hocico", muzzle)
    nose = rounded(poly((164, 226), (206, 226), (185, 252)), 5)
    p.piece("nariz", nose)
    p.dot(face_i, ell(155, 200, 8, 11))
    p.dot(face_i, ell(215, 200, 8, 11))
    p.detail(muzzle_i, line((185, 252), (185, 256)))
    p.detail(muzzle_i, curve((160, 280), (185, 272), (210, 280)))
    return p


def oveja():
    p = Page("oveja")
    for x in (255, 430):
        p.piece("pata", limb(x, 330, x, 455, 34, 28))
    cloud = [ell(350, 265, 165, 108)]
    for k in range(16):
        a = math.pi * 2 * k / 16
        cloud.append(circ(350 + 160 * math.cos(a), 265 + 104 * math.sin(a), 38))
    p.piece("cola", unary_union([circ(525, 230, 26), circ(540, 258, 22)]))
    wool = unary_union(cloud)
    wool_i = p.piece("lana", wool)
    for cx, cy in ((300, 240), (400, 300), (430, 210), (330, 320)):
        p.detail(wool_i, curve((cx - 18, cy + 6), (cx - 6, cy - 10), (cx + 10, cy - 8), (cx + 16, cy + 6)))
    for x in (230, 405):
        p.piece("pata", limb(x, 360, x, 470, 36, 30))
    for x, y in ((255, 476), (430, 476), (230, 494), (405, 494)):
        i = p.piece("pezuna", rounded(poly((x - 19, y - 24), (x + 19, y - 24), (x + 21, y), (x - 21, y)), 5))
        p.detail(i, line((x + 8, y - 10), (x + 8, y + 2)))
    p.piece("oreja", ell(205, 168, 32, 14, 20))
    head = blob((120, 160), (170, 140), (215, 170), (205, 240), (160, 310), (120, 322), (92, 300), (92, 230))
    head_i = p.piece("cabeza", head)
    muzzle = head.intersection(ell(122, 300, 46, 40))
    muzzle_i = p.piece("hocico", muzzle)
    p.piece("oreja", ell(82, 182, 34, 14, -25))
    p.piece("flequillo", unary_union([circ(128, 150, 24), circ(158, 138, 26), circ(188, 152, 22)]))
    p.dot(head_i, ell(128, 214, 7, 10))
    p.dot(head_i, ell(178, 210, 7, 10))
    p.dot(muzzle_i, ell(118, 290, 6, 5))
    p.dot(muzzle_i, ell(142, 290, 6, 5))
    p.detail(muzzle_i, curve((112, 306), (128, 314), (146, 306)))
    return p


def pavo():
    p = Page("pavo")
    cx, cy = 372, 300
    n = 7
    for k in range(n):
        a = math.radians(-158 + k * (148 / (n - 1)))
        dx, dy = math.cos(a), math.sin(a)
        g = ell(cx + dx * 118, cy + dy * 118, 96, 38, math.degrees(a))
        i = p.piece("pluma" if k % 2 == 0 else "pluma2", g)
        p.detail(i, line((cx + dx * 132, cy + dy * 132), (cx + dx * 190, cy + dy * 190)))
    for x in (300, 370):
        leg = unary_union([limb(x, 420, x - 4, 482, 18, 14), thick(line((x - 4, 484), (x - 36, 496)), 6),
                           thick(line((x - 4, 484), (x - 10, 502)), 6), thick(line((x - 4, 484), (x + 22, 496)), 6)])
        p.piece("pata", leg)
    body = blob((240, 300), (300, 230), (390, 230), (450, 290), (445, 380), (380, 440), (300, 440), (245, 390))
    body_i = p.piece("cuerpo", body)
    wing = blob((300, 300), (370, 285), (430, 320), (440, 380), (400, 410), (370, 395), (345, 410), (315, 390), (295, 350))
    wing_i = p.piece("ala", wing)
    p.detail(wing_i, curve((320, 330), (370, 320), (420, 345)))
    p.detail(wing_i, curve((330, 365), (375, 355), (415, 378)))
    neck = unary_union([thick(curve((265, 310), (225, 240), (205, 180), (200, 140)), 26), circ(200, 128, 34)])
    head_i = p.piece("cabeza", neck)
    p.piece("barbilla", blob((196, 170), (214, 175), (226, 210), (214, 250), (196, 240), (188, 205)))
    p.piece("pico", rounded(poly((174, 112), (130, 130), (174, 146)), 3))
    p.piece("moco", blob((172, 104), (184, 110), (180, 142), (168, 170), (158, 166), (166, 136)))
    p.dot(head_i, circ(198, 118, 7))
    return p


def perro():
    p = Page("perro")
    p.piece("cola", thick(curve((470, 250), (510, 215), (535, 165), (550, 130)), 13))
    for x in (260, 440):
        p.piece("pata", limb(x, 310, x + 2, 455, 44, 36))
    body = blob((215, 240), (290, 215), (400, 212), (480, 230), (505, 285), (480, 345), (400, 360), (290, 358), (220, 330))
    body_i = p.piece("cuerpo", body)
    p.piece("mancha", blob((350, 222), (420, 220), (440, 260), (410, 292), (360, 285), (340, 255)))
    for x in (235, 415):
        p.piece("pata", limb(x, 320, x - 2, 470, 46, 38))
    for x, y in ((262, 478), (442, 478), (233, 494), (413, 494)):
        i = p.piece("pie", ell(x - 6, y - 12, 28, 16))
        p.detail(i, line((x - 14, y - 18), (x - 14, y - 4)))
    neck = blob((195, 205), (240, 195), (278, 250), (262, 305), (212, 292))
    p.piece("cuerpo", neck)
    band = thick(line((182, 290), (292, 212)), 11)
    p.piece("collar", band.intersection(neck.buffer(2)))
    p.piece("chapa", circ(218, 296, 13))
    p.piece("oreja", blob((212, 118), (248, 122), (262, 185), (244, 212), (224, 190)))
    head = circ(172, 172, 70)
    head_i = p.piece("cabeza", head)
    patch_i = p.piece("mancha", ell(164, 162, 24, 28, -10))
    p.piece("lengua", blob((98, 228), (124, 228), (126, 262), (112, 276), (97, 262)))
    muzzle = ell(112, 205, 54, 36, -5)
    muzzle_i = p.piece("hocico", muzzle)
    p.piece("nariz", ell(64, 190, 18, 14))
    p.piece("oreja", blob((190, 112), (224, 108), (240, 160), (236, 228), (214, 248), (200, 220), (194, 160)))
    p.dot(patch_i, ell(156, 152, 8, 11))
    p.detail(muzzle_i, curve((64, 214), (95, 232), (138, 222)))
    p.detail(muzzle_i, line((100, 205), (100, 228)))
    return p


PAGES = [caballo, cerdo, gallo, hipopotamo, leon, oveja, pavo, perro]


TITLES = {"caballo": "Caballo", "cerdo": "Cerdo", "gallo": "Gallo", "hipopotamo": "Hipopotamo",
          "leon": "Leon", "oveja": "Oveja", "pavo": "Pavo", "perro": "Perro"}
ICONS = {"caballo": "noto:horse", "cerdo": "noto:pig", "gallo": "noto:rooster",
         "hipopotamo": "noto:hippopotamus", "leon": "noto:lion", "oveja": "noto:ewe",
         "pavo": "noto:turkey", "perro": "noto:dog"}
CARD = {"caballo": "#FF9800", "cerdo": "#F06292", "gallo": "#E53935", "hipopotamo": "#8E24AA",
        "leon": "#FDD835", "oveja": "#43A047", "pavo": "#8D6E63", "perro": "#1E88E5"}


def button(fill, icon_asset):
    return {"frames": 1, "stops": [1], "mouseChildren": False, "children": [
        {"shape": "rect", "box": [2, 4, 60, 60], "radius": 16, "fill": "#000000", "fillAlpha": 0.2},
        {"shape": "rect", "box": [0, 0, 60, 60], "radius": 16, "fill": fill, "stroke": "#FFFFFF", "strokeWidth": 3},
        {"art": icon_asset, "box": [7, 7, 46, 46]},
    ]}


def package(pages):
    symbols = {}
    for page in pages:
        title = TITLES[page.name]
        children = [{"name": "papel", "shape": "rect", "box": [0, 0, W, H], "fill": "#FFFFFF"}]
        for pid, name, _ in page.pieces:
            sym = f"{title}_{pid}"
            symbols[sym] = {"children": [{"art": f"{page.name}.svg#{pid}"}]}
            children.append({"name": name, "symbol": sym})
        symbols[f"{title}_contorno"] = {"children": [{"art": f"{page.name}.svg#contorno"}]}
        children.append({"name": "contorno", "symbol": f"{title}_contorno"})
        symbols[title] = {"_why": "pieces bottom to top, the outline last", "children": children}

    symbols["Deshacer"] = button("#1E88E5", "botones.svg#deshacer")
    symbols["Borrar"] = button("#E53935", "botones.svg#borrar")

    symbols["Fondo"] = {"mouseChildren": False, "children": [
        {"shape": "rect", "box": [0, 0, 960, 540], "fill": "#8ED1FC", "fill2": "#E3F6FF", "angle": 90},
        {"shape": "rect", "box": [116, 6, W, H], "fill": "#000000", "fillAlpha": 0.18},
        {"shape": "rect", "box": [110, 0, W, H], "fill": "#FFFFFF"},
        {"shape": "rect", "box": [724, 12, 214, 520], "radius": 18, "fill": "#546E7A", "fillAlpha": 0.3,
         "stroke": "#FFFFFF", "strokeWidth": 3},
    ]}
    symbols["Pintor"] = {"frames": 1, "stops": [1], "children": [{"name": "fondo", "symbol": "Fondo"}]}

    menu = [
        {"name": "cielo", "shape": "rect", "box": [0, 0, 960, 540], "fill": "#8ED1FC", "fill2": "#E3F6FF", "angle": 90},
        {"name": "pasto", "shape": "rect", "box": [0, 440, 960, 100], "fill": "#7BC96F", "fill2": "#4CAF50", "angle": 90},
        {"art": "noto:artist-palette", "box": [400, 6, 90, 90], "mouse": False},
        {"art": "noto:paintbrush", "box": [478, 18, 70, 70], "mouse": False},
        {"art": "noto:crayon", "box": [345, 24, 60, 60], "mouse": False},
    ]
    size, gap = 186, 30
    x0 = (960 - (4 * size + 3 * gap)) / 2
    for i, name in enumerate(TITLES):
        r, c = divmod(i, 4)
        sym = f"Boton_{name}"
        symbols[sym] = {"frames": 1, "stops": [1], "mouseChildren": False, "children": [
            {"shape": "rect", "box": [4, 7, size, size], "radius": 22, "fill": "#000000", "fillAlpha": 0.2},
            {"shape": "rect", "box": [0, 0, size, size], "radius": 22, "fill": "#FFFFFF",
             "stroke": CARD[name], "strokeWidth": 6},
            {"shape": "ellipse", "box": [28, 132, size - 56, 26], "fill": "#000000", "fillAlpha": 0.12},
            {"art": ICONS[name], "box": [18, 12, size - 36, size - 36]},
        ]}
        menu.append({"name": name, "symbol": sym, "x": x0 + c * (size + gap), "y": 108 + r * (size + 28)})
    menu.append({"name": "back", "symbol": "Volver", "x": 17, "y": 14})
    symbols["menuAnimales"] = {"frames": 1, "stops": [1], "children": menu}
    return {"_why": "written by tools/pages.py", "symbols": symbols}


def main():
    prev = sys.argv[1] if len(sys.argv) > 1 else None
    palette = ["#E53935", "#FDD835", "#43A047", "#1E88E5", "#8E24AA", "#FF9800", "#8D6E63", "#F48FB1", "#4FC3F7", "#AED581"]
    pages = []
    for make in PAGES:
        page = make()
        pages.append(page)
        with open(os.path.join(ART, page.name + ".svg"), "w") as f:
            f.write(page.svg())
        if prev:
            names = []
            for _, n, _ in page.pieces:
                if n not in names:
                    names.append(n)
            cols = {n: palette[i % len(palette)] for i, n in enumerate(names)}
            with open(os.path.join(prev, page.name + "_c.svg"), "w") as f:
                f.write(page.preview(cols))
        print(page.name, len(page.pieces), "pieces")

    with open(os.path.join(ART, "pintor.art.json"), "w") as f:
        json.dump(package(pages), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
