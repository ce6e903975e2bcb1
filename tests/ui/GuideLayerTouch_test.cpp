// Touches and the tutorial overlay: every step lets presses through to the screen
// beneath, except step 1, whose full-screen item takes any tap and moves on to step 2.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ColorLayer.h"
#include "GuideOverlayFixture.h"

namespace guide_test {
namespace {

class PassThrough : public GuideOverlay, public ::testing::WithParamInterface<std::tuple<int, float>> {
protected:
    PassThrough() : GuideOverlay(std::get<1>(GetParam())) {}
};

TEST_P(PassThrough, TapsOnEveryPartReachTheScreenBeneath) {
    const int step = std::get<0>(GetParam());
    GuideLayer* g = show(step);
    ASSERT_NE(g, nullptr);
    h->stepSeconds(0.5);  // arrows and cut-outs shown
    // The character, the box, the middle of the screen and a spot near the lower left corner, so
    // bare areas are tried as well as the overlay's own parts.
    std::vector<eng::Vec2> points = {character(g)->getPosition(), box(g)->getPosition(),
                                     eng::Vec2(width / 2.f, kTop / 2.f), eng::Vec2(2.f, 2.f)};
    // The lookup gives null for a step without an arrow, so this point is added only when there is
    // one.
    if (arrow(g)) points.push_back(arrow(g)->getPosition());
    int presses = 0;
    for (const eng::Vec2& p : points) {
        const auto report = h->tapAt(p);
        EXPECT_EQ(report.menuItem, beneathItem) << "at " << p.x << "," << p.y << ": " << report.describe();
        // The expected count grows with each tap, so a tap that is lost or counted twice fails at
        // its own point.
        EXPECT_EQ(beneathPresses, ++presses);
    }
    // Taps that pass through must leave no trace in the tutorial: the step stays and no click is
    // played.
    EXPECT_EQ(GameData::getInstance()->guideStep, step);
    EXPECT_TRUE(h->effectsPlayed().empty());
}

// Range leaves out its end, so this runs steps 2 to 20 at both widths, 38 cases.
INSTANTIATE_TEST_SUITE_P(StepsTwoToTwenty, PassThrough,
                         ::testing::Combine(::testing::Range(2, 21), ::testing::Values(640.f, 720.f)),
                         [](const auto& info) {
                             return "Step" + std::to_string(std::get<0>(info.param)) + "Width" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

// --- step 1's tap ---

struct TapCase {
    const char* name;
    float x, y;  // parts of the visible width and height
};

// The corner points lie just inside the edges. LowerLeft is about (1.3, 2.3) on a 640 wide screen,
// which shows that the item covers the screen to its borders.
const TapCase kTaps[] = {
    {"Centre", 0.5f, 0.5f},        {"LowerLeft", 0.002f, 0.002f},  {"UpperRight", 0.998f, 0.998f},
    {"UpperLeft", 0.002f, 0.998f}, {"LowerRight", 0.998f, 0.002f}, {"OnTheBox", 0.5f, 0.6276f},
};

class FirstTap : public GuideOverlay, public ::testing::WithParamInterface<std::tuple<TapCase, float>> {
protected:
    FirstTap() : GuideOverlay(std::get<1>(GetParam())) {}
};

TEST_P(FirstTap, AnywhereMovesOnToStepTwo) {
    const TapCase& t = std::get<0>(GetParam());
    GuideLayer* g = show(1);
    ASSERT_NE(g, nullptr);
    // Lets step 1's entrance of 0.3 s finish before the tap.
    h->stepSeconds(0.5);
    const auto report = h->tapAt(eng::Vec2(t.x * width, t.y * kTop));
    EXPECT_TRUE(report.accepted);
    // Being accepted is not enough, since the button beneath would accept the tap as well; it has
    // to be another item that took it.
    EXPECT_NE(report.menuItem, beneathItem) << report.describe();
    EXPECT_EQ(beneathPresses, 0);
    EXPECT_EQ(GameData::getInstance()->guideStep, 2);
    // The whole list is compared, so the click must be played exactly once and nothing else with
    // it.
    EXPECT_EQ(h->effectsPlayed(), std::vector<std::string>{kClick});

    // The same overlay now shows step 2, without the tap item.
    EXPECT_EQ(g->getChildByTag(101), nullptr);
    EXPECT_EQ(h->findByKind("Menu", g).size(), 0u);
    ASSERT_NE(character(g), nullptr);
    // The starting place of step 2's entrance, as no time is stepped after the tap: about (170,
    // 767) on a 640 wide screen.
    EXPECT_TRUE(near(character(g)->getPosition(), at({'R', 0.2656f, 0.6752f})));
    EXPECT_EQ(text(g)->getString(), ResourceLoader::getInstance()->getStringByKey("yindao_02"));
    ASSERT_NE(arrow(g), nullptr);
    EXPECT_EQ(arrow(g)->getSpriteFrameName(), "arrows_down.png");
    // One of each, so step 1's parts were replaced and do not linger under the new ones.
    EXPECT_EQ(withTag(g, GuideLayer::TAG_CHARACTER), 1);
    EXPECT_EQ(withTag(g, GuideLayer::TAG_TEXT), 1);
}

INSTANTIATE_TEST_SUITE_P(Points, FirstTap,
                         ::testing::Combine(::testing::ValuesIn(kTaps), ::testing::Values(640.f, 720.f)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "Width" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

using StepOneTap = GuideOverlay;

TEST_F(StepOneTap, StepTwoBuiltByTheTapStartsItsOwnEntranceAndCutOut) {
    GuideLayer* g = show(1);
    ASSERT_NE(g, nullptr);
    h->stepSeconds(0.5);
    h->tapAt(eng::Vec2(320, 100));
    // Step 2 built from within the tap must begin like one built by a screen: raised, faint, its
    // arrow hidden and no cut-out yet.
    EXPECT_TRUE(near(character(g)->getPosition(), at({'R', 0.2656f, 0.6752f})));
    EXPECT_EQ(character(g)->getOpacity(), 50);
    EXPECT_EQ(arrow(g)->getOpacity(), 0);
    EXPECT_EQ(mask(g), nullptr);
    // Long enough for both the 0.3 s entrance and the arrow's delay, which run side by side.
    h->stepSeconds(0.3);
    EXPECT_EQ(arrow(g)->getOpacity(), 255);
    auto* clip = mask(g);
    ASSERT_NE(clip, nullptr);
    // The end of the drop: 0.5828 * 1136, about 662.
    EXPECT_TRUE(near(character(g)->getPosition(), at({'R', 0.2656f, 0.6752f - 0.0924f})));
}

TEST_F(StepOneTap, ASecondTapReachesTheScreenBeneath) {
    GuideLayer* g = show(1);
    ASSERT_NE(g, nullptr);
    h->stepSeconds(0.5);
    h->tapAt(eng::Vec2(320, 568));
    h->stepSeconds(0.5);
    // Drops the first tap's click, so the check below hears only the second tap.
    h->clearSounds();
    const auto report = h->tapAt(eng::Vec2(320, 568));
    EXPECT_EQ(report.menuItem, beneathItem) << report.describe();
    EXPECT_EQ(beneathPresses, 1);
    EXPECT_EQ(GameData::getInstance()->guideStep, 2);
    EXPECT_TRUE(h->effectsPlayed().empty());
}

TEST_F(StepOneTap, IsSilentAndIdleWhenTheStepHasMovedOn) {
    for (int step : {0, 2, 5}) {
        GuideLayer* g = show(1);
        ASSERT_NE(g, nullptr);
        // Moved on behind the overlay's back: the tap item of step 1 is still there but no longer
        // matches the stored step.
        GameData::getInstance()->guideStep = step;
        h->clearSounds();
        const auto report = h->tapAt(eng::Vec2(320, 568));
        EXPECT_NE(report.menuItem, beneathItem) << "step " << step;  // the item still covers the screen
        EXPECT_EQ(GameData::getInstance()->guideStep, step);
        EXPECT_TRUE(h->effectsPlayed().empty());
        EXPECT_NE(g->getChildByTag(101), nullptr);
        EXPECT_NE(character(g), nullptr);
        // Still step 1's layout at its starting height, so the tap did not rebuild anything.
        EXPECT_TRUE(near(character(g)->getPosition(), at({'c', -0.0871f, 0.7623f})));
        EXPECT_EQ(text(g)->getString(), ResourceLoader::getInstance()->getStringByKey("yindao_01"));
        // Takes the covering item away too, so the next round's tap can only meet its own overlay.
        g->removeFromParent();
    }
    // Checked once for all rounds, as the counter is never reset between them.
    EXPECT_EQ(beneathPresses, 0);
}

TEST_F(StepOneTap, IgnoresSendersOtherThanTheStepOneItem) {
    GuideLayer* g = show(1);
    ASSERT_NE(g, nullptr);
    eng::Sprite* stranger = eng::Sprite::create();
    // The step-one item carries tag 1. 101 belongs to the menu around it, so it must be refused
    // like the others.
    for (int tag : {0, 2, 101, eng::Node::kNoTag}) {
        stranger->setTag(tag);
        // The stored step is 1 here, so only the sender can be the reason that nothing happens.
        g->emptyCallback(stranger);
        EXPECT_EQ(GameData::getInstance()->guideStep, 1) << "tag " << tag;
        EXPECT_NE(g->getChildByTag(101), nullptr);
    }
    // A call without a sender must be survived as well, with the step unchanged and no sound.
    g->emptyCallback(nullptr);
    EXPECT_EQ(GameData::getInstance()->guideStep, 1);
    EXPECT_TRUE(h->effectsPlayed().empty());
}

TEST_F(StepOneTap, TheTapItemIsTheWholeDimmedScreen) {
    GuideLayer* g = show(1);
    ASSERT_NE(g, nullptr);
    eng::Node* menu = g->getChildByTag(101);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 0);
    auto* item = dynamic_cast<eng::MenuItemSprite*>(h->only(h->findByKind("MenuItemSprite", menu), "tap item"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), 1);
    EXPECT_EQ(item->getContentSize(), eng::Size(640, kTop));
    auto* cover = dynamic_cast<eng::ColorLayer*>(item->getNormalImage());
    ASSERT_NE(cover, nullptr);
    // One picture serves both states, so the dimming does not change while the screen is pressed.
    EXPECT_EQ(item->getSelectedImage(), item->getNormalImage());
    EXPECT_EQ(cover->getColor4B(), kDim);
    // Under every element of the step.
    for (int tag : {1, 2, 4}) EXPECT_GT(g->getChildByTag(tag)->getLocalZOrder(), menu->getLocalZOrder());
}

TEST_F(StepOneTap, ClearingKeepsTheTapItem) {
    GuideLayer* g = show(1);
    ASSERT_NE(g, nullptr);
    g->removeAdd();
    // The character, the box and the text are gone; the one child left is the menu with the tap
    // item.
    ASSERT_EQ(g->getChildrenCount(), 1u);
    EXPECT_NE(g->getChildByTag(101), nullptr);
    GameData::getInstance()->guideStep = 5;
    g->createGuideWithType(5);
    EXPECT_NE(g->getChildByTag(101), nullptr);  // only the step-1 tap removes it
    const auto report = h->tapAt(eng::Vec2(320, 568));
    // Step 5 normally lets taps through, but here the leftover item still covers the screen and
    // takes them.
    EXPECT_NE(report.menuItem, beneathItem);
}

}  // namespace
}  // namespace guide_test
