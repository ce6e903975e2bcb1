// kitchenTables, ndSeriesTable and the customer album constants: sizes
// and their known values.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <type_traits>
#include <vector>

#include "foundation/KitchenTables.h"

// Both dimensions are pinned: one row for each of seven items and eight columns for the levels.
// The loops in the tests below run to 7 by hand, so a new item means changing them along with this
// check.
TEST(KitchenTables, KitchenTablesHaveSevenRowsOfLevels0To7) {
    EXPECT_EQ(std::extent_v<decltype(kitchenTables.maxLevel)>, 7u);
    EXPECT_EQ(std::extent_v<decltype(kitchenTables.cash)>, 7u);
    // The second template argument asks for the size of the inner dimension. The extra parentheses
    // keep the preprocessor from splitting the macro argument at that comma.
    EXPECT_EQ((std::extent_v<decltype(kitchenTables.cash), 1>), 8u);
    EXPECT_EQ((std::extent_v<decltype(kitchenTables.coin), 1>), 8u);
    EXPECT_EQ((std::extent_v<decltype(kitchenTables.effect), 1>), 8u);
    EXPECT_EQ((std::extent_v<decltype(kitchenTables.unlock), 1>), 8u);
    // decltype of a member access yields the member's declared type, so a const on the object
    // doesn't show here and the element type compares as plain float.
    static_assert(std::is_same_v<std::remove_all_extents_t<decltype(kitchenTables.effect)>, float>);
}

// Rows count from 0 while items count from 1, so row 3 with its eight levels is item 4. These
// limits also steer the loops of the next tests, which split each row into filled and zero cells.
TEST(KitchenTables, MaxLevelsAre7And7And7And8And3And3And3) {
    const int expected[7] = {7, 7, 7, 8, 3, 3, 3};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(kitchenTables.maxLevel[k], expected[k]) << "item " << k + 1;
}

// The two kitchen tables, row by row (only the levels below the top level).
struct KitchenRow {
    // All four lists of a row are read with the same index, so they must have equal length, namely
    // the item's top level. Vectors let rows of 3, 7 and 8 levels stand in one array.
    std::vector<int> cash, coin;
    std::vector<float> effect;
    std::vector<int> unlock;
};

// Rows follow the item order of kitchenTables. Cell L of cash, coin and unlock belongs to level L,
// but cell L of effect belongs to level L + 1. In the last row, 60 cash is the price at level 1,
// while 0.75 in the same position is the effect at level 2.
static const KitchenRow kQuoted[7] = {
    {{0, 0, 30, 50, 70, 180, 480},
     {0, 5000, 10000, 30000, 120000, 400000, 1000000},
     {15, 25, 35, 45, 55, 65, 75},
     {1, 1, 16, 81, 121, 200, 350}},
    {{0, 0, 40, 60, 80, 210, 510},
     {6000, 9000, 18000, 54000, 210000, 600000, 1200000},
     {20, 30, 40, 50, 60, 70, 80},
     {16, 31, 46, 86, 126, 250, 400}},
    {{0, 0, 50, 70, 90, 240, 540},
     {10000, 20000, 30000, 70000, 280000, 800000, 1500000},
     {25, 35, 45, 55, 65, 75, 95},
     {31, 46, 61, 91, 131, 300, 450}},
    {{30, 80, 250, 300, 500, 800, 3000, 5000},
     {30000, 50000, 200000, 300000, 1500000, 5000000, 9500000, 15000000},
     {5, 10, 20, 30, 40, 50, 60, 70},
     {16, 31, 76, 96, 181, 301, 351, 401}},
    {{0, 20, 40}, {12000, 15000, 25000}, {2, 3, 5}, {16, 31, 46}},
    {{0, 40, 50}, {0, 50000, 80000}, {1, 2, 4}, {1, 31, 61}},
    {{0, 60, 250}, {0, 60000, 250000}, {1.5f, 0.75f, 0.35f}, {1, 16, 31}},
};

