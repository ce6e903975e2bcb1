// Set-up, screen, clock and closing of the level scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Stage.h"
#include "foundation/GameTags.h"
#include "play/Money.h"
#include "support/CaseNames.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// One kitchen with the values the level must derive from it. Phone decides restockSpeed and
// capacity, pot decides cookSpeed.
struct KitchenCase {
    int phone, pot;
    float restockSpeed, cookSpeed;
    int capacity;
};

class LevelSetUp : public LevelTest {};

TEST_F(LevelSetUp, KitchenLevelsGiveTheSpeedsAndThePhoneCapacity) {
    // The rows are not plain multiples of the first: at level 3 the restock speed is four times
    // the first, while the cooking share goes 0.0006, 0.0012, 0.0026.
    const KitchenCase cases[] = {
        {1, 1, 1136 * 0.0009f, 1136 * 0.0006f, 1},
        {2, 2, 1136 * 0.0018f, 1136 * 0.0012f, 2},
        {3, 3, 1136 * 0.0036f, 1136 * 0.0026f, 4},
    };
    for (const KitchenCase& c : cases) {
        Kitchen k;
        k.phone = c.phone;
        k.pot = c.pot;
        GameData* data = GameData::getInstance();
        // Leftovers of an earlier level are planted here, because GameData outlives the scene and
        // the set-up has to clear them.
        data->levelMoney = 77;
        data->phoneOrders = 3;
        data->fullHeart = true;
        enter(5, k);
        EXPECT_FLOAT_EQ(data->restockSpeed, c.restockSpeed) << c.phone;
        EXPECT_FLOAT_EQ(data->cookSpeed, c.cookSpeed) << c.pot;
        EXPECT_EQ(data->phoneCapacity, c.capacity) << c.phone;
        EXPECT_FLOAT_EQ(data->bowlDelay, 0.3f);
        EXPECT_EQ(data->levelMoney, 0);
        EXPECT_EQ(data->phoneOrders, 0);
        EXPECT_FALSE(data->fullHeart);
        EXPECT_EQ(data->snackLevel, 0);
    }
}

TEST_F(LevelSetUp, AnUnownedPhoneAndPotLeaveTheSpeedsAsTheyWere) {
    Kitchen k;
    k.phone = 0;
    k.pot = 0;
    // Speeds that none of the kitchen levels gives, so finding them unchanged shows that level 0
    // writes neither. The phone capacity is still set, to 1.
    GameData::getInstance()->restockSpeed = 4.5f;
    GameData::getInstance()->cookSpeed = 2.5f;
    enter(5, k);
    EXPECT_FLOAT_EQ(GameData::getInstance()->restockSpeed, 4.5f);
    EXPECT_FLOAT_EQ(GameData::getInstance()->cookSpeed, 2.5f);
    EXPECT_EQ(GameData::getInstance()->phoneCapacity, 1);
}

TEST_F(LevelSetUp, TheSnackLevelComesFromTheKitchenAndShowsThePlateButton) {
    Kitchen k;
    k.snacks = 2;
    enter(5, k);
    EXPECT_EQ(GameData::getInstance()->snackLevel, 2);
    ASSERT_NE(layer->snackRefillMenu, nullptr);
    EXPECT_EQ(layer->snackRefillMenu->getTag(), TAG_SNACK);
    ASSERT_NE(layer->snackRefillItem, nullptr);
    EXPECT_EQ(layer->snackRefillItem->getOpacity(), 0);
}

TEST_F(LevelSetUp, LevelOneStartsTheFirstCustomerStepWithTheCounterShut) {
    enter(1);
    EXPECT_EQ(GameData::getInstance()->guideStep, 4);
    // Without this check an empty list would let the loop below pass without testing a menu.
    ASSERT_FALSE(layer->counterMenus.empty());
    for (eng::Menu* menu : layer->counterMenus) EXPECT_FALSE(menu->isEnabled()) << menu->getTag();
}

TEST_F(LevelSetUp, LevelTwoRunsTheDrinkStepOnlyWhileItsKeyIsAbsent) {
    enter(2);
    EXPECT_EQ(GameData::getInstance()->guideStep, 13);
    EXPECT_FALSE(layer->drinksEnabled);

    // The step is kept in GameData and would still be 13 from the first run, so it is set back
    // before the next level is built.
    GameData::getInstance()->guideStep = 0;
    ConfigXml::setProp("Game18", "game18_drink", "1", false);
    GameData::getInstance()->gameScore(2);
    run();
    EXPECT_EQ(GameData::getInstance()->guideStep, 0);
    EXPECT_TRUE(layer->drinksEnabled);

    // Level three with the key at 0 starts no drink step either, so the step is bound to level
    // two.
    GameData::getInstance()->gameScore(3);
    ConfigXml::setProp("Game18", "game18_drink", "0", false);
    run();
    EXPECT_EQ(GameData::getInstance()->guideStep, 0);
}

