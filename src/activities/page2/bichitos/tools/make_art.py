"""Writes art/bichitos.art.json (and the baked garden art/fondo.svg).

Uses the page-1 scene helpers (Tr, art, shapes, bake); run it from anywhere:
    python3 src/activities/page2/bichitos/tools/make_art.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE2 = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(PAGE2, "..", "page1", "artgen"))
import lib  # noqa: E402
from lib import Tr, art, ellipse, poly, rect, shadow, sym, symbol  # noqa: E402

lib.ROOMS = PAGE2


BOTONES = {}


def botone(w, h, tr=None, **kw):
    """The creature's button: a clip over its body that takes its taps."""
    name = "Botone%dx%d" % (w, h)
    BOTONES[name] = symbol(1, [ellipse(-w / 2, -h / 2, w, h, "#FFFFFF", fill_alpha=0)])
    return sym(name, name="botone", tr=tr, **kw)


# ---- the garden -------------------------------------------------------------

def background():
    kids = [rect(0, 0, 960, 540, "#8ED1FC", "#E3F6FF")]
    kids += [art("sun", 90, x=420, y=60), art("cloud", 110, x=540, y=70),
             art("cloud", 80, x=250, y=90)]
    # a hedge far back, then the lawn
    for i, x in enumerate(range(-40, 1000, 110)):
        kids.append(ellipse(x - 70, 150 + (i % 2) * 12, 160, 120, "#43A047"))
    kids += [ellipse(-200, 200, 800, 240, "#7BC96F"), ellipse(360, 210, 900, 240, "#66BB6A"),
             rect(0, 300, 960, 240, "#7BC96F", "#4CAF50")]
    # the bed of earth along the bottom, where the worm lives
    kids += [ellipse(-60, 440, 1080, 80, "#8D6E63"), rect(0, 470, 960, 70, "#8D6E63", "#6D4C41")]
    for x, y, r in [(60, 505, 7), (140, 520, 5), (260, 500, 6), (360, 525, 8), (610, 515, 6),
                    (700, 500, 5), (760, 525, 7), (880, 505, 6), (930, 528, 4)]:
        kids.append(ellipse(x - r, y - r * 0.7, 2 * r, 1.4 * r, "#5D4037"))
    # the worm's tunnel
    kids.append(rect(400, 493, 240, 26, "#5D4037", radius=13, alpha=0.55))
    # the ants' trail round their hill
    kids.append(ellipse(40, 345, 300, 110, "#A1887F", alpha=0.55))
    kids.append(ellipse(70, 362, 240, 76, "#7BC96F"))
    kids += [ellipse(120, 382, 120, 60, "#8D6E63"), ellipse(140, 372, 80, 40, "#A1887F"),
             ellipse(168, 382, 24, 12, "#3E2723")]
    # two tall stems carry the spider's web
    kids += [rect(640, 60, 10, 300, "#558B2F", radius=5), rect(900, 40, 10, 330, "#558B2F", radius=5),
             art("blossom", 70, x=645, y=55), art("sunflower", 90, x=905, y=40)]
    cx, cy = 775, 190
    for k in range(8):
        a = math.radians(k * 45 + 10)
        kids.append(poly([(cx, cy), (cx + 150 * math.cos(a), cy + 120 * math.sin(a)),
                          (cx + 150 * math.cos(a) + 2, cy + 120 * math.sin(a) + 2)],
                         "#FFFFFF", fill_alpha=0.9))
    for r in (30, 60, 90, 120):
        pts = []
        for k in range(9):
            a = math.radians(k * 45 + 10)
            pts.append((cx + r * 1.25 * math.cos(a), cy + r * math.sin(a)))
        for p, q in zip(pts, pts[1:]):
            kids.append(poly([p, q, (q[0], q[1] + 2.2), (p[0], p[1] + 2.2)], "#FFFFFF",
                             fill_alpha=0.85))
    # the beetle's log
    kids += [rect(250, 300, 420, 44, "#8D6E63", "#5D4037", radius=22),
             ellipse(650, 298, 40, 48, "#A1887F"), ellipse(660, 308, 20, 28, "#D7CCC8"),
             art("mushroom", 40, anchor="feet", x=300, y=306), art("herb", 60, anchor="feet", x=560, y=306)]
    # flowers and leaves about the lawn
    for x, y, ic, s in [(380, 430, "tulip", 60), (720, 440, "blossom", 46), (860, 455, "tulip", 56),
                        (40, 300, "herb", 70), (610, 420, "four-leaf-clover", 40),
                        (455, 400, "fallen-leaf", 40), (250, 470, "rock", 50),
                        (930, 460, "herb", 60)]:
        kids.append(art(ic, s, anchor="feet", x=x, y=y))
    return kids


