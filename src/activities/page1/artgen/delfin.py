from lib import *

WATER = 330


def background():
    return [
        rect(0, 0, 960, WATER + 10, "#8ED1FC", "#E3F6FF"),
        art("sun-with-face", 100, x=840, y=80), art("cloud", 120, x=260, y=90),
        art("cloud", 80, x=580, y=60),
        art("desert-island", 150, anchor="feet", x=120, y=WATER + 20),
        rect(0, WATER, 960, 540 - WATER, "#4FC3F7", "#0277BD"),
    ]


def front():
    # water in front of the dolphins: what dives under it is seen through it
    kids = [rect(0, WATER + 12, 960, 540 - WATER - 12, "#29B6F6", "#01579B", alpha=0.55)]
    for x in range(-40, 1000, 120):
        kids.append(ellipse(x, WATER + 2, 90, 18, "#E1F5FE", alpha=0.6))
    return symbol(1, kids)


def leap(t, f0, f1, x0, x1, h, spin=0):
    """Out of the water at x0 and back in at x1, nose first."""
    mid = (f0 + f1) // 2
    t.seg("x", f0, f1, x0, x1)
    t.k("y", f0, 60, "out").k("y", mid, -h, "in").k("y", f1, 60)
    d = 1 if x1 >= x0 else -1
    t.k("rotation", f0, -40 * d, "inOut").k("rotation", f1, 70 * d + spin)


def dolphin(tr, size=150, flip=False, **kw):
    t = tr.moved(0, WATER + 20)
    if flip:
        t.k("scaleX", 1, -1)
    return art("dolphin", size, tr=t, **kw)


def salto():
    t = Tr().k("scaleX", 1, 1)
    leap(t, 2, 40, 0, -150, 200)
    t.k("rotation", 41, 0).k("x", 41, -150).k("y", 41, 60)
    t.k("scaleX", 44, 1).k("scaleX", 50, -1)
    leap(t, 50, 95, -150, 150, 260, spin=360)
    t.k("rotation", 96, 0).k("y", 96, 60)
    leap(t, 100, 149, 150, 700, 180)
    return symbol(149, [dolphin(t, name="cuerpo")] + splash(40, -150, WATER) + splash(95, 150, WATER))


def giro():
    t = Tr()
    t.k("y", 2, 80, "out").k("y", 25, -170).k("y", 50, 80, "in")
    t.k("rotation", 2, 0).k("rotation", 25, 0).k("rotation", 40, 0, "in").k("rotation", 50, 40)
    return symbol(50, [
        sym("GiroDel", name="del", y=WATER + 20, tr=t.moved(0, WATER + 20)),
    ] + splash(2, 0, WATER) + splash(48, 0, WATER))


def giro_del():
    # stands on its tail and twirls round
    t = Tr()
    for i in range(3):
        s = 2 + i * 13
        t.k("scaleX", s, 1, "inOut").k("scaleX", s + 6, -1, "inOut").k("scaleX", s + 13, 1)
    t.osc("y", 2, 42, 0, 8, 3)
    return symbol(42, [art("dolphin", 150, rot=-35, tr=t, name="cuerpo")])


def chapuzon():
    t = Tr()
    t.k("y", 2, 60, "out").k("y", 22, -260, "in").k("y", 36, 60)
    t.seg("rotation", 2, 22, -30, 0).seg("rotation", 22, 36, 0, 90)
    t.k("scaleY", 30, 1).k("scaleY", 36, 0.7).k("scaleY", 40, 1)
    t.seg("x", 40, 54, 0, 600, "in").k("y", 40, 90)
    return symbol(54, [dolphin(t, size=170, name="cuerpo")] + splash(36, 0, WATER, 1.8))


def pelota():
    t = Tr().k("y", 2, 60, "out").k("y", 10, -60).osc("rotation", 10, 44, -20, 10, 4)
    t.k("y", 44, -60, "in").k("y", 59, 120)
    ball = Tr()
    for s in (10, 22, 34):
        ball.k("y", s, -150, "out").k("y", s + 6, -330, "in").k("y", s + 12, -150)
    ball.seg("rotation", 10, 46, 0, 720)
    ball.k("y", 46, -150, "in").k("y", 59, 60).seg("x", 46, 59, 40, 200)
    return symbol(59, [
        dolphin(t, name="cuerpo"),
        art("softball", 60, x=40, y=WATER - 150, tr=ball.moved(40, WATER).k("x", 1, 40)),
    ])


