// The pause menu: the engine pause, the switches, the three ways out and the energy
// credit of the paused time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/MenuItemToggle.h"
#include "foundation/SaveKeys.h"
#include "foundation/SoundData.h"
#include "play/FoodButton.h"
#include "play/Money.h"
#include "EndOfLevelFixture.h"

using end_test::EndOfLevelTest;

namespace {

// Opens the pause menu over a running level and checks what leaving it does to the engine pause,
// the music, the energy and the scene. Many tests call pausedLevel, then set the game data by
// hand, move the wall clock and press one way out. Frames and wall clock advance separately:
// stepping frames brings the engine pause, 15 frames after the menu opens, while advancing the
// wall clock gives the paused time that is turned into energy. PauseAtTheClose takes the same menu
// to the last two seconds before the results.
constexpr int kPauseFrames = 15;  // 0.25 s

// Values that a case needs at the way out are set after pausedLevel, not before: play() puts the
// energy back to 15 and its clock to 0 on each call.
class Pause : public EndOfLevelTest {
protected:
    // A level in play, its menu open and the engine paused.
    GamePauseLayer* pausedLevel(int level = 7) {
        // A new save for each call, so a loop over cases does not find the energy or balances that
        // the case before has written.
        play(level, level);
        GamePauseLayer* menu = openPause();
        // One frame more than the delay, so that the engine is surely paused before a test goes
        // on.
        h.step(kPauseFrames + 1);
        EXPECT_TRUE(h.paused());
        return menu;
    }
    eng::AudioEngine& audio() const { return eng::AudioEngine::instance(); }
};

TEST_F(Pause, ThePauseButtonOpensOneMenuUnderAHouseAdAndPausesAQuarterSecondLater) {
    play(7, 7);
    h.clearSounds();
    h.tap(pauseButton());
    h.tap(pauseButton());  // the menu already takes every touch
    GamePauseLayer* menu = pauseMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(h.findByKind("GamePauseLayer").size(), 1u);
    EXPECT_EQ(menu->getLocalZOrder(), 50);
    // Two taps but a single click: the second never reached the button, so it could not stack
    // another menu either.
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kClick}));
    const auto ads = h.findByKind("SelfeAd", menu);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads.front().node->getParent(), menu);
    // Frame 14 is still running and frame 15 is paused, which pins the delay from both sides.
    h.step(kPauseFrames - 1);
    EXPECT_FALSE(h.paused());
    h.step(1);
    EXPECT_TRUE(h.paused());

    // Each opening brings its own ad.
    h.tap(testing_support::buttonWithTag(h, ads.front().node, SelfeAd::TAG_CLOSE));
    EXPECT_TRUE(h.findByKind("SelfeAd").empty());
    h.tap(continueItem());
    // A frame runs between leaving and opening again; the count below shows that the first menu
    // has gone by then and is not found beside the new one.
    h.step(1);
    openPause();
    EXPECT_EQ(h.findByKind("GamePauseLayer").size(), 1u);
}

TEST_F(Pause, AStoppedLevelStaysStoppedAndContinueGoesOn) {
    pausedLevel();
    const std::string clock = clockText();
    // Five seconds of frames, enough for a running level clock to show another time.
    h.step(5 * level_test::kFps);
    EXPECT_EQ(clockText(), clock);
    h.tap(continueItem());
    EXPECT_FALSE(h.paused());
    h.step(2);
    EXPECT_EQ(pauseMenu(), nullptr);
    seconds(2);
    EXPECT_NE(clockText(), clock);
}

TEST_F(Pause, ContinueWithinAQuarterSecondNeverLeavesTheEnginePaused) {
    play(7, 7);
    openPause();
    // Continue comes at frame 10, before the pause due at frame 15. The 30 frames after it run
    // past that moment, so a pause still pending would show as an engine stopped with no menu left
    // to release it.
    h.step(kPauseFrames - 5);
    h.tap(continueItem());
    h.step(kPauseFrames * 2);
    EXPECT_FALSE(h.paused());
    EXPECT_EQ(pauseMenu(), nullptr);
}

