// A new player's first visit played on the window as a player would, by mouse clicks and
// the Escape key only: the title, the loading screen, the map's tutorial, level 1 served
// to its results (the demo script's taps, in its order), the album on the map and back to
// the title. The window runs under the dummy video driver with the art pack.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "engine/Node.h"
#include "engine/NodeQuery.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/WallClock.h"
#include "foundation/GameData.h"
#include "support/EngineReset.h"
#include "support/TempFolder.h"
#include "DesktopWindow.h"
#include "HostSetup.h"
#include "ScriptRunner.h"
#include "WindowFixture.h"

namespace {

constexpr int kSecond = 60;  // frames

// The pack once the build has written it, else the shipped folder, as the window's main.
std::string assetRoot() {
    std::string root;
    EXPECT_EQ(HostSetup::assetFolder("", NUVELTA_ART_PACK_DIR, NUVELTA_ASSET_DIR, root), "");
    return root;
}

class WindowPlaythrough : public window_test::WindowFixture {
protected:
    using NodeQueryPredicate = eng::NodeQuery::Predicate;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        DesktopOptions options;
        options.assets = assetRoot();
        options.saveDir = folder.path();
        eng::FileService::instance().setWritablePath(options.saveDir);
        eng::FileService::instance().setAssetRoot(options.assets);
        // The demo's clock and the runner's seed: the same customers in the same order.
        eng::WallClock::instance().setManual(1800000000, eng::LocalDate{127, 1, 15});
        eng::Random::instance().seed(0);
        ASSERT_NO_FATAL_FAILURE(openWindow(options));
        window->stepAndDraw(1);
    }

    // What a player can touch now, topmost first, as the runner sees it.
    static std::vector<eng::Node*> onScreen(const NodeQueryPredicate& pred) {
        return ScriptRunner::visibleInTouchOrder(pred);
    }
    bool until(const NodeQueryPredicate& pred, int bound) {
        for (int i = 0; i <= bound && !window->quit(); ++i) {
            if (!onScreen(pred).empty()) return true;
            window->stepAndDraw(1);
        }
        return !onScreen(pred).empty();
    }
    bool untilScene(const std::string& kind, int bound) {
        for (int i = 0; i <= bound && !window->quit(); ++i) {
            if (ScriptRunner::sceneKind() == kind) return true;
            window->stepAndDraw(1);
        }
        return ScriptRunner::sceneKind() == kind;
    }
    bool untilText(const std::string& text, int bound = 30 * kSecond) {
        return until(eng::NodeQuery::withText(text), bound);
    }
    void wait(int frames) { window->stepAndDraw(frames); }

