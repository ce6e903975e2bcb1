// The title's art, Play and logo where they belong at both screen widths, and the
// frames that carry the language.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "foundation/ConfigXml.h"
#include "foundation/ImageControl.h"
#include "foundation/SaveKeys.h"
#include "foundation/SoundData.h"
#include "support/CaseNames.h"
#include "TitleFixture.h"

using title_test::TitleTest;

namespace {

// One row per picture for the first layout test. The positions are those of a 640-wide screen, and
// the test derives the expected ones for the width it runs at.
struct Placed {
    const char* frame;
    float x, y;  // at width 640; absolute points move with the centre
    bool absolute;
    // Only whether it is above zero counts. A positive value marks a picture stretched with the
    // screen, and zero one that keeps a scale of 1 at both widths.
    float scaleX640;
    int z;
};

// At width w an absolute point moves by (w - 640) / 2; the stretched pictures scale by w / 640.
const Placed kArt[] = {
    {"welcome_bg.png", 320, 568, true, 1.f, 0},       {"welcome_batai.png", 356, 228, true, 1.f, 3},
    {"welcome_zhujue.png", 179, 346, true, 0.f, 2},   {"welcome_lamian.png", 309, 51, true, 0.f, 4},
    {"welcome_tiaoliao.png", 625, 334, true, 0.f, 4},
};

// The parameter is the screen width. It goes to the fixture with a fixed height of 1136, so only x
// positions and x scales may differ between the two runs.
class TitleLayout : public TitleTest, public ::testing::WithParamInterface<float> {
protected:
    TitleLayout() : TitleTest(eng::Size(GetParam(), 1136)) {}
    // Searches below the title only. The cast gives null for a node that is not a sprite, so
    // callers assert the result before they use it.
    eng::Sprite* sprite(const std::string& frame) {
        return dynamic_cast<eng::Sprite*>(h.only(h.findByFrame(frame, title()), frame));
    }
};

TEST_P(TitleLayout, TheArtStandsAtItsDesignPointsWithTheWidePicturesStretched) {
    const float w = width();
    // The expected values below are computed from w, so a fixture running at another width than
    // the parameter has to stop the test here.
    ASSERT_FLOAT_EQ(w, GetParam());
    for (const Placed& p : kArt) {
        eng::Sprite* s = sprite(p.frame);
        ASSERT_NE(s, nullptr) << p.frame;
        EXPECT_EQ(s->getParent(), title()) << p.frame;
        // At 720 the shift is (720 - 640) / 2 = 40: the background moves from 320 to 360, still
        // the centre, and welcome_batai.png from 356 to 396.
        EXPECT_FLOAT_EQ(s->getPositionX(), p.x + (w - 640.f) / 2.f) << p.frame;
        EXPECT_FLOAT_EQ(s->getPositionY(), p.y) << p.frame;
        // A stretched picture has 720 / 640 = 1.125 at the wider screen. Its y scale stays 1, so
        // it grows in width alone.
        EXPECT_FLOAT_EQ(s->getScaleX(), p.scaleX640 > 0.f ? w / 640.f : 1.f) << p.frame;
        EXPECT_FLOAT_EQ(s->getScaleY(), 1.f) << p.frame;
        EXPECT_EQ(s->getLocalZOrder(), p.z) << p.frame;
        EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(0.5f, 0.5f)) << p.frame;
    }
    EXPECT_TRUE(h.missingFrames().empty());
}

