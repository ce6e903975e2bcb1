// The food, recipe and per-level records built at the data load.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/SaveKeys.h"
#include "support/CaseNames.h"
#include "support/CountingFileOps.h"
#include "support/DyingFileOps.h"
#include "support/MisuseCheck.h"
#include "support/SaveFileBuilder.h"
#include "TextTableFixture.h"

using testing_support::CountingFileOps;
using testing_support::DyingOps;
using testing_support::SaveFileBuilder;
using testing_support::Step;
using testing_support::stepName;
using testing_support::TextTableTest;

namespace {

// Reads the price from the source table, so the new-save test need not repeat 83 numbers. The id
// is not range-checked: it must be FOOD_FIRST_ID or above and have a row.
int basePrice(int id) { return foodTable[id - FOOD_FIRST_ID][FOOD_COL_BASE_PRICE]; }

// Shared by the food tests. Records are built from the save by initAllFoodVec, and startCounting
// is called just before the load whose writes matter.
class GameDataFoods : public TextTableTest {
protected:
    GameData* data = GameData::getInstance();
    CountingFileOps counting;

    // The save exists and is read, as after the title's first read; writes counted from here.
    void startCounting() {
        // Reading any key makes sure the file exists and is in memory before the counter is
        // installed. Otherwise creating it could be counted as a write of the food load.
        ConfigXml::getProp(SaveKeys::kReachedLevel);
        eng::FileService::instance().setOps(&counting);
        counting.replacements = 0;
    }
    // Ids 101 to 183 map to indexes 0 to 82. An id below 101 wraps to a huge index, and at()
    // throws for it as for one above 183.
    const Food& food(int id) const { return data->allFoodVec.at(static_cast<std::size_t>(id - 101)); }
};

struct PriceCase {
    int base;
    int prices[5];  // levels 0-4
};

class GameDataFoodPrices : public ::testing::TestWithParam<PriceCase> {};

// Base 13 shows the rounding: level 1 is 13.65 and gives 14, level 2 is 14.3 and gives 14, level 3
// is 14.95 and gives 15, level 4 is 15.6 and gives 16.
TEST_P(GameDataFoodPrices, FivePercentPerLevelRoundedHalfUp) {
    const PriceCase& c = GetParam();
    for (int level = 0; level <= 4; ++level)
        EXPECT_EQ(GameData::foodPrice(c.base, level), static_cast<float>(c.prices[level]))
            << "base " << c.base << " level " << level;
}

// Base 6 shows that an upgrade need not change the price: 6.6, 6.9 and 7.2 all round to 7. A base
// of 0 stays 0 at each level.
INSTANTIATE_TEST_SUITE_P(Bases, GameDataFoodPrices,
                         ::testing::Values(PriceCase{6, {6, 6, 7, 7, 7}}, PriceCase{13, {13, 14, 14, 15, 16}},
                                           PriceCase{18, {18, 19, 20, 21, 22}}, PriceCase{0, {0, 0, 0, 0, 0}}),
                         [](const auto& info) { return testing_support::caseName("Base", info.param.base); });

TEST_F(GameDataFoods, SavedLevelsGiveTheRecordsTheirPrices) {
    // 102 has base 6, 101 base 13, 132 base 18.
    SaveFileBuilder save;
    // The marker tells the load that levels already sit under their id keys. Without it the load
    // would treat this as an old save and overwrite these keys from the keys 0 to 82.
    save.set(SaveKeys::kFoodKeysMoved, 1).set(SaveKeys::kFoodLevel.of(102), 2).set(SaveKeys::kFoodLevel.of(101), 4);
    save.set(SaveKeys::kFoodLevel.of(132), 3).set(SaveKeys::kFoodLevel.of(183), 1).write();
    data->initAllFoodVec();
    ASSERT_EQ(data->allFoodVec.size(), 83u);
    struct Expect {
        int id;
        int level;
        float price;
    };
    // Food 132 at level 3 is 18 * 1.15 = 20.7, stored as 21. Foods 103 and 106 have no saved
    // level, so they stay at level 0 with their base price.
    for (const Expect& e : {Expect{102, 2, 7}, Expect{101, 4, 16}, Expect{132, 3, 21}, Expect{183, 1, 6},
                            Expect{103, 0, 6}, Expect{106, 0, 13}}) {
        EXPECT_EQ(food(e.id).id, e.id);
        EXPECT_EQ(food(e.id).level, e.level) << e.id;
        EXPECT_EQ(food(e.id).price, e.price) << e.id;
    }
}

TEST_F(GameDataFoods, NewSaveGetsEveryKeyAndTheMarkerInOnePassOfWrites) {
    startCounting();
    // With no marker in the save the load runs the move even though there are no old levels to
    // carry over. Each missing old level is stored as 0 under its id key.
    data->initAllFoodVec();
    // 83 moved levels and the marker in one rewrite.
    EXPECT_EQ(counting.replacements, 1);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodKeysMoved), 1);
    for (int id = 101; id <= 183; ++id) {
        // Read as raw text because an absent key and a stored 0 both load as level 0. An absent
        // key has empty text, so a decoded "0" proves that the key was written. decodeWithNum
        // changes the string in place.
        std::string stored = ConfigXml::getStrProp(SaveKeys::kFoodLevel.section, SaveKeys::kFoodLevel.of(id).key);
        ConfigXml::decodeWithNum(stored);
        EXPECT_EQ(stored, "0") << id;
    }
    ASSERT_EQ(data->allFoodVec.size(), 83u);
    for (int i = 0; i < 83; ++i) {
        const Food& f = data->allFoodVec[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.id, 101 + i);
        EXPECT_EQ(f.level, 0);
        EXPECT_EQ(f.price, static_cast<float>(basePrice(f.id)));
    }
}

