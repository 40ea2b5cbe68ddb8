// The runtime itself: which one is current, its life, random, trace, census.
#include "stage/runtime_impl.h"

namespace stage {

using namespace detail;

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

// ---------------------------------------------------------------- Runtime

Runtime::Runtime(Devices devices) : devices_(devices), impl_(std::make_unique<Impl>()) {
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
