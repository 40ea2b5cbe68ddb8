#!/usr/bin/env python3
"""Writes art/formitas.art.json and art/tablero.svg: six bright animals on the
grass at the left and their dark outlines on a board at the right."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "shell", "matching", "tools"))
from artkit import *  # noqa: E402,F401,F403

SIZE = 124
INK = "#37474F"
# name, icon, home (the table's), snap (the table's), marker offset from the centre.
ANIMALS = [
    ("chancho", "pig", (160, 144), (857, 268), (0, 8)),
    ("vaca", "cow", (336, 135), (600, 447), (0, 10)),
    ("elefante", "elephant", (118, 311), (835, 448), (-4, 6)),
    ("perro", "dog", (336, 298), (594, 90), (0, 12)),
    ("gato", "cat", (122, 465), (843, 105), (4, 10)),
    ("lobo", "wolf", (346, 450), (617, 264), (0, 8)),
]
MARKER = 40
REPLAY = (737, 268)


def piece_symbol(name, icon, marker):
    mx, my = marker
    # Frame 2, placed: a happy bounce and sparkles, played once.
    return symbol(2, [
        shadow(SIZE * 0.78, SIZE * 0.43, frm=1, to=1),
        art(icon, SIZE, name="animal", frm=1, to=1),
        sym(name.capitalize() + "Feliz", name="feliz", frm=2, to=2),
        # The hit marker: a small square in the middle of the body.
        sym("Coso", name="coso", x=mx, y=my),
    ], stops=[1, 2], mouse_children=False)


def happy_symbol(icon):
    tr = (Tr().keys("scaleX", [(1, 1), (4, 1.16), (9, 0.94), (14, 1)], "out")
          .keys("scaleY", [(1, 1), (4, 0.86), (9, 1.08), (14, 1)], "out"))
    sp = []
    for i, (x, y, d) in enumerate([(-52, -46, 0), (50, -40, 3), (-44, 44, 5), (54, 40, 2)]):
        sp.append(art("sparkles", 34, x=x, y=y, frm=1 + d, to=24,
                      tr=Tr().keys("alpha", [(1 + d, 0), (5 + d, 1), (18 + d if 18 + d < 24 else 23, 1), (24, 0)])
                      .keys("scaleX", [(1 + d, 0.3), (8 + d, 1.1)], "out")
                      .keys("scaleY", [(1 + d, 0.3), (8 + d, 1.1)], "out")))
    return symbol(24, [art(icon, SIZE, name="animal", tr=tr)] + sp, stops=[24])


def outline_symbol(icon):
    return symbol(1, [art(icon, SIZE, tint=INK, alpha=0.85)])


def background():
    defs = (vgrad("sky", [(0, "#8ED1FC"), (1, "#E3F6FF")]) + vgrad("grass", [(0, "#7BC96F"), (1, "#4CAF50")]) +
            vgrad("board", [(0, "#FFE0B2"), (1, "#FFCC80")]))
    b = ['<rect width="960" height="540" fill="url(#sky)"/>',
         '<ellipse cx="240" cy="110" rx="330" ry="80" fill="#A5D6A7"/>',
         '<rect x="0" y="100" width="520" height="440" fill="url(#grass)"/>',
         '<ellipse cx="240" cy="104" rx="300" ry="30" fill="#7BC96F"/>',
         icon_svg("sun", 430, 6, 64), icon_svg("cloud", 150, 8, 80, 52),
         icon_svg("tulip", 20, 60, 40), icon_svg("blossom", 470, 200, 30), icon_svg("herb", 232, 225, 36),
         icon_svg("tulip", 470, 380, 34), icon_svg("seedling", 230, 500, 30), icon_svg("sunflower", 28, 210, 44),
         icon_svg("four-leaf-clover", 230, 380, 30),
         icon_svg("deciduous-tree", 8, 20, 70), icon_svg("evergreen-tree", 470, 40, 44),
         icon_svg("butterfly", 250, 60, 34), icon_svg("lady-beetle", 60, 395, 26),
         icon_svg("hibiscus", 200, 300, 28), icon_svg("blossom", 40, 520, 24),
         icon_svg("herb", 440, 505, 34), icon_svg("mushroom", 470, 290, 30),
         # The board with six slots.
         '<rect x="524" y="14" width="428" height="518" rx="26" fill="#000" opacity="0.14"/>',
         '<rect x="518" y="8" width="428" height="518" rx="26" fill="url(#board)" stroke="#FFFFFF" '
         'stroke-width="5"/>']
    for _, _, _, (sx, sy), _ in ANIMALS:
        b.append('<rect x="%g" y="%g" width="140" height="140" rx="22" fill="#FFF8E1" stroke="#FFB74D" '
                 'stroke-width="3" stroke-dasharray="10 7"/>' % (sx - 70, sy - 70))
    return svg_doc(960, 540, defs, "".join(b))


def build():
    with open(os.path.join(ART, "tablero.svg"), "w") as f:
        f.write(background())
    with open(os.path.join(ART, "denuevo.svg"), "w") as f:
        f.write(replay_svg())
    symbols = {"Coso": symbol(1, [shape("rect", [-MARKER / 2, -MARKER / 2, MARKER, MARKER], "#FFFFFF",
                                        fill_alpha=0)],
                              _why="The hit marker: invisible, only its box counts on a drop.")}
    for name, icon, home, snap, marker in ANIMALS:
        symbols[name.capitalize() + "1"] = piece_symbol(name, icon, marker)
        symbols[name.capitalize() + "Feliz"] = happy_symbol(icon)
        symbols[name.capitalize() + "2"] = outline_symbol(icon)
    symbols["ManoFormitas"] = drag_hand("pig", "pig", piece_size=80, target_size=80, end_x=100, tint=INK)
    # Still while hidden: an invisible button costs no redraws.
    symbols["BtnDeNuevo"] = symbol(1, [art("denuevo.svg", 112)], mouse_children=False)
    symbols["Contenedor"] = symbol(1, [sym(n.capitalize() + "1", name=n + "1", x=h[0], y=h[1])
                                       for n, _, h, _, _ in ANIMALS])
    kids = [art("tablero.svg", 960, 540, anchor="topleft", name="fondo", mouse=False)]
    kids += [sym(n.capitalize() + "2", name=n + "2", x=s[0], y=s[1]) for n, _, _, s, _ in ANIMALS]
    kids += [sym("BtnDeNuevo", name="btndenuevo", x=REPLAY[0], y=REPLAY[1], alpha=0),
             sym("Contenedor", name="contenedor"),
             sym("Volver", name="volver", x=17, y=14),
             sym("Instrucciones", name="instrucciones")]
    symbols["Formitas"] = symbol(1, kids)
    print(write_package(os.path.join(ART, "formitas.art.json"), {}, symbols,
                        "Written by tools/make_art.py: run it after changing the board."))


if __name__ == "__main__":
    build()