# ---- the ants ---------------------------------------------------------------

ANT_LOOP = 120  # frames of one round of the trail


def hormiga():
    """One ant: its legs scurry (a quick bob and sway) on every frame."""
    t = Tr().osc("rotation", 1, 8, 0, 7, 1).osc("y", 1, 8, 0, 1.5, 2)
    return symbol(8, [art("ant", 40, name="cuerpo", tr=t)])


def hormigas():
    """The trail: four ants walk round the hill, out of its door and in again."""
    kids = []
    cx, cy, rx, ry = 190, 400, 130, 42
    for i in range(4):
        t = Tr()
        for f in range(1, ANT_LOOP + 1, 4):
            a = 2 * math.pi * ((f - 1) / ANT_LOOP + i / 4)
            x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
            # heading along the trail (the icon looks right)
            dx, dy = -rx * math.sin(a), ry * math.cos(a)
            t.k("x", f, x).k("y", f, y).k("rotation", f, math.degrees(math.atan2(dy, dx)))
        # close the loop on the last frame
        a = 2 * math.pi * (ANT_LOOP / ANT_LOOP + i / 4)
        t.k("x", ANT_LOOP, cx + rx * math.cos(a - 2 * math.pi / ANT_LOOP))
        t.k("y", ANT_LOOP, cy + ry * math.sin(a - 2 * math.pi / ANT_LOOP))
        rot = t.t["rotation"]
        # no spin through 360: unwrap the headings
        prev = None
        for f in sorted(rot):
            v, e = rot[f]
            if prev is not None:
                while v - prev > 180:
                    v -= 360
                while v - prev < -180:
                    v += 360
            rot[f] = (round(v, 2), e)
            prev = v
        a0 = 2 * math.pi * (i / 4)
        kids.append(sym("Hormiga", name="hormiga%d" % (i + 1), tr=t,
                        x=round(cx + rx * math.cos(a0), 2), y=round(cy + ry * math.sin(a0), 2)))
    kids.append(botone(320, 140, x=cx, y=cy))
    return symbol(ANT_LOOP, kids)


# ---- the worm -----------------------------------------------------------------

def gusano():
    """Inches along its tunnel: three humps to the right, three back home."""
    n = 104
    t = Tr()
    x = 0
    seq = [-40, -40, -40, 40, 40, 40]  # the icon looks left: forward first
    f = 2
    for i, dx in enumerate(seq):
        f1 = f + 15
        mid = f + 7
        if i == 3:  # turns round first
            t.k("scaleX", f, 1, "inOut").k("scaleX", f + 1, -1)
        t.k("scaleY", f, 1 if dx > 0 else 1, "out").k("scaleY", mid, 1.35, "inOut").k("scaleY", f1, 1)
        sx = 1 if i < 3 else -1  # turned round for the way home
        t.k("scaleX", f + 1 if i == 3 else f, sx, "out").k("scaleX", mid, 0.7 * sx, "inOut")
        t.k("scaleX", f1, sx)
        t.seg("x", mid, f1, x, x + dx, "out")
        t.k("y", f, 0, "out").k("y", mid, -10, "in").k("y", f1, 0)
        x += dx
        f = f1 + 1
    t.k("scaleX", 98, -1, "inOut").k("scaleX", 103, 1)
    t.k("x", n, 0)
    dirt = []
    for k, (dx, h) in enumerate([(-14, 26), (0, 36), (14, 26)]):
        d = Tr().k("alpha", 2, 0).k("alpha", 3, 1).k("alpha", 16, 0)
        d.k("y", 3, -12, "out").k("y", 9, -12 - h, "in").k("y", 16, -6).seg("x", 3, 16, dx, dx * 2.5)
        e = ellipse(-4, -4, 8, 8, "#6D4C41", tr=d, x=dx, y=-12)
        e["alpha"] = 0
        dirt.append(e)
    return symbol(n, dirt + [art("worm", 80, anchor="feet", name="cuerpo", tr=t),
                             botone(120, 80, y=-30)])


