/*
 * Checks how a sprite takes its size, name and look from the frame cache, and what it then adds to
 * the draw list. The fixture resets the stage and the cache, both singletons shared by the whole
 * process, and registers three frames of different sizes, so a size alone tells which frame a
 * sprite holds. The tests build a sprite by frame name, by image file or empty, change it, and
 * read the result back through its getters or through the draw commands that drawnFor returns. A
 * name that the cache doesn't know gives the sprite a placeholder.
 */
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "DrawnFor.h"

using namespace eng;
using draw_tests::drawnFor;

namespace {

class Sprites : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so that nothing left in the singletons by tests
    // outside this fixture can change a result.
    void SetUp() override {
        Stage::instance().reset();
        SpriteFrameCache::instance().reset();
        cache().addSpriteFrame("bowl.png", Size(120, 80));
        cache().addSpriteFrame("bowl_full.png", Size(130, 90));
        cache().addSpriteFrame("cat_1.png", Size(40, 50));
    }
    void TearDown() override {
        Stage::instance().reset();
        SpriteFrameCache::instance().reset();
    }
    static SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
};

TEST_F(Sprites, FromFrameNameTakesTheFramesOriginalSizeAndCentredAnchor) {
    struct Case {
        const char* frame;
        Size size;
    } cases[] = {{"bowl.png", Size(120, 80)}, {"bowl_full.png", Size(130, 90)}, {"cat_1.png", Size(40, 50)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.size, s->getContentSize());
        EXPECT_EQ(Vec2(0.5f, 0.5f), s->getAnchorPoint());
        EXPECT_FALSE(s->isIgnoreAnchorForPosition());
        EXPECT_EQ(c.frame, s->getSpriteFrameName());
        ASSERT_NE(nullptr, s->getSpriteFrame());
        EXPECT_EQ(c.frame, s->getSpriteFrame()->name);
        EXPECT_FALSE(s->showsPlaceholder());
        EXPECT_STREQ("Sprite", s->kind());
    }
    EXPECT_TRUE(cache().missingNames().empty());
}

TEST_F(Sprites, BoundingBoxIsCentredOnThePosition) {
    Sprite* s = Sprite::createWithSpriteFrameName("bowl.png");
    s->setPosition(320, 568);
    // The corner is the position less half the size: 320 - 60 = 260 and 568 - 40 = 528.
    EXPECT_EQ(Rect(260, 528, 120, 80), s->getBoundingBox());
}

TEST_F(Sprites, MissingFrameShowsPlaceholderButKeepsTheAskedName) {
    // The name holds a printf-style pattern on purpose: it has to come back character for
    // character, not formatted.
    Sprite* s = Sprite::createWithSpriteFrameName("no_such_%02d.png");
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(SpriteFrameCache::kPlaceholderSize, s->getContentSize());
    EXPECT_EQ("no_such_%02d.png", s->getSpriteFrameName());
    EXPECT_TRUE(s->showsPlaceholder());
    // Compares the whole list, so creating the sprite must record the missing name exactly once.
    EXPECT_EQ(std::vector<std::string>{"no_such_%02d.png"}, cache().missingNames());
    // A placeholder still draws, so the tree looks the same as with art.
    EXPECT_EQ(1u, drawnFor(s).size());
}

TEST_F(Sprites, SetSpriteFrameReportsWhetherTheFrameExists) {
    Sprite* s = Sprite::createWithSpriteFrameName("bowl.png");
    EXPECT_TRUE(s->setSpriteFrame("cat_1.png"));
    EXPECT_EQ(Size(40, 50), s->getContentSize());
    // A failed change still takes effect: the sprite gives up cat_1.png for the placeholder's size
    // and the asked name. The next known name then clears the placeholder again.
    EXPECT_FALSE(s->setSpriteFrame("cat_9.png"));
    EXPECT_EQ(SpriteFrameCache::kPlaceholderSize, s->getContentSize());
    EXPECT_EQ("cat_9.png", s->getSpriteFrameName());
    EXPECT_TRUE(s->setSpriteFrame("bowl.png"));
    EXPECT_FALSE(s->showsPlaceholder());
    EXPECT_EQ(Size(120, 80), s->getContentSize());
}

