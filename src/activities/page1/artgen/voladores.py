from lib import *

FLOWER = (640, 440)  # the butterfly's landing place, stage units


def background():
    kids = [sky()] + hills(400)
    kids += [art("sun-with-face", 100, x=820, y=90), art("cloud", 130, x=200, y=100),
             art("cloud", 90, x=520, y=70),
             art("deciduous-tree", 300, anchor="feet", x=120, y=480),
             art("sunflower", 110, anchor="feet", x=FLOWER[0], y=FLOWER[1] + 60),
             art("tulip", 50, anchor="feet", x=760, y=505), art("hibiscus", 50, x=300, y=480),
             art("herb", 60, anchor="feet", x=880, y=520)]
    return kids


def cielo():
    # dusk comes on frames 2-30 and goes again on 31-60
    dusk = Tr().k("alpha", 1, 0).k("alpha", 30, 0.5).k("alpha", 31, 0.5).k("alpha", 60, 0)
    moon = Tr().k("alpha", 1, 0).k("alpha", 30, 1).k("alpha", 31, 1).k("alpha", 60, 0)
    moon.k("y", 1, 200, "out").k("y", 30, 80).k("y", 31, 80, "in").k("y", 60, 200)
    stars = Tr().k("alpha", 10, 0).k("alpha", 30, 1).k("alpha", 40, 1).k("alpha", 55, 0)
    tint = rect(0, 0, 960, 540, "#5E35B1", "#FF7043", tr=dusk)
    tint["alpha"] = 0
    return symbol(60, [
        tint,
        art("crescent-moon", 80, x=640, y=200, tr=moon.k("x", 1, 640), alpha=0),
        {"symbol": "Estrellas", "alpha": 0, "tracks": stars.out()},
    ])


def estrellas():
    return symbol(1, [art("star", s, x=x, y=y) for x, y, s in
                      [(100, 60, 24), (300, 40, 18), (420, 130, 20), (720, 50, 22), (900, 160, 18),
                       (560, 30, 16)]])


