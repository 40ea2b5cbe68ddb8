#include <gtest/gtest.h>

#include <string>

#include "shell/tapscene/tests/touch_testing.h"

namespace {
using namespace tapscene;
using namespace tapscene::testing;
using stage::Clip;

constexpr stage::Point kAway{700, 150};  // the sky over the henhouse

std::string door(int n) {
  return "puerta" + std::to_string(n);
}

TEST(Granja, TableMatchesArt) {
  expectTableMatchesArt("granja");
}

TEST(Granja, TheFingerPlaysTheHouseBushesWindowTreesAndBarrel) {
  struct Case {
    const char* clip;
    stage::Point at;
  };
  // The trees stand behind the buildings: touched where they show.
  const std::vector<Case> cases = {{"casita", {120, 260}},
                                   {"arbustos", {150, 500}},
                                   {"ventana", {250, 300}},
                                   {"arboles", {370, 180}},
                                   {"barril", {470, 470}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    TouchRun run("granja", kAway);
    ASSERT_TRUE(run.root());
    Clip* clip = run.clip(c.clip);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->playing());
    run.enterAt(c.at);
    EXPECT_TRUE(clip->playing());
    run.app().tick(150);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->playing());
  }
}

TEST(Granja, BeforeAnyDoorHasOpenedEachDoorOpens) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(door(n));
    TouchRun run("granja", kAway);
    ASSERT_TRUE(run.root());
    run.enter(door(n));
    EXPECT_TRUE(run.clip(door(n))->playing());
  }
}

TEST(Granja, OneDoorLocksTheOthersForFourSeconds) {
  TouchRun run("granja", kAway);
  ASSERT_TRUE(run.root());
  run.enter(door(1));
  for (int n = 2; n <= 4; ++n) {
    run.enter(door(n));
    EXPECT_FALSE(run.clip(door(n))->playing()) << door(n) << " during the lock";
  }
  // Door 1 has played out (90 frames) and opens again; the lock keeps its time.
  run.app().waitMs(3200);
  ASSERT_FALSE(run.clip(door(1))->playing());
  run.enter(door(1));
  EXPECT_TRUE(run.clip(door(1))->playing());
  run.enter(door(3));
  EXPECT_FALSE(run.clip(door(3))->playing());
  run.app().waitMs(800);  // 4 seconds after door 1 first opened
  run.enter(door(3));
  EXPECT_TRUE(run.clip(door(3))->playing());
  run.enter(door(2));
  EXPECT_FALSE(run.clip(door(2))->playing()) << "door 3 locks in its turn";
}

// Doors 2 to 4 close the other doors at their end; door 1 does not.
TEST(Granja, EndScriptsPutTheOtherDoorsBack) {
  struct Case {
    int door;
    int end;  // frame of its end script; 0: none
  };
  for (const Case& c : {Case{1, 0}, Case{2, 101}, Case{3, 60}, Case{4, 85}}) {
    SCOPED_TRACE(door(c.door));
    TouchRun run("granja", kAway);
    ASSERT_TRUE(run.root());
    run.enter(door(c.door));
    Clip* self = run.clip(door(c.door));
    int last = c.end ? c.end : self->totalFrames();
    while (self->currentFrame() < last - 10) run.app().tick();
    for (int n = 1; n <= 4; ++n)
      if (n != c.door) run.clip(door(n))->gotoAndPlay(5);  // half open
    run.app().tick(9);
    ASSERT_EQ(self->currentFrame(), last - 1);
    run.app().tick(1);
    for (int n = 1; n <= 4; ++n) {
      if (n == c.door) continue;
      Clip* other = run.clip(door(n));
      if (c.end) {
        EXPECT_EQ(other->currentFrame(), 1) << door(n);
        EXPECT_FALSE(other->playing()) << door(n);
      } else {
        EXPECT_TRUE(other->playing()) << door(n);
      }
    }
  }
}

// A door played again late in its lock runs past it; when it ends it shuts
// the door opened after the lock.
TEST(Granja, ALongDoorCutsTheNextOneShort) {
  TouchRun run("granja", kAway);
  ASSERT_TRUE(run.root());
  run.enter(door(2));
  run.app().waitMs(3500);  // door 2 (101 frames) has played out
  ASSERT_FALSE(run.clip(door(2))->playing());
  run.enter(door(2));
  run.app().waitMs(1000);  // the lock is over
  run.enter(door(4));
  ASSERT_TRUE(run.clip(door(4))->playing());
  run.app().waitMs(2500);  // door 2 reaches its end, door 4 is not done
  EXPECT_EQ(run.clip(door(4))->currentFrame(), 1);
  EXPECT_FALSE(run.clip(door(4))->playing());
}
}  // namespace
