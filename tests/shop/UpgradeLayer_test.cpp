// The kitchen upgrade screen: buying against both prices, the coins hint and its chain,
// what a cell shows, the drink album, the scroll offset, the close, and the map's ways in.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/SaveKeys.h"
#include "shop/KitchenUpgradeTableView.h"
#include "shop/TopUpHintsLayer.h"
#include "shop/UpgradeLayer.h"
#include "support/SaveFileBuilder.h"
#include "ui/GuideLayer.h"
#include "ShopFixture.h"

using shop_test::ShopTest;

namespace {

// Checks the kitchen upgrade screen: what a purchase costs and saves, what the cells show, and how
// the screen gives way to the store and returns. enterWithLevels writes the item levels to a save
// and enters the map, and openKitchen presses the map's button, so balances and levels have to be
// set up before the screen opens. Items are known by ids from 1, and the finders look up the list,
// a cell or a button anew on each call, since an upgrade or a trip through the store may replace
// them. Purchases show in data(), in the save and in the coins hint.
class KitchenTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Below the level of 31 that drink machine 3 asks for, so that item stays locked unless a
        // test raises this.
        data()->reachedLevel = 20;
    }
    // Kitchen levels by item id 1..7 in the save, then the map.
    void enterWithLevels(std::initializer_list<int> levels) {
        testing_support::SaveFileBuilder save;
        int id = 1;
        // Ids follow the order of the list: {2, 0, 0, 0, 0, 1, 1} puts item 1 at level 2, items 6
        // and 7 at level 1 and the rest at 0.
        for (int level : levels) save.set(SaveKeys::kKitchenLevel.of(id++), level);
        save.write();
        // Reloads the drinks after the save is written and before the map is entered, so that
        // drink states from an earlier round do not carry over.
        data()->initTasksDrinkVec();
        enterMap();
    }
    UpgradeLayer* openKitchen() {
        h.tap(itemOf(sideMenu(LevelScene::TAG_KITCHEN)));
        h.stepSeconds(0.5);
        return kitchen();
    }
    UpgradeLayer* kitchen() const {
        const auto found = h.findByKind("UpgradeLayer");
        return found.size() == 1 ? dynamic_cast<UpgradeLayer*>(found.front().node) : nullptr;
    }
    eng::TableView* table() const {
        return kitchen() && kitchen()->itemList ? kitchen()->itemList->tableView : nullptr;
    }
    // Cells count from 0 and item ids from 1.
    eng::TableViewCell* cell(int id) const { return table() ? table()->cellAtIndex(id - 1) : nullptr; }
    eng::MenuItemSprite* button(int id) const {
        eng::TableViewCell* c = cell(id);
        // The button carries the item's id as its tag. A locked item or one at its top level has
        // none, so null here is a result some tests expect.
        return c ? menuItemIn(c, id) : nullptr;
    }
    const UpKitchen& item(int id) const { return data()->upKitchenVec[static_cast<std::size_t>(id - 1)]; }
    TopUpHintsLayer* hint() const {
        const auto found = h.findByKind("TopUpHintsLayer");
        return found.size() == 1 ? dynamic_cast<TopUpHintsLayer*>(found.front().node) : nullptr;
    }
};

