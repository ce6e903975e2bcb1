// Damaged or hand-edited saves: the title's data load makes the level, the lock, the
// language, the energy, its cap, the spent stars and drink machine 1 valid once, so the
// map never indexes its tables out of bounds, no counter overflows and no tutorial sticks.
#include <gtest/gtest.h>

#include <climits>

#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "menus/FromTitleFixture.h"
#include "menus/SavedValueRules.h"
#include "menus/TitleFixture.h"
#include "play/FoodButton.h"
#include "play/Guest.h"
#include "support/CaseNames.h"
#include "support/SaveFileBuilder.h"

namespace {

struct LockCase {
    int saved, reached, want;
};

TEST(SavedValueRules, TheLockLandsOnTheGridAtOrAboveTheReachedBlock) {
    // The lock values run from 31 to 511 in steps of 15. The result is the saved lock rounded up
    // to that grid, but not below the start of the block that holds the reached level. So 35 at
    // level 33 rounds up to 46, and 31 at level 60 also gives 46, because 60 lies in the block
    // from 46 to 60. Values past the last step end at 511, and 2147483647 checks that rounding up
    // doesn't overflow.
    const LockCase cases[] = {
        {31, 1, 31},     {0, 1, 31},      {-5, 1, 31},     {15, 1, 31},          {16, 20, 31},
        {35, 33, 46},    {46, 40, 46},    {31, 40, 31},    {31, 46, 46},         {31, 60, 46},
        {496, 500, 496}, {511, 510, 511}, {600, 100, 511}, {2147483647, 5, 511}, {0, 511, 511},
    };
    for (const LockCase& c : cases)
        EXPECT_EQ(SavedValueRules::lockLevel(c.saved, c.reached), c.want) << c.saved << " at " << c.reached;
}

TEST(SavedValueRules, LevelAndLanguageStayInsideTheirSets) {
    EXPECT_EQ(SavedValueRules::reachedLevel(0), 1);
    EXPECT_EQ(SavedValueRules::reachedLevel(-3), 1);
    EXPECT_EQ(SavedValueRules::reachedLevel(200), 200);
    EXPECT_EQ(SavedValueRules::reachedLevel(511), 511);
    EXPECT_EQ(SavedValueRules::reachedLevel(900), 511);
    // The valid codes aren't consecutive, so a plain range check would let 2 or 21 through. The
    // second list takes in the direct neighbours of the valid codes, and each falls back to 0.
    for (int code : {0, 1, 22}) EXPECT_EQ(SavedValueRules::language(code), code);
    for (int code : {-1, 2, 21, 23, 99}) EXPECT_EQ(SavedValueRules::language(code), 0) << code;
}

// The first three fields go into the save; the want fields are what the game data holds after the
// load. In these cases wantGuide is 1 when the player ends up on level 1 and 0 further on.
struct DamagedSave {
    int reached, lock, language;
    int wantReached, wantLock, wantLanguage, wantGuide;
};

class DamagedSaveAtTheTitle : public title_test::TitleTest, public ::testing::WithParamInterface<DamagedSave> {
protected:
    // The save has to be written before boot, because the language is already read ahead of
    // loadData(). Sections and keys are spelled out here, so a changed SaveKeys constant doesn't
    // carry over into this save.
    void beforeBoot() override {
        testing_support::SaveFileBuilder save;
        save.set("Game1", "game1", GetParam().reached)
            .set("Game9", "game9", GetParam().lock)
            .set("Game20", "language", GetParam().language)
            .set("Game5", "game5", 24)
            .set("Game5", "addPowerMax", 1)
            .write();
    }
};

TEST_P(DamagedSaveAtTheTitle, TheLoadMakesTheValuesValid) {
    const DamagedSave& c = GetParam();
    EXPECT_EQ(data()->language, c.wantLanguage);  // the first read, before the load
    loadData();
    // Level and lock must fit each other after the load: with 700 cut to 511 the saved lock 31
    // rises to 511, and at level 50 the saved 40 becomes 46.
    EXPECT_EQ(data()->reachedLevel, c.wantReached);
    EXPECT_EQ(data()->lockLevel, c.wantLock);
    EXPECT_EQ(data()->language, c.wantLanguage);
    EXPECT_EQ(data()->guideStep, c.wantGuide);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveAtTheTitle,
                         ::testing::Values(DamagedSave{0, 0, 5, 1, 31, 0, 1}, DamagedSave{700, 31, 22, 511, 511, 22, 0},
                                           DamagedSave{50, 40, 1, 50, 46, 1, 0}, DamagedSave{12, 10, -4, 12, 31, 0, 0}),
                         [](const auto& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, so the three saved values must differ as a set, and a
                             // code such as -4 can't appear as written.
                             return testing_support::caseName("Reached", info.param.reached) +
                                    testing_support::caseName("Lock", info.param.lock) +
                                    testing_support::caseName("Language", info.param.language);
                         });

TEST(SavedValueRules, CountersStayInsideTheRangesTheGameWrites) {
    // One saved number goes through four rules, so a row shows how their ranges differ: the cap
    // stays in 15 to 24, energy in 0 to 24, spent stars in 0 to 1530, and the drink machine has a
    // floor of 1 but no ceiling. For 1531 the row reads 24, 24, 1530 and 1531.
    const struct {
        int saved, cap, energy, spent, machine;
    } cases[] = {
        {INT_MIN, 15, 0, 0, 1},     {-1, 15, 0, 0, 1},
        {0, 15, 0, 0, 1},           {1, 15, 1, 1, 1},
        {15, 15, 15, 15, 15},       {24, 24, 24, 24, 24},
        {25, 24, 24, 25, 25},       {1530, 24, 24, 1530, 1530},
        {1531, 24, 24, 1530, 1531}, {INT_MAX, 24, 24, 1530, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavedValueRules::energyCap(c.saved), c.cap) << c.saved;
        EXPECT_EQ(SavedValueRules::energy(c.saved), c.energy) << c.saved;
        EXPECT_EQ(SavedValueRules::spentStars(c.saved), c.spent) << c.saved;
        EXPECT_EQ(SavedValueRules::firstDrinkMachine(c.saved), c.machine) << c.saved;
    }
    EXPECT_EQ(SavedValueRules::energySeconds(0u), 0);
    EXPECT_EQ(SavedValueRules::energySeconds(299u), 299);
    // The seconds go in unsigned and come back as an int. The largest value that fits is kept; the
    // next one up would not fit, and it restarts at 0 instead of stopping at the maximum.
    EXPECT_EQ(SavedValueRules::energySeconds(2147483647u), INT_MAX);
    EXPECT_EQ(SavedValueRules::energySeconds(2147483648u), 0);
}

// --- counters at the edges of their type ---

struct TamperedCounters {
    const char* what;
    // A marker of 0 leaves the key out of the save altogether, which stands for a save whose cap
    // has not been raised yet.
    int energy, cap, marker, spent;
    unsigned seconds;
    int wantEnergy, wantCap, wantSpent;
};

class TamperedCountersAtTheTitle : public title_test::TitleTest,
                                   public ::testing::WithParamInterface<TamperedCounters> {
protected:
    void beforeBoot() override {
        const TamperedCounters& c = GetParam();
        testing_support::SaveFileBuilder save;
        save.set(SaveKeys::kReachedLevel, 5)
            .set(SaveKeys::kEnergy, c.energy)
            .set(SaveKeys::kEnergyMax, c.cap)
            .set(SaveKeys::kEnergySeconds, c.seconds)
            .set(SaveKeys::kSpentStars, c.spent)
            .set(SaveKeys::kTimeStamp, GameData::timeStamp());
        if (c.marker) save.set(SaveKeys::kEnergyCapRaised, c.marker);
        save.write();
    }
};

// Clean under UBSan: the clock's points and the cap's raise never overflow.
TEST_P(TamperedCountersAtTheTitle, AreReadIntoTheirRanges) {
    const TamperedCounters& c = GetParam();
    loadData();
    // Two seconds of play let the energy clock run on the corrected values: 24 plus the two points
    // from 600 seconds must still read 24.
    h.stepSeconds(2);
    EXPECT_EQ(data()->energy, c.wantEnergy);
    EXPECT_EQ(data()->energyMax, c.wantCap);
    EXPECT_EQ(data()->spentStars, c.wantSpent);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergyCapRaised), 1);
    // Without the marker the raise also writes the cap back, so INT_MAX has to be stored as 24 and
    // not just held in memory.
    if (!c.marker) {
        EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergyMax), c.wantCap);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, TamperedCountersAtTheTitle,
                         ::testing::Values(
                             // 600 seconds make two points on top of the energy.
                             TamperedCounters{"energy and cap at the top", INT_MAX, INT_MAX, 1, 0, 600u, 24, 24, 0},
                             TamperedCounters{"cap at the top before the raise", 10, INT_MAX, 0, 0, 0u, 10, 24, 0},
                             TamperedCounters{"everything at the bottom", INT_MIN, INT_MIN, 1, INT_MIN, 0u, 0, 15, 0},
                             TamperedCounters{"more stars spent than there are", 5, 24, 1, INT_MAX, 0u, 5, 24,
                                              SavedValueRules::kMostStars}),
                         [](const auto& info) { return testing_support::caseName(info.param.what); });

