// The random child (see monkey.h).
#include "monkey.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "shell/hub.h"
#include "shell/pager.h"
#include "stage/runtime.h"

namespace monkey {
namespace {

using stage::DisplayObject;
using stage::Point;
using stage::Rect;

// ---- modules reached: every registered module's create is wrapped, so a
// module counts when its root is made, and a closed one can be watched going.
struct Made {
  // Counts creates that returned a root, by module name, over the whole run: start() leaves it
  // alone, so restarts don't reset what openSomething() weighs and result() reports.
  std::map<std::string, int> opens;
  // Weak pointers, so that watching a root doesn't itself keep it alive.
  std::vector<std::pair<std::string, std::weak_ptr<DisplayObject>>> roots;  // since the last close
};
// Global because the wrappers stay in the registry after a Monkey is gone; run() empties it before
// each run.
Made gMade;

// A named type rather than a lambda, so that watchRegistry() can recognise its own wrapper through
// target<Counted>().
struct Counted {
  std::string name;
  std::function<std::shared_ptr<stage::Clip>(stage::Library&)> inner;
  std::shared_ptr<stage::Clip> operator()(stage::Library& lib) const {
    auto root = inner(lib);
    // A create that gives no root is passed on uncounted, so the module stays unreached.
    if (root) {
      ++gMade.opens[name];
      gMade.roots.emplace_back(name, root);
    }
    return root;
  }
};

// Once per registration: a module registered anew (a test's probe) is wrapped anew.
void watchRegistry() {
  auto& reg = stage::ModuleRegistry::global();
  for (const auto& name : reg.names()) {
    stage::ModuleInfo info = *reg.find(name);
    // Without the second test another run in the same process would wrap the wrapper, and one
    // opening would count twice.
    if (!info.create || info.create.target<Counted>()) continue;
    info.create = Counted{name, info.create};
    reg.add(std::move(info));
  }
}

bool finite(double v) {
  return std::isfinite(v);
}

// What the menu at rest holds; a closed activity must leave it so.
struct Figure {
  int64_t objects = 0;
  stage::Runtime::Census work;
  size_t stageListeners = 0;
  std::string text() const {
    std::ostringstream s;
    s << "objects=" << objects << " timers=" << work.timers << " tweens=" << work.tweens
      << " tickers=" << work.tickers << " channels=" << work.channels
      << " stage-listeners=" << stageListeners;
    return s.str();
  }
  // Compares every member, so a figure added here takes part in the check after a close at once;
  // text() needs it added by hand.
  bool operator==(const Figure&) const = default;
};

// The page counts from 0 while the display names count from 1: page 0 is reached through `nivel1`
// and lies in `pagina1`.
struct Button {
  int page;  // 0-based
  std::string id;
};

// Drives one app from one random engine. run() alternates between the menu and an open activity,
// input goes through step(), which ends in check(), and a visit ends in closed(), which compares
// the menu with its earlier state. Trouble is recorded by fail() and the run goes on; where the
// app can't be used further, restartWanted_ asks for a new one.
class Monkey {
 public:
  explicit Monkey(const Options& o)
      : seed_(o.seed),
        lang_(o.lang),
        verbose_(o.verbose),
        rng_(o.seed),
        only_(o.only.begin(), o.only.end()) {
    start();
  }

  // The limit is tested between rounds, so the count can pass it: a menu round begun at 599 of 600
  // may still tap a level button and then an activity twice, and the closing visit adds its own
  // steps.
  void run(uint64_t events) {
    while (events_ < events) {
      if (inActivity())
        playActivity(events);
      else
        playHub();
      // The app is replaced here and not where the trouble is seen, because the callers up to this
      // point may still hold raw pointers into its display tree.
      if (restartWanted_) start();
    }
    if (inActivity()) leave();  // the last visit closes too, and is checked
  }

  Result result() const {
    Result r;
    r.events = events_;
    r.ticks = ticks_;
    r.visits = visits_;
    r.restarts = restarts_;
    r.hubButtons = hubIds_;
    for (const auto& id : hubIds_)
      if (!stage::ModuleRegistry::global().find(id)) r.unregistered.insert(id);
    // Roots are counted by module name alone; a name that is also a menu button goes to the hub
    // set, and the rest were opened from inside something else.
    for (const auto& [name, n] : gMade.opens)
      (hubIds_.count(name) ? r.hubReached : r.subReached).insert(name);
    r.failures = failures_;
    return r;
  }

