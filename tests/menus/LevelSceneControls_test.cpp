// The map's frame of controls: which side buttons a save enables, the bubbles, the
// countdown and its cap, the daily video counter and the pending video reward.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameTags.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/TutorialStep.h"
#include "shop/CollectionLayer.h"
#include "support/CaseNames.h"
#include "support/MapFixture.h"
#include "ui/FreeLayer.h"
#include "ui/GuideLayer.h"

using map_test::kTop;
using map_test::MapTest;

namespace {

// The map's side buttons and boxes.
constexpr int kKitchen = LevelScene::TAG_KITCHEN;
constexpr int kFoodUpgrade = LevelScene::TAG_FOOD_UPGRADE;
constexpr int kAlbum = LevelScene::TAG_ALBUM;
constexpr int kSettings = LevelScene::TAG_SETTINGS;
constexpr int kFree = LevelScene::TAG_FREE;
constexpr int kMoreGames = LevelScene::TAG_MORE_GAMES;
constexpr int kCapsules = LevelScene::TAG_CAPSULES;
constexpr int kCapsuleBook = LevelScene::TAG_CAPSULE_BOOK;
constexpr int kCoinBox = LevelScene::TAG_COIN_BOX;
constexpr int kEnergyBox = LevelScene::TAG_ENERGY_BOX;

// These five buttons are built even on a new save and are only disabled, so each is checked for
// being there before its state is read.
TEST_F(MapTest, ANewSaveEnablesOnlyTheCapsuleButtonsAndTheBoxes) {
    data()->guideStep = stepValue(TutorialStep::MapTapToStart);
    enterMap();
    for (int tag : {kKitchen, kFoodUpgrade, kAlbum, kSettings, kFree}) {
        ASSERT_NE(sideMenu(tag), nullptr) << tag;
        EXPECT_FALSE(sideMenu(tag)->isEnabled()) << tag;
    }
    for (int tag : {kCapsules, kCapsuleBook, kCoinBox, kEnergyBox}) {
        ASSERT_NE(sideMenu(tag), nullptr) << tag;
        EXPECT_TRUE(sideMenu(tag)->isEnabled()) << tag;
    }
    // The more-games button works differently from the others: below its level it is not built at
    // all, so the lookup gives null and not a disabled menu.
    EXPECT_EQ(sideMenu(kMoreGames), nullptr);
    EXPECT_EQ(sideMenu(kCoinBox)->getParent(), LevelScene::moveLayer);
    // The level 1 save's daily counter is left alone.
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kVideoDate), 0);
}

// Time advances in frames here: after 29 there is no overlay, and the 30th brings it, so half a
// second is 30 frames. The overlay is a child of the running scene, which is why it is looked up
// there and not on the map layer.
TEST_F(MapTest, TheOverlayLandsOnTheRunningSceneHalfASecondAfterEntry) {
    data()->guideStep = stepValue(TutorialStep::MapTapToStart);
    enterMap();
    h.step(29);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    h.step(1);
    eng::Node* overlay = h.scene()->getChildByTag(TAG_GUIDE);
    ASSERT_NE(overlay, nullptr);
    EXPECT_STREQ(overlay->kind(), "GuideLayer");
    EXPECT_EQ(overlay->getLocalZOrder(), LevelScene::kGuideZ);
    // The cast brings the map's own guide pointer to the node type, so both sides compare as the
    // same kind of pointer. The map must hold the very overlay that the scene shows.
    EXPECT_EQ(static_cast<eng::Node*>(map()->guide), overlay);
}