TEST_F(Pause, TheBackgroundKeepsAPausedLevelPaused) {
    pausedLevel();
    h.toBackground();
    h.toForeground();
    EXPECT_TRUE(h.paused());
    // The same round trip after continue: coming back must not bring a pause that has already been
    // left.
    h.tap(continueItem());
    h.toBackground();
    h.toForeground();
    EXPECT_FALSE(h.paused());
}

// Three stretches of 100, 600 and 200 s reach the energy clock by two routes, the return from the
// background and the way out of the menu. Counting the 600 s on both would give 1500 s, five
// points and not three.
TEST_F(Pause, TimeInTheBackgroundWhilePausedCountsOnce) {
    pausedLevel();
    GameData* d = data();
    d->energy = 5;
    d->energySeconds = 0;
    h.advanceWallClock(100);  // paused in play
    h.toBackground();
    h.advanceWallClock(600);  // away: credited on the way back
    h.toForeground();
    // The time away is added in whole seconds and not yet turned into points; the 100 s before it
    // are still owed by the menu.
    EXPECT_EQ(d->energySeconds, 600);
    h.advanceWallClock(200);  // paused again after coming back
    h.tap(continueItem());
    EXPECT_EQ(d->energy, 8);  // 900 s in all: three points
    EXPECT_EQ(d->energySeconds, 0);
}

// A point is worth 300 s and the rest stays on the clock: 100 s before and 600 s open make 700 s,
// so 10 becomes 12 with 100 s left. At the cap the rest is dropped: 1800 s would bring six points
// to 22, but the energy stops at 24 with 0 s. A negative span changes nothing.
TEST_F(Pause, ThePausedTimeIsCreditedToTheEnergyClockOnceOnTheWayOut) {
    const struct {
        const char* what;
        std::int64_t open;
        int secondsBefore, energyBefore;
        int energy, seconds;
        bool balancesWritten;
    } cases[] = {
        {"299 s", 299, 0, 10, 10, 299, false},
        {"ten minutes", 600, 100, 10, 12, 100, false},
        {"to the cap", 1800, 0, 22, 24, 0, true},
        {"the clock set back", -5000, 120, 10, 10, 120, false},
        {"the clock jumped ahead", 3000, 0, 5, 15, 0, false},
    };
    for (const auto& c : cases) {
        pausedLevel();
        GameData* d = data();
        d->energySeconds = c.secondsBefore;
        d->energy = c.energyBefore;
        // Both balances are above 2147483647, so a signed 32-bit value on the way to the save
        // could not hold them.
        d->cash = 4000000000u;
        d->coins = 3000000000u;
        h.advanceWallClock(c.open);
        h.tap(continueItem());
        EXPECT_EQ(d->energy, c.energy) << c.what;
        EXPECT_EQ(d->energySeconds, c.seconds) << c.what;
        // Energy and seconds are expected in the save even when no point was earned, as after 299
        // s.
        EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), c.energy) << c.what;
        EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kEnergySeconds), static_cast<unsigned>(c.seconds)) << c.what;
        // The save was emptied when the level began, so it holds these balances only if this way
        // out wrote them. In the table that happens just when the energy reaches its cap.
        EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCash) == 4000000000u, c.balancesWritten) << c.what;
        EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins) == 3000000000u, c.balancesWritten) << c.what;
        if (c.balancesWritten) {
            EXPECT_EQ(savedText("Game3", "game3"), "4000000000");
        }
    }
}

