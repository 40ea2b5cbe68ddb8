#include "shell/azar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "stage/runtime.h"

namespace {

TEST(Azar, RoundsHalvesUpBetweenItsBounds) {
  struct Case {
    double r, a, b;
    bool round;
    double want;
  };
  // The last three take their bounds the other way round: still between them.
  const Case cases[] = {
      {0.0, 1, 9, true, 1},           {0.0624, 1, 9, true, 1},       {0.0625, 1, 9, true, 2},
      {0.5, 1, 9, true, 5},           {0.9374, 1, 9, true, 8},       {0.9375, 1, 9, true, 9},
      {0.9999, 1, 9, true, 9},        {0.5, 1, 6, true, 4},          {0.0999, 1, 6, true, 1},
      {0.1, 1, 6, true, 2},           {0.4999, 200, 600, true, 400}, {0.999999, 10, 400, true, 400},
      {0.5 / 390, 10, 400, true, 11}, {0.0, -2, 2, true, -2},        {0.375, -2, 2, true, 0},
      {0.3749, -2, 2, true, -1},      {0.7, 5, 5, true, 5},          {0.25, 1, 9, false, 3},
      {0.3, 1, 9, false, 3.4},        {0.25, 0, 10, false, 2.5},     {0.0, 6, 1, true, 6},
      {0.9999, 6, 1, true, 1},        {0.5, 6, 1, true, 4},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(shell::azar(c.r, c.a, c.b, c.round), c.want)
        << c.a << ".." << c.b << " r=" << c.r << (c.round ? "" : " unrounded");
}

// Drawn from a seeded runtime: every whole number of the range comes up, none
// outside it, and each end half as often as an inner value.
TEST(Azar, DrawsReachBothEndsAtHalfTheInnerShare) {
  struct Case {
    int a, b, draws;
  } cases[] = {{1, 6, 200000}, {10, 750, 400000}};
  stage::Runtime rt;
  rt.seed(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    std::map<int, int> count;
    for (int i = 0; i < c.draws; ++i) ++count[shell::azar(c.a, c.b)];
    ASSERT_EQ(count.begin()->first, c.a);
    ASSERT_EQ(count.rbegin()->first, c.b);
    ASSERT_EQ(count.size(), size_t(c.b - c.a + 1));
    const double inner = 1.0 / (c.b - c.a), tol = 4 * std::sqrt(inner / c.draws);
    EXPECT_NEAR(double(count[c.a]) / c.draws, inner / 2, tol);
    EXPECT_NEAR(double(count[c.b]) / c.draws, inner / 2, tol);
    EXPECT_NEAR(double(count[(c.a + c.b) / 2]) / c.draws, inner, tol);
  }
}

}  // namespace
