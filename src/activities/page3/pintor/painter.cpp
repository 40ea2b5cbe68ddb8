/*
 * Switches one screen between an animal menu and a colouring view. start builds the menu and the
 * four controls once; tapping an animal swaps the menu for a new canvas and palette, and the back
 * control drops those two and shows the menu again. Canvas and palette share one Datos. The
 * magnifier stops listening while a zoom runs and listens again when the canvas announces its end.
 */
#include "painter.h"

#include "shell/frame.h"
#include "stage/runtime.h"

namespace pintor {

namespace {

struct Animal {
  const char* button;
  const char* picture;
};
constexpr Animal kAnimals[] = {
    {"caballo", "Caballo"}, {"cerdo", "Cerdo"}, {"gallo", "Gallo"}, {"hipopotamo", "Hipopotamo"},
    {"leon", "Leon"},       {"oveja", "Oveja"}, {"pavo", "Pavo"},   {"perro", "Perro"}};

struct ControlPlace {
  double x, y;
};
constexpr ControlPlace kVolver{25, 14}, kLupa{25, 334}, kDeshacer{25, 402}, kBorrar{25, 470};

std::shared_ptr<stage::Clip> emptyClip(const std::string& name) {
  auto c = std::make_shared<stage::Clip>();
  c->setName(name);
  return c;
}

}  // namespace

const char* Painter::pictureFor(const std::string& button) {
  for (const auto& a : kAnimals)
    if (button == a.button) return a.picture;
  return nullptr;
}

std::shared_ptr<stage::Clip> Painter::control(const std::string& symbol, const std::string& name) {
  // A missing symbol gives an empty clip, so the callers can use the control without a null check.
  auto c = lib_->create(symbol);
  if (!c) c = emptyClip(name);
  c->setName(name);
  shell::makePseudoMC(*c);
  return c;
}

void Painter::start() {
  menuX_ = lib_->create("menuAnimales");
  if (!menuX_) menuX_ = emptyClip("menuX");
  menuX_->setName("menuX");
  // Each button is hit as a whole so its own name tells what was tapped.
  for (const auto& child : menuX_->children())
    if (auto* c = child->asContainer()) shell::makePseudoMC(*c);

  volver_ = control("Volver", "volver");
  lupa_ = control("Lupa", "lupa");
  lupa_->gotoAndStop(1);
  // The column's controls stand 68 apart: the magnifier matches undo and erase.
  double side = lupa_->boundsIn(lupa_.get()).width();
  // A magnifier 80 wide is scaled by 60 / 80 = 0.75; one of 64 or less keeps its size.
  if (side > 64) lupa_->setScale(60 / side);
  deshacer_ = control("Deshacer", "deshacer");
  borrar_ = control("Borrar", "borrar");

  // Index 1 puts the menu just above the root's first child; an empty root takes it at 0.
  root_->addChildAt(menuX_, std::min(1, root_->numChildren()));
  menuX_->setPosition(0, 0);
  menuX_->on(stage::ev::tap, [this](stage::Event& e) { ejecutar(e); });

  volver_->on(stage::ev::tap, [this](stage::Event&) { aMenuX(); });
  borrar_->on(stage::ev::tap, [this](stage::Event&) { aBorrar(); });
  deshacer_->on(stage::ev::tap, [this](stage::Event&) { aDeshacer(); });
}

void Painter::ejecutar(stage::Event& e) {
  stage::DisplayObject* tapped = e.targetObject();
  if (!tapped) return;
  const std::string& name = tapped->name();
  if (name == "back") {
    shell::raiseDone(*root_);
    return;
  }
  const char* picture = pictureFor(name);
  if (!picture) return;
  auto made = lib_->create(picture);
  // The menu is removed only once the picture exists, so a failed create leaves the menu in use.
  if (!made) return;
  root_->removeChild(menuX_.get());
  dibujo_ = made;
  dibujo_->setName("dibujo");
  coloring_ = Coloring::create(dibujo_, datos_);
  coloring_->setName("coloring");
  ponerDibujo();
}

void Painter::ponerDibujo() {
  palette_ = Palette::create(*lib_, datos_);
  palette_->setName("palette");
  // The canvas goes in first so that the palette and the controls lie above it.
  root_->addChild(coloring_);
  coloring_->setPosition(0, 0);
  root_->addChild(palette_);
  root_->addChild(volver_);
  root_->addChild(borrar_);
  root_->addChild(deshacer_);
  root_->addChild(lupa_);
  volver_->setPosition(kVolver.x, kVolver.y);
  lupa_->setPosition(kLupa.x, kLupa.y);
  deshacer_->setPosition(kDeshacer.x, kDeshacer.y);
  borrar_->setPosition(kBorrar.x, kBorrar.y);
  listenLupa();
}

void Painter::listenLupa() {
  if (!lupaTap_)
    lupaTap_ = lupa_->subscribe(stage::ev::tap, [this](stage::Event&) { aAgrandar(); });
}

void Painter::aBorrar() {
  if (coloring_) coloring_->erase();
}

void Painter::aDeshacer() {
  if (coloring_) coloring_->undo();
}

void Painter::aAgrandar() {
  if (!coloring_) return;
  coloring_->agrandar();
  // Dropped so that a second tap cannot start another zoom over the running one; cambiarLupa
  // subscribes again.
  lupaTap_.reset();
  if (!cambiar_)
    cambiar_ =
        coloring_->subscribe(Coloring::CAMBIAR_LUPA, [this](stage::Event& e) { cambiarLupa(e); });
}

void Painter::cambiarLupa(stage::Event& e) {
  // Only the canvas on screen speaks to the magnifier.
  if (!coloring_ || e.currentTarget != coloring_.get()) return;
  listenLupa();
  lupa_->gotoAndStop(lupa_->currentFrame() == 1 ? 2 : 1);
}

void Painter::aMenuX() {
  lupa_->gotoAndStop(1);
  // The user may leave in mid-zoom, before the canvas gives its notice: cambiar_ is dropped with
  // the old canvas, and listenLupa below restores the tap that aAgrandar took off.
  cambiar_.reset();
  if (coloring_) root_->removeChild(coloring_.get());
  if (palette_) root_->removeChild(palette_.get());
  root_->removeChild(volver_.get());
  root_->removeChild(lupa_.get());
  root_->removeChild(deshacer_.get());
  root_->removeChild(borrar_.get());
  coloring_.reset();
  palette_.reset();
  dibujo_.reset();
  listenLupa();
  root_->addChild(menuX_);
}

namespace {

std::shared_ptr<stage::Clip> createPintor(stage::Library& lib) {
  auto root = lib.create("Pintor");
  if (!root) return nullptr;
  root->setName("pintor");
  auto logic = std::make_shared<Painter>(*root, lib);
  // The listeners hold a bare this, so the root is given the Painter to keep alive. Painter holds
  // the root only as a raw pointer, which avoids an ownership cycle.
  root->keepAlive(logic);
  logic->start();
  return root;
}

stage::RegisterModule reg{{"pintor", "pintor", nullptr, &createPintor}};

}  // namespace

}  // namespace pintor
