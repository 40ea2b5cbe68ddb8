"""Writes the birds' art package: python3 make_art.py (from any folder).

art/pajaros.art.json plus own SVG pieces: the sky, ten flying birds, their
buttons and eight landscapes. A landscape is drawn in stage units and then
moved by the opposite of the place the activity puts it at, so placed there it
fills the stage; its still parts are baked into one picture, only the moving
pieces (waves, clouds, leaves, water) are separate.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "flores", "tools"))

from svgkit import (Tr, art, blob, circle, ell, ellipse, f2, group, lib, lingrad, part, path,  # noqa
                    polygon, radgrad, rect, stroke_path, sym, symbol, write_svg)

ROOM = "pajaros"
lib.ROOMS = os.path.abspath(os.path.join(HERE, "..", ".."))
poly = lib.poly

# Where the activity places each landscape (its registration point on the stage).
PLACES = {"FonSelva": (-1270, 450), "FonMar": (0, 430), "FonPetirrojo": (380, 340),
          "FonFrailecillo": (-820, 500), "FonCondor": (-650, 414), "FonFlamenco": (0, 480),
          "FonPaloma": (-1141, 411), "FonCiguena": (-767, 510)}


def shifted(child, dx, dy):
    c = json.loads(json.dumps(child))
    c["x"] = round(c.get("x", 0) + dx, 2)
    c["y"] = round(c.get("y", 0) + dy, 2)
    for prop, d in (("x", dx), ("y", dy)):
        if prop in c.get("tracks", {}):
            c["tracks"][prop] = [[k[0], round(k[1] + d, 2)] + k[2:] for k in c["tracks"][prop]]
    return c


def landscape(name, still, moving, frames):
    """still: bakeable children in stage units; moving: animated children in stage units."""
    px, py = PLACES[name]
    kids = lib.bake(ROOM, "fondo_" + name[3:].lower(), still, crop=True)
    kids += moving
    return symbol(frames, [shifted(c, -px, -py) for c in kids])


# ---- moving pieces ----------------------------------------------------------

def wave_strip(fname, colour, crest, w=1200, h=40, n=16, amp=10):
    """A band of rounded waves, `w` wide, with white crests."""
    seg = w / n
    d = "M0 %s" % f2(h)
    d += " L0 %s" % f2(amp)
    for i in range(n):
        x0 = i * seg
        d += " Q%s %s %s %s" % (f2(x0 + seg / 2), f2(-amp), f2(x0 + seg), f2(amp))
    d += " L%s %s Z" % (f2(w), f2(h))
    foam = ""
    for i in range(n):
        x0 = i * seg
        foam += stroke_path("M%s %s Q%s %s %s %s" % (f2(x0 + seg * 0.1), f2(amp * 0.7), f2(x0 + seg / 2),
                                                     f2(-amp * 0.55), f2(x0 + seg * 0.9), f2(amp * 0.7)),
                            crest, 3, ' opacity="0.8"')
    write_svg(ROOM, fname + ".svg", (0, -amp, w, h + amp), path(d, colour) + foam)
    return fname + ".svg", (0, -amp, w, h + amp)


def waves(y0, bands, frames, name="ola"):
    out = []
    for i, (colour, crest, dy, drift, n) in enumerate(bands):
        f, vb = wave_strip("%s%d" % (name, i + 1), colour, crest, n=n)
        t = Tr().k("x", 1, -120, "inOut").k("x", frames // 2, -120 + drift, "inOut").k("x", frames, -120)
        t.osc("y", 1, frames, y0 + dy, 3, 2)
        out.append({"art": f, "box": list(vb), "name": "ola%d" % (i + 1), "x": -120, "y": y0 + dy,
                    "mouse": False, "tracks": t.out()})
    return out


def sway(ref, size, x, y, amp, frames, phase=0, anchor="feet", h=None, name=None, sx=1):
    t = Tr()
    n = 2
    steps = 2 * n
    for i in range(steps + 1):
        f = 1 + round((frames - 1) * i / steps)
        v = 0 if i in (0, steps) else (amp if (i + phase) % 2 else -amp)
        t.k("rotation", f, v, "inOut")
    return art(ref, size, h, anchor=anchor, x=x, y=y, tr=t, mouse=False, name=name, sx=sx)


def drift(ref, size, x0, x1, y, frames, name=None, h=None, bob=0):
    t = Tr().k("x", 1, x0).k("x", frames, x1)
    if bob:
        t.osc("y", 1, frames, y, bob, 3)
    return art(ref, size, h, x=x0, y=y, tr=t, mouse=False, name=name)


def hills_line(points, fill, bottom=560, fill2=None):
    d = poly([(points[0][0], bottom)] + points + [(points[-1][0], bottom)], fill)
    return d


def wobbly(x0, x1, y, amp, n, seed=0, step=None):
    ps = []
    k = n * 4
    for i in range(k + 1):
        x = x0 + (x1 - x0) * i / k
        ps.append((x, y + amp * math.sin(i * 2 * math.pi / 4 + seed) * (0.6 + 0.4 * math.sin(i * 0.7 + seed))))
    return ps


def own(fname, vb, body, defs="", **kw):
    write_svg(ROOM, fname + ".svg", vb, body, defs)
    d = {"art": fname + ".svg", "box": [round(v, 2) for v in vb]}
    return lib._common(d, **kw)


# ---- the sky -----------------------------------------------------------------

def cielo():
    still = [rect(0, 0, 960, 540, "#8ED1FC", "#E3F6FF"), art("sun", 120, x=720, y=80)]
    kids = lib.bake(ROOM, "cielo", still)
    for i, (x0, y, s, frames) in enumerate([(-160, 60, 140, 1800), (300, 130, 100, 1800),
                                             (620, 40, 90, 1800)]):
        t = Tr().k("x", 1, x0).k("x", 1800, x0 + 1100)
        kids.append(art("cloud", s, x=x0, y=y, tr=t, mouse=False, name="nube%d" % (i + 1)))
        t2 = Tr().k("x", 1, x0 - 1100).k("x", 1800, x0)
        kids.append(art("cloud", s, x=x0 - 1100, y=y, tr=t2, mouse=False))
    return symbol(1800, kids)


# ---- landscapes --------------------------------------------------------------

def selva():
    s = [rect(0, 0, 960, 540, "#A5D6A7", "#2E7D32")]
    # far trees in the mist
    for i, x in enumerate(range(-40, 960, 110)):
        s.append(ellipse(x - 60, 120 + (i % 3) * 30, 170, 260, "#81C784" if i % 2 else "#66BB6A"))
    for x in (90, 330, 560, 780):
        s.append(rect(x, 60, 38, 480, "#6D4C41", "#4E342E", angle=0))
        s.append(rect(x + 6, 60, 8, 480, "#8D6E63", fill_alpha=0.6))
    # the canopy across the top
    for i, x in enumerate(range(-60, 1000, 90)):
        s.append(ellipse(x - 70, -90 + (i % 2) * 40, 200, 170, "#2E7D32" if i % 2 else "#388E3C"))
    for i, x in enumerate(range(-20, 1000, 120)):
        s.append(ellipse(x - 50, -40 + (i % 3) * 20, 140, 110, "#43A047"))
    # ground and undergrowth
    s.append(ellipse(-100, 440, 1160, 220, "#33691E"))
    for x, y, k in [(40, 520, "herb"), (230, 530, "potted-plant"), (470, 520, "herb"),
                    (700, 525, "herb"), (830, 530, "herb")]:
        if k == "potted-plant":
            s.append(art("hibiscus", 70, x=x, y=y - 40))
        else:
            s.append(art(k, 110, anchor="feet", x=x, y=y))
    s.append(art("hibiscus", 60, x=380, y=455))
    s.append(art("hibiscus", 50, x=620, y=470))
    for x, y, sz in [(150, 470, 170), (610, 465, 150), (420, 480, 120)]:
        s.append(art("herb", sz, anchor="feet", x=x, y=y))
    # moving: lianas, big front leaves, a falling leaf
    liana = own("liana", (-8, 0, 16, 260),
                stroke_path("M0 0 C10 60 -10 120 0 180 C6 210 -4 240 0 258", "#558B2F", 6) +
                "".join(ell(4 * (-1) ** i, 40 + i * 36, 9, 5, "#7CB342", rot=30 * (-1) ** i)
                        for i in range(6)))
    m = []
    for i, x in enumerate((180, 430, 690)):
        t = Tr().osc("rotation", 1 + i * 20, 180, 0, 4, 2)
        m.append(dict(liana, x=x, y=0, name="liana%d" % (i + 1), mouse=False, tracks=t.out()))
    leaf = own("hojota", (-10, -150, 100, 160),
               path("M0 0 C-10 -60 20 -130 80 -140 C90 -80 60 -20 0 0 Z", "#1B5E20") +
               path("M0 0 C-4 -60 26 -120 76 -136", "none", ' stroke="#4CAF50" stroke-width="3"'))
    m.append(dict(leaf, x=-10, y=545, name="hoja1", mouse=False,
                  tracks=Tr().osc("rotation", 1, 180, 10, 5, 2).out()))
    m.append(dict(leaf, x=880, y=545, scaleX=-1, name="hoja2", mouse=False,
                  tracks=Tr().osc("rotation", 30, 180, -10, 5, 2).out()))
    t = Tr().k("x", 1, 300).k("y", 1, -40).k("x", 90, 360, "inOut").k("x", 180, 280, "inOut")
    t.k("y", 180, 560).osc("rotation", 1, 180, 0, 30, 3)
    m.append(art("leaf-fluttering-in-wind", 40, x=300, y=-40, tr=t, mouse=False, name="hojita"))
    return landscape("FonSelva", s, m, 180)


def mar():
    s = [rect(0, 300, 960, 240, "#4FC3F7", "#0277BD")]
    s.append(ellipse(600, 268, 240, 60, "#A5D6A7"))
    s.append(art("palm-tree", 70, anchor="feet", x=690, y=290))
    s.append(art("palm-tree", 50, anchor="feet", x=740, y=292))
    s.append(rect(0, 296, 960, 8, "#B3E5FC"))
    # old pier posts standing in the water, a perch for the pelican
    s.append(rect(70, 380, 22, 160, "#8D6E63", radius=6))
    s.append(rect(130, 400, 22, 140, "#795548", radius=6))
    s.append(rect(60, 372, 104, 16, "#A1887F", radius=6))
    s.append(art("rock", 70, anchor="feet", x=760, y=392))
    m = []
    # the hull rides below the water line (300), its keel hidden by the first waves
    t = Tr().osc("y", 1, 240, 326, 4, 4).osc("rotation", 1, 240, 0, 4, 4).k("x", 1, 420)
    t.k("x", 120, 470, "inOut").k("x", 240, 420)
    m.append(art("sailboat", 80, anchor="feet", x=420, y=326, tr=t, mouse=False, name="velero"))
    m += waves(330, [("#29B6F6", "#E1F5FE", 0, 60, 14), ("#039BE5", "#B3E5FC", 70, -80, 12),
                     ("#0288D1", "#E1F5FE", 150, 100, 10)], 240)
    return landscape("FonMar", s, m, 240)


def petirrojo():
    s = [ellipse(-200, 300, 800, 300, "#9CCC65"), ellipse(350, 280, 900, 320, "#8BC34A"),
         rect(0, 400, 960, 140, "#7BC96F", "#4CAF50")]
    s.append(art("deciduous-tree", 300, anchor="feet", x=700, y=430))
    s.append(art("house-with-garden", 110, anchor="feet", x=230, y=330))
    for x in range(-10, 960, 60):
        s.append(rect(x, 410, 10, 60, "#A1887F", radius=3))
    s.append(rect(0, 422, 960, 8, "#8D6E63", radius=3))
    s.append(rect(0, 448, 960, 8, "#8D6E63", radius=3))
    m = []
    for i, (ref, sz, x, y) in enumerate([("tulip", 60, 80, 520), ("blossom", 50, 190, 530),
                                          ("tulip", 55, 330, 525), ("sunflower", 90, 470, 535),
                                          ("blossom", 50, 590, 520), ("tulip", 60, 760, 530),
                                          ("herb", 70, 850, 540), ("herb", 70, 40, 545)]):
        m.append(sway(ref, sz, x, y, 6, 120, phase=i, name="planta%d" % (i + 1)))
    t = Tr().k("x", 1, 120).k("y", 1, 380)
    for f, x, y in [(30, 260, 330), (60, 380, 390), (90, 250, 350), (120, 120, 380)]:
        t.k("x", f, x, "inOut").k("y", f, y, "inOut")
    t.osc("scaleY", 1, 120, 1, 0.3, 12)
    m.append(art("butterfly", 34, x=120, y=380, tr=t, mouse=False, name="mariposa"))
    return landscape("FonPetirrojo", s, m, 120)


def frailecillo():
    s = [rect(0, 330, 960, 210, "#4FC3F7", "#0277BD")]
    # two cliffs with grass on top and burrows
    s.append(poly([(-10, 540), (-10, 200), (60, 180), (180, 196), (260, 240), (300, 330), (290, 420),
                   (330, 540)], "#8D6E63"))
    s.append(poly([(-10, 210), (60, 172), (180, 188), (262, 232), (230, 248), (120, 222), (-10, 240)],
                  "#7CB342"))
    s.append(poly([(20, 300), (120, 290), (200, 320), (240, 420), (180, 500), (60, 520)], "#6D4C41",
                  fill_alpha=0.5))
    s.append(poly([(970, 540), (970, 150), (860, 136), (740, 160), (650, 230), (610, 330), (640, 440),
                   (600, 540)], "#8D6E63"))
    s.append(poly([(970, 160), (860, 128), (740, 152), (648, 222), (690, 234), (780, 190), (970, 196)],
                  "#7CB342"))
    s.append(poly([(700, 300), (820, 260), (900, 300), (880, 430), (720, 480)], "#6D4C41", fill_alpha=0.5))
    for x, y in [(100, 205), (170, 212), (790, 172), (860, 160), (720, 185)]:
        s.append(ellipse(x - 14, y - 6, 28, 14, "#3E2723"))
    s.append(art("rock", 90, anchor="feet", x=450, y=470))
    m = waves(350, [("#29B6F6", "#E1F5FE", 0, 50, 14), ("#0288D1", "#FFFFFF", 110, -70, 11)], 200)
    for i, (x, y) in enumerate([(40, 200), (140, 190), (230, 226), (700, 200), (800, 150), (900, 140)]):
        m.append(sway("herb", 40, x, y, 8, 100, phase=i, name="pasto%d" % (i + 1)))
    t = Tr().k("alpha", 1, 0).k("alpha", 60, 0).k("alpha", 70, 0.9).k("alpha", 100, 0)
    t.k("scaleX", 60, 0.5).k("scaleX", 100, 1.4).k("scaleY", 60, 0.5).k("scaleY", 100, 1.4)
    spray = own("espuma", (-40, -20, 80, 40), ell(0, 0, 38, 16, "#FFFFFF", ' opacity="0.8"') +
                ell(-18, -6, 12, 8, "#E1F5FE") + ell(16, -8, 10, 7, "#E1F5FE"))
    for i, (x, y) in enumerate([(300, 455), (610, 470)]):
        tt = json.loads(json.dumps(t.out()))
        m.append(dict(spray, x=x, y=y, alpha=0, name="espuma%d" % (i + 1), mouse=False, tracks=tt))
    return landscape("FonFrailecillo", s, m, 200)


def condor():
    s = []
    s.append(poly([(-10, 330), (80, 200), (160, 250), (280, 120), (380, 230), (500, 90), (640, 220),
                   (760, 130), (880, 230), (970, 180), (970, 540), (-10, 540)], "#B0BEC5"))
    for pk in [(280, 120, 60), (500, 90, 70), (760, 130, 60), (80, 200, 45)]:
        x, y, w = pk
        s.append(poly([(x, y), (x + w * 0.7, y + w * 0.9), (x + w * 0.3, y + w * 0.75),
                       (x, y + w * 0.95), (x - w * 0.3, y + w * 0.7), (x - w * 0.7, y + w * 0.9)],
                      "#FFFFFF"))
    s.append(poly([(-10, 420), (120, 300), (240, 360), (360, 270), (520, 380), (660, 290), (800, 370),
                   (970, 300), (970, 540), (-10, 540)], "#8D6E63"))
    s.append(poly([(-10, 420), (120, 300), (160, 340), (100, 420)], "#A1887F"))
    s.append(poly([(360, 270), (420, 320), (380, 380), (330, 330)], "#A1887F"))
    s.append(poly([(-10, 500), (200, 430), (420, 480), (600, 420), (780, 470), (970, 430), (970, 540),
                   (-10, 540)], "#6D4C41"))
    s.append(poly([(-10, 540), (-10, 480), (90, 450), (180, 470), (250, 540)], "#5D4037"))
    for x, y in [(60, 470), (300, 475), (700, 460), (880, 450)]:
        s.append(art("rock", 50, anchor="feet", x=x, y=y + 20))
    m = []
    band = own("bruma", (0, -30, 420, 60), ell(210, 0, 208, 26, "#FFFFFF", ' opacity="0.75"') +
               ell(120, -8, 90, 18, "#FFFFFF", ' opacity="0.6"') + ell(300, 6, 100, 16, "#ECEFF1"))
    for i, (x0, y, frames_dx) in enumerate([(-300, 250, 700), (500, 330, -600), (100, 200, 500)]):
        t = Tr().k("x", 1, x0, "inOut").k("x", 300, x0 + frames_dx * 0.5, "inOut").k("x", 600, x0)
        m.append(dict(band, x=x0, y=y, name="bruma%d" % (i + 1), mouse=False, tracks=t.out()))
    return landscape("FonCondor", s, m, 600)


def flamenco():
    s = [poly([(-10, 330), (140, 250), (260, 300), (420, 190), (560, 300), (700, 240), (970, 320),
               (970, 360), (-10, 360)], "#B39DDB")]
    s.append(poly([(420, 190), (450, 215), (435, 222), (420, 212), (405, 224), (390, 215)], "#FFFFFF"))
    s.append(rect(0, 340, 960, 40, "#FFF3E0"))
    s.append(rect(0, 370, 960, 170, "#B3E5FC", "#4FC3F7"))
    s.append(ellipse(100, 420, 300, 30, "#F8BBD0", fill_alpha=0.5))
    s.append(ellipse(520, 470, 360, 34, "#F8BBD0", fill_alpha=0.45))
    s.append(poly([(-10, 345), (90, 300), (200, 330), (330, 290), (470, 335), (600, 300), (760, 320),
                   (880, 290), (970, 320), (970, 350), (-10, 350)], "#9575CD"))
    s.append(ellipse(-80, 490, 400, 90, "#FFF3E0"))
    s.append(ellipse(640, 350, 260, 40, "#FFF3E0"))
    # a flock far away, standing in the shallows, and their reflections
    for x, y, sz in [(560, 392, 44), (600, 398, 40), (640, 390, 46), (690, 396, 38), (250, 430, 40),
                     (290, 436, 36)]:
        s.append(art("flamingo", sz, anchor="feet", x=x, y=y))
        s.append(ellipse(x - sz * 0.3, y, sz * 0.6, 6, "#F48FB1", fill_alpha=0.5))
    m = []
    ripple = own("onda", (-50, -10, 100, 20), ell(0, 0, 48, 8, "none",
                                                 ' stroke="#FFFFFF" stroke-width="3" opacity="0.9"'))
    for i, (x, y, ph) in enumerate([(200, 430, 0), (480, 400, 30), (700, 460, 60), (380, 500, 90)]):
        t = Tr().k("scaleX", 1 + ph % 120, 0.3).k("scaleY", 1 + ph % 120, 0.3)
        t.k("alpha", 1 + ph % 120, 1)
        f1 = min(120, 1 + ph % 120 + 60)
        t.k("scaleX", f1, 1.5).k("scaleY", f1, 1.5).k("alpha", f1, 0)
        m.append(dict(ripple, x=x, y=y, name="onda%d" % (i + 1), mouse=False, tracks=t.out()))
    reed = own("junco", (-20, -120, 40, 122),
               "".join(stroke_path("M%d 0 Q%d -60 %d -%d" % (x, x + 4, x + d, h), "#689F38", 4)
                       for x, d, h in [(-8, -8, 100), (0, 4, 116), (8, 10, 90)]) +
               ell(4, -100, 4, 14, "#6D4C41") + ell(-14, -86, 4, 12, "#6D4C41"))
    for i, (x, y) in enumerate([(30, 545), (70, 545), (820, 545), (860, 540), (900, 545)]):
        t = Tr().osc("rotation", 1 + i * 13, 120, 0, 5, 2)
        m.append(dict(reed, x=x, y=y, name="junco%d" % (i + 1), mouse=False, tracks=t.out()))
    return landscape("FonFlamenco", s, m, 120)


def paloma():
    s = [rect(0, 380, 960, 160, "#E0C9A6", "#CDB38C")]
    # houses around the square
    colours = ["#FFB74D", "#E57373", "#FFF176", "#81C784", "#64B5F6", "#F06292", "#FFCC80"]
    x = -20
    i = 0
    while x < 960:
        w = 100 + (i * 37) % 40
        h = 170 + (i * 53) % 70
        top = 385 - h
        s.append(rect(x, top, w, h, colours[i % len(colours)]))
        s.append(poly([(x - 8, top + 2), (x + w / 2, top - 40), (x + w + 8, top + 2)], "#A1473D"))
        for r in range(2):
            for c in range(2):
                wx = x + 18 + c * (w - 56)
                wy = top + 26 + r * 56
                s.append(rect(wx, wy, 20, 28, "#E3F2FD", radius=3))
        s.append(rect(x + w / 2 - 12, 345, 24, 40, "#6D4C41", radius=6))
        x += w + 4
        i += 1
    s.append(art("church", 200, anchor="feet", x=470, y=392))
    for k in range(0, 960, 48):
        s.append(rect(k, 392, 2, 148, "#BCA07A"))
    for k in range(420, 540, 30):
        s.append(rect(0, k, 960, 2, "#BCA07A"))
    # fountain basin and two benches
    s.append(ellipse(340, 440, 260, 70, "#90A4AE"))
    s.append(ellipse(352, 446, 236, 52, "#4FC3F7"))
    s.append(rect(455, 400, 30, 60, "#90A4AE", radius=6))
    s.append(ellipse(430, 392, 80, 20, "#B0BEC5"))
    for bx in (90, 700):
        s.append(rect(bx, 455, 110, 14, "#8D6E63", radius=4))
        s.append(rect(bx + 8, 469, 8, 24, "#5D4037"))
        s.append(rect(bx + 94, 469, 8, 24, "#5D4037"))
    for tx in (40, 260, 640, 840):
        s.append(art("deciduous-tree", 110, anchor="feet", x=tx, y=430))
    m = []
    jet = own("chorro", (-40, -90, 80, 92),
              path("M0 0 C-4 -40 -2 -70 0 -88 C2 -70 4 -40 0 0 Z", "#B3E5FC") +
              stroke_path("M0 -84 C-16 -84 -30 -60 -36 -10", "#81D4FA", 5, ' opacity="0.9"') +
              stroke_path("M0 -84 C16 -84 30 -60 36 -10", "#81D4FA", 5, ' opacity="0.9"'))
    t = Tr().osc("scaleY", 1, 30, 1, 0.08, 3).osc("scaleX", 1, 30, 1, 0.05, 2)
    m.append(dict(jet, x=470, y=400, name="chorro", mouse=False, tracks=t.out()))
    drop = own("gota", (-5, -7, 10, 14), ell(0, 0, 4, 6, "#81D4FA"))
    for i, (dx, ph) in enumerate([(-50, 0), (50, 10), (-30, 20), (40, 5)]):
        t = Tr().k("x", 1, 470).k("y", 1, 320).k("alpha", 1, 1)
        t.k("x", 30, 470 + dx).k("y", 15, 300, "in").k("y", 30, 450)
        m.append(dict(drop, x=470, y=320, name="gota%d" % (i + 1), mouse=False, tracks=t.out()))
    # each drop runs on its own phase: shift the keys
    for i, (dx, ph) in enumerate([(-50, 0), (50, 10), (-30, 20), (40, 5)]):
        c = m[1 + i]
        for prop, keys in c["tracks"].items():
            for k in keys:
                k[0] = min(30, k[0] + ph) if k[0] > 1 else k[0]
        c["tracks"] = {p: sorted({k[0]: k for k in ks}.values()) for p, ks in c["tracks"].items()}
    flag = own("bandera", (0, -24, 40, 26), path("M0 0 L0 -24 L36 -20 L30 -12 L36 -4 Z", "#E53935"))
    m.append(dict(flag, x=472, y=196, name="bandera", mouse=False,
                  tracks=Tr().osc("scaleX", 1, 30, 1, 0.2, 2).out()))
    return landscape("FonPaloma", s, m, 30)


def ciguena():
    s = [ellipse(-300, 290, 900, 200, "#AED581"), ellipse(300, 280, 1000, 220, "#9CCC65"),
         rect(0, 360, 960, 180, "#FFD54F", "#F9A825")]
    for k in range(8):
        y = 380 + k * 22
        s.append(rect(0, y, 960, 3, "#F57F17", fill_alpha=0.35))
    # farmhouse, and the tall brick chimney with a nest on top
    s.append(art("house", 140, anchor="feet", x=200, y=372))
    s.append(art("deciduous-tree", 120, anchor="feet", x=80, y=360))
    s.append(art("deciduous-tree", 90, anchor="feet", x=840, y=340))
    s.append(poly([(620, 380), (632, 120), (676, 120), (688, 380)], "#B0563E"))
    for k in range(130, 380, 22):
        s.append(rect(626 + (k - 130) * 0.04, k, 56 - (k - 130) * 0.08 + 8, 2, "#8D3B2B"))
    s.append(rect(624, 110, 60, 16, "#8D3B2B", radius=3))
    s.append(ellipse(610, 96, 88, 26, "#8D6E63"))
    s.append(ellipse(618, 92, 72, 16, "#A1887F"))
    for k in range(6):
        a = k * 30
        s.append(rect(606 + k * 14, 90 + (k % 2) * 6, 30, 4, "#6D4C41", rotation=0))
    m = []
    for i, x in enumerate(range(20, 960, 70)):
        m.append(sway("sheaf-of-rice", 70, x, 548, 6, 90, phase=i, name="trigo%d" % (i + 1)))
    puff = own("humo", (-20, -16, 40, 32), blob(0, 0, 14, 8, 0.15, "#ECEFF1"))
    for i in range(3):
        t = Tr()
        f0 = 1 + i * 30
        t.k("x", 1, 157).k("y", 1, 240).k("alpha", 1, 0).k("scaleX", 1, 0.5).k("scaleY", 1, 0.5)
        t.k("alpha", f0, 0.9).k("x", f0, 157).k("y", f0, 240).k("scaleX", f0, 0.5).k("scaleY", f0, 0.5)
        f1 = min(90, f0 + 60)
        t.k("alpha", f1, 0).k("x", f1, 187).k("y", f1, 150).k("scaleX", f1, 1.6).k("scaleY", f1, 1.6)
        m.append(dict(puff, x=157, y=240, alpha=0, name="humo%d" % (i + 1), mouse=False,
                      tracks=t.out()))
    return landscape("FonCiguena", s, m, 90)


# ---- birds -------------------------------------------------------------------

def wing_path(length, width, fingers=0, notch=0.0):
    """A wing raised from the shoulder at (0, 0), sweeping up and back (towards -x)."""
    L, W = length, width
    if fingers:
        d = "M0 0 C%s %s %s %s %s %s" % (f2(-W * 0.2), f2(-L * 0.3), f2(-W * 0.2), f2(-L * 0.7),
                                          f2(-W * 0.1), f2(-L))
        for i in range(fingers):
            x = -W * 0.1 - (W * 0.9) * (i + 1) / fingers
            y = -L + L * 0.1 * (i + 1) / fingers
            d += " L%s %s L%s %s" % (f2(x + W * 0.1), f2(y - L * 0.08), f2(x), f2(y + L * 0.12))
        d += " C%s %s %s %s 0 0 Z" % (f2(-W * 1.1), f2(-L * 0.3), f2(-W * 0.5), f2(-L * 0.05))
        return d
    # leading edge up to a swept tip, then a scalloped trailing edge of feathers back to the body
    tip = (-W * 0.3, -L)
    d = "M0 0 C%s %s %s %s %s %s" % (f2(W * 0.12), f2(-L * 0.4), f2(W * 0.05), f2(-L * 0.8),
                                      f2(tip[0]), f2(tip[1]))
    ctrl, end = (-W * 1.25, -L * 0.6), (-W * 0.6, L * 0.06)
    n = 6
    prev = tip
    for i in range(1, n + 1):
        t = i / n
        x = (1 - t) ** 2 * tip[0] + 2 * t * (1 - t) * ctrl[0] + t * t * end[0]
        y = (1 - t) ** 2 * tip[1] + 2 * t * (1 - t) * ctrl[1] + t * t * end[1]
        mx, my = (prev[0] + x) / 2, (prev[1] + y) / 2
        d += " Q%s %s %s %s" % (f2(mx - W * 0.12), f2(my + L * 0.03), f2(x), f2(y))
        prev = (x, y)
    return d + " C%s %s %s %s 0 0 Z" % (f2(-W * 0.4), f2(L * 0.08), f2(-W * 0.15), f2(L * 0.04))


def feather_lines(length, width, n, col):
    out = ""
    for i in range(n):
        t = (i + 1) / (n + 1)
        out += stroke_path("M%s %s L%s %s" % (f2(-width * 0.15 * t), f2(-length * 0.2),
                                              f2(-width * (0.3 + 0.6 * t)), f2(-length * (0.95 - 0.5 * t))),
                           col, 1.6, ' opacity="0.55"')
    return out


BIRDS = {}


def bird(Name, btn, body, wing, wdefs="", defs="", frames=16, amp=0.7, size=(150, 110),
         shoulder=(-4, -10), extra=None, far_col=None, wlen=60, wwid=46):
    BIRDS[Name] = dict(body=body, defs=defs, wing=wing, wdefs=wdefs, frames=frames, amp=amp,
                       size=size, shoulder=shoulder, btn=btn, wlen=wlen, wwid=wwid, far=far_col)


def eye(x, y, r=4.5, ring=None):
    out = ""
    if ring:
        out += circle(x, y, r * 1.8, ring)
    return out + circle(x, y, r, "#212121") + circle(x + r * 0.35, y - r * 0.35, r * 0.35, "#FFFFFF")


def define_birds():
    # toucan: black, white-yellow bib, huge orange beak with a red tip
    b = path("M-60 6 L-40 -2 L-36 14 Z", "#212121") + path("M-44 10 L-36 4 L-30 16 Z", "#E53935")
    b += ell(-6, 4, 38, 20, "#212121")
    b += ell(20, 0, 18, 18, "#212121") + ell(24, 8, 12, 12, "#FFF59D")
    b += path("M32 -12 C60 -18 80 -8 86 2 C74 2 50 6 34 6 Z", "#FF9800")
    b += path("M34 2 C54 2 74 0 86 2 C76 10 52 12 34 8 Z", "#FFC107")
    b += path("M76 -6 C82 -4 86 0 86 2 C82 3 78 3 74 2 Z", "#E53935")
    b += path("M32 -12 L36 -12 L36 8 L32 8 Z", "#212121")
    b += eye(22, -4, 4, "#4FC3F7")
    bird("Tucan", "btn", b, ("#263238", "#212121", 4), frames=14, size=(150, 90), shoulder=(-6, -6))
    # parrot (scarlet macaw): red, banded wings, long tail
    b = path("M-40 4 L-100 20 L-96 28 L-36 14 Z", "#E53935") + path("M-40 10 L-92 30 L-86 34 Z", "#1E88E5")
    b += ell(-4, 6, 36, 18, "#E53935")
    b += ell(22, -2, 16, 16, "#E53935") + ell(26, -2, 8, 9, "#FFFFFF")
    b += path("M34 -10 C48 -12 52 0 44 10 C42 4 38 2 34 4 Z", "#ECEFF1")
    b += path("M38 4 C42 6 44 10 44 10 C40 10 36 8 36 6 Z", "#37474F")
    b += eye(27, -3, 3.2)
    bird("Papagallo", "btn", b, ("#FDD835", "#43A047", 5, "#1E88E5"), frames=14, size=(170, 90))
    # pelican: white, long beak with an orange pouch
    b = path("M-52 0 L-36 -6 L-34 10 Z", "#ECEFF1")
    b += ell(-6, 6, 40, 22, "#FAFAFA")
    b += path("M14 -6 C20 -20 30 -22 34 -14 C36 -6 26 2 18 4 Z", "#FAFAFA")
    b += path("M30 -16 C40 -18 30 -22 24 -22 Z", "#FFF176")
    b += path("M34 -14 L98 -2 L96 2 L34 -6 Z", "#FFB74D")
    b += path("M34 -8 C60 -2 80 8 96 2 C80 20 50 16 30 0 Z", "#FF8A65")
    b += eye(28, -12, 2.8)
    bird("Pelicano", "btn", b, ("#ECEFF1", "#37474F", 5), frames=20, size=(170, 100))
    # gull: white, grey wings with black tips, yellow beak
    b = path("M-50 0 L-34 -8 L-32 8 Z", "#FFFFFF") + path("M-50 0 L-44 -3 L-44 3 Z", "#37474F")
    b += ell(-6, 2, 34, 14, "#FFFFFF") + ell(-6, 8, 30, 8, "#F5F5F5")
    b += ell(22, -6, 13, 12, "#FFFFFF")
    b += path("M32 -8 L52 -4 L50 0 L32 -2 Z", "#FDD835") + circle(46, -2, 1.8, "#E53935")
    b += eye(25, -9, 2.6)
    bird("Gaviota", "btn", b, ("#B0BEC5", "#263238", 4, "#FFFFFF"), frames=22, size=(150, 80),
         wlen=70, wwid=40)
    # robin: round, brown back, orange-red breast
    b = path("M-36 -2 L-22 -8 L-20 6 Z", "#795548")
    b += ell(-2, 2, 26, 20, "#8D6E63")
    b += ell(10, 6, 18, 16, "#FF7043") + ell(2, 16, 16, 6, "#FFF3E0")
    b += ell(18, -8, 12, 11, "#8D6E63") + ell(22, -2, 8, 8, "#FF7043")
    b += path("M28 -8 L38 -6 L28 -4 Z", "#3E2723") + eye(21, -10, 2.8)
    bird("Petirrojo", "btn", b, ("#8D6E63", "#5D4037", 3), frames=8, size=(90, 70), shoulder=(-6, -6),
         wlen=36, wwid=28)
    # puffin: black back, white face and belly, striped orange beak, orange feet
    b = path("M-32 8 L-44 10 L-40 16 Z", "#FF7043") + path("M-28 12 L-42 18 L-36 20 Z", "#FF7043")
    b += ell(-4, 4, 30, 18, "#212121") + ell(0, 12, 24, 10, "#FFFFFF")
    b += ell(20, -4, 14, 14, "#212121") + ell(21, -2, 10, 9, "#ECEFF1")
    b += path("M30 -12 C40 -10 46 -2 46 2 C40 4 34 4 30 4 Z", "#FF5722")
    b += path("M30 -12 C33 -10 34 -2 33 4 L30 4 Z", "#90A4AE")
    b += path("M36 -9 C38 -6 39 0 38 4", "none", ' stroke="#FFEB3B" stroke-width="2"')
    b += eye(22, -5, 2.4, "#E53935")
    bird("Frailecillo", "btn", b, ("#212121", "#000000", 3), frames=8, size=(100, 70),
         shoulder=(-6, -4), wlen=34, wwid=28)
    # condor: black, white ruff, bald head, huge fingered wings with white patches
    b = path("M-50 0 L-30 -10 L-28 12 Z", "#212121")
    b += ell(-6, 2, 34, 16, "#212121")
    b += ell(22, -4, 11, 9, "#FFFFFF")
    b += ell(32, -8, 9, 8, "#A1887F") + path("M38 -12 C46 -12 48 -4 44 0 L38 -4 Z", "#ECEFF1")
    b += eye(33, -10, 2.2)
    bird("Condor", "btn", b, ("#212121", "#FFFFFF", 6), frames=44, amp=0.45, size=(200, 110),
         wlen=90, wwid=60)
    # flamingo: pink, long neck forward, bent beak, legs trailing
    b = stroke_path("M-28 4 L-96 10", "#F06292", 3.5) + stroke_path("M-26 8 L-92 16", "#F06292", 3.5)
    b += ell(-8, 2, 28, 14, "#F48FB1")
    b += stroke_path("M14 -2 C30 -4 40 -10 52 -10", "#F48FB1", 9)
    b += ell(56, -11, 7, 6, "#F48FB1") + path("M60 -14 L72 -10 L70 -2 L66 -4 L62 -8 Z", "#FCE4EC")
    b += path("M68 -10 L72 -10 L70 -2 L66 -4 Z", "#212121") + eye(56, -13, 1.8)
    bird("Flamenco", "btn", b, ("#F48FB1", "#212121", 4), frames=18, size=(180, 70), wlen=50,
         wwid=38)
    # dove (a town pigeon): soft grey, a green and purple sheen on the neck, dark wing bars
    b = path("M-46 0 L-28 -10 L-26 10 Z", "#90A4AE") + path("M-46 0 L-40 -3.5 L-40 3.5 Z", "#455A64")
    b += ell(-4, 2, 30, 16, "#B0BEC5") + ell(-2, 9, 24, 7, "#CFD8DC")
    b += ell(14, -2, 10, 10, "#7E57C2", ' opacity="0.55"') + ell(16, 2, 8, 7, "#66BB6A", ' opacity="0.5"')
    b += ell(20, -6, 12, 11, "#90A4AE")
    b += path("M30 -8 L40 -5 L30 -2 Z", "#FFB74D") + ell(31, -8, 2.5, 1.6, "#FFFFFF")
    b += eye(23, -8, 2.6, "#FF7043")
    bird("Paloma", "btn", b, ("#B0BEC5", "#546E7A", 4, "#455A64"), frames=12, size=(130, 80),
         wlen=52, wwid=38)
    # stork: white, black flight feathers, long red beak and legs
    b = stroke_path("M-30 4 L-96 8", "#E53935", 3.5) + stroke_path("M-28 8 L-92 14", "#E53935", 3.5)
    b += path("M-52 0 L-32 -8 L-30 8 Z", "#FAFAFA")
    b += ell(-8, 2, 30, 14, "#FAFAFA")
    b += stroke_path("M16 -2 C28 -4 38 -8 46 -8", "#FAFAFA", 9)
    b += ell(50, -9, 7, 6, "#FAFAFA") + path("M55 -12 L84 -6 L55 -6 Z", "#E53935")
    b += eye(51, -11, 1.8)
    bird("Ciguena", "btn", b, ("#FAFAFA", "#212121", 5), frames=22, size=(190, 70), wlen=64,
         wwid=46)


def wing_svg(name, spec, length, width):
    base, tip, n = spec[0], spec[1], spec[2]
    band = spec[3] if len(spec) > 3 else None
    fingers = 5 if name == "Condor" else 0
    d = wing_path(length, width, fingers)
    cid = "clip" + name
    defs = '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)
    body = path(d, base)
    # flight feathers at the tip and trailing edge in their own colour
    inner = ""
    if name == "Condor":
        inner += ell(-width * 0.35, -length * 0.45, width * 0.35, length * 0.2, "#ECEFF1", rot=-20)
    else:
        inner += ell(-width * 0.45, -length * 1.0, width * 0.65, length * 0.32, tip, rot=-35)
        inner += ell(-width * 0.1, -length * 0.15, width * 0.45, length * 0.3, "#FFFFFF",
                     ' opacity="0.18"', rot=-10)
        if band:
            inner += ell(-width * 0.2, -length * 0.4, width * 0.5, length * 0.18, band, rot=-20)
    if name == "Gaviota":
        inner += circle(-width * 0.45, -length * 0.95, 3, "#FFFFFF")
    if name == "Papagallo":
        inner = (ell(-width * 0.3, -length * 0.25, width * 0.7, length * 0.25, "#FDD835", rot=-10) +
                 ell(-width * 0.5, -length * 0.55, width * 0.7, length * 0.2, "#43A047", rot=-20) +
                 ell(-width * 0.6, -length * 0.9, width * 0.7, length * 0.3, "#1E88E5", rot=-30))
        body = path(d, "#E53935")
    body += group(inner, extra=' clip-path="url(#%s)"' % cid)
    if name == "Condor":
        body += feather_lines(length, width, n, "#000000")
    vb = (-width * 1.1, -length * 1.1, width * 1.3, length * 1.2)
    return vb, body, defs


def bird_symbols():
    define_birds()
    symbols = {}
    for Name, B in BIRDS.items():
        w, h = B["size"]
        vb = (-w / 2 - 10, -h / 2 - 10, w + 20, h + 20)
        body = part(ROOM, "ave_" + Name.lower(), vb, B["body"], B["defs"], name="cuerpo", mouse=False)
        wvb, wbody, wdefs = wing_svg(Name, B["wing"], B["wlen"] * 1.2, B["wwid"] * 1.1)
        write_svg(ROOM, "ala_" + Name.lower() + ".svg", wvb, wbody, wdefs)
        sx, sy = B["shoulder"]
        fr, amp = B["frames"], B["amp"]
        half = fr // 2

        def beat(lo, hi, far=False):
            t = Tr()
            t.k("scaleY", 1, hi, "inOut").k("scaleY", half + 1, lo, "inOut").k("scaleY", fr, hi)
            return t

        bob = Tr().k("y", 1, 0, "inOut").k("y", half + 1, -6, "inOut").k("y", fr, 0)
        far = {"art": "ala_%s.svg" % Name.lower(), "box": [round(v, 2) for v in wvb], "name": "alaLejos",
               "x": sx + 10, "y": sy - 2, "rotation": -8, "alpha": 1, "mouse": False,
               "tint": "#000000"}
        far["alpha"] = 0.35
        far_art = dict(far)
        far_art.pop("tint")
        far_art["alpha"] = 1
        far_art["name"] = "alaLejos"
        ft = beat(-amp * 0.8, 0.9)
        far_art["tracks"] = dict(ft.out(), y=[[k[0], k[1] + sy - 2] + k[2:] for k in bob.out()["y"]])
        shade = dict(far_art, name="sombraAla", tint="#000000", alpha=0.25)
        near = {"art": "ala_%s.svg" % Name.lower(), "box": [round(v, 2) for v in wvb], "name": "alaCerca",
                "x": sx, "y": sy, "rotation": -22, "mouse": False}
        nt = beat(-amp, 1)
        near["tracks"] = dict(nt.out(), y=[[k[0], k[1] + sy] + k[2:] for k in bob.out()["y"]])
        body["tracks"] = bob.out()
        symbols[Name + "Vuelo"] = symbol(fr, [far_art, shade, body, near])
        symbols[Name] = symbol(1, [sym(Name + "Vuelo", name="vuelo", sx=1.25, sy=1.25)],
                               mouseChildren=False)
        # the button's picture: the bird with its wings up, all in one file
        btn = svg_bird_icon(Name, vb, B, wvb, wbody, wdefs)
        symbols["Icono" + Name] = symbol(1, [btn])
    return symbols


def svg_bird_icon(Name, vb, B, wvb, wbody, wdefs):
    sx, sy = B["shoulder"]
    x0 = min(vb[0], sx + wvb[0])
    y0 = min(vb[1], sy + wvb[1])
    x1 = max(vb[0] + vb[2], sx + 10 + wvb[0] + wvb[2])
    y1 = max(vb[1] + vb[3], sy + wvb[1] + wvb[3])
    wing_far = group(wbody, "translate(%s %s) rotate(-8)" % (f2(sx + 10), f2(sy - 2)),
                     ' opacity="0.85"')
    wing_near = group(wbody, "translate(%s %s) rotate(-22) scale(1 0.9)" % (f2(sx), f2(sy)))
    body = wing_far + B["body"] + wing_near
    fname = "icono_" + Name.lower()
    write_svg(ROOM, fname + ".svg", (x0, y0, x1 - x0, y1 - y0), body, wdefs + B["defs"])
    return {"art": fname + ".svg", "box": [round(x0, 2), round(y0, 2), round(x1 - x0, 2),
                                             round(y1 - y0, 2)], "name": "ave", "mouse": False}


# Buttons: (symbol, bird, x, y); each fills its slot on the bar down to the next one.
BUTTONS = [("BtnTucan", "Tucan", 877, 14), ("BtnPelicano", "Pelicano", 882, 67),
           ("BtnPetirrojo", "Petirrojo", 878, 110), ("BtnPapagallo", "Papagallo", 877, 165),
           ("BtnGaviota", "Gaviota", 887, 215), ("BtnFrailecillo", "Frailecillo", 883, 285),
           ("BtnCondor", "Condor", 877, 327), ("BtnFlamenco", "Flamenco", 877, 375),
           ("BtnPaloma", "Paloma", 881, 425), ("BtnCiguena", "Ciguena", 874, 491)]


def buttons():
    symbols = {}
    ys = [b[3] for b in BUTTONS] + [540 - FRAME + 1]
    for i, (Sym, Name, x, y) in enumerate(BUTTONS):
        h = ys[i + 1] - y - 3
        w = 960 - FRAME - 2 - x
        B = BIRDS[Name]
        icon = symbols_cache[Name]
        bx, by, bw, bh = icon["box"]
        scale = min((w - 8) / bw, (h - 6) / bh)
        cx, cy = w / 2, h / 2
        pic = {"symbol": "Icono" + Name, "name": "ave", "x": round(cx - (bx + bw / 2) * scale, 2),
               "y": round(cy - (by + bh / 2) * scale, 2), "scaleX": round(scale, 3),
               "scaleY": round(scale, 3), "mouse": False}
        tile = {"shape": "rect", "box": [0, 0, w, h], "radius": 12, "fill": "#37474F", "fill2": "#263238",
                "name": "fondo"}
        ring = {"shape": "rect", "box": [1, 1, w - 2, h - 2], "radius": 12, "fill": "#FDD835",
                "fillAlpha": 0.35, "stroke": "#FDD835", "strokeWidth": 3, "name": "elegido",
                "from": 2, "to": 2}
        symbols[Sym] = symbol(2, [tile, ring, pic], stops=[1, 2], mouseChildren=False)
    return symbols


symbols_cache = {}

FRAME = 12  # the bird screen's frame is thin, so the bar's buttons show whole


def marco():
    """A thin wooden frame, registered at its middle like the shared one."""
    f = FRAME
    inner = "M%d %d Q%d %d %d %dH%dQ%d %d %d %dV%dQ%d %d %d %dH%dQ%d %d %d %dZ" % (
        f, f + 10, f, f, f + 10, f, 950 - f, 960 - f, f, 960 - f, f + 10, 530 - f, 960 - f, 540 - f,
        950 - f, 540 - f, f + 10, f, 540 - f, f, 530 - f)
    defs = (lingrad("madera", "#A1887F", "#6D4C41") + lingrad("borde", "#FFE082", "#FFB300", 0, 0, 1, 1))
    body = path("M0 0H960V540H0Z " + inner, "url(#madera)", ' fill-rule="evenodd"')
    body += path(inner, "none", ' stroke="url(#borde)" stroke-width="3"')
    write_svg(ROOM, "marco.svg", (0, 0, 960, 540), body, defs)
    return symbol(1, [{"art": "marco.svg", "box": [-480, -270, 960, 540], "name": "marco",
                       "mouse": False}], mouseChildren=False)


def build():
    symbols = {}
    symbols["Pajaros"] = symbol(1, [])
    symbols["Marco"] = marco()
    symbols["Cielo"] = cielo()
    symbols["BarraNegra"] = symbol(1, [rect(0, 0, 94, 540, "#000000", name="barra")])
    bs = bird_symbols()
    symbols.update(bs)
    for Name in BIRDS:
        symbols_cache[Name] = bs["Icono" + Name]["children"][0]
    symbols.update(buttons())
    symbols["FonSelva"] = selva()
    symbols["FonMar"] = mar()
    symbols["FonPetirrojo"] = petirrojo()
    symbols["FonFrailecillo"] = frailecillo()
    symbols["FonCondor"] = condor()
    symbols["FonFlamenco"] = flamenco()
    symbols["FonPaloma"] = paloma()
    symbols["FonCiguena"] = ciguena()
    lib.clamp(symbols)
    out = os.path.join(HERE, "..", "art", "pajaros.art.json")
    with open(out, "w") as f:
        json.dump({"symbols": symbols}, f, indent=1)
        f.write("\n")
    return out


if __name__ == "__main__":
    print(build())
