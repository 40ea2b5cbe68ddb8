// A container flagged to be kept as one picture: drawn from it while only its
// position changes, made again when something inside changes, and showing
// the same pixels as the same content drawn piece by piece.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "media/gl_setup.h"
#include "media/renderer.h"
#include "media/tests/gl_target.h"
#include "stage/display.h"

namespace {

using namespace stage;

struct Gl : GlTarget {
  static constexpr int W = 960, H = 540;  // one pixel per stage unit
  Gl() : GlTarget(W, H) {}
  // As the window draws (rasters not ready yet show what stands in for them).
  std::vector<uint32_t> draw(Stage& st) { return frame(st, false); }
  // Until every raster is made and the picture holds still.
  std::vector<uint32_t> settle(Stage& st) {
    std::vector<uint32_t> px;
    for (int i = 0; i < 200; ++i) {
      SDL_Delay(i ? 5 : 0);
      px = draw(st);
      if (i > 2 && !renderer->wantsRedraw() && renderer->stats().rasterised == 0 &&
          renderer->stats().remade == 0)
        break;
    }
    return px;
  }
};

int largestStep(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int s = 0; s < 24; s += 8)
      most = std::max(most, std::abs(int((a[i] >> s) & 255) - int((b[i] >> s) & 255)));
  return most;
}

// Overlapping pieces with soft edges, in a container placed at (100, 60).
std::shared_ptr<Container> picture(bool flagged) {
  auto c = std::make_shared<Container>();
  auto a = discArt("blob", "#3a6", 45);
  for (int i = 0; i < 6; ++i) {
    auto piece = std::make_shared<Art>(a, Rect::xywh(0, 0, 200, 200));
    piece->setName("p" + std::to_string(i));
    piece->setPosition(i * 90, (i % 2) * 60);
    c->addChild(piece);
  }
  c->setPosition(100, 60);
  if (flagged) c->var(media::kCacheAsBitmap) = true;
  return c;
}

// The same pieces twice: drawn one by one, and kept as one picture.
struct Pair {
  Stage plain, kept;
  std::shared_ptr<Container> pc = picture(false), kc = picture(true);
  explicit Pair(uint32_t background = 0) {
    if (background) {
      plain.addChild(Shape::rect(0, 0, 960, 540, background));
      kept.addChild(Shape::rect(0, 0, 960, 540, background));
    }
    plain.addChild(pc);
    kept.addChild(kc);
  }
};

uint32_t at(const std::vector<uint32_t>& px, int x, int y) {
  return px[size_t(y) * Gl::W + x];
}

TEST(KeptPicture, SamePixelsAsPieceByPieceAndMadeAgainOnlyWhenContentChanges) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Pair pair(0xF0E0D0);
  auto &plain = pair.plain, &kept = pair.kept;
  auto &pc = pair.pc, &kc = pair.kc;

  auto want = gl.settle(plain);
  auto got = gl.settle(kept);
  EXPECT_EQ(gl.renderer->stats().cached, 1);
  // Blending onto a picture first rounds soft edges once more: a step of a
  // level or two at most, never a visible change.
  EXPECT_LE(largestStep(want, got), 2);

  // Unchanged: drawn from the picture, nothing made.
  gl.draw(kept);
  EXPECT_EQ(gl.renderer->stats().cached, 1);
  EXPECT_EQ(gl.renderer->stats().remade, 0);

  // A piece changes colour: the picture is made again and shows it.
  const int px = 100 + 0 + 100, py = 60 + 0 + 100;  // the first piece's centre
  uint32_t before = at(got, px, py);
  kc->childByName("p0")->setColorTransform(ColorTransform::flat(0xFF0000));
  pc->childByName("p0")->setColorTransform(ColorTransform::flat(0xFF0000));
  gl.draw(kept);
  EXPECT_EQ(gl.renderer->stats().remade, 1);
  got = gl.settle(kept);
  EXPECT_NE(at(got, px, py), before);
  EXPECT_EQ(at(got, px, py), 0xFF0000u);
  // Only that piece's part of the picture was made again, to the same pixels.
  Gl ref;  // the same content piece by piece, drawn apart: a renderer keeps one stage's pictures
  ASSERT_TRUE(ref.ok());
  EXPECT_LE(largestStep(ref.settle(plain), got), 2);

  // Moved by whole pixels: the same picture, shifted, nothing made.
  kc->setPosition(140, 80);
  got = gl.draw(kept);
  EXPECT_EQ(gl.renderer->stats().remade, 0);
  EXPECT_EQ(gl.renderer->stats().cached, 1);
  EXPECT_EQ(at(got, px + 40, py + 20), 0xFF0000u);

  // A piece hidden: made again without it.
  kc->childByName("p0")->setVisible(false);
  got = gl.settle(kept);
  EXPECT_EQ(at(got, px + 40, py + 20), 0xF0E0D0u);
  pc->setPosition(140, 80);
  pc->childByName("p0")->setVisible(false);
  EXPECT_LE(largestStep(ref.settle(plain), got), 2);
  pc->childByName("p3")->setColorTransform(ColorTransform::flat(0x0000FF));
  kc->childByName("p3")->setColorTransform(ColorTransform::flat(0x0000FF));
  EXPECT_LE(largestStep(ref.settle(plain), gl.settle(kept)), 2);
}