TEST_F(GameDataFoods, LaterLoadsWriteNothing) {
    // The first load makes the move and its write; counting starts only after it, so the expected
    // total is 0.
    data->initAllFoodVec();
    startCounting();
    data->initAllFoodVec();
    EXPECT_EQ(counting.replacements, 0);
    EXPECT_EQ(data->allFoodVec.size(), 83u);  // rebuilt, not appended
    // Dropping the values held in memory forces the next load to find the marker in the file
    // itself. The count still covers both loads.
    ConfigXml::reset();                       // a new process on the same save
    data->initAllFoodVec();
    EXPECT_EQ(counting.replacements, 0);
}

// An old key is the food's position in the table, so key i moves to id 101 + i: 5 goes to 106, 0
// to 101 and 82 to 183.
TEST_F(GameDataFoods, OldSaveMovesEachLevelToItsIdKey) {
    SaveFileBuilder save;
    save.set(SaveKeys::kFoodLevel.of(5), 3).set(SaveKeys::kFoodLevel.of(0), 4).set(SaveKeys::kFoodLevel.of(82), 1);
    // Key 106 holds 2 while old key 5 holds 3. With no marker the old key wins, and food 106 ends
    // at level 3 with price 15.
    save.set(SaveKeys::kFoodLevel.of(106), 2).write();  // a stale id key is overwritten by the move
    data->initAllFoodVec();
    EXPECT_EQ(food(106).level, 3);
    EXPECT_EQ(food(106).price, 15.0f);
    EXPECT_EQ(food(101).level, 4);
    EXPECT_EQ(food(101).price, 16.0f);
    EXPECT_EQ(food(183).level, 1);
    EXPECT_EQ(food(183).price, 6.0f);
    // Old key 1 was not in the save, so its food gets level 0 instead of stopping the move.
    EXPECT_EQ(food(102).level, 0);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodLevel.of(106)), 3);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodLevel.of(5)), 3);  // old keys are left as they were
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodKeysMoved), 1);
}

// The marker outranks what is left under the old keys. Since those are kept after a move, reading
// them again would undo later upgrades; here old key 5 holds 3 and food 106 still loads at 0.
TEST_F(GameDataFoods, MarkedSaveIgnoresTheOldKeys) {
    SaveFileBuilder save;
    save.set(SaveKeys::kFoodKeysMoved, 1).set(SaveKeys::kFoodLevel.of(5), 3).write();
    data->initAllFoodVec();
    EXPECT_EQ(food(106).level, 0);
    EXPECT_EQ(food(106).price, 13.0f);
}