# ---- the spider ---------------------------------------------------------------

SPIDER_STOPS = [1, 24, 47, 70, 94, 116, 139]
SPIDER_END = 146


def arania_patas():
    """The legs scurrying: a quick sway and bob, still on frame 1."""
    t = Tr().osc("rotation", 2, 26, 0, 9, 6).osc("scaleY", 2, 26, 1, 0.07, 6)
    return symbol(26, [art("spider", 80, name="cuerpo", tr=t)])


def arania():
    """Round the web, one stretch per tap, and home again."""
    cx, cy = 775, 190
    home = (cx - 25, cy - 110)  # on the top thread
    spots = [home, (cx + 100, cy - 60), (cx + 110, cy + 60), (cx + 10, cy + 100),
             (cx - 110, cy + 50), (cx - 70, cy - 60), home]
    t = Tr()
    for (f0, f1), (a, b) in zip(zip(SPIDER_STOPS, SPIDER_STOPS[1:]), zip(spots, spots[1:])):
        s0 = f0 if f0 == 1 else f0
        t.seg("x", s0, f1 - 1, a[0] - cx, b[0] - cx, "inOut").seg("y", s0, f1 - 1, a[1] - cy, b[1] - cy, "inOut")
        t.k("x", f1, b[0] - cx).k("y", f1, b[1] - cy)
    t.k("x", SPIDER_END, home[0] - cx).k("y", SPIDER_END, home[1] - cy)
    # a thread it lets out behind it on the way home
    return symbol(SPIDER_END, [
        sym("AraniaPatas", name="arania", tr=t, x=home[0] - cx, y=home[1] - cy),
        botone(110, 100, tr=t, x=home[0] - cx, y=home[1] - cy),
    ])


# ---- the rhinoceros beetle ------------------------------------------------------

def rino():
    """Legs and horn: the body rocks, the horn nods, still on frame 1."""
    n = 50
    # the icon looks up and to the left: flipped and turned, it heads right
    t = Tr().k("rotation", 1, 45).osc("rotation", 2, n, 45, 5, 8).osc("y", 2, n, 0, 2, 8)
    horn = Tr().k("rotation", 1, 0).osc("rotation", 2, n, 0, 14, 4)
    brown = {"#02ab47": "#6D4C41", "#79dc8a": "#A1887F", "#728037": "#3E2723", "#4e5725": "#2B1D18"}
    return symbol(n, [
        art("beetle", 86, name="cuerpo", tr=t, sx=-1, rot=45, recolor=brown),
        poly([(0, 4), (8, -10), (20, -26), (30, -32), (26, -22), (16, -6), (10, 6)], "#3E2723",
             name="cuerno", x=34, y=-4, tr=horn),
    ])


BEETLE_STOPS = [1, 50, 100, 156, 172, 225, 275, 315]


