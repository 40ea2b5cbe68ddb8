"""Writes art/granja.art.json (and the baked farm art/fondo.svg).

Uses the page-1 scene helpers (Tr, art, shapes, bake); run it from anywhere:
    python3 src/activities/page2/granja/tools/make_art.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE2 = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(PAGE2, "..", "page1", "artgen"))
import lib  # noqa: E402
from lib import Tr, art, ellipse, poly, rect, shadow, sym, symbol  # noqa: E402

lib.ROOMS = PAGE2

GROUND = 420  # where the buildings stand


def note(at, end, x=40, y=-150):
    t = Tr().k("alpha", at - 1, 0).k("alpha", at, 1).k("alpha", end, 0)
    t.seg("y", at, end, y, y - 70, "out").seg("x", at, end, x, x + 30)
    return art("musical-note", 40, x=x, y=y, tr=t, alpha=0)


# ---- the farm (still) --------------------------------------------------------

def sky():
    """Behind the trees."""
    return [rect(0, 0, 960, 540, "#8ED1FC", "#E3F6FF"),
            art("sun", 90, x=880, y=55),
            art("cloud", 120, x=620, y=60), art("cloud", 90, x=330, y=45),
            ellipse(-200, 300, 760, 260, "#7BC96F"), ellipse(300, 290, 900, 260, "#66BB6A")]


def background():
    """In front of the trees."""
    kids = [rect(0, GROUND - 20, 960, 560 - GROUND, "#7BC96F", "#4CAF50")]
    # a path from the house door
    kids.append(poly([(170, GROUND), (230, GROUND), (300, 540), (120, 540)], "#D7B98E"))
    # the farmhouse: walls, roof, chimney (its window and door are clips)
    kids += [rect(180, 105, 34, 80, "#8D6E63"), rect(174, 98, 46, 14, "#6D4C41", radius=4),
             rect(70, 215, 240, GROUND - 215, "#FFF3E0"),
             rect(70, GROUND - 30, 240, 30, "#D7CCC8"),
             poly([(50, 225), (190, 120), (330, 225)], "#E53935"),
             poly([(50, 225), (190, 120), (200, 128), (70, 225)], "#C62828")]
    # the barn
    kids += [rect(420, 210, 230, GROUND - 210, "#C62828"),
             poly([(405, 220), (535, 125), (665, 220)], "#8D6E63"),
             poly([(420, 220), (535, 140), (650, 220)], "#B71C1C"),
             rect(500, 160, 70, 40, "#FFF3E0", radius=6), rect(512, 168, 46, 26, "#5D4037", radius=4)]
    for x in range(430, 650, 22):
        kids.append(rect(x, 220, 3, GROUND - 220, "#B71C1C"))
    kids.append(rect(470, GROUND - 148, 130, 148, "#FFF3E0"))  # the door frame
    # the henhouse on its stilts
    kids += [rect(680, 395, 10, 30, "#6D4C41"), rect(780, 395, 10, 30, "#6D4C41"),
             rect(670, 320, 130, 80, "#FFCA28"), poly([(660, 326), (735, 270), (810, 326)], "#6D4C41"),
             poly([(730, 400), (750, 400), (785, GROUND + 14), (765, GROUND + 14)], "#8D6E63")]
    # the stable
    kids += [rect(815, 265, 140, GROUND - 265, "#A1887F"),
             poly([(805, 275), (885, 215), (965, 275)], "#5D4037"),
             rect(835, GROUND - 128, 100, 128, "#5D4037")]
    # fences and flowers
    for x0, x1 in [(0, 60), (330, 410), (940, 960)]:
        kids += [rect(x0, GROUND - 2, x1 - x0, 8, "#8D6E63"), rect(x0, GROUND + 22, x1 - x0, 8, "#8D6E63")]
        for x in range(x0 + 6, x1, 26):
            kids.append(rect(x, GROUND - 14, 10, 52, "#A1887F", radius=3))
    for x, y, ic, s in [(690, 500, "sunflower", 70), (780, 510, "tulip", 46), (330, 515, "tulip", 50),
                        (920, 505, "blossom", 40), (600, 470, "herb", 44)]:
        kids.append(art(ic, s, anchor="feet", x=x, y=y))
    return kids


# ---- clips that play when the finger passes ----------------------------------

def casita():
    """The rooster on the ridge crows, and smoke puffs from the chimney."""
    n = 70
    # the whole house takes the finger (its door and window lie above)
    kids = [rect(70, 120, 240, GROUND - 120, "#FFFFFF", fill_alpha=0)]
    for i in range(3):
        s = 2 + i * 10
        t = Tr().k("alpha", s - 1, 0).k("alpha", s, 0.9).k("alpha", s + 40, 0)
        t.seg("y", s, s + 40, 0, -110, "out").osc("x", s, s + 40, 0, 12, 2)
        t.seg("scaleX", s, s + 40, 0.5, 1.6).seg("scaleY", s, s + 40, 0.5, 1.6)
        e = ellipse(-22, -16, 44, 32, "#ECEFF1", tr=t, x=0, y=0)
        e["alpha"] = 0
        kids.append(dict(e, x=197, y=90))
    r = Tr().k("y", 2, 0, "out").k("y", 10, -30, "in").k("y", 18, 0).squash(18)
    r.k("rotation", 20, 0, "inOut").k("rotation", 26, -20, "inOut").osc("rotation", 26, 50, -20, 6, 3)
    r.k("rotation", 56, 0)
    kids += [art("rooster", 70, anchor="feet", name="gallo", x=262, y=176, tr=r.moved(262, 176)),
             note(26, 56, x=210, y=80)]
    return symbol(n, kids)


def ventana():
    """The shutters open, the cat looks out and waves, the shutters shut."""
    n = 80
    w, h = 64, 64
    op = Tr().k("scaleX", 2, 1, "out").k("scaleX", 10, 0.15).k("scaleX", 66, 0.15, "in").k("scaleX", 76, 1)
    cat = Tr().k("y", 8, 40, "out").k("y", 18, 4).k("y", 60, 4, "in").k("y", 70, 40)
    cat.osc("rotation", 20, 58, 0, 10, 3)
    return symbol(n, [
        rect(-w / 2 - 6, -h / 2 - 6, w + 12, h + 12, "#FFFFFF", radius=6),
        rect(-w / 2, -h / 2, w, h, "#5D4037"),
        art("cat-face", 56, name="gato", y=40, tr=cat, alpha=1),
        # the sill hides the cat while it ducks
        rect(-w / 2 - 10, h / 2, w + 20, 40, "#FFF3E0"),
        rect(-w / 2 - 10, h / 2 - 2, w + 20, 10, "#8D6E63", radius=3),
        rect(0, -h / 2, w / 2, h, "#43A047", x=-w / 2, tr=op, name="izq"),
        rect(-w / 2, -h / 2, w / 2, h, "#43A047", x=w / 2, tr=op, name="der"),
    ])


def arbustos():
    """The bushes shake and a rabbit pops up and down again."""
    n = 60
    shake = Tr().osc("rotation", 2, 24, 0, 5, 4).osc("scaleX", 2, 24, 1, 0.05, 4)
    rab = Tr().k("y", 10, 30, "out").k("y", 20, -125, "in").k("y", 30, -105)
    rab.osc("rotation", 30, 46, 0, 8, 2).k("y", 46, -105, "in").k("y", 56, 30)
    rab.k("alpha", 9, 0).k("alpha", 10, 1).k("alpha", 56, 1).k("alpha", 57, 0)
    return symbol(n, [
        art("rabbit-face", 70, name="conejo", y=30, x=10, tr=rab, alpha=0),
        ellipse(-110, -50, 120, 90, "#388E3C", tr=shake),
        ellipse(-20, -70, 130, 110, "#43A047", tr=shake),
        ellipse(60, -40, 100, 80, "#2E7D32", tr=shake),
        art("hibiscus", 28, x=-60, y=-30, tr=shake), art("hibiscus", 24, x=70, y=-30, tr=shake),
    ])


def arboles():
    """The trees sway and two birds fly out of the crowns and back."""
    n = 90
    kids = []
    for x, s, ph in [(-40, 1.25, 0), (50, 1.1, 1)]:
        sway = Tr().osc("rotation", 2, 40 + ph * 4, 0, 5, 3)
        kids.append(symbol_tree(x, s, sway))
    birds = []
    # they rise clear of the roofs, which stand in front of the trees
    for i, (dx, dy) in enumerate([(-150, -150), (140, -170)]):
        t = Tr().k("alpha", 5, 0).k("alpha", 6, 1).k("alpha", 80, 1).k("alpha", 81, 0)
        t.seg("x", 6, 40, -10 + 40 * i, dx, "out").seg("y", 6, 40, -220, -220 + dy, "out")
        t.osc("rotation", 6, 40, 0, 12, 4)
        t.k("x", 50, dx, "inOut").k("y", 50, -220 + dy, "inOut").k("x", 80, -10 + 40 * i)
        t.k("y", 80, -220)
        t.k("scaleX", 40, 1 if dx < 0 else -1).k("scaleX", 50, 1 if dx < 0 else -1)
        t.k("scaleX", 52, -1 if dx < 0 else 1)
        b = art("bird", 46, tr=t, alpha=0, x=-10 + 40 * i, y=-220)
        birds.append(b)
    return symbol(n, [k for pair in kids for k in pair] + birds)


def symbol_tree(x, s, sway):
    trunk = rect(x - 12 * s, -110 * s, 24 * s, 110 * s, "#6D4C41", radius=6)
    crown = [ellipse(x - 70 * s, -230 * s, 140 * s, 140 * s, "#2E7D32", tr=sway),
             ellipse(x - 50 * s, -270 * s, 100 * s, 100 * s, "#388E3C", tr=sway),
             art("red-apple", 22, x=x - 30 * s, y=-170 * s, tr=sway),
             art("red-apple", 20, x=x + 30 * s, y=-200 * s, tr=sway)]
    return [trunk] + crown


def barril():
    """The barrel wobbles, the lid lifts and a mouse peeks out."""
    n = 70
    wob = Tr().osc("rotation", 2, 22, 0, 6, 3)
    lid = Tr().k("y", 20, -70, "out").k("y", 28, -100).k("y", 52, -100, "in").k("y", 60, -70)
    lid.k("rotation", 20, 0, "out").k("rotation", 28, -25).k("rotation", 52, -25, "in").k("rotation", 60, 0)
    mouse = Tr().k("y", 22, -40, "out").k("y", 32, -92).osc("rotation", 32, 50, 0, 10, 2).k("y", 50, -92, "in")
    mouse.k("y", 58, -40).k("alpha", 21, 0).k("alpha", 22, 1).k("alpha", 58, 1).k("alpha", 59, 0)
    body = [rect(-42, -75, 84, 75, "#8D6E63", "#6D4C41", radius=14, tr=wob),
            rect(-44, -62, 88, 8, "#455A64", tr=wob), rect(-44, -20, 88, 8, "#455A64", tr=wob)]
    return symbol(n, [shadow(90, y=2)] + [art("mouse-face", 44, y=-40, tr=mouse, alpha=0)] + body + [
        ellipse(-44, -8, 88, 16, "#A1887F", name="tapa", y=-70, tr=lid)])


# ---- the doors ---------------------------------------------------------------

def door(n, w, h, animal, size, colour, open_at=2, out=(14, 30), back=(0, 0), close=0, extra=()):
    """A door that swings open on its left hinge; the animal comes out of the
    dark, looks about, goes back in, and the door shuts on the last frame."""
    o0, o1 = open_at, open_at + 10
    c1 = close or n - 1
    c0 = c1 - 12
    panel = Tr().k("scaleX", o0, 1, "out").k("scaleX", o1, 0.12).k("scaleX", c0, 0.12, "in").k("scaleX", c1, 1)
    b0, b1 = back if back != (0, 0) else (c0 - 16, c0 - 2)
    a = Tr().k("alpha", out[0] - 1, 0).k("alpha", out[0], 1).k("alpha", b1, 1).k("alpha", b1 + 1, 0)
    a.k("scaleX", out[0], 0.3, "out").k("scaleX", out[1], 1).k("scaleY", out[0], 0.3, "out").k("scaleY", out[1], 1)
    a.k("y", out[0], -h * 0.35, "out").k("y", out[1], 0)
    a.osc("rotation", out[1], b0, 0, 6, 2)
    a.k("scaleX", b0, 1, "in").k("scaleX", b1, 0.3).k("scaleY", b0, 1, "in").k("scaleY", b1, 0.3)
    a.k("y", b0, 0, "in").k("y", b1, -h * 0.35)
    kids = [rect(-w / 2, -h, w, h, "#3E2723"),
            art(animal, size, anchor="feet", name="animal", tr=a, alpha=0)]
    kids += list(extra)
    kids += [rect(0, -h, w, h, colour, x=-w / 2, tr=panel, name="hoja", radius=4),
             rect(w * 0.1, -h * 0.9, w * 0.8, h * 0.35, "#FFFFFF", x=-w / 2, tr=panel, alpha=0.18),
             rect(w * 0.1, -h * 0.48, w * 0.8, h * 0.38, "#FFFFFF", x=-w / 2, tr=panel, alpha=0.18),
             ellipse(w * 0.78, -h * 0.55, 8, 8, "#FFD54F", x=-w / 2, tr=panel)]
    return symbol(n, kids)


def front():
    """The buildings stand in front of the trees and hide them from the finger too."""
    pics = lib.bake("granja", "fondo", background(), crop=True)
    pics[-1]["mouse"] = True
    return pics


def build():
    chick = Tr().k("alpha", 19, 0).k("alpha", 20, 1).k("alpha", 42, 1).k("alpha", 43, 0)
    chick.k("x", 20, 0, "out").k("x", 30, 34).osc("y", 30, 42, 0, 4, 2)
    syms = {
        "Granja": symbol(1, lib.bake("granja", "cielo", sky()) + [
            sym("Arboles", name="arboles", x=370, y=GROUND)] + front() + [
            sym("Casita", name="casita"),
            sym("Ventana", name="ventana", x=250, y=300),
            sym("Puerta1", name="puerta1", x=140, y=GROUND),
            sym("Puerta2", name="puerta2", x=535, y=GROUND),
            sym("Puerta3", name="puerta3", x=735, y=395),
            sym("Puerta4", name="puerta4", x=885, y=GROUND),
            sym("Barril", name="barril", x=470, y=505),
            sym("Arbustos", name="arbustos", x=150, y=530),
            sym("Volver", name="volver", x=17, y=14),
            sym("Instrucciones", name="instrucciones"),
        ]),
        "Casita": casita(), "Ventana": ventana(), "Arbustos": arbustos(), "Arboles": arboles(),
        "Barril": barril(),
        "Puerta1": door(90, 64, 110, "dog", 100, "#1E88E5"),
        "Puerta2": door(101, 120, 140, "cow", 150, "#8D6E63"),
        "Puerta3": door(60, 70, 70, "chicken", 70, "#E65100", out=(12, 22), close=59, extra=[
            art("baby-chick", 30, anchor="feet", tr=chick, alpha=0)]),
        "Puerta4": door(85, 90, 120, "horse", 130, "#795548"),
    }
    return lib.write("granja", syms)


if __name__ == "__main__":
    print(build())
