// One save across runs of the runner: what one run leaves (balances, energy and its
// clock, stars, the level reached) is exactly what the next run starts from, whether the
// run before left from the background or through Back.
//
// Levels 1 to 3 are played to a win by script, with their tutorials: one customer at a
// time, each customer's order fixed by the draws of its arrival, cooked from its
// recipe, served and paid. Energy is spent by Play, given by star awards and regained
// by the wall clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ConfigXml.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"
#include "RunnerProcess.h"
#include "SaveWatch.h"

using runner_test::ProcessRun;

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;

constexpr const char* kStart = "1800000000";
// The first run moves the wall clock by 900 s; the later runs start there.
constexpr const char* kAfterFirstRun = "1800000900";

// A dish by its ingredients before the yellow soup that closes every bowl here.
const std::vector<int> kRoastPork = {100, 101};  // dish 1001
const std::vector<int> kDish1002 = {100, 102};
const std::vector<int> kDish1003 = {100, 101, 103};

struct Customer {
    int dishIndex;           // in the level's dish list
    std::vector<int> foods;  // that dish's recipe
    bool drink = false;      // machine 1's drink, or none
    int type = 0;            // index in the level's customer types
};

// One customer served alone: the four draws of its arrival (the first free seat, the
// drink, the dish, the type), then the drink, the dish, the pile. It arrives after the
// one before has paid, so the draws are its own.
std::string serve(const Customer& c) {
    // Machine 1's drink is entry 0 of the drink list, no drink entry 1.
    std::string s = "random-index 0 " + std::to_string(c.drink ? 0 : 1) + " " + std::to_string(c.dishIndex) + " " +
                    std::to_string(c.type) + "\nuntil kind Guest within 10\n";
    // The bubble shows the drink above the counter's machine: index 1 is the machine.
    if (c.drink) s += "tap-frame upgrade_1_1.png 1\ntap-kind Guest\n";
    for (int food : c.foods) s += "tap-frame food_btn_" + std::to_string(food) + ".png\n";
    s += "tap-frame soup_yellow_01.png\n"
         "until frame smog_1.png within 5\n"
         "tap-kind Guest\n"
         "until kind Money within 5\n"
         "tap-kind Money\n";
    return s;
}

std::string serveAll(const std::vector<Customer>& customers) {
    std::string s;
    for (const Customer& c : customers) s += serve(c);
    return s;
}

// The pre-level panel of the level reached, which the map marks with a halo, and Play.
constexpr const char* kPlayTheLevelReached =
    "wait 1\n"
    "tap-frame levelBtn_0.png\n"
    "until frame checkedBtn_1.png within 2\n"
    "wait 0.5\n"
    "tap-frame checkedBtn_1.png\n"
    "until scene InGameScene within 5\n";

// The results, once their buttons are live (the outcome shows 0.25 s before), left
// through the map button.
constexpr const char* kResultsToMap =
    "until kind ClosingLayer within 120\n"
    "until frame complete_00.png within 5\n"
    "wait 0.5\n"
    "tap-frame closing_level_btn.png\n"
    "until scene LevelScene within 5\n";

// A fresh save: the map's tutorial into level 1 and its tutorial customer.
constexpr const char* kToLevelOne = R"(
wait 1
expect-balance coins 0
expect-balance cash 0
expect-balance energy 15
tap-frame welcomeBtn.png
until scene LevelScene within 10
until text Welcome to your noodle bar! Tap anywhere to begin.
tap-text Welcome to your noodle bar! Tap anywhere to begin.
wait 0.5
tap-text 1
until text Tap here to start!
wait 0.5
tap-frame checkedBtn_1.png
expect-balance energy 12
until scene InGameScene within 5
until text Here comes your first customer! Tap to continue. within 10
tap-text Here comes your first customer! Tap to continue.
until text Tap the order bubble to see the recipe.
tap-frame box_01.png
until text First, put the noodles in the bowl.
tap-frame food_btn_100.png 1
until text Now add the topping.
tap-frame food_btn_101.png 1
until text Pour in the soup to finish the bowl.
tap-frame soup_yellow_01.png
until text Bowl ready! Tap the customer to serve it. within 15
tap-kind Guest
until text Tap the coins to collect them. within 10
tap-kind Money
)";