TEST_F(Sprites, ChangingTheFrameKeepsTintFlipBlendingOpacityAndPlacement) {
    Sprite* s = Sprite::createWithSpriteFrameName("bowl.png");
    s->setColor(Color3B(125, 125, 125));
    s->setFlippedX(true);
    s->setAdditiveBlending(true);
    s->setOpacity(90);
    s->setPosition(10, 20);
    s->setScale(0.7f);
    // Differs from the default (0.5, 0.5), so a frame change that put the anchor back to the
    // centre would show up below.
    s->setAnchorPoint(Vec2(0, 1));
    // The middle name is unknown, so the look has to survive both the change to the placeholder
    // and the change from it back to a real frame.
    for (const char* frame : {"bowl_full.png", "missing.png", "cat_1.png"}) {
        SCOPED_TRACE(frame);
        s->setSpriteFrame(frame);
        EXPECT_EQ(Color3B(125, 125, 125), s->getColor());
        EXPECT_TRUE(s->isFlippedX());
        EXPECT_TRUE(s->isAdditiveBlending());
        EXPECT_EQ(90, s->getOpacity());
        EXPECT_EQ(Vec2(10, 20), s->getPosition());
        EXPECT_FLOAT_EQ(0.7f, s->getScale());
        EXPECT_EQ(Vec2(0, 1), s->getAnchorPoint());
    }
}

TEST_F(Sprites, SetSpriteFrameWithItsOwnNameIsSafe) {
    Sprite* s = Sprite::createWithSpriteFrameName("cat_1.png");
    // The argument comes from the sprite itself. If the getter hands out a reference, the setter
    // reads a string that it is also about to overwrite.
    EXPECT_TRUE(s->setSpriteFrame(s->getSpriteFrameName()));
    EXPECT_EQ("cat_1.png", s->getSpriteFrameName());
}

TEST_F(Sprites, FrameReplacedInTheCacheLeavesAShownSpriteAsItWas) {
    Sprite* s = Sprite::createWithSpriteFrameName("bowl.png");
    // Replaces the cache's entry under the same name. The sprite keeps the 120 x 80 frame it took
    // earlier until it is set again, and that call must look the name up afresh, even though the
    // sprite already has this name.
    cache().addSpriteFrame("bowl.png", Size(1, 2));
    EXPECT_EQ(Size(120, 80), s->getSpriteFrame()->originalSize);
    EXPECT_EQ(Size(120, 80), s->getContentSize());
    s->setSpriteFrame("bowl.png");
    EXPECT_EQ(Size(1, 2), s->getContentSize());
}

TEST_F(Sprites, SpriteOutlivesACacheReset) {
    Sprite* s = Sprite::createWithSpriteFrameName("bowl.png");
    // Holds the sprite for the length of the test, paired with the release at the end. Its frame
    // must stay readable after the cache has dropped its own entry.
    s->retain();
    cache().reset();
    EXPECT_EQ("bowl.png", s->getSpriteFrame()->name);
    EXPECT_EQ(Size(120, 80), s->getSpriteFrame()->originalSize);
    s->release();
}

TEST_F(Sprites, EmptySpriteHasNoFrameNoSizeAndDrawsNothing) {
    Sprite* s = Sprite::create();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(nullptr, s->getSpriteFrame());
    EXPECT_EQ(Size(0, 0), s->getContentSize());
    EXPECT_TRUE(s->getSpriteFrameName().empty());
    // Having no frame is a different state from having a missing one: nothing was asked for, so
    // there is no placeholder.
    EXPECT_FALSE(s->showsPlaceholder());
    EXPECT_EQ(Vec2(0.5f, 0.5f), s->getAnchorPoint());
    EXPECT_TRUE(drawnFor(s).empty());
}

TEST_F(Sprites, EmptySpriteGivenAFrameLaterTakesItsSize) {
    Sprite* s = Sprite::create();
    EXPECT_TRUE(s->setSpriteFrame("bowl_full.png"));
    EXPECT_EQ(Size(130, 90), s->getContentSize());
    EXPECT_EQ(1u, drawnFor(s).size());
}

