// Mouse, touch and keys become one pointer, swipes, Back and Search.
#include "media/input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "media/renderer.h"

namespace {

using media::Input;

// Feeds hand-made SDL events, each with a time in milliseconds, through media::InputTranslator and
// checks the inputs that come out. Small builders make the mouse, finger and key events, and
// describe() writes the inputs as one line, so a whole sequence is compared as text. The
// translator is given its mapping before the events, since mouse positions arrive in window points
// and finger positions as fractions of the window, while the expected positions are in stage
// units.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, and motion and button events lay out their fields differently, so the
  // position must be written through the member that fits the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // SDL gives finger positions from 0 to 1 across the window, so 0.5 is its middle whatever its
  // size.
  e.tfinger.x = fx;
  e.tfinger.y = fy;
  return e;
}

SDL_Event key(SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

// "down 480,270 up 480,270 swipe +1"
std::string describe(const std::vector<Input>& in) {
  std::ostringstream s;
  for (auto& i : in) {
    // Nothing is written before the first input, so the line does not begin with a space.
    if (s.tellp() > 0) s << ' ';
    switch (i.kind) {
      case Input::down:
        s << "down " << i.x << ',' << i.y;
        break;
      case Input::move:
        s << "move " << i.x << ',' << i.y;
        break;
      case Input::up:
        s << "up " << i.x << ',' << i.y;
        break;
      case Input::swipe:
        // Only the sign of ox is written, so the expected texts do not depend on its size; oy is
        // written as it is.
        s << "swipe " << (i.ox > 0 ? "+1" : i.ox < 0 ? "-1" : "0") << "," << i.oy;
        break;
      case Input::key:
        s << "key " << i.name;
        break;
    }
  }
  return s.str();
}

TEST(Input, OnePointerSwipesAndKeys) {
  // A square 800x800 window: the stage is 800x450 from y = 175.
  const SDL_FingerID a = 11, b = 22;
  // SDL puts this id on the mouse events it makes out of touches, which tells them from those of a
  // real mouse.
  const Uint32 touchMouse = SDL_TOUCH_MOUSEID;
  struct Case {
    const char* what;
    std::vector<std::pair<double, SDL_Event>> events;  // (ms, event)
    std::string expect;
  } cases[] = {
      {"a click in the middle is the stage's middle",
       {{0, mouse(SDL_MOUSEBUTTONDOWN, 400, 400)}, {900, mouse(SDL_MOUSEBUTTONUP, 400, 400)}},
       "down 480,270 up 480,270"},
      {"a second finger is ignored until the first lifts",
       {{0, finger(SDL_FINGERDOWN, a, 0.5f, 0.5f)},
        {10, finger(SDL_FINGERDOWN, b, 0.25f, 0.5f)},
        {20, finger(SDL_FINGERMOTION, b, 0.3f, 0.5f)},
        {30, finger(SDL_FINGERUP, b, 0.3f, 0.5f)},
        {900, finger(SDL_FINGERUP, a, 0.5f, 0.5f)},
        {1000, finger(SDL_FINGERDOWN, b, 0.25f, 0.5f)}},
       "down 480,270 up 480,270 down 240,270"},
      {"the mouse is ignored while a finger is down, and SDL's mouse copies of touches always",
       {{0, finger(SDL_FINGERDOWN, a, 0.5f, 0.5f)},
        {10, mouse(SDL_MOUSEBUTTONDOWN, 100, 400)},
        {20, mouse(SDL_MOUSEMOTION, 120, 400)},
        {900, finger(SDL_FINGERUP, a, 0.5f, 0.5f)},
        {910, mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_BUTTON_LEFT, touchMouse)},
        {920, mouse(SDL_MOUSEMOTION, 400, 400, 0, touchMouse)}},
       "down 480,270 up 480,270"},
      {"a finger is ignored while a mouse button is held",
       {{0, mouse(SDL_MOUSEBUTTONDOWN, 400, 400)},
        {10, finger(SDL_FINGERDOWN, a, 0.25f, 0.5f)},
        {900, mouse(SDL_MOUSEBUTTONUP, 400, 400)}},
       "down 480,270 up 480,270"},
      {"two buttons make one press, released with the last",
       {{0, mouse(SDL_MOUSEBUTTONDOWN, 400, 400)},
        {10, mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_BUTTON_RIGHT)},
        {20, mouse(SDL_MOUSEBUTTONUP, 400, 400)},
        {900, mouse(SDL_MOUSEBUTTONUP, 400, 400, SDL_BUTTON_RIGHT)}},
       "down 480,270 up 480,270"},
      {"a quick stroke to the right is a swipe of +1, to the left -1",
       {{0, finger(SDL_FINGERDOWN, a, 0.25f, 0.5f)},
        {100, finger(SDL_FINGERMOTION, a, 0.75f, 0.5f)},
        {150, finger(SDL_FINGERUP, a, 0.75f, 0.5f)},
        {1000, mouse(SDL_MOUSEBUTTONDOWN, 600, 400)},
        {1200, mouse(SDL_MOUSEBUTTONUP, 200, 400)}},
       "down 240,270 move 720,270 up 720,270 swipe +1,0 down 720,270 up 240,270 swipe -1,0"},
      {"keys: Escape and the Back key are Back, Search is Search; repeats and others nothing",
       {{0, key(SDLK_ESCAPE)},
        {1, key(SDLK_ESCAPE, true)},
        {2, key(SDLK_AC_BACK)},
        {3, key(SDLK_AC_SEARCH)},
        {4, key(SDLK_a)}},
       "key back key back key search"},
  };
  for (auto& c : cases) {
    // A new translator for each case, since some end with a finger still down, which would make
    // the next case's pointer be ignored.
    media::InputTranslator t;
    // Here a point is a pixel, and 960 units fit into 800 pixels, so a pixel is 1.2 units. The
    // mouse at 600,400 becomes 600 * 1.2 = 720 and (400 - 175) * 1.2 = 270; a finger at 0.25 is at
    // pixel 200, so 240 units.
    t.setMapping(800, 800, 1, 1, media::Renderer::fit(800, 800));
    std::vector<Input> out;
    // Inputs are added to the same list over all events, so an ignored event shows as nothing in
    // the text.
    for (auto& [ms, e] : c.events) t.handle(e, ms, out);
    EXPECT_EQ(describe(out), c.expect) << c.what;
  }
}

TEST(Input, HighDensityScreensMapPointsThroughPixels) {
  // 960x540 points drawn on 1920x1080 pixels.
  media::InputTranslator t;
  // Two pixels to a point, and the fit is worked out in pixels: 240 points are 480 pixels, which
  // at 2 pixels a unit are 240 units again.
  t.setMapping(960, 540, 2, 2, media::Renderer::fit(1920, 1080));
  stage::Point p = t.toStage(240, 135);
  EXPECT_DOUBLE_EQ(p.x, 240);
  EXPECT_DOUBLE_EQ(p.y, 135);
  std::vector<Input> out;
  t.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), 0, out);
  // Stops the test here if the count is wrong, as the next lines read the first element.
  ASSERT_EQ(out.size(), 1u);
  // Half of 960 points is 480 points, or 960 pixels, and so 480 units. Without the step through
  // pixels it would come out as 240.
  EXPECT_DOUBLE_EQ(out[0].x, 480);
  EXPECT_DOUBLE_EQ(out[0].y, 270);
}

}  // namespace
