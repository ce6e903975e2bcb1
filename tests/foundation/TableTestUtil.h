#pragma once
// Small readers over the compiled content tables, shared by the table tests. They
// restate the index rules (dish n at row n - 1, block = (level - 1) / 15, ...)
// so that the tests can be written as plain loops over the tables.
#include <algorithm>
#include <set>
#include <vector>

#include "foundation/CounterTables.h"
#include "foundation/LevelTables.h"

namespace tabletest {

constexpr int YELLOW_SOUP = 301;
constexpr int RED_SOUP = 302;

inline bool isBase(int id) { return id >= 98 && id <= 100; }
inline bool isFood(int id) { return id >= 101 && id <= 183; }
inline bool isSoup(int id) { return id == YELLOW_SOUP || id == RED_SOUP; }

// Chapter of a level and picture group of a dish.
inline int chapterOf(int level) { return (level - 1) / 30 + 1; }
inline int pictureGroupOf(int dish) { return dish <= 12 ? 1 : (dish - 13) / 14 + 2; }
inline int blockOf(int level) { return (level - 1) / 15; }

// The non-zero cells of a levelNoodleTable row, in table order.
inline std::vector<int> levelDishes(int level) {
    std::vector<int> out;
    for (int cell : levelNoodleTable[level - 1])
        if (cell != 0) out.push_back(cell);
    return out;
}

// The c ingredient ids of a recipe row, in table order.
inline std::vector<int> recipeIds(int dish) {
    const int* row = recipeTable[dish - 1];
    const int c = std::clamp(row[0], 0, RECIPE_CELLS - 1);
    return std::vector<int>(row + 1, row + 1 + c);
}

inline std::vector<int> sortedRecipe(int dish) {
    std::vector<int> ids = recipeIds(dish);
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline int soupOf(int dish) {
    for (int id : recipeIds(dish))
        if (isSoup(id)) return id;
    return 0;
}

// The ingredient button ids of the counter of a level's block of 15.
inline std::set<int> counterIds(int level) {
    const int* row = counterButtonTable[blockOf(level)];
    const int n = std::clamp(row[0], 0, COUNTER_BUTTON_CELLS - 1);
    return std::set<int>(row + 1, row + 1 + n);
}

// Dishes that unlock exactly at a level, descending (the newest first).
inline std::vector<int> dishesUnlockingAt(int level) {
    std::vector<int> out;
    for (int n = DISH_COUNT; n >= 1; --n)
        if (noodleUnlockTable[n - 1] == level) out.push_back(n);
    return out;
}

}  // namespace tabletest
