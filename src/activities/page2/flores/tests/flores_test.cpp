#include <gtest/gtest.h>

#include "headless/testing.h"

TEST(Garden, Opens) {
  headless::TestApp app;
  ASSERT_NE(app.open("flores"), nullptr);
}
