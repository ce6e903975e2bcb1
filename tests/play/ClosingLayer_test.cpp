// The results screen: count-up, stars, the win record and awards, the four buttons and
// the tutorial steps it starts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "foundation/SaveKeys.h"
#include "menus/CheckedLayer.h"
#include "play/FoodButton.h"
#include "play/Money.h"
#include "support/CountingFileOps.h"
#include "support/MisuseCheck.h"
#include "ui/GuideLayer.h"
#include "EndOfLevelFixture.h"

using end_test::EndOfLevelTest;

namespace {

// Real file operations except that the first whole-file replacement fails.
class FirstReplacementFails : public testing_support::CountingFileOps {
public:
    // The counter goes up on every call, refused or not, so a value above 1 afterwards proves that
    // a later replacement was tried. The refused call also removes the source file, so no leftover
    // of it stays beside the save.
    bool rename(const std::string& from, const std::string& to) override {
        if (replacements++ == 0) {
            eng::FileOps::posix().remove(from);
            return false;
        }
        return eng::FileOps::posix().rename(from, to);
    }
};

// The helpers read through results(), which is null until the screen opens. Call them only after
// finish() or another wait has brought it up.
class Results : public EndOfLevelTest {
protected:
    // The tags come in the order of the menus, so a comparison with {0, 1, 2, 3} checks that order
    // as well as the set.
    std::vector<int> enabledButtons() const {
        std::vector<int> tags;
        for (eng::Menu* menu : results()->menus)
            if (menu->isEnabled()) tags.push_back(menu->getTag());
        return tags;
    }
    std::string moneyShown() const { return results()->moneyLabel->getString(); }
    // The search starts at the results, so nodes of the level underneath do not count.
    bool shows(const std::string& frame) const { return !h.findByFrame(frame, results()).empty(); }
    bool says(const std::string& text) const { return !h.findByText(text, results()).empty(); }
};

// ---------------------------------------------------------------- opening

TEST_F(Results, ALevelPlayedToItsEndOpensTheResultsOverItAndTakesEveryTouch) {
    play(1, 1);
    seconds(32);  // the clock of level 1 runs out and the bar closes
    // The bar has closed but the screen must not be there yet. It follows only after the frames
    // stepped next.
    EXPECT_EQ(results(), nullptr);
    h.step(30 + 120);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->getParent(), layer);
    EXPECT_EQ(results()->getLocalZOrder(), 30);
    EXPECT_EQ(results()->level, 1);
    EXPECT_TRUE(sentToHost("hideBanner"));
    h.step(60);
    h.clearSounds();
    // The touch is aimed at the pause button below. The report names the node that took it, and
    // the missing pause menu and click confirm that nothing reached the level.
    const auto report = h.tap(pauseButton());
    EXPECT_EQ(report.node, results());
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_TRUE(h.effectsPlayed().empty());
}

// ---------------------------------------------------------------- count-up

