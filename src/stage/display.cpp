/*
 * Keeps a tree of drawable objects, converts points and bounds between local and stage space, and
 * carries events along the parent chain. Edits to properties and child lists end in changed(),
 * which touches a runtime so that the picture is redrawn. Setters for position, scale, rotation
 * and alpha also mark the property as owned by code, and applyTimeline() then leaves it alone.
 * Parents hold children by shared_ptr while parent_ is a raw pointer back, so adding or dropping a
 * child must update both.
 */
#include "stage/display.h"

#include <atomic>
#include <cmath>

#include "stage/internal.h"
#include "stage/library.h"
#include "stage/runtime.h"

namespace stage {

namespace {
// Process-wide and atomic, so objects built on different threads still get distinct default names.
std::atomic<uint64_t> instanceCounter{1};
std::atomic<int64_t> liveObjects{0};

int propBit(Prop p) {
  return 1 << int(p);
}

// Sends added/removed to obj and its descendants.
void notifyTree(DisplayObject& obj, const char* type) {
  // Each object gets an event of its own, parents before children. It does not bubble, so a
  // parent's ordinary listener is not called again for its children.
  if (obj.hasListener(type)) {
    Event e(type);
    obj.dispatch(e);
  }
  if (auto* c = obj.asContainer()) {
    auto kids = c->children();  // a listener may change the list
    for (auto& k : kids) notifyTree(*k, type);
  }
}
}  // namespace

DisplayObject::DisplayObject() {
  name_ = "instance" + std::to_string(instanceCounter++);
  ++liveObjects;
}

DisplayObject::~DisplayObject() {
  --liveObjects;
}

int64_t DisplayObject::liveCount() {
  return liveObjects.load();
}

void DisplayObject::setName(std::string n) {
  name_ = std::move(n);
  defaultName_ = false;
}

bool DisplayObject::hasDefaultName() const {
  return defaultName_;
}

void DisplayObject::changed() {
  // An object of no runtime (made by hand, not yet added) bumps the one at
  // work: a mask kept out of the tree, say, is drawn through what it masks.
  // Called many times a tick: with one runtime alive there is nothing to find.
  if (detail::sole) return detail::sole->touch();
  const DisplayObject* root = this;
  while (root->parent_) root = root->parent_;
  // A stage whose runtime has ended gives null, and a loose object may have no library to ask;
  // both fall back to the runtime at work. With none at all, the change is simply stored.
  Runtime* r = root->isStage_ ? static_cast<const Stage*>(root)->runtime() : runtime();
  if (!r) r = detail::atWork();
  if (r) r->touch();
}

void DisplayObject::setX(double v) {
  // Set even when v equals the current value, so code that writes 0 over 0 still keeps later
  // timeline values out. The redraw, in contrast, needs a real difference.
  codeOwned |= propBit(Prop::x);
  if (x_ != v) x_ = v, changed();
}
void DisplayObject::setY(double v) {
  codeOwned |= propBit(Prop::y);
  if (y_ != v) y_ = v, changed();
}
void DisplayObject::setScaleX(double v) {
  codeOwned |= propBit(Prop::scaleX);
  if (sx_ != v) sx_ = v, changed();
}
void DisplayObject::setScaleY(double v) {
  codeOwned |= propBit(Prop::scaleY);
  if (sy_ != v) sy_ = v, changed();
}
void DisplayObject::setRotation(double v) {
  codeOwned |= propBit(Prop::rotation);
  // Kept in (-180, 180] like the platform we mirror.
  v = std::fmod(v, 360.0);
  // fmod keeps the sign, so v lies strictly between -360 and 360 and one turn is enough: 270
  // becomes -90, -190 becomes 170, and -180 becomes 180.
  if (v > 180) v -= 360;
  if (v <= -180) v += 360;
  if (rot_ != v) rot_ = v, changed();
}
void DisplayObject::setAlpha(double v) {
  codeOwned |= propBit(Prop::alpha);
  v = std::clamp(v, 0.0, 1.0);
  if (alpha_ != v) alpha_ = v, changed();
}
void DisplayObject::setVisible(bool v) {
  if (visible_ != v) visible_ = v, changed();
}

double DisplayObject::get(Prop p) const {
  switch (p) {
    case Prop::x:
      return x_;
    case Prop::y:
      return y_;
    case Prop::scaleX:
      return sx_;
    case Prop::scaleY:
      return sy_;
    case Prop::rotation:
      return rot_;
    case Prop::alpha:
      return alpha_;
    case Prop::frame: {
      auto* self = const_cast<DisplayObject*>(this);
      if (auto* c = self->asClip()) return c->currentFrame();
      return 1;
    }
  }
  return 0;
}

void DisplayObject::set(Prop p, double v) {
  switch (p) {
    case Prop::x:
      setX(v);
      break;
    case Prop::y:
      setY(v);
      break;
    case Prop::scaleX:
      setScaleX(v);
      break;
    case Prop::scaleY:
      setScaleY(v);
      break;
    case Prop::rotation:
      setRotation(v);
      break;
    case Prop::alpha:
      setAlpha(v);
      break;
    case Prop::frame:
      // Tweens may pass fractions, so the frame is rounded: 2.5 goes to frame 3. Objects that are
      // not clips ignore it.
      if (auto* c = asClip()) c->gotoAndStop(int(std::lround(v)));
      break;
  }
}

void DisplayObject::applyTimeline(Prop p, double v) {
  if (codeOwned & propBit(p)) return;
  // set() goes through the public setters, which mark the property as code's own. Without
  // restoring the saved bits, the first value the timeline applied would lock out its later ones.
  uint8_t keep = codeOwned;
  if (p == Prop::frame) {
    if (auto* c = asClip()) c->showFrameFromTimeline(int(std::lround(v)));
    return;
  }
  set(p, v);
  codeOwned = keep;
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
  if (!(ct_ == ct)) ct_ = ct, changed();
}

void DisplayObject::setMask(ObjectPtr m) {
  // An object masked by itself would send addBounds() into endless recursion, as it asks for the
  // mask's own stage bounds.
  if (m.get() == this) return;
  mask_ = std::move(m);
  changed();
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->isStage_ ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

// One climb finds both the root and the library of the nearest clip that has one. A stage at the
// root decides, even if its runtime is null; the library counts only in a tree without a stage.
Runtime* DisplayObject::runtime() const {
  const DisplayObject* o = this;
  const Library* lib = nullptr;
  for (;; o = o->parent_) {
    if (!lib && o->isClip_) lib = static_cast<const Clip*>(o)->library();
    if (!o->parent_) break;
  }
  if (o->isStage_) return static_cast<const Stage*>(o)->runtime();
  return lib ? lib->runtime() : nullptr;
}

bool DisplayObject::reallyVisible() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible_) return false;
  return true;
}

