// The generated button positions: the fixed rows, the bounds, whole numbers, a path
// that rises except at the listed dips, and room under every lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "menus/LevelPositions.h"

namespace {

// Checks the table of map button positions by reading it directly, with no scene or engine set up.
// Some rows are pinned to exact values, and the rest of the table is held to rules on bounds,
// rise, spacing and room at the locks. Levels count from 1 and the array from 0, so a level's
// position is at index level - 1.
struct Row {
    int level;
    float x, y;
};
constexpr Row kFixedRows[] = {
    {1, 220, 335},     {2, 297, 433},     {3, 341, 554},     {15, 241, 1932}, {16, 202, 2050},
    {30, 407, 3302},   {31, 360, 3399},   {45, 202, 5271},   {46, 146, 5409}, {190, 208, 17713},
    {191, 369, 17931}, {510, 331, 44085}, {511, 244, 44158},
};

// A dip is listed by the lower level of the pair: 99 in the list means that button 100 sits below
// button 99.
bool isDip(int level) {
    return std::find(std::begin(levelPositionDips), std::end(levelPositionDips), level) != std::end(levelPositionDips);
}

TEST(LevelPositions, TheFixedRowsStandExactly) {
    for (const Row& row : kFixedRows) {
        EXPECT_EQ(levelPositions[row.level - 1].x, row.x) << row.level;
        EXPECT_EQ(levelPositions[row.level - 1].y, row.y) << row.level;
    }
}

TEST(LevelPositions, WholeNumbersInsideTheBounds) {
    for (int i = 0; i < LEVEL_BUTTON_COUNT; ++i) {
        const eng::Vec2 p = levelPositions[i];
        EXPECT_EQ(p.x, std::floor(p.x)) << i + 1;
        EXPECT_EQ(p.y, std::floor(p.y)) << i + 1;
        EXPECT_GE(p.x, 20.f) << i + 1;
        EXPECT_LE(p.x, 577.f) << i + 1;
        EXPECT_GE(p.y, 335.f) << i + 1;
        EXPECT_LE(p.y, 44158.f) << i + 1;
    }
}

TEST(LevelPositions, EveryStepRisesExceptTheNineDips) {
    EXPECT_EQ(std::vector<int>(std::begin(levelPositionDips), std::end(levelPositionDips)),
              (std::vector<int>{99, 202, 224, 225, 396, 398, 409, 456, 458}));
    // Stops one short of the count because each pass also reads the next level's position.
    for (int level = 1; level < LEVEL_BUTTON_COUNT; ++level) {
        const float from = levelPositions[level - 1].y;
        const float to = levelPositions[level].y;
        if (isDip(level)) {
            EXPECT_LT(to, from) << level;
            EXPECT_GE(to, from - 10.f) << "a few units lower " << level;
        } else {
            EXPECT_GT(to, from) << level;
        }
    }
}

TEST(LevelPositions, NeighboursNeverOverlapAndLocksHaveRoom) {
    for (int level = 1; level < LEVEL_BUTTON_COUNT; ++level) {
        const eng::Vec2 a = levelPositions[level - 1];
        const eng::Vec2 b = levelPositions[level];
        EXPECT_GE(std::hypot(b.x - a.x, b.y - a.y), 60.f) << level;
    }
    // Locks stand at 31, 46, 61 and so on in steps of 15, ending exactly at 511.
    for (int lock = 31; lock <= 511; lock += 15) {
        const eng::Vec2 at = levelPositions[lock - 1];
        EXPECT_GE(at.x, 120.f) << lock;
        EXPECT_LE(at.x, 520.f) << lock;
        // A lock right after a dip cannot have the room below it. This exempts only lock 226,
        // since 225 is a listed dip. At lock 511 the room is 44158 - 44085 = 73, just over the
        // minimum.
        if (!isDip(lock - 1)) {
            EXPECT_GE(at.y - levelPositions[lock - 2].y, 70.f) << lock;
        }
    }
}

}  // namespace
