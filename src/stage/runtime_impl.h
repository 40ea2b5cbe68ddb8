#pragma once
// The runtime's own state, shared by its files (runtime.cpp, tick.cpp,
// timers.cpp, sound.cpp, pointer.cpp, modules.cpp); not for module code.
#include <deque>
#include <future>
#include <map>
#include <random>
#include <set>

#include "stage/internal.h"
#include "stage/runtime.h"

namespace stage {
namespace detail {

constexpr double kTickSeconds = 1.0 / kTicksPerSecond;
constexpr double kTickMs = 1000.0 / kTicksPerSecond;

// True for a weak_ptr that never pointed at anything (no owner was given).
template <class T>
bool isEmptyWeak(const std::weak_ptr<T>& w) {
  std::weak_ptr<T> none;
  return !w.owner_before(none) && !none.owner_before(w);
}

struct LoadResult {
  std::shared_ptr<Library> lib;
  std::string error;
};

}  // namespace detail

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
  std::vector<const DisplayObject*> hoverRaw;       // same, for a cheap compare

  std::weak_ptr<DisplayObject> drag;
  Point grab;
  std::optional<Rect> dragBounds;

  std::map<std::string, std::shared_ptr<Library>> packages;
  std::map<std::string, std::shared_future<detail::LoadResult>> inflight;
  std::shared_ptr<Library> common;
  std::set<std::string> defined;

  struct PendingLoad {
    std::weak_ptr<DisplayObject> loader;
    uint64_t gen = 0;
    std::string module;
    const ModuleInfo* info = nullptr;
    uint64_t tick = 0;
    std::shared_future<detail::LoadResult> result;
    bool hasResult = false;
    std::string error;
  };
  std::vector<PendingLoad> loads;
};

}  // namespace stage
