// Repainting only what changed, where the driver keeps the last frame: the
// result is the frame a full repaint gives, also where something moved away
// and uncovered what lay under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "media/gl_setup.h"
#include "media/renderer.h"
#include "media/tests/gl_window.h"
#include "stage/display.h"

namespace {

using namespace stage;

struct Window : GlWindow {
  static constexpr int W = 960, H = 540;
  Window() : GlWindow(W, H) {}
  // Draws, reads the frame back, presents.
  std::vector<uint32_t> frame(media::Renderer& renderer, Stage& st) {
    renderer.draw(st, W, H, true);
    std::vector<uint32_t> px(size_t(W) * H);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
    SDL_RenderPresent(r);
    for (auto& p : px) p &= 0xFFFFFF;
    return px;
  }
};

// A window whose driver keeps the last frame, and a renderer told so.
class Repaint : public testing::Test {
 protected:
  void SetUp() override {
    if (!w.r) GTEST_SKIP() << "no GL renderer";
    if (!media::Renderer::probeKeepsFrame(w.r)) GTEST_SKIP() << "the driver does not keep frames";
    renderer = std::make_unique<media::Renderer>(w.r);
    renderer->setKeepsFrame(true);
  }
  std::vector<uint32_t> frame(Stage& st) { return w.frame(*renderer, st); }
  Window w;
  std::unique_ptr<media::Renderer> renderer;
};

// Four stripes kept as one picture, zoomed three times: it reaches far
// beyond what shows of it.
std::shared_ptr<Container> zoomedDrawing() {
  auto drawing = std::make_shared<Container>();
  for (int i = 0; i < 4; ++i)
    drawing->addChild(Shape::rect(i * 100, 0, 90, 300, 0x204080 + i * 0x300000));
  drawing->setScale(3);
  drawing->setPosition(-100, -100);
  drawing->var(media::kCacheAsBitmap) = true;
  return drawing;
}

TEST_F(Repaint, OnlyWhatChangedAndTheSameFrameAsAFullRepaint) {
  Stage st;
  st.addChild(Shape::rect(0, 0, 960, 540, 0x336699));
  auto under = Shape::rect(100, 100, 200, 200, 0xFF0000);
  auto cover = Shape::rect(80, 80, 240, 240, 0x00FF00);
  st.addChild(under);
  st.addChild(cover);
  frame(st);
  const int64_t all = int64_t(Window::W) * Window::H;
  EXPECT_EQ(renderer->stats().repainted, all);  // the first frame is whole

  // Nothing changed: nothing repainted, the frame stays.
  auto still = frame(st);
  EXPECT_EQ(renderer->stats().repainted, 0);
  EXPECT_EQ(still[200 * Window::W + 200], 0x00FF00u);

  // The cover moves away: what lay under it shows again, and only the part
  // of the screen where it was and where it is now is repainted.
  cover->setPosition(500, 150);  // now over 580..820 x 230..470
  auto part = frame(st);
  EXPECT_GT(renderer->stats().repainted, 0);
  EXPECT_LE(renderer->stats().repainted, 750 * 400);  // where it was and is, and their margins
  EXPECT_EQ(part[200 * Window::W + 200], 0xFF0000u);
  EXPECT_EQ(part[(150 + 200) * Window::W + 500 + 200], 0x00FF00u);

  renderer->invalidate();
  auto whole = frame(st);
  EXPECT_EQ(renderer->stats().repainted, all);
  EXPECT_TRUE(part == whole);

  // Hidden, then shown again: both frames as a full repaint gives them.
  cover->setVisible(false);
  auto hidden = frame(st);
  EXPECT_EQ(hidden[200 * Window::W + 200], 0xFF0000u);
  cover->setVisible(true);
  auto shown = frame(st);
  EXPECT_TRUE(shown == whole);
}

// A picture kept whole (a zoomed drawing) reaches far beyond the part of the
// screen it shows in: moving it repaints only that part.
TEST_F(Repaint, AKeptPictureRepaintsOnlyWhatOfItShows) {
  Stage st;
  st.addChild(Shape::rect(0, 0, 960, 540, 0x336699));
  auto frameArea = std::make_shared<Container>();
  auto window = Shape::rect(100, 50, 400, 400, 0xFFFFFF);
  frameArea->addChild(window);
  auto drawing = zoomedDrawing();
  frameArea->addChild(drawing);
  drawing->setMask(window);
  st.addChild(frameArea);
  frame(st);
  frame(st);
  ASSERT_EQ(renderer->stats().layers, 0);

  drawing->setPosition(-140, -120);
  auto part = frame(st);
  EXPECT_EQ(renderer->stats().cached, 1);
  EXPECT_GT(renderer->stats().repainted, 0);
  EXPECT_LE(renderer->stats().repainted, 404 * 404);
  renderer->invalidate();
  auto whole = frame(st);
  EXPECT_TRUE(part == whole);
}

// Changes far apart, a torch moving over a lit picture and things coming
// and going between still ones: each frame as a full repaint gives it.
TEST_F(Repaint, ChangesFarApartAMovingTorchAndThingsComingAndGoing) {
  Stage st;
  st.addChild(Shape::rect(0, 0, 960, 540, 0x102030));
  auto cloud = Shape::rect(20, 20, 80, 40, 0xFFFFFF);
  st.addChild(cloud);
  st.addChild(Shape::rect(0, 300, 960, 240, 0x208020, 0.8));  // a hill between
  auto lit = Shape::rect(0, 0, 960, 540, 0xFFE080, 0.9);
  ShapeDef round;
  round.kind = ShapeKind::ellipse;
  round.box = Rect::xywh(-60, -60, 120, 120);
  auto torch = std::make_shared<Shape>(round);
  torch->setPosition(300, 250);
  st.addChild(lit);
  st.addChild(torch);
  lit->setMask(torch);
  auto pebble = Shape::rect(500, 400, 30, 30, 0x806040);
  st.addChild(pebble);
  auto bird = Shape::rect(860, 30, 60, 40, 0xC04040);
  st.addChild(bird);
  frame(st);
  frame(st);

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"cloud and bird move apart",
       [&] {
         cloud->setX(cloud->x() + 7);
         bird->setY(bird->y() + 5);
       }},
      {"the torch moves", [&] { torch->setPosition(340, 260); }},
      {"the light under the torch dims", [&] { lit->setAlpha(0.5); }},
      {"the torch moves off the pebble's side", [&] { torch->setPosition(700, 120); }},
      {"the pebble goes", [&] { pebble->setVisible(false); }},
      {"the pebble comes back as the bird moves",
       [&] {
         pebble->setVisible(true);
         bird->setX(800);
       }},
      {"the cloud goes under the torch's light",
       [&] {
         st.removeChild(cloud.get());
         st.addChildAt(cloud, st.childIndex(pebble.get()));
         cloud->setPosition(380, 40);
       }},
  };
  for (const auto& s : steps) {
    s.change();
    auto part = frame(st);
    renderer->invalidate();
    auto whole = frame(st);
    EXPECT_TRUE(part == whole) << s.what;
  }
}

