"""Writes the night forest's art package: python3 make_art.py

Out: ../art/nocturnos.art.json and the SVG files beside it. The forest is
drawn once and written twice: lit (seen through the torch) and dark (the
same picture sunk into the night). Every animal's registration point is the
middle of its eyes, so the eye clips of the root sit on its face; an animal
whose head moves is keyed to follow the eye moves of its scripts (0.1 s and
0.05 s ease-out tweens take 3 and 2 ticks).
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(os.path.dirname(HERE), "art")

NIGHT = (5, 6, 26)


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in t)


def sunk(c, keep=0.13):
    """The colour as the dark forest shows it."""
    r = hexrgb(c)
    return rgbhex(tuple(n * (1 - keep) + v * keep for n, v in zip(NIGHT, r)))


# ---- tracks ---------------------------------------------------------------

class Tr:
    def __init__(self):
        self.t = {}

    def k(self, prop, f, v, ease=None):
        self.t.setdefault(prop, {})[f] = (round(v, 2), ease)
        return self

    def out(self):
        res = {}
        for prop, d in self.t.items():
            res[prop] = [[f, v] if not e else [f, v, e] for f, (v, e) in sorted(d.items())]
        return res


def child(d, name=None, x=0, y=0, tr=None, **kw):
    if name:
        d["name"] = name
    if x:
        d["x"] = round(x, 2)
    if y:
        d["y"] = round(y, 2)
    if tr is not None and tr.t:
        d["tracks"] = tr.out()
    for key, v in kw.items():
        d[{"sx": "scaleX", "sy": "scaleY", "rot": "rotation", "frm": "from"}.get(key, key)] = v
    return d


def art(ref, box=None, **kw):
    """A picture; without a box, an SVG element keeps its place in its file."""
    d = {"art": ref}
    if box:
        d["box"] = [round(v, 2) for v in box]
    return child(d, **kw)


def sym(s, **kw):
    return child({"symbol": s}, **kw)


def ellipse(box, fill, alpha=1, **kw):
    d = {"shape": "ellipse", "box": [round(v, 2) for v in box], "fill": fill}
    if alpha != 1:
        d["fillAlpha"] = alpha
    return child(d, **kw)


def ring(box, colour, width=2, alpha=0.8, **kw):
    d = {"shape": "ellipse", "box": [round(v, 2) for v in box], "fill": colour, "fillAlpha": 0,
         "stroke": colour, "strokeWidth": width, "strokeAlpha": alpha}
    return child(d, **kw)


def rect(box, fill, alpha=1, **kw):
    d = {"shape": "rect", "box": box, "fill": fill}
    if alpha != 1:
        d["fillAlpha"] = alpha
    return child(d, **kw)


def symbol(frames, children, **kw):
    d = {"frames": frames}
    d.update(kw)
    d["children"] = children
    return d


def noto_box(size, eye_mid):
    """Box of a 128-unit Noto icon drawn `size` wide with its eye midpoint at 0."""
    s = size / 128
    return [-eye_mid[0] * s, -eye_mid[1] * s, size, size]


# ---- the forest -----------------------------------------------------------

def forest(dark):
    """The scene in stage units; dark=True sinks every colour into the night."""
    c = (lambda v, keep=0.13: sunk(v, keep)) if dark else (lambda v, keep=0: v)
    out = []
    a = out.append
    a('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540" width="960" height="540">')
    a('<defs>')
    a('<linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1">'
      f'<stop offset="0" stop-color="{c("#14205A", 0.25)}"/>'
      f'<stop offset="1" stop-color="{c("#3A4E96", 0.2)}"/></linearGradient>')
    a('<linearGradient id="suelo" x1="0" y1="0" x2="0" y2="1">'
      f'<stop offset="0" stop-color="{c("#55A04C")}"/>'
      f'<stop offset="1" stop-color="{c("#35703A")}"/></linearGradient>')
    a('<linearGradient id="charca" x1="0" y1="0" x2="0" y2="1">'
      f'<stop offset="0" stop-color="{c("#2A78A8")}"/>'
      f'<stop offset="1" stop-color="{c("#1F5E86")}"/></linearGradient>')
    a('<linearGradient id="tronco" x1="0" y1="0" x2="1" y2="0">'
      f'<stop offset="0" stop-color="{c("#6D4C41")}"/>'
      f'<stop offset="0.6" stop-color="{c("#8D6E63")}"/>'
      f'<stop offset="1" stop-color="{c("#5D4037")}"/></linearGradient>')
    a('</defs>')
    a('<rect width="960" height="540" fill="url(#cielo)"/>')
    # Stars and a thin moon: the sky is never quite black.
    stars = [(150, 40), (230, 70), (380, 30), (440, 90), (520, 40), (700, 30), (760, 80),
             (820, 40), (900, 110), (560, 120), (330, 140), (470, 170), (740, 160), (180, 160)]
    for i, (sx, sy) in enumerate(stars):
        r = 1.6 if i % 3 else 2.4
        a(f'<circle cx="{sx}" cy="{sy}" r="{r}" fill="#FFF8E1" opacity="{0.55 if dark else 0.9}"/>')
    a(f'<path d="M540 30 a34 34 0 1 0 34 50 a28 28 0 1 1 -34 -50 z" fill="{"#8C8A6A" if dark else "#FFF3B0"}"/>')
    # Far hills and a row of far pines.
    a(f'<path d="M0 330 Q120 280 250 310 T520 300 T780 290 T960 310 V540 H0 z" fill="{c("#21452F")}"/>')
    for i in range(17):
        px = 10 + i * 60 + (17 * i) % 23
        h = 70 + (37 * i) % 40
        base = 330 - (i % 3) * 6
        a(f'<path d="M{px - 22} {base} L{px} {base - h} L{px + 22} {base} z" fill="{c("#1B3A28")}"/>')
    # Ground.
    a(f'<path d="M0 380 Q240 350 480 372 T960 365 V540 H0 z" fill="url(#suelo)"/>')
    a(f'<path d="M0 470 Q300 440 640 470 T960 460 V540 H0 z" fill="{c("#3F8440")}"/>')
    # The pond the frog swims in.
    a(f'<ellipse cx="450" cy="470" rx="200" ry="42" fill="{c("#1A4D6E")}"/>')
    a(f'<ellipse cx="450" cy="472" rx="192" ry="36" fill="{c("#2570A0")}"/>')
    a(f'<path d="M290 462 Q450 448 610 462" stroke="{c("#7FC3E8")}" stroke-width="3" fill="none" opacity="0.6"/>')
    for lx, ly, lr in [(300, 484, 16), (590, 490, 14), (640, 470, 0)]:
        if lr:
            a(f'<path d="M{lx} {ly} m-{lr} 0 a{lr} {lr * 0.45} 0 1 0 {2 * lr} 0 l-{lr} 0 z" fill="{c("#43A047")}"/>')
    for rx_ in (262, 272, 630, 642, 652):
        a(f'<path d="M{rx_} 470 q-4 -40 {(rx_ % 3) * 3 - 3} -70" stroke="{c("#558B2F")}" stroke-width="4" fill="none" stroke-linecap="round"/>')
        a(f'<ellipse cx="{rx_ + (rx_ % 3) * 3 - 3}" cy="402" rx="4" ry="12" fill="{c("#6D4C41")}"/>')
    # Left tree: the bat hangs from its long branch.
    a(f'<path d="M40 430 Q60 300 55 120 L115 120 Q108 300 130 430 z" fill="url(#tronco)"/>')
    a(f'<path d="M100 150 Q200 105 350 92 L352 104 Q210 120 108 175 z" fill="{c("#6D4C41")}"/>')
    for cx, cy, r in [(40, 60, 90), (130, 40, 70), (20, 150, 60), (150, 110, 48), (-10, 90, 70)]:
        a(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c("#2E7D32")}"/>')
    for cx, cy, r in [(60, 40, 40), (140, 30, 30), (20, 120, 28)]:
        a(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c("#43A047")}" opacity="0.7"/>')
    for cx, cy in [(300, 88), (330, 84)]:
        a(f'<ellipse cx="{cx}" cy="{cy}" rx="14" ry="7" fill="{c("#388E3C")}"/>')
    # Middle tree: the owl sits in front of its crown.
    a(f'<path d="M600 440 Q615 300 612 150 L668 150 Q664 300 686 440 z" fill="url(#tronco)"/>')
    for cx, cy, r in [(640, 70, 95), (560, 110, 60), (720, 110, 62), (600, 30, 60), (690, 25, 60)]:
        a(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c("#2E7D32")}"/>')
    for cx, cy, r in [(610, 50, 40), (690, 70, 36), (560, 95, 26)]:
        a(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c("#43A047")}" opacity="0.7"/>')
    a(f'<path d="M570 150 Q640 140 720 146 L718 158 Q640 152 572 162 z" fill="{c("#5D4037")}"/>')
    a(f'<ellipse cx="640" cy="230" rx="16" ry="22" fill="{c("#3E2723")}"/>')
    # Right tree: the monkey sits on its low branch.
    a(f'<path d="M900 450 Q915 300 905 60 L960 60 L960 450 z" fill="url(#tronco)"/>')
    a(f'<path d="M910 330 Q860 312 780 316 L780 328 Q860 328 912 350 z" fill="{c("#6D4C41")}"/>')
    for cx, cy, r in [(930, 20, 80), (850, 40, 55), (960, 130, 60)]:
        a(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c("#2E7D32")}"/>')
    a(f'<circle cx="870" cy="30" r="30" fill="{c("#43A047")}" opacity="0.7"/>')
    # Bushes and grass tufts.
    for bx, by, r in [(240, 395, 34), (275, 400, 26), (720, 420, 30), (750, 426, 22), (380, 380, 20)]:
        a(f'<circle cx="{bx}" cy="{by}" r="{r}" fill="{c("#33691E")}"/>')
        a(f'<circle cx="{bx - r * 0.3}" cy="{by - r * 0.35}" r="{r * 0.45}" fill="{c("#558B2F")}"/>')
    for gx in (20, 160, 350, 560, 700, 880):
        gy = 520
        a(f'<path d="M{gx} {gy} l6 -22 l4 22 l6 -28 l4 28 l6 -18 l4 18 z" fill="{c("#4CAF50")}"/>')
    a('</svg>')
    return "\n".join(out)


DECOR = [  # noto pictures in front of the baked forest (icon, x, y, size)
    ("brown-mushroom", 120, 470, 46), ("mushroom", 700, 500, 40), ("herb", 560, 420, 40),
    ("fallen-leaf", 390, 520, 30), ("rock", 250, 505, 50), ("herb", 40, 480, 46),
]


def decor(dark):
    kids = []
    for icon, x, y, s in DECOR:
        d = art("noto:" + icon, [x - s / 2, y - s, s, s], mouse=False)
        if dark:
            d["tint"] = "#0C141C"
            d["alpha"] = 0.9
        kids.append(d)
    return kids


# ---- pictures of our own ---------------------------------------------------

LINTERNA = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-150 -150 300 300" width="300" height="300">
<defs><radialGradient id="luz" cx="0" cy="0" r="150" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>
<stop offset="0.55" stop-color="#FFFFFF" stop-opacity="1"/>
<stop offset="0.72" stop-color="#FFFFFF" stop-opacity="0.8"/>
<stop offset="0.88" stop-color="#FFFFFF" stop-opacity="0.3"/>
<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
</radialGradient></defs>
<circle cx="0" cy="0" r="150" fill="url(#luz)"/>
</svg>"""

