// Stickers: the picker of the four sticker scenes, and the scenes.
#include "activities/page3/calcos/calcos.h"

#include <memory>
#include <string>

#include "launchers/launchers.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace calcos {
namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;

void defineButtons(stage::Library& lib) {
  for (const char* s : {"BotonCalco1", "BotonCalco2", "BotonCalco3", "BotonCalco4"})
    shell::usePseudoMC(lib, s);
}
const launchers::RegisterPicker picker{"calcos", "Calcos", launchers::numberedButtons("calcos"),
                                       defineButtons};

// The direct child of sheet that holds obj, or null.
DisplayObject* stickerOf(Container& sheet, DisplayObject* obj) {
  while (obj && obj->parent() != &sheet) obj = obj->parent();
  return obj;
}

class StickerScene {
 public:
  StickerScene(Clip& root, const Scene& scene) : root_(&root), scene_(scene) {}

  void start() {
    root_->stop();
    sheet_ = root_->childAs<Container>("calcos");
    if (!sheet_) {
      stage::trace(std::string(scene_.id) + ": no calcos");
      return;
    }
    for (const auto& s : sheet_->children())
      if (auto* c = s->asContainer()) shell::makePseudoMC(*c);
    sheet_->on(stage::ev::press,
               [this](stage::Event& e) { mover(stickerOf(*sheet_, e.targetObject())); });
    release_ =
        stage::rt().stage().subscribe(stage::ev::release, [this](stage::Event&) { soltar(); });
    if (!scene_.special) return;
    auto* special = sheet_->childAs<Clip>(scene_.special);
    if (!special) {
      stage::trace(std::string(scene_.id) + ": no " + scene_.special);
      return;
    }
    // Its own handlers come first; the press then also reaches the sheet,
    // which repeats the same with no further effect.
    special->on(stage::ev::press, [this, special](stage::Event&) { mover(special); });
    special->on(stage::ev::release, [special](stage::Event&) {
      special->play();  // on from the frame it shows, once round to its rest
      if (stage::rt().dragged() == special) stage::rt().stopDrag();
    });
  }

 private:
  void mover(DisplayObject* sticker) {
    if (!sticker) return;
    stage::rt().startDrag(sticker);
    shell::bringToFront(*sticker);
  }

  void soltar() {
    auto* d = stage::rt().dragged();
    if (d && d->parent() == sheet_) stage::rt().stopDrag();
  }

  Clip* root_;
  const Scene& scene_;
  Container* sheet_ = nullptr;
  stage::Subscription release_;  // ends with the logic, so with the module
};

std::shared_ptr<Clip> create(const Scene& scene, stage::Library& lib) {
  auto root = lib.create(scene.symbol);
  if (!root) return nullptr;
  root->setName(scene.id);
  auto logic = std::make_shared<StickerScene>(*root, scene);
  root->keepAlive(logic);
  logic->start();
  shell::wireFrame(*root);  // no overlay: the back control raises the done signal
  return root;
}

struct Registration {
  Registration() {
    for (const Scene& s : kScenes)
      stage::RegisterModule{
          {s.id, kPackage, nullptr, [&s](stage::Library& lib) { return create(s, lib); }}};
  }
};
const Registration registration;

}  // namespace
}  // namespace calcos