class GameDataInterruptedFoodMove : public GameDataFoods, public ::testing::WithParamInterface<Step> {};

// The moved levels and the marker are one rewrite: a start that dies during it leaves
// neither (and the next start moves them all) or both, never the marker over a gap.
TEST_P(GameDataInterruptedFoodMove, TheNextStartFindsEveryLevelOrNoneMoved) {
    // Sets up the expected write failure for steps before the commit, so it has to precede the
    // load that dies.
    testing_support::expectFailedWriteUnlessCommitted(GetParam());
    SaveFileBuilder save;
    // The pattern 1, 2, 3, 4, 1, ... avoids 0, which is also what a lost level would read as, and
    // stays within the top level of 4, so no level is altered by clamping.
    for (int i = 0; i < 83; ++i) save.set(SaveKeys::kFoodLevel.of(i), 1 + i % 4);
    save.write();
    // Loads the save while file operations still work, so that the failure strikes the rewrite
    // made by the move.
    ConfigXml::getProp(SaveKeys::kReachedLevel);
    DyingOps dying(GetParam());
    eng::FileService::instance().setOps(&dying);
    data->initAllFoodVec();
    // Normal file operations return before the restart is played through, and before dying goes
    // out of scope.
    eng::FileService::instance().setOps(nullptr);

    // Memory may hold moved levels that never reached the file. The reset discards them, so the
    // checks below see what a new process would find.
    ConfigXml::reset();  // the next start
    const bool moved = testing_support::committedBefore(GetParam());
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodKeysMoved), moved ? 1 : 0);
    // Each id key must agree with the marker: filled if the rewrite was committed, empty if not. A
    // single key that differs means a partial move.
    for (int i = 0; i < 83; ++i)
        EXPECT_EQ(ConfigXml::getStrProp(SaveKeys::kFoodLevel.section, SaveKeys::kFoodLevel.of(101 + i).key).empty(),
                  !moved)
            << i;
    // This load either skips the move or makes it from the old keys, and both ways must end with
    // the same 83 levels.
    data->initAllFoodVec();
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kFoodKeysMoved), 1);
    for (int i = 0; i < 83; ++i) EXPECT_EQ(data->allFoodVec[static_cast<std::size_t>(i)].level, 1 + i % 4) << i;
}

INSTANTIATE_TEST_SUITE_P(Steps, GameDataInterruptedFoodMove, ::testing::ValuesIn(testing_support::kEveryStep),
                         [](const auto& info) { return std::string(stepName(info.param)); });

// Levels are clamped to 0 through 4 before pricing. Food 101 saved at 9 counts as 4 and costs 16;
// food 102 saved at -2 counts as 0 and costs its base 6.
TEST_F(GameDataFoods, DamagedLevelsStayWithinTheUpgrades) {
    SaveFileBuilder save;
    save.set(SaveKeys::kFoodKeysMoved, 1)
        .set(SaveKeys::kFoodLevel.of(101), 9)
        .set(SaveKeys::kFoodLevel.of(102), -2)
        .write();
    data->initAllFoodVec();
    EXPECT_EQ(food(101).level, 4);
    EXPECT_EQ(food(101).price, 16.0f);
    EXPECT_EQ(food(102).level, 0);
    EXPECT_EQ(food(102).price, 6.0f);
}

TEST_F(GameDataFoods, NamesAndExplanationsComeFromTheTexts) {
    ASSERT_EQ(loadTable(R"(<string name="uf_intro_101">Roast Pork</string>
                           <string name="uf_intro_183">Egg</string>
                           <string name="uf_explain">Raise the price of %s</string>)"),
              1);
    data->initAllFoodVec();
    EXPECT_EQ(food(101).name, "Roast Pork");
    EXPECT_EQ(food(101).explain, "Raise the price of Roast Pork");
    EXPECT_EQ(food(183).explain, "Raise the price of Egg");
    EXPECT_EQ(food(150).name, "");  // no text for it
    // The explanation is built from the template even when the name is missing, with an empty
    // string in place of %s.
    EXPECT_EQ(food(150).explain, "Raise the price of ");
}

