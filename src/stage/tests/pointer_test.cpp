#include <gtest/gtest.h>

#include "stage/runtime.h"

using namespace stage;

namespace {

std::shared_ptr<Container> holder(const std::string& name, Container& parent, double x = 0,
                                  double y = 0) {
  auto c = std::make_shared<Container>();
  c->setName(name);
  c->setPosition(x, y);
  parent.addChild(c);
  return c;
}

std::string nameOf(DisplayObject* o) {
  if (!o) return "null";
  return o->stage() == o ? "stage" : o->name();
}

}  // namespace

TEST(Pointer, HitRules) {
  Runtime r;
  auto button = holder("button", r.stage(), 100, 100);
  button->addChild(Shape::rect(0, 0, 50, 50, 0xFF0000, 0));  // transparent but touchable
  auto off = holder("off", r.stage(), 300, 100);
  off->addChild(Shape::rect(0, 0, 50, 50, 0));
  off->setMouseEnabled(false);
  auto whole = holder("whole", r.stage(), 500, 100);
  auto inner = holder("inner", *whole);
  inner->addChild(Shape::rect(0, 0, 50, 50, 0));
  whole->setMouseChildren(false);
  auto hidden = holder("hidden", r.stage(), 700, 100);
  hidden->addChild(Shape::rect(0, 0, 50, 50, 0));
  hidden->setVisible(false);
  auto text = std::make_shared<TextField>();
  text->setName("label");
  TextDef td;
  td.box = Rect::xywh(0, 0, 40, 20);
  text->setDef(td);
  text->setPosition(100, 300);
  r.stage().addChild(text);
  auto masked = holder("masked", r.stage(), 300, 300);
  masked->addChild(Shape::rect(0, 0, 100, 100, 0));
  auto maskShape = Shape::rect(300, 300, 20, 20, 0);  // in stage space, not in the tree
  masked->setMask(maskShape);
  auto ring = holder("ring", r.stage(), 600, 300);
  ShapeDef e;
  e.kind = ShapeKind::ellipse;
  e.box = Rect::xywh(0, 0, 100, 100);
  ring->addChild(std::make_shared<Shape>(e));
  // Squashed flat mid-animation: its inverse would map every point to its box.
  auto squashed = holder("squashed", r.stage(), 0, 0);
  squashed->addChild(Shape::rect(0, 0, 960, 540, 0));
  squashed->setScaleX(0);

  struct Case {
    double x, y;
    const char* want;
  } cases[] = {
      {125, 125, "button"},  // a shape passes its hit to its container
      {325, 125, "stage"},   // pointer input switched off
      {525, 125, "whole"},   // children off: hit as a whole
      {725, 125, "stage"},   // invisible
      {110, 310, "label"},   // text is its own target
      {310, 310, "masked"},  // inside the mask
      {350, 350, "stage"},   // outside the mask
      {650, 350, "ring"},    // ellipse inside
      {603, 303, "stage"},   // ellipse box corner is not the ellipse
      {800, 500, "stage"},   // a scale of 0 covers nothing
  };
  for (auto& c : cases) EXPECT_EQ(nameOf(r.hitTarget({c.x, c.y})), c.want) << c.x << "," << c.y;
}

TEST(Pointer, TopmostWinsAndSwitchedOffParentPassesUp) {
  Runtime r;
  auto low = holder("low", r.stage());
  low->addChild(Shape::rect(0, 0, 100, 100, 0));
  auto high = holder("high", r.stage());
  auto deco = holder("deco", *high);
  deco->addChild(Shape::rect(0, 0, 100, 100, 0));
  EXPECT_EQ(nameOf(r.hitTarget({50, 50})), "deco");
  deco->setMouseEnabled(false);  // its shape's hit goes to the next one up
  EXPECT_EQ(nameOf(r.hitTarget({50, 50})), "high");
  high->setMouseEnabled(false);
  high->setMouseChildren(false);  // a pass-through overlay
  EXPECT_EQ(nameOf(r.hitTarget({50, 50})), "low");
}

TEST(Pointer, TapNeedsPressAndReleaseOnTheSameObject) {
  Runtime r;
  auto a = holder("a", r.stage(), 0, 0);
  a->addChild(Shape::rect(0, 0, 100, 100, 0));
  auto b = holder("b", r.stage(), 200, 0);
  b->addChild(Shape::rect(0, 0, 100, 100, 0));
  std::vector<std::string> log;
  for (auto* o : {a.get(), b.get()}) {
    for (auto* t : {ev::press, ev::release, ev::tap}) {
      std::string type = t;
      o->on(type, [&log, o, type](Event&) { log.push_back(o->name() + " " + type); });
    }
  }
  int stageHeard = 0;
  r.stage().on(ev::press, [&](Event&) { ++stageHeard; });
  r.pointerDown(50, 50);
  r.pointerUp(60, 60);
  r.pointerDown(50, 50);
  r.pointerMove(250, 50);
  r.pointerUp(250, 50);
  EXPECT_EQ(log,
            (std::vector<std::string>{"a press", "a release", "a tap", "a press", "b release"}));
  EXPECT_EQ(stageHeard, 2);  // the stage hears every press
}

