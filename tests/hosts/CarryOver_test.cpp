// One save across runs of the runner: what one run leaves (balances, energy and its
// clock, stars, the level reached) is exactly what the next run starts from, whether the
// first left from the background or through Back.
//
// Levels cannot be won by play yet, so the wins of levels 1 to 3 are written into the
// save between the first-run start and the first played run; energy is spent and
// regained by play and by the wall clock.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileService.h"
#include "foundation/ConfigXml.h"
#include "foundation/SaveKeys.h"
#include "RunnerProcess.h"
#include "SaveWatch.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"

using runner_test::ProcessRun;

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;

constexpr const char* kStart = "1800000000";
// The first run moves the wall clock by 900 s; the later runs start there.
constexpr const char* kAfterFirstRun = "1800000900";

// The title, the map and level 3's panel, whose Play costs 3 energy; then the level
// runs and the player leaves for 15 minutes, which regains 3 energy.
constexpr const char* kFirstRun = R"(
wait 1
expect-balance coins 500
expect-balance cash 40
expect-balance energy 15
tap-frame welcomeBtn.png
until scene LevelScene within 10
# Stars of levels 1, 2 and 3 on their buttons.
expect-frame levelBtn_0_3.png
expect-frame levelBtn_0_2.png
expect-frame levelBtn_0_1.png
tap-frame levelBtn_0_1.png
until frame checkedBtn_1.png within 2
wait 0.5
tap-frame checkedBtn_1.png
expect-balance energy 12
until scene InGameScene within 5
wait 2
background
clock +900
foreground
wait 1
expect-balance energy 15
background
)";

// What the first run left, seen by the game; then out through Back twice.
constexpr const char* kLaterRun = R"(
wait 0.2
expect-balance coins 500
expect-balance cash 40
expect-balance energy 15
expect-save Game1 game1 4
expect-save Game10 game10_1 3
expect-save Game10 game10_2 2
expect-save Game10 game10_3 1
wait 1
tap-frame welcomeBtn.png
until scene LevelScene within 10
expect-text 500
expect-text 40
expect-text 15/24
expect-frame levelBtn_0_3.png
expect-frame levelBtn_0_2.png
expect-frame levelBtn_0_1.png
back
until scene WelcomeScene within 1
wait 0.5
back
)";

class CarryOver : public testing_support::EngineTest {
protected:
    ProcessRun run(const char* time, const std::string& script) {
        return runner_test::runRunner({{"--save-dir", folder.path(), "--time", time, "-"}, script, {}, ""},
                                      scratch.path());
    }
    Values saved() const {
        std::vector<SaveWatch::Value> values;
        EXPECT_TRUE(SaveWatch::read(folder.path() + "Nuvelta_config.xml", values));
        Values out;
        for (const SaveWatch::Value& v : values) out[{v.section, v.key}] = v.decoded;
        return out;
    }
    // The wins of levels 1 to 3, written by the game's own save code.
    void winFirstThreeLevels() {
        eng::FileService::instance().setWritablePath(folder.path());
        ConfigXml::reset();
        using namespace SaveKeys;
        ASSERT_TRUE(ConfigXml::setProps({{kReachedLevel.section, kReachedLevel.key, "4"},
                                         {kLevelStars.of(1).section, kLevelStars.of(1).key, "3"},
                                         {kLevelStars.of(2).section, kLevelStars.of(2).key, "2"},
                                         {kLevelStars.of(3).section, kLevelStars.of(3).key, "1"},
                                         {kCoins.section, kCoins.key, "500"},
                                         {kCash.section, kCash.key, "40"}}));
        ConfigXml::reset();
    }
    static std::string at(const Values& v, const char* section, const char* key) {
        const auto it = v.find({section, key});
        return it == v.end() ? "(missing)" : it->second;
    }

    testing_support::TempFolder folder;
    testing_support::TempFolder scratch;
};

TEST_F(CarryOver, BalancesEnergyStarsAndTheLevelReachedCarryOverExactly) {
    const ProcessRun start = run(kStart, "wait 0.2\n");
    ASSERT_EQ(start.status, 0) << start.err;
    winFirstThreeLevels();

    const ProcessRun first = run(kStart, kFirstRun);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const Values afterFirst = saved();
    EXPECT_EQ(at(afterFirst, "Game1", "game1"), "4");
    EXPECT_EQ(at(afterFirst, "Game10", "game10_1"), "3");
    EXPECT_EQ(at(afterFirst, "Game10", "game10_2"), "2");
    EXPECT_EQ(at(afterFirst, "Game10", "game10_3"), "1");
    EXPECT_EQ(at(afterFirst, "Game2", "game2"), "500");
    EXPECT_EQ(at(afterFirst, "Game3", "game3"), "40");
    EXPECT_EQ(at(afterFirst, "Game4", "game4"), "15");
    EXPECT_EQ(at(afterFirst, "Game7", "game7"), "900");  // the stamp of the return, modulo 10,000,000

    const ProcessRun second = run(kAfterFirstRun, kLaterRun);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_NE(second.out.find("application ended"), std::string::npos);
    EXPECT_EQ(second.out.find("script done"), std::string::npos) << "Back on the title ends the game itself";
    const Values afterSecond = saved();

    // Everything carries over; the energy clock only gains the seconds played since.
    for (const auto& [where, value] : afterFirst) {
        if (where == std::make_pair(std::string("Game8"), std::string("game8"))) continue;
        EXPECT_EQ(at(afterSecond, where.first.c_str(), where.second.c_str()), value)
            << where.first << " " << where.second;
    }
    EXPECT_GE(std::stoi(at(afterSecond, "Game8", "game8")), std::stoi(at(afterFirst, "Game8", "game8")));

    // Left through Back, the next run starts from the same values again.
    const ProcessRun third = run(kAfterFirstRun, kLaterRun);
    EXPECT_EQ(third.status, 0) << third.out << third.err;
}

}  // namespace
