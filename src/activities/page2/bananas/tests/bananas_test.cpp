#include <gtest/gtest.h>

#include "headless/testing.h"

TEST(Bananas, Opens) {
  headless::TestApp app;
  ASSERT_NE(app.open("bananas"), nullptr);
}
