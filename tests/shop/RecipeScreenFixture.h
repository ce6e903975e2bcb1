/*
 * Boots a fresh game harness for each test and gives it frame sizes taken from the constants
 * below, so a test can work out expected positions from the same numbers the screens are built
 * with. The naming and width helpers feed the registration in SetUp, and the game data is built
 * last, once the frames are in place.
 */
#pragma once
// A running game with the pictures of the noodle list and the recipe panel registered
// at known sizes, effects switched on and the recipes built.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Geometry.h"
#include "foundation/GameData.h"
#include "foundation/LevelTables.h"
#include "foundation/SoundData.h"
#include "support/Harness.h"

namespace recipe_test {

constexpr eng::Size kCellFrame{110, 140};  // "kuang.png"
constexpr eng::Size kBoxFrame{280, 96};    // "noodleIntroduceBox.png"
constexpr eng::Size kEqualFrame{24, 20};
constexpr eng::Size kTickFrame{30, 26};
constexpr eng::Size kDishFrame{120, 100};
constexpr eng::Size kYellowSoupFrame{50, 48};
constexpr eng::Size kRedSoupFrame{52, 46};

// Odd widths so that 0.6 x width has a fraction.
inline float foodWidth(int id) { return static_cast<float>(41 + 2 * (id % 5)); }

// Dishes 1001 to 1012 are group 1; from 1013 on, each run of 14 ids is one group. Dish 1026 gives
// 13 / 14 + 2 = 2, so "rslm2_1026.png", and dish 1027 gives 14 / 14 + 2 = 3.
inline std::string dishFrame(int dish) {
    const int group = dish < 1013 ? 1 : (dish - 1013) / 14 + 2;
    char name[48];
    std::snprintf(name, sizeof name, "rslm%d_%d.png", group, dish);
    return name;
}

// Levels count from 1, so level 1 reads row 0 of the table; an entry counts as a dish when it is 1
// or more.
inline int dishCountOf(int level) {
    int n = 0;
    for (int v : levelNoodleTable[level - 1]) n += v >= 1 ? 1 : 0;
    return n;
}

class RecipeScreen : public ::testing::Test {
protected:
    explicit RecipeScreen(eng::Size screen = eng::Size(640, 1136)) : h(testing_support::Harness::Options(screen)) {}

    void SetUp() override {
        h.boot();
        h.registerFrame("kuang.png", kCellFrame);
        h.registerFrame("new0.png", eng::Size(40, 30));
        h.registerFrame("new.png", eng::Size(40, 30));
        h.registerFrame("noodleIntroduceBox.png", kBoxFrame);
        h.registerFrame("noodleIntroduceEqual.png", kEqualFrame);
        h.registerFrame("noodleIntroduceTick.png", kTickFrame);
        h.registerFrame("noodleIntroduceYellow.png", kYellowSoupFrame);
        h.registerFrame("noodleIntroduceRed.png", kRedSoupFrame);
        for (int dish = 1001; dish <= 1000 + DISH_COUNT; ++dish) h.registerFrame(dishFrame(dish), kDishFrame);
        for (int id = FOOD_FIRST_ID; id < FOOD_FIRST_ID + FOOD_ROW_COUNT; ++id) {
            char name[32];
            std::snprintf(name, sizeof name, "food_btn_%d.png", id);
            h.registerFrame(name, eng::Size(foodWidth(id), 44));
        }
        SoundData::getInstance()->effectOn = true;
        GameData::getInstance()->initAllFinish();
    }

    // Fixed at 1136, the default screen height, while centreX follows the scene's real width.
    float top() const { return 1136.f; }
    float centreX() const { return h.scene()->getContentSize().width / 2.f; }

    testing_support::Harness h;
};

}  // namespace recipe_test
