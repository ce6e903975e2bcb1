// Level buttons and the lock on the map: what a save shows, the press rules, the lock
// popup and the opening of a lock, the clouds' drift.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Label.h"
#include "engine/Random.h"
#include "menus/LockPopupLayer.h"
#include "support/CaseNames.h"
#include "support/MapFixture.h"
#include "ui/GuideLayer.h"

using map_test::kTop;
using map_test::MapTest;

namespace {

// Builds the map from prepared game data and checks its buttons, lock, scroll range and clouds.
// Tests set the reached level, lock level and stars before enterMap, because the map takes its
// look from them as it is built. A lock is opened by tapping it, which puts a popup on the scene;
// OK then compares the stars and, if they suffice, moves the lock on and frees the button. Some
// tests call a handler directly where a tap could not reach it or the wait is not the point.
eng::Label* rangeLabel(const LevelScene* map) {
    return map->lock ? dynamic_cast<eng::Label*>(map->lock->getChildByTag(LockLayer::TAG_RANGE_LABEL)) : nullptr;
}

TEST_F(MapTest, AFirstRunShowsLevelOneReachedAndTheLockAtThirtyOne) {
    enterMap();
    ASSERT_EQ(map()->levelButtons.size(), 511u);
    ASSERT_NE(button(1)->halo, nullptr);
    EXPECT_EQ(button(1)->halo->getOpacity(), 255);
    EXPECT_TRUE(button(1)->halo->isAdditiveBlending());
    ASSERT_NE(buttonNumber(1), nullptr);
    EXPECT_EQ(buttonNumber(1)->getString(), "1");
    // Level 1 stands at y 335, and its number hangs a hundredth of the screen height below that.
    EXPECT_FLOAT_EQ(buttonNumber(1)->getPositionY(), 335.f - 0.01f * kTop);
    EXPECT_TRUE(buttonMenu(1)->isEnabled());
    // Beyond the reached level a button has no number or halo node at all, rather than hidden
    // ones.
    for (int level = 2; level <= 511; ++level) {
        EXPECT_FALSE(buttonMenu(level)->isEnabled()) << level;
        EXPECT_EQ(buttonNumber(level), nullptr) << level;
        EXPECT_EQ(button(level)->halo, nullptr) << level;
    }
    ASSERT_NE(map()->lock, nullptr);
    EXPECT_EQ(map()->lock->firstLockedLevel, 31);
    // The lock hangs 5% of the screen height below the button it guards; 3399 is level 31's y.
    EXPECT_FLOAT_EQ(map()->lock->getPositionY(), 3399.f - 0.05f * kTop);
    ASSERT_NE(rangeLabel(map()), nullptr);
    // A lock covers 15 levels, so the one at 31 ends at 45.
    EXPECT_EQ(rangeLabel(map())->getString(), "31-45");
    // The map scrolls only up to 1.7 screens above the lock.
    EXPECT_FLOAT_EQ(map()->scrollLimit, 3399.f - 0.05f * kTop + 1.7f * kTop);
    // The scroll view's content ends at the limit, which is what stops the player from scrolling
    // further.
    EXPECT_FLOAT_EQ(map()->scrollView->getContentSize().height, map()->scrollLimit);
    // The first position is the bottom of the map.
    EXPECT_EQ(map()->scrollView->getContentOffset(), eng::Vec2(0.f, 0.f));
}

struct PictureCase {
    int level, stars;
    const char* frame;
};

// The first number in the frame name changes from 0 to 1 between levels 190 and 191, and the
// second is the best star count.
TEST_F(MapTest, ButtonPicturesFollowTheChapterAndTheBestStars) {
    data()->reachedLevel = 300;
    data()->lockLevel = 301;
    // One entry for each of levels 1 to 510, so level 190 is index 189. Level 511 has no entry and
    // must still show a picture, the one with 0 stars.
    data()->allStarVec.assign(510, 0);
    data()->allStarVec[189] = 0;
    data()->allStarVec[190] = 1;
    data()->allStarVec[199] = 3;
    data()->allStarVec[9] = 2;
    enterMap();
    for (const PictureCase& c : {PictureCase{190, 0, "levelBtn_0_0.png"}, PictureCase{191, 1, "levelBtn_1_1.png"},
                                 PictureCase{200, 3, "levelBtn_1_3.png"}, PictureCase{10, 2, "levelBtn_0_2.png"},
                                 PictureCase{511, 0, "levelBtn_1_0.png"}}) {
        eng::MenuItemSprite* item = itemOf(buttonMenu(c.level));
        ASSERT_NE(item, nullptr) << c.level;
        EXPECT_EQ(map_test::frameOf(item->getNormalImage()), c.frame) << c.level;
        // Both states use the same picture; the pressed one is only tinted darker.
        EXPECT_EQ(map_test::frameOf(item->getSelectedImage()), c.frame) << c.level;
        EXPECT_EQ(item->getSelectedImage()->getColor(), eng::Color3B(125, 125, 125)) << c.level;
        // The item's tag carries the level number.
        EXPECT_EQ(item->getTag(), c.level);
    }
}

TEST_F(MapTest, ASaveAtFiveHundredElevenIsCutToFiveHundredTenAndCentresIt) {
    data()->reachedLevel = 511;
    data()->lockLevel = 511;
    enterMap();
    // Level 511 exists only as a button under the end lock, so a save that claims it is brought
    // back to 510.
    EXPECT_EQ(data()->reachedLevel, 510);
    ASSERT_NE(button(510)->halo, nullptr);
    EXPECT_EQ(button(511)->halo, nullptr);
    EXPECT_FALSE(buttonMenu(511)->isEnabled());
    // The offset is negative because the content moves down as the player climbs: level 510's y of
    // 44085, less half a screen, puts that button in the middle.
    EXPECT_FLOAT_EQ(map()->scrollView->getContentOffset().y, -(44085.f - kTop / 2.f));
    EXPECT_EQ(rangeLabel(map())->getString(), "511-525");  // kept: the end lock's banner
}

TEST_F(MapTest, TheReachedLevelUnderTheLockShowsItsNumberButNoHaloAndCannotBePressed) {
    data()->reachedLevel = 31;
    enterMap();
    EXPECT_EQ(buttonNumber(31)->getString(), "31");
    // Unlike the buttons further up, this one has a halo node, kept at opacity 0. Opening the lock
    // brings it to 255.
    EXPECT_EQ(button(31)->halo->getOpacity(), 0);
    EXPECT_FALSE(buttonMenu(31)->isEnabled());
    // The tag marks a menu held shut by the lock, not by the player's progress.
    EXPECT_EQ(buttonMenu(31)->getTag(), LevelButton::TAG_BLOCKED_MENU);
    EXPECT_TRUE(buttonMenu(30)->isEnabled());
}

class LockOpening : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        data()->reachedLevel = 31;
        data()->lockLevel = 31;
        // The saved lock is written too, so that a test can tell an untouched save from one
        // rewritten with 46.
        ConfigXml::setProp("Game9", "game9", "31", false);
    }
    // Searches the whole scene, because the popup is a child of the scene and not of the map or
    // the lock.
    LockPopupLayer* popup() const {
        const auto found = h.findByKind("LockPopupLayer");
        return found.empty() ? nullptr : dynamic_cast<LockPopupLayer*>(found.front().node);
    }
    // Plays the full path by touch: scroll to the lock, tap it, wait 0.3 s, press OK. The caller
    // sets the stars and enters the map first.
    void openPopupAndPressOk() {
        // Shifts the content down by the lock's own height on the map, which brings the lock to
        // the bottom of the view where the tap can reach it.
        map()->scrollView->setContentOffset(eng::Vec2(0.f, -(map()->lock->getPositionY())));
        h.tap(map()->lock->lockItem);
        ASSERT_NE(popup(), nullptr);
        EXPECT_EQ(popup()->getParent(), h.scene());
        EXPECT_EQ(popup()->getLocalZOrder(), 20);
        h.stepSeconds(0.3);
        const auto ok = h.findByFrame("popup_ok.png", popup());
        ASSERT_FALSE(ok.empty());
        // The search finds the picture, while the button to tap is its parent.
        h.tap(ok.front().node->getParent());
        h.step(1);
    }
};