TEST_F(Sprites, FromImageFileUsesTheKnownImageSize) {
    cache().registerImageSize("LoadingLogo.png", Size(400, 200));
    Sprite* known = Sprite::create("LoadingLogo.png");
    EXPECT_EQ(Size(400, 200), known->getContentSize());
    EXPECT_EQ("LoadingLogo.png", known->getSpriteFrameName());
    EXPECT_EQ("LoadingLogo.png", known->getSpriteFrame()->textureFile);
    EXPECT_FALSE(known->showsPlaceholder());
    EXPECT_EQ(Vec2(0.5f, 0.5f), known->getAnchorPoint());

    Sprite* unknown = Sprite::create("Unknown.png");
    EXPECT_EQ(SpriteFrameCache::kPlaceholderSize, unknown->getContentSize());
    EXPECT_TRUE(unknown->showsPlaceholder());
    // Checked before the last lookup below, which asks for another unknown frame name and could
    // add to this list.
    EXPECT_EQ(std::vector<std::string>{"Unknown.png"}, cache().missingNames());
    // A plain image is not a frame name.
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("LoadingLogo.png")->showsPlaceholder());
}

TEST_F(Sprites, DrawAddsOnePictureCommandWithTheSpritesLook) {
    struct Case {
        const char* label;
        Color3B color;
        std::uint8_t opacity;
        bool additive;
        bool flip;
    } cases[] = {
        {"plain", Color3B::white(), 255, false, false},
        {"pressed tint", Color3B(125, 125, 125), 255, false, false},
        {"halo", Color3B::white(), 200, true, false},
        {"flipped and faded", Color3B(10, 20, 30), 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from a reset stage, so that the previous case's sprite is out of the
        // picture.
        Stage::instance().reset();
        Sprite* s = Sprite::createWithSpriteFrameName("bowl.png");
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        s->setAdditiveBlending(c.additive);
        s->setFlippedX(c.flip);
        // With the centred anchor and a 120 x 80 frame, the lower-left corner falls at (100 - 60,
        // 200 - 40), which is the (40, 160) expected below.
        s->setPosition(100, 200);
        auto cmds = drawnFor(s);
        // Holds for the last case too, whose opacity is 0: a fully transparent sprite still adds
        // its command, unlike a hidden one.
        ASSERT_EQ(1u, cmds.size());
        const DrawCommand& d = cmds[0];
        EXPECT_EQ(DrawCommand::Kind::Picture, d.kind);
        EXPECT_EQ(Size(120, 80), d.size);
        EXPECT_EQ(c.color, d.color);
        EXPECT_EQ(c.opacity, d.opacity);
        EXPECT_EQ(c.additive, d.additive);
        EXPECT_EQ(c.flip, d.flipX);
        // The quad's lower-left corner lands half the size below and left of the position.
        EXPECT_EQ(Vec2(40, 160), d.world.apply(Vec2(0, 0)));
    }
}

TEST_F(Sprites, DrawUsesTheDisplayedOpacityUnderACascadingParent) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* s = Sprite::createWithSpriteFrameName("cat_1.png");
    // The sprite's own opacity is full, so the 128 in the command can only come from the parent.
    s->setOpacity(255);
    parent->addChild(s);
    auto cmds = drawnFor(s, parent);
    ASSERT_EQ(1u, cmds.size());
    EXPECT_EQ(128, cmds[0].opacity);
}

TEST_F(Sprites, HiddenSpriteDrawsNothing) {
    Sprite* s = Sprite::createWithSpriteFrameName("cat_1.png");
    s->setVisible(false);
    EXPECT_TRUE(drawnFor(s).empty());
}

TEST_F(Sprites, DrawFollowsAFrameChangeBetweenFrames) {
    Sprite* s = Sprite::createWithSpriteFrameName("bowl.png");
    auto first = drawnFor(s);
    ASSERT_EQ(1u, first.size());
    EXPECT_EQ(Size(120, 80), first[0].size);
    s->setSpriteFrame("cat_1.png");
    // The sprite is still in the stage's tree after drawnFor, so one more step draws it again with
    // the new frame.
    Stage::instance().step(kTicksPerFrame60);
    std::vector<Size> sizes;
    // Collects every command of this node. The single expected size shows that the old 120 x 80
    // picture doesn't stay in the list beside the new one.
    for (const DrawCommand& c : Stage::instance().drawList().commands())
        if (c.node == s) sizes.push_back(c.size);
    EXPECT_EQ(std::vector<Size>{Size(40, 50)}, sizes);
}

}  // namespace
