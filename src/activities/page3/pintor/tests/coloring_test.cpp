// The canvas and the palette on a small hand-made picture, so every tap
// lands on a known piece.
#include "coloring.h"

#include <gtest/gtest.h>

#include <memory>

#include "datos.h"
#include "headless/testing.h"
#include "palette.h"
#include "stage/library.h"
#include "stage/runtime.h"

namespace pintor {
namespace {

using stage::ColorTransform;

constexpr uint32_t kRed = 0xE10019, kBlue = 0x005DA7, kWhite = 0xFFFFFF;

// 600 x 540: a | b1 | b2 on top, c below, the outline along the bottom.
// On the stage the picture starts at x 110.
std::shared_ptr<stage::Container> piece(const std::string& name, double x, double y, double w,
                                        double h) {
  // The name sits on the container while the shape inside has none, and cargaColor takes only
  // containers into the history.
  auto c = std::make_shared<stage::Container>();
  c->setName(name);
  c->addChild(stage::Shape::rect(x, y, w, h, kWhite));
  return c;
}

std::shared_ptr<stage::Container> picture() {
  auto p = std::make_shared<stage::Container>();
  p->setName("dibujo");
  p->addChild(piece("a", 0, 0, 200, 200));
  p->addChild(piece("b", 200, 0, 200, 200));
  p->addChild(piece("b", 400, 0, 200, 200));
  p->addChild(piece("c", 0, 200, 600, 300));
  p->addChild(piece("contorno", 0, 500, 600, 40));
  return p;
}

// Holds one canvas on a headless stage, with its Datos kept at hand so that a test can set the
// colour without a palette. The piece accessors follow the child order of picture().
struct Canvas : ::testing::Test {
  headless::TestApp app;
  std::shared_ptr<Datos> datos;
  std::shared_ptr<Coloring> canvas;
  stage::Container* pic = nullptr;

  void SetUp() override { fresh(); }
  // A new canvas in place of the old one, as each opening makes.
  void fresh() {
    // The old canvas leaves the stage first, so that it cannot take the pointer or keep its
    // release listener there beside the new one.
    if (canvas) app.stage().removeChild(canvas.get());
    datos = std::make_shared<Datos>();
    canvas = Coloring::create(picture(), datos);
    app.stage().addChild(canvas);
    pic = canvas->dibujo();
  }
  stage::DisplayObject* a() { return pic->childAt(0); }
  stage::DisplayObject* b1() { return pic->childAt(1); }
  stage::DisplayObject* b2() { return pic->childAt(2); }
  stage::DisplayObject* c() { return pic->childAt(3); }
  stage::DisplayObject* outline() { return pic->childAt(4); }

  // Stage points inside each piece at normal size.
  static constexpr double ax = 210, ay = 100, b1x = 410, b2x = 610, cx = 410, cy = 350;
  static constexpr double ox = 410, oy = 520;

