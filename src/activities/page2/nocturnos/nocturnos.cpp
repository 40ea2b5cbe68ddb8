// A forest at night: twelve eyes watch the finger, a torch lights the forest
// where the finger is, and six animals wake when the finger passes over them.
#include "nocturnos.h"

#include <cmath>
#include <numbers>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace nocturnos {

const std::vector<AnimalScripts>& animalScripts() {
  using stage::Prop;
  // An animal's eyes are objects of their own on the root, so each animal
  // clip moves its own pair on the frames where its head moves.
  static const std::vector<AnimalScripts> table = {
      {"Mulita",
       {1, 4},
       {{2, "ojo11", Prop::x, 745, 0.05},
        {2, "ojo12", Prop::x, 770, 0.05},
        {5, "ojo11", Prop::x, 798, 0.05},
        {5, "ojo12", Prop::x, 823, 0.05}}},
      // The frog swims away in two strokes, rests, and swims back on the next hover.
      {"Rana",
       {1, 17},
       {{2, "ojo3", Prop::x, 420, 0.1},
        {2, "ojo4", Prop::x, 440, 0.1},
        {15, "ojo3", Prop::x, 356, 0.1},
        {15, "ojo4", Prop::x, 379, 0.1},
        {18, "ojo3", Prop::x, 420, 0.1},
        {18, "ojo4", Prop::x, 440, 0.1},
        {30, "ojo3", Prop::x, 486, 0.1},
        {30, "ojo4", Prop::x, 510, 0.1}}},
      {"Buho",
       {1},
       {{5, "ojo5", Prop::y, 81, 0},
        {5, "ojo6", Prop::y, 81, 0},
        {20, "ojo5", Prop::y, 86, 0},
        {20, "ojo6", Prop::y, 86, 0}}},
      {"Gato",
       {1},
       {{4, "ojo9", Prop::y, 365, 0},
        {4, "ojo10", Prop::y, 365, 0},
        {16, "ojo9", Prop::y, 370, 0},
        {16, "ojo10", Prop::y, 370, 0}}},
      {"Murcielago", {1}, {}},
      {"Primate", {1}, {}},
  };
  return table;
}

const std::vector<Hover>& hovers() {
  static const std::vector<Hover> table = {
      {"bRana", "rana", "Splash"},
      {"bGato", "gato", "Pop"},
      {"bMurcielago", "murcielago", "Chirp"},
      {"bBuho", "buho", "Chirp"},
      {"primate", "primate", "Boing"},
  };
  return table;
}

double eyeAngle(stage::Point eye, stage::Point pointer) {
  return std::atan2(pointer.y - eye.y, pointer.x - eye.x) * 180 / std::numbers::pi;
}

namespace {

using stage::Clip;
using stage::DisplayObject;

constexpr int kEyes = 12;
const char* const kAnimals[] = {"rana", "gato", "murcielago", "buho", "primate", "mulita"};

// Something shown but never a target: what lies below it takes the pointer.
void passThrough(DisplayObject& o) {
  o.setMouseEnabled(false);
  if (auto* c = o.asContainer()) c->setMouseChildren(false);
}

class Night {
 public:
  explicit Night(Clip& root) : root_(&root) {}

  // The set-up of frame 1.
  void start() {
    mascara_ = root_->childAs<Clip>("mascara");
    brillo_ = root_->childByName("brillo");
    if (mascara_) passThrough(*mascara_);
    if (brillo_) passThrough(*brillo_);
    // The lit forest and the animals show only through the torch.
    if (auto* luz = root_->childByName("luz"); luz && mascara_) luz->setMask(mascara_->self());
    for (const char* name : kAnimals) {
      auto* animal = root_->childAs<Clip>(name);
      if (!animal) continue;
      // An animal that is its own hover area keeps its touch layer out of the
      // mask, so the finger finds it even where the torch stood a tick ago.
      // The others leave the pointer to their hover areas.
      DisplayObject* body = animal->childByName("cuerpo");
      bool ownArea = animal->childByName("area") != nullptr;
      if (mascara_) (ownArea && body ? body : animal)->setMask(mascara_->self());
      if (!ownArea) passThrough(*animal);
    }

    for (int i = 1; i <= kEyes; ++i) {
      auto* eye = root_->childByName("ojo" + std::to_string(i));
      if (!eye) continue;
      passThrough(*eye);
      seguirRaton(*eye);  // looking at the finger from the very first frame
      ticks_.push_back(stage::rt().subscribeTick(eye->self(), [this, eye] { seguirRaton(*eye); }));
    }

    for (const auto& h : hovers())
      if (auto* area = root_->childByName(h.area)) {
        const Hover* hp = &h;
        area->on(stage::ev::enter, [this, hp](stage::Event&) { mover(*hp); });
      }
    if (auto* area = root_->childByName("bMulita")) {
      area->on(stage::ev::enter, [this](stage::Event&) { irMulita(); });
      area->on(stage::ev::leave, [this](stage::Event&) { volverMulita(); });
    }

    shell::FrameOptions opts;
    opts.dismiss = shell::Dismiss::both;  // removed, then moved off as well
    opts.onDismiss = [this] { encenderLinterna(); };
    opts.beforeDone = [this] { frenar(); };
    opts.gesture = "swipe";  // a finger sliding over the scene
    shell::wireFrame(*root_, opts);
  }

