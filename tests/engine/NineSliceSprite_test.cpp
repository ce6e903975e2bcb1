/*
 * Checks a nine-slice sprite built from a named frame: the sizes and anchor it starts with, its
 * cap insets, the placeholder used when the frame is unknown, and what it adds to the draw list.
 * Every test works on a frame of 300 by 120 that the fixture puts in the shared cache, or on a
 * name that is absent from it, so the expected numbers derive from that size. Only the drawing
 * test runs a scene; the others read the sprite straight after creating or resizing it.
 */
#include "engine/NineSliceSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"

using namespace eng;

namespace {

class NineSlice : public ::testing::Test {
protected:
    // The stage and the frame cache are shared instances that outlive a test, so both are reset on
    // either side of it. The frame goes in after the cache reset so that each test starts with it
    // present.
    void SetUp() override {
        Stage::instance().reset();
        SpriteFrameCache::instance().reset();
        SpriteFrameCache::instance().addSpriteFrame("guide_box.png", Size(300, 120));
    }
    void TearDown() override {
        Stage::instance().reset();
        SpriteFrameCache::instance().reset();
    }
};

TEST_F(NineSlice, StartsAtTheFramesSizeCentredAnchor) {
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrameName("guide_box.png");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(Size(300, 120), box->getOriginalSize());
    EXPECT_EQ(Size(300, 120), box->getContentSize());
    EXPECT_EQ(Size(300, 120), box->getPreferredSize());
    EXPECT_EQ(Vec2(0.5f, 0.5f), box->getAnchorPoint());
    EXPECT_EQ("guide_box.png", box->getSpriteFrameName());
    EXPECT_FALSE(box->showsPlaceholder());
    EXPECT_STREQ("NineSliceSprite", box->kind());
}

TEST_F(NineSlice, PreferredSizeIsTheContentSizeAndKeepsTheOriginal) {
    struct Case {
        float fx, fy;
    } cases[] = {{1.f, 1.f}, {1.5f, 2.f}, {0.5f, 0.25f}, {2.f, 1.f}};
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrameName("guide_box.png");
    box->setPosition(320, 500);
    // One box goes through all the cases, so each factor must apply to the original size and not
    // to the last one: after 450 by 240, the factors 0.5 and 0.25 give 150 by 30, not 225 by 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << "," << c.fy);
        const Size natural = box->getOriginalSize();
        box->setPreferredSize(Size(natural.width * c.fx, natural.height * c.fy));
        const Size want(300 * c.fx, 120 * c.fy);
        EXPECT_EQ(want, box->getPreferredSize());
        EXPECT_EQ(want, box->getContentSize());
        EXPECT_EQ(Size(300, 120), box->getOriginalSize());
        // Centred on its position whatever the size.
        EXPECT_FLOAT_EQ(320.f, box->getBoundingBox().midX());
        EXPECT_FLOAT_EQ(500.f, box->getBoundingBox().midY());
    }
}

TEST_F(NineSlice, CapInsetsDefaultToTheCentreThird) {
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrameName("guide_box.png");
    // A third of 300 by 120 is 100 by 40, and the centre piece starts one third in on both axes.
    // The insets are measured on the frame, so stretching the box to 900 by 50 leaves them alone.
    EXPECT_EQ(Rect(100, 40, 100, 40), box->getCapInsets());
    box->setPreferredSize(Size(900, 50));
    EXPECT_EQ(Rect(100, 40, 100, 40), box->getCapInsets());
    NineSliceSprite* given = NineSliceSprite::createWithSpriteFrameName("guide_box.png", Rect(20, 10, 260, 100));
    EXPECT_EQ(Rect(20, 10, 260, 100), given->getCapInsets());
}

TEST_F(NineSlice, MissingFrameIsAPlaceholderAndRecorded) {
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrameName("no_box.png");
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->showsPlaceholder());
    EXPECT_EQ(SpriteFrameCache::kPlaceholderSize, box->getOriginalSize());
    EXPECT_EQ(SpriteFrameCache::kPlaceholderSize, box->getContentSize());
    // The whole list is compared, so the name must be recorded exactly once, with nothing carried
    // over from another test.
    EXPECT_EQ(std::vector<std::string>{"no_box.png"}, SpriteFrameCache::instance().missingNames());
    box->setPreferredSize(Size(64, 64));
    EXPECT_EQ(Size(64, 64), box->getContentSize());
}

TEST_F(NineSlice, DrawsOnePictureOverThePreferredSize) {
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrameName("guide_box.png");
    box->setPreferredSize(Size(450, 240));
    box->setColor(Color3B(200, 100, 50));
    box->setOpacity(77);
    Scene* scene = Scene::create();
    scene->addChild(box);
    Stage::instance().runWithScene(scene);
    Stage::instance().step(kTicksPerFrame60);
    std::vector<DrawCommand> mine;
    // The list covers the whole scene, so it is filtered by node: what counts is that this sprite
    // gives one command, not one for each slice.
    for (const DrawCommand& c : Stage::instance().drawList().commands())
        if (c.node == box) mine.push_back(c);
    ASSERT_EQ(1u, mine.size());
    EXPECT_EQ(DrawCommand::Kind::Picture, mine[0].kind);
    EXPECT_EQ(Size(450, 240), mine[0].size);
    EXPECT_EQ(Color3B(200, 100, 50), mine[0].color);
    EXPECT_EQ(77, mine[0].opacity);
}

}  // namespace
