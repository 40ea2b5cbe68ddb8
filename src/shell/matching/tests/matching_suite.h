#pragma once
// The matching program's tests, written once: each game's room states the
// game as a player sees it (a GameCase) and instantiates the suite with it:
//   INSTANTIATE_TEST_SUITE_P(Hijitos, MatchingGame, ::testing::Values(kGame), gameName);
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/matching/matching.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;
using stage::Point;
using stage::Rect;

struct Row {
  const char* piece;
  const char* target;
  Point home, snap;
};

// Each game as a player sees it, written out apart from the rooms' tables.
struct GameCase {
  const char* id;
  std::vector<Row> rows;
  bool marker;  // the drop tests the hit marker `coso`, not the piece
  double snapSeconds, returnSeconds;
  bool sounds;  // Clac on each placement, Bien with the sixth
  const char* replay;
  bool fades;                      // the replay control fades in (else: shows frame 2)
  std::vector<const char*> reset;  // pieces a replay puts back on frame 1
  bool overlayRemoved;
};

inline std::string gameName(const ::testing::TestParamInfo<GameCase>& info) {
  return info.param.id;
}

void PrintTo(const GameCase& g, std::ostream* os) {
  *os << g.id;
}

class MatchingGame : public ::testing::TestWithParam<GameCase> {
 protected:
  headless::TestApp app;
  Clip* root = nullptr;

  void SetUp() override {
    root = app.open(GetParam().id);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(app.tapOn("instrucciones"));
    app.tick();
  }

  const GameCase& game() const { return GetParam(); }
  Clip* piece(int i) {
    auto* box = root->childAs<Container>("contenedor");
    return box ? box->childAs<Clip>(game().rows[i].piece) : nullptr;
  }
  DisplayObject* target(int i) { return root->childByName(game().rows[i].target); }
  const matching::State& st() { return *matching::state(*root); }
  DisplayObject* replay() { return root->childByName(game().replay); }
  const DisplayObject* probe(int i) {
    auto* p = piece(i);
    return game().marker ? p->childByName("coso") : p;
  }

  // Grabs piece i at a point of its own and moves it by (dx, dy) before letting go.
  void dragBy(int i, double dx, double dy) {
    Point grab = grabPoint(i);
    app.drag(grab.x, grab.y, grab.x + dx, grab.y + dy, 4);
  }
  Point grabPoint(int i) { return piece(i)->stageBounds().centre(); }
  // Drops piece i with its tested box centred on its target.
  void place(int i) {
    Point from = probe(i)->stageBounds().centre(), to = target(i)->stageBounds().centre();
    dragBy(i, to.x - from.x, to.y - from.y);
  }
  void settle() { app.waitMs(800); }
  bool at(int i, Point p) {
    return std::abs(piece(i)->x() - p.x) < 0.01 && std::abs(piece(i)->y() - p.y) < 0.01;
  }
  int live(const std::string& sound) {
    int n = 0;
    for (const auto& c : app.rt().channels()) n += c->sound() == sound && c->playing();
    return n;
  }
  bool offeredLook() {
    if (game().fades) return replay()->alpha() > 0.99;
    return replay()->asClip()->currentFrame() == 2;
  }
  bool withdrawnLook() {
    if (game().fades) return replay()->alpha() < 0.01;
    return replay()->asClip()->currentFrame() == 1;
  }
  bool resets(int i) const {
    for (auto* r : game().reset)
      if (game().rows[i].piece == std::string(r)) return true;
    return false;
  }
  void completeAll() {
    for (int i = 0; i < 6; ++i) {
      place(i);
      settle();
    }
  }
};

TEST_P(MatchingGame, TableAndLayoutAgree) {
  auto lib = app.rt().loadPackageNow(game().id);
  ASSERT_NE(lib, nullptr);
  const matching::Game* registered = matching::find(game().id);
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(matching::check(*registered, *lib), std::vector<std::string>{});
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(piece(i), nullptr) << game().rows[i].piece;
    ASSERT_NE(target(i), nullptr) << game().rows[i].target;
    EXPECT_TRUE(at(i, game().rows[i].home)) << game().rows[i].piece << " starts at home";
    EXPECT_FALSE(probe(i)->hitTestObject(*target(i))) << "no piece starts on its target";
  }
  ASSERT_NE(replay(), nullptr);
}