// After a zoom the picture it had stands in, scaled, while the sharp rasters
// are made and the new picture is made a band at a time; no frame shows a
// half-made picture, and the end is the same as piece by piece.
TEST(KeptPicture, AfterAZoomTheScaledPictureShowsUntilTheSharpOneIsWhole) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Pair pair;
  auto &plain = pair.plain, &kept = pair.kept;
  auto &pc = pair.pc, &kc = pair.kc;
  gl.settle(kept);
  for (auto& c : {pc, kc}) {
    c->setPosition(-300, -200);
    c->setScale(3);
  }
  auto want = gl.settle(plain);
  // Two steps of a zoom, then the size holds.
  kc->setScale(2);
  gl.draw(kept);
  kc->setScale(3);
  auto shown = gl.draw(kept);
  ASSERT_EQ(gl.renderer->stats().cached, 1);
  int standIn = 0, made = 0;
  std::vector<uint32_t> got;
  for (int i = 0; i < 300 && !made; ++i) {
    SDL_Delay(2);
    got = gl.draw(kept);
    ASSERT_EQ(gl.renderer->stats().cached, 1) << "frame " << i;
    made = gl.renderer->stats().remade;
    if (!made) {
      ++standIn;
      EXPECT_EQ(got, shown) << "frame " << i << " is not the stand-in";
    }
  }
  ASSERT_EQ(made, 1);
  EXPECT_GT(standIn, 1);  // more than one band for a picture this large
  got = gl.settle(kept);
  EXPECT_LE(largestStep(want, got), 2);

  // Zoomed back out and in again; a piece coloured while the stand-in shows
  // is there in the very next frame.
  kc->setScale(2);
  gl.draw(kept);
  kc->setScale(3);
  gl.draw(kept);
  kc->childByName("p1")->setColorTransform(ColorTransform::flat(0xFF0000));
  got = gl.draw(kept);
  const int px = -300 + 3 * (90 + 100), py = -200 + 3 * (60 + 100);  // p1's centre
  EXPECT_EQ(at(got, px, py), 0xFF0000u);
}

// A piece coloured while zoomed in keeps its colour on the way back out:
// the whole picture kept from before the zoom no longer stands in.
TEST(KeptPicture, APieceColouredWhileZoomedKeepsItsColourOnTheWayBack) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Stage kept;
  auto kc = picture(true);
  kept.addChild(kc);
  gl.settle(kept);
  kc->setPosition(-300, -200);
  kc->setScale(3);
  gl.settle(kept);
  kc->childByName("p2")->setColorTransform(ColorTransform::flat(0xFF0000));
  gl.settle(kept);
  // Half way back.
  kc->setPosition(-100, -70);
  kc->setScale(2);
  auto got = gl.draw(kept);
  EXPECT_EQ(at(got, -100 + 2 * (180 + 100), -70 + 2 * (0 + 100)), 0xFF0000u);  // p2's centre
}

