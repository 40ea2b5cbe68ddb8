"""Writes art/profundo.art.json (and the baked sea floor art/fondo.svg).

Uses the page-1 scene helpers (Tr, art, shapes, bake); run it from anywhere:
    python3 src/activities/page2/profundo/tools/make_art.py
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
    """The creature's button: a clip over its body that the finger enters."""
    name = "Botone%dx%d" % (w, h)
    BOTONES[name] = symbol(1, [ellipse(-w / 2, -h / 2, w, h, "#FFFFFF", fill_alpha=0)])
    return sym(name, name="botone", tr=tr, **kw)


def bubbles(f0, x, y, n=3, rise=120):
    out = []
    for i in range(n):
        s = f0 + i * 5
        t = Tr().k("alpha", s - 1, 0).k("alpha", s, 0.8).k("alpha", s + 26, 0)
        t.seg("y", s, s + 26, y, y - rise - 15 * i, "out").osc("x", s, s + 26, x + 6 * i, 5, 2)
        r = 5 + 2 * (i % 2)
        e = ellipse(-r, -r, 2 * r, 2 * r, "#E1F5FE", tr=t, x=x, y=y)
        e["alpha"] = 0
        out.append(e)
    return out


# ---- the sea floor (still) -----------------------------------------------------

def background():
    kids = [rect(0, 0, 960, 540, "#4FC3F7", "#0277BD")]
    for i, x in enumerate([90, 300, 520, 760]):
        kids.append(poly([(x, 0), (x + 80, 0), (x - 30 + i * 15, 430), (x - 110 + i * 15, 430)],
                         "#FFFFFF", alpha=0.08))
    kids += [ellipse(-150, 400, 700, 220, "#FFE0B2"), ellipse(350, 410, 800, 220, "#FFD699"),
             rect(0, 470, 960, 70, "#FFE0B2")]
    for x, y, r in [(200, 505, 4), (380, 520, 3), (520, 470, 3), (690, 515, 4), (830, 530, 3),
                    (930, 470, 4), (60, 470, 3)]:
        kids.append(ellipse(x - r, y - r * 0.6, 2 * r, 1.2 * r, "#D7B98E"))
    # weed swaying would cost a redraw each frame: it stands still, the creatures move
    for x, hgt, c in [(30, 170, "#2E7D32"), (52, 130, "#388E3C"), (560, 120, "#2E7D32"),
                      (935, 190, "#388E3C"), (912, 140, "#2E7D32")]:
        pts = []
        for k in range(9):
            yy = 470 - hgt * k / 8
            pts.append((x + 10 * math.sin(k * 0.9), yy))
        left = [(px - 7 * (1 - k / 9), py) for k, (px, py) in enumerate(pts)]
        right = [(px + 7 * (1 - k / 9), py) for k, (px, py) in enumerate(pts)]
        kids.append(poly(left + right[::-1], c))
    kids += [art("rock", 150, anchor="feet", x=140, y=470), art("coral", 120, anchor="feet", x=660, y=455),
             art("spiral-shell", 40, anchor="feet", x=520, y=530), art("rock", 70, anchor="feet", x=860, y=525),
             art("coral", 80, anchor="feet", x=330, y=440)]
    for x, y, r in [(100, 80, 8), (120, 50, 5), (870, 140, 10), (890, 100, 6), (470, 40, 7)]:
        kids.append(ellipse(x - r, y - r, 2 * r, 2 * r, "#FFFFFF", alpha=0.35))
    return kids


# ---- the school ------------------------------------------------------------------

SCHOOL = [(0, 0), (-60, -30), (-60, 30), (-120, -55), (-120, 0), (-120, 55), (-180, -25),
          (-180, 30), (-235, 0)]
FISH = {"fish": "Pez", "tropical-fish": "PezTropical"}
ICONS = ["tropical-fish", "fish", "fish", "tropical-fish", "fish", "tropical-fish", "fish",
         "fish", "tropical-fish"]


