// Colibri: flowers of six colours drift in from the right; the hummingbird
// follows the finger up and down and takes the colour of every flower its
// beak touches.
#include <cmath>
#include <memory>
#include <vector>

#include "shell/azar.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace colibri {
namespace {

using stage::Clip;
using stage::Container;
using stage::Prop;

class Game : public std::enable_shared_from_this<Game> {
 public:
  Game(Clip& root, stage::Library& lib) : root_(&root), lib_(&lib) {}

  // Flower container, hummingbird, overlay, then the frame over everything.
  void start() {
    auto box = std::make_shared<Container>();
    box->setName("contenedor");
    root_->addChild(box);
    contenedor_ = box.get();

    if (auto bird = lib_->create("Picaflor")) {
      bird->setName("picaflor");
      bird->setPosition(kBirdX, 270);
      // It follows the finger, so it is often under it: it must never take
      // the tap meant for the back control or anything else.
      bird->setMouseEnabled(false);
      bird->setMouseChildren(false);
      root_->addChild(bird);
      picaflor_ = bird.get();
    }
    shell::addInstructions(*root_, -1, 0, 0);
    if (auto marco = lib_->create("Marco")) {
      marco->setName("marco");
      marco->setPosition(480, 270);
      marco->setMouseEnabled(false);
      root_->addChild(marco);
    }

    std::weak_ptr<Game> weak = weak_from_this();
    shell::wireFrame(*root_, {.dismiss = shell::Dismiss::instru,
                              .onDismiss =
                                  [weak] {
                                    if (auto g = weak.lock()) g->eliminar();
                                  },
                              .beforeDone =
                                  [weak] {
                                    if (auto g = weak.lock()) g->alMenu();
                                  },
                              .gesture = "swipe"});
    // The shared hands show taps and sideways strokes; this one shows the
    // finger sliding up and down with the bird following, below the text.
    if (auto* overlay = root_->childAs<Container>("instrucciones"))
      if (auto* hand = overlay->childByName("mano"))
        if (auto guide = lib_->create("ManoGuia")) {
          const int at = overlay->childIndex(hand);
          overlay->removeChild(hand);
          guide->setName("mano");
          guide->setPosition(kGuideX, kGuideY);
          guide->setMouseEnabled(false);
          overlay->addChildAt(guide, at);
        }
  }

 private:
  static constexpr double kBirdX = 155;
  static constexpr double kGuideX = 480, kGuideY = 345;

  void eliminar() {
    crearFlores();
    if (picaflor_ && !follow_)
      follow_ = stage::rt().subscribeTick(picaflor_->weak_from_this(), [this] { moverColibri(); });
  }

  // Stops every per-tick handler, and the drifts, so nothing runs after the
  // done signal (no removal, no "chau").
  void alMenu() {
    check_.reset();
    follow_.reset();
    for (auto* f : array_) stage::rt().killTweens(f);
  }

  void crearFlores() {
    suerte_ = shell::azar(200, 600);
    auto made = lib_->create("Flor");
    if (!made) return;
    int color = shell::azar(1, 6);
    made->var("color") = color;
    made->gotoAndStop(color);
    made->setPosition(1050, shell::azar(10, 400));
    contenedor_->addChild(made);
    array_.push_back(made.get());
    flor_ = made;

    std::weak_ptr<Game> weak = weak_from_this();
    stage::TweenOptions o;
    o.onComplete = [weak] {
      if (auto g = weak.lock()) g->removerFlor();
    };
    stage::rt().tween(made, 10, {{Prop::x, -500}}, o);

    if (!check_)
      check_ = stage::rt().subscribeTick(root_->weak_from_this(), [this] { enterFrame(); });
  }

  // The oldest flower is always the one whose drift ended.
  void removerFlor() {
    if (contenedor_->numChildren() == 0 || array_.empty()) return;
    contenedor_->removeChildAt(0);
    array_.erase(array_.begin());
    stage::trace("chau");
  }

  void enterFrame() {
    if (contenedor_->numChildren() == 0) return;
    if (flor_ && std::floor(flor_->x() + 0.5) < suerte_) crearFlores();
    checkear();
  }

  // Oldest to newest: of two flowers touched on one tick the newer colour stays.
  void checkear() {
    if (!picaflor_) return;
    auto flowers = array_;  // a touch changes nothing in the list, but be safe
    for (auto* f : flowers) {
      auto* beak = pico();
      if (!beak || !f->hitTestObject(*beak)) continue;
      int color = colorOf(*f);
      if (!f->findVar("tocada")) {
        f->var("tocada") = true;
        stage::rt().playSound(root_->weak_from_this(), "Chirp");
      }
      picaflor_->gotoAndStop(color);
      if (auto* first = f->numChildren() ? f->childAt(0)->asClip() : nullptr) first->play();
    }
  }

  // The beak belongs to the colour frame shown: a new frame is a new beak.
  stage::DisplayObject* pico() const {
    auto* coli = picaflor_->childAs<Container>("coli");
    return coli ? coli->childByName("pico") : nullptr;
  }

  static int colorOf(const stage::DisplayObject& f) {
    auto* v = f.findVar("color");
    auto* c = v ? std::any_cast<int>(v) : nullptr;
    return c ? *c : 1;
  }

  void moverColibri() {
    double py = root_->stageToLocal(stage::rt().pointer()).y;
    picaflor_->setY(picaflor_->y() + (py - picaflor_->y()) / 2);
  }

  Clip* root_;
  stage::Library* lib_;
  Container* contenedor_ = nullptr;
  Clip* picaflor_ = nullptr;
  std::vector<Clip*> array_;  // live flowers, oldest first, as in contenedor
  // The newest flower; held, so that a newest flower whose drift has ended
  // still asks for the next one.
  std::shared_ptr<Clip> flor_;
  int suerte_ = 0;
  stage::Subscription check_, follow_;
};

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Colibri");
  if (!root) return nullptr;
  root->setName("colibri");
  auto game = std::make_shared<Game>(*root, lib);
  root->keepAlive(game);
  game->start();
  return root;
}

const stage::RegisterModule reg{{"colibri", "colibri", nullptr, &create}};

}  // namespace
}  // namespace colibri
