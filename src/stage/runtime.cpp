#include "stage/runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <random>
#include <set>

#include "stage/internal.h"

namespace stage {

namespace detail {
int64_t stageListenerCount = 0;
Runtime* current = nullptr;
// Live runtimes, oldest first: when the current one ends, the newest left takes over.
std::vector<Runtime*>& liveRuntimes() {
  static std::vector<Runtime*> v;
  return v;
}
void traceError(const std::string& line) {
  if (current) current->trace(line);
}
void touch() {
  if (current) current->touch();
}
}  // namespace detail

Runtime& rt() {
  if (!detail::current) {
    // Code that runs outside any runtime (static set-up, plain tests) gets a
    // quiet default one that lives for the process.
    static Runtime* fallback = new Runtime();
    (void)fallback;
  }
  return *detail::current;
}

namespace {

constexpr double kTickSeconds = 1.0 / kTicksPerSecond;
constexpr double kTickMs = 1000.0 / kTicksPerSecond;


template <class T>
bool isEmptyWeak(const std::weak_ptr<T>& w) {
  std::weak_ptr<T> none;
  return !w.owner_before(none) && !none.owner_before(w);
}

template <class F>
void guarded(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    detail::traceError(std::string(what) + " threw: " + e.what());
  } catch (...) {
    detail::traceError(std::string(what) + " threw");
  }
}

std::string lastSegment(const std::string& module) {
  auto p = module.rfind('/');
  return p == std::string::npos ? module : module.substr(p + 1);
}

struct LoadResult {
  std::shared_ptr<Library> lib;
  std::string error;
};

}  // namespace

struct Runtime::Impl {
  struct Sched {
    double due;
    uint64_t seq;
    std::weak_ptr<Timer> timer;  // a timer, or else a call
    std::weak_ptr<DisplayObject> owner;
    bool hasOwner = false;
    std::function<void()> fn;
  };
  std::vector<Sched> sched;
  uint64_t seq = 0;

  struct TweenProp {
    Prop p;
    double from = 0, to = 0;
  };
  struct Tween {
    std::weak_ptr<DisplayObject> obj;
    const DisplayObject* raw = nullptr;
    std::vector<TweenProp> props;
    double delay = 0, duration = 0, elapsed = 0;
    Ease ease = Ease::out;
    std::function<void()> onComplete;
    bool autoHide = false;
    bool started = false;
    bool instant = false;  // duration 0: already set, completion due
    bool done = false;
  };
  std::vector<std::shared_ptr<Tween>> tweens;

  struct TickListener {
    ListenerId id;
    std::weak_ptr<DisplayObject> owner;
    bool hasOwner;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<TickListener> tickers;
  ListenerId nextTickId = 1;

  std::mt19937_64 rng{0};

  std::function<void(const std::string&)> sink;
  std::deque<std::string> log;

  struct Chan {
    std::shared_ptr<Channel> strong;  // while playing
    std::weak_ptr<Channel> weak;      // stopped by code: listed while its handle is held
  };
  std::vector<Chan> chans;
  int nextChannel = 1;

  std::weak_ptr<DisplayObject> pressTarget;
  std::vector<std::weak_ptr<DisplayObject>> hover;  // innermost first
  std::vector<const DisplayObject*> hoverRaw;        // same, for a cheap compare

  std::weak_ptr<DisplayObject> drag;
  Point grab;
  std::optional<Rect> dragBounds;

  std::map<std::string, std::shared_ptr<Library>> packages;
  std::map<std::string, std::shared_future<LoadResult>> inflight;
  std::shared_ptr<Library> common;
  std::set<std::string> defined;

