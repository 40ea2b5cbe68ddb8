/*
 * Tests the asset compiler from package text to finished output, plus the SVG scanner and
 * recolouring on their own. The ArtDir tests build a throwaway directory with two tiny icon sets,
 * write packages and drawings into it, compile them, and then look either at the joined error text
 * or at the resulting JSON. Some results are also read back through the runtime's package reader,
 * so compiler and runtime have to agree on the format. The Svg tests call the library directly and
 * touch no disk. Error tests search for substrings, so rewording a compiler message can break
 * them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "compiler.h"
#include "stage/library.h"
#include "svg.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The same green appears in upper case as an attribute and in lower case inside a style, so
// recolouring has to catch both forms. The dark third path must survive a recolour of the green,
// and it is the second entry in the expected list of fill colours.
const char* kFrogBody =
    R"(<path fill="#7CB342" d="M10 10h100v100H10z"/><path style="fill:#7cb342;stroke:#000" d="M0 0h5v5H0z"/>)"
    R"(<path fill="#2f2f2f" d="M40 40h10v10H40z"/>)";

// A scratch tree: one art dir per package, tiny icon sets.
class ArtDir : public ::testing::Test {
 protected:
  // Runs before each test, so no test sees files or changed options from another.
  void SetUp() override {
    // Process id plus test name keeps test processes running at the same time out of each other's
    // directories.
    root = fs::temp_directory_path() /
           ("artc_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run with the same process id and test name may have left behind;
    // stale packages could otherwise be picked up.
    fs::remove_all(root);
    fs::create_directories(root);
    // The set's 128 by 128 is the default size. The wide icon overrides only the width, so it
    // comes out as 256 by 128, and toad is an alias that has no body of its own.
    json noto = {{"prefix", "noto"},
                 {"width", 128},
                 {"height", 128},
                 {"icons",
                  {{"frog", {{"body", kFrogBody}}},
                   {"wide", {{"body", "<path d=\"M0 0h1v1z\"/>"}, {"width", 256}}}}},
                 {"aliases", {{"toad", {{"parent", "frog"}}}}}};
    // Packages refer to this set as flag:es, not by the prefix stored here.
    json flags = {
        {"prefix", "circle-flags"},
        {"width", 512},
        {"height", 512},
        {"icons",
         {{"es", {{"body", "<circle cx=\"256\" cy=\"256\" r=\"256\" fill=\"#ffce00\"/>"}}}}}};
    write("icons/noto.json", noto.dump());
    write("icons/flags.json", flags.dump());
    // Both icon set paths must be in place before compile runs; a test may point them elsewhere
    // after SetUp.
    opts.notoJson = (root / "icons/noto.json").string();
    opts.flagsJson = (root / "icons/flags.json").string();
    // The expected messages name packages relative to this directory, for example
    // room/rana.art.json.
    opts.root = root.string();
  }
  void TearDown() override { fs::remove_all(root); }

  // Creates missing parent directories and replaces an existing file. The stream is a temporary,
  // so it is flushed and closed at the end of the statement and the text is on disk before
  // anything compiles it.
  void write(const std::string& rel, const std::string& text) {
    fs::path p = root / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

  // Compiles the given packages ("dir/name.art.json" -> text).
  artc::Result compile(const std::map<std::string, std::string>& files) {
    // A set, so a directory holding several packages is passed on once, and in sorted order. Files
    // from an earlier call in the same test stay on disk unless they are overwritten or removed.
    std::set<std::string> dirs;
    for (const auto& [rel, text] : files) {
      write(rel, text);
      // The suffix is 9 characters long. Asking for more than 9 demands a non-empty name and also
      // keeps the subtraction from wrapping around on short paths. Other files, such as drawings,
      // are written but add no directory.
      if (rel.size() > 9 && rel.compare(rel.size() - 9, 9, ".art.json") == 0)
        dirs.insert((root / fs::path(rel).parent_path()).string());
    }
    // Reads opts at the time of the call, so changes a test made after SetUp take effect.
    return artc::compile(artc::findPackages({dirs.begin(), dirs.end()}), opts);
  }

  // One error per line, empty when there are none. Serves both as the text to search and as the
  // output shown when an expectation fails.
  static std::string joined(const artc::Result& r) {
    std::string s;
    for (const auto& e : r.errors) s += e + "\n";
    return s;
  }

  fs::path root;
  artc::Options opts;
};

// Pastes both arguments in as raw JSON without escaping, so a caller can pass broken content on
// purpose. With "{}" alone the result is a package with no assets and no symbols.
std::string pkg(const std::string& symbols, const std::string& assets = "{}") {
  return R"({"assets": )" + assets + R"(, "symbols": )" + symbols + "}";
}

// Each case breaks one thing in a package and expects the message to lead from the file through
// symbol and child down to the faulty part.
TEST_F(ArtDir, BrokenPackagesNameFileSymbolAndProblem) {
  // Has to be a valid drawing with an element called hill, so that asking for valle fails on the
  // id and not on the file.
  const std::string scene =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect id="hill" x="1" y="2" width="3" height="4"/></svg>)";
  struct Case {
    // Shown by SCOPED_TRACE to tell which case failed.
    const char* what;
    std::string source;
    std::string expected;  // after "room/rana.art.json: "
  };
  // Children and keys are counted from 0, frames from 1. With 10 frames a key on 11 is rejected,
  // and two keys both on frame 5 are too, since each key must come strictly after the one before.
  // A nested clip's frame values are checked against that clip: Ojo has 3 frames, so 4 fails.
  // Expected texts may stop short of the full message because they are only searched for. The last
  // two cases fail while the JSON is read, so they name no symbol.
  const Case cases[] = {
      {"unknown icon", pkg(R"({"Rana": {"children": [{"name": "cuerpo", "art": "noto:frogg"}]}})"),
       R"(symbol Rana: child 0 "cuerpo": unknown icon noto:frogg)"},
      {"unknown flag", pkg(R"({"Rana": {"children": [{"art": "flag:xx"}]}})"),
       "symbol Rana: child 0: unknown flag flag:xx"},
      {"missing file",
       pkg(R"({"Rana": {"children": [{"name": "c", "art": "colina"}]}})",
           R"({"colina": "nope.svg"})"),
       R"(symbol Rana: child 0 "c": asset colina: file nope.svg not found)"},
      {"missing element", pkg(R"({"Rana": {"children": [{"art": "scene.svg#valle"}]}})"),
       "symbol Rana: child 0: scene.svg#valle: no element with id \"valle\""},
      {"range past the last frame",
       pkg(R"({"Rana": {"frames": 30, "children": [{"name": "c", "art": "noto:frog", "from": 10, "to": 40}]}})"),
       R"(symbol Rana: child 0 "c": to 40 is past the last frame 30)"},
      {"range backwards",
       pkg(R"({"Rana": {"frames": 30, "children": [{"art": "noto:frog", "from": 12, "to": 10}]}})"),
       "symbol Rana: child 0: from 12 is after to 10"},
      {"unknown track property",
       pkg(R"({"Rana": {"frames": 10, "children": [{"art": "noto:frog", "tracks": {"z": [[1, 0]]}}]}})"),
       "symbol Rana: child 0: track z: unknown property"},
      {"key past the last frame",
       pkg(R"({"Rana": {"frames": 10, "children": [{"art": "noto:frog", "tracks": {"y": [[1, 0], [11, 5]]}}]}})"),
       "symbol Rana: child 0: track y: key 1: frame 11 is outside frames 1..10"},
      {"keys out of order",
       pkg(R"({"Rana": {"frames": 10, "children": [{"art": "noto:frog", "tracks": {"y": [[5, 0], [5, 5]]}}]}})"),
       "symbol Rana: child 0: track y: key 1: frame 5 does not come after"},
      {"unknown ease",
       pkg(R"({"Rana": {"frames": 10, "children": [{"art": "noto:frog", "tracks": {"y": [[1, 0, "bounce"]]}}]}})"),
       "symbol Rana: child 0: track y: key 0: ease must be none, in, out or inOut"},
      {"frame track on art",
       pkg(R"({"Rana": {"frames": 10, "children": [{"art": "noto:frog", "tracks": {"frame": [[1, 1]]}}]}})"),
       "symbol Rana: child 0: track frame: only a nested clip"},
      {"frame value past the nested clip",
       pkg(R"({"Ojo": {"frames": 3}, "Rana": {"frames": 10, "children": [{"symbol": "Ojo", "tracks": {"frame": [[1, 4]]}}]}})"),
       "symbol Rana: child 0: track frame: key 0: frame value 4 is outside the nested clip's "
       "frames 1..3"},
      {"stop past the last frame", pkg(R"({"Rana": {"frames": 3, "stops": [4]}})"),
       "symbol Rana: stop 4 is outside frames 1..3"},
      {"unknown nested symbol", pkg(R"({"Rana": {"children": [{"symbol": "Sapo"}]}})"),
       "symbol Rana: child 0: unknown symbol \"Sapo\" (not in this package nor in common)"},
      {"symbol inside itself",
       pkg(R"({"A": {"children": [{"symbol": "B"}]}, "B": {"children": [{"symbol": "A"}]}})"),
       "symbol A: contains itself (A -> B -> A)"},
      {"recolour matching nothing",
       pkg(R"({"Rana": {"children": [{"art": "noto:frog", "recolor": {"#123456": "#E53935"}}]}})"),
       "symbol Rana: child 0: recolor: #123456 does not occur in noto:frog (its fill colours: "
       "#7cb342, #2f2f2f)"},
      {"typo in a key",
       pkg(R"({"Rana": {"children": [{"shape": "rect", "box": [0, 0, 1, 1], "fil": "#FF0000"}]}})"),
       "symbol Rana: child 0: unknown key \"fil\""},
      {"two kinds",
       pkg(R"({"Rana": {"children": [{"shape": "rect", "text": "x", "box": [0, 0, 1, 1]}]}})"),
       "symbol Rana: child 0: has both shape and text"},
      {"shape without box", pkg(R"({"Rana": {"children": [{"shape": "ellipse"}]}})"),
       "symbol Rana: child 0: a ellipse needs a box"},
      {"bad colour",
       pkg(R"({"Rana": {"children": [{"shape": "rect", "box": [0, 0, 1, 1], "fill": "red"}]}})"),
       "symbol Rana: child 0: fill \"red\" is not a colour"},
      {"alpha above 1",
       pkg(R"({"Rana": {"children": [{"shape": "rect", "box": [0, 0, 1, 1], "fillAlpha": 2}]}})"),
       "symbol Rana: child 0: fillAlpha 2 is outside 0..1"},
      {"file outside the art dir", pkg(R"({"Rana": {"children": [{"art": "../x.svg"}]}})"),
       "symbol Rana: child 0: art \"../x.svg\" may not leave the art directory"},
      {"duplicate symbol", R"({"symbols": {"Rana": {}, "Rana": {"frames": 2}}})",
       "duplicate key \"Rana\""},
      {"malformed JSON", "{\"symbols\": {\"Rana\": {\"frames\": 3,}}}", "malformed JSON at line 1"},
  };
  // Each round overwrites the same two files, so nothing carries over from the previous case. The
  // drawing is written even for cases that don't use it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = compile({{"room/rana.art.json", c.source}, {"room/scene.svg", scene}});
    // Ends the whole test, not just this round, if a broken package compiles.
    ASSERT_FALSE(r.ok());
    // A failed package must not leave partial output behind.
    EXPECT_TRUE(r.packages.empty());
    EXPECT_NE(joined(r).find("room/rana.art.json: " + c.expected), std::string::npos) << joined(r);
  }
}

// Problems inside a drawing are reported through the asset that names it, so the message runs
// package, symbol, child, asset, file, reason.
TEST_F(ArtDir, OwnSvgProblemsAreReported) {
  struct Case {
    const char* what;
    std::string svg;
    std::string expected;
  };
  // The first drawing closes svg while g is still open. The second has neither a viewBox nor a
  // width and height on the root; the size on its rect does not count.
  const Case cases[] = {
      {"broken markup", "<svg viewBox=\"0 0 1 1\"><g></svg>", "unexpected </svg>"},
      {"no size",
       "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\"/></svg>",
       "no size"},
      {"links out",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"><image href=\"cat.png\" "
       "width=\"1\" "
       "height=\"1\"/></svg>",
       "links to another file (cat.png)"},
      {"not svg", "<html></html>", "the root element is <html>, not <svg>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = compile(
        {{"room/p.art.json", pkg(R"({"S": {"children": [{"art": "a"}]}})", R"({"a": "a.svg"})")},
         {"room/a.svg", c.svg}});
    ASSERT_FALSE(r.ok());
    EXPECT_NE(joined(r).find("room/p.art.json: symbol S: child 0: asset a: a.svg: " + c.expected),
              std::string::npos)
        << joined(r);
  }
}

// No symbol uses the asset, so the message goes straight from the package to the asset with no
// symbol or child part.
TEST_F(ArtDir, UnusedBrokenAssetIsStillReported) {
  auto r = compile({{"room/p.art.json", pkg("{}", R"({"colina": "gone.svg"})")}});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(joined(r).find("room/p.art.json: asset colina: file gone.svg not found"),
            std::string::npos)
      << joined(r);
}

// Volver comes from common and Pez from the room's own package. Once common is gone, only the
// lookup of Volver can fail.
TEST_F(ArtDir, SymbolsResolveInOwnPackageThenCommon) {
  auto room =
      pkg(R"({"Escena": {"children": [{"name": "volver", "symbol": "Volver"}, {"symbol": "Pez"}]},
                      "Pez": {"children": [{"art": "noto:frog"}]}})");
  auto common = pkg(R"({"Volver": {"children": [{"shape": "rect", "box": [0, 0, 80, 80]}]}})");
  auto ok = compile({{"room/mar.art.json", room}, {"common/common.art.json", common}});
  EXPECT_TRUE(ok.ok()) << joined(ok);
  // The common package is compiled to an output of its own, next to the room's.
  EXPECT_EQ(ok.packages.size(), 2u);

  // The scratch tree keeps files between compile calls, so leaving common out of the next call
  // would not delete it.
  fs::remove(root / "common/common.art.json");
  auto missing = compile({{"room/mar.art.json", room}});
  EXPECT_NE(joined(missing).find("symbol Escena: child 0 \"volver\": unknown symbol \"Volver\""),
            std::string::npos)
      << joined(missing);
}

// The cycle exists only when the two packages are seen together: room's Boton holds common's
// Volver, whose Boton is looked up from the room and leads back to the start.
TEST_F(ArtDir, CycleThroughCommonIsFound) {
  // The room's own Boton shadows common's inside common's Volver.
  auto room = pkg(R"({"Boton": {"children": [{"symbol": "Volver"}]}})");
  // Taken alone this package has no cycle, because its own Boton is empty.
  auto common = pkg(R"({"Volver": {"children": [{"symbol": "Boton"}]}, "Boton": {}})");
  auto r = compile({{"room/mar.art.json", room}, {"common/common.art.json", common}});
  EXPECT_NE(
      joined(r).find("room/mar.art.json: symbol Boton: contains itself (Boton -> Volver -> Boton)"),
      std::string::npos)
      << joined(r);
}

// A package is named after its file without the directory, so a/x and b/x collide. The error is
// filed under b/x and points to a/x as the first definition.
TEST_F(ArtDir, SamePackageNameTwiceFails) {
  auto r = compile({{"a/x.art.json", pkg("{}")}, {"b/x.art.json", pkg("{}")}});
  EXPECT_NE(joined(r).find("b/x.art.json: package \"x\" is also defined in a/x.art.json"),
            std::string::npos)
      << joined(r);
}

// The message has to tell the user how to get the icon sets, not merely that a file is absent.
TEST_F(ArtDir, MissingIconSetNamesSetup) {
  // Replaces the path set up by the fixture; the nowhere directory is never created.
  opts.notoJson = (root / "nowhere/icons.json").string();
  auto r = compile({{"room/p.art.json", pkg(R"({"S": {"children": [{"art": "noto:frog"}]}})")}});
  EXPECT_NE(joined(r).find("run tools/setup"), std::string::npos) << joined(r);
}

TEST_F(ArtDir, AssetsAreEmbeddedOncePerUseAndRecolouredApart) {
  // The custom raw string delimiter is needed because the drawing itself contains a closing
  // parenthesis followed by a quote, as in the translate and url values, which would end a plain
  // raw string early.
  const std::string scene = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540">
    <defs><linearGradient id="g"><stop offset="0" stop-color="#7BC96F"/></linearGradient></defs>
    <g transform="translate(100 0)"><rect id="hill" x="10" y="20" width="30" height="40" fill="url(#g)"/></g>
    <rect id="sun" x="500" y="5" width="10" height="10" fill="#FDD835"/></svg>)svg";
  // The six children cover an alias, a recoloured icon, one element by asset name, a whole file by
  // path, a flag with its own box, and an icon with its own width.
  auto r =
      compile({{"room/p.art.json", pkg(R"({"S": {"children": [
                          {"art": "noto:toad"},
                          {"art": "noto:frog", "recolor": {"#7cb342": "#E53935"}},
                          {"art": "hill"},
                          {"art": "scene.svg", "box": [0, 0, 96, 54]},
                          {"art": "flag:es", "box": [-30, -30, 60, 60]},
                          {"art": "noto:wide"}]}})",
                                       R"({"hill": "scene.svg#hill", "unused": "scene.svg#sun"})")},
               {"room/scene.svg", scene}});
  // Must come before the lookup below, which throws if the package was not produced.
  ASSERT_TRUE(r.ok()) << joined(r);
  json p = json::parse(r.packages.at("p"));
  const json& assets = p["assets"];
  const json& ch = p["symbols"]["S"]["children"];

  // An alias resolves to its parent's picture under its own name.
  EXPECT_EQ(ch[0]["asset"], "noto:toad");
  // No box was given, so the picture's own size is used at the origin.
  EXPECT_EQ(ch[0]["box"], json({0, 0, 128, 128}));
  EXPECT_NE(assets["noto:toad"]["svg"].get<std::string>().find("#7CB342"), std::string::npos);

  // Recolouring changes attributes and style, leaves other colours, and is its own asset.
  EXPECT_EQ(ch[1]["asset"], "noto:frog~7cb342-e53935");
  // The key carries the colour swap in lower case, from and to, so different swaps of one icon
  // can't share an entry.
  std::string red = assets["noto:frog~7cb342-e53935"]["svg"];
  // The search is case sensitive, so the attribute's and the style's spelling are checked
  // separately.
  EXPECT_EQ(red.find("7CB342"), std::string::npos);
  EXPECT_EQ(red.find("7cb342"), std::string::npos);
  EXPECT_NE(red.find("fill=\"#e53935\""), std::string::npos);
  EXPECT_NE(red.find("fill:#e53935"), std::string::npos);
  EXPECT_NE(red.find("#2f2f2f"), std::string::npos);
  // The plain frog is used only through its alias and its recoloured copy, so no entry under its
  // bare name is shipped.
  EXPECT_FALSE(assets.contains("noto:frog"));

  // An element keeps its place in the file (group transform included) and its gradient.
  EXPECT_EQ(ch[2]["asset"], "p/scene.svg#hill");
  ASSERT_EQ(ch[2]["box"].size(), 4u);
  // The group moves the rect by 100 and its own x adds 10, giving 110; y stays 20 because the
  // group shifts only sideways.
  EXPECT_NEAR(ch[2]["box"][0].get<double>(), 110, 0.01);
  EXPECT_NEAR(ch[2]["box"][1].get<double>(), 20, 0.01);
  EXPECT_NEAR(ch[2]["box"][2].get<double>(), 30, 0.01);
  EXPECT_NEAR(ch[2]["box"][3].get<double>(), 40, 0.01);
  std::string hill = assets["p/scene.svg#hill"]["svg"];
  // The gradient sits outside the rect, in defs, and must come along because the rect's fill
  // refers to it. The unrelated sun must not.
  EXPECT_NE(hill.find("linearGradient"), std::string::npos);
  EXPECT_EQ(hill.find("sun"), std::string::npos);
  EXPECT_NEAR(assets["p/scene.svg#hill"]["width"].get<double>(), 30, 0.01);

  // A whole file gets a viewBox from its width/height; an explicit box wins.
  EXPECT_EQ(ch[3]["box"], json({0, 0, 96, 54}));
  // The asset keeps the drawing's 960 although the child places it in a box 96 wide; scaling
  // belongs to the placement.
  EXPECT_EQ(assets["p/scene.svg"]["width"], 960);
  EXPECT_NE(assets["p/scene.svg"]["svg"].get<std::string>().find("viewBox=\"0 0 960 540\""),
            std::string::npos);
  EXPECT_EQ(assets["flag:es"]["width"], 512);
  EXPECT_EQ(ch[5]["box"], json({0, 0, 256, 128}));

  // Declared but unused pictures are checked, not shipped.
  EXPECT_FALSE(assets.contains("p/scene.svg#sun"));
  // One entry each for toad, the red frog, hill, the whole scene, the flag and the wide icon.
  EXPECT_EQ(assets.size(), 6u);
}

// Compiles one package that uses each kind of child, then reads it with the runtime's own reader.
// Values left out of the source show which defaults arrive at the far end.
TEST_F(ArtDir, RoundTripGivesTheSymbolsTheRuntimeExpects) {
  auto r = compile({{"room/charca.art.json", R"({
    "symbols": {
      "Rana": {
        "frames": 30, "stops": [20, 1, 10], "labels": {"salto": 2}, "mouseChildren": false,
        "_note": "ignored",
        "children": [
          {"name": "sombra", "shape": "ellipse", "box": [-40, 30, 80, 16], "fill": "#000000", "fillAlpha": 0.2},
          {"name": "cuerpo", "art": "noto:frog", "box": [-50, -50, 100, 100], "x": 3, "y": 4,
           "from": 2, "to": 29, "tracks": {"y": [[2, 0], [5, -80, "out"], [10, 0, "in"]],
                                           "rotation": [[2, 0], [10, 360, "inOut"]]}},
          {"name": "texto", "text": "HOLA\nRANA", "box": [-100, 60, 200, 40], "size": 22, "align": "left",
           "bold": true, "outline": "#263238"},
          {"name": "boton", "shape": "rect", "box": [0, 0, 960, 540], "fill": "#8ED1FC", "fill2": "#E3F6FF",
           "radius": 18, "stroke": "#FFFFFF", "strokeWidth": 3},
          {"shape": "polygon", "points": [[0, 0], [10, 0], [5, 8]], "fill": "#FF9800", "visible": false},
          {"name": "ojo", "symbol": "Ojo", "scaleX": -1, "alpha": 0.5, "mouse": false, "tint": "#FF0000",
           "tracks": {"frame": [[1, 1], [30, 3]]}}
        ]
      },
      "Ojo": {"frames": 3}
    }})"}});
  ASSERT_TRUE(r.ok()) << joined(r);
  auto lib = stage::readPackage("charca", r.packages.at("charca"));
  ASSERT_TRUE(lib);
  auto rana = lib->symbol("Rana");
  ASSERT_TRUE(rana);
  EXPECT_EQ(rana->frames, 30);
  // Written as 20, 1, 10 in the package; they arrive in ascending order.
  EXPECT_EQ(rana->stops, (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(rana->labels.at("salto"), 2);
  EXPECT_FALSE(rana->mouseChildren);
  // An assertion, since the checks below index the children up to 5.
  ASSERT_EQ(rana->children.size(), 6u);
  using K = stage::Placement::Kind;

  const auto& sombra = rana->children[0];
  EXPECT_EQ(sombra.kind, K::shape);
  EXPECT_EQ(sombra.shape.kind, stage::ShapeKind::ellipse);
  EXPECT_DOUBLE_EQ(sombra.shape.box.x0, -40);
  // The source gives x, y, width and height, while the runtime box holds two corners, so the lower
  // edge is 30 + 16 = 46.
  EXPECT_DOUBLE_EQ(sombra.shape.box.y1, 46);
  EXPECT_EQ(sombra.shape.fill.color, 0x000000u);
  EXPECT_DOUBLE_EQ(sombra.shape.fill.alpha, 0.2);
  // With no range given a child lasts for the whole symbol, here frames 1 to 30.
  EXPECT_EQ(sombra.from, 1);
  EXPECT_EQ(sombra.to, 30);

  const auto& cuerpo = rana->children[1];
  EXPECT_EQ(cuerpo.kind, K::art);
  EXPECT_EQ(cuerpo.art.asset, "noto:frog");
  // Left edge -50 plus width 100.
  EXPECT_DOUBLE_EQ(cuerpo.art.box.x1, 50);
  EXPECT_EQ(cuerpo.from, 2);
  EXPECT_EQ(cuerpo.to, 29);
  EXPECT_DOUBLE_EQ(cuerpo.x, 3);
  EXPECT_DOUBLE_EQ(cuerpo.y, 4);
  ASSERT_EQ(cuerpo.tracks.size(), 2u);
  // Looks tracks up by property, so the test does not depend on the order in which they are
  // stored.
  for (const auto& t : cuerpo.tracks) {
    if (t.prop == stage::Prop::y) {
      ASSERT_EQ(t.keys.size(), 3u);
      EXPECT_EQ(t.keys[1].frame, 5);
      EXPECT_DOUBLE_EQ(t.keys[1].value, -80);
      // A key without an ease gets none.
      EXPECT_EQ(t.keys[0].ease, stage::Ease::none);
      EXPECT_EQ(t.keys[1].ease, stage::Ease::out);
      EXPECT_EQ(t.keys[2].ease, stage::Ease::in);
    } else {
      EXPECT_EQ(t.prop, stage::Prop::rotation);
      EXPECT_EQ(t.keys[1].ease, stage::Ease::inOut);
    }
  }
  auto frog = lib->asset("noto:frog");
  ASSERT_TRUE(frog);
  EXPECT_DOUBLE_EQ(frog->width, 128);
  // rfind with position 0 only matches at the very start, so this checks that the icon body was
  // wrapped into a whole document.
  EXPECT_EQ(frog->svg.rfind("<svg", 0), 0u);

  const auto& texto = rana->children[2];
  EXPECT_EQ(texto.kind, K::text);
  EXPECT_EQ(texto.text.text, "HOLA\nRANA");
  EXPECT_DOUBLE_EQ(texto.text.size, 22);
  EXPECT_EQ(texto.text.align, stage::Align::left);
  EXPECT_TRUE(texto.text.bold);
  EXPECT_EQ(texto.text.outline, 0x263238u);
  // The package sets only the outline; the text colour is a default that has the same value.
  EXPECT_EQ(texto.text.color, 0x263238u);

  const auto& boton = rana->children[3];
  // Declared as rect; the radius turns it into a rounded one.
  EXPECT_EQ(boton.shape.kind, stage::ShapeKind::roundRect);
  EXPECT_DOUBLE_EQ(boton.shape.radius, 18);
  EXPECT_EQ(boton.shape.fill.color2, 0xE3F6FFu);
  // No angle is given, so a fill with a second colour gets 90.
  EXPECT_DOUBLE_EQ(boton.shape.fill.angle, 90);
  EXPECT_EQ(boton.shape.stroke.color, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(boton.shape.stroke.width, 3);

  const auto& poly = rana->children[4];
  EXPECT_EQ(poly.shape.kind, stage::ShapeKind::polygon);
  ASSERT_EQ(poly.shape.points.size(), 3u);
  EXPECT_DOUBLE_EQ(poly.shape.points[2].y, 8);
  EXPECT_FALSE(poly.visible);
  // A child without a name arrives with an empty one.
  EXPECT_TRUE(poly.name.empty());

  const auto& ojo = rana->children[5];
  EXPECT_EQ(ojo.kind, K::symbol);
  EXPECT_EQ(ojo.symbol, "Ojo");
  EXPECT_DOUBLE_EQ(ojo.scaleX, -1);
  EXPECT_DOUBLE_EQ(ojo.alpha, 0.5);
  EXPECT_FALSE(ojo.mouseEnabled);
  EXPECT_EQ(ojo.tint, 0xFF0000u);
  ASSERT_EQ(ojo.tracks.size(), 1u);
  // A frame track is allowed here because the child is a nested symbol, and its values 1 and 3 lie
  // within Ojo's 3 frames.
  EXPECT_EQ(ojo.tracks[0].prop, stage::Prop::frame);

  ASSERT_TRUE(lib->symbol("Ojo"));
  EXPECT_EQ(lib->symbol("Ojo")->frames, 3);
  EXPECT_TRUE(lib->symbol("Ojo")->children.empty());
}

// The worked example of the format document compiles as written.
TEST_F(ArtDir, DocumentedExampleCompiles) {
  // The source directory is a macro the build has to define; the document is read from there, so
  // editing the example changes what this test compiles.
  std::ifstream in(std::string(MENAGERIE_SOURCE_DIR) + "/docs/art-format.md");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string doc = ss.str();
  // Finds the text that introduces the example, then takes the first JSON block after it. That
  // phrase must stay in the document.
  auto at = doc.find("charca.art.json`:");
  ASSERT_NE(at, std::string::npos);
  auto b = doc.find("```json\n", at);
  // The opening fence with its line break is 8 characters, so the search for the closing fence
  // starts just behind it and the same 8 are left out of the extracted text.
  auto e = doc.find("```\n", b + 8);
  ASSERT_NE(e, std::string::npos);
  std::string example = doc.substr(b + 8, e - b - 8);
  auto r = compile(
      {{"room/charca.art.json", example},
       {"room/charca.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 60"><ellipse id="hoja" cx="100" )"
        R"(cy="30" rx="70" ry="20" fill="#43A047"/></svg>)"},
       {"common/common.art.json", pkg(R"({"Volver": {}, "Instrucciones": {}})")}});
  ASSERT_TRUE(r.ok()) << joined(r);
  auto lib = stage::readPackage("charca", r.packages.at("charca"));
  EXPECT_EQ(lib->symbol("Rana")->stops, (std::vector<int>{1, 10, 20}));
}

// Covers a fill in style text, a gradient stop, an attribute and an inline style, with mixed case
// and the three-digit form.
TEST(Svg, RecolourFindsFillsInEveryForm) {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
      R"(<style>.a{fill: #ABCDEF} .b{stroke:#abcdef}</style>)"
      R"(<linearGradient id="g"><stop stop-color="#ABCDEF"/></linearGradient>)"
      R"(<path fill="#abcdef" stroke="#abcdef" style="fill-opacity:1;fill:#ABCDEF"/>)"
      R"(<path fill="#fff"/></svg>)";
  std::vector<bool> found;
  auto out =
      artc::recolor(svg, {{0xABCDEF, 0x112233}, {0xFFFFFF, 0x000000}, {0x999999, 0x000000}}, found);
  // One flag per map entry in map order; the third is false because 999999 does not occur in the
  // drawing.
  EXPECT_EQ(found, (std::vector<bool>{true, true, false}));
  EXPECT_NE(out.find(".a{fill: #112233}"), std::string::npos);
  EXPECT_NE(out.find(".b{stroke:#abcdef}"), std::string::npos);  // strokes stay
  EXPECT_NE(out.find("stop-color=\"#112233\""), std::string::npos);
  // The stroke on the same element has the same colour and must stay.
  EXPECT_NE(out.find("fill=\"#112233\" stroke=\"#abcdef\""), std::string::npos);
  // fill-opacity begins with the word fill but must not be taken for it.
  EXPECT_NE(out.find("fill-opacity:1;fill:#112233"), std::string::npos);
  // The short #fff is read as FFFFFF, so the second entry matches it, and the result is written
  // with six digits.
  EXPECT_NE(out.find("fill=\"#000000\""), std::string::npos);
}

TEST(Svg, ScannerRejectsBrokenMarkup) {
  // In order: unclosed root, wrong end tag, unquoted value, unterminated quote, second root, empty
  // text, and an attribute without a value.
  for (const char* bad : {"<svg>", "<svg><g></svg>", "<svg a=b/>", "<svg a=\"1/>",
                          "<svg></svg><svg/>", "", "<svg a/>"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(artc::scanXml(bad), std::runtime_error);
  }
  auto els =
      artc::scanXml("<?xml version=\"1.0\"?><!-- c --><svg a='1'><g><![CDATA[<x>]]></g><p/></svg>");
  // Only svg, g and p count. The declaration and the comment are skipped, and the x inside CDATA
  // is text, not a tag.
  ASSERT_EQ(els.size(), 3u);
  EXPECT_EQ(els[1].parent, 0);
  EXPECT_EQ(els[2].name, "p");
  // g is already closed when p starts, so p hangs off the root at index 0.
  EXPECT_EQ(els[2].parent, 0);
}

}  // namespace
