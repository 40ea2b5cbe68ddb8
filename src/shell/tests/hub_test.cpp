// The hub as the app starts it, with small probe modules registered here in
// place of the real activities of page 1.
#include "shell/hub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "headless/testing.h"
#include "shell/frame.h"
#include "shell/pager.h"
#include "shell/texts.h"

namespace {

using headless::TestApp;

// Every probe field is 560 by 60 at x 200 and differs only in name and height; the name is what
// the tests later use in their paths.
std::shared_ptr<stage::TextField> field(const std::string& name, double y) {
  stage::TextDef d;
  d.box = stage::Rect::xywh(200, y, 560, 60);
  auto t = std::make_shared<stage::TextField>(d);
  t->setName(name);
  return t;
}

// A module root: an overlay with two text fields and a label deeper down,
// and a back control.
std::shared_ptr<stage::Clip> probe(bool withOverlay) {
  auto root = std::make_shared<stage::Clip>();
  auto back = std::make_shared<stage::Clip>();
  back->setName("volver");
  back->addChild(stage::Shape::rect(0, 0, 80, 80, 0xFF9800));
  // The square ends up at 17..97 across and 14..94 down, which lies under the full-stage overlay
  // when there is one.
  back->setPosition(17, 14);
  root->addChild(back);
  if (withOverlay) {
    auto overlay = std::make_shared<stage::Clip>();
    overlay->setName("instrucciones");
    // The dimming shape covers the whole 960 by 540 stage and is added after the back control, so
    // it has to be tapped away before "volver" can be reached.
    overlay->addChild(stage::Shape::rect(0, 0, 960, 540, 0x000000, 0.45));
    overlay->addChild(field("texto", 200));
    overlay->addChild(field("sombra", 260));
    auto card = std::make_shared<stage::Clip>();
    card->setName("tarjeta");
    // This field is a grandchild of the overlay, so it shows whether the message is written to
    // direct children alone or to every field below.
    card->addChild(field("interior", 320));
    overlay->addChild(card);
    root->addChild(overlay);
  }
  shell::wireFrame(*root);
  return root;
}

// Swaps five registry entries for probes and offers shorthands for looking into the hub. The app
// is not started in SetUp: each test calls start() with its own language code, after the probes
// are registered.
struct HubFixture : ::testing::Test {
  std::unique_ptr<TestApp> app;
  // Weak pointers, so that recording a probe does not keep it alive; a test can then check that a
  // closed module has really gone.
  std::vector<std::weak_ptr<stage::DisplayObject>> made;

  std::vector<stage::ModuleInfo> replaced;

  void SetUp() override {
    auto& reg = stage::ModuleRegistry::global();
    // The entries are copied out before the add() calls below take their place. An id without an
    // entry is kept as one with null functions, so that TearDown treats all five alike.
    for (const char* id : {"monos", "animalitos", "huevo", "delfin", "saltitos"}) {
      const auto* m = reg.find(id);
      replaced.push_back(m ? *m : stage::ModuleInfo{id, "", nullptr, nullptr});
    }
    // The factory captures this fixture, so the entry must not stay in the global registry once
    // the fixture is gone; TearDown relies on that.
    reg.add({"monos", "", nullptr, [this](stage::Library&) { return keep(probe(true)); }});
    reg.add({"animalitos", "", nullptr, [this](stage::Library&) { return keep(probe(true)); }});
    reg.add({"huevo", "", nullptr, [this](stage::Library&) { return keep(probe(false)); }});
    // This factory yields a null root, the case of a module that is found but produces nothing to
    // show.
    reg.add(
        {"delfin", "", nullptr, [](stage::Library&) { return std::shared_ptr<stage::Clip>(); }});
    // The factory here would give a good probe; it is the package name that cannot be found. If
    // the hub gained a child for this id, the missing package would have been overlooked.
    reg.add({"saltitos", "no-such-package", nullptr,
             [this](stage::Library&) { return keep(probe(true)); }});
  }
  // The registry outlives the fixture: put the real modules back.
  void TearDown() override {
    // The app goes first, while the probe factories and the list they write to still exist; only
    // then are the entries replaced.
    app.reset();
    for (auto& m : replaced) stage::ModuleRegistry::global().add(m);
  }
  std::shared_ptr<stage::Clip> keep(std::shared_ptr<stage::Clip> c) {
    made.push_back(c);
    return c;
  }
  // Assigning a new app destroys the old one only after the new one has been built, so a test that
  // starts several resets the pointer in between.
  void start(const std::string& lang) { app = std::make_unique<TestApp>(shell::startHub, lang); }

