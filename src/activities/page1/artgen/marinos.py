from lib import *


def background():
    kids = [sea()]
    for i, x in enumerate([120, 330, 560, 790]):  # light from above
        kids.append(poly([(x, 0), (x + 70, 0), (x - 40 + i * 20, 420), (x - 110 + i * 20, 420)],
                         "#FFFFFF", alpha=0.08))
    kids += [
        ellipse(-120, 440, 700, 200, "#FFE0B2"),
        ellipse(380, 455, 760, 200, "#FFD699"),
        art("coral", 130, anchor="feet", x=95, y=505),
        art("rock", 110, anchor="feet", x=215, y=520),
        art("coral", 100, anchor="feet", x=860, y=500),
        art("spiral-shell", 50, anchor="feet", x=700, y=515),
        art("rock", 80, anchor="feet", x=760, y=525),
    ]
    for x, y, r in [(70, 120, 10), (90, 80, 6), (880, 200, 12), (900, 150, 7), (420, 60, 8)]:
        kids.append(ellipse(x - r, y - r, 2 * r, 2 * r, "#FFFFFF", alpha=0.35))
    return kids


def bubbles(f0, x, y, n=3, rise=160):
    out = []
    for i in range(n):
        t = Tr()
        s = f0 + i * 6
        t.seg("y", s, s + 30, y, y - rise - i * 20, "out").k("alpha", s - 1, 0).k("alpha", s, 0.8)
        t.k("alpha", s + 24, 0.6).k("alpha", s + 30, 0)
        t.osc("x", s, s + 30, x + i * 8, 6, 2)
        r = 6 + 3 * (i % 2)
        out.append(ellipse(-r, -r, 2 * r, 2 * r, "#E1F5FE", tr=t, alpha=0.9))
        out[-1]["alpha"] = 0
    return out


def pez():
    t = Tr()
    t.osc("y", 2, 34, 0, 18, 2).seg("x", 2, 34, 0, -260, "inOut")
    t.k("scaleX", 34, 1, "inOut").k("scaleX", 42, -1)  # turns round
    t.seg("x", 42, 120, -260, 640, "in").osc("y", 42, 120, 0, 30, 3)
    t.osc("rotation", 42, 120, 0, 8, 6)
    f2 = Tr().seg("x", 8, 40, 140, -120, "inOut").osc("y", 8, 40, -70, 10, 2)
    f2.k("scaleX", 40, 1).k("scaleX", 46, -1).seg("x", 46, 118, -120, 700, "in")
    return symbol(124, [
        art("fish", 60, name="amigo", tr=f2, x=140, y=-70),
        art("fish", 150, name="cuerpo", tr=t),
    ] + bubbles(10, -80, -20))


def pulpo():
    t = Tr()
    t.osc("rotation", 2, 50, 0, 14, 3)
    t.osc("y", 2, 50, 0, 20, 3)
    t.k("scaleY", 50, 1, "out").k("scaleY", 66, 0.68, "out").k("scaleY", 74, 1.2)
    t.k("scaleY", 100, 1)
    t.k("scaleX", 50, 1, "out").k("scaleX", 66, 1.25, "out").k("scaleX", 74, 0.85).k("scaleX", 100, 1)
    t.k("y", 66, 0, "in").k("y", 74, 0, "out").k("y", 100, -470)
    ink = Tr().k("alpha", 69, 0).k("alpha", 72, 0.85).k("alpha", 140, 0)
    ink.k("scaleX", 70, 0.3, "out").k("scaleX", 110, 1.6).k("scaleY", 70, 0.3, "out").k("scaleY", 110, 1.4)
    return symbol(150, [
        ellipse(-80, -60, 160, 120, "#37474F", name="tinta", tr=ink, alpha=0.9, y=40),
        art("octopus", 170, name="cuerpo", tr=t),
    ] + bubbles(72, 0, 40, 4))


