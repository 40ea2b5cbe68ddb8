/*
 * Turns icon bodies and SVG files into self-contained SVG texts with a known size and place, and
 * swaps colours in SVG text. The base is scanXml, which describes elements as byte offsets into
 * the source; loadOwnSvg and recolor cut and splice the original text by those offsets instead of
 * writing out a tree, so copied parts keep their exact bytes. Offsets fit only the very string
 * that was scanned, so a text and its element list must stay together. loadOwnSvg also uses
 * librsvg, to check that its input parses, to measure a single element and to check the cut-out
 * result. Broken input is reported by throwing std::runtime_error.
 */
#include "svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace artc {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameEnd(char c) {
  return isSpace(c) || c == '/' || c == '>' || c == '=';
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what);
}

std::string lineOf(const std::string& t, size_t pos) {
  return "line " +
         std::to_string(1 + std::count(t.begin(), t.begin() + std::min(pos, t.size()), '\n'));
}

// Shortest text that reads back as the same double, independent of the locale. Values within 1e-9
// of zero become a plain 0, so rounding dust such as -1e-17 never reaches the output.
std::string num(double v) {
  if (std::abs(v) < 1e-9) v = 0;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Splits on spaces and commas alike, so "0,0 24 24" gives four numbers. One unreadable token
// empties the whole result, which lets a caller's check of the count refuse it.
std::vector<double> numbers(const std::string& s) {
  std::vector<double> out;
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    while (p < end && (isSpace(*p) || *p == ',')) ++p;
    if (p == end) break;
    double v;
    auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc()) return {};
    out.push_back(v);
    p = r.ptr;
  }
  return out;
}

// A plain length ("120", "120px"); none for other units.
std::optional<double> length(const std::string& s) {
  // The whole text must be used up and the value positive: "120px" gives 120, while "50%", "10em"
  // and "0" give none.
  std::string v = trim(s);
  if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) v.resize(v.size() - 2);
  double d;
  auto r = std::from_chars(v.data(), v.data() + v.size(), d);
  if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !(d > 0))
    return std::nullopt;
  return d;
}

// Only the double quote needs escaping: values are copied raw from the source, so their entities
// are still escaped, and a value that stood in single quotes may hold a bare double quote.
std::string escapeAttr(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// Owns one librsvg handle. Construction parses the text and throws with librsvg's message on
// failure, so an existing object always holds a handle.
struct RsvgDoc {
  RsvgHandle* h = nullptr;
  explicit RsvgDoc(const std::string& text) {
    GError* err = nullptr;
    h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
    if (!h) {
      std::string msg = err ? err->message : "unknown error";
      if (err) g_error_free(err);
      fail("SVG does not parse: " + msg);
    }
  }
  ~RsvgDoc() {
    if (h) g_object_unref(h);
  }
  // A copy would release the same handle twice.
  RsvgDoc(const RsvgDoc&) = delete;
};

// Elements that draw nothing where they stand but that others may depend on.
bool isDefLike(const std::string& n) {
  static const std::set<std::string> names = {
      "defs", "style",  "linearGradient", "radialGradient", "clipPath",
      "mask", "filter", "pattern",        "symbol",         "marker"};
  return names.count(n) > 0;
}

// Ids named by href="#id" or url(#id) in a piece of text.
void collectRefs(const std::string& t, size_t b, size_t e, std::set<std::string>& out) {
  // Purely textual, so it finds references in attributes and style sheets alike. It may find too
  // much: fill="#fff" yields "fff". That does no harm as long as the caller ignores names that are
  // no element's id.
  for (size_t i = b; i < e; ++i) {
    size_t start = std::string::npos;
    if (t.compare(i, 4, "url(") == 0) {
      size_t j = i + 4;
      while (j < e && (isSpace(t[j]) || t[j] == '\'' || t[j] == '"')) ++j;
      if (j < e && t[j] == '#') start = j + 1;
    } else if (t[i] == '=') {
      size_t j = i + 1;
      while (j < e && isSpace(t[j])) ++j;
      if (j + 1 < e && (t[j] == '"' || t[j] == '\'') && t[j + 1] == '#') start = j + 2;
    }
    if (start == std::string::npos) continue;
    size_t k = start;
    while (k < e && t[k] != ')' && t[k] != '"' && t[k] != '\'' && !isSpace(t[k])) ++k;
    if (k > start) out.insert(t.substr(start, k - start));
  }
}

// An element counts as being within itself; the callers rely on this.
bool within(const std::vector<XmlElement>& els, int inner, int outer) {
  for (int p = inner; p >= 0; p = els[p].parent)
    if (p == outer) return true;
  return false;
}

}  // namespace