def ola():
    t = Tr().k("scaleX", 1, -1).seg("x", 2, 55, -600, 620, "none")
    t.osc("y", 2, 55, 20, 40, 4).osc("rotation", 2, 55, 0, 20, 4)
    wave = Tr().seg("x", 2, 55, -640, 580)
    return symbol(55, [
        art("water-wave", 140, anchor="feet", x=-640, y=WATER + 60, tr=wave.k("y", 1, WATER + 60)),
        dolphin(t, name="cuerpo"),
    ])


def aro():
    t = Tr().k("scaleX", 1, -1)
    t.k("x", 2, -300).osc("y", 2, 24, 80, 10, 2)
    leap(t, 24, 64, -300, 300, 230)
    t.k("rotation", 65, 0).seg("x", 65, 77, 300, 700)
    ring = Tr().k("scaleX", 42, 1, "out").k("scaleX", 48, 1.15).k("scaleX", 56, 1)
    return symbol(77, [
        {"shape": "ellipse", "box": [-20, -70, 40, 140], "fill": "#FFFFFF", "fillAlpha": 0,
         "stroke": "#FF9800", "strokeWidth": 12, "x": 0, "y": WATER - 170, "tracks": ring.out()},
        dolphin(t, name="cuerpo"),
    ] + splash(64, 300, WATER))


def familia():
    mum, baby = Tr(), Tr()
    leap(mum, 2, 40, -80, 80, 180)
    mum.k("rotation", 41, 0).k("y", 41, 60)
    leap(baby, 20, 56, 60, 200, 120)
    baby.k("rotation", 57, 0).k("y", 57, 60)
    leap(mum, 60, 100, 80, -120, 220, spin=-360)
    mum.k("rotation", 101, 0).k("y", 101, 60)
    leap(baby, 80, 116, 200, -40, 150)
    baby.k("rotation", 117, 0).k("y", 117, 60)
    leap(mum, 120, 165, -120, -700, 160)
    leap(baby, 126, 165, -40, -640, 120)
    return symbol(165, [
        dolphin(mum, name="cuerpo"),
        dolphin(baby, size=90, name="cria"),
    ] + splash(40, 80, WATER) + splash(100, -120, WATER))


def acompana():
    t = Tr()
    leap(t, 2, 40, 0, 120, 140)
    t.k("rotation", 41, 0).k("y", 41, 60).k("x", 41, 120).k("x", 44, 0)
    return symbol(44, [dolphin(t, size=100, name="cuerpo")])


def build():
    return write("delfin", {
        "Transp": TRANSP,
        "Delfin": root(bake("delfin", "fondo", background()), "Escena", extra=[sym("Agua", name="agua")]),
        "Agua": front(),
        "Escena": symbol(7, [
            sym("Salto", name="delfin1", x=480, frm=1, to=1),
            sym("Acompana", name="delfin2", x=760, frm=1, to=1),
            sym("Giro", name="delfin1", x=480, frm=2, to=2),
            sym("Chapuzon", name="delfin1", x=480, frm=3, to=3),
            sym("Acompana", name="delfin2", x=220, frm=3, to=3),
            sym("Acompana", name="delfin3", x=720, frm=3, to=3),
            sym("Pelota", name="delfin1", x=480, frm=4, to=4),
            sym("Ola", name="delfin1", x=480, frm=5, to=5),
            sym("Aro", name="delfin1", x=480, frm=6, to=6),
            sym("Acompana", name="delfin2", x=800, frm=6, to=6),
            sym("Familia", name="delfin1", x=480, frm=7, to=7),
        ]),
        "Salto": salto(), "Giro": giro(), "GiroDel": giro_del(), "Chapuzon": chapuzon(),
        "Pelota": pelota(), "Ola": ola(), "Aro": aro(), "Familia": familia(),
        "Acompana": acompana(),
    })