# Warm torchlight laid over what the torch shows; it fades out before the
# torch's own edge, so the dark around stays dark.
BRILLO = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-150 -150 300 300" width="300" height="300">
<defs><radialGradient id="c" cx="0" cy="0" r="150" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#FFF8D6" stop-opacity="0.34"/>
<stop offset="0.45" stop-color="#FFE082" stop-opacity="0.16"/>
<stop offset="0.8" stop-color="#FFB74D" stop-opacity="0.05"/>
<stop offset="1" stop-color="#FFB74D" stop-opacity="0"/>
</radialGradient></defs>
<circle cx="0" cy="0" r="150" fill="url(#c)"/>
</svg>"""

# An eye that glows in the dark; its pupil looks along +x.
OJO = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-16 -16 32 32" width="32" height="32">
<defs>
<radialGradient id="halo" cx="0" cy="0" r="16" gradientUnits="userSpaceOnUse">
<stop offset="0.35" stop-color="#F4FF81" stop-opacity="0.7"/>
<stop offset="1" stop-color="#F4FF81" stop-opacity="0"/></radialGradient>
<radialGradient id="iris" cx="-1.5" cy="-1.5" r="8.5" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#FFFDE7"/><stop offset="0.55" stop-color="#FFEE58"/>
<stop offset="1" stop-color="#F9A825"/></radialGradient>
</defs>
<circle r="16" fill="url(#halo)"/>
<circle r="7.2" fill="url(#iris)" stroke="#5D4037" stroke-width="0.8"/>
<ellipse cx="3" cy="0" rx="3.1" ry="4.3" fill="#1B1B1B"/>
<circle cx="4.1" cy="-2.1" r="1.1" fill="#FFFFFF"/>
</svg>"""

