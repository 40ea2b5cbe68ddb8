// A deterministic mutation loop over the package reader: damaged bytes and
// damaged-but-valid JSON either read or fail with std::runtime_error. Under
// the sanitizer build this also checks for leaks and undefined behaviour.
// MENAGERIE_FUZZ_ITERATIONS=N runs longer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>

#include "stage/library.h"

using nlohmann::json;

namespace {

// Feeds damaged packages to stage::readPackage and turns each outcome into a string, where
// anything but "ok" or "refused" fails the test. One test damages the raw bytes. The other changes
// values in the parsed tree, so its input is still valid JSON and reaches the checks behind the
// parser. Both start from the same seeds, which must first read undamaged. The random generators
// have fixed starting values, so a reported iteration can be reached again with the same build.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A set variable overrides the default. atoi gives 0 for text that is no number, and max lifts
// that and negative values to 1, so the loops run at least once.
int iterations(int byDefault) {
  const char* env = std::getenv("MENAGERIE_FUZZ_ITERATIONS");
  return env ? std::max(1, std::atoi(env)) : byDefault;
}

// Returns "ok", "refused", or what else happened.
std::string attempt(const std::string& bytes) {
  try {
    auto lib = stage::readPackage("common", bytes);
    if (!lib) return "null library";
    // What was read must be usable: every art child finds its asset.
    for (const auto& [name, sym] : lib->symbols()) {
      if (sym->frames < 1) return "symbol " + name + " without frames";
      for (const auto& c : sym->children) {
        // Frame ranges are 1-based and inclusive: in a symbol of 3 frames, 1 to 3 and 2 to 2 pass,
        // while 0 to 3 and 2 to 4 are reported.
        if (c.from < 1 || c.to > sym->frames || c.from > c.to) return "bad range in " + name;
        if (c.kind == stage::Placement::Kind::art && !lib->asset(c.art.asset))
          return "dangling art in " + name;
      }
    }
    return "ok";
  } catch (const std::runtime_error&) {
    // Handlers are tried in order, so this one has to precede std::exception, its base. The JSON
    // library's own exceptions do not derive from std::runtime_error; one that escaped the reader
    // would be reported as "other exception".
    return "refused";
  } catch (const std::exception& e) {
    return std::string("other exception: ") + e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// Numbers at or past the limits, values of the wrong type, unbalanced brackets, key names and
// stray punctuation. 2147483648 is one more than a 32-bit int holds, 9223372036854775808 one more
// than a signed 64-bit one, and 1e999 is beyond a double.
const char* const kTokens[] = {
    "-1",   "0",          "1e308",    "-1e308",     "1e999",   "2147483648",  "9223372036854775808",
    "null", "true",       "[]",       "{}",         "\"\"",    "\"\\u0000\"", "[[[[",
    "}}}}", "\"frames\"", "\"kind\"", "\"symbol\"", "\"art\"", "\"tracks\"",  ",",
    ":",    "\"",         "\\"};

// Takes its input by value, so the seed stays intact, and makes one to four edits, each on the
// result of the one before.
std::string mutateBytes(std::string s, std::mt19937& rng) {
  // Gives 0 to n - 1, or 0 for n = 0, where n - 1 would wrap round to the largest size_t.
  auto pick = [&](size_t n) {
    return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0;
  };
  int edits = 1 + int(pick(4));
  for (int e = 0; e < edits; ++e) {
    // The size itself is a possible position, so inserts can also append; erase and insert both
    // accept it.
    size_t at = pick(s.size() + 1);
    switch (pick(6)) {
      case 0:  // truncate
        s.resize(at);
        break;
      case 1:  // flip a byte
        // Flips a single bit: 'a' (0x61) with bit 1 flipped becomes 'c' (0x63). An earlier edit
        // may have emptied the string, hence the check.
        if (!s.empty()) s[pick(s.size())] ^= char(1 << pick(8));
        break;
      case 2:  // delete a range
        s.erase(at, pick(64));
        break;
      case 3:  // duplicate a range
        // substr returns a copy, so inserting into the same string does not disturb the source.
        if (at < s.size()) s.insert(at, s.substr(at, pick(64)));
        break;
      case 4:  // insert a token
        s.insert(at, kTokens[pick(std::size(kTokens))]);
        break;
      default:  // random byte
        s.insert(s.begin() + std::min(at, s.size()), char(pick(256)));
    }
  }
  return s;
}

// Replaces one value somewhere in the document with a value of another type
// or an extreme number: valid JSON that breaks the package's rules.
json randomValue(std::mt19937& rng) {
  switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
    case 0:
      return nullptr;
    case 1:
      return true;
    case 2:
      return -1;
    case 3:
      return 0;
    case 4:
      return 1e300;
    case 5:
      return std::numeric_limits<long long>::max();
    case 6:
      return "";
    case 7:
      return json::array();
    case 8:
      return json::object();
    default:
      return json::array({1, 2, 3});
  }
}

// Walks from the root through random children, at most 12 steps down, and replaces the value where
// it stops: a scalar, an empty container, or by a one in four chance at each level below the root.
// An object member chosen on the way has a one in six chance of being erased instead, which ends
// the edit.
void mutateTree(json& doc, std::mt19937& rng) {
  json* cur = &doc;
  for (int depth = 0; depth < 12; ++depth) {
    if (!(cur->is_object() || cur->is_array()) || cur->empty()) break;
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0 && depth > 0) break;
    size_t i = std::uniform_int_distribution<size_t>(0, cur->size() - 1)(rng);
    if (cur->is_array()) {
      cur = &(*cur)[i];
    } else {
      auto it = cur->begin();
      // Iterators over a JSON object cannot jump by an offset, so this steps forward one member at
      // a time.
      std::advance(it, i);
      if (std::uniform_int_distribution<int>(0, 5)(rng) == 0) {
        cur->erase(it);
        return;
      }
      cur = &it.value();
    }
  }
  *cur = randomValue(rng);
}

std::vector<std::string> seeds() {
  std::vector<std::string> out;
  // An unreadable file gives an empty string and is left out. The list then holds just the small
  // seed, and the tests' first and last indices both point to it.
  std::string common = slurp(std::string(MENAGERIE_PACKAGE_DIR) + "/common.json");
  if (!common.empty()) out.push_back(common);
  // A small package keeps each iteration cheap.
  json small = json::parse(R"({"format": 1, "package": "common",
    "assets": {"a": {"svg": "<svg/>", "width": 10, "height": 10}},
    "symbols": {"S": {"frames": 3, "stops": [1], "labels": {"x": 2}, "mouseChildren": true, "children": [
      {"kind": "art", "asset": "a", "box": [0, 0, 1, 1], "name": "", "from": 1, "to": 3, "x": 0, "y": 0,
       "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1, "visible": true, "mouse": true,
       "tracks": {"y": [[1, 0], [3, 5, "in"]]}},
      {"kind": "symbol", "symbol": "T", "name": "n", "from": 2, "to": 2, "x": 0, "y": 0, "scaleX": 1, "scaleY": 1,
       "rotation": 0, "alpha": 1, "visible": true, "mouse": true, "tracks": {"frame": [[2, 1]]}},
      {"kind": "shape", "shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "radius": 0, "fill": 0,
       "fillAlpha": 1, "angle": 90, "stroke": 0, "strokeWidth": 0, "strokeAlpha": 1, "name": "", "from": 1, "to": 3,
       "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1, "visible": true, "mouse": true,
       "tracks": {}},
      {"kind": "text", "text": "T", "box": [0, 0, 5, 5], "size": 20, "color": 0, "align": "left", "bold": true,
       "outline": 0, "outlineWidth": 2, "name": "t", "from": 1, "to": 3, "x": 0, "y": 0, "scaleX": 1, "scaleY": 1,
       "rotation": 0, "alpha": 1, "visible": true, "mouse": true, "tracks": {}}]},
      "T": {"frames": 1, "stops": [], "labels": {}, "mouseChildren": false, "children": []}}})");
  out.push_back(small.dump());
  return out;
}

