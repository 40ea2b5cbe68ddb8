/*
 * Checks that the six tracks run in step from the opening on, and that a tap changes what is heard
 * but not where a track is. The fixture opens the activity, collects the owls by name and taps the
 * overlay away. Tests then let time pass, tap owls, and compare channels, owl frames and the
 * player clip inside an owl with playerFrame. One case tests playerFrame alone, and the last
 * drives the band by a text script and reads the printed sound lines.
 */
#include "activities/page3/musica/musica.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/driver.h"
#include "headless/testing.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;

class Musica : public ::testing::Test {
 protected:
  void SetUp() override {
    root = app.open("musica");
    ASSERT_TRUE(root);
    ASSERT_EQ(app.rt().channels().size(), 6u);
    for (int k = 1; k <= 6; ++k) {
      owls.push_back(root->childAs<Clip>("buho" + std::to_string(k)));
      ASSERT_TRUE(owls.back()) << k;
    }
    app.tapOn("instrucciones");
  }

  // Finds a track by its sound name among the channels the runtime lists; null when it is not
  // listed.
  std::shared_ptr<stage::Channel> channel(int k) {
    for (const auto& c : app.rt().channels())
      if (c->sound() == "Sound" + std::to_string(k)) return c;
    return nullptr;
  }

  // Null while the owl rests, as its frame 1 holds no `musico` clip.
  Clip* player(int k) { return owls[k - 1]->childAs<Clip>("musico"); }

  headless::TestApp app;
  Clip* root = nullptr;
  // Counted from 0, while the names and the helpers above count from 1: owls[2] is buho3.
  std::vector<Clip*> owls;
};

TEST_F(Musica, AllSixRunSilentFromTheStartAndNoOwlPlays) {
  app.waitMs(1000);
  for (int k = 1; k <= 6; ++k) {
    auto c = channel(k);
    ASSERT_TRUE(c) << k;
    EXPECT_TRUE(c->playing());
    EXPECT_EQ(c->volume(), 0);
    // Compared exactly, since the tracks must share one position and not merely be close.
    EXPECT_EQ(c->positionMs(), channel(1)->positionMs());
    EXPECT_EQ(owls[k - 1]->currentFrame(), 1);
    EXPECT_FALSE(owls[k - 1]->playing());
  }
  EXPECT_GT(channel(1)->positionMs(), 900);
  // The overlay was taken out of the root and moved off the stage.
  EXPECT_FALSE(root->childByName("instrucciones"));
}

TEST_F(Musica, ALateJoinerComesInWhereTheOthersAre) {
  // Well into the loop's seventh round: 7300 ms are 219 ticks, and 219 % 36 = 3, so the player
  // belongs near frame 4. One that began its loop at the tap would show another frame.
  app.waitMs(7300);
  auto before = channel(3);
  ASSERT_TRUE(app.tapOn("buho3"));
  auto c = channel(3);
  ASSERT_EQ(c, before);  // the same channel, not a new one
  EXPECT_EQ(c->volume(), 1);
  EXPECT_GT(c->positionMs(), 7000);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(channel(k)->positionMs(), c->positionMs()) << k;
  EXPECT_TRUE(owls[2]->playing());
  EXPECT_GE(owls[2]->currentFrame(), 2);
  // Its player shows the beat of the track, not the start of its loop.
  ASSERT_TRUE(player(3));
  EXPECT_EQ(player(3)->currentFrame(), musica::playerFrame(c->positionMs()));
  // Fifty ticks are more than a loop of 36, so the return to frame 1 is covered. The match at each
  // tick needs the one-tick lead the band adds, because its listener runs before the sound step.
  for (int i = 0; i < 50; ++i) {
    app.tick();
    ASSERT_EQ(player(3)->currentFrame(), musica::playerFrame(c->positionMs()));
  }
  // The other owls stay still and silent.
  for (int k : {1, 2, 4, 5, 6}) {
    EXPECT_EQ(channel(k)->volume(), 0);
    EXPECT_EQ(owls[k - 1]->currentFrame(), 1);
  }
}

TEST_F(Musica, TwoTapsMakeAnOwlHeardThenSilentAgain) {
  for (int k = 1; k <= 6; ++k) {
    const std::string name = "buho" + std::to_string(k);
    auto c = channel(k);
    app.tapOn(name);
    app.tick(10);
    EXPECT_EQ(c->volume(), 1) << k;
    EXPECT_TRUE(owls[k - 1]->playing());
    app.tapOn(name);
    EXPECT_EQ(c->volume(), 0) << k;
    EXPECT_EQ(owls[k - 1]->currentFrame(), 1);
    EXPECT_FALSE(owls[k - 1]->playing());
    EXPECT_FALSE(player(k));
    EXPECT_TRUE(c->playing());
    // Silencing must keep the channel. A new one would begin at position 0 and be out of step with
    // the others.
    EXPECT_EQ(c, channel(k));
  }
  EXPECT_EQ(app.rt().channels().size(), 6u);
}

