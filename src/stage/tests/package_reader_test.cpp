/*
 * Feeds package JSON to stage::readPackage and checks either what the returned library holds or
 * that the bytes are refused with std::runtime_error. Three tests start from smallPackage, which
 * builds a fresh valid document on each call: one reads it as it is, one breaks a single copy per
 * case, and one cuts its text short. The last test reads common.json from MENAGERIE_PACKAGE_DIR
 * instead and checks names, frames, stops and child order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "stage/library.h"

using nlohmann::json;

namespace {

// A file that can't be opened gives an empty string and no error here; the reader then throws,
// since it refuses zero bytes.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The smallest package with one of each kind of child, in compiled form.
json smallPackage() {
  // Fields common to all four kinds. The range 1 to 4 fills the whole of Rana's 4 frames, so the
  // case that sets "to" to 5 is exactly one past the end.
  json child = {{"name", "c"}, {"from", 1},       {"to", 4},       {"x", 0},
                {"y", 0},      {"scaleX", 1},     {"scaleY", 1},   {"rotation", 0},
                {"alpha", 1},  {"visible", true}, {"mouse", true}, {"tracks", json::object()}};
  json art = child, shape = child, text = child, sym = child;
  art["kind"] = "art";
  art["asset"] = "noto:frog";
  art["box"] = {0, 0, 10, 10};
  // Each key is [frame, value] with an optional ease name third: y is 0 on frame 1 and -5 on frame
  // 3. The refusal cases edit these by position, [1][0] for the second key's frame and [1][2] for
  // its ease.
  art["tracks"] = {{"y", {{1, 0}, {3, -5, "out"}}}};
  shape["kind"] = "shape";
  shape.update({{"shape", "roundRect"},
                {"box", {0, 0, 5, 5}},
                {"radius", 2},
                {"fill", 16711680},
                {"fillAlpha", 0},
                {"angle", 90},
                {"stroke", 0},
                {"strokeWidth", 0},
                {"strokeAlpha", 1}});
  text["kind"] = "text";
  text.update({{"text", "HOLA"},
               {"box", {0, 0, 50, 20}},
               {"size", 20},
               {"color", 2503224},
               {"align", "right"},
               {"bold", false},
               {"outlineWidth", 2}});
  sym["kind"] = "symbol";
  sym["symbol"] = "Ojo";
  sym["tracks"] = {{"frame", {{1, 1}, {4, 2}}}};
  // Empty members are written json::array() and json::object() because a bare {} would become
  // null. Child order matters: the tests reach art, shape, text and clip as 0, 1, 2 and 3.
  return {{"format", 1},
          {"package", "p"},
          {"assets", {{"noto:frog", {{"svg", "<svg/>"}, {"width", 128}, {"height", 128}}}}},
          {"symbols",
           {{"Rana",
             {{"frames", 4},
              {"stops", {1}},
              {"labels", {{"salto", 2}}},
              {"mouseChildren", true},
              {"children", {art, shape, text, sym}}}},
            {"Ojo",
             {{"frames", 2},
              {"stops", json::array()},
              {"labels", json::object()},
              {"mouseChildren", true},
              {"children", json::array()}}}}}};
}

TEST(PackageReader, ReadsEveryKindOfChild) {
  auto lib = stage::readPackage("p", smallPackage().dump());
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->name(), "p");
  auto rana = lib->symbol("Rana");
  ASSERT_TRUE(rana);
  ASSERT_EQ(rana->children.size(), 4u);
  EXPECT_EQ(rana->children[0].kind, stage::Placement::Kind::art);
  EXPECT_EQ(rana->children[0].tracks[0].keys[1].ease, stage::Ease::out);
  EXPECT_EQ(rana->children[1].shape.kind, stage::ShapeKind::roundRect);
  // 16711680 in the JSON is 0xFF0000. Its alpha of 0 must come through as 0, not be taken for a
  // missing value.
  EXPECT_EQ(rana->children[1].shape.fill.color, 0xFF0000u);
  EXPECT_EQ(rana->children[1].shape.fill.alpha, 0);
  EXPECT_EQ(rana->children[2].text.align, stage::Align::right);
  // The fixture gives an outlineWidth of 2 but no other outline key, and a width alone must not
  // switch the outline on.
  EXPECT_FALSE(rana->children[2].text.outline);
  EXPECT_EQ(rana->children[3].symbol, "Ojo");
  EXPECT_EQ(rana->children[3].tracks[0].prop, stage::Prop::frame);
  ASSERT_TRUE(lib->asset("noto:frog"));
  EXPECT_EQ(lib->asset("noto:frog")->width, 128);
}

// Each edit breaks one rule the runtime relies on.
TEST(PackageReader, RefusesBrokenPackages) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    const char* why = "";  // part of the message, where it matters
  };
  // Returns a reference into p, so an assignment through it changes the very copy that is then
  // dumped and read.
  auto child = [](json& p, int i) -> json& { return p["symbols"]["Rana"]["children"][i]; };
  const Case cases[] = {
      {"other format", [](json& p) { p["format"] = 2; }},
      {"other package", [](json& p) { p["package"] = "q"; }, "holds package q"},
      {"no symbols", [](json& p) { p.erase("symbols"); }},
      {"symbols not an object", [](json& p) { p["symbols"] = json::array(); }},
      {"asset without svg", [](json& p) { p["assets"]["noto:frog"].erase("svg"); }},
      {"asset without size", [](json& p) { p["assets"]["noto:frog"]["width"] = 0; }},
      {"art of a missing asset", [&](json& p) { child(p, 0)["asset"] = "noto:dog"; },
       "noto:dog is not in the package"},
      {"zero frames", [](json& p) { p["symbols"]["Rana"]["frames"] = 0; }},
      {"huge frame count", [](json& p) { p["symbols"]["Rana"]["frames"] = 2000000000; }},
      {"stop past the end", [](json& p) { p["symbols"]["Rana"]["stops"] = {5}; }},
      {"label past the end", [](json& p) { p["symbols"]["Rana"]["labels"]["x"] = 9; }},
      {"range past the end", [&](json& p) { child(p, 0)["to"] = 5; }},
      {"range backwards", [&](json& p) { child(p, 0)["from"] = 3, child(p, 0)["to"] = 2; }},
      {"key past the end", [&](json& p) { child(p, 0)["tracks"]["y"][1][0] = 5; }},
      {"keys out of order", [&](json& p) { child(p, 0)["tracks"]["y"][1][0] = 1; }},
      {"unknown track",
       [&](json& p) {
         child(p, 0)["tracks"]["z"] = {{1, 0}};
       }},
      {"frame track on art",
       [&](json& p) {
         child(p, 0)["tracks"]["frame"] = {{1, 1}};
       }},
      {"unknown ease", [&](json& p) { child(p, 0)["tracks"]["y"][1][2] = "bounce"; }},
      {"empty track", [&](json& p) { child(p, 0)["tracks"]["y"] = json::array(); }},
      {"alpha above 1", [&](json& p) { child(p, 1)["alpha"] = 1.5; }},
      {"number as string", [&](json& p) { child(p, 1)["x"] = "3"; }},
      {"colour too big", [&](json& p) { child(p, 1)["fill"] = 0x1000000; }},
      {"negative box",
       [&](json& p) {
         child(p, 1)["box"] = {0, 0, -1, 5};
       }},
      {"short box",
       [&](json& p) {
         child(p, 1)["box"] = {0, 0, 1};
       }},
      {"unknown shape", [&](json& p) { child(p, 1)["shape"] = "star"; }},
      {"polygon of two points",
       [&](json& p) {
         // The kind changes along with the points, so the two points are judged as a polygon and
         // not as the fixture's roundRect.
         child(p, 1)["shape"] = "polygon", child(p, 1)["points"] = {{0, 0}, {1, 1}};
       }},
      {"unknown align", [&](json& p) { child(p, 2)["align"] = "justify"; }},
      {"unknown kind", [&](json& p) { child(p, 2)["kind"] = "sound"; }},
      {"nested clip without symbol", [&](json& p) { child(p, 3)["symbol"] = ""; }},
      {"child not an object", [&](json& p) { child(p, 3) = 7; }},
      {"missing name", [&](json& p) { child(p, 3).erase("name"); }},
      {"symbol inside itself",
       [](json& p) {
         // Closes a loop through two symbols: Rana already places Ojo, and a copy of that child,
         // now pointing at Rana, goes inside Ojo. Ojo has only 2 frames, so the copy's range is
         // cut to 2 and its track, with a key on frame 4, is cleared; otherwise those rules would
         // be broken as well.
         json back = p["symbols"]["Rana"]["children"][3];
         back["symbol"] = "Rana";
         back["tracks"] = json::object();
         back["to"] = 2;
         p["symbols"]["Ojo"]["children"].push_back(back);
       },
       "symbol Rana contains itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json p = smallPackage();
    c.edit(p);
    // Only std::runtime_error counts as a refusal. The exceptions of nlohmann::json derive from
    // std::exception directly, so one that escapes the reader isn't caught here and fails the
    // test.
    try {
      stage::readPackage("p", p.dump());
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
}

TEST(PackageReader, RefusesTruncatedAndNonJsonBytes) {
  const std::string good = smallPackage().dump();
  // A prefix shorter than the whole never includes the closing brace of the outer object, so each
  // cut is incomplete JSON. The first one is zero bytes long.
  for (size_t n = 0; n < good.size(); n += 7) {
    SCOPED_TRACE(n);
    EXPECT_THROW(stage::readPackage("p", good.substr(0, n)), std::runtime_error);
  }
  // The first string needs its length of 4 because it holds a zero byte, at which a plain C string
  // would end. null and [] are valid JSON but not objects, the brackets nest 100000 deep, and
  // 1e999 is too large for a double.
  for (const std::string bad :
       {std::string("\xff\xfe\x00\x01", 4), std::string("null"), std::string("[]"),
        std::string(100000, '[') + std::string(100000, ']'), std::string("{\"format\":1e999}")}) {
    EXPECT_THROW(stage::readPackage("p", bad), std::runtime_error);
  }
}

// The common package as the build compiled it: the contract other rooms use.
TEST(PackageReader, CommonPackageHasTheSharedSymbols) {
  auto lib =
      stage::readPackage("common", slurp(std::string(MENAGERIE_PACKAGE_DIR) + "/common.json"));
  ASSERT_TRUE(lib);
  for (const char* s :
       {"Instrucciones", "Volver", "Marco", "Lupa", "Palette_mc", "Btn_Nivel", "Boton"})
    EXPECT_TRUE(lib->symbol(s)) << s;

  auto inst = lib->symbol("Instrucciones");
  const stage::Placement* texto = nullptr;
  const stage::Placement* mano = nullptr;
  for (const auto& c : inst->children) {
    if (c.name == "texto") texto = &c;
    if (c.name == "mano") mano = &c;
    // Only a shape whose box starts at 0,0 is held to 960 by 540; one placed elsewhere may have
    // any size.
    if (c.kind == stage::Placement::Kind::shape && c.shape.box.x0 == 0 && c.shape.box.y0 == 0) {
      EXPECT_EQ(c.shape.box.x1, 960);
      EXPECT_EQ(c.shape.box.y1, 540);
    }
  }
  ASSERT_TRUE(texto);
  EXPECT_EQ(texto->kind, stage::Placement::Kind::text);
  EXPECT_NEAR(texto->text.size, 34, 2);
  EXPECT_EQ(texto->text.color, 0x263238u);
  ASSERT_TRUE(mano);
  ASSERT_EQ(mano->kind, stage::Placement::Kind::symbol);
  auto hand = lib->symbol(mano->symbol);
  ASSERT_TRUE(hand);
  for (const char* g : {"tap", "drag", "swipe"}) {
    ASSERT_TRUE(hand->labels.count(g)) << g;
    int f = hand->labels.at(g);
    // A label alone isn't enough: its frame must be among the stops too, so that playback can rest
    // on the gesture.
    EXPECT_NE(std::find(hand->stops.begin(), hand->stops.end(), f), hand->stops.end()) << g;
    // Exactly one looping hand lives on each gesture's frame.
    int living = 0;
    // Both ends of a range count: a child from 2 to 3 lives on frames 2 and 3.
    for (const auto& c : hand->children)
      if (c.from <= f && f <= c.to) {
        ++living;
        ASSERT_EQ(c.kind, stage::Placement::Kind::symbol);
        auto loop = lib->symbol(c.symbol);
        ASSERT_TRUE(loop);
        EXPECT_GT(loop->frames, 10);
        EXPECT_TRUE(loop->stops.empty());
      }
    EXPECT_EQ(living, 1) << g;
  }

  auto frames = [&](const char* s) { return lib->symbol(s)->frames; };
  auto stops = [&](const char* s) { return lib->symbol(s)->stops; };
  EXPECT_EQ(frames("Lupa"), 2);
  EXPECT_EQ(stops("Lupa"), std::vector<int>{1});
  EXPECT_EQ(frames("Boton"), 2);
  EXPECT_EQ(stops("Boton"), std::vector<int>{1});
  EXPECT_EQ(frames("Btn_Nivel"), 2);
  EXPECT_EQ(stops("Btn_Nivel"), std::vector<int>{1});

  // Btn_Nivel: on both frames child 1 is a clip whose child 0 is the label.
  auto btn = lib->symbol("Btn_Nivel");
  for (int f : {1, 2}) {
    // Positions are counted among the children alive on frame f, not in btn->children. If children
    // 0 and 1 lived on frame 1 and children 2 and 3 on frame 2, live[1] would be child 1 and then
    // child 3.
    std::vector<const stage::Placement*> live;
    for (const auto& c : btn->children)
      if (c.from <= f && f <= c.to) live.push_back(&c);
    ASSERT_GE(live.size(), 2u);
    ASSERT_EQ(live[1]->kind, stage::Placement::Kind::symbol);
    auto label = lib->symbol(live[1]->symbol);
    ASSERT_TRUE(label);
    ASSERT_FALSE(label->children.empty());
    EXPECT_EQ(label->children[0].kind, stage::Placement::Kind::text);
  }
  auto pal = lib->symbol("Palette_mc");
  ASSERT_GE(pal->children.size(), 2u);
  // chip and marca are fixed by position as well as by name, so a new child can only go after
  // them.
  EXPECT_EQ(pal->children[0].name, "chip");
  EXPECT_EQ(pal->children[1].name, "marca");

  // Every art child points into the package.
  for (const auto& [name, sym] : lib->symbols())
    for (const auto& c : sym->children)
      if (c.kind == stage::Placement::Kind::art)
        EXPECT_TRUE(lib->asset(c.art.asset)) << name << " " << c.art.asset;
}

}  // namespace