// Level 1's first win leaves only the album button live; the album on the map pays the
// new dish's reward (100 coins, 1 cash).
constexpr const char* kLevelOneResults = R"(
until kind ClosingLayer within 40
until text New dish unlocked! Open the album. within 5
expect-save Game1 game1 2
expect-save Game10 game10_1 3
tap-frame closing_achievement_btn.png
until scene LevelScene within 5
until text Claim your reward for the new dish! within 2
tap-frame claim_00.png
tap-frame store_close.png
wait 0.5
expect-balance coins 268
expect-balance cash 4
expect-balance energy 14
)";

// Level 2's drink tutorial: its first customer orders dish 1001 and machine 1's drink.
constexpr const char* kDrinkTutorial = R"(
until text This customer would like a drink too. within 10
tap-text This customer would like a drink too.
until text Tap the drink machine to pour a drink.
tap-frame upgrade_1_1.png 1
until text Now tap the customer to serve the drink.
tap-kind Guest
tap-frame food_btn_100.png
tap-frame food_btn_101.png
tap-frame soup_yellow_01.png
until frame smog_1.png within 5
tap-kind Guest
until kind Money within 5
tap-kind Money
)";

// After level 2 the player leaves for 15 minutes, which regains 3 energy, and the run
// ends in the background.
constexpr const char* kAwayAndBackground = R"(
expect-save Game1 game1 3
expect-save Game10 game10_2 3
expect-balance coins 586
expect-balance cash 7
expect-balance energy 13
background
clock +900
foreground
wait 1
expect-balance energy 16
expect-text 16/24
background
)";

// Level 1: every customer orders dish 1001, without a drink (level 1 serves none).
std::vector<Customer> levelOneCustomers() {
    std::vector<Customer> all;
    for (int i = 0; i < 5; ++i) all.push_back({0, kRoastPork, false, i});
    return all;
}

// Level 2 lists dishes 1002 and 1001; every fourth customer also orders a drink.
std::vector<Customer> levelTwoCustomers() {
    std::vector<Customer> all;
    for (int i = 0; i < 10; ++i) {
        const bool roastPork = i % 2 == 1;
        all.push_back({roastPork ? 1 : 0, roastPork ? kRoastPork : kDish1002, i % 4 == 2, i % 5});
    }
    return all;
}

// Level 3 lists dishes 1003, 1002 and 1001. Six customers are served; the four after
// them wait in vain and leave unpaid: 196 coins, two stars.
std::vector<Customer> levelThreeCustomers() {
    return {{0, kDish1003},           {1, kDish1002, true, 1},  {2, kRoastPork, false, 2},
            {0, kDish1003, false, 3}, {1, kDish1002, false, 4}, {2, kRoastPork, true, 0}};
}

// The second run: what the first left, level 3 won with two stars (1 cash, 1 energy),
// level 4 begun and left through the pause menu's map button, then Back to the title
// and Back again, which ends the game.
std::string secondRun() {
    return std::string(R"(
wait 0.2
expect-balance coins 586
expect-balance cash 7
expect-balance energy 16
expect-save Game1 game1 3
wait 1
tap-frame welcomeBtn.png
until scene LevelScene within 10
expect-text 586
expect-text 16/24
)") + kPlayTheLevelReached +
           "expect-balance energy 13\n" + serveAll(levelThreeCustomers()) + kResultsToMap + R"(
expect-save Game1 game1 4
expect-save Game10 game10_3 2
expect-balance coins 782
expect-balance cash 8
expect-balance energy 14
)" + kPlayTheLevelReached +
           R"(expect-balance energy 11
wait 1
tap-frame stop_button.png
until kind GamePauseLayer within 1
# The house ad that opens over the pause menu every time, closed first.
until kind SelfeAd within 1
tap-frame selfeAd_close.png
wait 0.5
# The map button, under its picture. The 32-pixel placeholder pictures crowd the board
# and the music switch covers the button's centre, so the tap goes to its left edge.
tap-frame pause_menu.png 0 -13 0
until scene LevelScene within 5
expect-save Game1 game1 4
back
until scene WelcomeScene within 1
wait 0.5
back
)";
}

