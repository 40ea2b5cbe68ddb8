// The level pager on a bare runtime, with pages made by hand.
#include "shell/pager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "stage/runtime.h"

namespace {

using shell::CustomEvent;
using shell::InterfDesplaz;

// Twelve 100 x 100 buttons per page, named p<page>b<j>, in a 6 x 2 grid.
std::shared_ptr<stage::Library> pagesLibrary() {
  auto lib = std::make_shared<stage::Library>("pages");
  stage::Symbol btn;
  btn.name = "Btn";
  stage::Placement face;
  face.kind = stage::Placement::Kind::shape;
  face.shape.box = stage::Rect::xywh(0, 0, 100, 100);
  btn.children.push_back(face);
  lib->addSymbol(btn);
  for (int p = 1; p <= 3; ++p) {
    stage::Symbol page;
    // These symbol names are the ones the fixture hands to the pager as its list of pages.
    page.name = "Nivel" + std::to_string(p);
    for (int j = 0; j < 12; ++j) {
      stage::Placement b;
      b.kind = stage::Placement::Kind::symbol;
      b.symbol = "Btn";
      b.name = "p" + std::to_string(p) + "b" + std::to_string(j);
      // Six columns 150 apart and two rows 140 apart: button 7 gets x 20 + 150 * 1 = 170 and y 20
      // + 140 * 1 = 160, within the page.
      b.x = 20 + 150 * (j % 6);
      b.y = 20 + 140 * (j / 6);
      page.children.push_back(b);
    }
    lib->addSymbol(page);
  }
  return lib;
}

// Holds a pager on a bare runtime and records what it raises: clicks by name, levels by page
// index, trace lines and the number of builds. Tests drive it with gesture() and then settle().
struct PagerFixture : ::testing::Test {
  stage::Runtime rt;
  std::shared_ptr<stage::Library> lib = pagesLibrary();
  std::shared_ptr<InterfDesplaz> pager;
  std::vector<std::string> clicks;
  std::vector<int> levels;
  std::vector<std::string> traces;
  int built = 0;

  void SetUp() override {
    rt.setTraceSink([this](const std::string& s) { traces.push_back(s); });
    // The numbers give the area, 960 by 300 from (0, 210), then the largest distance that still
    // counts as a tap, 5, and the travel that turns a page, 100.
    pager = std::make_shared<InterfDesplaz>(
        0, 210, std::vector<std::string>{"Nivel1", "Nivel2", "Nivel3"}, 960, 300, 5, 100, *lib);
    pager->on(stage::ev::complete, [this](stage::Event&) { ++built; });
    pager->on(CustomEvent::CLICK_OK, [this](stage::Event& e) {
      auto* c = shell::asCustom(e);
      ASSERT_NE(c, nullptr);
      clicks.push_back(c->nombre());
    });
    pager->on(CustomEvent::CAMBIO_NIVEL, [this](stage::Event& e) {
      auto* c = shell::asCustom(e);
      ASSERT_NE(c, nullptr);
      levels.push_back(c->nivel());
    });
    // Adding the pager to the stage makes it build its pages at once, so the listeners above have
    // to be in place first or the complete event would be missed.
    rt.stage().addChild(pager);
  }

  double rowX() { return pager->contenedor()->x(); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) rt.tick();
  }
  // Fifteen ticks outlast both a snap and a jump, so afterwards the row rests and the level event,
  // if one is due, has come.
  void settle() { ticks(15); }
  // Press, then one tick after each listed point, then release at the last.
  void gesture(stage::Point from, std::vector<stage::Point> path) {
    rt.pointerDown(from.x, from.y);
    stage::Point last = from;
    for (auto p : path) {
      rt.pointerMove(p.x, p.y);
      // The pager follows the finger tick by tick, so each point needs its own tick to be noticed;
      // moves made within one tick would leave only the last.
      rt.tick();
      last = p;
    }
    rt.pointerUp(last.x, last.y);
  }
  // With no points in between, press and release fall in the same tick and the distance is 0.
  void tap(double x, double y) { gesture({x, y}, {}); }
  // A leftward (dx < 0) or rightward drag along y 300, in n steps.
  void drag(double x, double dx, int n = 5) {
    std::vector<stage::Point> path;
    // From 900 with dx -300 and five steps the points are 840, 780, 720, 660 and 600; the last one
    // lands on the full distance.
    for (int i = 1; i <= n; ++i) path.push_back({x + dx * i / n, 300});
    gesture({x, 300}, path);
  }
  bool traced(const std::string& s) {
    return std::find(traces.begin(), traces.end(), s) != traces.end();
  }
};

