#pragma once
// The runtime: the stage, the tick, timers, tweens, per-tick listeners, drag,
// pointer and key input, random, trace, sound and modules. Runtimes are
// separate: an object belongs to the runtime of its stage (or, while off the
// stage, of its library), a timer to the runtime it was started in; two
// runtimes in one process never tick, hit or redraw each other's objects.
//
// rt() is the runtime whose tick, input or teardown is running (each sets a
// Runtime::Scope); outside all of them (a test between ticks, a front end
// starting the app) it is the newest live runtime. With none alive it throws.
//
// A tick, in order: (1) input that arrived since the last tick; (2) ready
// notices of finished module loads; (3) due timers; (4) tweens advance by
// 1/30 s and completions run; (5) playing clips advance one frame, build
// their children, then frame scripts run; (6) per-tick listeners run in
// registration order; (7) sound channels move on (then the front end draws).
//
// One header, several files: tick.cpp (the tick, tick listeners),
// timers.cpp (timers, delayed calls, tweens), pointer.cpp (input, hover,
// drag; hit.cpp finds the target), sound.cpp (channels), modules.cpp
// (registry, loaders, packages read on a worker thread: the only threaded
// part), runtime.cpp (scope, life, random, trace, census).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/device.h"
#include "stage/display.h"
#include "stage/event.h"
#include "stage/library.h"

namespace stage {

class Runtime;
Runtime& rt();  // the runtime at work (see above)

// ---- Timers: one-shot (or repeating) with a delay in ms. A finished timer
// fires once more each time it is started again; starting a running timer
// changes nothing. Dispatches ev::timer on each firing, ev::timerComplete
// after the last. Held by whoever uses it; a dropped timer never fires.
class Timer : public EventTarget, public std::enable_shared_from_this<Timer> {
 public:
  Timer(double delayMs, int repeatCount);  // repeatCount 0: forever
  static std::shared_ptr<Timer> create(double delayMs, int repeatCount = 1);
  void start();
  void stop();
  void reset();  // stop and set the count to 0
  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delayMs_; }
  void setDelay(double ms) { delayMs_ = ms; }

  // Used by the runtime.
  double dueMs = 0;
  Runtime* runtime = nullptr;  // the one it was started in; null once that ends
  void fire();
  void detach();  // its runtime ends: stopped, and bound to none

 private:
  uint64_t startGen_ = 0;  // bumped by start(): a restart inside a listener wins
  double delayMs_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
};

// ---- Tweens.
struct TweenOptions {
  double delay = 0;       // seconds
  Ease ease = Ease::out;  // quadratic; default ease-out
  std::function<void()> onComplete{};
  bool autoHide = false;  // at alpha 0: invisible and untappable
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<void> t) : t_(std::move(t)) {}
  bool running() const;
  void kill();

 private:
  std::weak_ptr<void> t_;
};

// ---- Sound channels.
class Channel : public EventTarget {
 public:
  const std::string& sound() const { return name_; }
  int id() const { return id_; }
  double volume() const { return volume_; }
  double positionMs() const { return positionMs_; }
  bool playing() const { return playing_; }
  void stop();
  void setVolume(double v);  // keeps position and loops

  // Used by the runtime.
  Channel(std::string name, int id, double startMs, int loops, double lengthMs);
  Runtime* runtime = nullptr;
  bool ownerGiven = false;
  void end();  // played out or owner gone: stops without a trace of it left
  std::weak_ptr<DisplayObject> owner;
  int backendId = -1;
  double startMs = 0, lengthMs = 0;
  int loops = 1;
  double elapsedMs = 0;
  void advance(double ms);  // moves position, ends after the last loop

 private:
  std::string name_;
  int id_;
  double volume_ = 1, positionMs_ = 0;
  bool playing_ = true;
};

// ---- Modules.
struct ModuleInfo {
  std::string name;     // "colores", "archivos/burbuja"
  std::string package;  // art package name
  // Optional: hangs code on the package's symbols; once per runtime and module
  // (a runtime reads each package once and keeps it).
  std::function<void(Library&)> define;
  // Makes the module's root (frame 1 built and set up). Null: a failed load.
  std::function<std::shared_ptr<Clip>(Library&)> create;
};

class ModuleRegistry {
 public:
  static ModuleRegistry& global();
  void add(ModuleInfo info);
  const ModuleInfo* find(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<ModuleInfo> modules_;
};

// Static registration from an activity's .cpp:
//   static stage::RegisterModule reg{{"colores", "colores", nullptr, &makeColores}};
struct RegisterModule {
  explicit RegisterModule(ModuleInfo info) { ModuleRegistry::global().add(std::move(info)); }
};

// Only well-formed names load: segments of [a-z0-9] joined by single '/'
// (a sub-movie such as "<room>/<part>"); a name must also be registered.
bool moduleNameAllowed(const std::string& name);

// A container that loads a module by name. It joins the tree at once, empty;
// on a later tick it shows the module's root as its child and dispatches
// ev::ready on itself. Failure is silent: one trace line, nothing shown.
class Loader : public Container {
 public:
  std::string kind() const override { return "Loader"; }
  void load(const std::string& module);
  Clip* content() const;  // the module's root once ready
  std::shared_ptr<Clip> contentPtr() const;
  bool loading() const { return pending_; }

  // Used by the runtime.
  void finish(Runtime& rt, std::shared_ptr<Library> lib, const ModuleInfo* info,
              const std::string& error);
  uint64_t generation = 0;  // a newer load() makes older notices stale

