// counterButtonTable and counterSlotTable: sizes, shape and quoted rows.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <vector>

#include "foundation/CounterTables.h"
#include "TableTestUtil.h"

using namespace tabletest;

// The extents come from the array types, so only the dimensions are tested here. A button row is
// one cell wider than a slot row because its first cell holds the count: 1 + 13 ids against 13
// slots.
TEST(CounterTables, TablesHold34BlocksOfFixedWidth) {
    EXPECT_EQ(std::extent_v<decltype(counterButtonTable)>, 34u);
    EXPECT_EQ((std::extent_v<decltype(counterButtonTable), 1>), 14u);
    EXPECT_EQ(std::extent_v<decltype(counterSlotTable)>, 34u);
    EXPECT_EQ((std::extent_v<decltype(counterSlotTable), 1>), 13u);
}

// Because of the count cell, the id of entry j sits at column j + 1 while its slot sits at column
// j. With n = 6 the ids fill columns 1 to 6 and the slots columns 0 to 5, and everything behind
// them must be zero in both tables.
TEST(CounterTables, EveryRowHoldsNIngredientIdsWithTheirSlotsThenZeros) {
    for (int b = 0; b < COUNTER_BLOCK_COUNT; ++b) {
        const int n = counterButtonTable[b][0];
        EXPECT_GE(n, 1) << "block " << b;
        EXPECT_LE(n, 13) << "block " << b;
        std::set<int> ids, slots;
        for (int j = 0; j < 13; ++j) {
            const int id = counterButtonTable[b][j + 1];
            const int slot = counterSlotTable[b][j];
            if (j < n) {
                EXPECT_TRUE(isBase(id) || isFood(id)) << "block " << b << " id " << id;
                EXPECT_GE(slot, 1) << "block " << b;
                EXPECT_LE(slot, 16) << "block " << b;
                // Leaving out 8 to 10 keeps 13 of the 16 slots, which is also the largest n a row
                // can hold.
                EXPECT_TRUE(slot < 8 || slot > 10) << "block " << b << ": slots 8-10 are the drink machines";
                ids.insert(id);
                slots.insert(slot);
            } else {
                EXPECT_EQ(id, 0) << "block " << b << " cell " << j;
                EXPECT_EQ(slot, 0) << "block " << b << " cell " << j;
            }
        }
        // The sets swallow duplicates, so a size below n means that an id or a slot occurred twice
        // within the block.
        EXPECT_EQ(ids.size(), static_cast<size_t>(n)) << "block " << b << ": ids repeat";
        EXPECT_EQ(slots.size(), static_cast<size_t>(n)) << "block " << b << ": slots repeat";
    }
}

// A block without a base passes, since the checks run only for base ids. As a base may stand only
// at j = 0, a block can hold one at most.
TEST(CounterTables, ANoodleBaseAlwaysStandsFirstInSlot1) {
    for (int b = 0; b < COUNTER_BLOCK_COUNT; ++b)
        for (int j = 0; j < counterButtonTable[b][0]; ++j)
            if (isBase(counterButtonTable[b][j + 1])) {
                EXPECT_EQ(j, 0) << "block " << b;
                EXPECT_EQ(counterSlotTable[b][j], 1) << "block " << b;
            }
}

TEST(CounterTables, FromLevel91OnTheTwoBlocksOfEachChapterAreEqual) {
    // Block 6 starts at level 6 * 15 + 1 = 91. The step of 2 compares 6 with 7, 8 with 9 and so on
    // up to 32 with 33, so b + 1 stays inside the tables.
    for (int b = 6; b < COUNTER_BLOCK_COUNT; b += 2) {
        EXPECT_EQ(std::vector<int>(counterButtonTable[b], counterButtonTable[b] + 14),
                  std::vector<int>(counterButtonTable[b + 1], counterButtonTable[b + 1] + 14))
            << "block " << b;
        EXPECT_EQ(std::vector<int>(counterSlotTable[b], counterSlotTable[b] + 13),
                  std::vector<int>(counterSlotTable[b + 1], counterSlotTable[b + 1] + 13))
            << "block " << b;
    }
}

// Rows are quoted without their count and padding, which the loop below adds before comparing
// whole rows. This way stray values behind the last entry fail too.
TEST(CounterTables, QuotedRowsMatchThePart) {
    struct Row {
        int level;
        std::vector<int> ids, slots;
    };
    const Row rows[] = {
        {1, {100, 101, 102, 103, 104, 105}, {1, 3, 5, 14, 15, 12}},
        {16, {100, 101, 102, 103, 104, 105, 106, 107, 108}, {1, 3, 5, 14, 15, 12, 4, 2, 16}},
        {46, {99, 101, 102, 103, 105, 106, 107, 109, 110, 111, 112, 113}, {1, 3, 5, 14, 12, 4, 2, 7, 11, 6, 13, 15}},
        {61, {100, 104, 106, 107, 114, 115, 116}, {1, 15, 4, 2, 3, 11, 12}},
        {301,
         {98, 161, 105, 156, 102, 141, 128, 106, 116, 112, 113, 104, 142},
         {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16}},
        {361, {100, 168, 112, 138, 133, 166, 167, 103, 104}, {1, 2, 3, 4, 5, 11, 12, 14, 15}},
        {391,
         {169, 175, 172, 176, 158, 174, 163, 173, 106, 112, 103, 170, 171},
         {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16}},
        {510,
         {100, 123, 118, 126, 121, 138, 119, 134, 127, 120, 122, 140, 150},
         {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16}},
    };
    for (const Row& r : rows) {
        const int b = blockOf(r.level);
        // Level 1 quotes six ids, so the expected button row becomes 6, 100 to 105 and seven
        // zeros, 14 cells in all. Its slot row gets no count, only seven zeros after the six
        // slots.
        std::vector<int> ids = {static_cast<int>(r.ids.size())};
        ids.insert(ids.end(), r.ids.begin(), r.ids.end());
        ids.resize(COUNTER_BUTTON_CELLS, 0);
        std::vector<int> slots = r.slots;
        slots.resize(COUNTER_SLOT_CELLS, 0);
        EXPECT_EQ(std::vector<int>(counterButtonTable[b], counterButtonTable[b] + 14), ids) << "level " << r.level;
        EXPECT_EQ(std::vector<int>(counterSlotTable[b], counterSlotTable[b] + 13), slots) << "level " << r.level;
    }
}

TEST(CounterTables, BasesAre99OnLevels31To60And98On301To330AndNoneOn391To420) {
    // Steps of 15 land on the first level of each block, from 1 to 496, so every block is looked
    // at once.
    for (int level = 1; level <= 510; level += 15) {
        // Stays 0 when the block has no base, which is what levels 391 and 406 expect.
        int base = 0;
        for (int id : counterIds(level))
            if (isBase(id)) base = id;
        int expected = 100;
        if (level >= 31 && level <= 60) expected = 99;
        if (level >= 301 && level <= 330) expected = 98;
        if (level >= 391 && level <= 420) expected = 0;
        EXPECT_EQ(base, expected) << "level " << level;
    }
}