def escarabajo():
    """Along the log and back: walk, walk, turn and walk, lift the horn,
    walk, walk, turn; the loop from frame 2 starts where it began."""
    t = Tr()
    t.k("x", 1, 0).k("x", 2, 0).k("scaleX", 1, 1)
    t.seg("x", 2, 49, 0, 130, "inOut")          # walks right
    t.seg("x", 50, 99, 130, 260, "inOut")       # and on to the log's end
    t.k("scaleX", 100, 1, "inOut").k("scaleX", 112, -1)  # turns round
    t.seg("x", 112, 155, 260, 150, "inOut")     # walks back
    t.k("y", 156, 0, "out").k("y", 164, -16, "in").k("y", 172, 0)  # rears up
    t.k("rotation", 156, 0, "out").k("rotation", 164, 18, "in").k("rotation", 172, 0)
    t.seg("x", 172, 224, 150, 40, "inOut")      # on to the left
    t.seg("x", 225, 274, 40, -40, "inOut")      # past its start
    t.k("scaleX", 275, -1, "inOut").k("scaleX", 290, 1)  # turns round
    t.seg("x", 290, 314, -40, 0, "inOut")       # back to where it began
    t.k("x", 318, 0).k("scaleX", 318, 1)
    return symbol(318, [
        shadow(90, y=4, tr=t.shifted(keep=("x",))),
        sym("Rino", name="rino", tr=t.moved(0, -30), y=-30),
        botone(120, 90, tr=t.shifted(0, -30), y=-30),
    ])


# ---- the grasshopper ---------------------------------------------------------------

def langosta_cuerpo():
    """Crouches, kicks off with its legs, lands with a squash."""
    t = Tr()
    t.k("scaleY", 2, 1, "out").k("scaleY", 6, 0.75, "out").k("scaleY", 9, 1.25).k("scaleY", 20, 1)
    t.k("scaleX", 2, 1, "out").k("scaleX", 6, 1.2, "out").k("scaleX", 9, 0.85).k("scaleX", 20, 1)
    t.k("rotation", 8, 0).k("rotation", 14, -25, "inOut").k("rotation", 26, 20, "inOut").k("rotation", 32, 0)
    t.squash(32, amount=0.25)
    return symbol(44, [art("cricket", 90, anchor="feet", name="cuerpo", tr=t, sx=-1)])


def langosta():
    """A high jump up to the flower and back down to its leaf."""
    t = Tr()
    t.k("x", 1, 0).k("y", 1, 0)
    t.k("x", 8, 0).seg("x", 8, 32, 0, 0).k("y", 8, 0, "out").k("y", 20, -170, "in").k("y", 32, 0)
    return symbol(44, [
        shadow(80, y=2, tr=Tr().k("scaleX", 8, 1, "out").k("scaleX", 20, 0.4, "in").k("scaleX", 32, 1)
               .k("scaleY", 8, 1, "out").k("scaleY", 20, 0.4, "in").k("scaleY", 32, 1)),
        sym("LangostaCuerpo", name="langosta", tr=t),
        botone(110, 100, tr=t.moved(0, -45), y=-45),
    ])


def build():
    syms = {}
    syms["Jardin"] = symbol(1, [
        sym("Hormigas", name="hormigas"),
        sym("Gusano", name="gusano", x=470, y=512),
        sym("Escarabajo", name="escarabajo", x=330, y=304),
        sym("Arania", name="arania", x=775, y=190),
        sym("Langosta", name="langosta", x=800, y=440),
    ])
    syms["Bichitos"] = symbol(1, lib.bake("bichitos", "fondo", background()) + [
        sym("Jardin", name="todo"),
        sym("Volver", name="volver", x=17, y=14),
        sym("Instrucciones", name="instrucciones"),
    ])
    syms.update({
        "Hormiga": hormiga(), "Hormigas": hormigas(), "Gusano": gusano(),
        "AraniaPatas": arania_patas(), "Arania": arania(), "Rino": rino(),
        "Escarabajo": escarabajo(), "LangostaCuerpo": langosta_cuerpo(), "Langosta": langosta(),
    })
    syms.update(BOTONES)
    return lib.write("bichitos", syms)


if __name__ == "__main__":
    print(build())
