// Bananas: a monkey in the tree keeps throwing bananas; the child steers the
// monkey with the basket below by moving a finger anywhere on the screen.
#include <cmath>
#include <memory>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace bananas {
namespace {

using stage::Clip;

constexpr int kVariants = 12;

// Plays a clip from frame 1 so that its frame-1 script runs again even when
// it already stands on frame 1 (a goto to the current frame runs nothing).
void playFromStart(Clip& c) {
  if (c.currentFrame() == 1) {
    c.play();
    c.runFrameScripts();
  } else {
    c.gotoAndPlay(1);
  }
}

void define(stage::Library& lib) {
  // Every turn of the thrower's loop starts a new, visible banana.
  lib.addFrameScript("Mono1", 1, [](Clip& mono1) {
    if (auto* banana = mono1.childAs<Clip>("banana")) {
      banana->setAlpha(1);
      playFromStart(*banana);
    }
  });
  // The banana rests on one of its variants, drawn anew each turn.
  lib.addFrameScript("Banana", 1, [](Clip& banana) {
    banana.stop();
    banana.gotoAndStop(int(std::floor(stage::rt().random() * kVariants)) + 1);
  });
}

class Game : public std::enable_shared_from_this<Game> {
 public:
  explicit Game(Clip& root) : root_(&root) {}

  void start() {
    mono1_ = root_->childAs<Clip>("mono1");
    mono2_ = root_->childAs<Clip>("mono2");
    if (mono1_) mono1_->stop();
    if (auto* b = banana()) {
      b->setVisible(false);
      // Hidden and still: a waiting screen changes nothing and draws nothing.
      if (auto* fall = b->childAs<Clip>("banana2")) fall->stop();
    }
    std::weak_ptr<Game> weak = weak_from_this();
    shell::wireFrame(*root_, {.dismiss = shell::Dismiss::eliminar,
                              .onDismiss =
                                  [weak] {
                                    if (auto g = weak.lock()) g->eliminar();
                                  },
                              .beforeDone =
                                  [weak] {
                                    if (auto g = weak.lock()) g->alMenu();
                                  },
                              .gesture = "swipe"});
  }

 private:
  Clip* banana() const { return mono1_ ? mono1_->childAs<Clip>("banana") : nullptr; }
  Clip* fall() const {
    auto* b = banana();
    return b ? b->childAs<Clip>("banana2") : nullptr;
  }

  // The overlay has gone to x 5000 (the frame did it): the game starts.
  void eliminar() {
    arrancar();
    if (mono1_) mono1_->play();
    if (auto* b = banana()) b->setVisible(true);
    if (auto* f = fall()) f->gotoAndPlay(1);
    if (mono2_ && !follow_)
      follow_ = stage::rt().subscribeTick(mono2_->weak_from_this(), [this] { moverMono(); });
  }

  // Leaving stops the catch test and the following before the done signal.
  void alMenu() {
    frenar();
    follow_.reset();
  }

  void arrancar() {
    if (!hit_) hit_ = stage::rt().subscribeTick(root_->weak_from_this(), [this] { bananaHit(); });
  }

  void frenar() {
    hit_.reset();
    if (mono1_) mono1_->stop();
    if (auto* f = fall()) f->gotoAndStop(1);
  }

  // The catch test looks at boxes only, not at opacity: a caught banana that
  // is still inside the basket's box makes the catcher play again.
  void bananaHit() {
    auto* b = banana();
    auto* cesta = mono2_ ? mono2_->childByName("cesta") : nullptr;
    if (!b || !cesta || !b->hitTestObject(*cesta)) return;
    if (b->alpha() > 0) stage::rt().playSound(root_->weak_from_this(), "Bien");
    mono2_->play();
    b->setAlpha(0);
  }

  // Closes half the gap to the finger each tick, sideways only.
  void moverMono() {
    double px = root_->stageToLocal(stage::rt().pointer()).x;
    mono2_->setX(mono2_->x() + (px - mono2_->x()) / 2);
  }

  Clip* root_;
  Clip* mono1_ = nullptr;
  Clip* mono2_ = nullptr;
  stage::Subscription hit_, follow_;
};

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Bananas");
  if (!root) return nullptr;
  root->setName("bananas");
  auto game = std::make_shared<Game>(*root);
  root->keepAlive(game);
  game->start();
  return root;
}

const stage::RegisterModule reg{{"bananas", "bananas", &define, &create}};

}  // namespace
}  // namespace bananas
