/*
 * Checks the rate popup from creation to removal: its atlas, its layout by language and screen
 * width, its pop-in, its hold on touches and its two buttons. The fixture hangs the popup under
 * one opener layer, so it counts as shown for as long as it is the opener's child. Taps go in
 * through the harness, and their results are read back as page numbers sent to the recording host
 * and as names of played effects. openRate leaves the pop-in at its start, while openRateSettled
 * runs past it, and the tests that tap use the settled form.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ColorLayer.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "OutwardPopupFixture.h"

using outward_popup_test::OutwardPopupTest;
using outward_popup_test::WideOutwardPopupTest;
using testing_support::childWithFrame;
using testing_support::expectAt;

namespace {

constexpr const char* kClick = "sound/buttondown.mp3";

// Finds the panel by its exact kind, which passes over the dim ColorLayer beside it. Returns null
// when the popup has no plain layer.
eng::Node* contentOf(const EstimateLayer* popup) {
    for (eng::Node* child : popup->getChildren())
        if (std::string(child->kind()) == "Layer") return child;
    return nullptr;
}

// Reads in binary so that two results can be compared byte for byte. A file that can't be opened
// gives an empty string, so callers must rule that out first.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

// ---------------------------------------------------------------- set-up

TEST_F(OutwardPopupTest, TheRatePopupLoadsItsAtlasAndLiesOnTheDimBackdrop) {
    // Has to be read before the popup opens; otherwise the true flag below would not show that the
    // popup did the loading.
    EXPECT_FALSE(ImageControl::bImageLoadFlag[EstimateLayer::kAtlas]);
    EstimateLayer* popup = openRate();
    ASSERT_NE(popup, nullptr);
    // The literal 58 pins the atlas number itself, which a check through kAtlas would not.
    EXPECT_TRUE(ImageControl::bImageLoadFlag[58]) << "atlas 58, estimate";

    ASSERT_EQ(popup->getChildrenCount(), 2u) << h.dumpTree(popup);
    auto* dim = dynamic_cast<eng::ColorLayer*>(popup->getChildren()[0]);
    ASSERT_NE(dim, nullptr) << h.dumpTree(popup);
    EXPECT_EQ(dim->getLocalZOrder(), 0);
    EXPECT_EQ(dim->getColor4B(), dimColor);
    EXPECT_EQ(dim->getContentSize(), h.scene()->getContentSize());

    eng::Node* content = contentOf(popup);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getLocalZOrder(), 1);
    EXPECT_EQ(content->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // No frame has been stepped since the popup opened, so this is the scale from which the pop-in
    // starts.
    EXPECT_FLOAT_EQ(content->getScale(), 0.5f);
}

// One digit is padded and two are kept: language 1 asks for evaluation_01.png, language 22 for
// evaluation_22.png. The fixture registers only the codes 00, 01 and 22, so a name built in
// another way ends up among the missing frames.
TEST_F(OutwardPopupTest, TheRatePopupShowsItsPicturesInTheLanguageAsTwoDigits) {
    const struct {
        int language;
        const char* code;
    } cases[] = {{0, "00"}, {1, "01"}, {22, "22"}};
    for (const auto& c : cases) {
        data()->language = c.language;
        EstimateLayer* popup = openRate();
        ASSERT_NE(popup, nullptr);
        eng::Node* content = contentOf(popup);
        const std::string code = c.code;
        // Sideways offsets are fractions of the height, not the width: 0.096 * 1136 is about 109,
        // which puts the captions at x 211 and 429 on a 640 wide screen.
        const struct {
            std::string frame;
            float x, y;
            int z;
        } pictures[] = {
            {"estimateBox.png", cx(), 0.5519f * top(), 0},
            {"evaluation_" + code + ".png", cx(), 0.6083f * top(), 1},
            {"estimate_no_thanks_" + code + ".png", cx() - 0.096f * top(), 0.5141f * top(), 2},
            {"estimate_to_evaluate_" + code + ".png", cx() + 0.096f * top(), 0.5141f * top(), 3},
        };
        for (const auto& p : pictures) {
            eng::Sprite* sprite = childWithFrame(content, p.frame);
            expectAt(sprite, p.x, p.y, p.frame);
            // A picture that isn't found must not be dereferenced, so that the loop can go on to
            // the others.
            if (sprite) {
                EXPECT_EQ(sprite->getLocalZOrder(), p.z) << p.frame;
            }
        }
        popup->removeFromParent();
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(h.missingFrames().empty()) << h.missingFrames().front();
}

// On a 720 wide screen the centre moves from 320 to 360, but the captions stay about 109 points
// from it, at 251 and 469, because that offset depends on the height.
TEST_F(WideOutwardPopupTest, TheRatePopupPlacesItsPicturesByTheVisibleRectangle) {
    EstimateLayer* popup = openRate();
    eng::Node* content = contentOf(popup);
    EXPECT_FLOAT_EQ(cx(), 360.f);
    expectAt(childWithFrame(content, "estimateBox.png"), 360.f, 0.5519f * top(), "box");
    expectAt(childWithFrame(content, "estimate_no_thanks_00.png"), 360.f - 0.096f * top(), 0.5141f * top(),
             "no thanks");
    expectAt(childWithFrame(content, "estimate_to_evaluate_00.png"), 360.f + 0.096f * top(), 0.5141f * top(),
             "evaluate");
}

TEST_F(OutwardPopupTest, EachRateButtonLiesUnderItsCaptionWithTheGreyPressedLook) {
    EstimateLayer* popup = openRate();
    eng::Node* content = contentOf(popup);
    const struct {
        int tag;
        const char* frame;
        float x;
        const char* caption;
    } cases[] = {
        {EstimateLayer::TAG_NO_THANKS, "estimateNoBtn.png", cx() - 0.096f * top(), "estimate_no_thanks_00.png"},
        {EstimateLayer::TAG_EVALUATE, "estimateOkBtn.png", cx() + 0.096f * top(), "estimate_to_evaluate_00.png"},
    };
    // Pins the tag numbers, since the lookups below go through the constants and would follow any
    // change to them.
    EXPECT_EQ(EstimateLayer::TAG_NO_THANKS, 2);
    EXPECT_EQ(EstimateLayer::TAG_EVALUATE, 3);
    for (const auto& c : cases) {
        eng::MenuItemSprite* item = button(popup, c.tag);
        ASSERT_NE(item, nullptr) << c.frame;
        // The position is checked on the menu, because each button has a menu of its own and that
        // menu carries the placement.
        auto* menu = item->getParent();
        ASSERT_EQ(menu->getParent(), content) << c.frame;
        EXPECT_EQ(menu->getChildrenCount(), 1u) << "alone in its menu";
        EXPECT_EQ(menu->getLocalZOrder(), 1) << c.frame;
        expectAt(menu, c.x, 0.5141f * top(), c.frame);
        EXPECT_LT(menu->getLocalZOrder(), childWithFrame(content, c.caption)->getLocalZOrder()) << "caption on top";

        // Both looks use the same frame, so only the tint tells pressed from normal.
        auto* normal = dynamic_cast<eng::Sprite*>(item->getNormalImage());
        auto* pressed = dynamic_cast<eng::Sprite*>(item->getSelectedImage());
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(normal->getSpriteFrameName(), c.frame);
        EXPECT_EQ(pressed->getSpriteFrameName(), c.frame);
        EXPECT_EQ(normal->getColor(), eng::Color3B::white());
        EXPECT_EQ(pressed->getColor(), pressedTint);
    }
}

// The times are increments, so the samples fall at 0.1, 0.2, 0.27 and 0.77 seconds. The scale
// climbs from 0.5 to 1.1 in 0.2 seconds, passing 0.8 halfway, then settles at 1.0 by 0.27; the
// last sample shows that it stays there.
TEST_F(OutwardPopupTest, TheRatePanelPopsInFromHalfSize) {
    EstimateLayer* popup = openRate();
    eng::Node* content = contentOf(popup);
    const struct {
        double after;
        float scale;
    } steps[] = {{0.1, 0.8f}, {0.1, 1.1f}, {0.07, 1.0f}, {0.5, 1.0f}};
    for (const auto& s : steps) {
        h.stepSeconds(s.after);
        EXPECT_NEAR(content->getScale(), s.scale, 0.02f) << "at " << h.virtualSeconds();
    }
    EXPECT_FLOAT_EQ(popup->getScale(), 1.f) << "only the panel scales";
    EXPECT_EQ(content->getNumberOfRunningActions(), 0u);
}

// The layer starts at 0.3 instead of the panel's 0.5 and still reaches 1.1 and then 1.0, so the
// targets don't depend on the starting scale.
TEST_F(OutwardPopupTest, LayerActionPopsAnyLayerIn) {
    EstimateLayer* popup = openRateSettled();
    eng::Layer* other = eng::Layer::create();
    popup->addChild(other, 5);
    other->setScale(0.3f);
    popup->layerAction(other);
    h.stepSeconds(0.2);
    EXPECT_NEAR(other->getScale(), 1.1f, 0.01f);
    h.stepSeconds(0.07);
    EXPECT_NEAR(other->getScale(), 1.0f, 0.01f);
    popup->layerAction(nullptr);  // nothing to pop
}

// ---------------------------------------------------------------- touches and buttons

TEST_F(OutwardPopupTest, TheRatePopupTakesEveryTouch) {
    // Counts presses of a button placed in the scene at z 0, below the opener at z 1. The tap
    // before the popup opens proves that the button reacts, so a count that stays at 1 afterwards
    // means the popup held the touch back.
    int pressedBelow = 0;
    auto* menu = eng::Menu::createWithItem(
        eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("estimateBox.png"), nullptr, nullptr,
                                    [&pressedBelow](eng::Ref*) { ++pressedBelow; }));
    menu->setPosition(eng::Vec2(320, 150));
    h.scene()->addChild(menu, 0);
    h.step(1);
    h.tapAt(eng::Vec2(320, 150));
    ASSERT_EQ(pressedBelow, 1) << "the control button works without the popup";

    EstimateLayer* popup = openRateSettled();
    // The points are the control button, a screen corner off the panel, and the box centre at y
    // 627. That centre falls between the popup's buttons, which span about x 136 to 286 and 354 to
    // 504.
    for (eng::Vec2 at : {eng::Vec2(320, 150), eng::Vec2(5, 1130), eng::Vec2(cx(), 0.5519f * top())}) {
        const auto report = h.tapAt(at);
        EXPECT_TRUE(report.accepted);
        EXPECT_EQ(report.node, popup) << report.describe();
    }
    EXPECT_EQ(pressedBelow, 1);
    EXPECT_TRUE(shown(popup)) << "a tap beside the buttons does not close it";
    EXPECT_TRUE(pagesOpened().empty());
    EXPECT_TRUE(h.effectsPlayed().empty());
}

// Comparing whole lists checks the count as well as the number: Evaluate sends page 0 exactly
// once, and No thanks sends nothing. Events and sounds are cleared per case so that the second
// doesn't inherit the first one's.
TEST_F(OutwardPopupTest, EvaluateAsksForTheRatingPageAndNoThanksOnlyCloses) {
    const struct {
        int tag;
        std::vector<int> pages;
    } cases[] = {{EstimateLayer::TAG_EVALUATE, {0}}, {EstimateLayer::TAG_NO_THANKS, {}}};
    for (const auto& c : cases) {
        h.host().clearEvents();
        h.clearSounds();
        EstimateLayer* popup = openRateSettled();
        h.tap(button(popup, c.tag));
        EXPECT_EQ(pagesOpened(), c.pages) << c.tag;
        EXPECT_FALSE(shown(popup)) << c.tag << ": closes at once";
        EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick}) << c.tag;
        h.step(2);
    }
}

// The click and the closing must not hinge on the page call: with the host method missing, no page
// is recorded, yet both still happen.
TEST_F(OutwardPopupTest, EvaluateClosesEvenWhenTheHostHasNoPageOpener) {
    h.host().setMissing(AdHelper::kHostClass, AdHelper::kPageMethod);
    EstimateLayer* popup = openRateSettled();
    h.tap(button(popup, EstimateLayer::TAG_EVALUATE));
    EXPECT_TRUE(pagesOpened().empty());
    EXPECT_FALSE(shown(popup));
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    h.host().clearMissing();
}

// Only the sound depends on the setting; the page is still requested. SetUp turns effects on again
// for the next test.
TEST_F(OutwardPopupTest, TheButtonsClickOnlyWithEffectsOn) {
    SoundData::getInstance()->effectOn = false;
    EstimateLayer* popup = openRateSettled();
    h.tap(button(popup, EstimateLayer::TAG_EVALUATE));
    EXPECT_EQ(pagesOpened(), std::vector<int>{0});
    EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST_F(OutwardPopupTest, TheRatePopupRemembersNothingAndCanComeAgain) {
    data()->dataLoaded = true;
    data()->savePowerData();
    const std::string before = fileText(h.savePath());
    // An empty text would let the comparison at the end pass without a save file to compare.
    ASSERT_FALSE(before.empty());
    for (int tag : {EstimateLayer::TAG_EVALUATE, EstimateLayer::TAG_NO_THANKS, EstimateLayer::TAG_EVALUATE}) {
        EstimateLayer* popup = openRateSettled();
        ASSERT_TRUE(shown(popup)) << tag;
        h.tap(button(popup, tag));
        h.step(1);
    }
    // Three openings give two requests, one for each Evaluate; the No thanks between them adds
    // none and doesn't stop the popup from opening again.
    EXPECT_EQ(pagesOpened(), (std::vector<int>{0, 0}));
    EXPECT_EQ(fileText(h.savePath()), before);
}

TEST_F(OutwardPopupTest, RemovingTheOpenerTakesTheRatePopupWithIt) {
    EstimateLayer* popup = openRateSettled();
    // Keeps the popup alive after its opener is gone, so that isRunning can still be read; the
    // release below pairs with it.
    popup->retain();
    opener->removeFromParent();
    EXPECT_FALSE(popup->isRunning());
    h.step(1);
    popup->release();
    EXPECT_TRUE(pagesOpened().empty());
}
