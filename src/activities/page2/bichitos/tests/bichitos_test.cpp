/*
 * Taps the creatures of the garden floor and checks where each clip halts and what moves along
 * with it. The spider and beetle are followed stop by stop, the worm and grasshopper through one
 * full run. A fixture of their own serves the ants, whose walking state is switched by taps and
 * also ended by the Back key and by leaving. Each test builds a fresh TouchRun, so no creature's
 * position carries over.
 */
#include <gtest/gtest.h>

#include "shell/tapscene/tests/touch_testing.h"

namespace {
using namespace tapscene;
using namespace tapscene::testing;
using stage::Clip;

constexpr stage::Point kAway{480, 20};  // the sky
const char* kAnts[] = {"hormiga1", "hormiga2", "hormiga3", "hormiga4"};

TEST(Bichitos, TableMatchesArt) {
  expectTableMatchesArt("bichitos");
}

// One tap, one stretch: where each step clip rests after each tap.
TEST(Bichitos, StepClipsStopWhereTheirScriptsSay) {
  struct Case {
    const char* clip;
    std::vector<int> stops;
  };
  // After its stop on 116 the spider runs on to its end and wraps to 1, a stop as well, so the
  // seventh tap leads to 24 again. The beetle's lap differs: frame 318 sends it to 2, past the
  // stop on 1.
  const std::vector<Case> cases = {
      {"todo.arania", {24, 47, 70, 94, 116, 1, 24}},
      // Frame 1 only at the start: the loop comes back through 318 to 2 and on to 50.
      {"todo.escarabajo", {50, 100, 156, 172, 225, 275, 315, 50, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    TouchRun run("bichitos", kAway);
    ASSERT_TRUE(run.root());
    // One tap is made per expected stop, so the length of the list decides how long the run is.
    EXPECT_EQ(run.stops(c.clip, std::string(c.clip) + ".botone", On::tap, int(c.stops.size())),
              c.stops);
  }
}

TEST(Bichitos, TheSpidersLegsMoveOnEachStretchAndStandAtEachStop) {
  TouchRun run("bichitos", kAway);
  ASSERT_TRUE(run.root());
  Clip* spider = run.clip("todo.arania");
  Clip* legs = run.clip("todo.arania.arania");
  ASSERT_TRUE(spider && legs);
  // The legs are reset one frame before each of these stops, for example on 23 before 24, which is
  // why they stand on frame 1 when the spider halts.
  for (int stop : {24, 47, 70, 94, 116}) {
    run.tap("todo.arania.botone");
    run.app().tick(10);
    EXPECT_TRUE(legs->playing());
    run.app().tick(stop);  // well past the stop
    ASSERT_EQ(spider->currentFrame(), stop);
    EXPECT_FALSE(legs->playing());
    EXPECT_EQ(legs->currentFrame(), 1);
  }
}

TEST(Bichitos, ATapWhileTheSpiderWalksChangesNothing) {
  TouchRun run("bichitos", kAway);
  ASSERT_TRUE(run.root());
  Clip* spider = run.clip("todo.arania");
  run.tap("todo.arania.botone");
  run.app().tick(8);
  // The spider is still short of 24 here, and playing a clip that already plays adds nothing: it
  // halts on 24 and does not owe a second stretch.
  run.tap("todo.arania.botone");
  run.app().tick(60);
  EXPECT_EQ(spider->currentFrame(), 24);
  run.tap("todo.arania.botone");
  run.app().tick(60);
  EXPECT_EQ(spider->currentFrame(), 47);
}

TEST(Bichitos, TheBeetlesHornIsLeftRunningAtItsShortStops) {
  TouchRun run("bichitos", kAway);
  ASSERT_TRUE(run.root());
  Clip* rino = run.clip("todo.escarabajo.rino");
  ASSERT_TRUE(rino);
  EXPECT_EQ(run.stops("todo.escarabajo", "todo.escarabajo.botone", On::tap, 3),
            (std::vector<int>{50, 100, 156}));
  EXPECT_EQ(rino->currentFrame(), 1);  // reset on 155
  EXPECT_FALSE(rino->playing());
  run.tap("todo.escarabajo.botone");
  // The way from 156 to 172 is 16 frames, and no frame along it resets rino, so the horn started
  // by the tap is still playing at the halt.
  run.app().tick(17);  // to the stop on 172, which leaves rino alone
  ASSERT_EQ(run.clip("todo.escarabajo")->currentFrame(), 172);
  EXPECT_TRUE(rino->playing());
}

TEST(Bichitos, WormAndGrasshopperRunOnceAndRestOnFrameOne) {
  struct Case {
    const char* clip;
    const char* inner;  // played together with it, or null
  };
  for (const Case& c :
       {Case{"todo.gusano", nullptr}, Case{"todo.langosta", "todo.langosta.langosta"}}) {
    SCOPED_TRACE(c.clip);
    TouchRun run("bichitos", kAway);
    ASSERT_TRUE(run.root());
    run.tap(std::string(c.clip) + ".botone");
    run.app().tick(3);
    EXPECT_TRUE(run.clip(c.clip)->playing());
    if (c.inner) EXPECT_TRUE(run.clip(c.inner)->playing());
    // Long enough for a run to end and wrap to frame 1, where the clip's stop holds it.
    run.app().tick(200);
    EXPECT_EQ(run.clip(c.clip)->currentFrame(), 1);
    EXPECT_FALSE(run.clip(c.clip)->playing());
  }
}

// The run is a member, so gtest builds a new one for each test and the ants begin standing.
class Ants : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.root()); }
  // The path and the four ants all walk, or all stand.
  void expectWalking(bool walking) {
    Clip* path = run.clip("todo.hormigas");
    ASSERT_TRUE(path);
    // Path and ants are checked together, because a halt that reached just some of the five clips
    // would leave ants stepping on the spot or gliding.
    EXPECT_EQ(path->playing(), walking);
    for (const char* name : kAnts) {
      Clip* ant = path->childAs<Clip>(name);
      ASSERT_TRUE(ant) << name;
      EXPECT_EQ(ant->playing(), walking) << name;
    }
  }
  void tapAnts() {
    run.tap("todo.hormigas.botone");
    // A few ticks let the clips move on, so that a state which did not last would show.
    run.app().tick(5);
  }
  TouchRun run{"bichitos", kAway};
};

