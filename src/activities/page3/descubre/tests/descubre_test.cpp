/*
 * Plays the four paint-by-number pictures in a headless app: choosing a number, painting its
 * pieces, zooming, dragging and the ending. The fixture opens a picture, then selects buttons and
 * taps pieces at their places on the stage. Results are read from the pieces' colour transforms
 * and from the scale, place and alpha of `dibujo`. Several tests use paintAll to bring a picture
 * to its end or to one piece short of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;

// Kept apart from the program's own table, so that a change there shows up as a failure here. The
// length of `colour` also serves as the number of buttons and groups.
struct Variant {
  int total;
  std::vector<uint32_t> colour;
};

const Variant kVariants[4] = {
    {91,
     {0x000099, 0x2768FE, 0xFFCC00, 0x000000, 0xFF6600, 0x006600, 0x4E8002, 0x009700, 0x325201,
      0x663300}},
    {62, {0xB3D9E3, 0xD9EDF2, 0x336699, 0xE1C5A8, 0x8F6030, 0x744E27, 0x000000}},
    {82,
     {0x003853, 0x004D71, 0xFFFF5E, 0x000000, 0x663366, 0xA0A050, 0x018355, 0xAA0000, 0xFF3300,
      0xFF6600, 0x234712, 0x366F1C, 0x656956, 0x434538}},
    {110,
     {0x68B5D9, 0x007526, 0x669933, 0x00511B, 0x00511B, 0x003C13, 0x3300CC, 0xCC3300, 0xAA2B00,
      0xFF6600, 0xFFCC00, 0xFF9900, 0x993300, 0x000000}},
};

class Discover : public ::testing::Test {
 protected:
  headless::TestApp app;
  Clip* root = nullptr;
  Clip* dibujo = nullptr;

  void open(int n) {
    // Closing first gives each picture a new start; `root` and `dibujo` from the previous one must
    // not be used afterwards.
    app.close();
    root = app.open("descubre" + std::to_string(n));
    ASSERT_NE(root, nullptr);
    dibujo = root->childAs<Clip>("dibujo");
    ASSERT_NE(dibujo, nullptr);
  }
  Container* group(int k) { return dibujo->childAs<Container>("mc" + std::to_string(k)); }
  Clip* button(int k) { return root->childAs<Clip>("n" + std::to_string(k)); }
  void select(int k) {
    auto c = button(k)->stageBounds().centre();
    app.tap(c.x, c.y);
  }
  // Taps a piece where its number stands, which lies inside the piece.
  void tapPiece(DisplayObject* piece) {
    // Child 1 of a piece is its number label.
    auto* label = piece->asContainer()->childAt(1);
    auto c = label->stageBounds().centre();
    app.tap(c.x, c.y);
  }
  static bool painted(DisplayObject* piece, uint32_t rgb) {
    return piece->colorTransform() == stage::ColorTransform::flat(rgb);
  }
  bool untouched(DisplayObject* piece) {
    // Compares the whole transform with the default one, which tells an unpainted piece from one
    // painted black, 0x000000.
    return piece->colorTransform() == stage::ColorTransform{};
  }
  void tapLupa() {
    auto c = root->childByName("lupa")->stageBounds().centre();
    app.tap(c.x, c.y);
  }
  // Paints every piece; the last one is left out when `allButLast`.
  DisplayObject* paintAll(int n, bool twice, bool allButLast = false) {
    DisplayObject* last = nullptr;
    const auto& v = kVariants[n - 1];
    for (int k = 1; k <= int(v.colour.size()); ++k) {
      select(k);
      for (const auto& piece : group(k)->children()) {
        last = piece.get();
        // `last` is set before the break, so the piece returned is the one left unpainted. The
        // break ends just the inner loop, but this is already the last group.
        if (allButLast && k == int(v.colour.size()) && piece == group(k)->children().back()) break;
        tapPiece(piece.get());
        if (twice) tapPiece(piece.get());
      }
    }
    return last;
  }
};

TEST_F(Discover, PiecesGroupsAndColours) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("descubre" + std::to_string(n));
    open(n);
    const auto& v = kVariants[n - 1];
    int pieces = 0;
    for (int k = 1; k <= int(v.colour.size()); ++k) {
      ASSERT_NE(group(k), nullptr) << k;
      ASSERT_NE(button(k), nullptr) << k;
      EXPECT_GE(group(k)->numChildren(), 1) << "every number has a piece: " << k;
      pieces += group(k)->numChildren();
    }
    // Nothing may exist one past the last number, or the table would be too short.
    EXPECT_EQ(group(int(v.colour.size()) + 1), nullptr);
    EXPECT_EQ(button(int(v.colour.size()) + 1), nullptr);
    EXPECT_EQ(pieces, v.total);
    // every piece answers at the place of its number, in its own colour
    paintAll(n, false);
    for (int k = 1; k <= int(v.colour.size()); ++k)
      for (const auto& piece : group(k)->children())
        EXPECT_TRUE(painted(piece.get(), v.colour[k - 1])) << "mc" << k << "/" << piece->name();
  }
}

// The palette's panel holds every number button and ends on the stage.
TEST_F(Discover, PalettePanelHoldsItsButtonsOnTheStage) {
  using shell::testing::inside;
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("descubre" + std::to_string(n));
    open(n);
    const auto panel = root->childByName("paleta")->stageBounds();
    EXPECT_TRUE(inside(panel, stage::Rect{0, 0, 960, 540}))
        << panel.x0 << "," << panel.y0 << "-" << panel.x1 << "," << panel.y1;
    for (int k = 1; k <= int(kVariants[n - 1].colour.size()); ++k)
      EXPECT_TRUE(inside(button(k)->stageBounds(), panel)) << "n" << k;
  }
}

TEST_F(Discover, SelectionDecidesWhatATapPaints) {
  open(3);
  // A piece of group 5, which must ignore taps until 5 itself is selected.
  DisplayObject* five = group(5)->childAt(0);
  tapPiece(five);
  EXPECT_TRUE(untouched(five)) << "no number selected yet";
  select(3);
  EXPECT_EQ(button(3)->currentFrame(), 2);
  tapPiece(five);
  EXPECT_TRUE(untouched(five)) << "a piece of another number";
  select(5);
  EXPECT_EQ(button(3)->currentFrame(), 1);
  EXPECT_EQ(button(5)->currentFrame(), 2);
  select(5);
  EXPECT_EQ(button(5)->currentFrame(), 2) << "tapped twice, still selected";
  tapPiece(five);
  EXPECT_TRUE(painted(five, 0x663366));
}

TEST_F(Discover, SharedColourStillNeedsEachNumber) {
  open(4);
  // Numbers 4 and 5 of this picture share 0x00511B, so matching by colour instead of by group
  // would let 4 paint these pieces.
  select(4);
  for (const auto& piece : group(5)->children()) tapPiece(piece.get());
  for (const auto& piece : group(5)->children()) EXPECT_TRUE(untouched(piece.get()));
  select(5);
  for (const auto& piece : group(5)->children()) tapPiece(piece.get());
  for (const auto& piece : group(5)->children()) EXPECT_TRUE(painted(piece.get(), 0x00511B));
}

TEST_F(Discover, OnlyDistinctPiecesReachTheTotal) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("descubre" + std::to_string(n));
    open(n);
    // If taps were counted rather than pieces, picture 1 would reach its 91 halfway through the
    // 180 taps made here on 90 pieces.
    DisplayObject* last = paintAll(n, true, true);
    // every piece but one, each tapped twice, and painted ones tapped again
    select(1);
    for (int i = 0; i < 5; ++i) tapPiece(group(1)->childAt(0));
    // The ending takes 2.5 s: 1 s of zoom, 0.5 s of delay and 1 s of fade. After 4 s a false
    // ending would have left alpha at 0.
    app.waitMs(4000);
    EXPECT_EQ(dibujo->alpha(), 1) << "not finished";
    select(int(kVariants[n - 1].colour.size()));
    tapPiece(last);
    app.waitMs(2600);
    EXPECT_EQ(dibujo->alpha(), 0) << "finished";
  }
}

TEST_F(Discover, EndZoomsOutAndFadesTwoAndAHalfSecondsAfterTheLastTap) {
  open(2);
  DisplayObject* last = paintAll(2, false, true);
  tapLupa();
  app.waitMs(1100);
  ASSERT_EQ(dibujo->scaleX(), 3);
  app.drag(589, 270, 700, 330, 4);  // dragged while zoomed
  EXPECT_NE(dibujo->x(), 589);
  // the last piece: found wherever the drag took it
  select(7);
  // The label's place is worked out at this moment, so the tap follows the picture's zoom and
  // drag.
  tapPiece(last);
  EXPECT_TRUE(painted(last, 0x000000));
  app.waitMs(1000);
  EXPECT_NEAR(dibujo->scaleX(), 1, 0.01);
  EXPECT_NEAR(dibujo->x(), 589, 0.01);
  EXPECT_NEAR(dibujo->y(), 270, 0.01);
  // The fade starts 1.5 s after the last tap, so the picture is still fully opaque here.
  EXPECT_EQ(dibujo->alpha(), 1);
  app.waitMs(1300);  // 2.3 s
  EXPECT_GT(dibujo->alpha(), 0);
  app.waitMs(250);  // 2.55 s
  EXPECT_EQ(dibujo->alpha(), 0);
  // the magnifier is done with
  tapLupa();
  app.waitMs(1100);
  EXPECT_EQ(dibujo->scaleX(), 1);
  // The ending drops the magnifier's tap handler without touching its frame, so it stays at 2 from
  // the zoom in.
  EXPECT_EQ(root->childAs<Clip>("lupa")->currentFrame(), 2);
}

TEST_F(Discover, MagnifierZoomsAndItsDragStopsAtEachEdge) {
  open(1);
  app.drag(589, 270, 700, 330, 4);
  EXPECT_EQ(dibujo->x(), 589) << "not draggable at normal size";
  tapLupa();
  EXPECT_EQ(root->childAs<Clip>("lupa")->currentFrame(), 2);
  app.waitMs(1100);
  EXPECT_EQ(dibujo->scaleX(), 3);
  EXPECT_EQ(dibujo->scaleY(), 3);
  EXPECT_EQ(dibujo->x(), 589);
  // Each edge from the normal place: drags that grab the picture in its window
  // and let go at the stage's edge, until the bound holds it.
  struct Case {
    // One drag isn't enough to reach an edge. To the left each moves 575: 589 becomes 14, the
    // second is held at -122, and the third shows that the bound still holds. The right edge is
    // -122 + 1420 = 1298, the bottom one -238 + 1014 = 776.
    const char* edge;
    double grabX, grabY, toX, toY;
    double x, y;  // where the registration point stops
  };
  for (Case c :
       {Case{"left", 580, 270, 5, 270, -122, 270}, Case{"right", 600, 270, 955, 270, 1298, 270},
        Case{"top", 589, 270, 589, 5, 589, -238}, Case{"bottom", 589, 270, 589, 535, 589, 776}}) {
    SCOPED_TRACE(c.edge);
    for (int i = 0; i < 3; ++i) {
      app.drag(c.grabX, c.grabY, c.toX, c.toY, 6);
      EXPECT_EQ(app.rt().dragged(), nullptr) << "a release on the frame ends the drag too";
    }
    EXPECT_NEAR(dibujo->x(), c.x, 0.01);
    EXPECT_NEAR(dibujo->y(), c.y, 0.01);
    // Zooming out brings the picture back to 589, 270, so each edge is tried from the same place.
    tapLupa();  // out, back to the normal place, and in again
    app.waitMs(1100);
    tapLupa();
    app.waitMs(1100);
  }
  tapLupa();
  EXPECT_EQ(root->childAs<Clip>("lupa")->currentFrame(), 1);
  app.waitMs(1100);
  EXPECT_EQ(dibujo->scaleX(), 1);
  EXPECT_NEAR(dibujo->x(), 589, 0.01);
  EXPECT_NEAR(dibujo->y(), 270, 0.01);
  app.drag(589, 270, 700, 330, 4);
  EXPECT_NEAR(dibujo->x(), 589, 0.01) << "zoomed out: no drag";
}

TEST_F(Discover, PickerOpensAndBackCloses) {
  root = app.open("descubre");
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(app.tapOn("instrucciones"));
  ASSERT_TRUE(app.tapOn("btn3"));
  app.tick(3);
  auto* sub = app.findAs<Clip>("descubre3");
  ASSERT_NE(sub, nullptr);
  // The control is looked up in the opened picture, so the tap aims at that picture's own
  // `volver`.
  auto c = sub->childByName("volver")->stageBounds().centre();
  app.tap(c.x, c.y);
  app.tick(2);
  EXPECT_EQ(app.find("descubre3"), nullptr);
  EXPECT_NE(app.find("todo"), nullptr);
}

}  // namespace
