/*
 * Turns display objects into text and text back into objects. pathOf() and resolvePath() are the
 * two directions of naming an object. dumpLine() and propertyText() format values through the same
 * helpers, so a value copied from a dump can be given back to propertyMatches(). Searches by name
 * walk the tree parents first and children in order, which lets findTappable() take the last match
 * as the topmost.
 */
#include "headless/tree_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace headless {

using stage::DisplayObject;

// Rounds to hundredths, then strips the tail: 100.126 becomes 100.13, and 3 goes from "3.00"
// through "3." to "3". The fixed two decimals guarantee a point, which stops the stripping of
// zeros before it reaches those of a whole number such as 100.
std::string num(double v) {
  if (!std::isfinite(v)) return v > 0 ? "inf" : (v < 0 ? "-inf" : "nan");
  double r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Keeps a dump at one line per object. Backslashes are doubled so that a typed backslash and n
// stay distinct from a real newline.
std::string escapeText(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

namespace {
// An object with a default name is shown by its index among all its siblings, named ones included,
// so the segment changes when siblings are added or removed before it.
std::string segment(const DisplayObject& o) {
  if (!o.hasDefaultName()) return o.name();
  int i = o.parent() ? o.parent()->childIndex(&o) : 0;
  return "#" + std::to_string(i);
}

std::string boundsText(const DisplayObject& o) {
  stage::Rect b = o.stageBounds();
  if (b.empty()) return "0,0,0,0";
  return num(b.x0) + "," + num(b.y0) + "," + num(b.x1) + "," + num(b.y1);
}

std::string ctText(const stage::ColorTransform& c) {
  return num(c.rm) + "," + num(c.gm) + "," + num(c.bm) + "," + num(c.am) + "," + num(c.ro) + "," +
         num(c.go) + "," + num(c.bo) + "," + num(c.ao);
}

// One empty or malformed piece empties the whole list, which tells propertyMatches() to compare as
// plain text.
std::vector<double> numbers(const std::string& s) {
  std::vector<double> out;
  std::string cur;
  std::stringstream ss(s);
  while (std::getline(ss, cur, ',')) {
    char* end = nullptr;
    double v = std::strtod(cur.c_str(), &end);
    if (cur.empty() || *end) return {};
    out.push_back(v);
  }
  return out;
}

void collect(DisplayObject& o, const std::string& name, std::vector<DisplayObject*>& out) {
  // A default name never matches, even when the text is equal. Such objects are reached by path
  // and index.
  if (o.name() == name && !o.hasDefaultName()) out.push_back(&o);
  if (auto* c = o.asContainer())
    for (auto& k : c->children()) collect(*k, name, out);
}
}  // namespace

std::string pathOf(const DisplayObject& obj) {
  std::vector<std::string> segs;
  const DisplayObject* o = &obj;
  while (o->parent()) {
    segs.push_back(segment(*o));
    o = o->parent();
  }
  // No segments means the object has no parent: the stage itself is "/", and a detached object is
  // its own segment in brackets.
  if (segs.empty()) return o == &obj && !obj.onStage() ? "(" + segment(obj) + ")" : "/";
  std::string p;
  if (!o->onStage()) p = "(" + segment(*o) + ")";  // off the stage: rooted at its top object
  for (auto it = segs.rbegin(); it != segs.rend(); ++it) p += "/" + *it;
  return p;
}

// Returns false for an unknown property, or one this object lacks, such as frame on something that
// is not a clip, and then leaves out untouched. The cast only reaches the non-const accessors.
bool propertyText(const DisplayObject& obj, const std::string& prop, std::string& out) {
  auto& o = const_cast<DisplayObject&>(obj);
  if (prop == "x")
    out = num(o.x());
  else if (prop == "y")
    out = num(o.y());
  else if (prop == "sx")
    out = num(o.scaleX());
  else if (prop == "sy")
    out = num(o.scaleY());
  else if (prop == "rot")
    out = num(o.rotation());
  else if (prop == "alpha")
    out = num(o.alpha());
  else if (prop == "visible")
    out = o.visible() ? "1" : "0";
  else if (prop == "bounds")
    out = boundsText(o);
  else if (prop == "kind")
    out = o.kind();
  else if (prop == "name")
    out = o.name();
  else if (prop == "ct")
    out = ctText(o.colorTransform());
  else if (prop == "frame" || prop == "playing") {
    auto* c = o.asClip();
    if (!c) return false;
    if (prop == "frame")
      out = std::to_string(c->currentFrame()) + "/" + std::to_string(c->totalFrames());
    else
      out = c->playing() ? "1" : "0";
  } else if (prop == "text") {
    auto* t = dynamic_cast<stage::TextField*>(&o);
    if (!t) return false;
    out = escapeText(t->text());
  } else {
    return false;
  }
  return true;
}

std::string dumpLine(const DisplayObject& obj) {
  auto& o = const_cast<DisplayObject&>(obj);
  std::string s = pathOf(o) + " [" + o.kind() + "] x=" + num(o.x()) + " y=" + num(o.y()) +
                  " sx=" + num(o.scaleX()) + " sy=" + num(o.scaleY()) +
                  " rot=" + num(o.rotation()) + " alpha=" + num(o.alpha()) +
                  " visible=" + (o.visible() ? "1" : "0") + " bounds=" + boundsText(o);
  if (auto* c = o.asClip())
    s += " frame=" + std::to_string(c->currentFrame()) + "/" + std::to_string(c->totalFrames()) +
         " playing=" + (c->playing() ? "1" : "0");
  if (auto* t = dynamic_cast<stage::TextField*>(&o)) s += " text=\"" + escapeText(t->text()) + "\"";
  if (!o.colorTransform().identity()) s += " ct=" + ctText(o.colorTransform());
  return s;
}

// Depth 0 prints this object alone and 1 adds its children. A negative depth never counts down to
// 0, so it prints the whole subtree.
void dumpTree(const DisplayObject& obj, int depth, std::vector<std::string>& out) {
  out.push_back(dumpLine(obj));
  if (depth == 0) return;
  if (auto* c = const_cast<DisplayObject&>(obj).asContainer())
    for (auto& k : c->children()) dumpTree(*k, depth - 1, out);
}

DisplayObject* resolvePath(stage::Stage& stage, const std::string& path) {
  if (path.empty() || path[0] != '/') return nullptr;
  DisplayObject* o = &stage;
  std::stringstream ss(path.substr(1));
  std::string seg;
  while (std::getline(ss, seg, '/')) {
    // Empty segments are skipped, so "/" gives the stage and a trailing slash does no harm.
    if (seg.empty()) continue;
    auto* c = o->asContainer();
    if (!c) return nullptr;
    DisplayObject* next = nullptr;
    if (seg[0] == '#' && seg.size() > 1) {
      char* end = nullptr;
      long i = std::strtol(seg.c_str() + 1, &end, 10);
      // Only digits to the end count as an index. "#2x" is looked up as a name instead, as is an
      // index that finds no child.
      if (!*end) next = c->childAt(int(i));
    }
    if (!next) next = c->childByName(seg);
    if (!next) return nullptr;
    o = next;
  }
  return o;
}

std::vector<DisplayObject*> findAll(stage::Stage& stage, const std::string& name) {
  std::vector<DisplayObject*> out;
  collect(stage, name, out);
  return out;
}

DisplayObject* findTappable(stage::Stage& stage, const std::string& name) {
  std::vector<DisplayObject*> cands;
  if (!name.empty() && name[0] == '/') {
    if (auto* o = resolvePath(stage, name)) cands.push_back(o);
  } else {
    cands = findAll(stage, name);
  }
  stage::Rect screen = stage::Rect::xywh(0, 0, stage::kStageWidth, stage::kStageHeight);
  // Backwards, so that the topmost match comes first. Hidden objects and those wholly off the
  // stage are passed over, even when given by path.
  for (auto it = cands.rbegin(); it != cands.rend(); ++it)
    if ((*it)->reallyVisible() && (*it)->stageBounds().overlaps(screen)) return *it;
  return nullptr;
}

bool propertyMatches(const std::string& prop, const std::string& got, const std::string& expected) {
  if (prop == "frame") {
    // Only the current frame counts, so both "2" and "2/4" match a clip at 2/4.
    return got.substr(0, got.find('/')) == expected.substr(0, expected.find('/'));
  }
  if (prop == "visible" || prop == "playing") {
    std::string e = expected == "true" ? "1" : expected == "false" ? "0" : expected;
    return got == e;
  }
  if (prop == "text" || prop == "kind" || prop == "name") return got == expected;
  // Lists such as bounds match number by number if they are equally long. Each pair may differ by
  // 0.01, and the extra 1e-9 absorbs binary rounding at that limit.
  auto g = numbers(got), e = numbers(expected);
  if (!g.empty() && g.size() == e.size()) {
    for (size_t i = 0; i < g.size(); ++i)
      if (std::fabs(g[i] - e[i]) > 0.01 + 1e-9) return false;
    return true;
  }
  return got == expected;
}

std::string soundLine(const stage::Channel& ch) {
  return "sound " + ch.sound() + " channel=" + std::to_string(ch.id()) +
         " volume=" + num(ch.volume()) + " position=" + num(ch.positionMs()) +
         " playing=" + (ch.playing() ? "1" : "0");
}

}  // namespace headless