// --- drink machine 1 below level 1 ---

class DamagedDrinkMachine : public title_test::FromTitleTest {
protected:
    void beforeBoot() override {
        FromTitleTest::beforeBoot();
        testing_support::SaveFileBuilder save;
        // Machine 1 at level 0 is the damaged entry. Three stars on level 1 and a reached level of
        // 2 let the test enter level 2 from the map.
        save.set(SaveKeys::kReachedLevel, 2)
            .set(SaveKeys::kLevelStars.of(1), 3)
            .set(SaveKeys::kEnergy, 15)
            .set(SaveKeys::kEnergyMax, 24)
            .set(SaveKeys::kEnergyCapRaised, 1)
            .set(SaveKeys::kEffectsOn, 1)
            .set(SaveKeys::kKitchenLevel.of(1), 0)
            .set(SaveKeys::kKitchenLevel.of(6), 1)
            .set(SaveKeys::kKitchenLevel.of(7), 1)
            .set(SaveKeys::kTimeStamp, GameData::timeStamp());
        save.write();  // the drink tutorial has not run
    }
};

TEST_F(DamagedDrinkMachine, IsReadAsLevelOneAndLevelTwosDrinkTutorialGoesOn) {
    // The title, Play, the map, level 2's button and the panel's Play, by touch.
    loadData();
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kKitchenLevel.of(1)), 1);
    h.runUntil([this] { return playMenu() && playMenu()->isEnabled(); }, 2, "Play enabled");
    h.tap(playButton());
    h.runUntil([this] { return map() != nullptr; }, 200, "the map");
    ASSERT_NE(map(), nullptr);
    // The list counts from 0, so entry 1 is level 2's button and two entries are needed.
    ASSERT_GE(map()->levelButtons.size(), 2u);
    h.tap(firstItem(menuOf(map()->levelButtons[1])));
    ASSERT_NE(panel(), nullptr);
    h.runUntil([&] { return panel()->contentLayer && panel()->contentLayer->getScale() == 1.f; }, 30, "the panel");
    h.tap(firstItem(panel()->contentLayer->getChildByTag(CheckedLayer::TAG_PLAY)));
    h.runUntil([this] { return level() != nullptr; }, 31, "the level");
    ASSERT_NE(level(), nullptr);

    // The tutorial's customer orders the first drink, and the first tap opens it.
    h.runUntil([this] { return !level()->guests.empty(); }, 8 * 60, "the tutorial's customer");
    ASSERT_FALSE(level()->guests.empty());
    EXPECT_EQ(level()->guests.front()->getDrinkType(), 2011);
    EXPECT_EQ(data()->guideStep, 13);
    // This tap goes to a bare point, not to a button's node; it moves the tutorial from step 13 to
    // 14 and turns the drinks on.
    h.tapAt(eng::Vec2(320, 700));
    EXPECT_EQ(data()->guideStep, 14);
    EXPECT_TRUE(level()->drinksEnabled);
    ASSERT_NE(InGameScene::findFoodButton(2011), nullptr);
    EXPECT_TRUE(InGameScene::findFoodButton(2011)->menu->isEnabled());
}

}  // namespace
