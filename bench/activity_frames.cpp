// Frame times of every activity, at 1920x1080 through the window's GL path,
// beside this machine's floor (one full-screen opaque picture drawn and
// presented). Each activity is opened, its overlay dismissed, then driven for
// a few seconds by a generic child: taps over the stage, a finger dragging,
// a finger hovering, swipes. Also: a tap on a menu button to the activity's
// first frame, and resident memory at the menu and after open/close cycles.
//
// On the reference machine (two cores, software GL):
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a -s "-screen 0 1920x1080x24" \
//     build/default/bench/activity_frames [--seconds S] [--cycles N] [--only ID]
// With --memory ROUNDS it times nothing: it walks every activity ROUNDS
// times with one renderer and prints the memory after each visit.
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "media/gl_setup.h"
#include "media/renderer.h"
#include "shell/hub.h"
#include "shell/texts.h"
#include "stage/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1920, kH = 1080;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Resident set size of this process, in MB.
double rssMb() {
  std::ifstream f("/proc/self/status");
  std::string key;
  while (f >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      f >> kb;
      return kb / 1024;
    }
    std::getline(f, key);
  }
  return 0;
}

void presentAndWait(SDL_Renderer* r) {
  uint32_t px;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  SDL_RenderPresent(r);
}

struct Figures {
  double median = 0, p99 = 0;
};
Figures figures(std::vector<double> ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(ms.size() * 0.99))]};
}

// The generic child: one gesture a second, in turn, away from the back control.
class Child {
 public:
  explicit Child(headless::TestApp& app) : app_(app) {}
  void step(int frame) {
    int phase = (frame / 30) % 4, t = frame % 30;
    double cx = 200 + std::fmod(frame * 37.0, 600), cy = 150 + std::fmod(frame * 23.0, 330);
    switch (phase) {
      case 0:  // taps, three a second
        if (t % 10 == 0) app_.tap(cx, cy);
        break;
      case 1:  // a finger dragging from one place to another
        if (t == 0)
          app_.press(x0_ = cx, y0_ = cy);
        else if (t < 29)
          app_.move(x0_ + t * 12, y0_ + std::sin(t / 4.0) * 60);
        else
          app_.release(x0_ + t * 12, y0_);
        break;
      case 2:  // a finger hovering in a circle (the followers)
        app_.move(480 + 250 * std::cos(t / 5.0), 300 + 150 * std::sin(t / 5.0));
        break;
      default:  // a swipe each way
        if (t == 0) app_.swipe(-1, 480, 300);
        if (t == 15) app_.swipe(+1, 480, 300);
        break;
    }
  }

 private:
  headless::TestApp& app_;
  double x0_ = 0, y0_ = 0;
};

struct Options {
  double seconds = 4;
  int cycles = 200;
  std::string only;
  bool whole = false;    // every frame repainted whole
  int memoryRounds = 0;  // instead of timing: rounds of every activity, memory after each visit
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc)
      o.seconds = std::atof(argv[++i]);
    else if (a == "--cycles" && i + 1 < argc)
      o.cycles = std::atoi(argv[++i]);
    else if (a == "--only" && i + 1 < argc)
      o.only = argv[++i];
    else if (a == "--whole")
      o.whole = true;
    else if (a == "--memory" && i + 1 < argc)
      o.memoryRounds = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr,
                   "usage: activity_frames [--seconds S] [--cycles N] [--only ID] [--whole] "
                   "[--memory ROUNDS]\n");
      std::exit(2);
    }
  }
  return o;
}

// The activities of the menu in menu order, then the sub-activities of the
// pickers among them: every registered module a child can reach.
std::vector<std::string> reachable(headless::TestApp& app) {
  auto registered = stage::ModuleRegistry::global().names();
  auto known = [&](const std::string& n) {
    return std::count(registered.begin(), registered.end(), n) > 0;
  };
  std::vector<std::string> out;
  for (const auto& id : shell::arrayJ) {
    if (!known(id)) continue;
    out.push_back(id);
    stage::Clip* root = app.open(id);
    bool picker = root && root->childByName("todo");
    app.close();
    if (!picker) continue;
    for (int n = 1; n <= 12; ++n)
      if (known(id + std::to_string(n))) out.push_back(id + std::to_string(n));
  }
  return out;
}

