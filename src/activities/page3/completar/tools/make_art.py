#!/usr/bin/env python3
"""Writes art/completar.art.json and the pictures of the four animals to
complete. Each picture is a Noto animal (node_modules/@iconify-json/noto) with
some of its own shapes taken out: those shapes become the loose parts, each a
picture of its own, so a part fits exactly where it came from. Where the part
was, a faint trace of it stays, so the child sees where it goes."""
import json, math, os, re

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
ROOT = os.path.join(HERE, "..", "..", "..", "..", "..")
ICONS = json.load(open(os.path.join(ROOT, "node_modules", "@iconify-json", "noto", "icons.json")))

SCALE = 3.2          # icon units (128) to stage units: a 410 unit picture
PIC = (70, 80)       # where the picture's top-left corner lies on the stage
COSAS = (800, 20)    # the parts' container; their bounds are x -750..150, y 0..500 in it

ELEMENT = re.compile(r'<(path|ellipse|circle|radialGradient|linearGradient)\b[^>]*?(?:/>|>.*?</\1>)', re.S)


def elements(icon):
    body = ICONS["icons"][icon]["body"]
    return [m.group(0) for m in ELEMENT.finditer(body)]


NUM = re.compile(r'[-+]?(?:\d*\.\d+|\d+\.?)(?:[eE][-+]?\d+)?')


def path_points(d):
    """Every end and control point of a path: its hull holds the path."""
    toks = re.findall(r'[MmLlHhVvCcSsQqTtAaZz]|' + NUM.pattern, d)
    pts, i, cmd = [], 0, None
    x = y = sx = sy = 0.0
    counts = {"m": 2, "l": 2, "h": 1, "v": 1, "c": 6, "s": 4, "q": 4, "t": 2, "a": 7, "z": 0}
    while i < len(toks):
        t = toks[i]
        if re.match(r'[A-Za-z]', t):
            cmd = t
            i += 1
            if cmd in "Zz":
                x, y = sx, sy
                continue
        n = counts[cmd.lower()]
        args = [float(v) for v in toks[i:i + n]]
        i += n
        rel = cmd.islower()
        c = cmd.lower()
        if c == "h":
            x = x + args[0] if rel else args[0]
            pts.append((x, y))
        elif c == "v":
            y = y + args[0] if rel else args[0]
            pts.append((x, y))
        elif c == "a":
            nx, ny = (x + args[5], y + args[6]) if rel else (args[5], args[6])
            r = max(abs(args[0]), abs(args[1]))
            pts += [(nx - r, ny - r), (nx + r, ny + r), (x, y)]
            pts += [(min(x, nx), min(y, ny)), (max(x, nx), max(y, ny))]
            x, y = nx, ny
        else:
            for k in range(0, n, 2):
                px, py = args[k], args[k + 1]
                if rel:
                    px, py = x + px, y + py
                pts.append((px, py))
            x, y = pts[-1]
            if c == "m":
                sx, sy = x, y
                cmd = "l" if rel else "L"
    return pts


def bbox(el):
    if el.startswith("<ellipse") or el.startswith("<circle"):
        g = lambda k: float(re.search(r'\b%s="([^"]+)"' % k, el).group(1))
        cx, cy = g("cx"), g("cy")
        if el.startswith("<circle"):
            rx = ry = g("r")
        else:
            rx, ry = g("rx"), g("ry")
            if "rotate" in el:
                rx = ry = max(rx, ry)
        return cx - rx, cy - ry, cx + rx, cy + ry
    pts = path_points(re.search(r'\bd="([^"]+)"', el).group(1))
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def fill(el):
    m = re.search(r'\bfill="([^"]+)"', el)
    return m.group(1).lower() if m else None


def doc(content, x0, y0, w, h):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%.2f %.2f %.2f %.2f" width="%.2f" height="%.2f">%s</svg>\n'
            % (x0, y0, w, h, w, h, content))


def ghost(el, colour):
    el = re.sub(r'\bfill="[^"]+"', 'fill="%s" fill-opacity="0.35"' % colour, el, count=1)
    return el


# animal, icon, which shapes come loose, the trace's colour, extra shapes of our own
ANIMALS = [
    ("cebra", "zebra", [19, 7, 5, 6, 16, 20], "#9E9E9E"),
    ("mariquita", "lady-beetle", lambda el, f: el.startswith("<ellipse") and f == "#2f2f2f"
     and float(re.search(r'rx="([^"]+)"', el).group(1)) > 5, "#B71C1C"),
    ("panda", "panda", None, "#9E9E9E"),
    ("rino", "rhinoceros", lambda el, f: f and f.startswith("url("), "#6DA3AF"),
]

# The panda's ears are part of its outline: draw the outline without them
# (the face's own edge), and the two ears as loose parts.
PANDA_EARS = [
    '<path fill="#4d4d4d" d="M8 34 C2 24 6 10 18 6 C28 3 38 8 44 18 C34 22 26 28 20 36 C16 40 11 39 8 34 Z"/>',
    '<path fill="#4d4d4d" d="M120 34 C126 24 122 10 110 6 C100 3 90 8 84 18 C94 22 102 28 108 36 C112 40 117 39 120 34 Z"/>',
]

# the zebra's stripes are too big for rows: they lie in a heap (stage units)
TRAY = {"cebra1": (690, 362), "cebra2": (690, 150), "cebra3": (882, 140), "cebra4": (872, 262),
        "cebra5": (872, 380), "cebra6": (884, 476)}

