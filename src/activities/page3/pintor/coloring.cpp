/*
 * Turns presses, moves and releases on a picture into painting or dragging, and keeps a history
 * that can be undone. A press arms activado and starts measuring how far the pointer strays; the
 * release disarms it after too great a stray, or else paints with the colour in the shared Datos.
 * piezas_ and prevColor_ run in parallel, and undo drops their last entry and repaints from the
 * rest. Zooming is a tween whose end is announced with CAMBIAR_LUPA.
 */
#include "coloring.h"

#include <cmath>

#include "stage/runtime.h"

namespace pintor {

using stage::DisplayObject;
using stage::Event;
using stage::Prop;

namespace {
constexpr uint32_t kWhite = 0xFFFFFF;
}

void paint(DisplayObject& obj, uint32_t rgb) {
  auto ct = stage::ColorTransform::flat(rgb);
  ct.am = obj.colorTransform().am;
  ct.ao = obj.colorTransform().ao;
  obj.setColorTransform(ct);
}

std::shared_ptr<Coloring> Coloring::create(std::shared_ptr<stage::Container> picture,
                                           std::shared_ptr<Datos> datos) {
  std::shared_ptr<Coloring> c(new Coloring());
  c->datos_ = std::move(datos);
  c->build(std::move(picture));
  return c;
}

Coloring::~Coloring() = default;

void Coloring::build(std::shared_ptr<stage::Container> picture) {
  dibujo_ = std::move(picture);
  if (!dibujo_) dibujo_ = std::make_shared<stage::Container>();
  addChild(dibujo_);
  dibujo_->setPosition(kX, kY);
  // Many large pieces that move together: the renderer keeps one picture of
  // them while the zoomed picture is dragged.
  dibujo_->var("cacheAsBitmap") = true;

  scaleOrig_ = dibujo_->scaleX();
  stage::Rect b = dibujo_->boundsIn(this);
  dibWorig_ = b.width();
  dibHorig_ = b.height();
  dibXorig_ = dibujo_->x();
  dibYorig_ = dibujo_->y();

  hacerMascara();

  // control has to run before on_dibujo_up: it clears activado after a stray, and on_dibujo_up
  // reads the flag and then sets it back to true.
  dibujo_->on(
      stage::ev::release, [this](Event& e) { control(e); }, true);
  dibujo_->on(stage::ev::release, [this](Event& e) { on_dibujo_up(e); });
  dibujo_->on(stage::ev::press, [this](Event& e) { activar(e); });
  listenDrag();
  on(stage::ev::added, [this](Event& e) { agregado(e); });
  on(stage::ev::removed, [this](Event& e) { quitado(e); });

  cargaColor();
}

void Coloring::hacerMascara() {
  mascara_ = std::make_shared<stage::Container>();
  mascara_->setName("mascara");
  mascara_->addChild(stage::Shape::rect(0, 0, dibWorig_, dibHorig_, 0x000000));
  // The window only shapes what shows; it never takes the pointer itself.
  mascara_->setMouseEnabled(false);
  mascara_->setMouseChildren(false);
  addChild(mascara_);
  mascara_->setPosition(kX, kY);
  dibujo_->setMask(mascara_);
}

void Coloring::listenDrag() {
  if (!drag_) drag_ = dibujo_->subscribe(stage::ev::press, [this](Event& e) { drag(e); });
}

// The history opens with one white entry per piece, so undoing a piece's first colour has
// something to fall back to. The loop stops at n - 1 to leave out the outline.
void Coloring::cargaColor() {
  int n = dibujo_->numChildren();
  for (int i = 0; i < n - 1; ++i) {
    DisplayObject* child = dibujo_->childAt(i);
    if (!child->asContainer()) continue;
    piezas_.push_back(child);
    origPiezas_.push_back(child);
    prevColor_.push_back(kWhite);
    origColor_.push_back(kWhite);
  }
}

double Coloring::currentWidth() const {
  return scaleOrig_ != 0 ? dibWorig_ * dibujo_->scaleX() / scaleOrig_
                         : dibujo_->boundsIn(this).width();
}

double Coloring::currentHeight() const {
  double sy = dibujo_->scaleY();
  return scaleOrig_ != 0 ? dibHorig_ * sy / scaleOrig_ : dibujo_->boundsIn(this).height();
}

bool Coloring::zoomed() const {
  return dibujo_->scaleX() > scaleOrig_;
}

void Coloring::activar(Event&) {
  datos_->activado = true;
}

void Coloring::drag(Event& e) {
  stage::Point p = stageToLocal({e.stageX, e.stageY});
  iniX_ = p.x;
  iniY_ = p.y;
  distM_ = 0;
  if (!move_) move_ = subscribe(stage::ev::move, [this](Event& m) { recorrido(m); });

  if (zoomed()) {
    double w = currentWidth(), h = currentHeight();
    // With a 600 x 540 picture at scale 3, x may run from 110 - 1200 = -1090 to 110 and y from
    // -1080 to 0, which keeps the window covered.
    stage::Rect bounds{dibXorig_ - (w - dibWorig_), dibYorig_ - (h - dibHorig_), dibXorig_,
                       dibYorig_};
    stage::rt().startDrag(dibujo_.get(), bounds);
  }
}

void Coloring::recorrido(Event& e) {
  stage::Point p = stageToLocal({e.stageX, e.stageY});
  double dx = std::fabs(p.x - iniX_), dy = std::fabs(p.y - iniY_);
  // Truncation makes 20.99 count as 20, which is still within sens_. Only the greatest distance is
  // kept, so coming back does not undo a stray.
  int d = int(std::sqrt(dx * dx + dy * dy));
  if (d > distM_) distM_ = d;
}

void Coloring::control(Event&) {
  move_.reset();
  if (distM_ > sens_) datos_->activado = false;
}

void Coloring::on_dibujo_up(Event& e) {
  if (datos_->activado) {
    // The first accepted tap after an erase goes back to the baseline, whether or not it paints,
    // so the colours from before the erase drop out of the history.
    if (eraser_) {
      piezas_ = origPiezas_;
      prevColor_ = origColor_;
      eraser_ = false;
    }
    DisplayObject* under = e.targetObject();
    if (under) {
      std::string name = under->name();
      uint32_t colour = datos_->tomarColor;
      int n = dibujo_->numChildren();
      bool painted = false;
      for (int i = 0; i < n - 1; ++i) {
        DisplayObject* child = dibujo_->childAt(i);
        if (child->name() != name) continue;
        // One entry is added per matching piece, so undo takes a shared name back one piece at a
        // time.
        piezas_.push_back(child);
        paint(*child, colour);
        prevColor_.push_back(colour);
        painted = true;
      }
      if (painted) stage::rt().playSound(weak_from_this(), "Pop");
    }
  }
  datos_->activado = true;
}

void Coloring::stopdrag(Event&) {
  auto& r = stage::rt();
  if (r.dragged() == dibujo_.get()) r.stopDrag();
}

void Coloring::agregado(Event& e) {
  if (e.targetObject() != this || stopdrag_) return;
  stage::Stage* s = stage();
  if (!s) return;
  // Taken off by the removal notice, or with the canvas should it go without one.
  stopdrag_ = s->subscribe(stage::ev::release, [this](Event& ev) { stopdrag(ev); });
}

void Coloring::quitado(Event& e) {
  if (e.targetObject() != this) return;
  stopdrag_.reset();
  move_.reset();
  auto& r = stage::rt();
  if (r.dragged() == dibujo_.get()) r.stopDrag();
}

void Coloring::erase() {
  int n = dibujo_->numChildren();
  for (int i = 0; i < n - 1; ++i) paint(*dibujo_->childAt(i), kWhite);
  // The null entry paints nothing in undo, so popping it brings back the colours from before the
  // erase. The baseline gets one too, which keeps the parallel columns equal in length after a
  // reset.
  piezas_.push_back(nullptr);
  origPiezas_.push_back(nullptr);
  prevColor_.push_back(kWhite);
  origColor_.push_back(kWhite);
  eraser_ = true;
  stage::rt().playSound(weak_from_this(), "Splash");
}

void Coloring::undo() {
  if (!piezas_.empty()) {
    piezas_.pop_back();
    prevColor_.pop_back();
    // Replayed from oldest to newest, the last remaining entry of a piece wins. A piece with no
    // entry left keeps the colour it shows.
    for (size_t k = 0; k < piezas_.size(); ++k)
      if (piezas_[k]) paint(*piezas_[k], prevColor_[k]);
  }
  eraser_ = false;
}

void Coloring::agrandar() {
  // A press during the tween must not start a drag; termino puts the listener back.
  drag_.reset();
  zooming_ = true;
  // The tween may outlast the canvas, so its callback holds only a weak pointer.
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  stage::TweenOptions opts;
  opts.onComplete = [weak] {
    if (auto self = weak.lock()) static_cast<Coloring*>(self.get())->termino();
  };
  std::vector<std::pair<Prop, double>> to;
  if (currentWidth() < kZoomWidth)
    to = {{Prop::scaleX, kZoomScale},
          {Prop::scaleY, kZoomScale},
          {Prop::x, kZoomX},
          {Prop::y, kZoomY}};
  else
    to = {{Prop::scaleX, 1}, {Prop::scaleY, 1}, {Prop::x, dibXorig_}, {Prop::y, dibYorig_}};
  stage::rt().tween(dibujo_, kZoomSeconds, std::move(to), std::move(opts));
}

void Coloring::termino() {
  zooming_ = false;
  listenDrag();
  Event done(CAMBIAR_LUPA);
  dispatch(done);
}

}  // namespace pintor
