// The map's frame of controls: which side buttons a save enables, the bubbles, the
// countdown and its cap, the daily video counter and the pending video reward.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "foundation/ConfigXml.h"
#include "menus/FreeLayer.h"
#include "menus/GuideLayer.h"
#include "support/CaseNames.h"
#include "support/MapFixture.h"

using map_test::MapTest;
using map_test::kTop;

namespace {

TEST_F(MapTest, ANewSaveEnablesOnlyTheCapsuleButtonsAndTheBoxes) {
    data()->guideStep = 1;
    enterMap();
    for (int tag : {5, 6, 7, 8, 9}) {
        ASSERT_NE(sideMenu(tag), nullptr) << tag;
        EXPECT_FALSE(sideMenu(tag)->isEnabled()) << tag;
    }
    for (int tag : {13, 14, 2, 3}) {
        ASSERT_NE(sideMenu(tag), nullptr) << tag;
        EXPECT_TRUE(sideMenu(tag)->isEnabled()) << tag;
    }
    EXPECT_EQ(sideMenu(10), nullptr);
    EXPECT_EQ(sideMenu(2)->getParent(), LevelScene::moveLayer);
    // The level 1 save's daily counter is left alone.
    EXPECT_EQ(saved("Game1", "dateAdDate"), 0);
}

TEST_F(MapTest, TheOverlayLandsOnTheRunningSceneHalfASecondAfterEntry) {
    data()->guideStep = 1;
    enterMap();
    h.step(29);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    h.step(1);
    eng::Node* overlay = h.scene()->getChildByTag(TAG_GUIDE);
    ASSERT_NE(overlay, nullptr);
    EXPECT_STREQ(overlay->kind(), "GuideLayer");
    EXPECT_EQ(overlay->getLocalZOrder(), 50);
    EXPECT_EQ(static_cast<eng::Node*>(map()->guide), overlay);
}

TEST_F(MapTest, MoreGamesFromLevelSix) {
    data()->reachedLevel = 5;
    enterMap();
    EXPECT_EQ(sideMenu(10), nullptr);
    data()->reachedLevel = 6;
    enterMap();
    ASSERT_NE(sideMenu(10), nullptr);
    EXPECT_FLOAT_EQ(sideMenu(10)->getPositionX(), 640.f - map_test::kSide.width / 2.f);
    for (int tag : {5, 6, 7, 8, 9}) EXPECT_TRUE(sideMenu(tag)->isEnabled()) << tag;
    h.clearSounds();
    h.tap(itemOf(sideMenu(10)));
    EXPECT_EQ(clicks(), 1);
}

// --- the countdown ---

std::string countdown(const LevelScene* map) { return map->countdownLabel->getString(); }

TEST_F(MapTest, TheCountdownFollowsTheEnergyClock) {
    data()->energy = 10;
    data()->energySeconds = 0;
    enterMap();
    EXPECT_EQ(countdown(map()), "04:59");  // the clock's first tick: 1 second
    struct Tick {
        int secondsBefore;
        const char* shown;
    };
    for (const Tick& t : {Tick{59, "04:00"}, Tick{298, "00:01"}, Tick{299, "05:00"}}) {
        data()->energySeconds = t.secondsBefore;
        h.stepSeconds(1.0);
        EXPECT_EQ(countdown(map()), t.shown) << t.secondsBefore + 1;
    }
    // The point arrives; the next second starts the next five minutes.
    h.stepSeconds(1.0);
    EXPECT_EQ(data()->energy, 11);
    EXPECT_EQ(countdown(map()), "04:59");
    EXPECT_EQ(map()->countdownLabel->getOpacity(), 255);
}

TEST_F(MapTest, AtTheCapTheCountdownHidesAndTheClockIsSavedOnce) {
    data()->energy = 24;
    data()->energySeconds = 77;
    enterMap();
    EXPECT_EQ(map()->countdownLabel->getOpacity(), 0);
    EXPECT_EQ(map()->countdownIcon->getOpacity(), 0);
    EXPECT_EQ(saved("Game8", "game8"), 0);
    EXPECT_EQ(savedText("Game8", "game8"), "0");
    // A marker value: written again every second, it would turn back to 0.
    ConfigXml::setProp("Game8", "game8", "7", false);
    h.stepSeconds(3.0);
    EXPECT_EQ(saved("Game8", "game8"), 7);

    // A level start takes energy: the countdown is back at the next second...
    data()->energy = 21;
    h.stepSeconds(1.0);
    EXPECT_EQ(map()->countdownLabel->getOpacity(), 255);
    EXPECT_EQ(map()->countdownIcon->getOpacity(), 255);
    // ...and hides again, with one write, when the cap is reached.
    data()->energy = 24;
    h.stepSeconds(1.0);
    EXPECT_EQ(map()->countdownLabel->getOpacity(), 0);
    EXPECT_EQ(saved("Game8", "game8"), 0);
    ConfigXml::setProp("Game8", "game8", "7", false);
    h.stepSeconds(2.0);
    EXPECT_EQ(saved("Game8", "game8"), 7);
}

// --- the bubbles ---

struct BubbleCase {
    int freeStars;
    const char* shown;  // null: no bubble
};

class MapBubbles : public MapTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(MapBubbles, OneBubblePerFiveFreeStars) {
    data()->reachedLevel = 20;
    data()->initAllStarVec(510);
    data()->spentStars = 3;
    data()->totalStars = 3 + GetParam().freeStars;
    enterMap();
    if (!GetParam().shown) {
        EXPECT_EQ(map()->upgradeBubble, nullptr);
        EXPECT_TRUE(h.findByFrame("qipao.png").empty());
        return;
    }
    ASSERT_NE(map()->upgradeBubbleLabel, nullptr);
    EXPECT_EQ(map()->upgradeBubbleLabel->getString(), GetParam().shown);
    // Around the food-upgrade button: x + width / 2.5, y + height / 2.2.
    EXPECT_FLOAT_EQ(map()->upgradeBubble->getPositionX(), 0.8969f * 640.f + 100.f / 2.5f);
    EXPECT_FLOAT_EQ(map()->upgradeBubble->getPositionY(), 0.7271f * kTop + 90.f / 2.2f);
}

INSTANTIATE_TEST_SUITE_P(Stars, MapBubbles,
                         ::testing::Values(BubbleCase{4, nullptr}, BubbleCase{5, "1"}, BubbleCase{14, "2"}),
                         [](const auto& info) { return testing_support::caseName("FreeStars", info.param.freeStars); });

TEST_F(MapTest, ABubbleFollowsTheStarsAndOnceGoneStaysGone) {
    data()->reachedLevel = 20;
    data()->totalStars = 14;
    data()->spentStars = 0;
    enterMap();
    data()->totalStars = 24;
    h.stepSeconds(0.5);
    EXPECT_EQ(map()->upgradeBubbleLabel->getString(), "4");
    data()->spentStars = 24;
    h.stepSeconds(0.5);
    EXPECT_EQ(map()->upgradeBubble, nullptr);
    EXPECT_EQ(map()->upgradeBubbleLabel, nullptr);
    EXPECT_TRUE(h.findByFrame("qipao.png").empty());
    data()->spentStars = 0;
    h.stepSeconds(1.0);
    EXPECT_TRUE(h.findByFrame("qipao.png").empty());
}

TEST_F(MapTest, TheAlbumBubbleCountsClaimableEntriesOfAllThreeLists) {
    data()->reachedLevel = 20;
    data()->tasksDrinkVec.resize(3);
    data()->tasksRamenVec.resize(3);
    data()->tasksCustomerVec.resize(2);
    data()->tasksDrinkVec[0].state = 1;
    data()->tasksRamenVec[1].state = 1;
    data()->tasksRamenVec[2].state = 2;
    data()->tasksCustomerVec[1].state = 1;
    enterMap();
    ASSERT_NE(map()->albumBubbleLabel, nullptr);
    EXPECT_EQ(map()->albumBubbleLabel->getString(), "3");
    data()->tasksRamenVec[1].state = 2;
    h.stepSeconds(0.5);
    EXPECT_EQ(map()->albumBubbleLabel->getString(), "2");
}

// --- balances on the map ---

TEST_F(MapTest, TheBoxesShowUnsignedBalancesAndFollowThemEveryHalfSecond) {
    data()->cash = 3000000000u;
    data()->coins = 12;
    enterMap();
    EXPECT_EQ(map()->cashLabel->getString(), "3000000000");
    EXPECT_EQ(map()->coinsLabel->getString(), "12");
    EXPECT_EQ(map()->energyLabel->getString(), "15/24");
    EXPECT_EQ(map()->cashLabel->getTag(), 100);
    EXPECT_EQ(map()->energyLabel->getTag(), 102);
    data()->coins = 4294967295u;
    data()->energy = 16;
    h.stepSeconds(0.5);
    EXPECT_EQ(map()->coinsLabel->getString(), "4294967295");
    EXPECT_EQ(map()->energyLabel->getString(), "16/24");
}

// --- the daily video counter ---

TEST_F(MapTest, ANewDayRestartsTheVideoCounterAndTheSameDayLeavesIt) {
    data()->reachedLevel = 8;
    h.setDate(eng::LocalDate{126, 3, 7});
    ConfigXml::setProp("Game1", "dateAdDate", "1260306", false);
    ConfigXml::setProp("Game1", "dateAdCount", "12", false);
    enterMap();
    EXPECT_EQ(saved("Game1", "dateAdDate"), 1260307);
    EXPECT_EQ(savedText("Game1", "dateAdCount"), "0");
    EXPECT_TRUE(sideMenu(9)->isEnabled());
    ConfigXml::setProp("Game1", "dateAdCount", "5", false);
    enterMap();
    EXPECT_EQ(saved("Game1", "dateAdCount"), 5);
    EXPECT_EQ(data()->videoCount, 5);
}

TEST_F(MapTest, FiftyVideosADayDisableTheOffer) {
    data()->reachedLevel = 8;
    h.setDate(eng::LocalDate{126, 3, 7});
    ConfigXml::setProp("Game1", "dateAdDate", "1260307", false);
    ConfigXml::setProp("Game1", "dateAdCount", "50", false);
    enterMap();
    EXPECT_FALSE(sideMenu(9)->isEnabled());
}

// --- the video reward ---

std::vector<FreeLayer*> freePopups(const testing_support::Harness& h) {
    std::vector<FreeLayer*> out;
    for (const auto& f : h.findByKind("FreeLayer")) out.push_back(dynamic_cast<FreeLayer*>(f.node));
    return out;
}

TEST_F(MapTest, AWatchedVideoIsPickedUpWithinHalfASecond) {
    data()->reachedLevel = 8;
    enterMap();
    h.step(3);
    data()->videoRewardPending = true;
    h.runUntil([this] { return !data()->videoRewardPending; }, 30, "the refresh");
    const auto popups = freePopups(h);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getParent(), h.scene());
    EXPECT_EQ(popups[0]->getTag(), TAG_FREE_REWARD);
    EXPECT_EQ(popups[0]->getLocalZOrder(), 100);
    EXPECT_EQ(popups[0]->iconsToLand, 2);  // kind 1: two icons fly on claim
}