def pez(icon):
    """One fish: its tail beats and it bobs while the school swims."""
    t = Tr().osc("rotation", 2, 60, 0, 7, 8).osc("scaleX", 2, 60, 1, 0.08, 8).osc("y", 2, 60, 0, 4, 4)
    return symbol(60, [art(icon, 58 if icon == "fish" else 64, name="cuerpo", tr=t)])


def peces():
    """Where the school heads: (frame, x, y, heading +1 right / -1 left)."""
    keys = [(1, 330, 170, 1), (5, 330, 170, 1), (30, 470, 120, 1), (68, 640, 150, 1),
            (74, 640, 150, 1), (86, 640, 150, -1), (128, 380, 250, -1),
            (132, 380, 250, -1), (140, 380, 250, 1), (165, 520, 120, 1), (195, 640, 150, 1)]
    kids = []
    for i, (dx, dy) in enumerate(SCHOOL):
        t = Tr()
        for f, x, y, face in keys:
            # the school turns about its middle
            mx = -120
            ox = mx + (dx - mx) * face
            t.k("x", f, x + ox, "inOut").k("y", f, y + dy, "inOut")
        # each fish turns when the school does (the icons look left)
        t.k("scaleX", 1, -1).k("scaleX", 74, -1, "inOut").k("scaleX", 86, 1)
        t.k("scaleX", 132, 1, "inOut").k("scaleX", 140, -1)
        name = "pez" if i == 0 else "pez%d" % (i + 1)
        kids.append(sym(FISH[ICONS[i]], name=name, tr=t,
                        x=keys[0][1] + (-120 + (dx + 120)), y=keys[0][2] + dy))
    b = Tr()
    for f, x, y, face in keys:
        b.k("x", f, x - 120, "inOut").k("y", f, y, "inOut")
    kids.append(botone(330, 170, tr=b, x=keys[0][1] - 120, y=keys[0][2]))
    return symbol(195, kids)


# ---- the pufferfish ----------------------------------------------------------------

def globo():
    """Frame 1 its usual self; frame 2 blown up round."""
    return symbol(2, [
        art("blowfish", 96, name="cuerpo", to=1),
        sym("Inflado", name="inflado", frm=2, to=2),
        botone(120, 110),
    ])


def inflado():
    """Puffs up with a pop, then wobbles, full of water."""
    t = Tr().k("scaleX", 1, 1, "out").k("scaleX", 6, 1.8).k("scaleX", 9, 1.6)
    t.k("scaleY", 1, 1, "out").k("scaleY", 6, 1.9).k("scaleY", 9, 1.65)
    t.osc("scaleX", 9, 40, 1.6, 0.05, 2).osc("scaleY", 9, 40, 1.65, 0.06, 2).osc("rotation", 9, 40, 0, 6, 2)
    return symbol(40, [art("blowfish", 96, name="cuerpo", tr=t)] + bubbles(2, 0, -40, 3, 90))


def pezglobo():
    """A slow loop round the right of the picture, never stopping."""
    n = 444
    cx, cy, rx, ry = 0, 0, 150, 60
    t = Tr()
    for f in range(1, n + 1, 12):
        a = 2 * math.pi * (f - 1) / (n / 2)  # two rounds a loop
        t.k("x", f, cx + rx * math.cos(a)).k("y", f, cy + ry * math.sin(2 * a) * 0.6 + 10 * math.sin(a * 3))
    t.k("x", n, cx + rx * math.cos(2 * math.pi * (n - 1) / (n / 2)))
    t.k("y", n, cy + ry * math.sin(4 * math.pi * (n - 1) / (n / 2)) * 0.6)
    # faces the way it swims (the icon faces left): left on the top half of each round
    for r in range(2):
        base = 1 + r * 222
        t.k("scaleX", base, 1, "inOut")
        t.k("scaleX", base + 105, 1, "inOut").k("scaleX", base + 117, -1)
        t.k("scaleX", base + 216, -1, "inOut")
    t.k("scaleX", n, 1)
    t.osc("rotation", 1, n, 0, 5, 18)
    return symbol(n, [sym("Globo", name="globo", tr=t, x=rx)])


# ---- octopus, oyster, starfish, anemones -------------------------------------------

