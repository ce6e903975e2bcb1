// What a purchase leaves in the save when the process ends while it is saved: the kitchen
// buy, the food reset, the album claim and the capsule draw each land with the balances
// that paid for them, or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "engine/Menu.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "foundation/SaveKeys.h"
#include "shop/CollectionLayer.h"
#include "shop/CollectionTabelView.h"
#include "shop/GashapoLayer.h"
#include "shop/KitchenUpgradeTableView.h"
#include "shop/UpgradeFoodLayer.h"
#include "shop/UpgradeLayer.h"
#include "support/DyingFileOps.h"
#include "support/SaveFileBuilder.h"
#include "ShopFixture.h"

using shop_test::ShopTest;
using testing_support::DyingOps;
using testing_support::SaveFileBuilder;
using testing_support::Step;

namespace {

// "Section::key" -> decoded value, every value of the file.
using SavedFile = std::map<std::string, std::string>;

class PurchaseSave : public ShopTest {
protected:
    // The save as the next start finds it.
    static SavedFile savedFile() {
        std::vector<ConfigXml::Entry> entries;
        EXPECT_EQ(ConfigXml::listEntries(ConfigXml::savePath(), entries), ConfigXml::ParseResult::Read);
        SavedFile out;
        for (ConfigXml::Entry& e : entries) {
            ConfigXml::decodeWithNum(e.stored);
            out[e.section + "::" + e.key] = e.stored;
        }
        return out;
    }
    static std::string valueOf(const SavedFile& file, const std::string& key) {
        const auto it = file.find(key);
        return it == file.end() ? "(none)" : it->second;
    }
    // The values found that differ from before or from after.
    static std::string mix(const SavedFile& found, const SavedFile& before, const SavedFile& after) {
        SavedFile keys = before;
        keys.insert(after.begin(), after.end());
        keys.insert(found.begin(), found.end());
        std::string text;
        for (const auto& entry : keys) {
            const std::string& key = entry.first;
            const std::string v = valueOf(found, key), b = valueOf(before, key), a = valueOf(after, key);
            if (v != b || v != a) text += "\n  " + key + " = " + v + " (before " + b + ", after " + a + ")";
        }
        return text;
    }
    template <class Key>
    static std::string name(const Key& key) {
        return std::string(key.section) + "::" + key.key;
    }

    // Runs the purchase once undisturbed, then with the process ending at every step of
    // its first write and of a write after it. Each run starts again from open(); the
    // next start must find the save from before the purchase or the undisturbed one.
    // The keys named must differ between the two (the test sees the item and its price).
    void expectWholeOrNothing(const std::function<void()>& openScreen, const std::function<void()>& buy,
                              const std::vector<std::string>& changed) {
        auto open = [this, &openScreen] {
            data()->energySeconds = 0;  // the energy clock runs on the map between the runs
            openScreen();
        };
        open();
        const SavedFile before = savedFile();
        buy();
        const SavedFile after = savedFile();
        for (const std::string& key : changed) EXPECT_NE(valueOf(before, key), valueOf(after, key)) << key;

        testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
        for (int writesBefore : {0, 1}) {
            for (Step step : testing_support::kEveryStep) {
                SCOPED_TRACE(testing::Message()
                             << "ended at " << testing_support::stepName(step) << " of write " << writesBefore + 1);
                open();
                DyingOps dying(step, writesBefore);
                eng::FileService::instance().setOps(&dying);
                buy();
                eng::FileService::instance().setOps(nullptr);
                const SavedFile found = savedFile();
                if (found == before || found == after) continue;
                ADD_FAILURE() << "a mix of the save before the purchase and after it:" << mix(found, before, after);
            }
        }
    }