  struct PendingLoad {
    std::weak_ptr<DisplayObject> loader;
    uint64_t gen = 0;
    std::string module;
    const ModuleInfo* info = nullptr;
    uint64_t tick = 0;
    std::shared_future<LoadResult> result;
    bool hasResult = false;
    std::string error;
  };
  std::vector<PendingLoad> loads;
};

// ---------------------------------------------------------------- Timer

Timer::Timer(double delayMs, int repeatCount) : delayMs_(delayMs), repeat_(repeatCount) {}

std::shared_ptr<Timer> Timer::create(double delayMs, int repeatCount) {
  return std::make_shared<Timer>(delayMs, repeatCount);
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  ++startGen_;
  dueMs = rt().nowMs() + std::max(0.0, delayMs_);
  rt().schedule(shared_from_this());
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  rt().unschedule(this);
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::fire() {
  if (!running_) return;
  auto keep = shared_from_this();
  uint64_t gen = startGen_;
  ++count_;
  Event e(ev::timer);
  dispatch(e);
  if (gen != startGen_ || !running_) return;  // stopped or restarted by a listener
  if (repeat_ > 0 && count_ >= repeat_) {
    running_ = false;
    Event c(ev::timerComplete);
    dispatch(c);
    return;
  }
  dueMs += std::max(delayMs_, 1.0);
  rt().schedule(keep);
}

// ---------------------------------------------------------------- TweenHandle

bool TweenHandle::running() const {
  auto t = std::static_pointer_cast<Runtime::Impl::Tween>(t_.lock());
  return t && !t->done;
}

void TweenHandle::kill() {
  if (auto t = std::static_pointer_cast<Runtime::Impl::Tween>(t_.lock())) t->done = true;
}

// ---------------------------------------------------------------- Channel

Channel::Channel(std::string name, int id, double start, int loopCount, double length)
    : startMs(start), lengthMs(length), loops(std::max(1, loopCount)), name_(std::move(name)),
      id_(id), positionMs_(start) {}

void Channel::stop() {
  if (!playing_) return;
  playing_ = false;
  if (runtime) {
    if (runtime->devices_.sound && backendId >= 0) runtime->devices_.sound->stop(backendId);
    for (auto& c : runtime->impl_->chans)
      if (c.strong.get() == this) {
        c.weak = c.strong;
        c.strong.reset();  // may drop the last reference: touch nothing after this
        return;
      }
  }
}

void Channel::end() {
  if (playing_ && runtime && runtime->devices_.sound && backendId >= 0)
    runtime->devices_.sound->stop(backendId);
  playing_ = false;
}

void Channel::setVolume(double v) {
  volume_ = std::clamp(v, 0.0, 1.0);
  if (playing_ && runtime && runtime->devices_.sound && backendId >= 0)
    runtime->devices_.sound->setVolume(backendId, volume_);
}

void Channel::advance(double ms) {
  if (!playing_) return;
  elapsedMs += ms;
  double per = lengthMs - startMs;
  double total = per * loops;
  if (per <= 0 || elapsedMs >= total) {
    positionMs_ = std::max(lengthMs, startMs);
    playing_ = false;
    return;
  }
  positionMs_ = startMs + std::fmod(elapsedMs, per);
}

// ---------------------------------------------------------------- modules

ModuleRegistry& ModuleRegistry::global() {
  static ModuleRegistry r;
  return r;
}

void ModuleRegistry::add(ModuleInfo info) {
  for (auto& m : modules_)
    if (m.name == info.name) {
      m = std::move(info);
      return;
    }
  modules_.push_back(std::move(info));
}

const ModuleInfo* ModuleRegistry::find(const std::string& name) const {
  for (auto& m : modules_)
    if (m.name == name) return &m;
  return nullptr;
}

std::vector<std::string> ModuleRegistry::names() const {
  std::vector<std::string> out;
  for (auto& m : modules_) out.push_back(m.name);
  return out;
}

bool moduleNameAllowed(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Segments of [a-z0-9]+ joined by single slashes: no empty, dot or
  // leading/trailing segment can reach a package path.
  bool segmentStart = true;
  for (char c : name) {
    if (c == '/') {
      if (segmentStart) return false;
      segmentStart = true;
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      segmentStart = false;
    } else {
      return false;
    }
  }
  return !segmentStart;
}

void Loader::load(const std::string& module) {
  removeChildren();
  module_ = module;
  pending_ = true;
  ++generation;
  rt().requestLoad(this, module);
}

Clip* Loader::content() const {
  if (pending_ || numChildren() == 0) return nullptr;
  return dynamic_cast<Clip*>(childAt(0));
}

std::shared_ptr<Clip> Loader::contentPtr() const {
  if (pending_ || numChildren() == 0) return nullptr;
  return std::dynamic_pointer_cast<Clip>(childPtrAt(0));
}

void Loader::finish(std::shared_ptr<Library> lib, const ModuleInfo* info, const std::string& error) {
  pending_ = false;
  if (!error.empty() || !lib || !info) {
    rt().trace(error.empty() ? "module " + module_ + ": not loaded" : error);
    return;
  }
  std::shared_ptr<Clip> root;
  guarded("module create", [&] {
    if (info->create) root = info->create(*lib);
  });
  if (!root) {
    rt().trace("module " + module_ + ": no root");
    return;
  }
  root->setName(lastSegment(module_));
  removeChildren();
  addChild(root);
  Event e(ev::ready);
  dispatch(e);
}

// ---------------------------------------------------------------- Runtime

Runtime::Runtime(Devices devices)
    : devices_(devices), impl_(std::make_unique<Impl>()) {
  detail::liveRuntimes().push_back(this);
  detail::current = this;
  stage_ = std::make_shared<Stage>();
}

Runtime::~Runtime() {
  Runtime* before = detail::current;
  detail::current = this;
  for (auto& [name, f] : impl_->inflight) f.wait();
  for (auto& l : impl_->loads)
    if (l.hasResult) l.result.wait();
  stopDrag();
  stage_.reset();
  impl_->tweens.clear();
  impl_->tickers.clear();
  impl_->sched.clear();
  for (auto& c : impl_->chans) {
    if (c.strong) c.strong->end();
    // Handles held past the runtime must not reach back into it.
    if (auto ch = c.strong ? c.strong : c.weak.lock()) ch->runtime = nullptr;
  }
  impl_->chans.clear();
  impl_.reset();
  auto& live = detail::liveRuntimes();
  std::erase(live, this);
  detail::current = before != this ? before : (live.empty() ? nullptr : live.back());
}

double Runtime::nowMs() const { return double(ticks_) * 1000.0 / kTicksPerSecond; }

void Runtime::tick() {
  Runtime* before = detail::current;
  detail::current = this;
  ++ticks_;
  deliverLoads();
  runTimers();
  runTweens();
  // Clips: parents before children, in child order. Clips made during this
  // step are not in the list, so a new child starts on its frame 1.
  std::vector<std::shared_ptr<Clip>> clips;
  std::vector<DisplayObject*> stack{stage_.get()};
  while (!stack.empty()) {
    DisplayObject* o = stack.back();
    stack.pop_back();
    if (auto* c = o->asContainer()) {
      if (auto* clip = o->asClip()) {
        if (!clip->built() || (clip->playing() && clip->totalFrames() > 1))
          clips.push_back(std::static_pointer_cast<Clip>(clip->self()));
      }
      const auto& kids = c->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->asContainer()) stack.push_back(it->get());
    }
  }
  std::vector<Clip*> entered;
  for (auto& c : clips) {
    if (c->stage() != stage_.get()) continue;
    bool moved = false;
    guarded("clip advance", [&] { moved = c->advance(); });
    if (moved) entered.push_back(c.get());
  }
  for (Clip* c : entered) guarded("frame script", [&] { c->runScriptsIfDue(); });
  clips.clear();
  runTickListeners();
  runSounds();
  detail::current = before;
}

void Runtime::deliverLoads() {
  auto& I = *impl_;
  if (I.loads.empty()) return;
  auto work = std::move(I.loads);
  I.loads.clear();
  std::vector<Impl::PendingLoad> keep;
  for (auto& l : work) {
    if (l.tick >= ticks_) {
      keep.push_back(std::move(l));
      continue;
    }
    std::shared_ptr<Library> lib;
    std::string error = l.error;
    if (error.empty() && l.info) {
      const std::string& pkg = l.info->package;
      if (auto it = I.packages.find(pkg); it != I.packages.end()) {
        lib = it->second;
      } else if (l.hasResult) {
        if (!deterministicLoads_ &&
            l.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
          keep.push_back(std::move(l));
          continue;
        }
        const LoadResult& r = l.result.get();
        I.inflight.erase(pkg);
        if (r.lib) {
          lib = r.lib;
          if (pkg != "common") lib->setFallback(commonLibrary());
          I.packages[pkg] = lib;
        } else {
          error = "module " + l.module + ": " + r.error;
        }
      } else if (pkg.empty()) {
        lib = std::make_shared<Library>(l.module);
        lib->setFallback(commonLibrary());
        I.packages[pkg] = lib;
      }
    }
    auto loaderObj = l.loader.lock();
    auto* loader = dynamic_cast<Loader*>(loaderObj.get());
    if (!loader || loader->generation != l.gen) continue;
    if (error.empty() && !lib) error = "module " + l.module + ": not loaded";
    if (error.empty() && l.info->define && !I.defined.count(l.module)) {
      I.defined.insert(l.module);
      guarded("module define", [&] { l.info->define(*lib); });
    }
    loader->finish(lib, l.info, error);
  }
  // Loads requested while notices ran wait for the next tick.
  for (auto& l : I.loads) keep.push_back(std::move(l));
  I.loads = std::move(keep);
}

void Runtime::runTimers() {
  auto& I = *impl_;
  if (I.sched.empty()) return;
  uint64_t limit = I.seq;  // entries made while timers fire wait for the next tick
  double now = nowMs() + 1e-6;
  for (;;) {
    int best = -1;
    for (int i = 0; i < int(I.sched.size()); ++i) {
      auto& s = I.sched[i];
      if (s.seq >= limit || s.due > now) continue;
      if (best < 0 || s.due < I.sched[best].due ||
          (s.due == I.sched[best].due && s.seq < I.sched[best].seq))
        best = i;
    }
    if (best < 0) break;
    Impl::Sched s = std::move(I.sched[best]);
    I.sched.erase(I.sched.begin() + best);
    if (auto t = s.timer.lock()) {
      guarded("timer", [&] { t->fire(); });
    } else if (s.fn) {
      if (s.hasOwner && s.owner.expired()) continue;
      guarded("delayed call", [&] { s.fn(); });
    }
  }
}

void Runtime::runTweens() {
  auto& I = *impl_;
  if (I.tweens.empty()) return;
  auto snapshot = I.tweens;
  std::vector<std::shared_ptr<Impl::Tween>> finished;
  for (auto& tw : snapshot) {
    if (tw->done) continue;
    auto obj = tw->obj.lock();
    if (!obj) {
      tw->done = true;
      continue;
    }
    if (tw->instant) {
      tw->done = true;
      finished.push_back(tw);
      continue;
    }
    tw->elapsed += kTickSeconds;
    if (tw->elapsed < tw->delay - 1e-9) continue;
    if (!tw->started) {
      tw->started = true;
      for (auto& p : tw->props) p.from = obj->get(p.p);
    }
    double t = tw->duration > 0 ? std::min(1.0, (tw->elapsed - tw->delay) / tw->duration + 1e-9) : 1;
    if (t > 1) t = 1;
    double e = t >= 1 ? 1 : detail::ease(tw->ease, t);
    for (auto& p : tw->props) {
      obj->set(p.p, p.from + (p.to - p.from) * e);
      if (p.p == Prop::alpha && tw->autoHide) obj->setVisible(obj->alpha() > 0);
    }
    if (t >= 1) {
      tw->done = true;
      finished.push_back(tw);
    }
  }
  std::erase_if(I.tweens, [](auto& t) { return t->done; });
  for (auto& tw : finished)
    if (tw->onComplete) guarded("tween completion", [&] { tw->onComplete(); });
}

void Runtime::runTickListeners() {
  auto& I = *impl_;
  size_t n = I.tickers.size();
  for (size_t i = 0; i < n && i < I.tickers.size(); ++i) {
    auto& t = I.tickers[i];
    if (t.removed) continue;
    if (t.hasOwner && t.owner.expired()) {
      t.removed = true;
      continue;
    }
    auto fn = t.fn;  // the vector may grow while it runs
    guarded("tick listener", [&] { fn(); });
  }
  std::erase_if(I.tickers, [](auto& t) { return t.removed; });
}

void Runtime::runSounds() {
  auto& I = *impl_;
  if (I.chans.empty()) return;
  std::vector<std::shared_ptr<Channel>> done;
  for (auto& c : I.chans) {
    if (!c.strong) continue;
    auto ch = c.strong;
    if (ch->ownerGiven && ch->owner.expired()) {
      ch->end();
      c.strong.reset();
      continue;
    }
    ch->advance(kTickMs);
    if (!ch->playing()) {
      // The tick clock says it is over: the device stops with it.
      if (devices_.sound && ch->backendId >= 0) devices_.sound->stop(ch->backendId);
      c.strong.reset();
      done.push_back(ch);
    }
  }
  std::erase_if(I.chans, [](auto& c) { return !c.strong && c.weak.expired(); });
  for (auto& ch : done) {
    Event e(ev::soundComplete);
    ch->dispatch(e);
  }
}

// ---- input

void Runtime::updateHover(DisplayObject* target) {
  auto& I = *impl_;
  // Same chain as last time (the usual case while a finger moves): nothing to send.
  {
    size_t i = 0;
    bool same = true;
    for (DisplayObject* o = target; o && o != stage_.get(); o = o->parent(), ++i) {
      if (i >= I.hoverRaw.size() || I.hoverRaw[i] != o || I.hover[i].expired()) {
        same = false;
        break;
      }
    }
    if (same && i == I.hoverRaw.size()) return;
  }
  std::vector<ObjectPtr> now;
  for (DisplayObject* o = target; o && o != stage_.get(); o = o->parent())
    if (auto sp = o->weak_from_this().lock()) now.push_back(sp);
  std::vector<ObjectPtr> before;
  for (auto& w : I.hover)
    if (auto sp = w.lock()) before.push_back(sp);
  auto in = [](const std::vector<ObjectPtr>& v, const ObjectPtr& o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  I.hover.clear();
  I.hoverRaw.clear();
  for (auto& o : now) {
    I.hover.push_back(o);
    I.hoverRaw.push_back(o.get());
  }
  for (auto& o : before)  // innermost first
    if (!in(now, o)) {
      Event e(ev::leave);
      e.stageX = pointer_.x, e.stageY = pointer_.y;
      o->dispatch(e);
    }
  for (auto it = now.rbegin(); it != now.rend(); ++it)  // outermost first
    if (!in(before, *it)) {
      Event e(ev::enter);
      e.stageX = pointer_.x, e.stageY = pointer_.y;
      (*it)->dispatch(e);
    }
}

namespace {
void sendPointer(DisplayObject* t, const char* type, Point p) {
  if (!t) return;
  auto keep = t->weak_from_this().lock();
  Event e(type, true);
  e.stageX = p.x;
  e.stageY = p.y;
  t->dispatch(e);
}
}  // namespace

void Runtime::pointerDown(double x, double y) {
  if (pointerDown_) return;  // a second finger
  Runtime* before = detail::current;
  detail::current = this;
  pointerDown_ = true;
  pointer_ = {x, y};
  DisplayObject* t = hitTarget(pointer_);
  auto keep = t->weak_from_this().lock();
  updateHover(t);
  impl_->pressTarget = t->weak_from_this();
  sendPointer(t, ev::press, pointer_);
  detail::current = before;
}

void Runtime::pointerMove(double x, double y) {
  Runtime* before = detail::current;
  detail::current = this;
  pointer_ = {x, y};
  updateDrag();
  DisplayObject* t = hitTarget(pointer_);
  auto keep = t->weak_from_this().lock();
  updateHover(t);
  sendPointer(t, ev::move, pointer_);
  detail::current = before;
}

void Runtime::pointerUp(double x, double y) {
  if (!pointerDown_) return;
  Runtime* before = detail::current;
  detail::current = this;
  pointerDown_ = false;
  pointer_ = {x, y};
  updateDrag();
  DisplayObject* t = hitTarget(pointer_);
  auto keep = t->weak_from_this().lock();
  updateHover(t);
  auto pressed = impl_->pressTarget.lock();
  impl_->pressTarget.reset();
  sendPointer(t, ev::release, pointer_);
  if (pressed && pressed.get() == t && t->stage() == stage_.get()) sendPointer(t, ev::tap, pointer_);
  detail::current = before;
}

void Runtime::swipe(int offsetX, int offsetY, double x, double y) {
  Runtime* before = detail::current;
  detail::current = this;
  DisplayObject* t = hitTarget({x, y});
  auto keep = t->weak_from_this().lock();
  Event e(ev::swipe, true);
  e.offsetX = offsetX;
  e.offsetY = offsetY;
  e.stageX = x;
  e.stageY = y;
  t->dispatch(e);
  detail::current = before;
}

void Runtime::key(const std::string& name) {
  Runtime* before = detail::current;
  detail::current = this;
  DisplayObject* t = stage_->focus();
  if (!t) t = stage_.get();
  auto keep = t->weak_from_this().lock();
  Event e(ev::keyDown, true, true);
  e.key = name;
  bool go = t->dispatch(e);
  if (go && name == "back") quit(0);
  detail::current = before;
}

// ---- drag

void Runtime::startDrag(DisplayObject* obj, std::optional<Rect> bounds) {
  auto& I = *impl_;
  if (!obj) return stopDrag();
  I.drag = obj->weak_from_this();
  Point pp = obj->parent() ? obj->parent()->stageToLocal(pointer_) : pointer_;
  I.grab = {obj->x() - pp.x, obj->y() - pp.y};
  if (bounds) {
    Rect b = *bounds;
    bounds = Rect{std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::max(b.x0, b.x1), std::max(b.y0, b.y1)};
  }
  I.dragBounds = bounds;
}

void Runtime::stopDrag() {
  if (!impl_) return;
  impl_->drag.reset();
  impl_->dragBounds.reset();
}

DisplayObject* Runtime::dragged() const { return impl_->drag.lock().get(); }

void Runtime::updateDrag() {
  auto& I = *impl_;
  auto o = I.drag.lock();
  if (!o) return;
  Point pp = o->parent() ? o->parent()->stageToLocal(pointer_) : pointer_;
  double nx = pp.x + I.grab.x, ny = pp.y + I.grab.y;
  if (I.dragBounds) {
    nx = std::clamp(nx, I.dragBounds->x0, I.dragBounds->x1);
    ny = std::clamp(ny, I.dragBounds->y0, I.dragBounds->y1);
  }
  o->setX(nx);
  o->setY(ny);
}

// ---- timers

void Runtime::after(std::weak_ptr<DisplayObject> owner, double ms, std::function<void()> fn) {
  Impl::Sched s;
  s.due = nowMs() + std::max(0.0, ms);
  s.seq = impl_->seq++;
  s.hasOwner = !isEmptyWeak(owner);
  s.owner = std::move(owner);
  s.fn = std::move(fn);
  impl_->sched.push_back(std::move(s));
}

void Runtime::schedule(const std::shared_ptr<Timer>& t) {
  unschedule(t.get());
  Impl::Sched s;
  s.due = t->dueMs;
  s.seq = impl_->seq++;
  s.timer = t;
  impl_->sched.push_back(std::move(s));
}

void Runtime::unschedule(Timer* t) {
  std::erase_if(impl_->sched, [&](const Impl::Sched& s) {
    if (s.fn) return false;
    auto p = s.timer.lock();
    return !p || p.get() == t;
  });
}

// ---- tweens

TweenHandle Runtime::tween(const ObjectPtr& obj, double seconds,
                           std::vector<std::pair<Prop, double>> to, TweenOptions opts) {
  if (!obj) return {};
  auto& I = *impl_;
  // One tween per (object, property): the new one takes its properties now.
  for (auto& other : I.tweens) {
    if (other->done || other->raw != obj.get() || other->instant) continue;
    std::erase_if(other->props, [&](const Impl::TweenProp& p) {
      return std::any_of(to.begin(), to.end(), [&](auto& kv) { return kv.first == p.p; });
    });
    if (other->props.empty()) other->done = true;
  }
  auto tw = std::make_shared<Impl::Tween>();
  tw->obj = obj;
  tw->raw = obj.get();
  for (auto& [p, v] : to) tw->props.push_back({p, 0, v});
  tw->delay = std::max(0.0, opts.delay);
  tw->duration = std::max(0.0, seconds);
  tw->ease = opts.ease;
  tw->onComplete = std::move(opts.onComplete);
  tw->autoHide = opts.autoHide;
  if (tw->duration == 0 && tw->delay == 0) {
    for (auto& p : tw->props) {
      obj->set(p.p, p.to);
      if (p.p == Prop::alpha && tw->autoHide) obj->setVisible(obj->alpha() > 0);
    }
    tw->props.clear();
    tw->instant = true;
    tw->started = true;
  }
  I.tweens.push_back(tw);
  return TweenHandle(tw);
}

TweenHandle Runtime::fade(const ObjectPtr& obj, double seconds, double alpha, TweenOptions opts) {
  return tween(obj, seconds, {{Prop::alpha, alpha}}, std::move(opts));
}

void Runtime::killTweens(DisplayObject* obj) {
  for (auto& t : impl_->tweens)
    if (t->raw == obj) t->done = true;
  std::erase_if(impl_->tweens, [](auto& t) { return t->done; });
}

bool Runtime::tweening(DisplayObject* obj, Prop p) const {
  for (auto& t : impl_->tweens) {
    if (t->done || t->raw != obj || t->obj.expired()) continue;
    for (auto& tp : t->props)
      if (tp.p == p) return true;
  }
  return false;
}

// ---- tick listeners

ListenerId Runtime::onTick(std::weak_ptr<DisplayObject> owner, std::function<void()> fn) {
  ListenerId id = impl_->nextTickId++;
  bool has = !isEmptyWeak(owner);
  impl_->tickers.push_back({id, std::move(owner), has, std::move(fn)});
  return id;
}

void Runtime::offTick(ListenerId id) {
  for (auto& t : impl_->tickers)
    if (t.id == id) t.removed = true;
}

// ---- random

double Runtime::random() {
  return double(impl_->rng() >> 11) * (1.0 / 9007199254740992.0);
}

void Runtime::seed(uint64_t s) { impl_->rng.seed(s); }

// ---- trace

void Runtime::trace(const std::string& line) {
  auto& I = *impl_;
  I.log.push_back(line);
  if (I.log.size() > 1000) I.log.pop_front();
  if (I.sink) I.sink(line);
}

void Runtime::setTraceSink(std::function<void(const std::string&)> sink) {
  impl_->sink = std::move(sink);
}

std::vector<std::string> Runtime::traceLines() const {
  return {impl_->log.begin(), impl_->log.end()};
}

// ---- sound

std::shared_ptr<Channel> Runtime::playSound(std::weak_ptr<DisplayObject> owner,
                                            const std::string& name, double startMs, int loops) {
  auto& I = *impl_;
  std::optional<double> length;
  if (devices_.sound) {
    length = devices_.sound->lengthMs(name);
  } else {
    length = 1000;  // no device at all: every sound lasts a second
  }
  auto ch = std::make_shared<Channel>(name, I.nextChannel++, std::max(0.0, startMs), loops,
                                      length.value_or(0));
  ch->runtime = this;
  ch->ownerGiven = !isEmptyWeak(owner);
  ch->owner = owner;
  if (!length) {
    trace("unknown sound " + name);
    ch->end();
    return ch;
  }
  if (ch->ownerGiven && owner.expired()) {
    ch->end();
    return ch;
  }
  if (devices_.sound) ch->backendId = devices_.sound->start(name, ch->startMs, ch->loops, ch->volume());
  I.chans.push_back({ch, {}});
  return ch;
}

Runtime::Census Runtime::census() const {
  const auto& I = *impl_;
  Census c;
  for (const auto& s : I.sched)
    if (!s.timer.expired() || (s.fn && !(s.hasOwner && s.owner.expired()))) ++c.timers;
  for (const auto& tw : I.tweens)
    if (!tw->done && !tw->obj.expired()) ++c.tweens;
  for (const auto& t : I.tickers)
    if (!t.removed && !(t.hasOwner && t.owner.expired())) ++c.tickers;
  c.channels = channels().size();
  return c;
}

std::vector<std::shared_ptr<Channel>> Runtime::channels() const {
  std::vector<std::shared_ptr<Channel>> out;
  for (auto& c : impl_->chans) {
    if (c.strong) out.push_back(c.strong);
    else if (auto w = c.weak.lock()) out.push_back(w);
  }
  return out;
}

// ---- modules

std::shared_ptr<Library> Runtime::commonLibrary() {
  auto& I = *impl_;
  if (!I.common) {
    std::string err;
    I.common = loadPackageNow("common", &err);
    if (!I.common) {
      if (devices_.packages) trace("package common: " + err);
      I.common = std::make_shared<Library>("common");
      I.packages["common"] = I.common;
    }
  }
  return I.common;
}

std::shared_ptr<Library> Runtime::loadPackageNow(const std::string& package, std::string* error) {
  auto& I = *impl_;
  if (auto it = I.packages.find(package); it != I.packages.end()) return it->second;
  std::shared_ptr<Library> lib;
  std::string err;
  if (!devices_.packages) {
    err = "no package source";
  } else if (auto bytes = devices_.packages->read(package)) {
    try {
      lib = readPackage(package, *bytes);
    } catch (const std::exception& e) {
      err = e.what();
    }
  } else {
    err = "package " + package + " not found";
  }
  if (!lib) {
    if (error) *error = err;
    return nullptr;
  }
  if (package != "common") lib->setFallback(commonLibrary());
  I.packages[package] = lib;
  return lib;
}

void Runtime::requestLoad(Loader* loader, const std::string& module) {
  auto& I = *impl_;
  Impl::PendingLoad l;
  l.loader = loader->weak_from_this();
  l.gen = loader->generation;
  l.module = module;
  l.tick = ticks_;
  if (!moduleNameAllowed(module)) {
    l.error = "module " + module + ": name not allowed";
  } else if (!(l.info = ModuleRegistry::global().find(module))) {
    l.error = "module " + module + ": unknown";
  } else {
    const std::string& pkg = l.info->package;
    if (!pkg.empty() && !I.packages.count(pkg)) {
      if (!devices_.packages) {
        l.error = "module " + module + ": no package source";
      } else {
        auto it = I.inflight.find(pkg);
        if (it == I.inflight.end()) {
          PackageSource* src = devices_.packages;
          auto work = [src, pkg] {
            LoadResult r;
            try {
              auto bytes = src->read(pkg);
              if (!bytes) r.error = "package " + pkg + " not found";
              else r.lib = readPackage(pkg, *bytes);
            } catch (const std::exception& e) {
              r.error = "package " + pkg + ": " + e.what();
            } catch (...) {
              r.error = "package " + pkg + ": unreadable";
            }
            return r;
          };
          std::shared_future<LoadResult> fut;
          try {
            fut = std::async(std::launch::async, work).share();
          } catch (const std::system_error&) {
            // No thread to be had: read it here, the notice still comes next tick.
            std::promise<LoadResult> done;
            done.set_value(work());
            fut = done.get_future().share();
          }
          it = I.inflight.emplace(pkg, fut).first;
        }
        l.result = it->second;
        l.hasResult = true;
      }
    }
  }
  I.loads.push_back(std::move(l));
}

// ---- quitting

void Runtime::quit(int code) {
  if (!quit_) quit_ = code;
}

}  // namespace stage