Matrix DisplayObject::localMatrix() const {
  if (rot_ == 0) return {sx_, 0, 0, sy_, x_, y_};
  return Matrix::compose(x_, y_, sx_, sy_, rot_);
}

Matrix DisplayObject::stageMatrix() const {
  Matrix m = localMatrix();
  // Each parent's matrix goes on the left, so the child's own transform acts first. A child at x
  // 10 in a parent at x 100 with scale 2 has its origin at stage x 120.
  for (const DisplayObject* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
  return m;
}

Point DisplayObject::localToStage(Point p) const {
  return stageMatrix().apply(p);
}
Point DisplayObject::stageToLocal(Point p) const {
  return stageMatrix().inverted().apply(p);
}

namespace {
// m: o's local space to the measuring space; toSpace: stage to the measuring space.
void addBounds(const DisplayObject& o, const Matrix& m, const Matrix& toSpace, Rect& out) {
  // Gathered apart from out, because the mask must cut this subtree alone and not what siblings
  // have already added.
  Rect own;
  own.add(m.apply(o.contentBounds()));
  if (auto* c = const_cast<DisplayObject&>(o).asContainer()) {
    for (auto& k : c->children()) {
      // Hidden children add nothing, but the object being measured counts whatever its own visible
      // flag says.
      if (!k->visible()) continue;
      addBounds(*k, m * k->localMatrix(), toSpace, own);
    }
  }
  if (o.mask() && !own.empty()) {
    // The mask may sit elsewhere in the tree or outside it, so its bounds are taken in stage space
    // and brought over. Only boxes are intersected: content from 0 to 100 under a mask from 40 to
    // 160 counts as 40 to 100.
    Rect mb = toSpace.apply(o.mask()->stageBounds());
    own = Rect{std::max(own.x0, mb.x0), std::max(own.y0, mb.y0), std::min(own.x1, mb.x1),
               std::min(own.y1, mb.y1)};
  }
  out.add(own);
}
}  // namespace

Rect DisplayObject::stageBounds() const {
  return boundsIn(nullptr);
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
  Matrix m = stageMatrix();
  Matrix toSpace;
  if (space) {
    toSpace = space->stageMatrix().inverted();
    m = toSpace * m;
  }
  Rect r;
  addBounds(*this, m, toSpace, r);
  return r;
}

// An unknown key gets an empty value, so even reading through here leaves an entry behind;
// findVar() looks without adding. The reference survives later insertions, as unordered_map does
// not move its elements.
std::any& DisplayObject::var(const std::string& key) {
  if (!vars_) vars_ = std::make_unique<std::unordered_map<std::string, std::any>>();
  return (*vars_)[key];
}

const std::any* DisplayObject::findVar(const std::string& key) const {
  if (!vars_) return nullptr;
  auto it = vars_->find(key);
  return it == vars_->end() ? nullptr : &it->second;
}

bool DisplayObject::dispatch(Event& e) {
  // Keep every object on the way alive: a listener may remove and drop them.
  ObjectPtr keepSelf = weak_from_this().lock();
  // The path is fixed before delivery, so listeners that move objects do not change who is
  // visited.
  std::vector<ObjectPtr> chain;  // parent first, up to the root
  for (Container* p = parent_; p; p = p->parent_) {
    if (auto sp = p->weak_from_this().lock()) chain.push_back(std::move(sp));
  }
  // One limit serves the whole walk: a listener that a capture handler adds to the target stays
  // silent for this event, though the target is reached later.
  e.listenerLimit = EventTarget::nextId();
  e.target = this;
  e.stopped = e.stoppedNow = false;
  e.phase = Phase::capture;
  // Runs from the root down and leaves out the target, whose capture listeners do not hear events
  // aimed at it. stopped is tested between objects, so the current object's remaining listeners
  // still run unless stoppedNow is set.
  for (auto it = chain.rbegin(); it != chain.rend() && !e.stopped; ++it) {
    e.phase = Phase::capture;
    (*it)->deliverHere(e, true);
  }
  if (!e.stopped) {
    e.phase = Phase::target;
    deliverHere(e, false);
  }
  if (e.bubbles) {
    for (auto it = chain.begin(); it != chain.end() && !e.stopped; ++it) {
      e.phase = Phase::bubble;
      (*it)->deliverHere(e, false);
    }
  }
  e.phase = Phase::none;
  e.currentTarget = nullptr;
  return !e.prevented;
}

// ---- Container

Container::~Container() {
  // Survivors become roots of their own trees, without a removed event.
  for (auto& c : children_) c->parent_ = nullptr;
}

ObjectPtr Container::addChild(ObjectPtr child) {
  return addChildAt(std::move(child), numChildren());
}

ObjectPtr Container::addChildAt(ObjectPtr child, int index) {
  if (!child || child.get() == this) return nullptr;
  // A cycle would make walks up parent_ endless and leave the objects owning each other.
  if (auto* c = child->asContainer(); c && c->contains(this)) {
    detail::traceError(this, "addChild: an object cannot hold its own ancestor");
    return nullptr;
  }
  bool wasOnStage = child->onStage();
  if (child->parent_ == this) {
    int cur = childIndex(child.get());
    children_.erase(children_.begin() + cur);
    // The index counts positions after the child is taken out. With A, B, C, addChild(A) passes 3,
    // which becomes 2 here and gives B, C, A. The child never leaves the tree, so no event is
    // sent.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    changed();
    return child;
  }
  // This may run removed listeners, which can edit this list too, so the index is clamped only
  // afterwards. The child argument keeps the object alive while no parent holds it.
  if (child->parent_) child->parent_->removeChild(child.get());
  wasOnStage = false;
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  changed();
  if (detail::stageListenerCount > 0 && !wasOnStage && onStage()) notifyTree(*child, ev::added);
  return child;
}

ObjectPtr Container::removeChild(DisplayObject* child) {
  int i = childIndex(child);
  if (i < 0) return nullptr;
  return removeChildAt(i);
}

ObjectPtr Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  ObjectPtr child = children_[index];
  // Asked before the link is cut, since the child's climb to the stage needs parent_. The counter
  // goes first to spare that climb when nobody listens.
  bool wasOnStage = detail::stageListenerCount > 0 && onStage();
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  changed();
  if (wasOnStage) notifyTree(*child, ev::removed);
  return child;
}