 private:
  // ---- the app
  void start() {
    // The constructor's call finds no app yet, so the first start isn't counted as a restart.
    if (app_) ++restarts_;
    restartWanted_ = false;
    visit_.clear();
    // The old app goes before the new one is built; assigning directly would construct the second
    // while the first still lived.
    app_.reset();
    // Roots of an abandoned app are dropped unjudged, since its activity was not closed in the
    // normal way.
    gMade.roots.clear();
    app_ = std::make_unique<headless::TestApp>(shell::startHub, lang_);
    // The app gets its own seed, apart from rng_. The factor is 1 on the first start and 2 after
    // one restart, so each start differs yet repeats with the same --seed; the product wraps at 64
    // bits.
    app_->rt().seed(seed_ ^ (0x9E3779B97F4A7C15ull * (restarts_ + 1)));
    traced_ = 0;
    app_->rt().setTraceSink([this](const std::string& line) { onTrace(line); });
    tick(2);
    // Resting figures belong to one app instance, so the new one collects its own.
    rest_.clear();
    hubIds_.clear();
    for (const auto& b : buttons()) hubIds_.insert(b.id);
    if (hubIds_.empty()) fail("the hub shows no activity buttons");
  }

  void onTrace(const std::string& line) {
    // Counts every line, harmless or not; closed() compares this number to notice an activity that
    // still speaks after its close.
    ++traced_;
    lastTrace_ = line;
    // A listener or a timer that threw, a module that failed to load.
    static const char* bad[] = {" threw", "no root", "not loaded", "unknown sound", "cannot"};
    for (const char* b : bad)
      if (line.find(b) != std::string::npos) {
        // One line gives one failure even if it holds several of the phrases. During a step,
        // events_ already has that step's number.
        fail("trace: " + line + where());
        break;
      }
  }

  stage::Runtime& rt() { return app_->rt(); }
  // Looked up afresh at each call, since a step may remove the hub; null then, which check()
  // reports.
  stage::Container* hub() { return dynamic_cast<stage::Container*>(app_->find("/hub")); }
  shell::InterfDesplaz* pager() { return app_->findAs<shell::InterfDesplaz>("/hub/iD"); }

  // The activity lying over the menu: the hub's children above the pager.
  std::vector<DisplayObject*> overMenu() {
    std::vector<DisplayObject*> out;
    auto* h = hub();
    if (!h) return out;
    bool above = false;
    for (const auto& c : h->children()) {
      // Tested before the flag is set, so the pager itself stays out: children logo, iD, monos
      // give just monos.
      if (above) out.push_back(c.get());
      if (c->name() == "iD") above = true;
    }
    return out;
  }
  DisplayObject* activity() {
    auto over = overMenu();
    // Later children lie on top, so the last one is the activity the child sees.
    return over.empty() ? nullptr : over.back();
  }
  bool inActivity() { return activity() != nullptr; }

  std::vector<Button> buttons() {
    std::vector<Button> out;
    auto* p = pager();
    if (!p || !p->contenedor()) return out;
    int page = 0;
    for (const auto& pg : p->contenedor()->children()) {
      if (auto* c = pg->asContainer())
        for (const auto& b : c->children())
          if (!b->hasDefaultName()) out.push_back({page, b->name()});
      // Counted for every child, container or not, so the number keeps matching the pager's own
      // page index.
      ++page;
    }
    return out;
  }

  // ---- randomness
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool chance(double p) { return real(0, 1) < p; }

  // The exit button and everything in it is never pressed.
  bool onExit(Point p) {
    auto* salir = app_->find("/hub/salir");
    if (!salir) return false;
    // Asks what a press would really hit and climbs its parents. Where an activity covers the exit
    // button, the same spot is free to press.
    for (auto* o = rt().hitTarget(p); o; o = o->parent())
      if (o == salir) return true;
    return false;
  }
  Point randomPoint() {
    // Draws again until the point is off the exit button. The number of draws depends on the app's
    // state, which the seeds repeat.
    for (;;) {
      Point p{real(0, stage::kStageWidth), real(0, stage::kStageHeight)};
      if (!onExit(p)) return p;
    }
  }
  static Point clampToStage(Point p) {
    // The upper bound is one less than the size, because a point at the full width would already
    // lie outside.
    return {std::clamp(p.x, 0.0, stage::kStageWidth - 1),
            std::clamp(p.y, 0.0, stage::kStageHeight - 1)};
  }

