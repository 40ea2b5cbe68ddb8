// Reads compiled art packages (written by tools/artc). The bytes come from
// disk and may be truncated or damaged: every value is checked before use,
// and any fault is a std::runtime_error, never a crash.
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "stage/library.h"

namespace stage {
namespace {

using json = nlohmann::json;

constexpr int kFormat = 1;
// Bounds the frame count and with it the checked stops, labels, placement ranges and key frames,
// so their casts to int lose nothing.
constexpr long long kMaxFrames = 100000;
constexpr int kMaxDepth = 64;  // compiled packages nest 7 deep

// Being noreturn lets functions that return a value end in a failure without a return statement.
[[noreturn]] void bad(const std::string& what) {
  throw std::runtime_error(what);
}

// The parser recurses per nesting level: refuse deep input before parsing.
void checkDepth(const std::string& b) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : b) {
    // Brackets inside strings do not nest. The escape flag covers one character, so the quote in
    // \" does not end the string, while in \\" the second backslash uses the flag up and the quote
    // does.
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Depth 64 still passes; the 65th open bracket is refused.
      if (++depth > kMaxDepth) bad("nested too deeply");
    } else if (c == ']' || c == '}') {
      // May go below zero on stray closing brackets. That does no harm, as the parser stops at the
      // first one.
      --depth;
    }
  }
}

// Typed access to one JSON object at a time: each getter returns a checked value or throws with
// where_ in front, such as "symbol door: child 2: missing x". References it returns point into the
// parsed document and last only as long as that does.
class Reader {
 public:
  explicit Reader(std::string where) : where_(std::move(where)) {}

  [[noreturn]] void fail(const std::string& what) const { bad(where_ + what); }

