// The pre-level panel: what it shows, Play with and without energy, the Play window
// in which nothing may cut the start short, the step-3 overlay and the rate popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Label.h"
#include "support/CaseNames.h"
#include "support/MapFixture.h"
#include "ui/GuideLayer.h"

using map_test::kTop;
using map_test::MapTest;

namespace {

// Opens the pre-level panel through the map and checks what it shows and what its buttons do.
// openPanel enters the map and presses the level's button, and settle then runs enough frames for
// the content to be built and popped in. The lookups search contentLayer, so tests call them once
// the panel has settled. From there a test taps Play or Close and compares energy, sounds, panel
// state and scene, frame by frame where timing matters.
class PanelTest : public MapTest {
protected:
    // Raises the reached level to the one asked for, because the map ignores a press above it. The
    // max keeps a higher level that a test has already set.
    void openPanel(int level) {
        data()->reachedLevel = std::max(data()->reachedLevel, level);
        enterMap();
        pressLevel(level);
        ASSERT_NE(panel(), nullptr);
    }
    // Built 0.1 s after it was made, popped in 0.27 s later.
    void settle() { h.stepSeconds(0.4); }
    eng::Node* content() const { return panel() ? panel()->contentLayer : nullptr; }
    // The tag is compared with the menu's, not the item's. The result is the item inside that
    // menu, or null when no menu directly under the content has the tag.
    eng::MenuItemSprite* contentItem(int tag) const {
        for (eng::Node* child : content()->getChildren())
            if (auto* menu = dynamic_cast<eng::Menu*>(child); menu && menu->getTag() == tag) return itemOf(menu);
        return nullptr;
    }
    // Goes from the item back up to its menu, because the enabled state the tests check belongs to
    // the menu.
    eng::Menu* contentMenu(int tag) const {
        eng::MenuItemSprite* item = contentItem(tag);
        return item ? dynamic_cast<eng::Menu*>(item->getParent()) : nullptr;
    }
    // Recognises the number by its bitmap font and returns the first label that uses it, so
    // another label in that font placed earlier would be taken instead.
    eng::Label* goalNumber() const {
        for (eng::Node* child : content()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child);
                label && label->getFontFile() == "bmFont/closing_reward_num_00.fnt")
                return label;
        return nullptr;
    }
};

TEST_F(PanelTest, TheGoalIsTheFirstStarsShareOfTheTarget) {
    struct Goal {
        int level;
        const char* shown;
    };
    for (const Goal& g : {Goal{1, "27"}, Goal{2, "98"}}) {
        openPanel(g.level);
        settle();
        ASSERT_NE(goalNumber(), nullptr) << g.level;
        EXPECT_EQ(goalNumber()->getString(), g.shown) << g.level;
    }
}

TEST_F(PanelTest, TheBestStarsShowLeftToRight) {
    // The vector counts from 0, so index 3 is level 4. All three star pictures exist whatever the
    // score; with a best of 2 the third is there at opacity 0.
    data()->allStarVec[3] = 2;
    openPanel(4);
    settle();
    const auto stars = h.findByFrame("closing_star.png", content());
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[0].node->getOpacity(), 255);
    EXPECT_EQ(stars[1].node->getOpacity(), 255);
    EXPECT_EQ(stars[2].node->getOpacity(), 0);
    EXPECT_FALSE(h.findByText("4", content()).empty());
    EXPECT_FALSE(h.findByText("Goal:", content()).empty());
    EXPECT_NE(content()->getChildByTag(CheckedLayer::TAG_NOODLES), nullptr);
    EXPECT_FLOAT_EQ(content()->getScale(), 1.0f);
}

TEST_F(PanelTest, PlayWithThreeEnergySpendsItAndStartsTheLevelHalfASecondLater) {
    // Exactly the price of a start, so the boundary case must be accepted and leave 0.
    data()->energy = 3;
    openPanel(2);
    settle();
    h.clearSounds();
    h.tap(contentItem(CheckedLayer::TAG_PLAY));
    EXPECT_EQ(data()->energy, 0);
    ASSERT_NE(TopInformation::power, nullptr);
    EXPECT_EQ(TopInformation::power->getString(), "0/24");
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(h.findByFrame("closing_sd.png", panel()).empty());
    // Half a second is 30 frames at 60 a second: after 29 the level must not have begun, and the
    // wait that follows allows only 2 more.
    h.step(29);
    EXPECT_FALSE(onLevel());
    h.runUntil([this] { return onLevel(); }, 2, "the level");
    EXPECT_EQ(data()->energy, 0);
}

