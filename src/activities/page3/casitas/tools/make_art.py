"""Writes the houses package (../art/casitas.art.json) and its SVG files.

Seven scenes, three houses each. A house is drawn in its own units around
the doorway at (0, 0), sized for an animal 130 units across; the scene
places it at the animal's snap point at the animal's snap scale, so the
animal shrinks into the doorway. The background of a scene puts a mound of
ground under every house. Run `python3 make_art.py` after a change.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(os.path.dirname(HERE), "art")

# Snap points (x, y, scale) of animal1..3, scene by scene: the game's table.
SNAP = [
    [(772, 132, 0.55), (147, 184, 0.67), (480, 100, 0.57)],
    [(400, 174, 0.78), (206, 210, 0.47), (815, 180, 0.29)],
    [(770, 90, 0.37), (218, 195, 0.54), (480, 125, 0.55)],
    [(784, 125, 0.85), (480, 150, 0.78), (140, 180, 0.75)],
    [(462, 100, 0.73), (187, 210, 0.9), (775, 180, 0.7)],
    [(447, 150, 0.9), (768, 135, 0.9), (192, 200, 0.9)],
    [(436, 155, 0.66), (772, 118, 0.75), (190, 210, 0.53)],
]
SLOTS = [(180, 430), (480, 430), (775, 430)]

# (animal icon, house) per scene and animal number.
SCENES = [
    [("dog", "caseta"), ("rabbit", "conejera"), ("bird", "nido")],
    [("horse", "establo"), ("baby-chick", "gallinero"), ("honeybee", "colmena")],
    [("owl", "hueco"), ("frog", "charca"), ("duck", "casapato")],
    [("cat", "cesta"), ("tropical-fish", "pecera"), ("hamster", "jaulita")],
    [("penguin", "iglu"), ("polar-bear", "cuevahielo"), ("seal", "temano")],
    [("cow", "granero"), ("pig", "pocilga"), ("ewe", "redil")],
    [("bear", "cueva"), ("chipmunk", "arbol"), ("mouse", "tronco")],
]
THEMES = ["jardin", "granja", "estanque", "casa", "nieve", "corral", "bosque"]

OUT = "#3E2723"  # outline of wood and earth


def r2(v):
    return round(v, 2)


# ---------------------------------------------------------------- houses
# Each returns (svg body, (x0, y0, w, h) viewBox, bottom y where it stands).

def p(d, fill, stroke=OUT, sw=6, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def rect(x, y, w, h, fill, stroke=OUT, sw=6, rx=0, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>')


def ell(cx, cy, rx, ry, fill, stroke="none", sw=0, extra=""):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{sw}" {extra}/>')


def line(x1, y1, x2, y2, stroke, sw=4, extra=""):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linecap="round" {extra}/>')


def arch(x0, x1, ybot, ytop, fill, stroke=OUT, sw=6):
    r = (x1 - x0) / 2
    return p(f"M{x0} {ybot} L{x0} {ytop + r} A{r} {r} 0 0 1 {x1} {ytop + r} L{x1} {ybot} Z",
             fill, stroke, sw)


def shadow(cx, cy, rx):
    return ell(cx, cy, rx, rx * 0.09, "#000000", extra='opacity="0.16"')


def planks(x0, x1, y0, y1, step, color, vertical=False):
    out = []
    if vertical:
        x = x0 + step
        while x < x1 - 4:
            out.append(line(x, y0 + 6, x, y1 - 6, color, 3))
            x += step
    else:
        y = y0 + step
        while y < y1 - 4:
            out.append(line(x0 + 6, y, x1 - 6, y, color, 3))
            y += step
    return "".join(out)


def caseta():
    b = [shadow(0, 96, 165),
         rect(-140, -70, 280, 162, "#EF5350", "#B71C1C", rx=6),
         planks(-140, 140, -70, 92, 32, "#E53935"),
         p("M-172 -52 L0 -206 L172 -52 Z", "#6D4C41"),
         p("M-140 -62 L0 -186 L140 -62 Z", "#8D6E63", "#6D4C41", 4),
         arch(-80, 80, 92, -88, "#3E2723", "#B71C1C"),
         ell(0, 84, 72, 8, "#5D4037"),
         # a bone over the door
         p("M-38 -124 L38 -124 A14 14 0 1 1 44 -104 A14 14 0 1 1 38 -84 L-38 -84 "
           "A14 14 0 1 1 -44 -104 A14 14 0 1 1 -38 -124 Z", "#FFFFFF", "#8D6E63", 4)]
    return "".join(b), (-180, -215, 360, 325), 96


def conejera():
    b = [shadow(0, 128, 160),
         rect(-138, 60, 22, 68, "#6D4C41", rx=4), rect(116, 60, 22, 68, "#6D4C41", rx=4),
         rect(-152, -100, 304, 170, "#BCAAA4", "#5D4037", rx=8),
         planks(-152, 152, -100, 70, 34, "#A1887F", vertical=True),
         p("M-176 -88 L0 -196 L176 -88 Z", "#43A047", "#1B5E20"),
         line(-150, -96, 150, -96, "#2E7D32", 6),
         rect(-78, -80, 156, 142, "#4E342E", "#5D4037", rx=14),
         # mesh windows
         rect(-142, -70, 52, 70, "#D7CCC8", "#5D4037", 4, rx=4),
         rect(90, -70, 52, 70, "#D7CCC8", "#5D4037", 4, rx=4)]
    for x in (-129, -116, -103):
        b.append(line(x, -66, x, -4, "#8D6E63", 2))
    for x in (103, 116, 129):
        b.append(line(x, -66, x, -4, "#8D6E63", 2))
    for y in (-50, -32, -16):
        b.append(line(-140, y, -92, y, "#8D6E63", 2))
        b.append(line(92, y, 140, y, "#8D6E63", 2))
    b.append(ell(0, 62, 80, 10, "#FBC02D"))
    return "".join(b), (-185, -205, 370, 340), 128


def tree(trunk_w, top, bottom, crown_cy, crown_r, leaf="#66BB6A", leaf2="#43A047"):
    w = trunk_w / 2
    b = [shadow(0, bottom, crown_r * 0.8),
         ell(-crown_r * 0.55, crown_cy + crown_r * 0.15, crown_r * 0.6, crown_r * 0.55, leaf2),
         ell(crown_r * 0.55, crown_cy + crown_r * 0.1, crown_r * 0.62, crown_r * 0.55, leaf2),
         ell(0, crown_cy - crown_r * 0.2, crown_r * 0.75, crown_r * 0.62, leaf),
         ell(-crown_r * 0.25, crown_cy - crown_r * 0.45, crown_r * 0.3, crown_r * 0.18, "#A5D6A7",
             extra='opacity="0.55"'),
         p(f"M{-w * 1.5} {bottom} Q{-w} {bottom - 40} {-w} {bottom - 90} L{-w * 0.9} {top} "
           f"L{w * 0.9} {top} L{w} {bottom - 90} Q{w} {bottom - 40} {w * 1.5} {bottom} Z",
           "#8D6E63", "#5D4037")]
    return b


def nido():
    b = tree(70, -40, 335, -110, 200)
    b += [p("M-30 80 Q-120 60 -190 0", "none", "#6D4C41", 16),
          p("M30 80 Q130 70 190 20", "none", "#6D4C41", 14),
          ell(0, 56, 110, 42, "#A1887F", "#6D4C41", 6),
          ell(0, 28, 88, 18, "#5D4037")]
    for i in range(7):
        x = -90 + i * 30
        b.append(p(f"M{x - 20} {38 + (i % 2) * 14} Q{x} {70 + (i % 3) * 6} {x + 34} {44 + (i % 2) * 16}",
                   "none", "#6D4C41", 4))
    return "".join(b), (-245, -290, 490, 640), 335


def establo():
    b = [shadow(0, 96, 195),
         rect(-172, -96, 344, 192, "#A1887F", "#4E342E", rx=6),
         planks(-172, 172, -96, 96, 30, "#8D6E63", vertical=True),
         p("M-196 -84 L-120 -200 L120 -200 L196 -84 Z", "#C62828", "#7F0000"),
         line(-150, -118, 150, -118, "#E53935", 5), line(-130, -150, 130, -150, "#E53935", 5),
         line(-110, -180, 110, -180, "#E53935", 5),
         arch(-90, 90, 96, -100, "#3E2723", "#4E342E"),
         ell(0, 88, 84, 9, "#FBC02D"),
         # a hay bale
         rect(-166, 40, 66, 54, "#FDD835", "#F9A825", 4, rx=8),
         line(-160, 58, -106, 58, "#F9A825", 3), line(-160, 76, -106, 76, "#F9A825", 3),
         # horseshoe
         p("M-26 -128 A26 26 0 1 1 26 -128", "none", "#FFB300", 10, 'stroke-linecap="round"')]
    return "".join(b), (-205, -210, 410, 316), 96


def gallinero():
    b = [shadow(0, 118, 150),
         rect(-116, 60, 18, 58, "#6D4C41", rx=4), rect(98, 60, 18, 58, "#6D4C41", rx=4),
         p("M60 84 L170 118 L176 104 L66 70 Z", "#A1887F", "#5D4037", 4),
         rect(-132, -88, 264, 162, "#FFB74D", "#E65100", rx=8),
         planks(-132, 132, -88, 74, 27, "#FFA726"),
         p("M-158 -76 L0 -196 L158 -76 Z", "#6D4C41", "#3E2723"),
         ell(0, 0, 80, 80, "#4E342E", "#E65100", 6),
         ell(0, 66, 70, 9, "#FBC02D")]
    return "".join(b), (-170, -206, 352, 336), 118


def colmena():
    b = [shadow(0, 262, 120),
         rect(-16, 130, 32, 132, "#8D6E63", "#5D4037", rx=6),
         rect(-120, 120, 240, 22, "#A1887F", "#5D4037", rx=6)]
    bands = [(120, 96, 150), (80, 70, 142), (40, 40, 132), (0, 0, 118), (-40, -40, 100),
             (-80, -80, 76), (-120, -118, 46)]
    for y, _, w in bands:
        b.append(rect(-w, y - 40, 2 * w, 44, "#FFCA28", "#E65100", 5, rx=22))
    b += [ell(0, -150, 34, 22, "#FFCA28", "#E65100", 5),
          arch(-70, 70, 60, -70, "#4E342E", "#E65100"),
          p("M110 -20 Q118 10 110 26 Q102 10 110 -20 Z", "#FFA000", "#E65100", 3)]
    return "".join(b), (-165, -180, 330, 450), 262


def hueco():
    b = tree(230, -150, 610, -200, 250, "#81C784", "#4CAF50")
    b += [ell(0, 0, 88, 98, "#6D4C41"),
          ell(0, 6, 76, 86, "#3E2723"),
          p("M-115 260 Q-60 240 -40 300", "none", "#6D4C41", 5),
          p("M110 150 Q60 170 50 110", "none", "#6D4C41", 5),
          p("M-40 120 L20 124", "none", "#6D4C41", 10)]
    return "".join(b), (-300, -420, 600, 1050), 610


def charca():
    b = [ell(0, 42, 222, 80, "#0277BD"),
         ell(0, 36, 214, 72, "url(#agua)"),
         ell(-90, 20, 40, 10, "#E1F5FE", extra='opacity="0.55"'),
         p("M0 48 m-110 0 a110 40 0 1 0 220 0 a110 40 0 1 0 -220 0 Z", "#66BB6A", "#2E7D32", 5),
         p("M0 48 L100 38 L104 58 Z", "#4FC3F7", "none", 0),
         p("M-190 20 Q-200 -80 -196 -150", "none", "#558B2F", 6),
         p("M-176 26 Q-170 -60 -160 -120", "none", "#558B2F", 6),
         rect(-206, -186, 20, 48, "#6D4C41", "#4E342E", 3, rx=10),
         rect(-170, -156, 20, 44, "#6D4C41", "#4E342E", 3, rx=10),
         p("M186 24 Q200 -60 190 -110", "none", "#558B2F", 6),
         rect(180, -146, 20, 44, "#6D4C41", "#4E342E", 3, rx=10)]
    defs = ('<linearGradient id="agua" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#4FC3F7"/><stop offset="1" stop-color="#0288D1"/></linearGradient>')
    return "".join(b), (-232, -196, 464, 322), 122, defs


def casapato():
    b = [ell(0, 86, 205, 44, "#0277BD"), ell(0, 82, 198, 38, "#4FC3F7"),
         ell(-80, 76, 46, 8, "#E1F5FE", extra='opacity="0.6"'),
         rect(-132, 54, 264, 26, "#8D6E63", "#4E342E", 5, rx=6),
         rect(-104, -66, 208, 122, "#FFF176", "#F57F17", rx=6),
         p("M-130 -56 L0 -190 L130 -56 Z", "#1E88E5", "#0D47A1"),
         arch(-78, 78, 56, -82, "#3E2723", "#F57F17"),
         ell(0, 50, 70, 8, "#5D4037")]
    return "".join(b), (-210, -200, 420, 336), 130


def cesta():
    b = [shadow(0, 172, 160),
         rect(-150, 96, 300, 26, "#8D6E63", "#4E342E", 5, rx=8),
         rect(-130, 118, 22, 54, "#6D4C41", rx=4), rect(108, 118, 22, 54, "#6D4C41", rx=4),
         ell(0, 16, 150, 40, "#C62828", "#7F0000", 5),
         p("M-172 0 Q-170 100 0 100 Q170 100 172 0 Q90 40 0 40 Q-90 40 -172 0 Z",
           "#D7A86E", "#8D6E63"),
         ]
    for x in range(-140, 150, 28):
        b.append(line(x, 30 + abs(x) * 0.08, x * 0.9, 92 - abs(x) * 0.25, "#A1887F", 3))
    b += [p("M-160 40 Q0 80 160 40", "none", "#A1887F", 3),
          p("M-140 68 Q0 100 140 68", "none", "#A1887F", 3),
          ell(-60, 20, 28, 12, "#FFCDD2", extra='opacity="0.7"')]
    return "".join(b), (-182, -60, 364, 240), 172


def pecera():
    b = [shadow(0, 148, 150),
         rect(-150, 104, 300, 24, "#8D6E63", "#4E342E", 5, rx=8),
         rect(-126, 124, 20, 24, "#6D4C41", rx=4), rect(106, 124, 20, 24, "#6D4C41", rx=4),
         ell(0, 0, 132, 112, "#E1F5FE", "#81D4FA", 7, 'opacity="0.9"'),
         p("M-122 -30 Q0 -10 122 -30 A132 112 0 0 1 -122 -30 Z", "url(#agua2)"),
         p("M-86 88 Q0 110 86 88 Q40 70 0 72 Q-40 70 -86 88 Z", "#FFE0B2", "#FFB74D", 3),
         p("M-60 90 Q-76 40 -56 0 Q-46 40 -50 90 Z", "#43A047", "none", 0),
         p("M60 90 Q84 50 70 20 Q54 50 52 90 Z", "#66BB6A", "none", 0),
         ell(0, -104, 80, 12, "#B3E5FC", "#81D4FA", 5),
         ell(-70, -50, 16, 30, "#FFFFFF", extra='opacity="0.6"')]
    defs = ('<linearGradient id="agua2" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#4FC3F7"/><stop offset="1" stop-color="#0277BD"/></linearGradient>')
    return "".join(b), (-160, -125, 320, 280), 148, defs


def jaulita():
    b = [shadow(0, 112, 160),
         rect(-154, 70, 308, 42, "#1E88E5", "#0D47A1", 5, rx=10),
         ell(0, 74, 130, 10, "#FFE082"),
         p("M-140 72 L-140 -40 Q-140 -150 0 -150 Q140 -150 140 -40 L140 72", "none", "#90A4AE", 6)]
    for x in range(-112, 140, 28):
        if -80 < x < 80:
            continue
        top = -150 + (x / 140) ** 2 * 96
        b.append(line(x, 70, x, top + 4, "#90A4AE", 4))
    b += [p("M-80 72 L-80 -100 Q0 -150 80 -100 L80 72", "none", "#90A4AE", 4),
          rect(-86, -80, 172, 150, "#FFF8E1", "#90A4AE", 3, rx=12, extra='opacity="0.55"'),
          ell(0, -158, 22, 14, "#90A4AE", "#607D8B", 4),
          # the wheel behind the door
          ell(118, 16, 2, 2, "#607D8B")]
    return "".join(b), (-165, -180, 330, 300), 112


def iglu():
    b = [shadow(0, 96, 190),
         p("M-190 96 A190 205 0 0 1 190 96 Z", "#FFFFFF", "#90CAF9"),
         p("M-150 30 Q0 10 150 30", "none", "#BBDEFB", 4),
         p("M-130 -40 Q0 -58 130 -40", "none", "#BBDEFB", 4),
         line(-90, -40, -96, 30, "#BBDEFB", 4), line(10, -56, 8, 18, "#BBDEFB", 4),
         line(100, -40, 108, 30, "#BBDEFB", 4),
         arch(-98, 98, 96, -82, "#E3F2FD", "#90CAF9"),
         arch(-78, 78, 96, -72, "#37474F", "#90CAF9", 4),
         ell(-120, 0, 20, 34, "#FFFFFF", extra='opacity="0.7"')]
    return "".join(b), (-200, -118, 400, 224), 96


def cuevahielo():
    b = [shadow(0, 92, 200),
         p("M-200 92 L-170 -20 L-120 -110 L-40 -150 L40 -140 L120 -120 L170 -40 L205 92 Z",
           "#B3E5FC", "#4FC3F7"),
         p("M-120 -110 L-70 -60 L-40 -150 M40 -140 L70 -80 L120 -120", "none", "#81D4FA", 4),
         p("M-150 20 L-110 -30 L-100 40 Z", "#E1F5FE", "none", 0),
         arch(-92, 92, 92, -92, "#263238", "#4FC3F7"),
         ell(0, 86, 88, 9, "#ECEFF1")]
    return "".join(b), (-210, -160, 420, 262), 92


def temano():
    b = [ell(0, 96, 210, 40, "#0277BD"),
         p("M-190 60 L-150 30 L150 26 L196 64 L170 96 L-170 98 Z", "#FFFFFF", "#90CAF9"),
         p("M-170 96 L170 96 L160 112 L-160 114 Z", "#B3E5FC", "#90CAF9", 4),
         ell(0, 56, 96, 20, "#0288D1", "#4FC3F7", 5),
         ell(-30, 52, 26, 5, "#B3E5FC", extra='opacity="0.8"')]
    return "".join(b), (-215, 18, 430, 124), 108


def granero():
    b = [shadow(0, 94, 200),
         rect(-170, -90, 340, 184, "#E53935", "#8E0000", rx=4),
         planks(-170, 170, -90, 94, 28, "#D32F2F", vertical=True),
         p("M-194 -76 L-150 -166 L0 -220 L150 -166 L194 -76 Z", "#6D4C41", "#3E2723"),
         p("M-160 -84 L-126 -156 L0 -200 L126 -156 L160 -84 Z", "#C62828", "#8E0000", 4),
         rect(-36, -176, 72, 52, "#FFF3E0", "#FFFFFF", 5, rx=4),
         line(-36, -176, 36, -124, "#FFFFFF", 5), line(36, -176, -36, -124, "#FFFFFF", 5),
         arch(-90, 90, 94, -92, "#3E2723", "#FFFFFF", 7),
         ell(0, 86, 84, 9, "#FBC02D")]
    return "".join(b), (-205, -230, 410, 336), 94


def pocilga():
    b = [shadow(0, 100, 200),
         ell(10, 70, 170, 34, "#6D4C41"), ell(10, 66, 160, 28, "#8D6E63"),
         rect(-150, -60, 300, 130, "#FFCC80", "#E65100", rx=6),
         planks(-150, 150, -60, 70, 26, "#FFB74D", vertical=True),
         p("M-176 -50 L-160 -126 L160 -126 L176 -50 Z", "#A1887F", "#4E342E"),
         rect(-86, -74, 172, 140, "#4E342E", "#E65100", rx=12),
         ell(-10, 72, 96, 14, "#795548"),
         ell(60, 64, 18, 5, "#A1887F", extra='opacity="0.8"')]
    # the fence in front, left and right of the door
    for x in (-190, -165, 145, 170):
        b.append(rect(x, 30, 18, 70, "#FFFFFF", "#8D6E63", 3, rx=4))
    b += [rect(-196, 46, 72, 12, "#FFFFFF", "#8D6E63", 3, rx=4),
          rect(138, 46, 60, 12, "#FFFFFF", "#8D6E63", 3, rx=4)]
    return "".join(b), (-205, -136, 410, 244), 100


def redil():
    b = [shadow(0, 100, 200),
         rect(-120, -70, 240, 150, "#D7CCC8", "#5D4037", rx=6),
         planks(-120, 120, -70, 80, 30, "#BCAAA4", vertical=True),
         p("M-150 -60 L0 -170 L150 -60 Z", "#8D6E63", "#4E342E"),
         rect(-84, -78, 168, 150, "#4E342E", "#5D4037", rx=14),
         ell(0, 70, 86, 12, "#FBC02D")]
    for x in range(-196, 200, 34):
        if -110 < x < 110:
            continue
        b.append(rect(x, 20, 16, 80, "#FFFFFF", "#8D6E63", 3, rx=5))
    b += [rect(-200, 36, 86, 12, "#FFFFFF", "#8D6E63", 3, rx=4),
          rect(-200, 66, 86, 12, "#FFFFFF", "#8D6E63", 3, rx=4),
          rect(112, 36, 88, 12, "#FFFFFF", "#8D6E63", 3, rx=4),
          rect(112, 66, 88, 12, "#FFFFFF", "#8D6E63", 3, rx=4)]
    return "".join(b), (-210, -180, 420, 290), 100


def cueva():
    b = [shadow(0, 96, 210),
         p("M-210 96 Q-200 -40 -120 -110 Q-40 -170 40 -160 Q140 -150 190 -60 Q216 10 212 96 Z",
           "#90A4AE", "#546E7A"),
         p("M-150 -40 Q-120 -90 -70 -110", "none", "#B0BEC5", 8),
         p("M120 -100 Q150 -70 160 -30", "none", "#78909C", 6),
         arch(-96, 96, 96, -96, "#263238", "#546E7A"),
         ell(0, 88, 90, 9, "#5D4037"),
         p("M-200 96 Q-190 60 -160 56 Q-150 80 -120 96 Z", "#66BB6A", "#2E7D32", 4),
         p("M130 96 Q150 60 180 62 Q200 80 206 96 Z", "#66BB6A", "#2E7D32", 4)]
    return "".join(b), (-220, -175, 440, 282), 96


def arbol():
    b = tree(220, -140, 240, -120, 210, "#9CCC65", "#689F38")
    b += [ell(0, 0, 84, 92, "#6D4C41"), ell(0, 6, 72, 80, "#3E2723"),
          p("M-100 150 Q-50 140 -30 190", "none", "#6D4C41", 5),
          p("M-170 -120 Q-150 -140 -120 -130", "none", "#558B2F", 5)]
    return "".join(b), (-255, -300, 510, 560), 240


def tronco():
    b = [shadow(0, 92, 210),
         rect(-200, -70, 300, 160, "#8D6E63", "#4E342E", rx=70),
         p("M-180 -40 Q-100 -50 -20 -36 M-170 40 Q-90 30 -10 46", "none", "#6D4C41", 5),
         ell(100, 10, 80, 80, "#D7A86E", "#4E342E", 6),
         ell(100, 10, 58, 58, "#BCAAA4", "#A1887F", 4),
         ell(100, 10, 30, 30, "none", "#A1887F", 4),
         ell(0, 10, 82, 82, "#3E2723", "#6D4C41", 6),
         ell(0, 84, 74, 8, "#5D4037")]
    return "".join(b), (-210, -84, 400, 184), 92


HOUSES = {f.__name__: f for f in [caseta, conejera, nido, establo, gallinero, colmena, hueco, charca,
                                    casapato, cesta, pecera, jaulita, iglu, cuevahielo, temano, granero,
                                    pocilga, redil, cueva, arbol, tronco]}

# Little noto things that make a house unmistakable, in house units.
DECOR = {
    "caseta": [("noto:bone", 130, 62, 56)],
    "conejera": [("noto:carrot", -150, 98, 58), ("noto:carrot", 160, 100, 52)],
    "nido": [("noto:egg", -54, 22, 34), ("noto:egg", 48, 24, 30)],
    "establo": [("noto:sheaf-of-rice", 150, 50, 70)],
    "gallinero": [("noto:egg", 150, 96, 44), ("noto:sheaf-of-rice", -160, 80, 60)],
    "colmena": [("noto:honey-pot", 120, 90, 80), ("noto:blossom", -130, 230, 60)],
    "hueco": [("noto:fallen-leaf", -150, 560, 90), ("noto:mushroom", 160, 560, 100)],
    "charca": [("noto:lotus", 150, 40, 60), ("noto:lotus", -150, 60, 50)],
    "casapato": [("noto:lotus", 160, 80, 52)],
    "cesta": [("noto:yarn", 150, 60, 66)],
    "pecera": [("noto:spiral-shell", 40, 86, 30)],
    "jaulita": [("noto:sunflower", 150, 40, 60), ("noto:cheese-wedge", -140, 50, 50)],
    "iglu": [("noto:snowflake", 150, -70, 50), ("noto:fish", -160, 84, 56)],
    "cuevahielo": [("noto:snowflake", -160, -100, 46), ("noto:fish", 170, 80, 60)],
    "temano": [("noto:fish", 150, 40, 54)],
    "granero": [("noto:sheaf-of-rice", 160, 50, 70), ("noto:glass-of-milk", -160, 60, 56)],
    "pocilga": [("noto:ear-of-corn", 140, -10, 60)],
    "redil": [("noto:four-leaf-clover", 150, -4, 48)],
    "cueva": [("noto:honey-pot", 160, 50, 70), ("noto:evergreen-tree", -190, -40, 110)],
    "arbol": [("noto:chestnut", -150, 214, 56), ("noto:chestnut", 140, 220, 48)],
    "tronco": [("noto:cheese-wedge", 160, 70, 54), ("noto:mushroom", -170, 40, 60)],
}


# ---------------------------------------------------------------- backgrounds

SKIES = {
    "jardin": ("#8ED1FC", "#E3F6FF"), "granja": ("#8ED1FC", "#E3F6FF"),
    "estanque": ("#8ED1FC", "#E3F6FF"), "nieve": ("#B3E5FC", "#F1FAFF"),
    "corral": ("#8ED1FC", "#E3F6FF"), "bosque": ("#81D4FA", "#DCF3FF"),
}
GROUND = {
    "jardin": ("#7BC96F", "#4CAF50", "#9CCC65"), "granja": ("#C5E1A5", "#9CCC65", "#FFE082"),
    "estanque": ("#7BC96F", "#4CAF50", "#9CCC65"), "nieve": ("#FFFFFF", "#E3F2FD", "#E1F5FE"),
    "corral": ("#8BC34A", "#689F38", "#AED581"), "bosque": ("#66BB6A", "#388E3C", "#81C784"),
}


def cloud(x, y, s):
    return (f'<g transform="translate({x},{y}) scale({s})" opacity="0.95">'
            + ell(0, 0, 60, 26, "#FFFFFF") + ell(-40, 8, 36, 20, "#FFFFFF")
            + ell(44, 6, 40, 22, "#FFFFFF") + ell(10, -18, 36, 24, "#FFFFFF") + "</g>")


def background(scene):
    theme = THEMES[scene]
    out = []
    defs = []
    if theme == "casa":
        defs.append('<linearGradient id="pared" x1="0" y1="0" x2="0" y2="1">'
                    '<stop offset="0" stop-color="#FFF3E0"/><stop offset="1" stop-color="#FFE0B2"/>'
                    '</linearGradient>')
        out.append(rect(0, 0, 960, 540, "url(#pared)", "none", 0))
        for x in range(0, 960, 60):
            out.append(rect(x + 24, 0, 12, 300, "#FFE0B2", "none", 0))
        # a window with sky, a picture on the wall
        out += [rect(560, 24, 150, 120, "#8ED1FC", "#FFFFFF", 10, rx=8),
                line(635, 24, 635, 144, "#FFFFFF", 8), line(560, 84, 710, 84, "#FFFFFF", 8),
                cloud(600, 60, 0.35), rect(250, 40, 90, 70, "#FFF8E1", "#8D6E63", 8, rx=4),
                ell(295, 80, 26, 14, "#81C784"), ell(280, 62, 10, 10, "#FFCA28")]
        out.append(rect(0, 270, 960, 270, "#D7A86E", "none", 0))
        for y in (300, 345, 400, 465):
            out.append(line(0, y, 960, y, "#C8965A", 3))
        out.append(rect(0, 262, 960, 14, "#A1887F", "none", 0))
        # the rug the animals wait on
        out.append(ell(480, 478, 440, 64, "#E57373"))
        out.append(ell(480, 478, 410, 52, "none", "#FFCDD2", 6, 'stroke-dasharray="14 10"'))
    else:
        top, bottom = SKIES[theme]
        defs.append(f'<linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                    f'stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
        out.append(rect(0, 0, 960, 540, "url(#cielo)", "none", 0))
        out += [cloud(130, 60, 0.7), cloud(620, 40, 0.55)]
        if theme != "nieve":
            out.append(ell(890, 56, 34, 34, "#FDD835"))
        else:
            out += [p("M80 175 L220 40 L360 175 Z", "#E3F2FD", "#BBDEFB", 4),
                    p("M520 175 L690 30 L860 175 Z", "#E3F2FD", "#BBDEFB", 4),
                    p("M662 60 L690 30 L718 60 L700 54 L690 68 L678 54 Z", "#FFFFFF", "none", 0)]
        far, near, path = GROUND[theme]
        if theme == "bosque":
            for i, x in enumerate(range(20, 960, 80)):
                h = 120 + (i * 37) % 60
                out.append(p(f"M{x - 40} 270 L{x} {270 - h} L{x + 40} 270 Z", "#2E7D32", "#1B5E20", 3))
        horizon = 150 if theme in ("estanque", "nieve") else 290
        out.append(ell(200, horizon + 10, 420, 90, far))
        out.append(ell(760, horizon + 10, 420, 80, far))
        out.append(rect(0, horizon, 960, 540 - horizon, near, "none", 0))
        if theme in ("granja", "corral"):
            for x in range(0, 970, 48):
                out.append(rect(x, 268, 10, 40, "#FFFFFF", "#BCAAA4", 2, rx=3))
            out += [rect(0, 276, 960, 8, "#FFFFFF", "#BCAAA4", 2), rect(0, 292, 960, 8, "#FFFFFF", "#BCAAA4", 2)]
        # the path the animals wait on
        out.append(p("M-20 540 L-20 430 Q240 372 480 378 Q720 372 980 430 L980 540 Z", path, "none", 0))
    # mounds under the houses, so each stands on its own ground
    for k, ((x, y, s), (_, house)) in enumerate(zip(SNAP[scene], SCENES[scene])):
        fn = HOUSES[house]
        res = fn()
        bottom = res[2]
        x0, _, w, _ = res[1]
        base = y + bottom * s
        half = max(w * s * 0.62, 70)
        if theme == "casa":
            continue
        color = GROUND[theme][0] if theme != "nieve" else "#FFFFFF"
        edge = GROUND[theme][1] if theme != "nieve" else "#BBDEFB"
        out.append(p(f"M{x - half - 50} {base + 60} Q{x - half} {base - 6} {x} {base - 4} "
                     f"Q{x + half} {base - 6} {x + half + 50} {base + 60} Z", color, edge, 3))
    # a soft spot under each waiting place
    for x, y in SLOTS:
        out.append(ell(x, y + 62, 74, 14, "#000000", extra='opacity="0.12"'))
    return ("".join(out), "".join(defs))


def write_svg(name, body, box, defs=""):
    x0, y0, w, h = box
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x0} {y0} {w} {h}" '
           f'width="{w}" height="{h}">' + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>")
    with open(os.path.join(ART, name), "w") as f:
        f.write(svg + "\n")


# ---------------------------------------------------------------- symbols

def tracks(**kw):
    return {k: v for k, v in kw.items() if v}


def animal_symbols(icon, phase):
    """Animal_<icon>: frame 1 waits (a bob), frame 2 is at home (breathing, hearts)."""
    n = 54 + phase * 6
    h = n // 2
    espera = {
        "frames": n,
        "children": [
            {"shape": "ellipse", "box": [-52, 50, 104, 18], "fill": "#000000", "fillAlpha": 0.18,
             "tracks": {"scaleX": [[1, 1, "inOut"], [h, 0.82, "inOut"], [n, 1]]}},
            {"art": "noto:" + icon, "box": [-65, -65, 130, 130],
             "tracks": {"y": [[1, 0, "out"], [h // 2, -10, "in"], [h, 0, "out"], [h + h // 2, -6, "in"], [n, 0]],
                        "rotation": [[1, -3, "inOut"], [h, 3, "inOut"], [n, -3]]}},
        ],
    }
    encasa = {
        "frames": 90,
        "children": [
            {"art": "noto:" + icon, "box": [-65, -130, 130, 130], "y": 65,
             "tracks": {"scaleY": [[1, 1, "inOut"], [45, 1.05, "inOut"], [90, 1]],
                        "scaleX": [[1, 1, "inOut"], [45, 0.98, "inOut"], [90, 1]]}},
            {"art": "noto:red-heart", "box": [-18, -18, 36, 36], "x": 40,
             "tracks": {"y": [[1, -40], [40, -120]], "alpha": [[1, 0], [6, 1], [30, 1], [40, 0]],
                        "scale": None, "x": [[1, 40, "inOut"], [20, 56, "inOut"], [40, 44]]}},
            {"art": "noto:sparkles", "box": [-16, -16, 32, 32],
             "tracks": {"x": [[40, -50]], "y": [[40, -70], [70, -110]],
                        "alpha": [[40, 0], [46, 1], [62, 1], [70, 0]],
                        "rotation": [[40, 0], [70, 40]]}},
        ],
    }
    for c in encasa["children"]:
        c["tracks"] = {k: v for k, v in c["tracks"].items() if v}
    base = "Animal_" + icon.replace("-", "_")
    animal = {
        "frames": 2, "stops": [1, 2], "mouseChildren": False,
        "children": [
            # the whole animal takes the finger, not only its painted pixels
            {"shape": "ellipse", "box": [-60, -60, 120, 120], "fillAlpha": 0},
            {"name": "espera", "symbol": base + "_espera", "from": 1, "to": 1},
            {"name": "encasa", "symbol": base + "_encasa", "from": 2, "to": 2},
        ],
    }
    return {base: animal, base + "_espera": espera, base + "_encasa": encasa}, base


def house_symbol(house):
    res = HOUSES[house]()
    body, box = res[0], res[1]
    defs = res[3] if len(res) > 3 else ""
    write_svg(f"casa_{house}.svg", body, box, defs)
    x0, y0, w, h = box
    kids = [{"art": f"casa_{house}.svg", "box": [x0, y0, w, h]}]
    for icon, x, y, size in DECOR.get(house, []):
        kids.append({"art": icon, "box": [x - size / 2, y - size / 2, size, size]})
    frames = 1
    if house in ("charca", "casapato", "temano"):
        frames = 60
        ry = {"charca": 40, "casapato": 88, "temano": 96}[house]
        kids.insert(1, {"shape": "ellipse", "box": [-120, ry - 14, 240, 28], "fillAlpha": 0,
                        "stroke": "#E1F5FE", "strokeWidth": 4,
                        "tracks": {"scaleX": [[1, 0.7], [60, 1.4]], "scaleY": [[1, 0.7], [60, 1.4]],
                                   "alpha": [[1, 0], [10, 0.9], [60, 0]]}})
    if house == "pecera":
        frames = 60
        for bx, o in [(-20, 0), (30, 20), (0, 40)]:
            def at(t):
                return r2(80 - 160 * ((t - 1 + o) % 60) / 60)
            ys = [[1, at(1)]]
            if o:
                w = 61 - o
                ys += [[w - 1, -77.33], [w, 80]]
            ys.append([60, at(60)])
            kids.append({"shape": "ellipse", "box": [-7, -7, 14, 14], "fill": "#FFFFFF", "fillAlpha": 0.7,
                         "x": bx, "tracks": {"y": ys}})
    if house == "colmena":
        frames = 48
        kids.append({"shape": "ellipse", "box": [-10, -10, 20, 20], "fill": "#FFE082", "fillAlpha": 0.9,
                     "tracks": {"x": [[1, -140, "inOut"], [24, 140, "inOut"], [48, -140]],
                                "y": [[1, -200, "inOut"], [12, -170, "inOut"], [24, -210, "inOut"],
                                      [36, -180, "inOut"], [48, -200]]}})
    sym = {"frames": frames, "mouseChildren": False, "children": kids}
    return "Casa_" + house, sym, res[2], box


def mal_symbol():
    """The wrong-drop animation: rests empty on frame 1; a cross pops up, shakes and goes."""
    return {
        "frames": 30, "stops": [1],
        "children": [
            {"name": "aviso", "symbol": "Mal_cruz", "x": 480, "y": 300, "from": 2,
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


def main():
    symbols = {}
    root_kids = []
    houses_done = {}
    phase = 0
    for s in range(7):
        f = s + 1
        body, defs = background(s)
        write_svg(f"fondo{f}.svg", body, (0, 0, 960, 540), defs)
        root_kids.append({"name": "fondo", "art": f"fondo{f}.svg", "box": [0, 0, 960, 540],
                          "mouse": False, "from": f, "to": f})
        cont_kids = []
        areas = []
        for k in range(3):
            icon, house = SCENES[s][k]
            x, y, sc = SNAP[s][k]
            if house not in houses_done:
                name, sym, bottom, box = house_symbol(house)
                symbols[name] = sym
                houses_done[house] = (name, bottom, box)
            name, bottom, box = houses_done[house]
            nido = "nido01" if k == 0 else f"nido{k + 1}"
            root_kids.append({"name": nido, "symbol": name, "x": x, "y": y, "scaleX": sc, "scaleY": sc,
                              "mouse": False, "from": f, "to": f})
            # the house area: the doorway and what is around it, never down to the waiting row
            half = 120 * sc + 40
            top = y - 130 * sc - 40
            low = min(y + 100 * sc + 30, 330)
            zone = f"Zona{f}_{k + 1}"
            symbols[zone] = {"children": [{"shape": "rect", "box": [r2(x - half), r2(top), r2(2 * half),
                                                                    r2(low - top)], "fillAlpha": 0}]}
            areas.append({"name": f"clip{k + 1}", "symbol": zone, "mouse": False, "from": f, "to": f})
            syms, base = animal_symbols(icon, phase % 3)
            phase += 1
            symbols.update(syms)
            sx, sy = SLOTS[k]
            cont_kids.append({"name": f"animal{k + 1}", "symbol": base, "x": sx, "y": sy})
        symbols[f"Contenedor{f}"] = {"children": cont_kids}
        root_kids += areas
        root_kids.append({"name": "contenedor", "symbol": f"Contenedor{f}", "from": f, "to": f})
    symbols["Mal"] = mal_symbol()
    symbols["Mal_cruz"] = mal_cruz()
    root_kids += [
        {"name": "mal", "symbol": "Mal", "mouse": False},
        {"name": "volver", "symbol": "Volver", "x": 17, "y": 14},
        {"name": "instrucciones", "symbol": "Instrucciones"},
    ]
    symbols["Casitas"] = {"frames": 7, "children": root_kids}
    pkg = {"_about": "Generated by tools/make_art.py; edit that, not this.", "symbols": symbols}
    with open(os.path.join(ART, "casitas.art.json"), "w") as f:
        json.dump(pkg, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