// Item 1 at level 2: 30 cash and 10,000 coins for level 3.
TEST_F(KitchenTest, ABuyNeedsBothPricesAndSavesTheLevelWithTheBalances) {
    struct Case {
        unsigned cash;
        unsigned coins;
        bool bought;
        bool hint;
    };
    // Exactly enough buys, and one more of each leaves 1 and 1. One coin short opens the hint; one
    // cash short buys nothing and opens no hint.
    for (const Case c : {Case{30, 10000, true, false}, Case{30, 9999, false, true}, Case{29, 10000, false, false},
                         Case{31, 10001, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.cash << " cash, " << c.coins << " coins");
        data()->cash = c.cash;
        data()->coins = c.coins;
        enterWithLevels({2, 0, 0, 0, 0, 1, 1});
        ASSERT_NE(openKitchen(), nullptr);
        h.clearSounds();
        h.tap(button(1));
        // The press clicks whether or not it buys, and even a refusal gives no warning, unlike in
        // the store.
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(warnings(), 0);
        EXPECT_EQ(hint() != nullptr, c.hint);
        if (c.hint) {
            EXPECT_EQ(hint()->getParent(), kitchen()->contentLayer);
        }
        EXPECT_EQ(data()->cash, c.bought ? c.cash - 30 : c.cash);
        EXPECT_EQ(data()->coins, c.bought ? c.coins - 10000 : c.coins);
        EXPECT_EQ(item(1).level, c.bought ? 3 : 2);
        // As a new process finds it.
        EXPECT_EQ(savedI(SaveKeys::kKitchenLevel.of(1)), c.bought ? 3 : 2);
        // The balances are written together with the level, whereas a purchase in the store leaves
        // the save untouched.
        EXPECT_EQ(savedU(SaveKeys::kCash), data()->cash);
        EXPECT_EQ(savedU(SaveKeys::kCoins), data()->coins);
        if (c.bought) {
            EXPECT_EQ(TopInformation::cash->getString(), std::to_string(c.cash - 30));
        }
    }
}

// Above 2^24 a float would take 15,000,000 coins from 16,777,217 and leave 1,777,216.
TEST_F(KitchenTest, LargeBalancesAreChargedExactly) {
    data()->cash = 16777217u;
    data()->coins = 16777217u;
    enterWithLevels({2, 0, 0, 7, 0, 1, 1});
    // The item needs a higher reached level than the fixture gives, and the kitchen items are
    // rebuilt here so that they take it into account before the screen opens.
    data()->reachedLevel = 420;
    data()->initUpKitchenVec();
    openKitchen();
    // Scrolls to the end of the list, so that item 4 has a cell whose button can be tapped.
    table()->setContentOffset(eng::Vec2(0.f, 0.f));
    h.tap(button(4));
    EXPECT_EQ(data()->coins, 1777217u);
    // The cash price is 5,000: 16,777,217 - 5,000 = 16,772,217. A float would have started from
    // 16,777,216 and ended one short.
    EXPECT_EQ(data()->cash, 16772217u);
}

TEST_F(KitchenTest, APriceOfZeroIsNeitherShownNorRequired) {
    data()->cash = 0;
    data()->coins = 6000;
    enterWithLevels({2, 0, 0, 0, 0, 1, 1});
    openKitchen();
    eng::TableViewCell* machine2 = cell(2);
    ASSERT_NE(machine2, nullptr);
    // The first level of item 2 costs 6,000 coins and no cash, so the cash picture is left out and
    // a balance of 0 cash is enough.
    EXPECT_TRUE(h.findByFrame("upgrade_cash.png", machine2).empty());
    EXPECT_FALSE(h.findByText("6000", machine2).empty());
    EXPECT_FALSE(h.findByFrame("buy_00.png", machine2).empty());
    h.tap(button(2));
    EXPECT_EQ(item(2).level, 1);
    EXPECT_EQ(data()->coins, 0u);
}

TEST_F(KitchenTest, DrinkMachineTwoUnlocksItsDrinkAndThePhoneTouchesNoAlbum) {
    data()->cash = 1000;
    data()->coins = 100000;
    data()->reachedLevel = 40;
    enterWithLevels({2, 0, 0, 0, 0, 1, 1});
    openKitchen();
    h.tap(button(2));
    auto drink = [this](int id) {
        for (const Tasks& t : data()->tasksDrinkVec)
            if (t.id == id) return t.state;
        // -1 tells a drink missing from the list from one that is there with state 0.
        return -1;
    };
    EXPECT_EQ(drink(2021), 1);
    EXPECT_EQ(savedI(SaveKeys::kDrinkState.of(2021)), 1);
    EXPECT_EQ(data()->newDrinks, 3);  // 2011, 2012 of machine 1 at level 2, and 2021

    table()->setContentOffset(eng::Vec2(0.f, 0.f));
    h.tap(button(6));
    EXPECT_EQ(item(6).level, 2);
    // Upgrading item 6 adds no drink: the count stays at 3 and drink 2022 keeps state 0.
    EXPECT_EQ(data()->newDrinks, 3);
    EXPECT_EQ(drink(2022), 0);
}

TEST_F(KitchenTest, ACellShowsTheLockTheTopLevelAndThePotsTimes) {
    enterWithLevels({2, 0, 0, 0, 3, 1, 1});
    openKitchen();
    // Machine 3 needs level 31.
    eng::TableViewCell* locked = cell(3);
    EXPECT_FALSE(h.findByFrame("kitchenUpgradeBtn_2.png", locked).empty());
    EXPECT_FALSE(h.findByFrame("level_to_unlock_00.png", locked).empty());
    EXPECT_FALSE(h.findByText("31", locked).empty());
    // With level 20 reached, a lock is shown in place of the button.
    EXPECT_EQ(menuItemIn(locked, 3), nullptr);
    // Snacks at their top level.
    table()->setContentOffset(eng::Vec2(0.f, 0.f));
    eng::TableViewCell* top = cell(5);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(h.findByFrame("max_00.png", top).empty());
    EXPECT_EQ(menuItemIn(top, 5), nullptr);
    // There is no next level to compare with, so the upgrade arrow is absent too.
    EXPECT_TRUE(h.findByFrame("upgrade_up.png", top).empty());
    // The pot: 1.5 s now, 0.75 s next.
    EXPECT_FALSE(h.findByText("1.5 s", cell(7)).empty());
    // Times are shown to one decimal, so 0.75 appears as 0.8.
    EXPECT_FALSE(h.findByText("0.8 s", cell(7)).empty());
    // 0.35f is stored slightly below 0.35, so it rounds down to 0.3. Item 1's effect is a plain
    // number with no unit.
    EXPECT_EQ(KitchenUpgradeTableView::effectText(7, 0.35f), "0.3 s");
    EXPECT_EQ(KitchenUpgradeTableView::effectText(1, 25.f), "25");
}

// Items at the top level or below their unlock level have no button; a press that
// still arrives (a stale cell) gives nothing, although the top level's prices read 0.
TEST_F(KitchenTest, AStrayPressAtTheTopOrBelowTheUnlockLevelGivesNothing) {
    data()->cash = 5000;
    data()->coins = 5000000;
    enterWithLevels({2, 0, 0, 0, 3, 1, 1});
    openKitchen();
    // The tagged item goes straight to the list's callback, past the missing buttons, so the
    // callback itself has to refuse.
    eng::MenuItemSprite* fake = eng::MenuItemSprite::create(eng::Sprite::create(), nullptr);
    // Item 5 is at its top level 3, and item 3 waits for level 31. The balances are ample, so lack
    // of money cannot be what stops the purchase.
    for (int id : {5, 3}) {
        SCOPED_TRACE(id);
        const int level = item(id).level;
        fake->setTag(id);
        kitchen()->itemList->menuCallback(fake);
        EXPECT_EQ(item(id).level, level);
        EXPECT_EQ(savedI(SaveKeys::kKitchenLevel.of(id)), level);
        EXPECT_EQ(data()->cash, 5000u);
    }
}

TEST_F(KitchenTest, AnUpgradeAtTheEndOfTheListKeepsItThere) {
    data()->cash = 1000;
    data()->coins = 1000000;
    enterWithLevels({2, 0, 0, 0, 0, 1, 1});
    openKitchen();
    table()->setContentOffset(eng::Vec2(0.f, 0.f));  // the end: the last cell at the bottom
    h.tap(button(7));
    EXPECT_EQ(item(7).level, 2);
    // The purchase refreshes the list, which must not jump back to its start.
    EXPECT_FLOAT_EQ(table()->getContentOffset().y, 0.f);
    // Looked up again, since the cell from before the upgrade may have been replaced.
    ASSERT_NE(cell(7), nullptr);
    EXPECT_FALSE(h.findByText("0.8 s", cell(7)).empty());
}

TEST_F(KitchenTest, CloseSlidesTheBoxesBackAndEndsStepTwelve) {
    // 0 is the control: closing outside step 12 must leave the overlay alone.
    for (int step : {12, 0}) {
        SCOPED_TRACE(step);
        enterWithLevels({1, 0, 0, 0, 0, 1, 1});
        // Set once the map is up, so the overlay added below is the one under test. The step 20
        // test sets its step before entering, because there the map must build its own guide.
        data()->guideStep = step;
        GuideLayer* overlay = GuideLayer::create();
        h.scene()->addChild(overlay, 50, TAG_GUIDE);
        openKitchen();
        h.tap(menuItemIn(kitchen()->contentLayer, UpgradeLayer::TAG_CLOSE));
        h.stepSeconds(0.3);
        EXPECT_EQ(kitchen(), nullptr);
        EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.f);
        // The overlay goes only when the close ends step 12; the step reads 0 afterwards in both
        // rounds.
        EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE) == nullptr, step == 12);
        EXPECT_EQ(data()->guideStep, 0);
    }
}