// If a seed were refused undamaged, the refusals counted by the other tests would say nothing
// about the damage.
TEST(PackageFuzz, SeedsRead) {
  for (const auto& s : seeds()) EXPECT_EQ(attempt(s), "ok");
}

TEST(PackageFuzz, DamagedBytesAreRefusedOrRead) {
  auto all = seeds();
  std::mt19937 rng(20261223);
  int n = iterations(1500);
  int refused = 0;
  for (int i = 0; i < n; ++i) {
    // The small seed most of the time: more iterations per second.
    const std::string& seed = all[i % 8 == 0 ? 0 : all.size() - 1];
    std::string input = mutateBytes(seed, rng);
    std::string r = attempt(input);
    if (r == "refused") ++refused;
    ASSERT_TRUE(r == "ok" || r == "refused") << "iteration " << i << ": " << r;
  }
  EXPECT_GT(refused, n / 2);  // the mutations do reach the checks
}

TEST(PackageFuzz, WrongValuesAreRefusedOrRead) {
  auto all = seeds();
  std::vector<json> docs;
  for (const auto& s : all) docs.push_back(json::parse(s));
  std::mt19937 rng(7);
  int n = iterations(1500);
  int refused = 0;
  for (int i = 0; i < n; ++i) {
    // A new copy each time, so damage does not build up from one iteration to the next. Every
    // eighth iteration takes the first seed, the others the last.
    json doc = docs[i % 8 == 0 ? 0 : docs.size() - 1];
    // One to three edits in turn: i = 4 makes 1 + 4 % 3 = 2.
    int edits = 1 + i % 3;
    for (int e = 0; e < edits; ++e) mutateTree(doc, rng);
    std::string r = attempt(doc.dump());
    if (r == "refused") ++refused;
    ASSERT_TRUE(r == "ok" || r == "refused") << "iteration " << i << ": " << r << "\n"
                                             << doc.dump().substr(0, 400);
  }
  // More than half must be refused: of 1500 iterations, at least 751.
  EXPECT_GT(refused, n / 2);
}

}  // namespace
