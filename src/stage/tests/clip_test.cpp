/*
 * These tests drive clip timelines from outside. Symbols are built by hand and added to the
 * library, a clip is created from one and put on the stage, and then ticks or goto calls move its
 * playhead. The results are read back as frame numbers, children, eased properties, script logs
 * and the runtime's revision. A symbol has to be in the library, or in its fallback, before a clip
 * can be created from it.
 */
#include <gtest/gtest.h>

#include "stage/runtime.h"

using namespace stage;

namespace {

// A 10 by 10 rectangle that lives on frames from to to, both included. Tests add tracks to the
// returned placement before storing it in a symbol.
Placement shapeAt(const std::string& name, int from, int to) {
  Placement p;
  p.name = name;
  p.kind = Placement::Kind::shape;
  p.shape.box = Rect::xywh(0, 0, 10, 10);
  p.from = from;
  p.to = to;
  return p;
}

Placement clipAt(const std::string& name, const std::string& symbol, int from, int to) {
  Placement p;
  p.name = name;
  p.kind = Placement::Kind::symbol;
  p.symbol = symbol;
  p.from = from;
  p.to = to;
  return p;
}

Symbol sym(const std::string& name, int frames) {
  Symbol s;
  s.name = name;
  s.frames = frames;
  return s;
}

// Each test gets its own runtime and library, so symbols, scripts and trace lines do not carry
// over. onStage creates the clip first and attaches it second, so scripts of frame 1 have already
// run when the clip joins the stage.
struct Fixture : ::testing::Test {
  Runtime r;
  std::shared_ptr<Library> lib = std::make_shared<Library>("test");
  std::shared_ptr<Clip> onStage(const std::string& symbol) {
    auto c = lib->create(symbol);
    r.stage().addChild(c);
    return c;
  }
};

using Clips = Fixture;

}  // namespace

// A goto clamps to the ends, while playing on wraps: in a clip of 5 frames goto 9 shows 5 and goto
// -3 shows 1, but a tick from frame 5 leads to 1.
TEST_F(Clips, FrameNumbersClampAndWrap) {
  lib->addSymbol(sym("Five", 5));
  auto c = onStage("Five");
  struct Case {
    int go;
    int shown;
  } cases[] = {{0, 1}, {-3, 1}, {3, 3}, {5, 5}, {9, 5}};
  for (auto& k : cases) {
    c->gotoAndStop(k.go);
    EXPECT_EQ(c->currentFrame(), k.shown) << "goto " << k.go;
  }
  c->gotoAndPlay(4);
  r.tick();
  EXPECT_EQ(c->currentFrame(), 5);
  r.tick();
  EXPECT_EQ(c->currentFrame(), 1);  // wrapped past the last frame
  // With a single frame the wrap leads back to the same frame.
  lib->addSymbol(sym("One", 1));
  auto one = onStage("One");
  r.tick();
  EXPECT_EQ(one->currentFrame(), 1);
}

TEST_F(Clips, TimelineChildLivesInItsRangeAndIsFreshOnReentry) {
  auto s = sym("Host", 6);
  s.children.push_back(shapeAt("piece", 2, 4));
  s.children.push_back(shapeAt("always", 1, 6));
  lib->addSymbol(s);
  auto c = onStage("Host");
  EXPECT_EQ(c->childByName("piece"), nullptr);
  r.tick();  // frame 2
  DisplayObject* first = c->childByName("piece");
  ASSERT_NE(first, nullptr);
  // The weak pointer shows that the old child was really freed. Comparing addresses would not do,
  // since a new instance may be given the same one.
  std::weak_ptr<DisplayObject> firstWeak = first->weak_from_this();
  DisplayObject* always = c->childByName("always");
  // The piece was created after "always" but goes beneath it, because the order comes from the
  // symbol's children and not from the time of creation.
  EXPECT_EQ(c->childIndex(first), 0);  // placement order, bottom first
  r.tick();
  r.tick();  // frame 4: same instance
  EXPECT_EQ(c->childByName("piece"), first);
  r.tick();  // frame 5: gone
  EXPECT_EQ(c->childByName("piece"), nullptr);
  EXPECT_TRUE(firstWeak.expired());
  c->gotoAndStop(3);  // re-entered by code: a new instance
  ASSERT_NE(c->childByName("piece"), nullptr);
  EXPECT_EQ(c->childByName("always"), always);  // never left its range
  EXPECT_TRUE(firstWeak.expired());
}

// Both tracks rise by 10 per frame: 0 on frame 1, 10 on frame 2, 20 on frame 3. Setting x from
// code detaches that one property, so x stays at 500 while y goes on to 20.
TEST_F(Clips, CodeTakesPropertiesFromTheTimeline) {
  auto s = sym("Mover", 10);
  auto p = shapeAt("dot", 1, 10);
  p.tracks.push_back({Prop::x, {{1, 0}, {10, 90}}});
  p.tracks.push_back({Prop::y, {{1, 0}, {10, 90}}});
  s.children.push_back(p);
  lib->addSymbol(s);
  auto c = onStage("Mover");
  auto* dot = c->childByName("dot");
  r.tick();
  EXPECT_DOUBLE_EQ(dot->x(), 10);
  dot->setX(500);
  r.tick();
  EXPECT_DOUBLE_EQ(dot->x(), 500);  // code owns x now
  EXPECT_DOUBLE_EQ(dot->y(), 20);   // the timeline still drives y
}

