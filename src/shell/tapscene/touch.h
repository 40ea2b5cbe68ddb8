#pragma once
// Touch scenes: one still picture whose creatures each answer a touch of
// their own button (a tap, or the finger coming over it) by running a few
// actions. The creatures' step clips carry their stops and scripts as
// ClipScripts; what a scene does beyond its table (a toggle, a lock) goes in
// its setUp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/frame.h"
#include "shell/tapscene/tapscene.h"

namespace tapscene {

enum class On { tap, enter, enterOrTap };

struct Touch {
  std::string handler;   // the handler's name, for trace lines
  std::string creature;  // path from the root ("todo.gusano")
  std::string button;    // path from the creature ("botone"); "" the creature itself
  On on = On::tap;
  std::vector<Action> actions;  // targets relative to the creature
  // Played when the touch sets something going (not while it already runs).
  std::string sound;
};

struct TouchScene {
  std::string id;               // module id, package name and the root's name
  std::string root;             // root symbol
  std::string gesture = "tap";  // the overlay's hand
  std::vector<ClipScript> clips;
  std::vector<Touch> touches;
  // The scene's own logic, before the frame is wired (it may add to the frame's options).
  std::function<void(stage::Clip& root, shell::FrameOptions& frame)> setUp;
};

// Listens on every button of the table, which must outlive the root; a piece
// that is missing is traced.
void wireTouches(stage::Clip& root, const std::vector<Touch>& touches);
// The root on frame 1, stopped, its touches and frame wired.
std::shared_ptr<stage::Clip> create(const TouchScene& scene, stage::Library& lib);
// Mismatches between table and art: creatures, buttons or action targets the
// art lacks (followed through the symbols' placements), and the clips' scripts.
std::vector<std::string> check(const TouchScene& scene, const stage::Library& lib);

struct RegisterTouch {
  explicit RegisterTouch(TouchScene scene);
};
const TouchScene* findTouchScene(const std::string& id);

}  // namespace tapscene
