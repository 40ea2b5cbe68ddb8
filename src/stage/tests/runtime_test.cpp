/*
 * Drives stage::Runtime by hand: a test sets up work such as tweens, timers, sounds or module
 * loads, calls tick() a set number of times and checks the outcome. Thirty ticks make one second
 * of simulated time. Work given an owner lasts only as long as that owner, so several tests take
 * an object off the stage, drop the last handle and tick again. Timers start on the current
 * runtime, so a Runtime must exist first. FakeSound and BytesSource take the place of the sound
 * device and the package store.
 */
#include "stage/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace stage;

namespace {

// The stage holds one reference and the caller the other, so ending the object's life takes both
// removeChild and a reset of the returned pointer.
std::shared_ptr<Container> thing(Runtime& r, const std::string& name = "thing") {
  auto c = std::make_shared<Container>();
  c->setName(name);
  r.stage().addChild(c);
  return c;
}

// Lengths by name; records what the runtime asks of a device.
struct FakeSound : SoundBackend {
  std::map<std::string, double> lengths{{"Clac", 300}, {"Bosque2", 1000}};
  std::vector<std::string> calls;
  // Device channels start at 100 so they can't be mistaken for the runtime's own channel ids,
  // which start at 1.
  int next = 100;
  std::optional<double> lengthMs(const std::string& n) override {
    auto it = lengths.find(n);
    if (it == lengths.end()) return std::nullopt;
    return it->second;
  }
  int start(const std::string& n, double, int loops, double) override {
    calls.push_back("start " + n + " " + std::to_string(loops));
    return next++;
  }
  void stop(int ch) override { calls.push_back("stop " + std::to_string(ch)); }
  void setVolume(int ch, double v) override {
    calls.push_back("volume " + std::to_string(ch) + " " + std::to_string(int(v * 100)));
  }
};

struct BytesSource : PackageSource {
  std::optional<std::string> read(const std::string& p) override {
    // "broken" is a package that exists but doesn't parse; any other name is a package that
    // doesn't exist.
    if (p == "broken") return std::string("{ this is not a package");
    return std::nullopt;
  }
};

}  // namespace

// Work is registered in another order than it is expected to run, so the log shows the order of
// steps inside tick() and not the order of registration.
TEST(Tick, StepsRunInOrder) {
  Runtime r;
  std::vector<std::string> log;
  Symbol s;
  s.name = "Anim";
  s.frames = 3;
  Library lib("t");
  lib.addSymbol(s);
  // The clip starts on frame 1, so the single tick brings it to frame 2 and runs this script.
  lib.addFrameScript("Anim", 2, [&](Clip&) { log.push_back("script"); });
  auto clip = lib.create("Anim");
  r.stage().addChild(clip);
  auto obj = thing(r);
  r.onTick(obj, [&] { log.push_back("tick listener"); });
  auto timer = Timer::create(0);
  timer->on(ev::timer, [&](Event&) { log.push_back("timer"); });
  timer->start();
  // 10 ms is shorter than one tick of about 33 ms, so the tween completes within the only tick.
  r.tween(obj, 0.01, {{Prop::x, 5}}, {.onComplete = [&] { log.push_back("tween done"); }});
  r.pointerDown(1, 1);  // input arrives between ticks: delivered at once
  r.stage().on(ev::release, [&](Event&) { log.push_back("input"); });
  r.pointerUp(1, 1);
  r.tick();
  EXPECT_EQ(log,
            (std::vector<std::string>{"input", "timer", "tween done", "script", "tick listener"}));
}

TEST(Tweens, OverwriteOnePropertyLeaveTheOther) {
  Runtime r;
  auto o = thing(r);
  bool firstDone = false;
  r.tween(o, 1, {{Prop::x, 300}, {Prop::y, 300}}, {.onComplete = [&] { firstDone = true; }});
  for (int i = 0; i < 5; ++i) r.tick();
  // Replaces x from now, even though it waits a delay first.
  r.tween(o, 0.5, {{Prop::x, 0}}, {.delay = 0.5});
  double xAtOverwrite = o->x();
  r.tick();
  EXPECT_DOUBLE_EQ(o->x(), xAtOverwrite);  // the old x tween stopped, the new one waits
  EXPECT_TRUE(r.tweening(o.get(), Prop::y));
  // That makes 5 + 1 + 30 = 36 ticks, past the 30 that the one-second y tween needs.
  for (int i = 0; i < 30; ++i) r.tick();
  EXPECT_NEAR(o->y(), 300, 1e-9);
  EXPECT_TRUE(firstDone);  // y still completed it
  for (int i = 0; i < 30; ++i) r.tick();
  EXPECT_NEAR(o->x(), 0, 1e-9);
}