TEST_P(TitleLayout, PlayIsOneDisabledButtonAtItsRelativePointWithTheCaptionOnBothPictures) {
    const float w = width();
    eng::Menu* menu = playMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(menu->getLocalZOrder(), 1);
    // A relative point scales with the width instead of shifting: 435 becomes 489.375 at 720,
    // where the absolute rule would give 475.
    EXPECT_FLOAT_EQ(menu->getPositionX(), 435.f * w / 640.f);
    EXPECT_FLOAT_EQ(menu->getPositionY(), 750.f);
    EXPECT_EQ(menu->getContentSize(), title_test::kPlaySize);
    EXPECT_EQ(menu->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    ASSERT_EQ(menu->getChildren().size(), 1u);
    eng::MenuItemSprite* button = playButton();
    ASSERT_NE(button, nullptr);
    auto* normal = dynamic_cast<eng::Sprite*>(button->getNormalImage());
    auto* pressed = dynamic_cast<eng::Sprite*>(button->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(normal->getSpriteFrameName(), "welcomeBtn.png");
    EXPECT_EQ(pressed->getSpriteFrameName(), "welcomeBtn.png");
    EXPECT_EQ(normal->getColor(), eng::Color3B(255, 255, 255));
    // Both states use the same frame, so this darker tint is what sets the pressed picture apart.
    EXPECT_EQ(pressed->getColor(), eng::Color3B(125, 125, 125));
    for (eng::Sprite* picture : {normal, pressed}) {
        // A node has one parent, so each picture needs a caption of its own. With just one, the
        // text would vanish in the other state.
        ASSERT_EQ(picture->getChildren().size(), 1u);
        auto* caption = dynamic_cast<eng::Sprite*>(picture->getChildren().front());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getSpriteFrameName(), "welcome_play_00.png");
        EXPECT_FLOAT_EQ(caption->getPositionX(), title_test::kPlaySize.width / 2.f);
        EXPECT_FLOAT_EQ(caption->getPositionY(), title_test::kPlaySize.height * 0.58f);
    }
}

TEST_P(TitleLayout, TheLogoStandsAtItsRelativePointAboveTheArt) {
    eng::Sprite* logo = sprite("zorvanta_00.png");
    ASSERT_NE(logo, nullptr);
    // Same x rule as Play, so the logo and the button stay in one column at both widths.
    EXPECT_FLOAT_EQ(logo->getPositionX(), 435.f * width() / 640.f);
    EXPECT_FLOAT_EQ(logo->getPositionY(), 961.f);
    EXPECT_EQ(logo->getLocalZOrder(), 1);
}

// The width is cast to an integer because a test name may hold only letters, digits and
// underscores, not a decimal point.
INSTANTIATE_TEST_SUITE_P(Widths, TitleLayout, ::testing::Values(640.f, 720.f), [](const auto& info) {
    return testing_support::caseName("Width", static_cast<long long>(info.param));
});

TEST_F(TitleTest, TheTitleIsTheFirstSceneAloneInItsScene) {
    ASSERT_NE(h.scene(), nullptr);
    // Asserted rather than expected, since front() on an empty list is undefined.
    ASSERT_EQ(h.scene()->getChildren().size(), 1u);
    EXPECT_EQ(h.scene()->getChildren().front(), title());
    EXPECT_EQ(title()->getLocalZOrder(), 0);
}

TEST_F(TitleTest, PlayBreathesBetweenWideAndTallEveryThreeSeconds) {
    eng::MenuItemSprite* button = playButton();
    ASSERT_NE(button, nullptr);
    struct Moment {
        // Counted from the start, not from the previous moment.
        double at;  // seconds after the first frame
        float sx, sy;
    };
    // 1.5 s to (1.1, 0.9), 1.5 s to (0.9, 1.1), again and again.
    const Moment moments[] = {{1.5, 1.1f, 0.9f}, {3.0, 0.9f, 1.1f}, {4.5, 1.1f, 0.9f}, {6.0, 0.9f, 1.1f}};
    double now = 0.0;
    for (const Moment& m : moments) {
        // Steps by the difference, since the moments are absolute: 1.5 - 0, then 3.0 - 1.5, so 1.5
        // s each time.
        h.stepSeconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(button->getScaleX(), m.sx, 0.01f) << m.at;
        EXPECT_NEAR(button->getScaleY(), m.sy, 0.01f) << m.at;
    }
    // The menu itself does not move.
    EXPECT_FLOAT_EQ(playMenu()->getScaleX(), 1.f);
}

TEST_F(TitleTest, TheSetUpLoadsOnlyItsTwoAtlasesGivesTheArchiveKeyAndPreloadsTheClick) {
    EXPECT_TRUE(ImageControl::bImageLoadFlag[0]);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[61]);
    // A sample of the other flags, enough to notice a set-up that loads more than it needs.
    for (int other : {1, 2, 9, 27, 39, 66}) EXPECT_FALSE(ImageControl::bImageLoadFlag[other]) << other;
    eng::TextureCache& cache = eng::TextureCache::instance();
    EXPECT_TRUE(cache.hasArchiveKey());
    EXPECT_EQ(cache.getArchiveKey(), eng::ArchiveKey::configured());
    // Other calls may stand before or after the preload in the log, so the whole log is searched.
    bool clickPreloaded = false;
    for (const auto& call : h.soundCalls())
        if (call.op == eng::HeadlessAudioBackend::Op::PreloadEffect && call.file == "sound/buttondown.mp3")
            clickPreloaded = true;
    EXPECT_TRUE(clickPreloaded);
    // Effects are still off: the switches come with the data load.
    EXPECT_TRUE(h.effectsPlayed().empty());
}