  void tapWith(uint32_t colour, double x, double y) {
    datos->tomarColor = colour;
    app.tap(x, y);
  }
  static bool shows(stage::DisplayObject* o, uint32_t rgb) {
    // The comparison covers the alpha terms too, so it suits only pieces whose alpha was left
    // alone.
    return o->colorTransform() == ColorTransform::flat(rgb);
  }
  // A piece that was never painted has the identity transform, but undo repaints the baseline in
  // flat white; both count as uncoloured.
  static bool untouchedOrWhite(stage::DisplayObject* o) {
    return o->colorTransform().identity() || shows(o, kWhite);
  }
};

// The window runs from 110 to 110 + 600 = 710 and down to 540, the size measured before any zoom.
// Of the five children the last is the outline, which leaves four entries.
TEST_F(Canvas, MeasuresPlacesAndMasksThePicture) {
  EXPECT_EQ(pic->x(), 110);
  EXPECT_EQ(pic->y(), 0);
  ASSERT_NE(canvas->mascara(), nullptr);
  EXPECT_EQ(pic->mask().get(), canvas->mascara());
  stage::Rect window = canvas->mascara()->stageBounds();
  EXPECT_DOUBLE_EQ(window.x0, 110);
  EXPECT_DOUBLE_EQ(window.x1, 710);
  EXPECT_DOUBLE_EQ(window.y1, 540);
  // The window never takes a tap meant for a piece.
  EXPECT_EQ(app.rt().hitTarget({ax, ay}), a());
  // One baseline entry per piece, the outline left out.
  EXPECT_EQ(canvas->piezas().size(), 4u);
  EXPECT_EQ(canvas->origPiezas().size(), 4u);
}

// One gesture: the pointer moves by dx, dy from the press and, with comesBack, returns to the
// start before the release.
struct Stray {
  const char* what;
  double dx, dy;
  bool comesBack;
  bool paints;
};

// The limit is 20 after truncation: 20.99 counts as 20 and paints, 21 does not. On the diagonal,
// 15,15 gives the root of 450, about 21.2, and 14,14 the root of 392, about 19.8.
TEST_F(Canvas, TapToleranceIsTheTruncatedGreatestDistance) {
  const Stray cases[] = {
      {"still", 0, 0, false, true},
      {"20.5 across", 20.5, 0, false, true},
      {"20.99 down", 0, 20.99, false, true},
      {"21 across", 21, 0, false, false},
      {"21 and back", 21, 0, true, false},
      {"diagonal 15,15 is 21.2", 15, 15, true, false},
      {"diagonal 14,14 is 19.8", 14, 14, false, true},
  };
  for (const auto& s : cases) {
    SCOPED_TRACE(s.what);
    fresh();
    datos->tomarColor = kRed;
    app.press(ax, ay);
    app.move(ax + s.dx, ay + s.dy);
    // Going back to the start does not lower distM_, so such a gesture still counts as a stray.
    if (s.comesBack) app.move(ax, ay);
    double rx = s.comesBack ? ax : ax + s.dx, ry = s.comesBack ? ay : ay + s.dy;
    app.release(rx, ry);
    EXPECT_EQ(shows(a(), kRed), s.paints);
    // Whatever the gesture was, the next clean tap paints.
    tapWith(kBlue, ax, ay);
    EXPECT_TRUE(shows(a(), kBlue));
  }
}

// activado starts false and only a press on the picture or the end of a release sets it. The first
// release therefore paints nothing but leaves the flag true, and the second one finds it so.
TEST_F(Canvas, FirstReleaseWithoutAPressOnThePicturePaintsNothing) {
  datos->tomarColor = kRed;
  app.press(850, 100);  // off the canvas
  app.release(ax, ay);
  EXPECT_TRUE(a()->colorTransform().identity());
  // From then on a gesture begun elsewhere paints where it ends.
  app.press(850, 100);
  app.release(ax, ay);
  EXPECT_TRUE(shows(a(), kRed));
}

// The tap on c leaves activado true and the distance at 0, so the next release paints. After the
// stray of 40, a press off the canvas never reaches drag(), so distM_ stays at 40 and control
// clears the flag again.
TEST_F(Canvas, AGestureFromElsewherePaintsOnlyAfterATapOnThePicture) {
  datos->tomarColor = kRed;
  app.tap(cx, cy);
  app.press(850, 100);
  app.release(ax, ay);
  EXPECT_TRUE(shows(a(), kRed));
  // The last press on the picture strayed: its distance still counts.
  app.press(ax, ay);
  app.move(ax + 40, ay);
  app.release(ax + 40, ay);
  datos->tomarColor = kBlue;
  app.press(850, 100);
  app.release(b1x, ay);
  EXPECT_TRUE(b1()->colorTransform().identity());
}

// Four baseline entries and two for the b pieces make six; the blue tap brings them to eight. The
// undos then remove b2 blue, b1 blue and b2 red in turn, each time showing what the remaining
// entries say.
TEST_F(Canvas, PiecesOfOneNamePaintTogetherAndUndoSeparately) {
  tapWith(kRed, b1x, ay);
  EXPECT_TRUE(shows(b1(), kRed));
  EXPECT_TRUE(shows(b2(), kRed));
  EXPECT_EQ(canvas->piezas().size(), 6u);
  EXPECT_EQ(canvas->prevColor().back(), kRed);

  tapWith(kBlue, b2x, ay);
  canvas->undo();
  // Only the later piece in child order goes back.
  EXPECT_TRUE(shows(b1(), kBlue));
  EXPECT_TRUE(shows(b2(), kRed));
  canvas->undo();
  EXPECT_TRUE(shows(b1(), kRed));
  canvas->undo();
  EXPECT_TRUE(shows(b1(), kRed));
  EXPECT_TRUE(shows(b2(), kWhite));
}

// The terms are checked one by one because flat(kRed) alone would not match a piece with its own
// alpha. The multipliers drop to 0 and the offsets carry the bytes E1, 00 and 19.
TEST_F(Canvas, PaintingKeepsThePiecesAlpha) {
  ColorTransform half;
  half.am = 0.5;
  half.ao = 10;
  a()->setColorTransform(half);
  tapWith(kRed, ax, ay);
  const auto& ct = a()->colorTransform();
  EXPECT_EQ(ct.rm, 0);
  EXPECT_EQ(ct.gm, 0);
  EXPECT_EQ(ct.bm, 0);
  EXPECT_EQ(ct.ro, 0xE1);
  EXPECT_EQ(ct.go, 0x00);
  EXPECT_EQ(ct.bo, 0x19);
  EXPECT_EQ(ct.am, 0.5);
  EXPECT_EQ(ct.ao, 10);
}

// The loops over the pieces stop before the last child, so a tap there finds no match and adds no
// entry; erase and undo pass it by as well.
TEST_F(Canvas, TheOutlineKeepsItsColoursWhateverHappens) {
  tapWith(kRed, ox, oy);
  EXPECT_TRUE(outline()->colorTransform().identity());
  EXPECT_EQ(canvas->piezas().size(), 4u);
  tapWith(kRed, ax, ay);
  canvas->erase();
  canvas->undo();
  canvas->undo();
  EXPECT_TRUE(outline()->colorTransform().identity());
}

// The history holds four baseline entries, a red, c blue and the null of the erase. Undo pops only
// the null and replays the other six, which brings both colours back.
TEST_F(Canvas, EraseThenUndoRestoresEveryColour) {
  tapWith(kRed, ax, ay);
  tapWith(kBlue, cx, cy);
  canvas->erase();
  for (auto* o : {a(), b1(), b2(), c()}) EXPECT_TRUE(shows(o, kWhite));
  EXPECT_TRUE(canvas->eraser());
  canvas->undo();
  // With the flag cleared, the next tap adds to the history instead of resetting it to the
  // baseline.
  EXPECT_FALSE(canvas->eraser());
  EXPECT_TRUE(shows(a(), kRed));
  EXPECT_TRUE(shows(c(), kBlue));
  EXPECT_TRUE(untouchedOrWhite(b1()));
  // Painting goes on with the full history.
  tapWith(kRed, b1x, ay);
  canvas->undo();
  EXPECT_TRUE(shows(a(), kRed));
  EXPECT_TRUE(shows(c(), kBlue));
}

struct AfterErase {
  const char* what;
  double x, y;  // the tap after the erase
};

// The tap resets the history to four white entries and a null. On the outline, undo then pops the
// null; on a piece, it pops the new red entry. Either way only white is left to replay.
TEST_F(Canvas, AnAcceptedTapAfterEraseDropsTheOlderHistory) {
  // Even a tap that paints nothing (on the outline) drops it.
  const AfterErase cases[] = {{"tap on the outline", ox, oy}, {"tap on a piece", ax, ay}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    fresh();
    tapWith(kRed, ax, ay);
    tapWith(kBlue, cx, cy);
    canvas->erase();
    tapWith(kRed, t.x, t.y);
    canvas->undo();
    for (auto* o : {a(), b1(), b2(), c()}) EXPECT_TRUE(shows(o, kWhite));
  }
}

// Six entries fall to three: c blue, a red and then the last baseline entry, which is c's. By that
// time c has already been repainted white.
TEST_F(Canvas, UndoGoesOnIntoTheBaseline) {
  tapWith(kRed, ax, ay);
  tapWith(kBlue, cx, cy);
  canvas->undo();
  canvas->undo();
  canvas->undo();
  for (auto* o : {a(), b1(), b2(), c()}) EXPECT_TRUE(untouchedOrWhite(o));
  EXPECT_EQ(canvas->piezas().size(), 3u);  // one fewer than the pieces

  // c's baseline entry is gone now: a later colouring of it, undone, stays.
  tapWith(kRed, cx, cy);
  // This pops the only entry c had, so the replay never touches c and the red stays.
  canvas->undo();
  EXPECT_TRUE(shows(c(), kRed));
  // Undo on an empty history changes nothing.
  for (int i = 0; i < 5; ++i) canvas->undo();
  EXPECT_TRUE(canvas->piezas().empty());
  EXPECT_TRUE(shows(c(), kRed));
}

TEST_F(Canvas, APaintingTapPopsAndEraseSplashes) {
  auto playing = [&](const std::string& name) {
    // The space after the name keeps a longer sound name with the same beginning from matching.
    for (const auto& line : app.sounds())
      if (line.find("sound " + name + " ") == 0) return true;
    return false;
  };
  tapWith(kRed, ox, oy);
  EXPECT_TRUE(app.sounds().empty()) << "nothing painted, nothing heard";
  tapWith(kRed, ax, ay);
  EXPECT_TRUE(playing("Pop"));
  canvas->erase();
  EXPECT_TRUE(playing("Splash"));
}

// The first undo pops the null and the second the baseline entry of c; the replays paint nothing
// but white.
TEST_F(Canvas, EraseAndUndoOnAFreshPictureChangeNothingVisible) {
  canvas->erase();
  canvas->undo();
  canvas->undo();
  for (auto* o : {a(), b1(), b2(), c()}) EXPECT_TRUE(untouchedOrWhite(o));
}

// At 600 the width is under 650, so the first call zooms in; at 1800 the second zooms out. The
// tween takes 500 ms: after 250 it is still under way, and after 550 it has ended with one notice.
TEST_F(Canvas, ZoomsThreefoldAndBack) {
  int changes = 0;
  canvas->on(Coloring::CAMBIAR_LUPA, [&](stage::Event&) { ++changes; });
  canvas->agrandar();
  EXPECT_TRUE(canvas->zooming());
  app.waitMs(250);
  EXPECT_EQ(changes, 0);
  EXPECT_GT(pic->scaleX(), 1);
  EXPECT_LT(pic->scaleX(), 3);
  app.waitMs(300);
  EXPECT_EQ(changes, 1);
  EXPECT_DOUBLE_EQ(pic->scaleX(), 3);
  EXPECT_DOUBLE_EQ(pic->scaleY(), 3);
  EXPECT_DOUBLE_EQ(pic->x(), -540);
  EXPECT_DOUBLE_EQ(pic->y(), -540);
  // Whatever the zoom, only the window shows.
  stage::Rect shown = pic->stageBounds();
  EXPECT_DOUBLE_EQ(shown.x0, 110);
  EXPECT_DOUBLE_EQ(shown.x1, 710);

  canvas->agrandar();
  app.waitMs(550);
  EXPECT_EQ(changes, 2);
  EXPECT_DOUBLE_EQ(pic->scaleX(), 1);
  EXPECT_DOUBLE_EQ(pic->x(), 110);
  EXPECT_DOUBLE_EQ(pic->y(), 0);
}

// At normal size zoomed() is false, so a press starts no drag. During the tween the press listener
// is off, so the picture lands at -540 as if it had not been touched.
TEST_F(Canvas, NoDragWhileZoomingNorAtNormalSize) {
  app.drag(ax, ay, ax + 80, ay + 60, 4);
  EXPECT_EQ(pic->x(), 110);
  canvas->agrandar();
  app.tick(3);
  app.press(400, 300);
  app.move(300, 200);
  EXPECT_EQ(app.rt().dragged(), nullptr);
  app.release(300, 200);
  app.waitMs(600);
  EXPECT_DOUBLE_EQ(pic->x(), -540);
}

// dx and dy are the whole travel of the pointer, split into ten moves.
struct ZoomDrag {
  const char* what;
  double dx, dy;
  double x, y;  // where the picture ends
};

// The picture starts at -540, -540, so -100 and 50 end at -640, -490. The far cases stop at the
// limits: at x = -1090 the right edge is -1090 + 1800 = 710, just on the window's edge.
TEST_F(Canvas, TheZoomedPictureDragsWithinItsBoundsAndPaintsNothing) {
  // Zoomed: 1800 x 1620, so x from 110 - 1200 to 110 and y from -1080 to 0.
  const ZoomDrag cases[] = {
      {"a little", -100, 50, -640, -490},
      {"far right and down", 3000, 3000, 110, 0},
      {"far left and up", -3000, -3000, -1090, -1080},
  };
  for (const auto& d : cases) {
    SCOPED_TRACE(d.what);
    fresh();
    canvas->agrandar();
    app.waitMs(600);
    ASSERT_DOUBLE_EQ(pic->scaleX(), 3);
    datos->tomarColor = kRed;
    // Stage point 400, 300 lies at (400 + 540) / 3, about 313, and (300 + 540) / 3 = 280 in the
    // picture, which is inside c.
    app.press(400, 300);  // on c
    ASSERT_EQ(app.rt().hitTarget({400, 300}), c());
    for (int i = 1; i <= 10; ++i) {
      app.move(400 + d.dx * i / 10, 300 + d.dy * i / 10);
      app.tick();
    }
    app.release(400 + d.dx, 300 + d.dy);
    EXPECT_DOUBLE_EQ(pic->x(), d.x);
    EXPECT_DOUBLE_EQ(pic->y(), d.y);
    // The window is always covered.
    EXPECT_LE(pic->x(), 110);
    EXPECT_GE(pic->x() + 3 * 600, 710);
    EXPECT_LE(pic->y(), 0);
    EXPECT_GE(pic->y() + 3 * 540, 540);
    EXPECT_EQ(app.rt().dragged(), nullptr) << "a release ends the drag";
    // Even the smallest travel, about 112, is well over the tolerance, so none of these drags may
    // paint.
    for (auto* o : {a(), b1(), b2(), c()}) EXPECT_TRUE(o->colorTransform().identity());
  }
}

// The press does start a drag here, but without a move the distance stays 0, so the release paints
// and the picture keeps its place.
TEST_F(Canvas, ATapOnTheZoomedPicturePaints) {
  canvas->agrandar();
  app.waitMs(600);
  tapWith(kRed, 400, 300);
  EXPECT_TRUE(shows(c(), kRed));
  EXPECT_DOUBLE_EQ(pic->x(), -540);
}

// x = 850 lies beyond the window's right edge at 710, so the picture gets no release of its own.
// The canvas's listener on the stage ends the drag.
TEST_F(Canvas, AReleaseAnywhereEndsTheDrag) {
  canvas->agrandar();
  app.waitMs(600);
  app.press(400, 300);
  app.move(380, 300);
  EXPECT_EQ(app.rt().dragged(), pic);
  app.move(850, 300);
  app.release(850, 300);
  EXPECT_EQ(app.rt().dragged(), nullptr);
}

// 650 < 650 is false, so the tween goes to scale 1, where the picture already is. The notice has
// to come all the same, since Painter gives the magnifier its tap back only then.
TEST(CanvasWidth, APictureOfExactly650ZoomsOutAndFreesTheMagnifier) {
  // Neither under nor over 650: treated as zoomed, so the change still ends.
  headless::TestApp app;
  auto p = std::make_shared<stage::Container>();
  p->addChild(piece("a", 0, 0, 650, 200));
  p->addChild(piece("contorno", 0, 200, 650, 10));
  auto canvas = Coloring::create(p, std::make_shared<Datos>());
  app.stage().addChild(canvas);
  int changes = 0;
  canvas->on(Coloring::CAMBIAR_LUPA, [&](stage::Event&) { ++changes; });
  canvas->agrandar();
  app.waitMs(600);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(canvas->zooming());
  EXPECT_EQ(canvas->dibujo()->scaleX(), 1);
}

// ---- palette

struct Swatches : ::testing::Test {
  headless::TestApp app;
  stage::Library lib{"test"};
  std::shared_ptr<Datos> datos = std::make_shared<Datos>();