TEST_F(LevelSetUp, TheBannerIsShownWhenTheLevelIsBuilt) {
    enter(3);
    EXPECT_TRUE(sentToHost("showBanner"));
}

TEST_F(LevelSetUp, TheGoalPanelShowsTheMoneyOfTheFirstStar) {
    // The panel shows the smallest whole sum that earns the first star. With a goal of 300 that is
    // 98, as 97 earns none in the StarRule test.
    const struct {
        int target;
        const char* shown;
    } cases[] = {{300, "98"}, {80, "27"}};
    for (const auto& c : cases) {
        loadSave(Kitchen());
        GameData::getInstance()->gameScore(5);
        // The goal is set after gameScore and before run(), so that the panel is built with it.
        GameData::getInstance()->targetMoney = c.target;
        run();
        EXPECT_EQ(h.findByText(c.shown, layer).size(), 1u) << c.target;
    }
}

TEST_F(LevelSetUp, ADamagedSaveNeverReadsOutsideTheTables) {
    loadSave(Kitchen());
    ConfigXml::setProp("Game14", "game14_6", "99", false);
    ConfigXml::setProp("Game14", "game14_7", "-4", false);
    GameData* data = GameData::getInstance();
    // Fills the kitchen records from the save, so it has to come before the two levels are
    // overwritten by hand.
    data->initUpKitchenVec();
    data->upKitchenVec[5].level = 99;  // as a record that bypassed the loader would hold
    data->upKitchenVec[6].level = -4;
    data->gameScore(5);
    // Written after gameScore so that the scene itself meets the bad number. It must pull 9999
    // down to 510 and, further below, -3 up to 1.
    data->curLevel = 9999;
    run();
    EXPECT_EQ(data->curLevel, 510);
    // 4 is the capacity of phone level three, so a level beyond the table counts as the highest
    // one.
    EXPECT_EQ(data->phoneCapacity, 4);
    EXPECT_FALSE(layer->counterMenus.empty());
    data->curLevel = -3;
    run();
    EXPECT_EQ(data->curLevel, 1);
}

// ---------------------------------------------------------------- clock

class LevelClock : public LevelTest {
protected:
    // No customers: nothing holds the closing back.
    void emptyRestaurant(int level) {
        playing(level);
        layer->freeSeats.clear();
    }
    bool closed() const { return !h.findByFrame("closed.png", layer).empty(); }
};

// The first second leaves the display as it is, so 00:30 becomes 00:01 after 30 seconds and 00:00
// after 31. At 00:00 the closing is due, and the sign follows one second later, at 32.
TEST_F(LevelClock, LevelOneRunsHalfAMinute) {
    emptyRestaurant(1);
    EXPECT_EQ(clockText(), "00:30");
    seconds(1);
    EXPECT_EQ(clockText(), "00:30");
    seconds(29);
    EXPECT_EQ(clockText(), "00:01");
    EXPECT_FALSE(layer->closingDue);
    seconds(1);
    EXPECT_EQ(clockText(), "00:00");
    EXPECT_TRUE(layer->closingDue);
    EXPECT_FALSE(closed());
    seconds(1);
    EXPECT_TRUE(closed());
    // With the sign up, both the clock and the arrival of customers must have stopped.
    EXPECT_FALSE(layer->isScheduled(&InGameScene::playTimeOver));
    EXPECT_FALSE(layer->isScheduled(&InGameScene::createGuest));
}

TEST_F(LevelClock, OtherLevelsRunAMinuteAndTen) {
    emptyRestaurant(7);
    EXPECT_EQ(clockText(), "01:10");
    seconds(1);
    EXPECT_EQ(clockText(), "01:10");
    seconds(10);
    EXPECT_EQ(clockText(), "01:00");
    seconds(1);
    EXPECT_EQ(clockText(), "00:59");
    // 1 + 10 + 1 + 59 seconds make 71, one more than the 70 shown at the start, because the first
    // second does not count down.
    seconds(59);
    EXPECT_EQ(clockText(), "00:00");
    EXPECT_FALSE(closed());
    seconds(1);
    EXPECT_TRUE(closed());
}

TEST_F(LevelClock, AHeldStepStopsTheClock) {
    emptyRestaurant(7);
    seconds(3);
    const std::string before = clockText();
    layer->tutorialPause = true;
    // Far longer than the 70 seconds of the level, so a clock that still ran would have reached
    // its end.
    seconds(200);
    EXPECT_EQ(clockText(), before);
}

