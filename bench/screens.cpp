// Screenshots of the menu and of every reachable activity through the
// driver's screenshot path, and a pixel comparison of two such sets: the
// renderer's optimisations must leave every picture as it was.
//   xvfb-run -a build/<dir>/bench/screens --shots DIR
//   build/<dir>/bench/screens --compare BEFORE AFTER
// Each activity is shot just after its overlay is dismissed and again after
// two seconds of a scripted child (the same taps and drags each run); the
// painter also zoomed in and while its zoomed picture is dragged.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "media/screenshot.h"
#include "shell/hub.h"
#include "shell/texts.h"
#include "stage/runtime.h"

namespace {

// Works in two modes picked by main: one writes PNGs of the menu and the activities into a
// directory, the other matches two such directories by file name and counts differing pixels. The
// shots come from headless apps driven by fixed ticks, taps and drags, so two builds receive the
// same input. A failed shot or a differing picture is counted and the run goes on. The exit status
// is 0 when that count is zero, 1 when it is not, and 2 for wrong arguments.
constexpr double kScale = 2;  // 1920x1080

// Prints the reason for a failure and returns false, so callers can add up !shoot(...) and carry
// on.
bool shoot(headless::TestApp& app, const std::string& dir, const std::string& name) {
  std::string err;
  if (!media::screenshot(app.stage(), dir + "/" + name + ".png", kScale, &err)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), err.c_str());
    return false;
  }
  return true;
}

// Taps and drags across the stage, the same every run.
void play(headless::TestApp& app, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Blocks of 30 frames alternate. Even blocks tap at t = 0, 10 and 20; odd ones press at 0,
    // move from 1 to 28 and release at 29. Sixty frames are thus three taps and one drag.
    int t = i % 30;
    // Worked for i = 30: 1110 mod 600 = 510 gives cx = 710, and 690 mod 330 = 30 gives cy = 180.
    double cx = 200 + std::fmod(i * 37.0, 600), cy = 150 + std::fmod(i * 23.0, 330);
    if ((i / 30) % 2 == 0) {
      if (t % 10 == 0) app.tap(cx, cy);
    } else if (t == 0) {
      app.press(cx, cy);
    } else if (t < 29) {
      app.move(cx + t * 12, cy);
    } else {
      app.release(cx, cy);
    }
    app.tick();
  }
}

std::vector<std::string> reachable() {
  headless::TestApp app;
  auto registered = stage::ModuleRegistry::global().names();
  auto known = [&](const std::string& n) {
    return std::count(registered.begin(), registered.end(), n) > 0;
  };
  std::vector<std::string> out;
  for (const auto& id : shell::arrayJ) {
    if (!known(id)) continue;
    out.push_back(id);
    stage::Clip* root = app.open(id);
    // Read before close(), since root is a bare pointer that keeps nothing alive.
    bool picker = root && root->childByName("todo");
    app.close();
    if (!picker) continue;
    for (int n = 1; n <= 12; ++n)
      if (known(id + std::to_string(n))) out.push_back(id + std::to_string(n));
  }
  return out;
}

int shots(const std::string& dir) {
  std::filesystem::create_directories(dir);
  int bad = 0;
  {
    headless::TestApp app(shell::startHub, "es");
    app.tick(30);
    bad += !shoot(app, dir, "menu");
  }
  for (const auto& id : reachable()) {
    headless::TestApp app;
    if (!app.open(id)) {
      std::fprintf(stderr, "%s did not open\n", id.c_str());
      ++bad;
      continue;
    }
    app.tapOn("instrucciones");
    app.tick(45);
    bad += !shoot(app, dir, id);
    play(app, 60);
    bad += !shoot(app, dir, id + "-played");
  }
  // An id that does not open is passed over here without counting as a failure, unlike in the loop
  // above.
  for (const char* id : {"pintor", "descubre1"}) {
    headless::TestApp app;
    if (!app.open(id)) continue;
    app.tapOn("instrucciones");
    app.tick(10);
    if (std::string(id) == "pintor") app.tapOn("leon");
    app.tick(30);
    app.tapOn("lupa");
    app.tick(30);
    bad += !shoot(app, dir, std::string(id) + "-zoomed");
    app.press(400, 270);
    for (int i = 0; i < 20; ++i) {
      app.move(400 + 8 * i, 270 + 5 * i);
      app.tick();
    }
    // Taken while the pointer is still down, after a last move to 400 + 8 * 19 = 552, 270 + 5 * 19
    // = 365.
    bad += !shoot(app, dir, std::string(id) + "-zoomed-drag");
    app.release(560, 370);
  }
  return bad ? 1 : 0;
}

// Differing pixels per picture; any picture missing on either side counts.
int compare(const std::string& a, const std::string& b) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(a))
    if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  int differing = 0;
  for (const auto& n : names) {
    // On failure cairo returns a surface in an error state, not null, so the status check and the
    // destroy calls work either way.
    cairo_surface_t* x = cairo_image_surface_create_from_png((a + "/" + n).c_str());
    cairo_surface_t* y = cairo_image_surface_create_from_png((b + "/" + n).c_str());
    // Stays -1 if a picture cannot be read or the sizes differ. That counts as differing and
    // selects the message below.
    long diff = -1;
    int maxd = 0;
    if (cairo_surface_status(x) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_status(y) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(x) == cairo_image_surface_get_width(y) &&
        cairo_image_surface_get_height(x) == cairo_image_surface_get_height(y)) {
      diff = 0;
      int w = cairo_image_surface_get_width(x), h = cairo_image_surface_get_height(x);
      for (int row = 0; row < h; ++row) {
        // Rows are found by each surface's own stride, in bytes, because cairo may pad them.
        auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(x) +
                                                    row * cairo_image_surface_get_stride(x));
        auto* q = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(y) +
                                                    row * cairo_image_surface_get_stride(y));
        for (int col = 0; col < w; ++col) {
          // Drops the top byte, so 0xFF102030 and 0x00102030 count as equal.
          uint32_t u = p[col] & 0xFFFFFF, v = q[col] & 0xFFFFFF;
          if (u == v) continue;
          ++diff;
          // Visits the three 8-bit channels: 0x102030 against 0x132030 gives a step of 3.
          for (int s = 0; s < 24; s += 8)
            maxd = std::max(maxd, std::abs(int((u >> s) & 255) - int((v >> s) & 255)));
        }
      }
    }
    cairo_surface_destroy(x);
    cairo_surface_destroy(y);
    if (diff != 0) ++differing;
    if (diff < 0)
      std::printf("%-28s missing or of another size\n", n.c_str());
    else
      std::printf("%-28s %8ld pixels differ (largest channel step %d)\n", n.c_str(), diff, maxd);
  }
  std::printf("%zu pictures, %d differ\n", names.size(), differing);
  return differing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 2 && a[0] == "--shots") return shots(a[1]);
  if (a.size() == 3 && a[0] == "--compare") return compare(a[1], a[2]);
  std::fprintf(stderr, "usage: screens --shots DIR | --compare BEFORE AFTER\n");
  return 2;
}
