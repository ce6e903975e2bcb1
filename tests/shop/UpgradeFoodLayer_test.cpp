// The food upgrade screen: 5 stars a level, the price ladders, the reset and what it
// saves, a food at its top level, the star label, and the ways in and out.
#include <gtest/gtest.h>

#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/LevelTables.h"
#include "foundation/SaveKeys.h"
#include "shop/UpgradeFoodLayer.h"
#include "shop/UpgradeTableView.h"
#include "support/SaveFileBuilder.h"
#include "ShopFixture.h"

using shop_test::ShopTest;

namespace {

// Checks the food upgrade screen, from buying levels with stars to resetting them for cash and
// leaving through the bar or the buttons. enterWithStars writes a save, reloads the foods from it
// and enters the map; openFoods then presses the map's button, and the helpers look up the open
// screen afresh on each call, giving null when it is gone. Tests therefore enter first and open
// second. Presses go through the visible button or, for a food that may be scrolled away, straight
// to the list's callback, and results are read from data(), the save and the cells.
class FoodTest : public ShopTest {
protected:
    // Stars free for upgrades, then the map with the foods as loaded.
    void enterWithStars(int total, int spent) {
        // The save must be written before the foods are loaded from it. Tests that loop rely on
        // this: a level bought in one round must be gone in the next.
        testing_support::SaveFileBuilder save;
        save.set(SaveKeys::kSpentStars, spent).set(SaveKeys::kFoodKeysMoved, 1);
        save.write();
        data()->initAllFoodVec();
        // Stars are never taken from the total; what can be spent is total minus spent, so 15 and
        // 10 leave 5.
        data()->totalStars = total;
        data()->spentStars = spent;
        enterMap();
    }
    UpgradeFoodLayer* openFoods() {
        h.tap(itemOf(sideMenu(LevelScene::TAG_FOOD_UPGRADE)));
        h.stepSeconds(0.5);
        return foods();
    }
    UpgradeFoodLayer* foods() const {
        const auto found = h.findByKind("UpgradeFoodLayer");
        return found.size() == 1 ? dynamic_cast<UpgradeFoodLayer*>(found.front().node) : nullptr;
    }
    eng::TableView* table() const { return foods() && foods()->foodList ? foods()->foodList->tableView : nullptr; }
    eng::TableViewCell* cell(int index) const { return table() ? table()->cellAtIndex(index) : nullptr; }
    eng::MenuItemSprite* upgradeButton(int index) const {
        eng::TableViewCell* c = cell(index);
        // A food at its top level has no button menu, so the lookup gives null there.
        auto* menu = c ? dynamic_cast<eng::Menu*>(c->getChildByTag(UpgradeTableView::TAG_BUTTON_MENU)) : nullptr;
        return itemOf(menu);
    }
    // A press on a food's button, wherever its cell is scrolled.
    void pressUpgrade(int foodId) {
        // The callback learns the food from the sender's tag, so a bare item with the right tag
        // stands in for a button whose cell is out of view.
        eng::MenuItemSprite* fake = eng::MenuItemSprite::create(eng::Sprite::create(), nullptr);
        fake->setTag(foodId);
        foods()->foodList->menuCallback(fake);
    }
    // Food ids start at 101 and the vector at 0.
    Food& food(int id) { return data()->allFoodVec[static_cast<std::size_t>(id - 101)]; }
    static int foodWithBase(int base) {
        for (int id = 101; id <= 183; ++id)
            if (foodTable[id - FOOD_FIRST_ID][FOOD_COL_BASE_PRICE] == base) return id;
        // 0 is no food's id, so callers can test for a base price the table lacks.
        return 0;
    }
};

TEST_F(FoodTest, FiveFreeStarsBuyALevelAndFourAreRefused) {
    for (int total : {5, 4}) {
        SCOPED_TRACE(total);
        // With 10 already spent, totals of 15 and 14 leave 5 and 4 free, which shows that the
        // spent stars are subtracted.
        enterWithStars(total + 10, 10);
        ASSERT_NE(openFoods(), nullptr);
        h.clearSounds();
        h.tap(upgradeButton(0));
        const bool bought = total == 5;
        EXPECT_EQ(food(101).level, bought ? 1 : 0);
        EXPECT_EQ(data()->spentStars, bought ? 15 : 10);
        EXPECT_EQ(clicks(), bought ? 1 : 0);
        EXPECT_EQ(warnings(), bought ? 0 : 1);
        EXPECT_EQ(savedI(SaveKeys::kSpentStars), bought ? 15 : 10);
        EXPECT_EQ(savedI(SaveKeys::kFoodLevel.of(101)), bought ? 1 : 0);
        if (bought) {
            EXPECT_FALSE(h.findByText("Lv:1/4", cell(0)).empty());
        }
    }
}

TEST_F(FoodTest, PricesClimbTheirLaddersInSinglePrecision) {
    struct Ladder {
        int base;
        float prices[5];
    };
    enterWithStars(500, 0);
    openFoods();
    // prices[0] is the price at level 0. The rest match 5% of the base for each level, rounded: 13
    // gives 13.65, 14.3, 14.95 and 15.6, hence 14, 14, 15 and 16. The step is taken from the base,
    // not from the last rounded price.
    for (const Ladder& l :
         {Ladder{6, {6, 6, 7, 7, 7}}, Ladder{13, {13, 14, 14, 15, 16}}, Ladder{18, {18, 19, 20, 21, 22}}}) {
        SCOPED_TRACE(l.base);
        const int id = foodWithBase(l.base);
        ASSERT_NE(id, 0);
        EXPECT_FLOAT_EQ(food(id).price, l.prices[0]);
        for (int level = 1; level <= 4; ++level) {
            pressUpgrade(id);
            EXPECT_EQ(food(id).level, level);
            EXPECT_FLOAT_EQ(food(id).price, l.prices[level]);
        }
        h.clearSounds();
        pressUpgrade(id);  // already at the top: silent, nothing spent
        EXPECT_EQ(food(id).level, 4);
        EXPECT_TRUE(h.effectsPlayed().empty());
    }
    // Three foods, four levels each, 5 stars a level; the extra press on each at the top added
    // nothing.
    EXPECT_EQ(data()->spentStars, 60);
}

TEST_F(FoodTest, AResetNeedsMoreThanTwentyCashAndStarsToReturn) {
    struct Case {
        unsigned cash;
        int spent;
        bool done;
    };
    // The reset costs 20, but the balance must exceed that, so exactly 20 is refused. With 500
    // cash and no stars spent there is nothing to return, and no cash is taken.
    for (const Case c : {Case{21, 10, true}, Case{20, 10, false}, Case{500, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.cash << " cash, " << c.spent << " spent");
        data()->cash = c.cash;
        enterWithStars(50, 0);
        openFoods();
        // The spent stars come from real upgrades, 10 / 5 = 2 of them, on foods 183 and 182, so
        // the reset has levels to undo.
        for (int i = 0; i < c.spent / 5; ++i) pressUpgrade(183 - i);
        h.clearSounds();
        h.tap(menuItemIn(foods()->contentLayer, UpgradeFoodLayer::TAG_RESET));
        EXPECT_EQ(warnings(), c.done ? 0 : 1);
        EXPECT_EQ(clicks(), c.done ? 1 : 0);
        EXPECT_EQ(data()->cash, c.done ? c.cash - 20 : c.cash);
        EXPECT_EQ(data()->spentStars, c.done ? 0 : c.spent);
        // The checks below hold for a completed reset only.
        if (!c.done) continue;
        EXPECT_FLOAT_EQ(food(101).price, 13.f);
        forgetSaveTable();
        EXPECT_EQ(savedI(SaveKeys::kSpentStars), 0);
        for (int id = 101; id <= 183; ++id) {
            EXPECT_EQ(food(id).level, 0) << id;
            EXPECT_FLOAT_EQ(food(id).price, static_cast<float>(UpgradeTableView::basePrice(id))) << id;
            EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodLevel.of(id)), 0) << id;
        }
        // The cash paid for the reset is saved with it.
        EXPECT_EQ(savedU(SaveKeys::kCash), 1u);
        EXPECT_EQ(TopInformation::cash->getString(), "1");
    }
}

