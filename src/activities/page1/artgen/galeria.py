"""Swipe gallery packages: a strip of items, each a scene piece, an animal
clip that rests on frame 1, and a touch layer."""
from lib import *

GTRANSP = symbol(1, [rect(-480, 70, 960, 470, "#FFFFFF", fill_alpha=0)])


def item(decor, animal_symbol, y=440):
    return symbol(1, list(decor) + [
        sym(animal_symbol, name="animal", y=y),
        sym("GTransp", name="transp"),
    ])


def animal(icon, size, frames, move, recolor=None, extra=(), tail=()):
    t = Tr()
    move(t, frames)
    kw = {"recolor": recolor} if recolor else {}
    return symbol(frames, list(tail) + [
        shadow(size * 0.7, tr=t.shifted(keep=("x",))),
        art(icon, size, anchor="feet", name="cuerpo", tr=t, **kw),
    ] + list(extra), stops=[1])


# ---- movements ------------------------------------------------------------

def wag_hop(t, n):
    t.osc("rotation", 2, n // 2, 0, 10, 4)
    t.hop(n // 2, n - 4, 0, 0, 0, 90)
    t.squash(n - 4, amount=0.12, length=4)


def chew(t, n):
    t.osc("scaleY", 2, n - 20, 1, 0.04, 6)
    t.k("scaleX", n - 20, 1, "out").k("scaleX", n - 12, 1.15).k("scaleX", n, 1)
    t.k("scaleY", n - 20, 1, "out").k("scaleY", n - 12, 1.15).k("scaleY", n, 1)


def hop3(t, n):
    s = (n - 2) // 3
    for i in range(3):
        t.hop(2 + i * s, 2 + (i + 1) * s, 0, 0, 0, 50 + 20 * i)


def gallop(t, n):
    t.seg("x", 2, n // 2, 0, -160, "inOut").seg("x", n // 2, n, -160, 0, "inOut")
    t.k("scaleX", n // 2 - 2, 1).k("scaleX", n // 2 + 2, -1).k("scaleX", n - 2, -1).k("scaleX", n, 1)
    t.osc("y", 2, n, 0, 25, 6).osc("rotation", 2, n, 0, 8, 6)


def stretch(t, n):
    t.k("scaleX", 2, 1, "inOut").k("scaleX", 20, 1.3).k("scaleX", 30, 1)
    t.k("scaleY", 2, 1, "inOut").k("scaleY", 20, 0.8).k("scaleY", 30, 1)
    t.hop(32, n, 0, 0, 0, 110)


def blink_turn(t, n):
    t.k("scaleX", 2, 1).k("scaleX", 8, -1).k("scaleX", 20, -1).k("scaleX", 26, 1)
    t.k("rotation", 28, 0, "inOut").k("rotation", 36, 15).k("rotation", 44, -15).k("rotation", n, 0)


def roll(t, n):
    t.seg("rotation", 2, n - 10, 0, 360, "inOut").k("rotation", n, 0)
    t.k("y", 2, 0, "out").k("y", n // 2, -60, "in").k("y", n - 10, 0)


def puff(t, n):
    t.k("scaleX", 2, 1, "out").k("scaleX", 14, 1.35).k("scaleX", n - 14, 1.35, "inOut").k("scaleX", n, 1)
    t.k("scaleY", 2, 1, "out").k("scaleY", 14, 1.35).k("scaleY", n - 14, 1.35, "inOut").k("scaleY", n, 1)
    t.osc("rotation", 14, n - 14, 0, 6, 3)


def crow(t, n):
    t.k("rotation", 2, 0, "out").k("rotation", 12, 25).k("rotation", n - 12, 25, "inOut").k("rotation", n, 0)
    t.osc("scaleY", 12, n - 12, 1, 0.08, 4)


def roar(t, n):
    t.k("scaleX", 2, 1, "out").k("scaleX", 12, 1.3).k("scaleX", n - 10, 1.25).k("scaleX", n, 1)
    t.k("scaleY", 2, 1, "out").k("scaleY", 12, 1.3).k("scaleY", n - 10, 1.25).k("scaleY", n, 1)
    t.osc("x", 12, n - 10, 0, 6, 8)


def trumpet(t, n):
    t.k("rotation", 2, 0, "out").k("rotation", 14, 18).k("rotation", n - 14, 18).k("rotation", n, 0)
    t.hop(14, 34, 0, 0, 0, 40)


def howl(t, n):
    t.k("rotation", 2, 0, "out").k("rotation", 14, 22).k("rotation", n - 10, 22).k("rotation", n, 0)
    t.osc("scaleY", 14, n - 10, 1, 0.05, 5)


def peck(t, n):
    for i in range(4):
        s = 2 + i * ((n - 2) // 4)
        t.k("rotation", s, 0, "in").k("rotation", s + 5, -40, "out").k("rotation", s + 10, 0)
    t.k("x", 1, 0)


def note(at, n, x=60, y=-170, icon="musical-note"):
    t = Tr().k("alpha", at - 1, 0).k("alpha", at, 1).k("alpha", n - 2, 0)
    t.seg("y", at, n - 2, y, y - 80, "out").seg("x", at, n - 2, x, x + 40)
    return art(icon, 44, x=x, y=y, tr=t, alpha=0)


# ---- scenery --------------------------------------------------------------

def farm():
    return [rect(-480, 380, 960, 160, "#7BC96F", "#4CAF50"),
            art("house-with-garden", 160, anchor="feet", x=-330, y=400),
            rect(200, 360, 240, 8, "#8D6E63"), rect(200, 390, 240, 8, "#8D6E63"),
            rect(210, 345, 10, 70, "#6D4C41"), rect(320, 345, 10, 70, "#6D4C41"),
            rect(430, 345, 10, 70, "#6D4C41"),
            art("sunflower", 70, anchor="feet", x=-160, y=470)]


def savanna():
    return [rect(-480, 380, 960, 160, "#FFD54F", "#F9A825"),
            art("deciduous-tree", 190, anchor="feet", x=320, y=410, recolor=None),
            art("rock", 80, anchor="feet", x=-300, y=470),
            art("cactus", 80, anchor="feet", x=-380, y=420)]


def forest():
    return [rect(-480, 380, 960, 160, "#81C784", "#388E3C"),
            art("evergreen-tree", 220, anchor="feet", x=-320, y=420),
            art("evergreen-tree", 160, anchor="feet", x=330, y=400),
            art("mushroom", 40, anchor="feet", x=200, y=480)]


def night():
    return [rect(-480, 0, 960, 540, "#1A237E", "#05061A"),
            art("crescent-moon", 80, x=300, y=90),
            art("star", 24, x=-300, y=80), art("star", 18, x=-120, y=50), art("star", 20, x=120, y=120),
            rect(-480, 400, 960, 140, "#1B5E20", "#0B3D0B"),
            rect(-200, 250, 400, 20, "#5D4037", radius=10)]


def park():
    return [rect(-480, 380, 960, 160, "#9CCC65", "#689F38"),
            art("deciduous-tree", 200, anchor="feet", x=-330, y=410),
            art("tulip", 40, anchor="feet", x=260, y=480), art("blossom", 36, anchor="feet", x=330, y=490),
            art("bone", 50, x=-150, y=490, rot=20)]


def gallery_root(name, n_items, item_names):
    strip = symbol(1, [sym("Item_" + item_names[k], name=item_names[k], x=k * 960)
                       for k in range(n_items)])
    rootsym = symbol(1, [
        rect(0, 0, 960, 540, "#8ED1FC", "#E3F6FF"),
        sym("Tira", name="gallery_items", x=480),
        sym("Volver", name="volver", x=17, y=14),
        sym("Instrucciones", name="instrucciones"),
    ])
    return rootsym, strip
