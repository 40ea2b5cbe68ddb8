#pragma once
// A runtime with the headless devices, for the tests of every room: open a
// module, drive the pointer, advance the clock, look at the tree.
#include <memory>
#include <string>
#include <vector>

#include "headless/devices.h"
#include "stage/runtime.h"

namespace headless {

class TestApp {
 public:
  // start: what the app starts with (shell::startHub), or nothing for a
  // bare runtime that tests open modules in.
  explicit TestApp(const StartApp& start = {}, const std::string& lang = "en");
  ~TestApp();
  TestApp(const TestApp&) = delete;

  stage::Runtime& rt() { return *rt_; }
  stage::Stage& stage() { return rt_->stage(); }

  // Loads the module into a new Loader on the stage and ticks until it is
  // ready (or failed); returns its root, null on failure.
  stage::Clip* open(const std::string& module);
  // The loader of the last open().
  stage::Loader* loader() const { return loader_.get(); }
  // Removes and drops the last opened module's loader.
  void close();

  void tick(int n = 1);
  // Advances the virtual clock, running every tick that falls due.
  void waitMs(double ms);

  void press(double x, double y);
  void move(double x, double y);
  void release(double x, double y);
  void tap(double x, double y);  // press and release, no tick between
  // Taps the centre of the topmost shown object with that name (or path);
  // false if there is none.
  bool tapOn(const std::string& name);
  // Press at 1, n moves each followed by a tick, release at 2.
  void drag(double x1, double y1, double x2, double y2, int n = 5);
  void key(const std::string& name) { rt_->key(name); }
  // offsetX -1 (towards the left), +1 or 0, at the point (the driver's `swipe`).
  void swipe(int offsetX, double x, double y, int offsetY = 0) {
    rt_->swipe(offsetX, offsetY, x, y);
  }

  // A path ("/hub/colores/#2") or the first object with that name.
  stage::DisplayObject* find(const std::string& pathOrName);
  template <class T>
  T* findAs(const std::string& pathOrName) {
    return dynamic_cast<T*>(find(pathOrName));
  }
  // Dump lines of the subtree at path (the whole stage if empty), one per line.
  std::string dump(const std::string& path = "");
  std::vector<std::string> traceLines();
  // Sound lines of the live channels.
  std::vector<std::string> sounds();

 private:
  HeadlessDevices devices_;
  std::unique_ptr<stage::Runtime> rt_;
  std::shared_ptr<stage::Loader> loader_;
  double clockMs_ = 0;
};

}  // namespace headless