// Zoomed in, a piece coloured reaches far beyond the view: the part that
// shows is drawn into the picture at once, the rest over the next frames,
// and all of it before the picture shows more than the view.
TEST(KeptPicture, AChangeBeyondTheViewIsThereBeforeItComesIntoView) {
  for (bool rightAway : {true, false}) {
    SCOPED_TRACE(rightAway ? "dragged right after" : "dragged once still");
    Gl gl, ref;
    if (!gl.ok() || !ref.ok()) GTEST_SKIP() << "no GL renderer";
    Pair pair;
    auto &plain = pair.plain, &kept = pair.kept;
    auto &pc = pair.pc, &kc = pair.kc;
    for (auto& c : {pc, kc}) {
      c->setPosition(-300, -200);
      c->setScale(3);
    }
    gl.settle(kept);
    // p1 lies over the view's left, top and bottom edges.
    for (auto& c : {pc, kc})
      c->childByName("p1")->setColorTransform(ColorTransform::flat(0xFF0000));
    auto got = gl.draw(kept);
    const int px = -300 + 3 * (90 + 100), py = -200 + 3 * (60 + 100);  // p1's centre
    EXPECT_EQ(at(got, px, py), 0xFF0000u);
    if (!rightAway) gl.settle(kept);
    // Dragged by whole pixels: the picture shifted shows what was beside the view.
    for (auto& c : {pc, kc}) c->setPosition(-300 + 120, -200 + 70);
    got = gl.draw(kept);
    EXPECT_EQ(gl.renderer->stats().cached, 1);
    EXPECT_EQ(gl.renderer->stats().remade, 0);
    EXPECT_LE(largestStep(ref.settle(plain), got), 2);
  }
}

// A piece coloured while the picture is dragged by fractions of a pixel is
// drawn into the picture it has, not a new picture of every piece; once it
// holds still the picture is the same as the pieces drawn one by one.
TEST(KeptPicture, AChangeWhileDraggedIsPatchedIn) {
  Gl gl, ref;
  if (!gl.ok() || !ref.ok()) GTEST_SKIP() << "no GL renderer";
  Pair pair;
  auto &plain = pair.plain, &kept = pair.kept;
  auto &pc = pair.pc, &kc = pair.kc;
  gl.settle(kept);
  kc->setPosition(100.5, 60.25);
  gl.draw(kept);
  for (auto& c : {pc, kc}) {
    c->childByName("p5")->setColorTransform(ColorTransform::flat(0xFF0000));
    c->setPosition(100.75, 60.5);
  }
  auto got = gl.draw(kept);
  EXPECT_EQ(gl.renderer->stats().cached, 1);
  EXPECT_LT(gl.renderer->stats().sprites, 6) << "every piece drawn again";
  EXPECT_EQ(at(got, 100 + 450 + 100, 60 + 60 + 100), 0xFF0000u);  // p5's centre
  EXPECT_LE(largestStep(ref.settle(plain), gl.settle(kept)), 2);
}

// Dragged past all the picture holds in one go (no time to make the next one
// band by band): the part both hold is copied and only what comes in is
// drawn from the pieces, in the old picture's phase; once still the picture
// is the same as the pieces one by one.
TEST(KeptPicture, DraggedPastItsMarginThePictureIsCarriedOver) {
  struct Case {
    const char* name;
    Point from, to;
    bool samePhase;
  } cases[] = {
      {"whole pixels", {-300, -200}, {-800, -200}, true},
      {"another phase", {-300.5, -200.25}, {-800.25, -350.75}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gl gl, ref;
    if (!gl.ok() || !ref.ok()) GTEST_SKIP() << "no GL renderer";
    Pair pair;
    auto &plain = pair.plain, &kept = pair.kept;
    auto &pc = pair.pc, &kc = pair.kc;
    for (auto& k : {pc, kc}) {
      k->setScale(3);
      k->setPosition(c.from.x, c.from.y);
    }
    gl.settle(kept);
    for (auto& k : {pc, kc}) k->setPosition(c.to.x, c.to.y);
    auto got = gl.draw(kept);
    EXPECT_EQ(gl.renderer->stats().remade, 1);
    EXPECT_EQ(gl.renderer->stats().cached, 1);
    EXPECT_LT(gl.renderer->stats().sprites, 6) << "every piece drawn again";
    auto want = ref.settle(plain);
    if (c.samePhase) EXPECT_LE(largestStep(want, got), 2);
    EXPECT_LE(largestStep(want, gl.settle(kept)), 2);
  }
}

// Zoomed in, a piece of the picture may fill the whole view by itself: the
// picture is still drawn as one, not piece by piece above that piece.
// A piece filling the view inside a kept picture makes the picture a cover:
// what lies under it is left out once the sharp picture holds the view, and
// drawn again while a zoom shows a stand-in of another scale.
TEST(KeptPicture, APieceCoveringTheViewMakesThePictureACover) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Stage st;
  st.addChild(Shape::rect(0, 0, 960, 540, 0x102030));
  st.addChild(Shape::rect(400, 200, 100, 100, 0xFF0000));  // under the paper
  auto c = picture(true);
  c->addChildAt(Shape::rect(-200, -100, 1400, 800, 0xFFFFFF), 0);
  st.addChild(c);
  auto got = gl.settle(st);
  EXPECT_EQ(gl.renderer->stats().cached, 1);
  EXPECT_EQ(gl.renderer->stats().hidden, 2);
  EXPECT_EQ(at(got, 100 + 100, 60 + 100) & 0xFF00, 0xAA00u);  // the first piece, green
  EXPECT_EQ(at(got, 10, 520), 0xFFFFFFu);                     // the paper, nothing under it
  c->setScale(1.05);
  gl.draw(st);
  EXPECT_EQ(gl.renderer->stats().hidden, 0);
  got = gl.settle(st);
  EXPECT_EQ(gl.renderer->stats().hidden, 2);
  EXPECT_EQ(at(got, 10, 520), 0xFFFFFFu);
}

