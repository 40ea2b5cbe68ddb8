// Flags, then the window or the headless front. Each front builds the hub
// through startApp, so both run exactly the same app.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "stage/runtime.h"

#include "headless/driver.h"
#include "media/sound_tool.h"
#include "media/window.h"
#include "shell/hub.h"

namespace {

// The language a device reports: the locale's language part ("es_AR.UTF-8" gives "es").
std::string localeLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      std::string s = v;
      return s.substr(0, s.find_first_of("_.@"));
    }
  }
  return "";
}

void startApp(stage::Runtime& runtime, const std::string& lang) { shell::startHub(runtime, lang); }

int usage() {
  std::cerr << "usage: menagerie [--windowed] [--lang CODE] [--seed N] [--trace]\n"
               "       menagerie --headless [--lang CODE] [--seed N] [--script FILE|-]\n"
               "       menagerie --sound NAME FILE.wav | --sound list\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false, windowed = false, trace = false, langGiven = false;
  std::string lang, script = "-";
  uint64_t seed = 0;
  bool seedGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--sound") {
      return media::soundTool(argc - i - 1, argv + i + 1);
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--windowed") {
      windowed = true;
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--lang") {
      const char* v = next();
      if (!v) return usage();
      lang = v;
      langGiven = true;
    } else if (a == "--seed") {
      const char* v = next();
      if (!v) return usage();
      char* end = nullptr;
      seed = std::strtoull(v, &end, 10);
      if (!end || *end) return usage();
      seedGiven = true;
    } else if (a == "--script") {
      const char* v = next();
      if (!v) return usage();
      script = v;
    } else {
      return usage();
    }
  }
  if (!langGiven) lang = localeLanguage();

  if (headless) {
    headless::Options o;
    o.lang = lang;
    o.seed = seed;
    o.seedGiven = seedGiven;
    o.script = script;
    return headless::run(o, startApp);
  }
  media::WindowOptions w;
  w.windowed = windowed;
  w.lang = lang;
  w.seed = seed;
  w.seedGiven = seedGiven;
  w.trace = trace;
  return media::runWindow(w, startApp);
}
