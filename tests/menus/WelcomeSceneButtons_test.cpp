// The title's buttons and keys: Play waits for the marker picture, leads to the
// loading screen; the more-games button; Back saves and ends the application.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "support/CaseNames.h"
#include "support/SaveFileBuilder.h"
#include "TitleFixture.h"

using title_test::fileText;
using title_test::TitleTest;

namespace {

const char* const kClick = "sound/buttondown.mp3";

// Reads the stored setting, not the GameData record, so a balance changed only in memory does not
// show here.
int saved(const SignedKey& key) { return ConfigXml::getProp(key); }
unsigned saved(const UnsignedKey& key) { return ConfigXml::getUProp(key); }

// --- Play ---

TEST_F(TitleTest, PlayStaysDisabledUntilTheMarkerReportsBack) {
    eng::TextureCache& cache = eng::TextureCache::instance();
    // Has to come before loadData(), which asks for the marker. Held back, the request stays
    // pending, as the count of 1 confirms.
    cache.holdAsync(true);
    loadData();
    EXPECT_EQ(cache.pendingAsyncCount(), 1u);
    // Half a second of frames shows that time alone does not enable Play.
    h.step(30);
    ASSERT_NE(playMenu(), nullptr);
    EXPECT_FALSE(playMenu()->isEnabled());
    // A tap on the disabled button reaches nothing.
    EXPECT_FALSE(h.tap(playButton()).menuItem);
    // Enough frames for a scene change to show, had the tap started one.
    h.step(2);
    ASSERT_TRUE(onTitle());
    EXPECT_TRUE(h.effectsPlayed().empty());
    // The report is delivered inside this call: Play is checked straight after it with no frame
    // between.
    cache.releaseHeld();
    EXPECT_TRUE(playMenu()->isEnabled());
}

TEST_F(TitleTest, AMissingMarkerStillEnablesPlayInAFrameOrTwo) {
    loadData();
    EXPECT_FALSE(playMenu()->isEnabled());  // asked for, not reported yet
    // The report comes even when the picture cannot be loaded. The limit of two frames makes a
    // Play button that stays disabled fail here.
    h.runUntil([this] { return playMenu()->isEnabled(); }, 2, "Play enabled");
}

TEST_F(TitleTest, PlayClicksAndReplacesTheTitleWithTheLoadingScreen) {
    loadData();
    // Without this wait the tap would meet a disabled menu and reach nothing.
    h.runUntil([this] { return playMenu()->isEnabled(); }, 2, "Play enabled");
    h.clearSounds();
    // Kept only to compare addresses after the change; it is not used as a scene again.
    eng::Scene* titleScene = h.scene();
    const auto report = h.tap(playButton());
    EXPECT_EQ(report.menuItem, playButton());
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    // The click is heard at the tap, but the new scene takes over at the next frame.
    h.step(1);
    EXPECT_NE(h.scene(), titleScene);
    EXPECT_TRUE(onLoading());
    EXPECT_FALSE(onTitle());
    ASSERT_EQ(h.scene()->getChildren().size(), 1u);
    EXPECT_EQ(h.scene()->getChildren().front()->getLocalZOrder(), 0);
}

// --- more games ---

struct MoreCase {
    int reachedLevel;
    int language;
    // The two fields above go into the save; this one and caption are what the title should then
    // show.
    bool button;
    bool caption;
};

class TitleMoreGames : public TitleTest, public ::testing::WithParamInterface<MoreCase> {
protected:
    explicit TitleMoreGames(eng::Size screen = eng::Size(640, 1136)) : TitleTest(screen) {}
    // Runs from SetUp before the boot, so the game finds this file at its first read. Effects are
    // on because the test listens for the click, and the cap marker keeps the one-time raise out
    // of the load.
    void beforeBoot() override {
        testing_support::SaveFileBuilder()
            .set(SaveKeys::kReachedLevel, GetParam().reachedLevel)
            .set(SaveKeys::kLanguage, GetParam().language)
            .set(SaveKeys::kEffectsOn, 1)
            .set(SaveKeys::kEnergyCapRaised, 1)
            .write();
    }
};

TEST_P(TitleMoreGames, TheButtonComesPastLevelTwoAtTheBottomRightWithItsChineseCaption) {
    const MoreCase c = GetParam();
    EXPECT_EQ(moreMenu(), nullptr);  // not before the data load
    loadData();
    eng::Menu* more = moreMenu();
    // Checks both directions: a missing button fails, and so does one shown too early.
    ASSERT_EQ(more != nullptr, c.button);
    const auto captions = h.findByFrame("more_game_img_1.png", title());
    EXPECT_EQ(captions.size(), c.caption ? 1u : 0u);
    if (!more) return;
    const float w = width();
    // The position is the button's centre, so its right edge meets the screen's: 640 - 120 / 2 =
    // 580.
    EXPECT_FLOAT_EQ(more->getPositionX(), w - title_test::kMoreSize.width / 2.f);
    EXPECT_FLOAT_EQ(more->getPositionY(), 1136.f * 0.0612f);
    EXPECT_EQ(more->getLocalZOrder(), 5);
    auto* button = dynamic_cast<eng::MenuItemSprite*>(more->getChildren().front());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(button->getNormalImage())->getSpriteFrameName(), "more_game_btn.png");
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(button->getSelectedImage())->getColor(), eng::Color3B(125, 125, 125));
    if (c.caption) {
        EXPECT_EQ(captions.front().node->getPosition(), more->getPosition());
        // One above the menu's 5, so the caption is drawn over the button it shares a position
        // with.
        EXPECT_EQ(captions.front().node->getLocalZOrder(), 6);
    }
    // The button works at once, before the marker is in.
    h.clearSounds();
    h.tap(button);
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    const std::vector<int> pages = h.host().sentNumbers();
    // The whole list is compared, so a second number sent by the same tap would fail.
    EXPECT_EQ(pages, std::vector<int>{10000});
    h.step(1);
    EXPECT_TRUE(onTitle());
}