TEST_F(Results, TheTakingsCountUpInFifteenthsIntoTheCoins) {
    // Each tick adds a fifteenth of the takings in whole coins, at least 1, and the last tick
    // stops at the total. For 100 the step is 100 / 15 = 6: sixteen ticks reach 96 and the
    // seventeenth shows 100. For 14 the division gives 0, so the step is 1 and takes fourteen
    // ticks. Takings of 0 still get one tick, which shows "0".
    const struct {
        int money;
        std::vector<std::string> shown;  // the label after each tick
    } cases[] = {
        {0, {"0"}},
        {1, {"1"}},
        {7, {"1", "2", "3", "4", "5", "6", "7"}},
        {14, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}},
        {100, {"6", "12", "18", "24", "30", "36", "42", "48", "54", "60", "66", "72", "78", "84", "90", "96", "100"}},
    };
    for (const auto& c : cases) {
        play(5, 5);
        ASSERT_TRUE(finish(c.money, 0));
        // Already saved once by the level's end; the count-up's own write must follow.
        data()->coins = 1000;
        h.clearSounds();
        std::vector<std::string> shown;
        // The longest case needs 17 ticks. A count that goes on ticking past its total is cut off
        // at 40 and then fails the comparison.
        while (results()->isScheduled(&ClosingLayer::scoreStep) && shown.size() < 40) {
            h.step(1);
            // Not each frame holds a tick. A new coin sound marks one, and the label is read in
            // that same frame.
            if (count(h.effectsPlayed(), end_test::kCoinRoll) > static_cast<int>(shown.size()))
                shown.push_back(moneyShown());
        }
        EXPECT_EQ(shown, c.shown) << c.money;
        EXPECT_EQ(count(h.effectsPlayed(), end_test::kCoinRoll), static_cast<int>(c.shown.size())) << c.money;
        // The balance was set to 1000 after the level's end, so exactly the takings must be added,
        // and once: takings of 100 give 1100 in memory and in the save.
        EXPECT_EQ(data()->coins, 1000u + static_cast<unsigned>(c.money));
        EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 1000u + static_cast<unsigned>(c.money)) << c.money;
        EXPECT_TRUE(results()->isScheduled(&ClosingLayer::closing));
    }
}

TEST_F(Results, BalancesAboveTheSignedRangeAreWrittenUnsignedThroughAWin) {
    play(5, 5);
    // Both balances end above 2147483647, the largest signed 32-bit value: 2147483000 + 1000 =
    // 2147484000 coins, and 2147483646 + 3 = 2147483649 cash from a first three-star award.
    data()->coins = 2147483000u;
    data()->cash = 2147483646u;
    ASSERT_TRUE(finish(1000, 3));
    ASSERT_TRUE(untilButtons());
    EXPECT_EQ(data()->coins, 2147484000u);
    // The stored text is compared too, since a signed write would leave a negative number there.
    EXPECT_EQ(savedText("Game2", "game2"), "2147484000");
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 2147484000u);
    EXPECT_EQ(data()->cash, 2147483649u);
    EXPECT_EQ(savedText("Game3", "game3"), "2147483649");
    // A full balance stays full rather than wrapping to nothing.
    data()->coins = 4294967000u;
    eng::Stage::instance().replaceScene(InGameScene::createScene());
    // The new scene takes over at the next frame. Only then can layer be pointed at the new level;
    // until that is done it still refers to the old one.
    h.step(1);
    layer = runningLevel();
    layer->freeSeats.clear();
    startPlay();
    ASSERT_TRUE(finish(1000, 0));
    h.step(3 * 20);
    // 4294967000 + 1000 would pass the unsigned maximum, and wrapping would leave 704. The balance
    // has to stop at 4294967295.
    EXPECT_EQ(data()->coins, 4294967295u);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 4294967295u);
}

// ---------------------------------------------------------------- stars and outcome

