// Runtime hot paths: a busy tick, a press through a deep tree, building a clip.
#include <benchmark/benchmark.h>

#include "stage/runtime.h"

using namespace stage;

namespace {

Placement shape(int i) {
  Placement p;
  p.kind = Placement::Kind::shape;
  p.name = "s" + std::to_string(i);
  p.shape.box = Rect::xywh(0, 0, 10, 10);
  p.x = i;
  p.from = 1;
  p.to = 10;
  return p;
}

// 500 playing clips of 19 shapes each (with tracks on some), plus their
// containers: about 10,000 objects; every clip runs a script each frame.
void BM_TickBusyStage(benchmark::State& state) {
  Runtime r;
  Library lib("bench");
  Symbol s;
  s.name = "Walker";
  s.frames = 10;
  for (int i = 0; i < 19; ++i) {
    Placement p = shape(i);
    if (i % 4 == 0) p.tracks.push_back({Prop::y, {{1, 0}, {10, 50, Ease::out}}});
    s.children.push_back(p);
  }
  lib.addSymbol(s);
  long scripts = 0;
  for (int f = 1; f <= 10; ++f) lib.addFrameScript("Walker", f, [&scripts](Clip&) { ++scripts; });
  auto layer = std::make_shared<Container>();
  r.stage().addChild(layer);
  std::vector<std::shared_ptr<Clip>> clips;
  for (int i = 0; i < 500; ++i) {
    auto c = lib.create("Walker");
    c->setPosition(i % 50 * 19, i / 50 * 50);
    layer->addChild(c);
    clips.push_back(c);
  }
  auto movers = std::make_shared<Container>();
  r.stage().addChild(movers);
  std::vector<ObjectPtr> tweened;
  for (int i = 0; i < 200; ++i) {
    auto o = Shape::rect(0, 0, 5, 5, 0);
    movers->addChild(o);
    tweened.push_back(o);
    r.tween(o, 1e6, {{Prop::x, 960}, {Prop::alpha, 0}});
  }
  for (auto _ : state) r.tick();
  state.counters["objects"] = double(DisplayObject::liveCount());
  state.counters["scripts/tick"] = double(scripts) / double(r.ticks());
}
BENCHMARK(BM_TickBusyStage)->Unit(benchmark::kMicrosecond);

// Press and release at a point whose target is 20 containers deep, with a
// listener on every level.
void BM_PressThroughDeepTree(benchmark::State& state) {
  Runtime r;
  Container* parent = &r.stage();
  int heard = 0;
  for (int i = 0; i < 20; ++i) {
    auto c = std::make_shared<Container>();
    c->setPosition(1, 1);
    c->addChild(Shape::rect(0, 0, 200, 200, 0));  // siblings to skip on the way
    c->on(ev::press, [&heard](Event&) { ++heard; });
    parent->addChild(c);
    parent = c.get();
  }
  parent->addChild(Shape::rect(0, 0, 50, 50, 0));
  for (auto _ : state) {
    r.pointerDown(40, 40);
    r.pointerUp(40, 40);
  }
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_PressThroughDeepTree)->Unit(benchmark::kMicrosecond);

void BM_BuildFiftyChildClip(benchmark::State& state) {
  Runtime r;
  Library lib("bench");
  Symbol s;
  s.name = "Big";
  s.frames = 10;
  for (int i = 0; i < 50; ++i) {
    Placement p = shape(i);
    if (i % 2) p.tracks.push_back({Prop::x, {{1, 0}, {10, 100}}});
    s.children.push_back(p);
  }
  lib.addSymbol(s);
  for (auto _ : state) {
    auto c = lib.create("Big");
    benchmark::DoNotOptimize(c.get());
  }
}
BENCHMARK(BM_BuildFiftyChildClip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
