/*
 * Turns JSON art sources into packages for the runtime, with every picture they use embedded as
 * SVG text. Compiler::run() loads the two icon sets on other threads while it parses the sources,
 * then compiles symbols, looks for symbols that contain themselves, checks declared assets and
 * resolves picture uses, in that order, because later passes read what earlier ones stored in
 * Package. Mistakes don't stop a pass: they go through Ctx and Sink into one shared list, and a
 * fallback value takes the place of the bad one so that checking goes on. Packages are handed out
 * only if that list is empty at the end.
 */
#include "compiler.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "svg.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace artc {

constexpr int kMaxFrames = 100000;

// ---------------------------------------------------------------- icons

struct IconSet::Impl {
  json data;
  // Used when the set's top level gives no number for a dimension; a single icon or alias can
  // still override them in find().
  double left = 0, top = 0, width = 16, height = 16;
};

// Throws on malformed JSON as well as on a missing "icons" object, so size() and find() can index
// "icons" without checking again.
std::shared_ptr<IconSet> IconSet::parse(const std::string& text) {
  auto set = std::make_shared<IconSet>();
  set->impl_ = std::make_shared<Impl>();
  auto& d = set->impl_->data;
  d = json::parse(text);
  if (!d.is_object() || !d.contains("icons") || !d["icons"].is_object())
    throw std::runtime_error("not an icon set (no \"icons\")");
  auto dim = [&](const char* k, double& v) {
    if (d.contains(k) && d[k].is_number()) v = d[k].get<double>();
  };
  dim("left", set->impl_->left);
  dim("top", set->impl_->top);
  dim("width", set->impl_->width);
  dim("height", set->impl_->height);
  return set;
}

