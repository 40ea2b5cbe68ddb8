// Pointer and key input, hover and drag. Which object is hit: hit.cpp.
#include <algorithm>

#include "stage/runtime_impl.h"

namespace stage {

using namespace detail;

// ---- input

void Runtime::updateHover(DisplayObject* target) {
  auto& I = *impl_;
  // Same chain as last time (the usual case while a finger moves): nothing to send.
  {
    // Raw pointers are compared first because that is cheap; the expired() test catches a new
    // object that reuses a destroyed one's address.
    size_t i = 0;
    bool same = true;
    for (DisplayObject* o = target; o && o != stage_.get(); o = o->parent(), ++i) {
      if (i >= I.hoverRaw.size() || I.hoverRaw[i] != o || I.hover[i].expired()) {
        same = false;
        break;
      }
    }
    // The lengths must match too: moving from an object onto the bare stage gives i = 0 with a
    // non-empty old chain, and its objects still need their leave events.
    if (same && i == I.hoverRaw.size()) return;
  }
  std::vector<ObjectPtr> now;
  for (DisplayObject* o = target; o && o != stage_.get(); o = o->parent())
    if (auto sp = o->weak_from_this().lock()) now.push_back(sp);
  std::vector<ObjectPtr> before;
  for (auto& w : I.hover)
    if (auto sp = w.lock()) before.push_back(sp);
  auto in = [](const std::vector<ObjectPtr>& v, const ObjectPtr& o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  // The new chain is stored before any event goes out, so a listener that causes another hover
  // update compares against the current state.
  I.hover.clear();
  I.hoverRaw.clear();
  for (auto& o : now) {
    I.hover.push_back(o);
    I.hoverRaw.push_back(o.get());
  }
  // Moving from A > B to A > C sends leave to B and enter to C; A is in both chains and gets
  // neither.
  for (auto& o : before)  // innermost first
    if (!in(now, o)) {
      Event e(ev::leave);
      e.stageX = pointer_.x, e.stageY = pointer_.y;
      o->dispatch(e);
    }
  for (auto it = now.rbegin(); it != now.rend(); ++it)  // outermost first
    if (!in(before, *it)) {
      Event e(ev::enter);
      e.stageX = pointer_.x, e.stageY = pointer_.y;
      (*it)->dispatch(e);
    }
}

namespace {
void sendPointer(DisplayObject* t, const char* type, Point p) {
  if (!t) return;
  auto keep = t->weak_from_this().lock();
  Event e(type, true);
  e.stageX = p.x;
  e.stageY = p.y;
  t->dispatch(e);
}
}  // namespace

void Runtime::pointerDown(double x, double y) {
  if (pointerDown_) return;  // a second finger
  Scope scope(*this);
  pointerDown_ = true;
  pointer_ = {x, y};
  DisplayObject* t = hitTarget(pointer_);
  // Hover listeners may drop the last reference to t, so it is held until the press has been sent.
  auto keep = t->weak_from_this().lock();
  updateHover(t);
  impl_->pressTarget = t->weak_from_this();
  sendPointer(t, ev::press, pointer_);
}

void Runtime::pointerMove(double x, double y) {
  Scope scope(*this);
  pointer_ = {x, y};
  // The drag comes before the hit test, so the target is found with the dragged object at its new
  // place.
  updateDrag();
  DisplayObject* t = hitTarget(pointer_);
  auto keep = t->weak_from_this().lock();
  updateHover(t);
  sendPointer(t, ev::move, pointer_);
}

void Runtime::pointerUp(double x, double y) {
  if (!pointerDown_) return;
  Scope scope(*this);
  pointerDown_ = false;
  pointer_ = {x, y};
  updateDrag();
  DisplayObject* t = hitTarget(pointer_);
  auto keep = t->weak_from_this().lock();
  updateHover(t);
  // Taken and cleared before release is sent, so a press counts for one release at most.
  auto pressed = impl_->pressTarget.lock();
  impl_->pressTarget.reset();
  sendPointer(t, ev::release, pointer_);
  // A tap needs press and release on the same object, and a release listener may have taken it off
  // the stage.
  if (pressed && pressed.get() == t && t->stage() == stage_.get())
    sendPointer(t, ev::tap, pointer_);
}

void Runtime::swipe(int offsetX, int offsetY, double x, double y) {
  Scope scope(*this);
  DisplayObject* t = hitTarget({x, y});
  auto keep = t->weak_from_this().lock();
  Event e(ev::swipe, true);
  e.offsetX = offsetX;
  e.offsetY = offsetY;
  e.stageX = x;
  e.stageY = y;
  t->dispatch(e);
}

void Runtime::key(const std::string& name) {
  Scope scope(*this);
  DisplayObject* t = stage_->focus();
  if (!t) t = stage_.get();
  auto keep = t->weak_from_this().lock();
  Event e(ev::keyDown, true, true);
  e.key = name;
  bool go = t->dispatch(e);
  if (go && name == "back") quit(0);
}

// ---- drag

void Runtime::startDrag(DisplayObject* obj, std::optional<Rect> bounds) {
  auto& I = *impl_;
  if (!obj) return stopDrag();
  I.drag = obj->weak_from_this();
  Point pp = obj->parent() ? obj->parent()->stageToLocal(pointer_) : pointer_;
  // Grabbed at pointer x 130, an object at x 100 stores -30; with the pointer at 150 updateDrag
  // puts it at 120, so it doesn't jump to the pointer.
  I.grab = {obj->x() - pp.x, obj->y() - pp.y};
  if (bounds) {
    // Corners may come in either order, but std::clamp in updateDrag needs low <= high.
    Rect b = *bounds;
    bounds = Rect{std::min(b.x0, b.x1), std::min(b.y0, b.y1), std::max(b.x0, b.x1),
                  std::max(b.y0, b.y1)};
  }
  I.dragBounds = bounds;
}

void Runtime::stopDrag() {
  if (!impl_) return;
  impl_->drag.reset();
  impl_->dragBounds.reset();
}

DisplayObject* Runtime::dragged() const {
  return impl_->drag.lock().get();
}

void Runtime::updateDrag() {
  auto& I = *impl_;
  auto o = I.drag.lock();
  if (!o) return;
  // Converted anew on each move, since the parent may itself have moved or changed.
  Point pp = o->parent() ? o->parent()->stageToLocal(pointer_) : pointer_;
  double nx = pp.x + I.grab.x, ny = pp.y + I.grab.y;
  if (I.dragBounds) {
    nx = std::clamp(nx, I.dragBounds->x0, I.dragBounds->x1);
    ny = std::clamp(ny, I.dragBounds->y0, I.dragBounds->y1);
  }
  o->setX(nx);
  o->setY(ny);
}

}  // namespace stage