  // ---- steps: each is one event, then the invariants
  void step(const std::string& what, const std::function<void()>& fn) {
    // Counted and printed before the action runs, so a failure traced in the middle of it carries
    // this step's number, and the last printed line names a step that didn't come back.
    ++events_;
    if (verbose_) std::printf("step %llu: %s\n", (unsigned long long)events_, what.c_str());
    fn();
    check();
  }
  void tick(int n = 1) {
    // Called outside step(), this lets time pass without counting an event or running check().
    app_->tick(n);
    ticks_ += n;
  }

  void tap(Point p, const std::string& why) {
    p = clampToStage(p);
    // Tested after clamping, as that may move the point onto the exit button. A refused tap is no
    // step and adds no event.
    if (onExit(p)) return;
    step(why + " tap " + num(p), [&] {
      app_->tap(p.x, p.y);
      tick(uniform(1, 6));
    });
  }
  void drag(Point a, Point b, const std::string& why) {
    a = clampToStage(a);
    b = clampToStage(b);
    if (onExit(a)) return;
    // Drawn ahead of the step because its description prints the number.
    int n = uniform(1, 14);
    step(why + " drag " + num(a) + " -> " + num(b) + " in " + std::to_string(n), [&] {
      app_->drag(a.x, a.y, b.x, b.y, n);
      tick(uniform(1, 4));
    });
  }
  void longPress(Point p) {
    p = clampToStage(p);
    if (onExit(p)) return;
    int hold = uniform(15, 75);
    step("long press " + num(p) + " for " + std::to_string(hold), [&] {
      app_->press(p.x, p.y);
      for (int i = 0; i < hold; ++i) {
        // Moves the finger slightly at ticks 5, 15, 25 and so on, as a real one trembles: a hold
        // of 15 ticks gets one such move, a hold of 75 gets seven.
        if (i % 10 == 5) app_->move(p.x + real(-3, 3), p.y + real(-3, 3));
        tick();
      }
      app_->release(p.x, p.y);
      tick(uniform(1, 4));
    });
  }
  void swipe() {
    // Moves along one axis: ox is -1, 0 or 1 with equal chance, and just for 0 does oy become -1
    // or 1, so a swipe always has a direction.
    int ox = uniform(-1, 1), oy = ox == 0 ? (chance(0.5) ? -1 : 1) : 0;
    Point p = randomPoint();
    step("swipe " + std::to_string(ox) + "," + std::to_string(oy) + " at " + num(p), [&] {
      app_->swipe(ox, p.x, p.y, oy);
      tick(uniform(1, 8));
    });
  }
  void key() {
    std::string k = chance(0.6) ? "back" : "search";
    step("key " + k, [&] {
      app_->key(k);
      tick(uniform(1, 4));
    });
  }
  void wait() {
    int n = chance(0.2) ? uniform(150, 600) : uniform(20, 150);  // timers fall due
    // The whole wait is one event, so the invariants are checked once, at its end.
    step("wait " + std::to_string(n) + " ticks", [&] { tick(n); });
  }
  static std::string num(Point p) {
    char b[48];
    std::snprintf(b, sizeof b, "%.0f,%.0f", p.x, p.y);
    return b;
  }

  // Shown objects of a subtree that take the pointer and lie on the stage.
  void tappables(DisplayObject& o, std::vector<DisplayObject*>& out) {
    // Prunes the whole subtree: children of a hidden or fully transparent parent can't be seen
    // either.
    if (!o.visible() || o.alpha() <= 0) return;
    if (o.interactive() && o.mouseEnabled()) {
      Rect b = o.stageBounds();
      if (!b.empty() && b.x1 > 0 && b.y1 > 0 && b.x0 < stage::kStageWidth &&
          b.y0 < stage::kStageHeight)
        out.push_back(&o);
    }
    if (auto* c = o.asContainer())
      for (const auto& ch : c->children()) tappables(*ch, out);
  }
  Point centreOf(DisplayObject& o) {
    Rect b = o.stageBounds();
    Rect s{0, 0, stage::kStageWidth, stage::kStageHeight};
    // The centre of the part on the stage, not of the whole: on a stage 960 wide, bounds from 900
    // to 1100 give 930, where the plain centre 1000 would miss.
    Point c{(std::max(b.x0, s.x0) + std::min(b.x1, s.x1)) / 2,
            (std::max(b.y0, s.y0) + std::min(b.y1, s.y1)) / 2};
    return c;
  }