TEST_F(LockOpening, FiftyNineStarsOnlyClose) {
    // One star short: the lock at 31 asks for 60, two for each of the 30 levels before it.
    data()->totalStars = 59;
    enterMap();
    openPopupAndPressOk();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(data()->lockLevel, 31);
    EXPECT_EQ(saved("Game9", "game9"), 31);
    EXPECT_FALSE(buttonMenu(31)->isEnabled());
    EXPECT_EQ(rangeLabel(map())->getString(), "31-45");
    // One click for the lock and one for OK; a refusal adds no other.
    EXPECT_EQ(clicks(), 2);
}

TEST_F(LockOpening, SixtyStarsOpenTheBlockAndMoveTheLockOn) {
    data()->totalStars = 60;
    enterMap();
    openPopupAndPressOk();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(button(31)->halo->getOpacity(), 255);
    EXPECT_TRUE(buttonMenu(31)->isEnabled());
    // The next lock is 15 levels on: 31 + 15 = 46.
    EXPECT_EQ(data()->lockLevel, 46);
    EXPECT_EQ(savedText("Game9", "game9"), "46");
    // 5409 is level 46's y, so the lock takes the same place under its new button as it had under
    // the old one.
    EXPECT_FLOAT_EQ(map()->lock->getPositionY(), 5409.f - 0.05f * kTop);
    EXPECT_EQ(map()->lock->firstLockedLevel, 46);
    // The lock's own button must carry the new level too, not only the lock.
    EXPECT_EQ(map()->lock->lockItem->getTag(), 46);
    EXPECT_EQ(rangeLabel(map())->getString(), "46-60");
    // The scroll range grows with the lock, or the newly opened levels would stay out of reach.
    EXPECT_FLOAT_EQ(map()->scrollView->getContentSize().height, 5409.f - 0.05f * kTop + 1.7f * kTop);
    // Level 31 now opens its panel.
    h.clearSounds();
    pressLevel(31);
    EXPECT_EQ(panels(), 1u);
    EXPECT_EQ(data()->curLevel, 31);
}