TEST_F(Results, ALossShowsTheLossAndRecordsNothing) {
    play(5, 5);
    // No stars means a loss, whatever the takings.
    ASSERT_TRUE(finish(40, 0));
    h.clearSounds();
    ASSERT_TRUE(untilButtons());
    EXPECT_TRUE(shows("you_lost_00.png"));
    EXPECT_TRUE(says("Keep trying!"));
    EXPECT_EQ(count(h.effectsPlayed(), "sound/shi_bai.mp3"), 1);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/tong_guan_xing_xing.mp3"), 0);
    EXPECT_FALSE(results()->won);
    // play() was given 5 as the reached level, and a loss must not raise it.
    EXPECT_EQ(data()->reachedLevel, 5);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelStars.of(5)), 0);
    EXPECT_EQ(enabledButtons(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Results, StarsLightOneATickAndTheWinShowsAtTheTickAfter) {
    play(5, 5);
    ASSERT_TRUE(finish(300, 3));
    // Waits out the coin count-up before the log is cleared, so what is counted below belongs to
    // the stars and the outcome.
    ASSERT_TRUE(h.runUntil([this] { return results()->isScheduled(&ClosingLayer::closing); }, 120, "stars"));
    h.clearSounds();
    for (int lit = 1; lit <= 3; ++lit) {
        ASSERT_TRUE(h.runUntil([&] { return results()->starsLit == lit; }, 20, "a star"));
        // Still absent with the third star lit: the win picture belongs to the tick after it,
        // which the 14 frames below bring.
        EXPECT_FALSE(shows("complete_00.png")) << lit;
    }
    h.step(14);
    EXPECT_TRUE(shows("complete_00.png"));
    EXPECT_TRUE(says("Excellent!"));
    EXPECT_EQ(count(h.effectsPlayed(), "sound/tong_guan_xing_xing.mp3"), 3);
    for (eng::Sprite* star : results()->starSprites) EXPECT_EQ(star->getOpacity(), 255);
}

TEST_F(Results, TheFullScreenAdComesOnEveryResultFromLevelTwo) {
    const struct {
        int level, stars;
        bool ad;
    } cases[] = {{1, 2, false}, {1, 0, false}, {2, 0, true}, {2, 1, true}, {9, 3, true}};
    for (const auto& c : cases) {
        play(c.level, c.level);
        // Cleared after the level is set up, so that only a request sent from here on counts for
        // this case.
        h.host().clearEvents();
        ASSERT_TRUE(finish(10, c.stars));
        ASSERT_TRUE(untilButtons());
        EXPECT_EQ(sentToHost("showChaping"), c.ad) << c.level << " " << c.stars;
    }
}

// ---------------------------------------------------------------- the win and its awards

TEST_F(Results, TheAwardIsWhatTheLevelHasNotGivenYet) {
    // Three stars are worth 3 cash and 2 energy in all, two stars 1 and 1, one star nothing. The
    // award is that worth less what the level gave before: three stars after 1 and 1 pay 3 - 1 = 2
    // cash and 2 - 1 = 1 energy. In the first damaged case the cash alone would come to 2, but no
    // energy is due, so neither is paid.
    const struct {
        int stars, cashBefore, energyBefore;
        int cashAward, energyAward;
    } cases[] = {
        {3, 0, 0, 3, 2},  // a first win
        {3, 1, 1, 2, 1},  // after a two-star award
        {2, 0, 0, 1, 1},
        {2, 1, 1, 0, 0},  // a repeat
        {2, 3, 2, 0, 0},  // after a three-star award: never taken back
        {1, 0, 0, 0, 0},  // one star pays nothing
        // Awards out of step (a damaged save): both are paid or neither.
        {3, 1, 2, 0, 0},
        {3, 3, 1, 0, 0},
        {2, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        play(7, 9);
        data()->cash = 50;
        // The vectors count levels from 0, so level 7 is index 6. The save keys below take the
        // level number itself.
        data()->cashAwardVec[6] = c.cashBefore;
        data()->energyAwardVec[6] = c.energyBefore;
        ASSERT_TRUE(finish(500, c.stars));
        ASSERT_TRUE(untilButtons());
        h.step(5);  // the award count-up
        const std::string what = std::to_string(c.stars) + " stars after " + std::to_string(c.cashBefore) + " cash, " +
                                 std::to_string(c.energyBefore) + " energy";
        EXPECT_EQ(data()->cash, 50u + static_cast<unsigned>(c.cashAward)) << what;
        EXPECT_EQ(data()->energy, 15 + c.energyAward) << what;
        EXPECT_EQ(results()->cashAwardLabel->getString(), std::to_string(c.cashAward)) << what;
        EXPECT_EQ(results()->energyAwardLabel->getString(), std::to_string(c.energyAward)) << what;
        // What was given is raised by the amount paid, which is why a repeat of the same result
        // finds nothing left to pay.
        EXPECT_EQ(data()->cashAwardVec[6], c.cashBefore + c.cashAward) << what;
        EXPECT_EQ(data()->energyAwardVec[6], c.energyBefore + c.energyAward) << what;
        // The stored awards and balances are compared only when something was paid. The stars are
        // checked for every case.
        if (c.cashAward > 0) {
            EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCash), 50u + static_cast<unsigned>(c.cashAward)) << what;
            EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelCashAward.of(7)), c.cashBefore + c.cashAward) << what;
            EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelEnergyAward.of(7)), c.energyBefore + c.energyAward) << what;
            EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), 15 + c.energyAward) << what;
        }
        // Every win is recorded, the awards or not.
        EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelStars.of(7)), c.stars) << what;
        EXPECT_EQ(data()->allStarVec[6], c.stars) << what;
    }
}

