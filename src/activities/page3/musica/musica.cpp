#include "activities/page3/musica/musica.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "shell/frame.h"
#include "stage/runtime.h"

namespace musica {

int playerFrame(double positionMs) {
  if (!(positionMs > 0)) return 1;
  auto tick = static_cast<long long>(std::floor(positionMs * 30.0 / 1000.0 + 1e-6));
  return 1 + static_cast<int>(tick % kLoopTicks);
}

namespace {

using stage::Clip;

constexpr int kForever = 99999;  // loops: longer than anyone stays
constexpr double kTickMs = 1000.0 / 30;

class Band {
 public:
  explicit Band(Clip& root) : root_(&root) {}

  void start() {
    root_->stop();
    for (int k = 0; k < kOwls; ++k) {
      const std::string n = std::to_string(k + 1);
      myChannel_[k] = stage::rt().playSound(root_->self(), "Sound" + n, 0, kForever);
      myTransform_[k] = 0;
      // Silent at once: making the next track's samples can take a while,
      // and this one would be heard at full volume meanwhile.
      setVolume(k, 0);
      owl_[k] = root_->childAs<Clip>("buho" + n);
      if (!owl_[k]) {
        stage::trace("musica: no buho" + n);
        continue;
      }
      shell::makePseudoMC(*owl_[k]);
      owl_[k]->on(stage::ev::tap, [this, k](stage::Event&) { onClick(k); });
    }
    for (int k = 0; k < kOwls; ++k) setVolume(k, 0);
    // The players follow their tracks, so a late joiner moves on the beat.
    stage::rt().onTick(root_->self(), [this] { keepTime(); });
  }

  // Back: every track stops before the host takes the band off.
  void frenar() {
    for (auto& c : myChannel_) {
      if (c) c->stop();
      c.reset();
    }
  }

 private:
  void onClick(int k) {
    if (myTransform_[k] == 1) {
      myTransform_[k] = 0;
      owl_[k]->gotoAndStop(1);
    } else {
      myTransform_[k] = 1;
      owl_[k]->gotoAndPlay(2);
      follow(k);
    }
    setVolume(k, myTransform_[k]);
  }

  // The volume only: the track goes on from where it is.
  void setVolume(int k, double v) {
    if (myChannel_[k]) myChannel_[k]->setVolume(v);
  }

  // ahead: how far the track moves before this frame is drawn (the tick's
  // listeners run before its sound step).
  void follow(int k, double ahead = 0) {
    if (!myChannel_[k] || !owl_[k]) return;
    if (auto* player = owl_[k]->childAs<Clip>("musico"))
      player->gotoAndStop(playerFrame(myChannel_[k]->positionMs() + ahead));
  }

  void keepTime() {
    for (int k = 0; k < kOwls; ++k)
      if (myTransform_[k] == 1) follow(k, kTickMs);
  }

  Clip* root_;
  std::array<Clip*, kOwls> owl_{};
  std::array<std::shared_ptr<stage::Channel>, kOwls> myChannel_{};
  std::array<int, kOwls> myTransform_{};
};

std::shared_ptr<Clip> create(stage::Library& lib) {
  auto root = lib.create("Musica");
  if (!root) return nullptr;
  root->setName("musica");
  auto band = std::make_shared<Band>(*root);
  root->keepAlive(band);
  band->start();
  shell::wireFrame(*root, {.dismiss = shell::Dismiss::both,
                           .beforeDone = [b = band.get()] { b->frenar(); },
                           .gesture = "tap"});
  return root;
}

void define(stage::Library& lib) {
  // The playing loop runs on frames 2..37; past its end it starts again at 2.
  for (int k = 1; k <= kOwls; ++k)
    lib.addFrameScript("Buho" + std::to_string(k), kLoopTicks + 1,
                       [](Clip& c) { c.gotoAndPlay(2); });
}

const stage::RegisterModule reg{{"musica", "musica", &define, &create}};

}  // namespace
}  // namespace musica