void Container::removeChildren() {
  while (!children_.empty()) removeChildAt(numChildren() - 1);
}

void Container::setChildIndex(DisplayObject* child, int index) {
  int cur = childIndex(child);
  if (cur < 0) return;
  // The index is the final position: in A, B, C, D, moving A to 2 gives B, C, A, D.
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == cur) return;
  ObjectPtr keep = children_[cur];
  children_.erase(children_.begin() + cur);
  children_.insert(children_.begin() + index, keep);
  changed();
}

int Container::childIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

DisplayObject* Container::childByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name() == name) return c.get();
  return nullptr;
}

DisplayObject* Container::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index].get();
}

ObjectPtr Container::childPtrAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

bool Container::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

// ---- Shape

void Shape::setDef(ShapeDef d) {
  def_ = std::move(d);
  changed();
}

std::shared_ptr<Shape> Shape::rect(double x, double y, double w, double h, uint32_t color,
                                   double alpha) {
  ShapeDef d;
  d.kind = ShapeKind::rect;
  d.box = Rect::xywh(x, y, w, h);
  d.fill.color = color;
  d.fill.alpha = alpha;
  return std::make_shared<Shape>(std::move(d));
}

Rect Shape::contentBounds() const {
  if (def_.kind == ShapeKind::polygon) {
    Rect r;
    for (auto& p : def_.points) r.add(p);
    return r;
  }
  return def_.box;
}

