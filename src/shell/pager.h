#pragma once
// InterfDesplaz: the hub's horizontal pager of level pages. It tells a tap on
// a button ("clickOk" with the pressed object's name) from a sideways drag,
// snaps the row onto a page and reports the page ("cambioNivel").
#include <optional>
#include <string>
#include <vector>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace shell {

class InterfDesplaz : public stage::Container {
 public:
  InterfDesplaz(int posX, int posY, std::vector<std::string> arrayPant, int ancho, int alto,
                int sensib, int desplazMin, stage::Library& library);
  ~InterfDesplaz() override;
  std::string kind() const override { return "InterfDesplaz"; }

  // Builds the pages; runs by itself the first time the pager joins the
  // stage's tree (owners may call it, it runs once).
  void build();
  bool built() const { return contenedor_ != nullptr; }

  void saltoNivel(int n);
  void bloqueo();
  void desbloqueo();
  void activar();
  void desactivar();

  // Public flags, as the owner reads them.
  bool bloqueado = false;  // busy: snapping, jumping or locked
  bool bloqB = false;      // locked by the owner

  stage::Container* contenedor() const { return contenedor_; }
  int nivelActual() const { return nivelActual_; }
  int posActual() const { return posActual_; }
  int recorrido() const { return recorrido_; }
  int desplazMax() const { return desplazMax_; }
  bool dragging() const { return bool(tick_); }
  bool inZone(stage::Point p) const;

 private:
  void listen();
  void unlisten();
  void onPress(stage::Event& e);
  void onRelease(stage::Event& e);
  void onTick();
  void stopDragTick();
  void tapCheck();
  void snap();
  void settle();
  void raise(CustomEvent& e);

  int posX_, posY_;
  std::vector<std::string> arrayPant_;
  int cntNiveles_, ancho_, alto_, sensib_, desplazMin_;
  stage::Library* library_;
  std::weak_ptr<stage::Stage> stage_;

  stage::Container* contenedor_ = nullptr;
  int nivelActual_ = 0;
  int posActual_ = 0;
  stage::Point inicio_;
  int recorrido_ = 0;
  int desplazMax_ = 0;
  std::optional<std::string> elegido_;  // name of the pressed object; none: the stage

  // One gesture: press taken, tap check done, snapped.
  bool pressTaken_ = false, tapChecked_ = false, snapped_ = false;

  // Each ends its listener when reset or when the pager goes.
  stage::Subscription added_, press_, release_, rearm_;
  stage::Subscription tick_;
  stage::TweenHandle tweenMax_;
};

}  // namespace shell
