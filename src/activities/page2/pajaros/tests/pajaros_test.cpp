#include <gtest/gtest.h>

#include "headless/testing.h"

TEST(Birds, Opens) {
  headless::TestApp app;
  ASSERT_NE(app.open("pajaros"), nullptr);
}