TEST_F(PagerFixture, BuildsThePagesSideBySideOnce) {
  EXPECT_EQ(built, 1);
  ASSERT_TRUE(pager->built());
  EXPECT_EQ(pager->childAt(0), pager->contenedor());
  auto* row = pager->contenedor();
  EXPECT_EQ(row->y(), 210);
  ASSERT_EQ(row->numChildren(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row->childAt(i)->x(), i * 960);
  pager->build();
  // Neither a direct build() nor leaving and rejoining the stage may add pages again. The
  // fixture's own pointer keeps the pager alive while it is off the stage.
  rt.stage().removeChild(pager.get());
  rt.stage().addChild(pager);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(row->numChildren(), 3);
}

TEST_F(PagerFixture, TapRaisesClickThenSnapsToTheSamePage) {
  tap(70, 280);  // p1b0 sits at 20..120, 230..330 on the stage
  EXPECT_EQ(clicks, std::vector<std::string>{"p1b0"});
  // The click comes at the release, but the pager stays locked until its snap is over; the level
  // event follows then, even though the page has not changed.
  EXPECT_TRUE(pager->bloqueado);
  EXPECT_TRUE(levels.empty());
  settle();
  EXPECT_EQ(levels, std::vector<int>{0});
  EXPECT_FALSE(pager->bloqueado);
}

TEST_F(PagerFixture, TapSensitivityIsTheTruncatedLargestDistance) {
  // The distance is cut to a whole number before it is compared with 5: (4.2, 4.2) is 5.94 away,
  // counts as 5 and is a tap, while (4.3, 4.3) is 6.08 away, counts as 6 and is not.
  struct Case {
    stage::Point off;
    bool tap;
  } cases[] = {
      {{0, 0}, true},   {{5, 0}, true}, {{5.9, 0}, true},   {{6, 0}, false},     {{0, -5.9}, true},
      {{-6, 0}, false}, {{3, 4}, true}, {{4.2, 4.2}, true}, {{4.3, 4.3}, false}, {{0, 6.5}, false},
  };
  for (const auto& c : cases) {
    clicks.clear();
    stage::Point at{370, 280};
    // Out and back: the largest distance counts, not where the finger ends.
    gesture(at, {{at.x + c.off.x, at.y + c.off.y}, at});
    // Each gesture locks the pager for its snap, so the next case would be ignored without this
    // wait.
    settle();
    EXPECT_EQ(clicks.size(), c.tap ? 1u : 0u) << c.off.x << "," << c.off.y;
    EXPECT_EQ(rowX(), 0);
  }
}

TEST_F(PagerFixture, PageTurnsFromAHundredUnits) {
  // The cases are a chain, each starting on the page the one before left. From page 0, -99 stays
  // and -100 turns to 1; on page 2, -300 and -700 stay, as a drag turns one page at most and there
  // is none further on.
  struct Case {
    double dx;
    int page;
  } cases[] = {{-99, 0},  {-100, 1}, {99, 1},  {100, 0}, {-250, 1}, {-100, 2},
               {-300, 2}, {-700, 2}, {150, 1}, {300, 0}, {300, 0}};
  for (const auto& c : cases) {
    levels.clear();
    // Left drags start at 900 and right ones at 50, so that even -700 ends at 200 and the finger
    // never leaves the area.
    drag(c.dx < 0 ? 900 : 50, c.dx);
    settle();
    EXPECT_EQ(levels, std::vector<int>{c.page}) << c.dx;
    EXPECT_EQ(pager->nivelActual(), c.page);
    EXPECT_EQ(rowX(), -960 * c.page) << c.dx;
  }
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PagerFixture, RowFollowsTheFingerButNotPastTheEnds) {
  rt.pointerDown(500, 300);
  rt.pointerMove(440, 300);
  rt.tick();
  EXPECT_EQ(rowX(), -60);
  rt.pointerMove(560, 300);  // beyond the first page: the row stays put
  rt.tick();
  // Following the finger would put the row at +60, with a gap before the first page. It keeps its
  // last allowed place, and the snap after release brings it back to 0.
  EXPECT_EQ(rowX(), -60);
  EXPECT_EQ(pager->recorrido(), 0);
  rt.pointerUp(560, 300);
  settle();
  EXPECT_EQ(rowX(), 0);
  EXPECT_EQ(levels, std::vector<int>{0});
}

TEST_F(PagerFixture, LeavingTheAreaEndsTheDragThere) {
  // Pulled left 150 units, then up past the top edge: the drag ends with
  // its snap, the sample outside not counted; the release does nothing.
  gesture({700, 300}, {{620, 300}, {550, 300}, {550, 209}});
  EXPECT_EQ(pager->recorrido(), -150);
  settle();
  EXPECT_EQ(levels, std::vector<int>{1});
  EXPECT_FALSE(pager->dragging());
  // Released outside, the next tick ends it; lifting later does nothing more.
  levels.clear();
  rt.pointerDown(700, 300);
  rt.pointerMove(690, 300);
  rt.tick();
  rt.pointerMove(690, 520);
  rt.pointerUp(690, 520);
  // The release came outside the area, where the pager does not hear it; it finds out only on its
  // next tick.
  EXPECT_TRUE(pager->dragging());
  rt.tick();
  EXPECT_FALSE(pager->dragging());
  settle();
  // Page 1 was reached in the first half, and the 10 units pulled here are too few to turn it
  // again.
  EXPECT_EQ(levels, std::vector<int>{1});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PagerFixture, AreaEdges) {
  // The left and top edges belong to the area, the right and bottom ones, 960 and 510, do not.
  EXPECT_TRUE(pager->inZone({0, 210}));
  EXPECT_TRUE(pager->inZone({959.9, 509.9}));
  EXPECT_FALSE(pager->inZone({960, 300}));
  EXPECT_FALSE(pager->inZone({500, 510}));
  EXPECT_FALSE(pager->inZone({500, 209.9}));
  EXPECT_FALSE(pager->inZone({-0.1, 300}));
}

TEST_F(PagerFixture, PressOutsideThePagerNeverClicks) {
  // On nothing (the stage), released in the area: snaps with travel 0.
  gesture({500, 100}, {{500, 300}});
  EXPECT_TRUE(clicks.empty());
  settle();
  EXPECT_EQ(levels, std::vector<int>{0});
  // An object of the pager above the area: a click with its name, no snap.
  auto extra = std::make_shared<stage::Container>();
  extra->setName("nivel2");
  extra->addChild(stage::Shape::rect(0, 0, 140, 50, 0x1E88E5));
  pager->addChild(extra);
  // The object covers y 160 to 210, just above the area, so a tap at (700, 180) hits a child of
  // the pager without starting a drag.
  extra->setPosition(650, 160);
  levels.clear();
  tap(700, 180);
  settle();
  EXPECT_EQ(clicks, std::vector<std::string>{"nivel2"});
  EXPECT_TRUE(levels.empty());
}

TEST_F(PagerFixture, JumpOnlyToAnotherPageAndNotWhileBusy) {
  // Page 0 is already showing, so nothing moves and the pager must not lock: no snap would come to
  // release it.
  pager->saltoNivel(0);
  EXPECT_FALSE(pager->bloqueado);
  tap(70, 280);  // its snap runs 0.2 s
  // The jump is dropped, not queued: after settling the row is still at page 0.
  pager->saltoNivel(2);
  settle();
  EXPECT_EQ(levels, std::vector<int>{0});
  EXPECT_EQ(rowX(), 0);
  pager->saltoNivel(2);
  EXPECT_TRUE(pager->bloqueado);
  tap(70, 280);  // ignored while jumping
  ticks(6);
  // Six ticks on, the jump is still under way, so its level event has not been raised.
  EXPECT_TRUE(levels.size() == 1);
  settle();
  EXPECT_EQ(levels, (std::vector<int>{0, 2}));
  EXPECT_EQ(rowX(), -1920);
  EXPECT_EQ(clicks, std::vector<std::string>{"p1b0"});
  pager->saltoNivel(3);  // no such page
  pager->saltoNivel(-1);
  EXPECT_FALSE(pager->bloqueado);
  tap(70, 280);
  // The same point on the stage now meets the first button of page 3, which also shows that the
  // refused jumps left the pager usable.
  EXPECT_EQ(clicks.back(), "p3b0");
}

TEST_F(PagerFixture, LockDuringASnapSuppressesItsEvent) {
  tap(70, 280);
  // The lock arrives while the snap is running. The end of that snap would normally release the
  // pager and raise the level event; here it must do neither.
  pager->bloqueo();
  settle();
  EXPECT_TRUE(levels.empty());
  EXPECT_TRUE(pager->bloqueado);
  EXPECT_TRUE(pager->bloqB);
  tap(70, 280);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(traced("bloqueando"));
  EXPECT_TRUE(traced("DESACTIVADOOOO!!!"));
  // find() gives the first occurrence of each line, so this checks that the lock is announced
  // before the pager is switched off.
  EXPECT_LT(std::find(traces.begin(), traces.end(), "bloqueando"),
            std::find(traces.begin(), traces.end(), "DESACTIVADOOOO!!!"));
}

TEST_F(PagerFixture, ReArmingTakesOneGesture) {
  // Locked while idle, and locked during a snap: the same either way.
  for (bool duringSnap : {false, true}) {
    clicks.clear();
    traces.clear();
    if (duringSnap) {
      tap(70, 280);
      // Drops the click of the tap that was only meant to start a snap, so that the checks below
      // count later ones.
      clicks.clear();
    }
    pager->bloqueo();
    settle();
    pager->desbloqueo();
    // The flag is already clear here, yet the next gesture is still spent; bloqueado alone does
    // not tell whether a tap will click.
    EXPECT_FALSE(pager->bloqueado);
    EXPECT_TRUE(traced("desbloqueando"));
    tap(70, 280);  // only re-arms
    EXPECT_TRUE(clicks.empty()) << duringSnap;
    EXPECT_TRUE(traced("hice mouseUP"));
    EXPECT_TRUE(traced("ACTIVADOOOO!!!"));
    settle();
    tap(70, 280);
    EXPECT_EQ(clicks, std::vector<std::string>{"p1b0"}) << duringSnap;
    settle();
  }
}

TEST_F(PagerFixture, UnlockBeforeASnapEndsStillTakesOneGesture) {
  tap(70, 280);
  pager->bloqueo();
  pager->desbloqueo();
  // The end of the old snap must not count as the re-arming gesture, or the first tap below would
  // click.
  settle();  // the snap settles while re-arming
  clicks.clear();
  tap(70, 280);
  EXPECT_TRUE(clicks.empty());
  tap(70, 280);
  EXPECT_EQ(clicks, std::vector<std::string>{"p1b0"});
}

TEST_F(PagerFixture, DragAlsoRearmsWithoutTurning) {
  pager->bloqueo();
  pager->desbloqueo();
  // A drag of 300 would turn the page on an armed pager; here it neither moves the row nor raises
  // a level. The same drag repeated does turn it.
  drag(900, -300);
  settle();
  EXPECT_EQ(rowX(), 0);
  EXPECT_TRUE(levels.empty());
  drag(900, -300);
  settle();
  EXPECT_EQ(levels, std::vector<int>{1});
}

TEST_F(PagerFixture, ActivarAndDesactivarActAtOnce) {
  pager->desactivar();
  tap(70, 280);
  EXPECT_TRUE(clicks.empty());
  // Unlike desbloqueo(), this asks for no gesture first: the very next tap clicks.
  pager->activar();
  EXPECT_FALSE(pager->bloqueado);
  tap(70, 280);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST(CustomEventTest, CloneKeepsTypeAndPayload) {
  CustomEvent e(CustomEvent::CLICK_OK, CustomEvent::Data{{"nombre", std::string("monos")}});
  EXPECT_FALSE(e.bubbles);
  EXPECT_FALSE(e.cancelable);
  auto c = e.clone();
  EXPECT_EQ(c->type, "clickOk");
  EXPECT_EQ(c->nombre(), "monos");
  CustomEvent bare(CustomEvent::CAMBIO_NIVEL);
  EXPECT_FALSE(bare.dataObj.has_value());
  EXPECT_FALSE(bare.clone()->dataObj.has_value());
  // Without a payload the level reads as -1, which is no valid page index, and the clone stays
  // without a payload too.
  EXPECT_EQ(bare.nivel(), -1);
}

}  // namespace