TEST_F(Musica, APlayingOwlKeepsPlayingPastTheEndOfItsLoop) {
  app.tapOn("buho5");
  // 3 * 36 + 5 = 113 ticks, enough to pass the end of the loop three times.
  app.tick(musica::kLoopTicks * 3 + 5);
  EXPECT_TRUE(owls[4]->playing());
  EXPECT_GE(owls[4]->currentFrame(), 2);
  EXPECT_TRUE(player(5));
}

TEST_F(Musica, BackSilencesAllSixAndReopeningStartsAfresh) {
  for (int k = 1; k <= 6; ++k) app.tapOn("buho" + std::to_string(k));
  app.waitMs(2000);
  bool done = false;
  std::vector<std::weak_ptr<stage::Channel>> held;
  // Weak, so the test does not itself keep the channels alive; one that has gone by the time of
  // the check is as good as stopped.
  for (int k = 1; k <= 6; ++k) held.push_back(channel(k));
  root->on(stage::ev::complete, [&](stage::Event&) {
    done = true;
    // Stopped before the host hears of it.
    EXPECT_TRUE(app.rt().channels().empty());
  });
  app.tapOn("volver");
  EXPECT_TRUE(done);
  for (const auto& w : held)
    if (auto c = w.lock()) EXPECT_FALSE(c->playing());
  app.close();
  app.tick(3);
  EXPECT_TRUE(app.rt().channels().empty());

  root = app.open("musica");
  ASSERT_TRUE(root);
  ASSERT_EQ(app.rt().channels().size(), 6u);
  for (const auto& c : app.rt().channels()) {
    EXPECT_EQ(c->volume(), 0);
    // The tracks had run for over two seconds before, so a low position shows that they were
    // started anew.
    EXPECT_LT(c->positionMs(), 100);
  }
  // The overlay is back, its hand showing a tap.
  auto* overlay = root->childAs<Clip>("instrucciones");
  ASSERT_TRUE(overlay);
  auto* hand = overlay->childAs<Clip>("mano");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->currentFrame(), hand->symbol()->labels.at("tap"));
}

// The frame is 1 plus the whole ticks modulo 36. 1199 ms are 35.97 ticks, so 35 and frame 36; 1200
// ms are 36 ticks, so 0 and frame 1 again; 19800 ms are 594 ticks, 594 % 36 = 18, so frame 19.
// Zero and negative positions give frame 1.
TEST(MusicaPlayerFrame, FollowsTheBeat) {
  struct Case {
    double ms;
    int frame;
  } cases[] = {{0, 1}, {-5, 1}, {33.4, 2}, {600, 19}, {1199, 36}, {1200, 1}, {19200 + 600, 19}};
  for (const auto& c : cases) EXPECT_EQ(musica::playerFrame(c.ms), c.frame) << c.ms;
}

// Start hook for the driver. The loader's name becomes the first part of the path /host/musica/ in
// the script below.
void startWithBand(stage::Runtime& rt, const std::string&) {
  auto host = std::make_shared<stage::Loader>();
  host->setName("host");
  rt.stage().addChild(host);
  host->load("musica");
}

TEST(MusicaDriver, EveryOwlThroughTheScript) {
  std::string script = "tick\ntapon instrucciones\nwait 3000\n";
  // The seven ticks between taps make the owls join at different moments, yet all must report one
  // position.
  for (int k = 1; k <= 6; ++k) script += "tapon buho" + std::to_string(k) + "\ntick 7\n";
  script += "sounds\n";
  for (int k = 1; k <= 6; ++k)
    script += "expect /host/musica/buho" + std::to_string(k) + " playing 1\n";
  script += "echo back\ntapon volver\nsounds\nquit\n";
  std::istringstream in(script);
  std::ostringstream out;
  EXPECT_EQ(headless::run({}, startWithBand, in, out), 0) << out.str();
  // Six heard channels at one position, then none.
  std::istringstream lines(out.str());
  std::string line, position;
  int heard = 0;
  bool back = false;
  // The script asks for the sounds twice. The echoed `back` separates the two answers, and no
  // sound line may come after it.
  while (std::getline(lines, line)) {
    if (line == "back") back = true;
    if (line.rfind("sound ", 0) != 0) continue;
    EXPECT_FALSE(back) << "still there after back: " << line;
    EXPECT_NE(line.find("volume=1"), std::string::npos) << line;
    // Cuts out the field from `position=` to the next blank; it is compared as text with the first
    // one found.
    auto p = line.substr(line.find("position="));
    p = p.substr(0, p.find(' '));
    if (position.empty()) position = p;
    EXPECT_EQ(p, position) << line;
    ++heard;
  }
  EXPECT_EQ(heard, 6) << out.str();
}

}  // namespace