  const json& need(const json& o, const char* key) const {
    auto it = o.find(key);
    if (it == o.end()) fail(std::string("missing ") + key);
    return *it;
  }
  const json& object(const json& o, const char* key) const {
    const json& v = need(o, key);
    if (!v.is_object()) fail(std::string(key) + " is not an object");
    return v;
  }
  const json& array(const json& o, const char* key) const {
    const json& v = need(o, key);
    if (!v.is_array()) fail(std::string(key) + " is not a list");
    return v;
  }
  // Both limits are allowed values, and whole numbers are accepted too.
  double number(const json& o, const char* key, double lo = -1e9, double hi = 1e9) const {
    const json& v = need(o, key);
    if (!v.is_number()) fail(std::string(key) + " is not a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) fail(std::string(key) + " out of range");
    return d;
  }
  long long integer(const json& o, const char* key, long long lo, long long hi) const {
    const json& v = need(o, key);
    // Goes by how the number is written: 3 passes, 3.0 does not.
    if (!v.is_number_integer()) fail(std::string(key) + " is not a whole number");
    long long i = v.get<long long>();
    // An unsigned value too big for long long comes out negative, so it fails here as long as lo
    // is 0 or more, as it is for the callers in this file.
    if (i < lo || i > hi) fail(std::string(key) + " out of range");
    return i;
  }
  bool boolean(const json& o, const char* key) const {
    const json& v = need(o, key);
    if (!v.is_boolean()) fail(std::string(key) + " is not true/false");
    return v.get<bool>();
  }
  std::string string(const json& o, const char* key) const {
    const json& v = need(o, key);
    if (!v.is_string()) fail(std::string(key) + " is not a string");
    return v.get<std::string>();
  }
  uint32_t color(const json& o, const char* key) const {
    return uint32_t(integer(o, key, 0, 0xFFFFFF));
  }
  std::optional<uint32_t> optColor(const json& o, const char* key) const {
    // Only a missing key means no colour; a key that is present but null goes on to color() and
    // fails.
    if (!o.contains(key)) return std::nullopt;
    return color(o, key);
  }
  Rect box(const json& o) const {
    const json& b = array(o, "box");
    if (b.size() != 4) fail("box is not [x, y, width, height]");
    double v[4];
    for (int i = 0; i < 4; ++i) {
      if (!b[i].is_number()) fail("box is not numbers");
      v[i] = b[i].get<double>();
      if (!std::isfinite(v[i]) || std::abs(v[i]) > 1e9) fail("box out of range");
    }
    // [10, 20, 100, 50] becomes edges 10 to 110 and 20 to 70. A negative size would put x1 before
    // x0, which Rect reads as empty; a size of 0 is allowed.
    if (v[2] < 0 || v[3] < 0) fail("box has a negative size");
    return Rect::xywh(v[0], v[1], v[2], v[3]);
  }

 private:
  std::string where_;
};

Ease easeOf(const std::string& s, const Reader& r) {
  if (s == "none") return Ease::none;
  if (s == "in") return Ease::in;
  if (s == "out") return Ease::out;
  if (s == "inOut") return Ease::inOut;
  r.fail("unknown ease " + s);
}

// Returns nothing for an unknown name, so the caller can word the error with its own context.
std::optional<Prop> propOf(const std::string& s) {
  if (s == "x") return Prop::x;
  if (s == "y") return Prop::y;
  if (s == "scaleX") return Prop::scaleX;
  if (s == "scaleY") return Prop::scaleY;
  if (s == "rotation") return Prop::rotation;
  if (s == "alpha") return Prop::alpha;
  if (s == "frame") return Prop::frame;
  return std::nullopt;
}

std::vector<Track> readTracks(const json& c, int frames, bool nestedClip, const Reader& r) {
  std::vector<Track> out;
  // Keys of a JSON object are unique once parsed, so a child gets at most one track per property.
  for (const auto& [name, keys] : r.object(c, "tracks").items()) {
    auto prop = propOf(name);
    if (!prop) r.fail("unknown track " + name);
    if (*prop == Prop::frame && !nestedClip) r.fail("frame track on a child that is no clip");
    if (!keys.is_array() || keys.empty()) r.fail("track " + name + " has no keys");
    Track t;
    t.prop = *prop;
    // Starting from 0 makes one test cover both rules: the first key must be at frame 1 or later,
    // and each next one after the key before it. Frames 1, 5, 5 fail at the third key.
    int last = 0;
    for (const auto& k : keys) {
      if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number_integer() ||
          !k[1].is_number())
        r.fail("track " + name + ": bad key");
      long long f = k[0].get<long long>();
      double v = k[1].get<double>();
      // Compared as long long, before the cast to int below could cut a huge frame down to one
      // that looks valid.
      if (f <= last || f > frames) r.fail("track " + name + ": key frame out of order or range");
      if (!std::isfinite(v)) r.fail("track " + name + ": value not finite");
      Key key;
      key.frame = int(f);
      key.value = v;
      // Without a third item the key keeps the default ease of Key.
      if (k.size() == 3) {
        if (!k[2].is_string()) r.fail("track " + name + ": bad ease");
        key.ease = easeOf(k[2].get<std::string>(), r);
      }
      last = key.frame;
      t.keys.push_back(key);
    }
    out.push_back(std::move(t));
  }
  return out;
}