TEST_F(Results, TheAwardIsKeptWhenABoardButtonIsPressedDuringItsCountUp) {
    play(7, 9);
    data()->cash = 10;
    ASSERT_TRUE(finish(500, 3));
    ASSERT_TRUE(untilButtons());
    // The press has to come while the award is still counting, or the test would show nothing
    // about leaving early.
    ASSERT_TRUE(results()->isScheduled(&ClosingLayer::awardStep));
    h.tap(resultButton(ClosingLayer::TAG_LEVEL_MAP));
    h.step(1);
    ASSERT_TRUE(onMap());
    // The full award, 10 + 3, is in the save although its count-up was cut short. The energy
    // likewise went from 15 to 17.
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCash), 13u);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelCashAward.of(7)), 3);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelEnergyAward.of(7)), 2);
    EXPECT_EQ(data()->energy, 17);
}

TEST_F(Results, TheWinItsAwardAndTheCoinsLandInOneWrite) {
    play(7, 7);
    // Puts the old reached level into the save first, so the 8 read from the file at the end can
    // only come from the win.
    ConfigXml::setProp(SaveKeys::kReachedLevel, 7);
    ASSERT_TRUE(finish(500, 3));
    // Stops just before the win is recorded. Installed earlier, the failing operations could spend
    // their one refusal on another write.
    ASSERT_TRUE(h.runUntil([this] { return results()->isScheduled(&ClosingLayer::delayAward); }, 200, "the win"));
    FirstReplacementFails ops;
    eng::FileService::instance().setOps(&ops);
    // The refused write reports this misuse, so it is announced before the step that causes it.
    testing_support::expectMisuse(eng::MisuseKind::WriteFailed);
    ASSERT_TRUE(untilButtons());
    // ops lives only as long as this test body, so the file service gives it up before the file is
    // examined.
    eng::FileService::instance().setOps(nullptr);
    // The album's own writes came after; the first of them that landed carried the
    // whole table, so the refused result is on disk whole, never in part.
    ASSERT_GT(ops.replacements, 1);
    std::map<std::string, std::string> file;
    ASSERT_EQ(ConfigXml::parseDoc(file, h.savePath()), ConfigXml::ParseResult::Read);
    // One entry each for stars, cash award and energy award of level 7. All of them being present
    // shows that the win was kept as a whole.
    for (const char* key : {"Game10::game10_7", "Game11::game11_7", "Game12::game12_7"})
        EXPECT_EQ(file.count(key), 1u) << key;
    // The parsed table holds the value in its stored form, so it is decoded in place before the
    // comparison.
    std::string reached = file["Game1::game1"];
    ConfigXml::decodeWithNum(reached);
    EXPECT_EQ(reached, "8");
}

TEST_F(Results, AnAwardEndsAtTheEnergyCap) {
    play(7, 9);
    // One below the cap. The award of 2 would give 25, so one point is dropped.
    data()->energy = 23;
    ASSERT_TRUE(finish(500, 3));
    ASSERT_TRUE(untilButtons());
    h.step(5);
    EXPECT_EQ(data()->energy, 24);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), 24);
}