  // The chip must be child 0 and the ring child 1, as the palette colours the first and shows or
  // hides the second.
  void SetUp() override {
    stage::Symbol s;
    s.name = "Palette_mc";
    stage::Placement chip;
    chip.kind = stage::Placement::Kind::shape;
    chip.shape.kind = stage::ShapeKind::ellipse;
    chip.shape.box = stage::Rect::xywh(-20, -20, 40, 40);
    stage::Placement ring = chip;
    ring.shape.box = stage::Rect::xywh(-24, -24, 48, 48);
    ring.shape.fill.alpha = 0;
    ring.shape.stroke.width = 4;
    s.children = {chip, ring};
    lib.addSymbol(s);
  }
  // Counts the visible rings, each true adding 1. It needs all forty swatches, as a missing one
  // would be a null pointer.
  int marked(Palette& p) {
    int n = 0;
    for (int i = 0; i < 40; ++i) n += p.swatch(i)->childAt(1)->visible();
    return n;
  }
};

// Four to a row, 51 apart: swatch 39 is in row 9, column 3, so x = 755 + 153 = 908 and y = 43 +
// 459 = 502. The rows tested include the first, the last and both outer columns.
TEST_F(Swatches, FortyInTableOrderAndPlace) {
  auto p = Palette::create(lib, datos);
  ASSERT_EQ(p->palette_cont()->numChildren(), 40);
  const struct {
    int i;
    double x, y;
    uint32_t rgb;
  } cases[] = {{0, 755, 43, 0x680000},   {3, 908, 43, 0xEA690F},   {4, 755, 94, 0xB0C707},
               {13, 806, 196, 0xB6E1F1}, {34, 857, 451, 0x000000}, {37, 806, 502, 0xFFFFFF},
               {39, 908, 502, 0x666666}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    auto* s = p->swatch(c.i);
    EXPECT_EQ(s->x(), c.x);
    EXPECT_EQ(s->y(), c.y);
    EXPECT_EQ(s->childAt(0)->colorTransform(), ColorTransform::flat(c.rgb));
    EXPECT_EQ(std::any_cast<int>(s->var("ind")), c.i);
  }
}

// Red is set beforehand to show that create itself puts the colour back to white. A tap on a
// second swatch must move the ring, so the count stays at 1.
TEST_F(Swatches, AFreshPaletteIsWhiteAndUnmarked) {
  datos->tomarColor = kRed;
  auto p = Palette::create(lib, datos);
  app.stage().addChild(p);
  EXPECT_EQ(datos->tomarColor, kWhite);
  EXPECT_EQ(marked(*p), 0);

  app.tap(857, 451);  // swatch 34
  EXPECT_EQ(datos->tomarColor, 0x000000u);
  EXPECT_EQ(p->current_color(), 34);
  EXPECT_EQ(marked(*p), 1);
  EXPECT_TRUE(p->swatch(34)->childAt(1)->visible());

  app.tap(755, 43);
  EXPECT_EQ(datos->tomarColor, 0x680000u);
  EXPECT_EQ(marked(*p), 1);
  EXPECT_TRUE(p->swatch(0)->childAt(1)->visible());

  // A new palette on the same Datos resets the shared colour and starts with its own rings hidden.
  auto again = Palette::create(lib, datos);
  EXPECT_EQ(datos->tomarColor, kWhite);
  EXPECT_EQ(marked(*again), 0);
}

// Each painter screen has its own choice: a tap on one palette leaves the
// other screen's colour alone.
TEST_F(Swatches, EachScreenKeepsItsOwnColour) {
  // Both palettes come from one library and differ only in their Datos, so a choice kept anywhere
  // common to them would show up here.
  auto other = std::make_shared<Datos>();
  auto mine = Palette::create(lib, datos);
  auto theirs = Palette::create(lib, other);
  app.stage().addChild(mine);
  app.tap(857, 451);  // swatch 34 of mine
  EXPECT_EQ(datos->tomarColor, 0x000000u);
  EXPECT_EQ(other->tomarColor, kWhite);
}

}  // namespace
}  // namespace pintor
