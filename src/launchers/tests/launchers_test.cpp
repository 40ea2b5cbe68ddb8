/*
 * Plays pickers and stage shells through a headless app by tapping their controls, then checks the
 * child lists, done signals and object lifetimes that result. Two modules registered here, a
 * picker and a sub-activity with only a back control, exercise the picker without real content.
 * Shell tests open a shell, move its overlay away, answer stages with the finish helpers and find
 * the stage in view by walking the nested loaders. Loading takes ticks and stage changes run on
 * timers, so a step that depends on either advances the app first.
 */
#include "launchers/launchers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;
using stage::Loader;

// Runs of makeProbe since a test last zeroed it. The count outlives a single test, so a test that
// opens the probe picker sets it to 0 first.
int probesMade = 0;

// A sub-activity with nothing but its back control.
std::shared_ptr<Clip> makeProbe(stage::Library& lib) {
  auto root = lib.create("Cont");
  root->setName("probesub");
  // Gives the root the `volver` child that the tests tap; its done signal is what the picker's
  // cargado1 listens for on the loaded content.
  shell::addBack(*root);
  shell::wireFrame(*root);
  ++probesMade;
  return root;
}

// Built at namespace scope, so both modules are registered before any test opens them by id.
const stage::RegisterModule regProbe{{"probesub", "launchers", nullptr, &makeProbe}};
const stage::RegisterModule regPicker{
    {"pickerprobe", "launchers", nullptr, [](stage::Library& lib) {
       // btn1 and btn3 open the same module, so a second button can be tried without a second
       // probe. btn2 names a module that is not registered, which makes its load fail.
       return launchers::makePicker(
           lib, "Calcos", "pickerprobe",
           {{"btn1", "probesub"}, {"btn2", "nosuchmodule"}, {"btn3", "probesub"}});
     }}};

class Launchers : public ::testing::Test {
 protected:
  headless::TestApp app;

  void tapIn(Container* scope, const std::string& path) {
    DisplayObject* obj = scope;
    size_t pos = 0;
    while (obj && pos <= path.size()) {
      size_t slash = path.find('/', pos);
      std::string part =
          path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
      auto* c = obj->asContainer();
      obj = c ? c->childByName(part) : nullptr;
      if (slash == std::string::npos) break;
      pos = slash + 1;
    }
    ASSERT_NE(obj, nullptr) << path;
    auto c = obj->stageBounds().centre();
    app.tap(c.x, c.y);
  }

  // Opens a shell, lets stage 1 arrive and dismisses the overlay.
  Clip* openShell(const char* id) {
    // Several tests open shells in a loop, so whatever the previous round left open goes first.
    app.close();
    Clip* shell = app.open(id);
    if (!shell) return nullptr;
    app.tick(3);
    // The first tap moves the overlay to x 5000; until then it would lie over the stage and take
    // the taps meant for its buttons.
    tapIn(shell, "instrucciones");
    return shell;
  }

  // Raised done signals of a root.
  std::shared_ptr<int> countDone(Clip* root) {
    // The listener and the caller share the counter, so it stays valid whichever goes first.
    // Signals raised before this call are not counted.
    auto n = std::make_shared<int>(0);
    root->on(stage::ev::complete, [n](stage::Event&) { ++*n; });
    return n;
  }
};

// ---- pickers

