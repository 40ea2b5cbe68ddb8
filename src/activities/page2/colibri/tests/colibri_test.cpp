#include <gtest/gtest.h>

#include "headless/testing.h"

TEST(Opens, colibri) {
  headless::TestApp app;
  ASSERT_NE(app.open("colibri"), nullptr);
}