symbols = {}
for n, (animal, icon, loose_if, trace) in enumerate(ANIMALS, start=1):
    els = elements(icon)
    defs = [e for e in els if "Gradient" in e[:20]]
    shapes = [e for e in els if e not in defs]
    if animal == "panda":
        outline = shapes[-1]
        shapes = shapes[:-1]
        # the face keeps an edge of its own
        shapes[0] = shapes[0].replace('<path fill="#fff"', '<path fill="#fff" stroke="#4d4d4d" stroke-width="3.5"')
        loose = PANDA_EARS
        kept = shapes
    elif isinstance(loose_if, list):
        # the stripes, by their place in the icon: big sheets first, small ones on top
        loose = [els[i] for i in loose_if]
        kept = [e for e in shapes if e not in loose]
    else:
        loose = [e for e in shapes if loose_if(e, fill(e))]
        kept = [e for e in shapes if e not in loose]
    assert loose, animal
    traces = [ghost(e, trace) for e in loose]
    if animal == "panda":
        kept = traces + kept   # ears lie behind the face
    else:
        kept = kept + traces
    picture = "".join(defs + kept)
    with open(os.path.join(ART, animal + ".svg"), "w") as f:
        f.write(doc(picture, 0, 0, 128, 128))

    parts = []
    for i, el in enumerate(loose, start=1):
        x0, y0, x1, y1 = bbox(el)
        pad = 1.5
        x0, y0, x1, y1 = x0 - pad, y0 - pad, x1 + pad, y1 + pad
        name = "%s%d" % (animal, i)
        with open(os.path.join(ART, name + ".svg"), "w") as f:
            used = "".join(d for d in defs if re.search(r'id="([^"]+)"', d).group(1) in el)
            f.write(doc(used + el, x0, y0, x1 - x0, y1 - y0))
        w, h = (x1 - x0) * SCALE, (y1 - y0) * SCALE
        # where the part belongs, in the coordinates of `cosas`
        cx = PIC[0] + (x0 + x1) / 2 * SCALE - COSAS[0]
        cy = PIC[1] + (y0 + y1) / 2 * SCALE - COSAS[1]
        parts.append((name, w, h, cx, cy))
        # touch: the part's own pixels plus a margin, so thin stripes are easy to catch
        m = 14
        symbols["Parte_" + name] = {"mouseChildren": False, "children": [
            {"name": "toque", "shape": "rect", "box": [-w / 2 - m, -h / 2 - m, w + 2 * m, h + 2 * m],
             "radius": 12, "fillAlpha": 0},
            {"art": name + ".svg", "box": [-w / 2, -h / 2, w, h]}]}

    # the loose parts wait in the tray on the right, in rows
    tray_x0, tray_y0, tray_w = 560, 60, 360
    placed, rows = [], [[]]
    x, y, row_h = 0, 0, 0
    for name, w, h, cx, cy in parts:
        if name in TRAY:
            px, py = TRAY[name]
            placed.append((name, px - COSAS[0], py - COSAS[1]))
            continue
        if x and x + w > tray_w:
            x, y, row_h = 0, y + row_h + 24, 0
            rows.append([])
        rows[-1].append([name, x + w / 2, y + h / 2, w])
        x += w + 24
        row_h = max(row_h, h)
    # rows in the middle of the tray
    total_h = y + row_h
    for row in rows:
        if not row:
            continue
        row_w = row[-1][1] + row[-1][3] / 2
        for name, px, py, w in row:
            placed.append((name, tray_x0 + (tray_w - row_w) / 2 + px - COSAS[0],
                           tray_y0 + (440 - total_h) / 2 + py - COSAS[1]))
    symbols["Cosas%d" % n] = {"children": [
        {"name": name, "symbol": "Parte_" + name, "x": round(px, 2), "y": round(py, 2)}
        for name, px, py in placed]}
    symbols["Completar%d" % n] = {"frames": 1, "children": [
        {"name": "fondo", "shape": "rect", "box": [0, 0, 960, 540], "fill": "#FFF8E1", "fill2": "#FFE0B2"},
        {"shape": "rect", "box": [40, 50, 470, 470], "radius": 28, "fill": "#FFFFFF", "fillAlpha": 0.7,
         "stroke": "#FFFFFF", "strokeWidth": 3},
        {"shape": "rect", "box": [540, 50, 400, 470], "radius": 28, "fill": "#FFFFFF", "fillAlpha": 0.45,
         "stroke": "#FF9800", "strokeWidth": 3},
        {"art": "noto:puzzle-piece", "box": [-26, -26, 52, 52], "x": 900, "y": 62, "rotation": 12},
        {"name": "dibujo", "art": animal + ".svg", "box": [PIC[0], PIC[1], 128 * SCALE, 128 * SCALE]},
        {"name": "cosas", "symbol": "Cosas%d" % n, "x": COSAS[0], "y": COSAS[1]},
        {"name": "volver", "symbol": "Volver", "x": 17, "y": 14}]}
    # where each part belongs (for the tests and the driver)
    symbols["Completar%d" % n]["_home"] = {name: [round(cx, 2), round(cy, 2)] for name, _, _, cx, cy in parts}

out = {"_why": "written by tools/make_art.py", "symbols": symbols}
with open(os.path.join(ART, "completar.art.json"), "w") as f:
    json.dump(out, f, indent=1)
    f.write("\n")
