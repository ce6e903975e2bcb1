// What the runner's event log calls each value of the save.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "SaveValueNames.h"

namespace {

struct Named {
    const char* section;
    const char* key;
    const char* labelled;
    const char* group;
};

const Named kNamed[] = {
    {"Game2", "game2", "Game2 game2 (coins)", ""},
    {"Game1", "game1", "Game1 game1 (highest unlocked level)", ""},
    {"Game20", "language", "Game20 language (language)", ""},
    {"Game10", "game10_3", "Game10 game10_3 (level 3 stars)", "level stars"},
    {"Game13", "game13_101", "Game13 game13_101 (food 101 upgrade level)", "food upgrade levels"},
    // The same prefix in another section is another family.
    {"Game2", "game1_7", "Game2 game1_7 (capsule prize 7 drawn)", "capsule prizes drawn"},
    {"Game1", "game1_7", "Game1 game1_7", ""},
    // Keys the game does not use keep their bare name.
    {"Game10", "game10_", "Game10 game10_", ""},
    {"Game10", "game10_x", "Game10 game10_x", ""},
    {"Game22", "x", "Game22 x", ""},
};

class SaveValueName : public ::testing::TestWithParam<Named> {};

TEST_P(SaveValueName, SaysWhatTheValueIs) {
    const Named& c = GetParam();
    EXPECT_EQ(SaveValueNames::labelled(c.section, c.key), c.labelled);
    EXPECT_EQ(SaveValueNames::groupOf(c.section, c.key), c.group);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveValueName, ::testing::ValuesIn(kNamed), [](const auto& info) {
    std::string name = std::string(info.param.section) + "_" + info.param.key;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

}  // namespace
