// noodleRewardTable, drinkTable and foodTable: sizes, quoted values and
// the rules that bind them.
#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/LevelTables.h"

// std::extent_v reads the bounds from the declared array type, index 0 for rows and index 1 for
// columns, so this works only while the tables are visible as real arrays; a pointer type would
// give 0.
TEST(ContentTables, TablesHaveTheSizesThePartGives) {
    EXPECT_EQ(std::extent_v<decltype(noodleRewardTable)>, 236u);
    // The extra parentheses keep the comma inside the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((std::extent_v<decltype(noodleRewardTable), 1>), 2u);
    EXPECT_EQ(std::extent_v<decltype(drinkTable)>, 21u);
    EXPECT_EQ((std::extent_v<decltype(drinkTable), 1>), 3u);
    EXPECT_EQ(std::extent_v<decltype(foodTable)>, 86u);
    EXPECT_EQ((std::extent_v<decltype(foodTable), 1>), 4u);
}

TEST(ContentTables, NoodleRewardsMatchTheQuotedPairs) {
    struct Reward {
        // Dish numbers start at 1, so the table row is dish - 1: dish 236 sits in row 235, the
        // last one.
        int dish, cash, coins;
    };
    const Reward rewards[] = {
        {1, 1, 100},   {3, 1, 140},   {12, 1, 480},  {13, 2, 260},   {26, 2, 560},   {27, 3, 300},   {29, 3, 450},
        {50, 3, 950},  {51, 4, 800},  {55, 3, 800},  {64, 4, 1050},  {65, 5, 900},   {79, 6, 1000},  {83, 5, 1000},
        {93, 7, 1100}, {96, 7, 1200}, {97, 5, 1100}, {110, 7, 1300}, {111, 5, 1100}, {236, 7, 1300},
    };
    for (const Reward& r : rewards) {
        EXPECT_EQ(noodleRewardTable[r.dish - 1][REWARD_CASH], r.cash) << "dish " << r.dish;
        EXPECT_EQ(noodleRewardTable[r.dish - 1][REWARD_COINS], r.coins) << "dish " << r.dish;
    }
}

TEST(ContentTables, Dishes97To236RepeatOneBlockOf14RewardPairsTenTimes) {
    // Each pair is cash, then coins. Ten blocks of 14 make 140 dishes, exactly 97 to 236.
    const int block[14][2] = {{5, 1100}, {5, 1200}, {5, 1200}, {5, 1200}, {5, 1200}, {6, 1200}, {6, 1200},
                              {6, 1300}, {6, 1300}, {6, 1300}, {7, 1200}, {7, 1300}, {7, 1300}, {7, 1300}};
    for (int k = 0; k < 10; ++k)
        for (int j = 0; j < 14; ++j) {
            // k = 1, j = 0 gives dish 111, which must pay the same 5 and 1100 as dish 97; k = 9, j
            // = 13 gives 236.
            const int dish = 97 + 14 * k + j;
            EXPECT_EQ(noodleRewardTable[dish - 1][0], block[j][0]) << "dish " << dish;
            EXPECT_EQ(noodleRewardTable[dish - 1][1], block[j][1]) << "dish " << dish;
        }
}

TEST(ContentTables, DrinkTableListsSevenVarietiesPerMachineInOrder) {
    for (int machine = 1; machine <= 3; ++machine)
        for (int variety = 1; variety <= 7; ++variety) {
            // Machine 2, variety 3 gives row 7 + 3 - 1 = 9 and ID 2000 + 20 + 3 = 2023.
            const int row = (machine - 1) * 7 + variety - 1;
            EXPECT_EQ(drinkTable[row][DRINK_COL_ID], 2000 + 10 * machine + variety) << "row " << row;
        }
}