TEST_F(KitchenTest, TheCoinsHintsYesPutsTheStoreInTheKitchensPlace) {
    data()->cash = 100;
    data()->coins = 0;
    enterWithLevels({2, 0, 0, 0, 0, 1, 1});
    UpgradeLayer* old = openKitchen();
    // The old kitchen's list is left scrolled; a new one shows it from the start.
    const eng::Vec2 start = table()->getContentOffset();
    table()->setContentOffset(start + eng::Vec2(0, 40));
    // Makes sure the list really moved; otherwise an old kitchen left in place would pass the
    // offset check at the end.
    ASSERT_NE(table()->getContentOffset(), start);
    h.tap(button(1));
    TopUpHintsLayer* hintLayer = hint();
    ASSERT_NE(hintLayer, nullptr);
    // The hint sits on the kitchen's content layer, yet Yes must replace the whole kitchen and put
    // the store on the map.
    EXPECT_EQ(hintLayer->getParent(), old->contentLayer);
    EXPECT_EQ(hintLayer->hintKind, 1);
    EXPECT_FALSE(h.findByFrame("hintsImg.png", hintLayer).empty());
    // Gives the hint time to finish opening before its button is tapped.
    h.stepSeconds(0.2);
    h.tap(menuItemIn(hintLayer->contentLayer, TopUpHintsLayer::TAG_YES));
    EXPECT_EQ(kitchen(), nullptr);
    StoreLayer* s = store();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), map());
    EXPECT_EQ(s->currentTab, StoreLayer::kCoinPage);
    // 1 stands for the kitchen. Closing the store brings that screen back and sets the origin to 0
    // again.
    EXPECT_EQ(data()->storeOrigin, 1);
    h.stepSeconds(0.5);
    closeStore(s);
    // One kitchen, a new one: the old one left with the store's opening.
    ASSERT_NE(kitchen(), nullptr);
    EXPECT_EQ(table()->getContentOffset(), start);
    EXPECT_EQ(kitchen()->getParent(), map());
    EXPECT_EQ(data()->storeOrigin, 0);
}

