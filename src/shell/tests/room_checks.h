#pragma once
// Test pieces that many rooms share, written once: a room's test calls the
// checks with what is its own (how it is played, how its back control is
// reached), and adds only what the room alone does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "headless/testing.h"
#include "shell/hub.h"
#include "stage/runtime.h"

namespace shell::testing {

// A room opened alone, its overlay still up: start() taps it away.
class RoomTest : public ::testing::Test {
 protected:
  explicit RoomTest(std::string id) : id_(std::move(id)) {}
  void SetUp() override {
    root = app.open(id_);
    ASSERT_NE(root, nullptr);
  }
  void start() { ASSERT_TRUE(app.tapOn("instrucciones")); }

  headless::TestApp app;
  stage::Clip* root = nullptr;

 private:
  std::string id_;
};

// How often `line` stands in the trace, from its line `from` on.
inline int traceCount(headless::TestApp& app, const std::string& line, size_t from = 0) {
  auto lines = app.traceLines();
  return int(std::count(lines.begin() + std::min(from, lines.size()), lines.end(), line));
}

// Whether `in` lies whole inside `out` (edges may touch).
inline bool inside(const stage::Rect& in, const stage::Rect& out) {
  return in.x0 >= out.x0 && in.y0 >= out.y0 && in.x1 <= out.x1 && in.y1 <= out.y1;
}

// Things that come one at a time into `box` (the newest last) and leave the
// oldest first, each with a trace line. tick() runs one tick and checks that
// at most one came, that one left at most with its line, and that the box
// holds just those not yet gone, in the order they came, the gone ones dropped.
class StreamWatch {
 public:
  // `along`: where a thing stands on its way (falling as it goes).
  StreamWatch(headless::TestApp& app, stage::Container& box, std::string goneLine,
              std::function<double(const stage::DisplayObject&)> along)
      : app_(app), box_(box), line_(std::move(goneLine)), along_(std::move(along)) {
    for (const auto& c : box_.children()) order_.push_back(c);
  }

  // Use under ASSERT_NO_FATAL_FAILURE.
  void tick() {
    made_ = nullptr;
    const int before = box_.numChildren(), linesBefore = traceCount(app_, line_);
    app_.tick();
    const int n = box_.numChildren(), left = traceCount(app_, line_) - linesBefore;
    ASSERT_GE(left, 0);
    ASSERT_LE(left, 1);
    gone_ += left;
    const int made = n - before + left;
    ASSERT_GE(made, 0);
    ASSERT_LE(made, 1) << "at most one a tick";
    if (made) {
      ASSERT_GE(n, 2);
      made_ = box_.childAt(n - 1);
      cameAt_.push_back(along_(*box_.childAt(n - 2)));
      order_.push_back(made_->weak_from_this());
    }
    ASSERT_EQ(int(order_.size()) - gone_, n);
    for (int i = 0; i < gone_; ++i) ASSERT_TRUE(order_[i].expired());
    for (int i = 0; i < n; ++i) ASSERT_EQ(order_[gone_ + i].lock().get(), box_.childAt(i));
  }

  stage::DisplayObject* made() const { return made_; }  // on the last tick, or null
  int gone() const { return gone_; }
  // Where the newest stood each time the next one came.
  const std::vector<double>& cameAt() const { return cameAt_; }

