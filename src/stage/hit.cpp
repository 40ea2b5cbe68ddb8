// Which object takes the pointer at a stage point.
#include "stage/runtime.h"

namespace stage {

namespace {

// Squashed to nothing (a scale of 0 on either axis): it covers no point, and
// its inverse would send every point to its origin.
bool flat(const Matrix& m) {
  return m.a * m.d - m.b * m.c == 0;
}

// Any content of o's subtree under p, pointer switches ignored (a container
// hit as a whole, or a mask).
bool covers(DisplayObject& o, const Matrix& m, Point p, bool checkVisible) {
  if ((checkVisible && !o.visible()) || flat(m)) return false;
  if (o.mask() && !covers(*o.mask(), o.mask()->stageMatrix(), p, false)) return false;
  if (!o.contentBounds().empty() && o.hitsContent(m.inverted().apply(p))) return true;
  if (auto* c = o.asContainer()) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (covers(**it, m * (*it)->localMatrix(), p, true)) return true;
  }
  return false;
}

// Returns the target, or null; `leaf` says a plain leaf (shape, art) was hit
// and its nearest interactive ancestor takes it.
DisplayObject* hit(DisplayObject& o, const Matrix& m, Point p, bool& leaf) {
  leaf = false;
  if (!o.visible() || flat(m)) return nullptr;
  if (o.mask() && !covers(*o.mask(), o.mask()->stageMatrix(), p, false)) return nullptr;
  Container* c = o.asContainer();
  if (!c) {
    if (!o.mouseEnabled()) return nullptr;
    if (!o.hitsContent(m.inverted().apply(p))) return nullptr;
    if (o.interactive()) return &o;
    leaf = true;
    return nullptr;
  }
  if (!c->mouseChildren()) {
    if (!o.mouseEnabled()) return nullptr;
    return covers(o, m, p, true) ? &o : nullptr;
  }
  const auto& kids = c->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    bool l = false;
    // Cheap reject by the child's own transform is not possible without
    // bounds; recurse.
    if (DisplayObject* r = hit(**it, m * (*it)->localMatrix(), p, l)) return r;
    if (l) {
      if (o.mouseEnabled()) return &o;
      leaf = true;  // switched off: the hit goes further up
      return nullptr;
    }
  }
  if (o.mouseEnabled() && o.hitsContent(m.inverted().apply(p))) return &o;
  return nullptr;
}

}  // namespace

DisplayObject* Runtime::hitTarget(Point p) {
  bool leaf = false;
  DisplayObject* r = hit(*stage_, stage_->localMatrix(), p, leaf);
  return r ? r : stage_.get();
}

}  // namespace stage
