/*
 * Checks the settings popup's tables, layout, sound switches, close button and way to the rate
 * popup. Each test opens the popup on the map layer and drives it by taps, then compares three
 * places that have to agree: the switch's face, the flags in sound() and the stored settings. The
 * popup reads those flags and the current level when it opens, so tests set them before open() and
 * build a new popup for each case. Loops remove the old popup and run a frame first. The recorded
 * sound calls show which music commands were given, not just whether music plays at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/EstimateLayer.h"
#include "engine/AudioEngine.h"
#include "engine/ColorLayer.h"
#include "foundation/ImageControl.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "menus/SettingsTables.h"
#include "SettingsPopupFixture.h"

using settings_popup_test::expectAt;
using settings_popup_test::faceOf;
using settings_popup_test::kClick;
using settings_popup_test::SettingsPopupTest;
using settings_popup_test::WideSettingsPopupTest;
using Music = eng::AudioEngine::MusicState;
using Op = eng::HeadlessAudioBackend::Op;
using testing_support::childWithFrame;

namespace {

// The track the popup starts when music is turned on while none is loaded. The test for switching
// off plays it too.
constexpr const char* kMusic = "sound/backgroundMusic.mp3";

}  // namespace

// ---------------------------------------------------------------- tables

TEST(SettingsTables, HoldTheLanguagesAndSwitches) {
    const struct {
        int code;
        float x, y;
    } languages[] = {{1, 177, 530}, {0, 463, 530}, {22, 177, 408}};
    // The loop runs to the table's own size while the expected rows are listed here, so a new
    // language needs a row in both. The order counts as well, since the toggles are built in it.
    for (int i = 0; i < SETTINGS_LANGUAGES; ++i) {
        EXPECT_EQ(settingsLanguages[i].code, languages[i].code) << i;
        EXPECT_FLOAT_EQ(settingsLanguages[i].x, languages[i].x) << i;
        EXPECT_FLOAT_EQ(settingsLanguages[i].y, languages[i].y) << i;
    }
    EXPECT_EQ(settingsSwitches[0].tag, 1);
    EXPECT_STREQ(settingsSwitches[0].saveKey.section, "Game19");
    EXPECT_STREQ(settingsSwitches[0].saveKey.key, "game19");
    EXPECT_EQ(settingsSwitches[1].tag, 2);
    // The section Game20 also holds the language, under another key, so section and key are needed
    // together to find the effects switch.
    EXPECT_STREQ(settingsSwitches[1].saveKey.section, "Game20");
    EXPECT_STREQ(settingsSwitches[1].saveKey.key, "game20");
}

// ---------------------------------------------------------------- set-up and layout

TEST_F(SettingsPopupTest, ThePopupLoadsItsAtlasAndShowsAtOnceOverTheDimBackdrop) {
    // The flag must still be off here; otherwise the check after open() would not show that the
    // popup loads the atlas itself.
    EXPECT_FALSE(ImageControl::bImageLoadFlag[SettingSoundLayer::kAtlas]);
    SettingSoundLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[31]) << "atlas 31, setting";

    ASSERT_NE(popup->dimLayer, nullptr);
    ASSERT_NE(popup->contentLayer, nullptr);
    // Backdrop and panel have the same z-order, so their place in the child list decides which is
    // drawn on top. The confirmation isn't there until a language is tapped.
    ASSERT_EQ(popup->getChildrenCount(), 2u) << h.dumpTree(popup);
    EXPECT_EQ(popup->getChildren()[0], popup->dimLayer);
    EXPECT_EQ(popup->getChildren()[1], popup->contentLayer) << "the panel lies over the backdrop";
    EXPECT_EQ(popup->dimLayer->getLocalZOrder(), 0);
    EXPECT_EQ(popup->contentLayer->getLocalZOrder(), 0);
    EXPECT_EQ(popup->dimLayer->getColor4B(), dimColor);
    EXPECT_TRUE(popup->contentLayer->isCascadeOpacityEnabled());
    EXPECT_EQ(popup->tipLayer, nullptr);
    EXPECT_EQ(popup->languageToggles.size(), 3u);

    expectAt(childWithFrame(popup->contentLayer, "soundBox.png"), design(320, 548), "box");
    EXPECT_EQ(childWithFrame(popup->contentLayer, "soundBox.png")->getLocalZOrder(), 1);
    eng::MenuItemSprite* close = button(popup, SettingSoundLayer::TAG_CLOSE);
    ASSERT_NE(close, nullptr);
    expectAt(close->getParent(), design(579, 738), "close");
    EXPECT_EQ(close->getParent()->getLocalZOrder(), 2);
    EXPECT_EQ(static_cast<const eng::Sprite*>(close->getNormalImage())->getSpriteFrameName(), "store_close.png");
    // The close button darkens or colours its picture when pressed by means of a tint, unlike the
    // switches, which show the same picture in both looks.
    EXPECT_EQ(close->getSelectedImage()->getColor(), pressedTint);

    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.f) << "no pop-in";
    EXPECT_FLOAT_EQ(popup->contentLayer->getScale(), 1.f);
    EXPECT_EQ(popup->contentLayer->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(h.missingFrames().empty()) << h.missingFrames().front();
    EXPECT_TRUE(h.effectsPlayed().empty());
}

TEST_F(SettingsPopupTest, TheRateButtonShowsAboveLevelThreeAndMovesTheSwitches) {
    const struct {
        int curLevel;
        bool rate;
        // Levels 3 and 4 are the two sides of the limit. Without the rate button the two switches
        // stand 72 to either side of the centre, at 320 - 72 = 248 and 320 + 72 = 392. With it
        // there are three buttons 130 apart, at 190, 320 and 450.
        float musicX, effectsX;
    } cases[] = {{0, false, 248, 392}, {3, false, 248, 392}, {4, true, 320, 450}, {510, true, 320, 450}};
    for (const auto& c : cases) {
        data()->curLevel = c.curLevel;
        SettingSoundLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        expectAt(musicSwitch(popup)->getParent(), design(c.musicX, 684), "music " + std::to_string(c.curLevel));
        expectAt(effectSwitch(popup)->getParent(), design(c.effectsX, 684), "effects " + std::to_string(c.curLevel));
        EXPECT_EQ(musicSwitch(popup)->getParent()->getLocalZOrder(), 2);
        EXPECT_EQ(musicSwitch(popup)->getParent()->getParent(), popup->contentLayer);

        // The search asks for the kind as well as the tag, so that another node with the same
        // number isn't counted as the rate button.
        const auto rateItems = h.find(
            [](eng::Node* n) {
                return n->getTag() == SettingSoundLayer::TAG_RATE && std::string(n->kind()) == "MenuItemSprite";
            },
            popup);
        const eng::Sprite* mark = childWithFrame(popup->contentLayer, "setting_pj.png");
        if (!c.rate) {
            EXPECT_TRUE(rateItems.empty()) << c.curLevel;
            EXPECT_EQ(mark, nullptr) << c.curLevel;
        } else {
            // The test has to stop here if the button isn't found, because the next line takes the
            // first result.
            ASSERT_EQ(rateItems.size(), 1u) << c.curLevel;
            eng::Node* menu = rateItems[0].node->getParent();
            expectAt(menu, design(190, 684), "rate");
            EXPECT_EQ(menu->getLocalZOrder(), 2);
            auto* item = static_cast<eng::MenuItemSprite*>(rateItems[0].node);
            EXPECT_EQ(static_cast<const eng::Sprite*>(item->getNormalImage())->getSpriteFrameName(),
                      "btn_circle_small_1.png");
            EXPECT_EQ(item->getSelectedImage()->getColor(), pressedTint);
            expectAt(mark, design(190, 684), "rate mark");
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->getLocalZOrder(), 3) << "over its button";
        }
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(WideSettingsPopupTest, DesignPointsFollowTheVisibleCentre) {
    data()->curLevel = 4;
    SettingSoundLayer* popup = open();
    // The visible centre lies at x 360 here instead of 320, so each design x moves by 40 and y
    // stays: 320 becomes 360, 450 becomes 490, 579 becomes 619 and 177 becomes 217.
    expectAt(childWithFrame(popup->contentLayer, "soundBox.png"), eng::Vec2(360, 548), "box");
    expectAt(musicSwitch(popup)->getParent(), eng::Vec2(360, 684), "music");
    expectAt(effectSwitch(popup)->getParent(), eng::Vec2(490, 684), "effects");
    expectAt(button(popup, SettingSoundLayer::TAG_CLOSE)->getParent(), eng::Vec2(619, 738), "close");
    expectAt(languageOf(popup, 22)->getParent(), eng::Vec2(217, 408), "language 22");
    // The popup's own conversion must agree with the shared one in Utils, or its parts would drift
    // from other screens on wide displays; 463 + 40 gives 503.
    const eng::Vec2 p = popup->viewPos(463, 530);
    const eng::Vec2 q = Utils::getInstance()->setAbsolutePos(463, 530);
    EXPECT_FLOAT_EQ(p.x, q.x);
    EXPECT_FLOAT_EQ(p.y, q.y);
    EXPECT_FLOAT_EQ(p.x, 503.f);
}

TEST_F(SettingsPopupTest, EachSwitchHasAnOnAndAnOffFaceOnTheRoundButton) {
    SettingSoundLayer* popup = open();
    const struct {
        int tag;
        const char* on;
        const char* off;
    } cases[] = {{1, "musicImg_small_1.png", "musicImg_small_2.png"},
                 {2, "effectImg_small_1.png", "effectImg_small_2.png"}};
    for (const auto& c : cases) {
        eng::MenuItemToggle* t = toggle(popup, c.tag, false);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isCascadeOpacityEnabled());
        EXPECT_EQ(t->getParent()->getChildrenCount(), 1u) << "alone in its menu";
        ASSERT_EQ(t->getSubItems().size(), 2u);
        // Index 0 is the on face and index 1 the off face, so the selected index is the reverse of
        // the flag. The symbol is a child of the round button, centred at (45, 45) on a 90 x 90
        // picture.
        for (std::size_t i = 0; i < 2; ++i) {
            const eng::Sprite* base = faceOf(t, i);
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->getSpriteFrameName(), "btn_circle_small_1.png");
            ASSERT_EQ(base->getChildrenCount(), 1u);
            auto* symbol = static_cast<const eng::Sprite*>(base->getChildren()[0]);
            EXPECT_EQ(symbol->getSpriteFrameName(), i == 0 ? c.on : c.off);
            EXPECT_EQ(symbol->getLocalZOrder(), 1);
            expectAt(symbol, eng::Vec2(45, 45), "centred");
            auto* item = static_cast<eng::MenuItemSprite*>(t->getSubItems()[i]);
            EXPECT_EQ(item->getSelectedImage(), item->getNormalImage()) << "the same picture when pressed";
        }
        EXPECT_NE(faceOf(t, 0), faceOf(t, 1)) << "two round buttons";
    }
}

TEST_F(SettingsPopupTest, TheSwitchesOpenAsTheSoundSwitchesStand) {
    const struct {
        bool music, effects;
        // The four combinations show that the switches don't influence each other. Just the flags
        // in sound() are set, not the stored values, so the popup has to take its faces from the
        // flags.
        std::size_t musicIndex, effectsIndex;
    } cases[] = {{true, true, 0, 0}, {false, true, 1, 0}, {true, false, 0, 1}, {false, false, 1, 1}};
    for (const auto& c : cases) {
        sound()->musicOn = c.music;
        sound()->effectOn = c.effects;
        SettingSoundLayer* popup = open();
        EXPECT_EQ(musicSwitch(popup)->getSelectedIndex(), c.musicIndex) << c.music << c.effects;
        EXPECT_EQ(effectSwitch(popup)->getSelectedIndex(), c.effectsIndex) << c.music << c.effects;
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(SettingsPopupTest, ThePopupTakesEveryTouch) {
    int pressedBelow = 0;
    auto* menu = eng::Menu::createWithItem(
        eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("soundBox.png"), nullptr, nullptr,
                                    [&pressedBelow](eng::Ref*) { ++pressedBelow; }));
    menu->setPosition(eng::Vec2(320, 150));
    h.scene()->addChild(menu, -1);  // under the map layer
    h.step(1);
    // This first tap proves that the button below can be pressed at all. Without it, the unchanged
    // count at the end would say nothing about the popup.
    h.tapAt(eng::Vec2(320, 150));
    ASSERT_EQ(pressedBelow, 1);

    SettingSoundLayer* popup = open();
    // The points are the button below, a spot near the screen's edge and the panel's box, so bare
    // backdrop and panel background are both covered. The popup itself must accept each touch,
    // with no click and without closing.
    for (eng::Vec2 at : {eng::Vec2(320, 150), eng::Vec2(5, 1130), design(320, 548)}) {
        const auto report = h.tapAt(at);
        EXPECT_TRUE(report.accepted);
        EXPECT_EQ(report.node, popup) << report.describe();
    }
    EXPECT_EQ(pressedBelow, 1);
    EXPECT_TRUE(shown(popup));
    EXPECT_TRUE(h.effectsPlayed().empty());
}

// ---------------------------------------------------------------- music and effects

TEST_F(SettingsPopupTest, SwitchingMusicOffSavesItAndStopsPlayingMusic) {
    const struct {
        const char* what;
        Music before;
        // Whether a stop command is expected. Paused music still counts as music to be stopped,
        // while for stopped music no command may be sent.
        bool stopCall;
    } cases[] = {
        {"playing", Music::Playing, true}, {"paused", Music::Paused, true}, {"stopped", Music::Stopped, false}};
    for (const auto& c : cases) {
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        // Stopping first gives each case the same start, whatever the round before left. Paused
        // can only be reached through playing, hence the two steps below.
        audio.stopMusic();
        if (c.before != Music::Stopped) audio.playMusic(kMusic, true);
        if (c.before == Music::Paused) audio.pauseMusic();
        sound()->musicOn = true;
        // Flag and stored value both start as on, so the checks after the tap show that each of
        // them was really changed.
        ConfigXml::setProp(SaveKeys::kMusicOn, 1);
        SettingSoundLayer* popup = open();

        h.tap(musicSwitch(popup));
        EXPECT_EQ(musicSwitch(popup)->getSelectedIndex(), 1u) << c.what;
        EXPECT_FALSE(sound()->musicOn) << c.what;
        EXPECT_EQ(saved(SaveKeys::kMusicOn), 0) << c.what;
        EXPECT_EQ(h.music(), Music::Stopped) << c.what;
        int stops = 0;
        // The set-up above has itself called stopMusic and perhaps playMusic. The count of one
        // stop and no play therefore depends on open() starting with an empty record.
        for (const auto& call : h.soundCalls()) {
            if (call.op == Op::StopMusic) {
                ++stops;
                EXPECT_FALSE(call.releaseData) << c.what << ": keeps its data";
            }
            EXPECT_NE(call.op, Op::PlayMusic) << c.what;
        }
        EXPECT_EQ(stops, c.stopCall ? 1 : 0) << c.what << ": asks first whether music plays";
        EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick}) << c.what;
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(SettingsPopupTest, SwitchingMusicOnSavesItAndStartsOrResumesTheMusic) {
    const struct {
        const char* what;
        Music before;
        // Music that is stopped has to be started afresh, whereas paused music is resumed. Playing
        // music gets a resume as well, which leaves it playing and doesn't restart the track.
        Op expected;
    } cases[] = {{"stopped", Music::Stopped, Op::PlayMusic},
                 {"paused", Music::Paused, Op::ResumeMusic},
                 {"playing", Music::Playing, Op::ResumeMusic}};
    for (const auto& c : cases) {
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        audio.stopMusic();
        // A track other than kMusic is used on purpose: the file name afterwards tells whether the
        // popup resumed what was there or replaced it with its own track.
        if (c.before != Music::Stopped) audio.playMusic("sound/other.mp3", true);
        if (c.before == Music::Paused) audio.pauseMusic();
        sound()->musicOn = false;
        ConfigXml::setProp(SaveKeys::kMusicOn, 0);
        SettingSoundLayer* popup = open();

        h.tap(musicSwitch(popup));
        EXPECT_EQ(musicSwitch(popup)->getSelectedIndex(), 0u) << c.what;
        EXPECT_TRUE(sound()->musicOn) << c.what;
        EXPECT_EQ(saved(SaveKeys::kMusicOn), 1) << c.what;
        EXPECT_EQ(h.music(), Music::Playing) << c.what;
        // Effects are filtered out and the music commands compared as a whole list, so a play
        // followed by a needless resume would fail although music plays in the end.
        std::vector<Op> musicOps;
        for (const auto& call : h.soundCalls())
            if (call.op == Op::PlayMusic || call.op == Op::ResumeMusic || call.op == Op::StopMusic)
                musicOps.push_back(call.op);
        ASSERT_EQ(musicOps, std::vector<Op>{c.expected}) << c.what;
        if (c.expected == Op::PlayMusic) {
            EXPECT_EQ(audio.musicFile(), kMusic);
            for (const auto& call : h.soundCalls())
                if (call.op == Op::PlayMusic) {
                    EXPECT_TRUE(call.loop) << "loops";
                }
        } else {
            EXPECT_EQ(audio.musicFile(), "sound/other.mp3") << c.what << ": the track is resumed, not replaced";
        }
        EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick}) << c.what;
        popup->removeFromParent();
        h.step(1);
    }
}

TEST_F(SettingsPopupTest, TheEffectsSwitchSavesItselfAndClicksOnlyWhenTurnedOn) {
    SettingSoundLayer* popup = open();
    const struct {
        bool nowOn;
        int savedValue;
        // The flag has to change before the click is played: turning effects off is then silent,
        // and turning them on is heard. The third tap shows that switching off works the same
        // after a round trip.
        std::vector<std::string> sounds;
    } taps[] = {{false, 0, {}}, {true, 1, {kClick}}, {false, 0, {}}};
    for (const auto& t : taps) {
        // The record is emptied before each tap, so the click from turning on isn't counted again
        // when the switch goes off.
        h.clearSounds();
        h.tap(effectSwitch(popup));
        EXPECT_EQ(effectSwitch(popup)->getSelectedIndex(), t.nowOn ? 0u : 1u);
        EXPECT_EQ(sound()->effectOn, t.nowOn);
        EXPECT_EQ(saved(SaveKeys::kEffectsOn), t.savedValue);
        EXPECT_EQ(h.effectsPlayed(), t.sounds) << t.nowOn;
        EXPECT_TRUE(sound()->musicOn) << "music untouched";
        EXPECT_EQ(saved(SaveKeys::kMusicOn), 1) << "music untouched";
    }
    EXPECT_TRUE(shown(popup));
}

TEST_F(SettingsPopupTest, EachOpeningReadsTheSwitchesAgain) {
    SettingSoundLayer* first = open();
    h.tap(musicSwitch(first));
    h.tap(effectSwitch(first));
    first->removeFromParent();
    h.step(1);
    SettingSoundLayer* second = open();
    // The second popup must show what the first one left behind; index 1 is the off face on both
    // switches.
    EXPECT_EQ(musicSwitch(second)->getSelectedIndex(), 1u);
    EXPECT_EQ(effectSwitch(second)->getSelectedIndex(), 1u);
}

// ---------------------------------------------------------------- close and rate

TEST_F(SettingsPopupTest, CloseClicksAndRemovesThePopupAfterAFiftiethOfASecond) {
    SettingSoundLayer* popup = open();
    h.tap(button(popup, SettingSoundLayer::TAG_CLOSE));
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    EXPECT_TRUE(shown(popup)) << "not at once";
    // Removal waits for 0.02 seconds. One frame is about 0.0167 seconds, which is too short, and
    // two make about 0.033, so the popup goes in the second frame.
    h.step(1);  // 1/60 s
    EXPECT_TRUE(shown(popup)) << "not before 0.02 s";
    h.step(1);
    EXPECT_FALSE(shown(popup));
}

TEST_F(SettingsPopupTest, CloseTappedTwiceRemovesThePopupOnce) {
    SettingSoundLayer* popup = open();
    h.tap(button(popup, SettingSoundLayer::TAG_CLOSE));
    // No frame runs between the taps, so the popup is still there and the second tap clicks too.
    // The removal already under way must cope with being asked for again.
    h.tap(button(popup, SettingSoundLayer::TAG_CLOSE));
    EXPECT_EQ(h.effectsPlayed(), (std::vector<std::string>{kClick, kClick}));
    h.stepSeconds(0.1);
    EXPECT_FALSE(shown(popup));
    EXPECT_EQ(mapLayer->getChildrenCount(), 0u);
}

TEST_F(SettingsPopupTest, RateOpensTheRatePopupOverTheOpenSettings) {
    // Level 4 is the lowest level at which the rate button exists.
    data()->curLevel = 4;
    SettingSoundLayer* popup = open();
    h.tap(button(popup, SettingSoundLayer::TAG_RATE));
    EXPECT_EQ(h.effectsPlayed(), std::vector<std::string>{kClick});
    // The search goes by kind over the whole scene and expects a single match, so a second rate
    // popup would be noticed. The cast then gives access to it as an EstimateLayer.
    auto* rate = dynamic_cast<EstimateLayer*>(h.only(h.findByKind("EstimateLayer"), "rate popup"));
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getParent(), popup);
    EXPECT_EQ(rate->getLocalZOrder(), 10);
    h.stepSeconds(0.5);
    EXPECT_TRUE(shown(popup)) << "the settings stay open beneath";
    EXPECT_TRUE(popup->contentLayer->isVisible());

    // The rate popup takes the taps while it is open.
    const bool musicWas = sound()->musicOn;
    // The tap goes to the place of the music switch, not to its node, so the layer on top decides
    // who gets it. An unchanged flag shows that it didn't reach the switch.
    h.tapAt(musicSwitch(popup)->getParent()->getPosition());
    EXPECT_EQ(sound()->musicOn, musicWas);

    h.clearSounds();
    auto evaluate = h.find(
        [](eng::Node* n) {
            return n->getTag() == EstimateLayer::TAG_EVALUATE && std::string(n->kind()) == "MenuItemSprite";
        },
        rate);
    h.tap(h.only(evaluate, "evaluate"));
    // Evaluating sends a single number, 0, to the host. The rate popup is gone after the next
    // frame, and the settings below take taps again.
    EXPECT_EQ(h.host().sentNumbers(), std::vector<int>{0});
    h.step(1);
    EXPECT_TRUE(h.findByKind("EstimateLayer").empty());
    EXPECT_TRUE(shown(popup));
    h.tap(effectSwitch(popup));
    EXPECT_FALSE(sound()->effectOn) << "the panel works again";
}

TEST_F(SettingsPopupTest, TheUnusedPopInScalesALayerAndInActionDoesNothing) {
    SettingSoundLayer* popup = open();
    popup->inAction();
    EXPECT_EQ(popup->contentLayer->getNumberOfRunningActions(), 0u);
    // The scale is moved away from 1 first, so that the final value shows the action at work and
    // not a layer that was never touched.
    popup->contentLayer->setScale(0.5f);
    popup->layerAction(popup->contentLayer);
    // The action grows the layer from 0.5 to 1.1 in about 0.1 seconds and then brings it back to
    // 1.0, which is reached by 0.17 seconds. The tolerance of 0.01 allows for whole frames not
    // falling exactly on those times.
    h.stepSeconds(0.1);
    EXPECT_NEAR(popup->contentLayer->getScale(), 1.1f, 0.01f);
    h.stepSeconds(0.07);
    EXPECT_NEAR(popup->contentLayer->getScale(), 1.0f, 0.01f);
}
