// Connect the dots: the shell that hosts the six dot pictures, and the one
// program of the six pictures. Each picture's timeline carries the drawing:
// played, it runs on to the next dot and stops there by itself.
#include <string>

#include "launchers/chain.h"
#include "launchers/launchers.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;

constexpr int kPictures = 6;

class Picture {
 public:
  Picture(Clip& root, int number) : root_(&root), number_(number) {}

  void start() {
    root_->stop();
    if (auto* todo = root_->childAs<Clip>("todo")) {
      // `nro` is one object for the whole timeline, so one handler serves every dot.
      if (auto* nro = todo->childByName("nro"))
        nro->on(stage::ev::tap, [todo](stage::Event&) { numero(*todo); });
    }
    for (int k = 1; k <= kPictures; ++k) {
      auto* button = root_->childAs<Clip>("btn" + std::to_string(k));
      if (!button) continue;
      if (k == number_) {
        button->gotoAndStop(2);  // the picture on show: marked, and inert
        continue;
      }
      button->on(stage::ev::tap, [this, k](stage::Event&) { boton(k); });
    }
  }

 private:
  static void numero(Clip& todo) { todo.play(); }

  void boton(int k) {
    launchers::chainTo(*root_, "puntos" + std::to_string(k), launchers::Chain::replace);
  }

  Clip* root_;
  int number_;
};

const launchers::RegisterStages<Picture> stages{"puntos", "Puntos", "dots", kPictures};
const launchers::RegisterShell shell{"puntos", "ShellPuntos", "puntos1"};

}  // namespace
