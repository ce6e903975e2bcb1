// Damaged or hand-edited saves: the title's data load makes the level, the lock and
// the language valid once, so the map never indexes its tables out of bounds.
#include <gtest/gtest.h>

#include "foundation/GameData.h"
#include "support/SaveFileBuilder.h"
#include "menus/SavedValueRules.h"
#include "menus/TitleFixture.h"
#include "support/CaseNames.h"

namespace {

struct LockCase {
    int saved, reached, want;
};

TEST(SavedValueRules, TheLockLandsOnTheGridAtOrAboveTheReachedBlock) {
    const LockCase cases[] = {
        {31, 1, 31},   {0, 1, 31},     {-5, 1, 31},    {15, 1, 31},   {16, 20, 31},
        {35, 33, 46},  {46, 40, 46},   {31, 40, 31},   {31, 46, 46},  {31, 60, 46},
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
    for (int code : {0, 1, 22}) EXPECT_EQ(SavedValueRules::language(code), code);
    for (int code : {-1, 2, 21, 23, 99}) EXPECT_EQ(SavedValueRules::language(code), 0) << code;
}

struct DamagedSave {
    int reached, lock, language;
    int wantReached, wantLock, wantLanguage, wantGuide;
};

class DamagedSaveAtTheTitle : public title_test::TitleTest, public ::testing::WithParamInterface<DamagedSave> {
protected:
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
    EXPECT_EQ(data()->reachedLevel, c.wantReached);
    EXPECT_EQ(data()->lockLevel, c.wantLock);
    EXPECT_EQ(data()->language, c.wantLanguage);
    EXPECT_EQ(data()->guideStep, c.wantGuide);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveAtTheTitle,
                         ::testing::Values(DamagedSave{0, 0, 5, 1, 31, 0, 1}, DamagedSave{700, 31, 22, 511, 511, 22, 0},
                                           DamagedSave{50, 40, 1, 50, 46, 1, 0},
                                           DamagedSave{12, 10, -4, 12, 31, 0, 0}),
                         [](const auto& info) { return testing_support::caseName("Reached", info.param.reached) + testing_support::caseName("Lock", info.param.lock) + testing_support::caseName("Language", info.param.language); });

}  // namespace