// Only the first %s is filled and %% becomes a single percent sign; other specifiers stay as
// typed. The name is inserted without being scanned, so its own %s%d survives. A printf-style call
// would look for arguments that were not passed.
TEST_F(GameDataFoods, HostileExplanationIsFilledAsPlainText) {
    ASSERT_EQ(loadTable(R"(<string name="uf_intro_106">Eel %s%d</string>
                           <string name="uf_explain">%s%s%n%x%d 100%%</string>)"),
              1);
    data->initAllFoodVec();
    EXPECT_EQ(food(106).explain, "Eel %s%d%s%n%x%d 100%");
    // Food 107 has no name, so the first %s vanishes and the text starts with the second one.
    EXPECT_EQ(food(107).explain, "%s%n%x%d 100%");
}

// With no texts loaded there is no template either, so the explanation is empty rather than a
// sentence with a gap.
TEST_F(GameDataFoods, MissingTextsGiveEmptyNames) {
    data->initAllFoodVec();
    for (const Food& f : data->allFoodVec) {
        EXPECT_EQ(f.name, "");
        EXPECT_EQ(f.explain, "");
    }
}

class GameDataRecipes : public testing_support::GameTest {
protected:
    GameData* data = GameData::getInstance();
};

// Spot-checks seven dishes by value, then checks rules that hold for the whole table. Dish n is at
// index n - 1.
TEST_F(GameDataRecipes, EachRecipeSortedAscending) {
    data->initAllFinish();
    data->initAllFinish();  // rebuilt, not appended
    ASSERT_EQ(data->allFinishVec.size(), 236u);
    struct Row {
        int dish;
        std::vector<int> ids;
    };
    for (const Row& r : {Row{1, {100, 101, 301}}, Row{2, {100, 102, 301}}, Row{3, {100, 101, 103, 301}},
                         Row{13, {99, 102, 109, 301}}, Row{27, {100, 114, 115, 302}},
                         Row{101, {100, 108, 110, 146, 148, 149, 302}}, Row{236, {100, 119, 120, 121, 122, 127, 301}}})
        EXPECT_EQ(data->allFinishVec[static_cast<std::size_t>(r.dish - 1)], r.ids) << "dish " << r.dish;

    // Counts distinct ingredient lists. If two dishes shared one, a search by ingredients would
    // always stop at the first and the second could not be made.
    std::set<std::vector<int>> distinct;
    for (int n = 1; n <= 236; ++n) {
        const std::vector<int>& ids = data->allFinishVec[static_cast<std::size_t>(n - 1)];
        // Column 0 of a recipe row is its ingredient count, so a list that lost or gained an id is
        // noticed here.
        EXPECT_EQ(ids.size(), static_cast<std::size_t>(recipeTable[n - 1][0])) << n;
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << n;
        // Each dish has exactly one of 301 and 302.
        EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int id) { return id == 301 || id == 302; }), 1) << n;
        distinct.insert(ids);
    }
    EXPECT_EQ(distinct.size(), 236u);
}

TEST_F(GameDataRecipes, BowlInAnyTapOrderMatchesItsDish) {
    data->initAllFinish();
    std::vector<int> bowl{301, 101, 100};
    // Vectors compare element by element, and the recipes are stored ascending. Without this sort
    // the bowl 301, 101, 100 would not equal 100, 101, 301.
    std::sort(bowl.begin(), bowl.end());
    const auto it = std::find(data->allFinishVec.begin(), data->allFinishVec.end(), bowl);
    ASSERT_NE(it, data->allFinishVec.end());
    // The position found gives the dish id: index 0 is 1001.
    EXPECT_EQ(1001 + (it - data->allFinishVec.begin()), 1001);
}

class GameDataLevelResults : public testing_support::GameTest {
protected:
    GameData* data = GameData::getInstance();
};