  stage::Clip* hub() { return app->findAs<stage::Clip>("/hub"); }
  shell::InterfDesplaz* pager() { return app->findAs<shell::InterfDesplaz>("/hub/iD"); }
  std::string text(const std::string& path) {
    auto* t = app->findAs<stage::TextField>(path);
    // A missing field gives a marker with its path, so a failed comparison says what was not found
    // instead of crashing on null.
    return t ? t->text() : "<none: " + path + ">";
  }
  int frame(const std::string& path) {
    auto* c = app->findAs<stage::Clip>(path);
    // Frames count from 1 in these tests, so -1 cannot be mistaken for a real one.
    return c ? c->currentFrame() : -1;
  }
  std::string top() {
    auto* h = hub();
    // The last child is drawn above the others. An opened module lands there, so its name tells
    // which activity is showing.
    return h->childAt(h->numChildren() - 1)->name();
  }
  bool traced(const std::string& line) {
    auto lines = app->traceLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Opens a page-1 activity by tapping its button; ready on the next tick.
  void open(const std::string& id) {
    // A failed ASSERT leaves only this helper, not the calling test, which is why callers go on to
    // check top() or the module's path.
    ASSERT_TRUE(app->tapOn(id)) << id;
    app->tick(2);
  }
  void closeOpen() {
    // The first tap clears the overlay off the back control. Its result is not checked; the tap on
    // "volver" is the one that must succeed.
    app->tapOn("instrucciones");
    ASSERT_TRUE(app->tapOn("volver"));
    app->tick(10);
  }
  std::string levelLabel(int level) {
    auto* b = app->findAs<stage::Clip>("/hub/iD/nivel" + std::to_string(level));
    if (!b || b->numChildren() < 2) return "<no button>";
    // The text sits two levels down: second child of the button, then first child of that. A
    // button built otherwise gives a marker text, not a null access.
    auto* inner = b->childAt(1)->asContainer();
    auto* t = inner ? dynamic_cast<stage::TextField*>(inner->childAt(0)) : nullptr;
    return t ? t->text() : "<no label>";
  }
};

TEST_F(HubFixture, StartsWithEverythingInPlace) {
  start("es");
  ASSERT_NE(hub(), nullptr);
  ASSERT_NE(pager(), nullptr);
  // Layout below, then the mask, then the pager.
  auto* h = hub();
  // Child indexes are the drawing order, so comparing them with the mask's index checks what lies
  // below and above it.
  int mask = h->childIndex(app->find("/hub/mascara"));
  EXPECT_GT(mask, h->childIndex(app->find("/hub/banderas")));
  EXPECT_GT(mask, h->childIndex(app->find("/hub/logo")));
  EXPECT_GT(mask, h->childIndex(app->find("/hub/salir")));
  EXPECT_EQ(h->childIndex(pager()), mask + 1);
  EXPECT_EQ(pager()->mask().get(), app->find("/hub/mascara"));
  auto b = app->find("/hub/mascara")->stageBounds();
  EXPECT_EQ(b.x0, 0);
  EXPECT_EQ(b.y0, 0);
  EXPECT_EQ(b.x1, 960);
  EXPECT_EQ(b.y1, 540);

  // Each page holds exactly its twelve buttons, in id order, titled.
  for (int p = 0; p < shell::kPages; ++p) {
    auto* page = pager()->contenedor()->childAt(p)->asContainer();
    ASSERT_EQ(page->numChildren(), 12);
    for (int j = 0; j < 12; ++j) {
      auto* btn = page->childAt(j)->asContainer();
      ASSERT_NE(btn, nullptr);
      // The ids form one flat list of 36 while the titles are split by page: page index 2, button
      // 1 is arrayJ[25] but arrayT[1][2][1]. The leading 1 is the language number for "es".
      EXPECT_EQ(btn->name(), shell::arrayJ[12 * p + j]);
      EXPECT_FALSE(btn->mouseChildren());
      auto* t = btn->childAs<stage::TextField>("texto");
      ASSERT_NE(t, nullptr) << btn->name();
      EXPECT_EQ(t->text(), shell::arrayT[1][p][j]);
      EXPECT_GE(btn->stageBounds().width(), 60);
      EXPECT_GE(btn->stageBounds().height(), 60);
    }
    // The trace has the page index and its button count, so "0 12", "1 12" and "2 12" are
    // expected.
    EXPECT_TRUE(traced(std::to_string(p) + " 12"));
  }

  // Level buttons right to left from 805, level 1 highlighted.
  const double xs[] = {495, 650, 805};
  for (int level = 1; level <= 3; ++level) {
    auto* btn = app->findAs<stage::Clip>("/hub/iD/nivel" + std::to_string(level));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->x(), xs[level - 1]);
    EXPECT_EQ(btn->y(), 160);
    // The button names count from 1 but "nro" counts from 0 like the pages: nivel3 holds 2. The
    // cast throws if the value was stored as another type than int.
    EXPECT_EQ(std::any_cast<int>(btn->var("nro")), level - 1);
    EXPECT_FALSE(btn->mouseChildren());
    EXPECT_EQ(btn->currentFrame(), level == 1 ? 2 : 1);
    EXPECT_EQ(levelLabel(level), "NIVEL " + std::to_string(level));
  }
  // The logo has a frame per language, so its frame number doubles as the check for the language
  // in force.
  EXPECT_EQ(frame("/hub/logo"), 1);
  EXPECT_EQ(text("/hub/salir/texto"), "SALIR");
}

TEST_F(HubFixture, DeviceCodeChoosesTheLanguage) {
  // Only exact codes are matched. A region suffix, capitals, an unknown code and an empty one all
  // fall back to 2, and so does "ca", since the code for language 8 is "ct".
  struct Case {
    const char* code;
    int lang;
  } cases[] = {{"es", 1}, {"en", 2}, {"de", 5}, {"ct", 8}, {"es-AR", 2},
               {"ca", 2}, {"xx", 2}, {"", 2},   {"ES", 2}};
  for (const auto& c : cases) {
    start(c.code);
    EXPECT_EQ(frame("/hub/logo"), c.lang) << c.code;
    EXPECT_EQ(text("/hub/salir/texto"), shell::arrayT1[c.lang]) << c.code;
    EXPECT_EQ(text("/hub/iD/contenedor/pagina3/calcos/texto"), shell::arrayT[c.lang][2][1]);
    EXPECT_EQ(levelLabel(2), shell::arrayI[c.lang] + "2") << c.code;
    // Ends this app before the next start(), so that two hubs never exist side by side.
    app.reset();
  }
}

TEST_F(HubFixture, FlagsRewriteEveryText) {
  start("es");
  // The order makes each flag a real change: it starts from language 1, no two neighbours are
  // equal, and "esp" comes last, so returning to the first language is covered too.
  struct Case {
    const char* flag;
    int lang;
  } cases[] = {{"ita", 3}, {"cat", 8}, {"ale", 5}, {"hol", 7},
               {"bra", 6}, {"fra", 4}, {"ing", 2}, {"esp", 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(app->tapOn(c.flag));
    app->tick();
    EXPECT_EQ(frame("/hub/logo"), c.lang) << c.flag;
    EXPECT_EQ(text("/hub/salir/texto"), shell::arrayT1[c.lang]);
    for (int p = 0; p < 3; ++p)
      for (int j = 0; j < 12; ++j) {
        auto path = "/hub/iD/contenedor/pagina" + std::to_string(p + 1) + "/" +
                    shell::arrayJ[12 * p + j] + "/texto";
        EXPECT_EQ(text(path), shell::arrayT[c.lang][p][j]) << c.flag << " " << path;
      }
    for (int level = 1; level <= 3; ++level)
      EXPECT_EQ(levelLabel(level), shell::arrayI[c.lang] + std::to_string(level));
  }
}

TEST_F(HubFixture, LongTitlesAreSetSmallerAndGrowBack) {
  start("en");
  const std::string path = "/hub/iD/contenedor/pagina3/rompecabezas/texto";
  // Looks the field up and reads its size on each call, so the value is current after every change
  // of language.
  auto size = [&] { return app->findAs<stage::TextField>(path)->def().size; };
  double full = size();  // "PUZZLES"
  // One round would not show a size worked out from the already reduced one; over three rounds
  // that would drift, and the exact comparison with the first size would fail.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(app->tapOn("cat"));  // "TRENCACLOSQUES"
    EXPECT_LT(size(), full * 0.8);
    ASSERT_TRUE(app->tapOn("ing"));
    EXPECT_EQ(size(), full);
  }
}

TEST_F(HubFixture, OpensWithTheMessageOfTheCurrentLanguage) {
  start("en");
  ASSERT_TRUE(app->tapOn("fra"));
  open("monos");
  EXPECT_TRUE(traced("monos"));
  ASSERT_EQ(top(), "monos");
  // The first index is the activity (8 for monos, 0 for animalitos), the second the language, here
  // 4 because the "fra" flag was tapped after starting in "en".
  const std::string fr = shell::arrayJI[8][4];
  EXPECT_EQ(text("/hub/monos/instrucciones/texto"), fr);
  EXPECT_EQ(text("/hub/monos/instrucciones/sombra"), fr);
  EXPECT_EQ(text("/hub/monos/instrucciones/tarjeta/interior"), "");  // not a direct child
  EXPECT_TRUE(pager()->bloqB);
  EXPECT_TRUE(traced("bloqueando"));

  // The overlay goes with the first tap; the Back key does nothing.
  app->tapOn("instrucciones");
  // The overlay is moved far to the right of the 960 wide stage, not removed, so it can still be
  // found by its path.
  EXPECT_EQ(app->find("/hub/monos/instrucciones")->x(), 5000);
  app->key("back");
  app->key("search");
  app->tick();
  EXPECT_FALSE(app->rt().quitRequested().has_value());
  EXPECT_EQ(top(), "monos");

  // Closed, then opened afresh in the language chosen since.
  ASSERT_TRUE(app->tapOn("volver"));
  app->tick(10);
  EXPECT_NE(top(), "monos");
  EXPECT_TRUE(traced("desbloqueando"));
  // The tap does hit the button, so open() itself passes; the pager spends the gesture on
  // re-arming and no click reaches the hub.
  open("animalitos");  // the first gesture after closing only re-arms
  EXPECT_EQ(app->find("/hub/animalitos"), nullptr);
  EXPECT_TRUE(traced("hice mouseUP"));
  EXPECT_TRUE(traced("ACTIVADOOOO!!!"));
  ASSERT_TRUE(app->tapOn("ale"));
  open("animalitos");
  ASSERT_EQ(top(), "animalitos");
  EXPECT_EQ(text("/hub/animalitos/instrucciones/texto"), shell::arrayJI[0][5]);
  // A new probe was built with its overlay in place; nothing of the earlier dismissal carries
  // over.
  EXPECT_EQ(app->find("/hub/animalitos/instrucciones")->x(), 0);
}

TEST_F(HubFixture, ModuleWithoutOverlayAndIdsThatLoadNothing) {
  start("es");
  int before = hub()->numChildren();
  for (const char* id : {"delfin", "saltitos"}) {  // no root; a missing package
    open(id);
    app->tick(20);
    // A failed load must leave neither a child in the hub nor the pager locked, or no other
    // activity could be opened afterwards.
    EXPECT_EQ(hub()->numChildren(), before) << id;
    EXPECT_FALSE(pager()->bloqB) << id;
  }
  open("huevo");
  ASSERT_EQ(top(), "huevo");
  EXPECT_TRUE(pager()->bloqB);
  // With no overlay in the way the back control can be tapped at once, so closeOpen() is not
  // needed.
  ASSERT_TRUE(app->tapOn("volver"));
  app->tick(10);
  EXPECT_EQ(hub()->numChildren(), before);
}

TEST_F(HubFixture, ASecondActivityWhileLoadingIsIgnored) {
  start("es");
  // Two names in one tick, before the first module is ready.
  for (const char* name : {"monos", "animalitos"}) {
    shell::CustomEvent e(shell::CustomEvent::CLICK_OK,
                         shell::CustomEvent::Data{{"nombre", std::string(name)}});
    // The events are sent straight to the pager because two taps would not do: the first one's
    // snap locks the pager before a second could click.
    pager()->dispatch(e);
  }
  app->tick(3);
  EXPECT_EQ(top(), "monos");
  EXPECT_EQ(app->find("/hub/animalitos"), nullptr);
  EXPECT_EQ(text("/hub/monos/instrucciones/texto"), shell::arrayJI[8][1]);
}

TEST_F(HubFixture, ClosedModulesEndAndTheHubStaysLive) {
  start("es");
  for (int i = 0; i < 5; ++i) {
    open("monos");
    ASSERT_EQ(top(), "monos") << i;
    closeOpen();
    app->tap(480, 100);  // re-arms
    app->tick();
  }
  app->tick(2);
  // An expired pointer proves that no listener, timer or parent still owns the closed probe, over
  // all five rounds.
  for (auto& w : made) EXPECT_TRUE(w.expired()) << "a closed module lives on";
  EXPECT_EQ(app->find("/hub/iD/contenedor")->x(), 0);
}

TEST_F(HubFixture, ClosingTakesTheModuleEvenIfItLitteredTheHub) {
  start("es");
  open("monos");
  auto litter = stage::Shape::rect(900, 500, 10, 10, 0xE53935);
  litter->setName("litter");
  // With the litter on top, the module is no longer the last child, so closing has to remove the
  // module itself and not whatever is uppermost.
  hub()->addChild(litter);
  closeOpen();
  EXPECT_EQ(app->find("/hub/monos"), nullptr);
  EXPECT_EQ(top(), "litter");
  EXPECT_NE(pager(), nullptr);
}

TEST_F(HubFixture, LevelButtonsJumpAndHighlight) {
  start("es");
  ASSERT_TRUE(app->tapOn("nivel3"));
  EXPECT_TRUE(traced("nivel3"));  // its gesture's click names no activity
  app->tick(15);
  // Page index 2 puts the row at 2 * -960 = -1920.
  EXPECT_EQ(app->find("/hub/iD/contenedor")->x(), -1920);
  EXPECT_EQ(frame("/hub/iD/nivel3"), 2);
  EXPECT_EQ(frame("/hub/iD/nivel1"), 1);
  EXPECT_EQ(hub()->childAt(hub()->numChildren() - 1), pager());
  // Drag back one page: the highlight follows.
  app->drag(100, 350, 400, 350, 6);
  app->tick(10);
  EXPECT_EQ(app->find("/hub/iD/contenedor")->x(), -960);
  EXPECT_EQ(frame("/hub/iD/nivel2"), 2);
  EXPECT_EQ(frame("/hub/iD/nivel3"), 1);
}

TEST_F(HubFixture, BackAndSearchAreSwallowedAndExitQuits) {
  start("es");
  app->key("back");
  app->key("search");
  app->key("a");
  EXPECT_FALSE(app->rt().quitRequested().has_value());
  ASSERT_TRUE(app->tapOn("salir"));
  ASSERT_TRUE(app->rt().quitRequested().has_value());
  EXPECT_EQ(*app->rt().quitRequested(), 0);
}

}  // namespace

