#include "media/window.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "media/art_hit.h"
#include "media/gl_setup.h"
#include "media/input.h"
#include "media/renderer.h"

#if __has_include("media/package_files.h")
#include "media/package_files.h"
#define MEDIA_HAVE_PACKAGES 1
#endif
#if __has_include("media/sound/sound_backend.h")
#include "media/sound/sound_backend.h"
#define MEDIA_HAVE_SOUND 1
#endif

namespace media {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Where the memory is, for long runs with --trace: resident and heap
// figures next to the renderer's textures.
void traceMemory(stage::Runtime& rt, const RenderStats& st) {
  long rssKb = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    long pages = 0, resident = 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2) rssKb = resident * 4;
    std::fclose(f);
  }
  struct mallinfo2 mi = mallinfo2();
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "memory: rss %.1f MB, malloc in use %.1f MB (%.1f MB mapped), free held %.1f MB, "
                "%d textures of %.1f MB",
                rssKb / 1024.0, double(mi.uordblks + mi.hblkhd) / (1 << 20),
                double(mi.hblkhd) / (1 << 20), double(mi.fordblks) / (1 << 20), st.pages,
                double(st.textureBytes) / (1 << 20));
  rt.trace(buf);
}

// SDL's display, saying plainly when there is none to show a window on.
bool initVideo() {
  // The app reads no typed text: X's table of compose sequences (thousands
  // of lines, read while SDL opens its input method) is left out. A table
  // the user names is read as usual.
  const bool ownCompose = !std::getenv("XCOMPOSEFILE");
  if (ownCompose) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (ownCompose) unsetenv("XCOMPOSEFILE");
  if (failed != 0) {
    std::fprintf(stderr,
                 "menagerie: no display to open a window on (%s); run with --headless to drive "
                 "the app without one\n",
                 SDL_GetError());
    return false;
  }
  // SDL falls back to drivers that show nothing; only a chosen one counts.
  std::string drv = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((drv == "offscreen" || drv == "dummy") && !(asked && drv == asked)) {
    std::fprintf(stderr,
                 "menagerie: no display to open a window on; run with --headless to drive the "
                 "app without one\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

}  // namespace

int runWindow(const WindowOptions& o, void (*startApp)(stage::Runtime&, const std::string&)) {
  auto t0 = Clock::now();
  // Rasters, their cairo surfaces and (with software GL) textures are large
  // blocks made and freed all the time on several threads. By default malloc
  // raises its threshold for mapping a block of its own to the largest block
  // freed, so all of these end up in the threads' heaps, where the holes
  // they leave are held on to (over 100 MB after a few minutes of play). A
  // fixed threshold gives each large block its own mapping, handed back to
  // the system the moment it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  // Touches are handled as touches, not as a second, synthetic mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // With no desktop session, try only the console (probing for Wayland
  // prints noise of its own).
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
  auto sink = [&](const std::string& line) {
    if (o.trace) {
      std::fprintf(stderr, "%s\n", line.c_str());
      std::fflush(stderr);
    }
  };

  int status = 0;
  bool videoUp = false, eventsUp = false;
  SDL_Window* win = nullptr;
  SDL_Renderer* sdlr = nullptr;
  {
    auto hit = makeArtHitTester();
    stage::Devices dev;
    dev.art = hit.get();
#ifdef MEDIA_HAVE_PACKAGES
    FilePackageSource packages(defaultPackageDir());
    dev.packages = &packages;
#endif
#ifdef MEDIA_HAVE_SOUND
    auto sound = makeMixerBackend(sink, kKeepLoopsMs, DeviceOpen::later);
    dev.sound = sound.get();
#endif
    stage::Runtime rt(dev);
    rt.setTraceSink(sink);
    rt.seed(o.seedGiven
                ? o.seed
                : uint64_t(Clock::now().time_since_epoch().count()) ^ 0x9E3779B97F4A7C15ull);
    Renderer renderer(nullptr, [&rt](const std::string& s) { rt.trace(s); });
    // Software GL's driver is loaded on a second thread while SDL brings up
    // the display and the menu is built: the window finds it loaded. After
    // SDL's events: they load the D-Bus library (the loader's lock, held for
    // the whole driver, would stall it) and, with no session bus, try to
    // start one in a child process, which must not be forked mid-load.
    eventsUp = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    std::thread glLoader([] { preloadSoftwareGl(); });
    struct Join {
      std::thread& t;
      ~Join() { t.join(); }
    } joinGlLoader{glLoader};
    videoUp = initVideo();
    if (videoUp && startApp) startApp(rt, o.lang);

    // Opening a GL window takes a while on software GL: the first frame's
    // rasters are made meanwhile, at the size the window will most likely have.
    int ew = int(stage::kStageWidth), eh = int(stage::kStageHeight), ex = SDL_WINDOWPOS_CENTERED,
        ey = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode dm;
    if (!o.windowed && SDL_GetDesktopDisplayMode(0, &dm) == 0) {
      // Already the screen's size and place: without a window manager to
      // make it full screen, it still covers the screen.
      ew = dm.w;
      eh = dm.h;
      ex = ey = 0;
    }
    if (videoUp) renderer.prefetch(rt.stage(), ew, eh);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
    // Full screen is asked for only once the first frame is up: the request
    // waits for the window manager's answer (a third of a second where there
    // is none), and a child should see the menu first.
    if (!o.windowed) flags |= SDL_WINDOW_BORDERLESS;
    // The app may refuse to start (its essential packages are broken).
    if (!videoUp)
      status = 1;
    else if (auto q = rt.quitRequested())
      status = *q;
    else
      win = SDL_CreateWindow("Menagerie", ex, ey, ew, eh, flags);
    if (status) {
    } else if (!win) {
      std::fprintf(stderr,
                   "menagerie: cannot open a window (%s); run with --headless to drive the app "
                   "without one\n",
                   SDL_GetError());
      status = 1;
    } else {
      SDL_SetWindowMinimumSize(win, 1, 1);
      std::string driverNote;
      sdlr = createGlRenderer(win, &driverNote);
      if (!sdlr) {
        std::fprintf(stderr, "menagerie: cannot draw in the window (%s)\n", SDL_GetError());
        status = 1;
      } else if (!driverNote.empty()) {
        rt.trace(driverNote);
      }
    }
    if (sdlr) {
      renderer.attach(sdlr);
      InputTranslator input;
      auto updateMapping = [&] {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(win, &ww, &wh);
        SDL_GetRendererOutputSize(sdlr, &pw, &ph);
        input.setMapping(ww, wh, double(pw) / std::max(1, ww), double(ph) / std::max(1, wh),
                         Renderer::fit(std::max(1, pw), std::max(1, ph)));
      };
      updateMapping();

      std::vector<Input> queue;
      bool minimised = false, force = true, closing = false;
      bool firstDrawn = false;
      uint64_t drawnRevision = ~0ull;
      const double tickMs = 1000.0 / stage::kTicksPerSecond;
      double nextTick = msSince(t0);

      auto handle = [&](const SDL_Event& e) {
        input.handle(e, msSince(t0), queue);
        switch (e.type) {
          case SDL_QUIT:
            closing = true;
            break;
          case SDL_WINDOWEVENT:
            switch (e.window.event) {
              case SDL_WINDOWEVENT_MINIMIZED:
              case SDL_WINDOWEVENT_HIDDEN:
                minimised = true;
                break;
              case SDL_WINDOWEVENT_RESTORED:
              case SDL_WINDOWEVENT_MAXIMIZED:
              case SDL_WINDOWEVENT_SHOWN:
              case SDL_WINDOWEVENT_EXPOSED:
              case SDL_WINDOWEVENT_SIZE_CHANGED:
              case SDL_WINDOWEVENT_RESIZED:
                minimised = false;
                updateMapping();
                force = true;
                break;
              case SDL_WINDOWEVENT_CLOSE:
                closing = true;
                break;
            }
            break;
          case SDL_RENDER_TARGETS_RESET:
          case SDL_RENDER_DEVICE_RESET:
            renderer.clearCache();
            force = true;
            break;
        }
      };

      // A still stage that nobody touches is ticked in short bursts a few
      // times a second instead of 30 times: waking costs more than ticking.
      const double kStillAfterMs = 3000, kStillWakeMs = 200;
      double lastLife = 0;
      MemoryTrim trim;
      uint64_t lastRevision = rt.revision();
      for (;;) {
        double now = msSince(t0);
        bool still = now - lastLife > kStillAfterMs;
        // Hand the raster workers' freed memory back to the system: a child
        // may leave the app open, or play on, for hours.
        if (trim.due(now, still)) {
#ifdef MEDIA_HAVE_SOUND
          letLoopsGo(*sound);
          if (still) restSound(*sound);
#endif
          malloc_trim(0);
          if (o.trace) traceMemory(rt, renderer.stats());
        }
        double until = still ? std::max(nextTick, now + kStillWakeMs) : nextTick;
        // Rounded up: a wait of 0 would spin until the tick is due.
        int wait = int(std::ceil(std::max(0.0, std::min(until - now, 100.0))));
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait)) {
          handle(e);
          while (SDL_PollEvent(&e)) handle(e);
        }
        if (closing) break;
        now = msSince(t0);
        if (!queue.empty()) lastLife = now;
        for (int burst = 0; now >= nextTick && burst < (still ? 4 : 1); ++burst) {
          for (auto& in : queue) {
            switch (in.kind) {
              case Input::down:
                rt.pointerDown(in.x, in.y);
                break;
              case Input::move:
                rt.pointerMove(in.x, in.y);
                break;
              case Input::up:
                rt.pointerUp(in.x, in.y);
                break;
              case Input::swipe:
                rt.swipe(in.ox, in.oy, in.x, in.y);
                break;
              case Input::key:
                rt.key(in.name);
                break;
            }
          }
          queue.clear();
          rt.tick();
          nextTick += tickMs;
          // After a stall (a suspended laptop) catch up at once, not tick by tick.
          if (now - nextTick > 10 * tickMs) nextTick = now + tickMs;
          if (rt.revision() != lastRevision) {
            lastRevision = rt.revision();
            lastLife = now;
          }
          if (rt.quitRequested()) break;
        }
        if (auto q = rt.quitRequested()) {
          status = *q;
          break;
        }
        if (minimised) continue;
        if (force || rt.revision() != drawnRevision || renderer.wantsRedraw()) {
          int pw = 1, ph = 1;
          SDL_GetRendererOutputSize(sdlr, &pw, &ph);
          drawnRevision = rt.revision();
          if (force) renderer.invalidate();  // exposed, resized or reset: all of it
          force = false;
          renderer.draw(rt.stage(), pw, ph, !firstDrawn);
          // Software GL copies the back buffer to the window and keeps it:
          // a frame then repaints only what changed.
          KeptFrameCheck kept;
          if (!firstDrawn) kept.before(sdlr, pw, ph);
          SDL_RenderPresent(sdlr);
          if (!firstDrawn) renderer.setKeepsFrame(kept.after(sdlr));
          if (!firstDrawn) {
            firstDrawn = true;
            rusage ru{};
            getrusage(RUSAGE_SELF, &ru);
            double cpu = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
                         (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
            char buf[128];
            std::snprintf(
                buf, sizeof buf,
                "window: first frame drawn %.0f ms after start (%.0f ms of processor time, "
                "%d draw calls, %d textures of %.1f MB)",
                msSince(t0), cpu, renderer.stats().drawCalls, renderer.stats().pages,
                double(renderer.stats().textureBytes) / (1 << 20));
            rt.trace(buf);
            if (!o.windowed) SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP);
#ifdef MEDIA_HAVE_SOUND
            // Nothing sounds before a touch: the device is opened now.
            openSound(*sound);
#endif
          }
        }
      }
    }
  }
  if (sdlr) SDL_DestroyRenderer(sdlr);
  if (win) SDL_DestroyWindow(win);
  if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (eventsUp) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  return status;
}

}  // namespace media
