// The phone's restock popup: its cards, ticks, deliveries and what they cost.
#include <gtest/gtest.h>

#include "engine/EventDispatcher.h"
#include "engine/MenuItemSprite.h"
#include "foundation/GameTags.h"
#include "play/AwayFood.h"
#include "play/PhoneLayer.h"
#include "support/NodeQueries.h"
#include "LevelFixture.h"

using level_test::Kitchen;
using level_test::LevelTest;

namespace {

// Each test calls ready, opens the popup with open, then acts through tick and button, so presses
// go through the harness as a player's taps would. open and shown search the scene anew, because a
// delivery or a close takes the popup away and a pointer kept from before must not be used after
// that.
class Phone : public LevelTest {
protected:
    // Both pictures are registered before the level is built. freeSeats is emptied before the
    // twenty frames run, so they pass with no seat on the list.
    void ready(int level, Kitchen k = Kitchen()) {
        h.registerFrame("phoneBox.png", eng::Size(600, 700));
        h.registerFrame("pane.png", eng::Size(110, 110));
        playing(level, k);
        layer->freeSeats.clear();
        h.step(20);
    }
    // Gives null unless exactly one popup stands, so a phone that refused to open and a phone
    // opened twice both show up as null.
    PhoneLayer* open() {
        pressCounter(TAG_PHONE);
        h.step(15);  // popped in
        auto found = h.findByKind("PhoneLayer");
        return found.size() == 1 ? static_cast<PhoneLayer*>(found[0].node) : nullptr;
    }
    PhoneLayer* shown() const {
        auto found = h.findByKind("PhoneLayer");
        return found.empty() ? nullptr : static_cast<PhoneLayer*>(found[0].node);
    }
    // A card's tag is the id of the food it restocks; an id without a card gives null.
    AwayFood* card(PhoneLayer* phone, int id) const {
        for (AwayFood* c : phone->cards)
            if (c->getTag() == id) return c;
        return nullptr;
    }
    // A failed ASSERT_NE leaves only this helper: the tap is skipped, but the calling test runs
    // on.
    void tick(PhoneLayer* phone, int id) {
        AwayFood* c = card(phone, id);
        ASSERT_NE(c, nullptr) << id;
        h.tap(c);
    }
    void button(PhoneLayer* phone, int tag) { h.tap(testing_support::buttonWithTag(h, phone, tag)); }
    // Every running restock bar is one phone order.
    static int runningBars() {
        // A button that is not ready counts as one running bar, which gives a count to hold
        // against phoneOrders that does not come from the popup.
        int bars = 0;
        for (const FoodButton* b : InGameScene::mFoodBtnList) bars += b->ready ? 0 : 1;
        return bars;
    }
    GameData* data() const { return GameData::getInstance(); }
};

TEST_F(Phone, CardsShowEveryCounterItemWithItsPriceAndStock) {
    Kitchen k;
    // The machine's level is part of the id and of the picture's name: machine2 = 3 must give card
    // 2023 with upgrade_2_3.png, and machine3 = 7 card 2037.
    k.machine2 = 3;
    k.machine3 = 7;
    ready(31, k);
    // The stock is emptied before the popup opens, so that the card for 102 is built with a 0 and
    // takes the other label colour than 101, which still has stock.
    InGameScene::findFoodButton(102)->setFontNum(0);
    PhoneLayer* phone = open();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->cards.size(), InGameScene::mFoodBtnList.size());
    const struct {
        int id, price;
        const char* picture;
    } cases[] = {{2011, 55, "upgrade_1_1.png"},
                 {2023, 65, "upgrade_2_3.png"},
                 {2037, 75, "upgrade_3_7.png"},
                 {99, 20, "phone_soba.png"},
                 {101, 40, nullptr}};
    for (const auto& c : cases) {
        AwayFood* found = card(phone, c.id);
        ASSERT_NE(found, nullptr) << c.id;
        EXPECT_EQ(found->getFontNum(), c.price) << c.id;
        // 101 has no picture listed, so only its price is checked here.
        if (c.picture) {
            EXPECT_NE(testing_support::childWithFrame(found, c.picture), nullptr) << c.id;
        }
    }
    EXPECT_EQ(card(phone, 102)->haveLabel->getString(), "0");
    EXPECT_EQ(card(phone, 102)->haveLabel->getColor(), (eng::Color3B{217, 50, 31}));
    EXPECT_EQ(card(phone, 101)->haveLabel->getColor(), (eng::Color3B{157, 89, 12}));
}

