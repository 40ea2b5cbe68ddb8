#pragma once
// The colouring canvas: one picture of named pieces under a fixed window.
// A tap paints every piece of the tapped name; undo replays the history;
// the picture zooms threefold and can then be dragged within the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datos.h"
#include "stage/display.h"
#include "stage/event.h"

namespace pintor {

// Gives obj one flat colour, keeping its alpha.
void paint(stage::DisplayObject& obj, uint32_t rgb);

class Coloring : public stage::Container {
 public:
  static constexpr const char* CAMBIAR_LUPA = "cambiarLupa";
  static constexpr double kX = 110, kY = 0;
  static constexpr double kZoomWidth = 650;  // under: zoom in; otherwise out
  static constexpr double kZoomScale = 3;
  static constexpr double kZoomX = -540, kZoomY = -540;
  static constexpr double kZoomSeconds = 0.5;

  // The picture's direct children are its pieces, the last one its outline;
  // `datos` is shared with the palette of the same screen.
  static std::shared_ptr<Coloring> create(std::shared_ptr<stage::Container> picture,
                                          std::shared_ptr<Datos> datos);
  ~Coloring() override;

  std::string kind() const override { return "Coloring"; }

  void erase();
  void undo();
  void agrandar();
  void cargaColor();

  stage::Container* dibujo() const { return dibujo_.get(); }
  stage::Container* mascara() const { return mascara_.get(); }
  bool zoomed() const;
  bool zooming() const { return zooming_; }
  // The history and baseline columns; a null piece is a placeholder.
  const std::vector<stage::DisplayObject*>& piezas() const { return piezas_; }
  const std::vector<uint32_t>& prevColor() const { return prevColor_; }
  const std::vector<stage::DisplayObject*>& origPiezas() const { return origPiezas_; }
  bool eraser() const { return eraser_; }
  int distM() const { return distM_; }
  const Datos& datos() const { return *datos_; }

 private:
  Coloring() = default;
  void build(std::shared_ptr<stage::Container> picture);
  double currentWidth() const;
  double currentHeight() const;

  void activar(stage::Event& e);
  void drag(stage::Event& e);
  void recorrido(stage::Event& e);
  void control(stage::Event& e);
  void on_dibujo_up(stage::Event& e);
  void stopdrag(stage::Event& e);
  void termino();
  void agregado(stage::Event& e);
  void quitado(stage::Event& e);
  void hacerMascara();
  void listenDrag();

  std::shared_ptr<Datos> datos_;
  std::shared_ptr<stage::Container> dibujo_;
  std::shared_ptr<stage::Container> mascara_;
  double scaleOrig_ = 1;
  double dibWorig_ = 0, dibHorig_ = 0;
  double dibXorig_ = kX, dibYorig_ = kY;
  std::vector<stage::DisplayObject*> piezas_;
  std::vector<uint32_t> prevColor_;
  std::vector<stage::DisplayObject*> origPiezas_;
  std::vector<uint32_t> origColor_;
  bool eraser_ = false;
  double iniX_ = 0, iniY_ = 0;
  int distM_ = 0;
  double sens_ = 20;
  bool zooming_ = false;

  stage::Subscription drag_;      // press on the picture, while not zooming
  stage::Subscription move_;      // from a press to its release
  stage::Subscription stopdrag_;  // release anywhere on the stage, while on it
};

}  // namespace pintor
