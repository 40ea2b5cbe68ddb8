// The page front: the canvas filling the browser window with the stage
// letterboxed, touch as the one pointer, the browser's Back kept inside the
// app while an activity is open, the 30 Hz tick driven by the browser's
// animation frames.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "media/art_hit.h"
#include "media/gl_setup.h"
#include "media/input.h"
#include "media/package_files.h"
#include "media/renderer.h"
#include "media/sound/sound_backend.h"
#include "media/web/web_front.h"
#include "media/web/web_pool.h"
#include "media/window.h"

// The page keeps one entry of its own on the history: going back pops it,
// the page puts it back and the app hears "back" (see web/shell.js).
EM_JS(int, menagerie_take_back, (), {
  var n = Module.menagerieBacks || 0;
  Module.menagerieBacks = 0;
  return n;
});
// At the menu "back" leaves: the page goes back past its own entries.
EM_JS(void, menagerie_leave, (), {
  if (Module.menagerieLeave) Module.menagerieLeave();
});
// The page may ask for a frame although nothing changed (its tests read the
// canvas right after one is drawn).
EM_JS(int, menagerie_take_redraw, (), {
  var n = Module.menagerieRedraw || 0;
  Module.menagerieRedraw = 0;
  return n;
});
EM_JS(void, menagerie_first_frame, (double ms), {
  if (Module.menagerieFirstFrame) Module.menagerieFirstFrame(ms);
});
EM_JS(void, menagerie_complete, (), {
  if (Module.menagerieComplete) Module.menagerieComplete();
});
EM_JS(void, menagerie_frame_done, (double ms), {
  if (Module.menagerieFrame) Module.menagerieFrame(ms);
});

extern "C" void menagerie_link_runtime();  // web/library.js

namespace media {
namespace {

struct WebApp {
  WindowOptions o;
  void (*startApp)(stage::Runtime&, const std::string&) = nullptr;
  std::unique_ptr<stage::ArtHitTester> hit;
  std::unique_ptr<FilePackageSource> packages;
  std::unique_ptr<stage::SoundBackend> sound;
  std::unique_ptr<stage::Runtime> rt;
  std::unique_ptr<Renderer> renderer;
  SDL_Window* win = nullptr;
  SDL_Renderer* sdlr = nullptr;
  InputTranslator input;
  std::vector<Input> queue;
  double t0 = 0, nextTick = 0;
  uint64_t drawnRevision = ~0ull;
  bool force = true, firstDrawn = false, completeDrawn = false;

  double now() const { return emscripten_get_now() - t0; }
  void say(const std::string& line) {
    if (o.trace) std::fprintf(stderr, "%s\n", line.c_str());
  }

  // A runtime with the hub; again after the menu's "back" (a page cannot
  // exit; a home-screen app comes back to its menu).
  void start() {
    renderer.reset();
    rt.reset();
    stage::Devices dev;
    dev.art = hit.get();
    dev.packages = packages.get();
    dev.sound = sound.get();
    rt = std::make_unique<stage::Runtime>(dev);
    rt->setTraceSink([this](const std::string& s) { say(s); });
    rt->seed(o.seedGiven ? o.seed : uint64_t(emscripten_get_now() * 1000) ^ 0x9E3779B97F4A7C15ull);
    renderer = std::make_unique<Renderer>(sdlr, [this](const std::string& s) { rt->trace(s); });
    if (startApp) startApp(*rt, o.lang);
    drawnRevision = ~0ull;
    force = true;
  }

  void updateMapping() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(win, &ww, &wh);
    SDL_GetRendererOutputSize(sdlr, &pw, &ph);
    input.setMapping(ww, wh, double(pw) / std::max(1, ww), double(ph) / std::max(1, wh),
                     Renderer::fit(std::max(1, pw), std::max(1, ph)));
  }

