#include "shell/tapscene/tapscene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "headless/testing.h"

namespace {
using namespace tapscene;
using stage::Clip;
using stage::Placement;

Placement child(const std::string& name, const std::string& symbol, int from = 1, int to = 1) {
  Placement p;
  p.name = name;
  p.symbol = symbol;
  p.from = from;
  p.to = to;
  return p;
}

stage::Symbol clip(const std::string& name, int frames, std::vector<Placement> kids = {}) {
  stage::Symbol s;
  s.name = name;
  s.frames = frames;
  s.children = std::move(kids);
  return s;
}

// A small scene that uses every action once:
//   state 1  A: two steps, then host next
//   state 2  B: plays and sets children, tweens itself, then host plays
//   state 3  G: a group whose child steps its grandparent, the host
//   state 4  W: waits on 10 for its child, which resumes it; then host to frame 1
class Vocabulary : public ::testing::Test {
 protected:
  void SetUp() override {
    lib = std::make_shared<stage::Library>("t");
    Placement layer;
    layer.name = "transp";
    layer.symbol = "T";
    stage::Symbol t = clip("T", 1);
    Placement area;
    area.kind = Placement::Kind::shape;
    area.shape.box = stage::Rect::xywh(0, 0, 960, 540);
    area.shape.fill.alpha = 0;
    t.children.push_back(area);
    lib->addSymbol(t);
    lib->addSymbol(clip(
        "Root", 1, {child("todo", "H"), layer, child("volver", "T"), child("instrucciones", "T")}));
    lib->addSymbol(clip("H", 4,
                        {child("animal", "A", 1, 1), child("animal", "B", 2, 2),
                         child("animal", "G", 3, 3), child("animal", "W", 4, 4)}));
    lib->addSymbol(clip("A", 20));
    lib->addSymbol(clip("B", 30, {child("kid", "K", 1, 30), child("kid2", "K", 1, 30)}));
    lib->addSymbol(clip("K", 10));
    lib->addSymbol(clip("G", 3, {child("m", "M", 1, 3)}));
    lib->addSymbol(clip("M", 20));
    lib->addSymbol(clip("W", 40, {child("del", "D", 1, 40)}));
    lib->addSymbol(clip("D", 20));
    scene = Scene{"vocab",
                  "Root",
                  "transp",
                  "todo",
                  {"animal"},
                  {
                      {"A", {1, 5}, {{12, {hostNext()}}}},
                      {"B",
                       {1},
                       {{3, {play("kid")}},
                        {6, {toFrame("kid2", 3)}},
                        {10, {tween("host.animal", {{stage::Prop::x, 100}}, 0.5)}},
                        {25, {hostPlays()}}}},
                      {"K", {1}, {}},
                      {"G", {1, 2}, {{2, {play("m")}}}},
                      {"M", {1}, {{15, {hostNext()}}}},
                      {"W", {1, 10}, {{10, {play("del")}}, {30, {hostToFirst()}}}},
                      {"D", {1, 15}, {{15, {parentPlays()}}}},
                  },
                  {}};
    define(scene, *lib);
    root = create(scene, *lib);
    ASSERT_TRUE(root);
    // The back control covers the top left corner only; the overlay is gone.
    root->childByName("volver")->setScale(0.1);
    root->childByName("instrucciones")->setX(5000);
    app.stage().addChild(root);
    app.tick();
  }
  Clip* host() { return root->childAs<Clip>("todo"); }
  Clip* animal() { return host()->childAs<Clip>("animal"); }
  void tapAndRest(int ticks = 80) {
    app.tap(500, 300);
    app.tick(ticks);
  }