TEST_F(Pause, TheMusicFollowsItsSwitchWhenTheMenuIsLeft) {
    const struct {
        const char* what;
        bool onBefore;
        bool press;
        eng::AudioEngine::MusicState after;
    } cases[] = {
        {"on, left alone", true, false, eng::AudioEngine::MusicState::Playing},
        {"switched off", true, true, eng::AudioEngine::MusicState::Paused},
        {"switched on", false, true, eng::AudioEngine::MusicState::Playing},
        {"off, left alone", false, false, eng::AudioEngine::MusicState::Stopped},
    };
    for (const auto& c : cases) {
        play(7, 7);
        // The audio engine is shared by the cases, so music left over from the one before is
        // stopped first; otherwise the cases that begin with it off could not expect Stopped.
        audio().stopMusic();
        SoundData::getInstance()->musicOn = c.onBefore;
        if (c.onBefore) audio().playMusic("sound/backgroundMusic.mp3", true);
        openPause();
        h.step(kPauseFrames + 1);
        EXPECT_EQ(h.music(), c.onBefore ? eng::AudioEngine::MusicState::Paused : eng::AudioEngine::MusicState::Stopped)
            << c.what;
        if (c.press) h.tap(pauseItem(GamePauseLayer::TAG_MUSIC, true));
        // A press flips the switch, so it ends on when exactly one of the two flags is true.
        const bool on = c.onBefore != c.press;
        EXPECT_EQ(SoundData::getInstance()->musicOn, on) << c.what;
        if (c.press) {
            EXPECT_EQ(ConfigXml::getProp(SaveKeys::kMusicOn), on ? 1 : 0) << c.what;
        }
        h.clearSounds();
        h.tap(continueItem());
        EXPECT_EQ(h.music(), c.after) << c.what;
        // Music that was never started cannot be resumed: the last sound call must start the track
        // anew, and looped. The text is compared as a string because == on two char pointers would
        // compare addresses.
        if (c.what == std::string("switched on")) {
            ASSERT_FALSE(h.soundCalls().empty());
            const auto& start = h.soundCalls().back();
            EXPECT_EQ(start.op, eng::HeadlessAudioBackend::Op::PlayMusic);
            EXPECT_EQ(start.file, "sound/backgroundMusic.mp3");
            EXPECT_TRUE(start.loop);
        }
    }
}

TEST_F(Pause, TheEffectSwitchIsSavedAndShownOnTheNextOpening) {
    pausedLevel();
    eng::Node* effects = pauseItem(GamePauseLayer::TAG_EFFECTS, true);
    ASSERT_NE(effects, nullptr);
    h.tap(effects);
    EXPECT_FALSE(SoundData::getInstance()->effectOn);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEffectsOn), 0);
    h.tap(continueItem());
    h.step(1);
    openPause();
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(pauseItem(GamePauseLayer::TAG_EFFECTS, true));
    ASSERT_NE(toggle, nullptr);
    // Index 1 is the off picture. The new menu must take it from the saved state, not begin at
    // index 0.
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    h.tap(toggle);
    EXPECT_TRUE(SoundData::getInstance()->effectOn);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEffectsOn), 1);
}

TEST_F(Pause, ContinueKeepsTheTutorialStepAndTheOtherWaysOutEndIt) {
    const struct {
        int tag;  // kNoTag: continue
        int stepAfter;
    } cases[] = {{eng::Node::kNoTag, 16}, {GamePauseLayer::TAG_REPLAY, 0}, {GamePauseLayer::TAG_TO_MAP, 0}};
    for (const auto& c : cases) {
        pausedLevel();
        // Set with the menu already open, so that nothing but the chosen way out can change it.
        data()->guideStep = 16;
        h.tap(pauseItem(c.tag));
        EXPECT_EQ(data()->guideStep, c.stepAfter) << c.tag;
        EXPECT_FALSE(h.paused()) << c.tag;
    }
}

TEST_F(Pause, ReplaySpendsThreeEnergyOrGoesToTheMapWithoutThem) {
    // Exactly 3 is enough and leaves 0; with 2 nothing is taken and the map opens.
    const end_test::ReplayCase cases[] = {{3, true, 0}, {10, true, 7}, {2, false, 2}};
    for (const auto& c : cases) {
        pausedLevel();
        data()->energy = c.energy;
        h.tap(pauseItem(GamePauseLayer::TAG_REPLAY));
        h.step(1);
        EXPECT_FALSE(h.paused());
        expectReplayed(c, 7);
    }
}

