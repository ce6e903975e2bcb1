// The harness itself: boot, taps through the real dispatcher, finding and bounded waits.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "support/Harness.h"

using testing_support::Harness;

namespace {

class HarnessUse : public ::testing::Test {
protected:
    Harness h;
    int presses = 0;
    // Returns the item, not the menu around it; the menu is what carries the position, and a test
    // reaches it through the item's parent.
    eng::MenuItemSprite* button(eng::Node* parent, eng::Vec2 at, int tag) {
        // Registered first, because both sprites look the frame up by name when they are created.
        h.registerFrame("btn.png", eng::Size(100, 50));
        auto* normal = eng::Sprite::createWithSpriteFrameName("btn.png");
        auto* pressed = eng::Sprite::createWithSpriteFrameName("btn.png");
        auto* item = eng::MenuItemSprite::create(normal, pressed, [this](eng::Ref*) { ++presses; });
        item->setTag(tag);
        auto* menu = eng::Menu::createWithItem(item);
        menu->setPosition(at);
        parent->addChild(menu);
        return item;
    }
};

TEST_F(HarnessUse, BootRunsTheFirstSceneAtTheScreenWidth) {
    Harness wide(Harness::Options(eng::Size(720, 1136)));
    wide.boot();
    ASSERT_NE(wide.scene(), nullptr);
    EXPECT_EQ(eng::Stage::instance().getVisibleSize(), eng::Size(720, 1136));
    // boot() itself runs one frame, so the count is already 1.
    EXPECT_EQ(wide.frameCount(), 1u);
}

TEST_F(HarnessUse, TapOnANodeGoesThroughTheMenuAndReportsWhoTookIt) {
    h.boot();
    eng::MenuItemSprite* item = button(h.scene(), eng::Vec2(300, 400), 7);
    // The tap goes through touch dispatch rather than calling the item, so the report, the item
    // named in it and the callback's counter must all agree.
    Harness::TouchReport r = h.tap(item);
    EXPECT_TRUE(r.accepted) << r.describe();
    EXPECT_EQ(r.menuItem, item);
    EXPECT_EQ(presses, 1);
    // A tap beside it falls through to nobody.
    EXPECT_FALSE(h.tapAt(eng::Vec2(10, 10)).accepted);
    EXPECT_EQ(presses, 1);
}

TEST_F(HarnessUse, TapOnAHiddenNodeFailsLoudly) {
    h.boot();
    eng::MenuItemSprite* item = button(h.scene(), eng::Vec2(300, 400), 7);
    // Hides the menu and not the item, whose own flag stays visible, so the tap has to take
    // ancestors into account.
    item->getParent()->setVisible(false);
    // Passes only if the tap reports exactly one non-fatal failure whose text contains "hidden".
    EXPECT_NONFATAL_FAILURE(h.tap(item), "hidden");
    EXPECT_EQ(presses, 0);
}

TEST_F(HarnessUse, FindsNodesByTagFrameTextAndKindWithTheirPaths) {
    h.boot();
    eng::Layer* layer = eng::Layer::create();
    h.scene()->addChild(layer, 0, 2000);
    button(layer, eng::Vec2(100, 100), 5);
    layer->addChild(eng::Label::createWithTTF("Hello", "fonts/BRLNSDB.TTF", 20));
    EXPECT_EQ(h.findByTag(5).size(), 1u);
    // A path joins the kinds from the scene down, with # and the tag where one was set; the menu
    // has none.
    EXPECT_EQ(h.findByTag(5).front().path, "Scene/Layer#2000/Menu/MenuItemSprite#5");
    EXPECT_EQ(h.findByFrame("btn.png").size(), 2u);  // the normal and the pressed picture
    EXPECT_NE(h.only(h.findByText("Hello"), "greeting"), nullptr);
    EXPECT_EQ(h.findByKind("Menu", layer).size(), 1u);  // the title has menus of its own
    // only() insists on a match, so an empty result is reported as a failure with the number
    // found.
    EXPECT_NONFATAL_FAILURE(h.only(h.findByText("nope"), "missing text"), "found 0");
}

TEST_F(HarnessUse, RunUntilIsBoundedAndFailsAtTheBound) {
    h.boot();
    int n = 0;
    // The condition first holds on the fourth look, when n is 4, well inside the limit of 10.
    EXPECT_TRUE(h.runUntil([&] { return ++n > 3; }, 10, "three looks"));
    EXPECT_NONFATAL_FAILURE(h.runUntil([] { return false; }, 5, "never"), "gave up after 5 frames");
}

// Queued values are handed out in the order they were queued, and the generator takes over once
// they are used up.
TEST_F(HarnessUse, QueuedRandomValuesComeFirstAndEveryDrawIsRecorded) {
    h.queueUniform(0.25);
    h.queueUniform(1.5);  // kept below 1
    h.queueIndexDraw(7);
    eng::Random& random = eng::Random::instance();
    EXPECT_EQ(random.uniform(), 0.25);
    EXPECT_LT(random.uniform(), 1.0);
    EXPECT_EQ(random.nextIndexDraw(), 7);
    // Both queued uniforms are spent, so this value comes from the generator and only its range
    // can be checked.
    const double generated = random.uniform();
    EXPECT_GE(generated, 0.0);
    EXPECT_LT(generated, 1.0);
    ASSERT_EQ(h.randomDraws().size(), 4u);
    // Index 2 is the third draw, the index draw made after two uniforms; the generated value is
    // the fourth record.
    EXPECT_FALSE(h.randomDraws()[2].uniform);
    // A seeded generator repeats itself.
    h.seedRandom(42);
    const std::int32_t a = random.nextIndexDraw();
    h.seedRandom(42);
    EXPECT_EQ(random.nextIndexDraw(), a);
}

TEST_F(HarnessUse, EachHarnessStartsFromAFreshState) {
    {
        // The inner block ends this harness before the next one is built, so anything still left
        // of it would show there.
        Harness first;
        first.boot();
        first.registerFrame("only-here.png", eng::Size(1, 1));
    }
    Harness second;
    // The second harness has not been booted, so a scene or a frame count here could only come
    // from the first.
    EXPECT_EQ(second.scene(), nullptr);
    EXPECT_EQ(second.frameCount(), 0u);
}

}  // namespace