TEST_F(MapTest, ARewardFoundWhileAnotherPopupIsOpenWaitsForItToClose) {
    data()->reachedLevel = 8;
    enterMap();
    FreeLayer* first = FreeLayer::create();
    first->initSkin(FreeLayer::KIND_NO_VIDEO);
    h.scene()->addChild(first, 100, TAG_FREE_REWARD);
    data()->videoRewardPending = true;
    h.stepSeconds(1.5);
    EXPECT_TRUE(data()->videoRewardPending);
    EXPECT_EQ(freePopups(h).size(), 1u);
    first->closeCallback(nullptr);
    EXPECT_TRUE(freePopups(h).empty());
    h.runUntil([this] { return !data()->videoRewardPending; }, 31, "the reward after the close");
    h.step(1);
    // A new popup, of the reward's kind (the notice carried no amount).
    ASSERT_EQ(freePopups(h).size(), 1u);
    EXPECT_GT(freePopups(h)[0]->rewardAmount, 0);
}

// --- step 20 ---

TEST_F(MapTest, AtTheKitchenStepOnlyTheKitchenButtonAnswers) {
    data()->reachedLevel = 16;
    data()->guideStep = 20;
    data()->mapGuide = true;
    enterMap();
    h.stepSeconds(0.5);
    ASSERT_NE(map()->guide, nullptr);
    EXPECT_FALSE(data()->mapGuide);  // shown once; it must not outlive the step
    h.clearSounds();
    for (int tag : {7, 8, 2, 13}) h.tap(itemOf(sideMenu(tag)));
    h.step(1);
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_TRUE(h.findByKind("SettingSoundLayer").empty());
    EXPECT_TRUE(h.findByKind("GashapoLayer").empty());
    h.tap(itemOf(sideMenu(5)));
    EXPECT_EQ(clicks(), 1);
}

