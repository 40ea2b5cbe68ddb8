/*
 * Moves a horizontal strip of pages by finger or by a direct jump, and reports taps and page
 * changes as events. A press on the stage opens a gesture, a tick listener makes the strip follow
 * the pointer, and the release, or leaving the zone, checks for a tap and snaps to a page. snap()
 * and saltoNivel() set `bloqueado` and leave it to settle(), at the end of their tween, to lift
 * it. Locking from outside also sets bloqB, which makes settle() keep the lock.
 */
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
  added_ = subscribe(stage::ev::added, [this](stage::Event& e) {
    if (e.targetObject() == this) build();
  });
}

// The subscriptions take their listeners off, from the stage too unless it
// has already gone with the whole tree.
InterfDesplaz::~InterfDesplaz() = default;

// The right and bottom edges are outside: with posX 0 and ancho 480, x = 479.9 is in the zone and
// 480 is not.
bool InterfDesplaz::inZone(stage::Point p) const {
  return p.x >= posX_ && p.x < posX_ + ancho_ && p.y >= posY_ && p.y < posY_ + alto_;
}

void InterfDesplaz::build() {
  if (contenedor_) return;
  added_.reset();
  auto cont = std::make_shared<stage::Container>();
  cont->setName("contenedor");
  cont->setY(posY_);
  listen();
  for (int i = 0; i < cntNiveles_; ++i) {
    std::shared_ptr<stage::Clip> page = library_->create(arrayPant_[i]);
    if (!page) {
      // Keep the page positions even if a page symbol is missing.
      stage::trace("pager: no page " + arrayPant_[i]);
      page = std::make_shared<stage::Clip>();
    }
    page->setName("pagina" + std::to_string(i + 1));
    cont->addChild(page);
    // Page i lies at i * ancho_, so the strip shows it when moved to -i * ancho_: with ancho 480,
    // the third page lies at 960 and shows at -960.
    page->setX(i * ancho_);
  }
  contenedor_ = cont.get();
  addChildAt(cont, 0);
  stage::Event done(stage::ev::complete, false, false);
  dispatch(done);
}

// Subscribes only what is not yet subscribed, so calling it again while input is on adds nothing.
void InterfDesplaz::listen() {
  auto s = stage_.lock();
  if (!s) return;
  if (!press_) press_ = s->subscribe(stage::ev::press, [this](stage::Event& e) { onPress(e); });
  if (!release_)
    release_ = s->subscribe(stage::ev::release, [this](stage::Event& e) { onRelease(e); });
}

void InterfDesplaz::unlisten() {
  press_.reset();
  release_.reset();
}

void InterfDesplaz::onPress(stage::Event& e) {
  // Each gesture starts afresh, taken or not.
  pressTaken_ = tapChecked_ = snapped_ = false;
  if (bloqueado) return;
  stopDragTick();
  // Set even for a press outside the zone: that starts no drag, but its release can still count as
  // a tap.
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
    tick_ = stage::rt().subscribeTick(me, [this] { onTick(); });
  }
}

void InterfDesplaz::onTick() {
  if (bloqueado) return;
  stage::Point p = stageToLocal(stage::rt().pointer());
  if (!inZone(p)) {
    // Leaving the zone ends the gesture without waiting for the release; the two flags keep
    // onRelease() from checking the tap or snapping again.
    if (!tapChecked_) tapCheck();
    stopDragTick();
    snapped_ = true;
    snap();
    return;
  }
  recorrido_ = int(std::trunc(p.x - inicio_.x));
  int dist = int(std::trunc(std::hypot(p.x - inicio_.x, p.y - inicio_.y)));
  // The greatest distance is kept, not the last, so a finger that goes far and comes back does not
  // pass for a tap.
  desplazMax_ = std::max(desplazMax_, dist);
  int x = posActual_ + recorrido_;
  // With 3 pages of 480, x may run from -960 to 0. Past either end the strip is not moved and the
  // travel becomes 0, so letting go there returns to the current page.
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
  tick_.reset();
}

void InterfDesplaz::tapCheck() {
  tapChecked_ = true;
  if (desplazMax_ <= sensib_ && elegido_) {
    CustomEvent click(CustomEvent::CLICK_OK, CustomEvent::Data{{"nombre", *elegido_}});
    raise(click);
  }
}

void InterfDesplaz::snap() {
  // A CLICK_OK listener may just have locked the pager or started a jump; either one then takes
  // precedence over the snap.
  if (bloqueado || !contenedor_) return;
  // With desplazMin 50, a travel of -49 returns to the page and -50 goes to the next. A gesture
  // turns one page at most, however long it is.
  if (std::abs(recorrido_) < desplazMin_) recorrido_ = 0;
  if (recorrido_ < 0)
    ++nivelActual_;
  else if (recorrido_ > 0)
    --nivelActual_;
  // The inner max keeps the upper bound at 0 when there are no pages.
  nivelActual_ = std::clamp(nivelActual_, 0, std::max(0, cntNiveles_ - 1));
  bloqueado = true;
  stage::TweenOptions o;
  o.onComplete = [this] { settle(); };
  tweenMax_ = stage::rt().tween(contenedor_->self(), 0.2,
                                {{stage::Prop::x, double(-nivelActual_ * ancho_)}}, o);
}

// A jump to the current page or out of range, or one asked for while locked, is ignored. Input is
// off until settle() listens again.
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
  if (!rearm_) listen();
  // The resting x becomes the base to which the next drag adds its travel.
  posActual_ = int(std::lround(contenedor_->x()));
  if (bloqB) return;
  // Raised after each unlocked tween, even when a snap came back to the same page. The lock is
  // still on here, so a saltoNivel() from a listener is ignored.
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
  // A pending re-arm must go too, or the next release would undo this lock.
  rearm_.reset();
  stopDragTick();
  pressTaken_ = false;
  bloqueado = true;
  bloqB = true;
  stage::trace("DESACTIVADOOOO!!!");
}

// Jumps work again at once, but touch waits for the next release, which calls activar().
void InterfDesplaz::desbloqueo() {
  bloqueado = false;
  bloqB = false;
  // A snap that settled while locked listens again; the gesture that re-arms
  // must still be neither a tap nor a drag.
  unlisten();
  pressTaken_ = false;
  if (!rearm_) {
    if (auto s = stage_.lock()) {
      rearm_ = s->subscribe(stage::ev::release, [this](stage::Event&) {
        stage::trace("hice mouseUP");
        rearm_.reset();
        activar();
      });
    }
  }
  stage::trace("desbloqueando");
}

void InterfDesplaz::activar() {
  rearm_.reset();
  listen();
  bloqueado = false;
  bloqB = false;
  stage::trace("ACTIVADOOOO!!!");
}

}  // namespace shell
