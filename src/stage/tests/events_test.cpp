/*
 * These tests follow an event along the chain stage, a, b, c. Dispatch on an object goes down
 * through capture listeners, reaches the target, and climbs back up if the event bubbles. The
 * tests then disturb a delivery from within: stopping it, adding or removing listeners, throwing,
 * ending subscriptions or dropping the target itself. Key input, tick subscriptions and delayed
 * release are checked on the same chain.
 */
#include <gtest/gtest.h>

#include "stage/runtime.h"

using namespace stage;

namespace {

struct Chain : ::testing::Test {
  Runtime r;
  std::shared_ptr<Container> a = std::make_shared<Container>();
  std::shared_ptr<Container> b = std::make_shared<Container>();
  std::shared_ptr<Container> c = std::make_shared<Container>();
  std::vector<std::string> log;
  void SetUp() override {
    a->setName("a");
    b->setName("b");
    c->setName("c");
    r.stage().addChild(a);
    a->addChild(b);
    b->addChild(c);
  }
  // Logs tag and phase, as in "b:cap", so a whole route can be compared as one list. The tag is
  // captured by value because the listener outlives this call.
  void listen(DisplayObject& o, const std::string& type, const std::string& tag, bool capture) {
    o.on(
        type,
        [this, tag](Event& e) {
          const char* ph = e.phase == Phase::capture  ? "cap"
                           : e.phase == Phase::target ? "tgt"
                                                      : "bub";
          log.push_back(tag + ":" + ph);
        },
        capture);
  }
};

}  // namespace

TEST_F(Chain, CaptureTargetBubbleOrder) {
  for (auto* o : {(DisplayObject*)&r.stage(), (DisplayObject*)a.get(), (DisplayObject*)b.get(),
                  (DisplayObject*)c.get()}) {
    std::string n = o == &r.stage() ? "stage" : o->name();
    listen(*o, "ping", n, true);
    listen(*o, "ping", n, false);
  }
  Event e("ping", true);
  c->dispatch(e);
  // Two listeners sit on c, but just one entry appears for it: a capture listener does not run on
  // the target itself.
  EXPECT_EQ(log, (std::vector<std::string>{"stage:cap", "a:cap", "b:cap", "c:tgt", "b:bub", "a:bub",
                                           "stage:bub"}));
  log.clear();
  // Without bubbling the way down is unchanged; just the climb back is left out.
  Event plain("ping", false);  // no bubble phase
  c->dispatch(plain);
  EXPECT_EQ(log, (std::vector<std::string>{"stage:cap", "a:cap", "b:cap", "c:tgt"}));
}

// Both ways of stopping keep the event from reaching a. They differ on the object where it is
// stopped: stopPropagation lets b2 run, stopImmediatePropagation does not.
TEST_F(Chain, StoppingPropagation) {
  struct Case {
    bool immediate;
    std::vector<std::string> want;
  } cases[] = {
      {false, {"b1", "b2"}},  // the rest of b's listeners still run
      {true, {"b1"}},
  };
  for (auto& k : cases) {
    auto bb = std::make_shared<Container>();
    auto cc = std::make_shared<Container>();
    a->addChild(bb);
    bb->addChild(cc);
    std::vector<std::string> got;
    bool imm = k.immediate;
    bb->on("ping", [&, imm](Event& e) {
      got.push_back("b1");
      imm ? e.stopImmediatePropagation() : e.stopPropagation();
    });
    bb->on("ping", [&](Event&) { got.push_back("b2"); });
    a->on("ping", [&](Event&) { got.push_back("a"); });
    Event e("ping", true);
    cc->dispatch(e);
    EXPECT_EQ(got, k.want);
    // a is shared by both cases, so its listener is removed; bb and cc are made anew each time.
    a->offAll("ping");
  }
}

TEST_F(Chain, ListenersAddedOrRemovedDuringDelivery) {
  int late = 0, removedRuns = 0;
  // Declared ahead and captured by reference, since the first listener needs an id that exists
  // only after the second is registered.
  ListenerId second = 0;
  c->on("ping", [&](Event&) {
    c->on("ping", [&](Event&) { ++late; });  // not for this event
    c->off(second);
  });
  second = c->on("ping", [&](Event&) { ++removedRuns; });
  Event e1("ping");
  c->dispatch(e1);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(removedRuns, 0);
  Event e2("ping");
  c->dispatch(e2);
  EXPECT_EQ(late, 1);
}

// The stage is visited twice in one delivery, down and up. A listener added on the way down must
// wait for the next event, so the second dispatch runs the one added by the first and bubbled is
// 1, not 2.
TEST_F(Chain, ListenerAddedOnTheWayDownMissesTheBubble) {
  int bubbled = 0;
  r.stage().on(
      "ping",
      [&](Event&) {
        r.stage().on("ping", [&](Event&) { ++bubbled; });  // re-arming while it is delivered
      },
      true);
  Event e("ping", true);
  c->dispatch(e);
  EXPECT_EQ(bubbled, 0);
  Event again("ping", true);
  c->dispatch(again);
  EXPECT_EQ(bubbled, 1);
}

TEST_F(Chain, ThrowingListenerIsTracedAndOthersStillRun) {
  bool ran = false;
  c->on("ping", [](Event&) { throw std::runtime_error("bad listener"); });
  c->on("ping", [&](Event&) { ran = true; });
  Event e("ping");
  c->dispatch(e);
  EXPECT_TRUE(ran);
  auto lines = r.traceLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("bad listener"), std::string::npos);
}