TEST(Pointer, SecondFingerIsIgnored) {
  Runtime r;
  int presses = 0;
  r.stage().on(ev::press, [&](Event&) { ++presses; });
  r.pointerDown(10, 10);
  r.pointerDown(20, 20);
  EXPECT_EQ(presses, 1);
  r.pointerUp(10, 10);
  r.pointerDown(20, 20);
  EXPECT_EQ(presses, 2);
}

TEST(Pointer, EnterAndLeaveWithAFingerPutDown) {
  Runtime r;
  auto outer = holder("outer", r.stage(), 0, 0);
  outer->addChild(Shape::rect(0, 0, 300, 100, 0));
  auto inner = holder("inner", *outer, 0, 0);
  inner->addChild(Shape::rect(0, 0, 100, 100, 0));
  std::vector<std::string> log;
  for (auto* o : {outer.get(), inner.get()}) {
    o->on(ev::enter, [&log, o](Event& e) {
      if (e.target == o) log.push_back("enter " + o->name());
    });
    o->on(ev::leave, [&log, o](Event& e) {
      if (e.target == o) log.push_back("leave " + o->name());
    });
  }
  r.pointerDown(50, 50);   // put down on inner: enters both
  r.pointerMove(200, 50);  // still over outer
  r.pointerMove(500, 50);  // off both
  EXPECT_EQ(log,
            (std::vector<std::string>{"enter outer", "enter inner", "leave inner", "leave outer"}));
}

TEST(Pointer, SwipeGoesToTheObjectUnderThePoint) {
  Runtime r;
  auto g = holder("gallery", r.stage());
  g->addChild(Shape::rect(0, 0, 960, 540, 0));
  int got = 99;
  r.stage().on(ev::swipe, [&](Event& e) { got = e.offsetX; });  // it bubbles
  r.swipe(-1, 0, 100, 100);
  EXPECT_EQ(got, -1);
}

TEST(Drag, KeepsGrabOffsetAndBounds) {
  Runtime r;
  auto parent = holder("parent", r.stage(), 100, 0);
  auto piece = holder("piece", *parent, 50, 50);
  piece->addChild(Shape::rect(-20, -20, 40, 40, 0));
  r.pointerDown(160, 55);  // grabbed 10 right, 5 below the registration point
  r.startDrag(piece.get(), Rect::xywh(0, 0, 200, 100));
  EXPECT_EQ(r.dragged(), piece.get());
  struct Case {
    double px, py, x, y;
  } cases[] = {
      {200, 80, 90, 75},   // offset kept
      {500, 80, 200, 75},  // right edge of the bounds
      {0, -50, 0, 0},      // top left corner
  };
  for (auto& c : cases) {
    r.pointerMove(c.px, c.py);
    EXPECT_DOUBLE_EQ(piece->x(), c.x) << c.px;
    EXPECT_DOUBLE_EQ(piece->y(), c.y) << c.py;
  }
  r.stopDrag();
  r.pointerMove(300, 80);
  EXPECT_DOUBLE_EQ(piece->x(), 0);
  // One object at a time: a new drag replaces the old.
  auto other = holder("other", r.stage());
  r.startDrag(piece.get());
  r.startDrag(other.get());
  EXPECT_EQ(r.dragged(), other.get());
}

TEST(Pointer, ArtIsHitWhereItsPixelsAre) {
  struct LeftHalf : ArtHitTester {
    bool opaqueAt(const ArtAsset&, double u, double) override { return u < 0.5; }
  } tester;
  Runtime r({&tester, nullptr, nullptr});
  auto asset = std::make_shared<ArtAsset>();
  asset->id = "noto:dog";
  auto animal = holder("animal", r.stage(), 100, 100);
  animal->addChild(std::make_shared<Art>(asset, Rect::xywh(0, 0, 100, 100)));
  EXPECT_EQ(nameOf(r.hitTarget({120, 150})), "animal");
  EXPECT_EQ(nameOf(r.hitTarget({180, 150})), "stage");  // transparent half
  animal->setScaleX(-1);  // mirrored: the opaque half is now on the other side
  EXPECT_EQ(nameOf(r.hitTarget({80, 150})), "animal");
  EXPECT_EQ(nameOf(r.hitTarget({20, 150})), "stage");
}
