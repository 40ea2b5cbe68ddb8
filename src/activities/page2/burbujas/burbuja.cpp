// One bubble, loaded once per bubble by the bubble game: it shows one of its
// six bubbles, and a tap pops it and sets the animal inside free.
#include "burbuja.h"

#include <cmath>
#include <memory>
#include <string>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace burbujas {
namespace {

using stage::Clip;

// Frames 0..6 drawn evenly; frame 0 shows frame 1, which so comes up twice as often.
void pickFrame(Clip& c) {
  c.gotoAndStop(int(std::floor(stage::rt().random() * 7)));
}

void popOnTap(Clip& buho) {
  auto* botone = buho.childByName("botone");
  if (!botone) return;
  std::weak_ptr<stage::DisplayObject> weak = buho.weak_from_this();
  botone->on(stage::ev::tap, [weak](stage::Event&) {
    if (auto b = weak.lock())
      if (auto* c = b->asClip()) c->play();
  });
}

void define(stage::Library& lib) {
  for (const Kind& k : kKinds) {
    std::string symbol = k.symbol;
    // Each bubble rests whole on frame 1; its button pops it.
    lib.addFrameScript(symbol, 1, [](Clip& buho) {
      buho.stop();
      popOnTap(buho);
      if (auto* botone = buho.childByName("botone"))
        botone->on(stage::ev::keyDown, &shell::handleButtons);
    });
    lib.addFrameScript(symbol, 2,
                       [](Clip& buho) { stage::rt().playSound(buho.weak_from_this(), "Pop"); });
    lib.addFrameScript(symbol, k.last, [](Clip& buho) { buho.stop(); });
  }
  lib.addFrameScript(kClass, 1, [](Clip& c) { pickFrame(c); });
}

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create(kRoot);
  if (!root) return nullptr;
  pickFrame(*root);
  if (auto* buho = root->childAs<Clip>("buho")) popOnTap(*buho);
  // While a bubble is on the stage it swallows Back and Search there too; the
  // stage's listener goes when the bubble goes, so bubbles leave nothing behind.
  auto keys = std::make_shared<stage::Subscription>();
  root->keepAlive(keys);
  stage::Subscription* k = keys.get();
  Clip* r = root.get();
  root->on(stage::ev::added, [k, r](stage::Event&) {
    if (auto* st = r->stage(); st && !*k)
      *k = st->subscribe(stage::ev::keyDown, &shell::handleButtons);
  });
  root->on(stage::ev::removed, [k](stage::Event&) { k->reset(); });
  return root;
}

const stage::RegisterModule reg{{kModule, "burbuja", &define, &create}};

}  // namespace
}  // namespace burbujas