TEST_F(Phone, WithOneOrderASecondTickWarnsAndTheLabelReadsOneOfOne) {
    ready(1);
    PhoneLayer* phone = open();
    ASSERT_NE(phone, nullptr);
    h.clearSounds();
    tick(phone, 101);
    tick(phone, 102);
    // The first tick clicks and the second only warns: 102 is not added to picked and its tick
    // stays at opacity 0.
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kClick, level_test::kWarning}));
    EXPECT_EQ(phone->picked.size(), 1u);
    EXPECT_EQ(card(phone, 102)->getTick()->getOpacity(), 0);
    h.step(12);
    EXPECT_EQ(phone->picksLabel->getString(), "1/1");
    // A second tap on the ticked card takes the tick back.
    tick(phone, 101);
    EXPECT_TRUE(phone->picked.empty());
    EXPECT_EQ(phone->picksLeft, 1);
}

TEST_F(Phone, ANormalDeliveryNeedsTheMoneyThenStartsTheBarAndCharges) {
    ready(1);
    // 30 is less than the 40 that card 101 costs, so the press warns, charges nothing, starts no
    // bar and leaves the same popup open for the second try.
    data()->levelMoney = 30;
    PhoneLayer* phone = open();
    tick(phone, 101);
    h.clearSounds();
    button(phone, PhoneLayer::kNormalTag);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kWarning}));
    EXPECT_EQ(data()->levelMoney, 30);
    EXPECT_EQ(data()->phoneOrders, 0);
    EXPECT_TRUE(InGameScene::findFoodButton(101)->ready);
    ASSERT_EQ(shown(), phone);

    // Exactly the price is enough: 40 - 40 leaves 0.
    data()->levelMoney = 40;
    h.clearSounds();
    button(phone, PhoneLayer::kNormalTag);
    EXPECT_EQ(data()->levelMoney, 0);
    EXPECT_EQ(data()->phoneOrders, 1);
    EXPECT_FALSE(InGameScene::findFoodButton(101)->ready);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/phone_end.mp3"), 1);
    // The popup is looked for one frame after the delivery, not straight after the press.
    h.step(1);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(Phone, NothingTickedWarnsAndCloseChargesNothing) {
    ready(1);
    data()->levelMoney = 500;
    PhoneLayer* phone = open();
    h.clearSounds();
    button(phone, PhoneLayer::kNormalTag);
    button(phone, PhoneLayer::kExpressTag);
    // One warning for each delivery button, as neither has a ticked card to work with.
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>(2, level_test::kWarning)));
    // Closing with a card still ticked must drop the order: money stays at 500 and the stock at
    // 10.
    tick(phone, 101);
    button(phone, PhoneLayer::kCloseTag);
    h.step(1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(data()->levelMoney, 500);
    EXPECT_EQ(data()->phoneOrders, 0);
    EXPECT_EQ(InGameScene::findFoodButton(101)->getFontNum(), 10);
    // The popup's touches are gone with it: the level takes taps again.
    EXPECT_FALSE(h.tapAt(eng::Vec2(320, 700)).accepted);
}

TEST_F(Phone, AnExpressDeliveryAddsStockAtOnceEvenWhileABarRuns) {
    ready(1);
    // One short of the express price of 65, so this first press must leave the money alone.
    data()->levelMoney = 64;
    PhoneLayer* phone = open();
    tick(phone, 101);
    button(phone, PhoneLayer::kExpressTag);
    EXPECT_EQ(data()->levelMoney, 64) << "40 + 25 is needed";
    data()->levelMoney = 200;
    button(phone, PhoneLayer::kNormalTag);  // a bar on 101: 200 - 40
    ASSERT_EQ(data()->phoneOrders, 1);
    ASSERT_FALSE(InGameScene::findFoodButton(101)->ready);

    data()->phoneOrders = 0;  // lets the phone open again while the bar runs
    phone = open();
    // The order is put back before the bar ends, so that the bar's end takes the count from 1 to
    // 0.
    data()->phoneOrders = 1;
    ASSERT_NE(phone, nullptr);
    tick(phone, 101);
    button(phone, PhoneLayer::kExpressTag);
    EXPECT_EQ(data()->levelMoney, 160 - 65);
    // The stock goes from 10 to 20 at once while the bar still runs; when the bar ends it adds its
    // own 10, which makes 30. The express delivery leaves phoneOrders at 1.
    EXPECT_EQ(InGameScene::findFoodButton(101)->getFontNum(), 20);
    EXPECT_EQ(data()->phoneOrders, 1);
    h.runUntil([] { return InGameScene::findFoodButton(101)->ready; }, 20 * level_test::kFps, "the bar ends");
    EXPECT_EQ(InGameScene::findFoodButton(101)->getFontNum(), 30);
    EXPECT_EQ(data()->phoneOrders, 0);
}

