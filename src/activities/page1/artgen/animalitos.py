from galeria import *

# (item, icon, size, movement, scenery, frames, sound note)
ANIMALS = [
    ("perro", "dog", 200, wag_hop, farm, 50),
    ("vaca", "cow", 230, chew, farm, 60),
    ("oveja", "ewe", 180, hop3, farm, 60),
    ("caballo", "horse", 240, gallop, farm, 70),
    ("gato", "cat", 170, stretch, park, 60),
    ("buho", "owl", 170, blink_turn, night, 60),
    ("cerdo", "pig", 190, roll, farm, 50),
    ("pavo", "turkey", 200, puff, farm, 60),
    ("gallo", "rooster", 190, crow, farm, 60),
    ("leon", "lion", 220, roar, savanna, 60),
    ("elefante", "elephant", 260, trumpet, savanna, 70),
    ("lobo", "wolf", 190, howl, forest, 60),
    ("pollito", "baby-chick", 130, peck, farm, 50),
]


def build():
    syms = {"GTransp": GTRANSP}
    names = []
    for name, icon, size, move, scene, frames in ANIMALS:
        sym_name = "Animal_" + name
        extra = [note(12, frames)] if move in (chew, crow, roar, howl, trumpet) else []
        syms[sym_name] = animal(icon, size, frames, move, extra=extra)
        syms["Item_" + name] = item(scene(), sym_name, y=470 if scene is not night else 250)
        names.append(name)
    # the last two repeat the first two, so the wrap cannot be seen
    syms["Item_perro2"] = item(farm(), "Animal_perro", y=470)
    syms["Item_vaca2"] = item(farm(), "Animal_vaca", y=470)
    names += ["perro2", "vaca2"]
    rootsym, strip = gallery_root("Animalitos", len(names), names)
    syms["Animalitos"] = rootsym
    syms["Tira"] = strip
    return write("animalitos", syms)