// The window's memory over a long afternoon, in a minute: one renderer, as
// the window has, through rounds of every activity driven by the generic
// child for `seconds` each (the zoomed pictures zoomed a third of the way
// in); after each visit, resident memory, the heap's large blocks and the
// renderer's own textures. A gap between the last two that grows is memory
// held for us beyond what we hold. Then the small blocks' heap, and the
// highest resident memory and textures during the visit.
void memoryRounds(SDL_Renderer* r, bool keeps, const Options& opt) {
  // As the window front: large blocks get mappings of their own.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  media::Renderer renderer(r);
  renderer.setKeepsFrame(keeps);
  std::vector<std::string> ids;
  {
    headless::TestApp lister;
    ids = reachable(lister);
  }
  const int frames = std::max(1, int(opt.seconds * stage::kTicksPerSecond));
  std::printf("%5s %-14s %8s %9s %9s %8s %8s %9s %9s\n", "visit", "activity", "rss_mb", "large_mb",
              "tex_mb", "gap_mb", "small_mb", "peak_rss", "peak_tex");
  double first = 0, peak = 0, last = 0;
  int visit = 0;
  for (int round = 0; round < opt.memoryRounds; ++round)
    for (const auto& id : ids) {
      if (!opt.only.empty() && id != opt.only) continue;
      headless::TestApp app;
      if (!app.open(id)) continue;
      app.tapOn("instrucciones");
      app.tapOn("leon");  // the painter's first picture, where there is a choice of them
      Child child(app);
      double visitPeak = 0, texPeak = 0;
      for (int i = 0; i < frames; ++i) {
        if (i == frames / 3) app.tapOn("lupa");  // the zoomed pictures hold the most
        child.step(i + visit * 7);
        app.tick();
        renderer.draw(app.stage(), kW, kH, i == 0);
        presentAndWait(r);
        visitPeak = std::max(visitPeak, rssMb());
        texPeak = std::max(texPeak, double(renderer.stats().textureBytes) / (1 << 20));
      }
      app.close();
      for (int i = 0; i < 3; ++i) {
        app.tick();
        renderer.draw(app.stage(), kW, kH, false);
        presentAndWait(r);
      }
      malloc_trim(0);
      struct mallinfo2 mi = mallinfo2();
      double large = double(mi.hblkhd) / (1 << 20);
      double tex = double(renderer.stats().textureBytes) / (1 << 20);
      last = rssMb();
      if (visit == 0) first = last;
      peak = std::max({peak, last, visitPeak});
      std::printf("%5d %-14s %8.1f %9.1f %9.1f %8.1f %8.1f %9.1f %9.1f\n", visit, id.c_str(), last,
                  large, tex, large - tex, double(mi.uordblks) / (1 << 20), visitPeak, texPeak);
      std::fflush(stdout);
      ++visit;
    }
  std::printf("\n%d visits: first %.0f MB, peak %.0f MB, end %.0f MB\n", visit, first, peak, last);
}

}  // namespace