Placement readChild(const json& c, int frames, const json& assets, const Reader& r) {
  if (!c.is_object()) r.fail("child is not an object");
  Placement p;
  std::string kind = r.string(c, "kind");
  p.name = r.string(c, "name");
  p.from = int(r.integer(c, "from", 1, frames));
  // from is the lower limit here, so it has to be read first: with 10 frames and from 4, to must
  // lie in 4..10.
  p.to = int(r.integer(c, "to", p.from, frames));
  p.x = r.number(c, "x");
  p.y = r.number(c, "y");
  p.scaleX = r.number(c, "scaleX");
  p.scaleY = r.number(c, "scaleY");
  p.rotation = r.number(c, "rotation");
  p.alpha = r.number(c, "alpha", 0, 1);
  p.visible = r.boolean(c, "visible");
  p.mouseEnabled = r.boolean(c, "mouse");
  p.tint = r.optColor(c, "tint");
  if (kind == "symbol") {
    p.kind = Placement::Kind::symbol;
    p.symbol = r.string(c, "symbol");
    // Whether the symbol exists is not checked: it may live in the fallback library, which is
    // attached only after reading. An unknown name shows up as a trace line when the child is
    // made.
    if (p.symbol.empty()) r.fail("nested clip without a symbol");
  } else if (kind == "art") {
    p.kind = Placement::Kind::art;
    p.art.asset = r.string(c, "asset");
    // Art, unlike a nested symbol, must be in this very package, although Library::asset would
    // also look in the fallback.
    if (!assets.contains(p.art.asset)) r.fail("art " + p.art.asset + " is not in the package");
    p.art.box = r.box(c);
  } else if (kind == "shape") {
    p.kind = Placement::Kind::shape;
    ShapeDef& s = p.shape;
    std::string shape = r.string(c, "shape");
    if (shape == "rect")
      s.kind = ShapeKind::rect;
    else if (shape == "roundRect")
      s.kind = ShapeKind::roundRect;
    else if (shape == "ellipse")
      s.kind = ShapeKind::ellipse;
    else if (shape == "polygon")
      s.kind = ShapeKind::polygon;
    else
      r.fail("unknown shape " + shape);
    if (s.kind == ShapeKind::polygon) {
      const json& pts = r.array(c, "points");
      if (pts.size() < 3) r.fail("polygon with fewer than 3 points");
      for (const auto& pt : pts) {
        if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
          r.fail("bad polygon point");
        Point q{pt[0].get<double>(), pt[1].get<double>()};
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) r.fail("polygon point not finite");
        s.points.push_back(q);
        // A polygon's box is worked out from its points and no box key is read for it, so the two
        // cannot disagree.
        s.box.add(q);
      }
    } else {
      s.box = r.box(c);
    }
    // The radius, fill and stroke keys below are required for every kind of shape, even where the
    // kind has no corners to round; only fill2 may be left out.
    s.radius = r.number(c, "radius", 0, 1e6);
    s.fill.color = r.color(c, "fill");
    s.fill.alpha = r.number(c, "fillAlpha", 0, 1);
    s.fill.color2 = r.optColor(c, "fill2");
    s.fill.angle = r.number(c, "angle");
    s.stroke.color = r.color(c, "stroke");
    s.stroke.width = r.number(c, "strokeWidth", 0, 1e6);
    s.stroke.alpha = r.number(c, "strokeAlpha", 0, 1);
  } else if (kind == "text") {
    p.kind = Placement::Kind::text;
    TextDef& t = p.text;
    t.text = r.string(c, "text");
    t.box = r.box(c);
    t.size = r.number(c, "size", 1, 1000);
    t.color = r.color(c, "color");
    std::string align = r.string(c, "align");
    if (align == "left")
      t.align = Align::left;
    else if (align == "center")
      t.align = Align::center;
    else if (align == "right")
      t.align = Align::right;
    else
      r.fail("unknown align " + align);
    t.bold = r.boolean(c, "bold");
    t.outline = r.optColor(c, "outline");
    t.outlineWidth = r.number(c, "outlineWidth", 0, 100);
  } else {
    r.fail("unknown child kind " + kind);
  }
  // Comes after the kind is settled, because only a nested symbol may have a frame track.
  p.tracks = readTracks(c, frames, p.kind == Placement::Kind::symbol, r);
  return p;
}

Symbol readSymbol(const std::string& name, const json& s, const json& assets) {
  Reader r("symbol " + name + ": ");
  if (!s.is_object()) r.fail("not an object");
  Symbol sym;
  sym.name = name;
  // Read first, since stops, labels and the children's frame ranges are all checked against it.
  sym.frames = int(r.integer(s, "frames", 1, kMaxFrames));
  for (const auto& f : r.array(s, "stops")) {
    if (!f.is_number_integer()) r.fail("stop is not a frame");
    long long v = f.get<long long>();
    if (v < 1 || v > sym.frames) r.fail("stop out of range");
    sym.stops.push_back(int(v));
  }
  for (const auto& [label, f] : r.object(s, "labels").items()) {
    if (!f.is_number_integer()) r.fail("label is not a frame");
    long long v = f.get<long long>();
    if (v < 1 || v > sym.frames) r.fail("label out of range");
    sym.labels[label] = int(v);
  }
  sym.mouseChildren = r.boolean(s, "mouseChildren");
  const json& children = r.array(s, "children");
  sym.children.reserve(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    // Each child gets its own reader so that errors name it; children count from 0.
    Reader cr("symbol " + name + ": child " + std::to_string(i) + ": ");
    sym.children.push_back(readChild(children[i], sym.frames, assets, cr));
  }
  return sym;
}

