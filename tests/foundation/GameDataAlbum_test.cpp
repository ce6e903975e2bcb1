// The album entries of dishes, drinks and customers and their unlocking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "support/CaseNames.h"
#include "support/CountingFileOps.h"
#include "support/SaveFileBuilder.h"
#include "TextTableFixture.h"

using testing_support::CountingFileOps;
using testing_support::SaveFileBuilder;
using testing_support::TextTableTest;

namespace {

// The entries numbered 0 are the shared names shown while something is locked; the others are the
// real names. Only texts that the tests compare are given.
const char* const kAlbumTexts = R"(
    <string name="tasks_ramen_name_0">Noodles</string>
    <string name="tasks_ramen_name_1">Roast Pork Ramen</string>
    <string name="tasks_ramen_name_2">Egg Ramen</string>
    <string name="tasks_drinks_name_0">Drinks</string>
    <string name="tasks_drinks_name_2011">Lemon Soda</string>
    <string name="tasks_customers_name_0">Guests</string>
    <string name="tasks_customers_name_1">Student</string>
    <string name="tasks_customers_name_2">Office Worker</string>
    <string name="tasks_customers_name_8">Mystery Gourmet</string>)";

// Works on the GameData singleton with a small text table. A test usually writes a save, calls
// build, raises the level if needed and then runs the awards. State 0 is locked, 1 is unlocked
// with its reward unclaimed, and 2 is claimed.
class GameDataAlbum : public TextTableTest {
protected:
    void SetUp() override {
        TextTableTest::SetUp();
        // The texts must be there before any list is built, because the entries take their names
        // from the table.
        ASSERT_EQ(loadTable(kAlbumTexts), 1);
    }
    // The data load's album part on the current save.
    void build(int reached) {
        // Set before the lists, since building the dishes compares this level with each dish's own
        // limit.
        data->reachedLevel = reached;
        data->initTasksRamenVec();
        data->initTasksDrinkVec();
        data->initTasksCustomerVec();
    }
    // Counts unclaimed and claimed entries alike and keeps the order of the list, so results
    // compare directly with ascending ids.
    std::vector<int> unlocked(const std::vector<Tasks>& entries) const {
        std::vector<int> ids;
        for (const Tasks& t : entries)
            if (t.state != 0) ids.push_back(t.id);
        return ids;
    }
    // Dish numbers start at 1 and the list at 0, so dish 12 is element 11. A wrong number throws
    // from at() instead of reading past the end.
    const Tasks& dish(int n) const { return data->tasksRamenVec.at(static_cast<std::size_t>(n - 1)); }
    const Tasks& customer(int id) const { return data->tasksCustomerVec.at(static_cast<std::size_t>(id - 1)); }
    // Drink ids have gaps, three runs of seven such as 2011 to 2017, so the position cannot be
    // computed from the id and the list is searched.
    const Tasks& drink(int id) const {
        for (const Tasks& t : data->tasksDrinkVec)
            if (t.id == id) return t;
        throw std::out_of_range("no drink entry");
    }
    GameData* data = GameData::getInstance();
};

TEST_F(GameDataAlbum, NewSaveStartsWithEverythingLocked) {
    CountingFileOps counting;
    // The first read creates a missing save file. Doing it before the counter is installed keeps
    // that write out of the count.
    ConfigXml::getProp(SaveKeys::kReachedLevel);
    eng::FileService::instance().setOps(&counting);
    build(1);
    EXPECT_EQ(counting.replacements, 0);
    ASSERT_EQ(data->tasksRamenVec.size(), 236u);
    ASSERT_EQ(data->tasksDrinkVec.size(), 21u);
    ASSERT_EQ(data->tasksCustomerVec.size(), 8u);
    EXPECT_TRUE(unlocked(data->tasksRamenVec).empty());  // dish 1 needs reachedLevel above 1
    EXPECT_TRUE(unlocked(data->tasksDrinkVec).empty());
    EXPECT_TRUE(unlocked(data->tasksCustomerVec).empty());
    EXPECT_EQ(dish(1).name, "Noodles");
    EXPECT_EQ(drink(2011).name, "Drinks");
    EXPECT_EQ(customer(8).name, "Guests");
    build(1);  // rebuilt, not appended
    EXPECT_EQ(data->tasksRamenVec.size(), 236u);
    EXPECT_EQ(data->tasksCustomerVec.size(), 8u);
}

