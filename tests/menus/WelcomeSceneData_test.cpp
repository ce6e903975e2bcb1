// The title's data load: when it runs, what it reads, the one-time cap raise, the
// string table, the clock and the host bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "bridge/AdHelper.h"
#include "engine/Stage.h"
#include "foundation/CalculateTimes.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveKeys.h"
#include "foundation/SoundData.h"
#include "menus/WelcomeScene.h"
#include "support/CaseNames.h"
#include "support/FlakyFileOps.h"
#include "support/MisuseCheck.h"
#include "support/SaveFileBuilder.h"
#include "TitleFixture.h"

using title_test::fileText;
using title_test::TitleTest;

namespace {

int saved(const SignedKey& key) { return ConfigXml::getProp(key); }
unsigned saved(const UnsignedKey& key) { return ConfigXml::getUProp(key); }

TEST_F(TitleTest, NothingIsReadBeforeATenthOfASecondAndTheLoadComesThen) {
    // The file exists from the language read; its values are not in the record yet.
    EXPECT_FALSE(data()->dataLoaded);
    EXPECT_EQ(data()->reachedLevel, 0);
    EXPECT_EQ(data()->energyMax, 0);
    EXPECT_FALSE(AdHelper::exists());
    const std::string before = fileText(h.savePath());
    ASSERT_FALSE(before.empty());
    h.step(4);
    EXPECT_FALSE(data()->dataLoaded);
    loadData();
    EXPECT_TRUE(data()->dataLoaded);
    EXPECT_NEAR(h.virtualSeconds(), 0.1, 1.5 / 60.0);
}

TEST_F(TitleTest, GoingToTheBackgroundBeforeTheLoadSavesNothingAndCreditsNothing) {
    const std::string before = fileText(h.savePath());
    h.toBackground();
    h.advanceWallClock(900);
    h.toForeground();
    EXPECT_EQ(fileText(h.savePath()), before);
    EXPECT_EQ(data()->energySeconds, 0);
    // The load then credits the time away from the stamp of the first-run file.
    loadData();
    EXPECT_EQ(data()->energy, 15 + 3);
}

TEST_F(TitleTest, ANewSaveStartsWithFifteenOfTwentyFourEnergyAndTheTutorial) {
    loadData();
    EXPECT_EQ(data()->reachedLevel, 1);
    EXPECT_EQ(data()->guideStep, 1);
    EXPECT_EQ(data()->energy, 15);
    EXPECT_EQ(data()->energyMax, 24);
    EXPECT_EQ(data()->lockLevel, 31);
    EXPECT_EQ(data()->language, 0);
    EXPECT_EQ(data()->cash, 0u);
    EXPECT_EQ(data()->coins, 0u);
    EXPECT_TRUE(data()->phoneHint);
    EXPECT_TRUE(data()->rubbishHint);
    EXPECT_TRUE(data()->snackHint);
    EXPECT_TRUE(SoundData::getInstance()->musicOn);
    EXPECT_TRUE(SoundData::getInstance()->effectOn);
    EXPECT_EQ(ConfigXml::getStrProp(SaveKeys::kEnergyCapRaised.section, SaveKeys::kEnergyCapRaised.key),
              ConfigXml::getStrProp(SaveKeys::kReachedLevel.section, SaveKeys::kReachedLevel.key));  // "1"
    EXPECT_EQ(saved(SaveKeys::kEnergyCapRaised), 1);
    EXPECT_EQ(saved(SaveKeys::kEnergyMax), 24);
}

TEST_F(TitleTest, TheTitleShownAgainReadsTheSameRecordAndLeavesTheCapAlone) {
    loadData();
    const std::size_t foods = data()->allFoodVec.size();
    const std::size_t dishes = data()->tasksRamenVec.size();
    ASSERT_GT(foods, 0u);
    // As the map's Back does: a new title scene, loaded again from the save.
    data()->dataLoaded = false;
    eng::Stage::instance().replaceScene(WelcomeScene::createScene());
    loadData();
    EXPECT_EQ(data()->energyMax, 24);
    EXPECT_EQ(saved(SaveKeys::kEnergyMax), 24);
    EXPECT_EQ(data()->allFoodVec.size(), foods);
    EXPECT_EQ(data()->tasksRamenVec.size(), dishes);
    EXPECT_EQ(data()->allStarVec.size(), 510u);
}

// --- saves left by earlier runs ---

struct SavedCase {
    const char* what;
    int reachedLevel, energy, energyMax, marker, phoneSeen, music, effects, language, lockLevel, spentStars;
    int wantGuide, wantMax;
};

const SavedCase kSaves[] = {
    {"level 1 without the marker", 1, 15, 15, 0, 0, 1, 1, 0, 31, 0, 1, 24},
    {"level 2 with the marker", 2, 7, 20, 1, 1, 0, 1, 1, 31, 0, 0, 20},
    {"past the first lock", 40, 3, 24, 1, 1, 1, 0, 22, 46, 20, 0, 24},
    {"an old save without the marker", 12, 20, 15, 0, 1, 0, 0, 1, 31, 4, 0, 24},
};

class TitleSaved : public TitleTest, public ::testing::WithParamInterface<SavedCase> {
protected:
    void beforeBoot() override {
        const SavedCase& c = GetParam();
        testing_support::SaveFileBuilder save;
        save.set(SaveKeys::kReachedLevel, c.reachedLevel)
            .set(SaveKeys::kEnergy, c.energy)
            .set(SaveKeys::kEnergyMax, c.energyMax)
            .set(SaveKeys::kPhoneTutorialDone, c.phoneSeen)
            .set(SaveKeys::kSnackTutorialDone, 1)
            .set(SaveKeys::kMusicOn, c.music)
            .set(SaveKeys::kEffectsOn, c.effects)
            .set(SaveKeys::kLanguage, c.language)
            .set(SaveKeys::kLockLevel, c.lockLevel)
            .set(SaveKeys::kSpentStars, c.spentStars)
            .set(SaveKeys::kCash, 12)
            .set(SaveKeys::kCoins, 4500)
            .set(SaveKeys::kEnergySeconds, 120)
            .set(SaveKeys::kTimeStamp, static_cast<int>(GameData::timeStamp()));
        if (c.marker) save.set(SaveKeys::kEnergyCapRaised, c.marker);
        save.write();
    }
};

TEST_P(TitleSaved, EveryValueIsTakenFromTheSave) {
    const SavedCase& c = GetParam();
    loadData();
    EXPECT_EQ(data()->reachedLevel, c.reachedLevel) << c.what;
    EXPECT_EQ(data()->guideStep, c.wantGuide) << c.what;
    EXPECT_EQ(data()->phoneHint, c.phoneSeen == 0) << c.what;
    EXPECT_TRUE(data()->rubbishHint) << c.what;
    EXPECT_FALSE(data()->snackHint) << c.what;
    EXPECT_EQ(data()->cash, 12u) << c.what;
    EXPECT_EQ(data()->coins, 4500u) << c.what;
    EXPECT_EQ(data()->energyMax, c.wantMax) << c.what;
    EXPECT_EQ(SoundData::getInstance()->musicOn, c.music == 1) << c.what;
    EXPECT_EQ(SoundData::getInstance()->effectOn, c.effects == 1) << c.what;
    EXPECT_EQ(data()->language, c.language) << c.what;
    EXPECT_EQ(data()->lockLevel, c.lockLevel) << c.what;
    EXPECT_EQ(data()->spentStars, c.spentStars) << c.what;
    // The clock's first tick has run: one second more toward the next point.
    EXPECT_EQ(data()->energySeconds, c.energy < c.wantMax ? 121 : 0) << c.what;
    EXPECT_EQ(data()->energy, std::min(c.energy, c.wantMax)) << c.what;
    EXPECT_EQ(saved(SaveKeys::kEnergyMax), c.wantMax) << c.what;
    EXPECT_EQ(saved(SaveKeys::kEnergyCapRaised), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Saves, TitleSaved, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return testing_support::caseName(info.param.what); });

TEST_F(TitleTest, LargeBalancesAreReadBackExactly) {
    testing_support::SaveFileBuilder save;
    save.set(SaveKeys::kReachedLevel, 3).set(SaveKeys::kEnergyCapRaised, 1).set(SaveKeys::kEnergyMax, 24);
    save.write();
    // Written by the game with "%u" as it would be after many levels.
    ConfigXml::setProp(SaveKeys::kCoins, 3000000000u);
    ConfigXml::setProp(SaveKeys::kCash, 2200000000u);
    eng::Stage::instance().replaceScene(WelcomeScene::createScene());
    loadData();
    EXPECT_EQ(data()->coins, 3000000000u);
    EXPECT_EQ(data()->cash, 2200000000u);
}

TEST_F(TitleTest, EnergySecondsBeyondTheSignedRangeLoadAsZero) {
    // A damaged or earlier file; read through the signed reader it would have been
    // 2,147,483,647 seconds, millions of energy points at the first tick.
    testing_support::SaveFileBuilder save;
    save.set(SaveKeys::kReachedLevel, 3)
        .set(SaveKeys::kEnergyCapRaised, 1)
        .set(SaveKeys::kEnergyMax, 24)
        .set(SaveKeys::kEnergy, 10)
        .set(SaveKeys::kEnergySeconds, 4294967291u)
        .set(SaveKeys::kTimeStamp, GameData::timeStamp());
    save.write();
    eng::Stage::instance().replaceScene(WelcomeScene::createScene());
    loadData();
    EXPECT_EQ(data()->energy, 10);
    EXPECT_EQ(data()->energySeconds, 1);  // 0, then the clock's first tick
}

// --- a save that cannot be read at the title's first look ---

class TitleUnreadableSave : public TitleTest {
protected:
    void beforeBoot() override {
        testing_support::SaveFileBuilder save;
        save.set(SaveKeys::kReachedLevel, 40)
            .set(SaveKeys::kLevelStars.of(1), 3)
            .set(SaveKeys::kEnergy, 7)
            .set(SaveKeys::kEnergyMax, 24)
            .set(SaveKeys::kEnergyCapRaised, 1)
            .set(SaveKeys::kLockLevel, 46)
            .set(SaveKeys::kCoins, 4500)
            .set(SaveKeys::kLanguage, 1)
            .set(SaveKeys::kTimeStamp, GameData::timeStamp());
        save.write();
        saved = fileText(h.savePath());
        // The first look finds no descriptors left, an I/O error or a missing permission.
        testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
        ops.readsFail = true;
        eng::FileService::instance().setOps(&ops);
    }
    void TearDown() override { eng::FileService::instance().setOps(nullptr); }
    bool keptAside() const { return fileText(h.savePath() + ".damaged-1") != ""; }
    void expectThePlayersRecord() const {
        EXPECT_EQ(data()->reachedLevel, 40);
        EXPECT_EQ(data()->lockLevel, 46);
        EXPECT_EQ(data()->coins, 4500u);
        EXPECT_EQ(data()->energy, 7);
        EXPECT_EQ(data()->language, 1);
        EXPECT_EQ(data()->guideStep, 0);
    }

