/*
 * Plays the number quiz headlessly against a list of asked numbers written out here rather than
 * computed from the activity's table, so a wrong table entry shows up. Tests open a stage, trying
 * seeds when they need a certain frame, work out the right button from the frame shown, and tap it
 * by its place on the stage. The reply clips tell right from wrong; after a right tap the tests
 * wait out the fades and the timer and look for the next stage's loader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/testing.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::DisplayObject;
using stage::Loader;

// The number each question frame asks for, stage by stage.
const std::vector<int> kAsked[11] = {
    {6, 7, 8, 9, 10},
    {5, 6, 7, 8},
    {5, 6, 7, 8, 9},
    {1, 2, 3, 4},
    {5, 6, 7, 8},
    {6, 7, 8, 9, 10},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {1, 2, 3, 4},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {1, 2, 3, 4, 5, 6, 7, 8},
};

// Animals in the frame shown: the clips of the stage's animal symbols.
int animalsShown(Clip* root) {
  int n = 0;
  // rfind from position 0 can match only at the very beginning of the kind, so it serves as a
  // prefix test.
  for (const auto& c : root->children())
    if (auto* clip = c->asClip(); clip && clip->kind().rfind("Animal", 0) == 0) ++n;
  return n;
}

std::string bigNumeral(Clip* root) {
  auto* big = root->childAs<stage::Container>("numerogrande");
  if (!big) return "";
  for (const auto& c : big->children())
    if (auto* t = dynamic_cast<stage::TextField*>(c.get())) return t->text();
  return "";
}

class NumberQuiz : public ::testing::Test {
 protected:
  headless::TestApp app;

  // The frame is drawn at random, so this reopens the stage with seeds 1 to 399 until the wanted
  // one comes up. Null if the stage does not open or no seed gives the frame.
  Clip* openFrame(int stage, int frame) {
    for (uint64_t seed = 1; seed < 400; ++seed) {
      app.close();
      app.rt().seed(seed);
      Clip* root = app.open("numeros" + std::to_string(stage));
      if (!root) return nullptr;
      if (root->currentFrame() == frame) return root;
    }
    return nullptr;
  }

  Clip* openAny(int stage) {
    app.close();
    return app.open("numeros" + std::to_string(stage));
  }

  // Stages and frames both count from 1: stage 3 on frame 2 reads kAsked[2][1], which is 6.
  int rightOf(Clip* root, int stage) { return kAsked[stage - 1][root->currentFrame() - 1]; }

  void tapBot(Clip* root, int k) {
    auto* b = root->childByName("bot" + std::to_string(k));
    ASSERT_NE(b, nullptr);
    // Taps the place and not the object, so a button that is hidden gets nothing.
    auto c = b->stageBounds().centre();
    app.tap(c.x, c.y);
  }

  // Taps a button: true if `bieno` answered, false if `malo` did.
  bool answered(Clip* root, int k) {
    auto* bieno = root->childAs<Clip>("bieno");
    auto* malo = root->childAs<Clip>("malo");
    // Both clips go back to rest first, so the one that plays afterwards was started by this tap.
    // Exactly one of them must.
    bieno->gotoAndStop(1);
    malo->gotoAndStop(1);
    tapBot(root, k);
    EXPECT_NE(bieno->playing(), malo->playing()) << "bot" << k;
    return bieno->playing();
  }

  Loader* successor(Clip* root) {
    // On moving on, the old stage is emptied and holds just the loader. Any other number of
    // children means it is still showing its question.
    if (root->numChildren() != 1) return nullptr;
    return dynamic_cast<Loader*>(root->childAt(0));
  }
};

TEST_F(NumberQuiz, RightButtonOfEveryFrame) {
  for (int s = 1; s <= 11; ++s) {
    for (int f = 1; f <= int(kAsked[s - 1].size()); ++f) {
      SCOPED_TRACE("numeros" + std::to_string(s) + " frame " + std::to_string(f));
      Clip* root = openFrame(s, f);
      ASSERT_NE(root, nullptr);
      EXPECT_FALSE(root->playing());
      int want = kAsked[s - 1][f - 1];
      EXPECT_EQ(animalsShown(root), want);
      EXPECT_EQ(bigNumeral(root), std::to_string(want));
      EXPECT_EQ(root->childByName("numerogrande")->alpha(), 0);
      EXPECT_FALSE(root->childByName("numerogrande")->visible());
      // The wrong buttons come first, because the right tap starts the fades that take the buttons
      // away.
      for (int k = 1; k <= 10; ++k)
        if (k != want) EXPECT_FALSE(answered(root, k)) << "bot" << k;
      EXPECT_TRUE(answered(root, want));
    }
  }
}

TEST_F(NumberQuiz, AnswerShowsThenMovesOnOnTime) {
  Clip* root = openAny(3);
  ASSERT_NE(root, nullptr);
  int right = rightOf(root, 3);
  auto* bot10 = root->childByName("bot10");
  auto* fondito = root->childByName("fondito");
  auto* big = root->childByName("numerogrande");
  tapBot(root, right);

  // Times from the right tap: the buttons fade from 1.0 to 1.5 s, the numeral comes in from 1.8 to
  // 2.3 s, and the timer ends at 5.3 s. The waits below stop shortly before and after these
  // points.
  app.waitMs(960);
  EXPECT_EQ(bot10->alpha(), 1) << "the fade waits 1 s";
  app.waitMs(470);
  EXPECT_TRUE(bot10->visible());
  EXPECT_GT(bot10->alpha(), 0);
  EXPECT_EQ(big->alpha(), 0);
  app.waitMs(100);  // 1.53 s
  EXPECT_FALSE(bot10->visible());
  EXPECT_FALSE(fondito->visible());
  EXPECT_TRUE(big->visible());
  app.waitMs(700);  // 2.23 s
  EXPECT_GT(big->alpha(), 0);
  EXPECT_LT(big->alpha(), 1);
  app.waitMs(100);  // 2.33 s
  EXPECT_EQ(big->alpha(), 1);
  app.waitMs(2930);  // 5.26 s
  EXPECT_EQ(successor(root), nullptr);
  EXPECT_GT(root->numChildren(), 1);
  app.waitMs(70);  // 5.33 s
  Loader* loader = successor(root);
  ASSERT_NE(loader, nullptr) << "emptied, holding only the successor's loader";
  app.tick(3);
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_EQ(loader->content()->name(), "numeros4");
}

TEST_F(NumberQuiz, FadedButtonsTakeNoTaps) {
  Clip* root = openAny(4);
  ASSERT_NE(root, nullptr);
  int right = rightOf(root, 4);
  int wrong = right == 1 ? 2 : 1;
  tapBot(root, right);
  // 1.2 s lies inside the fade from 1.0 to 1.5 s, when the buttons are still visible.
  app.waitMs(1200);
  EXPECT_FALSE(answered(root, wrong)) << "still fading: a wrong tap still answers";
  // Now 2.2 s: the fade has ended and autoHide has hidden the buttons.
  app.waitMs(1000);
  auto* malo = root->childAs<Clip>("malo");
  // answered() cannot be used here, as it expects one of the two clips to reply.
  malo->gotoAndStop(1);
  tapBot(root, wrong);
  EXPECT_FALSE(malo->playing());
}

TEST_F(NumberQuiz, SeveralRightTapsGiveOneSuccessor) {
  Clip* root = openAny(7);
  ASSERT_NE(root, nullptr);
  int right = rightOf(root, 7);
  EXPECT_TRUE(answered(root, right));
  // The right taps fall at 0, 0.5 and 1.4 s, all before the first fade could end, so each starts
  // the fades again.
  app.waitMs(500);
  EXPECT_TRUE(answered(root, right));
  app.waitMs(900);
  EXPECT_TRUE(answered(root, right));
  // Long enough for the 5.3 s counted from the last tap, with time left for a second change to
  // show itself.
  app.waitMs(8000);
  Loader* loader = successor(root);
  ASSERT_NE(loader, nullptr);
  Clip* next = loader->content();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name(), "numeros8");
  EXPECT_EQ(dynamic_cast<Loader*>(next->childByName("loader")), nullptr)
      << "the successor has not moved on by itself";
}

TEST_F(NumberQuiz, WrongTapsNeverMoveOn) {
  Clip* root = openAny(9);
  ASSERT_NE(root, nullptr);
  int frame = root->currentFrame();
  int right = rightOf(root, 9);
  for (int i = 0; i < 3; ++i)
    for (int k = 1; k <= 10; ++k)
      if (k != right) EXPECT_FALSE(answered(root, k));
  // Nearly twice the 5.3 s a right answer takes, so a change started by a wrong tap would have
  // happened.
  app.waitMs(10000);
  EXPECT_EQ(root->currentFrame(), frame);
  EXPECT_EQ(successor(root), nullptr);
  EXPECT_TRUE(root->childByName("bot1")->visible());
}

TEST_F(NumberQuiz, RingGoesRoundFromElevenToOne) {
  for (int s = 1; s <= 11; ++s) {
    Clip* root = openAny(s);
    ASSERT_NE(root, nullptr);
    tapBot(root, rightOf(root, s));
    // Just past the 5.3 s of the change; the three ticks after it let the loader bring in its
    // content.
    app.waitMs(5400);
    app.tick(3);
    Loader* loader = successor(root);
    ASSERT_NE(loader, nullptr) << s;
    ASSERT_NE(loader->content(), nullptr) << s;
    // Stage 4 gives 4 % 11 + 1 = 5, and stage 11 gives 0 + 1 = 1, which closes the ring.
    EXPECT_EQ(loader->content()->name(), "numeros" + std::to_string(s % 11 + 1));
  }
}

}  // namespace