// Frame 6 lies halfway between keys 1 and 11, so t = 5 / 10 = 0.5. Easing in gives 0.25, hence x =
// 25; easing out gives 0.75, hence alpha = 1 - 0.75. The ease is taken from the earlier key of the
// pair.
TEST_F(Clips, TrackEasesBetweenKeys) {
  auto s = sym("Eased", 11);
  auto p = shapeAt("dot", 1, 11);
  p.tracks.push_back({Prop::x, {{1, 0, Ease::in}, {11, 100}}});
  p.tracks.push_back({Prop::alpha, {{1, 1, Ease::out}, {11, 0}}});
  s.children.push_back(p);
  lib->addSymbol(s);
  auto c = onStage("Eased");
  c->gotoAndStop(6);
  auto* dot = c->childByName("dot");
  EXPECT_NEAR(dot->x(), 25, 1e-9);        // t=0.5 eased in
  EXPECT_NEAR(dot->alpha(), 0.25, 1e-9);  // 1 - 0.75
  c->gotoAndStop(11);
  EXPECT_NEAR(dot->x(), 100, 1e-9);
}

TEST_F(Clips, FrameScriptsRunOnGotoFromOutsideAndAfterScriptFromInside) {
  lib->addSymbol(sym("S", 5));
  std::vector<std::string> log;
  lib->addFrameScript("S", 1, [&](Clip&) { log.push_back("f1"); });
  lib->addFrameScript("S", 3, [&](Clip& c) {
    log.push_back("f3 begin");
    c.gotoAndStop(5);  // deferred until this script returns
    log.push_back("f3 end frame=" + std::to_string(c.currentFrame()));
  });
  lib->addFrameScript("S", 5, [&](Clip&) { log.push_back("f5"); });
  auto c = onStage("S");
  // Creating the clip already entered frame 1 and ran its script, before any tick.
  EXPECT_EQ(log, std::vector<std::string>{"f1"});
  c->gotoAndStop(3);  // from outside: runs before the call returns
  // During the script the frame still reads 3. The inner goto is carried out after the script
  // returns, yet before the outer gotoAndStop does, so f5 is already logged here.
  EXPECT_EQ(log, (std::vector<std::string>{"f1", "f3 begin", "f3 end frame=3", "f5"}));
  EXPECT_EQ(c->currentFrame(), 5);
  EXPECT_FALSE(c->playing());
  c->gotoAndStop(5);  // same frame: no script again
  EXPECT_EQ(log.size(), 4u);
}

// Ticks reach frames 2 and 3; the built-in stop on 3 makes the third tick do nothing. A script
// added to one clip belongs to that instance, so a second clip entering frame 2 leaves ownRuns at
// 1.
TEST_F(Clips, StopsAndPerInstanceScripts) {
  auto s = sym("Stops", 4);
  s.stops = {3};
  lib->addSymbol(s);
  auto c = onStage("Stops");
  int ownRuns = 0;
  c->addFrameScript(2, [&](Clip&) { ++ownRuns; });
  r.tick();
  r.tick();
  r.tick();
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_FALSE(c->playing());
  EXPECT_EQ(ownRuns, 1);
  auto other = onStage("Stops");  // the instance script is not the symbol's
  other->gotoAndStop(2);
  EXPECT_EQ(ownRuns, 1);
}

// Creation works from the inside out. The child already has its name and parent when its frame 1
// script runs; the parent's onCreate hook follows, then the parent's own frame 1 script.
TEST_F(Clips, NestedClipsBuildAndScriptBeforeTheirParent) {
  auto inner = sym("Inner", 3);
  lib->addSymbol(inner);
  auto outer = sym("Outer", 2);
  outer.children.push_back(clipAt("kid", "Inner", 1, 2));
  lib->addSymbol(outer);
  std::vector<std::string> log;
  lib->addFrameScript("Inner", 1, [&](Clip& c) {
    log.push_back("inner f1 parent=" + std::string(c.parent() ? c.parent()->kind() : "none") +
                  " name=" + c.name());
  });
  lib->onCreate("Outer", [&](Clip&) { log.push_back("outer created"); });
  lib->addFrameScript("Outer", 1, [&](Clip&) { log.push_back("outer f1"); });
  auto c = lib->create("Outer");
  EXPECT_EQ(log, (std::vector<std::string>{"inner f1 parent=Outer name=kid", "outer created",
                                           "outer f1"}));
  r.stage().addChild(c);
  r.tick();
  // Parent entered frame 2; the child advanced too (it existed before the tick).
  auto* kid = c->childAs<Clip>("kid");
  EXPECT_EQ(c->currentFrame(), 2);
  EXPECT_EQ(kid->currentFrame(), 2);
}

