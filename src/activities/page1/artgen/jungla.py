from lib import *


def background():
    kids = [rect(0, 0, 960, 540, "#A5D6A7", "#E8F5E9")]
    kids += [ellipse(-150, 300, 700, 300, "#66BB6A"), ellipse(400, 290, 800, 320, "#4CAF50")]
    kids += [art("palm-tree", 300, anchor="feet", x=90, y=470),
             art("deciduous-tree", 280, anchor="feet", x=860, y=460),
             art("palm-tree", 220, anchor="feet", x=700, y=440),
             art("evergreen-tree", 160, anchor="feet", x=260, y=420)]
    for x, l in [(180, 200), (420, 140), (560, 240), (760, 170)]:
        kids.append(rect(x, -10, 6, l, "#2E7D32", radius=3))
        kids.append(ellipse(x - 14, l - 20, 34, 22, "#43A047"))
    kids += [rect(0, 460, 960, 80, "#8D6E63", "#6D4C41"),
             ellipse(-60, 440, 400, 60, "#558B2F"), ellipse(600, 445, 420, 60, "#558B2F"),
             art("herb", 80, anchor="feet", x=40, y=520), art("herb", 70, anchor="feet", x=930, y=525),
             art("hibiscus", 50, x=330, y=470), art("hibiscus", 40, x=640, y=480)]
    return kids


def walker_clip(icon, size, cx, cy, frames, inn, out, face, stay, extra=()):
    """An animal drawn at (cx, cy) in its clip: it walks while its clip is
    tweened in (frames 2..inn+21) and out (out..out+21), does `stay` between,
    and fades at the edge before the host moves on."""
    t = Tr()
    t.k("scaleX", 1, face)
    for a in (2, out):
        t.osc("y", a, a + 21, 0, 8, 4)
        t.osc("rotation", a, a + 21, 0, 5, 4)
    stay(t, 24, out - 1, face)
    fade = Tr().k("alpha", out + 20, 1).k("alpha", out + 24, 0)
    ground = [shadow(size * 0.8, x=cx, y=cy, tr=fade)] if cy > 440 else []
    kids = ground + list(extra) + [
        {"name": "cuerpo", "symbol": icon, "x": cx, "y": cy,
         "tracks": merge(t, fade).moved(0, cy).out()}]
    return symbol(frames, kids)


def merge(a, b):
    m = Tr()
    for src in (a, b):
        for prop, d in src.t.items():
            for f, (v, e) in d.items():
                m.k(prop, f, v, e)
    return m


def pic(icon, size):
    return symbol(1, [art(icon, size, anchor="feet")])


def roar(t, a, b, face):
    for s in (a + 4, a + 26):
        t.k("scaleX", s, face, "out").k("scaleX", s + 8, face * 1.25, "inOut").k("scaleX", s + 18, face)
        t.k("scaleY", s, 1, "out").k("scaleY", s + 8, 1.25, "inOut").k("scaleY", s + 18, 1)
        t.k("rotation", s, 0).k("rotation", s + 8, -10 * face).k("rotation", s + 18, 0)


def trumpet(t, a, b, face):
    t.k("rotation", a + 2, 0, "out").k("rotation", a + 12, 14).k("rotation", b - 6, 14, "inOut")
    t.k("rotation", b, 0)


def flap(t, a, b, face):
    t.osc("scaleY", a, a + 30, 1, 0.18, 6)
    t.k("scaleX", a + 34, face).k("scaleX", a + 38, -face).k("scaleX", a + 54, -face).k("scaleX", a + 58, face)
    t.k("y", a + 60, 0, "out").k("y", a + 70, -40, "in").k("y", a + 80, 0)


def chest(t, a, b, face):
    for i in range(4):
        s = a + 4 + i * 10
        t.k("scaleX", s, face, "out").k("scaleX", s + 5, face * 1.12).k("scaleX", s + 10, face)
    t.k("y", a + 48, 0, "out").k("y", a + 62, -90, "in").k("y", a + 76, 0)
    t.squash(a + 76, base=1, amount=0.1, length=6)
    t.k("scaleX", a + 76, face).k("scaleX", a + 82, face)


def kick(t, a, b, face):
    t.osc("rotation", a + 2, a + 30, 0, 12, 3)
    t.k("y", a + 32, 0, "out").k("y", a + 42, -50, "in").k("y", a + 52, 0)


def munch(t, a, b, face):
    t.k("rotation", a + 2, 0, "inOut").k("rotation", a + 16, -12 * face).k("rotation", a + 60, -12 * face)
    t.osc("scaleY", a + 16, a + 60, 1, 0.03, 6)
    t.k("rotation", a + 74, 0)