// Checks both sides of the limit. The level changes between two entries, because set-up is where
// the button's presence is tested; a running map is not expected to add it.
TEST_F(MapTest, MoreGamesFromLevelSix) {
    data()->reachedLevel = LevelScene::kMoreGamesFrom - 1;
    enterMap();
    EXPECT_EQ(sideMenu(kMoreGames), nullptr);
    data()->reachedLevel = LevelScene::kMoreGamesFrom;
    enterMap();
    ASSERT_NE(sideMenu(kMoreGames), nullptr);
    // Flush with the right edge of the 640-wide design: the centre lies half a button width inside
    // it.
    EXPECT_FLOAT_EQ(sideMenu(kMoreGames)->getPositionX(), 640.f - map_test::kSide.width / 2.f);
    for (int tag : {kKitchen, kFoodUpgrade, kAlbum, kSettings, kFree}) EXPECT_TRUE(sideMenu(tag)->isEnabled()) << tag;
    h.clearSounds();
    h.tap(itemOf(sideMenu(kMoreGames)));
    EXPECT_EQ(clicks(), 1);
}

// --- the countdown ---

std::string countdown(const LevelScene* map) { return map->countdownLabel->getString(); }

// The label shows what is left of a 300-second clock that counts up. Energy starts at 10, below
// the cap of 24, so the clock runs from the first tick.
TEST_F(MapTest, TheCountdownFollowsTheEnergyClock) {
    data()->energy = 10;
    data()->energySeconds = 0;
    enterMap();
    EXPECT_EQ(countdown(map()), "04:59");  // the clock's first tick: 1 second
    struct Tick {
        int secondsBefore;
        const char* shown;
    };
    // The value is set before the tick, so the label shows 300 minus (value + 1). 59 becomes 60
    // and leaves 240 seconds, 04:00; 298 becomes 299 and leaves one. 299 becomes 300, which reads
    // as a full 05:00 and never as 00:00.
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

// 24 is the cap, and the 77 seconds already on the clock must not survive it: the stored value has
// to become 0. Hiding is done by opacity alone, so the label and the icon stay in place and can
// come back.
TEST_F(MapTest, AtTheCapTheCountdownHidesAndTheClockIsSavedOnce) {
    data()->energy = 24;
    data()->energySeconds = 77;
    enterMap();
    EXPECT_EQ(map()->countdownLabel->getOpacity(), 0);
    EXPECT_EQ(map()->countdownIcon->getOpacity(), 0);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kEnergySeconds), 0u);
    EXPECT_EQ(savedText(SaveKeys::kEnergySeconds), "0");
    // A marker value: written again every second, it would turn back to 0.
    ConfigXml::setProp(SaveKeys::kEnergySeconds, 7u);
    h.stepSeconds(3.0);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kEnergySeconds), 7u);

    // A level start takes energy: the countdown is back at the next second...
    data()->energy = 21;
    // 21 is below the cap again, so a single tick is enough to bring back both the label and the
    // icon.
    h.stepSeconds(1.0);
    EXPECT_EQ(map()->countdownLabel->getOpacity(), 255);
    EXPECT_EQ(map()->countdownIcon->getOpacity(), 255);
    // ...and hides again, with one write, when the cap is reached.
    data()->energy = 24;
    h.stepSeconds(1.0);
    EXPECT_EQ(map()->countdownLabel->getOpacity(), 0);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kEnergySeconds), 0u);
    // The marker goes in a second time, because the write belongs to each arrival at the cap. Two
    // more seconds spent at 24 must leave the 7 alone.
    ConfigXml::setProp(SaveKeys::kEnergySeconds, 7u);
    h.stepSeconds(2.0);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kEnergySeconds), 7u);
}

// --- the bubbles ---

struct BubbleCase {
    int freeStars;
    const char* shown;  // null: no bubble
};

