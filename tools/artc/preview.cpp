// art_preview: draws symbols of compiled packages on the stage, to look at art.
//   art_preview OUT.png [--ticks N] [--bg #RRGGBB] PKG:SYMBOL[@X,Y[,SCALE]][/FRAME] [--text
//   NAME=TEXT] ...
// Packages come from $MENAGERIE_PACKAGES or the build's packages directory.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "headless/testing.h"
#include "media/screenshot.h"
#include "stage/library.h"

// Arguments are handled left to right and each item joins the stage as it is read, so their order
// on the command line is the order of the stage's children. Returns 2 for a malformed command
// line, 1 when a package, symbol or screenshot fails.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: art_preview OUT.png [--ticks N] [--bg #RRGGBB] "
                 "PKG:SYMBOL[@X,Y[,SCALE]][/FRAME] [--text NAME=TEXT] ...\n";
    return 2;
  }
  headless::TestApp app;
  auto& stage = app.stage();
  int ticks = 0;
  stage::Clip* last = nullptr;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--ticks" && i + 1 < argc) {
      ticks = std::atoi(argv[++i]);
      continue;
    }
    // Applies to the symbol placed just before it. With none placed yet the option falls through
    // and ends as a bad item.
    if (a == "--text" && i + 1 < argc && last) {
      // NAME=TEXT: a text field among the last symbol's direct children.
      std::string kv = argv[++i];
      auto eq = kv.find('=');
      std::string t = kv.substr(eq + 1);
      // A typed backslash and n become a real line break.
      for (size_t n; (n = t.find("\\n")) != std::string::npos;) t.replace(n, 2, "\n");
      if (auto* tf = dynamic_cast<stage::TextField*>(last->childByName(kv.substr(0, eq))))
        tf->setText(t);
      continue;
    }
    if (a == "--bg" && i + 1 < argc) {
      auto bg =
          stage::Shape::rect(0, 0, 960, 540, uint32_t(std::strtoul(argv[++i] + 1, nullptr, 16)));
      stage.addChild(bg);
      continue;
    }
    int frame = 0;
    // Suffixes come off from the right: farm:frog@100,50,2/3 gives frame 3, then x 100, y 50,
    // scale 2, and leaves farm:frog.
    if (auto s = a.find('/'); s != std::string::npos) {
      frame = std::atoi(a.c_str() + s + 1);
      a.resize(s);
    }
    double x = 0, y = 0, scale = 1;
    if (auto at = a.find('@'); at != std::string::npos) {
      // Numbers that are left out keep their defaults, so @100,50 has scale 1.
      std::sscanf(a.c_str() + at + 1, "%lf,%lf,%lf", &x, &y, &scale);
      a.resize(at);
    }
    auto colon = a.find(':');
    if (colon == std::string::npos) {
      std::cerr << "bad item " << a << "\n";
      return 2;
    }
    std::string err;
    auto lib = app.rt().loadPackageNow(a.substr(0, colon), &err);
    if (!lib) {
      std::cerr << "package " << a.substr(0, colon) << ": " << err << "\n";
      return 1;
    }
    auto clip = lib->create(a.substr(colon + 1));
    if (!clip) {
      std::cerr << "no symbol " << a << "\n";
      return 1;
    }
    clip->setPosition(x, y);
    clip->setScale(scale);
    if (frame > 0) clip->gotoAndStop(frame);
    stage.addChild(clip);
    last = clip.get();
  }
  // Runs once everything is placed, so --ticks may stand anywhere among the items.
  app.tick(ticks);
  std::string err;
  if (!media::screenshot(stage, argv[1], 1.0, &err)) {
    std::cerr << "screenshot: " << err << "\n";
    return 1;
  }
  return 0;
}
