from lib import *


def background():
    kids = [sky()] + hills(380)
    kids += [art("sun-with-face", 90, x=860, y=70), art("cloud", 110, x=260, y=80),
             art("cloud", 80, x=600, y=110),
             art("evergreen-tree", 220, anchor="feet", x=90, y=450),
             art("deciduous-tree", 240, anchor="feet", x=880, y=450),
             art("mushroom", 40, anchor="feet", x=200, y=500), art("tulip", 40, anchor="feet", x=760, y=505),
             art("blossom", 34, anchor="feet", x=640, y=520), art("herb", 50, anchor="feet", x=300, y=525)]
    return kids


def bush(w=300, h=170, tr=None, y=0):
    kids = []
    for dx, dy, r in [(-0.35, 0.1, 0.36), (0.35, 0.1, 0.36), (0, -0.15, 0.42), (-0.18, 0.2, 0.32),
                      (0.2, 0.22, 0.32)]:
        cx, cy, rr = dx * w, -h / 2 + dy * h, r * w
        kids.append(ellipse(cx - rr, cy - rr * 0.75, 2 * rr, 1.5 * rr,
                            "#388E3C" if dy < 0 else "#43A047"))
    for dx, dy in [(-0.2, -0.3), (0.15, -0.1), (0.3, 0.1), (-0.3, 0.05)]:
        kids.append(ellipse(dx * w - 8, -h / 2 + dy * h - 8, 16, 16, "#E53935"))
    return symbol(1, kids)


def shake(t, f0, f1, amp=5, n=3):
    t.osc("rotation", f0, f1, 0, amp, n)
    return t


def rise(t, f0, f1, y0, y1):
    t.seg("y", f0, f1, y0, y1, "out")
    return t


def hider(frames, child, child_sym, hidden, shown, up, down, cover, cover_tr, behind=(),
          front=(), peek_x=None):
    """A child animal that rises from `hidden` to `shown` (frames up) behind a
    cover and sinks back (frames down)."""
    t = Tr().k("y", 1, hidden)
    rise(t, up[0], up[1], hidden, shown)
    t.k("y", down[0], shown, "in").k("y", down[1], hidden)
    if peek_x is not None:
        t.k("x", 1, 0).seg("x", up[0], up[1], 0, peek_x, "out")
        t.k("x", down[0], peek_x, "in").k("x", down[1], 0)
    kids = list(behind) + [sym(child_sym, name=child, y=hidden, tr=t)]
    kids.append(dict(cover, tracks=cover_tr.out()) if cover_tr else cover)
    return symbol(frames, kids + list(front))


def saluda(icon, size, frames, move):
    t = Tr()
    move(t, frames)
    return symbol(frames, [art(icon, size, anchor="feet", tr=t, name="cuerpo")])


def wave(t, n):
    t.osc("rotation", 1, n, 0, 15, 3)


