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
  void listen(DisplayObject& o, const std::string& type, const std::string& tag, bool capture) {
    o.on(type, [this, tag](Event& e) {
      const char* ph = e.phase == Phase::capture ? "cap" : e.phase == Phase::target ? "tgt" : "bub";
      log.push_back(tag + ":" + ph);
    }, capture);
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
  EXPECT_EQ(log, (std::vector<std::string>{"stage:cap", "a:cap", "b:cap", "c:tgt", "b:bub", "a:bub",
                                           "stage:bub"}));
  log.clear();
  Event plain("ping", false);  // no bubble phase
  c->dispatch(plain);
  EXPECT_EQ(log, (std::vector<std::string>{"stage:cap", "a:cap", "b:cap", "c:tgt"}));
}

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
    a->offAll("ping");
  }
}

TEST_F(Chain, ListenersAddedOrRemovedDuringDelivery) {
  int late = 0, removedRuns = 0;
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

TEST_F(Chain, ListenerAddedOnTheWayDownMissesTheBubble) {
  int bubbled = 0;
  r.stage().on("ping", [&](Event&) {
    r.stage().on("ping", [&](Event&) { ++bubbled; });  // re-arming while it is delivered
  }, true);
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
  c->on("ping", [this](Event&) { b->removeChild(c.get()); c.reset(); });
  bool bubbled = false;
  b->on("ping", [&](Event&) { bubbled = true; });
  Event e("ping", true);
  weak.lock()->dispatch(e);  // must not touch freed memory
  EXPECT_TRUE(bubbled);       // the path was fixed when delivery began
  EXPECT_TRUE(weak.expired());
}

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
