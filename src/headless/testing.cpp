/*
 * Runs an app or a single module on headless devices so that tests can drive it and look at its
 * tree. Pointer calls go straight to the runtime, while lookups and dumps go through the tree text
 * functions. open() and close() manage one loader, the module under test, and time advances by
 * ticking the runtime.
 */
#include "headless/testing.h"

#include "headless/tree_text.h"

namespace headless {

// Deterministic loads and the seed are set before start runs, so that whatever the app does there
// already falls under them.
TestApp::TestApp(const StartApp& start, const std::string& lang) : devices_(makeDevices()) {
  rt_ = std::make_unique<stage::Runtime>(devices_.devices());
  rt_->setDeterministicLoads(true);
  rt_->seed(0);
  if (start) start(*rt_, lang);
}

TestApp::~TestApp() {
  // The loader goes first, so that this object's hold on it ends while the runtime still exists.
  loader_.reset();
  rt_.reset();
}

stage::Clip* TestApp::open(const std::string& module) {
  loader_ = std::make_shared<stage::Loader>();
  rt_->stage().addChild(loader_);
  loader_->load(module);
  for (int i = 0; i < 60 && loader_->loading(); ++i) tick();
  return loader_->content();
}

void TestApp::close() {
  if (loader_ && loader_->parent()) loader_->parent()->removeChild(loader_.get());
  loader_.reset();
}

void TestApp::tick(int n) {
  for (int i = 0; i < n; ++i) rt_->tick();
  clockMs_ = rt_->nowMs();
}

void TestApp::waitMs(double ms) {
  // Time short of a tick stays in clockMs_: at 30 ticks a second, waiting 20 ms twice runs one
  // tick and carries 6.67 ms over. A plain tick() drops that remainder.
  clockMs_ = std::max(clockMs_, rt_->nowMs()) + ms;
  while ((rt_->ticks() + 1) * 1000.0 / stage::kTicksPerSecond <= clockMs_ + 1e-6) rt_->tick();
}

void TestApp::press(double x, double y) {
  rt_->pointerDown(x, y);
}
void TestApp::move(double x, double y) {
  rt_->pointerMove(x, y);
}
void TestApp::release(double x, double y) {
  rt_->pointerUp(x, y);
}

void TestApp::tap(double x, double y) {
  rt_->pointerDown(x, y);
  rt_->pointerUp(x, y);
}

bool TestApp::tapOn(const std::string& name) {
  auto* o = findTappable(rt_->stage(), name);
  if (!o) return false;
  auto c = o->stageBounds().centre();
  tap(c.x, c.y);
  return true;
}

void TestApp::drag(double x1, double y1, double x2, double y2, int n) {
  press(x1, y1);
  // At least one move, so that the pointer reaches the end point before the release.
  n = std::max(1, n);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n;
    move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    tick();
  }
  release(x2, y2);
}

stage::DisplayObject* TestApp::find(const std::string& pathOrName) {
  if (!pathOrName.empty() && pathOrName[0] == '/') return resolvePath(rt_->stage(), pathOrName);
  auto all = findAll(rt_->stage(), pathOrName);
  return all.empty() ? nullptr : all.front();
}

std::string TestApp::dump(const std::string& path) {
  stage::DisplayObject* o = path.empty() ? &rt_->stage() : find(path);
  if (!o) return "";
  std::vector<std::string> lines;
  dumpTree(*o, -1, lines);
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

std::vector<std::string> TestApp::traceLines() {
  return rt_->traceLines();
}

std::vector<std::string> TestApp::sounds() {
  std::vector<std::string> out;
  for (auto& ch : rt_->channels()) out.push_back(soundLine(*ch));
  return out;
}

}  // namespace headless
