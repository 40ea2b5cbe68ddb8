from lib import *


def background():
    return [
        sky(),
        rect(0, 250, 960, 120, "#4FC3F7", "#0288D1"),
        art("cloud", 120, x=680, y=80), art("cloud", 80, x=300, y=120),
        art("sun", 100, x=860, y=80),
        ellipse(-100, 320, 1160, 300, "#FFE0B2"),
        rect(0, 420, 960, 120, "#FFE0B2"),
        art("palm-tree", 240, anchor="feet", x=120, y=430),
        art("spiral-shell", 46, anchor="feet", x=260, y=500),
        art("spiral-shell", 36, anchor="feet", x=820, y=470, rot=20),
        art("rock", 80, anchor="feet", x=880, y=520),
        art("water-wave", 60, x=560, y=300, alpha=0.7),
    ]


def run_steps(w, stops, moves):
    for (f0, f1), mv in zip(zip(stops, stops[1:]), moves):
        mv(w, f0, f1)


def tortuga():
    w = Walker()
    run_steps(w, [1, 21, 35, 50, 65, 80, 95, 110], [
        lambda w, a, b: w.walk(a, b, -120),      # plods to the left
        lambda w, a, b: w.duck(a, b),            # pulls in under its shell
        lambda w, a, b: w.turn(a, b),            # turns round
        lambda w, a, b: w.walk(a, b, 200),       # plods to the right
        lambda w, a, b: w.hop(a, b, 0, 60),      # a little jump
        lambda w, a, b: w.wiggle(a, b, 16, 3),   # rocks from side to side
        lambda w, a, b: w.grow(a, b, 1.3),       # stretches up tall
    ])
    w.t.k("y", 110, 0).k("y", 111, 0)
    return symbol(111, [shadow(150, tr=w.t.shifted(keep=("x",))),
                        art("turtle", 170, anchor="feet", name="cuerpo", tr=w.t)])


def caracol():
    w = Walker()
    run_steps(w, [1, 38, 51, 63, 88, 101], [
        lambda w, a, b: w.walk(a, b, -160, bob=2, wob=2),  # slow slide left
        lambda w, a, b: w.grow(a, b, 1.25),                # stretches out
        lambda w, a, b: w.turn(a, b),                      # turns round
        lambda w, a, b: w.walk(a, b, 260, bob=2, wob=2),   # slides right
        lambda w, a, b: w.duck(a, b, 0.3),                 # curls into the shell
    ])
    trail = Tr().seg("x", 2, 38, 0, -160).seg("scaleX", 2, 38, 0.05, 1)
    return symbol(102, [
        rect(0, -8, 160, 8, "#B3E5FC", alpha=0.6, radius=4, tr=trail, x=0, sx=0.05, to=38),
        shadow(140, tr=w.t.shifted(keep=("x",))),
        art("snail", 150, anchor="feet", name="cuerpo", tr=w.t),
    ])


def cangrejo():
    w = Walker()
    stops = [1, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170, 184, 213]
    moves = [
        lambda w, a, b: w.walk(a, b, -150, bob=4, wob=0),  # scuttles left
        lambda w, a, b: w.walk(a, b, 300, bob=4, wob=0),   # and right
        lambda w, a, b: w.hop(a, b, 0, 90),                # jumps
        lambda w, a, b: w.dig(a, b, 40),                   # digs into the sand
        lambda w, a, b: w.spin(a, b),                      # spins round
        lambda w, a, b: w.hop(a, b, -150, 60),             # hops back to the middle
        lambda w, a, b: w.grow(a, b, 1.35),                # puffs up
        lambda w, a, b: w.wiggle(a, b, 14, 3),             # rocks from side to side
        lambda w, a, b: w.duck(a, b, 0.4),                 # flattens itself
        lambda w, a, b: w.walk(a, b, 120, bob=14, wob=0),  # marches right
        lambda w, a, b: w.turn(a, b),                      # turns its back
        lambda w, a, b: w.hop(a, b, -120, 140),            # a big jump home
        lambda w, a, b: w.hop(a, a + 14, -40, 50) or w.hop(a + 15, b, 40, 50),  # dances
    ]
    run_steps(w, stops, moves)
    body = Tr()
    for prop, d in w.t.t.items():
        for f, (v, e) in d.items():
            body.k(prop, f, v, e)
    body.osc("rotation", 185, 212, 0, 10, 4)
    return symbol(214, [
        shadow(150, tr=w.t.shifted(keep=("x",))),
        art("crab", 160, anchor="feet", name="cuerpo", tr=body),
        sym("Pinza", name="pinza_izq", x=-52, y=-120, rot=-30, tr=w.pos(-52, -120)),
        sym("Pinza", name="pinza_der", x=52, y=-120, rot=30, sx=-1, tr=w.pos(52, -120)),
    ])


def pinza():
    jaw = Tr().osc("rotation", 1, 28, -10, 30, 4)
    return symbol(28, [
        ellipse(-24, -14, 48, 30, "#E64A19", y=4),
        poly([(-24, 0), (0, -28), (24, -6), (4, -4)], "#FF7043", name="mandibula", tr=jaw),
    ])


def build():
    return write("caparazon", {
        "Transp": TRANSP,
        "Caparazon": root(bake("caparazon", "fondo", background()), "Escena", host="animal"),
        "Escena": host([("animalito", "Tortuga", 480, 460), ("animalito", "Caracol", 480, 460),
                        ("animalito", "Cangrejo", 480, 470)]),
        "Tortuga": tortuga(), "Caracol": caracol(), "Cangrejo": cangrejo(), "Pinza": pinza(),
    })
