// The tutorial steps that the level runs, each transition driven as a player would.
#include <gtest/gtest.h>

#include "foundation/GameTags.h"
#include "foundation/SaveKeys.h"
#include "play/Noodle.h"
#include "ui/GuideLayer.h"
#include "ui/NoodleIntroduceLayer.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Steps a level through its guided stages and checks, after each tap or wait, the step number, the
// overlay, the pause flag and the counter menus left enabled. Levels 1 and 2 start from
// tutorialCustomer(), with the step their own set-up chose. The phone, bin and snack steps start
// from plainLevel(), where the step is 0 until a raised hint flag meets its trigger. Steps 16 to
// 18 fall back to 0 when done, while the level 1 and 2 tutorials keep their last number, so the
// pause flag tells whether the level is held.
class LevelTutorial : public LevelTest {
protected:
    eng::Menu* menuOf(int tag) const { return counterMenu(tag); }
    // A missing menu fails the test but returns from this helper only, so the calling test runs on
    // without the tap.
    void press(int tag) {
        eng::Menu* menu = menuOf(tag);
        ASSERT_NE(menu, nullptr) << tag;
        h.tap(menu->getChildren()[0]);
    }
    // Tags come in counterMenus order. The checks compare them with an empty or one-entry list, so
    // that order does not matter.
    std::vector<int> enabledMenus() const {
        std::vector<int> tags;
        for (eng::Menu* menu : layer->counterMenus)
            if (menu->isEnabled()) tags.push_back(menu->getTag());
        return tags;
    }
    int step() const { return GameData::getInstance()->guideStep; }
    // The first customer of level 1 or 2 has sat down and holds the level.
    void tutorialCustomer(int level) {
        // enter() is used here because playing() would mark the drink tutorial as done and reset
        // the step to none.
        enter(level);
        startPlay();
        seconds(1);
        ASSERT_NE(guestAt(3), nullptr);
        h.clearSounds();
    }
    // A level without steps of its own, with the bowl landed.
    void plainLevel(const Kitchen& k = Kitchen()) {
        playing(5, k);
        // With no seat on offer, customers come only when a test puts a seat back.
        layer->freeSeats.clear();
        h.step(20);
        h.clearSounds();
    }
    eng::Vec2 emptySpot() const { return eng::Vec2(320, 700); }
};

