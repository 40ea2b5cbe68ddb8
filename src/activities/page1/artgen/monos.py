from lib import *
import jungla


def background():
    kids = jungla.background()
    kids += [rect(420, -20, 70, 500, "#6D4C41", "#5D4037", angle=0, radius=20),
             poly([(440, 120), (200, 60), (200, 80), (440, 150)], "#6D4C41"),
             poly([(470, 200), (760, 120), (760, 140), (470, 230)], "#6D4C41"),
             ellipse(140, 10, 160, 90, "#388E3C"), ellipse(700, 70, 170, 100, "#388E3C"),
             ellipse(360, -50, 240, 140, "#2E7D32"),
             art("banana", 50, x=230, y=110, rot=-20), art("banana", 44, x=730, y=170, rot=15)]
    return kids


def vine(x, y0, y1, tr=None):
    return rect(x - 4, y0, 8, y1 - y0, "#558B2F", radius=4, tr=tr)


def monkey(icon="monkey", size=150, tr=None, **kw):
    return art(icon, size, tr=tr, **kw)


def mono1():
    # slides down its vine, swings and waves, then lets go
    body = Tr().osc("rotation", 22, 44, 0, 14, 2)
    body.k("scaleY", 45, 1, "out").k("scaleY", 50, 1.15).k("scaleY", 60, 1)
    return symbol(72, [
        vine(480, -700, -30, tr=Tr().osc("rotation", 22, 44, 0, 3, 2)),
        monkey(x=480, y=40, tr=body.moved(480, 40)),
    ])


def mono2():
    # climbs up the trunk from below, eats a banana, climbs on out of sight
    body = Tr().osc("rotation", 2, 24, 0, 10, 4)
    body.osc("rotation", 26, 106, 0, 6, 5).osc("y", 26, 106, 380, 6, 5)
    body.k("y", 2, 380)
    nana = Tr().k("alpha", 30, 0).k("alpha", 32, 1).k("alpha", 96, 1).k("alpha", 100, 0)
    nana.osc("rotation", 32, 96, -10, 20, 5)
    for s in (40, 60, 80):
        nana.k("scaleY", s, 1).k("scaleY", s + 6, 0.8).k("scaleY", s + 12, 1)
    return symbol(134, [
        monkey(x=474, y=380, tr=body),
        art("banana", 60, x=430, y=360, tr=nana.moved(430, 0), alpha=0),
    ])


def mono3():
    # a long swing across on a vine (the clip itself turns while it moves)
    legs = Tr().osc("rotation", 20, 100, -35, 12, 4)
    return symbol(108, [
        vine(750, -300, 240),
        monkey(x=750, y=300, rot=-35, tr=legs.moved(750, 300)),
    ])


def mono4():
    # bounces up from below, looks both ways, then a huge jump up
    body = Tr()
    body.k("scaleX", 24, 1).k("scaleX", 28, -1).k("scaleX", 34, -1).k("scaleX", 38, 1)
    body.k("scaleY", 38, 1, "out").k("scaleY", 43, 0.8).k("scaleY", 47, 1.2).k("scaleY", 55, 1)
    return symbol(72, [monkey(x=480, y=440, tr=body.moved(480, 440))])


def brazo():
    # the little one waves a banana
    t = Tr().osc("rotation", 1, 20, 0, 30, 2)
    return symbol(20, [art("banana", 40, x=30, y=-20, tr=t.moved(30, -20))])


def bebe():
    # rides on a back: bounces by itself from the moment it is shown
    t = Tr().osc("y", 1, 44, 0, 10, 4).osc("rotation", 1, 44, 0, 10, 2)
    return symbol(60, [
        monkey(size=70, tr=t, name="cuerpo"),
        sym("Brazo", name="mono"),
    ])


def mono5():
    w = Walker()
    w.hop(2, 20, 0, 70)
    w.wiggle(22, 50, 12, 3)
    w.walk(52, 80, 160)
    w.hop(82, 100, 400, 90)
    t = w.t.moved(480, 440)
    return symbol(107, [
        shadow(120, tr=w.t.shifted(480, 440, keep=("x",)).k("y", 1, 440)),
        art("monkey", 150, anchor="feet", x=480, y=440, tr=t),
        sym("MonoBebe", name="mono", x=520, y=330, tr=w.pos(520, 330)),
    ])