TEST_F(Results, AWinKeepsTheBestStarsAndRaisesTheReachedLevel) {
    play(7, 7);
    data()->allStarVec[6] = 2;
    data()->totalStars = 20;
    ASSERT_TRUE(finish(500, 3));
    ASSERT_TRUE(untilButtons());
    EXPECT_EQ(data()->allStarVec[6], 3);
    // The total grows by the improvement only: 3 stars instead of 2 make 20 into 21, not 23.
    EXPECT_EQ(data()->totalStars, 21);
    EXPECT_EQ(data()->reachedLevel, 8);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kReachedLevel), 8);
    // After a win the results point at the next level, the one the Next button opens.
    EXPECT_EQ(results()->level, 8);

    // A poorer result of a level already passed lowers nothing.
    play(7, 12);
    // The better result is put in memory and in the save, since a one-star win could overwrite
    // either.
    data()->allStarVec[6] = 3;
    ConfigXml::setProp(SaveKeys::kLevelStars.of(7), 3);
    ASSERT_TRUE(finish(100, 1));
    ASSERT_TRUE(untilButtons());
    EXPECT_EQ(data()->allStarVec[6], 3);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelStars.of(7)), 3);
    // A win of level 7 would otherwise set 8; the reached level goes up but never down.
    EXPECT_EQ(data()->reachedLevel, 12);
}

TEST_F(Results, TheBubblesCountTheAlbumRewardsAndTheUpgradesTheFreeStarsPay) {
    play(7, 7);
    // The one-star win adds a star: 12 + 1 = 13, less 1 spent, leaves 12 free. An upgrade costs 5,
    // so 12 / 5 = 2 in whole numbers.
    data()->totalStars = 12;
    data()->spentStars = 1;
    ASSERT_TRUE(finish(500, 1));
    ASSERT_TRUE(untilButtons());
    // Read after the win has been recorded, so that it includes whatever rewards the win itself
    // added.
    const int waiting = data()->newCustomers + data()->newDrinks + data()->newRamen;
    ASSERT_GT(waiting, 0);
    const auto bubbles = h.findByFrame("qipao.png", results());
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[0].node->getParent(), results());
    // The bubbles and their numbers lie on the screen itself, over the panel that pops in.
    std::vector<std::string> numbers;
    // Labels inside the panel are also found under the results, so only direct children are kept.
    // The album's number comes first, then the upgrades'.
    for (const auto& found : h.findByKind("Label", results()))
        if (found.node->getParent() == results()) numbers.push_back(static_cast<eng::Label*>(found.node)->getString());
    EXPECT_EQ(numbers, (std::vector<std::string>{std::to_string(waiting), "2"}));  // (13 - 1) / 5
}

// ---------------------------------------------------------------- buttons

TEST_F(Results, PressesBeforeTheAwardStepChangeNothing) {
    play(7, 7);
    ASSERT_TRUE(finish(100, 2));
    for (int tag = 0; tag < ClosingLayer::kButtonCount; ++tag) {
        h.clearSounds();
        // The screen is open but its buttons are not enabled yet. The log is cleared before each
        // press, so a failure names the button that answered.
        h.tap(resultButton(tag));
        EXPECT_TRUE(h.effectsPlayed().empty()) << tag;
    }
    // A scene change shows only at the next frame, so a press wrongly accepted above would come to
    // light here.
    h.step(1);
    EXPECT_EQ(runningLevel(), layer);
    EXPECT_FALSE(data()->openAlbum);
    EXPECT_FALSE(data()->openNextLevel);
    EXPECT_EQ(data()->energy, 15);
    ASSERT_TRUE(untilButtons());
    // The same kind of tap now gives its click, which shows that the silence before came from the
    // disabled state and not from a missed button.
    h.tap(resultButton(ClosingLayer::TAG_ALBUM));
    EXPECT_EQ(count(h.effectsPlayed(), level_test::kClick), 1);
}

TEST_F(Results, AlbumAndMapLeaveForTheMapAndEndTheStep) {
    for (int tag : {ClosingLayer::TAG_ALBUM, ClosingLayer::TAG_LEVEL_MAP}) {
        play(7, 7);
        ASSERT_TRUE(finish(100, 1));
        ASSERT_TRUE(untilButtons());
        data()->guideStep = 10;  // left over from level 1's last step
        // The data outlives the level, and the first round leaves this flag true, so the map
        // button's round needs it cleared.
        data()->openAlbum = false;
        h.tap(resultButton(tag));
        // The press itself changes the data. The scene follows a frame later, which is why the map
        // is checked only after the step.
        EXPECT_EQ(data()->guideStep, 0) << tag;
        EXPECT_EQ(data()->openAlbum, tag == ClosingLayer::TAG_ALBUM);
        h.step(1);
        EXPECT_TRUE(onMap()) << tag;
    }
}

