#include <gtest/gtest.h>

#include "headless/testing.h"

TEST(Opens, burbujas) {
  headless::TestApp app;
  ASSERT_NE(app.open("burbujas"), nullptr);
}
