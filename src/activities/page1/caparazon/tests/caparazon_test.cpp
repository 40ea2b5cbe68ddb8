/*
 * Steps through the whole shell scene tap by tap and looks closely at the crab's pincers.
 * Positions are pairs of host frame and clip frame.
 */
#include "shell/tapscene/tests/scene_testing.h"

namespace {
using namespace tapscene::testing;

TEST(Caparazon, TableMatchesArt) {
  expectTableMatchesArt("caparazon");
}

TEST(Caparazon, OneCycleTurtleSnailCrab) {
  expectCycle("caparazon", "animalito",
              {{1, 21},  {1, 35},  {1, 50},  {1, 65},  {1, 80},  {1, 95},  {1, 110},
               {2, 1},   {2, 38},  {2, 51},  {2, 63},  {2, 88},  {2, 101}, {3, 1},
               {3, 20},  {3, 35},  {3, 50},  {3, 65},  {3, 80},  {3, 95},  {3, 110},
               {3, 125}, {3, 140}, {3, 155}, {3, 170}, {3, 184}, {3, 213}, {1, 1}});
}

TEST(Caparazon, PincersStartOnTheTapThatLeaves184) {
  SceneRun run("caparazon");
  ASSERT_TRUE(run.root());
  // Eight taps finish the turtle, six the snail, and twelve take the crab from 1 to 184.
  run.advance(8 + 6 + 12);
  auto* crab = run.clip("animalito");
  ASSERT_TRUE(crab);
  ASSERT_EQ(crab->currentFrame(), 184);
  auto* left = crab->childAs<stage::Clip>("pinza_izq");
  auto* right = crab->childAs<stage::Clip>("pinza_der");
  ASSERT_TRUE(left && right);
  EXPECT_FALSE(left->playing());
  EXPECT_FALSE(right->playing());
  run.tapLayer();
  // The tap only sets the crab going; the pincers start when it passes 185.
  run.app().tick(3);
  EXPECT_TRUE(left->playing());
  EXPECT_TRUE(right->playing());
}
}  // namespace