TEST_F(Chain, ListenerMayRemoveItsOwnObject) {
  std::weak_ptr<DisplayObject> weak = c;
  c->on("ping", [this](Event&) {
    b->removeChild(c.get());
    c.reset();
  });
  bool bubbled = false;
  b->on("ping", [&](Event&) { bubbled = true; });
  Event e("ping", true);
  // The temporary from lock() keeps the object alive until the statement ends. The listener drops
  // both other references, so the object is gone on the next line but one.
  weak.lock()->dispatch(e);  // must not touch freed memory
  EXPECT_TRUE(bubbled);      // the path was fixed when delivery began
  EXPECT_TRUE(weak.expired());
}

// The back key asks to quit with code 0 unless a listener calls preventDefault; another key does
// not. quitRequested() is tested for presence first, because the code 0 is itself a valid answer.
TEST_F(Chain, KeyBackQuitsUnlessCancelled) {
  r.key("search");
  EXPECT_FALSE(r.quitRequested());
  auto id = r.stage().on(ev::keyDown, [](Event& e) {
    if (e.key == "back") e.preventDefault();
  });
  r.key("back");
  EXPECT_FALSE(r.quitRequested());
  r.stage().off(id);
  // The focus object hears it first and the key bubbles to the stage.
  std::vector<std::string> heard;
  c->on(ev::keyDown, [&](Event& e) { heard.push_back("c " + e.key); });
  r.stage().on(ev::keyDown, [&](Event& e) { heard.push_back("stage " + e.key); });
  r.stage().setFocus(c.get());
  r.key("back");
  EXPECT_EQ(heard, (std::vector<std::string>{"c back", "stage back"}));
  ASSERT_TRUE(r.quitRequested());
  EXPECT_EQ(*r.quitRequested(), 0);
}

// A subscription that ends, however and whenever, stops delivery at once.
TEST_F(Chain, SubscriptionEndsDelivery) {
  struct Case {
    const char* name;
    // Which handle the first listener ends while "ping" is delivered: its own
    // (0), the second's (1), or none (-1, the test drops it afterwards).
    int endsDuring;
    std::vector<int> runsFirstEvent, runsSecondEvent;
  };
  for (const Case& k :
       {Case{"dropped after", -1, {1, 1}, {0, 0}}, Case{"drops itself", 0, {1, 1}, {0, 1}},
        Case{"drops the next one", 1, {1, 0}, {1, 0}}}) {
    std::vector<int> runs{0, 0};
    Subscription subs[2];
    subs[0] = c->subscribe("ping", [&](Event&) {
      ++runs[0];
      // Case 0 ends the subscription whose callback is running at this moment, and case 1 one that
      // is still waiting in the same delivery.
      if (k.endsDuring >= 0) subs[k.endsDuring].reset();
    });
    subs[1] = c->subscribe("ping", [&](Event&) { ++runs[1]; });
    Event e1("ping");
    c->dispatch(e1);
    EXPECT_EQ(runs, k.runsFirstEvent) << k.name;
    if (k.endsDuring < 0) {
      subs[0] = Subscription();  // assigned over: the old one ends
      subs[1].reset();
    }
    // Cleared so that runsSecondEvent counts the second delivery alone.
    runs = {0, 0};
    Event e2("ping");
    c->dispatch(e2);
    EXPECT_EQ(runs, k.runsSecondEvent) << k.name;
    for (auto& s : subs) s.reset();
    EXPECT_EQ(c->listenerCount(), 0u) << k.name;
  }
}

TEST_F(Chain, SubscriptionMovesAndOutlivesItsTarget) {
  int runs = 0;
  Subscription kept;
  {
    Subscription inner = c->subscribe("ping", [&](Event&) { ++runs; });
    kept = std::move(inner);
    // After the move the source is empty, so its destructor at the end of the block cannot end the
    // subscription now held by kept.
    EXPECT_FALSE(inner);
  }  // the moved-from handle ends nothing
  EXPECT_TRUE(kept);
  Event e("ping");
  c->dispatch(e);
  EXPECT_EQ(runs, 1);
  b->removeChild(c.get());
  c.reset();  // the target goes first
  // A handle reads as false once its target has died, and resetting it then has to be harmless.
  EXPECT_FALSE(kept);
  kept.reset();
}

// The first callback ends the second before its turn in the same tick, so "second" is never
// logged. After first is reset too, the census must show no ticker left.
TEST_F(Chain, TickSubscriptionDroppedByAnotherListenerMissesThatTick) {
  std::vector<std::string> ran;
  Subscription second;
  Subscription first = r.subscribeTick(a, [&] {
    ran.push_back("first");
    second.reset();
  });
  second = r.subscribeTick(a, [&] { ran.push_back("second"); });
  r.tick();
  r.tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "first"}));
  first.reset();
  EXPECT_EQ(r.census().tickers, 0u);
}

// Taken off in its own tap and handed over, an object lives to the end of
// that delivery and the tick, and goes on the next.
TEST_F(Chain, ReleaseAfterEventKeepsTheObjectForTheRestOfTheEvent) {
  std::weak_ptr<DisplayObject> watch = c;
  bool later = false;
  c->on(ev::tap, [&](Event&) {
    releaseAfterEvent(*a, b->removeChild(c.get()));
    c.reset();
  });
  c->on(ev::tap, [&](Event&) { later = true; });
  Event e(ev::tap, true);
  // The lock() temporary is gone after this line, and the listener has dropped the fixture's
  // reference. What keeps the object alive until the tick is the reference handed to
  // releaseAfterEvent.
  watch.lock()->dispatch(e);
  EXPECT_TRUE(later);
  EXPECT_FALSE(watch.expired());
  r.tick();
  EXPECT_TRUE(watch.expired());
}
