// Two runtimes in one process: each ticks, hits, redraws and times only its
// own objects, whichever of them is the newest.
#include <gtest/gtest.h>

#include <stdexcept>

#include "stage/runtime.h"

using namespace stage;

namespace {

struct Opaque : ArtHitTester {
  bool answer;
  explicit Opaque(bool a) : answer(a) {}
  bool opaqueAt(const ArtAsset&, double, double) override { return answer; }
};

std::shared_ptr<Clip> walker(Library& lib) {
  if (!lib.has("Walk")) {
    Symbol s;
    s.name = "Walk";
    s.frames = 3;
    lib.addSymbol(s);
  }
  return lib.create("Walk");
}

struct TwoRuntimes : ::testing::Test {
  Opaque solid{true}, clear{false};
  Runtime a{{&solid, nullptr, nullptr}};
  Runtime b{{&clear, nullptr, nullptr}};  // the newest: rt() outside every scope
};

TEST_F(TwoRuntimes, EachTicksOnlyItsOwnClipsAndTweens) {
  Library lib("a");
  auto clip = walker(lib);
  a.stage().addChild(clip);
  auto box = std::make_shared<Container>();
  a.stage().addChild(box);
  a.tween(box, 1, {{Prop::x, 300}});
  for (int i = 0; i < 5; ++i) b.tick();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(box->x(), 0);
  a.tick();
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_GT(box->x(), 0);
}

TEST_F(TwoRuntimes, ArtIsHitWithItsOwnRuntimesDevice) {
  auto asset = std::make_shared<ArtAsset>();
  auto holderA = std::make_shared<Container>();
  holderA->setName("inA");
  holderA->addChild(std::make_shared<Art>(asset, Rect::xywh(0, 0, 100, 100)));
  a.stage().addChild(holderA);
  auto holderB = std::make_shared<Container>();
  holderB->setName("inB");
  holderB->addChild(std::make_shared<Art>(asset, Rect::xywh(0, 0, 100, 100)));
  b.stage().addChild(holderB);
  // a's art is opaque to a's tester, b's transparent to b's: neither asks the other.
  EXPECT_EQ(a.hitTarget({50, 50}), holderA.get());
  EXPECT_EQ(b.hitTarget({50, 50}), &b.stage());
  bool pressed = false;
  holderA->on(ev::press, [&](Event&) { pressed = true; });
  b.pointerDown(50, 50);
  EXPECT_FALSE(pressed);
  a.pointerDown(50, 50);
  EXPECT_TRUE(pressed);
}

TEST_F(TwoRuntimes, AChangeRedrawsOnlyItsOwnRuntime) {
  auto box = std::make_shared<Container>();
  a.stage().addChild(box);
  Library lib("a");
  lib.setRuntime(&a);
  auto offStage = walker(lib);  // built by a's library, not yet on a stage
  uint64_t ra = a.revision(), rb = b.revision();
  box->setX(10);
  offStage->setY(5);
  EXPECT_GT(a.revision(), ra);
  EXPECT_EQ(b.revision(), rb);
  EXPECT_EQ(offStage->runtime(), &a);
}

TEST_F(TwoRuntimes, ATimerFiresOnlyInTheRuntimeItWasStartedIn) {
  auto timer = Timer::create(50, 0);
  int fired = 0;
  timer->on(ev::timer, [&](Event&) { ++fired; });
  auto box = std::make_shared<Container>();
  a.stage().addChild(box);
  // Started by a's code (a tick listener), although b is the newest.
  a.onTick(box, [&] {
    if (!timer->running()) timer->start();
  });
  a.tick();
  for (int i = 0; i < 10; ++i) b.tick();
  EXPECT_EQ(fired, 0);
  for (int i = 0; i < 3; ++i) a.tick();
  EXPECT_GE(fired, 1);
  int before = fired;
  for (int i = 0; i < 10; ++i) b.tick();
  EXPECT_EQ(fired, before) << "a repeat is rescheduled in its own runtime";
  // Stopped from b's scope, it still leaves a's schedule.
  {
    Runtime::Scope in(b);
    timer->stop();
  }
  EXPECT_EQ(a.census().timers, 0u);
}

TEST_F(TwoRuntimes, RtIsTheRuntimeAtWorkAndScopesUnwind) {
  Runtime* seen = nullptr;
  auto box = std::make_shared<Container>();
  a.stage().addChild(box);
  a.onTick(box, [&] { seen = &rt(); });
  a.tick();
  EXPECT_EQ(seen, &a);
  EXPECT_EQ(&rt(), &b);
  try {
    Runtime::Scope in(a);
    EXPECT_EQ(&rt(), &a);
    throw std::runtime_error("leaves the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(&rt(), &b);
  // A fault of a's object goes to a's trace, wherever it is noticed.
  auto clip = std::make_shared<Clip>();
  a.stage().addChild(clip);
  clip->gotoAndStop("nowhere");
  ASSERT_FALSE(a.traceLines().empty());
  EXPECT_NE(a.traceLines().back().find("nowhere"), std::string::npos);
  EXPECT_TRUE(b.traceLines().empty());
}

TEST(RuntimeEnd, WhatOutlivesARuntimeNoLongerReachesIt) {
  auto timer = Timer::create(50);
  std::shared_ptr<Stage> stage;
  {
    Runtime r;
    timer->start();
    stage = r.stagePtr();
  }
  EXPECT_FALSE(timer->running());
  timer->stop();
  EXPECT_EQ(stage->runtime(), nullptr);
  EXPECT_THROW(rt(), std::logic_error) << "no runtime alive: no hidden one is made";
  Runtime later;
  timer->start();  // binds to the runtime now at work
  later.tick(), later.tick();
  EXPECT_EQ(timer->currentCount(), 1);
}

}  // namespace