TEST_F(Ants, StandUntilTappedThenWalkAndHaltOnAlternateTaps) {
  // Time alone must not set the ants going, as setting up the scene halts them.
  run.app().tick(30);
  expectWalking(false);
  tapAnts();
  expectWalking(true);
  int frame = run.clip("todo.hormigas")->currentFrame();
  run.app().tick(200);  // past the end of the trail: round again, no halt at frame 1
  expectWalking(true);
  EXPECT_NE(run.clip("todo.hormigas")->currentFrame(), frame);
  tapAnts();
  expectWalking(false);
  tapAnts();
  expectWalking(true);
}

TEST_F(Ants, BackOnTheirButtonIsSwallowedAndHaltsThem) {
  tapAnts();  // the press gave the button the focus
  expectWalking(true);
  // The key reaches the ants through the focused button, whose handler swallows it and then halts
  // them. Search is swallowed too, but has no halt of its own.
  run.app().key("back");
  EXPECT_FALSE(run.app().rt().quitRequested());
  expectWalking(false);
  run.app().key("search");
  EXPECT_FALSE(run.app().rt().quitRequested());
  // Halting by Back also resets the toggle. Without that, this tap would count as the second of a
  // pair and halt ants that already stand.
  tapAnts();  // halted by Back, the next tap sets them going
  expectWalking(true);
}

TEST_F(Ants, LeavingRaisesTheDoneSignalThenHaltsThem) {
  tapAnts();
  int done = 0;
  // Starts false, so the later check also fails if the signal never arrives.
  bool walkingAtDone = false;
  run.root()->on(stage::ev::complete, [&](stage::Event&) {
    ++done;
    walkingAtDone = run.clip("todo.hormigas")->playing();
  });
  run.tap("volver");
  EXPECT_EQ(done, 1);
  // The halt hangs on the frame's afterDone, so the ants still walk while listeners hear the
  // signal and stand once the tap has been handled.
  EXPECT_TRUE(walkingAtDone);
  expectWalking(false);
}
}  // namespace

namespace {
TEST(Bichitos, TheJumpSoundsOnlyWhenTheGrasshopperSetsOff) {
  TouchRun run("bichitos", kAway);
  ASSERT_TRUE(run.root());
  auto boings = [&] {
    int n = 0;
    // Counts the lines that begin with this sound, over the whole run so far, so the second count
    // includes the first jump.
    for (const auto& line : run.app().sounds()) n += line.find("sound Boing") == 0;
    return n;
  };
  run.tap("todo.langosta.botone");
  EXPECT_EQ(boings(), 1);
  run.app().tick(5);
  // Five ticks in, the grasshopper is still playing, so the tap sets nothing off and the count
  // stays at 1.
  run.tap("todo.langosta.botone");  // in mid-air: nothing new starts
  EXPECT_EQ(boings(), 1);
}
}  // namespace