    void openFromMap(int tag) {
        h.tap(itemOf(sideMenu(tag)));
        h.stepSeconds(0.5);
    }
};

// Drink machine 1 from level 2 to 3: 30 cash, 10,000 coins, and its drinks unlocked.
TEST_F(PurchaseSave, AKitchenBuyLandsWithItsPriceAndItsDrinksOrNotAtAll) {
    auto open = [this] {
        data()->reachedLevel = 20;
        data()->cash = 100;
        data()->coins = 20000;
        SaveFileBuilder save;
        int id = 1;
        for (int level : {2, 0, 0, 0, 0, 1, 1}) save.set(SaveKeys::kKitchenLevel.of(id++), level);
        save.write();
        data()->initTasksDrinkVec();
        enterMap();
        openFromMap(LevelScene::TAG_KITCHEN);
        ASSERT_NE(one<UpgradeLayer>("UpgradeLayer"), nullptr);
    };
    auto buy = [this] {
        eng::TableView* table = one<UpgradeLayer>("UpgradeLayer")->itemList->tableView;
        h.tap(menuItemIn(table->cellAtIndex(0), 1));
        ASSERT_EQ(data()->upKitchenVec[0].level, 3);
    };
    expectWholeOrNothing(open, buy,
                         {name(SaveKeys::kKitchenLevel.of(1)), name(SaveKeys::kDrinkState.of(2013)),
                          name(SaveKeys::kCash), name(SaveKeys::kCoins)});
}

TEST_F(PurchaseSave, AFoodResetLandsWithItsPriceOrNotAtAll) {
    auto open = [this] {
        data()->cash = 100;
        SaveFileBuilder save;
        save.set(SaveKeys::kFoodKeysMoved, 1)
            .set(SaveKeys::kSpentStars, 10)
            .set(SaveKeys::kFoodLevel.of(101), 1)
            .set(SaveKeys::kFoodLevel.of(183), 1);
        save.write();
        data()->initAllFoodVec();
        data()->totalStars = 50;
        data()->spentStars = 10;
        enterMap();
        openFromMap(LevelScene::TAG_FOOD_UPGRADE);
        ASSERT_NE(one<UpgradeFoodLayer>("UpgradeFoodLayer"), nullptr);
    };
    auto buy = [this] {
        h.tap(menuItemIn(one<UpgradeFoodLayer>("UpgradeFoodLayer")->contentLayer, UpgradeFoodLayer::TAG_RESET));
        ASSERT_EQ(data()->spentStars, 0);
    };
    expectWholeOrNothing(open, buy,
                         {name(SaveKeys::kFoodLevel.of(101)), name(SaveKeys::kFoodLevel.of(183)),
                          name(SaveKeys::kSpentStars), name(SaveKeys::kCash)});
}

// Dish 3: 1 cash and 140 coins.
TEST_F(PurchaseSave, AnAlbumClaimLandsWithItsRewardOrNotAtAll) {
    auto open = [this] {
        data()->cash = 10;
        data()->coins = 1000;
        SaveFileBuilder().set(SaveKeys::kRamenState.of(3), 1).write();
        data()->initTasksRamenVec();
        data()->initTasksDrinkVec();
        data()->initTasksCustomerVec();
        for (Tasks& dish : data()->tasksRamenVec) dish.state = 0;
        data()->tasksRamenVec[2].state = 1;
        enterMap();
        openFromMap(LevelScene::TAG_ALBUM);
        ASSERT_NE(one<CollectionLayer>("CollectionLayer"), nullptr);
    };
    auto buy = [this] {
        auto* list = one<CollectionTabelView>("CollectionRamenTabelView");
        ASSERT_NE(list, nullptr);
        h.tap(menuItemIn(list->tableView->cellAtIndex(2), 3));
        ASSERT_EQ(data()->tasksRamenVec[2].state, 2);
    };
    expectWholeOrNothing(open, buy, {name(SaveKeys::kRamenState.of(3)), name(SaveKeys::kCash), name(SaveKeys::kCoins)});
}

TEST_F(PurchaseSave, ACapsuleDrawLandsWithItsCoinsOrNotAtAll) {
    h.registerFrame("nd_btn_1.png", eng::Size(160, 80));
    data()->initNdVec();
    int prize = 0;  // the first prize of pool 1 (grades 1 and 2)
    for (const NdModel& m : data()->ndVec.front())
        if (prize == 0 && m.grade <= 2) prize = m.id;
    auto open = [this] {
        data()->coins = 2000;
        SaveFileBuilder().write();
        data()->initNdVec();
        data()->initNdData();
        enterMap();
        openFromMap(LevelScene::TAG_CAPSULES);
        ASSERT_NE(one<GashapoLayer>("GashapoLayer"), nullptr);
    };
    auto buy = [this, prize] {
        const std::vector<NdModel>& pool = data()->ndPool1;
        const auto at = std::find_if(pool.begin(), pool.end(), [prize](const NdModel& m) { return m.id == prize; });
        ASSERT_NE(at, pool.end());
        h.queueUniform((static_cast<double>(at - pool.begin()) + 0.5) / static_cast<double>(pool.size()));
        for (eng::Menu* menu : one<GashapoLayer>("GashapoLayer")->menus)
            if (menu && menu->getTag() == GashapoLayer::TAG_MACHINE_1) h.tap(itemOf(menu));
        ASSERT_TRUE(data()->isNdOwned(prize));
    };
    expectWholeOrNothing(open, buy, {name(SaveKeys::kPrizeDrawn.of(prize)), name(SaveKeys::kCoins)});
}

}  // namespace
