/*
 * Turns mouse, finger and key events into pointer, swipe and key input in stage units. handle()
 * lets one device act at a time: a held finger shuts out mouse presses and motion, a held button
 * shuts out new fingers. pointer() converts through the mapping last given to setMapping() and
 * feeds the swipe recogniser, so a swipe comes right after its up.
 */
#include "media/input.h"

namespace media {

void InputTranslator::setMapping(int winW, int winH, double sx, double sy, SDL_Rect view) {
  winW_ = std::max(1, winW);
  winH_ = std::max(1, winH);
  sx_ = sx;
  sy_ = sy;
  view_ = view;
}

stage::Point InputTranslator::toStage(double wx, double wy) const {
  double pix = std::max(1, view_.w) / stage::kStageWidth;
  return {(wx * sx_ - view_.x) / pix, (wy * sy_ - view_.y) / pix};
}

void InputTranslator::pointer(Input::Kind k, double wx, double wy, double nowMs,
                              std::vector<Input>& out) {
  stage::Point p = toStage(wx, wy);
  out.push_back({k, p.x, p.y});
  if (k == Input::down) swipes_.press(p.x, p.y, nowMs);
  if (k == Input::up) {
    SwipeRecogniser::Result s;
    if (swipes_.release(p.x, p.y, nowMs, s))
      out.push_back({Input::swipe, p.x, p.y, s.offsetX, s.offsetY});
  }
}

void InputTranslator::handle(const SDL_Event& e, double nowMs, std::vector<Input>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      bool first = buttons_ == 0;
      // One bit a button: only the press that leaves 0 sends down, and only the release that
      // returns to 0 sends up.
      buttons_ |= 1u << (e.button.button & 31);
      if (first) pointer(Input::down, e.button.x, e.button.y, nowMs, out);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || buttons_ == 0) break;
      buttons_ &= ~(1u << (e.button.button & 31));
      if (buttons_ == 0) pointer(Input::up, e.button.x, e.button.y, nowMs, out);  // the last one
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      pointer(Input::move, e.motion.x, e.motion.y, nowMs, out);
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_ || buttons_) break;  // only the first finger counts
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, hence the scaling to points.
      pointer(Input::down, e.tfinger.x * winW_, e.tfinger.y * winH_, nowMs, out);
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      bool up = e.type == SDL_FINGERUP;
      if (up) fingerDown_ = false;
      pointer(up ? Input::up : Input::move, e.tfinger.x * winW_, e.tfinger.y * winH_, nowMs, out);
      break;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
        out.push_back({Input::key, 0, 0, 0, 0, "back"});
      else if (k == SDLK_AC_SEARCH)
        out.push_back({Input::key, 0, 0, 0, 0, "search"});
      break;
    }
  }
}

}  // namespace media
