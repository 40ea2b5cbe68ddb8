// Discover pictures: the picker of the four paint-by-number pictures, and the
// one program of the four pictures, which differ in their colours and totals.
#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "launchers/chain.h"
#include "launchers/launchers.h"
#include "shell/frame.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;
using stage::Prop;

struct Variant {
  int numbers;  // number buttons n1 .. nN and groups mc1 .. mcN
  int total;    // pieces in the picture: all painted ends the game
  std::array<uint32_t, 14> colour;
};

constexpr Variant kVariants[4] = {
    {10,
     91,
     {0x000099, 0x2768FE, 0xFFCC00, 0x000000, 0xFF6600, 0x006600, 0x4E8002, 0x009700, 0x325201,
      0x663300}},
    {7, 62, {0xB3D9E3, 0xD9EDF2, 0x336699, 0xE1C5A8, 0x8F6030, 0x744E27, 0x000000}},
    {14,
     82,
     {0x003853, 0x004D71, 0xFFFF5E, 0x000000, 0x663366, 0xA0A050, 0x018355, 0xAA0000, 0xFF3300,
      0xFF6600, 0x234712, 0x366F1C, 0x656956, 0x434538}},
    {14,
     110,
     {0x68B5D9, 0x007526, 0x669933, 0x00511B, 0x00511B, 0x003C13, 0x3300CC, 0xCC3300, 0xAA2B00,
      0xFF6600, 0xFFCC00, 0xFF9900, 0x993300, 0x000000}},
};

constexpr double kHomeX = 589, kHomeY = 270;
constexpr double kZoom = 3, kZoomSeconds = 1;
// Where the zoomed picture's registration point may be dragged.
const stage::Rect kDragBounds = stage::Rect::xywh(-122, -238, 1420, 1014);

class Discover {
 public:
  Discover(Clip& root, int number) : root_(&root), v_(kVariants[number - 1]) {}

  void start() {
    root_->stop();
    clic_ = 0;
    dibujo_ = root_->childAs<Clip>("dibujo");
    lupa_ = root_->childAs<Clip>("lupa");
    if (!dibujo_) return;
    // Many pieces that move together: drawn from one kept picture while dragged.
    dibujo_->var("cacheAsBitmap") = true;
    if (lupa_) lupaTap_ = lupa_->subscribe(stage::ev::tap, [this](stage::Event&) { lupa(); });
    for (int k = 1; k <= v_.numbers; ++k) {
      groups_.push_back(dibujo_->childByName("mc" + std::to_string(k)));
      buttons_.push_back(root_->childAs<Clip>("n" + std::to_string(k)));
      if (buttons_.back())
        buttons_.back()->on(stage::ev::tap, [this, k](stage::Event&) { btn(k); });
    }
    dibujo_->on(stage::ev::press, [this](stage::Event&) { empezarDrag(); });
    // A release ends the drag wherever it falls: over the picture, or over the
    // frame around its window.
    root_->on(stage::ev::release, [this](stage::Event&) { terminarDrag(); });
    shell::wireFrame(*root_);  // `volver` raises the done signal (irAMenu)
  }

 private:
  void remover() {
    for (int k = 0; k < v_.numbers; ++k) {
      colour_[k].reset();
      if (buttons_[k]) buttons_[k]->gotoAndStop(1);
    }
  }

  void btn(int k) {
    remover();
    if (auto* group = groups_[k - 1])
      colour_[k - 1] =
          group->subscribe(stage::ev::tap, [this, k](stage::Event& e) { color(k, e); });
    if (auto* button = buttons_[k - 1]) button->gotoAndStop(2);
  }

  // A tap on a piece of group k while k is selected.
  void color(int k, stage::Event& e) {
    DisplayObject* piece = e.targetObject();
    if (!piece || piece->parent() != groups_[k - 1]) return;
    const uint32_t rgb = v_.colour[k - 1];
    piece->setColorTransform(stage::ColorTransform::flat(rgb));
    std::any& painted = piece->var("color");
    if (!painted.has_value() || std::any_cast<uint32_t>(painted) != rgb) ++clic_;
    painted = rgb;
    finale();
  }

  void finale() {
    if (clic_ != v_.total || finished_) return;
    finished_ = true;
    stage::rt().stopDrag();
    stage::TweenOptions o;
    o.onComplete = [this] { alfa(); };
    stage::rt().tween(dibujo_->self(), kZoomSeconds,
                      {{Prop::scaleX, 1}, {Prop::scaleY, 1}, {Prop::x, kHomeX}, {Prop::y, kHomeY}},
                      std::move(o));
    lupaTap_.reset();  // for good
    zoomed_ = false;
  }

  void alfa() {
    stage::TweenOptions o;
    o.delay = 0.5;
    stage::rt().fade(dibujo_->self(), 1, 0, o);
  }

  void lupa() {
    if (zoomed_)
      achicar();
    else
      agrandar();
  }

  void agrandar() {
    zoomed_ = true;
    stage::rt().tween(dibujo_->self(), kZoomSeconds,
                      {{Prop::scaleX, kZoom}, {Prop::scaleY, kZoom}});
    lupa_->gotoAndStop(2);
  }

  void achicar() {
    zoomed_ = false;
    stage::rt().stopDrag();
    stage::rt().tween(dibujo_->self(), kZoomSeconds,
                      {{Prop::scaleX, 1}, {Prop::scaleY, 1}, {Prop::x, kHomeX}, {Prop::y, kHomeY}});
    lupa_->gotoAndStop(1);
  }

  void empezarDrag() {
    if (zoomed_) stage::rt().startDrag(dibujo_, kDragBounds);
  }

  void terminarDrag() {
    if (stage::rt().dragged() == dibujo_) stage::rt().stopDrag();
  }

  Clip* root_;
  const Variant& v_;
  int clic_ = 0;
  bool zoomed_ = false, finished_ = false;
  Clip* dibujo_ = nullptr;
  Clip* lupa_ = nullptr;
  stage::Subscription lupaTap_;
  std::vector<DisplayObject*> groups_;
  std::vector<Clip*> buttons_;
  std::array<stage::Subscription, 14> colour_;  // only the selected group's is held
};

const launchers::RegisterStages<Discover> pictures{"descubre", "Descubre", "discover", 4};
const launchers::RegisterPicker picker{"descubre", "Descubre",
                                       launchers::numberedButtons("descubre")};

}  // namespace
