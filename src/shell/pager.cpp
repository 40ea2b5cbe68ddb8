#include "shell/pager.h"

#include <algorithm>
#include <cmath>

namespace shell {

InterfDesplaz::InterfDesplaz(int posX, int posY, std::vector<std::string> arrayPant, int ancho,
                             int alto, int sensib, int desplazMin, stage::Library& library)
    : posX_(posX),
      posY_(posY),
      arrayPant_(std::move(arrayPant)),
      cntNiveles_(int(arrayPant_.size())),
      ancho_(ancho),
      alto_(alto),
      sensib_(sensib),
      desplazMin_(desplazMin),
      library_(&library),
      stage_(stage::rt().stagePtr()) {
  addedId_ = on(stage::ev::added, [this](stage::Event& e) {
    if (e.targetObject() == this) build();
  });
}

InterfDesplaz::~InterfDesplaz() {
  // The stage may already be going away with the whole tree.
  unlisten();
  if (rearmId_)
    if (auto s = stage_.lock()) s->off(rearmId_);
  // The tick listener ends with this object by itself.
}

bool InterfDesplaz::inZone(stage::Point p) const {
  return p.x >= posX_ && p.x < posX_ + ancho_ && p.y >= posY_ && p.y < posY_ + alto_;
}

void InterfDesplaz::build() {
  if (contenedor_) return;
  if (addedId_) {
    off(addedId_);
    addedId_ = 0;
  }
  auto cont = std::make_shared<stage::Container>();
  cont->setName("contenedor");
  cont->setY(posY_);
  listen();
  for (int i = 0; i < cntNiveles_; ++i) {
    std::shared_ptr<stage::Clip> page = library_->create(arrayPant_[i]);
    if (!page) {
      // Keep the page positions even if a page symbol is missing.
      stage::trace("no page " + arrayPant_[i]);
      page = std::make_shared<stage::Clip>();
    }
    page->setName("pagina" + std::to_string(i + 1));
    cont->addChild(page);
    page->setX(i * ancho_);
  }
  contenedor_ = cont.get();
  addChildAt(cont, 0);
  stage::Event done(stage::ev::complete, false, false);
  dispatch(done);
}

void InterfDesplaz::listen() {
  auto s = stage_.lock();
  if (!s) return;
  if (!pressId_) pressId_ = s->on(stage::ev::press, [this](stage::Event& e) { onPress(e); });
  if (!releaseId_)
    releaseId_ = s->on(stage::ev::release, [this](stage::Event& e) { onRelease(e); });
}

void InterfDesplaz::unlisten() {
  auto s = stage_.lock();
  if (s) {
    if (pressId_) s->off(pressId_);
    if (releaseId_) s->off(releaseId_);
  }
  pressId_ = releaseId_ = 0;
}

void InterfDesplaz::onPress(stage::Event& e) {
  // Each gesture starts afresh, taken or not.
  pressTaken_ = tapChecked_ = snapped_ = false;
  if (bloqueado) return;
  stopDragTick();
  pressTaken_ = true;
  auto* target = e.targetObject();
  if (target && contains(target))
    elegido_ = target->name();
  else
    elegido_.reset();
  desplazMax_ = 0;
  recorrido_ = 0;
  stage::Point p = stageToLocal({e.stageX, e.stageY});
  if (inZone(p)) {
    inicio_ = p;
    std::weak_ptr<stage::DisplayObject> me = weak_from_this();
    tickId_ = stage::rt().onTick(me, [this] { onTick(); });
  }
}

void InterfDesplaz::onTick() {
  if (bloqueado) return;
  stage::Point p = stageToLocal(stage::rt().pointer());
  if (!inZone(p)) {
    if (!tapChecked_) tapCheck();
    stopDragTick();
    snapped_ = true;
    snap();
    return;
  }
  recorrido_ = int(std::trunc(p.x - inicio_.x));
  int dist = int(std::trunc(std::hypot(p.x - inicio_.x, p.y - inicio_.y)));
  desplazMax_ = std::max(desplazMax_, dist);
  int x = posActual_ + recorrido_;
  if (x >= -(cntNiveles_ - 1) * ancho_ && x <= 0)
    contenedor_->setX(x);
  else
    recorrido_ = 0;
}

void InterfDesplaz::onRelease(stage::Event& e) {
  bool taken = pressTaken_;
  pressTaken_ = false;
  if (bloqueado || !taken) return;
  if (!tapChecked_) tapCheck();
  stage::Point p = stageToLocal({e.stageX, e.stageY});
  if (inZone(p) && !snapped_) {
    stopDragTick();
    snapped_ = true;
    snap();
  }
  // Released outside while dragging: the next tick ends the drag and snaps.
}

void InterfDesplaz::stopDragTick() {
  if (tickId_) stage::rt().offTick(tickId_);
  tickId_ = 0;
}

void InterfDesplaz::tapCheck() {
  tapChecked_ = true;
  if (desplazMax_ <= sensib_ && elegido_) {
    CustomEvent click(CustomEvent::CLICK_OK, CustomEvent::Data{{"nombre", *elegido_}});
    raise(click);
  }
}

void InterfDesplaz::snap() {
  if (bloqueado || !contenedor_) return;
  if (std::abs(recorrido_) < desplazMin_) recorrido_ = 0;
  if (recorrido_ < 0)
    ++nivelActual_;
  else if (recorrido_ > 0)
    --nivelActual_;
  nivelActual_ = std::clamp(nivelActual_, 0, std::max(0, cntNiveles_ - 1));
  bloqueado = true;
  stage::TweenOptions o;
  o.onComplete = [this] { settle(); };
  tweenMax_ = stage::rt().tween(contenedor_->self(), 0.2,
                                {{stage::Prop::x, double(-nivelActual_ * ancho_)}}, o);
}

void InterfDesplaz::saltoNivel(int n) {
  if (n == nivelActual_ || bloqueado || !contenedor_ || n < 0 || n >= cntNiveles_) return;
  bloqueado = true;
  unlisten();
  stopDragTick();
  nivelActual_ = n;
  stage::TweenOptions o;
  o.onComplete = [this] { settle(); };
  tweenMax_ =
      stage::rt().tween(contenedor_->self(), 0.4, {{stage::Prop::x, double(-n * ancho_)}}, o);
}

void InterfDesplaz::settle() {
  // While re-arming, the release that re-arms turns input on.
  if (!rearmId_) listen();
  posActual_ = int(std::lround(contenedor_->x()));
  if (bloqB) return;
  CustomEvent change(CustomEvent::CAMBIO_NIVEL, CustomEvent::Data{{"nivel", nivelActual_}});
  raise(change);
  bloqueado = false;
}

void InterfDesplaz::raise(CustomEvent& e) {
  dispatch(e);
}

void InterfDesplaz::bloqueo() {
  bloqueado = true;
  bloqB = true;
  stage::trace("bloqueando");
  desactivar();
}

void InterfDesplaz::desactivar() {
  unlisten();
  if (rearmId_) {
    if (auto s = stage_.lock()) s->off(rearmId_);
    rearmId_ = 0;
  }
  stopDragTick();
  pressTaken_ = false;
  bloqueado = true;
  bloqB = true;
  stage::trace("DESACTIVADOOOO!!!");
}

void InterfDesplaz::desbloqueo() {
  bloqueado = false;
  bloqB = false;
  // A snap that settled while locked listens again; the gesture that re-arms
  // must still be neither a tap nor a drag.
  unlisten();
  pressTaken_ = false;
  if (!rearmId_) {
    if (auto s = stage_.lock()) {
      rearmId_ = s->on(stage::ev::release, [this](stage::Event&) {
        stage::trace("hice mouseUP");
        if (auto st = stage_.lock()) st->off(rearmId_);
        rearmId_ = 0;
        activar();
      });
    }
  }
  stage::trace("desbloqueando");
}

void InterfDesplaz::activar() {
  if (rearmId_) {
    if (auto s = stage_.lock()) s->off(rearmId_);
    rearmId_ = 0;
  }
  listen();
  bloqueado = false;
  bloqB = false;
  stage::trace("ACTIVADOOOO!!!");
}

}  // namespace shell