TEST_P(MatchingGame, EveryPairSnapsLocksAndCounts) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(game().rows[i].piece);
    EXPECT_FALSE(st().offered);
    place(i);
    EXPECT_EQ(st().denuevo, i + 2);
    if (game().sounds) EXPECT_EQ(live("Clac"), 1) << "a click on the snap";
    // Just short of its time it is still on its way; a tick after, there.
    app.waitMs(game().snapSeconds * 1000 - 40);
    EXPECT_FALSE(at(i, game().rows[i].snap)) << "still on its way";
    app.waitMs(80);
    EXPECT_TRUE(at(i, game().rows[i].snap));
    if (game().marker) {
      EXPECT_EQ(piece(i)->currentFrame(), 2);
      EXPECT_FALSE(piece(i)->playing());
    } else {
      EXPECT_TRUE(piece(i)->playing() || piece(i)->currentFrame() > 1) << "the baby plays";
    }
    // Locked: a press and drag leaves it where it rests.
    dragBy(i, -150, -60);
    settle();
    EXPECT_TRUE(at(i, game().rows[i].snap)) << "a placed piece does not move";
    EXPECT_EQ(st().denuevo, i + 2);
    if (i < 5) EXPECT_TRUE(withdrawnLook()) << "no replay before the sixth";
    app.waitMs(1200);  // sounds played out
  }
  EXPECT_EQ(st().denuevo, matching::kComplete);
  EXPECT_TRUE(st().offered);
  EXPECT_TRUE(offeredLook());
}

TEST_P(MatchingGame, SixthPlacementSoundsAndOffer) {
  for (int i = 0; i < 5; ++i) {
    place(i);
    settle();
  }
  app.waitMs(1500);
  EXPECT_FALSE(st().offered);
  Point c = replay()->stageBounds().centre();
  app.tap(c.x, c.y);
  EXPECT_EQ(st().denuevo, 6) << "a tap on the control before the end does nothing";
  place(5);
  EXPECT_TRUE(st().offered);
  if (game().sounds) {
    EXPECT_EQ(live("Clac"), 1);
    EXPECT_EQ(live("Bien"), 1) << "Clac and Bien together";
  } else {
    EXPECT_TRUE(app.rt().channels().empty());
  }
  if (game().fades) {
    app.waitMs(500);
    EXPECT_GT(replay()->alpha(), 0.2);
    EXPECT_LT(replay()->alpha(), 0.99) << "fading in over a second";
    app.waitMs(600);
  }
  EXPECT_TRUE(offeredLook());
}

TEST_P(MatchingGame, WrongDropGoesHomeAndStaysDraggable) {
  // Piece 0 dropped right onto the target of piece 1.
  Point from = probe(0)->stageBounds().centre(), to = target(1)->stageBounds().centre();
  dragBy(0, to.x - from.x, to.y - from.y);
  EXPECT_EQ(st().denuevo, 1);
  EXPECT_FALSE(st().placed[0]);
  app.waitMs(game().returnSeconds * 1000 - 40);
  EXPECT_FALSE(at(0, game().rows[0].home)) << "gliding home";
  app.waitMs(80);
  EXPECT_TRUE(at(0, game().rows[0].home));
  EXPECT_TRUE(app.rt().channels().empty()) << "no sound for a wrong drop";
  place(0);
  EXPECT_EQ(st().denuevo, 2) << "still draggable, and now placed";
}

TEST_P(MatchingGame, TapWithoutMovingChangesNothing) {
  Point g = grabPoint(2);
  app.tap(g.x, g.y);
  settle();
  EXPECT_TRUE(at(2, game().rows[2].home));
  EXPECT_EQ(st().denuevo, 1);
  EXPECT_EQ(root->childAs<Container>("contenedor")->childIndex(piece(2)), 5) << "brought to front";
  place(2);
  EXPECT_EQ(st().denuevo, 2);
}

TEST_P(MatchingGame, DraggedPieceComesToTheFront) {
  auto* box = root->childAs<Container>("contenedor");
  for (int i : {3, 0, 5}) {
    Point g = grabPoint(i);
    app.press(g.x, g.y);
    EXPECT_EQ(box->childIndex(piece(i)), box->numChildren() - 1);
    app.move(g.x - 30, g.y + 20);
    app.release(g.x - 30, g.y + 20);
    settle();
  }
}

