/*
 * Plays the four jigsaw puzzles by dragging and tapping, then checks positions, frames, sounds and
 * the replay control. Expected positions stand in a table of their own, so a change to the
 * program's table has to be made here too. The fixture opens a puzzle, drops pieces by number and
 * counts the sounds still playing. Timing matters throughout: a snap takes 0.1 s, the glide home
 * 0.5 s, the replay glide 0.7 s and the fade of the replay control 1 s, and the waits are chosen
 * to end after or within these.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/tests/room_checks.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;

struct Pos {
  double x, y;
};
// Piece p of puzzle n stands at kTable[n - 1][p - 1]. The number of rows also sets how many pieces
// the tests expect.
struct Row {
  Pos snap, back, replay;
};

// Snap, return and replay position of every piece, puzzle by puzzle.
const std::vector<Row> kTable[4] = {
    {{{510, 219}, {316, 352}, {316, 352}},
     {{640, 200}, {120, 399}, {120, 399}},
     {{529, 349}, {296, 142}, {296, 152}},
     {{659, 330}, {100, 191}, {100, 191}}},
    {{{510, 219}, {319, 355}, {319, 355}},
     {{639, 199.5}, {114, 391}, {114, 391}},
     {{529.5, 349}, {307, 152}, {307, 152}},
     {{658, 329.5}, {106, 194}, {103, 194}}},
    {{{502, 199}, {374, 383}, {374, 383}},
     {{582, 199}, {241, 383}, {241, 383}},
     {{682, 199}, {84, 161}, {84, 161}},
     {{521.5, 329}, {354, 180}, {354, 180}},
     {{621, 329}, {89, 364}, {89, 364}},
     {{701.5, 329}, {218, 180}, {218, 180}}},
    {{{502, 199}, {372, 377}, {372, 377}},
     {{582, 199}, {239, 377}, {239, 377}},
     {{682, 199}, {82, 163}, {82, 163}},
     {{521.5, 331}, {353, 182}, {353, 182}},
     {{621, 329}, {87, 358}, {87, 358}},
     {{701.5, 329}, {217, 182}, {217, 182}}},
};

class Jigsaw : public ::testing::Test {
 protected:
  headless::TestApp app;
  Clip* root = nullptr;
  int number = 0;

  void open(int n) {
    app.close();
    number = n;
    root = app.open("rompecabezas" + std::to_string(n));
    ASSERT_NE(root, nullptr);
  }

  // Null for a number past the last piece, which one test uses to check the count.
  Clip* piece(int p) {
    return root->childAs<Container>("contenedor")->childAs<Clip>("f" + std::to_string(p));
  }
  DisplayObject* zone(int p) { return root->childByName("choco" + std::to_string(p)); }
  DisplayObject* replay() { return root->childByName("btndenuevo"); }

  // Grabs piece p by its hit marker and lets it go over the middle of zone z.
  void dropOn(int p, int z) {
    // The drop is judged by the marker, so the drag starts at its centre; the piece moves along
    // with the pointer and the marker ends in the middle of the zone.
    auto from = piece(p)->childByName("choco")->stageBounds().centre();
    auto to = zone(z)->stageBounds().centre();
    app.drag(from.x, from.y, to.x, to.y, 4);
  }
  // A press and release on the spot is a drop too: on a loose piece away from its zone it counts
  // as wrong and sends the piece to its return position.
  void tapPiece(int p) {
    auto at = piece(p)->childByName("choco")->stageBounds().centre();
    app.tap(at.x, at.y);
  }

  // Channels that have finished are not counted, so the result depends on how much time has passed
  // since the sound began.
  int playing(const std::string& sound) {
    int n = 0;
    for (const auto& c : app.rt().channels())
      if (c->sound() == sound && c->playing()) ++n;
    return n;
  }

  void expectAt(int p, Pos at) {
    EXPECT_NEAR(piece(p)->x(), at.x, 0.01) << "f" << p;
    EXPECT_NEAR(piece(p)->y(), at.y, 0.01) << "f" << p;
  }
};

TEST_F(Jigsaw, EveryPieceToItsZoneAndReplayBackToTheTable) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("rompecabezas" + std::to_string(n));
    open(n);
    const auto& table = kTable[n - 1];
    const int count = int(table.size());
    // Together with the loop below this fixes the number of pieces exactly.
    ASSERT_EQ(piece(count + 1), nullptr);
    for (int p = 1; p <= count; ++p) {
      expectAt(p, table[p - 1].back);  // the loose pieces wait at their return positions
      EXPECT_EQ(piece(p)->currentFrame(), 1);
    }
    for (int p = 1; p <= count; ++p) {
      dropOn(p, p);
      app.waitMs(200);
      expectAt(p, table[p - 1].snap);
      EXPECT_EQ(piece(p)->currentFrame(), 2);
      EXPECT_FALSE(piece(p)->playing());
    }
    // The replay control began its fade when the last piece was dropped, and needs a full second
    // to reach alpha 1.
    app.waitMs(1100);
    EXPECT_EQ(replay()->alpha(), 1);
    ASSERT_TRUE(app.tapOn("btndenuevo"));
    // Hiding takes no time, unlike showing, so there is no wait before this check.
    EXPECT_EQ(replay()->alpha(), 0);
    app.waitMs(800);
    for (int p = 1; p <= count; ++p) {
      expectAt(p, table[p - 1].replay);
      EXPECT_EQ(piece(p)->currentFrame(), 1);
    }
    // back in play: the pieces click in again and the game completes again
    for (int p = 1; p <= count; ++p) dropOn(p, p);
    app.waitMs(1200);
    for (int p = 1; p <= count; ++p) expectAt(p, table[p - 1].snap);
    EXPECT_EQ(replay()->alpha(), 1);
  }
}

// Waiting at their return positions the pieces lie whole in the tray, apart
// from each other and off the board; placed, they lie on the board.
TEST_F(Jigsaw, LoosePiecesLieInTheTrayAndPlacedOnesOnTheBoard) {
  using shell::testing::inside;
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("rompecabezas" + std::to_string(n));
    open(n);
    const int count = int(kTable[n - 1].size());
    const auto tray = root->childByName("bandeja")->stageBounds();
    const auto board = root->childByName("tablero")->stageBounds();
    for (int p = 1; p <= count; ++p) {
      const auto b = piece(p)->stageBounds();
      EXPECT_TRUE(inside(b, tray)) << "f" << p;
      EXPECT_FALSE(b.overlaps(board)) << "f" << p;
      // Starting at p + 1 compares each pair once and no piece with itself.
      for (int q = p + 1; q <= count; ++q)
        EXPECT_FALSE(b.overlaps(piece(q)->stageBounds())) << "f" << p << " f" << q;
    }
    for (int p = 1; p <= count; ++p) dropOn(p, p);
    // The bounds are right only after the last snap has ended.
    app.waitMs(200);
    for (int p = 1; p <= count; ++p)
      EXPECT_TRUE(inside(piece(p)->stageBounds(), board)) << "placed f" << p;
  }
}

TEST_F(Jigsaw, WrongDropsGlideHomeWithMal) {
  open(3);
  struct Case {
    const char* what;
    int piece, zone;  // zone 0: a tap without moving
  };
  for (Case c : {Case{"another piece's zone", 1, 2}, Case{"a tap without moving", 4, 0},
                 Case{"its neighbour's zone", 6, 5}}) {
    SCOPED_TRACE(c.what);
    // Otherwise the sound of the case before would be counted as this one's.
    app.waitMs(1100);  // earlier sounds played out
    ASSERT_EQ(playing("Mal"), 0);
    if (c.zone)
      dropOn(c.piece, c.zone);
    else
      tapPiece(c.piece);
    EXPECT_EQ(playing("Mal"), 1);
    EXPECT_EQ(playing("Clac"), 0);
    app.waitMs(600);
    // The test opened puzzle 3, hence table index 2.
    expectAt(c.piece, kTable[2][c.piece - 1].back);
    EXPECT_EQ(piece(c.piece)->currentFrame(), 1);
  }
  // The wrong drops must not have locked the piece or spoilt its handlers.
  dropOn(1, 1);  // still loose: it clicks in later
  app.waitMs(200);
  expectAt(1, kTable[2][0].snap);
}

TEST_F(Jigsaw, ReplayPositionsThatDifferFromTheReturnPositions) {
  struct Case {
    int puzzle, piece;
  };
  // These are the two rows of the table in which the replay and return positions differ.
  for (Case c : {Case{1, 3}, Case{2, 4}}) {
    SCOPED_TRACE("rompecabezas" + std::to_string(c.puzzle));
    open(c.puzzle);
    const auto& table = kTable[c.puzzle - 1];
    for (int p = 1; p <= int(table.size()); ++p) dropOn(p, p);
    app.waitMs(1100);
    app.tapOn("btndenuevo");
    app.waitMs(800);
    expectAt(c.piece, table[c.piece - 1].replay);
    // A wrong drop after the replay goes to the return position, not back to where the replay put
    // the piece: in puzzle 1, piece 3 moves from y 152 to 142; in puzzle 2, piece 4 moves from x
    // 103 to 106.
    tapPiece(c.piece);
    app.waitMs(600);
    expectAt(c.piece, table[c.piece - 1].back);
  }
}

TEST_F(Jigsaw, ClacAtTheDropOrAtTheEndOfTheSnap) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("rompecabezas" + std::to_string(n));
    open(n);
    dropOn(2, 2);
    // Puzzle 1 is the one whose click waits for the end of the snap, so nothing sounds yet; in the
    // others the drop itself clicks.
    EXPECT_EQ(playing("Clac"), n == 1 ? 0 : 1);
    app.tick(2);  // 0.067 s: the snap still runs
    EXPECT_EQ(playing("Clac"), n == 1 ? 0 : 1);
    app.tick(2);  // 0.133 s: it has ended; the short click of a drop has played out
    EXPECT_EQ(playing("Clac"), n == 1 ? 1 : 0);
    EXPECT_EQ(playing("Mal"), 0);
  }
}

TEST_F(Jigsaw, LastPieceOffersTheReplayAndBien) {
  open(1);
  auto* btn = replay();
  // One piece short of complete, so neither the sound nor the control may appear.
  for (int p = 1; p <= 3; ++p) dropOn(p, p);
  app.waitMs(1500);
  EXPECT_EQ(btn->alpha(), 0);
  EXPECT_EQ(playing("Bien"), 0);
  // not yet complete: the replay control takes no tap
  auto c = btn->stageBounds().centre();
  app.tap(c.x, c.y);
  app.waitMs(800);
  // A replay would have put the pieces back on frame 1.
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(piece(p)->currentFrame(), 2);

  dropOn(4, 4);
  EXPECT_EQ(playing("Bien"), 1);
  // One tick is about 0.033 s of the one-second fade, so alpha has left 0 but is far from 1.
  app.tick(1);
  EXPECT_GT(btn->alpha(), 0);
  EXPECT_LT(btn->alpha(), 1);
  app.waitMs(1000);
  EXPECT_EQ(btn->alpha(), 1);

  // placed pieces are locked: a press does not drag them
  auto at = piece(2)->childByName("choco")->stageBounds().centre();
  app.drag(at.x, at.y, 100, 100, 3);
  EXPECT_EQ(app.rt().dragged(), nullptr);
  // A loose piece would have followed the pointer away from its place; this one has not moved from
  // its snap position.
  expectAt(2, kTable[0][1].snap);

  app.tap(c.x, c.y);
  app.waitMs(800);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(piece(p)->currentFrame(), 1);
  // and after the replay the control is inert again
  app.tap(c.x, c.y);
  app.waitMs(800);
  expectAt(3, kTable[0][2].replay);
}

TEST_F(Jigsaw, DraggedPieceComesToTheFrontAndFollows) {
  open(4);
  auto* cont = root->childAs<Container>("contenedor");
  auto from = piece(2)->childByName("choco")->stageBounds().centre();
  app.press(from.x, from.y);
  // The last child is drawn on top. This holds from the press on, before the pointer moves.
  EXPECT_EQ(cont->childIndex(piece(2)), cont->numChildren() - 1);
  app.move(from.x + 30, from.y - 20);
  app.tick();
  // The piece moves exactly as far as the pointer: from 239, 377 to 269, 357.
  EXPECT_NEAR(piece(2)->x(), kTable[3][1].back.x + 30, 0.01);
  EXPECT_NEAR(piece(2)->y(), kTable[3][1].back.y - 20, 0.01);
  app.release(from.x + 30, from.y - 20);
  // a piece pressed while gliding home follows the finger
  app.tick(3);
  app.press(piece(2)->childByName("choco")->stageBounds().centre().x,
            piece(2)->childByName("choco")->stageBounds().centre().y);
  // Read after the press. The pointer then rests for ten ticks, about 0.33 s, in which a glide
  // still running would change x.
  double x = piece(2)->x();
  app.tick(10);
  EXPECT_EQ(piece(2)->x(), x);
}

TEST_F(Jigsaw, PuzzleButtonsSwitchByReplacement) {
  for (int n = 1; n <= 4; ++n) {
    open(n);
    // The next puzzle, wrapping round: 1 gives 2, 4 gives 1.
    const int other = n % 4 + 1;
    shell::testing::expectButtonsSwitchByReplacement(
        app, *root, "rompecabezas", n, other, [&] { dropOn(1, 1); },
        [&](Clip& fresh) {
          auto* f1 = fresh.childAs<Container>("contenedor")->childAs<Clip>("f1");
          EXPECT_EQ(f1->currentFrame(), 1) << "nothing of the old progress carries over";
          EXPECT_NEAR(f1->x(), kTable[other - 1][0].back.x, 0.01);
        });
  }
}

TEST_F(Jigsaw, ShellStartsAtTheFirstPuzzle) {
  root = app.open("rompecabezas");
  ASSERT_NE(root, nullptr);
  app.tick(3);
  auto* first = app.find("rompecabezas1");
  ASSERT_NE(first, nullptr);
  // The root here is the shell, which has its own `volver`; the puzzle is found inside it by name.
  EXPECT_NE(root->childByName("volver"), nullptr);
  app.close();
  app.tick(2);
  EXPECT_TRUE(app.rt().channels().empty());
}

}  // namespace
