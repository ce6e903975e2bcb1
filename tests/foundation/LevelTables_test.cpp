// levelTargets, levelNoodleTable and noodleUnlockTable, and
// newNoodleLevels: every binding rule checked over the compiled tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <type_traits>
#include <vector>

#include "foundation/CounterTables.h"
#include "foundation/LevelTables.h"
#include "TableTestUtil.h"

using namespace tabletest;

// ---- sizes ----------------------------------------------------------------------------

TEST(LevelTables, TablesHaveTheSizesThePartGives) {
    // 510 levels with ten cells each, 236 dishes, and 219 levels at which something unlocks. Level
    // and dish numbers start at 1, so the tests below subtract 1 for every lookup.
    EXPECT_EQ(std::extent_v<decltype(levelTargets)>, 510u);
    EXPECT_EQ(std::extent_v<decltype(levelNoodleTable)>, 510u);
    EXPECT_EQ((std::extent_v<decltype(levelNoodleTable), 1>), 10u);
    EXPECT_EQ(std::extent_v<decltype(noodleUnlockTable)>, 236u);
    EXPECT_EQ(std::extent_v<decltype(newNoodleLevels)>, 219u);
    // Unlike a struct member, these arrays are const themselves, and removing the extents keeps
    // that const, so the expected type is const int.
    static_assert(std::is_same_v<std::remove_all_extents_t<decltype(levelNoodleTable)>, const int>);
    static_assert(std::is_same_v<std::remove_all_extents_t<decltype(levelTargets)>, const int>);
    static_assert(sizeof(int) == 4, "the tables are 32-bit signed integers");
}

// ---- levelTargets ---------------------------------------------------------------------

TEST(LevelTables, LevelTargetsMatchTheQuotedGoals) {
    struct Goal {
        int level, money;
    };
    const Goal goals[] = {
        {1, 80},     {2, 300},    {30, 1010},  {31, 910},   {33, 1125},  {60, 1350},  {61, 1460},  {74, 1235},
        {90, 2600},  {91, 2100},  {120, 2900}, {150, 3200}, {151, 2500}, {180, 3300}, {181, 2700}, {210, 3500},
        {240, 3700}, {270, 3900}, {271, 3200}, {300, 4100}, {330, 4300}, {360, 4500}, {390, 4700}, {391, 4100},
        {420, 5000}, {450, 5200}, {480, 5300}, {481, 4600}, {505, 5400}, {509, 5400}, {510, 5400},
    };
    for (const Goal& g : goals) EXPECT_EQ(levelTargets[g.level - 1], g.money) << "level " << g.level;
    // Only a positive goal is required of every level. Goals need not rise, as level 30 asks 1010
    // and level 31 only 910.
    for (int level = 1; level <= kLevelCount; ++level) EXPECT_GT(levelTargets[level - 1], 0) << "level " << level;
}

// ---- levelNoodleTable -----------------------------------------------------------------

TEST(LevelTables, EveryLevelRowListsOneToSevenDishesInDescendingOrderThenZeros) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const int* row = levelNoodleTable[level - 1];
        // Counts the dishes up to the first zero, and the bound is tested before the cell is read,
        // so a completely filled row ends the loop too. Level 5 holds 4, 2, 1, so count is 3 and
        // cells 3 to 9 must be zero.
        int count = 0;
        while (count < LEVEL_NOODLE_CELLS && row[count] != 0) ++count;
        EXPECT_GE(count, 1) << "level " << level;
        EXPECT_LE(count, LEVEL_NOODLE_MAX_DISHES) << "level " << level;
        // A dish behind the first zero would be invisible to a reader that stops there, so the
        // rest of the row must stay empty.
        for (int i = count; i < LEVEL_NOODLE_CELLS; ++i)
            EXPECT_EQ(row[i], 0) << "level " << level << " cell " << i << " after the zeros";
        for (int i = 0; i < count; ++i) {
            EXPECT_GE(row[i], 1) << "level " << level;
            EXPECT_LE(row[i], DISH_COUNT) << "level " << level;
            if (i > 0) {
                // Strictly smaller, so the order check also rules out a dish listed twice.
                EXPECT_LT(row[i], row[i - 1]) << "level " << level << " cell " << i;
            }
        }
    }
}

// Equality is allowed: level 5 offers dish 4, which unlocks at 5.
TEST(LevelTables, EveryOfferedDishIsUnlockedAtOrBeforeTheRowsLevel) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (int dish : levelDishes(level))
            EXPECT_LE(noodleUnlockTable[dish - 1], level) << "level " << level << " dish " << dish;
}

