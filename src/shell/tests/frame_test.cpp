// The activity frame on a bare runtime with a hand-made library.
#include "shell/frame.h"

#include <gtest/gtest.h>

#include "stage/runtime.h"

namespace {

stage::Placement shapePlacement(const std::string& name, stage::Rect box) {
  stage::Placement p;
  p.kind = stage::Placement::Kind::shape;
  p.name = name;
  p.shape.box = box;
  return p;
}

stage::Placement textPlacement(const std::string& name, stage::Rect box) {
  stage::Placement p;
  p.kind = stage::Placement::Kind::text;
  p.name = name;
  p.text.box = box;
  return p;
}

stage::Placement nested(const std::string& name, const std::string& symbol, double x = 0,
                        double y = 0) {
  stage::Placement p;
  p.kind = stage::Placement::Kind::symbol;
  p.name = name;
  p.symbol = symbol;
  p.x = x;
  p.y = y;
  return p;
}

// Instrucciones (a dim layer, a text, a hand with three gestures), Volver,
// and an activity root "Juego" with a target below the overlay.
std::shared_ptr<stage::Library> frameLibrary() {
  auto lib = std::make_shared<stage::Library>("frame");
  stage::Symbol finger;  // loops by itself
  finger.name = "Dedo";
  finger.frames = 10;
  lib->addSymbol(finger);
  stage::Symbol hand;
  hand.name = "Mano";
  hand.children = {nested("dedo", "Dedo")};
  hand.frames = 3;
  hand.stops = {1, 2, 3};
  hand.labels = {{"tap", 1}, {"drag", 2}, {"swipe", 3}};
  lib->addSymbol(hand);
  stage::Symbol ov;
  ov.name = "Instrucciones";
  ov.children = {shapePlacement("fondo", stage::Rect::xywh(0, 0, 960, 540)),
                 textPlacement("texto", stage::Rect::xywh(200, 100, 560, 100)),
                 nested("mano", "Mano", 480, 330)};
  lib->addSymbol(ov);
  stage::Symbol back;
  back.name = "Volver";
  back.children = {shapePlacement("", stage::Rect::xywh(0, 0, 80, 80))};
  lib->addSymbol(back);
  stage::Symbol game;
  game.name = "Juego";
  game.children = {shapePlacement("suelo", stage::Rect::xywh(0, 0, 960, 540)),
                   nested("volver", "Volver", 17, 14)};
  lib->addSymbol(game);
  return lib;
}

struct FrameFixture : ::testing::Test {
  stage::Runtime rt;
  std::shared_ptr<stage::Library> lib = frameLibrary();
  std::shared_ptr<stage::Clip> root;
  std::vector<std::string> log;

  void SetUp() override {
    root = lib->create("Juego");
    root->setName("juego");
    rt.stage().addChild(root);
    root->on(stage::ev::tap, [this](stage::Event& e) {
      if (auto* t = e.targetObject()) log.push_back("tap " + t->name());
    });
    root->on(stage::ev::complete, [this](stage::Event& e) {
      if (e.targetObject() == root.get()) log.push_back("done");
    });
  }
  void tap(double x, double y) {
    rt.pointerDown(x, y);
    rt.pointerUp(x, y);
  }
  shell::FrameOptions logging() {
    shell::FrameOptions o;
    o.onDismiss = [this] { log.push_back("dismissed"); };
    o.beforeDone = [this] { log.push_back("before"); };
    o.afterDone = [this] { log.push_back("after"); };
    return o;
  }
};

TEST_F(FrameFixture, DismissingTheOverlay) {
  struct Case {
    shell::Dismiss how;
    bool stays;  // still a child of the root
    double x;
  } cases[] = {{shell::Dismiss::eliminar, true, 5000},
               {shell::Dismiss::instru, false, 0},
               {shell::Dismiss::both, false, 5000}};
  for (const auto& c : cases) {
    SetUp();
    auto* ov = shell::addInstructions(*root);
    ASSERT_NE(ov, nullptr);
    std::weak_ptr<stage::DisplayObject> weak = ov->weak_from_this();
    ov->setY(3);
    auto o = logging();
    o.dismiss = c.how;
    shell::wireFrame(*root, o);
    auto* finger = ov->childAs<stage::Clip>("mano")->childAs<stage::Clip>("dedo");
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->playing());
    tap(480, 450);
    EXPECT_FALSE(finger->playing());
    EXPECT_EQ(root->childByName("instrucciones") != nullptr, c.stays);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->x(), c.x);
    EXPECT_EQ(weak.lock()->y(), 3);
    EXPECT_TRUE(weak.lock()->visible());  // moved or removed, never hidden
    // The second tap reaches what lies below.
    tap(480, 450);
    EXPECT_EQ(log, (std::vector<std::string>{"dismissed", "tap instrucciones", "tap juego"}));
    log.clear();
    rt.stage().removeChild(root.get());
  }
}

