// Burbujas: bubbles rise from below the sea, one after another, each a
// separately loaded bubble with a small animal inside that pops when tapped.
#include <cmath>
#include <memory>

#include "shell/azar.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace burbujas {
namespace {

using stage::Clip;
using stage::Container;
using stage::Prop;

class Game : public std::enable_shared_from_this<Game> {
 public:
  explicit Game(Clip& root) : root_(&root) {}

  void start() {
    contenedor_ = root_->childAs<Container>("contenedor");
    std::weak_ptr<Game> weak = weak_from_this();
    shell::wireFrame(*root_, {.dismiss = shell::Dismiss::eliminar, .onDismiss = [weak] {
                                if (auto g = weak.lock()) g->eliminar();
                              }});
    // The back control lies in the background clip, beneath the bubbles.
    auto* fondo = root_->childAs<Container>("fondo");
    if (auto* volver = fondo ? fondo->childByName("volver") : nullptr) {
      if (auto* c = volver->asContainer()) shell::makePseudoMC(*c);
      volver->on(stage::ev::tap, [weak](stage::Event&) {
        if (auto g = weak.lock()) g->alMenu();
      });
    }
  }

 private:
  void eliminar() {
    arrancar();
    crearBurbujas();
  }

  // Nothing of the game runs once the done signal is out: no new bubble and
  // no removal (the rises stop where they are).
  void alMenu() {
    frenar();
    if (contenedor_)
      for (const auto& b : contenedor_->children()) stage::rt().killTweens(b.get());
    shell::raiseDone(*root_);
  }

  void arrancar() {
    if (!tick_)
      tick_ = stage::rt().subscribeTick(root_->weak_from_this(), [this] { enterFrame(); });
  }

  void frenar() { tick_.reset(); }

  void crearBurbujas() {
    if (!contenedor_) return;
    auto loader = std::make_shared<stage::Loader>();
    suerte_ = shell::azar(200, 600);
    loader->load("archivos/burbuja");
    contenedor_->addChild(loader);
    loader->setPosition(shell::azar(10, 750), 750);
    std::weak_ptr<Game> weak = weak_from_this();
    stage::TweenOptions o;
    o.onComplete = [weak] {
      if (auto g = weak.lock()) g->removerBurbuja();
    };
    stage::rt().tween(loader, 10, {{Prop::y, -350}}, o);
  }

  // The bottom child is the oldest bubble, the one whose rise has ended.
  void removerBurbuja() {
    if (!contenedor_ || contenedor_->numChildren() == 0) return;
    contenedor_->removeChildAt(0);
    stage::trace("chau");
  }

  void enterFrame() {
    if (!contenedor_ || contenedor_->numChildren() == 0) return;
    auto* newest = contenedor_->childAt(contenedor_->numChildren() - 1);
    if (std::floor(newest->y() + 0.5) < suerte_) crearBurbujas();
  }

  Clip* root_;
  Container* contenedor_ = nullptr;
  int suerte_ = 0;
  stage::Subscription tick_;
};

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Burbujas");
  if (!root) return nullptr;
  root->setName("burbujas");
  auto game = std::make_shared<Game>(*root);
  root->keepAlive(game);
  game->start();
  return root;
}

const stage::RegisterModule reg{{"burbujas", "burbujas", nullptr, &create}};

}  // namespace
}  // namespace burbujas