TEST_F(GameDataAlbum, EntriesCarryTheirRewardsAndPictures) {
    build(1);
    struct Expect {
        // A reference into the album lists, so the lists must not be rebuilt while the rows are in
        // use.
        const Tasks& entry;
        int id;
        int cash;
        int coins;
        const char* picture;
    };
    // The rows sit on both sides of the changes: dish 12 is the last with cash 1 and picture group
    // 1, dish 13 the first with cash 2 and group 2. The number in a dish picture is 1000 plus the
    // dish number. Customer 8 breaks the pattern of the guest pictures and uses number 10.
    for (const Expect& e :
         {Expect{dish(1), 1, 1, 100, "rslm1_1001.png"}, Expect{dish(12), 12, 1, 480, "rslm1_1012.png"},
          Expect{dish(13), 13, 2, 260, "rslm2_1013.png"}, Expect{dish(26), 26, 2, 560, "rslm2_1026.png"},
          Expect{dish(27), 27, 3, 300, "rslm3_1027.png"}, Expect{dish(97), 97, 5, 1100, "rslm8_1097.png"},
          Expect{dish(236), 236, 7, 1300, "rslm17_1236.png"}, Expect{drink(2011), 2011, 1, 100, "upgrade_1_1.png"},
          Expect{drink(2027), 2027, 15, 150000, "upgrade_2_7.png"},
          Expect{drink(2037), 2037, 20, 20000, "upgrade_3_7.png"}, Expect{customer(1), 1, 1, 500, "guest_01_01.png"},
          Expect{customer(7), 7, 4, 1300, "guest_07_01.png"}, Expect{customer(8), 8, 6, 1500, "guest_10_01.png"}}) {
        EXPECT_EQ(e.entry.id, e.id);
        EXPECT_EQ(e.entry.cashReward, e.cash) << e.id;
        EXPECT_EQ(e.entry.coinReward, e.coins) << e.id;
        EXPECT_EQ(e.entry.picture, e.picture) << e.id;
    }
}

std::vector<int> firstDishes(int count) {
    std::vector<int> ids;
    for (int n = 1; n <= count; ++n) ids.push_back(n);
    return ids;
}

// One reached level with the ids that the awards must unlock there.
struct Progress {
    int reached;
    std::vector<int> dishes;     // unlocked by the awards
    std::vector<int> customers;  // unlocked by the awards
};

class GameDataAwardsByProgress : public GameDataAlbum, public ::testing::WithParamInterface<Progress> {};

// The lists are built at level 1, where everything is locked, and the level is raised afterwards.
// The unlocking therefore comes from the award calls and not from the build.
TEST_P(GameDataAwardsByProgress, UnlockWhatHasBecomeDueAndCountIt) {
    const Progress& p = GetParam();
    build(1);
    data->reachedLevel = p.reached;
    data->initRamenAward(true);
    data->initCustomersAward(true);
    EXPECT_EQ(unlocked(data->tasksRamenVec), p.dishes);
    EXPECT_EQ(unlocked(data->tasksCustomerVec), p.customers);
    EXPECT_EQ(data->newRamen, static_cast<int>(p.dishes.size()));
    EXPECT_EQ(data->newCustomers, static_cast<int>(p.customers.size()));
    // An unlock must reach the save as well as the list, or it would be lost at the next load.
    for (int n : p.dishes) EXPECT_EQ(ConfigXml::getProp(SaveKeys::kRamenState.of(n)), 1) << n;
    for (int id : p.customers) EXPECT_EQ(ConfigXml::getProp(SaveKeys::kCustomerState.of(id)), 1) << id;

    // A new load of the same save sees the same entries, unlocked from the save.
    build(p.reached);
    EXPECT_EQ(unlocked(data->tasksRamenVec), p.dishes);
    EXPECT_EQ(unlocked(data->tasksCustomerVec), p.customers);
}