// MapTest takes no parameter of its own; the second base adds GetParam, so the cases run on the
// same map fixture as the plain tests.
class MapBubbles : public MapTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(MapBubbles, OneBubblePerFiveFreeStars) {
    data()->reachedLevel = 20;
    data()->initAllStarVec(kLevelCount);
    data()->spentStars = 3;
    // Three stars are already spent, so a bubble that counted all stars would fail here. With 14
    // free the total is 17, which would give 3 in place of 2; with 4 free the total is 7, which
    // would give a bubble where none belongs.
    data()->totalStars = 3 + GetParam().freeStars;
    enterMap();
    // No bubble means both that the pointer is null and that its picture is nowhere in the scene.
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

// 4 is the last count without a bubble, 5 the first with one, and 14 / 5 = 2.8 shows that the rest
// is dropped and not rounded up.
INSTANTIATE_TEST_SUITE_P(Stars, MapBubbles,
                         ::testing::Values(BubbleCase{4, nullptr}, BubbleCase{5, "1"}, BubbleCase{14, "2"}),
                         [](const auto& info) { return testing_support::caseName("FreeStars", info.param.freeStars); });

// The count is taken again every half second: 14 free stars give 2 on entry, and 24 give 4 after
// the first refresh.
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
    // With 24 of 24 spent nothing is free and the bubble is removed. The refresh goes on running,
    // so both pointers must be null by then, or it would work on nodes that are gone.
    EXPECT_EQ(map()->upgradeBubble, nullptr);
    EXPECT_EQ(map()->upgradeBubbleLabel, nullptr);
    EXPECT_TRUE(h.findByFrame("qipao.png").empty());
    // 24 stars are free again, enough for a 4, yet two refreshes build nothing: the refresh
    // updates or removes a bubble but does not bring one back.
    data()->spentStars = 0;
    h.stepSeconds(1.0);
    EXPECT_TRUE(h.findByFrame("qipao.png").empty());
}

// State 1 counts and state 2 does not. One drink, one ramen and one customer entry are at 1, which
// makes 3; the ramen entry at 2 is left out. Moving the other ramen entry on to 2 leaves 2.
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
    // Above 2147483647, the largest signed 32-bit number, so a balance formatted as signed would
    // come out negative.
    data()->cash = 3000000000u;
    data()->coins = 12;
    enterMap();
    EXPECT_EQ(map()->cashLabel->getString(), "3000000000");
    EXPECT_EQ(map()->coinsLabel->getString(), "12");
    // The test sets no energy before entry, so 15 is the amount the save starts with; 24 is the
    // cap.
    EXPECT_EQ(map()->energyLabel->getString(), "15/24");
    EXPECT_EQ(map()->cashLabel->getTag(), TAG_BOX_LABEL);
    EXPECT_EQ(map()->energyLabel->getTag(), TAG_BOX_LABEL + 2);
    // The largest unsigned 32-bit number, which would read as -1 if it were taken as signed.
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
    // The stored day is year * 10000 + month * 100 + day: {126, 3, 7} gives 1260307. The save
    // therefore holds the day before, and entry must store the new date and reset the 12.
    ConfigXml::setProp(SaveKeys::kVideoDate, 1260306);
    ConfigXml::setProp(SaveKeys::kVideoCount, 12);
    enterMap();
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kVideoDate), 1260307);
    EXPECT_EQ(savedText(SaveKeys::kVideoCount), "0");
    EXPECT_TRUE(sideMenu(kFree)->isEnabled());
    // The stored date now matches today's, so a second entry must keep this 5 and load it into the
    // game data.
    ConfigXml::setProp(SaveKeys::kVideoCount, 5);
    enterMap();
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kVideoCount), 5);
    EXPECT_EQ(data()->videoCount, 5);
}

TEST_F(MapTest, FiftyVideosADayDisableTheOffer) {
    data()->reachedLevel = 8;
    h.setDate(eng::LocalDate{126, 3, 7});
    // The date has to be today's. With an older one, entry would reset the counter to 0 and the
    // button would be enabled.
    ConfigXml::setProp(SaveKeys::kVideoDate, 1260307);
    ConfigXml::setProp(SaveKeys::kVideoCount, LevelScene::kDailyVideos + 1);
    enterMap();
    EXPECT_FALSE(sideMenu(kFree)->isEnabled());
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
    // Moves a few frames past entry, so the flag is raised between two refreshes. The wait below
    // then allows one full period of 30 frames.
    h.step(3);
    data()->videoRewardPending = true;
    h.runUntil([this] { return !data()->videoRewardPending; }, 30, "the refresh");
    const auto popups = freePopups(h);
    ASSERT_EQ(popups.size(), 1u);
    // The reward popup belongs to the scene, unlike the screens opened by the map's buttons, which
    // are children of the map.
    EXPECT_EQ(popups[0]->getParent(), h.scene());
    EXPECT_EQ(popups[0]->getTag(), TAG_FREE_REWARD);
    EXPECT_EQ(popups[0]->getLocalZOrder(), LevelScene::kFreeRewardZ);
    EXPECT_EQ(popups[0]->iconsToLand, 2);  // kind 1: two icons fly on claim
}