int main(int argc, char** argv) {
  Options opt = parse(argc, argv);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "activity_frames: no display; run under xvfb-run\n");
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
  SDL_Renderer* r = win ? media::createGlRenderer(win) : nullptr;
  if (!r) {
    std::fprintf(stderr, "activity_frames: no GL renderer\n");
    return 1;
  }
  const int frames = std::max(1, int(opt.seconds * stage::kTicksPerSecond));
  // As the window front: where the driver keeps the last frame, a frame
  // repaints only what changed.
  const bool keeps = !opt.whole && media::Renderer::probeKeepsFrame(r);
  std::printf("driver keeps the last frame: %s%s\n", keeps ? "yes" : "no",
              opt.whole ? " (whole frames asked for)" : "");
  if (opt.memoryRounds > 0) {
    memoryRounds(r, keeps, opt);
    return 0;
  }

  // The floor: one opaque full-screen picture, drawn and presented.
  Figures floor;
  {
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    std::vector<uint32_t> px(size_t(kW) * kH);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    SDL_UpdateTexture(t, nullptr, px.data(), kW * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    std::vector<double> ms;
    for (int i = 0; i < 20 + frames; ++i) {
      auto t0 = Clock::now();
      SDL_RenderCopy(r, t, nullptr, nullptr);
      presentAndWait(r);
      if (i >= 20) ms.push_back(msSince(t0));
    }
    SDL_DestroyTexture(t);
    floor = figures(ms);
  }

  // The menu: a tap on a button to the activity's first drawn frame, and
  // memory at the menu, then after open/close cycles through the hub.
  {
    headless::TestApp app(shell::startHub, "es");
    media::Renderer renderer(r);
    renderer.setKeepsFrame(keeps);
    auto frame = [&](bool all) {
      app.tick();
      renderer.draw(app.stage(), kW, kH, all);
      presentAndWait(r);
    };
    for (int i = 0; i < 30; ++i) frame(i == 0);
    double menuMb = rssMb();
    std::vector<double> tapMs;
    const char* ids[] = {"animalitos", "sapitos", "delfin", "monos", "huevo"};
    for (int c = 0; c < opt.cycles; ++c) {
      const char* id = ids[c % 5];
      auto t0 = Clock::now();
      if (!app.tapOn(id)) break;
      // Until the activity is on the stage and drawn.
      for (int i = 0; i < 10 && !app.find(std::string("/hub/") + id); ++i) frame(false);
      frame(false);
      tapMs.push_back(msSince(t0));
      for (int i = 0; i < 10; ++i) frame(false);
      app.tapOn("instrucciones");
      frame(false);
      app.tapOn("volver");
      for (int i = 0; i < 5; ++i) frame(false);
    }
    Figures tap = figures(tapMs);
    std::printf("tap to first activity frame: median %.1f ms, p99 %.1f ms (%zu opens)\n",
                tap.median, tap.p99, tapMs.size());
    std::printf("resident memory: menu %.0f MB, after %zu open/close cycles %.0f MB\n\n", menuMb,
                tapMs.size(), rssMb());
  }
  std::printf("%-16s %9s %9s %8s %8s %8s %6s %6s %6s\n", "activity", "median_ms", "p99_ms",
              "x_floor", "p99_fps", "sprites", "calls", "layers", "made");
  std::printf("%-16s %9.1f %9.1f %8s %8.0f\n", "(floor)", floor.median, floor.p99, "1.0",
              1000 / floor.p99);
  int slow = 0;
  {
    headless::TestApp lister;
    std::vector<std::string> ids = reachable(lister);
    for (const auto& id : ids) {
      if (!opt.only.empty() && id != opt.only) continue;
      headless::TestApp app;
      if (!app.open(id)) {
        std::printf("%-16s  did not open\n", id.c_str());
        continue;
      }
      app.tapOn("instrucciones");
      media::Renderer renderer(r);
      renderer.setKeepsFrame(keeps);
      Child child(app);
      std::vector<double> ms;
      double sprites = 0, calls = 0, layers = 0, made = 0;
      for (int i = 0; i < 30 + frames; ++i) {
        auto t0 = Clock::now();
        child.step(i);
        app.tick();
        renderer.draw(app.stage(), kW, kH, i == 0);
        presentAndWait(r);
        if (i < 30) continue;  // the first second makes its rasters
        ms.push_back(msSince(t0));
        const auto& st = renderer.stats();
        sprites += st.sprites;
        calls += st.drawCalls;
        layers += st.layers;
        made += st.rasterised;
      }
      Figures f = figures(ms);
      if (f.p99 > 1000.0 / stage::kTicksPerSecond) ++slow;
      std::printf("%-16s %9.1f %9.1f %8.1f %8.0f %8.0f %6.0f %6.1f %6.2f\n", id.c_str(), f.median,
                  f.p99, f.median / floor.median, 1000 / f.p99, sprites / frames, calls / frames,
                  layers / frames, made / frames);
      std::fflush(stdout);
    }
  }

  // The zoomed pictures' costly cases: the zoom, then dragging the zoomed
  // picture about (the painter's lion, discover's first picture).
  struct Zoomed {
    const char* id;
    const char* picture;  // tapped to open the picture, if the activity has a menu
    bool palette;         // colours picked from the painter's palette and laid on while zoomed
  };
  for (Zoomed zc : {Zoomed{"pintor", "leon", true}, Zoomed{"descubre1", nullptr, false}}) {
    if (!opt.only.empty() && opt.only != zc.id) continue;
    headless::TestApp app;
    if (!app.open(zc.id)) continue;
    app.tapOn("instrucciones");
    if (!zc.picture || app.tapOn(zc.picture)) {
      media::Renderer renderer(r);
      renderer.setKeepsFrame(keeps);
      auto frame = [&](bool all) {
        auto t0 = Clock::now();
        app.tick();
        renderer.draw(app.stage(), kW, kH, all);
        presentAndWait(r);
        return msSince(t0);
      };
      for (int i = 0; i < 30; ++i) frame(i == 0);
      std::vector<double> zoom, drag, paint;
      long rasters = 0, sprites = 0, calls = 0, layers = 0, cached = 0, remade = 0;
      double repainted = 0;
      for (int round = 0; round < 3; ++round) {
        app.tapOn("lupa");
        for (int i = 0; i < 20; ++i) zoom.push_back(frame(false));
        app.press(400, 270);
        for (int i = 0; i < frames; ++i) {
          app.move(400 + 150 * std::sin(i / 6.0), 270 + 120 * std::cos(i / 7.0));
          drag.push_back(frame(false));
          const auto& st = renderer.stats();
          rasters += st.rasterised;
          sprites += st.sprites;
          calls += st.drawCalls;
          layers += st.layers;
          cached += st.cached;
          remade += st.remade;
          repainted += double(st.repainted) / (double(kW) * kH);
        }
        app.release(400, 270);
        for (int i = 0; zc.palette && i < 6; ++i) {
          app.tap(760 + 50 * (i % 4), 45 + 50 * ((3 * i + round) % 10));
          paint.push_back(frame(false));
          app.tap(250 + 60 * i, 150 + 40 * i);
          for (int k = 0; k < 3; ++k) paint.push_back(frame(false));
        }
        app.tapOn("lupa");  // and back out
        for (int i = 0; i < 20; ++i) zoom.push_back(frame(false));
      }
      Figures z = figures(zoom), d = figures(drag);
      std::string zoomName = std::string(zc.id) + " zoom", dragName = std::string(zc.id) + " drag";
      std::printf("%-16s %9.1f %9.1f %8.1f %8.0f\n", zoomName.c_str(), z.median, z.p99,
                  z.median / floor.median, 1000 / z.p99);
      std::printf(
          "%-16s %9.1f %9.1f %8.1f %8.0f   per frame: %.1f rasters, %.0f sprites, %.0f draw calls, "
          "%.1f layers, %.2f kept pictures (%.2f made), %.2f screens repainted\n",
          dragName.c_str(), d.median, d.p99, d.median / floor.median, 1000 / d.p99,
          double(rasters) / std::max<size_t>(1, drag.size()),
          double(sprites) / std::max<size_t>(1, drag.size()),
          double(calls) / std::max<size_t>(1, drag.size()),
          double(layers) / std::max<size_t>(1, drag.size()),
          double(cached) / std::max<size_t>(1, drag.size()),
          double(remade) / std::max<size_t>(1, drag.size()),
          repainted / double(std::max<size_t>(1, drag.size())));
      if (!paint.empty()) {
        Figures pf = figures(paint);
        std::string paintName = std::string(zc.id) + " paint";
        std::printf(
            "%-16s %9.1f %9.1f %8.1f %8.0f   (a colour picked, laid on the zoomed picture)\n",
            paintName.c_str(), pf.median, pf.p99, pf.median / floor.median, 1000 / pf.p99);
      }
    }
  }
  std::printf("activities over 33.3 ms at p99: %d\n", slow);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