// A dish needs a level above its limit. Level 2 therefore unlocks dish 1 but not dish 2, which
// follows at level 3, while level 3 brings no further customer.
INSTANTIATE_TEST_SUITE_P(ReachedLevels, GameDataAwardsByProgress,
                         ::testing::Values(Progress{1, {}, {}}, Progress{2, {1}, {1, 2}}, Progress{3, {1, 2}, {1, 2}},
                                           Progress{17, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4}},
                                           Progress{
                                               32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {1, 2, 3, 4, 5}},
                                           Progress{62, firstDishes(28), {1, 2, 3, 4, 5, 6, 7}}),
                         [](const auto& info) { return testing_support::caseName("Reached", info.param.reached); });

// The name is replaced at the moment of unlocking, without a new build. Dish 2 and customer 3 are
// still locked and show that only the unlocked entries change.
TEST_F(GameDataAlbum, UnlockingGivesTheRealName) {
    build(1);
    data->reachedLevel = 2;
    data->initRamenAward(true);
    data->initCustomersAward(true);
    EXPECT_EQ(dish(1).name, "Roast Pork Ramen");
    EXPECT_EQ(dish(1).picture, "rslm1_1001.png");
    EXPECT_EQ(dish(2).name, "Noodles");
    EXPECT_EQ(customer(2).name, "Office Worker");
    EXPECT_EQ(customer(3).name, "Guests");
}

TEST_F(GameDataAlbum, CountsUnclaimedEntriesOnly) {
    SaveFileBuilder save;
    // The builder collects values over both statements, and nothing is in the file until write()
    // at the end of the second.
    save.set(SaveKeys::kRamenState.of(1), 2).set(SaveKeys::kRamenState.of(2), 1);
    save.set(SaveKeys::kCustomerState.of(1), 2).set(SaveKeys::kCustomerState.of(8), 1).write();
    build(4);  // dishes 1-3 due; 3 becomes due at this load
    EXPECT_EQ(dish(1).state, 2);
    EXPECT_EQ(dish(2).state, 1);
    // The save holds nothing for dish 3. Building alone unlocks it and stores state 1, as level 4
    // is above its limit of 3.
    EXPECT_EQ(dish(3).state, 1);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kRamenState.of(3)), 1);
    data->initRamenAward(true);
    EXPECT_EQ(data->newRamen, 2);  // 2 and 3; the claimed 1 is not new
    data->initCustomersAward(true);
    EXPECT_EQ(data->newCustomers, 1);  // 2 unlocked now; 1 claimed; 8 is not counted here
    EXPECT_EQ(customer(8).state, 1);
    data->initRamenAward(false);
    EXPECT_EQ(data->newRamen, 2);  // without count the counters stay
}

// The level decides first and the saved state counts only afterwards. The build at level 7 must
// not overwrite the stored 2 either, because the build at level 8 reads it again.
TEST_F(GameDataAlbum, LockedDishIgnoresItsSavedState) {
    SaveFileBuilder save;
    save.set(SaveKeys::kRamenState.of(5), 2).write();  // dish 5 unlocks above level 7
    build(7);
    EXPECT_EQ(dish(5).state, 0);
    EXPECT_EQ(dish(5).name, "Noodles");
    build(8);
    EXPECT_EQ(dish(5).state, 2);
}

TEST_F(GameDataAlbum, SpecialCustomerIsNeverUnlockedHere) {
    // One above the last level, 510, so no level limit can be what keeps customer 8 locked. The
    // seven others all unlock.
    data->reachedLevel = 511;
    data->initTasksCustomerVec();
    data->initCustomersAward(true);
    EXPECT_EQ(customer(8).state, 0);
    EXPECT_EQ(data->newCustomers, 7);
}