TEST(Tweens, DefaultEaseIsQuadraticOut) {
  Runtime r;
  auto o = thing(r);
  r.tween(o, 1, {{Prop::x, 100}});
  // 15 of 30 ticks is t = 0.5, and the ease gives 1 - (1 - 0.5)^2 = 0.75.
  for (int i = 0; i < 15; ++i) r.tick();
  EXPECT_NEAR(o->x(), 75, 1e-6);  // half the time, three quarters of the way
}

TEST(Tweens, DurationZeroSetsAtOnceAndCompletesAfterTheCall) {
  Runtime r;
  auto o = thing(r);
  int done = 0;
  r.tween(o, 0, {{Prop::alpha, 0.5}}, {.onComplete = [&] { ++done; }});
  EXPECT_DOUBLE_EQ(o->alpha(), 0.5);
  EXPECT_EQ(done, 0);
  // Changed between the call and the tick: if completion wrote the end value again, alpha would go
  // back to 0.5.
  o->setAlpha(0.8);
  r.tick();
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(o->alpha(), 0.8);  // not set again
}

TEST(Tweens, AutoHideMakesObjectUntappable) {
  Runtime r;
  auto o = thing(r);
  o->addChild(Shape::rect(0, 0, 100, 100, 0));
  r.fade(o, 0.2, 0, {.autoHide = true});
  // 0.2 s is 6 ticks. At the end autoHide turns visible off, so a point inside the rectangle hits
  // the stage.
  for (int i = 0; i < 6; ++i) r.tick();
  EXPECT_DOUBLE_EQ(o->alpha(), 0);
  EXPECT_FALSE(o->visible());
  EXPECT_EQ(r.hitTarget({50, 50}), &r.stage());
  r.fade(o, 0.2, 1, {.autoHide = true});
  r.tick();
  EXPECT_TRUE(o->visible());
}

TEST(Tweens, GoneObjectAndKill) {
  Runtime r;
  auto o = thing(r);
  bool done = false;
  r.tween(o, 0.1, {{Prop::x, 10}}, {.onComplete = [&] { done = true; }});
  r.stage().removeChild(o.get());
  // Drops the last reference. The tween doesn't keep its object alive, and onComplete must not run
  // for one that is gone.
  o.reset();
  for (int i = 0; i < 10; ++i) r.tick();
  EXPECT_FALSE(done);
  auto p = thing(r);
  auto h = r.tween(p, 0.1, {{Prop::x, 10}}, {.onComplete = [&] { done = true; }});
  EXPECT_TRUE(h.running());
  h.kill();
  for (int i = 0; i < 10; ++i) r.tick();
  EXPECT_FALSE(done);
  EXPECT_FALSE(h.running());
}

TEST(Timers, RepeatAndRestartRule) {
  Runtime r;
  auto t = Timer::create(100, 2);
  int fired = 0, completed = 0;
  t->on(ev::timer, [&](Event&) { ++fired; });
  t->on(ev::timerComplete, [&](Event&) { ++completed; });
  t->start();
  for (int i = 0; i < 2; ++i) r.tick();
  EXPECT_EQ(fired, 0);  // 66 ms
  r.tick();
  EXPECT_EQ(fired, 1);  // 100 ms
  t->start();           // running: changes nothing
  for (int i = 0; i < 30; ++i) r.tick();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t->running());
  t->start();  // finished: fires once more
  for (int i = 0; i < 30; ++i) r.tick();
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(completed, 2);
  // reset() clears the count, so both repeats run again: 3 + 2 = 5.
  t->reset();
  t->start();
  for (int i = 0; i < 30; ++i) r.tick();
  EXPECT_EQ(fired, 5);
}

TEST(Timers, DroppedTimerNeverFiresAndCallsDieWithOwner) {
  Runtime r;
  int fired = 0;
  {
    // t is the only handle, so the started timer is destroyed at the closing brace; the runtime
    // doesn't keep it alive.
    auto t = Timer::create(50);
    t->on(ev::timer, [&](Event&) { ++fired; });
    t->start();
  }
  auto owner = thing(r);
  // Adding 1, 10 or 100 tells the three sources apart in the one total.
  r.after(owner, 50, [&] { fired += 10; });
  r.after({}, 50, [&] { fired += 100; });  // no owner: always runs
  r.stage().removeChild(owner.get());
  owner.reset();
  for (int i = 0; i < 5; ++i) r.tick();
  EXPECT_EQ(fired, 100);
}

TEST(TickListeners, RunWhileOwnerLives) {
  Runtime r;
  auto o = thing(r);
  int runs = 0;
  auto id = r.onTick(o, [&] { ++runs; });
  r.tick();
  r.offTick(id);
  r.tick();
  r.onTick(o, [&] { ++runs; });
  r.stage().removeChild(o.get());
  o.reset();
  r.tick();
  EXPECT_EQ(runs, 1);
}