TEST_F(FoodTest, AFoodAtItsTopLevelShowsMaxAndFourStars) {
    enterWithStars(100, 0);
    openFoods();
    for (int i = 0; i < 4; ++i) pressUpgrade(101);
    eng::TableViewCell* top = cell(0);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(h.findByFrame("max_00.png", top).empty());
    EXPECT_EQ(top->getChildByTag(UpgradeTableView::TAG_BUTTON_MENU), nullptr);
    EXPECT_EQ(h.findByFrame("upgrade_item.png", top).size(), 4u);
    EXPECT_EQ(h.findByFrame("upgrade_star.png", top).size(), 4u);
    EXPECT_FALSE(h.findByText("Lv:4/4", top).empty());
    EXPECT_FALSE(h.findByText("+20%", top).empty());
}

TEST_F(FoodTest, AnUpgradeKeepsTheScrollOffsetAndTheStarLabelFollowsWithinHalfASecond) {
    enterWithStars(20, 0);
    openFoods();
    h.stepSeconds(0.05);
    EXPECT_EQ(foods()->starLabel->getString(), "20");
    table()->setContentOffset(eng::Vec2(0.f, -2000.f));
    // Read back from the table, so that the later comparison uses the offset it really holds.
    const float offset = table()->getContentOffset().y;
    pressUpgrade(150);
    EXPECT_FLOAT_EQ(table()->getContentOffset().y, offset);
    // 20 - 5 = 15. The label may lag behind the purchase, so frames are run until it agrees,
    // within a limit of 31.
    h.runUntil([this] { return foods()->starLabel->getString() == "15"; }, 31, "the star label");
}