def pulpito():
    """Waves its arms, bobs up off its rock and settles again."""
    n = 80
    t = Tr().osc("rotation", 2, 40, 0, 12, 3)
    t.k("y", 2, 0, "out").k("y", 30, -90, "inOut").k("y", 60, -90, "in").k("y", 78, 0)
    t.k("scaleY", 2, 1, "out").k("scaleY", 8, 0.8, "out").k("scaleY", 14, 1.15).k("scaleY", 26, 1)
    t.k("scaleX", 2, 1, "out").k("scaleX", 8, 1.2, "out").k("scaleX", 14, 0.9).k("scaleX", 26, 1)
    t.osc("scaleX", 40, 70, 1, 0.1, 3).squash(74)
    return symbol(n, [art("octopus", 130, anchor="feet", name="cuerpo", tr=t),
                      botone(140, 130, tr=t.shifted(0, -65), y=-65)] + bubbles(20, 20, -140, 4))


def pulpo():
    return symbol(1, [shadow(140, y=-2), sym("Pulpito", name="pulpito")])


def ostra():
    """The shell lifts open on its hinge, the pearl shines, and it shuts."""
    n = 70
    lid = Tr().k("rotation", 2, 0, "out").k("rotation", 14, -55).k("rotation", 50, -55, "in").k("rotation", 60, 0)
    lid.k("rotation", 63, 4).k("rotation", 66, 0)
    shine = Tr().k("alpha", 14, 0).k("alpha", 22, 1).osc("scaleX", 22, 48, 1, 0.4, 2).k("alpha", 48, 1)
    shine.k("alpha", 54, 0)
    shine.osc("scaleY", 22, 48, 1, 0.4, 2)
    return symbol(n, [
        shadow(120, y=2),
        ellipse(-60, -30, 120, 34, "#8D6E63"),       # lower shell
        ellipse(-52, -30, 104, 22, "#F8BBD0"),       # its soft inside
        ellipse(-13, -44, 26, 26, "#FFFFFF", name="perla"),
        ellipse(-6, -40, 8, 8, "#FFFDE7"),
        poly([(0, -14), (4, -4), (14, 0), (4, 4), (0, 14), (-4, 4), (-14, 0), (-4, -4)], "#FFFDE7",
             x=10, y=-48, tr=shine, alpha=0),
        # the top shell hinges at the back
        {"symbol": "Tapa", "name": "tapa", "x": -58, "y": -22, "tracks": lid.out()},
        botone(140, 90, y=-24),
    ])


def tapa():
    ridges = [ellipse(0, -26, 118, 34, "#A1887F"), ellipse(4, -22, 108, 24, "#BCAAA4")]
    for k in range(5):
        ridges.append(rect(14 + 20 * k, -22, 4, 22, "#8D6E63", radius=2))
    return symbol(1, ridges)


def estrella(body):
    """Spins on the sand with a little hop."""
    n = 50
    t = Tr().k("y", 2, 0, "out").k("y", 16, -50, "in").k("y", 30, 0).squash(30, amount=0.25)
    t.seg("rotation", 2, 30, 0, 144, "inOut").k("rotation", 50, 144)
    return symbol(n, [shadow(70, y=36), sym(body, name="cuerpo", tr=t), botone(90, 90)])


def estrella_cuerpo(colour, dots):
    pts = []
    for k in range(10):
        r = 40 if k % 2 == 0 else 17
        a = math.radians(-90 + k * 36)
        pts.append((r * math.cos(a), r * math.sin(a)))
    kids = [poly(pts, colour)]
    for k in range(5):
        a = math.radians(-90 + k * 72)
        for rr in (12, 24):
            x, y = rr * math.cos(a), rr * math.sin(a)
            kids.append(ellipse(x - 3, y - 3, 6, 6, dots))
    kids.append(ellipse(-6, -6, 12, 12, dots))
    return symbol(1, kids)