  headless::TestApp app;
  std::shared_ptr<stage::Library> lib;
  Scene scene;
  std::shared_ptr<Clip> root;
};

TEST_F(Vocabulary, NothingMovesUntilATapOnTheLayer) {
  app.tick(30);
  EXPECT_EQ(host()->currentFrame(), 1);
  EXPECT_EQ(animal()->currentFrame(), 1);
  app.tap(20, 20);  // on the back control above the layer
  app.tick(30);
  EXPECT_EQ(animal()->currentFrame(), 1);
  EXPECT_EQ(root->name(), "vocab");
}

TEST_F(Vocabulary, StopsSplitAClipIntoSteps) {
  tapAndRest();
  EXPECT_EQ(host()->currentFrame(), 1);
  EXPECT_EQ(animal()->currentFrame(), 5);
  EXPECT_FALSE(animal()->playing());
  tapAndRest();
  EXPECT_EQ(host()->currentFrame(), 2);
  EXPECT_EQ(animal()->currentFrame(), 1);
  EXPECT_FALSE(animal()->playing());
  EXPECT_FALSE(host()->playing());
}

TEST_F(Vocabulary, ChildrenPlayAndShowFramesAndTheClipTweensItself) {
  tapAndRest();
  tapAndRest();
  Clip* b = animal();
  Clip* kid = b->childAs<Clip>("kid");
  Clip* kid2 = b->childAs<Clip>("kid2");
  app.tap(500, 300);
  app.tick(3);  // B on frame 4: kid started on 3
  EXPECT_TRUE(kid->playing());
  EXPECT_EQ(kid2->currentFrame(), 1);
  app.tick(3);  // frame 7
  EXPECT_EQ(kid2->currentFrame(), 3);
  EXPECT_FALSE(kid2->playing());
  app.tick(6);  // frame 13: the tween started on 10
  EXPECT_GT(b->x(), 0);
  EXPECT_LT(b->x(), 100);
  app.tick(12);  // the tween takes 15 ticks
  EXPECT_NEAR(b->x(), 100, 0.01);
  app.tick(12);  // past frame 25: the host ran on one frame and stopped
  EXPECT_EQ(host()->currentFrame(), 3);
}

TEST_F(Vocabulary, AGroupChildStepsItsGrandparent) {
  for (int i = 0; i < 3; ++i) tapAndRest();
  ASSERT_EQ(host()->currentFrame(), 3);
  Clip* g = animal();
  app.tap(500, 300);
  app.tick(2);
  EXPECT_EQ(g->currentFrame(), 2);
  EXPECT_FALSE(g->playing());
  app.tick(20);
  EXPECT_EQ(host()->currentFrame(), 4);
}

TEST_F(Vocabulary, AChildResumesItsParentThenTheSceneStartsOver) {
  for (int i = 0; i < 4; ++i) tapAndRest();
  ASSERT_EQ(host()->currentFrame(), 4);
  Clip* w = animal();
  Clip* del = w->childAs<Clip>("del");
  app.tap(500, 300);
  app.tick(12);
  EXPECT_EQ(w->currentFrame(), 10);
  EXPECT_FALSE(w->playing());
  EXPECT_TRUE(del->playing());
  app.tick(14);  // del reached 15 and let W go on
  EXPECT_TRUE(w->playing());
  EXPECT_GT(w->currentFrame(), 10);
  app.tick(30);
  EXPECT_EQ(host()->currentFrame(), 1);
  EXPECT_EQ(animal()->currentFrame(), 1);
  EXPECT_EQ(animal()->symbol()->name, "A");
}

TEST_F(Vocabulary, TapsWhileAClipRunsChangeNothing) {
  app.tap(500, 300);
  app.tick(2);
  app.tap(500, 300);
  app.tick(80);
  EXPECT_EQ(host()->currentFrame(), 1);
  EXPECT_EQ(animal()->currentFrame(), 5);
}

TEST_F(Vocabulary, CheckAcceptsASoundTable) {
  EXPECT_EQ(check(scene, *lib), std::vector<std::string>{});
}

TEST_F(Vocabulary, CheckNamesWhatTheArtLacks) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> spoil;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"unknown clip",
       [](Scene& s) {
         s.clips.push_back({"Nope", {1}, {}});
       },
       "no symbol Nope"},
      {"script past the end", [](Scene& s) { s.clips[0].scripts[0].frame = 21; },
       "A has 20 frames, scripts reach 21"},
      {"a state that never moves on", [](Scene& s) { s.clips[4].scripts.clear(); },
       "host frame 3 has no clip that moves on"},
      {"a child that is not there",
       [](Scene& s) { s.clips[1].scripts[0].actions[0].target = "kd"; }, "B has no child kd"},
      {"no touch layer", [](Scene& s) { s.layer = "todo.botone"; }, "no touch layer todo.botone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s = scene;
    c.spoil(s);
    auto problems = check(s, *lib);
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
        << (problems.empty() ? "none" : problems[0]);
  }
}

TEST(Resolve, WalksNamesHostAndParent) {
  headless::TestApp app;
  auto host = std::make_shared<Clip>();
  markHost(*host);
  auto a = std::make_shared<Clip>();
  a->setName("animal");
  auto b = std::make_shared<Clip>();
  b->setName("mono");
  host->addChild(a);
  a->addChild(b);
  EXPECT_EQ(hostOf(*b), host.get());
  EXPECT_EQ(resolve(*b, "host.animal"), a.get());
  EXPECT_EQ(resolve(*b, "parent"), a.get());
  EXPECT_EQ(resolve(*a, "mono"), b.get());
  EXPECT_EQ(resolve(*a, ""), a.get());
  EXPECT_EQ(resolve(*a, "nada"), nullptr);
  EXPECT_EQ(resolve(*host, "host"), nullptr);
}
}  // namespace
