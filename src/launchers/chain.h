#pragma once
// How a stage hands over to the next one. Every stage of every shell calls
// chainTo, so the two ways of moving on behave alike everywhere.
#include <memory>
#include <string>
#include <utility>

#include "stage/display.h"
#include "stage/runtime.h"

namespace launchers {

enum class Chain {
  overlay,  // the successor is laid over the finished stage, which stays beneath
  replace,  // the finished stage empties itself first and holds only the successor
};

// Loads `next` into a fresh loader added to `stageRoot`. Does nothing (and
// returns null) when the stage is no longer on the stage tree: its shell was
// closed, so a late change must not load anything.
// An overlaid stage stays beneath, unchanged; the renderer leaves out what a
// stage's full-stage background covers, so a long game does not draw every
// finished stage on every frame.
inline stage::Loader* chainTo(stage::Clip& stageRoot, const std::string& next, Chain how) {
  if (!stageRoot.onStage()) return nullptr;
  if (how == Chain::replace) {
    // From the bottom, one at a time; the removed pieces are held until the
    // end of the current event, which may be running inside one of them.
    while (stageRoot.numChildren() > 0) {
      stage::releaseAfterEvent(stageRoot, stageRoot.removeChildAt(0));
    }
  }
  auto loader = std::make_shared<stage::Loader>();
  loader->setName("loader");
  loader->load(next);
  stageRoot.addChild(loader);
  return loader.get();
}

// Registers the stage modules <id>1 .. <id>N of one program: stage n is the
// symbol <symbol>n with a Logic(root, n) kept alive by its root and started.
template <class Logic>
struct RegisterStages {
  RegisterStages(const std::string& id, const std::string& symbol, const std::string& package,
                 int count) {
    for (int n = 1; n <= count; ++n) {
      std::string name = id + std::to_string(n), sym = symbol + std::to_string(n);
      stage::ModuleRegistry::global().add(
          {name, package, nullptr,
           [name, sym, n](stage::Library& lib) -> std::shared_ptr<stage::Clip> {
             auto root = lib.create(sym);
             if (!root) return nullptr;
             root->setName(name);
             auto logic = std::make_shared<Logic>(*root, n);
             root->keepAlive(logic);
             logic->start();
             return root;
           }});
    }
  }
};

}  // namespace launchers