TEST_F(Results, NextOpensThePanelOfTheNextLevelExceptAtTheLock) {
    // A win moves curLevel on by one and a loss leaves it. The panel opens while curLevel is below
    // lockLevel: 8 is below 31, but after level 30 it equals 31 and the map comes up without a
    // panel.
    const struct {
        int level, stars, lockLevel;
        int curLevel;
        bool panel;
    } cases[] = {
        {7, 1, 31, 8, true},
        {7, 0, 31, 7, true},        // a loss: the same level again
        {30, 2, 31, 31, false},     // the next level is behind the lock
        {510, 1, 511, 510, false},  // the end: curLevel stays, no panel
    };
    for (const auto& c : cases) {
        play(c.level, c.level);
        data()->lockLevel = c.lockLevel;
        ASSERT_TRUE(finish(50, c.stars));
        ASSERT_TRUE(untilButtons());
        // At the end the reached level still goes to 511 and is saved, although curLevel stays at
        // 510.
        if (c.level == 510) {
            EXPECT_EQ(data()->reachedLevel, 511);
            EXPECT_EQ(ConfigXml::getProp(SaveKeys::kReachedLevel), 511);
        }
        h.tap(resultButton(ClosingLayer::TAG_NEXT));
        EXPECT_EQ(data()->curLevel, c.curLevel) << c.level;
        EXPECT_EQ(data()->openNextLevel, c.panel) << c.level;
        h.step(1);
        ASSERT_TRUE(onMap()) << c.level;
        // The flag is only a request to the map, so the panel itself is looked for once the map is
        // running.
        const auto panels = h.findByKind("CheckedLayer");
        EXPECT_EQ(panels.size(), c.panel ? 1u : 0u) << c.level;
    }
}

TEST_F(Results, ReplaySpendsThreeEnergyOrGoesToTheMapWithoutThem) {
    // Energy before, whether the level restarts, energy after. Exactly 3 is enough and leaves 0;
    // with 2 nothing is spent and the map opens.
    const end_test::ReplayCase cases[] = {{3, true, 0}, {15, true, 12}, {2, false, 2}};
    for (const auto& c : cases) {
        play(7, 7);
        ASSERT_TRUE(finish(100, 0));
        ASSERT_TRUE(untilButtons());
        // Set only once the buttons are ready, so nothing on the way to them can change the amount
        // the press finds.
        data()->energy = c.energy;
        h.tap(resultButton(ClosingLayer::TAG_REPLAY));
        h.step(1);
        // True only when the level was replayed. The takings are then expected to start again from
        // 0.
        if (expectReplayed(c, 7)) {
            EXPECT_EQ(data()->levelMoney, 0);
        }
    }
}

// The scene changes at the next frame; a second press until then must do nothing.
TEST_F(Results, ASecondPressBeforeTheSceneChangesDoesNothing) {
    play(7, 7);
    ASSERT_TRUE(finish(100, 0));
    ASSERT_TRUE(untilButtons());
    h.clearSounds();
    eng::Node* replay = resultButton(ClosingLayer::TAG_REPLAY);
    h.tap(replay);
    h.tap(replay);
    h.tap(resultButton(ClosingLayer::TAG_NEXT));
    // 15 - 3 = 12: one replay was paid for. A second accepted press would leave 9.
    EXPECT_EQ(data()->energy, 12);
    EXPECT_FALSE(data()->openNextLevel);
    EXPECT_EQ(count(h.effectsPlayed(), level_test::kClick), 1);
    h.step(1);
    EXPECT_NE(runningLevel(), nullptr);
    EXPECT_EQ(data()->energy, 12);

    // A press that begins before the change and ends after it.
    play(7, 7);
    ASSERT_TRUE(finish(100, 0));
    ASSERT_TRUE(untilButtons());
    h.tap(resultButton(ClosingLayer::TAG_REPLAY));
    // The button belongs to results that are about to go. The touch starts on them and ends over
    // the new level, where it must neither open the map nor cost energy.
    pressAcrossTheChange(resultButton(ClosingLayer::TAG_LEVEL_MAP));
    EXPECT_EQ(data()->energy, 12);
    EXPECT_NE(runningLevel(), nullptr);
    EXPECT_FALSE(onMap());
}