    testing_support::FlakyFileOps ops;
    std::string saved;
};

TEST_F(TitleUnreadableSave, TheDataLoadReadsItWhenTheFaultHasPassed) {
    EXPECT_EQ(data()->language, 0);  // the first look ran on first-run values
    EXPECT_EQ(fileText(h.savePath()), saved);
    ops.readsFail = false;
    loadData();
    expectThePlayersRecord();
    EXPECT_FALSE(keptAside());
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 4500u);
}

TEST_F(TitleUnreadableSave, WhileItStaysUnreadableTheGameRunsOnFirstRunValuesAndWritesNothingOverIt) {
    loadData();
    EXPECT_EQ(data()->reachedLevel, 1);
    EXPECT_EQ(data()->energy, 15);
    EXPECT_EQ(data()->energyMax, 24);
    EXPECT_EQ(data()->coins, 0u);
    // The cap raise, the stamp, the balances on going to the background and back: held.
    h.stepSeconds(2);
    h.toBackground();
    h.toForeground();
    EXPECT_EQ(fileText(h.savePath()), saved);
    EXPECT_FALSE(keptAside());

    // Readable again, the run still writes nothing over it: its record came from no file.
    ops.readsFail = false;
    GameData::getInstance()->savePowerData();
    EXPECT_EQ(fileText(h.savePath()), saved);
    // The title shown again (the map's Back) loads the player's record and saves on it.
    data()->dataLoaded = false;
    eng::Stage::instance().replaceScene(WelcomeScene::createScene());
    loadData();
    expectThePlayersRecord();
    data()->coins += 1;
    GameData::getInstance()->savePowerData();
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 4501u);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kReachedLevel), 40);
    EXPECT_FALSE(keptAside());
}