TEST(LevelTables, EveryLevelOffersOnlyDishesOfItsChaptersPictureGroup) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (int dish : levelDishes(level))
            EXPECT_EQ(pictureGroupOf(dish), chapterOf(level)) << "level " << level << " dish " << dish;
}

TEST(LevelTables, FirstLevelOfEachBlockOf30OffersExactlyTheTwoNewestDishes) {
    // Runs over 31, 61 and so on up to 481. Level 1 is left out because dish 1 alone is unlocked
    // there, and the rule needs two.
    for (int level = 31; level <= kLevelCount; level += 30) {
        std::vector<int> unlocked;
        // Walking down from the highest number puts the newest dishes in front, since unlock
        // levels never fall as dish numbers rise. At level 31 the first two are 14 and 13, which
        // is that level's whole row.
        for (int n = DISH_COUNT; n >= 1; --n)
            if (noodleUnlockTable[n - 1] <= level) unlocked.push_back(n);
        // Fatal, because the next line takes an iterator two past the beginning.
        ASSERT_GE(unlocked.size(), 2u);
        EXPECT_EQ(levelDishes(level), std::vector<int>(unlocked.begin(), unlocked.begin() + 2)) << "level " << level;
    }
}

TEST(LevelTables, EveryDishThatUnlocksAtALevelIsListedFirstInThatLevelsRow) {
    for (int level : newNoodleLevels) {
        // The new dishes must come newest first, as the row does: level 31 gives 14, 13.
        const std::vector<int> fresh = dishesUnlockingAt(level);
        const std::vector<int> row = levelDishes(level);
        // An empty list would equal an empty prefix and pass unnoticed. The size check after it
        // keeps the prefix inside the row.
        ASSERT_FALSE(fresh.empty()) << "level " << level;
        ASSERT_GE(row.size(), fresh.size()) << "level " << level;
        EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + fresh.size()), fresh) << "level " << level;
    }
}

TEST(LevelTables, EveryDishIsOfferedByAtLeastOneLevel) {
    std::set<int> offered;
    for (int level = 1; level <= kLevelCount; ++level)
        for (int dish : levelDishes(level)) offered.insert(dish);
    // Row entries are confined to 1 to DISH_COUNT by the row test above, so a set of that size
    // must contain every dish.
    EXPECT_EQ(offered.size(), static_cast<size_t>(DISH_COUNT));
}

TEST(LevelTables, EveryOfferedDishCanBeBuiltFromItsLevelsCounter) {
    for (int level = 1; level <= kLevelCount; ++level) {
        // The counter depends on the level alone, so it is fetched once and used for all dishes of
        // the row.
        const std::set<int> counter = counterIds(level);
        for (int dish : levelDishes(level)) {
            for (int id : recipeIds(dish)) {
                if (isSoup(id)) continue;  // the soups are not counter buttons
                EXPECT_TRUE(counter.count(id)) << "level " << level << " dish " << dish << " needs ingredient " << id
                                               << " missing from block " << blockOf(level);
            }
        }
    }
}

TEST(LevelTables, RedSoupDishesAreOfferedOnlyFromLevel61) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (int dish : levelDishes(level))
            if (soupOf(dish) == RED_SOUP) {
                // The bound is reached: dish 27 has the red soup, 302, and is offered at level 61.
                EXPECT_GE(level, 61) << "level " << level << " dish " << dish;
            }
}

TEST(LevelTables, TellingLevelRowsAreExactlyAsGiven) {
    struct Telling {
        int level;
        std::vector<int> dishes;
    };
    // The picks include first and last levels of blocks and rows that skip dishes. Level 16 offers
    // 6, 4, 1 although dish 7 has been unlocked since level 11.
    const Telling rows[] = {
        {1, {1}},
        {2, {2, 1}},
        {5, {4, 2, 1}},
        {15, {7, 6, 5, 4, 2}},
        {16, {6, 4, 1}},
        {30, {12, 11, 10, 8, 7, 3}},
        {31, {14, 13}},
        {60, {26, 25, 24, 23, 21}},
        {61, {28, 27}},
        {90, {40, 39, 38, 37, 36, 33, 27}},
        {91, {42, 41}},
        {181, {84, 83}},
        {509, {236, 235, 234, 232, 231, 230}},
        {510, {236, 235, 234, 233, 232, 229, 223}},
    };
    for (const Telling& t : rows) {
        std::vector<int> expected = t.dishes;
        // Padding with zeros to the full width makes the comparison cover the empty tail as well.
        expected.resize(LEVEL_NOODLE_CELLS, 0);
        const int* row = levelNoodleTable[t.level - 1];
        EXPECT_EQ(std::vector<int>(row, row + LEVEL_NOODLE_CELLS), expected) << "level " << t.level;
    }
}