// What the second run left, seen by the game; then out through Back twice.
constexpr const char* kLaterRun = R"(
wait 0.2
expect-balance coins 782
expect-balance cash 8
expect-balance energy 11
expect-save Game1 game1 4
expect-save Game10 game10_1 3
expect-save Game10 game10_2 3
expect-save Game10 game10_3 2
wait 1
tap-frame welcomeBtn.png
until scene LevelScene within 10
expect-text 782
expect-text 8
expect-text 11/24
expect-frame levelBtn_0_3.png
expect-frame levelBtn_0_2.png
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
        EXPECT_TRUE(SaveWatch::read(folder.path() + ConfigXml::saveFileName(), values));
        Values out;
        for (const SaveWatch::Value& v : values) out[{v.section, v.key}] = v.decoded;
        return out;
    }
    static std::string at(const Values& v, const char* section, const char* key) {
        const auto it = v.find({section, key});
        return it == v.end() ? "(missing)" : it->second;
    }
    // Everything of before is in after, but the energy clock, which only gains.
    static void expectCarriedOver(const Values& before, const Values& after) {
        for (const auto& [where, value] : before) {
            if (where == std::make_pair(std::string("Game8"), std::string("game8"))) continue;
            EXPECT_EQ(at(after, where.first.c_str(), where.second.c_str()), value)
                << where.first << " " << where.second;
        }
        EXPECT_GE(std::stoi(at(after, "Game8", "game8")), std::stoi(at(before, "Game8", "game8")));
    }

    testing_support::TempFolder folder;
    testing_support::TempFolder scratch;
};

TEST_F(CarryOver, PlayedWinsBalancesEnergyAndTheLevelReachedCarryOverExactly) {
    const std::string firstRun = std::string(kToLevelOne) + serveAll(levelOneCustomers()) + kLevelOneResults +
                                 kPlayTheLevelReached + "expect-balance energy 11\n" + kDrinkTutorial +
                                 serveAll(levelTwoCustomers()) + kResultsToMap + kAwayAndBackground;
    const ProcessRun first = run(kStart, firstRun);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const Values afterFirst = saved();
    EXPECT_EQ(at(afterFirst, "Game1", "game1"), "3");
    EXPECT_EQ(at(afterFirst, "Game10", "game10_1"), "3");
    EXPECT_EQ(at(afterFirst, "Game10", "game10_2"), "3");
    EXPECT_EQ(at(afterFirst, "Game10", "game10_3"), "(missing)");
    // 168 and 318 coins of takings, and the album's 100.
    EXPECT_EQ(at(afterFirst, "Game2", "game2"), "586");
    // Three stars pay 3 cash twice; the album 1.
    EXPECT_EQ(at(afterFirst, "Game3", "game3"), "7");
    // 15 - 3 - 3 for Play, + 2 + 2 for three stars, + 3 for 15 minutes away.
    EXPECT_EQ(at(afterFirst, "Game4", "game4"), "16");
    EXPECT_EQ(at(afterFirst, "Game7", "game7"), "900");  // the stamp of the return, modulo 10,000,000

    const ProcessRun second = run(kAfterFirstRun, secondRun());
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_NE(second.out.find("application ended"), std::string::npos);
    EXPECT_EQ(second.out.find("script done"), std::string::npos) << "Back on the title ends the game itself";
    EXPECT_NE(second.out.find("taken by menu item MenuItemSprite #2 pause_btn_circle_1.png"), std::string::npos)
        << "level 4 is left through the pause menu's map button\n"
        << second.out;
    const Values afterSecond = saved();
    EXPECT_EQ(at(afterSecond, "Game1", "game1"), "4") << "level 4 left through the pause menu is not won";
    EXPECT_EQ(at(afterSecond, "Game10", "game10_3"), "2");
    EXPECT_EQ(at(afterSecond, "Game10", "game10_4"), "(missing)");
    EXPECT_EQ(at(afterSecond, "Game2", "game2"), "782");  // + 196 coins of level 3
    EXPECT_EQ(at(afterSecond, "Game3", "game3"), "8");    // two stars pay 1 cash
    EXPECT_EQ(at(afterSecond, "Game4", "game4"), "11");   // - 3 + 1 for level 3, - 3 for level 4

    // Everything else carries over from the run that ended in the background...
    const std::vector<std::pair<std::string, std::string>> playedSince = {
        {"Game1", "game1"}, {"Game2", "game2"}, {"Game3", "game3"}, {"Game4", "game4"}, {"Game8", "game8"}};
    for (const auto& [where, value] : afterFirst) {
        if (std::find(playedSince.begin(), playedSince.end(), where) != playedSince.end()) continue;
        EXPECT_EQ(at(afterSecond, where.first.c_str(), where.second.c_str()), value)
            << where.first << " " << where.second;
    }

    // ...and from the one left through Back, twice.
    const ProcessRun third = run(kAfterFirstRun, kLaterRun);
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    expectCarriedOver(afterSecond, saved());
    const Values afterThird = saved();
    const ProcessRun fourth = run(kAfterFirstRun, kLaterRun);
    EXPECT_EQ(fourth.status, 0) << fourth.out << fourth.err;
    expectCarriedOver(afterThird, saved());
}

}  // namespace
