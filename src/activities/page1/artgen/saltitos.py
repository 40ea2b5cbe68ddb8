from lib import *

FROGS = {
    "verde": None,
    "roja": {"#66BB6A": "#EF5350", "#43A047": "#C62828", "#C5E1A5": "#FFCDD2"},
    "azul": {"#66BB6A": "#42A5F5", "#43A047": "#1565C0", "#C5E1A5": "#BBDEFB"},
    "amarilla": {"#66BB6A": "#FDD835", "#43A047": "#F57F17", "#C5E1A5": "#FFF9C4"},
}


def frog_art(pose, colour, **kw):
    rec = FROGS[colour]
    if rec:
        kw["recolor"] = rec
    return art("rana_%s.svg" % pose, 140, 110, anchor="feet", **kw)


def background():
    kids = [sky()] + hills(360, "#9CCC65", "#7CB342")
    kids += [
        art("sun-with-face", 100, x=860, y=80),
        art("cloud", 110, x=420, y=70), art("cloud", 80, x=640, y=110),
        ellipse(600, 440, 380, 90, "#4FC3F7", "#0288D1"),
        ellipse(690, 462, 90, 28, "#66BB6A"), ellipse(820, 470, 70, 22, "#81C784"),
        art("palm-tree", 200, anchor="feet", x=80, y=460),
        art("herb", 70, anchor="feet", x=300, y=520), art("herb", 50, anchor="feet", x=560, y=470),
        art("tulip", 44, anchor="feet", x=240, y=510), art("blossom", 40, anchor="feet", x=470, y=520),
        art("rock", 90, anchor="feet", x=380, y=480),
    ]
    return kids


def canguro():
    t = Tr()
    t.k("scaleY", 2, 1, "inOut").k("scaleY", 11, 0.82).k("scaleY", 14, 1.05).k("scaleY", 18, 1)
    t.k("scaleX", 2, 1, "inOut").k("scaleX", 11, 1.12).k("scaleX", 14, 0.95).k("scaleX", 18, 1)
    t.hop(12, 34, 0, -250, 0, 170)
    t.squash(34, amount=0.15)
    t.hop(40, 58, -250, -820, 0, 140)
    sh = Tr().seg("x", 12, 34, 0, -250).seg("x", 40, 58, -250, -820)
    sh.k("scaleX", 12, 1, "out").k("scaleX", 23, 0.5, "in").k("scaleX", 34, 1)
    return symbol(58, [
        shadow(120, tr=sh),
        sym("CanguroPose", name="canguro", tr=t),
    ])


def canguro_pose():
    return symbol(2, [
        art("kangaroo", 190, anchor="feet", to=1),
        art("kangaroo", 190, anchor="feet", frm=2, rot=-22, sy=1.08),
    ])


def rana_pose(colour):
    return symbol(2, [
        frog_art("sentada", colour, to=1),
        frog_art("salto", colour, frm=2, sy=1.1),
    ])


def rana1():
    # puffs up twice, then leaps onto the lily pad and away over the pond
    t = Tr()
    for s in (2, 10):
        t.k("scaleX", s, 1, "out").k("scaleX", s + 4, 1.2, "out").k("scaleX", s + 8, 1)
        t.k("scaleY", s, 1, "out").k("scaleY", s + 4, 0.88, "out").k("scaleY", s + 8, 1)
    t.hop(18, 38, 0, 250, 0, 160, y1=30)
    t.squash(38, amount=0.15)
    t.hop(44, 58, 250, 620, 30, 120)
    return symbol(58, [sym("RanaVerde", name="rana", tr=t)])


def rana2():
    # wiggles, then jumps straight up out of sight
    t = Tr().osc("rotation", 2, 17, 0, 12, 2)
    t.k("y", 18, 0, "out").k("y", 34, -250, "in").k("y", 40, -230, "in").k("y", 50, -700)
    t.seg("rotation", 18, 50, 0, 360, "in")
    return symbol(50, [shadow(100, tr=Tr().k("alpha", 18, 1).k("alpha", 30, 0)),
                       sym("RanaRoja", name="rana", tr=t)])


def rana3():
    # looks left and right, then three quick hops to the left
    t = Tr()
    t.k("scaleX", 2, 1).k("scaleX", 6, -1).k("scaleX", 12, -1).k("scaleX", 16, 1)
    x = 0
    f = 18
    for i, h in enumerate((70, 90, 110)):
        t.hop(f, f + 12, x, x - 170 - i * 60, 0, h)
        if i < 2:
            t.squash(f + 12, amount=0.12, length=4)
        x -= 170 + i * 60
        f += 14
    t.seg("x", f - 2, 58, x, -800, "in")
    return symbol(58, [sym("RanaAzul", name="rana", tr=t)])


def build():
    return write("saltitos", {
        "Transp": TRANSP,
        "Saltitos": root(bake("saltitos", "fondo", background()), "Escena"),
        "Escena": host([("animal", "Canguro", 520, 470), ("animal", "Rana1", 440, 470),
                        ("animal", "Rana2", 500, 470), ("animal", "Rana3", 600, 470)]),
        "Canguro": canguro(), "CanguroPose": canguro_pose(),
        "Rana1": rana1(), "Rana2": rana2(), "Rana3": rana3(),
        "RanaVerde": rana_pose("verde"), "RanaRoja": rana_pose("roja"),
        "RanaAzul": rana_pose("azul"),
    })