TEST_F(LevelTutorial, LevelOneWalksFromTheFirstCustomerToTheCookedDish) {
    tutorialCustomer(1);
    EXPECT_EQ(step(), 4);
    ASSERT_NE(layer->guide, nullptr);
    EXPECT_TRUE(layer->tutorialPause);
    EXPECT_TRUE(enabledMenus().empty());

    // 4 to 5: any tap.
    h.tapAt(emptySpot());
    EXPECT_EQ(step(), 5);
    ASSERT_NE(layer->guide, nullptr);
    EXPECT_TRUE(layer->tutorialPause);
    EXPECT_TRUE(enabledMenus().empty());
    // A tap elsewhere no longer advances: step 5 waits for the bubble itself.
    h.tapAt(emptySpot());
    EXPECT_EQ(step(), 5);

    // 5 to 6: the bubble opens its recipe strip and the noodle base opens.
    h.tap(bubbleAt(3));
    EXPECT_EQ(step(), 6);
    ASSERT_NE(layer->recipePopup, nullptr);
    EXPECT_FLOAT_EQ(layer->recipePopupX, bubbleAt(3)->getPositionX());
    EXPECT_EQ(count(h.effectsPlayed(), "sound/cai_pu.mp3"), 1);
    EXPECT_EQ(enabledMenus(), (std::vector<int>{100}));

    // 6 to 7 to 8: the base, then ingredient 101, then the yellow soup alone.
    press(100);
    EXPECT_EQ(step(), 7);
    EXPECT_EQ(enabledMenus(), (std::vector<int>{101}));
    h.step(16);
    press(101);
    EXPECT_EQ(step(), 8);
    EXPECT_EQ(enabledMenus(), (std::vector<int>{301}));
    h.step(16);
    ASSERT_NE(layer->guide, nullptr);

    // 8 to 9: the yellow soup; the overlay comes back 0.5 s after the dish is cooked.
    press(301);
    EXPECT_EQ(step(), 9);
    EXPECT_EQ(layer->guide, nullptr);
    ASSERT_NE(layer->noodle, nullptr);
    // Base 100, ingredient 101 and soup 301 make 1001, the first dish id.
    EXPECT_EQ(layer->noodle->getNoodleType(), 1001);
    h.runUntil([this] { return layer->cooked; }, 600, "cooked");
    // 29 frames and then 1 make 30, which is 0.5 s at 60 per second, so the delay is pinned to the
    // exact frame.
    h.step(29);
    EXPECT_EQ(layer->guide, nullptr);
    h.step(1);
    ASSERT_NE(layer->guide, nullptr);
    EXPECT_EQ(step(), 9);
    EXPECT_TRUE(layer->tutorialPause);

    // 9: serving; the overlay goes when the customer eats, 10 comes with its payment.
    Guest* guest = guestAt(3);
    h.tap(guest);
    EXPECT_TRUE(guest->getNoodleIsOk());
    h.step(18);
    EXPECT_EQ(layer->guide, nullptr);
    EXPECT_EQ(step(), 9);
    h.runUntil([this] { return !layer->moneyPiles.empty(); }, 180, "the tutorial customer pays");
    EXPECT_EQ(step(), 10);
    ASSERT_NE(layer->guide, nullptr);
    EXPECT_TRUE(layer->tutorialPause);

    // 10: the pile tap frees the level and lets the counter go; the step stays 10.
    h.step(20);
    h.tap(layer->moneyPiles[0]);
    EXPECT_EQ(step(), 10);
    EXPECT_EQ(layer->guide, nullptr);
    EXPECT_FALSE(layer->tutorialPause);
    EXPECT_TRUE(layer->counterMenus.empty());
    // No step opened ingredient 102, so finding it enabled shows that the whole counter was
    // released, not just the buttons used.
    EXPECT_TRUE(InGameScene::findFoodButton(102)->menu->isEnabled());
    EXPECT_GT(GameData::getInstance()->levelMoney, 0);
}

TEST_F(LevelTutorial, TappingTheSameBubbleAgainClosesTheStrip) {
    plainLevel();
    layer->freeSeats = {2};
    // Rounded up because the play timers tick in whole seconds: an interval of 4.5 would wait 5
    // seconds, or 300 frames.
    seconds(static_cast<int>(std::ceil(GameData::getInstance()->spawnInterval)));
    ASSERT_NE(bubbleAt(2), nullptr);
    h.tap(bubbleAt(2));
    ASSERT_NE(layer->recipePopup, nullptr);
    h.tap(bubbleAt(2));
    EXPECT_EQ(layer->recipePopup, nullptr);
    // The strip's x is that of the bubble that opened it, and goes back to 0 once it closes.
    EXPECT_FLOAT_EQ(layer->recipePopupX, 0.f);
    EXPECT_EQ(step(), 0);
}

