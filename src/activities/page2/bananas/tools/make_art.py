#!/usr/bin/env python3
"""Writes art/bananas.art.json art/selva.svg and art/cesta.svg: the monkey in the tree
that throws bananas and the monkey below that catches them in a basket."""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")

LOOP = 120          # one turn of the throwing monkey; every fall lasts as long
THROW = 22          # the frame the banana leaves the hand
LAND = 74           # the frame the banana is well below the stage
HAND = (-4, -34)    # where the banana rests in the throwing monkey's hand

# Twelve variants: where the throw lands (x from the thrower) and what flies.
# Six places across the meadow, each once with a small and once with a big banana.
REACH = [-330, 300, -190, 160, -60, 360, 250, -280, 60, -130, 340, -360]


def tracks(**kw):
    return {k: v for k, v in kw.items()}


symbols = {}

# A small and a big banana, both centred on their registration point.
symbols["Platano"] = {"children": [
    {"art": "noto:banana", "box": [-30, -30, 60, 60]}]}
symbols["Grande"] = {"children": [
    {"art": "noto:banana", "box": [-40, -40, 80, 80], "rotation": 30}]}

# The falls: in the hand, a little wind-up, thrown up and out, then down past
# the bottom of the stage, where it waits until the next turn.
for k, dx in enumerate(REACH, start=1):
    kind = "Grande" if k % 2 == 0 else "Platano"
    spin = 420 if dx > 0 else -420
    x0, y0 = HAND
    symbols["Caida%d" % k] = {"frames": LOOP, "children": [
        {"symbol": kind, "tracks": {
            "x": [[1, x0], [THROW - 8, x0 - 8, "inOut"], [THROW, x0], [LAND, x0 + dx]],
            "y": [[1, y0, "inOut"], [8, y0 - 6, "inOut"], [THROW - 8, y0 + 6, "inOut"],
                  [THROW, y0, "out"], [THROW + 12, y0 - 70, "in"], [LAND, y0 + 640]],
            "rotation": [[1, 0], [THROW - 8, -20, "inOut"], [THROW, 0], [LAND, spin]]}}]}

# banana: one frame per variant, each frame its own fall named banana2.
symbols["Banana"] = {"frames": 12, "children": [
    {"name": "banana2", "symbol": "Caida%d" % k, "from": k, "to": k} for k in range(1, 13)]}

# The thrower sits on the branch: winds up, throws, laughs, scratches its head.
symbols["Mono1"] = {"frames": LOOP, "children": [
    {"shape": "ellipse", "box": [-46, -8, 92, 14], "fill": "#3E2723", "fillAlpha": 0.25},
    {"name": "cuerpo", "art": "noto:monkey", "box": [-66, -124, 132, 132], "tracks": {
        "rotation": [[1, 0, "inOut"], [THROW - 8, -12, "inOut"], [THROW, 10, "out"],
                     [THROW + 10, 0, "inOut"], [60, -6, "inOut"], [70, 6, "inOut"],
                     [80, -6, "inOut"], [90, 0]],
        "scaleY": [[1, 1], [THROW - 8, 0.92, "out"], [THROW, 1.08, "inOut"],
                   [THROW + 8, 1], [96, 1, "out"], [101, 1.1, "in"], [106, 1, "out"],
                   [110, 1.06, "in"], [114, 1]],
        "y": [[96, 0, "out"], [101, -14, "in"], [106, 0, "out"], [110, -7, "in"], [114, 0]]}},
    {"name": "banana", "symbol": "Banana"}]}

# The basket, its registration point in the middle of its rim.
symbols["Cesta"] = {"children": [
    {"art": "cesta.svg", "box": [-68, -14, 136, 80]}]}

# The catcher carries the basket on its head; a catch is a happy hop, the
# banana peeping out of the basket and a burst of stars.
hop = [[1, 0], [2, 0, "out"], [8, -34, "in"], [14, 0, "out"], [18, -10, "in"], [22, 0]]
stars = []
for i, (sx, sy, icon) in enumerate([(-80, -250, "noto:star"), (80, -250, "noto:sparkles"),
                                     (-110, -190, "noto:sparkles"), (110, -190, "noto:star"),
                                     (0, -290, "noto:glowing-star")]):
    stars.append({"art": icon, "box": [-18, -18, 36, 36], "from": 2, "to": 24, "tracks": {
        "x": [[2, 0], [12, sx, "out"]], "y": [[2, -216], [12, sy - 46, "out"]],
        "scaleX": [[2, 0.3], [8, 1.2, "out"], [20, 0.8]],
        "scaleY": [[2, 0.3], [8, 1.2, "out"], [20, 0.8]],
        "rotation": [[2, 0], [24, 140 if i % 2 else -140]],
        "alpha": [[2, 1], [16, 1], [24, 0]]}})