TEST_F(Launchers, PickerOpensClosesAndReopensFresh) {
  probesMade = 0;
  Clip* picker = app.open("pickerprobe");
  ASSERT_NE(picker, nullptr);
  // The loader is added last, so this count is also the index at which it will appear.
  const int menuChildren = picker->numChildren();

  // Between the buttons: nothing.
  auto* todo = picker->childAs<Container>("todo");
  auto b1 = todo->childByName("btn1")->stageBounds(), b2 = todo->childByName("btn2")->stageBounds();
  app.tap((b1.x1 + b2.x0) / 2, b1.centre().y);
  app.tick(3);
  EXPECT_EQ(picker->numChildren(), menuChildren);

  tapIn(picker, "todo/btn1");
  ASSERT_EQ(picker->numChildren(), menuChildren + 1) << "the loader joins at once";
  auto* loader = dynamic_cast<Loader*>(picker->childAt(menuChildren));
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->content(), nullptr);
  // Taps while it loads are ignored.
  tapIn(picker, "todo/btn3");
  // The loader is still loading, so cargar returns before it bounces the button or makes a second
  // loader.
  tapIn(picker, "todo/btn1");
  EXPECT_EQ(picker->numChildren(), menuChildren + 1);
  app.tick(3);
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_EQ(probesMade, 1);
  // Held weakly: a shared pointer here would itself keep the sub-activity alive and defeat the
  // expiry check below.
  std::weak_ptr<DisplayObject> first = loader->content()->self();

  // The back control raises the done signal on the content, and descargar1 takes that content's
  // loader off the picker within the same tap. The removed loader is held until the event ends,
  // hence the ticks before the expiry check.
  tapIn(loader->content(), "volver");
  EXPECT_EQ(picker->numChildren(), menuChildren) << "the done signal removes the sub-activity";
  app.tick(2);
  EXPECT_TRUE(first.expired()) << "and it ends";

  tapIn(picker, "todo/btn1");
  app.tick(3);
  ASSERT_EQ(picker->numChildren(), menuChildren + 1);
  auto* again = dynamic_cast<Loader*>(picker->childAt(menuChildren));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->content(), nullptr);
  EXPECT_EQ(probesMade, 2) << "a fresh load";
}

TEST_F(Launchers, PickerSurvivesAMissingSubActivity) {
  probesMade = 0;
  Clip* picker = app.open("pickerprobe");
  ASSERT_NE(picker, nullptr);
  const int menuChildren = picker->numChildren();
  auto done = countDone(picker);

  tapIn(picker, "todo/btn2");
  // Enough ticks for the load to fail. Not loading and no content is the state in which cargar
  // lets the next tap replace the loader.
  app.tick(5);
  auto* empty = dynamic_cast<Loader*>(picker->childAt(picker->numChildren() - 1));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->content(), nullptr);
  EXPECT_FALSE(empty->loading());

  // The menu under the empty loader still works, and one sub-activity shows.
  tapIn(picker, "todo/btn3");
  app.tick(3);
  // One more than the menu, not two: the empty loader was removed before the new one was added.
  EXPECT_EQ(picker->numChildren(), menuChildren + 1);
  auto* loader = dynamic_cast<Loader*>(picker->childAt(menuChildren));
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(loader->content(), nullptr);
  tapIn(loader->content(), "volver");
  EXPECT_EQ(picker->numChildren(), menuChildren);
  EXPECT_EQ(*done, 0) << "the sub-activity's done signal is not the picker's";

  tapIn(picker, "volver");
  EXPECT_EQ(*done, 1);
}

TEST_F(Launchers, PickerLeftWhileItsSubActivityLoads) {
  probesMade = 0;
  Clip* picker = app.open("pickerprobe");
  ASSERT_NE(picker, nullptr);
  auto done = countDone(picker);
  tapIn(picker, "todo/btn1");
  tapIn(picker, "volver");
  EXPECT_EQ(*done, 1);
  app.close();
  // Gives the pending load time to come in after the picker has gone; it must not put anything on
  // the stage.
  app.tick(5);
  EXPECT_EQ(app.stage().numChildren(), 0);
}