def mono6():
    # the big one: walks in, sits and munches, claps, walks off
    w = Walker(x=-700)
    w.walk(2, 50, 700, bob=8, wob=6)
    w.duck(52, 70, 0.15)
    w.wiggle(72, 120, 8, 4)
    w.hop(122, 140, 0, 60)
    w.hop(142, 160, 0, 60)
    w.turn(162, 168)
    w.walk(170, 200, -800, bob=8, wob=6)
    nana = Tr().k("alpha", 70, 0).k("alpha", 72, 1).k("alpha", 118, 1).k("alpha", 120, 0)
    nana.seg("x", 70, 72, -25, -25)
    return symbol(200, [
        shadow(160, tr=w.t.shifted(480, 450, keep=("x",)).k("y", 1, 450)),
        art("orangutan", 200, anchor="feet", x=480, y=450, tr=w.t.moved(480, 450)),
        art("banana", 60, x=440, y=360, tr=nana.moved(480, 0).k("y", 1, 360), alpha=0),
    ])


def mono7():
    # swings on a low branch with its baby, lets go and runs off
    t = Tr().osc("rotation", 2, 70, 0, 25, 3)
    t.k("y", 70, 0, "out").k("y", 82, 160, "in")
    t.seg("x", 84, 124, 0, -700, "in")
    pos = t.shifted(480, 160)
    body = t.moved(480, 160)
    return symbol(124, [
        vine(480, -60, 100, tr=Tr().osc("rotation", 2, 70, 0, 6, 3).k("alpha", 70, 1).k("alpha", 71, 1)),
        art("monkey", 150, x=480, y=160, tr=body),
        sym("MonoBebe", name="mono", x=520, y=90, tr=t.shifted(520, 90)),
    ])


def grupo_hijo(dx, dy, size, flip=1):
    def make(frames):
        t = Tr().k("scaleX", 1, flip)
        t.osc("rotation", 24, 66, 0, 14, 3)
        t.k("scaleY", 30, 1).k("scaleY", 36, 1.2).k("scaleY", 42, 1)
        return symbol(frames, [monkey(size=size, x=dx, y=dy, tr=t.moved(dx, dy))])
    return make


def build():
    syms = {
        "Transp": TRANSP,
        "Monos": root(bake("monos", "fondo", background()), "Escena"),
        "Escena": host([
            ("mono", "Mono1", 0, -400), ("mono", "Mono2", 0, 300), ("mono", "Mono3", 0, 0),
            ("mono", "Mono4", 0, 200), ("mono", "Mono5", 0, 0), ("mono", "Mono6", 0, 0),
            ("mono", "Mono7", 0, 0), ("mono", "Grupo", -700, 350), ("mono", "Mono13", 0, 0),
        ]),
        "Mono1": mono1(), "Mono2": mono2(), "Mono3": mono3(), "Mono4": mono4(),
        "Mono5": mono5(), "Mono6": mono6(), "Mono7": mono7(),
        "MonoBebe": bebe(), "Brazo": brazo(),
        "Grupo": symbol(2, [
            sym("GrupoMono1", name="mono1", x=1176, y=-600),
            sym("GrupoMono2", name="mono2", x=645, y=400),
            sym("GrupoMono3", name="mono3", x=1254, y=700),
        ]),
        "GrupoMono1": grupo_hijo(0, 0, 140)(95),
        "GrupoMono2": grupo_hijo(300, 0, 130, -1)(95),
        "GrupoMono3": grupo_hijo(150, -200, 150)(96),
        "Mono13": mono13(),
    }
    return write("monos", syms)


def mono13():
    w = Walker()
    for i in range(3):  # claps
        s = 2 + i * 8
        w.t.k("scaleX", s, 1, "out").k("scaleX", s + 4, 1.15).k("scaleX", s + 8, 1)
    w.hop(30, 54, 0, 120)
    w.spin(56, 80)
    w.t.k("rotation", 82, 0, "inOut").k("rotation", 92, 30).k("rotation", 100, 30).k("rotation", 108, 0)
    w.hop(110, 126, 0, 50)
    return symbol(126, [
        shadow(130, tr=w.t.shifted(480, 450, keep=("x",)).k("y", 1, 450)),
        art("monkey", 160, anchor="feet", x=480, y=450, tr=w.t.moved(480, 450)),
    ])