// ---- noodleUnlockTable and newNoodleLevels --------------------------------------------

TEST(LevelTables, NoodleUnlockTableMatchesTheQuotedLevels) {
    struct Unlock {
        int dish, level;
    };
    const Unlock unlocks[] = {
        {1, 1},     {2, 2},     {3, 3},     {4, 5},     {7, 11},    {8, 18},    {12, 26},   {13, 31},   {14, 31},
        {20, 46},   {21, 46},   {26, 56},   {27, 61},   {28, 61},   {34, 76},   {40, 88},   {41, 91},   {42, 91},
        {55, 121},  {56, 121},  {83, 181},  {84, 181},  {101, 217}, {138, 298}, {140, 301}, {141, 303}, {181, 391},
        {194, 418}, {223, 481}, {224, 481}, {225, 483}, {235, 506}, {236, 508},
    };
    // Looking up dish - 1 gives the first level that has the dish, for instance 88 for dish 40.
    for (const Unlock& u : unlocks) EXPECT_EQ(noodleUnlockTable[u.dish - 1], u.level) << "dish " << u.dish;
}

TEST(LevelTables, DishesUnlockInAscendingOrderWithinTheirPictureGroupsChapter) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        const int level = noodleUnlockTable[n - 1];
        EXPECT_EQ(chapterOf(level), pictureGroupOf(n)) << "dish " << n;
        if (n > 1) {
            // Index n - 2 is the dish before n. Equal levels are fine, since dishes 13 and 14 both
            // unlock at 31.
            EXPECT_GE(level, noodleUnlockTable[n - 2]) << "dish " << n;
        }
    }
}

TEST(LevelTables, DistinctUnlockLevelsEqualNewNoodleLevels) {
    // The set sorts the unlock levels and drops repeats, so newNoodleLevels must be ascending and
    // list a level once even when two dishes share it.
    const std::set<int> distinct(noodleUnlockTable, noodleUnlockTable + DISH_COUNT);
    EXPECT_EQ(std::vector<int>(distinct.begin(), distinct.end()),
              std::vector<int>(newNoodleLevels, newNoodleLevels + NEW_NOODLE_LEVEL_COUNT));
}

TEST(LevelTables, NewNoodleLevelsFollowTheBlockRuleOfPart5120) {
    // The first twelve levels are irregular and written out; the loop produces the rest.
    std::vector<int> expected = {1, 2, 3, 5, 7, 9, 11, 18, 20, 22, 24, 26};
    // Thirty-two blocks start at 31, 46 and so on to 496, each with six levels at steps of 2. From
    // 76 on, every second block adds a seventh at b + 12, such as 88, which happens fifteen times.
    // That makes 12 + 32 * 6 + 15 = 219, already ascending because b + 12 still lies before the
    // next block at b + 15.
    for (int b = 31; b <= 496; b += 15) {
        for (int k = 0; k <= 10; k += 2) expected.push_back(b + k);
        if (b >= 76 && (b - 76) % 30 == 0) expected.push_back(b + 12);
    }
    EXPECT_EQ(expected.size(), 219u);
    EXPECT_EQ(std::vector<int>(newNoodleLevels, newNoodleLevels + NEW_NOODLE_LEVEL_COUNT), expected);
}

TEST(LevelTables, TwoDishesUnlockExactlyAtTheLevelsWithTwoNewBadges) {
    // Seventeen levels unlock two dishes and the other 202 unlock one: 17 * 2 + 202 = 236, so
    // every dish is accounted for.
    const std::set<int> twoBadgeLevels = {31,  46,  61,  91,  121, 151, 181, 211, 241,
                                          271, 301, 331, 361, 391, 421, 451, 481};
    for (int level : newNoodleLevels) {
        const size_t expected = twoBadgeLevels.count(level) ? 2u : 1u;
        EXPECT_EQ(dishesUnlockingAt(level).size(), expected) << "level " << level;
    }
}