  // ---- the menu
  void playHub() {
    auto all = buttons();
    if (all.empty()) {
      fail("the hub shows no activity buttons" + where());
      restartWanted_ = true;
      return;
    }
    // Without flags a roll of 65 to 74 falls through to the page turn below.
    int r = uniform(0, 99);
    if (r < 65) return openSomething(all);
    if (r < 75) {
      auto* flags = dynamic_cast<stage::Container*>(app_->find("/hub/banderas"));
      if (flags && flags->numChildren() > 0) {
        auto& f = *flags->childAt(uniform(0, flags->numChildren() - 1));
        return tap(centreOf(f), "flag " + f.name());
      }
    }
    if (r < 83) {
      double y = real(230, 500);
      bool left = chance(0.5);
      return drag({left ? 800.0 : 150.0, y}, {left ? 150.0 : 800.0, y}, "page turn");
    }
    if (r < 88) return swipe();
    if (r < 92) return key();
    tap(randomPoint(), "hub");
  }

  // Opens the least opened activity (now and then any), through its page.
  void openSomething(const std::vector<Button>& all) {
    std::vector<Button> pool;
    int least = INT32_MAX;
    for (const auto& b : all) {
      if (!stage::ModuleRegistry::global().find(b.id)) continue;
      if (!only_.empty() && !only_.count(b.id)) continue;
      // Asks count() first because operator[] would insert a zero entry, and result() would then
      // list the module as reached.
      int n = gMade.opens.count(b.id) ? gMade.opens[b.id] : 0;
      // A smaller count starts the pool over: counts 2, 1, 1, 3 leave the second and third button.
      if (n < least) pool.clear(), least = n;
      if (n == least) pool.push_back(b);
    }
    // Falls back to every button, unregistered ones too, so those get tapped now and then; with
    // --only the random widening is off.
    if (pool.empty() || (only_.empty() && chance(0.15))) pool = all;
    Button b = pool[uniform(0, int(pool.size()) - 1)];
    auto* p = pager();
    if (!p) return;
    settleHub();  // a page still snapping takes no level tap
    if (inActivity() || restartWanted_) return;
    if (p->nivelActual() != b.page) {
      tap(centreOf(*app_->find("/hub/iD/nivel" + std::to_string(b.page + 1))), "level");
      settleHub();
      // The tap may have opened something or lost the menu. In the second case check() has asked
      // for a restart, and `p` must not be used again.
      if (inActivity() || restartWanted_) return;
      if (p->nivelActual() != b.page) {
        fail("level button " + std::to_string(b.page + 1) + " did not turn the page" + where());
        return;
      }
    }
    auto* button =
        app_->find("/hub/iD/contenedor/pagina" + std::to_string(b.page + 1) + "/" + b.id);
    if (!button) return;
    // A button without a module is tapped as well, but that nothing opens is then no failure.
    bool registered = stage::ModuleRegistry::global().find(b.id) != nullptr;
    // The first tap after a close only re-arms the menu; a second one opens.
    for (int attempt = 0; attempt < 2 && !inActivity() && !restartWanted_; ++attempt) {
      tap(centreOf(*button), "open " + b.id);
      for (int i = 0; i < 3 && !inActivity(); ++i) tick();  // ready on the next tick
    }
    if (inActivity()) {
      visit_ = b.id;
      ++visits_;
      return;
    }
    if (registered && !restartWanted_)
      fail("the menu did not open " + b.id + " (last trace: " + lastTrace_ + ")" + where());
  }

