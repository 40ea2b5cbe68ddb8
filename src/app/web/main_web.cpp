// The page's entry: the browser's language, then the same hub as the
// desktop front, drawn on the page's canvas.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "headless/tree_text.h"
#include "media/text.h"
#include "media/web/web_front.h"
#include "media/window.h"
#include "shell/hub.h"
#include "stage/runtime.h"

namespace {

// A setting of the page's address (web/pre.js), or the browser's language
// ("es-AR" gives "es").
std::string pageParam(const char* name) {
  char buf[64] = {};
  EM_ASM({ stringToUTF8(menagerieParam(UTF8ToString($0)), $1, $2); }, name, buf, int(sizeof buf));
  return buf;
}
std::string browserLanguage() {
  char buf[32] = {};
  EM_ASM({ stringToUTF8(menagerieLanguage(), $0, $1); }, buf, int(sizeof buf));
  return buf;
}

// Without the hub's or the common package there is no menu: say so plainly.
void startApp(stage::Runtime& runtime, const std::string& lang) {
  std::string problem = shell::checkEssentialPackages(runtime);
  if (problem.empty()) return shell::startHub(runtime, lang);
  std::cerr << "menagerie cannot start: the page's package " << problem
            << "; reload the page (clearing its cache) or rebuild it\n";
  runtime.quit(1);
}

}  // namespace

int main() {
  media::WindowOptions w;
  // ?lang=de for trying other languages and for tests.
  w.lang = pageParam("lang");
  if (w.lang.empty()) w.lang = browserLanguage();
  // A fixed seed (?seed=7) makes the page's pictures comparable with the desktop's.
  std::string seed = pageParam("seed");
  if (!seed.empty() && seed.find_first_not_of("0123456789") == std::string::npos &&
      seed.size() < 20) {
    w.seed = std::stoull(seed);
    w.seedGiven = true;
  }
  w.trace = !pageParam("trace").empty();
  return media::runWindow(w, startApp);
}

// For the page's tests: the stage point at the middle of the visible object
// of that name (as the desktop driver's tapon finds it); false if none.
extern "C" EMSCRIPTEN_KEEPALIVE int menagerie_find(const char* name, double* xy) {
  stage::Runtime* rt = media::web::currentRuntime();
  if (!rt) return 0;
  stage::DisplayObject* o = headless::findTappable(rt->stage(), name);
  if (!o) return 0;
  auto c = o->stageBounds().centre();
  xy[0] = c.x;
  xy[1] = c.y;
  return 1;
}

// For the page's tests: milliseconds per rasterised text field through the
// app's own text path (SDL2_ttf and FreeType in the program), to weigh it
// against the browser's canvas text.
extern "C" EMSCRIPTEN_KEEPALIVE double menagerie_text_bench(const char* text, double size, int n) {
  stage::TextDef d;
  d.text = text;
  d.box = stage::Rect::xywh(0, 0, 600, 140);
  d.size = size;
  double t0 = emscripten_get_now();
  size_t px = 0;
  for (int i = 0; i < n; ++i) {
    d.color = 0x263238 + uint32_t(i);
    px += media::rasteriseText(d, 1.0).px.size();
  }
  return px ? (emscripten_get_now() - t0) / std::max(1, n) : -1;
}