TEST_F(Results, AReplayedLevelKeepsItsCounterPhoneAndRegister) {
    play(7, 7);
    ASSERT_TRUE(finish(100, 0));
    ASSERT_TRUE(untilButtons());
    h.tap(resultButton(ClosingLayer::TAG_REPLAY));
    // From here on the checks concern the replayed level, whose counter items have to work as they
    // did in the first run.
    FoodButton* base = replayedLevelBase();
    ASSERT_NE(base, nullptr);
    for (eng::Menu* menu : layer->counterMenus) menu->setEnabled(true);
    ASSERT_TRUE(startPlay());
    takeOneFromTheBase(base);
    h.clearSounds();
    // Looked up after the replay, because the items of the earlier level went away with its scene.
    eng::Node* phone = counterItem(TAG_PHONE);
    ASSERT_NE(phone, nullptr);
    h.tap(phone);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/phone_began.mp3"), 1);
}

// ---------------------------------------------------------------- tutorial steps

TEST_F(Results, TheFirstWinOfLevelOnePointsAtTheAlbum) {
    // Both kinds of win start the step, but only the two-star one pays an award, and with it comes
    // the overlay checked below.
    for (int stars : {1, 2}) {
        play(1, 1);
        data()->guideStep = 10;
        ASSERT_TRUE(finish(100, stars));
        ASSERT_TRUE(untilButtons());
        EXPECT_EQ(data()->reachedLevel, 2);
        EXPECT_EQ(ConfigXml::getProp(SaveKeys::kRamenState.of(1)), 1);
        // The win takes the tutorial from 10 to 11 and the album press to 12. In between, the
        // album is the only enabled button, so the player cannot leave the path.
        EXPECT_EQ(data()->guideStep, 11);
        EXPECT_EQ(enabledButtons(), (std::vector<int>{ClosingLayer::TAG_ALBUM}));
        h.step(31);
        // Only a result with an award shows the overlay.
        EXPECT_EQ(h.findByKind("GuideLayer", results()).size(), stars == 2 ? 1u : 0u) << stars;
        h.tap(resultButton(ClosingLayer::TAG_ALBUM));
        EXPECT_EQ(data()->guideStep, 12);
        EXPECT_TRUE(data()->openAlbum);
        h.step(1);
        EXPECT_TRUE(onMap());
    }
}

TEST_F(Results, TheFirstWinOfLevelFifteenPointsAtTheMap) {
    play(15, 15);
    ASSERT_TRUE(finish(500, 2));
    ASSERT_TRUE(untilButtons());
    // Works as after level 1, with the map button in place of the album: the win sets step 19 and
    // the press moves it to 20.
    EXPECT_EQ(data()->guideStep, 19);
    EXPECT_EQ(savedText("Game18", "game18_unlock"), "1");
    EXPECT_EQ(enabledButtons(), (std::vector<int>{ClosingLayer::TAG_LEVEL_MAP}));
    h.step(31);
    EXPECT_EQ(h.findByKind("GuideLayer", results()).size(), 1u);
    h.tap(resultButton(ClosingLayer::TAG_LEVEL_MAP));
    EXPECT_EQ(data()->guideStep, 20);
    EXPECT_TRUE(data()->mapGuide);

    // Once is enough.
    play(15, 16, false);
    ASSERT_TRUE(finish(500, 2));
    ASSERT_TRUE(untilButtons());
    // Level 16 was already reached, so this is no first win: no step starts and all four buttons
    // stay usable.
    EXPECT_EQ(data()->guideStep, 0);
    EXPECT_EQ(enabledButtons(), (std::vector<int>{0, 1, 2, 3}));
}