TEST_F(LevelTutorial, LevelTwoOpensTheDrinksWithItsFirstTapOnly) {
    tutorialCustomer(2);
    EXPECT_EQ(step(), 13);
    EXPECT_EQ(guestAt(3)->getDrinkType(), GameData::getInstance()->drinkList.front());
    EXPECT_EQ(guestAt(3)->getDrinkType(), 2011);
    EXPECT_EQ(guestAt(3)->getNeedType(), 1001);
    EXPECT_TRUE(layer->tutorialPause);
    EXPECT_FALSE(layer->drinksEnabled);
    EXPECT_TRUE(enabledMenus().empty());

    h.tapAt(emptySpot());
    EXPECT_EQ(step(), 14);
    EXPECT_TRUE(layer->drinksEnabled);
    // The tutorial is saved as seen on this tap, before any drink is taken or served.
    EXPECT_EQ(ConfigXml::getProp("Game18", "game18_drink"), 1);
    EXPECT_EQ(enabledMenus(), (std::vector<int>{2011}));
    ASSERT_NE(layer->guide, nullptr);

    // 14 to 15: taking the drink; the next overlay 0.2 s later.
    press(2011);
    EXPECT_EQ(step(), 15);
    EXPECT_EQ(layer->guide, nullptr);
    EXPECT_NE(layer->heldDrink, nullptr);
    EXPECT_EQ(InGameScene::findFoodButton(2011)->getFontNum(), 9);
    // 0.2 s is 12 frames, and the thirteenth is a margin.
    h.step(13);
    EXPECT_NE(layer->guide, nullptr);
    EXPECT_TRUE(layer->tutorialPause);

    // 15: serving the drink frees the level and lets the counter go.
    Guest* guest = guestAt(3);
    h.tap(guest);
    EXPECT_TRUE(guest->getIsDrinked());
    EXPECT_EQ(layer->guide, nullptr);
    EXPECT_FALSE(layer->tutorialPause);
    EXPECT_TRUE(layer->counterMenus.empty());
    EXPECT_EQ(step(), 15);
    EXPECT_TRUE(InGameScene::findFoodButton(101)->menu->isEnabled());
}

// The first machine's drink is the one of its level, 2011 to 2017: each opens.
TEST_F(LevelTutorial, TheDrinkStepOpensTheFirstMachineAtEveryLevel) {
    for (int variety = 1; variety <= 7; ++variety) {
        Kitchen k;
        k.machine1 = variety;
        loadSave(k);
        // Cleared before gameScore() prepares the level, so each pass meets the drink step again
        // whatever the previous pass saved.
        ConfigXml::setProp(SaveKeys::kDrinkTutorialDone, 0);
        GameData::getInstance()->gameScore(2);
        run();
        startPlay();
        seconds(1);
        ASSERT_NE(guestAt(3), nullptr) << variety;
        // The id doubles as the counter menu's tag: machine level 3 gives 2013 for both.
        const int drink = 2010 + variety;
        EXPECT_EQ(guestAt(3)->getDrinkType(), drink);
        h.tapAt(emptySpot());
        EXPECT_EQ(step(), 14) << variety;
        EXPECT_EQ(enabledMenus(), (std::vector<int>{drink})) << variety;
        press(drink);
        EXPECT_EQ(step(), 15) << variety;
        EXPECT_NE(layer->heldDrink, nullptr) << variety;
    }
}

TEST_F(LevelTutorial, AnEmptyButtonHoldsTheLevelOnThePhoneUntilItIsPressed) {
    plainLevel();
    GameData::getInstance()->phoneHint = true;
    // A count of 0 makes the next press an empty one, which with the hint raised starts the phone
    // step.
    InGameScene::findFoodButton(101)->setFontNum(0);
    press(101);
    EXPECT_EQ(step(), 16);
    EXPECT_TRUE(layer->tutorialPause);
    EXPECT_EQ(enabledMenus(), (std::vector<int>{TAG_PHONE}));
    // The step, the pause and the menu lock apply at once; only the overlay comes later.
    EXPECT_EQ(layer->guide, nullptr);
    h.step(13);
    ASSERT_NE(layer->guide, nullptr);

    press(TAG_PHONE);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(layer->tutorialPause);
    EXPECT_EQ(layer->guide, nullptr);
    EXPECT_FALSE(GameData::getInstance()->phoneHint);
    EXPECT_EQ(ConfigXml::getProp("Game18", "game18_phone"), 1);
    // Every menu is enabled again and stays in the list, unlike the end of the level 1 and 2
    // tutorials, which empties it.
    EXPECT_EQ(enabledMenus().size(), layer->counterMenus.size());
    EXPECT_EQ(count(h.effectsPlayed(), "sound/phone_began.mp3"), 1);
}