TEST(KitchenTables, PricesEffectsAndUnlockLevelsMatchThePartsTables) {
    for (int k = 0; k < 7; ++k) {
        const KitchenRow& q = kQuoted[k];
        const size_t max = static_cast<size_t>(kitchenTables.maxLevel[k]);
        // A fatal check, because the loop below indexes the quoted lists up to max. A wrong length
        // ends the test here instead of reading past the end of a vector.
        ASSERT_EQ(q.cash.size(), max);
        for (size_t L = 0; L < max; ++L) {
            EXPECT_EQ(kitchenTables.cash[k][L], q.cash[L]) << "item " << k + 1 << " level " << L;
            EXPECT_EQ(kitchenTables.coin[k][L], q.coin[L]) << "item " << k + 1 << " level " << L;
            // The message says L + 1 because effects are stored one level ahead of the prices.
            EXPECT_FLOAT_EQ(kitchenTables.effect[k][L], q.effect[L]) << "item " << k + 1 << " level " << L + 1;
            EXPECT_EQ(kitchenTables.unlock[k][L], q.unlock[L]) << "item " << k + 1 << " level " << L;
        }
    }
}

// Starting at maxLevel, an item with top level 7 has one cell to check, one with top level 3 has
// five (columns 3 to 7), and item 4 with level 8 has none, since it fills its row.
TEST(KitchenTables, CellsAtAndAboveTheTopLevelAreZero) {
    for (int k = 0; k < 7; ++k)
        for (int L = kitchenTables.maxLevel[k]; L < KITCHEN_LEVEL_COLUMNS; ++L) {
            EXPECT_EQ(kitchenTables.cash[k][L], 0) << "item " << k + 1 << " level " << L;
            EXPECT_EQ(kitchenTables.coin[k][L], 0) << "item " << k + 1 << " level " << L;
            EXPECT_EQ(kitchenTables.effect[k][L], 0.0f) << "item " << k + 1 << " level " << L;
            EXPECT_EQ(kitchenTables.unlock[k][L], 0) << "item " << k + 1 << " level " << L;
        }
}

// Spells out the column shift for one item: at level 1 the current effect is in column 0, while
// the next effect, both prices and the unlock level are in column 1.
TEST(KitchenTables, PotAtLevel1CostsSixtyCashAndSixtyThousandCoinsAndUnlocksAt16) {
    // item 7 at level 1 has effectNow 1.5, effectNext 0.75,
    // prices 60 cash and 60000 coins, unlockLevel 16.
    EXPECT_FLOAT_EQ(kitchenTables.effect[6][0], 1.5f);
    EXPECT_FLOAT_EQ(kitchenTables.effect[6][1], 0.75f);
    EXPECT_EQ(kitchenTables.cash[6][1], 60);
    EXPECT_EQ(kitchenTables.coin[6][1], 60000);
    EXPECT_EQ(kitchenTables.unlock[6][1], 16);
    // Item 4 at its top level 8: effectNow is the value of level 8.
    EXPECT_FLOAT_EQ(kitchenTables.effect[3][7], 70.0f);
}

TEST(KitchenTables, NdSeriesHold26And11And8Prizes) {
    EXPECT_EQ(std::extent_v<decltype(ndSeriesTable)>, 45u);
    EXPECT_EQ((std::extent_v<decltype(ndSeriesTable), 1>), 3u);
    EXPECT_EQ(ndSeriesSize[0], 26);
    EXPECT_EQ(ndSeriesSize[1], 11);
    EXPECT_EQ(ndSeriesSize[2], 8);
    // The three series lie one after another in a single table, so their sizes must add up to the
    // row count: 26 + 11 + 8 = 45.
    EXPECT_EQ(ndSeriesSize[0] + ndSeriesSize[1] + ndSeriesSize[2], ND_PRIZE_COUNT);
}

// Comparing the whole id column at once catches a missing, repeated or moved row. The order
// matters because the grades, stars and series below are matched by row position, and the ids have
// gaps, such as 1006 to 1011.
TEST(KitchenTables, NdSeriesTableHoldsThe45QuotedPrizeIdsInOrder) {
    const std::vector<int> ids = {
        1001, 1002, 1003, 1004, 1005, 1006, 1011, 1012, 1013, 1014, 1015, 1016, 1021, 1022, 1023,
        1024, 1025, 1026, 1027, 1028, 1031, 1032, 1033, 1034, 1035, 1036, 2001, 2002, 2003, 2004,
        2005, 2006, 2011, 2012, 2013, 2014, 2015, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008,
    };
    std::vector<int> actual;
    for (const auto& row : ndSeriesTable) actual.push_back(row[ND_COL_ID]);
    EXPECT_EQ(actual, ids);
}