def anemona(tentacle, colour):
    """Its tentacles draw in and wave out again."""
    n = 60
    kids = [ellipse(-36, -14, 72, 28, colour)]
    for k in range(7):
        ang = -60 + k * 20
        t = Tr().k("scaleY", 2, 1, "out").k("scaleY", 10, 0.35, "inOut").k("scaleY", 24, 1.15)
        t.k("scaleY", 30, 1)
        t.k("rotation", 2, ang, "inOut").k("rotation", 10, ang * 0.3)
        t.osc("rotation", 24, n, ang, 10, 3)
        kids.append({"symbol": tentacle, "x": round(math.sin(math.radians(ang)) * 18, 1),
                     "y": -8, "rotation": ang, "tracks": t.out()})
    return symbol(n, kids + [botone(100, 90, y=-36)])


def tentaculo(colour, tip):
    return symbol(1, [rect(-6, -62, 12, 62, colour, radius=6), ellipse(-8, -68, 16, 16, tip)])


# ---- the crab and the sole -------------------------------------------------------------

def patas():
    """Six legs that scuttle."""
    n = 90
    kids = []
    for side in (-1, 1):
        for k in range(3):
            t = Tr().osc("rotation", 2, n, side * (20 + 15 * k), 18, 14)
            kids.append({"symbol": "Pata", "x": side * 30, "y": -26 + 11 * k,
                         "rotation": side * (20 + 15 * k), "scaleX": side * 0.7, "scaleY": 0.7,
                         "tracks": t.out()})
    return symbol(n, kids)


def pata():
    return symbol(1, [poly([(0, -4), (34, -10), (46, 6), (40, 8), (30, -2), (0, 5)], "#E64A19")])


def cangrejo_cuerpo():
    return symbol(1, [sym("Patas", name="patas", y=0), art("crab", 110, name="cuerpo", y=-20)])


def cangrejo():
    """Scuttles sideways one way, then the other, and home."""
    n = 90
    t = Tr().k("x", 2, 0, "inOut").k("x", 30, 120, "inOut").k("x", 70, -90, "inOut").k("x", 88, 0)
    t.osc("y", 2, 88, 0, 4, 11).osc("rotation", 2, 88, 0, 4, 11)
    return symbol(n, [
        shadow(110, y=4, tr=t.shifted(keep=("x",))),
        sym("CangrejoCuerpo", name="cangrejo", tr=t),
        botone(140, 100, tr=t.shifted(0, -24), y=-24),
    ])


def lenguado_cuerpo():
    """The sole: the fringe of its fins ripples."""
    n = 60
    fr = Tr().osc("scaleY", 2, n, 1, 0.12, 6).osc("scaleX", 2, n, 1, 0.03, 6)
    return symbol(n, [
        ellipse(-78, -34, 156, 68, "#A1887F", tr=fr),
        poly([(66, 0), (98, -20), (92, 0), (98, 20)], "#8D6E63"),
        ellipse(-68, -26, 140, 52, "#D7B98E"),
        ellipse(-20, -10, 14, 10, "#A1887F"), ellipse(10, 6, 16, 10, "#A1887F"),
        ellipse(30, -14, 10, 8, "#A1887F"), ellipse(-40, 8, 12, 8, "#A1887F"),
        ellipse(-58, -16, 14, 14, "#FFFFFF"), ellipse(-54, -13, 7, 7, "#263238"),
        ellipse(-44, -2, 12, 12, "#FFFFFF"), ellipse(-41, 0, 6, 6, "#263238"),
    ])