namespace {

// Packages from memory: the real ones, with one taken away or spoilt.
class EditedPackages : public stage::PackageSource {
 public:
  // A name mapped to nullopt reads as a missing package, a name mapped to a string gives those
  // bytes, and a name not in the map goes through to the real source.
  std::map<std::string, std::optional<std::string>> edits;
  std::optional<std::string> read(const std::string& name) override {
    if (auto it = edits.find(name); it != edits.end()) return it->second;
    return real_->read(name);
  }

 private:
  std::unique_ptr<stage::PackageSource> real_ = headless::makeDevices().packages;
};

TEST(EssentialPackages, AMissingOrDamagedHubOrCommonIsNamed) {
  struct Case {
    const char* package;
    std::optional<std::string> bytes;
    const char* problemStart;
  } cases[] = {
      {"none", std::nullopt, ""},
      {"hub", std::nullopt, "hub: package hub not found"},
      {"common", std::nullopt, "common: package common not found"},
      {"hub", std::string("{\"broken"), "hub: "},
      {"common", std::string("{}"), "common: "},
      // Parses, but holds no menu.
      {"hub", std::string(R"({"format":1,"package":"hub","symbols":{},"assets":{}})"), "hub: "},
  };
  for (const auto& c : cases) {
    EditedPackages source;
    if (std::string(c.package) != "none") source.edits[c.package] = c.bytes;
    // The runtime is given only the address of the source, so the source is declared first and
    // thus destroyed after it.
    stage::Runtime rt({nullptr, &source, nullptr});
    std::string problem = shell::checkEssentialPackages(rt);
    // The sound case needs its own branch: every string starts with the empty string, so the
    // prefix test below would accept any problem at all.
    if (!*c.problemStart) {
      EXPECT_EQ(problem, "") << c.package;
    } else {
      // rfind from position 0 matches only at the very start, which makes it a prefix test; the
      // wording after the package name is left free where a case gives just "hub: ".
      EXPECT_EQ(problem.rfind(c.problemStart, 0), 0u) << c.package << ": " << problem;
    }
  }
}

}  // namespace