TEST_F(LockOpening, ThePopupTextIsTheLockRowFilledLevelFirst) {
    data()->totalStars = 0;
    enterMap();
    // Asks for the popup of lock 46 while the map still stands at 31. The text names the level
    // before the lock, 46 - 1 = 45, and then the stars, 2 x 45 = 90.
    map()->lock->createPopup(46);
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(
        h.findByText("Finish level 45 and earn 90 stars in total over all levels to unlock!", popup()).empty());
    EXPECT_FALSE(h.findByFrame("so_easy_00.png", popup()).empty());
}

TEST_F(MapTest, TheEndLockNeverOpens) {
    data()->reachedLevel = 510;
    data()->lockLevel = 511;
    // Three stars on each of 510 levels, 3 x 510 = 1530, is the most a player can have, so a lack
    // of stars cannot be what keeps this lock shut.
    data()->totalStars = 1530;
    ConfigXml::setProp("Game9", "game9", "511", false);
    enterMap();
    map()->lock->createPopup(511);
    auto found = h.findByKind("LockPopupLayer");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(h.findByText("Every lock is open! More levels coming soon.", found[0].node).empty());
    EXPECT_FALSE(h.findByFrame("congratulations_00.png", found[0].node).empty());
    h.stepSeconds(0.3);
    h.tap(h.findByFrame("popup_ok.png", found[0].node).front().node->getParent());
    h.step(1);
    EXPECT_TRUE(h.findByKind("LockPopupLayer").empty());
    EXPECT_EQ(data()->lockLevel, 511);
    EXPECT_EQ(saved("Game9", "game9"), 511);
}

