#include "shell/tapscene/touch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "headless/testing.h"

namespace {
using namespace tapscene;
using stage::Clip;
using stage::Placement;

Placement child(const std::string& name, const std::string& symbol, int from, int to, double x = 0,
                double y = 0) {
  Placement p;
  p.name = name;
  p.symbol = symbol;
  p.from = from;
  p.to = to;
  p.x = x;
  p.y = y;
  return p;
}

stage::Symbol clip(const std::string& name, int frames, std::vector<Placement> kids = {}) {
  stage::Symbol s;
  s.name = name;
  s.frames = frames;
  s.children = std::move(kids);
  return s;
}

// Three creatures side by side on a still picture, each with its button:
//   tapped   (x 0..300): a step clip resting on 1 and 10, with a child `pata`
//   entered  (x 330..630): one run through
//   both     (x 660..960): one run through, taps and the finger alike
class Touches : public ::testing::Test {
 protected:
  void SetUp() override {
    lib = std::make_shared<stage::Library>("t");
    stage::Symbol btn = clip("Btn", 1);
    Placement area;
    area.kind = Placement::Kind::shape;
    area.shape.box = stage::Rect::xywh(0, 0, 300, 300);
    area.shape.fill.alpha = 0;
    btn.children.push_back(area);
    lib->addSymbol(btn);
    lib->addSymbol(clip("Pata", 8));
    lib->addSymbol(clip("B", 20, {child("pata", "Pata", 1, 20), child("botone", "Btn", 1, 20)}));
    lib->addSymbol(clip("C", 20, {child("botone", "Btn", 1, 20)}));
    lib->addSymbol(clip("T", 1));
    lib->addSymbol(clip("Todo", 1,
                        {child("tapped", "B", 1, 1, 0, 100), child("entered", "C", 1, 1, 330, 100),
                         child("both", "C", 1, 1, 660, 100)}));
    lib->addSymbol(clip("Root", 1,
                        {child("todo", "Todo", 1, 1), child("volver", "T", 1, 1),
                         child("instrucciones", "T", 1, 1)}));
    scene.id = "touches";
    scene.root = "Root";
    scene.clips = {{"B", {1, 10}, {}}, {"C", {1}, {}}, {"Pata", {1}, {}}};
    scene.touches = {
        {"tocar", "todo.tapped", "botone", On::tap, {play(""), play("pata")}, "Boing"},
        {"pasar", "todo.entered", "botone", On::enter, {play("")}},
        {"ambos", "todo.both", "botone", On::enterOrTap, {play("")}},
    };
    defineClips(scene.clips, *lib);
    root = create(scene, *lib);
    ASSERT_TRUE(root);
    app.stage().addChild(root);
    app.move(480, 20);  // over nothing
    app.tick();
  }
  Clip* at(const std::string& path) { return resolve(*root, path)->asClip(); }
  int channels() { return int(app.rt().channels().size()); }

  headless::TestApp app;
  std::shared_ptr<stage::Library> lib;
  TouchScene scene;
  std::shared_ptr<Clip> root;
};

TEST_F(Touches, EachButtonAnswersItsOwnKindOfTouch) {
  struct Case {
    const char* creature;
    double x;
    bool byTap, byEnter;
  };
  for (const Case& c :
       {Case{"todo.tapped", 150, true, false}, Case{"todo.entered", 480, false, true},
        Case{"todo.both", 810, true, true}}) {
    SCOPED_TRACE(c.creature);
    Clip* creature = at(c.creature);
    app.move(c.x, 250);  // the finger comes over the button
    EXPECT_EQ(creature->playing(), c.byEnter);
    creature->gotoAndStop(1);
    app.tap(c.x, 250);  // the finger stays: a tap, no new entry
    EXPECT_EQ(creature->playing(), c.byTap);
    creature->gotoAndStop(1);
    app.move(480, 20);
  }
}

TEST_F(Touches, ATapPlaysEveryTargetAndTheStepsStop) {
  app.tap(150, 250);
  EXPECT_TRUE(at("todo.tapped.pata")->playing());
  app.tick(30);
  EXPECT_EQ(at("todo.tapped")->currentFrame(), 10);
  EXPECT_EQ(at("todo.tapped.pata")->currentFrame(), 1);
  EXPECT_FALSE(at("todo.tapped.pata")->playing());
}

TEST_F(Touches, TheSoundComesOnlyWhenTheTouchSetsSomethingGoing) {
  app.tap(150, 250);
  EXPECT_EQ(channels(), 1);
  app.tick(3);
  app.tap(150, 250);  // still on its way to frame 10
  EXPECT_EQ(channels(), 1);
}

TEST_F(Touches, CheckAcceptsASoundTable) {
  EXPECT_EQ(check(scene, *lib), std::vector<std::string>{});
}

TEST_F(Touches, CheckNamesWhatTheArtLacks) {
  struct Case {
    const char* what;
    std::function<void(TouchScene&, stage::Library&)> spoil;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no such creature",
       [](TouchScene& s, stage::Library&) { s.touches[0].creature = "todo.nada"; }, "no todo.nada"},
      {"no such button", [](TouchScene& s, stage::Library&) { s.touches[1].button = "boton"; },
       "no todo.entered.boton"},
      {"no such target",
       [](TouchScene& s, stage::Library&) { s.touches[0].actions = {play("cola")}; },
       "no todo.tapped.cola"},
      {"a button that comes and goes",
       [](TouchScene&, stage::Library& l) {
         l.addSymbol(clip("C", 20, {child("botone", "Btn", 1, 5)}));
       },
       "todo.entered.botone does not stay for all of C"},
      {"a script past the end",
       [](TouchScene& s, stage::Library&) { s.clips[0].stops.push_back(21); },
       "B has 20 frames, scripts reach 21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TouchScene s = scene;
    stage::Library l = *lib;
    c.spoil(s, l);
    auto problems = check(s, l);
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
        << (problems.empty() ? "none" : problems[0]);
  }
}
}  // namespace