TEST_F(KitchenTest, TheCoinsHintsNoLeavesTheKitchenUsable) {
    data()->cash = 100;
    data()->coins = 0;
    enterWithLevels({2, 0, 0, 0, 0, 1, 1});
    UpgradeLayer* k = openKitchen();
    h.tap(button(1));
    ASSERT_NE(hint(), nullptr);
    h.stepSeconds(0.2);
    h.tap(menuItemIn(hint()->contentLayer, TopUpHintsLayer::TAG_NO));
    h.step(1);
    EXPECT_EQ(hint(), nullptr);
    // The same pointer as before: No removes the hint and does not rebuild the screen.
    EXPECT_EQ(kitchen(), k);
    // The 100 cash already covers the price of 30, so topping the coins up to 10,000 is all item 1
    // needs to reach level 3.
    data()->coins = 10000;
    h.tap(button(1));
    EXPECT_EQ(item(1).level, 3);
}

TEST_F(KitchenTest, TheKitchensBarLeadsToTheStoreAndBack) {
    enterWithLevels({1, 0, 0, 0, 0, 1, 1});
    UpgradeLayer* k = openKitchen();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->getParent(), map());
    EXPECT_EQ(k->getLocalZOrder(), 10);
    pressBarBox(k->topBar, StoreLayer::kEnergyPage);
    EXPECT_EQ(kitchen(), nullptr);
    ASSERT_NE(store(), nullptr);
    EXPECT_EQ(store()->getParent(), map());
    EXPECT_EQ(data()->storeOrigin, 1);
    h.stepSeconds(0.5);
    closeStore(store());
    EXPECT_NE(kitchen(), nullptr);
    h.stepSeconds(0.2);
    // The map's boxes come to rest at 0 even with the reopened kitchen on screen.
    EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.f);
}

TEST_F(KitchenTest, TheKitchenButtonEndsStepTwenty) {
    // Both are set before the map is entered, so that it puts up its own guide.
    data()->guideStep = 20;
    data()->mapGuide = true;
    enterWithLevels({1, 0, 0, 0, 0, 1, 1});
    h.stepSeconds(0.5);
    // The guide must exist first, or finding it gone afterwards would show nothing.
    ASSERT_NE(map()->guide, nullptr);
    openKitchen();
    EXPECT_NE(kitchen(), nullptr);
    // The map's pointer has to be cleared along with the node on the scene, or it would be left
    // dangling.
    EXPECT_EQ(map()->guide, nullptr);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_GUIDE), nullptr);
    EXPECT_EQ(data()->guideStep, 0);
    EXPECT_FALSE(data()->mapGuide);
    EXPECT_EQ(savedI(SaveKeys::kUnlockTutorialDone), 1);
}

TEST_F(KitchenTest, TheOpenKitchenFlagOpensItOnEntry) {
    data()->openKitchen = true;
    enterWithLevels({1, 0, 0, 0, 0, 1, 1});
    // The flag works once: entering the map uses it up, so a later entry does not open the kitchen
    // again.
    EXPECT_FALSE(data()->openKitchen);
    ASSERT_NE(kitchen(), nullptr);
    EXPECT_EQ(kitchen()->getParent(), map());
}

}  // namespace