# The bat, hanging head down from the branch; origin between its eyes.
MURCIELAGO = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-80 -60 160 110" width="160" height="110">
<g id="alaI"><path d="M-6 -34 Q-40 -46 -74 -30 Q-66 -20 -70 -8 Q-58 -12 -50 -2 Q-42 -10 -30 -2 Q-24 -12 -10 -10 z" fill="#5D4037"/>
<path d="M-10 -32 L-70 -28 M-12 -28 L-52 -4 M-12 -22 L-30 -4" stroke="#3E2723" stroke-width="1.5" fill="none"/></g>
<g id="alaD"><path d="M6 -34 Q40 -46 74 -30 Q66 -20 70 -8 Q58 -12 50 -2 Q42 -10 30 -2 Q24 -12 10 -10 z" fill="#5D4037"/>
<path d="M10 -32 L70 -28 M12 -28 L52 -4 M12 -22 L30 -4" stroke="#3E2723" stroke-width="1.5" fill="none"/></g>
<g id="cuerpo">
<path d="M-4 -56 L-6 -44 M4 -56 L6 -44" stroke="#3E2723" stroke-width="3" stroke-linecap="round"/>
<ellipse cx="0" cy="-26" rx="13" ry="20" fill="#795548"/>
<ellipse cx="0" cy="-24" rx="7" ry="13" fill="#A1887F"/>
<path d="M-11 4 L-17 26 L-3 10 z M11 4 L17 26 L3 10 z" fill="#795548"/>
<path d="M-11 8 L-14 20 L-5 11 z M11 8 L14 20 L5 11 z" fill="#F8BBD0"/>
<circle cx="0" cy="0" r="14" fill="#8D6E63"/>
<ellipse cx="0" cy="7" rx="6" ry="4.5" fill="#A1887F"/>
<path d="M-3 9 L-2 12 L-1 9 M1 9 L2 12 L3 9" fill="#FFFFFF"/>
<ellipse cx="0" cy="5" rx="2" ry="1.4" fill="#3E2723"/>
</g>
</svg>"""

# The armadillo, peeking from behind its rock; origin between its eyes.
MULITA = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-40 -40 140 80" width="140" height="80">
<g id="animal">
<path d="M96 14 Q112 18 118 30 Q104 26 92 22 z" fill="#8D6E63"/>
<path d="M12 20 l-3 14 h9 l2 -14 z M70 20 l-1 14 h9 l0 -14 z" fill="#6D4C41"/>
<path d="M4 22 Q8 -22 50 -24 Q92 -22 98 22 z" fill="#A1887F"/>
<path d="M26 -16 Q32 2 28 22 M42 -22 Q48 0 44 22 M58 -22 Q64 0 62 22 M74 -18 Q80 0 80 22" stroke="#6D4C41" stroke-width="3.5" fill="none"/>
<path d="M14 -8 Q40 -26 80 -16" stroke="#EFEBE9" stroke-width="3" fill="none" opacity="0.55"/>
<path d="M-9 -8 L-15 -30 L-1 -12 z M9 -8 L15 -30 L1 -12 z" fill="#BCAAA4"/>
<path d="M-8 -10 L-12 -25 L-3 -13 z M8 -10 L12 -25 L3 -13 z" fill="#F8BBD0"/>
<path d="M-10 8 Q-20 22 -27 28 Q-22 32 -14 26 Q-4 18 6 10 z" fill="#D7B899"/>
<ellipse cx="-26" cy="29" rx="3.6" ry="2.8" fill="#E57373"/>
<ellipse cx="0" cy="1" rx="17" ry="14" fill="#D7B899"/>
<path d="M-12 -7 Q0 -14 12 -7" stroke="#BFA07F" stroke-width="2" fill="none"/>
</g>
</svg>"""