TEST_F(PanelTest, WithTwoEnergyPlayOnlyClicks) {
    data()->energy = 2;
    openPanel(2);
    settle();
    h.clearSounds();
    h.tap(contentItem(CheckedLayer::TAG_PLAY));
    // Twice the start delay, so a level started by mistake would show by now.
    h.stepSeconds(1.0);
    EXPECT_EQ(data()->energy, 2);
    EXPECT_FALSE(onLevel());
    EXPECT_EQ(clicks(), 1);
    // A refused press must leave this flag unset, as no start is under way.
    EXPECT_FALSE(panel()->playPressed);
}

TEST_F(PanelTest, ASecondPlayIsIgnoredAndNothingCutsTheStartShort) {
    data()->energy = 10;
    openPanel(2);
    settle();
    h.tap(contentItem(CheckedLayer::TAG_PLAY));
    // Five frames lie well inside the half second before the level starts, so the second tap meets
    // a start already under way.
    h.step(5);
    h.tap(contentItem(CheckedLayer::TAG_PLAY));
    // Close, the bar's boxes and the Back key are all refused while the level is due.
    panel()->uiCallback(contentItem(CheckedLayer::TAG_CLOSE));
    EXPECT_NE(panel(), nullptr);
    ASSERT_NE(panel()->topBar, nullptr);
    EXPECT_TRUE(panel()->topBar->boxesLocked);
    h.pressBack();
    h.step(1);
    EXPECT_FALSE(onTitle());
    // One payment leaves 10 - 3 = 7; a second would have left 4.
    EXPECT_EQ(data()->energy, 7);
    h.runUntil([this] { return onLevel(); }, 30, "the level");
    EXPECT_EQ(data()->energy, 7);
    EXPECT_EQ(saved("Game4", "game4"), 10);  // as saved on entry: Back saved nothing
}

TEST_F(PanelTest, CloseSlidesTheBoxesBackAndRemovesThePanel) {
    openPanel(2);
    settle();
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.0704f * kTop);
    h.tap(contentItem(CheckedLayer::TAG_CLOSE));
    h.step(1);
    EXPECT_EQ(panel(), nullptr);
    // The panel is gone after one frame, but the map's layer still needs time to slide back to 0.
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.f);
}

TEST_F(PanelTest, AtStepThreeCloseIsOffAndTheOverlayComesAtPointFourAndGoesWithPlay) {
    // At step 2, pressing level 1 moves the tutorial to step 3, the state in which this panel
    // shows its overlay.
    data()->guideStep = 2;
    enterMap();
    pressLevel(1);
    ASSERT_EQ(data()->guideStep, 3);
    // The overlay is due at 0.4 s, which is 24 frames: absent after 23, present after one more.
    h.step(23);
    EXPECT_EQ(panel()->guide, nullptr);
    h.step(1);
    ASSERT_NE(panel()->guide, nullptr);
    EXPECT_EQ(panel()->guide->getLocalZOrder(), 50);
    EXPECT_FALSE(contentMenu(CheckedLayer::TAG_CLOSE)->isEnabled());
    h.tap(contentItem(CheckedLayer::TAG_PLAY));
    // The pointer is cleared during the tap itself; the node is looked for in the tree one frame
    // later.
    EXPECT_EQ(panel()->guide, nullptr);
    h.step(1);
    EXPECT_TRUE(h.findByKind("GuideLayer", panel()).empty());
}

struct RateCase {
    int level;
    double r;
    bool shown;
};

class PanelRate : public PanelTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PanelRate, TheRatePopupComesOneTimeInThirtyFromLevelSix) {
    openPanel(GetParam().level);
    // Queued after the map is entered, because the clouds take draws of their own while it is
    // built. The panel's draw comes during settle.
    h.queueUniform(GetParam().r);
    settle();
    EXPECT_EQ(h.findByKind("EstimateLayer", panel()).size(), GetParam().shown ? 1u : 0u);
}

// Level 5 never shows the popup, even on the lowest draw. At level 6 the limit of 1/30 is itself
// excluded: 0.033 is just below and shows it, 1/30 does not.
INSTANTIATE_TEST_SUITE_P(Draws, PanelRate,
                         ::testing::Values(RateCase{5, 0.0, false}, RateCase{6, 0.0, true},
                                           RateCase{6, 1.0 / 30.0, false}, RateCase{6, 0.033, true},
                                           RateCase{40, 0.5, false}),
                         [](const auto& info) {
                             // Millionths keep the test names unique: in whole thousandths, 0.033
                             // and 1/30 would both come out near 33 for the same level.
                             return testing_support::caseName("Level", info.param.level) +
                                    testing_support::caseName("DrawMillionths",
                                                              static_cast<long long>(info.param.r * 1000000));
                         });

}  // namespace