  // Ticks until the pager stands still (its snap and jump tweens done).
  void settleHub() {
    // Gives up after 90 ticks, so an endless tween can't hang the run. The census counts tweens of
    // the whole runtime, not just the pager's.
    for (int i = 0; i < 90; ++i) {
      auto* p = pager();
      if (!p || (!p->bloqueado && !p->dragging() && rt().census().tweens == 0)) break;
      tick();
    }
  }

  // ---- an activity
  void playActivity(uint64_t limit) {
    // Now and then a child leaves at once, before the overlay is even read.
    int budget = chance(0.1) ? uniform(0, 2) : uniform(15, 250);
    for (int i = 0; i < budget && events_ < limit && inActivity() && !restartWanted_; ++i) {
      // Read anew in each round: the step before may have closed or replaced the activity, which
      // would leave old pointers dangling.
      auto* act = activity();
      std::vector<DisplayObject*> targets;
      tappables(*act, targets);
      auto named = [&](const std::string& n) -> DisplayObject* {
        for (auto* t : targets)
          if (t->name() == n) return t;
        return nullptr;
      };
      // With no targets the two branches that need them fall through: 22 to 47 becomes a random
      // drag and 58 to 69 a swipe.
      int r = uniform(0, 99);
      if (r < 22) {
        tap(randomPoint(), "random");
      } else if (r < 48 && !targets.empty()) {
        auto* t = targets[uniform(0, int(targets.size()) - 1)];
        // A skipped back control uses up one round of the budget but counts no event.
        if ((t->name() == "volver" || t->name() == "back") && chance(0.7))
          continue;  // not every visit ends at once
        tap(centreOf(*t), "on " + t->name());
      } else if (r < 58) {
        drag(randomPoint(), randomPoint(), "random");
      } else if (r < 70 && !targets.empty()) {
        auto* t = targets[uniform(0, int(targets.size()) - 1)];
        Point to =
            chance(0.5) ? centreOf(*targets[uniform(0, int(targets.size()) - 1)]) : randomPoint();
        drag(centreOf(*t), to, "from " + t->name());
      } else if (r < 75) {
        swipe();
      } else if (r < 80) {
        longPress(randomPoint());
      } else if (r < 84) {
        key();
      } else if (r < 89) {
        if (auto* o = named("instrucciones"))
          tap(centreOf(*o), "dismiss");
        else
          tap(randomPoint(), "random");
      } else if (r < 96) {
        pickerButton(*act);
      } else {
        wait();
      }
    }
    // An activity still open, for lack of budget or events, is left by the back control; one that
    // a step already closed goes straight to the checks. After a restart request neither is
    // meaningful.
    if (inActivity() && !restartWanted_)
      leave();
    else if (!restartWanted_ && !visit_.empty())
      closed();
  }

  // A picker menu's buttons lie in its `todo`; a tap opens a sub-activity.
  void pickerButton(DisplayObject& act) {
    std::vector<DisplayObject*> todos;
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
      if (o.name() == "todo" && o.reallyVisible()) todos.push_back(&o);
      if (auto* c = o.asContainer())
        for (const auto& ch : c->children()) walk(*ch);
    };
    walk(act);
    if (todos.empty()) return tap(randomPoint(), "random");
    auto* todo = todos.back()->asContainer();
    if (!todo || todo->numChildren() == 0) return tap(randomPoint(), "random");
    auto& b = *todo->childAt(uniform(0, todo->numChildren() - 1));
    tap(centreOf(b), "picker " + b.name());
  }

  // Back to the menu with the back control (a sub-activity's first).
  void leave() {
    // Several rounds, since one tap may just dismiss an overlay or close a sub-activity; twelve
    // bound the loop when the control does nothing.
    for (int i = 0; i < 12 && inActivity() && !restartWanted_; ++i) {
      std::vector<DisplayObject*> targets;
      tappables(*activity(), targets);
      DisplayObject* back = nullptr;
      // `volver`, or a menu's own "back" where the back control leads to it.
      for (auto* t : targets)
        if (t->name() == "volver" || t->name() == "back") back = t;  // the last is the topmost
      if (!back) {
        fail("no back control shown in " + visit_ + where());
        restartWanted_ = true;
        return;
      }
      // An overlay over the back control takes the tap first (and goes).
      lastBack_ = centreOf(*back);
      tap(lastBack_, "back");
      tick(2);
    }
    // All twelve taps are spent. What now lies at the last tapped spot goes into the message,
    // which tells a dead control from a covered one.
    if (inActivity() && !restartWanted_) {
      auto* hit = rt().hitTarget(lastBack_);
      fail("the back control does not close " + visit_ + " (a tap at " + num(lastBack_) +
           " lands on " + (hit ? pathOf(*hit) : std::string("nothing")) + ")" + where());
      restartWanted_ = true;
      return;
    }
    if (!restartWanted_) closed();
  }