# The log the cat hides behind, the cat's tail and its paws.
GATO = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-80 -80 160 140" width="160" height="140">
<g id="cola"><path d="M0 0 Q8 -30 -4 -58 Q-8 -70 4 -72 Q18 -60 12 -28 Q10 -8 10 0 z" fill="#FFB300"/>
<path d="M2 -40 L12 -38 M0 -54 L10 -54" stroke="#F57C00" stroke-width="4"/></g>
<g id="tronco"><rect x="-75" y="30" width="150" height="36" rx="18" fill="#795548"/>
<path d="M-60 40 Q0 34 60 42 M-50 54 Q0 50 56 56" stroke="#5D4037" stroke-width="3" fill="none"/>
<ellipse cx="63" cy="48" rx="10" ry="17" fill="#BCAAA4"/>
<ellipse cx="63" cy="48" rx="5" ry="9" fill="#8D6E63"/></g>
<g id="pata"><ellipse cx="0" cy="0" rx="11" ry="8" fill="#FFB300"/>
<path d="M-4 -3 v6 M1 -4 v7 M6 -3 v6" stroke="#F57C00" stroke-width="1.5"/></g>
</svg>"""

# The owl's wing, hanging from its shoulder at the origin.
BUHO = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-12 -2 28 54" width="28" height="54">
<g id="ala"><path d="M0 0 Q15 6 13 30 Q11 44 5 50 Q3 44 0 48 Q-2 42 -5 45 Q-10 26 -8 9 Q-6 2 0 0 z" fill="#6D4C41"/>
<path d="M2 8 Q8 20 6 38 M-2 10 Q0 24 -1 40" stroke="#A1887F" stroke-width="2.2" fill="none" stroke-linecap="round"/></g>
</svg>"""

