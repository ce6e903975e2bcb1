// The kitchen items built from their saved levels.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "support/SaveFileBuilder.h"
#include "TextTableFixture.h"

using testing_support::SaveFileBuilder;
using testing_support::TextTableTest;

namespace {

// One row of the suite. id and savedLevel are the input; the fields after them are what the built
// record must hold.
struct ItemCase {
    int id;
    int savedLevel;
    int level;  // as the record holds it
    int maxLevel;
    // Prices, effectNext and unlockLevel describe the step to the level after the current one, so
    // rows at the top level have 0 in them.
    float cash;
    float coins;
    float effectNow;
    float effectNext;
    int unlockLevel;
    const char* picture;
};

class GameDataKitchenItems : public TextTableTest, public ::testing::WithParamInterface<ItemCase> {
protected:
    GameData* data = GameData::getInstance();
};

// Writes one saved level, rebuilds the vector and compares a single record field by field. The
// save has to be written before initUpKitchenVec, because the records take their levels from it.
TEST_P(GameDataKitchenItems, NextLevelFromTheTables) {
    const ItemCase& c = GetParam();
    SaveFileBuilder().set(SaveKeys::kKitchenLevel.of(c.id), c.savedLevel).write();
    data->initUpKitchenVec();
    // An assertion rather than an expectation: the index on the next line would run past a shorter
    // vector.
    ASSERT_EQ(data->upKitchenVec.size(), 7u);
    // Ids start at 1 and the vector at 0, so item 4 sits at index 3.
    const UpKitchen& item = data->upKitchenVec[static_cast<std::size_t>(c.id - 1)];
    EXPECT_EQ(item.id, c.id);
    EXPECT_EQ(item.level, c.level);
    EXPECT_EQ(item.maxLevel, c.maxLevel);
    EXPECT_EQ(item.cashPrice, c.cash);
    EXPECT_EQ(item.coinPrice, c.coins);
    EXPECT_EQ(item.effectNow, c.effectNow);
    EXPECT_EQ(item.effectNext, c.effectNext);
    EXPECT_EQ(item.unlockLevel, c.unlockLevel);
    EXPECT_EQ(item.picture, c.picture);
}

// Neighbouring rows confirm each other: item 4 saved at 7 shows effect 60 now and 70 next, and the
// row saved at 8 shows 70 now. The picture carries the current level but no number below 1, so
// item 4 at level 0 still uses upgrade_4_1.png.
INSTANTIATE_TEST_SUITE_P(Levels, GameDataKitchenItems,
                         ::testing::Values(ItemCase{4, 8, 8, 8, 0, 0, 70, 0, 0,
                                                    "upgrade_4_8.png"},  // the cat at its top
                                           ItemCase{7, 1, 1, 3, 60, 60000, 1.5f, 0.75f, 16,
                                                    "upgrade_7_1.png"},  // the pot as a new save has it
                                           ItemCase{4, 7, 7, 8, 5000, 15000000, 60, 70, 401, "upgrade_4_7.png"},
                                           ItemCase{4, 0, 0, 8, 30, 30000, 0, 5, 16, "upgrade_4_1.png"},
                                           ItemCase{1, 7, 7, 7, 0, 0, 75, 0, 0, "upgrade_1_7.png"},
                                           ItemCase{1, 6, 6, 7, 480, 1000000, 65, 75, 350, "upgrade_1_6.png"},
                                           ItemCase{2, 0, 0, 7, 0, 6000, 0, 20, 16, "upgrade_2_1.png"},
                                           ItemCase{3, 3, 3, 7, 70, 70000, 45, 55, 91, "upgrade_3_3.png"},
                                           ItemCase{5, 3, 3, 3, 0, 0, 5, 0, 0, "upgrade_5_3.png"},
                                           ItemCase{6, 2, 2, 3, 50, 80000, 2, 4, 61, "upgrade_6_2.png"},
                                           ItemCase{7, 3, 3, 3, 0, 0, 0.35f, 0, 0, "upgrade_7_3.png"},
                                           // Damaged saves: above the top reads as the top, below 0 as 0.
                                           ItemCase{4, 12, 8, 8, 0, 0, 70, 0, 0, "upgrade_4_8.png"},
                                           ItemCase{7, 99, 3, 3, 0, 0, 0.35f, 0, 0, "upgrade_7_3.png"},
                                           ItemCase{2, -1, 0, 7, 0, 6000, 0, 20, 16, "upgrade_2_1.png"}),
                         [](const ::testing::TestParamInfo<ItemCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite. A saved -1 therefore becomes "Minus1", and
                             // the name uses the saved level, since saves of 8 and 12 for item 4
                             // both end at level 8.
                             return "Item" + std::to_string(info.param.id) + "Saved" +
                                    (info.param.savedLevel < 0 ? "Minus" + std::to_string(-info.param.savedLevel)
                                                               : std::to_string(info.param.savedLevel));
                         });

class GameDataKitchen : public TextTableTest {
protected:
    GameData* data = GameData::getInstance();
};

// No save is written here, so the levels come from the defaults: items 1, 6 and 7 start at level 1
// and the rest at 0.
TEST_F(GameDataKitchen, NewSaveHasMachineOnePhoneAndPotAtLevelOne) {
    data->initUpKitchenVec();
    data->initUpKitchenVec();  // rebuilt, not appended
    ASSERT_EQ(data->upKitchenVec.size(), 7u);
    const int levels[7] = {1, 0, 0, 0, 0, 1, 1};
    const int tops[7] = {7, 7, 7, 8, 3, 3, 3};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(data->upKitchenVec[static_cast<std::size_t>(k)].id, k + 1);
        EXPECT_EQ(data->upKitchenVec[static_cast<std::size_t>(k)].level, levels[k]) << k + 1;
        EXPECT_EQ(data->upKitchenVec[static_cast<std::size_t>(k)].maxLevel, tops[k]) << k + 1;
    }
    // At level 1 the first item offers level 2: 5000 coins and no cash, raising the effect from 15
    // to 25.
    const UpKitchen& machine = data->upKitchenVec[0];
    EXPECT_EQ(machine.cashPrice, 0.0f);
    EXPECT_EQ(machine.coinPrice, 5000.0f);
    EXPECT_EQ(machine.effectNow, 15.0f);
    EXPECT_EQ(machine.effectNext, 25.0f);
    EXPECT_EQ(machine.unlockLevel, 1);
}

TEST_F(GameDataKitchen, NamesAndIntroductionsComeFromTheTexts) {
    // Three strings go in and 1 comes back, so the result is not a count of strings. The texts
    // have to be loaded before the records are built, which copy them in by id.
    ASSERT_EQ(loadTable(R"(<string name="uk_name_1">Soda Fountain</string>
                           <string name="uk_intro_1">Coins per soda sold</string>
                           <string name="uk_name_7">Pot</string>)"),
              1);
    data->initUpKitchenVec();
    EXPECT_EQ(data->upKitchenVec[0].name, "Soda Fountain");
    EXPECT_EQ(data->upKitchenVec[0].intro, "Coins per soda sold");
    EXPECT_EQ(data->upKitchenVec[6].name, "Pot");
    // Item 7 has a name but no introduction, and item 4 has neither. A text that is absent gives
    // an empty string and leaves the other fields of the record alone.
    EXPECT_EQ(data->upKitchenVec[6].intro, "");
    EXPECT_EQ(data->upKitchenVec[3].name, "");
}

}  // namespace