TEST(ContentTables, DrinkRewardsMatchTheQuotedValues) {
    const int expected[21][3] = {
        {2011, 1, 100},    {2012, 2, 200},     {2013, 4, 1000},   {2014, 5, 2000}, {2015, 6, 3000}, {2016, 7, 4000},
        {2017, 10, 10000}, {2021, 1, 200},     {2022, 2, 400},    {2023, 4, 1200}, {2024, 5, 2500}, {2025, 6, 3500},
        {2026, 7, 4500},   {2027, 15, 150000}, {2031, 1, 800},    {2032, 2, 1600}, {2033, 4, 2400}, {2034, 5, 5000},
        {2035, 6, 6000},   {2036, 7, 6500},    {2037, 20, 20000},
    };
    // DRINK_COUNT also bounds the reads of expected, so it must not exceed the 21 rows listed
    // here.
    for (int r = 0; r < DRINK_COUNT; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(drinkTable[r][c], expected[r][c]) << "row " << r << " col " << c;
}

TEST(ContentTables, Drink2027Pays150000CoinsNot15000) {
    // Machine 2, variety 7 lands in row 7 + 7 - 1 = 13; checking the ID first shows whether a
    // failure comes from a moved row or a changed amount.
    EXPECT_EQ(drinkTable[13][DRINK_COL_ID], 2027);
    EXPECT_EQ(drinkTable[13][DRINK_COL_COINS], 150000);
}

TEST(ContentTables, FoodRowIdMinus98BelongsToIngredientId) {
    // IDs must run without gaps, because the other food tests find a row by subtracting 98 from
    // the ID. With 86 rows, ID 183 is row 85.
    for (int row = 0; row < FOOD_ROW_COUNT; ++row) EXPECT_EQ(foodTable[row][FOOD_COL_ID], FOOD_FIRST_ID + row);
}

TEST(ContentTables, NoodleBasesHaveBasePriceZeroRestock20AndDrawingOrder5) {
    for (int id = 98; id <= 100; ++id) {
        EXPECT_EQ(foodTable[id - 98][FOOD_COL_BASE_PRICE], 0) << "id " << id;
        EXPECT_EQ(foodTable[id - 98][FOOD_COL_RESTOCK_PRICE], 20) << "id " << id;
        EXPECT_EQ(foodTable[id - 98][FOOD_COL_DRAW_ORDER], 5) << "id " << id;
    }
}

TEST(ContentTables, FoodPricesAndDrawingOrdersStayInTheirRanges) {
    // IDs 98 to 100 are left out because their base price of 0 is not among the values accepted
    // here.
    for (int id = 101; id <= 183; ++id) {
        const int* row = foodTable[id - 98];
        const int base = row[FOOD_COL_BASE_PRICE];
        EXPECT_TRUE(base == 6 || base == 13 || base == 18) << "id " << id;
        const int restock = row[FOOD_COL_RESTOCK_PRICE];
        EXPECT_TRUE(restock == 20 || restock == 40 || restock == 60) << "id " << id;
        // Both bounds are inclusive and in use: ID 127 has drawing order 5 and ID 108 has 22.
        EXPECT_GE(row[FOOD_COL_DRAW_ORDER], 5) << "id " << id;
        EXPECT_LE(row[FOOD_COL_DRAW_ORDER], 22) << "id " << id;
    }
}

TEST(ContentTables, FoodRowsMatchTheQuotedValues) {
    // Restock price does not follow from base price: IDs 142 and 161 both have base 6, but restock
    // at 20 and 40.
    const int rows[][4] = {
        {101, 13, 40, 11}, {102, 6, 20, 13}, {106, 13, 40, 20}, {108, 6, 20, 22}, {117, 13, 40, 21}, {127, 13, 40, 5},
        {132, 18, 60, 5},  {142, 6, 20, 19}, {161, 6, 40, 11},  {171, 6, 20, 21}, {179, 13, 40, 10}, {183, 6, 20, 11},
    };
    // Column 0 is compared too, so a shifted row fails on its ID as well.
    for (const auto& r : rows)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(foodTable[r[0] - 98][c], r[c]) << "id " << r[0] << " col " << c;
}