def lenguado():
    """Lifts off the sand and glides to the right; next time glides home."""
    n = 150
    t = Tr().k("x", 1, 0).k("y", 1, 0).k("rotation", 1, 0)
    t.k("y", 11, 0, "out").k("y", 24, -60, "inOut").k("y", 58, -60, "in").k("y", 70, 0)
    t.k("x", 11, 0, "inOut").k("x", 66, 230).k("rotation", 11, 0, "inOut").k("rotation", 24, -10)
    t.k("rotation", 58, 6, "inOut").k("rotation", 70, 0)
    t.k("x", 72, 230).k("y", 85, 0, "out").k("y", 98, -50, "inOut").k("y", 134, -50, "in").k("y", 146, 0)
    t.k("scaleX", 85, 1, "inOut").k("scaleX", 93, -1).k("scaleX", 136, -1, "inOut").k("scaleX", 146, 1)
    t.k("x", 90, 230, "inOut").k("x", 142, 0)
    t.k("rotation", 85, 0, "inOut").k("rotation", 98, 10).k("rotation", 134, -6, "inOut").k("rotation", 146, 0)
    sh = Tr().k("scaleX", 11, 1, "out").k("scaleX", 24, 0.6).k("scaleX", 58, 0.6, "in").k("scaleX", 70, 1)
    sh.k("scaleX", 85, 1, "out").k("scaleX", 98, 0.6).k("scaleX", 134, 0.6, "in").k("scaleX", 146, 1)
    for f, v in list(t.t["x"].items()):
        sh.k("x", f, v[0], v[1])
    puff = []
    for at, x in [(12, 0), (86, 230)]:
        for i, dx in enumerate([-50, 0, 50]):
            d = Tr().k("alpha", at - 1, 0).k("alpha", at, 0.7).k("alpha", at + 20, 0)
            d.seg("y", at, at + 20, 0, -30, "out").seg("x", at, at + 20, x + dx, x + dx * 1.6)
            e = ellipse(-12, -8, 24, 16, "#FFE0B2", tr=d, x=x + dx)
            e["alpha"] = 0
            puff.append(e)
    return symbol(n, [shadow(150, y=30, tr=sh)] + puff + [
        sym("LenguadoCuerpo", name="lenguado", tr=t),
        botone(170, 80, tr=t.shifted(keep=("x", "y"))),
    ])


def build():
    syms = {
        "Fondo": symbol(1, [
            sym("Pulpo", name="pulpo", x=150, y=410),
            sym("Anemona", name="anemona1", x=60, y=520),
            sym("AnemonaMorada", name="anemona2", x=770, y=470),
            sym("AnemonaNaranja", name="anemona3", x=250, y=505),
            sym("Lenguado", name="lenguado", x=410, y=420),
            sym("Ostra", name="ostra", x=370, y=520),
            sym("Estrella", name="estrella1", x=520, y=495),
            sym("EstrellaRosa", name="estrella2", x=890, y=500),
            sym("Cangrejo", name="cangrejo", x=650, y=520),
            sym("PezGlobo", name="pezglobo", x=650, y=300),
            sym("Peces", name="peces"),
        ]),
        "Profundo": symbol(1, lib.bake("profundo", "fondo", background()) + [
            sym("Fondo", name="todo"),
            sym("Volver", name="volver", x=17, y=14),
            sym("Instrucciones", name="instrucciones"),
        ]),
        "Peces": peces(),
        "PezGlobo": pezglobo(), "Globo": globo(), "Inflado": inflado(),
        "Pulpo": pulpo(), "Pulpito": pulpito(),
        "Ostra": ostra(), "Tapa": tapa(),
        "Cangrejo": cangrejo(), "CangrejoCuerpo": cangrejo_cuerpo(), "Patas": patas(), "Pata": pata(),
        "Lenguado": lenguado(), "LenguadoCuerpo": lenguado_cuerpo(),
    }
    for icon, name in FISH.items():
        syms[name] = pez(icon)
    for name, colour, dots in [("Estrella", "#FF7043", "#FFCCBC"), ("EstrellaRosa", "#EC407A", "#F8BBD0")]:
        syms[name] = estrella(name + "Cuerpo")
        syms[name + "Cuerpo"] = estrella_cuerpo(colour, dots)
    for name, tentacle, colour, tip in [("Anemona", "Tentaculo", "#E91E63", "#F8BBD0"),
                                        ("AnemonaMorada", "TentaculoMorado", "#8E24AA", "#E1BEE7"),
                                        ("AnemonaNaranja", "TentaculoNaranja", "#FF9800", "#FFE0B2")]:
        syms[name] = anemona(tentacle, colour)
        syms[tentacle] = tentaculo(colour, tip)
    syms.update(BOTONES)
    return lib.write("profundo", syms)


if __name__ == "__main__":
    print(build())
