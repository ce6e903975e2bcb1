/*
 * Exercises the shared GameData record: its starting values, the tuning and lists derived from a
 * level number, and the saving and crediting of energy and money. Tests set the save keys or the
 * manual clock first, call one operation, then compare the record's fields or the saved keys.
 * Level data can be built at once, but the power operations do nothing until dataLoaded is set.
 * The crash tests cut a save off at each step of the file write and reload, expecting the old
 * balances or the new ones as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/FileService.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "support/CaseNames.h"
#include "support/CountingFileOps.h"
#include "support/DyingFileOps.h"
#include "support/GameFixture.h"

using testing_support::GameTest;

namespace {

class GameDataRecord : public GameTest {
protected:
    GameData* data = GameData::getInstance();
};

// These values hold on a record that no level or save has touched yet. The last check fixes that
// repeated calls to getInstance give the same object.
TEST_F(GameDataRecord, ConstructionValues) {
    EXPECT_EQ(data->snackLevel, 1);
    EXPECT_EQ(data->customersLeft, 20);
    EXPECT_EQ(data->countdownMin, 4);
    EXPECT_EQ(data->countdownSec, 60);
    EXPECT_EQ(data->restockSpeed, 1.0f);
    EXPECT_EQ(data->bowlDelay, 1.0f);
    EXPECT_EQ(data->cookSpeed, 1.0f);
    EXPECT_EQ(data->coins, 0u);
    EXPECT_FALSE(data->dataLoaded);
    EXPECT_EQ(GameData::getInstance(), data);
}

struct ScoreCase {
    int level;
    float spawn;
    float seat;
};

class GameScore : public GameDataRecord, public ::testing::WithParamInterface<ScoreCase> {};

// Both times fall in a straight line up to level 100 and then stay flat. The spawn interval fits 7
// - 0.05 * level, so level 1 gives 6.95; the seat delay fits 3 - 0.02 * level, so level 99 gives
// 1.02.
TEST_P(GameScore, TuningFollowsTheLevel) {
    const ScoreCase& c = GetParam();
    data->gameScore(c.level);
    EXPECT_EQ(data->curLevel, c.level);
    EXPECT_EQ(data->heartCapacity, 50);
    EXPECT_EQ(data->levelMode, 0);
    // Compared with a small tolerance, since a computed decimal such as 6.95 need not match the
    // literal bit for bit.
    EXPECT_FLOAT_EQ(data->spawnInterval, c.spawn);
    EXPECT_FLOAT_EQ(data->seatDelay, c.seat);
    EXPECT_GT(data->targetMoney, 0);
}

// Levels 99, 100 and 101 surround the point where the line meets its floor; 510 shows that the
// floor still holds far above it.
INSTANTIATE_TEST_SUITE_P(Levels, GameScore,
                         ::testing::Values(ScoreCase{1, 6.95f, 2.98f}, ScoreCase{99, 2.05f, 1.02f},
                                           ScoreCase{100, 2.f, 1.f}, ScoreCase{101, 2.f, 1.f},
                                           ScoreCase{510, 2.f, 1.f}),
                         [](const auto& info) { return testing_support::caseName("Level", info.param.level); });

// A drink id is 2000 + 10 * machine + level, so machine 2 at level 3 gives 2023. Machines at level
// 0 are left out and later ones move up, with zeros filling the list to four slots. Each
// initDataList call reads the saved levels anew.
TEST_F(GameDataRecord, DrinkSlotsComeFromTheSavedMachineLevels) {
    data->initDataList(5);
    EXPECT_EQ(data->drinkList, (std::vector<int>{2011, 0, 0, 0}));  // a new save owns machine 1
    ConfigXml::setProp(SaveKeys::kKitchenLevel.of(1), 0);
    data->initDataList(5);
    EXPECT_EQ(data->drinkList, (std::vector<int>{0, 0, 0, 0}));
    ConfigXml::setProp(SaveKeys::kKitchenLevel.of(2), 3);
    data->initDataList(5);
    // Machine 1 is still at 0 here, so machine 2 takes the first slot; the slot does not identify
    // the machine.
    EXPECT_EQ(data->drinkList, (std::vector<int>{2023, 0, 0, 0}));
    ConfigXml::setProp(SaveKeys::kKitchenLevel.of(1), 7);
    ConfigXml::setProp(SaveKeys::kKitchenLevel.of(3), 1);
    data->initDataList(5);
    EXPECT_EQ(data->drinkList, (std::vector<int>{2017, 2023, 2031, 0}));
}

// The level is clamped before the id is formed. 40 becomes the top level 7 and gives 2017, where
// plain addition would give 2050; -3 counts as not owned.
TEST_F(GameDataRecord, DamagedMachineLevelNamesNoMissingDrink) {
    ConfigXml::setProp(SaveKeys::kKitchenLevel.of(1), 40);
    ConfigXml::setProp(SaveKeys::kKitchenLevel.of(2), -3);
    data->initDataList(5);
    EXPECT_EQ(data->drinkList, (std::vector<int>{2017, 0, 0, 0}));
}

struct GuestCase {
    int level;
    std::size_t size;
    int highestOrdinary;
    bool special;
};

class GuestPools : public GameDataRecord, public ::testing::WithParamInterface<GuestCase> {};

TEST_P(GuestPools, SizeTypesAndTheSpecialCustomer) {
    const GuestCase& c = GetParam();
    data->initDataList(c.level);
    // Stops the test on a wrong size, so back() and front() below are not called on an empty list.
    ASSERT_EQ(data->guestList.size(), c.size);
    EXPECT_EQ(data->guestList.back() == 10, c.special);
    int highest = 0;
    int tens = 0;
    // Type 10 is counted apart, because it would otherwise hide the highest ordinary type.
    for (int t : data->guestList) {
        if (t == 10)
            ++tens;
        else
            highest = std::max(highest, t);
    }
    EXPECT_EQ(highest, c.highestOrdinary);
    EXPECT_EQ(tens, c.special ? 1 : 0);
    // Runs of ascending types: 1, 2, ..., 1, 2, ...
    EXPECT_EQ(data->guestList.front(), 1);
}

// The rows sit on both sides of the tier borders 15/16, 45/46 and 60/61. Sizes 501 and 601 are 500
// and 600 ordinary entries plus the single type 10 at the end.
INSTANTIATE_TEST_SUITE_P(Tiers, GuestPools,
                         ::testing::Values(GuestCase{1, 25, 1, false}, GuestCase{15, 25, 1, false},
                                           GuestCase{16, 90, 3, false}, GuestCase{45, 140, 4, false},
                                           GuestCase{46, 501, 5, true}, GuestCase{60, 501, 5, true},
                                           GuestCase{61, 601, 6, true}, GuestCase{510, 601, 6, true}),
                         [](const auto& info) { return testing_support::caseName("Level", info.param.level); });

TEST_F(GameDataRecord, NoodleListHoldsTheLevelsDishIds) {
    data->initDataList(1);
    ASSERT_FALSE(data->noodleList.empty());
    // The range matches the 236 recipes, numbered from 1001.
    for (int id : data->noodleList) {
        EXPECT_GE(id, 1001);
        EXPECT_LE(id, 1236);
    }
    data->initDataList(1);  // rebuilt from empty
    // The copy is needed because the next call rebuilds the list in place. Equal contents show
    // that nothing is appended and that the choice of dishes is repeatable.
    const auto first = data->noodleList;
    data->initDataList(1);
    EXPECT_EQ(data->noodleList, first);
}

TEST_F(GameDataRecord, PowerOperationsAreInertBeforeTheDataLoad) {
    testing_support::CountingFileOps ops;
    ConfigXml::getProp(SaveKeys::kReachedLevel);  // the first read creates the file
    eng::FileService::instance().setOps(&ops);
    // Differs from the 15 a new save holds, so a write that slipped through would show in the last
    // check.
    data->energy = 9;
    data->savePowerData();
    data->readPowerData();
    EXPECT_EQ(ops.replacements, 0);
    EXPECT_EQ(data->energySeconds, 0);
    EXPECT_EQ(saved(SaveKeys::kEnergy), 15);
}

// Both balances lie above the largest signed 32-bit value, 2147483647, so they are read back with
// getUProp. The stamp keeps the clock's last seven digits: 12345678 is saved as 2345678.
TEST_F(GameDataRecord, SavePowerDataWritesTheBalancesAndStamp) {
    data->dataLoaded = true;
    data->energy = 17;
    data->energySeconds = 123;
    data->cash = 4000000000u;
    data->coins = 2147483648u;
    eng::WallClock::instance().setManual(12345678, {});
    data->savePowerData();
    EXPECT_EQ(saved(SaveKeys::kEnergy), 17);
    EXPECT_EQ(saved(SaveKeys::kEnergySeconds), 123);
    EXPECT_EQ(saved(SaveKeys::kTimeStamp), 2345678);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCash), 4000000000u);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 2147483648u);
}

// A store purchase saved: energy and its clock on, 10 cash spent on 1,000 coins.
class BalanceSaveCrash : public GameDataRecord, public ::testing::WithParamInterface<testing_support::Step> {
protected:
    // The five values that one save must keep together. Equality covers each field, so a file with
    // a single value from the other save matches neither side.
    struct Balances {
        std::uint32_t stamp;
        int energy;
        std::uint32_t energySeconds;
        std::uint32_t cash;
        std::uint32_t coins;
        bool operator==(const Balances& o) const {
            return stamp == o.stamp && energy == o.energy && energySeconds == o.energySeconds && cash == o.cash &&
                   coins == o.coins;
        }
    };
    // The stamp goes into the clock rather than the record, because savePowerData takes it from
    // there. The stamps used are below 10000000 and so are saved unchanged.
    void hold(const Balances& b) {
        eng::WallClock::instance().setManual(b.stamp, {});
        data->energy = b.energy;
        data->energySeconds = static_cast<int>(b.energySeconds);
        data->cash = b.cash;
        data->coins = b.coins;
    }
    // Reads through ConfigXml, which may answer from memory. It shows what the file holds only
    // after ConfigXml::reset.
    static Balances inFile() {
        using namespace SaveKeys;
        return {saved(kTimeStamp), saved(kEnergy), saved(kEnergySeconds), saved(kCash), saved(kCoins)};
    }
};

TEST_P(BalanceSaveCrash, TheNextStartFindsTheOldBalancesOrTheNewNeverAMix) {
    testing_support::expectFailedWriteUnlessCommitted(GetParam());
    // The two sets differ in all five fields, so any mixture is detectable.
    const Balances before{1000, 10, 100, 50, 1000};
    const Balances after{1060, 11, 160, 40, 2000};
    // Without this flag savePowerData returns without writing, and the check of the first save
    // would fail.
    data->dataLoaded = true;
    hold(before);
    data->savePowerData();
    ASSERT_TRUE(inFile() == before);

    hold(after);
    testing_support::DyingOps dying(GetParam());
    eng::FileService::instance().setOps(&dying);
    data->savePowerData();
    eng::FileService::instance().setOps(nullptr);

    ConfigXml::reset();  // the next start
    // Once the commit step has passed, the new balances must be there even though the process
    // died; before it, the old ones must be intact.
    EXPECT_TRUE(inFile() == (testing_support::committedBefore(GetParam()) ? after : before));
}

INSTANTIATE_TEST_SUITE_P(Steps, BalanceSaveCrash, ::testing::ValuesIn(testing_support::kEveryStep),
                         [](const auto& info) { return std::string(testing_support::stepName(info.param)); });

// stamp is the saved time, now the clock at the return; before and after are the energy seconds
// around the call.
struct CreditCase {
    std::int64_t stamp;
    std::int64_t now;
    int before;
    int after;
};

class OfflineCredit : public GameDataRecord, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(OfflineCredit, SecondsAwayAreCreditedAndTheStampRenewed) {
    const CreditCase& c = GetParam();
    ConfigXml::setProp(SaveKeys::kTimeStamp, static_cast<std::uint32_t>(c.stamp));
    eng::WallClock::instance().setManual(c.now, {});
    data->dataLoaded = true;
    data->energySeconds = c.before;
    data->readPowerData();
    EXPECT_EQ(data->energySeconds, c.after);
    // The stamp is renewed even when nothing was credited, so the next absence is measured from
    // this moment.
    EXPECT_EQ(saved(SaveKeys::kTimeStamp), static_cast<int>(c.now % 10000000));
}

// The first row credits 4000 - 1000 = 3000 seconds on top of 7. In the second the clock reduces to
// 5, and 5 - 9999990 is negative, so it is treated like a clock set back.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineCredit,
                         ::testing::Values(CreditCase{1000, 4000, 7, 3007},
                                           // The stamp wrapped: nothing is credited, 5 is stored.
                                           CreditCase{9999990, 10000005, 0, 0},
                                           // The clock went back.
                                           CreditCase{5000, 4000, 12, 12}),
                         [](const auto& info) {
                             return testing_support::caseName("Stamp", info.param.stamp) +
                                    testing_support::caseName("Now", info.param.now);
                         });

TEST_F(GameDataRecord, EnergyCreditNeverGoesNegativeOrWraps) {
    data->energySeconds = 10;
    data->creditEnergySeconds(-500);
    EXPECT_EQ(data->energySeconds, 10);
    // 2 to the power 40 does not fit an int. The sum is held at INT_MAX, as a wrapped value could
    // turn negative.
    data->creditEnergySeconds(std::int64_t{1} << 40);
    EXPECT_EQ(data->energySeconds, INT_MAX);
}

}  // namespace