TEST_F(MapTest, ARewardFoundWhileAnotherPopupIsOpenWaitsForItToClose) {
    data()->reachedLevel = 8;
    enterMap();
    FreeLayer* first = FreeLayer::create();
    first->initSkin(FreeLayer::KIND_NO_VIDEO);
    // The open notice has the same parent, z-order and tag as the reward popup would get.
    h.scene()->addChild(first, LevelScene::kFreeRewardZ, TAG_FREE_REWARD);
    data()->videoRewardPending = true;
    // Three refresh periods pass. The flag must still be up at the end, since dropping it without
    // showing the popup would lose the reward.
    h.stepSeconds(1.5);
    EXPECT_TRUE(data()->videoRewardPending);
    EXPECT_EQ(freePopups(h).size(), 1u);
    first->closeCallback(nullptr);
    EXPECT_TRUE(freePopups(h).empty());
    // One refresh period plus a frame to spare, counted from the close. The close itself takes
    // effect at once, with no frame in between.
    h.runUntil([this] { return !data()->videoRewardPending; }, 31, "the reward after the close");
    h.step(1);
    // A new popup, of the reward's kind (the notice carried no amount).
    ASSERT_EQ(freePopups(h).size(), 1u);
    EXPECT_GT(freePopups(h)[0]->rewardAmount, 0);
}

// --- the kitchen step ---

TEST_F(MapTest, AtTheKitchenStepOnlyTheKitchenButtonAnswers) {
    data()->reachedLevel = 16;
    data()->guideStep = stepValue(TutorialStep::KitchenUpgrade);
    data()->mapGuide = true;
    enterMap();
    h.stepSeconds(0.5);
    ASSERT_NE(map()->guide, nullptr);
    EXPECT_FALSE(data()->mapGuide);  // shown once; it must not outlive the step
    h.clearSounds();
    // Four buttons that must not answer. The silence checked below also covers the album and the
    // coin box, whose screens are not searched for.
    for (int tag : {kAlbum, kSettings, kCoinBox, kCapsules}) h.tap(itemOf(sideMenu(tag)));
    h.step(1);
    EXPECT_TRUE(h.effectsPlayed().empty());
    EXPECT_TRUE(h.findByKind("SettingSoundLayer").empty());
    EXPECT_TRUE(h.findByKind("GashapoLayer").empty());
    h.tap(itemOf(sideMenu(kKitchen)));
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
    for (const Opens& o : {Opens{kSettings, "SettingSoundLayer", LevelScene::kPopupZ},
                           Opens{kFree, "RewardHintLayer", LevelScene::kVideoOfferZ},
                           Opens{kCapsules, "GashapoLayer", LevelScene::kPopupZ},
                           Opens{kCapsuleBook, "GashapoCollectLayer", LevelScene::kPopupZ}}) {
        // A fresh map for each case, so the screen opened by the one before cannot cover the next
        // button or be found in its place.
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

// An origin left over from the collection must read 0 once the map's own energy box has been
// pressed.
TEST_F(MapTest, TheMapsOwnBoxPressForgetsAStaleStoreOrigin) {
    data()->reachedLevel = 8;
    data()->storeOrigin = CollectionLayer::kOriginId;
    enterMap();
    h.tap(itemOf(sideMenu(kEnergyBox)));
    EXPECT_EQ(data()->storeOrigin, 0);
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
