#include "activities/template/template.h"

#include <memory>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace template_room {
namespace {

// The activity's own logic, kept alive by its root: when the host drops the
// root, the logic and everything it started go with it.
class Game {
 public:
  explicit Game(stage::Clip& root) : root_(root) {}

  void start() {
    auto* frog = root_.childAs<stage::Clip>("rana");
    if (!frog) return;
    // A tap while it is in the air is ignored, so a hop always lands.
    frog->on(stage::ev::tap, [frog](stage::Event&) {
      if (frog->playing()) return;
      frog->gotoAndPlay(2);
      stage::rt().playSound(frog->self(), "Boing");
    });
  }

 private:
  stage::Clip& root_;
};

std::shared_ptr<stage::Clip> create(stage::Library& lib) {
  auto root = lib.create("Template");
  if (!root) return nullptr;
  root->setName(kModule);
  auto game = std::make_shared<Game>(*root);
  root->keepAlive(game);
  game->start();
  // The overlay goes on its first tap; the back control raises the done signal.
  shell::wireFrame(*root, {.gesture = "tap"});
  return root;
}

}  // namespace

void registerTemplate() {
  static const stage::RegisterModule reg{{kModule, "template", nullptr, &create}};
}

}  // namespace template_room