// Levels 2 and 3 sit on either side of the threshold. Language 1 at level 1 shows that the caption
// does not come without the button, and level 3 with both languages shows that the caption depends
// on the language.
INSTANTIATE_TEST_SUITE_P(Levels, TitleMoreGames,
                         ::testing::Values(MoreCase{1, 1, false, false}, MoreCase{2, 0, false, false},
                                           MoreCase{3, 0, true, false}, MoreCase{3, 1, true, true},
                                           MoreCase{60, 22, true, false}),
                         [](const auto& info) {
                             // Level 3 occurs twice, so the language is part of the name; gtest
                             // needs unique names.
                             return testing_support::caseName("Reached", info.param.reachedLevel) +
                                    testing_support::caseName("Language", info.param.language);
                         });

// Takes over the save from its base but not the base's TEST_P cases, which belong to
// TitleMoreGames. It therefore has its own instantiation below.
class TitleMoreGamesWide : public TitleMoreGames {
protected:
    TitleMoreGamesWide() : TitleMoreGames(eng::Size(720, 1136)) {}
};

TEST_P(TitleMoreGamesWide, TheButtonTouchesTheRightEdgeOfAWideScreen) {
    loadData();
    ASSERT_NE(moreMenu(), nullptr);
    EXPECT_FLOAT_EQ(moreMenu()->getPositionX(), 720.f - title_test::kMoreSize.width / 2.f);
}

INSTANTIATE_TEST_SUITE_P(Levels, TitleMoreGamesWide, ::testing::Values(MoreCase{5, 1, true, true}),
                         [](const auto& info) {
                             return testing_support::caseName("Reached", info.param.reachedLevel) +
                                    testing_support::caseName("Language", info.param.language);
                         });

// --- keys ---

struct KeyCase {
    int code;
    // Also decides whether the balances are expected in the save.
    bool ends;
};

class TitleKeys : public TitleTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TitleKeys, BackAndBackspaceSaveTheBalancesAndEndTheApplication) {
    const KeyCase c = GetParam();
    loadData();
    // Set after the load, which would overwrite them, and chosen to differ from a new save's 15, 0
    // and 0. A key that saves nothing leaves those three values in place.
    data()->energy = 9;
    data()->coins = 1234;
    data()->cash = 56;
    h.keyRelease(c.code);
    // Saved by the key itself, before the application goes at the next frame.
    EXPECT_EQ(saved(SaveKeys::kEnergy), c.ends ? 9 : 15) << c.code;
    EXPECT_EQ(saved(SaveKeys::kCoins), c.ends ? 1234 : 0) << c.code;
    EXPECT_EQ(saved(SaveKeys::kCash), c.ends ? 56 : 0) << c.code;
    EXPECT_FALSE(h.ended()) << c.code;
    h.step(1);
    EXPECT_EQ(h.ended(), c.ends) << c.code;
}

TEST_P(TitleKeys, BeforeTheDataLoadTheKeysSaveNothing) {
    const KeyCase c = GetParam();
    // The whole file is compared, so a write to any other setting would show as well. The key
    // still ends the application; only the saving depends on the load.
    const std::string before = fileText(h.savePath());
    data()->energy = 3;  // not from the save: must not be written
    h.keyRelease(c.code);
    EXPECT_EQ(fileText(h.savePath()), before) << c.code;
    h.step(1);
    EXPECT_EQ(h.ended(), c.ends) << c.code;
}

// Codes 5 and 8 are the neighbours of the two that end the game, so a range check that is too wide
// fails.
INSTANTIATE_TEST_SUITE_P(Codes, TitleKeys,
                         ::testing::Values(KeyCase{6, true}, KeyCase{7, true}, KeyCase{5, false}, KeyCase{8, false}),
                         [](const auto& info) { return testing_support::caseName("Key", info.param.code); });

}  // namespace