TEST_F(LevelClock, AnEmptyRestaurantClosesTwoAndAHalfSecondsAfterTheClosedSign) {
    emptyRestaurant(1);
    seconds(32);
    ASSERT_TRUE(closed());
    // 30 + 2 x 60 is 150 frames, two and a half seconds at 60 frames a second. Stopping one frame
    // short and then adding it pins the exact frame. The hideBanner message is what shows that the
    // level has closed.
    h.step(30 + 2 * 60 - 1);
    EXPECT_FALSE(sentToHost("hideBanner"));
    h.step(1);
    EXPECT_TRUE(sentToHost("hideBanner"));
}

TEST_F(LevelClock, ASeatedCustomerHoldsTheClosingBack) {
    playing(1);
    seconds(32);
    ASSERT_FALSE(layer->guests.empty());
    ASSERT_TRUE(closed());
    seconds(10);
    EXPECT_FALSE(sentToHost("hideBanner"));
    // The customer leaves unpaid once its patience is gone.
    h.runUntil([this] { return layer->guests.empty(); }, 70 * 60, "the last customer leaves");
    // The wait starts when the last customer has gone: the same 150 frames as in an empty
    // restaurant, with one to spare.
    h.step(30 + 120 + 1);
    EXPECT_TRUE(sentToHost("hideBanner"));
}

TEST_F(LevelClock, TheClosingCountsTheLitStarsAndSavesTheBalances) {
    emptyRestaurant(1);
    GameData::getInstance()->coins = 4321;
    layer->starSprites[0]->setOpacity(255);
    layer->starSprites[2]->setOpacity(255);
    // One short of fully opaque, so this star must not count and the total stays at 2.
    layer->starSprites[1]->setOpacity(254);
    // The sign comes at 32 seconds and the closing 2.5 seconds later, so 35 is past both.
    seconds(32 + 3);
    EXPECT_EQ(GameData::getInstance()->levelStars, 2);
    EXPECT_EQ(ConfigXml::getUProp("Game2", "game2"), 4321u);
}

// ---------------------------------------------------------------- screen

class LevelScreenWidth : public LevelTest, public ::testing::WithParamInterface<eng::Size> {
protected:
    // The screen size goes to the base constructor, so it is known before a level is entered.
    LevelScreenWidth() : LevelTest(GetParam()) {}
};

TEST_P(LevelScreenWidth, StretchedPicturesFillTheVisibleWidth) {
    enter(5);
    // The stretch is measured against the 640-point design width: a visible width of 720 gives a
    // scale of 1.125. The width is read from the stage, as the visible size need not equal the
    // screen size given.
    const float right = eng::Stage::instance().getVisibleSize().width;
    for (const char* frame : {"levelBg_1.png", "glim_01.png", "game_top_box.png", "workbench_01.png"}) {
        eng::Node* node = h.only(h.findByFrame(frame, layer), frame);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getScaleX(), right / 640.f) << frame;
        EXPECT_FLOAT_EQ(node->getScaleY(), 1.f) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelScreenWidth,
                         ::testing::Values(eng::Size(640, 1136), eng::Size(720, 1136), eng::Size(1080, 1920)),
                         [](const auto& info) {
                             return testing_support::caseName("Screen", static_cast<long long>(info.param.width)) +
                                    testing_support::caseName("By", static_cast<long long>(info.param.height));
                         });

TEST_F(LevelSetUp, TheCashRegisterIsTheLevelsOwn) {
    enter(5);
    eng::Node* reg = h.only(h.findByFrame("game_cash_register.png", layer), "register");
    EXPECT_EQ(Money::cashRegister, reg);
}

// A replay builds the next level before the old one goes.
TEST_F(LevelSetUp, ANewLevelKeepsItsSharedListsWhenTheOldOneIsReleased) {
    // Both levels are alive for a moment, and the register pointer and the button list are static.
    // The second level fills them before the first is released, so the release must not clear what
    // now belongs to the second.
    enter(5);
    eng::Scene* second = InGameScene::createScene();
    ASSERT_NE(second, nullptr);
    InGameScene* next = level_test::levelLayer(second);
    eng::Stage::instance().replaceScene(second);
    h.step(2);  // the first level is released
    ASSERT_NE(Money::cashRegister, nullptr);
    EXPECT_EQ(Money::cashRegister->getParent(), next);
    FoodButton* base = InGameScene::findFoodButton(100);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getParent(), next);
    // The fixture still points at the released level, so its layer has to be replaced before
    // startPlay() is called.
    layer = next;
    // No guide step may hold the play back, or the tap on the base would not be served.
    GameData::getInstance()->guideStep = 0;
    startPlay();
    h.step(20);  // the bowl lands
    h.tap(base->item);
    // The base starts with 15, and one tap takes one, which shows that the button of the new level
    // is live.
    EXPECT_EQ(base->getFontNum(), 14);
}

}  // namespace
