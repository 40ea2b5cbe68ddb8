/*
 * Keeps symbols and art by name, turns timeline placements into display objects and runs the code
 * registered for a symbol. Lookups try this library's own tables first and then go down the
 * fallback chain, while classes, scripts and hooks registered in a fallback count only for symbols
 * this library does not define itself. Making a clip takes two steps: it is created unbuilt, so
 * that the caller can place or parent it, and build() follows. What a script or class factory
 * throws becomes a trace line, and the caller goes on.
 */
#include "stage/library.h"

#include "stage/internal.h"
#include "stage/runtime.h"

namespace stage {

namespace {
// A fault in this library's own runtime's trace (else in the one at work).
void fault(const Library& lib, const std::string& line) {
  if (Runtime* r = lib.runtime())
    r->trace("stage: " + line);
  else
    detail::traceError(line);
}

void runGuarded(const Library::Script& fn, Clip& clip, const char* what) {
  detail::guarded(
      &clip, [&] { return std::string(what) + " of " + clip.kind(); }, [&] { fn(clip); });
}

// Placement values set as the timeline's, so code can still take them over.
void applyPlacement(DisplayObject& o, const Placement& p) {
  // An unnamed placement leaves the object's own name alone.
  if (!p.name.empty()) o.setName(p.name);
  o.applyTimeline(Prop::x, p.x);
  o.applyTimeline(Prop::y, p.y);
  o.applyTimeline(Prop::scaleX, p.scaleX);
  o.applyTimeline(Prop::scaleY, p.scaleY);
  o.applyTimeline(Prop::rotation, p.rotation);
  o.applyTimeline(Prop::alpha, p.alpha);
  o.setVisible(p.visible);
  o.setMouseEnabled(p.mouseEnabled);
  // A tint of 0xFF8000 gives offsets 255, 128, 0 with colour multipliers 0; the alpha multiplier
  // stays 1.
  if (p.tint) o.setColorTransform(ColorTransform::flat(*p.tint));
}
}  // namespace

void Library::addSymbol(Symbol s) {
  // Copied first, because s is moved from on the next line.
  std::string n = s.name;
  symbols_[n] = std::make_shared<const Symbol>(std::move(s));
}

void Library::addAsset(ArtAsset a) {
  std::string id = a.id;
  assets_[id] = std::make_shared<const ArtAsset>(std::move(a));
}

std::shared_ptr<const Symbol> Library::symbol(const std::string& name) const {
  auto it = symbols_.find(name);
  if (it != symbols_.end()) return it->second;
  return fallback_ ? fallback_->symbol(name) : nullptr;
}

std::shared_ptr<const ArtAsset> Library::asset(const std::string& id) const {
  auto it = assets_.find(id);
  if (it != assets_.end()) return it->second;
  return fallback_ ? fallback_->asset(id) : nullptr;
}

void Library::addFrameScript(const std::string& symbol, int frame, Script fn) {
  scripts_[symbol].emplace_back(frame, std::move(fn));
}

void Library::onCreate(const std::string& symbol, Script fn) {
  createHooks_[symbol].push_back(std::move(fn));
}

void Library::setClass(const std::string& symbol, ClassFactory make) {
  classes_[symbol] = std::move(make);
}

const Library::ClassFactory* Library::classFor(const std::string& symbol) const {
  auto it = classes_.find(symbol);
  if (it != classes_.end()) return &it->second;
  // A symbol defined here hides the fallback's symbol of that name, so the fallback's class for it
  // must not apply either.
  if (fallback_ && !symbols_.count(symbol)) return fallback_->classFor(symbol);
  return nullptr;
}

std::shared_ptr<Clip> Library::createUnbuilt(const std::string& name) {
  auto sym = symbol(name);
  if (!sym) return nullptr;
  std::shared_ptr<Clip> clip;
  if (auto* make = classFor(name)) {
    detail::guarded("class of " + name, [&] { clip = (*make)(sym, *this); });
  }
  // Reached with no class, and also when the factory threw or returned null: a plain clip stands
  // in. It gets this library even when the symbol came from the fallback.
  if (!clip) clip = std::make_shared<Clip>(sym, this);
  return clip;
}

std::shared_ptr<Clip> Library::create(const std::string& name) {
  auto clip = createUnbuilt(name);
  if (!clip) {
    fault(*this, "unknown symbol " + name + (name_.empty() ? "" : " in " + name_));
    return nullptr;
  }
  clip->build();
  return clip;
}

ObjectPtr Library::instantiateUnbuilt(const Placement& p) {
  ObjectPtr obj;
  switch (p.kind) {
    case Placement::Kind::symbol:
      // createUnbuilt says nothing about an unknown name, so each caller writes its own trace
      // line.
      obj = createUnbuilt(p.symbol);
      if (!obj) fault(*this, "unknown symbol " + p.symbol + (name_.empty() ? "" : " in " + name_));
      break;
    case Placement::Kind::shape:
      obj = std::make_shared<Shape>(p.shape);
      break;
    case Placement::Kind::text:
      obj = std::make_shared<TextField>(p.text);
      break;
    case Placement::Kind::art: {
      auto a = asset(p.art.asset);
      if (!a) {
        fault(*this, "unknown art " + p.art.asset + (name_.empty() ? "" : " in " + name_));
        break;
      }
      obj = std::make_shared<Art>(std::move(a), p.art.box);
      break;
    }
  }
  if (obj) applyPlacement(*obj, p);
  return obj;
}

ObjectPtr Library::instantiate(const Placement& p) {
  ObjectPtr obj = instantiateUnbuilt(p);
  // Built only after the placement values are set, so code run by build() finds them in place.
  if (obj)
    if (auto* c = obj->asClip()) c->build();
  return obj;
}

void Library::runScripts(const std::string& symbol, int frame, Clip& clip) const {
  auto it = scripts_.find(symbol);
  if (it != scripts_.end()) {
    // The due scripts are copied out because a script may call addFrameScript and so change the
    // list being walked. One added that way for this same frame first runs on the next entry.
    std::vector<Script> due;
    for (auto& [f, fn] : it->second)
      if (f == frame) due.push_back(fn);
    for (auto& fn : due) runGuarded(fn, clip, "frame script");
  }
  if (fallback_ && !symbols_.count(symbol)) fallback_->runScripts(symbol, frame, clip);
}

void Library::runCreateHooks(const std::string& symbol, Clip& clip) const {
  auto it = createHooks_.find(symbol);
  if (it != createHooks_.end()) {
    auto due = it->second;
    for (auto& fn : due) runGuarded(fn, clip, "create hook");
  }
  if (fallback_ && !symbols_.count(symbol)) fallback_->runCreateHooks(symbol, clip);
}

}  // namespace stage