// A symbol that contains itself would be built forever.
void checkCycles(const Library& lib) {
  // fresh has to be the value 0: state[...] creates a missing entry as 0, which then means not
  // visited yet. open is on the path being walked, done is fully explored.
  enum { fresh, open, done };
  std::unordered_map<std::string, int> state;
  // The path from the start symbol, each entry with the index of its next child. Kept here instead
  // of in recursive calls, so a long chain of symbols cannot use up the call stack.
  std::vector<std::pair<const Symbol*, size_t>> stack;
  for (const auto& [start, sym] : lib.symbols()) {
    if (state[start] != fresh) continue;
    state[start] = open;
    stack.push_back({sym.get(), 0});
    while (!stack.empty()) {
      // Both names refer into the stack's last element, so they must not be used after a push or
      // pop. The index is therefore moved on at 's->children[next++]', before anything is pushed.
      auto& [s, next] = stack.back();
      if (next == s->children.size()) {
        state[s->name] = done;
        stack.pop_back();
        continue;
      }
      const Placement& c = s->children[next++];
      if (c.kind != Placement::Kind::symbol) continue;
      auto it = lib.symbols().find(c.symbol);
      // Not in this package, so there is nothing to follow here.
      if (it == lib.symbols().end()) continue;
      int& st = state[c.symbol];
      // If A holds B and B holds A, both are open when B's child is looked at, and A is refused.
      // If A holds C twice, C is done by the second time and is passed over, so reuse is fine.
      if (st == open) bad("symbol " + c.symbol + " contains itself");
      if (st == fresh) {
        st = open;
        stack.push_back({it->second.get(), 0});
      }
    }
  }
}

}  // namespace

std::shared_ptr<Library> readPackage(const std::string& name, const std::string& bytes) {
  try {
    // Has to come before the parse, which it protects from deep input.
    checkDepth(bytes);
    json doc = json::parse(bytes);
    Reader r("package " + name + ": ");
    if (!doc.is_object()) r.fail("not a package");
    // Checked ahead of the other keys, so a package in another format is reported as such and not
    // as one with a missing key.
    if (r.integer(doc, "format", 0, 1000000) != kFormat) r.fail("unknown format");
    std::string inner = r.string(doc, "package");
    if (inner != name) r.fail("the file holds package " + inner);
    const json& assets = r.object(doc, "assets");
    const json& symbols = r.object(doc, "symbols");
    auto lib = std::make_shared<Library>(name);
    for (const auto& [id, a] : assets.items()) {
      Reader ar("asset " + id + ": ");
      if (!a.is_object()) ar.fail("not an object");
      ArtAsset asset;
      asset.id = id;
      asset.svg = ar.string(a, "svg");
      if (asset.svg.empty()) ar.fail("empty");
      asset.width = ar.number(a, "width", 0, 1e6);
      asset.height = ar.number(a, "height", 0, 1e6);
      // number() lets its lower limit 0 through, so a size of 0 is refused here.
      if (!(asset.width > 0) || !(asset.height > 0)) ar.fail("no size");
      lib->addAsset(std::move(asset));
    }
    for (const auto& [sname, s] : symbols.items()) {
      if (sname.empty()) r.fail("symbol without a name");
      lib->addSymbol(readSymbol(sname, s, assets));
    }
    // Only possible once all symbols are in, as a child may name a symbol that comes later in the
    // list.
    checkCycles(*lib);
    // The library has no runtime or fallback yet; the runtime sets both when it takes the library
    // over.
    return lib;
  } catch (const json::exception& e) {
    // Turns the parser's own exception type into the promised runtime_error. Failures from Reader
    // and bad() are runtime_errors already and pass by this handler unchanged.
    throw std::runtime_error("package " + name + ": " + e.what());
  }
}

}  // namespace stage