  // After a close: nothing of the activity lives on, the menu answers again.
  void closed() {
    // Kept for the messages, because visit_ must be empty from here on: where() then says menu,
    // and check() can note a new activity.
    std::string gone = visit_;
    visit_.clear();
    tick(45);
    // Re-arm, as a child's next touch on the menu does.
    step("re-arm tap", [&] {
      app_->tap(480, 100);
      tick(2);
    });
    settleHub();
    tick(15);
    // Covers every root made since the last close, so a sub-activity that outlives its picker is
    // named too.
    for (const auto& [name, w] : gMade.roots)
      if (!w.expired()) fail("closing " + gone + " left its module " + name + " alive" + where());
    gMade.roots.clear();
    Figure now = figure();
    // The level buttons and the flags show the page and the language.
    auto* logo = app_->findAs<stage::Clip>("/hub/logo");
    // Page 2 with the logo at frame 3 gives 203. Different pages and languages may hold different
    // numbers of objects, so they are not compared with each other.
    int key = (pager() ? pager()->nivelActual() : -1) * 100 + (logo ? logo->currentFrame() : 0);
    auto it = rest_.find(key);
    // The first close at a key sets the measure and is not judged; a leak shows from the second
    // close at that page and language.
    if (it == rest_.end())
      rest_[key] = now;
    else if (!(it->second == now)) {
      fail("closing " + gone + " left the menu at " + now.text() + ", was " + it->second.text() +
           where());
      it->second = now;  // one report per change
    }
    // Nothing touches the app for the next 90 ticks, so a new trace line or a changed figure must
    // come from something still running.
    uint64_t before = traced_;
    std::string last = lastTrace_;
    tick(90);
    if (traced_ != before) fail("late trace after closing " + gone + ": " + lastTrace_ + where());
    if (!(figure() == now)) fail("the menu changed on its own after closing " + gone + where());
  }

  Figure figure() {
    Figure f;
    // Counts living objects even when they hang in no tree, which is how a piece kept by a stray
    // pointer is found.
    f.objects = DisplayObject::liveCount();
    f.work = rt().census();
    f.stageListeners = rt().stage().listenerCount();
    return f;
  }

  // ---- invariants after every step
  void check() {
    // The first three checks return early and ask for a restart, since the later ones need a
    // running app with its menu; the rest record and go on.
    if (auto q = rt().quitRequested()) {
      fail("the app quit with status " + std::to_string(*q) + where());
      restartWanted_ = true;
      return;
    }
    if (!hub() || !pager()) {
      fail("the menu is gone" + where());
      restartWanted_ = true;
      return;
    }
    auto over = overMenu();
    if (over.size() > 1) {
      std::string names;
      for (auto* o : over) names += " " + o->name();
      fail("more than one activity over the menu:" + names + where());
      restartWanted_ = true;
      return;
    }
    if (!over.empty() && visit_.empty()) visit_ = over.back()->name();  // opened by a random tap
    std::string bad;
    // A bad number that stays is recorded again at every step; printReport() folds the repeats
    // into one entry.
    if (!finiteTree(rt().stage(), bad)) fail("not a finite number at " + bad + where());
    if (rt().stage().numChildren() != 1)
      fail("the stage holds " + std::to_string(rt().stage().numChildren()) + " children" + where());
  }

  bool finiteTree(DisplayObject& o, std::string& bad) {
    if (!finite(o.x()) || !finite(o.y()) || !finite(o.scaleX()) || !finite(o.scaleY()) ||
        !finite(o.rotation()) || !finite(o.alpha())) {
      // Stops at the first bad object, parents before children, so the path names the highest one
      // on its branch.
      bad = pathOf(o);
      return false;
    }
    if (auto* c = o.asContainer())
      for (const auto& ch : c->children())
        if (!finiteTree(*ch, bad)) return false;
    return true;
  }
  static std::string pathOf(DisplayObject& o) {
    std::string p;
    // Stops below the root, which has no parent and isn't named: a body in monos gives
    // /hub/monos/cuerpo, the stage itself just a slash.
    for (DisplayObject* a = &o; a && a->parent(); a = a->parent()) p = "/" + a->name() + p;
    return p.empty() ? "/" : p;
  }

