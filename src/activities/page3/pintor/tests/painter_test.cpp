// The painter screen with its real pictures, opened as the hub opens it.
#include "painter.h"

#include <gtest/gtest.h>

#include <set>

#include "coloring.h"
#include "datos.h"
#include "headless/testing.h"
#include "palette.h"
#include "stage/runtime.h"

namespace pintor {
namespace {

// Each name serves twice: as the menu button to tap and as the key for Painter::pictureFor. An
// entry has to fit both.
const char* const kAnimals[] = {"caballo", "cerdo", "gallo", "hipopotamo",
                                "leon",    "oveja", "pavo",  "perro"};

// The finders below search the stage again on each call. Going back drops the canvas and opening
// an animal builds a new one, so a pointer taken before `volver` does not belong to the next
// picture.
struct Screen : ::testing::Test {
  headless::TestApp app;
  stage::Clip* root = nullptr;

  void SetUp() override {
    root = app.open("pintor");
    ASSERT_NE(root, nullptr);
  }
  // Null while the menu is showing, which is how the tests tell the menu from an open picture.
  Coloring* canvas() { return app.findAs<Coloring>("coloring"); }
  stage::Clip* lupa() { return app.findAs<stage::Clip>("lupa"); }
  Palette* palette() { return app.findAs<Palette>("palette"); }
  // Needs the menu on the screen, so a second picture can be opened only after `volver`. A fatal
  // failure here returns from this helper alone; the calling test runs on.
  void open(const char* animal) {
    ASSERT_TRUE(app.tapOn(animal)) << animal;
    ASSERT_NE(canvas(), nullptr);
  }
  // A stage point where a tap reaches the piece itself.
  static bool pointOn(stage::Runtime& r, stage::DisplayObject* piece, stage::Point& out) {
    // Pieces overlap and have irregular shapes, so the middle of the bounds may belong to another
    // piece. The scan starts 1 inside the bounds and steps by 3: for x from 100 to 110 it tries
    // 101, 104 and 107. The first point whose hit target is this very object wins.
    stage::Rect b = piece->stageBounds();
    for (double y = b.y0 + 1; y < b.y1; y += 3)
      for (double x = b.x0 + 1; x < b.x1; x += 3)
        if (r.hitTarget({x, y}) == piece) {
          out = {x, y};
          return true;
        }
    return false;
  }
  // False means no scanned point reaches the piece and no tap was sent.
  bool tapPiece(stage::DisplayObject* piece) {
    stage::Point p;
    if (!pointOn(app.rt(), piece, p)) return false;
    app.tap(p.x, p.y);
    return true;
  }
};

TEST_F(Screen, StartsOnTheMenuLaidOverTheBackground) {
  ASSERT_EQ(root->numChildren(), 2);
  EXPECT_EQ(root->childAt(1)->name(), "menuX");
  EXPECT_EQ(root->childByName("instrucciones"), nullptr);
  for (const char* a : kAnimals) EXPECT_NE(app.find(a), nullptr) << a;
  EXPECT_NE(app.find("back"), nullptr);
  EXPECT_EQ(canvas(), nullptr);
}

TEST_F(Screen, OnlyBackLeavesAndATapBetweenButtonsDoesNothing) {
  int done = 0;
  // `complete` on the root is the sign that the screen wants to leave; the count also shows that
  // one tap on `back` raises it once.
  root->on(stage::ev::complete, [&](stage::Event&) { ++done; });
  app.tap(480, 60);   // above the cards, between the pictures
  app.tap(480, 300);  // between the two rows
  EXPECT_EQ(done, 0);
  EXPECT_EQ(canvas(), nullptr);
  EXPECT_EQ(root->childAt(1)->name(), "menuX");
  ASSERT_TRUE(app.tapOn("back"));
  EXPECT_EQ(done, 1);
}

TEST_F(Screen, EveryAnimalOpensItsPictureWithTheControlsInPlace) {
  for (const char* a : kAnimals) {
    SCOPED_TRACE(a);
    open(a);
    EXPECT_EQ(canvas()->dibujo()->kind(), Painter::pictureFor(a));
    EXPECT_EQ(root->childByName("menuX"), nullptr) << "the menu is off the screen";
    // Bottom to top: background, canvas, palette, then the controls.
    const char* order[] = {"fondo", "coloring", "palette", "volver", "borrar", "deshacer", "lupa"};
    ASSERT_EQ(root->numChildren(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(root->childAt(i)->name(), order[i]);
    const struct {
      const char* name;
      double x, y;
    } places[] = {
        {"volver", 25, 14}, {"lupa", 25, 334}, {"deshacer", 25, 402}, {"borrar", 25, 470}};
    for (const auto& p : places) {
      auto* o = root->childByName(p.name);
      EXPECT_EQ(o->x(), p.x) << p.name;
      EXPECT_EQ(o->y(), p.y) << p.name;
      EXPECT_GE(o->stageBounds().width(), 60) << p.name;
    }
    EXPECT_EQ(canvas()->x(), 0);
    EXPECT_EQ(canvas()->dibujo()->x(), 110);
    // Back to the menu, so that the next animal can be tapped. Two children again means the
    // canvas, palette and controls have all gone.
    ASSERT_TRUE(app.tapOn("volver"));
    EXPECT_EQ(root->childAt(root->numChildren() - 1)->name(), "menuX");
    EXPECT_EQ(root->numChildren(), 2);
  }
}

// Each picture: enough named pieces, the outline last, every piece within
// reach of a finger, and the width rule that drives the magnifier.
TEST_F(Screen, EveryPictureIsAColouringPage) {
  for (const char* a : kAnimals) {
    SCOPED_TRACE(a);
    open(a);
    auto* pic = canvas()->dibujo();
    auto* outline = pic->childAt(pic->numChildren() - 1);
    EXPECT_EQ(outline->name(), "contorno");
    double w = pic->boundsIn(canvas()).width();
    // Both bounds together put the width between about 216.7 and 650: the picture fits at scale 1
    // and is too wide at the magnifier's scale 3. A width of 400, for example, becomes 1200.
    EXPECT_LT(w, 650);
    EXPECT_GT(3 * w, 650);
    int pieces = 0;
    std::set<std::string> names;
    bool shared = false;
    for (int i = 0; i < pic->numChildren() - 1; ++i) {
      auto* p = pic->childAt(i);
      // Children that are not containers are plain drawing and do not count as pieces.
      if (!p->asContainer()) continue;
      ++pieces;
      // The insertion fails for a name already seen, so `shared` turns true once two pieces carry
      // the same name.
      shared |= !names.insert(p->name()).second;
      EXPECT_FALSE(p->hasDefaultName());
      stage::Point pt;
      EXPECT_TRUE(pointOn(app.rt(), p, pt)) << p->name() << " cannot be tapped";
    }
    EXPECT_GE(pieces, 12);
    EXPECT_TRUE(shared);
    // Some names repeat, so this equality holds only if `piezas` has an entry per piece, not per
    // name.
    EXPECT_EQ(int(canvas()->piezas().size()), pieces);
    app.tapOn("volver");
  }
}

TEST_F(Screen, ReopeningGivesAFreshWhitePictureAndPalette) {
  open("caballo");
  app.tap(806, 43);  // swatch 1
  auto* pic = canvas()->dibujo();
  int painted = 0;
  // Stops after three painted pieces. Child 1 has to be among them, because its colour is checked
  // below.
  for (int i = 0; i < pic->numChildren() - 1 && painted < 3; ++i)
    if (pic->childAt(i)->asContainer() && tapPiece(pic->childAt(i))) ++painted;
  ASSERT_EQ(painted, 3);
  EXPECT_FALSE(pic->childAt(1)->colorTransform().identity());
  app.tapOn("lupa");
  // The zoom takes half a second, so 600 ms is past its end.
  app.waitMs(600);
  ASSERT_DOUBLE_EQ(pic->scaleX(), 3);

  app.tapOn("volver");
  open("caballo");
  auto* fresh = canvas()->dibujo();
  // The old picture left the screen with `volver`; from here on `pic` serves as an address to
  // compare with, nothing more.
  EXPECT_NE(fresh, pic);
  for (int i = 0; i < fresh->numChildren(); ++i)
    EXPECT_TRUE(fresh->childAt(i)->colorTransform().identity());
  EXPECT_EQ(fresh->scaleX(), 1);
  EXPECT_EQ(fresh->x(), 110);
  EXPECT_EQ(palette()->datos().tomarColor, 0xFFFFFFu);
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(palette()->swatch(i)->childAt(1)->visible());
  EXPECT_EQ(lupa()->currentFrame(), 1);
}

TEST_F(Screen, TheMagnifierRestsForTheHalfSecondOfEachChange) {
  open("cerdo");
  auto* pic = canvas()->dibujo();
  ASSERT_TRUE(app.tapOn("lupa"));
  app.tick();
  // A true result says that the tap reached the button, not that the button acted on it. Had it
  // acted, the picture would not stand at scale 3 on frame 2 below.
  ASSERT_TRUE(app.tapOn("lupa"));  // at once again: ignored
  app.waitMs(600);
  EXPECT_DOUBLE_EQ(pic->scaleX(), 3);
  EXPECT_EQ(lupa()->currentFrame(), 2);

  ASSERT_TRUE(app.tapOn("lupa"));
  app.waitMs(200);
  ASSERT_TRUE(app.tapOn("lupa"));
  // 200 and 400 ms make 600 since the tap that started the way back, enough for that change to
  // end.
  app.waitMs(400);
  EXPECT_DOUBLE_EQ(pic->scaleX(), 1);
  EXPECT_EQ(lupa()->currentFrame(), 1);
  // A tap that had been stored instead of dropped would start another zoom now, and the scale
  // would be 3 after this wait.
  app.waitMs(600);
  EXPECT_DOUBLE_EQ(pic->scaleX(), 1) << "the tap during the change did nothing";
}

TEST_F(Screen, AZoomStillRunningWhenGoingBackIsForgotten) {
  open("gallo");
  ASSERT_TRUE(app.tapOn("lupa"));
  // Leaves the zoom unfinished, with about 300 ms still to run.
  app.waitMs(200);
  ASSERT_TRUE(app.tapOn("volver"));
  open("perro");
  app.waitMs(600);  // the dropped canvas would have finished by now
  EXPECT_EQ(lupa()->currentFrame(), 1);
  auto* pic = canvas()->dibujo();
  EXPECT_EQ(pic->scaleX(), 1);
  // The abandoned zoom must not leave the magnifier resting either: the first tap on the new
  // picture has to work.
  ASSERT_TRUE(app.tapOn("lupa"));
  app.waitMs(600);
  EXPECT_DOUBLE_EQ(pic->scaleX(), 3);
  EXPECT_EQ(lupa()->currentFrame(), 2);
}

TEST_F(Screen, UndoAndEraseButtonsWorkTheCanvas) {
  open("leon");
  app.tap(755, 94);  // swatch 4
  auto* pic = canvas()->dibujo();
  stage::DisplayObject* first = nullptr;
  // Finds the lowest piece in the stack, passing over plain drawing; the outline at the end is
  // left out.
  for (int i = 0; i < pic->numChildren() - 1 && !first; ++i)
    if (pic->childAt(i)->asContainer()) first = pic->childAt(i);
  ASSERT_TRUE(tapPiece(first));
  EXPECT_EQ(first->colorTransform(), stage::ColorTransform::flat(0xB0C707));
  ASSERT_TRUE(app.tapOn("borrar"));
  EXPECT_EQ(first->colorTransform(), stage::ColorTransform::flat(0xFFFFFF));
  // Erasing is a step of its own in the undo history, so the first undo brings the colour back and
  // the second takes the painting away.
  ASSERT_TRUE(app.tapOn("deshacer"));
  EXPECT_EQ(first->colorTransform(), stage::ColorTransform::flat(0xB0C707));
  ASSERT_TRUE(app.tapOn("deshacer"));
  EXPECT_EQ(first->colorTransform(), stage::ColorTransform::flat(0xFFFFFF));
}

TEST_F(Screen, AFreshActivityIgnoresAReleaseWithoutAPressOnThePicture) {
  open("cerdo");
  app.tap(755, 43);
  auto* pic = canvas()->dibujo();
  // A real press and release on a piece sets the state that must not survive into the next
  // activity.
  ASSERT_TRUE(tapPiece(pic->childAt(1)));  // armed from now on
  app.close();
  // Closing ends the old stage tree, so the root from SetUp has to be replaced before it is used
  // again.
  root = app.open("pintor");
  ASSERT_NE(root, nullptr);
  open("cerdo");
  app.tap(755, 43);
  stage::Point pt;
  auto* piece = canvas()->dibujo()->childAt(1);
  ASSERT_TRUE(pointOn(app.rt(), piece, pt));
  // The press misses the picture and the release lands on a piece. With a colour chosen, a flag
  // kept from the closed activity would let this release paint.
  app.press(850, 20);  // above the palette, on the background
  app.release(pt.x, pt.y);
  EXPECT_TRUE(piece->colorTransform().identity());
}

TEST_F(Screen, ClosingTheActivityEndsEverything) {
  open("oveja");
  app.tapOn("lupa");
  app.tick(3);
  // A weak pointer does not keep the canvas alive, so it expires once the last owner lets go.
  std::weak_ptr<stage::DisplayObject> weak = canvas()->self();
  app.close();
  // The zoom was still running at the close. Waiting past its end shows that neither it nor a late
  // callback holds on to the canvas.
  app.waitMs(1000);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace pintor
