// Drawing speed: one Noto icon rasterised at 256 px, and a busy frame at
// 1920x1080 through the window's GL path. Run the frame under Xvfb with two
// cores, as the targets are set:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1920x1080x24"
//   build/<dir>/bench/render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "frame_bench.h"
#include "media/raster.h"
#include "media/renderer.h"
#include "stage/display.h"

namespace {

// A few Noto icons as plain SVG documents, read once from the icon set.
const std::vector<std::shared_ptr<stage::ArtAsset>>& icons() {
  // Built once, on first use. A missing or unparsable icon file leaves the list empty, so the
  // benchmarks check for that before they index it.
  static std::vector<std::shared_ptr<stage::ArtAsset>> all = [] {
    std::vector<std::shared_ptr<stage::ArtAsset>> out;
    auto path = std::filesystem::path(__FILE__).parent_path().parent_path() /
                "node_modules/@iconify-json/noto/icons.json";
    std::ifstream f(path);
    if (!f) return out;
    // With exceptions off, a parse error comes back as a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
    if (j.is_discarded()) return out;
    // The set's own size, or 128 without one, serves icons that carry no width or height.
    int w = j.value("width", 128), h = j.value("height", 128);
    for (const char* name : {"dog", "frog", "tropical-fish", "butterfly", "monkey", "owl", "cat",
                             "elephant", "lion", "rabbit-face", "turtle", "dolphin"}) {
      // An absent name is skipped, so the list can be shorter than the list of names.
      if (!j["icons"].contains(name)) continue;
      auto& ic = j["icons"][name];
      auto a = std::make_shared<stage::ArtAsset>();
      a->id = std::string("noto:") + name;
      a->width = ic.value("width", w);
      a->height = ic.value("height", h);
      // The set stores just the inner markup of an icon, so it needs a root element whose viewBox
      // matches the icon's size.
      a->svg =
          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
          "viewBox=\"0 0 " +
          std::to_string(int(a->width)) + " " + std::to_string(int(a->height)) + "\">" +
          ic["body"].get<std::string>() + "</svg>";
      out.push_back(a);
    }
    return out;
  }();
  return all;
}

void RasteriseNotoIcon256(benchmark::State& state) {
  if (icons().empty()) {
    state.SkipWithError("icon set missing: run tools/setup");
    return;
  }
  const auto& dog = *icons()[0];
  for (auto _ : state) {
    media::Raster r = media::rasteriseSvg(dog, stage::Rect{0, 0, 1, 1}, 256, 256);
    benchmark::DoNotOptimize(r.px.data());
  }
}
BENCHMARK(RasteriseNotoIcon256)->Unit(benchmark::kMillisecond);

// The straight-alpha conversion and edge spreading alone, on the same icon.
void StraightAlphaAndEdges256(benchmark::State& state) {
  if (icons().empty()) {
    state.SkipWithError("icon set missing: run tools/setup");
    return;
  }
  media::Raster r = media::rasteriseSvg(*icons()[0], stage::Rect{0, 0, 1, 1}, 256, 256);
  std::vector<uint32_t> px;
  for (auto _ : state) {
    // bleedEdges works in place, so each pass starts from a new copy of the raster, and that copy
    // is part of the measured time.
    px = r.px;
    media::bleedEdges(px.data(), r.w, r.h);
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(StraightAlphaAndEdges256)->Unit(benchmark::kMillisecond);

// User plus system time of the whole process in milliseconds: 1 s and 250000 us give 1000 + 250 =
// 1250.
double processCpuMs() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
         (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

// The stage plus direct handles to its sprites. The frame loop turns the sprites through these
// handles, which also keep them alive in a variant that has taken them off the stage.
struct Scene {
  std::shared_ptr<stage::Stage> stage = std::make_shared<stage::Stage>();
  std::vector<std::shared_ptr<stage::Art>> sprites;
};

// Child order matters here: sky at 0, hill at 1, the 60 sprites at 2 to 61 and the three texts at
// 62 to 64. BusyFrame1080p cuts the scene down by these indices. The icon list must not be empty,
// as the sprites index it modulo its size.
Scene busyScene() {
  Scene s;
  stage::ShapeDef sky;
  sky.box = stage::Rect::xywh(0, 0, 960, 540);
  sky.fill.color = 0x8ED1FC;
  sky.fill.color2 = 0xE3F6FF;
  s.stage->addChild(std::make_shared<stage::Shape>(sky));
  stage::ShapeDef hill;
  hill.kind = stage::ShapeKind::ellipse;
  hill.box = stage::Rect::xywh(-200, 360, 1360, 420);
  hill.fill.color = 0x7BC96F;
  s.stage->addChild(std::make_shared<stage::Shape>(hill));
  const auto& ic = icons();
  for (int i = 0; i < 60; ++i) {
    auto a = std::make_shared<stage::Art>(ic[i % ic.size()], stage::Rect::xywh(-40, -40, 80, 80));
    // Twelve columns by five rows: i = 59 lands at x = 60 + 11 * 78 = 918 and y = 60 + 4 * 95 =
    // 440.
    a->setPosition(60 + (i % 12) * 78, 60 + (i / 12) * 95);
    a->setRotation(i * 13);
    a->setScale(0.8 + (i % 5) * 0.15);
    stage::ColorTransform ct;
    // Three colour treatments in turn, 20 sprites each. The alpha below goes by fours instead, so
    // every treatment is drawn both opaque and translucent.
    if (i % 3 == 1) {
      ct.rm = 0.6;
      ct.bm = 0.8;
    } else if (i % 3 == 2) {
      ct = stage::ColorTransform::flat(0xFF9800);
    }
    a->setColorTransform(ct);
    a->setAlpha(i % 4 == 0 ? 0.7 : 1);
    s.stage->addChild(a);
    s.sprites.push_back(a);
  }
  for (int i = 0; i < 3; ++i) {
    stage::TextDef t;
    // The strings take in a line break, accented capitals, a capital sharp s and a curly
    // apostrophe, so text beyond ASCII is drawn too.
    t.text = i == 0 ? "¿CUÁNTOS ANIMALES\nVES? " : i == 1 ? "GROẞE TIERE’S" : "NIVEL 1";
    t.box = stage::Rect::xywh(200, 380 + i * 50, 560, 50);
    t.size = i == 0 ? 34 : 22;
    t.color = 0xFFFFFF;
    t.outline = 0x263238;
    s.stage->addChild(std::make_shared<stage::TextField>(t));
  }
  return s;
}

// What lies under an open activity: the hub's own background, 36 picture
// cards with labels and a logo, all hidden by the activity's background.
std::shared_ptr<stage::Container> hubUnder() {
  auto hub = std::make_shared<stage::Container>();
  stage::ShapeDef bg;
  bg.box = stage::Rect::xywh(0, 0, 960, 540);
  bg.fill.color = 0xFFE0B2;
  hub->addChild(std::make_shared<stage::Shape>(bg));
  const auto& ic = icons();
  for (int i = 0; i < 36; ++i) {
    auto card = std::make_shared<stage::Container>();
    // Nine columns by four rows: i = 35 gives x = 70 + 8 * 102 = 886 and y = 90 + 3 * 115 = 435.
    // The card's parts are placed around its own origin, so this one call moves them together.
    card->setPosition(70 + (i % 9) * 102, 90 + (i / 9) * 115);
    stage::ShapeDef frame;
    frame.kind = stage::ShapeKind::roundRect;
    frame.radius = 18;
    frame.box = stage::Rect::xywh(-46, -50, 92, 100);
    frame.stroke.color = 0xFFFFFF;
    frame.stroke.width = 3;
    card->addChild(std::make_shared<stage::Shape>(frame));
    card->addChild(
        std::make_shared<stage::Art>(ic[(i + 5) % ic.size()], stage::Rect::xywh(-36, -44, 72, 72)));
    stage::TextDef t;
    t.text = "CARD " + std::to_string(i + 1);
    t.box = stage::Rect::xywh(-46, 28, 92, 22);
    t.size = 16;
    card->addChild(std::make_shared<stage::TextField>(t));
    hub->addChild(card);
  }
  return hub;
}

// An activity's background drawn as one opaque picture of the whole stage.
std::shared_ptr<stage::ArtAsset> sceneryAsset() {
  // Uses the same three colours as the sky and hill of busyScene, so variant 6 looks much like
  // variant 5.
  auto a = std::make_shared<stage::ArtAsset>();
  a->id = "scenery";
  a->width = 960;
  a->height = 540;
  a->svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 960 540\">"
      "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#8ED1FC\"/><stop offset=\"1\" stop-color=\"#E3F6FF\"/>"
      "</linearGradient></defs><rect width=\"960\" height=\"540\" fill=\"url(#g)\"/>"
      "<ellipse cx=\"480\" cy=\"560\" rx=\"700\" ry=\"200\" fill=\"#7BC96F\"/></svg>";
  return a;
}

// The argument picks the variant: 0 the full scene, 1 nothing, 2 no sky, 3 sky and hill alone, 4
// the sprites alone, 5 the scene over the hub, 6 the same with a picture for its sky. Variants 1
// and 2 are not among the registered arguments.
void BusyFrame1080p(benchmark::State& state) {
  if (icons().empty()) {
    state.SkipWithError("icon set missing: run tools/setup");
    return;
  }
  BenchWindow window(state);
  SDL_Renderer* r = window.renderer();
  if (!r) return;
  {
    // Declared after window, so it is destroyed first, while the SDL renderer it was given still
    // exists.
    media::Renderer renderer(r);
    Scene scene = busyScene();
    if (state.range(0) == 1) scene.stage->removeChildren();  // the cost of an empty frame
    if (state.range(0) == 2) scene.stage->removeChildAt(0);  // no background
    if (state.range(0) == 3)
      while (scene.stage->numChildren() > 2) scene.stage->removeChildAt(2);
    if (state.range(0) == 4) {
      // The second removal takes the hill, which has slid down to index 0. The sprites are then 0
      // to 59, and what remains from 60 on is text.
      scene.stage->removeChildAt(0);
      scene.stage->removeChildAt(0);
      while (scene.stage->numChildren() > 60) scene.stage->removeChildAt(60);
    }
    // The busy scene opened over the hub; 6: its background is a picture.
    if (state.range(0) == 5 || state.range(0) == 6) scene.stage->addChildAt(hubUnder(), 0);
    if (state.range(0) == 6) {
      // With the hub at 0 the sky is child 1. The picture takes that slot, which keeps it above
      // the hub and below the hill.
      scene.stage->removeChildAt(1);
      scene.stage->addChildAt(
          std::make_shared<stage::Art>(sceneryAsset(), stage::Rect::xywh(0, 0, 960, 540)), 1);
    }
    auto frame = [&](int n) {
      for (size_t i = 0; i < scene.sprites.size(); ++i)
        scene.sprites[i]->setRotation(double(i) * 13 + n * 3);
      renderer.draw(*scene.stage, 1920, 1080, true);
      presentAndWait(r);
    };
    frame(0);  // rasters are made once; the frames after are the steady state
    int n = 1;
    // Read after the warm-up frame, so the first rasterising is not charged to the timed frames.
    double cpu0 = processCpuMs();
    size_t frames = timeFrames(state, [&] { frame(n++); });
    // Processor time of all threads (the software GL's too): the work a
    // frame takes whatever else the machine is doing.
    double cpuPerFrame = frames == 0 ? 0 : (processCpuMs() - cpu0) / frames;
    if (frames > 0) {
      state.counters["draw_calls"] = renderer.stats().drawCalls;
      state.counters["sprites"] = renderer.stats().sprites;
      state.counters["cpu_ms"] = cpuPerFrame;
    }
  }
}
// Manual time makes the library use what timeFrames passes to SetIterationTime. With 200
// iterations, p99_ms is sorted entry 198 of 0 to 199, the second slowest frame.
BENCHMARK(BusyFrame1080p)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Arg(0)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6);

}  // namespace

BENCHMARK_MAIN();
