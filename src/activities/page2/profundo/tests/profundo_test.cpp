/*
 * Plays the sea-floor scene headlessly and checks that passing the finger over a creature runs the
 * right clips and that they stop on the right frames. The timeline tests each build their own
 * TouchRun with the pointer at kAway, enter a button's area, then tick the app and read frames and
 * playing state. The last test starts no run: it damages copies of the registered scene table and
 * looks for the matching message from check.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/tapscene/tests/touch_testing.h"

namespace {
using namespace tapscene;
using namespace tapscene::testing;
using stage::Clip;

constexpr stage::Point kAway{820, 60};  // open water

TEST(Profundo, TableMatchesArt) {
  expectTableMatchesArt("profundo");
}

TEST(Profundo, StepClipsStopWhereTheirScriptsSay) {
  struct Case {
    const char* what;
    const char* clip;
    On on;
    std::vector<int> stops;
  };
  // The sole has stops on 1 and 72 only, so a second pass from 72 runs off the end of its timeline
  // and round to 1, and a third reaches 72 again.
  const std::vector<Case> cases = {
      // 1 to 68, 68 to 128, 128 round by 195 to 68, then 68 and 128 in turn.
      {"the school, entered", "todo.peces", On::enter, {68, 128, 68, 128, 68}},
      {"the school, tapped", "todo.peces", On::tap, {68, 128, 68, 128}},
      {"the sole", "todo.lenguado", On::enter, {72, 1, 72}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TouchRun run("profundo", kAway);
    ASSERT_TRUE(run.root());
    EXPECT_EQ(run.stops(c.clip, std::string(c.clip) + ".botone", c.on, int(c.stops.size())),
              c.stops);
  }
}

TEST(Profundo, TheNineFishSwimOnEveryStretchOfTheSchool) {
  TouchRun run("profundo", kAway);
  ASSERT_TRUE(run.root());
  Clip* school = run.clip("todo.peces");
  // One pass for each stretch: 1 to 68, 68 to 128, and 128 round to 68. The frames that start the
  // fish are 5, 74 and 132, at most six past the stop before them (68 to 74), hence the six ticks
  // below.
  for (int stretch = 0; stretch < 3; ++stretch) {
    SCOPED_TRACE(stretch);
    // The school stands still meanwhile, so a fish found playing later was started by this stretch
    // and not left over from the last.
    run.app().tick(70);  // every fish has come to rest
    run.enter("todo.peces.botone");
    run.app().tick(6);  // past the frame that sets them swimming
    ASSERT_TRUE(school->playing());
    for (int k = 1; k <= 9; ++k) {
      std::string name = k == 1 ? "pez" : "pez" + std::to_string(k);
      Clip* fish = school->childAs<Clip>(name);
      ASSERT_TRUE(fish) << name;
      EXPECT_TRUE(fish->playing()) << name;
    }
    while (school->playing()) run.app().tick();
  }
}

TEST(Profundo, ThePufferfishStaysPuffedUntilItsLoopLetsTheAirOut) {
  TouchRun run("profundo", kAway);
  ASSERT_TRUE(run.root());
  Clip* puffer = run.clip("todo.pezglobo");
  Clip* globo = run.clip("todo.pezglobo.globo");
  ASSERT_TRUE(puffer && globo);
  // Both frames of this clip are stops, so being puffed up is a matter of resting on frame 2, not
  // of playing.
  auto puffed = [&] { return globo->currentFrame() == 2 && !globo->playing(); };
  for (int reset : {222, 444}) {
    SCOPED_TRACE(reset);
    while (puffer->currentFrame() != reset - 120) run.app().tick();
    EXPECT_EQ(globo->currentFrame(), 1);
    run.enter("todo.pezglobo.globo.botone");
    ASSERT_TRUE(puffed());
    auto* swollen = globo->childByName("inflado");
    ASSERT_TRUE(swollen);
    run.app().tick(30);
    run.enter("todo.pezglobo.globo.botone");  // changes nothing
    // The same child object as before the second pass shows that the swollen body was not replaced
    // by a new one.
    EXPECT_EQ(globo->childByName("inflado"), swollen);
    while (puffer->currentFrame() != reset - 1) run.app().tick();
    EXPECT_TRUE(puffed());
    EXPECT_TRUE(puffer->playing());
    run.app().tick();
    EXPECT_EQ(globo->currentFrame(), 1);
    EXPECT_FALSE(globo->playing());
  }
}

TEST(Profundo, TheFingerSetsEachCreatureGoing) {
  struct Case {
    const char* button;
    std::vector<const char*> playing;
  };
  const std::vector<Case> cases = {
      {"todo.pulpo.pulpito.botone", {"todo.pulpo.pulpito"}},
      {"todo.ostra.botone", {"todo.ostra"}},
      {"todo.estrella1.botone", {"todo.estrella1"}},
      {"todo.estrella2.botone", {"todo.estrella2"}},
      {"todo.anemona1.botone", {"todo.anemona1"}},
      {"todo.anemona2.botone", {"todo.anemona2"}},
      {"todo.anemona3.botone", {"todo.anemona3"}},
      {"todo.cangrejo.botone", {"todo.cangrejo", "todo.cangrejo.cangrejo.patas"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    TouchRun run("profundo", kAway);
    ASSERT_TRUE(run.root());
    for (const char* clip : c.playing) EXPECT_FALSE(run.clip(clip)->playing()) << clip;
    run.enter(c.button);
    for (const char* clip : c.playing) EXPECT_TRUE(run.clip(clip)->playing()) << clip;
    run.app().tick(200);
    for (const char* clip : c.playing) {
      EXPECT_FALSE(run.clip(clip)->playing()) << clip;
      // Frame 1 is the only stop these clips have, so resting there after having played means they
      // ran through to the end and came round.
      EXPECT_EQ(run.clip(clip)->currentFrame(), 1) << clip;
    }
  }
}

TEST(Profundo, CheckNamesWhatTheArtLacks) {
  headless::TestApp app;
  auto lib = app.rt().loadPackageNow("profundo");
  ASSERT_TRUE(lib);
  const TouchScene* scene = findTouchScene("profundo");
  ASSERT_TRUE(scene);
  struct Case {
    const char* what;
    // The edits pick entries by position: touches[0] is the school, touches[1] the pufferfish and
    // clips[0] Peces. Reordering the scene's table changes what they damage and the messages to
    // expect.
    std::function<void(TouchScene&)> spoil;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a creature that is not there", [](TouchScene& s) { s.touches[0].creature = "todo.pecs"; },
       "no todo.pecs"},
      {"a button that is not there", [](TouchScene& s) { s.touches[1].button = "globo.boton"; },
       "no todo.pezglobo.globo.boton"},
      {"a target that is not there", [](TouchScene& s) { s.touches[0].actions = {play("pez10")}; },
       "no todo.peces.pez10"},
      {"a script past the end", [](TouchScene& s) { s.clips[0].scripts.back().frame = 400; },
       "Peces has 195 frames, scripts reach 400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Works on a copy, so each case has a single fault and the registered scene stays intact for
    // the next.
    TouchScene s = *scene;
    c.spoil(s);
    auto problems = check(s, *lib);
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
        << (problems.empty() ? "none" : problems[0]);
  }
}
}  // namespace