// --- the language of the frames, from a save left by an earlier run ---

class TitleInLanguage : public TitleTest, public ::testing::WithParamInterface<int> {
protected:
    // The language has to be in the save before the title is built, because the frames are chosen
    // then. The test body would be too late.
    void beforeBoot() override { ConfigXml::setProp(SaveKeys::kLanguage, GetParam()); }
};

TEST_P(TitleInLanguage, TheCaptionAndTheLogoCarryTheCodeInTwoDigits) {
    // Room for three digits and the terminator. The format pads to two, so 0 gives "00", 1 gives
    // "01" and 22 stays "22".
    char code[4];
    std::snprintf(code, sizeof code, "%02d", GetParam());
    EXPECT_EQ(data()->language, GetParam());
    // Two captions, one on the normal and one on the pressed picture of Play, but a single logo.
    EXPECT_EQ(h.findByFrame(std::string("welcome_play_") + code + ".png", title()).size(), 2u);
    EXPECT_EQ(h.findByFrame(std::string("zorvanta_") + code + ".png", title()).size(), 1u);
    EXPECT_TRUE(h.missingFrames().empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, TitleInLanguage, ::testing::Values(0, 1, 22),
                         [](const auto& info) { return testing_support::caseName("Language", info.param); });

// --- music left playing by the map when the title comes back ---

struct MusicCase {
    bool switchOn;
    // Whether music is started before the title boots.
    bool playing;
    // The expected outcome: whether the title asks for a stop.
    bool stopped;
};

class TitleMusic : public TitleTest, public ::testing::WithParamInterface<MusicCase> {
protected:
    void beforeBoot() override {
        SoundData::getInstance()->musicOn = GetParam().switchOn;
        // Started whatever the switch says, so that the case with the switch off really has music
        // for the title to leave alone.
        if (GetParam().playing) eng::AudioEngine::instance().playMusic("sound/backgroundMusic.mp3", true);
    }
};

TEST_P(TitleMusic, PlayingMusicStopsOnlyWithItsSwitchOnAndKeepsItsData) {
    const MusicCase c = GetParam();
    bool stopCalled = false;
    for (const auto& call : h.soundCalls()) {
        if (call.op != eng::HeadlessAudioBackend::Op::StopMusic) continue;
        stopCalled = true;
        EXPECT_FALSE(call.releaseData);
    }
    EXPECT_EQ(stopCalled, c.stopped);
    // Music goes on only if it was started and not stopped. Of the three cases that is the one
    // with the switch off and music playing.
    EXPECT_EQ(h.music() == eng::AudioEngine::MusicState::Playing, c.playing && !c.stopped);
}

INSTANTIATE_TEST_SUITE_P(Switches, TitleMusic,
                         ::testing::Values(MusicCase{true, true, true}, MusicCase{false, true, false},
                                           MusicCase{true, false, false}),
                         [](const auto& info) {
                             // Gives SwitchOnPlaying, SwitchOffPlaying and SwitchOnSilent. The
                             // names must differ, as the framework rejects duplicates in a suite.
                             return std::string(info.param.switchOn ? "SwitchOn" : "SwitchOff") +
                                    (info.param.playing ? "Playing" : "Silent");
                         });

}  // namespace