TEST_F(Launchers, RealPickersHaveTheirButtons) {
  struct Case {
    const char* id;
    std::vector<const char*> buttons;
    bool overlay;
  };
  // The last field tells whether the picker has an `instrucciones` overlay, which must be moved
  // away before the buttons can be tapped.
  const Case cases[] = {
      {"calcos", {"btn1", "btn2", "btn3", "btn4"}, false},
      {"completar", {"cebra", "mariquita", "panda", "rino"}, false},
      {"descubre", {"btn1", "btn2", "btn3", "btn4"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    app.close();
    Clip* picker = app.open(c.id);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->childByName("instrucciones") != nullptr, c.overlay);
    if (c.overlay) {
      tapIn(picker, "instrucciones");
      EXPECT_EQ(picker->childByName("instrucciones")->x(), 5000);
    }
    const int menuChildren = picker->numChildren();
    for (const char* b : c.buttons) {
      tapIn(picker, std::string("todo/") + b);
      app.tick(4);
      // Whether or not the sub-activity exists yet, its loader is on top and
      // at most one of them is there.
      ASSERT_EQ(picker->numChildren(), menuChildren + 1) << b;
      auto* loader = dynamic_cast<Loader*>(picker->childAt(menuChildren));
      ASSERT_NE(loader, nullptr);
      // A sub-activity that loaded is closed through its own back control. An empty loader stays,
      // and the next button's tap replaces it, so the count is the same for every button.
      if (loader->content()) tapIn(loader->content(), "volver");
    }
    auto done = countDone(picker);
    tapIn(picker, "volver");
    EXPECT_EQ(*done, 1);
  }
}

// ---- stage shells

Clip* stageIn(Clip* shell, int depth) {
  // Depth 1 is the stage in the shell's own loader; each further step enters the child named
  // "loader" that chainTo adds to a finished stage. Past the end of the nest the result is the
  // innermost stage, or null if the last loader is still empty.
  auto* cont = shell->childAs<Container>("cont");
  auto* loader = cont ? dynamic_cast<Loader*>(cont->childByName("loader")) : nullptr;
  Clip* cur = nullptr;
  for (int i = 0; i < depth && loader; ++i) {
    cur = loader->content();
    loader = cur ? dynamic_cast<Loader*>(cur->childByName("loader")) : nullptr;
  }
  return cur;
}

// The stage in view: the innermost one.
Clip* current(Clip* shell) {
  Clip* last = nullptr;
  // An empty loader ends the search, so while a successor loads the stage beneath it counts as in
  // view. If the innermost stage has no loader, stageIn keeps returning that stage and the bound
  // ends the loop.
  for (int d = 1; d < 1000; ++d) {
    Clip* s = stageIn(shell, d);
    if (!s) break;
    last = s;
  }
  return last;
}

TEST_F(Launchers, ShellsStartStageOneInCont) {
  const std::pair<const char*, const char*> shells[] = {{"colores", "colores1"},
                                                        {"numeros", "numeros1"},
                                                        {"puntos", "puntos1"},
                                                        {"rompecabezas", "rompecabezas1"}};
  for (auto [id, first] : shells) {
    SCOPED_TRACE(id);
    app.close();
    Clip* shell = app.open(id);
    ASSERT_NE(shell, nullptr);
    auto* cont = shell->childAs<Container>("cont");
    ASSERT_NE(cont, nullptr);
    // makeShell adds the loader while building the shell, so it is there before any tick, though
    // still without content.
    ASSERT_EQ(cont->numChildren(), 1);
    auto* loader = dynamic_cast<Loader*>(cont->childAt(0));
    ASSERT_NE(loader, nullptr);
    app.tick(3);
    // A shell can be registered without its stages, so the expected content depends on whether the
    // first stage's module exists.
    if (stage::ModuleRegistry::global().find(first)) {
      ASSERT_NE(loader->content(), nullptr);
      EXPECT_EQ(loader->content()->name(), first);
    } else {
      EXPECT_EQ(loader->content(), nullptr);  // not there yet: nothing shows
    }
    // Both controls sit above the stages.
    EXPECT_GT(shell->childIndex(shell->childByName("volver")), shell->childIndex(cont));
    EXPECT_GT(shell->childIndex(shell->childByName("instrucciones")), shell->childIndex(cont));
    tapIn(shell, "instrucciones");
    EXPECT_EQ(shell->childByName("instrucciones")->x(), 5000);
    auto done = countDone(shell);
    tapIn(shell, "volver");
    EXPECT_EQ(*done, 1);
  }
}

// Answers the number stage in view and waits for its successor to show.
void finishNumberStage(headless::TestApp& app, Clip* shell) {
  Clip* s = current(shell);
  ASSERT_NE(s, nullptr);
  // Offset from the stage's current frame to the number of its right button, one entry for each of
  // the 11 stages. "numeros" has seven letters, so "numeros3" gives n = 3 and offset 4; on frame 2
  // the button tapped is bot6.
  static const int d[11] = {5, 4, 4, 0, 4, 5, 0, 0, 0, 0, 0};
  int n = std::stoi(s->name().substr(7));
  auto* b = s->childByName("bot" + std::to_string(s->currentFrame() + d[n - 1]));
  ASSERT_NE(b, nullptr);
  auto c = b->stageBounds().centre();
  app.tap(c.x, c.y);
  // Just beyond the 5334 ms at which BackMidChangeLeavesNothingBehind still finds the successor
  // loading; the ticks then let it arrive.
  app.waitMs(5400);
  app.tick(3);
}

// Answers the colour stage in view and waits for its successor to show.
void finishColourStage(headless::TestApp& app, Clip* shell) {
  // The frame of `caracius`, less one, picks a row of assign; its entries, 1 to 4, index prefix,
  // so slot 0 is not read. The stage number picks the row of count. Stage 1 with `caracius` on
  // frame 2 uses row {2, 1, 4, 3} and taps az2, ro4, am4 and ve1.
  static const int assign[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
  static const char* prefix[5] = {"", "ro", "az", "ve", "am"};
  static const int count[5][4] = {
      {2, 4, 4, 1}, {3, 4, 2, 5}, {3, 3, 2, 2}, {2, 2, 1, 3}, {3, 2, 4, 2}};
  Clip* s = current(shell);
  ASSERT_NE(s, nullptr);
  int n = std::stoi(s->name().substr(7));
  auto* car = s->childAs<Container>("car");
  ASSERT_NE(car, nullptr);
  int r2 = car->childAt(0)->asContainer()->childAs<Clip>("caracius")->currentFrame() - 1;
  for (int k = 0; k < 4; ++k) {
    auto* b = s->childByName(prefix[assign[r2][k]] + std::to_string(count[n - 1][k]));
    ASSERT_NE(b, nullptr);
    auto c = b->stageBounds().centre();
    app.tap(c.x, c.y);
  }
  app.waitMs(2600);
  app.tick(3);
}

TEST_F(Launchers, ClosedShellsLeaveNothingAlive) {
  // Taken before any shell opens, so both rounds must return to the same number of live objects.
  const auto baseline = DisplayObject::liveCount();
  struct Case {
    const char* id;
    void (*finish)(headless::TestApp&, Clip*);
  };
  for (const Case& c : {Case{"colores", &finishColourStage}, Case{"numeros", &finishNumberStage}}) {
    SCOPED_TRACE(c.id);
    Clip* shell = openShell(c.id);
    ASSERT_NE(shell, nullptr);
    // Thirteen changes go beyond the 11 number stages and the five rows of the colour table, so
    // both programs come back to earlier stage numbers.
    for (int i = 0; i < 13; ++i) {
      Clip* before = current(shell);
      c.finish(app, shell);
      ASSERT_NE(current(shell), before) << "change " << i;
    }
    tapIn(shell, "volver");
    app.close();
    app.tick(2);
    EXPECT_EQ(DisplayObject::liveCount(), baseline);
  }
}

TEST_F(Launchers, BackLeavesTheWholeNestAtAnyDepth) {
  // Depth 12 takes 11 changes and passes the last stage: (12 - 1) % 11 + 1 is 1, so the twelfth
  // stage down is numeros1 again.
  for (int depth : {1, 3, 12}) {
    SCOPED_TRACE(depth);
    Clip* shell = openShell("numeros");
    ASSERT_NE(shell, nullptr);
    std::vector<std::weak_ptr<DisplayObject>> stages;
    for (int i = 1; i < depth; ++i) finishNumberStage(app, shell);
    for (int d = 1; d <= depth; ++d) {
      Clip* s = stageIn(shell, d);
      ASSERT_NE(s, nullptr) << d;
      EXPECT_EQ(s->name(), "numeros" + std::to_string((d - 1) % 11 + 1));
      stages.push_back(s->self());
    }
    EXPECT_EQ(current(shell), stageIn(shell, depth));
    auto done = countDone(shell);
    tapIn(shell, "volver");
    // One tap gives one signal, however many finished stages lie beneath the one in view.
    EXPECT_EQ(*done, 1);
    app.close();
    app.tick(2);
    for (auto& w : stages) EXPECT_TRUE(w.expired());
  }
}

TEST_F(Launchers, BackMidChangeLeavesNothingBehind) {
  // Right tap given, the stage's timers running; then with the successor loading.
  for (int extraMs : {2000, 5334}) {
    SCOPED_TRACE(extraMs);
    Clip* shell = openShell("numeros");
    ASSERT_NE(shell, nullptr);
    Clip* s = current(shell);
    ASSERT_NE(s, nullptr);
    std::weak_ptr<DisplayObject> first = s->self();
    // Stage 1's offset, the same as the first entry in finishNumberStage.
    static const int d1 = 5;
    auto c = s->childByName("bot" + std::to_string(s->currentFrame() + d1))->stageBounds().centre();
    app.tap(c.x, c.y);
    app.waitMs(extraMs);
    tapIn(shell, "volver");
    app.close();
    // Longer than a whole stage change takes, so a timer or load that outlived the shell would
    // have shown its effect by now.
    app.waitMs(8000);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(app.stage().numChildren(), 0);
  }
}

TEST_F(Launchers, LateStageChangeOfARemovedShellDoesNothing) {
  // A host that keeps the removed shell alive: the stage's timers still run.
  for (const char* id : {"numeros", "colores"}) {
    SCOPED_TRACE(id);
    Clip* shell = openShell(id);
    ASSERT_NE(shell, nullptr);
    Clip* s = current(shell);
    ASSERT_NE(s, nullptr);
    // Counted before the answer is given, to compare with once the change would have happened.
    const int children = s->numChildren();
    if (std::string(id) == "numeros") {
      static const int d1 = 5;
      auto c =
          s->childByName("bot" + std::to_string(s->currentFrame() + d1))->stageBounds().centre();
      app.tap(c.x, c.y);
    } else {
      static const int assign[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
      static const char* prefix[5] = {"", "ro", "az", "ve", "am"};
      static const int count1[4] = {2, 4, 4, 1};
      int r2 = s->childAs<Container>("car")
                   ->childAt(0)
                   ->asContainer()
                   ->childAs<Clip>("caracius")
                   ->currentFrame() -
               1;
      for (int k = 0; k < 4; ++k) {
        auto c = s->childByName(prefix[assign[r2][k]] + std::to_string(count1[k]))
                     ->stageBounds()
                     .centre();
        app.tap(c.x, c.y);
      }
    }
    // Well short of the 5400 and 2600 ms the finish helpers wait, so the stage change is still
    // pending when the shell is taken away.
    app.waitMs(1000);
    tapIn(shell, "volver");
    // Taken off the tree, yet kept whole.
    auto kept = shell->parent()->removeChild(shell);
    ASSERT_NE(kept, nullptr);
    // The pending change comes due in this wait. chainTo finds the stage off the tree and returns
    // before it clears or loads anything.
    app.waitMs(8000);
    EXPECT_EQ(current(shell), s);
    // An overlaid successor would add a child and a replacing one would clear the stage first; an
    // unchanged count, with no loader below, excludes both.
    EXPECT_EQ(s->numChildren(), children) << "no successor, nothing cleared";
    EXPECT_EQ(dynamic_cast<Loader*>(s->childByName("loader")), nullptr);
    // Drops the test's own hold on the shell before the next round opens another.
    kept.reset();
    app.close();
  }
}

TEST_F(Launchers, ReopeningStartsAtStageOne) {
  Clip* shell = openShell("numeros");
  ASSERT_NE(shell, nullptr);
  finishNumberStage(app, shell);
  finishNumberStage(app, shell);
  EXPECT_EQ(current(shell)->name(), "numeros3");
  tapIn(shell, "volver");
  app.close();
  // The old pointer is not used after the close. Opening again builds a new root, so neither the
  // nest nor the moved overlay carries over.
  shell = app.open("numeros");
  ASSERT_NE(shell, nullptr);
  app.tick(3);
  ASSERT_NE(current(shell), nullptr);
  EXPECT_EQ(current(shell)->name(), "numeros1");
  // The stage in view is also the outermost one, so nothing is nested from the earlier run.
  EXPECT_EQ(current(shell), stageIn(shell, 1));
  ASSERT_NE(shell->childByName("instrucciones"), nullptr);
  EXPECT_NE(shell->childByName("instrucciones")->x(), 5000) << "the overlay shows again";
}

}  // namespace
