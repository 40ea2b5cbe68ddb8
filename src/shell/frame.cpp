/*
 * Carries module events with a loosely typed payload and wires the two pieces a module shares with
 * its host: the instruction overlay and the back control. The add functions place those pieces
 * under the names that wireFrame looks up, so they must run before it. A tap on the overlay
 * dismisses it once and then calls onDismiss. A tap on the back control runs beforeDone, raises
 * the done signal on the root, then runs afterDone.
 */
#include "shell/frame.h"

#include "stage/runtime.h"

namespace shell {

CustomEvent::CustomEvent(std::string type, std::optional<Data> data)
    : stage::Event(std::move(type), false, false), dataObj(std::move(data)) {}

std::unique_ptr<CustomEvent> CustomEvent::clone() const {
  return std::make_unique<CustomEvent>(type, dataObj);
}

std::string CustomEvent::text(const std::string& key, const std::string& fallback) const {
  if (!dataObj) return fallback;
  auto it = dataObj->find(key);
  if (it == dataObj->end()) return fallback;
  // any_cast matches the exact stored type, so a payload built from a string literal holds a const
  // char* and needs the second test.
  if (auto* s = std::any_cast<std::string>(&it->second)) return *s;
  if (auto* c = std::any_cast<const char*>(&it->second)) return *c ? *c : fallback;
  return fallback;
}

int CustomEvent::integer(const std::string& key, int fallback) const {
  if (!dataObj) return fallback;
  auto it = dataObj->find(key);
  if (it == dataObj->end()) return fallback;
  if (auto* i = std::any_cast<int>(&it->second)) return *i;
  // The fraction is dropped towards zero: 2.9 gives 2. Other number types, such as long or float,
  // give the fallback.
  if (auto* d = std::any_cast<double>(&it->second)) return int(*d);
  return fallback;
}

const CustomEvent* asCustom(const stage::Event& e) {
  return dynamic_cast<const CustomEvent*>(&e);
}

void makePseudoMC(stage::Container& c) {
  c.setMouseChildren(false);
}

void usePseudoMC(stage::Library& lib, const std::string& symbol) {
  lib.onCreate(symbol, [](stage::Clip& c) { makePseudoMC(c); });
}

void bringToFront(stage::DisplayObject& piece) {
  // The piece is already counted among the children, so the last index is one less than their
  // number.
  if (auto* p = piece.parent()) p->setChildIndex(&piece, p->numChildren() - 1);
}

void handleButtons(stage::Event& e) {
  if (e.key == "back" || e.key == "search") {
    e.cancelable = true;  // a key record made elsewhere may not say so
    e.preventDefault();
  }
}

// Dispatched on the root itself because the hub ignores a done signal whose target is not the
// module it loaded.
void raiseDone(stage::DisplayObject& root) {
  stage::Event done(stage::ev::complete, false, false);
  root.dispatch(done);
}

void setTexts(stage::Container& c, const std::string& text) {
  for (const auto& child : c.children())
    if (auto* tf = dynamic_cast<stage::TextField*>(child.get())) tf->setText(text);
}

namespace {

// The hand on the overlay shows the gesture the activity wants.
void showGesture(stage::Clip& overlay, const std::string& gesture) {
  auto* hand = overlay.childAs<stage::Clip>("mano");
  if (!hand || !hand->symbol()) return;
  const auto& labels = hand->symbol()->labels;
  // A gesture without a label falls back to "tap"; with neither label the hand keeps its current
  // frame.
  if (labels.count(gesture))
    hand->gotoAndStop(gesture);
  else if (labels.count("tap"))
    hand->gotoAndStop("tap");
}

// A dismissed overlay is never seen again: its clips stop (an idle module
// draws nothing) and, hidden, it takes no part in hit tests.
void stopAll(stage::DisplayObject& o) {
  if (auto* clip = o.asClip()) clip->stop();
  if (auto* c = o.asContainer())
    for (const auto& kid : c->children()) stopAll(*kid);
}

// Shared by the listeners of one frame; lives as long as the root.
struct FrameWiring {
  stage::Clip* root;
  FrameOptions opts;
  bool dismissed = false;
};

}  // namespace

void wireFrame(stage::Clip& root, FrameOptions opts) {
  auto w = std::make_shared<FrameWiring>(FrameWiring{&root, std::move(opts)});
  // The root owns the wiring and the listeners hold only a raw pointer to it, so no ownership
  // cycle keeps the root alive.
  root.keepAlive(w);
  FrameWiring* wp = w.get();

  if (auto* overlay = root.childAs<stage::Clip>("instrucciones")) {
    showGesture(*overlay, wp->opts.gesture);
    overlay->on(stage::ev::tap, [wp, overlay](stage::Event&) {
      if (wp->dismissed) return;
      wp->dismissed = true;
      auto d = wp->opts.dismiss;
      if (d == Dismiss::instru || d == Dismiss::both) {
        // Still inside the overlay's own delivery: held until it is over.
        stage::releaseAfterEvent(*wp->root, wp->root->removeChild(overlay));
      }
      // With eliminar alone the overlay stays a child of the root and is only moved away. With
      // both it has just been removed, and the deferred release keeps this pointer valid.
      if (d == Dismiss::eliminar || d == Dismiss::both) overlay->setX(5000);
      // Off the stage it costs nothing to draw; its hand stops so nothing asks for redraws.
      stopAll(*overlay);
      if (wp->opts.onDismiss) wp->opts.onDismiss();
    });
  }

  if (auto* back = root.childByName("volver")) {
    if (auto* c = back->asContainer()) makePseudoMC(*c);
    back->on(stage::ev::tap, [wp](stage::Event&) {
      if (wp->opts.beforeDone) wp->opts.beforeDone();
      raiseDone(*wp->root);
      // The hub removes the root during the done signal but defers its release, so the wiring can
      // still be read here.
      if (wp->opts.afterDone) wp->opts.afterDone();
    });
  }
}

namespace {

stage::Clip* addFrom(stage::Clip& root, const std::string& symbol, const std::string& name,
                     int index, double x, double y) {
  std::shared_ptr<stage::Clip> clip;
  if (auto* lib = root.library()) clip = lib->create(symbol);
  if (!clip) {
    if (auto common = stage::rt().commonLibrary()) clip = common->create(symbol);
  }
  if (!clip) {
    stage::trace("frame: no symbol " + symbol);
    return nullptr;
  }
  clip->setName(name);
  clip->setPosition(x, y);
  // With three children, -1 or 3 puts the clip on top, while 2 puts it just below the last one.
  if (index < 0 || index >= root.numChildren())
    root.addChild(clip);
  else
    root.addChildAt(clip, index);
  return clip.get();
}

}  // namespace

stage::Clip* addInstructions(stage::Clip& root, int index, double x, double y) {
  return addFrom(root, "Instrucciones", "instrucciones", index, x, y);
}

stage::Clip* addBack(stage::Clip& root, int index, double x, double y) {
  return addFrom(root, "Volver", "volver", index, x, y);
}

}  // namespace shell
