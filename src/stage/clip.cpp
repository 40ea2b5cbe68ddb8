/*
 * Plays a symbol's timeline: it keeps the children whose range covers the current frame, sets
 * their properties from keyframe tracks and runs the scripts of that frame. build() must enter
 * frame 1 first, and play(), the jumps and advance() see to that themselves. Frame changes go
 * through enterFrame(), which updates the children and marks scripts as due; a jump runs them at
 * once, while advance() leaves them to runScriptsIfDue(). A jump made inside the clip's own script
 * waits in pendingGoto_ for the loop in runFrameScripts().
 */
#include <algorithm>
#include <cmath>
#include <exception>

#include "stage/display.h"
#include "stage/internal.h"
#include "stage/library.h"

namespace stage {

namespace {

double trackValue(const Track& tr, int frame) {
  const auto& k = tr.keys;
  if (k.empty()) return 0;
  if (frame <= k.front().frame) return k.front().value;
  if (frame >= k.back().frame) return k.back().value;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    if (frame >= k[i].frame && frame < k[i + 1].frame) {
      double span = k[i + 1].frame - k[i].frame;
      double t = span > 0 ? (frame - k[i].frame) / span : 1;
      return k[i].value + (k[i + 1].value - k[i].value) * detail::ease(k[i].ease, t);
    }
  }
  return k.back().value;
}

bool isStopFrame(const Symbol* s, int f) {
  return s && std::find(s->stops.begin(), s->stops.end(), f) != s->stops.end();
}

}  // namespace

Clip::Clip() {
  isClip_ = true;
  built_ = true;
}

Clip::Clip(std::shared_ptr<const Symbol> symbol, Library* library)
    : symbol_(std::move(symbol)), library_(library) {
  isClip_ = true;
  if (symbol_) {
    // One slot per placement, at the same index; buildChildren() and applyTracks() rely on the
    // equal sizes.
    liveChildren_.resize(symbol_->children.size());
    setMouseChildren(symbol_->mouseChildren);
  } else {
    built_ = true;
  }
}

Clip::~Clip() = default;

std::string Clip::kind() const {
  return symbol_ ? symbol_->name : "Clip";
}

int Clip::totalFrames() const {
  return symbol_ ? std::max(1, symbol_->frames) : 1;
}

void Clip::build() {
  if (built_) return;
  // Set before the work starts, so a hook or child that calls back into build() returns at once.
  built_ = true;
  auto keep = weak_from_this().lock();
  frame_ = 1;
  if (symbol_) reserveChildren(symbol_->children.size());
  enterFrame(1);
  if (library_ && symbol_) library_->runCreateHooks(symbol_->name, *this);
  runFrameScripts();
}

void Clip::stop() {
  playing_ = false;
}

void Clip::play() {
  if (!built_) build();
  codeOwned |= 1 << int(Prop::frame);
  playing_ = true;
}

void Clip::gotoAndStop(int frame) {
  gotoFrame(frame, false, true);
}
void Clip::gotoAndPlay(int frame) {
  gotoFrame(frame, true, true);
}

void Clip::gotoAndStop(const std::string& label) {
  if (symbol_) {
    auto it = symbol_->labels.find(label);
    if (it != symbol_->labels.end()) return gotoFrame(it->second, false, true);
  }
  detail::traceError(this, "no frame label " + label + " in " + kind());
}

void Clip::gotoAndPlay(const std::string& label) {
  if (symbol_) {
    auto it = symbol_->labels.find(label);
    if (it != symbol_->labels.end()) return gotoFrame(it->second, true, true);
  }
  detail::traceError(this, "no frame label " + label + " in " + kind());
}

void Clip::nextFrame() {
  gotoFrame(std::min(frame_ + 1, totalFrames()), false, true);
}
void Clip::prevFrame() {
  gotoFrame(std::max(frame_ - 1, 1), false, true);
}

void Clip::showFrameFromTimeline(int frame) {
  gotoFrame(frame, false, false);
}

void Clip::gotoFrame(int frame, bool play, bool byCode) {
  if (!built_) build();
  if (byCode) codeOwned |= 1 << int(Prop::frame);
  frame = std::clamp(frame, 1, totalFrames());
  // Set before the same-frame return below, so gotoAndPlay() to the current frame still starts
  // playback, without running its scripts again.
  playing_ = play;
  if (inScript_) {
    // From inside our own script: after it returns, no re-entry.
    pendingGoto_ = frame;
    return;
  }
  if (frame == frame_) return;
  auto keep = weak_from_this().lock();
  enterFrame(frame);
  runFrameScripts();
}

bool Clip::advance() {
  if (!built_) {
    build();
    return false;
  }
  if (!playing_ || totalFrames() <= 1) return false;
  int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
  // Scripts are only marked as due here; the caller runs them later through runScriptsIfDue().
  enterFrame(next);
  return true;
}

