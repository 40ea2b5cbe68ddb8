#pragma once
// Turns SDL's mouse, touch and key events into the app's input: one
// pointer (the mouse, or the first finger down), swipes, Back and Search.
#include <SDL.h>

#include <string>
#include <vector>

#include "media/window.h"
#include "stage/geometry.h"

namespace media {

struct Input {
  enum Kind { down, move, up, swipe, key } kind;
  double x = 0, y = 0;  // stage units
  int ox = 0, oy = 0;   // swipe offsets
  std::string name;     // key
};

class InputTranslator {
 public:
  // Window of winW x winH points drawn on an output whose pixels per point
  // are (sx, sy), with the stage shown in view (output pixels).
  void setMapping(int winW, int winH, double sx, double sy, SDL_Rect view);
  stage::Point toStage(double wx, double wy) const;

  // Appends what the event means to out (nothing for other events).
  void handle(const SDL_Event& e, double nowMs, std::vector<Input>& out);

 private:
  void pointer(Input::Kind k, double wx, double wy, double nowMs, std::vector<Input>& out);
  int winW_ = int(stage::kStageWidth), winH_ = int(stage::kStageHeight);
  double sx_ = 1, sy_ = 1;
  SDL_Rect view_{0, 0, int(stage::kStageWidth), int(stage::kStageHeight)};
  SwipeRecogniser swipes_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  uint32_t buttons_ = 0;  // mouse buttons held
};

}  // namespace media