    // The index-th touchable node the predicate picks, topmost first.
    ::testing::AssertionResult click(const NodeQueryPredicate& pred, const std::string& what, std::size_t index = 0) {
        const auto found = onScreen(pred);
        if (index >= found.size())
            return ::testing::AssertionFailure() << "no touchable " << what << " at index " << index << " ("
                                                 << found.size() << ") in " << ScriptRunner::sceneKind();
        clickAt(found[index]);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult clickFrame(const std::string& frame, std::size_t index = 0) {
        return click(eng::NodeQuery::withFrame(frame), frame, index);
    }
    ::testing::AssertionResult clickText(const std::string& text) {
        return click(eng::NodeQuery::withText(text), "\"" + text + "\"");
    }
    ::testing::AssertionResult clickKind(const std::string& kind) { return click(eng::NodeQuery::ofKind(kind), kind); }

    static std::string saved(const std::string& section, const std::string& key) {
        return ScriptRunner::saveValue(section, key);
    }
    static int energy() { return GameData::getInstance()->energy; }
    static int coins() { return static_cast<int>(GameData::getInstance()->coins); }

    // One customer of level 1 after the tutorial's: cook the dish, wait for its steam,
    // serve it and take the coins.
    void serveOne(int customer) {
        SCOPED_TRACE("customer " + std::to_string(customer));
        ASSERT_TRUE(until(eng::NodeQuery::ofKind("Guest"), 10 * kSecond));
        ASSERT_TRUE(clickFrame("food_btn_100.png"));
        ASSERT_TRUE(clickFrame("food_btn_101.png"));
        ASSERT_TRUE(clickFrame("soup_yellow_01.png"));
        ASSERT_TRUE(until(eng::NodeQuery::withFrame("smog_1.png"), 5 * kSecond));
        ASSERT_TRUE(clickKind("Guest"));
        ASSERT_TRUE(until(eng::NodeQuery::ofKind("Money"), 5 * kSecond));
        ASSERT_TRUE(clickKind("Money"));
    }
};

TEST_F(WindowPlaythrough, ANewPlayerWinsLevelOneByMouseAndReturnsToTheTitleByEscape) {
    // Title: Play once the save is read.
    ASSERT_EQ(ScriptRunner::sceneKind(), "WelcomeScene");
    wait(kSecond);
    EXPECT_EQ(saved("Game1", "game1"), "1");
    ASSERT_TRUE(clickFrame("welcomeBtn.png"));

    // The loading screen, then the map.
    ASSERT_TRUE(untilScene("LoadingScene", kSecond)) << ScriptRunner::sceneKind();
    ASSERT_TRUE(untilScene("LevelScene", 10 * kSecond)) << ScriptRunner::sceneKind();
    EXPECT_EQ(energy(), 15);

    // Map: tutorial steps 1 and 2, then level 1's button by its number.
    const std::string welcome = "Welcome to your noodle bar! Tap anywhere to begin.";
    ASSERT_TRUE(untilText(welcome));
    ASSERT_TRUE(clickText(welcome));
    wait(kSecond / 2);
    ASSERT_TRUE(clickText("1"));

    // The panel's Play: tutorial step 3; it costs 3 energy.
    ASSERT_TRUE(untilText("Tap here to start!"));
    wait(kSecond / 2);
    ASSERT_TRUE(clickFrame("checkedBtn_1.png"));
    EXPECT_EQ(energy(), 12);

    // Level 1 and its tutorial: the first customer's dish, step by step.
    ASSERT_TRUE(untilScene("InGameScene", 5 * kSecond)) << ScriptRunner::sceneKind();
    const std::string first = "Here comes your first customer! Tap to continue.";
    ASSERT_TRUE(untilText(first, 10 * kSecond));
    ASSERT_TRUE(clickText(first));
    ASSERT_TRUE(untilText("Tap the order bubble to see the recipe."));
    ASSERT_TRUE(clickFrame("box_01.png"));
    // The recipe strip shows the counter's pictures too: index 1 is the counter's button.
    ASSERT_TRUE(untilText("First, put the noodles in the bowl."));
    ASSERT_TRUE(clickFrame("food_btn_100.png", 1));
    ASSERT_TRUE(untilText("Now add the topping."));
    ASSERT_TRUE(clickFrame("food_btn_101.png", 1));
    ASSERT_TRUE(untilText("Pour in the soup to finish the bowl."));
    ASSERT_TRUE(clickFrame("soup_yellow_01.png"));
    ASSERT_TRUE(untilText("Bowl ready! Tap the customer to serve it.", 15 * kSecond));
    ASSERT_EQ(ScriptRunner::sceneKind(), "InGameScene");

    // The tutorial's customer eats, pays and leaves a coin pile.
    ASSERT_TRUE(clickKind("Guest"));
    ASSERT_TRUE(untilText("Tap the coins to collect them.", 10 * kSecond));
    ASSERT_TRUE(clickKind("Money"));
    EXPECT_EQ(coins(), 0);

    // Five more customers, one at a time.
    for (int customer = 2; customer <= 6; ++customer) {
        serveOne(customer);
        if (HasFatalFailure()) return;
    }

    // The results over the level: six customers, 168 coins, three stars.
    ASSERT_TRUE(until(eng::NodeQuery::ofKind("ClosingLayer"), 40 * kSecond));
    EXPECT_EQ(ScriptRunner::sceneKind(), "InGameScene");
    ASSERT_TRUE(untilText("New dish unlocked! Open the album.", 5 * kSecond));
    EXPECT_EQ(saved("Game1", "game1"), "2");  // level 1 won: level 2 reached
    EXPECT_EQ(saved("Game10", "game10_1"), "3");
    EXPECT_EQ(saved("Game2", "game2"), "168");
    EXPECT_EQ(coins(), 168);
    EXPECT_EQ(energy(), 14);

    // The results' album button opens the map with the album over it.
    ASSERT_TRUE(clickFrame("closing_achievement_btn.png"));
    ASSERT_TRUE(untilScene("LevelScene", 5 * kSecond)) << ScriptRunner::sceneKind();
    ASSERT_TRUE(untilText("Claim your reward for the new dish!", 2 * kSecond));
    ASSERT_TRUE(clickFrame("claim_00.png"));
    EXPECT_EQ(saved("Game2", "game2"), "268");
    ASSERT_TRUE(clickFrame("store_close.png"));
    wait(kSecond / 2);

    // Escape is Back: the map goes to the title.
    key(SDLK_ESCAPE);
    EXPECT_TRUE(untilScene("WelcomeScene", 2 * kSecond)) << ScriptRunner::sceneKind();
    EXPECT_FALSE(window->quit());
    EXPECT_EQ(saved("Game1", "game1"), "2");
}

}  // namespace
