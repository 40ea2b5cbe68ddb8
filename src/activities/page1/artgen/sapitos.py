from lib import *
from saltitos import FROGS


def pose_symbol(colour):
    rec = FROGS[colour]
    kw = {"recolor": rec} if rec else {}
    return symbol(2, [
        art("rana_sentada.svg", 140, 110, anchor="feet", to=1, **kw),
        art("rana_salto.svg", 140, 110, anchor="feet", frm=2, sy=1.1, **kw),
    ])


def pad(x, y, w=150):
    return [ellipse(x - w / 2, y - w * 0.16, w, w * 0.32, "#43A047"),
            ellipse(x - w / 2 + 8, y - w * 0.16 + 4, w - 16, w * 0.32 - 10, "#66BB6A"),
            poly([(x, y), (x + w * 0.45, y - w * 0.1), (x + w * 0.45, y + w * 0.06)], "#4FC3F7")]


def background():
    kids = [sky()] + hills(300, "#9CCC65", "#7CB342")
    kids += [
        art("sun-with-face", 90, x=860, y=70), art("cloud", 110, x=300, y=80),
        ellipse(-120, 330, 1200, 320, "#4FC3F7", "#0277BD"),
        art("lotus", 60, anchor="feet", x=150, y=420), art("lotus", 50, anchor="feet", x=820, y=400),
        art("sheaf-of-rice", 120, anchor="feet", x=60, y=400),
        art("sheaf-of-rice", 100, anchor="feet", x=910, y=380),
        art("rock", 130, anchor="feet", x=760, y=470),
    ]
    kids += pad(300, 470) + pad(480, 470, 170) + pad(660, 470)
    return kids


def frog(w, colour, extra=()):
    return [shadow(110, tr=w.t.shifted(keep=("x",)))] + list(extra) + [
        sym(colour, name="cuerpo", tr=merge_tracks(w.t, w.pose))]


def merge_tracks(a, b):
    m = Tr()
    for src in (a, b):
        for prop, d in src.t.items():
            for f, (v, e) in d.items():
                m.k(prop, f, v, e)
    return m


def fly(f0, f1, tongue_at):
    t = Tr().seg("x", f0, tongue_at, 400, 40).osc("y", f0, tongue_at, -150, 25, 3)
    t.k("alpha", tongue_at, 1).k("alpha", tongue_at + 2, 0)
    return art("fly", 40, tr=t, x=400, y=-150)


def splash(at, x=0):
    kids = []
    for i, (dx, h) in enumerate([(-50, 60), (-20, 90), (20, 90), (50, 60)]):
        t = Tr().k("alpha", at - 1, 0).k("alpha", at, 1).k("alpha", at + 16, 0)
        t.k("y", at, -10, "out").k("y", at + 8, -10 - h, "in").k("y", at + 16, 0)
        t.seg("x", at, at + 16, x, x + dx)
        kids.append(ellipse(-8, -11, 16, 22, "#E1F5FE", tr=t, alpha=0, x=x))
    ring = Tr().k("alpha", at - 1, 0).k("alpha", at, 0.8).k("alpha", at + 24, 0)
    ring.seg("scaleX", at, at + 24, 0.3, 1.6).seg("scaleY", at, at + 24, 0.3, 1.6)
    kids.append(ellipse(-70, -15, 140, 30, "#B3E5FC", tr=ring, alpha=0, x=x))
    return kids


def sapo1():
    w = Walker()
    w.t.osc("scaleY", 2, 10, 1, 0.06, 1)
    w.hop(10, 40, 180, 110)
    w.t.k("x", 49, 180)
    w.t.k("x", 94, 180)
    w.turn(95, 100)
    w.hop(100, 134, -360, 130)
    w.t.k("x", 140, -180)
    w.hop(141, 157, 0, 60, dy=60)
    w.t.k("alpha", 150, 1).k("alpha", 157, 0)
    return symbol(157, frog(w, "RanaVerde", [fly(52, 90, 88)]) + [
        tongue_child(88, 180)] + splash(152, -180))


def tongue_child(at, x):
    t = Tr().k("scaleX", at - 4, 0.01, "out").k("scaleX", at, 1).k("scaleX", at + 5, 0.01)
    t.k("alpha", at - 5, 0).k("alpha", at - 4, 1).k("alpha", at + 5, 1).k("alpha", at + 6, 0)
    return rect(0, -5, 210, 10, "#F06292", radius=5, x=x, y=-70, rot=-25, tr=t, alpha=0, sx=0.01)


def sapo2():
    # croaks three times, then a string of hops out of the pond
    w = Walker(x=-200)
    sac = Tr()
    for s in (4, 26, 48):
        sac.k("scaleX", s, 0.2, "out").k("scaleX", s + 10, 1.2, "in").k("scaleX", s + 20, 0.2)
        sac.k("scaleY", s, 0.2, "out").k("scaleY", s + 10, 1.2, "in").k("scaleY", s + 20, 0.2)
    sac.k("alpha", 70, 1).k("alpha", 71, 0)
    f = 72
    for dx in (160, 200, 220, 500):
        w.hop(f, f + 28, dx, 90 + dx / 5)
        f += 29
    return symbol(190, frog(w, "RanaAmarilla") + [
        ellipse(-28, -22, 56, 44, "#F8BBD0", x=-200, y=-32, tr=sac, sx=0.2, sy=0.2)])


