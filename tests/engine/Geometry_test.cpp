/*
 * Checks the arithmetic behind a node's place on screen: stored position, bounding box, rotation,
 * conversion between spaces, and the opacity and visibility taken from ancestors. The tests work
 * on nodes that are never put in a scene, so each result follows from the setters and the parent
 * links alone. Most expectations allow a small tolerance; the stored position must match to the
 * last bit.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "support/EngineReset.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

class Geometry : public EngineTest {};

TEST_F(Geometry, PositionIsStoredExactly) {
    Node* n = Node::create();
    const float x = 0.1f + 0.2f;
    n->setPosition(x, 3.3f);
    // Changing y alone must not recompute or round x.
    n->setPositionY(n->getPositionY() + 0.7f);
    EXPECT_EQ(n->getPositionX(), x);  // bit-exact
}

struct BoxCase {
    // Becomes part of the generated test's name, so it may hold only letters and digits and must
    // differ between cases.
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBoxes : public Geometry, public ::testing::WithParamInterface<BoxCase> {};

// The anchor is the point that lands on (100, 200) and stays put under scale and rotation. The
// quarter turn makes the 40 by 20 box 20 by 40 around that point, so its corner is (90, 180).
// Mirroring about the left edge makes it run from 100 - 40 = 60 to 100.
TEST_P(BoundingBoxes, FollowAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(c.anchor);
    n->setPosition(100, 200);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    const Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3);
    EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundingBoxes,
                         ::testing::Values(BoxCase{"corner", {0, 0}, 1, 1, 0, Rect(100, 200, 40, 20)},
                                           BoxCase{"centre", {0.5f, 0.5f}, 1, 1, 0, Rect(80, 190, 40, 20)},
                                           BoxCase{
                                               "scaledAboutCentre", {0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 195, 80, 10)},
                                           BoxCase{"quarterTurn", {0.5f, 0.5f}, 1, 1, 90, Rect(90, 180, 20, 40)},
                                           BoxCase{"mirrored", {0, 0}, -1, 1, 0, Rect(60, 200, 40, 20)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Geometry, ClockwiseRotation) {
    Node* n = Node::create();
    n->setRotation(90);
    // With y pointing up, a positive angle turns clockwise, so the x axis ends up pointing down.
    const Vec2 p = n->nodeToParentTransform().apply(Vec2(10, 0));
    EXPECT_NEAR(p.x, 0.f, 1e-4);
    EXPECT_NEAR(p.y, -10.f, 1e-4);
}

TEST_F(Geometry, PointConversionRoundTripsThroughScaledAncestors) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setPosition(50, 60);
    mid->setContentSize(Size(100, 100));
    mid->setAnchorPoint(Vec2(0.5f, 0.5f));
    mid->setPosition(10, 10);
    mid->setScale(2.f);
    mid->setRotation(30);
    leaf->setPosition(5, 7);
    const Vec2 world = leaf->convertToWorldSpace(Vec2(1, 2));
    // Undoes the scale, rotation and pivot of mid as well as both offsets; an inverse that missed
    // one of them would not return to (1, 2).
    const Vec2 back = leaf->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1.f, 1e-3);
    EXPECT_NEAR(back.y, 2.f, 1e-3);
    // Without rotation the pivot arithmetic is easy to check by hand.
    mid->setRotation(0);
    // In numbers, x is 60 + 2 * -45 = -30 and y is 70 + 2 * -43 = -16.
    const Vec2 w = leaf->convertToWorldSpace(Vec2(0, 0));
    // mid maps local (x, y) to (10 + 2 (x - 50), 10 + 2 (y - 50)) in root; root adds (50, 60).
    EXPECT_FLOAT_EQ(w.x, 50.f + 10.f + 2.f * (5.f - 50.f));
    EXPECT_FLOAT_EQ(w.y, 60.f + 10.f + 2.f * (7.f - 50.f));
}

// The switch sits on the parent and decides whether its opacity reaches its children.
TEST_F(Geometry, DisplayedOpacityCascadesOnlyWhereSwitchedOn) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    c->setOpacity(200);
    EXPECT_EQ(c->getDisplayedOpacity(), 200);
    b->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 200 * 128 / 255);
    a->setCascadeOpacityEnabled(true);
    // Each step is cut to a whole number: 200 * 128 / 255 gives 100, then 100 * 128 / 255 gives
    // 50.
    EXPECT_EQ(c->getDisplayedOpacity(), (200 * 128 / 255) * 128 / 255);
    EXPECT_EQ(c->getOpacity(), 200);
}

TEST_F(Geometry, VisibilityInTree) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    EXPECT_FALSE(b->isVisibleInTree());
    // Hiding a parent does not touch the child's own flag, so the child shows again when the
    // parent does.
    EXPECT_TRUE(b->isVisible());
}

}  // namespace
