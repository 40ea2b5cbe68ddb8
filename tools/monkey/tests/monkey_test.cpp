// The monkey against probe modules put in place of one hub activity, each
// with one fault a closed or open activity can have: every fault is caught
// and named, and a healthy probe gives no failure.
#include "monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;

// Things a faulty probe keeps past its close.
std::vector<std::shared_ptr<void>> gKept;

// A module root with a back control and a big tappable body; `fault` adds
// the probe's one fault.
std::shared_ptr<Clip> probe(const std::function<void(Clip& root, Clip& body)>& fault) {
  // Follows what the monkey looks for: `volver` is the name leave() taps, and it is added after
  // the body so that it lies on top. The fault comes last, when the frame is wired, and runs anew
  // for each opening.
  auto root = std::make_shared<Clip>();
  auto body = std::make_shared<Clip>();
  body->setName("cuerpo");
  body->addChild(stage::Shape::rect(0, 0, 960, 540, 0x8BC34A));
  root->addChild(body);
  auto back = std::make_shared<Clip>();
  back->setName("volver");
  back->addChild(stage::Shape::rect(0, 0, 80, 80, 0xFF9800));
  back->setPosition(17, 14);
  root->addChild(back);
  shell::wireFrame(*root);
  // The healthy case passes nullptr, which makes an empty std::function that must not be called.
  if (fault) fault(*root, *body);
  return root;
}

struct Case {
  const char* name;
  std::function<void(Clip&, Clip&)> fault;
  const char* expected;  // part of a failure's text; null: no failure
};
// GoogleTest finds this by its name and the argument type, and prints the case name instead of raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

struct MonkeyProbes : ::testing::TestWithParam<Case> {
  stage::ModuleInfo saved;
  void SetUp() override {
    const auto* m = stage::ModuleRegistry::global().find("monos");
    ASSERT_NE(m, nullptr);
    // Copied before add() puts the probe in its place, for TearDown() to restore.
    saved = *m;
    auto fault = GetParam().fault;
    stage::ModuleRegistry::global().add(
        {"monos", "", nullptr, [fault](stage::Library&) { return probe(fault); }});
  }
  void TearDown() override {
    // The registry is global, so without this the probe would stay for later tests.
    stage::ModuleRegistry::global().add(saved);
    gKept.clear();
  }
};

TEST_P(MonkeyProbes, CatchesTheFault) {
  monkey::Options o;
  o.seed = 7;
  o.events = 600;
  o.only = {"monos"};
  monkey::Result r = monkey::run(o);
  EXPECT_TRUE(r.hubReached.count("monos"));
  // Two visits are needed because the first close at a page just sets the resting figure; faults
  // seen in the counts show at a later one.
  EXPECT_GE(r.visits, 2);
  std::string all;
  for (const auto& f : r.failures) all += f.what + "\n";
  if (!GetParam().expected) {
    EXPECT_TRUE(r.failures.empty()) << all;
  } else {
    // Looks for the expected text among all failures, as one fault may cause several: a kept root
    // is alive and also raises the object count.
    EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
  }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The case name becomes part of the test name, so it must be unique and hold just letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, MonkeyProbes,
    ::testing::Values(
        Case{"Healthy", nullptr, nullptr},
        Case{"KeepsItsRoot", [](Clip& root, Clip&) { gKept.push_back(root.self()); },
             "left its module monos alive"},
        Case{"KeepsAPiece", [](Clip&, Clip& body) { gKept.push_back(body.childAt(0)->self()); },
             "left the menu at objects="},
        Case{"ListensOnTheStageForEver",
             [](Clip&, Clip&) { stage::rt().stage().on(stage::ev::keyDown, [](stage::Event&) {}); },
             "stage-listeners="},
        Case{"TicksWithoutAnOwner", [](Clip&, Clip&) { stage::rt().onTick({}, [] {}); },
             "tickers="},
        Case{"TracesAfterItClosed",
             [](Clip& root, Clip&) {
               root.on(stage::ev::complete, [](stage::Event&) {
                 // The timer is given an empty owner, so closing the probe doesn't cancel it, and
                 // its line arrives in the quiet time closed() watches.
                 stage::rt().after({}, 3000, [] { stage::trace("still here"); });
               });
             },
             "late trace after closing monos: still here"},
        Case{"MovesToNaN",
             [](Clip&, Clip& body) {
               // Captures a plain reference, as a shared pointer in the body's own listener would
               // keep the body alive and add a second fault.
               body.on(stage::ev::tap, [&body](stage::Event&) { body.setX(kNaN); });
             },
             "not a finite number at /hub/monos/cuerpo"},
        Case{"BackDoesNotClose",
             [](Clip& root, Clip&) {
               root.on(
                   stage::ev::tap,
                   [](stage::Event& e) {
                     auto* t = e.targetObject();
                     // The root stops a tap aimed at the back control before the control hears it,
                     // so leave() uses up its attempts.
                     if (t && t->name() == "volver") e.stopImmediatePropagation();
                   },
                   true);
             },
             "the back control does not close monos"},
        Case{"QuitsOnATap",
             [](Clip&, Clip& body) {
               // Even status 0 is a failure here, since the monkey does not press the exit button.
               body.on(stage::ev::tap, [](stage::Event&) { stage::rt().quit(0); });
             },
             "the app quit with status 0"},
        Case{"LaysASecondScreenOverTheMenu",
             [](Clip& root, Clip&) {
               // The parent is known only once the root has been added, hence the listener.
               root.on(stage::ev::added, [&root](stage::Event&) {
                 if (auto* hub = root.parent()) {
                   auto extra = std::make_shared<Clip>();
                   extra->setName("extra");
                   // Put off to a timer, so the hub's children don't change while the root is
                   // still being added. The extra clip lies above the pager, where overMenu()
                   // counts it.
                   stage::rt().after(root.self(), 0, [hub, extra] { hub->addChild(extra); });
                 }
               });
             },
             "more than one activity over the menu"},
        Case{"ThrowsFromAListener",
             [](Clip&, Clip& body) {
               // The exception doesn't reach the test: the runtime turns it into a trace line,
               // which onTrace() knows by its wording.
               body.on(stage::ev::tap, [](stage::Event&) { throw std::runtime_error("boom"); });
             },
             "threw: boom"}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