  std::string where() const { return visit_.empty() ? " (menu)" : " (in " + visit_ + ")"; }
  void fail(const std::string& what) {
    // Records and returns; a caller that can't go on must set restartWanted_ itself.
    failures_.push_back({events_, what});
    if (verbose_) std::printf("FAIL at step %llu: %s\n", (unsigned long long)events_, what.c_str());
  }

  uint64_t seed_;
  std::string lang_;
  bool verbose_;
  // Every choice draws from this one engine, so one draw more or less changes all that follows for
  // a given seed.
  std::mt19937_64 rng_;
  std::unique_ptr<headless::TestApp> app_;
  uint64_t events_ = 0, ticks_ = 0, traced_ = 0;
  std::string lastTrace_;
  // Name of the open activity, empty at the menu; set by openSomething() or, for a chance opening,
  // by check().
  std::string visit_;
  Point lastBack_;
  int visits_ = 0, restarts_ = 0;
  // Once set, the loops of the current visit wind down without further checks of the close, and
  // run() starts a new app.
  bool restartWanted_ = false;
  std::set<std::string> hubIds_;
  std::map<int, Figure> rest_;  // the menu at rest, by page and language
  std::vector<Failure> failures_;
  std::set<std::string> only_;
};

}  // namespace

Result run(const Options& o) {
  // Comes before the Monkey is made, whose constructor already starts the app.
  watchRegistry();
  gMade = {};
  Monkey m(o);
  m.run(o.events);
  return m.result();
}

int printReport(const Options& o, const Result& r, std::FILE* out) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::fprintf(out, "monkey: seed %llu, %llu events, %llu ticks, %d visits, %d restarts\n",
               (unsigned long long)o.seed, (unsigned long long)r.events,
               (unsigned long long)r.ticks, r.visits, r.restarts);
  std::fprintf(out, "hub activities reached: %zu of %zu buttons (%zu registered)\n",
               r.hubReached.size(), r.hubButtons.size(),
               r.hubButtons.size() - r.unregistered.size());
  std::string missing, unregistered;
  // Buttons without a module are listed apart, so they don't look like activities the run failed
  // to reach.
  for (const auto& id : r.hubButtons) {
    if (r.unregistered.count(id))
      unregistered += " " + id;
    else if (!r.hubReached.count(id))
      missing += " " + id;
  }
  if (!missing.empty()) std::fprintf(out, "  registered but not reached:%s\n", missing.c_str());
  if (!unregistered.empty())
    std::fprintf(out, "  not registered (nothing to open):%s\n", unregistered.c_str());
  std::fprintf(out, "sub-activities reached: %zu:", r.subReached.size());
  for (const auto& s : r.subReached) std::fprintf(out, " %s", s.c_str());
  // ru_maxrss is in kilobytes on Linux. It is the peak of the whole process, so earlier runs in it
  // count too.
  std::fprintf(out, "\npeak RSS: %.1f MB\n", ru.ru_maxrss / 1024.0);
  std::fprintf(out, "failures: %zu\n", r.failures.size());
  std::map<std::string, int> counts;
  for (const auto& f : r.failures) ++counts[f.what];
  std::set<std::string> shown;
  for (const auto& f : r.failures) {
    // Equal texts share one entry with their count, shown at the first step: the same text at
    // steps 12, 40 and 41 prints step 12 (x3).
    if (!shown.insert(f.what).second) continue;
    std::fprintf(
        out,
        "  FAIL step %llu (x%d): %s\n    reproduce: monkey --seed %llu --events %llu --verbose\n",
        (unsigned long long)f.step, counts[f.what], f.what.c_str(), (unsigned long long)o.seed,
        (unsigned long long)f.step);
  }
  // Activities not reached don't affect the status; recorded failures alone do.
  return r.failures.empty() ? 0 : 1;
}

}  // namespace monkey
