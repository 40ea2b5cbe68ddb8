#include <gtest/gtest.h>

#include "headless/testing.h"
#include "shell/tapscene/touch.h"

namespace {
TEST(Bichitos, TableMatchesArt) {
  headless::TestApp app;
  std::string error;
  auto lib = app.rt().loadPackageNow("bichitos", &error);
  ASSERT_TRUE(lib) << error;
  const auto* scene = tapscene::findTouchScene("bichitos");
  ASSERT_TRUE(scene);
  EXPECT_EQ(tapscene::check(*scene, *lib), std::vector<std::string>{});
}
}  // namespace
