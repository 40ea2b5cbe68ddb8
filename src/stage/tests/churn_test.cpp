// Scripts and listeners that tear the tree apart while it is being walked:
// the runtime must neither crash nor keep anything alive afterwards (run it
// under the sanitizers).
#include <gtest/gtest.h>

#include <random>

#include "stage/runtime.h"

using namespace stage;

// Random operations run against hosts whose scripts, listeners, tweens and timers change the same
// tree. The checks come at the end: no channel is left, and the count of live objects is back
// where it began.
TEST(Churn, RandomTeardownDuringTicksAndInput) {
  int64_t live = DisplayObject::liveCount();
  {
    Runtime r;
    auto lib = std::make_shared<Library>("churn");
    Symbol leaf;
    leaf.name = "Leaf";
    leaf.frames = 4;
    Placement dot;
    dot.kind = Placement::Kind::shape;
    dot.shape.box = Rect::xywh(0, 0, 40, 40);
    // The dot is missing on frame 4, so a looping leaf drops it and builds a new one on each
    // round.
    dot.from = 1;
    dot.to = 3;
    dot.tracks.push_back({Prop::x, {{1, 0}, {3, 30}}});
    leaf.children.push_back(dot);
    lib->addSymbol(leaf);
    Symbol host;
    host.name = "Host";
    host.frames = 6;
    for (int i = 0; i < 6; ++i) {
      Placement p;
      p.kind = Placement::Kind::symbol;
      p.symbol = "Leaf";
      p.name = "leaf" + std::to_string(i);
      // Ranges start on frames 1 to 3 and end on 3 to 6, so children come and go at different
      // frames: leaf0 lives in 1..3, leaf3 in 1..6, leaf5 in 3..4.
      p.from = 1 + i % 3;
      p.to = 3 + i % 4;
      p.x = i * 50;
      host.children.push_back(p);
    }
    lib->addSymbol(host);
    // A fixed seed, so that a failing run can be repeated.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // Frame scripts that move, remove and re-create things.
    lib->addFrameScript("Leaf", 2, [&](Clip& c) {
      if (pick(3) == 0 && c.parent()) c.parent()->removeChild(&c);
    });
    lib->addFrameScript("Host", 4, [&](Clip& c) {
      if (pick(2)) c.gotoAndPlay(1 + pick(6));
      if (pick(4) == 0 && c.parent()) c.parent()->removeChild(&c);
    });
    auto layer = std::make_shared<Container>();
    r.stage().addChild(layer);
    auto addHost = [&] {
      auto h = lib->create("Host");
      h->setPosition(pick(600), pick(400));
      // The listener holds a raw pointer because h owns the listener: a shared one would form a
      // cycle, and the live count would not return to its start.
      h->on(ev::press, [&r, raw = h.get()](Event&) {
        if (raw->parent()) raw->parent()->removeChild(raw);  // removed by its own press
        r.killTweens(raw);
      });
      h->on(ev::tap, [raw = h.get()](Event&) { raw->gotoAndStop(3); });
      // Callbacks stored outside h take a weak pointer, so they neither keep it alive nor touch it
      // once it is gone.
      std::weak_ptr<DisplayObject> weak = h;
      r.tween(h, 0.2 + pick(5) * 0.1, {{Prop::y, double(pick(500))}}, {.onComplete = [weak] {
                if (auto o = weak.lock()) o->setVisible(!o->visible());
              }});
      r.onTick(h, [&r, weak] {
        if (auto o = weak.lock(); o && o->x() > 900) r.startDrag(o.get());
      });
      auto t = Timer::create(50 + pick(200), 1 + pick(3));
      t->on(ev::timer, [weak](Event&) {
        if (auto o = weak.lock()) o->setX(o->x() + 40);
      });
      t->start();
      h->keepAlive(t);
      r.playSound(h, "Any", 0, 1 + pick(3));
      // The + 1 allows the slot on top, and keeps pick from dividing by zero while the layer is
      // empty.
      layer->addChildAt(h, pick(layer->numChildren() + 1));
    };
    for (int step = 0; step < 3000; ++step) {
      switch (pick(8)) {
        case 0:
          addHost();
          break;
        case 1:
          r.pointerDown(pick(960), pick(540));
          break;
        case 2:
          r.pointerMove(pick(960), pick(540));
          break;
        case 3:
          r.pointerUp(pick(960), pick(540));
          break;
        case 4:
          if (layer->numChildren()) layer->removeChildAt(pick(layer->numChildren()));
          break;
        // Values 5, 6 and 7 land here, so about three steps in eight are ticks.
        default:
          r.tick();
          break;
      }
    }
    r.stage().removeChildren();
    layer.reset();
    for (int i = 0; i < 60; ++i) r.tick();
    EXPECT_TRUE(r.channels().empty());
  }
  // Compared outside the block, after the runtime, the library and the local references have been
  // destroyed.
  EXPECT_EQ(DisplayObject::liveCount(), live);
}