 private:
  bool pending_ = false;
  std::string module_;
};

// ---- The runtime.
struct Devices {
  ArtHitTester* art = nullptr;        // null: art hits by its box
  PackageSource* packages = nullptr;  // null: every package load fails
  SoundBackend* sound = nullptr;      // null: the clocked null backend only (every sound 1 s)
};

class Runtime {
 public:
  explicit Runtime(Devices devices = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;

  // Makes r the runtime at work (rt()) until the end of the scope, then
  // gives back the one before, also when an exception leaves the scope.
  class Scope {
   public:
    explicit Scope(Runtime& r);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Runtime* before_;
  };

  Stage& stage() { return *stage_; }
  std::shared_ptr<Stage> stagePtr() { return stage_; }
  Devices& devices() { return devices_; }

  // ---- clock
  void tick();
  uint64_t ticks() const { return ticks_; }
  double nowMs() const;  // ticks * 1000 / 30
  // Headless runs deliver a load's ready notice exactly on the next tick
  // (waiting for the worker); windowed runs on the first tick after it is done.
  void setDeterministicLoads(bool v) { deterministicLoads_ = v; }

  // ---- input, delivered at once (a front end calls these at tick step 1)
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  void swipe(int offsetX, int offsetY, double x, double y);
  // "back", "search" or another key name. Default action of "back" when not
  // cancelled: quit with status 0.
  void key(const std::string& name);
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return pointerDown_; }
  // Topmost object under the stage point that takes pointer input (the stage if none).
  DisplayObject* hitTarget(Point p);

  // ---- drag
  void startDrag(DisplayObject* obj, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();
  DisplayObject* dragged() const;

  // ---- timers
  // Calls fn once after ms, unless owner has gone away first.
  void after(std::weak_ptr<DisplayObject> owner, double ms, std::function<void()> fn);
  void schedule(const std::shared_ptr<Timer>& t);  // used by Timer::start
  void unschedule(Timer* t);

  // ---- tweens: one tween per (object, property); a new one replaces it from
  // the moment it is made, even with a delay. Duration 0 sets at once and runs
  // the completion after the call.
  TweenHandle tween(const ObjectPtr& obj, double seconds, std::vector<std::pair<Prop, double>> to,
                    TweenOptions opts = {});
  TweenHandle fade(const ObjectPtr& obj, double seconds, double alpha, TweenOptions opts = {});
  void killTweens(DisplayObject* obj);
  bool tweening(DisplayObject* obj, Prop p) const;

  // ---- per-tick listeners (step 6), run while owner lives
  ListenerId onTick(std::weak_ptr<DisplayObject> owner, std::function<void()> fn);
  void offTick(ListenerId id);
  // Same as onTick, the listener held by the handle (see Subscription).
  [[nodiscard]] Subscription subscribeTick(std::weak_ptr<DisplayObject> owner,
                                           std::function<void()> fn);

  // ---- random: uniform fraction in [0, 1)
  double random();
  void seed(uint64_t s);

  // ---- trace log
  void trace(const std::string& line);
  void setTraceSink(std::function<void(const std::string&)> sink);
  // The last lines written (at most 1000), oldest first.
  std::vector<std::string> traceLines() const;

  // ---- sound: the channel ends when stopped, when it plays out, or when its
  // owner goes away.
  std::shared_ptr<Channel> playSound(std::weak_ptr<DisplayObject> owner, const std::string& name,
                                     double startMs = 0, int loops = 1);
  // Channels not yet ended, in start order.
  std::vector<std::shared_ptr<Channel>> channels() const;

  // ---- modules
  std::shared_ptr<Library> commonLibrary();  // the package "common", empty if none
  // Reads and defines a package synchronously (tests and tools).
  std::shared_ptr<Library> loadPackageNow(const std::string& package, std::string* error = nullptr);
  void requestLoad(Loader* loader, const std::string& module);  // used by Loader

  // ---- what is still at work, for leak checks: timers and delayed calls
  // whose owner lives, tweens of live objects, tick listeners whose owner
  // lives, channels not yet ended.
  struct Census {
    size_t timers = 0, tweens = 0, tickers = 0, channels = 0;
    bool operator==(const Census&) const = default;
  };
  Census census() const;

  // ---- quitting
  void quit(int code);
  std::optional<int> quitRequested() const { return quit_; }

  // ---- redraw bookkeeping: bumped by every visible change
  uint64_t revision() const { return revision_; }
  void touch() { ++revision_; }

  struct Impl;

 private:
  friend class Channel;
  void deliverLoads();
  void runTimers();
  void runTweens();
  void runTickListeners();
  void runSounds();
  void updateHover(DisplayObject* target);
  void updateDrag();
  Devices devices_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<char> alive_;  // subscriptions watch it
  uint64_t ticks_ = 0;
  uint64_t revision_ = 0;
  bool deterministicLoads_ = false;
  Point pointer_;
  bool pointerDown_ = false;
  std::optional<int> quit_;
};

// Holds `gone` until the event now being delivered and the rest of this tick
// are over (it may be the very object whose event runs), then drops it at the
// next tick's timer step, in the order handed over. Runs in owner's runtime.
void releaseAfterEvent(DisplayObject& owner, std::shared_ptr<void> gone);

// Shorthands for module code: a line in the trace of the runtime at work
// (nowhere when none is alive).
void trace(const std::string& line);

}  // namespace stage