// --- level presses ---

TEST_F(MapTest, ALevelPressOpensThePanelOnceInAQuarterSecond) {
    data()->reachedLevel = 5;
    // Set beforehand so that the press can be seen to clear it.
    data()->fullHeart = true;
    enterMap();
    h.clearSounds();
    pressLevel(3);
    EXPECT_EQ(clicks(), 1);
    ASSERT_EQ(panels(), 1u);
    EXPECT_EQ(panel()->getParent(), map());
    EXPECT_EQ(panel()->getLocalZOrder(), 10);
    EXPECT_EQ(data()->curLevel, 3);
    EXPECT_EQ(data()->targetMoney, 300);
    EXPECT_FALSE(data()->fullHeart);
    EXPECT_TRUE(map()->panelOpening);
    // The panel swallows touches, so a second press goes straight to the handler.
    map()->levelCallback(itemOf(buttonMenu(2)));
    EXPECT_EQ(panels(), 1u);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(data()->curLevel, 3);
    // The guard against a second panel lifts by itself after a quarter of a second, with the first
    // panel still open.
    h.stepSeconds(0.25);
    EXPECT_FALSE(map()->panelOpening);
}

TEST_F(MapTest, PressesAboveTheReachedLevelAndAtStepsOneAndTwentyAreSilent) {
    struct Case {
        int step, level;
    };
    // The first case is refused for its level, 6 against a reached 5. The other two levels are
    // within reach, so only the tutorial step can refuse them.
    for (const Case& c : {Case{0, 6}, Case{1, 1}, Case{20, 2}}) {
        data()->reachedLevel = 5;
        data()->guideStep = c.step;
        enterMap();
        h.clearSounds();
        // Goes straight to the handler, as level 6's menu is disabled and a tap would never test
        // the handler's own check.
        map()->levelCallback(itemOf(buttonMenu(c.level)));
        EXPECT_EQ(panels(), 0u) << c.step << " " << c.level;
        EXPECT_TRUE(h.effectsPlayed().empty()) << c.step << " " << c.level;
    }
}

TEST_F(MapTest, AtStepTwoLevelOneMovesTheTutorialToThePanel) {
    data()->guideStep = 2;
    enterMap();
    // Called by hand to put the overlay up at once instead of waiting for its time.
    map()->guideStep(0.f);
    ASSERT_NE(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    pressLevel(1);
    EXPECT_EQ(data()->guideStep, 3);
    // The map drops its pointer during the press, and one frame later the overlay is gone from the
    // scene as well.
    EXPECT_EQ(map()->guide, nullptr);
    h.step(1);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    EXPECT_EQ(panels(), 1u);
}

// --- the clouds ---

struct DriftCase {
    double r;
    float dx;
};

class CloudDrift : public MapTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(CloudDrift, EachCloudDriftsByItsDrawAndComesBack) {
    // Queued before the map is built, because that is when the clouds draw. All the values are
    // equal, so it does not matter which cloud takes which.
    for (int i = 0; i < 23; ++i) h.queueUniform(GetParam().r);
    enterMap();
    // The first near cloud: "Y1.png" at (258, 464) in the lock layer.
    eng::Node* cloud = nullptr;
    // Matched by picture and y, which the drift leaves alone; x has already moved by the time of
    // the search.
    for (eng::Node* child : map()->lock->getChildren())
        if (map_test::frameOf(child) == "Y1.png" && child->getPositionY() == 464.f) cloud = child;
    ASSERT_NE(cloud, nullptr);
    // The longest drift is 15 units in 120 frames, or 0.125 a frame, so 0.2 allows for the frame
    // already run.
    EXPECT_NEAR(cloud->getPositionX(), 258.f, 0.2f);  // one frame of drift done
    // With the frame run on entry this makes 120, the full two seconds out; the next 120 bring the
    // cloud back.
    h.step(119);
    EXPECT_NEAR(cloud->getPositionX(), 258.f + GetParam().dx, 1e-3);
    h.step(120);
    EXPECT_NEAR(cloud->getPositionX(), 258.f, 1e-3);
}

// The cases fit a whole-number drift of -15 plus the whole part of 30 times the draw: 0.5 gives 15
// - 15 = 0, and 0.999 gives 29 - 15 = 14.
INSTANTIATE_TEST_SUITE_P(Draws, CloudDrift,
                         ::testing::Values(DriftCase{0.0, -15.f}, DriftCase{0.5, 0.f}, DriftCase{0.999, 14.f}),
                         [](const auto& info) {
                             return testing_support::caseName("DrawThousandths",
                                                              static_cast<long long>(info.param.r * 1000));
                         });

}  // namespace