TEST_F(FoodTest, TheFoodButtonOpensItAndItsBarLeadsToTheStoreAndBack) {
    enterWithStars(10, 0);
    UpgradeFoodLayer* f = openFoods();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getParent(), map());
    EXPECT_EQ(f->getLocalZOrder(), 10);
    // The old screen's list is left scrolled; a new one shows it from the start.
    const eng::Vec2 start = table()->getContentOffset();
    table()->setContentOffset(start + eng::Vec2(0, 400));
    // If the list had not moved, the later check for a new screen would also pass on the old one.
    ASSERT_NE(table()->getContentOffset(), start);
    pressBarBox(f->topBar, StoreLayer::kCoinPage);
    EXPECT_EQ(foods(), nullptr);
    // 4 stands for this screen: closing the store reads it to decide what to bring back.
    EXPECT_EQ(data()->storeOrigin, 4);
    ASSERT_NE(store(), nullptr);
    EXPECT_EQ(store()->getParent(), map());
    h.stepSeconds(0.5);
    closeStore(store());
    ASSERT_NE(foods(), nullptr);
    EXPECT_EQ(table()->getContentOffset(), start) << "a new food screen";
    h.stepSeconds(0.5);
    for (int tag : {UpgradeFoodLayer::TAG_OK, UpgradeFoodLayer::TAG_CLOSE}) {
        SCOPED_TRACE(tag);
        // The first round closes the screen the store brought back; the second finds none and
        // opens it from the map.
        if (!foods()) openFoods();
        h.clearSounds();
        h.tap(menuItemIn(foods()->contentLayer, tag));
        h.stepSeconds(0.3);
        EXPECT_EQ(foods(), nullptr);
        EXPECT_EQ(clicks(), 1);
        EXPECT_FLOAT_EQ(LevelScene::moveLayer->getPositionY(), 0.f);
    }
}

}  // namespace