TEST_F(LevelTutorial, AFailedDishHoldsTheLevelOnTheBinUntilItIsPressed) {
    plainLevel();
    GameData::getInstance()->rubbishHint = true;
    // Soup sets the bowl cooking, so soup with no base or ingredients gives the failed dish.
    press(301);
    h.runUntil([this] { return layer->cooked; }, 600, "cooked");
    EXPECT_EQ(step(), 17);
    EXPECT_TRUE(layer->tutorialPause);
    EXPECT_EQ(enabledMenus(), (std::vector<int>{TAG_TRASH}));
    h.step(13);
    ASSERT_NE(layer->guide, nullptr);
    h.clearSounds();

    press(TAG_TRASH);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(layer->tutorialPause);
    EXPECT_FALSE(GameData::getInstance()->rubbishHint);
    EXPECT_EQ(ConfigXml::getProp("Game18", "game18_rubbish"), 1);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{"sound/dao_la_ji.mp3"}));
    EXPECT_EQ(layer->noodle, nullptr);
}

TEST_F(LevelTutorial, PatienceAtThirtySixHoldsTheLevelOnTheSnacksUntilTheyArePressed) {
    Kitchen k;
    // The plate must be there, since its menu is the one this step leaves enabled.
    k.snacks = 1;
    plainLevel(k);
    GameData::getInstance()->snackHint = true;
    layer->freeSeats = {1};
    seconds(static_cast<int>(std::ceil(GameData::getInstance()->spawnInterval)));
    layer->freeSeats.clear();
    ASSERT_NE(bubbleAt(1), nullptr);
    // One tick takes 37 down to 36, the value that triggers the step.
    bubbleAt(1)->setWaitingTime(37);
    seconds(1);
    EXPECT_EQ(step(), 18);
    EXPECT_TRUE(layer->tutorialPause);
    ASSERT_NE(layer->guide, nullptr);
    EXPECT_EQ(enabledMenus(), (std::vector<int>{TAG_SNACK}));
    // Five more seconds leave patience at 36, which shows that the hold stops the customer's
    // countdown too.
    seconds(5);
    EXPECT_EQ(bubbleAt(1)->getWaitTime(), 36);

    press(TAG_SNACK);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(layer->tutorialPause);
    EXPECT_FALSE(GameData::getInstance()->snackHint);
    EXPECT_EQ(ConfigXml::getProp("Game18", "game18_snack"), 1);
    EXPECT_EQ(layer->guide, nullptr);
}

TEST_F(LevelTutorial, WithoutTheirHintsTheHeldStepsNeverOpen) {
    Kitchen k;
    k.snacks = 1;
    plainLevel(k);
    // The same three triggers as in the tests above, an empty button, a failed dish and patience
    // at 36, but with no hint flag raised.
    InGameScene::findFoodButton(101)->setFontNum(0);
    press(101);
    press(301);
    // The seat opens while the dish cooks, so one wait covers both.
    layer->freeSeats = {1};
    h.runUntil([this] { return layer->cooked && !layer->guests.empty(); }, 600, "cooked with a customer");
    layer->freeSeats.clear();
    bubbleAt(1)->setWaitingTime(37);
    seconds(1);
    EXPECT_EQ(step(), 0);
    EXPECT_FALSE(layer->tutorialPause);
    EXPECT_EQ(layer->guide, nullptr);
}

}  // namespace

namespace {

TEST_F(LevelTutorial, WhileEveryPhoneOrderRunsThePhoneStepWaitsForABarToFinish) {
    plainLevel();
    GameData* data = GameData::getInstance();
    data->phoneHint = true;
    InGameScene::findFoodButton(101)->setFontNum(0);
    press(101);
    h.step(13);
    ASSERT_EQ(step(), 16);
    // Orders equal to capacity mean that no further delivery can start, so the press is ignored
    // without a sound and the step stays 16.
    data->phoneOrders = data->phoneCapacity;
    h.clearSounds();
    press(TAG_PHONE);
    EXPECT_EQ(step(), 16);
    EXPECT_TRUE(h.effectsPlayed().empty());
    // One order below capacity is enough for the next press to end the step.
    data->phoneOrders -= 1;
    press(TAG_PHONE);
    EXPECT_EQ(step(), 0);
}

}  // namespace