symbols["Mono2"] = {"frames": 24, "stops": [1], "children": [
    {"shape": "ellipse", "box": [-58, -10, 116, 20], "fill": "#1B5E20", "fillAlpha": 0.3,
     "tracks": {"scaleX": [[2, 1, "out"], [8, 0.7, "in"], [14, 1], [18, 0.9], [22, 1]]}},
    {"name": "cuerpo", "art": "noto:monkey", "box": [-74, -150, 148, 148], "scaleX": -1,
     "tracks": {"y": hop, "scaleY": [[1, 1], [14, 1, "out"], [16, 0.9], [19, 1]]}},
    {"name": "premio", "art": "noto:banana", "box": [-24, -24, 48, 48], "from": 2, "to": 24,
     "x": 6, "rotation": -20,
     "tracks": {"y": [[2, -196], [5, -224, "out"], [8, -34 - 224, "in"], [14, -224, "out"],
                      [18, -234, "in"], [22, -224]],
                "alpha": [[2, 1], [20, 1], [24, 0]]}},
    {"name": "cesta", "symbol": "Cesta", "y": -186,
     "tracks": {"y": [[1, -186], [2, -186, "out"], [8, -220, "in"], [14, -186, "out"],
                      [18, -196, "in"], [22, -186]],
                "rotation": [[1, 0], [10, -6, "inOut"], [16, 6, "inOut"], [22, 0]]}},
] + stars}

# Plants in front of the ground, drawn over the catcher's feet.
front = [("noto:herb", 40, 520, 70), ("noto:hibiscus", 250, 528, 46), ("noto:herb", 925, 522, 74),
         ("noto:hibiscus", 700, 530, 40), ("noto:four-leaf-clover", 500, 534, 30)]