// Lists the elements in document order, each parent before its children, with the root at index 0.
// In "<g><a/></g>" g has begin 0, tagEnd 3, endBegin 7 and end 11, and a spans 3 to 7 with parent
// 0. Text between tags is passed over and entities are not decoded. Throws on unbalanced tags,
// malformed attributes or input without an element, so a returned list is never empty.
std::vector<XmlElement> scanXml(const std::string& t) {
  std::vector<XmlElement> out;
  // Indexes of the elements still waiting for their end tag, innermost last. They are indexes
  // because out may move its elements as it grows.
  std::vector<int> open;
  const size_t n = t.size();
  size_t i = 0;
  while (i < n) {
    size_t lt = t.find('<', i);
    if (lt == std::string::npos) break;
    auto skipTo = [&](const char* close, size_t from) {
      size_t e = t.find(close, from);
      if (e == std::string::npos) fail("unterminated markup at " + lineOf(t, lt));
      return e + std::strlen(close);
    };
    // Comments and CDATA must be tested before the general "<!" case, which would match them too
    // and stop at the first '>' inside.
    if (t.compare(lt, 4, "<!--") == 0) {
      i = skipTo("-->", lt + 4);
      continue;
    }
    if (t.compare(lt, 9, "<![CDATA[") == 0) {
      i = skipTo("]]>", lt + 9);
      continue;
    }
    if (t.compare(lt, 2, "<?") == 0) {
      i = skipTo("?>", lt + 2);
      continue;
    }
    if (t.compare(lt, 2, "<!") == 0) {
      // A DOCTYPE may hold declarations in square brackets, each with its own '>', so only a '>'
      // outside the brackets ends it.
      int depth = 0;
      size_t j = lt + 2;
      for (; j < n; ++j) {
        if (t[j] == '[') ++depth;
        if (t[j] == ']') --depth;
        if (t[j] == '>' && depth <= 0) break;
      }
      if (j >= n) fail("unterminated declaration at " + lineOf(t, lt));
      i = j + 1;
      continue;
    }
    if (lt + 1 < n && t[lt + 1] == '/') {
      size_t p = lt + 2, s = p;
      while (p < n && !isNameEnd(t[p])) ++p;
      std::string name = t.substr(s, p - s);
      while (p < n && isSpace(t[p])) ++p;
      if (p >= n || t[p] != '>') fail("broken end tag at " + lineOf(t, lt));
      if (open.empty() || out[open.back()].name != name)
        fail("unexpected </" + name + "> at " + lineOf(t, lt));
      // Only now is the extent of the element known; until its end tag is read, these two fields
      // are not filled in.
      out[open.back()].endBegin = lt;
      out[open.back()].end = p + 1;
      open.pop_back();
      i = p + 1;
      continue;
    }
    XmlElement e;
    e.begin = lt;
    e.parent = open.empty() ? -1 : open.back();
    size_t p = lt + 1, s = p;
    while (p < n && !isNameEnd(t[p])) ++p;
    e.name = t.substr(s, p - s);
    if (e.name.empty()) fail("stray '<' at " + lineOf(t, lt));
    if (e.parent < 0 && !out.empty()) fail("text after the root element at " + lineOf(t, lt));
    bool closed = false;
    for (;;) {
      while (p < n && isSpace(t[p])) ++p;
      if (p >= n) fail("unterminated <" + e.name + "> at " + lineOf(t, lt));
      if (t[p] == '>') {
        e.tagEnd = p + 1;
        break;
      }
      if (t[p] == '/') {
        if (p + 1 >= n || t[p + 1] != '>') fail("broken tag <" + e.name + "> at " + lineOf(t, lt));
        // A self-closed element has no content, so all three offsets coincide. Later code
        // recognises it by tagEnd being equal to end.
        e.tagEnd = e.endBegin = e.end = p + 2;
        closed = true;
        break;
      }
      size_t as = p;
      while (p < n && !isNameEnd(t[p])) ++p;
      XmlAttr a;
      a.name = t.substr(as, p - as);
      if (a.name.empty()) fail("broken attribute in <" + e.name + "> at " + lineOf(t, lt));
      while (p < n && isSpace(t[p])) ++p;
      if (p >= n || t[p] != '=')
        fail("attribute " + a.name + " without a value at " + lineOf(t, lt));
      ++p;
      while (p < n && isSpace(t[p])) ++p;
      if (p >= n || (t[p] != '"' && t[p] != '\''))
        fail("unquoted attribute " + a.name + " at " + lineOf(t, lt));
      char q = t[p];
      // Jumping to the matching quote lets a value contain '>', '/' or the other kind of quote.
      size_t close = t.find(q, p + 1);
      if (close == std::string::npos)
        fail("unterminated attribute " + a.name + " at " + lineOf(t, lt));
      a.valueBegin = p + 1;
      a.valueEnd = close;
      e.attrs.push_back(std::move(a));
      p = close + 1;
    }
    out.push_back(std::move(e));
    if (!closed) open.push_back(int(out.size()) - 1);
    // Goes on right after the start tag, not after the element, so that children are found next.
    i = out.back().tagEnd;
  }
  if (!open.empty()) fail("<" + out[open.back()].name + "> is never closed");
  if (out.empty()) fail("no element");
  return out;
}

