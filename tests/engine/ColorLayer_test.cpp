/*
 * Checks the size a ColorLayer takes, the tie between its alpha and its opacity, and the rectangle
 * it adds to the draw list. Size and colour are read straight from the node, while the drawing
 * tests run a scene for one frame and look at the commands it produced. The stage is shared by all
 * tests, so the fixture resets it before and after each one.
 */
#include "engine/ColorLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "engine/View.h"
#include "DrawnFor.h"

using namespace eng;
using draw_tests::drawnFor;

namespace {

class ColorLayers : public ::testing::Test {
protected:
    void SetUp() override { Stage::instance().reset(); }
    // The view is removed as well, or its visible size would carry over into the next test.
    void TearDown() override {
        Stage::instance().reset();
        Stage::instance().setView(nullptr);
    }
};

TEST_F(ColorLayers, FillsTheVisibleSizeUnlessASizeIsGiven) {
    auto view = std::make_unique<View>("test", Size(720, 1136));
    // The design height equals the view's height, so the scale is 1 and the visible width follows
    // the view: 720, not the design's 640.
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
    Stage::instance().setView(std::move(view));
    ColorLayer* full = ColorLayer::create(Color4B(0, 0, 0, 127));
    EXPECT_EQ(Size(720, 1136), full->getContentSize());
    ColorLayer* sized = ColorLayer::create(Color4B(255, 0, 0, 255), 300, 200);
    EXPECT_EQ(Size(300, 200), sized->getContentSize());
    for (ColorLayer* l : {full, sized}) {
        // A layer: its lower-left corner sits at its position.
        EXPECT_TRUE(l->isIgnoreAnchorForPosition());
        EXPECT_STREQ("ColorLayer", l->kind());
    }
    sized->setPosition(10, 20);
    EXPECT_EQ(Rect(10, 20, 300, 200), sized->getBoundingBox());
}

TEST_F(ColorLayers, AlphaAndOpacityAreOneValue) {
    struct Case {
        Color4B color;
    } cases[] = {{Color4B(0, 0, 0, 127)}, {Color4B(10, 20, 30, 0)}, {Color4B(255, 255, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.color.a));
        ColorLayer* l = ColorLayer::create(c.color);
        EXPECT_EQ(c.color.a, l->getOpacity());
        EXPECT_EQ(Color3B(c.color.r, c.color.g, c.color.b), l->getColor());
        EXPECT_EQ(c.color, l->getColor4B());
        // Only the alpha part may change; red, green and blue must stay as created.
        l->setOpacity(200);
        EXPECT_EQ(Color4B(c.color.r, c.color.g, c.color.b, 200), l->getColor4B());
        l->setColor4B(Color4B(1, 2, 3, 4));
        EXPECT_EQ(4, l->getOpacity());
        EXPECT_EQ(Color3B(1, 2, 3), l->getColor());
        // Setting the plain colour must keep the alpha of 4 left by setColor4B.
        l->setColor(Color3B(9, 8, 7));
        EXPECT_EQ(Color4B(9, 8, 7, 4), l->getColor4B());
    }
    EXPECT_EQ(Color4B(0, 0, 0, 255), ColorLayer::create()->getColor4B());
}

// The displayed alpha is the layer's own, scaled by a parent only if that parent cascades. In the
// last row 127 * 128 / 255 is 63.7, cut to 63; in the second the parent's 0 has no effect.
TEST_F(ColorLayers, DrawAddsARectangleWithTheDisplayedAlpha) {
    struct Case {
        const char* label;
        bool cascade;
        std::uint8_t parentOpacity;
        std::uint8_t expected;
    } cases[] = {
        {"alone", false, 255, 127},
        {"parent without cascade", false, 0, 127},
        {"cascading parent at half", true, 128, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Stage::instance().reset();
        Node* parent = Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setOpacity(c.parentOpacity);
        ColorLayer* l = ColorLayer::create(Color4B(0, 0, 0, 127), 100, 50);
        parent->addChild(l);
        // The parent is passed as the holder so that it is in the scene above the layer; the
        // result still contains the layer's commands alone.
        auto cmds = drawnFor(l, parent);
        ASSERT_EQ(1u, cmds.size());
        EXPECT_EQ(DrawCommand::Kind::Rectangle, cmds[0].kind);
        EXPECT_EQ(Size(100, 50), cmds[0].size);
        EXPECT_EQ(Color3B(0, 0, 0), cmds[0].color);
        EXPECT_EQ(c.expected, cmds[0].opacity);
        EXPECT_FALSE(cmds[0].additive);
    }
}

TEST_F(ColorLayers, ChildrenAreDrawnOverTheFill) {
    ColorLayer* l = ColorLayer::create(Color4B(0, 0, 0, 127));
    ColorLayer* child = ColorLayer::create(Color4B(255, 255, 255, 255), 10, 10);
    l->addChild(child);
    Scene* scene = Scene::create();
    scene->addChild(l);
    Stage::instance().runWithScene(scene);
    Stage::instance().step(kTicksPerFrame60);
    std::vector<const Node*> order;
    for (const DrawCommand& c : Stage::instance().drawList().commands()) order.push_back(c.node);
    // The fill has to come first: drawn later, it would cover the child.
    EXPECT_EQ((std::vector<const Node*>{l, child}), order);
}

}  // namespace