symbols["Bananas"] = {"frames": 1, "children": [
    {"name": "fondo", "art": "selva.svg", "box": [0, 0, 960, 540], "mouse": False},
    {"name": "mono1", "symbol": "Mono1", "x": 480, "y": 150},
    {"name": "mono2", "symbol": "Mono2", "x": 480, "y": 520},
] + [{"art": icon, "box": [-s / 2, -s, s, s], "x": x, "y": y, "mouse": False}
     for icon, x, y, s in front] + [
    {"name": "volver", "symbol": "Volver", "x": 17, "y": 14},
    {"name": "instrucciones", "symbol": "Instrucciones"}]}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 960 540">
  <defs>
    <linearGradient id="cielo" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8ED1FC"/><stop offset="1" stop-color="#E3F6FF"/>
    </linearGradient>
    <linearGradient id="tronco" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#6D4C41"/><stop offset="0.6" stop-color="#8D6E63"/>
      <stop offset="1" stop-color="#5D4037"/>
    </linearGradient>
    <linearGradient id="rama" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8D6E63"/><stop offset="1" stop-color="#5D4037"/>
    </linearGradient>
    <linearGradient id="pasto" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7BC96F"/><stop offset="1" stop-color="#4CAF50"/>
    </linearGradient>
    <linearGradient id="mimbre" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFB74D"/><stop offset="1" stop-color="#E65100"/>
    </linearGradient>
  </defs>
  <g id="escena">
    <rect width="960" height="540" fill="url(#cielo)"/>
    <circle cx="860" cy="70" r="38" fill="#FFF59D"/>
    <circle cx="860" cy="70" r="28" fill="#FDD835"/>
    <g fill="#FFFFFF" opacity="0.9">
      <ellipse cx="720" cy="210" rx="60" ry="20"/><ellipse cx="690" cy="198" rx="32" ry="22"/>
      <ellipse cx="745" cy="195" rx="28" ry="18"/>
      <ellipse cx="250" cy="240" rx="50" ry="16"/><ellipse cx="232" cy="228" rx="26" ry="18"/>
    </g>
    <!-- far hills -->
    <path fill="#A5D6A7" d="M0 380Q120 300 260 350T540 330T800 340T960 320V540H0Z"/>
    <path fill="#81C784" d="M0 420Q160 360 330 400T650 390T960 380V540H0Z"/>
    <!-- palms far away -->
    <g fill="#66BB6A">
      <path d="M96 420Q100 350 92 300" stroke="#8D6E63" stroke-width="8" fill="none"/>
      <path d="M92 300Q60 280 30 300Q62 288 92 304Q70 320 58 350Q84 320 96 304Q120 312 140 336Q124 306 98 300Q118 280 150 280Q118 272 92 300Z"/>
      <path d="M872 410Q868 350 878 310" stroke="#8D6E63" stroke-width="8" fill="none"/>
      <path d="M878 310Q846 290 816 310Q848 298 878 314Q856 330 844 360Q870 330 882 314Q906 322 926 346Q910 316 884 310Q904 290 936 290Q904 282 878 310Z"/>
    </g>
    <!-- the big tree: trunk on the left, one long branch across the top -->
    <path fill="url(#tronco)" d="M150 540C170 430 160 330 178 220C186 160 200 120 230 90L300 96C272 140 262 190 262 260C262 360 280 450 300 540Z"/>
    <path fill="url(#rama)" d="M236 120C330 150 430 158 560 150C640 146 700 136 760 118L768 140C700 168 640 178 560 182C430 190 330 184 236 160Z"/>
    <path opacity="0.35" d="M196 300Q214 330 204 380M240 200Q250 230 244 270M226 430Q236 470 230 510" stroke="#4E342E" stroke-width="4" fill="none"/>
    <!-- canopy -->
    <g>
      <ellipse cx="120" cy="40" rx="190" ry="90" fill="#2E7D32"/>
      <ellipse cx="380" cy="10" rx="230" ry="86" fill="#388E3C"/>
      <ellipse cx="640" cy="20" rx="200" ry="80" fill="#2E7D32"/>
      <ellipse cx="860" cy="0" rx="170" ry="70" fill="#388E3C"/>
      <ellipse cx="250" cy="70" rx="120" ry="50" fill="#43A047"/>
      <ellipse cx="520" cy="60" rx="130" ry="44" fill="#43A047"/>
      <ellipse cx="760" cy="64" rx="100" ry="40" fill="#43A047"/>
      <ellipse cx="60" cy="110" rx="90" ry="44" fill="#43A047"/>
      <g fill="#66BB6A">
        <ellipse cx="200" cy="40" rx="40" ry="16"/><ellipse cx="460" cy="30" rx="46" ry="16"/>
        <ellipse cx="700" cy="40" rx="40" ry="14"/><ellipse cx="600" cy="80" rx="30" ry="12"/>
        <ellipse cx="90" cy="90" rx="30" ry="12"/>
      </g>
    </g>
    <!-- bananas hanging in the tree -->
    <g>
      <path d="M642 118Q650 150 640 176" stroke="#558B2F" stroke-width="5" fill="none"/>
      <path fill="#FDD835" stroke="#F9A825" stroke-width="2" d="M628 168Q620 200 640 214Q628 196 640 172Z"/>
      <path fill="#FDD835" stroke="#F9A825" stroke-width="2" d="M646 170Q662 200 648 216Q652 196 640 172Z"/>
      <path fill="#FFEE58" stroke="#F9A825" stroke-width="2" d="M636 172Q636 206 646 220Q648 198 642 172Z"/>
      <path d="M330 150Q336 176 328 196" stroke="#558B2F" stroke-width="5" fill="none"/>
      <path fill="#FDD835" stroke="#F9A825" stroke-width="2" d="M316 190Q308 220 328 234Q316 216 328 194Z"/>
      <path fill="#FFEE58" stroke="#F9A825" stroke-width="2" d="M334 192Q350 222 336 236Q340 216 328 194Z"/>
    </g>
    <!-- lianas -->
    <g fill="none" stroke="#558B2F" stroke-width="6" stroke-linecap="round">
      <path d="M400 150Q390 220 404 280"/><path d="M720 130Q730 200 716 250"/>
      <path d="M560 160Q556 190 566 215"/>
    </g>
    <g fill="#7CB342">
      <ellipse cx="404" cy="284" rx="12" ry="7"/><ellipse cx="716" cy="254" rx="12" ry="7"/>
      <ellipse cx="566" cy="218" rx="10" ry="6"/>
    </g>
    <!-- the ground -->
    <path fill="url(#pasto)" d="M0 470Q240 448 480 462T960 458V540H0Z"/>
    <path fill="#43A047" d="M0 500Q200 488 420 498T960 494V540H0Z"/>
    <g fill="#2E7D32">
      <path d="M120 470l6 -18l6 18z"/><path d="M360 462l6 -16l6 16z"/><path d="M610 466l6 -18l6 18z"/>
      <path d="M820 462l6 -16l6 16z"/><path d="M480 474l5 -14l5 14z"/>
    </g>
  </g>
</svg>
"""

CESTA = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="-68 -14 136 80">
  <defs>
    <linearGradient id="mimbre" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFB74D"/><stop offset="1" stop-color="#E65100"/>
    </linearGradient>
  </defs>
  <ellipse cx="0" cy="0" rx="64" ry="12" fill="#5D4037"/>
  <path fill="url(#mimbre)" stroke="#BF360C" stroke-width="3" d="M-64 0L-54 46Q0 62 54 46L64 0Q0 18 -64 0Z"/>
  <g stroke="#BF360C" stroke-width="2" fill="none" opacity="0.7">
    <path d="M-60 16Q0 32 60 16"/><path d="M-57 31Q0 47 57 31"/>
    <path d="M-32 8L-28 52M0 11V56M32 8L28 52"/>
  </g>
  <path fill="none" stroke="#FFB74D" stroke-width="6" stroke-linecap="round" d="M-64 0Q0 18 64 0"/>
</svg>
"""

out = {"_why": "written by tools/make_art.py", "symbols": symbols}
with open(os.path.join(ART, "bananas.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
with open(os.path.join(ART, "selva.svg"), "w") as f:
    f.write(SVG)
with open(os.path.join(ART, "cesta.svg"), "w") as f:
    f.write(CESTA)