TEST_F(FrameFixture, BackRaisesTheDoneSignalBetweenItsHooks) {
  bool heardAbove = false;
  rt.stage().on(stage::ev::complete, [&](stage::Event& e) {
    if (e.phase != stage::Phase::capture) heardAbove = true;
  });
  shell::wireFrame(*root, logging());
  tap(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "done", "after", "tap volver"}));
  EXPECT_FALSE(heardAbove) << "the done signal must not bubble";
}

TEST_F(FrameFixture, HostMayDropTheModuleInsideTheDoneSignal) {
  std::weak_ptr<stage::Clip> weak = root;
  stage::Clip* raw = root.get();
  root->on(stage::ev::complete, [this, raw](stage::Event&) { rt.stage().removeChild(raw); });
  shell::wireFrame(*root, logging());
  root.reset();
  tap(50, 50);
  EXPECT_TRUE(weak.expired());
}

TEST_F(FrameFixture, AddedPiecesTakeTheirPlaceAndName) {
  auto* back = shell::addBack(*root, 0, 25, 14);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(root->childAt(0), back);
  EXPECT_EQ(back->name(), "volver");
  EXPECT_EQ(back->x(), 25);
  auto* ov = shell::addInstructions(*root, 1, 480, 270);
  ASSERT_NE(ov, nullptr);
  EXPECT_EQ(root->childAt(1), ov);
  EXPECT_EQ(ov->y(), 270);
  auto* top = shell::addInstructions(*root);
  EXPECT_EQ(root->childAt(root->numChildren() - 1), top);
  auto* far = shell::addBack(*root, 99);
  EXPECT_EQ(root->childAt(root->numChildren() - 1), far);
  EXPECT_EQ(far->x(), 17);
}

TEST_F(FrameFixture, TheHandShowsTheGesture) {
  for (const char* g : {"tap", "drag", "swipe", "pinch"}) {
    SetUp();
    auto* ov = shell::addInstructions(*root);
    shell::FrameOptions o;
    o.gesture = g;
    shell::wireFrame(*root, o);
    auto* hand = ov->childAs<stage::Clip>("mano");
    ASSERT_NE(hand, nullptr);
    int want = std::string(g) == "drag" ? 2 : std::string(g) == "swipe" ? 3 : 1;
    EXPECT_EQ(hand->currentFrame(), want) << g;
  }
}

TEST_F(FrameFixture, WritesTextsIntoDirectChildrenOnly) {
  auto c = std::make_shared<stage::Container>();
  stage::TextDef d;
  auto a = std::make_shared<stage::TextField>(d);
  auto b = std::make_shared<stage::TextField>(d);
  auto inner = std::make_shared<stage::Container>();
  auto deep = std::make_shared<stage::TextField>(d);
  inner->addChild(deep);
  c->addChild(a);
  c->addChild(inner);
  c->addChild(b);
  shell::setTexts(*c, "HOLA\nCHAU");
  EXPECT_EQ(a->text(), "HOLA\nCHAU");
  EXPECT_EQ(b->text(), "HOLA\nCHAU");
  EXPECT_EQ(deep->text(), "");
}

TEST_F(FrameFixture, PseudoMCIsTheTargetOfTapsOnItsChildren) {
  shell::usePseudoMC(*lib, "Volver");
  auto made = lib->create("Volver");
  EXPECT_FALSE(made->mouseChildren());
  auto* placed = root->childAs<stage::Clip>("volver");  // made before the hook
  ASSERT_NE(placed, nullptr);
  stage::TextDef d;
  d.box = stage::Rect::xywh(0, 0, 80, 80);
  auto label = std::make_shared<stage::TextField>(d);
  label->setName("etiqueta");
  placed->addChild(label);
  tap(50, 50);
  shell::makePseudoMC(*placed);
  tap(50, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"tap etiqueta", "tap volver"}));
}

TEST_F(FrameFixture, BringToFront) {
  auto* first = root->childAt(0);
  shell::bringToFront(*first);
  EXPECT_EQ(root->childAt(root->numChildren() - 1), first);
  auto lone = std::make_shared<stage::Shape>();
  shell::bringToFront(*lone);  // no parent: nothing to do
}

TEST(HandleButtons, CancelsBackAndSearchOnly) {
  struct Case {
    const char* key;
    bool cancelled;
  } cases[] = {{"back", true}, {"search", true}, {"a", false}, {"menu", false}, {"", false}};
  for (const auto& c : cases) {
    stage::Event e(stage::ev::keyDown, true, true);
    e.key = c.key;
    shell::handleButtons(e);
    EXPECT_EQ(e.defaultPrevented(), c.cancelled) << c.key;
  }
  stage::Runtime rt;
  rt.stage().on(stage::ev::keyDown, [](stage::Event& e) { shell::handleButtons(e); });
  rt.key("back");
  EXPECT_FALSE(rt.quitRequested().has_value());
}

}  // namespace