std::optional<std::string> attrValue(const std::string& text, const XmlElement& e,
                                     const std::string& name) {
  for (const auto& a : e.attrs)
    if (a.name == name) return text.substr(a.valueBegin, a.valueEnd - a.valueBegin);
  return std::nullopt;
}

// Reads #rgb and #rrggbb in either case; names, rgb() and "none" give no value. Each short digit
// is added twice, so "#f80" becomes 0xff8800, the same as "#ff8800".
std::optional<uint32_t> parseColor(const std::string& raw) {
  std::string s = trim(raw);
  if (s.size() != 4 && s.size() != 7) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * 16 + d;
    if (s.size() == 4) v = v * 16 + d;
  }
  return v;
}

// Fills from the right, four bits at a time: 0xff8800 gives "ff8800". The caller adds the '#'.
std::string hex6(uint32_t c) {
  static const char* digits = "0123456789abcdef";
  std::string s(6, '0');
  for (int i = 5; i >= 0; --i) {
    s[i] = digits[c & 15];
    c >>= 4;
  }
  return s;
}

// Wraps an icon body in an <svg> whose viewBox is the icon's own box. The body goes in as it is,
// without being parsed here. The placement starts at 0,0 even when left or top is not zero.
Svg iconSvg(const std::string& body, double left, double top, double width, double height,
            bool hFlip, bool vFlip, int rotate) {
  Svg s;
  s.width = width;
  s.height = height;
  s.placed = {0, 0, width, height};
  std::string transform;
  // Mirrors within the icon's box: with left 0 and width 16, x 3 lands at 16 - 3 = 13. SVG applies
  // a transform list from its right end, so the rotation appended last acts on the body first.
  if (hFlip) transform += "translate(" + num(2 * left + width) + " 0) scale(-1 1) ";
  if (vFlip) transform += "translate(0 " + num(2 * top + height) + ") scale(1 -1) ";
  // Quarter turns about the centre of the box; 5 turns as 1, and 4 needs no transform.
  if (rotate % 4)
    transform += "rotate(" + num(90.0 * (rotate % 4)) + " " + num(left + width / 2) + " " +
                 num(top + height / 2) + ")";
  s.text =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"" +
      num(left) + " " + num(top) + " " + num(width) + " " + num(height) + "\" width=\"" +
      num(width) + "\" height=\"" + num(height) + "\">";
  if (!transform.empty())
    s.text += "<g transform=\"" + trim(transform) + "\">" + body + "</g>";
  else
    s.text += body;
  s.text += "</svg>";
  return s;
}

