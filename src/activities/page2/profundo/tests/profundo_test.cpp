#include <gtest/gtest.h>

#include "headless/testing.h"
#include "shell/tapscene/touch.h"

namespace {
TEST(Profundo, TableMatchesArt) {
  headless::TestApp app;
  std::string error;
  auto lib = app.rt().loadPackageNow("profundo", &error);
  ASSERT_TRUE(lib) << error;
  const auto* scene = tapscene::findTouchScene("profundo");
  ASSERT_TRUE(scene);
  EXPECT_EQ(tapscene::check(*scene, *lib), std::vector<std::string>{});
}
}  // namespace
