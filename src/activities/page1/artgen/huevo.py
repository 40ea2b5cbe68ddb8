from lib import *

PARTS = ["huevo_entero.svg", "huevo_arriba.svg", "huevo_abajo.svg"]


def background():
    kids = [sky()] + hills(380)
    kids += [
        art("sun-with-face", 110, x=840, y=90),
        art("cloud", 120, x=200, y=90), art("cloud", 90, x=560, y=60),
        art("deciduous-tree", 260, anchor="feet", x=110, y=470),
        art("tulip", 50, anchor="feet", x=260, y=500), art("tulip", 44, anchor="feet", x=700, y=505),
        art("sunflower", 90, anchor="feet", x=860, y=500),
        art("herb", 60, anchor="feet", x=620, y=520),
        # the nest
        ellipse(330, 420, 300, 90, "#6D4C41"),
        ellipse(345, 410, 270, 60, "#8D6E63"),
    ]
    for i in range(9):
        x = 350 + i * 30
        kids.append(poly([(x, 440), (x + 40, 426), (x + 44, 432), (x + 4, 446)], "#A1887F"))
    return kids


def front():
    # The nest's front rim, drawn over the eggs' feet.
    kids = [ellipse(335, 445, 290, 70, "#795548")]
    for i in range(8):
        x = 350 + i * 32
        kids.append(poly([(x, 470), (x + 44, 452), (x + 48, 458), (x + 4, 476)], "#A1887F"))
    return kids


def egg(a, b, end, baby, size, colour, spot, act):
    """Cracks on a, more on b, hatches after b; `act` animates the baby."""
    rec = {"#FFF3E0": colour, "#FFCC80": spot}
    w = Tr()
    w.osc("rotation", 2, a, 0, 7, 2)
    w.k("y", a, 0, "out").k("y", a + 3, -24, "in").k("y", a + 6, 0)
    w.osc("rotation", a + 1, b, 0, 15, 3)
    w.squash(b - 3, amount=0.1, length=3)
    whole = Tr().k("alpha", 1, 1)
    c1 = Tr().k("alpha", a - 2, 0).k("alpha", a, 1)
    c2 = Tr().k("alpha", b - 2, 0).k("alpha", b, 1)
    h = b + 1
    top = Tr()
    top.k("y", h, 0, "out").k("y", h + 10, -150, "in").k("y", h + 24, 60)
    top.seg("x", h, h + 24, 0, 150).seg("rotation", h, h + 24, 0, 220)
    top.k("alpha", h + 18, 1).k("alpha", h + 24, 0)
    bottom = Tr().k("y", h, 0).k("y", end - 12, 0, "in").k("y", end - 4, 10)
    bottom.k("alpha", end - 12, 1).k("alpha", end - 4, 0)
    chick = Tr()
    chick.k("scaleX", h, 0.3, "out").k("scaleX", h + 8, 1.15).k("scaleX", h + 12, 1)
    chick.k("scaleY", h, 0.3, "out").k("scaleY", h + 8, 1.15).k("scaleY", h + 12, 1)
    chick.k("y", h, -20, "out").k("y", h + 8, -110, "in").k("y", h + 16, -40)
    chick.k("alpha", h - 1, 0).k("alpha", h, 1)
    act(chick, h + 16, end)
    return symbol(end, [
        shadow(130, y=-4),
        art(PARTS[0], 120, 150, anchor="feet", name="huevo_entero", to=b, tr=w, recolor=rec),
        art("grieta1.svg", 120, 150, anchor="feet", name="grieta", to=b, tr=merge(w, c1), alpha=0),
        art("grieta2.svg", 120, 150, anchor="feet", name="grieta_grande", to=b, tr=merge(w, c2),
            alpha=0),
        art(PARTS[2], 120, 150, anchor="feet", name="abajo", frm=h, tr=bottom, recolor=rec),
        art(baby, size, anchor="feet", name="cria", frm=h, tr=chick, alpha=0),
        art(PARTS[1], 120, 150, anchor="feet", name="arriba", frm=h, tr=top, recolor=rec),
    ])