// The energy is asked for before the paused time is credited: a point that the credit
// brings does not pay for the replay.
TEST_F(Pause, ReplayLooksAtTheEnergyBeforeThePausedTimeIsCredited) {
    // 290 s on the clock and 20 s paused make 310 s, one point. With 2 energy the replay is
    // refused although the credit then makes it 3; with 3 it is granted, and 3 + 1 - 3 leaves 1.
    const end_test::ReplayCase cases[] = {{2, false, 3}, {3, true, 1}};
    for (const auto& c : cases) {
        pausedLevel();
        data()->energy = c.energy;
        data()->energySeconds = 290;
        h.advanceWallClock(20);  // one point more on the way out
        h.tap(pauseItem(GamePauseLayer::TAG_REPLAY));
        h.step(1);
        EXPECT_EQ(onMap(), !c.replays) << c.energy;
        EXPECT_EQ(runningLevel() != nullptr, c.replays) << c.energy;
        EXPECT_EQ(data()->energy, c.after) << c.energy;
        EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), c.energy + 1) << "the credit is written before the cost";
    }
}

TEST_F(Pause, TheMapButtonLeavesForTheMap) {
    pausedLevel();
    h.tap(pauseItem(GamePauseLayer::TAG_TO_MAP));
    h.step(1);
    EXPECT_TRUE(onMap());
    EXPECT_FALSE(h.paused());
    // Leaving for the map is free: the 15 that play() gave are untouched.
    EXPECT_EQ(data()->energy, 15);
}

// The scene changes at the next frame; until then a second press must do nothing.
TEST_F(Pause, ASecondPressBeforeTheSceneChangesDoesNothing) {
    pausedLevel();
    data()->energySeconds = 0;
    h.advanceWallClock(200);
    h.clearSounds();
    eng::Node* replay = pauseItem(GamePauseLayer::TAG_REPLAY);
    h.tap(replay);
    h.tap(replay);
    h.tap(pauseItem(GamePauseLayer::TAG_TO_MAP));
    h.tap(continueItem());
    // One cost of 3 from 15. A second replay would leave 9, and a second credit of the paused time
    // would save 400 s below instead of 200.
    EXPECT_EQ(data()->energy, 12);
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kEnergySeconds), 200u);
    EXPECT_EQ(data()->energySeconds, 201);  // and the new level's clock ticked once
    EXPECT_EQ(count(h.effectsPlayed(), level_test::kClick), 1);
    h.step(1);
    EXPECT_NE(runningLevel(), nullptr);
    EXPECT_EQ(data()->energy, 12);

    // A press that begins before the change and ends after it.
    pausedLevel();
    h.tap(pauseItem(GamePauseLayer::TAG_REPLAY));
    // The button is looked up while the old menu still stands; the release then lands in the new
    // scene, where it must neither cost energy nor lead to the map.
    pressAcrossTheChange(pauseItem(GamePauseLayer::TAG_TO_MAP));
    EXPECT_EQ(data()->energy, 12);
    EXPECT_NE(runningLevel(), nullptr);
}

TEST_F(Pause, AReplayedLevelKeepsItsCounterPhoneAndRegister) {
    pausedLevel();
    h.tap(pauseItem(GamePauseLayer::TAG_REPLAY));
    // This also points `layer` at the new level, so the helpers below look for the counter and the
    // pause menu there and not in the released one.
    FoodButton* base = replayedLevelBase();
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(startPlay());
    takeOneFromTheBase(base);
    // It pauses like the first.
    openPause();
    h.step(kPauseFrames + 1);
    EXPECT_TRUE(h.paused());
    h.tap(continueItem());
    h.step(2);
    h.clearSounds();
    eng::Node* phone = counterItem(TAG_PHONE);
    ASSERT_NE(phone, nullptr);
    h.tap(phone);
    EXPECT_EQ(count(h.effectsPlayed(), "sound/phone_began.mp3"), 1);
    EXPECT_EQ(h.findByKind("PhoneLayer").size(), 1u);
}