TEST_F(MapTest, TheSettingsAndCapsuleButtonsOpenTheirScreensOnTheMap) {
    data()->reachedLevel = 8;
    enterMap();
    struct Opens {
        int tag;
        const char* kind;
        int z;
    };
    for (const Opens& o : {Opens{8, "SettingSoundLayer", 10}, Opens{9, "RewardHintLayer", 15},
                           Opens{13, "GashapoLayer", 10}, Opens{14, "GashapoCollectLayer", 10}}) {
        enterMap();
        h.clearSounds();
        h.tap(itemOf(sideMenu(o.tag)));
        eng::Node* screen = h.only(h.findByKind(o.kind), o.kind);
        ASSERT_NE(screen, nullptr) << o.kind;
        EXPECT_EQ(screen->getParent(), map()) << o.kind;
        EXPECT_EQ(screen->getLocalZOrder(), o.z) << o.kind;
        EXPECT_EQ(clicks(), 1) << o.kind;
    }
}

TEST_F(MapTest, TheMapsOwnBoxPressForgetsAStaleStoreOrigin) {
    data()->reachedLevel = 8;
    data()->storeOrigin = 3;
    enterMap();
    h.tap(itemOf(sideMenu(3)));
    EXPECT_EQ(data()->storeOrigin, 0);
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
