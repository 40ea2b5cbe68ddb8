// Timers, delayed calls and tweens (tick steps 3 and 4).
#include <algorithm>

#include "stage/runtime_impl.h"

namespace stage {

using namespace detail;

// ---------------------------------------------------------------- Timer

Timer::Timer(double delayMs, int repeatCount) : delayMs_(delayMs), repeat_(repeatCount) {}

// The timer has to live in a shared_ptr: start() and fire() call shared_from_this(), which throws
// for an object that none owns.
std::shared_ptr<Timer> Timer::create(double delayMs, int repeatCount) {
  return std::make_shared<Timer>(delayMs, repeatCount);
}

void Timer::start() {
  if (running_) return;
  // Binds to the runtime at work now, not the one at creation, so a timer made early runs in the
  // runtime whose code starts it.
  runtime = &rt();
  running_ = true;
  // Lets fire() notice a listener that stopped and restarted the timer, since running_ is true
  // again by then.
  ++startGen_;
  dueMs = runtime->nowMs() + std::max(0.0, delayMs_);
  runtime->schedule(shared_from_this());
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  if (runtime) runtime->unschedule(this);
}

// Forgets the runtime without touching its schedule, so a later stop() returns early instead of
// following a dead pointer.
void Timer::detach() {
  running_ = false;
  runtime = nullptr;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::fire() {
  if (!running_) return;
  // A listener may drop the last outside reference; this one keeps the timer alive until fire()
  // returns.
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
  // Counts from the previous due time, not from now, so late ticks add no drift: due at 100 with a
  // 50 ms delay, fired at 120, it is next due at 150. The 1 ms minimum keeps the due time moving
  // when the delay is zero or negative.
  dueMs += std::max(delayMs_, 1.0);
  if (runtime) runtime->schedule(keep);
}

// ---------------------------------------------------------------- TweenHandle

bool TweenHandle::running() const {
  auto t = std::static_pointer_cast<Runtime::Impl::Tween>(t_.lock());
  return t && !t->done;
}

void TweenHandle::kill() {
  if (auto t = std::static_pointer_cast<Runtime::Impl::Tween>(t_.lock())) t->done = true;
}

void Runtime::runTimers() {
  auto& I = *impl_;
  if (I.sched.empty()) return;
  uint64_t limit = I.seq;  // entries made while timers fire wait for the next tick
  // The small slack lets an entry due at this very moment pass despite rounding in the sums.
  double now = nowMs() + 1e-6;
  // Searches afresh after each call, because a callback may add or remove entries. The earliest
  // due goes first, and equal times run in the order they were scheduled.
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
    // Taken out of the list before the call: the callback may grow or shrink sched, which would
    // invalidate a reference into it.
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
  // Setters and whatever they trigger may start or kill tweens, so the loop walks a copy of the
  // list; a tween killed meanwhile is skipped by its done flag.
  auto snapshot = I.tweens;
  std::vector<std::shared_ptr<Impl::Tween>> finished;
  for (auto& tw : snapshot) {
    if (tw->done) continue;
    auto obj = tw->obj.lock();
    if (!obj) {
      tw->done = true;
      continue;
    }
    // Its values were set in tween(); what is left is to report completion on this tick.
    if (tw->instant) {
      tw->done = true;
      finished.push_back(tw);
      continue;
    }
    tw->elapsed += kTickSeconds;
    if (tw->elapsed < tw->delay - 1e-9) continue;
    // Start values are read once the delay is over, so changes made to the object while it waited
    // are respected.
    if (!tw->started) {
      tw->started = true;
      for (auto& p : tw->props) p.from = obj->get(p.p);
    }
    double t =
        tw->duration > 0 ? std::min(1.0, (tw->elapsed - tw->delay) / tw->duration + 1e-9) : 1;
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
  // Finished tweens leave the list before the callbacks run, so a callback can start a new tween
  // on the same property.
  std::erase_if(I.tweens, [](auto& t) { return t->done; });
  for (auto& tw : finished)
    if (tw->onComplete) guarded("tween completion", [&] { tw->onComplete(); });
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

// Keeps gone alive in the captures of an empty delayed call, so its destructor runs from the timer
// step and not in the middle of the current event.
void releaseAfterEvent(DisplayObject& owner, std::shared_ptr<void> gone) {
  if (!gone) return;
  Runtime* r = owner.runtime();
  (r ? *r : rt()).after(owner.weak_from_this(), 0, [gone = std::move(gone)] {});
}

void Runtime::schedule(const std::shared_ptr<Timer>& t) {
  // Drops an earlier entry first, so a timer has at most one place in the schedule.
  unschedule(t.get());
  Impl::Sched s;
  s.due = t->dueMs;
  s.seq = impl_->seq++;
  s.timer = t;
  impl_->sched.push_back(std::move(s));
}

// Entries with fn are delayed calls and stay. Entries whose timer has died are swept out along the
// way.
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
    // raw is compared as an address; instant tweens are left alone because they hold no properties
    // and still owe their completion call.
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
  // With no time to wait the values are set before tween() returns, but the entry is still queued
  // so that onComplete comes from the next tween step, not from inside this call.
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
    // The expired check matters because a new object may reuse the address kept in raw.
    if (t->done || t->raw != obj || t->obj.expired()) continue;
    for (auto& tp : t->props)
      if (tp.p == p) return true;
  }
  return false;
}

}  // namespace stage