def globo():
    t = Tr()
    t.k("scaleX", 8, 1, "out").k("scaleX", 30, 1.75).k("scaleX", 34, 1.65).k("scaleX", 38, 1.75)
    t.k("scaleY", 8, 1, "out").k("scaleY", 30, 1.75).k("scaleY", 34, 1.85).k("scaleY", 38, 1.75)
    t.k("scaleX", 60, 1.75, "out").k("scaleX", 74, 1).k("scaleY", 60, 1.75, "out").k("scaleY", 74, 1)
    t.osc("rotation", 40, 58, 0, 10, 3)
    t.seg("rotation", 60, 74, 0, 360, "out")
    t.k("scaleX", 80, 1).k("scaleX", 86, -1)
    t.seg("x", 86, 121, 0, 620, "in").osc("y", 86, 121, 0, 25, 2)
    return symbol(121, [art("blowfish", 120, name="cuerpo", tr=t)] + bubbles(62, 30, -30, 3))


def pinza():
    # A pincer that snaps open and shut three times.
    jaw = Tr().osc("rotation", 1, 30, -10, 28, 3)
    return symbol(30, [
        ellipse(-22, -14, 44, 30, "#E64A19", y=4),
        poly([(-22, 0), (0, -26), (22, -6), (4, -4)], "#FF7043", name="mandibula", tr=jaw),
    ])


def cangrejo():
    t = Tr()
    t.osc("x", 2, 90, 0, 170, 2, ease="inOut")
    t.osc("y", 2, 90, 0, 6, 8)
    t.k("y", 91, 0, "out").k("y", 100, -70, "in").k("y", 109, 0)
    t.k("x", 120, 0).seg("x", 120, 150, 0, 640, "in").osc("y", 120, 150, 0, 6, 5)
    body = t.shifted()
    body.osc("rotation", 2, 90, 0, 5, 8).squash(109).osc("rotation", 120, 150, 0, 6, 5)
    return symbol(150, [
        shadow(150, y=60, tr=t.shifted(keep=("x",))),
        art("crab", 150, name="cuerpo", tr=body),
        sym("Pinza", name="pinza_izq", x=-50, y=-50, rot=-25, tr=t.shifted(-50, -50)),
        sym("Pinza", name="pinza_der", x=50, y=-50, rot=25, sx=-1, tr=t.shifted(50, -50)),
    ])


def foca():
    t = Tr()
    t.osc("rotation", 2, 24, 0, 12, 3)
    t.k("y", 24, 0, "out").k("y", 38, -150, "in").k("y", 52, 0)
    t.seg("rotation", 24, 52, 0, -360, "inOut")
    t.squash(52)
    t.seg("x", 58, 70, 0, -650, "in")
    ball = Tr().k("y", 24, -95, "out").k("y", 38, -300, "in").k("y", 52, -95)
    ball.seg("rotation", 24, 52, 0, 540).seg("x", 58, 70, 0, -650, "in")
    return symbol(70, [
        art("softball", 50, name="pelota", y=-95, tr=ball),
        art("seal", 160, name="cuerpo", tr=t),
    ])


def tinta():
    # Hidden until the squid squirts it.
    t = Tr().k("alpha", 1, 0).k("alpha", 2, 0.9).k("alpha", 40, 0)
    t.k("scaleX", 2, 0.2, "out").k("scaleX", 30, 2).k("scaleY", 2, 0.2, "out").k("scaleY", 30, 1.6)
    return symbol(40, [ellipse(-80, -60, 160, 120, "#37474F", tr=t)], stops=None)


def calamar():
    t = Tr().osc("y", 2, 22, 0, 15, 2).osc("rotation", 2, 22, 0, 10, 2)
    t.k("scaleY", 18, 1, "out").k("scaleY", 23, 0.75).k("scaleY", 27, 1.1).k("scaleY", 32, 1)
    t.seg("x", 23, 60, 0, -560, "out").seg("y", 23, 60, 0, -300, "out")
    t.k("rotation", 23, -40)
    return symbol(60, [
        sym("Tinta", name="cala", x=30, y=50),
        art("squid", 150, name="cuerpo", tr=t),
    ])


def tiburon():
    t = Tr()
    t.k("scaleX", 2, 1, "out").k("scaleX", 20, 1.35).k("scaleY", 2, 1, "out").k("scaleY", 20, 1.35)
    t.osc("rotation", 20, 40, 0, 7, 3)
    t.k("scaleX", 40, 1.35, "out").k("scaleX", 52, -1).k("scaleY", 40, 1.35).k("scaleY", 52, 1)
    t.seg("x", 52, 100, 0, 700, "in").osc("y", 52, 100, 0, 30, 2)
    return symbol(100, [art("shark", 200, name="cuerpo", tr=t)] + bubbles(22, -70, 20, 3))


