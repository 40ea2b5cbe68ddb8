#!/usr/bin/env python3
"""Writes art/hijitos.art.json and art/granja.svg: the farmyard, six mothers
and their six babies waiting in the pen at the right edge."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "shell", "matching", "tools"))
from artkit import *  # noqa: E402,F401,F403

# Mothers: name, icon, centre, size, facing right (flipped), recolour.
MOTHERS = [
    ("vaca", "cow", (140, 205), 185, True),
    ("perro", "dog", (92, 440), 140, True),
    ("gallina", "chicken", (338, 452), 118, True),
    ("oveja", "ewe", (408, 250), 150, False),
    ("chancho", "pig", (578, 438), 150, True),
    ("caballo", "horse", (585, 200), 190, True),
]

# Babies: name, icon, size, recolour, home (the table's), animation.
CALF = {"#4d4d4d": "#8D6E63", "#1b1b1b": "#5D4037"}
FOAL = {"#523226": "#C08358", "#2f2927": "#6B4733"}
BABIES = [
    ("ternero", "cow", 74, CALF, (857, 50), "nuzzle"),
    ("perrito", "dog", 66, None, (859, 138), "wag"),
    ("pollito", "baby-chick", 60, None, (860, 204), "peck"),
    ("cordero", "ewe", 66, None, (861, 278), "rest"),
    ("lechon", "pig", 64, None, (848, 359), "wiggle"),
    ("potrillo", "horse", 74, FOAL, (861, 451), "prance"),
]


def baby_symbol(icon, size, recolor, kind):
    body = dict(name="cuerpo", recolor=recolor)
    if kind == "nuzzle":
        # Two hops, a lean on its mother and a heart; it stays so until replay.
        tr = Tr().hop(2, 12, 22).hop(12, 22, 14).keys("rotation", [(22, 0), (30, -14), (40, -10)], "inOut")
        heart = art("red-heart", 30, name="corazon", x=-8, y=-size * 0.62, frm=26, to=40,
                    tr=Tr().keys("scaleX", [(26, 0.2), (32, 1.15), (36, 1)], "out")
                    .keys("scaleY", [(26, 0.2), (32, 1.15), (36, 1)], "out")
                    .keys("y", [(26, -size * 0.45), (34, -size * 0.7)], "out"))
        return symbol(40, [shadow(size * 0.8, size * 0.42),
                           art(icon, size, tr=tr, **body), heart], stops=[1, 40], mouse_children=False)
    if kind == "rest":
        # Hops, then settles down low with a heart above; stays so.
        tr = Tr().hop(2, 14, 20).keys("scaleY", [(16, 1), (24, 0.86), (40, 0.86)], "inOut").keys(
            "y", [(16, 0), (24, 5), (40, 5)], "inOut")
        heart = art("two-hearts", 30, name="corazon", x=10, y=-size * 0.6, frm=24, to=40,
                    tr=Tr().keys("alpha", [(24, 0), (30, 1)]).keys("y", [(24, -size * 0.4), (32, -size * 0.66)], "out"))
        # It waits left of its mother: it faces her.
        return symbol(40, [shadow(size * 0.8, size * 0.42),
                           art(icon, size, tr=tr, sx=-1, **body), heart], stops=[1, 40], mouse_children=False)
    if kind == "wag":
        tr = Tr().keys("rotation", [(1, 0), (4, 10), (8, -10), (12, 10), (16, -10), (20, 8), (24, 0)],
                       "inOut").hop(24, 34, 18)
        return symbol(36, [shadow(size * 0.8, size * 0.42), art(icon, size, tr=tr, **body)],
                      stops=[1], mouse_children=False)
    if kind == "peck":
        tr = Tr().hop(2, 10, 14).hop(10, 18, 14).hop(18, 26, 14).keys(
            "rotation", [(26, 0), (29, 18), (32, 0), (35, 18), (38, 0)], "inOut")
        return symbol(40, [shadow(size * 0.8, size * 0.42), art(icon, size, tr=tr, **body)],
                      stops=[1], mouse_children=False)
    if kind == "wiggle":
        tr = Tr().keys("rotation", [(1, 0), (5, -12), (9, 12), (13, -12), (17, 12), (21, 0)], "inOut").keys(
            "scaleX", [(21, 1), (25, 1.12), (29, 1)], "inOut").keys("scaleY", [(21, 1), (25, 0.9), (29, 1)],
                                                                    "inOut")
        return symbol(32, [shadow(size * 0.8, size * 0.42), art(icon, size, tr=tr, **body)],
                      stops=[1], mouse_children=False)
    # prance: a long hop forward and back with a kick.
    tr = (Tr().keys("x", [(2, 0), (12, 14), (24, 0)], "inOut").hop(2, 12, 26).hop(12, 24, 20)
          .keys("rotation", [(2, 0), (6, -12), (12, 0), (16, -10), (24, 0)], "inOut"))
    return symbol(30, [shadow(size * 0.8, size * 0.42), art(icon, size, tr=tr, **body)],
                  stops=[1], mouse_children=False)


def mother_symbol(icon, size, flip):
    return symbol(1, [shadow(size * 0.75, size * 0.42),
                      art(icon, size, sx=-1 if flip else 1)])


def violet(cx, cy, r):
    """A violet: five round purple petals and a yellow eye."""
    import math
    out = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#8E24AA" stroke="#6A1B9A" stroke-width="1.5"/>'
                   % (cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.5))
    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FDD835"/>' % (cx, cy, r * 0.28))
    return "".join(out)


def violeta_svg():
    """A clay pot of violets, 110 x 110."""
    leaves = "".join('<ellipse cx="%d" cy="%d" rx="16" ry="9" fill="#43A047" transform="rotate(%d %d %d)"/>'
                     % (x, y, r, x, y) for x, y, r in [(36, 66, -30), (74, 66, 30), (55, 60, 90), (28, 54, -10),
                                                       (82, 54, 10)])
    return svg_doc(110, 110, vgrad("pot", [(0, "#E57373"), (1, "#C62828")]),
                   leaves + violet(34, 40, 20) + violet(76, 40, 20) + violet(55, 24, 22) +
                   '<path d="M24 70 H86 L78 106 H32 Z" fill="url(#pot)"/>'
                   '<rect x="20" y="66" width="70" height="12" rx="5" fill="#D84315"/>')


def barn(x, y, w, h):
    roof = "M%g %g L%g %g L%g %g L%g %g Z" % (x - 10, y + h * 0.38, x + w / 2, y, x + w + 10, y + h * 0.38,
                                              x - 10, y + h * 0.38)
    door_w = w * 0.36
    dx = x + (w - door_w) / 2
    return ('<rect x="%g" y="%g" width="%g" height="%g" fill="#E53935"/>' % (x, y + h * 0.3, w, h * 0.7) +
            '<path d="%s" fill="#8D6E63"/>' % roof +
            '<rect x="%g" y="%g" width="%g" height="%g" fill="#FFF3E0"/>' % (dx, y + h * 0.55, door_w, h * 0.45) +
            '<path d="M%g %g L%g %g M%g %g L%g %g" stroke="#E53935" stroke-width="4"/>' % (
                dx, y + h * 0.55, dx + door_w, y + h, dx + door_w, y + h * 0.55, dx, y + h) +
            '<rect x="%g" y="%g" width="%g" height="%g" fill="#FFF3E0"/>' % (x + w / 2 - 10, y + h * 0.32, 20, 18))


def fence(y, x0, x1):
    posts = "".join('<rect x="%d" y="%g" width="12" height="46" rx="3" fill="#BCAAA4" stroke="#8D6E63" '
                    'stroke-width="2"/>' % (x, y - 8) for x in range(int(x0), int(x1), 56))
    rails = ('<rect x="%g" y="%g" width="%g" height="8" rx="3" fill="#D7CCC8" stroke="#8D6E63" stroke-width="1.5"/>'
             % (x0, y + 4, x1 - x0) + '<rect x="%g" y="%g" width="%g" height="8" rx="3" fill="#D7CCC8" '
             'stroke="#8D6E63" stroke-width="1.5"/>' % (x0, y + 22, x1 - x0))
    return rails + posts


def background():
    defs = (vgrad("sky", [(0, "#8ED1FC"), (1, "#E3F6FF")]) + vgrad("grass", [(0, "#7BC96F"), (1, "#4CAF50")]) +
            vgrad("pen", [(0, "#FFE0B2"), (1, "#FFCC80")]))
    b = ['<rect width="960" height="540" fill="url(#sky)"/>',
         '<ellipse cx="200" cy="210" rx="360" ry="70" fill="#A5D6A7"/>',
         '<ellipse cx="660" cy="200" rx="320" ry="60" fill="#9CCC65"/>',
         icon_svg("sun", 470, 12, 80), icon_svg("cloud", 250, 30, 90, 60), icon_svg("cloud", 640, 18, 70, 46),
         barn(690, 70, 100, 110),
         icon_svg("deciduous-tree", 0, 60, 110), icon_svg("evergreen-tree", 780, 90, 60, 90),
         '<rect x="0" y="178" width="960" height="362" fill="url(#grass)"/>',
         fence(170, 0, 820),
         # Paths of trodden earth where the animals stand.
         '<ellipse cx="480" cy="470" rx="330" ry="55" fill="#C5E1A5" opacity="0.6"/>',
         '<ellipse cx="300" cy="300" rx="240" ry="50" fill="#C5E1A5" opacity="0.5"/>',
         icon_svg("sunflower", 250, 150, 46), icon_svg("tulip", 470, 330, 34), icon_svg("blossom", 720, 340, 30),
         icon_svg("herb", 210, 500, 34), icon_svg("tulip", 720, 500, 30), icon_svg("seedling", 480, 170, 28),
         icon_svg("hibiscus", 30, 300, 32),
         # The pen where the babies wait.
         '<rect x="812" y="8" width="140" height="524" rx="22" fill="#000" opacity="0.12"/>',
         '<rect x="808" y="4" width="140" height="524" rx="22" fill="url(#pen)" stroke="#FFFFFF" '
         'stroke-width="4"/>']
    b += ['<ellipse cx="%d" cy="%d" rx="%d" ry="3" fill="#E0A75E" opacity="0.7"/>' % (x, y, r)
          for x, y, r in [(830, 90, 10), (900, 170, 12), (840, 250, 9), (910, 330, 11), (835, 410, 10),
                          (905, 500, 12), (870, 30, 8)]]
    return svg_doc(960, 540, defs, "".join(b))


def build():
    with open(os.path.join(ART, "granja.svg"), "w") as f:
        f.write(background())
    with open(os.path.join(ART, "violeta.svg"), "w") as f:
        f.write(violeta_svg())
    with open(os.path.join(ART, "denuevo.svg"), "w") as f:
        f.write(replay_svg())

    symbols = {}
    for name, icon, size, rec, home, kind in BABIES:
        symbols[name.capitalize()] = baby_symbol(icon, size, rec, kind)
    for name, icon, c, size, flip in MOTHERS:
        symbols[name.capitalize()] = mother_symbol(icon, size, flip)
    symbols["ManoHijitos"] = drag_hand("baby-chick", "chicken", piece_size=50, target_size=92, end_x=60)
    symbols["VioletaPulso"] = pulse_symbol("denuevo.svg", 104)
    symbols["Violeta"] = symbol(2, [
        art("violeta.svg", 110, tr=None, name="maceta"),
        sym("VioletaPulso", name="denuevo", frm=2, to=2, y=-10),
    ], stops=[1, 2], mouse_children=False,
        _why="Frame 1: the pot of violets; frame 2 offers the replay (a breathing green button).")
    symbols["Contenedor"] = symbol(1, [sym(n.capitalize(), name=n, x=h[0], y=h[1])
                                       for n, _, _, _, h, _ in BABIES])
    kids = [art("granja.svg", 960, 540, anchor="topleft", name="fondo", mouse=False)]
    kids += [sym(n.capitalize(), name=n, x=c[0], y=c[1]) for n, _, c, _, _ in MOTHERS]
    kids += [sym("Violeta", name="violeta", x=400, y=98),
             sym("Contenedor", name="contenedor"),
             sym("Volver", name="volver", x=17, y=14),
             sym("Instrucciones", name="instrucciones")]
    symbols["Hijitos"] = symbol(1, kids)
    print(write_package(os.path.join(ART, "hijitos.art.json"), {}, symbols,
                        "Written by tools/make_art.py: run it after changing the farmyard."))


if __name__ == "__main__":
    build()