 private:
  stage::Point pointerInRoot() const { return root_->stageToLocal(stage::rt().pointer()); }

  void seguirRaton(DisplayObject& eye) {
    eye.setRotation(eyeAngle({eye.x(), eye.y()}, pointerInRoot()));
  }

  void encenderLinterna() {
    if (!mascara_ || torch_) return;
    torch_ = true;
    ticks_.push_back(stage::rt().subscribeTick(mascara_->self(), [this] { linterna(); }));
  }

  // The torch sits on the finger itself: it closes the whole gap each tick.
  void linterna() {
    stage::Point p = pointerInRoot();
    mascara_->setPosition(p.x, p.y);
    if (brillo_) brillo_->setPosition(mascara_->x(), mascara_->y());  // its warm light
  }

  // moverRana, moverGato, moverMurcielago, moverBuho, moverPrimate: an
  // animal at rest starts its animation; one already moving goes on.
  void mover(const Hover& h) {
    auto* animal = root_->childAs<Clip>(h.animal);
    if (!animal) return;
    if (!animal->playing()) say(h.sound);
    animal->play();
  }

  void irMulita() {
    auto* mulita = root_->childAs<Clip>("mulita");
    if (!mulita) return;
    int f = mulita->currentFrame();
    if (f == 1 || f >= 5) say("Pop");  // it was in its burrow, or going back in
    mulita->gotoAndPlay(2);
  }

  void volverMulita() {
    if (auto* mulita = root_->childAs<Clip>("mulita")) mulita->gotoAndPlay(5);
  }

  void say(const std::string& sound) {
    std::erase_if(channels_, [](const auto& w) { return w.expired(); });
    channels_.push_back(stage::rt().playSound(root_->self(), sound));
  }

  // Leaving: nothing of the scene may go on ticking once it is off the screen.
  void frenar() {
    ticks_.clear();
    torch_ = false;
    for (const char* name : kAnimals)
      if (auto* animal = root_->childAs<Clip>(name)) animal->stop();
    for (auto& w : channels_)
      if (auto ch = w.lock()) ch->stop();
    channels_.clear();
  }

  Clip* root_;
  Clip* mascara_ = nullptr;
  DisplayObject* brillo_ = nullptr;
  bool torch_ = false;
  std::vector<stage::Subscription> ticks_;  // the eyes and the torch
  std::vector<std::weak_ptr<stage::Channel>> channels_;
};

void define(stage::Library& lib) {
  for (const auto& a : animalScripts()) {
    for (int f : a.stops) lib.addFrameScript(a.symbol, f, [](Clip& c) { c.stop(); });
    for (const auto& m : a.moves) {
      EyeMove move = m;
      lib.addFrameScript(a.symbol, m.frame, [move](Clip& c) {
        auto* parent = c.parent();
        auto* eye = parent ? parent->childByName(move.eye) : nullptr;
        if (eye) stage::rt().tween(eye->self(), move.seconds, {{move.prop, move.to}});
      });
    }
  }
}

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Nocturnos");
  if (!root) return nullptr;
  root->setName("nocturnos");
  root->stop();
  auto logic = std::make_shared<Night>(*root);
  root->keepAlive(logic);
  logic->start();
  return root;
}

const stage::RegisterModule reg{{"nocturnos", "nocturnos", &define, &create}};

}  // namespace
}  // namespace nocturnos
