/*
 * Builds labels and sprites through LabelTool and Utils, then reads their properties back from the
 * engine objects. The tests share a fixture that brings up the game environment and holds one bare
 * node, to which the created objects are attached. Calls that are given a parent must add their
 * result to it at the requested z, while a null parent must still yield finished objects that
 * belong to no node. Children stay on the shared node within a test, so checks on its child count
 * depend on what was added or removed before.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "foundation/LabelTool.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "support/GameFixture.h"

using FontKind = eng::Label::FontKind;

namespace {

// The node is made after the base SetUp and released before the base TearDown, so it lives
// entirely inside the game environment. The retain holds a reference for the whole test and the
// release balances it; an override that skips either one upsets the count.
class TextLabels : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        parent = eng::Node::create();
        parent->retain();
    }
    void TearDown() override {
        parent->release();
        GameTest::TearDown();
    }
    eng::Node* parent = nullptr;
};

struct FontCase {
    const char* font;
    FontKind kind;
};
// The system font name must select the system kind, and the two other names must select TrueType.
const FontCase kFonts[] = {
    {fontSystem, FontKind::System}, {fontMain, FontKind::TrueType}, {fontSecond, FontKind::TrueType}};

TEST_F(TextLabels, ALabelPicksTrueTypeOrTheSystemFontByTheFontName) {
    for (const FontCase& f : kFonts) {
        eng::Label* label = LabelTool::mLabel("Level 12", f.font, 28, eng::Vec2(50, 60), sharedPalette[4]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontKind(), f.kind) << '"' << f.font << '"';
        // The font name must read back unchanged for the system font too, not just for the two
        // font files.
        EXPECT_EQ(label->getFontFile(), f.font);
        EXPECT_FLOAT_EQ(label->getFontSize(), 28.f);
        EXPECT_EQ(label->getString(), "Level 12");
        EXPECT_EQ(label->getPosition(), eng::Vec2(50, 60));
        EXPECT_EQ(label->getColor(), eng::Color3B(217, 50, 31));
        // mLabel takes no parent, so placing the label in the scene is left to its caller.
        EXPECT_EQ(label->getParent(), nullptr) << "the caller adds it";
    }
}

TEST_F(TextLabels, AddLabelPlacesAndAddsAtItsZ) {
    for (const FontCase& f : kFonts) {
        eng::Label* label =
            Utils::getInstance()->addLabel("x 3", f.font, 24, parent, eng::Vec2(10, 20), 6, sharedPalette[6]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), parent);
        EXPECT_EQ(label->getLocalZOrder(), 6);
        EXPECT_EQ(label->getFontKind(), f.kind);
        EXPECT_EQ(label->getFontFile(), f.font);
        EXPECT_FLOAT_EQ(label->getFontSize(), 24.f);
        EXPECT_EQ(label->getPosition(), eng::Vec2(10, 20));
        EXPECT_EQ(label->getColor(), eng::Color3B(254, 248, 194));
    }
    // The parent is not cleared between passes, so one label for each of the three fonts remains.
    EXPECT_EQ(parent->getChildrenCount(), 3u);
}

// The cases vary font, anchor and z, including a negative z and the origin, to show that the
// offset is a fixed two points. From (200, 300) at z 4 the top label goes to (198, 302) at z 5;
// from (0, 0) at z -1 it goes to (-2, 2) at z 0.
TEST_F(TextLabels, AnEmbossedTextLaysItsSecondLabelTwoPointsLeftAndUpOneZHigher) {
    struct Case {
        const char* font;
        eng::Vec2 pos;
        int z;
        eng::Vec2 anchor;
    };
    const Case cases[] = {{fontMain, {200, 300}, 4, {0.5f, 0.5f}},
                          {fontSystem, {0, 0}, -1, {0, 1}},
                          {fontSecond, {640, 1136}, 10, {1, 0}}};
    const eng::Color3B under = sharedPalette[7];
    const eng::Color3B over = sharedPalette[6];
    for (const Case& c : cases) {
        // Clears the pair of the previous case, since the checks below expect exactly two children
        // at indexes 0 and 1.
        parent->removeAllChildren();
        const LabelTool::Label3DPair pair =
            LabelTool::Label3D("Goal", c.font, 30, c.pos, parent, c.z, c.anchor, under, over);
        ASSERT_NE(pair.base, nullptr);
        ASSERT_NE(pair.top, nullptr);
        // Text, font, size and anchor must match on both labels; otherwise the two copies would
        // not line up with their fixed offset.
        for (eng::Label* label : {pair.base, pair.top}) {
            EXPECT_EQ(label->getParent(), parent);
            EXPECT_EQ(label->getString(), "Goal");
            EXPECT_EQ(label->getFontFile(), c.font);
            EXPECT_FLOAT_EQ(label->getFontSize(), 30.f);
            EXPECT_EQ(label->getAnchorPoint(), c.anchor);
        }
        EXPECT_EQ(pair.base->getPosition(), c.pos);
        EXPECT_EQ(pair.top->getPosition(), eng::Vec2(c.pos.x - 2, c.pos.y + 2));
        EXPECT_EQ(pair.base->getLocalZOrder(), c.z);
        EXPECT_EQ(pair.top->getLocalZOrder(), c.z + 1);
        EXPECT_EQ(pair.base->getColor(), under);
        EXPECT_EQ(pair.top->getColor(), over);
        // Drawn later, so it lies on top.
        ASSERT_EQ(parent->getChildrenCount(), 2u);
        // Reached only when the count above is 2, so both indexes exist. The base comes first in
        // the child list.
        EXPECT_EQ(parent->getChildren()[0], pair.base);
        EXPECT_EQ(parent->getChildren()[1], pair.top);
    }
}

// A null parent skips only the attaching: both labels are still created, and the top one still
// gets its offset, from (5, 5) to (3, 7).
TEST_F(TextLabels, AnEmbossedTextWithoutParentLeavesBothLabelsUnattached) {
    const LabelTool::Label3DPair pair = LabelTool::Label3D("Goal", fontMain, 30, eng::Vec2(5, 5), nullptr, 0,
                                                           eng::Vec2(0.5f, 0.5f), sharedPalette[0], sharedPalette[1]);
    ASSERT_NE(pair.base, nullptr);
    ASSERT_NE(pair.top, nullptr);
    EXPECT_EQ(pair.base->getParent(), nullptr);
    EXPECT_EQ(pair.top->getParent(), nullptr);
    EXPECT_EQ(pair.top->getPosition(), eng::Vec2(3, 7));
}

TEST_F(TextLabels, ABitmapFontLabelIsAnchoredAtItsMiddleWithTheGivenAlignment) {
    const eng::TextAlignment alignments[] = {eng::TextAlignment::Left, eng::TextAlignment::Center,
                                             eng::TextAlignment::Right};
    int z = 0;
    for (eng::TextAlignment a : alignments) {
        // z is incremented before the call, so the three labels get 1, 2 and 3, and the check
        // below compares with the value just passed.
        eng::Label* label =
            Utils::getInstance()->addBMFont("bmFont/num.fnt", "1234", eng::Vec2(90, 45), parent, ++z, a);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontKind(), FontKind::Bitmap);
        EXPECT_EQ(label->getFontFile(), "bmFont/num.fnt");
        EXPECT_EQ(label->getString(), "1234");
        EXPECT_EQ(label->getAlignment(), a);
        // The anchor stays in the middle for every alignment, so changing the alignment doesn't
        // shift the label's reference point.
        EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        EXPECT_EQ(label->getPosition(), eng::Vec2(90, 45));
        EXPECT_EQ(label->getParent(), parent);
        EXPECT_EQ(label->getLocalZOrder(), z);
    }
}

TEST_F(TextLabels, ASpriteFromAFrameIsScaledPlacedAndAdded) {
    // The frame must be registered before a sprite asks for it by name; the check below that no
    // placeholder is shown relies on this.
    eng::SpriteFrameCache::instance().addSpriteFrame("coin.png", eng::Size(40, 40));
    struct Case {
        float scale;
        eng::Vec2 pos;
        int z;
    };
    // Covers enlarging and shrinking, a position left of the origin and a negative z. One scale
    // value must reach both axes.
    const Case cases[] = {{1.f, {0, 0}, 0}, {0.5f, {320, 568}, 3}, {2.f, {-10, 1200}, -2}};
    for (const Case& c : cases) {
        eng::Sprite* s = Utils::getInstance()->addSpriteFrame("coin.png", c.pos, parent, c.z, c.scale);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getSpriteFrameName(), "coin.png");
        EXPECT_FALSE(s->showsPlaceholder());
        EXPECT_FLOAT_EQ(s->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(s->getScaleY(), c.scale);
        EXPECT_EQ(s->getPosition(), c.pos);
        EXPECT_EQ(s->getParent(), parent);
        EXPECT_EQ(s->getLocalZOrder(), c.z);
    }
    // No parent: made and placed, not added.
    eng::Sprite* loose = Utils::getInstance()->addSpriteFrame("coin.png", eng::Vec2(1, 2), nullptr, 0, 1.f);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
}

}  // namespace
