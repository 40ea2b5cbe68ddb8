/*
 * Plays the five colour stages in a headless app and checks which buttons count as right, and when
 * and how the next stage arrives. The tables give, for a stage and an assignment drawn at random,
 * the figures present, the colour frame of each kind and its right button. Since the draw can't be
 * set, the fixture reopens a stage under one seed after another until the wanted assignment shows.
 * The tests then tap buttons by their place on the stage and read the answer from whether `bien`
 * or `mal` is playing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "headless/testing.h"
#include "stage/runtime.h"

namespace {

using stage::Clip;
using stage::Container;
using stage::DisplayObject;
using stage::Loader;

// The position in this list is the kind's index in kInner, kFigures, Row::right and Row::colour
// too, so the order must change in all of them together.
const char* const kKinds[4] = {"car", "tri", "largo", "puntas"};
const char* const kInner[4] = {"caracius", "triangulo", "largo", "puntas"};

// Which figures each stage holds, kind by kind.
const std::vector<int> kFigures[5][4] = {
    {{1, 4}, {1, 2, 3, 4}, {1, 3, 4, 5}, {2}}, {{1, 3, 5}, {1, 2, 4, 5}, {1, 3}, {1, 2, 3, 4, 5}},
    {{3, 4, 5}, {1, 2, 3}, {2, 5}, {3, 5}},    {{1, 3}, {3, 4}, {2}, {3, 4, 5}},
    {{3, 4, 5}, {3, 4}, {1, 3, 4, 5}, {3, 4}},
};

// What one stage must show and accept under one assignment. A right button's name is a colour
// prefix plus the number of figures of that kind: stage 1 has two car figures, in frame 1 under
// assignment 0, so the answer is ro2. Frames 1 to 4 go with ro, az, ve and am.
struct Row {
  // Stages count from 1 and assignments from 0; the car figures stand at frame random2 + 1.
  int stage, random2;
  std::vector<std::string> right;  // car, tri, largo, puntas
  std::vector<int> colour;         // inner frame of car, tri, largo, puntas
};

// Within a stage the numbers of the four answers stay the same from row to row and only the
// prefixes move: ro2, az2, ve2 and am2 for the cars of stage 1.
const Row kRows[] = {
    {1, 0, {"ro2", "az4", "ve4", "am1"}, {1, 2, 3, 4}},
    {1, 1, {"az2", "ro4", "am4", "ve1"}, {2, 1, 4, 3}},
    {1, 2, {"ve2", "am4", "ro4", "az1"}, {3, 4, 1, 2}},
    {1, 3, {"am2", "ve4", "az4", "ro1"}, {4, 3, 2, 1}},
    {2, 0, {"ro3", "az4", "ve2", "am5"}, {1, 2, 3, 4}},
    {2, 1, {"az3", "ro4", "am2", "ve5"}, {2, 1, 4, 3}},
    {2, 2, {"ve3", "am4", "ro2", "az5"}, {3, 4, 1, 2}},
    {2, 3, {"am3", "ve4", "az2", "ro5"}, {4, 3, 2, 1}},
    {3, 0, {"ro3", "az3", "ve2", "am2"}, {1, 2, 3, 4}},
    {3, 1, {"az3", "ro3", "am2", "ve2"}, {2, 1, 4, 3}},
    {3, 2, {"ve3", "am3", "ro2", "az2"}, {3, 4, 1, 2}},
    {3, 3, {"am3", "ve3", "az2", "ro2"}, {4, 3, 2, 1}},
    {4, 0, {"ro2", "az2", "ve1", "am3"}, {1, 2, 3, 4}},
    {4, 1, {"az2", "ro2", "am1", "ve3"}, {2, 1, 4, 3}},
    {4, 2, {"ve2", "am2", "ro1", "az3"}, {3, 4, 1, 2}},
    {4, 3, {"am2", "ve2", "az1", "ro3"}, {4, 3, 2, 1}},
    {5, 0, {"ro3", "az2", "ve4", "am2"}, {1, 2, 3, 4}},
    {5, 1, {"az3", "ro2", "am4", "ve2"}, {2, 1, 4, 3}},
    {5, 2, {"ve3", "am2", "ro4", "az2"}, {3, 4, 1, 2}},
    {5, 3, {"am3", "ve2", "az4", "ro2"}, {4, 3, 2, 1}},
};

// The 20 answer buttons, ro1 to az5.
std::vector<std::string> allButtons() {
  std::vector<std::string> out;
  for (const char* p : {"ro", "am", "ve", "az"})
    for (int n = 1; n <= 5; ++n) out.push_back(p + std::to_string(n));
  return out;
}

// Walks group, figure, coloured clip: kind 0 and n 4 give car, car4, caracius. Null as soon as one
// step is missing.
Clip* inner(Clip* root, int kind, int n) {
  auto* group = root->childAs<Clip>(kKinds[kind]);
  if (!group) return nullptr;
  auto* fig = group->childAs<Container>(kKinds[kind] + std::to_string(n));
  return fig ? fig->childAs<Clip>(kInner[kind]) : nullptr;
}

// The assignment a stage drew, read from the colour of its first car figure.
int random2Of(Clip* root, int stage) {
  // Frames start at 1 and assignments at 0, hence the minus one. A missing figure gives -1, which
  // matches no row.
  auto* c = inner(root, 0, kFigures[stage - 1][0][0]);
  return c ? c->currentFrame() - 1 : -1;
}

Loader* successorLoader(Clip* root) {
  return dynamic_cast<Loader*>(root->childByName("loader"));
}

// Each test gets a fresh app. A root from openWith is good until the next call, which closes the
// app before opening again.
class ColourQuiz : public ::testing::Test {
 protected:
  headless::TestApp app;

  // Opens a stage whose draw gave the assignment wanted.
  Clip* openWith(int stage, int random2) {
    // The seed has to be set before the stage opens, because the draw is read as soon as it is
    // open. A fixed run of seeds makes the search repeatable; if none of the 199 gives the
    // assignment, the result is null and the caller's assertion fails.
    for (uint64_t seed = 1; seed < 200; ++seed) {
      app.close();
      app.rt().seed(seed);
      Clip* root = app.open("colores" + std::to_string(stage));
      if (!root) return nullptr;
      if (random2Of(root, stage) == random2) return root;
    }
    return nullptr;
  }

  void tapIn(Clip* root, const std::string& name) {
    auto* obj = root->childByName(name);
    // A fatal assertion leaves only this helper, so the caller runs on with the failure recorded.
    ASSERT_NE(obj, nullptr) << name;
    auto c = obj->stageBounds().centre();
    app.tap(c.x, c.y);
  }

  // Taps a button and tells whether `bien` (true) or `mal` (false) answered.
  bool answered(Clip* root, const std::string& name) {
    auto* bien = root->childAs<Clip>("bien");
    auto* mal = root->childAs<Clip>("mal");
    // Both clips are stopped at frame 1 first, so one left playing by an earlier tap can't be
    // taken for this tap's answer.
    bien->gotoAndStop(1);
    mal->gotoAndStop(1);
    tapIn(root, name);
    // Exactly one of the two must play; both or neither is a failure.
    EXPECT_NE(bien->playing(), mal->playing()) << name;
    return bien->playing();
  }
};

TEST_F(ColourQuiz, EveryStageUnderEveryAssignment) {
  for (const Row& row : kRows) {
    SCOPED_TRACE("colores" + std::to_string(row.stage) + " random2 " + std::to_string(row.random2));
    Clip* root = openWith(row.stage, row.random2);
    ASSERT_NE(root, nullptr);

    for (int k = 0; k < 4; ++k) {
      auto* group = root->childAs<Clip>(kKinds[k]);
      ASSERT_NE(group, nullptr);
      const auto& want = kFigures[row.stage - 1][k];
      // The count catches a figure too many, the loop below one that is missing.
      EXPECT_EQ(group->numChildren(), int(want.size())) << kKinds[k];
      for (int n : want) {
        Clip* c = inner(root, k, n);
        ASSERT_NE(c, nullptr) << kKinds[k] << n;
        EXPECT_EQ(c->currentFrame(), row.colour[k]) << kKinds[k] << n;
      }
    }

    // The 16 wrong buttons go first: after the fourth right answer the stage takes every tap as
    // wrong, so they would prove nothing then. It also shows that wrong taps don't use up the
    // right ones.
    std::set<std::string> right(row.right.begin(), row.right.end());
    for (const auto& b : allButtons())
      if (!right.count(b)) EXPECT_FALSE(answered(root, b)) << b;
    for (int k = 0; k < 4; ++k) {
      auto* group = root->childAs<Clip>(kKinds[k]);
      EXPECT_TRUE(answered(root, row.right[k])) << row.right[k];
      EXPECT_TRUE(group->playing()) << "the group of the kind answered plays";
    }
    // Brackets the delay after the last right answer: no loader at 2400 ms, one by 2550 ms.
    app.waitMs(2400);
    EXPECT_EQ(successorLoader(root), nullptr);
    app.waitMs(150);
    EXPECT_NE(successorLoader(root), nullptr);
  }
}

TEST_F(ColourQuiz, RightButtonCountsOnce) {
  Clip* root = openWith(1, 0);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(answered(root, "ro2"));
  EXPECT_FALSE(answered(root, "ro2"));
  EXPECT_FALSE(answered(root, "ro2"));
  EXPECT_TRUE(answered(root, "az4"));
  EXPECT_TRUE(answered(root, "ve4"));
  // Were the repeated taps counted, three on ro2 and one on az4 would already make four, and a
  // wait this long would show the loader.
  app.waitMs(4000);
  EXPECT_EQ(successorLoader(root), nullptr) << "three kinds answered: no change";
  EXPECT_TRUE(answered(root, "am1"));
  app.waitMs(2600);
  EXPECT_NE(successorLoader(root), nullptr);
}

TEST_F(ColourQuiz, WaitingStageTakesEveryTapAsWrong) {
  Clip* root = openWith(3, 2);
  ASSERT_NE(root, nullptr);
  for (const char* b : {"ve3", "am3", "ro2", "az2"}) EXPECT_TRUE(answered(root, b));
  app.waitMs(500);
  for (const auto& b : allButtons()) EXPECT_FALSE(answered(root, b)) << b;
  app.waitMs(1900);
  EXPECT_EQ(successorLoader(root), nullptr) << "wrong taps in the wait do not hurry it";
  app.waitMs(200);
  // Long enough for a second loader to appear if a tap in the wait had started another change.
  app.waitMs(3000);
  int loaders = 0;
  // Counted by type over the children, since a lookup by name yields a single object and would
  // hide a second one.
  for (const auto& c : root->children()) loaders += dynamic_cast<Loader*>(c.get()) != nullptr;
  EXPECT_EQ(loaders, 1);
}

TEST_F(ColourQuiz, SuccessorIsLaidOverTheFinishedStage) {
  Clip* root = openWith(2, 1);
  ASSERT_NE(root, nullptr);
  std::vector<DisplayObject*> before;
  for (const auto& c : root->children()) before.push_back(c.get());
  for (const char* b : {"az3", "ro4", "am2", "ve5"}) tapIn(root, b);
  app.waitMs(2400);
  // Steps tick by tick and stops once the loader is there, so the order of children is checked
  // soon after it is added.
  for (int i = 0; i < 10 && !successorLoader(root); ++i) app.tick();
  auto* loader = successorLoader(root);
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(root->childIndex(loader), root->numChildren() - 1) << "on top";
  ASSERT_EQ(root->numChildren(), int(before.size()) + 1);
  // The same pointers at the same indexes, with one child more in all, mean that the loader is the
  // sole addition.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(root->childAt(int(i)), before[i]);
  app.tick(3);
  Clip* next = loader->content();
  ASSERT_NE(next, nullptr);
  // Only the prefix is tested, as the stage that follows is drawn at random.
  EXPECT_EQ(next->name().rfind("colores", 0), 0u);
  for (auto* c : before) EXPECT_TRUE(c->visible()) << "the finished stage stays beneath, unchanged";
  EXPECT_TRUE(loader->visible());
  EXPECT_NE(next, root);
  // The new stage covers the old one: a tap on an answer tile lands in it.
  auto* mal = next->childAs<Clip>("mal");
  auto* oldMal = root->childAs<Clip>("mal");
  oldMal->gotoAndStop(1);
  mal->gotoAndStop(1);
  // The place is taken from the old stage's tile, yet the new stage must answer. Whether ro1 is
  // right there depends on its draw, so either clip will do.
  auto c = root->childByName("ro1")->stageBounds().centre();
  app.tap(c.x, c.y);
  EXPECT_FALSE(oldMal->playing());
  EXPECT_TRUE(mal->playing() || next->childAs<Clip>("bien")->playing());
}

TEST_F(ColourQuiz, AnyStageCanFollow) {
  std::set<std::string> seen;
  // Seeds are tried until all five names have turned up, colores4 itself among them. The
  // assignment varies with the seed too, so the right buttons are looked up anew each time.
  for (uint64_t seed = 1; seed < 80 && seen.size() < 5; ++seed) {
    app.close();
    app.rt().seed(seed);
    Clip* root = app.open("colores4");
    ASSERT_NE(root, nullptr);
    int r2 = random2Of(root, 4);
    const Row* row = nullptr;
    for (const Row& r : kRows)
      if (r.stage == 4 && r.random2 == r2) row = &r;
    ASSERT_NE(row, nullptr);
    for (const auto& b : row->right) tapIn(root, b);
    app.waitMs(2600);
    app.tick(3);
    auto* loader = successorLoader(root);
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->content(), nullptr);
    seen.insert(loader->content()->name());
  }
  EXPECT_EQ(seen,
            (std::set<std::string>{"colores1", "colores2", "colores3", "colores4", "colores5"}));
}

}  // namespace