// A child built by a tick is not advanced by that same tick. When the outer clip enters frame 2
// the child shows frame 1, and it moves to 2 with the next tick.
TEST_F(Clips, ChildMadeThisTickStartsOnFrameOne) {
  lib->addSymbol(sym("Inner", 3));
  auto outer = sym("Outer", 3);
  outer.children.push_back(clipAt("late", "Inner", 2, 3));
  lib->addSymbol(outer);
  auto c = onStage("Outer");
  r.tick();
  EXPECT_EQ(c->childAs<Clip>("late")->currentFrame(), 1);
  r.tick();
  EXPECT_EQ(c->childAs<Clip>("late")->currentFrame(), 2);
}

// The track maps outer frames 1..5 to inner frames 4..8, and holds the child stopped while it
// drives it. On outer frame 3 it would ask for 6, but gotoAndPlay has taken the playhead over, so
// the child plays from 1 to 2.
TEST_F(Clips, FrameTrackShowsNestedFrameUntilCodeTakesOver) {
  lib->addSymbol(sym("Inner", 10));
  auto outer = sym("Outer", 5);
  auto p = clipAt("kid", "Inner", 1, 5);
  p.tracks.push_back({Prop::frame, {{1, 4}, {5, 8}}});
  outer.children.push_back(p);
  lib->addSymbol(outer);
  auto c = onStage("Outer");
  auto* kid = c->childAs<Clip>("kid");
  EXPECT_EQ(kid->currentFrame(), 4);
  EXPECT_FALSE(kid->playing());
  r.tick();
  EXPECT_EQ(kid->currentFrame(), 5);
  kid->gotoAndPlay(1);
  r.tick();
  EXPECT_EQ(kid->currentFrame(), 2);  // the track no longer drives it
}

TEST_F(Clips, ClassesAndFallbackLibrary) {
  auto common = std::make_shared<Library>("common");
  common->addSymbol(sym("Shared", 2));
  int commonScript = 0;
  common->addFrameScript("Shared", 1, [&](Clip&) { ++commonScript; });
  lib->setFallback(common);
  struct Fancy : Clip {
    using Clip::Clip;
    std::string kind() const override { return "Fancy"; }
  };
  // The class is registered in lib although the symbol is only in the fallback: create finds the
  // symbol there and still builds it with lib's factory.
  lib->setClass("Shared", [](std::shared_ptr<const Symbol> s, Library& l) {
    return std::make_shared<Fancy>(std::move(s), &l);
  });
  auto c = lib->create("Shared");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind(), "Fancy");
  EXPECT_EQ(commonScript, 1);  // the symbol's scripts travel with it
  EXPECT_EQ(lib->create("Nowhere"), nullptr);
}

// The exception does not leave tick(). Its text goes to the trace, and the second tick still moves
// the clip from frame 2 to 3.
TEST_F(Clips, ThrowingScriptIsTracedAndPlayGoesOn) {
  lib->addSymbol(sym("Bad", 3));
  lib->addFrameScript("Bad", 2, [](Clip&) { throw std::runtime_error("boom"); });
  auto c = onStage("Bad");
  r.tick();
  r.tick();
  EXPECT_EQ(c->currentFrame(), 3);
  auto lines = r.traceLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("boom"), std::string::npos);
}

TEST_F(Clips, LabelsAndStepping) {
  auto s = sym("L", 6);
  s.labels["salto"] = 4;
  lib->addSymbol(s);
  auto c = onStage("L");
  c->gotoAndStop("salto");
  EXPECT_EQ(c->currentFrame(), 4);
  // Three steps from frame 4 give 5, 6 and 6 again: nextFrame stops at the last frame and does not
  // wrap as playing does.
  c->nextFrame();
  c->nextFrame();
  c->nextFrame();
  EXPECT_EQ(c->currentFrame(), 6);
  c->prevFrame();
  EXPECT_EQ(c->currentFrame(), 5);
  c->gotoAndStop("nope");  // unknown label: nothing moves
  EXPECT_EQ(c->currentFrame(), 5);
}

TEST_F(Clips, StillFramesAskForNoRedraw) {
  auto s = sym("Still", 5);
  s.children.push_back(shapeAt("bg", 1, 5));
  lib->addSymbol(s);
  auto still = onStage("Still");
  r.tick();
  // Read after one tick, so that changes made while setting up the stage do not count.
  uint64_t rev = r.revision();
  r.tick();
  r.tick();
  EXPECT_EQ(r.revision(), rev);  // playing, but nothing on screen changes
  auto m = sym("Moving", 5);
  auto p = shapeAt("dot", 1, 5);
  p.tracks.push_back({Prop::x, {{1, 0}, {5, 40}}});
  m.children.push_back(p);
  lib->addSymbol(m);
  onStage("Moving");
  // Read again once the new clip is attached, so the rise must come from the tick, which moves the
  // dot from 0 to 10.
  rev = r.revision();
  r.tick();
  EXPECT_GT(r.revision(), rev);
}