TEST_P(MatchingGame, ReleasedOffThePieceStillDrops) {
  // The finger ends over the back control: the piece must not stay stuck to it.
  Point g = grabPoint(1);
  auto* back = root->childByName("volver");
  Point b = back->stageBounds().centre();
  app.press(g.x, g.y);
  for (int k = 1; k <= 6; ++k) {
    app.move(g.x + (b.x - g.x) * k / 6 + 200, g.y + (b.y - g.y) * k / 6);
    app.tick();
  }
  app.release(b.x, b.y);
  EXPECT_EQ(app.rt().dragged(), nullptr);
  settle();
  EXPECT_TRUE(at(1, game().rows[1].home));
}

// The test is on boxes: just touching counts, one unit away does not.
TEST_P(MatchingGame, BoxesThatOnlyTouchCount) {
  for (int gap : {1, 0}) {
    SCOPED_TRACE(gap);
    Rect p = probe(4)->stageBounds(), t = target(4)->stageBounds();
    // Left of the target, level with its middle.
    double dx = t.x0 - p.x1 - gap, dy = t.centre().y - p.centre().y;
    dragBy(4, dx, dy);
    if (gap) {
      EXPECT_EQ(st().denuevo, 1);
      if (game().marker)
        EXPECT_TRUE(piece(4)->hitTestObject(*target(4)))
            << "the body covers the outline, the marker does not";
      settle();
      EXPECT_TRUE(at(4, game().rows[4].home));
    } else {
      EXPECT_EQ(st().denuevo, 2);
    }
  }
}

TEST_P(MatchingGame, ReplayRestoresEveryPiece) {
  completeAll();
  app.waitMs(1500);
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) frames.push_back(piece(i)->currentFrame());
  if (game().reset.size() < 6) {
    bool stays = false;
    for (int i = 0; i < 6; ++i) stays |= frames[i] > 1 && !resets(i);
    EXPECT_TRUE(stays) << "a baby whose animation ends away from frame 1";
  }
  ASSERT_TRUE(app.tapOn(game().replay));
  EXPECT_FALSE(st().offered);
  EXPECT_EQ(st().denuevo, 1);
  EXPECT_TRUE(withdrawnLook()) << "withdrawn at once";
  for (int i = 0; i < 6; ++i) {
    if (resets(i)) {
      EXPECT_EQ(piece(i)->currentFrame(), 1) << game().rows[i].piece;
      EXPECT_FALSE(piece(i)->playing());
    } else {
      EXPECT_EQ(piece(i)->currentFrame(), frames[i])
          << game().rows[i].piece << " keeps its last state";
    }
  }
  // Live again at once, while still on the way home: caught, it stays under the finger.
  app.waitMs(200);
  Point g = grabPoint(0);
  app.press(g.x, g.y);
  app.move(g.x + 10, g.y + 10);
  app.tick(30);
  Point now = grabPoint(0);
  EXPECT_NEAR(now.x, g.x + 10, 0.5);
  EXPECT_NEAR(now.y, g.y + 10, 0.5);
  app.release(g.x + 10, g.y + 10);
  app.waitMs(800);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(at(i, game().rows[i].home)) << game().rows[i].piece;
  // A second tap on the control does nothing until the next completion.
  Point c = replay()->stageBounds().centre();
  app.tap(c.x, c.y);
  EXPECT_EQ(st().denuevo, 1);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(at(i, game().rows[i].home));
  // And the whole game plays again.
  completeAll();
  EXPECT_TRUE(st().offered);
  EXPECT_EQ(st().denuevo, matching::kComplete);
  app.waitMs(1200);
  EXPECT_TRUE(offeredLook());
}

TEST_P(MatchingGame, InstructionsOverlayHidesForGood) {
  headless::TestApp fresh;
  Clip* r = fresh.open(game().id);
  ASSERT_NE(r, nullptr);
  auto* overlay = r->childByName("instrucciones");
  ASSERT_NE(overlay, nullptr);
  auto keep = overlay->self();
  ASSERT_TRUE(fresh.tapOn("instrucciones"));
  fresh.tick();
  EXPECT_DOUBLE_EQ(keep->x(), 5000);
  EXPECT_EQ(r->childByName("instrucciones") == nullptr, game().overlayRemoved);
}

TEST_P(MatchingGame, BackRaisesDone) {
  int done = 0;
  root->on(stage::ev::complete, [&](stage::Event&) { ++done; });
  ASSERT_TRUE(app.tapOn("volver"));
  EXPECT_EQ(done, 1);
}

}  // namespace