// Returns the whole file when fragment is empty, otherwise just the element with that id, cropped
// to what it draws. Both ways the text is checked first, and any problem is thrown.
Svg loadOwnSvg(const std::string& t, const std::string& fragment) {
  auto els = scanXml(t);
  const XmlElement& root = els[0];
  if (root.name != "svg") fail("the root element is <" + root.name + ">, not <svg>");
  ViewBox vb;
  // A viewBox wins over width and height, which serve only when it is missing and then must both
  // be plain positive lengths. The comparisons are negated so that NaN fails as well.
  if (auto v = attrValue(t, root, "viewBox")) {
    auto n = numbers(*v);
    if (n.size() != 4 || !(n[2] > 0) || !(n[3] > 0)) fail("bad viewBox \"" + *v + "\"");
    vb = {n[0], n[1], n[2], n[3]};
  } else {
    auto w = attrValue(t, root, "width"), h = attrValue(t, root, "height");
    auto wl = w ? length(*w) : std::nullopt, hl = h ? length(*h) : std::nullopt;
    if (!wl || !hl) fail("no size: give the <svg> a viewBox");
    vb = {0, 0, *wl, *hl};
  }
  for (const auto& e : els)
    for (const auto& a : e.attrs) {
      // Matches href under any prefix, such as xlink:href. References within the file and data:
      // URLs pass.
      if (a.name != "href" &&
          !(a.name.size() > 5 && a.name.compare(a.name.size() - 5, 5, ":href") == 0))
        continue;
      std::string v = trim(t.substr(a.valueBegin, a.valueEnd - a.valueBegin));
      if (!v.empty() && v[0] != '#' && v.compare(0, 5, "data:") != 0)
        fail("links to another file (" + v + "): SVGs must be self-contained");
    }
  RsvgDoc doc(t);

  Svg s;
  if (fragment.empty()) {
    std::string tag = "<svg";
    bool hasNs = false, hasXlink = false;
    for (const auto& a : root.attrs) {
      // Size attributes are dropped here and written again from vb, so width and height always
      // equal the viewBox: width="100" with viewBox "0 0 24 24" comes out 24 wide.
      if (a.name == "width" || a.name == "height" || a.name == "viewBox") continue;
      if (a.name == "xmlns") hasNs = true;
      if (a.name == "xmlns:xlink") hasXlink = true;
      tag += " " + a.name + "=\"" + escapeAttr(t.substr(a.valueBegin, a.valueEnd - a.valueBegin)) +
             "\"";
    }
    // Added only when absent, because a repeated attribute would make the XML invalid.
    if (!hasNs) tag += " xmlns=\"http://www.w3.org/2000/svg\"";
    if (!hasXlink) tag += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    tag += " viewBox=\"" + num(vb.x) + " " + num(vb.y) + " " + num(vb.w) + " " + num(vb.h) +
           "\" width=\"" + num(vb.w) + "\" height=\"" + num(vb.h) + "\"";
    // A self-closed root stays self-closed; otherwise the copy runs through its own end tag.
    // Anything outside the root, such as an XML declaration, is left out.
    if (root.tagEnd == root.end)
      s.text = tag + "/>";
    else
      s.text = tag + ">" + t.substr(root.tagEnd, root.end - root.tagEnd);
    s.width = vb.w;
    s.height = vb.h;
    s.placed = vb;
    return s;
  }

  int target = -1;
  std::map<std::string, int> byId;
  for (size_t i = 0; i < els.size(); ++i)
    if (auto id = attrValue(t, els[i], "id")) {
      // emplace keeps the first element of a repeated id, and target is likewise the first match.
      byId.emplace(*id, int(i));
      if (*id == fragment && target < 0) target = int(i);
    }
  if (target < 0) fail("no element with id \"" + fragment + "\"");
  if (target == 0) fail("#" + fragment + " is the whole file: refer to the file alone");

  // The viewport has the size of the viewBox, so one measured unit is one user unit.
  RsvgRectangle viewport{0, 0, vb.w, vb.h}, ink, logical;
  GError* err = nullptr;
  std::string layer = "#" + fragment;
  if (!rsvg_handle_get_geometry_for_layer(doc.h, layer.c_str(), &viewport, &ink, &logical, &err)) {
    std::string msg = err ? err->message : "no geometry";
    if (err) g_error_free(err);
    fail("#" + fragment + ": " + msg);
  }
  if (!(ink.width > 0) || !(ink.height > 0)) fail("#" + fragment + " draws nothing");
  // The measurement starts at the viewport's corner, so the viewBox origin is added back: with
  // vb.x -10, ink at 15 lies at x 5.
  ViewBox box{vb.x + ink.x, vb.y + ink.y, ink.width, ink.height};

  // Definitions the element may use: every top-most defs-like element
  // outside it, plus any other element it refers to by id.
  std::vector<int> defs;
  std::set<int> copied;
  for (size_t i = 1; i < els.size(); ++i) {
    // Those inside the target are copied with it, and one around the target would bring the target
    // in twice.
    if (!isDefLike(els[i].name) || within(els, int(i), target) || within(els, target, int(i)))
      continue;
    bool nested = false;
    // A gradient inside <defs> comes along with its <defs>. The loop stops before the root, index
    // 0.
    for (int p = els[i].parent; p > 0; p = els[p].parent)
      if (isDefLike(els[p].name)) nested = true;
    if (!nested) defs.push_back(int(i));
  }
  for (int d : defs) copied.insert(d);
  std::vector<int> todo = {target};
  for (int d : defs) todo.push_back(d);
  std::set<int> scanned;
  // Follows references until no new ones turn up, since a referenced element may refer to others.
  // The scanned set makes circular references end.
  while (!todo.empty()) {
    int cur = todo.back();
    todo.pop_back();
    if (!scanned.insert(cur).second) continue;
    std::set<std::string> refs;
    collectRefs(t, els[cur].begin, els[cur].end, refs);
    for (const auto& r : refs) {
      auto it = byId.find(r);
      if (it == byId.end()) continue;
      int e = it->second;
      bool covered = within(els, e, target);
      for (int c : copied)
        if (within(els, e, c)) covered = true;
      // Skips what is already being copied, and anything that encloses the target, the root
      // included.
      if (covered || within(els, target, e) || e == 0) continue;
      defs.push_back(e);
      copied.insert(e);
      todo.push_back(e);
    }
  }
  // Back to document order, because additions from the walk were appended as found and the order
  // of style sheets decides which rule wins.
  std::sort(defs.begin(), defs.end());

  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"" +
      num(box.x) + " " + num(box.y) + " " + num(box.w) + " " + num(box.h) + "\" width=\"" +
      num(box.w) + "\" height=\"" + num(box.h) + "\">";
  if (!defs.empty()) {
    out += "<defs>";
    for (int d : defs) out += t.substr(els[d].begin, els[d].end - els[d].begin);
    out += "</defs>";
  }
  // Ancestors between root and target, outermost first. Only their start tags are repeated, so the
  // element keeps their transforms and inherited styles without its siblings; the end tags follow
  // in reverse.
  std::vector<int> chain;
  for (int p = els[target].parent; p > 0; p = els[p].parent) chain.push_back(p);
  std::reverse(chain.begin(), chain.end());
  for (int a : chain) out += t.substr(els[a].begin, els[a].tagEnd - els[a].begin);
  out += t.substr(els[target].begin, els[target].end - els[target].begin);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out += "</" + els[*it].name + ">";
  out += "</svg>";
  // Parsed only to throw here if the assembled text is broken.
  RsvgDoc check(out);
  s.text = std::move(out);
  s.width = box.w;
  s.height = box.h;
  s.placed = box;
  return s;
}

