// The runtime itself: which one is current, its life, random, trace, census.
#include <stdexcept>

#include "stage/runtime_impl.h"

namespace stage {

using namespace detail;

namespace detail {
// The runtime's own lines start with it; module code writes its own words.
const std::string kTag = "stage: ";
int64_t stageListenerCount = 0;
thread_local Runtime* current = nullptr;
Runtime* sole = nullptr;
// Live runtimes, oldest first: outside every scope the newest is at work.
std::vector<Runtime*>& liveRuntimes() {
  static std::vector<Runtime*> v;
  return v;
}
Runtime* atWork() {
  if (current) return current;
  auto& live = liveRuntimes();
  return live.empty() ? nullptr : live.back();
}
void traceError(const std::string& line) {
  if (Runtime* r = atWork()) r->trace(kTag + line);
}
void traceError(const EventTarget* obj, const std::string& line) {
  auto* o = dynamic_cast<const DisplayObject*>(obj);
  Runtime* r = o ? o->runtime() : nullptr;
  if (!r) r = atWork();
  if (r) r->trace(kTag + line);
}
}  // namespace detail

Runtime& rt() {
  if (Runtime* r = detail::atWork()) return *r;
  throw std::logic_error("stage::rt(): no runtime is alive");
}

void trace(const std::string& line) {
  if (Runtime* r = detail::atWork()) r->trace(line);
}

Runtime::Scope::Scope(Runtime& r) : before_(detail::current) {
  detail::current = &r;
}

Runtime::Scope::~Scope() {
  detail::current = before_;
}

// ---------------------------------------------------------------- Runtime

Runtime::Runtime(Devices devices) : devices_(devices), impl_(std::make_unique<Impl>()) {
  auto& live = detail::liveRuntimes();
  live.push_back(this);
  detail::sole = live.size() == 1 ? this : nullptr;
  stage_ = std::make_shared<Stage>();
  stage_->runtime_ = this;
}

Runtime::~Runtime() {
  {
    // Objects that go now may still run code (destructors that drop
    // listeners, channels that end): it belongs to this runtime.
    Scope scope(*this);
    for (auto& [name, f] : impl_->inflight) f.wait();
    for (auto& l : impl_->loads)
      if (l.hasResult) l.result.wait();
    stopDrag();
    // Whatever is held past the runtime must not reach back into it.
    stage_->runtime_ = nullptr;
    for (auto& [name, lib] : impl_->packages) lib->setRuntime(nullptr);
    if (impl_->common) impl_->common->setRuntime(nullptr);
    for (auto& s : impl_->sched)
      if (auto t = s.timer.lock()) t->detach();
    stage_.reset();
    impl_->tweens.clear();
    impl_->tickers.clear();
    impl_->sched.clear();
    for (auto& c : impl_->chans) {
      if (c.strong) c.strong->end();
      if (auto ch = c.strong ? c.strong : c.weak.lock()) ch->runtime = nullptr;
    }
    impl_->chans.clear();
    alive_.reset();  // handles held past the runtime let it be
    impl_.reset();
  }
  auto& live = detail::liveRuntimes();
  std::erase(live, this);
  detail::sole = live.size() == 1 ? live.front() : nullptr;
  if (detail::current == this) detail::current = nullptr;
}

double Runtime::nowMs() const {
  return double(ticks_) * 1000.0 / kTicksPerSecond;
}

// ---- random

double Runtime::random() {
  return double(impl_->rng() >> 11) * (1.0 / 9007199254740992.0);
}

void Runtime::seed(uint64_t s) {
  impl_->rng.seed(s);
}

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

// ---- quitting

void Runtime::quit(int code) {
  if (!quit_) quit_ = code;
}

}  // namespace stage
