/*
 * Lays out the colour swatches and writes the chosen colour into the shared Datos, from which the
 * canvas takes it. create resets that colour to white; init stores an index on each swatch as ind,
 * and a tap reads it back to pick from colors and moves the visible ring to the tapped swatch.
 */
#include "palette.h"

#include <any>

#include "coloring.h"

namespace pintor {

std::shared_ptr<Palette> Palette::create(stage::Library& lib, std::shared_ptr<Datos> datos) {
  std::shared_ptr<Palette> p(new Palette());
  p->datos_ = std::move(datos);
  p->datos_->tomarColor = 0xFFFFFF;
  p->palette_cont_ = std::make_shared<stage::Container>();
  p->palette_cont_->setName("palette_cont");
  p->addChild(p->palette_cont_);
  p->init(lib);
  return p;
}

void Palette::init(stage::Library& lib) {
  for (int i = 0; i < int(colors.size()); ++i) {
    auto swatch = lib.create("Palette_mc");
    if (!swatch) return;
    swatch->setName("swatch" + std::to_string(i));
    // The chip and its ring are one button.
    swatch->setMouseChildren(false);
    if (auto* mark = swatch->childAt(1)) mark->setVisible(false);
    if (auto* chip = swatch->childAt(0)) paint(*chip, colors[i]);
    // Swatch 13 falls in row 3, column 1: x = 755 + 51 = 806 and y = 43 + 153 = 196.
    int r = i / 4, c = i - 4 * r;
    swatch->setPosition(posD + step * c, posV + step * r);
    swatch->var("ind") = i;
    palette_cont_->addChild(swatch);
    stage::Clip* raw = swatch.get();
    swatch->on(stage::ev::tap, [this, raw](stage::Event&) { on_palette_click(*raw); });
  }
}

stage::Clip* Palette::swatch(int i) const {
  auto* o = palette_cont_->childAt(i);
  return o ? o->asClip() : nullptr;
}

void Palette::on_palette_click(stage::Clip& tapped) {
  // The rings are hidden first, so at most one shows afterwards.
  for (const auto& s : palette_cont_->children())
    if (auto* c = s->asContainer())
      if (auto* mark = c->childAt(1)) mark->setVisible(false);
  const std::any* ind = tapped.findVar("ind");
  if (!ind || !std::any_cast<int>(ind)) return;
  current_color_ = *std::any_cast<int>(ind);
  datos_->tomarColor = colors[current_color_];
  if (auto* mark = tapped.childAt(1)) mark->setVisible(true);
}

}  // namespace pintor