namespace {

// Replaces the bytes from b up to but not including e, both offsets into the unedited text.
struct Edit {
  size_t b, e;
  std::string with;
};

// Returns the index of the first map entry for this colour, or -1. Every colour it can read goes
// into seen once, in order of appearance, even when the map lacks it.
int matchColor(const std::string& value, const std::vector<std::pair<uint32_t, uint32_t>>& map,
               std::vector<uint32_t>* seen) {
  auto c = parseColor(value);
  if (!c) return -1;
  if (seen && std::find(seen->begin(), seen->end(), *c) == seen->end()) seen->push_back(*c);
  for (size_t i = 0; i < map.size(); ++i)
    if (map[i].first == *c) return int(i);
  return -1;
}

// fill / stop-color declarations inside CSS text [b, e).
void cssEdits(const std::string& t, size_t b, size_t e,
              const std::vector<std::pair<uint32_t, uint32_t>>& map, std::vector<bool>& found,
              std::vector<Edit>& edits, std::vector<uint32_t>* seen) {
  for (size_t i = b; i < e; ++i) {
    size_t len = 0;
    if (t.compare(i, 4, "fill") == 0)
      len = 4;
    else if (t.compare(i, 10, "stop-color") == 0)
      len = 10;
    else
      continue;
    // The name must start a declaration, so "--fill" is passed over; "fill-opacity" drops out
    // below because no colon follows.
    if (i > b && !(isSpace(t[i - 1]) || t[i - 1] == ';' || t[i - 1] == '{')) continue;
    size_t p = i + len;
    while (p < e && isSpace(t[p])) ++p;
    if (p >= e || t[p] != ':') continue;
    ++p;
    while (p < e && isSpace(t[p])) ++p;
    // The value stops before '!' so that "!important" survives. In "fill:#f80;stroke:#000" the
    // value is bytes 5 to 9, and the stroke is left alone.
    size_t v = p;
    while (p < e && t[p] != ';' && t[p] != '}' && t[p] != '!' && !isSpace(t[p])) ++p;
    int m = matchColor(t.substr(v, p - v), map, seen);
    if (m >= 0) {
      found[m] = true;
      edits.push_back({v, p, "#" + hex6(map[m].second)});
    }
    i = p;
  }
}

}  // namespace