TEST(Random, SeededAndInRange) {
  Runtime a, b;
  a.seed(42);
  b.seed(42);
  for (int i = 0; i < 1000; ++i) {
    double x = a.random();
    EXPECT_EQ(x, b.random());
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 1);
  }
}

TEST(Sound, ChannelsRunOnTheTickClock) {
  FakeSound dev;
  Runtime r({nullptr, nullptr, &dev});
  auto owner = thing(r);
  auto ch = r.playSound(owner, "Clac", 0, 2);  // 600 ms in all
  EXPECT_EQ(ch->id(), 1);
  int completes = 0;
  ch->on(ev::soundComplete, [&](Event&) { ++completes; });
  for (int i = 0; i < 12; ++i) r.tick();  // 400 ms: second loop, 100 in
  EXPECT_NEAR(ch->positionMs(), 100, 0.01);
  EXPECT_TRUE(ch->playing());
  ch->setVolume(0.5);
  // 12 + 6 = 18 ticks are 600 ms, the end of the second loop.
  for (int i = 0; i < 6; ++i) r.tick();
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(r.channels().empty());
  EXPECT_EQ(dev.calls, (std::vector<std::string>{"start Clac 2", "volume 100 50", "stop 100"}));

  auto loop = r.playSound(owner, "Bosque2", 0, 999);
  auto held = r.playSound({}, "Bosque2");
  EXPECT_EQ(loop->id(), 2);  // ids count per runtime
  held->stop();
  EXPECT_EQ(r.channels().size(), 2u);  // stopped but its handle is still held
  held.reset();
  EXPECT_EQ(r.channels().size(), 1u);
  r.stage().removeChild(owner.get());
  owner.reset();
  r.tick();
  EXPECT_FALSE(loop->playing());  // its owner died
  EXPECT_TRUE(r.channels().empty());
  // An unknown name still gives a handle, just one that isn't playing.
  auto unknown = r.playSound({}, "Nope");
  EXPECT_FALSE(unknown->playing());
}

TEST(Modules, OnlyWellFormedNamesAreAllowed) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"colores", true},         {"numeros11", true}, {"archivos/burbuja", true},
               {"room/part/piece", true}, {"../etc", false},   {"a/../b", false},
               {"Colores", false},        {"", false},         {"a b", false},
               {"/colores", false},       {"colores/", false}, {"a//b", false},
               {"colores.swf", false},    {"a\\b", false}};
  for (auto& c : cases) EXPECT_EQ(moduleNameAllowed(c.name), c.ok) << c.name;
}

namespace {
// Work that a module owns outside the display tree. The listener captures this, so a Logic must
// stay where it was built and not be copied. The constructor starts the timer, so a runtime must
// be current by then.
struct Logic {
  std::shared_ptr<Timer> timer = Timer::create(100, 0);
  int* fired;
  explicit Logic(int* f) : fired(f) {
    timer->on(ev::timer, [this](Event&) { ++*fired; });
    timer->start();
  }
};
// Shared by the whole process and never reset. The loader test therefore compares teardownTicks
// with an earlier reading, and its exact count of 2 for teardownFired needs that no earlier test
// let this timer fire.
int teardownFired = 0;
int teardownTicks = 0;
// Registered during static initialisation, before the tests run. The builder leaves a timer, a
// tick listener, a 5 s tween and a sound of 999 loops at work, so the loader test can check that
// closing the module ends them.
stage::RegisterModule regTeardown{{"zzteardown", "", nullptr, [](Library& lib) {
                                     auto root = std::make_shared<Clip>();
                                     (void)lib;
                                     root->keepAlive(std::make_shared<Logic>(&teardownFired));
                                     rt().onTick(root, [] { ++teardownTicks; });
                                     auto spot = Shape::rect(0, 0, 10, 10, 0);
                                     root->addChild(spot);
                                     rt().tween(spot, 5, {{Prop::x, 500}});
                                     rt().playSound(root, "Bosque2", 0, 999);
                                     return root;
                                   }}};
stage::RegisterModule regBroken{
    {"zzbroken", "broken", nullptr, [](Library& lib) { return lib.create("Anything"); }}};
}  // namespace