void Clip::enterFrame(int frame) {
  frame_ = frame;
  scriptDue_ = true;
  if (symbol_) {
    buildChildren();
    applyTracks();
  }
  // No redraw mark of its own: children and setters mark what really changed,
  // so a clip playing through still frames costs no drawing.
}

// Children that did not come from this symbol's placements are skipped when comparing. With
// placements 0 and 2 present, a new 1 goes in at the index of 2, just beneath it.
int Clip::insertIndexFor(int placementIndex) const {
  const auto& kids = children();
  auto ours = [this](const DisplayObject* k) {
    return k->placementIndex >= 0 && symbol_ && k->placementIndex < int(symbol_->children.size()) &&
           k->placement == &symbol_->children[k->placementIndex];
  };
  // Building in placement order: the new child goes on top.
  if (kids.empty() || (ours(kids.back().get()) && kids.back()->placementIndex < placementIndex))
    return int(kids.size());
  int lastLower = -1;
  for (int i = 0; i < int(kids.size()); ++i) {
    const DisplayObject* k = kids[i].get();
    if (!ours(k)) continue;
    if (k->placementIndex > placementIndex) return i;
    lastLower = i;
  }
  return lastLower >= 0 ? lastLower + 1 : int(kids.size());
}

void Clip::buildChildren() {
  const auto& pl = symbol_->children;
  // Leaving ranges first, so the order of new children is worked out among survivors.
  for (size_t i = 0; i < pl.size(); ++i) {
    auto& live = liveChildren_[i];
    bool inRange = frame_ >= pl[i].from && frame_ <= pl[i].to;
    if (!inRange && live.inSpan) {
      live.inSpan = false;
      // Code may have moved the child to another parent, where it must stay.
      if (auto obj = live.obj.lock(); obj && obj->parent() == this) removeChild(obj.get());
      live.obj.reset();
    }
  }
  for (size_t i = 0; i < pl.size(); ++i) {
    auto& live = liveChildren_[i];
    const Placement& p = pl[i];
    bool inRange = frame_ >= p.from && frame_ <= p.to;
    if (!inRange || live.inSpan || !library_) continue;
    // Set even if no object results, and kept if code removes the child, so neither case is
    // retried on each frame of the range.
    live.inSpan = true;
    ObjectPtr obj = library_->instantiateUnbuilt(p);
    if (!obj) continue;
    obj->placement = &p;
    obj->placementIndex = int(i);
    // Values are set before the child is added, so it never joins with unset ones. The frame track
    // waits for applyTracks(), after the child is built.
    for (auto& tr : p.tracks)
      if (tr.prop != Prop::frame) obj->applyTimeline(tr.prop, trackValue(tr, frame_));
    live.obj = obj;
    addChildAt(obj, insertIndexFor(int(i)));
    if (auto* c = obj->asClip()) c->build();
  }
}

void Clip::applyTracks() {
  const auto& pl = symbol_->children;
  for (size_t i = 0; i < pl.size(); ++i) {
    if (pl[i].tracks.empty() || !liveChildren_[i].inSpan) continue;
    auto obj = liveChildren_[i].obj.lock();
    if (!obj || obj->parent() != this) continue;
    for (auto& tr : pl[i].tracks) obj->applyTimeline(tr.prop, trackValue(tr, frame_));
  }
}

void Clip::runScriptsIfDue() {
  if (scriptDue_) runFrameScripts();
}

void Clip::runFrameScripts() {
  if (inScript_) return;
  auto keep = weak_from_this().lock();
  scriptDue_ = false;
  // The limit ends a chain of scripts that keep sending the clip to one another's frames.
  for (int guard = 0; guard < 100; ++guard) {
    inScript_ = true;
    pendingGoto_ = 0;
    int f = frame_;
    // Comes before the scripts, so a play() in one of them can override the stop.
    if (isStopFrame(symbol_.get(), f)) playing_ = false;
    if (library_ && symbol_) library_->runScripts(symbol_->name, f, *this);
    if (!ownScripts_.empty()) {
      // Copied first, because a script may call addFrameScript() and so reallocate ownScripts_
      // during the loop.
      std::vector<std::function<void(Clip&)>> due;
      for (auto& [sf, fn] : ownScripts_)
        if (sf == f) due.push_back(fn);
      for (auto& fn : due) {
        detail::guarded(
            this, [&] { return "frame script of " + kind(); }, [&] { fn(*this); });
      }
    }
    inScript_ = false;
    int next = pendingGoto_;
    pendingGoto_ = 0;
    if (!next || next == frame_) break;
    enterFrame(next);
    scriptDue_ = false;
  }
}

void Clip::addFrameScript(int frame, std::function<void(Clip&)> fn) {
  ownScripts_.emplace_back(frame, std::move(fn));
}

}  // namespace stage