def flyer(icon, size, frames, path, flap=0.22, period=6, face=1, extra=(), name="cuerpo"):
    t = Tr().k("scaleX", 1, face)
    path(t)
    if flap:
        t.osc("scaleY", 2, frames, 1, flap, max(1, (frames - 2) // period))
    return symbol(frames, list(extra) + [art(icon, size, tr=t, name=name)])


def across(x0, x1, y0, y1, f0, f1, bob=30, n=3):
    def p(t):
        t.k("x", 1, x0).k("y", 1, y0)
        t.seg("x", f0, f1, x0, x1, "inOut")
        t.osc("y", f0, f1, y0, bob, n)
        t.k("y", f1, y1)
    return p


def loop(cx, cy, r, f0, f1):
    def p(t):
        for i in range(13):
            a = math.pi / 2 + 2 * math.pi * i / 12
            f = round(f0 + (f1 - f0) * i / 12)
            t.k("x", f, cx + r * math.cos(a), "inOut" if i in (0, 12) else None)
            t.k("y", f, cy + r * math.sin(a) - r)
    return p


def chain(*parts):
    def p(t):
        for part in parts:
            part(t)
    return p


def paloma():
    return flyer("dove", 130, 92, chain(across(-600, -100, -100, 0, 2, 30, 20, 1),
                                        loop(-100, 0, 90, 30, 62),
                                        across(-100, 650, 0, -200, 62, 92, 30, 2)), face=-1)


def abeja():
    def p(t):
        t.k("x", 1, -560).k("y", 1, -150)
        pts = [(2, -560, -150), (12, -300, 0), (20, -100, -120), (28, 160, 130), (44, 160, 130),
               (52, 300, -80), (65, 650, -250)]
        for f, x, y in pts:
            t.k("x", f, x, "inOut").k("y", f, y, "inOut")
        t.osc("rotation", 28, 44, 0, 18, 5)
    return flyer("honeybee", 80, 65, p, flap=0.3, period=3, face=-1)


def loro():
    return flyer("parrot", 130, 91, chain(across(650, 100, -150, -50, 2, 30, 40, 1),
                                          loop(100, -50, 110, 30, 64),
                                          across(100, -650, -50, -230, 64, 91, 30, 2)))


def pato():
    return flyer("duck", 120, 71, across(-620, 640, 150, -220, 2, 71, 40, 3), face=-1, flap=0.2)


def flamenco():
    def p(t):
        t.k("x", 1, 650).k("y", 1, -200)
        t.seg("x", 2, 30, 650, 220, "out").seg("y", 2, 30, -200, 140, "out")
        t.k("rotation", 30, 0, "inOut").k("rotation", 40, 8).k("rotation", 60, -8).k("rotation", 76, 0)
        t.k("scaleX", 60, 1).k("scaleX", 66, -1).k("scaleX", 76, -1).k("scaleX", 80, 1)
        t.k("x", 80, 220, "in").k("x", 114, -650).k("y", 80, 140, "in").k("y", 114, -220)
    return flyer("flamingo", 170, 114, p, flap=0.0)


def cisne():
    return flyer("swan", 150, 95, across(650, -650, 60, 40, 2, 95, 25, 2), flap=0.1, period=12)


def buho():
    def p(t):
        t.k("x", 1, -600).k("y", 1, -200)
        t.seg("x", 2, 28, -600, -280, "out").seg("y", 2, 28, -200, 20, "out")
        t.k("scaleX", 36, 1).k("scaleX", 40, -1).k("scaleX", 50, -1).k("scaleX", 54, 1)
        for s in (60, 72):
            t.k("scaleY", s, 1, "out").k("scaleY", s + 5, 1.2).k("scaleY", s + 10, 1)
        t.k("x", 84, -280, "in").k("x", 111, 640).k("y", 84, 20, "in").k("y", 111, -260)
    return flyer("owl", 130, 111, p, flap=0.0)


def aguila_vuelo():
    t = Tr().osc("scaleY", 1, 60, 1, 0.35, 6)
    return symbol(60, [art("eagle", 160, tr=t, name="cuerpo")])


def aguila():
    t = Tr()
    loop(0, -150, 120, 2, 30)(t)
    t.k("y", 31, -150, "in").k("y", 52, 170, "out").k("y", 70, -60)
    t.k("x", 31, 0).k("x", 70, 100)
    t.seg("x", 70, 98, 100, 700, "in").seg("y", 70, 98, -60, -300, "in")
    t.k("rotation", 31, 0).k("rotation", 45, 30).k("rotation", 52, 0).k("rotation", 60, -20)
    t.k("rotation", 70, 0)
    return symbol(98, [sym("AguilaVuelo", name="aguila", tr=t)])


def nido():
    return symbol(2, [
        rect(-200, 40, 260, 18, "#6D4C41", radius=9, x=-140, y=-60),
        art("nest-with-eggs", 120, anchor="feet", x=-230, y=-10),
        art("bird", 70, anchor="feet", x=-170, y=-40, sx=-1),
    ])


def murcielago():
    def p(t):
        t.k("x", 1, 640).k("y", 1, -150)
        for i, (x, y) in enumerate([(400, -50), (250, -170), (100, -20), (-80, -160), (-240, 0),
                                    (-420, -140), (-650, -60)]):
            t.k("x", 4 + i * 8 + 2, x, "inOut").k("y", 4 + i * 8 + 2, y, "inOut")
    return flyer("bat", 130, 58, p, flap=0.35, period=4)


def pajaro():
    return flyer("bird", 100, 61, chain(across(-620, 0, 0, -60, 2, 30, 30, 2),
                                        across(0, 640, -60, -240, 30, 61, 30, 2)), face=-1)


def mosca():
    def p(t):
        t.k("x", 1, 640).k("y", 1, 40)
        pts = [(8, 300, -120), (16, 120, 60), (24, -60, -60), (32, 40, 90), (40, -180, 10),
               (48, -320, -150), (63, -650, -40)]
        for f, x, y in pts:
            t.k("x", f, x, "inOut").k("y", f, y, "inOut")
        t.osc("rotation", 2, 63, 0, 20, 10)
    return flyer("fly", 70, 63, p, flap=0.2, period=2)


def mariposa():
    lx, ly = FLOWER[0] - 480, FLOWER[1] - 270 - 60
    def p(t):
        t.k("x", 1, -600).k("y", 1, -120)
        for f, x, y in [(20, -300, 40), (40, -80, -140), (60, 140, 0), (80, lx - 30, ly - 60),
                        (90, lx, ly)]:
            t.k("x", f, x, "inOut").k("y", f, y, "inOut")
        for f, x, y in [(110, lx - 100, ly - 120), (130, 40, -160), (150, -120, -60),
                        (180, -640, -260)]:
            t.k("x", f, x, "inOut").k("y", f, y, "inOut")
        # wings: fast while flying, slow as it settles
        t.osc("scaleX", 2, 84, 1, 0.45, 14).osc("scaleX", 84, 90, 1, 0.2, 1)
        t.osc("scaleX", 91, 180, 1, 0.45, 15)
    return flyer("butterfly", 90, 180, p, flap=0.0)


def build():
    states = ["Paloma", "Abeja", "Loro", "Pato", "Flamenco", "Cisne", "Aguila", "Nido", "Pajaro",
              "Mosca", "Buho", "Murcielago", "Nido"]
    kids = [sym("Cielo", name="cielo")]
    for i, s in enumerate(states, start=1):
        kids.append(sym(s, name="volador", x=480, y=270, frm=i, to=i))
    kids.append(sym("Mariposa", name="volador", x=480, y=270, frm=14, to=15))
    return write("voladores", {
        "Transp": TRANSP,
        "Voladores": root(bake("voladores", "fondo", background()), "Escena"),
        "Escena": symbol(15, kids),
        "Cielo": cielo(), "Estrellas": estrellas(),
        "Paloma": paloma(), "Abeja": abeja(), "Loro": loro(), "Pato": pato(),
        "Flamenco": flamenco(), "Cisne": cisne(), "Buho": buho(), "Aguila": aguila(),
        "AguilaVuelo": aguila_vuelo(), "Nido": nido(), "Murcielago": murcielago(),
        "Pajaro": pajaro(), "Mosca": mosca(), "Mariposa": mariposa(),
    })