// ---------------------------------------------------------------- near the results

class PauseAtTheClose : public Pause {
protected:
    static constexpr int kClosingFrames = 120;  // the closing step, 2 s after the last pile
    // Level 7 won with three stars and 500 in takings, up to the frame the closing step
    // is scheduled.
    void untilTheClosingIsScheduled() {
        play(7, 7);
        // play() sets the reached level in memory only. With 7 in the save as well, the 8 expected
        // after the win must have been written by it.
        ConfigXml::setProp(SaveKeys::kReachedLevel, 7);
        closeWith(500, 3);
        ASSERT_TRUE(untilClosingScheduled());
    }
    // Leaves for the map the way the screen on top offers: the pause menu's map button
    // when a menu is open, else the results' map button once it is live.
    void leaveForTheMap() {
        if (GamePauseLayer* menu = pauseMenu()) {
            for (const auto& ad : h.findByKind("SelfeAd", menu))
                h.tap(testing_support::buttonWithTag(h, ad.node, SelfeAd::TAG_CLOSE));
            h.step(kPauseFrames + 1);
            h.tap(pauseItem(GamePauseLayer::TAG_TO_MAP));
        } else {
            // The results' map button is pressed only once it is live, and that comes some time
            // after the screen appears.
            ASSERT_TRUE(h.runUntil([this] { return results() && results()->buttonsLive; }, 10 * level_test::kFps,
                                   "the results' buttons"));
            h.tap(resultButton(ClosingLayer::TAG_LEVEL_MAP));
        }
        h.step(1);
        ASSERT_TRUE(onMap());
    }
    void expectTheWinSaved() {
        EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 500u);
        EXPECT_EQ(ConfigXml::getProp(SaveKeys::kLevelStars.of(7)), 3);
        EXPECT_EQ(ConfigXml::getProp(SaveKeys::kReachedLevel), 8);
    }
};

TEST_F(PauseAtTheClose, ThePauseButtonIsRefusedOnceTheClosingStepIsScheduled) {
    untilTheClosingIsScheduled();
    // Six frames short of the results: the closing step is scheduled but has not run, which is the
    // gap in which a pause must be refused.
    h.step(kClosingFrames - 6);
    ASSERT_EQ(results(), nullptr);
    h.clearSounds();
    h.tap(pauseButton());
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{level_test::kWarning}));
    // With no menu open this goes through the results, so it also proves that the refused press
    // did not hold them back.
    leaveForTheMap();
    expectTheWinSaved();
}

// A menu that is open when the results are due (put there as the button would) keeps
// them back until it is left; they then open and count as usual.
TEST_F(PauseAtTheClose, ResultsDueUnderAnOpenPauseMenuWaitForIt) {
    untilTheClosingIsScheduled();
    h.step(kClosingFrames - 6);
    GamePauseLayer* menu = GamePauseLayer::create();
    ASSERT_NE(menu, nullptr);
    // The menu is added directly because the button refuses by now. The results fall due about six
    // frames later, before the menu's own 15 frames have paused the engine, so it is the open menu
    // that must keep them back.
    layer->addChild(menu, GamePauseLayer::kLevelZ, TAG_PAUSE_MENU);
    for (const auto& ad : h.findByKind("SelfeAd", menu))
        h.tap(testing_support::buttonWithTag(h, ad.node, SelfeAd::TAG_CLOSE));
    h.step(kPauseFrames + 1);
    ASSERT_TRUE(h.paused());
    h.step(10);
    EXPECT_EQ(results(), nullptr);
    h.tap(continueItem());
    // The results follow within ten frames of continue, not after another two seconds.
    ASSERT_TRUE(h.runUntil([this] { return results() != nullptr; }, 10, "the results after the menu"));
    EXPECT_EQ(pauseMenu(), nullptr);
    leaveForTheMap();
    expectTheWinSaved();
}

}  // namespace