TEST(KeptPicture, MaskedContentAndUnflaggedContainersAreDrawnAsUsual) {
  Gl gl;
  if (!gl.ok()) GTEST_SKIP() << "no GL renderer";
  Stage st;
  auto c = picture(true);
  // A round mask inside needs a layer of its own: no picture is kept.
  ShapeDef round;
  round.kind = ShapeKind::ellipse;
  round.box = Rect::xywh(0, 0, 150, 150);
  auto m = std::make_shared<Shape>(round);
  c->addChild(m);
  c->childByName("p1")->setMask(m);
  st.addChild(c);
  st.addChild(picture(false));
  gl.settle(st);
  EXPECT_EQ(gl.renderer->stats().cached, 0);
  EXPECT_GT(gl.renderer->stats().layers, 0);
}

// Pictures and mask layers let go are deleted at the end of their frame:
// screens that come and go leave the count of textures flat, and what a new
// one shows is never what an old one held.
TEST(KeptPicture, TexturesLetGoAreDeletedAndShowNothingOfBefore) {
  Gl gl, ref;
  if (!gl.ok() || !ref.ok()) GTEST_SKIP() << "no GL renderer";
  Stage st, plain;
  st.addChild(Shape::rect(0, 0, 960, 540, 0xF0E0D0));
  plain.addChild(Shape::rect(0, 0, 960, 540, 0xF0E0D0));
  ShapeDef round;
  round.kind = ShapeKind::ellipse;
  round.box = Rect::xywh(0, 0, 300, 300);
  int pagesAfterFirst = -1;
  for (int round_ = 0; round_ < 6; ++round_) {
    // A kept picture, red this time, green the next, somewhere else.
    auto c = picture(true);
    uint32_t colour = round_ % 2 ? 0x22AA44 : 0xCC3311;
    for (int i = 0; i < 6; ++i)
      c->childByName("p" + std::to_string(i))->setColorTransform(ColorTransform::flat(colour));
    c->setPosition(60 + 40 * round_, 40 + 20 * (round_ % 3));
    st.addChild(c);
    auto got = gl.settle(st);
    EXPECT_EQ(gl.renderer->stats().cached, 1);
    auto p = picture(false);
    for (int i = 0; i < 6; ++i)
      p->childByName("p" + std::to_string(i))->setColorTransform(ColorTransform::flat(colour));
    p->setPosition(c->x(), c->y());
    plain.addChild(p);
    EXPECT_LE(largestStep(ref.settle(plain), got), 2) << "round " << round_;
    st.removeChild(c.get());
    plain.removeChild(p.get());
    // Then a masked screen, and nothing of either left.
    auto masked = picture(false);
    auto m = std::make_shared<Shape>(round);
    masked->addChild(m);
    masked->setMask(m);
    st.addChild(masked);
    gl.settle(st);
    EXPECT_GT(gl.renderer->stats().layers, 0);
    st.removeChild(masked.get());
    got = gl.settle(st);
    EXPECT_EQ(at(got, 400, 300), 0xF0E0D0u);
    if (round_ == 1) pagesAfterFirst = gl.renderer->stats().pages;
    if (round_ > 1) EXPECT_EQ(gl.renderer->stats().pages, pagesAfterFirst) << "round " << round_;
  }
}

}  // namespace