TEST_F(GameDataAlbum, DrinksUnlockFromLevelThreeForOwnedMachineLevels) {
    // Level 2 is just below the limit for drinks, so the owned machine gives nothing yet.
    build(2);  // a new save owns machine 1 at level 1
    data->initDrinksAward(true);
    EXPECT_TRUE(unlocked(data->tasksDrinkVec).empty());
    EXPECT_EQ(data->newDrinks, 0);

    data->reachedLevel = 3;
    data->initDrinksAward(true);
    EXPECT_EQ(unlocked(data->tasksDrinkVec), (std::vector<int>{2011}));
    EXPECT_EQ(data->newDrinks, 1);
    EXPECT_EQ(drink(2011).name, "Lemon Soda");
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kDrinkState.of(2011)), 1);

    CountingFileOps counting;
    eng::FileService::instance().setOps(&counting);
    data->initDrinksAward(true);
    EXPECT_EQ(counting.replacements, 0);  // nothing new to unlock
    // The counter is worked out afresh on each call. Adding to the old value would give 2 here.
    EXPECT_EQ(data->newDrinks, 1);
}

// The id is 2000 + 10 * machine + variety, and a machine at level k unlocks varieties 1 to k.
// Machine 1 at level 3 gives 2011 to 2013 and machine 3 at level 2 gives 2031 and 2032; machine 2
// is not owned and gives none.
TEST_F(GameDataAlbum, EachMachineUnlocksItsFirstVarieties) {
    SaveFileBuilder save;
    save.set(SaveKeys::kKitchenLevel.of(1), 3)
        .set(SaveKeys::kKitchenLevel.of(3), 2)
        .set(SaveKeys::kDrinkState.of(2012), 2)
        .write();
    build(40);
    data->initDrinksAward(true);
    EXPECT_EQ(unlocked(data->tasksDrinkVec), (std::vector<int>{2011, 2012, 2013, 2031, 2032}));
    EXPECT_EQ(data->newDrinks, 4);  // 2012 was claimed
}

TEST_F(GameDataAlbum, DamagedMachineLevelsAreClamped) {
    SaveFileBuilder save;
    // Level 40 is cut to the seven varieties a machine has, and -3 counts as not owned. Without
    // the limits the ids would run on into those of the next machine.
    save.set(SaveKeys::kKitchenLevel.of(1), 40).set(SaveKeys::kKitchenLevel.of(2), -3).write();
    build(10);
    data->initDrinksAward(true);
    EXPECT_EQ(unlocked(data->tasksDrinkVec), (std::vector<int>{2011, 2012, 2013, 2014, 2015, 2016, 2017}));
    EXPECT_EQ(data->newDrinks, 7);
}

TEST_F(GameDataAlbum, DamagedStatesReadAsTheNearestState) {
    SaveFileBuilder save;
    save.set(SaveKeys::kCustomerState.of(1), 9)
        .set(SaveKeys::kCustomerState.of(2), -1)
        .set(SaveKeys::kDrinkState.of(2011), 5)
        .write();
    // States are cut to the range 0 to 2, so 9 and 5 read as claimed and -1 as locked. Customer 2
    // stays locked although level 3 is enough, because the build only reads customer states and
    // leaves unlocking to initCustomersAward.
    build(3);
    EXPECT_EQ(customer(1).state, 2);
    EXPECT_EQ(customer(2).state, 0);
    EXPECT_EQ(drink(2011).state, 2);
}

// The level would allow many unlocks, but the awards walk the lists, and with empty lists there is
// nothing to unlock or count.
TEST_F(GameDataAlbum, AwardsBeforeTheListsAreBuiltDoNothing) {
    data->reachedLevel = 100;
    data->initRamenAward(true);
    data->initCustomersAward(true);
    data->initDrinksAward(true);
    EXPECT_EQ(data->newRamen, 0);
    EXPECT_EQ(data->newCustomers, 0);
    EXPECT_EQ(data->newDrinks, 0);
}

}  // namespace