def sapo3():
    # swims across the pond with its head above water
    t = Tr().seg("x", 2, 120, 400, -560, "none").osc("y", 2, 120, 0, 6, 6)
    t.osc("rotation", 2, 120, 0, 6, 6)
    rings = []
    for i in range(4):
        s = 10 + i * 25
        r = Tr().k("alpha", s - 1, 0).k("alpha", s, 0.8).k("alpha", s + 30, 0)
        r.seg("scaleX", s, s + 30, 0.4, 1.8).seg("scaleY", s, s + 30, 0.4, 1.8)
        x = 400 - (960 * (s - 2) / 118)
        rings.append(ellipse(-50, -12, 100, 24, "#B3E5FC", x=x, y=-10, tr=r, alpha=0))
    return symbol(120, rings + [
        art("rana_sentada.svg", 140, 110, anchor="feet", name="cuerpo", tr=t, x=400,
            recolor=FROGS["azul"]),
        ellipse(-95, -26, 190, 44, "#4FC3F7", alpha=0.75, tr=t.shifted(keep=("x",)), x=400),
        ellipse(-80, -30, 160, 14, "#E1F5FE", alpha=0.6, tr=t.shifted(keep=("x",)), x=400),
    ])


def sapo4():
    # one great leap onto the rock, a proud look, then off the back
    w = Walker()
    w.t.k("scaleY", 2, 1, "out").k("scaleY", 10, 0.8).k("scaleY", 12, 1)
    w.hop(12, 36, 280, 200, dy=-70)
    w.wiggle(36, 50, 10, 2)
    w.hop(50, 66, 300, 120, dy=0)
    return symbol(66, frog(w, "RanaRoja"))


def renacuajo():
    # the little one: a hop with a twirl, back to its place
    t = Tr().k("y", 1, 0, "out").k("y", 12, -110, "in").k("y", 24, 0)
    t.seg("rotation", 1, 24, 0, 360, "inOut").squash(24, amount=0.2, length=6)
    return symbol(30, [
        art("rana_sentada.svg", 140, 110, anchor="feet", tr=t, sx=0.5, sy=0.5, name="cuerpo",
            recolor=FROGS["amarilla"]),
    ])


def sapo5():
    w = Walker(x=-60)
    w.hop(2, 30, 0, 70)
    w.hop(32, 64, 0, 110)
    w.t.k("x", 70, -60)
    w.t.k("rotation", 71, 0, "inOut").k("rotation", 80, 12).k("rotation", 100, 12).k("rotation", 104, 0)
    w.wiggle(105, 141, 14, 3)
    w.hop(142, 168, 250, 100)
    w.hop(168, 193, 500, 100)
    baby = Tr().k("x", 142, 80).seg("x", 145, 193, 80, 900, "in")
    return symbol(193, frog(w, "RanaVerde") + [
        sym("Renacuajo", name="rana1", x=80, tr=baby)])


def sapo6():
    w = Walker()
    w.turn(2, 12)
    w.turn(20, 30)
    w.turn(36, 44)
    w.turn(44, 49)
    f = 50
    for i in range(4):
        w.hop(f, f + 22, 0, 60 + 20 * i)
        w.t.k("rotation", f, 0).k("rotation", f + 11, 20 if i % 2 else -20).k("rotation", f + 22, 0)
        f += 24
    w.t.k("x", 145, 0)
    w.hop(146, 154, 0, 40, dy=400)
    return symbol(154, frog(w, "RanaRoja"))


def sapo7():
    w = Walker()
    z = Tr()
    for s, dy in ((2, 0), (14, 0), (26, 0)):
        z.k("alpha", s, 0).k("alpha", s + 2, 1).k("alpha", s + 10, 0)
        z.seg("y", s, s + 10, -130, -190).seg("x", s, s + 10, 40, 70)
    w.t.k("scaleY", 2, 0.85, "inOut").k("scaleY", 30, 0.85).k("scaleY", 38, 1)
    hops = [(-180, 90), (-90, 120), (360, 150), (90, 100), (-180, 80)]
    f = 40
    for dx, h in hops:
        w.hop(f, f + 28, dx, h)
        w.t.k("rotation", f + 28, 0)
        f += 32
    w.spin(f, 206)
    w.hop(207, 240, 0, 200, dy=60)
    w.t.k("alpha", 236, 1).k("alpha", 241, 0)
    return symbol(265, frog(w, "RanaAzul") + [
        art("zzz", 40, x=40, y=-130, tr=z, alpha=0)] + splash(240))


def build():
    return write("sapitos", {
        "Transp": TRANSP,
        "Sapitos": root(bake("sapitos", "fondo", background()), "Escena"),
        "Escena": host([("rana", "Sapo%d" % i, x, 470) for i, x in
                        [(1, 480), (2, 480), (3, 480), (4, 300), (5, 480), (6, 480), (7, 480)]]),
        "Sapo1": sapo1(), "Sapo2": sapo2(), "Sapo3": sapo3(), "Sapo4": sapo4(),
        "Sapo5": sapo5(), "Sapo6": sapo6(), "Sapo7": sapo7(), "Renacuajo": renacuajo(),
        "RanaVerde": pose_symbol("verde"), "RanaRoja": pose_symbol("roja"),
        "RanaAzul": pose_symbol("azul"), "RanaAmarilla": pose_symbol("amarilla"),
    })