// ---------------------------------------------------------------- held tutorial steps

// Steps 16 and 17 would open with an overlay over the results and hold the step for good.
TEST_F(Results, NoHeldStepOpensOnceTheClosingStepIsScheduled) {
    play(7, 7);
    // Both hints are pending, so either step could open if the closing did not hold it back.
    data()->phoneHint = true;
    data()->rubbishHint = true;
    lastSecond();
    ASSERT_TRUE(untilClosingScheduled());
    // With its number at 0 a press only warns. The same press before the closing step opens step
    // 16, as the next test shows.
    InGameScene::findFoodButton(101)->setFontNum(0);
    h.clearSounds();
    pressCounter(101);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kWarning}));
    EXPECT_EQ(data()->guideStep, 0);
    pressCounter(TAG_SOUP_YELLOW);  // the soup alone: a failed dish, cooked under the results
    ASSERT_TRUE(h.runUntil([this] { return results() != nullptr; }, 3 * level_test::kFps, "the results open"));
    // The dish must still be cooking when the results appear, so that it fails underneath them.
    // Were it done earlier, the case would not be tested.
    ASSERT_FALSE(layer->cooked);
    ASSERT_TRUE(h.runUntil([this] { return layer->cooked; }, 5 * level_test::kFps, "the failed dish"));
    // Leaves time for a step that would open a little after the dish is done.
    h.step(30);
    EXPECT_EQ(data()->guideStep, 0);
    EXPECT_FALSE(layer->tutorialPause);
    EXPECT_TRUE(h.findByKind("GuideLayer").empty());
    EXPECT_TRUE(data()->phoneHint) << "kept for a later level";
    EXPECT_TRUE(data()->rubbishHint);
    EXPECT_TRUE(untilButtons());
}

TEST_F(Results, AHeldStepOpenedBeforeTheClosingKeepsTheResultsBackUntilItEnds) {
    play(7, 7);
    // The customer is served and paid before the last second, so a pile of money is left on the
    // counter when the bar closes.
    seatCustomer(1, dish());
    Money* pile = servedAndPaid(1);
    ASSERT_NE(pile, nullptr);
    lastSecond();
    ASSERT_TRUE(h.runUntil([this] { return layer->isScheduled(&InGameScene::timeOverCallback); }, 3 * level_test::kFps,
                           "the bar closes"));
    // The pile on the counter holds the closing wait; the phone step opens meanwhile.
    data()->phoneHint = true;
    InGameScene::findFoodButton(101)->setFontNum(0);
    pressCounter(101);
    // The closing step is not scheduled yet, so the phone step may still open, unlike in the test
    // above.
    ASSERT_EQ(data()->guideStep, 16);
    // Taking the pile removes the first hold. If the results stay away for the next five seconds,
    // it is the open step that keeps them back.
    h.tap(pile);
    seconds(5);
    EXPECT_EQ(results(), nullptr);
    EXPECT_EQ(data()->guideStep, 16);
    ASSERT_NE(layer->guide, nullptr);

    // Pressing the phone is what the step asks for, so it ends at once and the results follow
    // within two frames.
    pressCounter(TAG_PHONE);
    EXPECT_EQ(data()->guideStep, 0);
    ASSERT_TRUE(h.runUntil([this] { return results() != nullptr; }, 2, "the results once the step ends"));
    EXPECT_TRUE(h.findByKind("GuideLayer").empty());
    h.step(1);
    // The same press also acts on the phone, so its layer has to be gone a frame later, or it
    // would lie over the results.
    EXPECT_TRUE(h.findByKind("PhoneLayer").empty()) << "closed for the results";
    EXPECT_TRUE(untilButtons());
}

}  // namespace