def hopping(t, n):
    t.k("y", 1, 0, "out").k("y", n // 4, -60, "in").k("y", n // 2, 0)
    t.k("y", n // 2 + 1, 0, "out").k("y", 3 * n // 4, -60, "in").k("y", n, 0)


def yawn(t, n):
    t.k("scaleY", 1, 1, "inOut").k("scaleY", n // 2, 1.25, "inOut").k("scaleY", n, 1)
    t.k("scaleX", 1, 1, "inOut").k("scaleX", n // 2, 0.92, "inOut").k("scaleX", n, 1)


def sniff(t, n):
    t.osc("scaleX", 1, n, 1, 0.08, 6).osc("rotation", 1, n, 0, 8, 2)


def nibble(t, n):
    t.osc("scaleY", 1, n, 1, 0.06, 8).osc("rotation", 1, n, 0, 6, 4)


def oso():
    return hider(129, "oso", "OsoSaluda", 60, -70, (20, 36), (85, 110),
                 sym("Arbusto", y=20), shake(Tr(), 2, 20).k("y", 1, 20).osc("rotation", 110, 129, 0, 5, 2))


def conejo():
    return hider(111, "conejo", "ConejoSaluda", 60, -80, (15, 34), (80, 98),
                 art("rock", 230, anchor="feet", y=30),
                 shake(Tr(), 2, 15, 3, 2).k("y", 1, 30), peek_x=90)


def hipo():
    water = [ellipse(-170, -30, 340, 80, "#4FC3F7", "#0288D1")]
    ripple = Tr()
    for s in (2, 10):
        ripple.k("scaleX", s, 0.6).k("scaleX", s + 8, 1.2)
    cover = rect(-170, 0, 340, 60, "#0288D1", "#01579B", radius=30)
    return hider(151, "hipo", "HipoSaluda", 260, 75, (20, 38), (100, 135), cover,
                 Tr().k("y", 1, 0), behind=water,
                 front=splash(36, 0, -5, 1.2) + splash(130, 0, -5))


def zorro():
    # peeks round the tree, looks both ways, hides again; the tree shakes
    t = Tr().k("x", 1, 0).k("y", 1, 0).seg("x", 2, 30, 0, -110, "out")
    t.k("scaleX", 30, 1).k("scaleX", 36, -1).k("scaleX", 46, -1).k("scaleX", 52, 1)
    t.k("x", 60, -110, "in").k("x", 80, 0)
    tree = Tr().osc("rotation", 80, 102, 0, 4, 3)
    return symbol(102, [
        art("fox", 150, anchor="feet", tr=t, name="cuerpo"),
        {"symbol": "Arbol", "tracks": tree.out()},
    ])


def arbol():
    return symbol(1, [
        rect(-45, -260, 90, 270, "#6D4C41"),
        ellipse(-120, -330, 240, 130, "#43A047"),
        ellipse(-90, -350, 150, 80, "#66BB6A"),
    ])


def topo():
    mound_t = Tr()
    for s in (2, 12, 22):
        mound_t.k("scaleY", s, 1, "out").k("scaleY", s + 5, 1.3).k("scaleY", s + 10, 1)
    mound = [ellipse(-90, -40, 180, 70, "#6D4C41")]
    front = [ellipse(-110, -10, 220, 50, "#8D6E63")]
    dirt = []
    for i, dx in enumerate((-60, -20, 30, 70)):
        d = Tr().k("alpha", 139, 0).k("alpha", 140 + i * 4, 1).k("alpha", 160 + i, 0)
        d.k("y", 140 + i * 4, -10, "out").k("y", 150 + i * 4, -90, "in").k("y", 160 + i, -10)
        d.seg("x", 140 + i * 4, 160 + i, 0, dx * 2)
        dirt.append(ellipse(-7, -7, 14, 14, "#5D4037", tr=d, alpha=0))
    return hider(166, "topo", "TopoSaluda", 60, -25, (30, 54), (110, 138),
                 front[0], mound_t.k("y", 1, 0), behind=mound, front=dirt)


def erizo():
    w = Walker()
    w.walk(20, 50, -200, bob=3, wob=4)
    w.duck(50, 70, 0.3)
    w.wiggle(50, 70, 10, 2)
    w.walk(70, 97, 200, bob=3, wob=4)
    leaves = Tr().osc("rotation", 2, 20, 0, 6, 3).osc("rotation", 70, 97, 0, 4, 2)
    return symbol(97, [
        art("hedgehog", 130, anchor="feet", tr=w.t, name="cuerpo"),
        {"symbol": "Hojas", "y": -20, "tracks": leaves.moved(0, -20).out()},
    ])


def _ardilla():
    t = Tr().k("x", 1, 0).k("y", 1, -230)
    t.seg("x", 20, 38, 0, -80, "out").k("x", 60, -80, "in").k("x", 88, 0)
    return symbol(97, [
        sym("ArdillaSaluda", name="ardilla", y=-230, tr=t),
        rect(-50, -400, 100, 410, "#795548", "#5D4037", angle=0, radius=20),
        ellipse(-190, -500, 380, 160, "#388E3C"),
        ellipse(-150, -470, 300, 120, "#43A047"),
    ])


def hojas():
    return symbol(1, [art(i, 110, x=dx, y=dy, rot=r) for dx, dy, r, i in [
        (-70, 0, -20, "fallen-leaf"), (0, -30, 10, "maple-leaf"), (60, 0, 30, "fallen-leaf"),
        (-20, 10, 50, "maple-leaf"), (30, -10, -40, "leaf-fluttering-in-wind")]])


def build():
    return write("escondidos", {
        "Transp": TRANSP,
        "Escondidos": root(bake("escondidos", "fondo", background()), "Escena"),
        "Escena": host([("animal", s, 480, 450) for s in
                        ["Oso", "Conejo", "Hipo", "Zorro", "Topo", "Erizo", "Ardilla"]]),
        "Oso": oso(), "Conejo": conejo(), "Hipo": hipo(), "Zorro": zorro(), "Topo": topo(),
        "Erizo": erizo(), "Ardilla": _ardilla(), "Arbusto": bush(), "Arbol": arbol(), "Hojas": hojas(),
        "OsoSaluda": saluda("bear", 170, 40, wave),
        "ConejoSaluda": saluda("rabbit", 140, 40, hopping),
        "HipoSaluda": saluda("hippopotamus", 190, 50, yawn),
        "TopoSaluda": saluda("topo.svg", 110, 50, sniff),
        "ArdillaSaluda": saluda("chipmunk", 110, 40, nibble),
    })