// Replaces fill and stop-color values in attributes, style attributes and <style> elements. found
// is reset to the size of map and tells which entries matched; seen, if given, is added to and not
// cleared. All matching is done on the original text before anything is replaced, so a map that
// swaps two colours works and no result is mapped again.
std::string recolor(const std::string& t, const std::vector<std::pair<uint32_t, uint32_t>>& map,
                    std::vector<bool>& found, std::vector<uint32_t>* seen) {
  found.assign(map.size(), false);
  auto els = scanXml(t);
  std::vector<Edit> edits;
  for (const auto& el : els) {
    for (const auto& a : el.attrs) {
      if (a.name == "fill" || a.name == "stop-color") {
        int m = matchColor(t.substr(a.valueBegin, a.valueEnd - a.valueBegin), map, seen);
        if (m >= 0) {
          found[m] = true;
          edits.push_back({a.valueBegin, a.valueEnd, "#" + hex6(map[m].second)});
        }
      } else if (a.name == "style") {
        cssEdits(t, a.valueBegin, a.valueEnd, map, found, edits, seen);
      }
    }
    if (el.name == "style" && el.endBegin > el.tagEnd)
      cssEdits(t, el.tagEnd, el.endBegin, map, found, edits, seen);
  }
  // Splicing copies the text front to back, so the edits must be in order of position.
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.b < b.b; });
  std::string out;
  size_t at = 0;
  for (const auto& ed : edits) {
    // An edit that begins inside the previous one is dropped, since its bytes are already
    // replaced.
    if (ed.b < at) continue;
    out.append(t, at, ed.b - at);
    out += ed.with;
    at = ed.e;
  }
  // Copies the rest; without edits this is the whole text, unchanged.
  out.append(t, at, std::string::npos);
  return out;
}

}  // namespace artc
