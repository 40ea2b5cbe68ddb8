#pragma once
// The painter screen: an animal menu, and for the chosen animal a canvas, a
// palette and four controls (back to the menu, magnifier, undo, erase).
#include <memory>
#include <string>

#include "coloring.h"
#include "palette.h"
#include "stage/display.h"
#include "stage/library.h"

namespace pintor {

class Painter {
 public:
  // Menu button name to picture symbol.
  static const char* pictureFor(const std::string& button);

  Painter(stage::Clip& root, stage::Library& lib) : root_(&root), lib_(&lib) {}
  void start();

  Coloring* coloring() const { return coloring_.get(); }
  Palette* palette() const { return palette_.get(); }
  stage::Clip* menu() const { return menuX_.get(); }
  stage::Clip* lupa() const { return lupa_.get(); }

 private:
  std::shared_ptr<stage::Clip> control(const std::string& symbol, const std::string& name);
  void ejecutar(stage::Event& e);
  void ponerDibujo();
  void aMenuX();
  void aBorrar();
  void aDeshacer();
  void aAgrandar();
  void cambiarLupa(stage::Event& e);
  void listenLupa();

  stage::Clip* root_;
  stage::Library* lib_;
  std::shared_ptr<stage::Clip> menuX_, volver_, lupa_, deshacer_, borrar_;
  std::shared_ptr<stage::Container> dibujo_;
  std::shared_ptr<Coloring> coloring_;
  std::shared_ptr<Palette> palette_;
  std::shared_ptr<Datos> datos_ = std::make_shared<Datos>();  // this screen's, for its parts
  stage::Subscription lupaTap_;  // the magnifier's tap, while it may zoom
  stage::Subscription cambiar_;  // the canvas's zoom notice
};

}  // namespace pintor