def tenaza():
    # the lobster dances: sways and waves its claws about
    w = Tr().osc("rotation", 1, 40, 0, 14, 3)
    w.osc("scaleX", 1, 40, 1, 0.12, 6).osc("scaleY", 1, 40, 1, 0.06, 3)
    return symbol(40, [art("lobster", 150, tr=w, name="dibujo")])


def langosta():
    t = Tr().seg("x", 2, 35, 0, 200, "inOut").osc("y", 2, 35, 0, 5, 5)
    t.hop(36, 60, 200, -120, 0, 120)
    t.seg("x", 66, 95, -120, -680, "in").osc("y", 66, 95, 0, 6, 4)
    t.k("scaleY", 60, 1, "out").k("scaleY", 63, 0.85).k("scaleY", 66, 1)
    return symbol(95, [
        shadow(130, y=70, tr=t.shifted(keep=("x",))),
        sym("Tenaza", name="lan", tr=t),
    ])


def medusa():
    t = Tr()
    y = 0
    for i, f in enumerate([2, 30, 58]):
        t.k("scaleY", f, 1, "out").k("scaleY", f + 8, 0.72, "out").k("scaleY", f + 16, 1.12)
        t.k("scaleY", f + 28, 1)
        t.k("scaleX", f, 1, "out").k("scaleX", f + 8, 1.22, "out").k("scaleX", f + 16, 0.9)
        t.k("scaleX", f + 28, 1)
        t.k("y", f + 8, y, "out")
        y -= 60
        t.k("y", f + 28, y)
    t.seg("y", 86, 105, y, -500, "in").osc("x", 2, 105, 0, 25, 2)
    return symbol(105, [art("jellyfish", 140, name="cuerpo", tr=t)])


def ballena():
    # blows: its spout puffs up with a spray of drops, then it dives
    t = Tr().osc("rotation", 2, 30, 0, 4, 2)
    t.k("scaleY", 4, 1, "out").k("scaleY", 10, 1.08).k("scaleY", 16, 1)
    t.seg("y", 36, 65, 0, 450, "in").seg("rotation", 36, 65, 0, 30, "in")
    drops = []
    for i, (dx, h) in enumerate([(-30, 60), (0, 90), (30, 60), (-15, 110), (15, 110)]):
        s0 = 8 + (i % 3) * 3
        d = Tr().k("alpha", s0 - 1, 0).k("alpha", s0, 1).k("alpha", s0 + 20, 0)
        d.k("y", s0, -100, "out").k("y", s0 + 10, -100 - h, "in").k("y", s0 + 20, -90)
        d.seg("x", s0, s0 + 20, 50, 50 + dx * 2)
        e = ellipse(-7, -10, 14, 20, "#E1F5FE", tr=d, x=50, y=-100)
        e["alpha"] = 0
        drops.append(e)
    return symbol(65, drops + [
        {"name": "cuerpo", "symbol": "BallenaCuerpo", "tracks": t.out()},
    ])


def build():
    syms = {
        "Transp": TRANSP,
        "Marinos": root(bake("marinos", "fondo", background()), "Escena"),
        "Escena": host([
            ("animal", "Pez", 480, 280), ("animal", "Pulpo", 480, 270),
            ("animal", "Globo", 480, 280), ("animal", "Cangrejo", 480, 420),
            ("animal", "Foca", 480, 360), ("animal", "Calamar", 480, 260),
            ("animal", "Tiburon", 480, 280), ("animal", "Langosta", 480, 400),
            ("animal", "Medusa", 480, 280), ("animal", "Ballena", 480, 300),
        ]),
        "Pez": pez(), "Pulpo": pulpo(), "Globo": globo(), "Pinza": pinza(),
        "Cangrejo": cangrejo(), "Foca": foca(),
        "Tinta": tinta(), "Calamar": calamar(), "Tiburon": tiburon(), "Tenaza": tenaza(),
"Langosta": langosta(),
        "Medusa": medusa(), "Ballena": ballena(),
        "BallenaCuerpo": symbol(1, [art("spouting-whale", 240, name="dibujo")]),
    }
    return write("marinos", syms)
