// recipeTable: every binding rule checked over the compiled table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <type_traits>
#include <vector>

#include "foundation/LevelTables.h"
#include "TableTestUtil.h"

using namespace tabletest;

// Eleven cells hold the id count and up to ten ids.
TEST(RecipeTables, RecipeTableHas236RowsOf11Cells) {
    EXPECT_EQ(std::extent_v<decltype(recipeTable)>, 236u);
    EXPECT_EQ((std::extent_v<decltype(recipeTable), 1>), 11u);
    static_assert(std::is_same_v<std::remove_all_extents_t<decltype(recipeTable)>, const int>);
}

// Dish 1 is stored as 3, 100, 101, 301 and then seven zeros. A count of 10 fills the row and
// leaves no zeros, so readers must go by the count and not search for an end mark.
TEST(RecipeTables, EveryRowHoldsItsCountThenThatManyIdsThenZeros) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        const int* row = recipeTable[n - 1];
        const int c = row[0];
        EXPECT_GE(c, 3) << "dish " << n;
        EXPECT_LE(c, 10) << "dish " << n;
        for (int i = 1; i <= 10; ++i) {
            if (i <= c) {
                EXPECT_NE(row[i], 0) << "dish " << n << " cell " << i;
            } else {
                EXPECT_EQ(row[i], 0) << "dish " << n << " cell " << i;
            }
        }
    }
}

TEST(RecipeTables, EveryIdIsABaseAFoodOrASoupAndAppearsOnce) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        const std::vector<int> ids = recipeIds(n);
        for (int id : ids) EXPECT_TRUE(isBase(id) || isFood(id) || isSoup(id)) << "dish " << n << " id " << id;
        // A set drops repeats, so equal sizes mean that no id occurs twice in the recipe.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "dish " << n;
    }
}

TEST(RecipeTables, EveryRecipeHasExactlyOneSoup) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        int soups = 0;
        // Exactly one soup is what lets the tests below treat the soup as a single value per dish.
        for (int id : recipeIds(n)) soups += isSoup(id) ? 1 : 0;
        EXPECT_EQ(soups, 1) << "dish " << n;
    }
}

TEST(RecipeTables, YellowSoupIsIn140RecipesAndRedSoupIn96) {
    std::map<int, int> count;
    for (int n = 1; n <= DISH_COUNT; ++n) ++count[soupOf(n)];
    // 140 + 96 = 236, so the two soups together cover all dishes.
    EXPECT_EQ(count[YELLOW_SOUP], 140);
    EXPECT_EQ(count[RED_SOUP], 96);
}

TEST(RecipeTables, EveryRecipeHasOneToEightFoodsFrom101To183) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        int foods = 0;
        for (int id : recipeIds(n)) foods += isFood(id) ? 1 : 0;
        // With one soup and at most one base, eight foods give the largest count, 10. The smallest
        // count, 3, is reached by dish 1 with one base, one food and one soup.
        EXPECT_GE(foods, 1) << "dish " << n;
        EXPECT_LE(foods, 8) << "dish " << n;
    }
}

TEST(RecipeTables, EveryRecipeHasAtMostOneBase) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        int bases = 0;
        for (int id : recipeIds(n)) bases += isBase(id) ? 1 : 0;
        EXPECT_LE(bases, 1) << "dish " << n;
    }
}

TEST(RecipeTables, BaseCountsAre180Of100And14Of99And14Of98) {
    std::map<int, int> count;  // 0 = no base
    for (int n = 1; n <= DISH_COUNT; ++n) {
        // 0 stands for a recipe without a base and gets its own entry in the map. The four totals,
        // 180 + 14 + 14 + 28, add up to 236.
        int base = 0;
        for (int id : recipeIds(n))
            if (isBase(id)) base = id;
        ++count[base];
    }
    EXPECT_EQ(count[100], 180);
    EXPECT_EQ(count[99], 14);
    EXPECT_EQ(count[98], 14);
    EXPECT_EQ(count[0], 28);
}