TEST(Modules, ReadyOnTheNextTickAndEndedWithTheLoader) {
  // The count covers the whole process, so the checks below compare with this starting value.
  int64_t live = DisplayObject::liveCount();
  FakeSound dev;
  {
    Runtime r({nullptr, nullptr, &dev});
    r.setDeterministicLoads(true);
    auto loader = std::make_shared<Loader>();
    r.stage().addChild(loader);
    int ready = 0;
    loader->on(ev::ready, [&](Event&) { ++ready; });
    loader->load("zzteardown");
    EXPECT_EQ(loader->numChildren(), 0);  // joins at once, empty
    r.tick();
    EXPECT_EQ(ready, 1);
    ASSERT_NE(loader->content(), nullptr);
    EXPECT_EQ(loader->content()->name(), "zzteardown");
    for (int i = 0; i < 6; ++i) r.tick();
    EXPECT_EQ(teardownFired, 2);
    EXPECT_EQ(r.channels().size(), 1u);
    int ticksBefore = teardownTicks;
    r.stage().removeChild(loader.get());
    loader.reset();
    for (int i = 0; i < 30; ++i) r.tick();
    EXPECT_EQ(teardownFired, 2);  // the closed module's timer never fires
    EXPECT_EQ(teardownTicks, ticksBefore);
    EXPECT_TRUE(r.channels().empty());
    // One object above the start means nothing in the closed module keeps itself alive through a
    // reference cycle.
    EXPECT_EQ(DisplayObject::liveCount(), live + 1);  // the stage only
  }
  EXPECT_EQ(DisplayObject::liveCount(), live);
}

TEST(Modules, FailuresAreSilentWithOneTraceLine) {
  BytesSource src;
  Runtime r({nullptr, &src, nullptr});
  r.setDeterministicLoads(true);
  // Three ways to fail: a name with no module or package behind it, a package that doesn't parse,
  // and a name that isn't allowed.
  for (const char* name : {"nothere", "zzbroken", "../x"}) {
    auto loader = std::make_shared<Loader>();
    r.stage().addChild(loader);
    bool ready = false;
    loader->on(ev::ready, [&](Event&) { ready = true; });
    // Trace lines add up over the three passes, so each pass compares with its own start.
    size_t before = r.traceLines().size();
    loader->load(name);
    r.tick();
    r.tick();
    EXPECT_FALSE(ready) << name;
    EXPECT_EQ(loader->numChildren(), 0) << name;
    EXPECT_FALSE(loader->loading()) << name;
    auto lines = r.traceLines();
    ASSERT_EQ(lines.size(), before + 1) << name;
    EXPECT_NE(lines.back().find(name), std::string::npos) << lines.back();
  }
}

TEST(Modules, LaterLoadReplacesAnEarlierOne) {
  Runtime r;
  r.setDeterministicLoads(true);
  auto loader = std::make_shared<Loader>();
  r.stage().addChild(loader);
  int ready = 0;
  loader->on(ev::ready, [&](Event&) { ++ready; });
  loader->load("zzteardown");
  // Replaces the load above before any tick has run, so the two ticks bring one ready event and
  // one child, not two.
  loader->load("zzteardown");
  r.tick();
  r.tick();
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(loader->numChildren(), 1);
}

TEST(Current, NewestLiveRuntimeIsCurrent) {
  auto a = std::make_unique<Runtime>();
  {
    Runtime b;
    EXPECT_EQ(&rt(), &b);
    a.reset();  // an older one ends first
    EXPECT_EQ(&rt(), &b);
  }
  Runtime c;
  EXPECT_EQ(&rt(), &c);
  auto t = Timer::create(10);
  t->start();  // schedules on the current runtime, not a dead one
  c.tick();
  EXPECT_EQ(t->currentCount(), 1);
}

TEST(Sound, HandleOutlivesItsRuntime) {
  std::shared_ptr<Channel> kept;
  {
    Runtime r;
    // The channel has no owner, and kept outlives the runtime; its methods must then work without
    // reaching back into it.
    kept = r.playSound({}, "Anything");
  }
  kept->setVolume(0.2);
  kept->stop();
  EXPECT_FALSE(kept->playing());
}

// What a closed screen leaves at work: only what its owner still holds counts.
TEST(Census, CountsWorkOfLiveOwnersOnly) {
  Runtime r;
  auto owner = thing(r, "owner");
  auto keeper = thing(r, "keeper");
  // The delays here are far longer than the one tick below, so work that leaves the census went
  // with its owner or handle and didn't simply finish.
  auto timer = Timer::create(5000);
  timer->start();
  r.after(owner, 5000, [] {});
  r.tween(owner, 10, {{Prop::x, 100}});
  r.onTick(owner, [] {});
  r.onTick(keeper, [] {});
  r.playSound(owner, "Clac");
  // The timer and the after() call make the first 2, the two tick listeners the second 2; the
  // tween and the sound count 1 each.
  EXPECT_EQ(r.census(), (Runtime::Census{2, 1, 2, 1}));

  r.stage().removeChild(owner.get());
  owner.reset();
  timer.reset();
  r.tick();
  // The keeper's listener stays; the rest went with the owner and the timer.
  EXPECT_EQ(r.census(), (Runtime::Census{0, 0, 1, 0}));
}
