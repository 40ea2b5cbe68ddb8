#pragma once
// Events and listeners. Display objects deliver with a capture phase from the
// stage down, the target, then a bubble phase back up; plain targets (timers,
// channels, loaders' notices) deliver to themselves only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class DisplayObject;
class EventTarget;

// Event type names. Pointer and key events bubble; the rest do not.
namespace ev {
inline constexpr const char* press = "press";      // pointer goes down
inline constexpr const char* release = "release";  // pointer goes up
inline constexpr const char* tap = "tap";          // press and release on the same object
inline constexpr const char* move = "move";        // pointer moves
inline constexpr const char* enter = "enter";      // pointer comes over the object (no bubble)
inline constexpr const char* leave = "leave";      // pointer goes off the object (no bubble)
inline constexpr const char* keyDown = "keyDown";  // key; Event::key is "back", "search" or a name
inline constexpr const char* swipe = "swipe";      // Event::offsetX is -1, 0 or +1
inline constexpr const char* complete = "complete";  // plain completion: the done signal
inline constexpr const char* ready = "ready";        // a module loader's content is ready
inline constexpr const char* added = "added";        // object joined the stage's tree (no bubble)
inline constexpr const char* removed = "removed";    // object left the stage's tree (no bubble)
inline constexpr const char* timer = "timer";        // a timer fired
inline constexpr const char* timerComplete = "timerComplete";  // its last repeat fired
inline constexpr const char* soundComplete = "soundComplete";  // a channel played out
}  // namespace ev

enum class Phase { none, capture, target, bubble };

struct Event {
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}
  virtual ~Event() = default;

  std::string type;
  bool bubbles = false;
  bool cancelable = false;

  EventTarget* target = nullptr;         // where the event was aimed
  EventTarget* currentTarget = nullptr;  // whose listener runs now
  Phase phase = Phase::none;

  // Pointer events: stage coordinates of the pointer.
  double stageX = 0, stageY = 0;
  // Key events.
  std::string key;
  // Swipe events: -1 towards the left, +1 towards the right, 0 vertical.
  int offsetX = 0;
  int offsetY = 0;
  // Free-form payload for the app's own events.
  std::any data;

  void stopPropagation() { stopped = true; }
  void stopImmediatePropagation() { stopped = stoppedNow = true; }
  void preventDefault() {
    if (cancelable) prevented = true;
  }
  bool defaultPrevented() const { return prevented; }

  // The object the event was aimed at, when it is a display object.
  DisplayObject* targetObject() const;

  bool stopped = false, stoppedNow = false, prevented = false;
  // Listeners with an id from here on were added after delivery began.
  uint64_t listenerLimit = 0;
};

using Listener = std::function<void(Event&)>;
using ListenerId = uint64_t;

// A listener that ends with its handle: dropped, reset() or assigned over,
// it takes its listener off (if the target still lives). From then on the
// listener hears nothing more, also when that happens while the event is
// being delivered, from that very listener or another. Move-only.
class Subscription {
 public:
  Subscription() = default;
  // `alive` expires with the target; `remove` takes the listener off.
  Subscription(std::weak_ptr<void> alive, std::function<void()> remove)
      : alive_(std::move(alive)), remove_(std::move(remove)) {}
  Subscription(Subscription&& o) noexcept
      : alive_(std::move(o.alive_)), remove_(std::move(o.remove_)) {
    o.remove_ = nullptr;
  }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      alive_ = std::move(o.alive_);
      remove_ = std::move(o.remove_);
      o.remove_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { reset(); }
  void reset();
  // Holds a listener whose target still lives.
  explicit operator bool() const { return remove_ && !alive_.expired(); }

 private:
  std::weak_ptr<void> alive_;
  std::function<void()> remove_;
};

class EventTarget {
 public:
  // The id the next listener will get (events note it when delivery begins).
  static ListenerId nextId();

  EventTarget() = default;
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;
  virtual ~EventTarget() = default;

  // Returns an id for off(). A listener added while an event is being
  // delivered does not receive that event; one removed during delivery
  // receives nothing more.
  ListenerId on(const std::string& type, Listener fn, bool capture = false);
  void off(ListenerId id);
  // Same as on(), the listener held by the handle (see Subscription).
  [[nodiscard]] Subscription subscribe(const std::string& type, Listener fn, bool capture = false);
  void offAll(const std::string& type);
  bool hasListener(const std::string& type) const;
  size_t listenerCount() const { return listeners_.size(); }  // leak checks

  // Display objects override this with the capture/target/bubble walk.
  // Returns false when the default action was prevented.
  virtual bool dispatch(Event& e);

  // Runs this object's own listeners for e's current phase. A listener that
  // throws is written to the trace log and delivery goes on.
  void deliverHere(Event& e, bool capturePhase);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    bool capture;
    std::shared_ptr<Listener> fn;  // shared so removal during delivery is safe
  };
  std::vector<Entry> listeners_;
  std::shared_ptr<char> alive_;  // made by the first subscribe(); handles watch it
};

}  // namespace stage