 private:
  headless::TestApp& app_;
  stage::Container& box_;
  std::string line_;
  std::function<double(const stage::DisplayObject&)> along_;
  std::vector<std::weak_ptr<stage::DisplayObject>> order_;  // every one that came
  stage::DisplayObject* made_ = nullptr;
  int gone_ = 0;
  std::vector<double> cameAt_;
};

// The next one comes once the newest has passed a threshold drawn anew from
// 200..600 (rounded): seen on the first tick past it, and no drift of ten
// seconds moves a thing by 50 in a tick.
inline void expectThresholdsFrom200To600(const std::vector<double>& cameAt) {
  ASSERT_GT(cameAt.size(), 20u);
  for (double at : cameAt) {
    EXPECT_LT(std::floor(at + 0.5), 600);
    EXPECT_GE(at, 150);
  }
  auto [lo, hi] = std::minmax_element(cameAt.begin(), cameAt.end());
  EXPECT_LT(*lo, 320);
  EXPECT_GT(*hi, 480);
}

inline void tapBack(headless::TestApp& app) {
  ASSERT_TRUE(app.tapOn("volver"));
}

// A room opened from its hub page, played, and left by its back control, as a
// child does it, twice over.
struct HubVisit {
  std::string page;   // the pager's button of the room's page
  std::string room;   // the room's button, and its node under /hub
  std::string shown;  // a path below the room, there once the room is open
  // What the child does once the instructions are tapped away.
  std::function<void(headless::TestApp&)> play;
  // How the back control is tapped (something may pass over it).
  std::function<void(headless::TestApp&)> back = tapBack;
  // A trace line the room writes while it plays: once it is closed, the rest
  // of what it started must not write it ("" when the room writes none).
  std::string quietLine;
  double quietMs = 11000;
};

// Closed, the room leaves no object behind, the hub still takes Back, and
// nothing of the room runs on.
inline void expectHubVisitsLeaveNothing(const HubVisit& v) {
  headless::TestApp app(shell::startHub, "en");
  app.tick(2);
  ASSERT_TRUE(app.tapOn(v.page));
  app.tick(30);
  const auto baseline = stage::DisplayObject::liveCount();
  const std::string path = "/hub/" + v.room;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(v.room + " round " + std::to_string(round));
    ASSERT_TRUE(app.tapOn(v.room));
    app.tick(2);
    ASSERT_NE(app.find(path + "/" + v.shown), nullptr);
    ASSERT_TRUE(app.tapOn("instrucciones"));
    if (v.play) v.play(app);
    const size_t before = app.traceLines().size();
    v.back(app);
    if (::testing::Test::HasFatalFailure()) return;
    app.tick(3);
    EXPECT_EQ(app.find(path), nullptr);
    EXPECT_EQ(stage::DisplayObject::liveCount(), baseline);
    app.key("back");
    EXPECT_FALSE(app.rt().quitRequested().has_value()) << "the hub still swallows Back";
    if (!v.quietLine.empty()) {
      app.waitMs(v.quietMs);
      EXPECT_EQ(traceCount(app, v.quietLine, before), 0);
    }
    app.tap(480, 100);  // the first gesture after closing only re-arms the pager
    app.tick(2);
  }
}

// The back control of a room opened alone raises the done signal once;
// closed, the room drops its objects, leaves no sound playing and no listener
// on the stage (a press and release there reach nothing of it).
inline void expectBackClosesAndLeavesNothing(headless::TestApp& app, stage::Clip& root) {
  auto done = std::make_shared<int>(0);  // the room may outlive a failed check
  root.on(stage::ev::complete, [done](stage::Event&) { ++*done; });
  const auto before = stage::DisplayObject::liveCount();
  ASSERT_TRUE(app.tapOn("volver"));
  EXPECT_EQ(*done, 1);
  app.close();
  app.tick();
  EXPECT_LT(stage::DisplayObject::liveCount(), before);
  EXPECT_TRUE(app.rt().channels().empty());
  EXPECT_EQ(app.stage().listenerCount(), 0u);
  app.press(100, 100);
  app.release(100, 100);
  app.tick();
}

// A drag board: `piece` grabbed at its centre and let go at `lift` (off the
// stage too, which no object of the room hears) is dragged no more; the finger
// moving on to `after` leaves it where it is.
inline void expectALiftAnywhereEndsTheDrag(headless::TestApp& app, stage::DisplayObject& piece,
                                           stage::Point lift, stage::Point after) {
  const auto grab = piece.stageBounds().centre();
  app.press(grab.x, grab.y);
  ASSERT_EQ(app.rt().dragged(), &piece);
  app.move(lift.x, lift.y);
  app.release(lift.x, lift.y);
  EXPECT_EQ(app.rt().dragged(), nullptr);
  const double x = piece.x(), y = piece.y();
  app.move(after.x, after.y);
  app.tick();
  EXPECT_EQ(piece.x(), x);
  EXPECT_EQ(piece.y(), y);
}

// Stage n of a shell whose buttons btn1..btnN open <prefix>1..<prefix>N: its
// own button is inert; once `play` has left progress on it, the button of
// `other` empties the shell's stage root and loads a fresh <prefix><other>
// there, which `fresh` looks at.
inline void expectButtonsSwitchByReplacement(headless::TestApp& app, stage::Clip& root,
                                             const std::string& prefix, int n, int other,
                                             const std::function<void()>& play,
                                             const std::function<void(stage::Clip&)>& fresh) {
  SCOPED_TRACE(prefix + std::to_string(n) + " to " + std::to_string(other));
  const int kids = root.numChildren();
  ASSERT_TRUE(app.tapOn("btn" + std::to_string(n)));
  app.tick(3);
  EXPECT_EQ(root.numChildren(), kids) << "the button of the stage on show is inert";
  play();
  ASSERT_TRUE(app.tapOn("btn" + std::to_string(other)));
  ASSERT_EQ(root.numChildren(), 1);
  auto* loader = dynamic_cast<stage::Loader*>(root.childAt(0));
  ASSERT_NE(loader, nullptr);
  app.tick(3);
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_EQ(loader->content()->name(), prefix + std::to_string(other));
  fresh(*loader->content());
}

}  // namespace shell::testing