// A zoomed drawing reaching beyond its window, framed by opaque panels drawn
// over it (no mask): a drag repaints the window only, and the frame is the
// one a full repaint gives, panels with a gradient included.
TEST_F(Repaint, APictureUnderFramingPanelsRepaintsOnlyTheWindow) {
  Stage st;
  st.addChild(Shape::rect(0, 0, 960, 540, 0x336699));
  auto drawing = zoomedDrawing();
  st.addChild(drawing);
  ShapeDef side;
  side.kind = ShapeKind::rect;
  side.fill.color = 0xD6EEFB;
  side.fill.color2 = 0xA9DCF8;
  auto panel = [&](double x, double y, double w, double h, bool gradient) {
    if (!gradient) {
      st.addChild(Shape::rect(x, y, w, h, 0xE3F6FF));
      return;
    }
    ShapeDef d = side;
    d.box = Rect::xywh(x, y, w, h);
    st.addChild(std::make_shared<Shape>(d));
  };
  panel(0, 0, 960, 40, false);    // top
  panel(0, 500, 960, 40, false);  // bottom
  panel(0, 0, 300, 540, true);    // left
  panel(800, 0, 160, 540, true);  // right
  frame(st);
  frame(st);
  for (int step = 1; step <= 3; ++step) {
    drawing->setPosition(-100 - 17 * step, -100 - 11 * step);
    auto part = frame(st);
    EXPECT_EQ(renderer->stats().cached, 1);
    EXPECT_GT(renderer->stats().repainted, 0);
    // The window is 500 x 460 stage units, one pixel each, and a pixel of
    // filtering round the picture's part.
    EXPECT_LE(renderer->stats().repainted, 504 * 464) << "step " << step;
    renderer->invalidate();
    auto whole = frame(st);
    EXPECT_TRUE(part == whole) << "step " << step;
  }
}

}  // namespace
