// Sound channels on the tick clock (tick step 7).
#include <algorithm>
#include <cmath>

#include "stage/runtime_impl.h"

namespace stage {

using namespace detail;

// ---------------------------------------------------------------- Channel

Channel::Channel(std::string name, int id, double start, int loopCount, double length)
    : startMs(start),
      lengthMs(length),
      loops(std::max(1, loopCount)),
      name_(std::move(name)),
      id_(id),
      positionMs_(start) {}

// Stops the sound early, without a soundComplete event. The list entry trades its strong reference
// for a weak one, so channels() still reports the channel while somebody holds it; runSounds
// erases the entry once nobody does.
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

// Leaves the runtime's list alone, so runSounds can call it while walking that list.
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

// elapsedMs runs on across loops. With start 200, length 1000 and 2 loops, per is 800 and total
// 1600: 900 ms elapsed gives position 200 + 100 = 300, and 1600 ends at 1000.
void Channel::advance(double ms) {
  if (!playing_) return;
  elapsedMs += ms;
  double per = lengthMs - startMs;
  double total = per * loops;
  // A start at or past the end makes per zero or negative; ending here also keeps a zero divisor
  // from fmod.
  if (per <= 0 || elapsedMs >= total) {
    positionMs_ = std::max(lengthMs, startMs);
    playing_ = false;
    return;
  }
  positionMs_ = startMs + std::fmod(elapsedMs, per);
}

void Runtime::runSounds() {
  auto& I = *impl_;
  if (I.chans.empty()) return;
  std::vector<std::shared_ptr<Channel>> done;
  for (auto& c : I.chans) {
    if (!c.strong) continue;
    auto ch = c.strong;
    // A sound whose owner has died is cut without a soundComplete event.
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
  // Events go out after the walk, because a listener may call playSound, which appends to chans
  // and could invalidate the loop's iterators. done keeps the finished channels alive until then.
  for (auto& ch : done) {
    Event e(ev::soundComplete);
    ch->dispatch(e);
  }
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
  // Kept apart from owner: a weak pointer that was never set also reads as expired, and runSounds
  // would cut an ownerless sound.
  ch->ownerGiven = !isEmptyWeak(owner);
  ch->owner = owner;
  // The caller gets a channel that has already ended, not null. It never enters chans, so no
  // soundComplete follows.
  if (!length) {
    trace("sound: unknown sound " + name);
    ch->end();
    return ch;
  }
  if (ch->ownerGiven && owner.expired()) {
    ch->end();
    return ch;
  }
  if (devices_.sound)
    ch->backendId = devices_.sound->start(name, ch->startMs, ch->loops, ch->volume());
  I.chans.push_back({ch, {}});
  return ch;
}

std::vector<std::shared_ptr<Channel>> Runtime::channels() const {
  std::vector<std::shared_ptr<Channel>> out;
  for (auto& c : impl_->chans) {
    if (c.strong)
      out.push_back(c.strong);
    else if (auto w = c.weak.lock())
      out.push_back(w);
  }
  return out;
}

}  // namespace stage
