// The tick: the order of its steps, and the per-tick listeners (step 6).
#include "stage/runtime_impl.h"

namespace stage {

using namespace detail;

void Runtime::tick() {
  Scope scope(*this);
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

// ---- tick listeners

ListenerId Runtime::onTick(std::weak_ptr<DisplayObject> owner, std::function<void()> fn) {
  ListenerId id = impl_->nextTickId++;
  bool has = !isEmptyWeak(owner);
  impl_->tickers.push_back({id, std::move(owner), has, std::move(fn)});
  return id;
}

Subscription Runtime::subscribeTick(std::weak_ptr<DisplayObject> owner, std::function<void()> fn) {
  if (!alive_) alive_ = std::make_shared<char>(0);
  ListenerId id = onTick(std::move(owner), std::move(fn));
  return Subscription(alive_, [this, id] { offTick(id); });
}

void Runtime::offTick(ListenerId id) {
  for (auto& t : impl_->tickers)
    if (t.id == id) t.removed = true;
}

}  // namespace stage
