#include "activities/template/template.h"

#include <gtest/gtest.h>

#include <sstream>

#include "headless/driver.h"
#include "headless/testing.h"
#include "stage/display.h"

namespace {

class Template : public ::testing::Test {
 protected:
  void SetUp() override {
    template_room::registerTemplate();
    root = app.open(template_room::kModule);
    ASSERT_TRUE(root);
    frog = root->childAs<stage::Clip>("rana");
    ASSERT_TRUE(frog);
  }
  headless::TestApp app;
  stage::Clip* root = nullptr;
  stage::Clip* frog = nullptr;
};

TEST_F(Template, OverlayFirstThenTheFrogHopsAndLands) {
  // The overlay lies over the frog: the first tap only takes it away.
  app.tapOn("rana");
  EXPECT_EQ(frog->currentFrame(), 1);
  app.tapOn("rana");
  app.tick();
  EXPECT_TRUE(frog->playing());
  EXPECT_EQ(app.rt().channels().size(), 1u);
  app.tapOn("rana");  // in the air: ignored
  app.tick(20);
  EXPECT_EQ(frog->currentFrame(), 1);
  EXPECT_FALSE(frog->playing());
}

TEST_F(Template, BackRaisesDoneAndClosingLeavesNothing) {
  app.tapOn("instrucciones");
  bool done = false;
  root->on(stage::ev::complete, [&](stage::Event&) { done = true; });
  app.tapOn("volver");
  EXPECT_TRUE(done);
  auto before = stage::DisplayObject::liveCount();
  app.close();
  app.tick();
  EXPECT_LT(stage::DisplayObject::liveCount(), before);
  EXPECT_TRUE(app.rt().channels().empty());
}

// The app's start, with the template in place of the hub.
void startWithTemplate(stage::Runtime& rt, const std::string&) {
  auto host = std::make_shared<stage::Loader>();
  host->setName("host");
  rt.stage().addChild(host);
  host->load(template_room::kModule);
}

// The same room through the driver, as an acceptance script drives the app.
TEST(TemplateDriver, OpensAndPlaysThroughTheScript) {
  template_room::registerTemplate();
  std::istringstream in(
      "tick\n"
      "tapon rana\n"
      "tapon rana\n"
      "tick 4\n"
      "expect /host/template/rana playing 1\n"
      "tapon volver\n"
      "quit\n");
  std::ostringstream out;
  EXPECT_EQ(headless::run({}, startWithTemplate, in, out), 0) << out.str();
  EXPECT_EQ(out.str(), "ok\n");
}

}  // namespace