namespace {

// Level 40 is past a lock still standing at 31. Levels 31 to 40 stay playable, whereas a player
// who has only just reached 31 is held there.
TEST_F(MapTest, ASaveThatSkippedTheLockKeepsItsLevelsAndTheLockNeedsOnlyStars) {
    data()->reachedLevel = 40;
    data()->lockLevel = 31;
    data()->totalStars = 60;
    enterMap();
    for (int level = 1; level <= 40; ++level) EXPECT_TRUE(buttonMenu(level)->isEnabled()) << level;
    EXPECT_FALSE(buttonMenu(41)->isEnabled());
    EXPECT_EQ(button(40)->halo->getOpacity(), 255);
    EXPECT_EQ(map()->lock->firstLockedLevel, 31);
    // 60 stars are enough for the lock at 31, which moves to 46, now ahead of the reached level.
    map()->updataLock();
    EXPECT_EQ(data()->lockLevel, 46);
    EXPECT_EQ(map()->lock->firstLockedLevel, 46);
}

class WideMap : public MapTest {
protected:
    WideMap() : MapTest(720.f) {}
};

TEST_F(WideMap, ButtonsStretchWithTheWidthAndTheCapsuleButtonsKeepTheirGap) {
    data()->reachedLevel = 3;
    enterMap();
    // Positions are laid out for a width of 640, so at 720 level 1 moves from 220 to 247.5.
    // Heights are not scaled.
    EXPECT_FLOAT_EQ(buttonMenu(1)->getPositionX(), 220.f * 720.f / 640.f);
    EXPECT_FLOAT_EQ(buttonMenu(1)->getPositionY(), 335.f);
    EXPECT_FLOAT_EQ(buttonMenu(511)->getPositionX(), 244.f * 720.f / 640.f);
    EXPECT_FLOAT_EQ(sideMenu(13)->getPositionX(), 72.f);
    // The gap of 123 is a fixed distance; stretched with the width it would be about 138.
    EXPECT_FLOAT_EQ(sideMenu(14)->getPositionX(), 72.f + 123.f);
    EXPECT_FLOAT_EQ(sideMenu(14)->getPositionY(), 70.f);
    EXPECT_FLOAT_EQ(sideMenu(8)->getPositionX(), 0.8969f * 720.f);
    // The tiles stretch in x only.
    const auto tiles = h.findByFrame("level_background0.png");
    ASSERT_EQ(tiles.size(), 2u);  // tiles 0 and 28
    EXPECT_FLOAT_EQ(tiles[0].node->getScaleX(), 720.f / 640.f);
    EXPECT_FLOAT_EQ(tiles[0].node->getScaleY(), 1.f);
    // The background pictures repeat after 28 tiles, and tiles are stacked by their unscaled
    // height.
    EXPECT_FLOAT_EQ(tiles[1].node->getPositionY(), 28.f * map_test::kTile.height);
}

}  // namespace
