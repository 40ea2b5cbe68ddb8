from galeria import *

DOGS = [
    ("perro1", "dog", None, wag_hop, park, 50),
    ("perro2", "dog", {"#ffd2b1": "#FFCA28", "#d27856": "#F57F17"}, hop3, farm, 60),
    ("perro3", None, None, None, park, 0),  # the dog whose face changes: drawn below
    ("perro4", "dog", {"#ffd2b1": "#FFFFFF", "#d27856": "#263238"}, gallop, park, 70),
    ("perro5", "poodle", None, puff, park, 60),
    ("perro6", "dog", {"#ffd2b1": "#B0BEC5", "#d27856": "#607D8B", "#865b52": "#455A64"}, howl,
     forest, 60),
    ("perro7", "guide-dog", None, stretch, park, 60),
    ("perro8", "dog", {"#ffd2b1": "#A1887F", "#d27856": "#5D4037"}, roll, farm, 50),
    ("perro9", "service-dog", None, roar, farm, 60),
    ("perro10", "poodle", {"#dfdfdf": "#F8BBD0", "#dadada": "#F48FB1", "#cbcbcb": "#F06292"},
     blink_turn, park, 60),
]


def cara():
    # frame 1: the plain face; frame 2: tongue out and happy
    return symbol(2, [
        ellipse(-14, -6, 28, 34, "#F06292", frm=2, to=2, x=-26, y=-98),
        ellipse(-10, -4, 20, 26, "#F48FB1", frm=2, to=2, x=-26, y=-98),
        art("red-heart", 30, frm=2, to=2, x=-100, y=-190),
        art("red-heart", 24, frm=2, to=2, x=-20, y=-210),
    ])


def perro_cara():
    rec = {"#ffd2b1": "#424242", "#d27856": "#212121", "#865b52": "#000000"}
    w = Walker()
    w.walk(2, 36, -160, bob=10, wob=6)
    w.turn(36, 40)
    w.walk(40, 72, 160, bob=10, wob=6)
    w.turn(72, 76)
    w.duck(76, 100, 0.2)
    w.wiggle(100, 140, 8, 4)
    w.t.k("scaleX", 140, w.face)
    w.hop(145, 170, 0, 120)
    w.spin(170, 190)
    body = w.t
    return symbol(190, [
        shadow(150, tr=body.shifted(keep=("x",))),
        art("dog", 200, anchor="feet", name="cuerpo", tr=body, recolor=rec),
        sym("Cara", name="cara", tr=body.shifted()),
    ], stops=None)


def build():
    syms = {"GTransp": GTRANSP, "Cara": cara(), "PerroCara": perro_cara()}
    names = []
    for name, icon, rec, move, scene, frames in DOGS:
        if icon is None:
            syms["Item_" + name] = item(scene(), "PerroCara", y=470)
        else:
            syms["Animal_" + name] = animal(icon, 200, frames, move, recolor=rec)
            syms["Item_" + name] = item(scene(), "Animal_" + name, y=470)
        names.append(name)
    syms["Item_perro11"] = item(park(), "Animal_perro1", y=470)
    syms["Item_perro12"] = item(farm(), "Animal_perro2", y=470)
    names += ["perro11", "perro12"]
    rootsym, strip = gallery_root("Perritos", len(names), names)
    syms["Perritos"] = rootsym
    syms["Tira"] = strip
    syms["Cara"]["stops"] = [1]
    return write("perritos", syms)