std::shared_ptr<IconSet> IconSet::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + " not found");
  std::stringstream ss;
  ss << in.rdbuf();
  // Rethrown with the path in front, since parse() sees only text and cannot say which file was
  // bad.
  try {
    return parse(ss.str());
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

size_t IconSet::size() const {
  return impl_ ? impl_->data["icons"].size() : 0;
}

std::optional<Icon> IconSet::find(const std::string& name) const {
  if (!impl_) return std::nullopt;
  const json& d = impl_->data;
  const json& icons = d["icons"];
  // Static, so that the reference below stays valid when the set has no aliases.
  static const json empty = json::object();
  const json& aliases = d.contains("aliases") && d["aliases"].is_object() ? d["aliases"] : empty;
  std::vector<const json*> chain;  // aliases met on the way, nearest first
  std::string cur = name;
  // Follows parents from alias to alias until a real icon turns up. The limit of 16 lookups ends a
  // ring of aliases with "not found" instead of looping forever.
  for (int depth = 0; depth < 16; ++depth) {
    auto it = icons.find(cur);
    // An icon is tried before an alias of the same name. An entry without a string body is not
    // taken as an icon, and the name is then looked up among the aliases.
    if (it != icons.end() && it->is_object() && it->contains("body") && (*it)["body"].is_string()) {
      Icon ic;
      ic.left = impl_->left;
      ic.top = impl_->top;
      ic.width = impl_->width;
      ic.height = impl_->height;
      // Sizes and offsets replace what was there, while flips toggle and rotations add up, so two
      // hFlips along a chain cancel out.
      auto apply = [&ic](const json& o) {
        auto n = [&o](const char* k, double& v) {
          if (o.contains(k) && o[k].is_number()) v = o[k].get<double>();
        };
        n("left", ic.left);
        n("top", ic.top);
        n("width", ic.width);
        n("height", ic.height);
        if (o.contains("hFlip") && o["hFlip"].is_boolean() && o["hFlip"].get<bool>())
          ic.hFlip = !ic.hFlip;
        if (o.contains("vFlip") && o["vFlip"].is_boolean() && o["vFlip"].get<bool>())
          ic.vFlip = !ic.vFlip;
        if (o.contains("rotate") && o["rotate"].is_number_integer())
          ic.rotate += o["rotate"].get<int>();
      };
      apply(*it);
      // Runs from the alias next to the icon back to the one asked for, so the requested name has
      // the last word on size and offset.
      for (auto a = chain.rbegin(); a != chain.rend(); ++a) apply(**a);
      ic.body = (*it)["body"].get<std::string>();
      // Brings the sum into 0..3, for negative turns too: 5 becomes 1, and -1 becomes 3 because %
      // keeps the sign in C++.
      ic.rotate = ((ic.rotate % 4) + 4) % 4;
      return ic;
    }
    auto al = aliases.find(cur);
    if (al == aliases.end() || !al->is_object() || !al->contains("parent") ||
        !(*al)["parent"].is_string())
      return std::nullopt;
    // Points into the set's own JSON, which find() doesn't change, so the pointers hold until the
    // chain is applied.
    chain.push_back(&*al);
    cur = (*al)["parent"].get<std::string>();
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- packages

std::vector<SourcePackage> findPackages(const std::vector<std::string>& dirs) {
  std::vector<SourcePackage> out;
  const std::string suffix = ".art.json";
  for (const auto& d : dirs) {
    std::error_code ec;
    // A directory that doesn't exist is passed over without an error; the error_code overload
    // keeps the test from throwing.
    if (!fs::is_directory(d, ec)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(d, ec)) {
      std::string fn = e.path().filename().string();
      // Strictly longer than the suffix, so a file called just ".art.json" doesn't become a
      // package with an empty name.
      if (e.is_regular_file() && fn.size() > suffix.size() &&
          fn.compare(fn.size() - suffix.size(), suffix.size(), suffix) == 0)
        files.push_back(e.path());
    }
    // Directory iteration has no defined order. Sorting makes the package order, and with it the
    // order of the error messages, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::string fn = f.filename().string();
      out.push_back({fn.substr(0, fn.size() - suffix.size()), f.string(), d});
    }
  }
  return out;
}

namespace {

// An empty file and one that can't be opened both give empty text; ok tells them apart.
std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = bool(in);
  if (!ok) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string quote(const std::string& s) {
  return "\"" + s + "\"";
}

// Uses the stream's default of six significant digits, so 0.5 prints as 0.5 and the default limit
// 1e9 as 1e+09.
std::string fmt(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Names the source file in front of each message. The list itself belongs to the Compiler and is
// shared by the sinks of its packages.
struct Sink {
  std::string file;
  std::vector<std::string>* errors;
  void add(const std::string& where, const std::string& msg) const {
    errors->push_back(file + ": " + where + msg);
  }
};

// Where in the file a check is working. It is cheap to copy, and sub() extends the trail: "symbol
// Rana: " with "child 2" becomes "symbol Rana: child 2: ".
struct Ctx {
  const Sink* sink;
  std::string where;  // "symbol Rana: child 2 \"cuerpo\": "
  void err(const std::string& msg) const { sink->add(where, msg); }
  Ctx sub(const std::string& more) const { return {sink, where + more + ": "}; }
};

// Reads typed fields of one JSON object and reports the rest as unknown.
class Fields {
 public:
  // Keeps references to both arguments, so the object and the context must outlive the reader.
  Fields(const json& j, const Ctx& c) : j_(j), c_(c) {}
  const json* get(const std::string& key) {
    // Marks the key as known even if it is absent or turns out to have the wrong type, so finish()
    // doesn't report it a second time. has() leaves no such mark.
    seen_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  bool has(const std::string& key) const { return j_.contains(key); }
  // Gives nothing both for a missing key and for a bad value, but records an error for the latter;
  // callers can therefore use value_or() in either case.
  std::optional<double> number(const std::string& key, double lo = -1e9, double hi = 1e9) {
    const json* p = get(key);
    if (!p) return std::nullopt;
    if (!p->is_number()) {
      c_.err(key + " must be a number");
      return std::nullopt;
    }
    double v = p->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
      c_.err(key + " " + fmt(v) + " is outside " + fmt(lo) + ".." + fmt(hi));
      return std::nullopt;
    }
    return v;
  }
  std::optional<int> integer(const std::string& key, int lo, int hi) {
    const json* p = get(key);
    if (!p) return std::nullopt;
    // A number written as 3.0 is stored as floating point by nlohmann and is refused here.
    if (!p->is_number_integer()) {
      c_.err(key + " must be a whole number");
      return std::nullopt;
    }
    // Read wide and compared before narrowing, so a huge number is reported instead of wrapping
    // into the allowed range.
    long long v = p->get<long long>();
    if (v < lo || v > hi) {
      c_.err(key + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
             std::to_string(hi));
      return std::nullopt;
    }
    return int(v);
  }
  std::optional<bool> boolean(const std::string& key) {
    const json* p = get(key);
    if (!p) return std::nullopt;
    if (!p->is_boolean()) {
      c_.err(key + " must be true or false");
      return std::nullopt;
    }
    return p->get<bool>();
  }
  std::optional<std::string> string(const std::string& key) {
    const json* p = get(key);
    if (!p) return std::nullopt;
    if (!p->is_string()) {
      c_.err(key + " must be a string");
      return std::nullopt;
    }
    return p->get<std::string>();
  }
  std::optional<uint32_t> color(const std::string& key) {
    auto s = string(key);
    if (!s) return std::nullopt;
    auto c = parseColor(*s);
    if (!c) c_.err(key + " " + quote(*s) + " is not a colour like \"#FF9800\"");
    return c;
  }
  // Must come after the last read, because keys not asked for by then count as unknown. Keys that
  // begin with an underscore are let through.
  void finish() {
    for (const auto& [k, v] : j_.items())
      if (!seen_.count(k) && !(k.size() > 0 && k[0] == '_')) c_.err("unknown key " + quote(k));
  }

 private:
  const json& j_;
  const Ctx& c_;
  std::set<std::string> seen_;
};

std::optional<std::array<double, 4>> readBox(const json* p, const Ctx& c, const char* key = "box") {
  // A missing box is no error at this level: shapes and text complain themselves, while art can
  // take its box from the picture.
  if (!p) return std::nullopt;
  if (!p->is_array() || p->size() != 4) {
    c.err(std::string(key) + " must be [x, y, width, height]");
    return std::nullopt;
  }
  std::array<double, 4> b{};
  for (int i = 0; i < 4; ++i) {
    if (!(*p)[i].is_number() || !std::isfinite((*p)[i].get<double>())) {
      c.err(std::string(key) + " must be [x, y, width, height] numbers");
      return std::nullopt;
    }
    b[i] = (*p)[i].get<double>();
  }
  if (!(b[2] > 0) || !(b[3] > 0)) {
    c.err(std::string(key) + " needs a width and height above 0");
    return std::nullopt;
  }
  return b;
}

// A picture reference after the package's own "assets" keys are looked up.
struct ArtRef {
  enum Kind { noto, flag, file } kind = file;
  std::string name;      // icon name, or file path relative to the art dir
  std::string fragment;  // element id
  std::string baseId;    // asset id before recolouring
};

// A picture used by one child, noted while symbols compile and settled in resolveUses(). The
// symbol name and child index lead back to the JSON object that is to be completed.
struct ArtUse {
  ArtRef ref;
  std::vector<std::pair<uint32_t, uint32_t>> recolor;
  std::string symbol;
  size_t child;
  bool hasBox;
  Ctx ctx;
  bool declaredAsset;  // via a key of "assets"
  std::string assetKey;
};

struct Package {
  SourcePackage src;
  Sink sink;
  json source;
  bool parsed = false;
  // Filled for every parsed package before the first symbol is compiled, so a child can refer to a
  // symbol further down the file or in common.
  std::map<std::string, int> frames;  // symbol -> frames
  json out;
  std::vector<ArtUse> uses;
  std::map<std::string, ArtRef> assets;                 // declared keys
  std::map<std::string, std::set<std::string>> nested;  // symbol -> symbols it places
};

bool splitFileRef(const std::string& s, std::string& file, std::string& frag, std::string& why) {
  auto hash = s.find('#');
  // "frog.svg#leg" splits into "frog.svg" and "leg". Without a '#', substr(0, npos) keeps the
  // whole string and the fragment is empty.
  file = s.substr(0, hash);
  frag = hash == std::string::npos ? "" : s.substr(hash + 1);
  if (hash != std::string::npos && frag.empty()) {
    why = "empty element id after '#'";
    return false;
  }
  // At least five characters, so a bare ".svg" with no name before it is refused.
  if (file.size() < 5 || file.compare(file.size() - 4, 4, ".svg") != 0) {
    why = quote(s) + " is not an .svg file";
    return false;
  }
  fs::path p(file);
  if (p.is_absolute()) {
    why = quote(file) + " must be relative to the art directory";
    return false;
  }
  // Compared part by part: "a/../b.svg" is refused, while a name such as "a..b.svg" passes.
  for (const auto& part : p)
    if (part == "..") {
      why = quote(file) + " may not leave the art directory";
      return false;
    }
  return true;
}

// Gives ids such as "common/frog.svg#leg". The package name in front keeps files with equal names
// in different packages apart.
std::string fileId(const std::string& pkg, const std::string& file, const std::string& frag) {
  return pkg + "/" + file + (frag.empty() ? "" : "#" + frag);
}

const std::set<std::string> kProps = {"x", "y", "scaleX", "scaleY", "rotation", "alpha", "frame"};
const std::set<std::string> kEases = {"none", "in", "out", "inOut"};

class Compiler {
 public:
  // The sinks hold the address of errors_, so a Compiler must stay where it was built. pkgs_ isn't
  // resized after this constructor, because contexts and common_ point to its elements.
  Compiler(const std::vector<SourcePackage>& srcs, const Options& o) : opts_(o) {
    for (const auto& s : srcs) {
      Package p;
      p.src = s;
      p.sink = {display(s.file), &errors_};
      pkgs_.push_back(std::move(p));
    }
  }

  Result run() {
    // The icon sets load while the sources are read and checked.
    auto noto = std::async(std::launch::async, [this] { return loadIcons(opts_.notoJson); });
    auto flags = std::async(std::launch::async, [this] { return loadIcons(opts_.flagsJson); });

    std::map<std::string, std::string> seen;
    for (auto& p : pkgs_) {
      // A repeated name is reported but still parsed, so its own mistakes show up in the same run.
      // The error also blocks the output, where the two would share one key.
      auto [it, fresh] = seen.emplace(p.src.name, p.sink.file);
      if (!fresh)
        p.sink.add("", "package " + quote(p.src.name) + " is also defined in " + it->second);
      parse(p);
    }
    // Has to wait until every source is parsed and must precede compileSymbols(), which looks up
    // names in common.
    for (auto& p : pkgs_)
      if (p.src.name == "common" && p.parsed) common_ = &p;
    for (auto& p : pkgs_)
      if (p.parsed) compileSymbols(p);
    // A separate pass, since following a symbol into common needs the nesting recorded there, and
    // common may be compiled after this package.
    for (auto& p : pkgs_)
      if (p.parsed) checkCycles(p);
    for (auto& p : pkgs_)
      if (p.parsed) checkDeclaredAssets(p);

    // Waits for the loads here at the latest; no earlier pass needs the icons.
    notoSet_ = noto.get();
    flagSet_ = flags.get();
    for (auto& p : pkgs_)
      if (p.parsed) resolveUses(p);

    Result r;
    r.errors = errors_;
    if (r.errors.empty())
      for (auto& p : pkgs_) r.packages[p.src.name] = p.out.dump();
    return r;
  }

 private:
  // The set or the reason it is missing. A failed load is no error in itself: iconBase() reports
  // it if a child asks for an icon from that set.
  struct Loaded {
    std::shared_ptr<IconSet> set;
    std::string error;
  };

  Loaded loadIcons(const std::string& path) {
    Loaded l;
    if (path.empty()) {
      l.error = "no icon file given";
      return l;
    }
    try {
      l.set = IconSet::load(path);
    } catch (const std::exception& e) {
      l.error = e.what();
    }
    return l;
  }

  std::string display(const std::string& file) const {
    if (!opts_.root.empty()) {
      std::string root = opts_.root;
      // The slash makes the match end at a directory boundary: root "/w/art" shortens
      // "/w/art/frog.art.json" to "frog.art.json" but leaves "/w/art2/frog.art.json" alone.
      if (root.back() != '/') root += '/';
      if (file.compare(0, root.size(), root) == 0) return file.substr(root.size());
    }
    return file;
  }

  void parse(Package& p) {
    bool ok;
    std::string text = readFile(p.src.file, ok);
    if (!ok) {
      p.sink.add("", "cannot read the file");
      return;
    }
    // nlohmann keeps the last of two equal keys; a second "Rana" is a mistake.
    std::vector<std::set<std::string>> keys;
    std::vector<std::string> dups;
    // Holds one set of names per open object, pushed and popped with it, so the same key in two
    // sibling objects is fine and only a repeat within one object counts.
    auto cb = [&](int, json::parse_event_t ev, json& parsed) {
      if (ev == json::parse_event_t::object_start) keys.emplace_back();
      if (ev == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
      if (ev == json::parse_event_t::key && !keys.empty() && parsed.is_string()) {
        auto k = parsed.get<std::string>();
        if (!keys.back().insert(k).second) dups.push_back(k);
      }
      return true;
    };
    try {
      p.source = json::parse(text, cb);
    } catch (const json::parse_error& e) {
      size_t line = 1, col = 1;
      // The parser gives a byte count; walking that far through the text turns it into a line and
      // a column, both counted from 1.
      for (size_t i = 0; i < e.byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
          ++line;
          col = 1;
        } else {
          ++col;
        }
      }
      std::string what = e.what();
      // Keeps the library's message from "syntax error" onwards, as the position in front of it is
      // already given in our own words.
      auto pos = what.find("syntax error");
      p.sink.add("", "malformed JSON at line " + std::to_string(line) + ", column " +
                         std::to_string(col) +
                         (pos == std::string::npos ? "" : ": " + what.substr(pos)));
      return;
    }
    for (const auto& d : dups) p.sink.add("", "duplicate key " + quote(d));
    if (!p.source.is_object()) {
      p.sink.add("", "the file must hold one JSON object");
      return;
    }
    // From here on the package takes part in the later passes, even if the checks below find
    // mistakes, so that one run reports as many as possible.
    p.parsed = true;
    Ctx top{&p.sink, ""};
    for (const auto& [k, v] : p.source.items())
      if (k != "assets" && k != "symbols" && k[0] != '_') top.err("unknown key " + quote(k));
    if (p.source.contains("symbols")) {
      if (!p.source["symbols"].is_object()) {
        top.err("symbols must be an object");
      } else {
        for (const auto& [name, s] : p.source["symbols"].items()) {
          if (name.empty() || name[0] == '_') continue;
          // A missing or bad count becomes 1 without a message; compileSymbols() reads the same
          // field again and reports it.
          int fr = 1;
          if (s.is_object() && s.contains("frames") && s["frames"].is_number_integer()) {
            long long v = s["frames"].get<long long>();
            if (v >= 1 && v <= kMaxFrames) fr = int(v);
          }
          p.frames[name] = fr;
        }
      }
    }
    if (p.source.contains("assets")) {
      if (!p.source["assets"].is_object()) {
        top.err("assets must be an object");
      } else {
        for (const auto& [key, v] : p.source["assets"].items()) {
          if (key.size() > 0 && key[0] == '_') continue;
          Ctx c{&p.sink, "asset " + key + ": "};
          if (!v.is_string()) {
            c.err("must be \"file.svg\" or \"file.svg#id\"");
            continue;
          }
          // compileArt() tests these prefixes before it looks at declared keys, so an asset with
          // such a name could not be reached.
          if (key.compare(0, 5, "noto:") == 0 || key.compare(0, 5, "flag:") == 0) {
            c.err("asset keys may not start with noto: or flag:");
            continue;
          }
          ArtRef r;
          std::string why;
          if (!splitFileRef(v.get<std::string>(), r.name, r.fragment, why)) {
            c.err(why);
            continue;
          }
          r.kind = ArtRef::file;
          r.baseId = fileId(p.src.name, r.name, r.fragment);
          p.assets[key] = r;
        }
      }
    }
    p.out = json::object();
    p.out["format"] = 1;
    p.out["package"] = p.src.name;
    p.out["assets"] = json::object();
    p.out["symbols"] = json::object();
  }

  // Frames of a symbol visible from package p; none if unknown.
  std::optional<int> symbolFrames(const Package& p, const std::string& name) const {
    // A package's own symbol hides one of the same name in common.
    if (auto it = p.frames.find(name); it != p.frames.end()) return it->second;
    if (common_)
      if (auto it = common_->frames.find(name); it != common_->frames.end()) return it->second;
    return std::nullopt;
  }

  void compileSymbols(Package& p) {
    if (!p.source.contains("symbols") || !p.source["symbols"].is_object()) return;
    std::map<std::string, std::set<std::string>> nested;  // own symbols only
    for (const auto& [name, s] : p.source["symbols"].items()) {
      if (name.empty() || name[0] == '_') continue;
      Ctx c{&p.sink, "symbol " + name + ": "};
      if (!s.is_object()) {
        c.err("must be an object");
        continue;
      }
      Fields f(s, c);
      // A bad count falls back to 1, so the stops, labels and children of this symbol are checked
      // against a single frame.
      int frames = f.integer("frames", 1, kMaxFrames).value_or(1);
      json sym = json::object();
      sym["frames"] = frames;
      std::vector<int> stops;
      if (const json* st = f.get("stops")) {
        if (!st->is_array()) {
          c.err("stops must be a list of frames");
        } else {
          for (const auto& v : *st) {
            if (!v.is_number_integer()) {
              c.err("stops must be whole frame numbers");
              continue;
            }
            long long fr = v.get<long long>();
            if (fr < 1 || fr > frames)
              c.err("stop " + std::to_string(fr) + " is outside frames 1.." +
                    std::to_string(frames));
            else
              stops.push_back(int(fr));
          }
        }
      }
      // Sorted and without repeats: [5, 2, 5] is written as [2, 5].
      std::sort(stops.begin(), stops.end());
      stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
      sym["stops"] = stops;
      json labels = json::object();
      if (const json* lb = f.get("labels")) {
        if (!lb->is_object()) {
          c.err("labels must be an object of name: frame");
        } else {
          for (const auto& [ln, lv] : lb->items()) {
            if (!lv.is_number_integer()) {
              c.err("label " + quote(ln) + " must name a whole frame");
              continue;
            }
            long long fr = lv.get<long long>();
            if (fr < 1 || fr > frames)
              c.err("label " + quote(ln) + " frame " + std::to_string(fr) +
                    " is outside frames 1.." + std::to_string(frames));
            else
              labels[ln] = fr;
          }
        }
      }
      sym["labels"] = labels;
      sym["mouseChildren"] = f.boolean("mouseChildren").value_or(true);
      json children = json::array();
      if (const json* ch = f.get("children")) {
        if (!ch->is_array()) {
          c.err("children must be a list");
        } else {
          for (size_t i = 0; i < ch->size(); ++i) {
            const json& cj = (*ch)[i];
            std::string label = "child " + std::to_string(i);
            if (cj.is_object() && cj.contains("name") && cj["name"].is_string())
              label += " " + quote(cj["name"].get<std::string>());
            Ctx cc = c.sub(label);
            // Something is pushed for a bad child too, an empty object at least, so positions here
            // match the source and the index kept in ArtUse finds the right child.
            children.push_back(compileChild(p, name, frames, i, cj, cc, nested[name]));
          }
        }
      }
      sym["children"] = std::move(children);
      f.finish();
      p.out["symbols"][name] = std::move(sym);
    }
    p.nested = std::move(nested);
  }

  // A symbol inside itself would build forever. Names resolve as the
  // runtime resolves them: the package's own symbols first, then common's,
  // and that holds inside common's symbols too.
  void checkCycles(Package& p) {
    auto edges = [&](const std::string& s) -> const std::set<std::string>* {
      if (auto it = p.nested.find(s); it != p.nested.end()) return &it->second;
      // The symbol is the package's own but places nothing, so the search ends here and must not
      // fall through to a namesake in common.
      if (p.frames.count(s)) return nullptr;
      if (common_ && common_ != &p)
        if (auto it = common_->nested.find(s); it != common_->nested.end()) return &it->second;
      return nullptr;
    };
    std::set<std::string> done;
    std::vector<std::string> path;
    // Depth-first walk. path is the chain being followed and done holds symbols already found free
    // of cycles, so shared parts are not walked again.
    std::function<bool(const std::string&)> visit = [&](const std::string& s) -> bool {
      auto on = std::find(path.begin(), path.end(), s);
      if (on != path.end()) {
        std::string cyc;
        // The loop starts where s first stands in the path: with path A, B, C and s = B the
        // message reads "B -> C -> B" and leaves A out.
        for (; on != path.end(); ++on) cyc += *on + " -> ";
        p.sink.add("symbol " + s + ": ", "contains itself (" + cyc + s + ")");
        return true;
      }
      if (done.count(s)) return false;
      path.push_back(s);
      if (const auto* out = edges(s))
        for (const auto& n : *out)
          if (visit(n)) return true;
      path.pop_back();
      done.insert(s);
      return false;
    };
    for (const auto& [start, _] : p.nested) {
      path.clear();
      // Stops at the first cycle, so a package gets at most one such message per run.
      if (visit(start)) return;
    }
  }

  json compileChild(Package& p, const std::string& symName, int frames, size_t index,
                    const json& cj, const Ctx& c, std::set<std::string>& nested) {
    json out = json::object();
    if (!cj.is_object()) {
      c.err("must be an object");
      return out;
    }
    Fields f(cj, c);
    std::vector<std::string> kinds;
    // The kind follows from which of these keys is present. With none or several the child is
    // given up at once, because its other fields can't be judged.
    for (const char* k : {"symbol", "art", "shape", "text"})
      if (cj.contains(k)) kinds.push_back(k);
    if (kinds.size() != 1) {
      c.err(kinds.empty() ? "needs one of symbol, art, shape or text"
                          : "has both " + kinds[0] + " and " + kinds[1] + ": give only one");
      return out;
    }
    const std::string kind = kinds[0];
    out["kind"] = kind;
    out["name"] = f.string("name").value_or("");
    // Accepts values below 1 at first, so that 0 gets the message about frame 1 below and not a
    // bare range error.
    int from = f.integer("from", -kMaxFrames, kMaxFrames).value_or(1);
    int to = f.integer("to", -kMaxFrames, kMaxFrames).value_or(frames);
    if (from < 1)
      c.err("from " + std::to_string(from) + " is before frame 1");
    else if (to > frames)
      c.err("to " + std::to_string(to) + " is past the last frame " + std::to_string(frames));
    else if (from > to)
      c.err("from " + std::to_string(from) + " is after to " + std::to_string(to));
    // Brings a bad value back into the symbol's frames after it was reported; frames is at least
    // 1, so the bounds are in order.
    out["from"] = std::clamp(from, 1, frames);
    out["to"] = std::clamp(to, 1, frames);
    out["x"] = f.number("x").value_or(0);
    out["y"] = f.number("y").value_or(0);
    out["scaleX"] = f.number("scaleX").value_or(1);
    out["scaleY"] = f.number("scaleY").value_or(1);
    out["rotation"] = f.number("rotation").value_or(0);
    out["alpha"] = f.number("alpha", 0, 1).value_or(1);
    out["visible"] = f.boolean("visible").value_or(true);
    out["mouse"] = f.boolean("mouse").value_or(true);
    if (auto t = f.color("tint")) out["tint"] = *t;

    // Stays empty for an unknown symbol, and compileKeys() then skips the range check on "frame"
    // values that would have nothing to compare with.
    std::optional<int> nestedFrames;
    if (kind == "symbol") {
      auto s = f.string("symbol");
      out["symbol"] = s.value_or("");
      if (s) {
        nestedFrames = symbolFrames(p, *s);
        if (!nestedFrames)
          c.err("unknown symbol " + quote(*s) + " (not in this package nor in common)");
        else
          nested.insert(*s);
      }
    } else if (kind == "art") {
      compileArt(p, symName, index, f, c, out);
    } else if (kind == "shape") {
      compileShape(f, c, out);
    } else {
      compileText(f, c, out);
    }

    json tracks = json::object();
    if (const json* tj = f.get("tracks")) {
      if (!tj->is_object()) {
        c.err("tracks must be an object of property: keys");
      } else {
        for (const auto& [prop, keys] : tj->items()) {
          if (!prop.empty() && prop[0] == '_') continue;
          Ctx tc = c.sub("track " + prop);
          if (!kProps.count(prop)) {
            tc.err("unknown property (use x, y, scaleX, scaleY, rotation, alpha or frame)");
            continue;
          }
          if (prop == "frame" && kind != "symbol") {
            tc.err("only a nested clip (symbol) has frames to drive");
            continue;
          }
          tracks[prop] = compileKeys(keys, prop, frames, nestedFrames, tc);
        }
      }
    }
    out["tracks"] = std::move(tracks);
    f.finish();
    return out;
  }

  json compileKeys(const json& keys, const std::string& prop, int frames,
                   std::optional<int> nestedFrames, const Ctx& c) {
    json out = json::array();
    if (!keys.is_array() || keys.empty()) {
      c.err("must be a list of [frame, value] or [frame, value, ease] keys");
      return out;
    }
    // Moves on with accepted keys alone, so one bad key causes no follow-up errors. With 10 frames
    // and keys at 1, 12 and 6, the 12 is refused as out of range and the 6 is compared with 1 and
    // accepted.
    int last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      std::string at = "key " + std::to_string(i) + ": ";
      if (!k.is_array() || k.size() < 2 || k.size() > 3 || !k[0].is_number_integer() ||
          !k[1].is_number()) {
        c.err(at + "must be [frame, value] or [frame, value, ease]");
        continue;
      }
      // Stays wide until the range check has passed; the cast to int for last comes after it.
      long long fr = k[0].get<long long>();
      double v = k[1].get<double>();
      std::string ease = "none";
      if (k.size() == 3) {
        if (!k[2].is_string() || !kEases.count(k[2].get<std::string>())) {
          c.err(at + "ease must be none, in, out or inOut");
          continue;
        }
        ease = k[2].get<std::string>();
      }
      if (fr < 1 || fr > frames) {
        c.err(at + "frame " + std::to_string(fr) + " is outside frames 1.." +
              std::to_string(frames));
        continue;
      }
      if (fr <= last) {
        c.err(at + "frame " + std::to_string(fr) +
              " does not come after the key before it (frame " + std::to_string(last) + ")");
        continue;
      }
      if (!std::isfinite(v)) {
        c.err(at + "value must be a finite number");
        continue;
      }
      if (prop == "alpha" && (v < 0 || v > 1)) {
        c.err(at + "alpha " + fmt(v) + " is outside 0..1");
        continue;
      }
      if (prop == "frame" && nestedFrames && (v < 1 || v > *nestedFrames)) {
        c.err(at + "frame value " + fmt(v) + " is outside the nested clip's frames 1.." +
              std::to_string(*nestedFrames));
        continue;
      }
      last = int(fr);
      json key = json::array({fr, v});
      // A key without a third element stands for "none", whether the source spelled it out or not.
      if (ease != "none") key.push_back(ease);
      out.push_back(std::move(key));
    }
    return out;
  }

  void compileArt(Package& p, const std::string& symName, size_t index, Fields& f, const Ctx& c,
                  json& out) {
    auto ref = f.string("art");
    auto box = readBox(f.get("box"), c);
    if (box) out["box"] = *box;
    std::vector<std::pair<uint32_t, uint32_t>> recol;
    if (const json* rc = f.get("recolor")) {
      if (!rc->is_object()) {
        c.err("recolor must be an object of \"#from\": \"#to\"");
      } else {
        for (const auto& [from, to] : rc->items()) {
          auto a = parseColor(from);
          auto b = to.is_string() ? parseColor(to.get<std::string>()) : std::nullopt;
          if (!a || !b) {
            c.err("recolor " + quote(from) +
                  " must map a colour to a colour, like \"#7CB342\": \"#E53935\"");
            continue;
          }
          recol.emplace_back(*a, *b);
        }
        // Sorting puts equal source colours side by side for the check below, which catches one
        // colour written in two ways. It also makes the asset id independent of the order in the
        // source.
        std::sort(recol.begin(), recol.end());
        for (size_t i = 1; i < recol.size(); ++i)
          if (recol[i].first == recol[i - 1].first)
            c.err("recolor names #" + hex6(recol[i].first) + " twice");
      }
    }
    // A slot that resolveUses() fills once the picture is found.
    out["asset"] = "";
    if (!ref) return;
    // Takes a copy of the context, because c belongs to the caller's loop and is gone by the time
    // the use is resolved.
    ArtUse use{{}, recol, symName, index, bool(box), c, false};
    const std::string& r = *ref;
    // The order decides between readings of one string: icon prefixes first, then declared keys,
    // then file paths. A declared key that itself ends in .svg therefore wins over the file of
    // that name.
    if (r.compare(0, 5, "noto:") == 0 || r.compare(0, 5, "flag:") == 0) {
      use.ref.kind = r[0] == 'n' ? ArtRef::noto : ArtRef::flag;
      use.ref.name = r.substr(5);
      use.ref.baseId = r;
      if (use.ref.name.empty()) {
        c.err("art " + quote(r) + " names no icon");
        return;
      }
    } else if (auto it = p.assets.find(r); it != p.assets.end()) {
      use.ref = it->second;
      use.declaredAsset = true;
      use.assetKey = r;
    } else if (r.find(".svg") != std::string::npos) {
      std::string why;
      if (!splitFileRef(r, use.ref.name, use.ref.fragment, why)) {
        c.err("art " + why);
        return;
      }
      use.ref.kind = ArtRef::file;
      use.ref.baseId = fileId(p.src.name, use.ref.name, use.ref.fragment);
    } else {
      // A key that is declared but missing from p.assets was refused in parse() and already has
      // its message there.
      bool declared = p.source.contains("assets") && p.source["assets"].is_object() &&
                      p.source["assets"].contains(r);
      if (!declared)
        c.err("unknown art " + quote(r) +
              " (use noto:<icon>, flag:<code>, a key of assets or a file.svg)");
      return;
    }
    p.uses.push_back(std::move(use));
  }

  void compileShape(Fields& f, const Ctx& c, json& out) {
    std::string kind = f.string("shape").value_or("rect");
    static const std::set<std::string> shapes = {"rect", "roundRect", "ellipse", "polygon"};
    if (!shapes.count(kind)) {
      c.err("shape " + quote(kind) + " is not rect, roundRect, ellipse or polygon");
      // Goes on as a rectangle so that the remaining fields are still read and checked.
      kind = "rect";
    }
    // The radius has the last word between the two rectangles: "rect" with radius 8 becomes
    // roundRect, "roundRect" with radius 0 becomes rect, and "roundRect" without a radius gets 18.
    double radius = f.number("radius", 0, 1e6).value_or(kind == "roundRect" ? 18 : 0);
    if (kind == "rect" && radius > 0) kind = "roundRect";
    if (kind == "roundRect" && radius <= 0) kind = "rect";
    out["shape"] = kind;
    out["radius"] = radius;
    if (kind == "polygon") {
      json pts = json::array();
      const json* pj = f.get("points");
      // All or nothing: fewer than three points or a single bad one leaves the list empty and
      // gives one message for the whole polygon.
      bool ok = pj && pj->is_array() && pj->size() >= 3;
      if (ok)
        for (const auto& pt : *pj) {
          if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number() ||
              !std::isfinite(pt[0].get<double>()) || !std::isfinite(pt[1].get<double>())) {
            ok = false;
            break;
          }
          pts.push_back(json::array({pt[0].get<double>(), pt[1].get<double>()}));
        }
      if (!ok) c.err("a polygon needs points: [[x, y], ...] with at least 3 points");
      out["points"] = ok ? pts : json::array();
      // The box is optional for a polygon, and a missing one leaves the key out.
      if (auto b = readBox(f.get("box"), c)) out["box"] = *b;
    } else {
      auto b = readBox(f.get("box"), c);
      // Asks for the key and not for b, since a box that is present but wrong was already reported
      // by readBox().
      if (!f.has("box")) c.err("a " + kind + " needs a box [x, y, width, height]");
      out["box"] = b ? json(*b) : json::array({0, 0, 1, 1});
    }
    out["fill"] = f.color("fill").value_or(0xFFFFFF);
    out["fillAlpha"] = f.number("fillAlpha", 0, 1).value_or(1);
    if (auto c2 = f.color("fill2")) out["fill2"] = *c2;
    out["angle"] = f.number("angle").value_or(90);
    out["stroke"] = f.color("stroke").value_or(0);
    out["strokeWidth"] = f.number("strokeWidth", 0, 1e6).value_or(0);
    out["strokeAlpha"] = f.number("strokeAlpha", 0, 1).value_or(1);
  }

  void compileText(Fields& f, const Ctx& c, json& out) {
    out["text"] = f.string("text").value_or("");
    auto b = readBox(f.get("box"), c);
    if (!f.has("box")) c.err("a text field needs a box [x, y, width, height]");
    // The unit box keeps the output well formed after an error; it can't reach a finished package.
    out["box"] = b ? json(*b) : json::array({0, 0, 1, 1});
    out["size"] = f.number("size", 1, 1000).value_or(20);
    out["color"] = f.color("color").value_or(0x263238);
    std::string align = f.string("align").value_or("center");
    if (align != "left" && align != "center" && align != "right") {
      c.err("align " + quote(align) + " is not left, center or right");
      // Reported above, then replaced so that the output holds one of the three known words.
      align = "center";
    }
    out["align"] = align;
    out["bold"] = f.boolean("bold").value_or(false);
    if (auto o = f.color("outline")) out["outline"] = *o;
    out["outlineWidth"] = f.number("outlineWidth", 0, 100).value_or(2);
  }

  // ------------------------------------------------------------ assets

  struct Base {
    std::optional<Svg> svg;
    std::string error;
  };

  const Base& fileBase(const Package& p, const ArtRef& r) {
    // The directory is part of the key, so packages in different directories don't share a file by
    // accident. The fragment is too, as each element gives its own picture.
    std::string key = (fs::path(p.src.dir) / r.name).string() + "#" + r.fragment;
    auto it = fileCache_.find(key);
    if (it != fileCache_.end()) return it->second;
    Base b;
    bool ok;
    std::string text = readFile((fs::path(p.src.dir) / r.name).string(), ok);
    std::string label = r.name + (r.fragment.empty() ? "" : "#" + r.fragment);
    if (!ok) {
      b.error = "file " + r.name + " not found in " + display(p.src.dir);
    } else {
      try {
        b.svg = loadOwnSvg(text, r.fragment);
      } catch (const std::exception& e) {
        b.error = label + ": " + e.what();
      }
    }
    // Failures are cached as well, so a missing file is tried once. References handed out stay
    // valid, because a std::map doesn't move its elements when it grows.
    return fileCache_.emplace(key, std::move(b)).first->second;
  }

  // Built anew for each use and returned by value, unlike fileBase(), so the caller has to keep
  // the result while it works with it.
  Base iconBase(const ArtRef& r) {
    Base b;
    const Loaded& set = r.kind == ArtRef::noto ? notoSet_ : flagSet_;
    const char* pkg = r.kind == ArtRef::noto ? "@iconify-json/noto" : "@iconify-json/circle-flags";
    if (!set.set) {
      // This is where a failed load comes to light, with the reason that loadIcons() kept.
      b.error = std::string("icons of ") + pkg + " not loaded (" + set.error + "): run tools/setup";
      return b;
    }
    auto icon = set.set->find(r.name);
    if (!icon) {
      b.error = std::string("unknown ") + (r.kind == ArtRef::noto ? "icon " : "flag ") + r.baseId +
                " (not in " + pkg + ")";
      return b;
    }
    b.svg = iconSvg(icon->body, icon->left, icon->top, icon->width, icon->height, icon->hFlip,
                    icon->vFlip, icon->rotate);
    return b;
  }

  // Assets no child uses are still checked; used ones report where used.
  void checkDeclaredAssets(Package& p) {
    for (const auto& [key, r] : p.assets) {
      bool used = false;
      for (const auto& u : p.uses)
        if (u.declaredAsset && u.assetKey == key) used = true;
      // Called for used assets too, which puts them in the cache before resolveUses() asks for
      // them.
      const Base& b = fileBase(p, r);
      if (!b.svg && !used) p.sink.add("asset " + key + ": ", b.error);
    }
  }

  void resolveUses(Package& p) {
    for (const auto& u : p.uses) {
      // Declared outside the branch because base may point to it for the rest of the iteration.
      Base icon;
      const Base* base;
      if (u.ref.kind == ArtRef::file) {
        base = &fileBase(p, u.ref);
      } else {
        icon = iconBase(u.ref);
        base = &icon;
      }
      if (!base->svg) {
        u.ctx.err((u.declaredAsset ? "asset " + u.assetKey + ": " : std::string()) + base->error);
        continue;
      }
      // A copy, since the cached picture may serve other children with different colours.
      Svg svg = *base->svg;
      std::string id = u.ref.baseId;
      if (!u.recolor.empty()) {
        // Filled by recolor(): found runs parallel to u.recolor, and seen supplies the colours
        // listed in the message below.
        std::vector<bool> found;
        std::vector<uint32_t> seen;
        try {
          svg.text = recolor(svg.text, u.recolor, found, &seen);
        } catch (const std::exception& e) {
          u.ctx.err("recolor: " + std::string(e.what()));
          continue;
        }
        bool ok = true;
        // Goes through all the entries before giving up, so each colour that doesn't occur gets
        // its own message.
        for (size_t i = 0; i < found.size(); ++i)
          if (!found[i]) {
            std::string colours;
            for (uint32_t c : seen) colours += (colours.empty() ? "#" : ", #") + hex6(c);
            u.ctx.err("recolor: #" + hex6(u.recolor[i].first) + " does not occur in " +
                      u.ref.baseId + " (its fill colours: " + (colours.empty() ? "none" : colours) +
                      ")");
            ok = false;
          }
        if (!ok) continue;
        // Colour changes become part of the id, as base~from-to, with further pairs joined by "+".
        // Children with the same picture and the same changes then share one asset, and others
        // stay apart.
        id += "~";
        for (size_t i = 0; i < u.recolor.size(); ++i)
          id += (i ? "+" : "") + hex6(u.recolor[i].first) + "-" + hex6(u.recolor[i].second);
      }
      // The index matches because compileSymbols() kept a place for every child, including those
      // with errors.
      json& child = p.out["symbols"][u.symbol]["children"][u.child];
      child["asset"] = id;
      // A box from the source wins; otherwise the picture's own placement decides where it goes
      // and how big it is.
      if (!u.hasBox)
        child["box"] = json::array({svg.placed.x, svg.placed.y, svg.placed.w, svg.placed.h});
      json& assets = p.out["assets"];
      // The first use of an id stores the text, and later uses just refer to it. Moving the text
      // out is fine, since this copy isn't read again.
      if (!assets.contains(id))
        assets[id] =
            json{{"svg", std::move(svg.text)}, {"width", svg.width}, {"height", svg.height}};
    }
  }

  Options opts_;
  std::vector<Package> pkgs_;
  std::vector<std::string> errors_;
  // Points into pkgs_, and stays null if no package called common was parsed; lookups then end
  // with the package's own symbols.
  Package* common_ = nullptr;
  Loaded notoSet_, flagSet_;
  std::map<std::string, Base> fileCache_;
};

}  // namespace

// A fresh Compiler per call, so no errors or cached files carry over from one compilation to the
// next.
Result compile(const std::vector<SourcePackage>& packages, const Options& opts) {
  return Compiler(packages, opts).run();
}

}  // namespace artc