// --- the string table of the saved language ---

class TitleTexts : public TitleTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {
protected:
    void beforeBoot() override { ConfigXml::setProp(SaveKeys::kLanguage, GetParam().first); }
};

TEST_P(TitleTexts, TheTableOfTheSavedLanguageIsLoadedWithTheData) {
    EXPECT_EQ(ResourceLoader::getInstance()->getStringByKey("aimEarn"), "");
    loadData();
    EXPECT_EQ(ResourceLoader::getInstance()->getStringByKey("aimEarn"), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleTexts, ::testing::Values(std::make_pair(0, "Earn"), std::make_pair(1, "赚取")),
                         [](const auto& info) { return testing_support::caseName("Language", info.param.first); });

// --- what comes after the record ---

TEST_F(TitleTest, TheLoadAddsOneTickingClockToTheTitleAndCreatesTheBridge) {
    loadData();
    EXPECT_TRUE(AdHelper::exists());
    const auto clocks = h.find([](eng::Node* n) { return dynamic_cast<CalculateTimes*>(n) != nullptr; });
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_EQ(clocks.front().node->getParent(), title());
    const int seconds = data()->energySeconds;
    EXPECT_EQ(seconds, 1);  // the first tick ran at once
    h.stepSeconds(3.0);
    EXPECT_EQ(data()->energySeconds, seconds + 3);
    EXPECT_EQ(data()->countdownMin, 4);
    EXPECT_EQ(data()->countdownSec, 60 - (seconds + 3));
}

TEST_F(TitleTest, TimeSinceTheSavedStampIsCreditedBeforeTheFirstTick) {
    // The first-run stamp is "now"; ten minutes pass before the load.
    h.advanceWallClock(600);
    loadData();
    EXPECT_EQ(data()->energy, 17);
    EXPECT_EQ(data()->energySeconds, 1);
    EXPECT_EQ(saved(SaveKeys::kEnergy), 17);
    EXPECT_EQ(saved(SaveKeys::kTimeStamp), static_cast<int>(GameData::timeStamp()));
}

TEST_F(TitleTest, TheRecordsItemListsAndDrawPoolsAreBuilt) {
    loadData();
    EXPECT_FALSE(data()->allFinishVec.empty());
    EXPECT_FALSE(data()->allFoodVec.empty());
    EXPECT_FALSE(data()->tasksCustomerVec.empty());
    EXPECT_FALSE(data()->tasksDrinkVec.empty());
    EXPECT_FALSE(data()->tasksRamenVec.empty());
    EXPECT_FALSE(data()->ndVec.empty());
    EXPECT_FALSE(data()->ndPool1.empty());
    EXPECT_EQ(data()->allStarVec.size(), 510u);
}

}  // namespace