def merge(a, b):
    m = Tr()
    for src in (a, b):
        for prop, d in src.t.items():
            for f, (v, e) in d.items():
                m.k(prop, f, v, e)
    return m


def hops(n, dx, flip=True):
    def act(t, f0, end):
        # looks both ways, hops n times, then off to the side
        t.osc("rotation", f0, f0 + 16, 0, 12, 2)
        f = f0 + 16
        span = (end - 14 - f) // n
        x = 0
        for i in range(n):
            t.hop(f, f + span, x, x + dx, -40, 60)
            x += dx
            f += span
        if flip:
            t.k("scaleX", f, 1).k("scaleX", f + 4, -1)
        t.seg("x", f + 4, end, x, x + 700 * (1 if dx >= 0 else -1) * (1 if flip else -1), "in")
        t.k("y", f, -40)
    return act


def crawl(dx, wob=8):
    def act(t, f0, end):
        t.osc("rotation", f0, end - 30, 0, wob, 4)
        t.seg("y", f0, f0 + 6, -40, 0)
        t.k("scaleX", end - 30, 1).k("scaleX", end - 26, -1)
        t.seg("x", end - 26, end, 0, 650 if dx > 0 else -650, "in")
    return act


def snap():
    def act(t, f0, end):
        for i in range(3):
            s = f0 + i * 12
            t.k("scaleY", s, 1, "out").k("scaleY", s + 5, 1.2, "out").k("scaleY", s + 10, 1)
        t.seg("y", f0, f0 + 6, -40, 0)
        t.seg("x", f0 + 40, end, 0, -680, "in").osc("rotation", f0 + 40, end, 0, 6, 4)
    return act


def sway():
    def act(t, f0, end):
        t.osc("rotation", f0, end - 24, 0, 18, 5)
        t.k("y", f0, -40)
        t.seg("y", end - 24, end, -40, 0)
        t.seg("x", end - 24, end, 0, 680, "in")
    return act


def stomp():
    def act(t, f0, end):
        x = 0
        f = f0
        for i in range(4):
            t.hop(f, f + 14, x, x - 40, -40, 20)
            t.squash(f + 14, amount=0.12, length=4)
            x -= 40
            f += 18
        t.seg("x", f, end, x, -700, "in")
        t.k("y", f, -40)
    return act


def slide():
    def act(t, f0, end):
        t.osc("rotation", f0, f0 + 30, 0, 15, 3)
        t.k("rotation", f0 + 30, 0, "out").k("rotation", f0 + 40, -80)
        t.k("y", f0 + 30, -40).k("y", f0 + 40, -10)
        t.seg("x", f0 + 40, end, 0, 700, "in")
    return act


EGGS = [
    ("Pollito", 9, 18, 85, "baby-chick", 110, "#FFF8E1", "#FFE082", hops(2, 60)),
    ("Patito", 8, 17, 104, "duck", 110, "#E1F5FE", "#81D4FA", hops(3, -50)),
    ("Tortuguita", 9, 18, 95, "turtle", 120, "#DCEDC8", "#AED581", crawl(-1)),
    ("Cocodrilo", 9, 18, 126, "crocodile", 150, "#F0F4C3", "#9E9D24", snap()),
    ("Serpiente", 9, 18, 100, "snake", 120, "#F3E5F5", "#CE93D8", sway()),
    ("Lagartija", 9, 18, 122, "lizard", 120, "#FFF9C4", "#FFB300", crawl(1, 14)),
    ("Dinosaurio", 9, 18, 149, "sauropod", 150, "#FFE0B2", "#43A047", stomp()),
    ("Pinguino", 9, 18, 101, "penguin", 120, "#ECEFF1", "#90A4AE", slide()),
]


def build():
    syms = {"Transp": TRANSP}
    states = []
    for name, a, b, end, baby, size, colour, spot, act in EGGS:
        syms[name] = egg(a, b, end, baby, size, colour, spot, act)
        states.append(("huevo", name, 480, 455))
    syms["Nido"] = symbol(1, front())
    syms["Huevos"] = root(bake("huevo", "fondo", background()), "Escena", extra=[sym("Nido", name="nido")])
    syms["Escena"] = host(states)
    return write("huevo", syms)