bool Shape::hitsContent(Point p) const {
  switch (def_.kind) {
    case ShapeKind::rect:
      return def_.box.contains(p);
    case ShapeKind::roundRect: {
      const Rect& b = def_.box;
      if (!b.contains(p)) return false;
      // Capped at half the shorter side, or the clamps below would get a lower bound above the
      // upper one.
      double r = std::min({def_.radius, b.width() / 2, b.height() / 2});
      if (r <= 0) return true;
      // Finds the nearest point of the box inset by r; away from the corners the distance stays
      // within r. With a box from 0 to 100 both ways and r 10, (2, 2) is measured from (10, 10):
      // 64 + 64 exceeds 100, so it misses.
      double cx = std::clamp(p.x, b.x0 + r, b.x1 - r);
      double cy = std::clamp(p.y, b.y0 + r, b.y1 - r);
      double dx = p.x - cx, dy = p.y - cy;
      return dx * dx + dy * dy <= r * r;
    }
    case ShapeKind::ellipse: {
      const Rect& b = def_.box;
      if (b.empty()) return false;
      double rx = b.width() / 2, ry = b.height() / 2;
      if (rx <= 0 || ry <= 0) return false;
      Point c = b.centre();
      double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
      return dx * dx + dy * dy <= 1;
    }
    case ShapeKind::polygon: {
      // Even-odd rule: each edge crossed to the right of p flips the answer, so doubly covered
      // areas count as holes. Edges must straddle p.y, which skips horizontal ones and keeps the
      // division from hitting zero.
      bool in = false;
      const auto& v = def_.points;
      for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
          in = !in;
      }
      return in;
    }
  }
  return false;
}

// ---- TextField

void TextField::setText(std::string t) {
  if (def_.text == t) return;
  def_.text = std::move(t);
  changed();
}

void TextField::setDef(TextDef d) {
  def_ = std::move(d);
  changed();
}

// ---- Art

bool Art::hitsContent(Point p) const {
  if (!box_.contains(p)) return false;
  Runtime* r = runtime();
  if (!r) r = detail::atWork();
  auto* tester = r ? r->devices().art : nullptr;
  // Without a tester, an asset or a box with area, the whole box counts as solid.
  if (!tester || !asset_ || box_.width() <= 0 || box_.height() <= 0) return true;
  double u = (p.x - box_.x0) / box_.width();
  double v = (p.y - box_.y0) / box_.height();
  return tester->opaqueAt(*asset_, u, v);
}

// ---- Stage

Stage::Stage() {
  setName("");
  isStage_ = true;
}

void Stage::setFocus(DisplayObject* obj) {
  if (!obj) {
    focus_.reset();
    return;
  }
  // Held weakly, so focus does not keep a dropped object alive.
  focus_ = obj->weak_from_this();
}

DisplayObject* Stage::focus() const {
  auto f = focus_.lock();
  // A focus object that left the stage no longer takes keys.
  if (!f || f->stage() != this) return nullptr;
  return f.get();
}

}  // namespace stage