  void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      input.handle(e, now(), queue);
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                        e.window.event == SDL_WINDOWEVENT_RESIZED)) {
        updateMapping();
        force = true;
      }
      if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        renderer->clearCache();
        force = true;
      }
    }
    if (menagerie_take_redraw()) force = true;
    for (int n = menagerie_take_back(); n > 0; --n)
      queue.push_back({Input::key, 0, 0, 0, 0, "back"});
    const double tickMs = 1000.0 / stage::kTicksPerSecond;
    double t = now();
    if (t >= nextTick) {
      for (auto& in : queue) {
        switch (in.kind) {
          case Input::down:
            rt->pointerDown(in.x, in.y);
            break;
          case Input::move:
            rt->pointerMove(in.x, in.y);
            break;
          case Input::up:
            rt->pointerUp(in.x, in.y);
            break;
          case Input::swipe:
            rt->swipe(in.ox, in.oy, in.x, in.y);
            break;
          case Input::key:
            rt->key(in.name);
            break;
        }
      }
      queue.clear();
      rt->tick();
      nextTick += tickMs;
      // A hidden tab gets no frames: catch up at once, not tick by tick.
      if (t - nextTick > 10 * tickMs) nextTick = t + tickMs;
    }
    if (rt->quitRequested()) {
      menagerie_leave();
      start();
      return;
    }
    if (force || rt->revision() != drawnRevision || renderer->wantsRedraw()) {
      double f0 = emscripten_get_now();
      int pw = 1, ph = 1;
      SDL_GetRendererOutputSize(sdlr, &pw, &ph);
      drawnRevision = rt->revision();
      force = false;
      renderer->draw(rt->stage(), pw, ph, false);
      SDL_RenderPresent(sdlr);
      double ms = emscripten_get_now() - f0;
      if (!firstDrawn && renderer->stats().sprites > 0) {
        firstDrawn = true;
        menagerie_first_frame(now());
      }
      // Complete: nothing of it is still being rasterised or decoded.
      if (firstDrawn && !completeDrawn && web::gQueuedJobs == 0 && !renderer->wantsRedraw()) {
        completeDrawn = true;
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "window: first complete frame drawn %.0f ms after start (%d draw calls, %d "
                      "textures of %.1f MB)",
                      now(), renderer->stats().drawCalls, renderer->stats().pages,
                      double(renderer->stats().textureBytes) / (1 << 20));
        rt->trace(buf);
        menagerie_complete();
      }
      menagerie_frame_done(ms);
    }
  }
};

WebApp* gApp = nullptr;

void loop(void* app) {
  static_cast<WebApp*>(app)->frame();
}

}  // namespace

stage::Runtime* web::currentRuntime() {
  return gApp ? gApp->rt.get() : nullptr;
}

int runWindow(const WindowOptions& o, void (*startApp)(stage::Runtime&, const std::string&)) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Keys stay with the page (reloads, developer tools) except the app's own.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "menagerie: no canvas to draw on (%s)\n", SDL_GetError());
    return 1;
  }
  menagerie_link_runtime();
  auto* app = new WebApp;  // lives as long as the page
  gApp = app;
  app->o = o;
  app->startApp = startApp;
  app->t0 = emscripten_get_now();
  app->hit = makeArtHitTester();
  app->packages = std::make_unique<FilePackageSource>(defaultPackageDir());
  app->sound = makeMixerBackend([app](const std::string& s) { app->say(s); });
  double cw = 960, ch = 540;
  emscripten_get_element_css_size("#canvas", &cw, &ch);
  app->win = SDL_CreateWindow("Menagerie", 0, 0, std::max(1, int(cw)), std::max(1, int(ch)),
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  if (!app->win) {
    std::fprintf(stderr, "menagerie: cannot open the canvas (%s)\n", SDL_GetError());
    return 1;
  }
  std::string note;
  app->sdlr = createGlRenderer(app->win, &note);
  if (!app->sdlr) {
    std::fprintf(stderr, "menagerie: cannot draw on the canvas (%s)\n", SDL_GetError());
    return 1;
  }
  app->start();
  if (!note.empty()) app->rt->trace(note);
  if (auto q = app->rt->quitRequested()) return *q;  // essential packages broken
  app->updateMapping();
  app->nextTick = app->now();
  emscripten_set_main_loop_arg(&loop, app, 0, 1);
  return 0;
}

}  // namespace media
