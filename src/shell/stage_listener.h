#pragma once
// A listener on the stage that lasts as long as the object holding it: a
// module keeps one in its logic (kept by its root), so closing the module
// takes the listener off the stage with it. For "a release anywhere ends the
// drag": a finger lifted off every picture of the module, or off the stage,
// reaches only the stage.
#include <memory>
#include <string>
#include <utility>

#include "stage/runtime.h"

namespace shell {

class StageListener {
 public:
  StageListener(const std::string& type, stage::Listener fn) {
    auto st = stage::rt().stagePtr();
    stage_ = st;
    id_ = st->on(type, std::move(fn));
  }
  ~StageListener() {
    if (auto st = stage_.lock()) st->off(id_);
  }
  StageListener(const StageListener&) = delete;
  StageListener& operator=(const StageListener&) = delete;

 private:
  std::weak_ptr<stage::Stage> stage_;
  stage::ListenerId id_ = 0;
};

}  // namespace shell