// Levels 4 and 5 have saved results but lie beyond reachedLevel 3, so they read as 0. The total is
// 3 + 2 = 5; counting level 4 would make it 8.
TEST_F(GameDataLevelResults, OnlyReachedLevelsAreRead) {
    SaveFileBuilder save;
    save.set(SaveKeys::kLevelStars.of(1), 3).set(SaveKeys::kLevelStars.of(2), 2).set(SaveKeys::kLevelStars.of(4), 3);
    save.set(SaveKeys::kLevelCashAward.of(1), 3)
        .set(SaveKeys::kLevelCashAward.of(2), 1)
        .set(SaveKeys::kLevelCashAward.of(4), 3);
    save.set(SaveKeys::kLevelEnergyAward.of(1), 2).set(SaveKeys::kLevelEnergyAward.of(5), 2).write();
    // initAllStarVec uses this as its reading limit, so it has to be set first.
    data->reachedLevel = 3;
    data->initAllStarVec(510);
    data->initAllStarVec(510);  // rebuilt, and the total is not added twice
    EXPECT_EQ(data->totalStars, 5);
    ASSERT_EQ(data->allStarVec.size(), 510u);
    ASSERT_EQ(data->cashAwardVec.size(), 510u);
    ASSERT_EQ(data->energyAwardVec.size(), 510u);
    // Level n is at index n - 1. Level 3 is reached but has nothing saved, so it gives 0.
    EXPECT_EQ((std::vector<int>(data->allStarVec.begin(), data->allStarVec.begin() + 3)), (std::vector<int>{3, 2, 0}));
    EXPECT_EQ((std::vector<int>(data->cashAwardVec.begin(), data->cashAwardVec.begin() + 3)),
              (std::vector<int>{3, 1, 0}));
    EXPECT_EQ((std::vector<int>(data->energyAwardVec.begin(), data->energyAwardVec.begin() + 3)),
              (std::vector<int>{2, 0, 0}));
    // The vectors still cover the full count, so a level that was not reached can be indexed and
    // shows 0.
    for (std::size_t i = 3; i < 510; ++i) {
        EXPECT_EQ(data->allStarVec[i], 0) << i;
        EXPECT_EQ(data->cashAwardVec[i], 0) << i;
        EXPECT_EQ(data->energyAwardVec[i], 0) << i;
    }
}

// Stars and cash awards are clamped to 0 through 3, energy awards to 0 through 2. The total adds
// the clamped values, 3 + 0 = 3, where the raw 9 and -4 would give 5.
TEST_F(GameDataLevelResults, DamagedResultsStayWithinWhatALevelCanGive) {
    SaveFileBuilder save;
    save.set(SaveKeys::kLevelStars.of(1), 9).set(SaveKeys::kLevelStars.of(2), -4);
    save.set(SaveKeys::kLevelCashAward.of(1), 50).set(SaveKeys::kLevelCashAward.of(2), -1);
    save.set(SaveKeys::kLevelEnergyAward.of(1), 7).set(SaveKeys::kLevelEnergyAward.of(2), -9).write();
    data->reachedLevel = 2;
    data->initAllStarVec(510);
    EXPECT_EQ(data->allStarVec[0], 3);
    EXPECT_EQ(data->allStarVec[1], 0);
    EXPECT_EQ(data->cashAwardVec[0], 3);
    EXPECT_EQ(data->cashAwardVec[1], 0);
    EXPECT_EQ(data->energyAwardVec[0], 2);
    EXPECT_EQ(data->energyAwardVec[1], 0);
    EXPECT_EQ(data->totalStars, 3);
}

TEST_F(GameDataLevelResults, WonLastLevelAndEmptyCounts) {
    SaveFileBuilder save;
    save.set(SaveKeys::kLevelStars.of(510), 2).set(SaveKeys::kLevelStars.of(1), 1).write();
    // Winning the last level puts reachedLevel one past the count. Reading must stop at 510
    // entries yet include the last of them, so the total is 2 + 1 = 3.
    data->reachedLevel = 511;  // level 510 won
    data->initAllStarVec(510);
    EXPECT_EQ(data->allStarVec.size(), 510u);
    EXPECT_EQ(data->allStarVec.back(), 2);
    EXPECT_EQ(data->totalStars, 3);
    // A count of 0 clears the earlier contents and the total as well, so nothing of the last build
    // remains.
    data->initAllStarVec(0);
    EXPECT_TRUE(data->allStarVec.empty());
    EXPECT_EQ(data->totalStars, 0);
    // A negative count acts like 0. Converted to an unsigned size it would ask for an enormous
    // vector.
    data->initAllStarVec(-3);
    EXPECT_TRUE(data->cashAwardVec.empty());
}

}  // namespace
