/*
 * These tests cover the display tree: child order and reparenting, names, coordinates, bounds,
 * stage events and lifetime. They build small trees of containers and shapes and check them
 * directly, without ticks. Parents own their children through shared pointers, so a test that
 * wants an object to outlive its parent, or to be freed, controls that through the references it
 * holds itself.
 */
#include <gtest/gtest.h>

#include "stage/runtime.h"

using namespace stage;

namespace {

// A named container that draws nothing itself; only shapes put into it give it bounds.
std::shared_ptr<Container> box(const std::string& name, double x = 0, double y = 0) {
  auto c = std::make_shared<Container>();
  c->setName(name);
  c->setPosition(x, y);
  return c;
}

}  // namespace

TEST(DisplayTree, ChildOrderOperations) {
  Runtime r;
  auto root = box("root");
  auto a = box("a"), b = box("b"), c = box("c");
  root->addChild(a);
  root->addChild(b);
  root->addChildAt(c, 0);  // c a b
  EXPECT_EQ(root->childIndex(c.get()), 0);
  EXPECT_EQ(root->childAt(2), b.get());
  // An index past the end is clamped to the top position.
  root->setChildIndex(c.get(), 99);  // a b c
  EXPECT_EQ(root->childAt(2), c.get());
  root->addChild(a);  // re-adding moves to the top: b c a
  EXPECT_EQ(root->childAt(2), a.get());
  EXPECT_EQ(root->numChildren(), 3);
  auto other = box("other");
  other->addChild(b);  // moves it from root
  EXPECT_EQ(b->parent(), other.get());
  EXPECT_EQ(root->numChildren(), 2);
  // Removing by a bad index, or an object that is now a child of another parent, yields null and
  // changes nothing.
  EXPECT_EQ(root->removeChildAt(5), nullptr);
  EXPECT_EQ(root->removeChild(b.get()), nullptr);
  // An object cannot become a child of its own descendant.
  a->addChild(other);
  // The chain is root, a, other, so this call would close a loop. It is refused and root stays
  // without a parent.
  EXPECT_EQ(other->addChild(root), nullptr);
  EXPECT_EQ(root->parent(), nullptr);
}

TEST(DisplayTree, NamesAndLookup) {
  Runtime r;
  auto root = box("root");
  auto unnamed = std::make_shared<Container>();
  EXPECT_TRUE(unnamed->hasDefaultName());
  // rfind with position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(unnamed->name().rfind("instance", 0), 0u);
  auto second = std::make_shared<Container>();
  EXPECT_NE(unnamed->name(), second->name());
  auto x1 = box("x"), x2 = box("x");
  root->addChild(x1);
  root->addChild(x2);
  EXPECT_EQ(root->childByName("x"), x1.get());  // first in child order
  EXPECT_EQ(r.stage().name(), "");
  // An empty name still counts as a given name, not as a default one.
  EXPECT_FALSE(r.stage().hasDefaultName());
}

TEST(DisplayTree, CoordinatesThroughNestedTransforms) {
  Runtime r;
  auto outer = box("outer", 100, 50);
  outer->setScale(2);
  auto inner = box("inner", 10, 0);
  inner->setRotation(90);
  outer->addChild(inner);
  r.stage().addChild(outer);
  // From the inside out: (5, 0) turned by 90 degrees is (0, 5), moved by (10, 0) is (10, 5),
  // doubled is (20, 10), and moved by (100, 50) is (120, 60).
  Point p = inner->localToStage({5, 0});
  EXPECT_NEAR(p.x, 120, 1e-9);  // 100 + 2*10 + rotated (0,5)*2
  EXPECT_NEAR(p.y, 60, 1e-9);
  Point back = inner->stageToLocal(p);
  EXPECT_NEAR(back.x, 5, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayTree, StageBoundsIncludeVisibleDescendants) {
  Runtime r;
  auto root = box("root", 10, 10);
  root->addChild(Shape::rect(0, 0, 20, 10, 0xFF0000));
  auto far = Shape::rect(100, 100, 5, 5, 0);
  root->addChild(far);
  r.stage().addChild(root);
  Rect b = root->stageBounds();
  EXPECT_DOUBLE_EQ(b.x0, 10);
  // The far shape ends at 105 inside root, plus root's offset of 10. Once it is hidden the first
  // rectangle decides: 20 + 10 = 30 across and 10 + 10 = 20 down.
  EXPECT_DOUBLE_EQ(b.x1, 115);
  far->setVisible(false);
  b = root->stageBounds();
  EXPECT_DOUBLE_EQ(b.x1, 30);
  EXPECT_DOUBLE_EQ(b.y1, 20);
  // Measured in root's own space, so root's position drops out.
  Rect local = root->boundsIn(root.get());
  EXPECT_DOUBLE_EQ(local.x0, 0);
  EXPECT_DOUBLE_EQ(local.x1, 20);
}

// Two 10 by 10 squares, the second moved. At 10 they share an edge, and at (10, 10) just a corner,
// which both count as a hit; a gap of 0.01 does not.
TEST(DisplayTree, HitTestObjectCountsTouchingEdges) {
  Runtime r;
  struct Case {
    double bx, by;
    bool overlap;
  } cases[] = {
      {10, 0, true}, {10.01, 0, false}, {10, 10, true}, {-10, -10, true}, {0, 10.5, false}};
  for (auto& c : cases) {
    auto a = Shape::rect(0, 0, 10, 10, 0);
    auto b = Shape::rect(0, 0, 10, 10, 0);
    b->setPosition(c.bx, c.by);
    r.stage().addChild(a);
    r.stage().addChild(b);
    EXPECT_EQ(a->hitTestObject(*b), c.overlap) << c.bx << "," << c.by;
    r.stage().removeChildren();
  }
}

// Joining a parent that is off the stage sends nothing. The events reach the child when its parent
// enters or leaves the stage, though the child's own parent has not changed.
TEST(DisplayTree, AddedAndRemovedFollowTheStage) {
  Runtime r;
  auto parent = box("p");
  auto child = box("c");
  parent->addChild(child);
  std::vector<std::string> seen;
  child->on(ev::added, [&](Event&) { seen.push_back("added"); });
  child->on(ev::removed, [&](Event&) { seen.push_back("removed"); });
  r.stage().addChild(parent);
  r.stage().removeChild(parent.get());
  parent->removeChild(child.get());  // off the stage already: nothing
  EXPECT_EQ(seen, (std::vector<std::string>{"added", "removed"}));
}

TEST(DisplayTree, DroppedSubtreeIsFreed) {
  int64_t before = DisplayObject::liveCount();
  {
    Runtime r;
    auto root = box("root");
    for (int i = 0; i < 10; ++i) root->addChild(box("k"));
    r.stage().addChild(root);
    r.stage().removeChild(root.get());
  }
  EXPECT_EQ(DisplayObject::liveCount(), before);
}

// The block holds the sole reference to the parent, so the parent dies at its end while the child
// lives on. The child must then act as a root, and can be attached again.
TEST(DisplayTree, ChildOutlivingItsParentHasNoParent) {
  Runtime r;
  auto kept = box("kept");
  {
    auto parent = box("parent");
    parent->addChild(kept);
  }
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_EQ(kept->stageMatrix().tx, kept->localMatrix().tx);  // walks no freed parent
  r.stage().addChild(kept);
  EXPECT_TRUE(kept->onStage());
}