TEST(KitchenTables, NdPrizeGradesAndStarsMatchTheQuotedValues) {
    // Each pair is grade, then stars, in the row order of the id list above.
    const int expected[45][2] = {
        {1, 2}, {1, 3}, {1, 3}, {1, 2}, {1, 1}, {1, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 2}, {2, 2}, {2, 3},
        {4, 1}, {4, 3}, {4, 4}, {4, 2}, {4, 3}, {4, 4}, {4, 3}, {4, 2}, {7, 1}, {7, 1}, {7, 1}, {7, 1},
        {7, 2}, {7, 2}, {5, 1}, {5, 2}, {5, 1}, {5, 2}, {5, 2}, {5, 3}, {6, 2}, {6, 2}, {6, 3}, {6, 3},
        {6, 4}, {3, 1}, {3, 2}, {3, 1}, {3, 2}, {3, 2}, {3, 4}, {3, 3}, {3, 1},
    };
    for (int i = 0; i < ND_PRIZE_COUNT; ++i) {
        EXPECT_EQ(ndSeriesTable[i][ND_COL_GRADE], expected[i][0]) << "prize " << ndSeriesTable[i][0];
        EXPECT_EQ(ndSeriesTable[i][ND_COL_STARS], expected[i][1]) << "prize " << ndSeriesTable[i][0];
    }
}

TEST(KitchenTables, EachSeriesHoldsOnlyItsOwnThousandsOfIds) {
    // The row counter is not reset between series, so the sizes alone decide where each begins:
    // rows 0 to 25, 26 to 36 and 37 to 44. Integer division gives the series, as in 2015 / 1000 =
    // 2.
    int row = 0;
    for (int s = 1; s <= ND_SERIES_COUNT; ++s)
        for (int i = 0; i < ndSeriesSize[s - 1]; ++i, ++row) EXPECT_EQ(ndSeriesTable[row][ND_COL_ID] / 1000, s);
}

TEST(KitchenTables, GradeCountsGiveDrawPoolsOf144And192) {
    // grade 1 x 20 + grade 2 x 4 into pool 1, grade 3 x 20 + grade 4 x 4 into pool 2.
    std::map<int, int> grades;
    for (const auto& row : ndSeriesTable) ++grades[row[ND_COL_GRADE]];
    // Six prizes of grade 1 and six of grade 2 give 6 * 20 + 6 * 4 = 144. Eight each of grades 3
    // and 4 give 160 + 32 = 192 on the next line.
    EXPECT_EQ(grades[1] * 20 + grades[2] * 4, 144);
    EXPECT_EQ(grades[3] * 20 + grades[4] * 4, 192);
}

TEST(KitchenTables, CustomerRewardsAndUnlockLevelsMatchTheQuotedValues) {
    const int rewards[8][2] = {{1, 500}, {1, 500}, {1, 700}, {1, 700}, {2, 900}, {2, 1100}, {4, 1300}, {6, 1500}};
    for (int i = 0; i < CUSTOMER_COUNT; ++i) {
        EXPECT_EQ(customerRewardTable[i][0], rewards[i][0]) << "customer " << i + 1;
        EXPECT_EQ(customerRewardTable[i][1], rewards[i][1]) << "customer " << i + 1;
    }
    // The unlock list has seven entries against eight reward rows, hence its own count constant.
    // Each loop bound comes from a constant, so the expected lists must grow with it.
    const int unlocks[7] = {1, 1, 16, 16, 31, 46, 61};
    for (int i = 0; i < CUSTOMER_UNLOCK_COUNT; ++i)
        EXPECT_EQ(customerUnlockTable[i], unlocks[i]) << "customer " << i + 1;
}