// Only the cards that start a bar are charged, and every order is a running bar.
TEST_F(Phone, NormalDeliveryChargesOnlyTheBarsItStartsAndOrdersCountTheBars) {
    Kitchen k;
    // With this phone two orders can run side by side, which the cases below need.
    k.phone = 2;
    ready(5, k);
    data()->levelMoney = 1000;
    PhoneLayer* phone = open();
    tick(phone, 101);
    button(phone, PhoneLayer::kNormalTag);
    EXPECT_EQ(data()->levelMoney, 960);
    EXPECT_EQ(data()->phoneOrders, runningBars());

    // 101 is restocking: of the two ticks only 102 starts a bar.
    phone = open();
    tick(phone, 101);
    tick(phone, 102);
    // The price is read before the press, while the popup and its cards still stand.
    const int price102 = card(phone, 102)->getFontNum();
    button(phone, PhoneLayer::kNormalTag);
    EXPECT_EQ(data()->levelMoney, 960 - price102);
    EXPECT_EQ(data()->phoneOrders, 2);
    EXPECT_EQ(data()->phoneOrders, runningBars());

    // Every order taken: the phone does not open.
    pressCounter(TAG_PHONE);
    // Both orders are running now, so pressing the phone must bring up nothing.
    h.step(2);
    EXPECT_EQ(shown(), nullptr);

    h.runUntil([] { return runningBars() == 0; }, 20 * level_test::kFps, "every bar ends");
    EXPECT_EQ(data()->phoneOrders, 0);
    phone = open();
    tick(phone, 105);
    button(phone, PhoneLayer::kNormalTag);
    ASSERT_EQ(data()->phoneOrders, 1);
    // One order free, two ticks on idle buttons: one bar, one charge.
    phone = open();
    ASSERT_NE(phone, nullptr);
    // The money is noted here because the order for 105 has already been paid; only the price of
    // 103 may leave it from now on, and 104 must stay ready.
    const int before = data()->levelMoney;
    tick(phone, 103);
    tick(phone, 104);
    const int price103 = card(phone, 103)->getFontNum();
    button(phone, PhoneLayer::kNormalTag);
    EXPECT_EQ(data()->phoneOrders, 2);
    EXPECT_EQ(data()->phoneOrders, runningBars());
    EXPECT_EQ(data()->levelMoney, before - price103);
    EXPECT_FALSE(InGameScene::findFoodButton(103)->ready);
    EXPECT_TRUE(InGameScene::findFoodButton(104)->ready);
    h.runUntil([] { return runningBars() == 0; }, 20 * level_test::kFps, "every bar ends");
    EXPECT_EQ(data()->phoneOrders, 0);
}

TEST_F(Phone, APopupFreedWithItsLevelLeavesNoListenerBehind) {
    ready(1);
    ASSERT_NE(open(), nullptr);
    // The scene is swapped with the popup still open, so it goes down with its level rather than
    // by its own close button. A tap that is still accepted afterwards would mean a listener
    // outlived it.
    eng::Stage::instance().replaceScene(eng::Scene::create());
    h.step(3);
    EXPECT_TRUE(h.findByKind("PhoneLayer").empty());
    EXPECT_FALSE(h.tapAt(eng::Vec2(320, 560)).accepted);
}

TEST_F(Phone, ThePopupClosesWithoutChargingWhenTheLevelCloses) {
    ready(1);
    data()->levelMoney = 100;
    // The clock is cut after ready and before the popup opens, so the level ends while a ticked
    // but undelivered card is showing.
    layer->clockSeconds = 2;  // closes within a few seconds
    PhoneLayer* phone = open();
    tick(phone, 101);
    h.runUntil([this] { return shown() == nullptr; }, 8 * level_test::kFps, "the popup goes with the level");
    EXPECT_FALSE(layer->isScheduled(&InGameScene::closingCallback));
    EXPECT_EQ(data()->levelMoney, 100);
    EXPECT_EQ(data()->phoneOrders, 0);
    EXPECT_TRUE(sentToHost("hideBanner"));
}

}  // namespace