# Reeds in front of the frog's pond and the water over its chin.
RANA = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-40 10 80 40" width="80" height="40">
<g id="agua"><ellipse cx="0" cy="32" rx="40" ry="14" fill="#2570A0"/>
<path d="M-30 21 Q0 13 30 21" stroke="#9ED8F5" stroke-width="2.5" fill="none" stroke-linecap="round"/></g>
</svg>"""


# ---- animals ----------------------------------------------------------------

def eased(f0, f1, v0, v1, tr, prop):
    tr.k(prop, f0, v0, "out")
    tr.k(prop, f1, v1)


def rana():
    """Two halves: swims left in two strokes (stop on 17), back on the next hover."""
    size = 62  # its own eyes a little wider apart than the eye clips, which cover them
    x = Tr()
    sx = Tr()
    # Midpoints of the eye pair: 498 at rest, 430 and 367.5 after the strokes.
    for f0, f1, a, b, s0, s1 in [(2, 5, 0, -68, 1, 0.83), (15, 17, -68, -130.5, 0.83, 0.96),
                                 (18, 21, -130.5, -68, 0.96, 0.83), (30, 33, -68, 0, 0.83, 1)]:
        eased(f0, f1, a, b, x, "x")
        eased(f0, f1, s0, s1, sx, "scaleX")
    kids = []
    # Rings on the water after each stroke.
    for n, (f0, f1, at) in enumerate([(3, 14, -68), (16, 17, -130.5), (19, 29, -68), (31, 40, 0)]):
        tr = Tr().k("x", f0, at + 20).k("alpha", 1, 0).k("alpha", f0 - 1, 0).k("alpha", f0, 0.9) \
            .k("alpha", f1, 0).k("scaleX", f0, 0.4, "out").k("scaleX", f1, 1.6) \
            .k("scaleY", f0, 0.4, "out").k("scaleY", f1, 1.6)
        kids.append(ring([-26, 2, 52, 14], "#B3E5FC", 2.5, 0.9, tr=tr))
    tr = Tr().k("alpha", 1, 0).k("alpha", 2, 0).k("alpha", 3, 0.8).k("alpha", 12, 0) \
        .k("x", 2, 30).k("x", 12, 60)
    kids.append(rect([-14, 12, 28, 3], "#B3E5FC", 0.9, tr=tr))
    kids.append(art("noto:frog", noto_box(size, (64.5, 41)), name="cara", tr=x_and(x, sx)))
    kids.append(art("agua", name="agua", tr=copy_x(x)))
    return symbol(40, kids), size


def x_and(x, sx):
    t = Tr()
    t.t = {**x.t, **sx.t}
    return t


def copy_x(x):
    t = Tr()
    t.t = {"x": dict(x.t["x"])}
    return t


def gato():
    """Peeks over its log: up 5 on frame 4, paws on the log, tail up; down on 16."""
    size = 90
    y = Tr().k("y", 3, 0).k("y", 4, -5).k("y", 15, -5).k("y", 16, 0)
    y.k("rotation", 4, 0, "inOut").k("rotation", 7, -6, "inOut").k("rotation", 10, 6, "inOut") \
        .k("rotation", 13, 0)
    tail = Tr().k("rotation", 1, -10).k("rotation", 3, -10, "out").k("rotation", 8, 28, "inOut") \
        .k("rotation", 14, -18, "inOut").k("rotation", 20, 24, "inOut").k("rotation", 26, -10) \
        .k("y", 2, 40, "out").k("y", 6, 0).k("y", 24, 0, "in").k("y", 28, 40)
    kids = [
        art("cola", x=44, y=30, tr=tail),
        art("noto:cat-face", noto_box(size, (64, 65.5)), name="cara", tr=y),
        art("tronco"),
    ]
    for px in (-24, 24):
        tr = Tr().k("alpha", 1, 0).k("alpha", 3, 0).k("alpha", 4, 1).k("alpha", 15, 1) \
            .k("alpha", 16, 0).k("y", 4, 36, "out").k("y", 6, 28).k("y", 14, 28).k("y", 16, 36)
        kids.append(art("pata", x=px, tr=tr))
    return symbol(30, kids)


def buho():
    """Stretches up 5 on frame 5 and flaps its wings; sits down again on 20."""
    size = 90
    body = Tr().k("y", 4, 0).k("y", 5, -5).k("y", 19, -5).k("y", 20, 0)
    body.k("scaleX", 4, 1).k("scaleX", 6, 1.06).k("scaleX", 18, 1.06).k("scaleX", 20, 1)
    kids = []
    for side in (-1, 1):
        tr = Tr().k("y", 4, 18).k("y", 5, 13).k("y", 19, 13).k("y", 20, 18)
        tr.k("rotation", 1, 0).k("rotation", 5, 0, "out")
        for i, f in enumerate(range(7, 20, 3)):
            # Clockwise turns swing a hanging wing's tip to the left.
            tr.k("rotation", f, -side * (70 if i % 2 == 0 else 25), "inOut")
        tr.k("rotation", 21, 0)
        kids.append(art("buho.svg#ala", x=side * 28, tr=tr, sx=-side,
                        name="alaI" if side < 0 else "alaD"))
    kids.append(art("noto:owl", noto_box(size, (64, 41)), name="cara", tr=body))
    return symbol(30, kids)


def murcielago():
    """Opens its wings and flaps four times, head still; folds them again."""
    kids = []
    for name, side in (("alaI", -1), ("alaD", 1)):
        tr = Tr().k("scaleX", 1, 0.2).k("scaleX", 2, 0.2, "out").k("scaleX", 6, 1)
        tr.k("rotation", 6, 0, "inOut")
        for i, f in enumerate(range(9, 31, 3)):
            tr.k("rotation", f, side * (-28 if i % 2 == 0 else 6), "inOut")
        tr.k("rotation", 32, 0).k("scaleX", 31, 1, "in").k("scaleX", 36, 0.2)
        # Each wing turns about its shoulder.
        kids.append(sym("Murcielago_" + name, name=name, x=side * 6, y=-34, tr=tr))
    kids.append(art("murcielago.svg#cuerpo", name="cara",
                    tr=Tr().k("scaleY", 6, 1, "inOut").k("scaleY", 18, 1.06, "inOut").k("scaleY", 30, 1)))
    return symbol(36, kids)


def wing(side):
    # The wing drawn in the bat's units, moved so its shoulder is the origin.
    return symbol(1, [art("murcielago.svg#ala" + ("I" if side < 0 else "D"), x=-side * 6, y=34,
                          mouse=False)])


def primate():
    """Sways on its branch and tosses a banana over its head, head still."""
    size = 150
    body = Tr()
    for f, r in [(2, 0), (6, 12), (11, -12), (16, 10), (21, -8), (26, 0)]:
        body.k("rotation", f, r, "inOut")
    body.k("scaleY", 26, 1, "out").k("scaleY", 29, 0.94, "out").k("scaleY", 33, 1.03).k("scaleY", 36, 1)
    banana = Tr().k("alpha", 1, 0).k("alpha", 5, 0).k("alpha", 6, 1).k("alpha", 34, 1).k("alpha", 36, 0)
    banana.k("x", 6, 34).k("x", 20, 0).k("x", 34, -30)
    banana.k("y", 6, 40, "out").k("y", 20, -70, "in").k("y", 34, 44)
    banana.k("rotation", 6, 0).k("rotation", 34, 540)
    kids = [
        art("noto:monkey", noto_box(size, (43.5, 45.8)), name="cara", tr=body),
        art("noto:banana", [-16, -16, 32, 32], name="banana", tr=banana),
    ]
    return symbol(40, kids)


def mulita():
    """Out from behind its rock to the left (frames 2-4, stop), back from frame 5."""
    x = Tr().k("x", 2, 0, "out").k("x", 4, -53).k("x", 5, -53, "out").k("x", 7, 0)
    x.k("rotation", 2, 0, "out").k("rotation", 3, -6).k("rotation", 4, 0)
    kids = [
        art("mulita.svg#animal", name="cara", tr=x),
        art("noto:rock", [13, -70, 118, 118]),
    ]
    # Dust where it slips back in.
    for i, (dx, dy) in enumerate([(-20, 30), (-6, 24), (8, 32)]):
        tr = Tr().k("alpha", 1, 0).k("alpha", 6, 0).k("alpha", 7, 0.8).k("alpha", 15, 0) \
            .k("x", 7, dx).k("x", 15, dx - 14 + i * 10).k("y", 7, dy, "out").k("y", 15, dy - 10)
        kids.append(ellipse([-6, -4, 12, 8], "#BCAAA4", 0.8, tr=tr))
    return symbol(16, kids)


# ---- the scene --------------------------------------------------------------

EYES = [  # name, x, y, scale (pairs: bat, frog, owl, monkey, cat, armadillo)
    ("ojo1", 292, 140, 0.75), ("ojo2", 308, 140, 0.75),
    ("ojo3", 486, 452, 0.85), ("ojo4", 510, 452, 0.85),
    ("ojo5", 629.45, 86, 1.0), ("ojo6", 650.55, 86, 1.0),
    ("ojo7", 843.8, 224.1, 0.85), ("ojo8", 866.2, 219.9, 0.85),
    ("ojo9", 172.5, 370, 1.1), ("ojo10", 207.5, 370, 1.1),
    ("ojo11", 798, 455, 0.85), ("ojo12", 823, 455, 0.85),
]

# Name, symbol, x, y (the middle of its eyes). The torch masks the lit
# forest and the animals after it in one layer, so they follow it in a row.
ANIMALS = [
    ("murcielago", "Murcielago", 300, 140),
    ("rana", "Rana", 498, 452),
    ("buho", "Buho", 640, 86),
    ("gato", "Gato", 190, 370),
    ("mulita", "Mulita", 810.5, 455),
    ("primate", "Primate", 855, 222),
]

AREAS = [  # hover areas: name, box in stage units
    ("bMurcielago", [240, 90, 120, 110]),
    ("bRana", [325, 415, 230, 85]),
    ("bBuho", [590, 40, 100, 115]),
    ("bGato", [130, 315, 120, 115]),
    ("bMulita", [722, 405, 160, 95]),
]


def animal_wrapper(sym_name, frames, extra=()):
    """The animal clip: its drawing `cuerpo` follows the clip's own frames
    (the torch masks it), with anything that must not be masked beside it."""
    return symbol(frames, [sym(sym_name + "_cuerpo", name="cuerpo",
                               tr=Tr().k("frame", 1, 1).k("frame", frames, frames))] + list(extra))


def build():
    syms = {}
    bodies = {"Rana": rana()[0], "Gato": gato(), "Buho": buho(), "Murcielago": murcielago(),
              "Primate": primate(), "Mulita": mulita()}
    for name, body in bodies.items():
        frames = body["frames"]
        syms[name + "_cuerpo"] = body
        extra = []
        if name == "Primate":
            # The monkey is its own hover area: a touch layer that no torch hides.
            extra.append(ellipse([-60, -60, 130, 160], "#FFFFFF", 0, name="area"))
        syms[name] = animal_wrapper(name, frames, extra)
    syms["Murcielago_alaI"] = wing(-1)
    syms["Murcielago_alaD"] = wing(1)
    syms["Ojo"] = symbol(1, [art("ojo.svg", [-16, -16, 32, 32], mouse=False)])
    syms["Mascara"] = symbol(1, [art("linterna.svg", [-150, -150, 300, 300], mouse=False)])
    syms["Brillo"] = symbol(1, [art("brillo.svg", [-150, -150, 300, 300], mouse=False)])
    syms["Fondo"] = symbol(1, [art("bosque_noche.svg", [0, 0, 960, 540], mouse=False)] + decor(True))
    syms["Luz"] = symbol(1, [art("bosque_luz.svg", [0, 0, 960, 540], mouse=False)] + decor(False))
    for name, box in AREAS:
        syms["Zona_" + name] = symbol(1, [rect(box, "#FFFFFF", 0)])

    kids = [sym("Fondo", name="fondo"), sym("Luz", name="luz")]
    for name, s, x, y in ANIMALS:
        kids.append(sym(s, name=name, x=x, y=y))
    kids.append(sym("Brillo", name="brillo", x=480, y=300))
    for name, _ in AREAS:
        kids.append(sym("Zona_" + name, name=name))
    for name, x, y, s in EYES:
        kids.append(sym("Ojo", name=name, x=x, y=y, sx=s, sy=s))
    kids.append(sym("Mascara", name="mascara", x=480, y=300))
    kids.append(sym("Volver", name="volver", x=17, y=14))
    kids.append(sym("Instrucciones", name="instrucciones"))
    syms["Nocturnos"] = symbol(1, kids)

    pkg = {
        "_about": "Written by tools/make_art.py; edit that and run it again.",
        "assets": {"agua": "rana.svg#agua", "cola": "gato.svg#cola", "tronco": "gato.svg#tronco",
                   "pata": "gato.svg#pata"},
        "symbols": syms,
    }
    files = {"bosque_luz.svg": forest(False), "bosque_noche.svg": forest(True),
             "linterna.svg": LINTERNA, "brillo.svg": BRILLO, "ojo.svg": OJO, "murcielago.svg": MURCIELAGO,
             "mulita.svg": MULITA, "gato.svg": GATO, "rana.svg": RANA, "buho.svg": BUHO}
    for fname, text in files.items():
        with open(os.path.join(ART, fname), "w") as f:
            f.write(text + "\n")
    path = os.path.join(ART, "nocturnos.art.json")
    with open(path, "w") as f:
        json.dump(pkg, f, indent=1)
        f.write("\n")
    return path


if __name__ == "__main__":
    print(build())