def drops(a):
    out = []
    for i, dx in enumerate((-30, 0, 30)):
        d = Tr().k("alpha", a - 1, 0).k("alpha", a, 1).k("alpha", a + 18, 0)
        d.k("y", a, 330, "out").k("y", a + 9, 250 - i * 10, "in").k("y", a + 18, 300)
        d.seg("x", a, a + 18, 520, 470 + dx * 2)
        e = ellipse(-6, -9, 12, 18, "#81D4FA", tr=d, x=520, y=330)
        e["alpha"] = 0
        out.append(e)
    return out


def serpiente():
    return symbol(148, [{"name": "animal", "symbol": "SerpienteLarga", "x": 1000, "y": 445}])


def serpiente_larga():
    # head first, body in a wave that runs down its length
    kids = []
    n = 30
    for i in range(n, 0, -1):
        t = Tr().osc("y", 1, 40, 0, 14, 2)
        r = 26 - i * 0.55
        kids.append(ellipse(-r, -r, 2 * r, 2 * r, "#558B2F" if i % 3 else "#FDD835",
                            x=i * 42, tr=shift_frames(t, i * 3, 40)))
    head = Tr().osc("y", 1, 40, 0, 10, 2).osc("rotation", 1, 40, 0, 8, 2)
    tongue = Tr().osc("scaleX", 1, 40, 1, 0.5, 5)
    kids += [
        poly([(-34, 0), (-62, -6), (-54, 0), (-62, 6)], "#E53935", tr=tongue.moved(0, 0), x=0),
        ellipse(-38, -26, 70, 52, "#33691E", tr=head),
        ellipse(-22, -18, 14, 16, "#FFFFFF", tr=head), ellipse(-18, -14, 7, 9, "#263238", tr=head),
        ellipse(-4, -20, 14, 16, "#FFFFFF", tr=head), ellipse(0, -16, 7, 9, "#263238", tr=head),
    ]
    return symbol(40, kids)


def shift_frames(t, by, frames):
    """The same loop started `by` frames later (a wave along a body)."""
    n = Tr()
    for prop, d in t.t.items():
        keys = sorted(d.items())
        vals = {}
        for f in range(1, frames + 1):
            src = ((f - 1 + by) % (frames - 1)) + 1
            vals[f] = value_at(keys, src)
        for f in range(1, frames + 1, 4):
            n.k(prop, f, vals[f], "inOut")
        n.k(prop, frames, vals[frames])
    return n


def value_at(keys, f):
    prev = keys[0]
    for k in keys:
        if k[0] >= f:
            if k[0] == prev[0]:
                return k[1][0]
            a = (f - prev[0]) / (k[0] - prev[0])
            return prev[1][0] + (k[1][0] - prev[1][0]) * a
        prev = k
    return keys[-1][1][0]


def build():
    syms = {
        "Jungla": root(bake("jungla", "fondo", background()), "Escena", layer=False),
        "Escena": symbol(7, [
            sym("Tigre", name="animal", x=-560, frm=1, to=1),
            sym("Elefante", name="animal", x=520, frm=2, to=2),
            sym("Loro", name="animal", y=-520, frm=3, to=3),
            sym("Gorila", name="animal", x=-400, frm=4, to=4),
            sym("Cebra", name="animal", x=560, frm=5, to=5),
            sym("Jirafa", name="animal", x=-450, frm=6, to=6),
            sym("Serpiente", name="animal", frm=7, to=7),
            sym("Transp", name="botone"),
        ]),
        "Transp": TRANSP,
        "Tigre": walker_clip("PicTigre", 210, 364, 470, 105, 2, 78, -1, roar),
        "Elefante": walker_clip("PicElefante", 240, 610, 470, 87, 2, 60, 1, trumpet, drops(30)),
        "Loro": walker_clip("PicLoro", 130, 480, 370, 134, 2, 107, 1, flap),
        "Gorila": walker_clip("PicGorila", 210, 245, 470, 146, 2, 119, -1, chest),
        "Cebra": walker_clip("PicCebra", 200, 580, 470, 108, 2, 83, 1, kick),
        "Jirafa": walker_clip("PicJirafa", 280, 300, 470, 132, 2, 105, -1, munch),
        "Serpiente": serpiente(), "SerpienteLarga": serpiente_larga(),
        "PicTigre": pic("tiger", 210), "PicElefante": pic("elephant", 240),
        "PicLoro": pic("parrot", 130), "PicGorila": pic("gorilla", 210),
        "PicCebra": pic("zebra", 200), "PicJirafa": pic("giraffe", 280),
    }
    return write("jungla", syms)
