/*
 * Stores listeners per target and runs those that match an event's type and phase. Ids rise across
 * all targets, so comparing an id with the event's limit tells whether a listener was there when
 * delivery began. Delivery works on copies and looks each listener up again before its call, which
 * lets listeners add or remove others freely.
 */
#include "stage/event.h"

#include "stage/display.h"
#include "stage/internal.h"

namespace stage {

DisplayObject* Event::targetObject() const {
  return dynamic_cast<DisplayObject*>(target);
}

namespace {
// Starts at 1 because a listenerLimit of 0 means that no limit was set.
ListenerId nextListenerId = 1;
}

ListenerId EventTarget::nextId() {
  return nextListenerId;
}

ListenerId EventTarget::on(const std::string& type, Listener fn, bool capture) {
  ListenerId id = nextListenerId++;
  listeners_.push_back({id, type, capture, std::make_shared<Listener>(std::move(fn))});
  // Lets containers skip the walk through a subtree while nobody listens for these two types.
  if (type == ev::added || type == ev::removed) ++detail::stageListenerCount;
  return id;
}

void EventTarget::off(ListenerId id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->id == id) {
      listeners_.erase(it);
      return;
    }
  }
}

Subscription EventTarget::subscribe(const std::string& type, Listener fn, bool capture) {
  if (!alive_) alive_ = std::make_shared<char>(0);
  ListenerId id = on(type, std::move(fn), capture);
  // The closure holds a raw pointer to the target; the alive_ token tells the handle whether it
  // may still be used.
  return Subscription(alive_, [this, id] { off(id); });
}

void Subscription::reset() {
  // Emptied before the call, so a reset() reached again from inside finds nothing to do.
  auto remove = std::move(remove_);
  remove_ = nullptr;
  // The target may have gone first: then nothing is left to take off.
  if (remove && !alive_.expired()) remove();
  alive_.reset();
}

void EventTarget::offAll(const std::string& type) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.type == type; });
}

bool EventTarget::hasListener(const std::string& type) const {
  for (auto& e : listeners_)
    if (e.type == type) return true;
  return false;
}

bool EventTarget::dispatch(Event& e) {
  e.listenerLimit = nextListenerId;
  e.stopped = e.stoppedNow = false;
  e.target = this;
  e.currentTarget = this;
  e.phase = Phase::target;
  deliverHere(e, false);
  return !e.prevented;
}

void EventTarget::deliverHere(Event& e, bool capturePhase) {
  // Snapshot first: listeners added now do not hear this event.
  int matches = 0;
  const Entry* only = nullptr;
  const ListenerId limit = e.listenerLimit ? e.listenerLimit : nextListenerId;
  auto wanted = [&](const Entry& l) {
    return l.capture == capturePhase && l.id < limit && l.type == e.type;
  };
  for (auto& l : listeners_)
    if (wanted(l)) ++matches, only = &l;
  if (matches == 0) return;
  e.currentTarget = this;
  auto call = [&](ListenerId id, const std::shared_ptr<Listener>& fn) {
    if (e.stoppedNow) return;
    // An earlier listener may have removed this one since the copy was made.
    bool still = false;
    for (auto& l : listeners_)
      if (l.id == id) {
        still = true;
        break;
      }
    if (!still) return;
    e.currentTarget = this;
    detail::guarded(
        this, [&] { return "listener for " + e.type; }, [&] { (*fn)(e); });
  };
  if (matches == 1) {
    ListenerId id = only->id;
    // The copy keeps the function alive if it removes itself while running, and only may dangle
    // once listeners_ changes.
    std::shared_ptr<Listener> fn = only->fn;
    call(id, fn);
    return;
  }
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> snap;
  snap.reserve(matches);
  for (auto& l : listeners_)
    if (wanted(l)) snap.emplace_back(l.id, l.fn);
  for (auto& [id, fn] : snap) call(id, fn);
}

}  // namespace stage