TEST(RecipeTables, ExactlyDishes69To82And181To194HaveNoBase) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        bool hasBase = false;
        for (int id : recipeIds(n)) hasBase = hasBase || isBase(id);
        // Two runs of fourteen dishes each, which make up the 28 baseless recipes counted above.
        // Comparing in both directions also catches a base missing outside these runs.
        const bool baseless = (n >= 69 && n <= 82) || (n >= 181 && n <= 194);
        EXPECT_EQ(hasBase, !baseless) << "dish " << n;
    }
}

TEST(RecipeTables, RowSizesFollowTheGivenDistribution) {
    std::map<int, int> sizes;
    for (int n = 1; n <= DISH_COUNT; ++n) ++sizes[recipeTable[n - 1][0]];
    // The map goes from id count to number of dishes, and the numbers sum to 236. An unexpected
    // count would add a key and make the maps differ.
    const std::map<int, int> expected = {{3, 2}, {4, 10}, {5, 23}, {6, 72}, {7, 81}, {8, 35}, {9, 12}, {10, 1}};
    EXPECT_EQ(sizes, expected);
}

TEST(RecipeTables, NoTwoRecipesAreEqualAfterSorting) {
    std::map<std::vector<int>, int> seen;
    for (int n = 1; n <= DISH_COUNT; ++n) {
        // The key is the sorted recipe, so the same ids in another order count as equal. emplace
        // keeps the entry already present, which is how the message can name the earlier dish.
        const auto inserted = seen.emplace(sortedRecipe(n), n);
        EXPECT_TRUE(inserted.second) << "dish " << n << " equals dish " << inserted.first->second;
    }
}

TEST(RecipeTables, TellingRecipesAreExactlyAsGiven) {
    struct Telling {
        int dish;
        std::vector<int> ids;
    };
    const Telling rows[] = {
        {1, {100, 101, 301}},
        {2, {100, 102, 301}},
        {3, {100, 101, 103, 301}},
        {13, {99, 102, 109, 301}},
        {27, {100, 114, 115, 302}},
        {101, {100, 146, 149, 110, 148, 108, 302}},
        {236, {100, 121, 120, 119, 122, 127, 301}},
    };
    for (const Telling& t : rows) {
        // The count goes in front and zeros fill the rest, so the whole row is compared. Dish 3
        // becomes 4, 100, 101, 103, 301 and six zeros. The ids keep their stored order, which for
        // dish 101 is not ascending.
        std::vector<int> expected = {static_cast<int>(t.ids.size())};
        expected.insert(expected.end(), t.ids.begin(), t.ids.end());
        expected.resize(RECIPE_CELLS, 0);
        const int* row = recipeTable[t.dish - 1];
        EXPECT_EQ(std::vector<int>(row, row + RECIPE_CELLS), expected) << "dish " << t.dish;
    }
}

TEST(RecipeTables, DishOnesSortedRecipeIs100And101AndTheYellowSoup) {
    EXPECT_EQ(sortedRecipe(1), (std::vector<int>{100, 101, 301}));
}

TEST(RecipeTables, EveryRecipeCanBeBuiltOnTheCounterOfItsUnlockLevel) {
    for (int n = 1; n <= DISH_COUNT; ++n) {
        // The unlock level is the earliest one that can offer the dish, so its ingredients have to
        // be on that level's counter already. Soups are skipped because they are not counter
        // buttons; the red one is held to level 61 or later instead, as with dish 27, which
        // unlocks exactly there.
        const int level = noodleUnlockTable[n - 1];
        const std::set<int> counter = counterIds(level);
        for (int id : recipeIds(n))
            if (!isSoup(id)) {
                EXPECT_TRUE(counter.count(id)) << "dish " << n << " id " << id << " level " << level;
            }
        if (soupOf(n) == RED_SOUP) {
            EXPECT_GE(level, 61) << "dish " << n;
        }
    }
}
