// Flags, then the window or the headless front. Each front builds the hub
// through startApp, so both run exactly the same app.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/cli.h"
#include "headless/driver.h"
#include "media/package_files.h"
#include "media/sound_tool.h"
#include "media/window.h"
#include "shell/hub.h"
#include "stage/runtime.h"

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

bool gWindow = false;     // the window front is the one starting
std::string gPackageDir;  // where the packages are read from, for the message

// Without the hub's or the common package there is no menu, or no way back
// from an activity: say so once, plainly, and stop instead of stranding a child.
void startApp(stage::Runtime& runtime, const std::string& lang) {
  std::string problem = shell::checkEssentialPackages(runtime);
  if (problem.empty()) return shell::startHub(runtime, lang);
  std::string package = problem.substr(0, problem.find(':'));
  std::string message = "menagerie cannot start: " + gPackageDir + "/" + package +
                        ".json is missing or damaged (" + problem.substr(problem.find(':') + 2) +
                        "). Rebuild the app (tools/run) or reinstall it.";
  std::cerr << message << "\n";
  if (gWindow)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Menagerie", message.c_str(), nullptr);
  runtime.quit(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::CommandLine c = app::parseCommandLine(args);
  switch (c.action) {
    case app::CommandLine::Action::help:
      std::cout << app::usageText();
      return 0;
    case app::CommandLine::Action::version:
      std::cout << "menagerie " << MENAGERIE_VERSION << "\n";
      return 0;
    case app::CommandLine::Action::error:
      std::cerr << "menagerie: " << c.error << "\n" << app::usageText();
      return 2;
    case app::CommandLine::Action::sound: {
      std::vector<char*> rest;
      for (auto& a : c.soundArgs) rest.push_back(a.data());
      return media::soundTool(int(rest.size()), rest.data());
    }
    case app::CommandLine::Action::run:
      break;
  }
  std::string lang = c.langGiven ? c.lang : localeLanguage();

  if (c.headless) {
    gPackageDir = headless::packageDir();
    headless::Options o;
    o.lang = lang;
    o.seed = c.seed;
    o.seedGiven = c.seedGiven;
    o.script = c.script;
    return headless::run(o, startApp);
  }
  gWindow = true;
  gPackageDir = media::defaultPackageDir();
  media::WindowOptions w;
  w.windowed = c.windowed;
  w.lang = lang;
  w.seed = c.seed;
  w.seedGiven = c.seedGiven;
  w.trace = c.trace;
  return media::runWindow(w, startApp);
}
