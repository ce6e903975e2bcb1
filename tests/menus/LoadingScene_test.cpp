// The loading screen: its white page with the logo, the preloading 2.0 s in, and the
// hand-over to the map 0.5 s after the marker reports back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "foundation/GameTags.h"
#include "foundation/ImageControl.h"
#include "menus/LoadingScene.h"
#include "menus/WelcomeScene.h"
#include "support/CaseNames.h"
#include "TitleFixture.h"

namespace {

// clang-format off
const std::vector<std::string> kEffects = {
    "sound/buttondown.mp3",        "sound/stagelimitationwarning.mp3", "sound/audio_drop_water.mp3",
    "sound/destroy.mp3",           "sound/audio_task_complete.mp3",    "sound/dao_la_ji.mp3",
    "sound/xin_wan_luo_xia.mp3",   "sound/Customer Appears.mp3",       "sound/pay_coin.mp3",
    "sound/audio_task_progress.mp3", "sound/target_board_gone.mp3",    "sound/ling_shi_die_luo.mp3",
    "sound/mao_shou_qian.mp3",     "sound/jin_bi_gun_dong.mp3",        "sound/tong_guan_xing_xing.mp3",
    "sound/mian_deng_dai_ti_shi.mp3", "sound/shi_bai.mp3",             "sound/cai_pu.mp3",
    "sound/phone_began.mp3",       "sound/phone_end.mp3",              "sound/shou_yin.mp3",
};
// clang-format on

const std::vector<int> kAtlases = {2,  3,  4,  5,  6,  7,  8,  61, 39, 66, 67, 68, 47, 49, 46, 9,  10,
                                   11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

// Reaches the loading screen the way a player does, through the title and its Play button, so each
// test starts one frame after the tap.
class LoadingTest : public title_test::TitleTest {
protected:
    explicit LoadingTest(eng::Size screen = eng::Size(640, 1136)) : TitleTest(screen) {}
    void SetUp() override {
        TitleTest::SetUp();
        loadData();
        // Play may not answer at once after the data is loaded; a tap on a disabled button would
        // leave the test on the title.
        h.runUntil([this] { return playMenu() && playMenu()->isEnabled(); }, 2, "Play enabled");
        h.tap(playButton());
        h.step(1);
        ASSERT_TRUE(onLoading());
        // Drops the sounds made on the title, so the recorded calls start with those of the
        // loading screen. The check that the music is preloaded first depends on this.
        h.clearSounds();
    }

    LoadingScene* loading() const {
        return dynamic_cast<LoadingScene*>(h.only(h.findByKind("LoadingScene"), "the loading layer"));
    }
    bool onMap() const { return h.scene() && h.scene()->getTag() == TAG_MAP && !h.findByKind("LevelScene").empty(); }
    // Atlas 2 is the first in kAtlases. Its flag can stand for the whole preloading because
    // everything is loaded in one go.
    bool preloaded() const { return ImageControl::bImageLoadFlag[2]; }
    // Keeps the files in the order of the calls, so comparing with kEffects checks the order and
    // any repeats as well as the names.
    std::vector<std::string> preloads(eng::HeadlessAudioBackend::Op op) const {
        std::vector<std::string> files;
        for (const auto& call : h.soundCalls())
            if (call.op == op) files.push_back(call.file);
        return files;
    }
};

class LoadingLayout : public LoadingTest, public ::testing::WithParamInterface<float> {
protected:
    // The screen size has to be known when the base is built. The test framework sets the
    // parameter before it constructs the fixture, so GetParam already works here.
    LoadingLayout() : LoadingTest(eng::Size(GetParam(), 1136)) {}
};

TEST_P(LoadingLayout, AWhitePageWithTheLogoImageAboveTheMiddle) {
    LoadingScene* layer = loading();
    ASSERT_NE(layer, nullptr);
    // One load is expected, the marker, and none has come back yet.
    EXPECT_EQ(layer->loadsExpected, 1);
    EXPECT_EQ(layer->loadsDone, 0);
    EXPECT_TRUE(ImageControl::bImageLoadFlag[1]);
    const auto whites = h.findByKind("ColorLayer", layer);
    ASSERT_EQ(whites.size(), 1u);
    auto* white = dynamic_cast<eng::ColorLayer*>(whites.front().node);
    EXPECT_EQ(white->getColor4B(), eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(white->getContentSize(), eng::Size(GetParam(), 1136));
    EXPECT_EQ(white->getLocalZOrder(), 0);
    auto* logo = dynamic_cast<eng::Sprite*>(h.only(h.findByFrame("LoadingLogo.png", layer), "logo"));
    ASSERT_NE(logo, nullptr);
    // Centred on either width: 320 on the 640 screen, 360 on the 720 one. The height of 700 lies
    // above the middle, 568.
    EXPECT_FLOAT_EQ(logo->getPositionX(), GetParam() / 2.f);
    EXPECT_FLOAT_EQ(logo->getPositionY(), 700.f);
    EXPECT_FLOAT_EQ(logo->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(logo->getScaleY(), 0.9f);
    EXPECT_EQ(logo->getLocalZOrder(), 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, LoadingLayout, ::testing::Values(640.f, 720.f), [](const auto& info) {
    return testing_support::caseName("Width", static_cast<long long>(info.param));
});

TEST_F(LoadingTest, EverythingIsPreloadedInOneGoTwoSecondsIn) {
    // 1.9 seconds are 114 frames and nothing may be loaded yet. The 8 frames allowed next reach
    // just past the 2.0-second mark at 120.
    h.stepSeconds(1.9);
    EXPECT_FALSE(preloaded());
    EXPECT_TRUE(preloads(eng::HeadlessAudioBackend::Op::PreloadEffect).empty());
    h.runUntil([this] { return preloaded(); }, 8, "the preloading");
    EXPECT_EQ(preloads(eng::HeadlessAudioBackend::Op::PreloadMusic),
              std::vector<std::string>{"sound/backgroundMusic.mp3"});
    EXPECT_EQ(preloads(eng::HeadlessAudioBackend::Op::PreloadEffect), kEffects);
    // The music comes first, before any effect.
    ASSERT_FALSE(h.soundCalls().empty());
    EXPECT_EQ(h.soundCalls().front().op, eng::HeadlessAudioBackend::Op::PreloadMusic);
    for (int atlas : kAtlases) EXPECT_TRUE(ImageControl::bImageLoadFlag[atlas]) << atlas;
    // The map's own atlases are left to the map.
    for (int other : {28, 29, 30, 31, 36, 40, 48, 62}) EXPECT_FALSE(ImageControl::bImageLoadFlag[other]) << other;
    EXPECT_TRUE(h.effectsPlayed().empty());
    // The one load still open is the marker; its answer is what lets the map come.
    EXPECT_EQ(eng::TextureCache::instance().pendingAsyncCount(), 1u);
}

TEST_F(LoadingTest, TheMapComesHalfASecondAfterTheMarkerReportsBack) {
    eng::TextureCache& cache = eng::TextureCache::instance();
    // Holds back the marker's answer, so the screen can be watched while it waits.
    cache.holdAsync(true);
    h.runUntil([this] { return preloaded(); }, 130, "the preloading");
    h.stepSeconds(3.0);
    EXPECT_TRUE(onLoading());  // waiting for the marker, however long
    EXPECT_EQ(loading()->loadsDone, 0);
    // The held answer is delivered inside this call, so the count is already 1 with no frame in
    // between.
    cache.releaseHeld();
    EXPECT_EQ(loading()->loadsDone, 1);
    // 0.45 seconds are 27 frames, still short of the half second. The 6 more allowed below take it
    // past frame 30.
    h.stepSeconds(0.45);
    EXPECT_TRUE(onLoading());
    h.runUntil([this] { return onMap(); }, 6, "the map");
    EXPECT_FALSE(onLoading());
    ASSERT_EQ(h.scene()->getChildren().size(), 1u);
}

TEST_F(LoadingTest, TheHandOverReplacesTheLoadingSceneByTheMapScene) {
    // 180 frames are 3 seconds, enough for the 2.0 before the preloading and the 0.5 after the
    // marker.
    h.runUntil([this] { return onMap(); }, 180, "the map");
    EXPECT_EQ(h.scene()->getChildByTag(TAG_MAP), h.only(h.findByKind("LevelScene"), "the map layer"));
    EXPECT_TRUE(h.findByKind("LoadingScene").empty());
}

TEST_F(LoadingTest, BackDoesNothingOnTheLoadingScreen) {
    for (int code : {6, 7}) {
        h.keyRelease(code);
        h.step(1);
        EXPECT_FALSE(h.ended()) << code;
        EXPECT_TRUE(onLoading()) << code;
    }
    // The presses must not upset the timers either: the map still comes.
    h.runUntil([this] { return onMap(); }, 180, "the map");
}

// Each round ends on a new loading screen, where the next one starts. The repeats would show
// anything left over from an earlier pass, such as a second loading layer or a title that stayed.
TEST_F(LoadingTest, TheWayToTheMapAndBackLeavesNoLoadingScreenBehind) {
    for (int round = 0; round < 3; ++round) {
        h.runUntil([this] { return onMap(); }, 180, "the map");
        EXPECT_FALSE(onLoading()) << round;
        // The map's Back: a new title, loaded again from the save.
        GameData::getInstance()->dataLoaded = false;
        h.pressBack();
        h.step(1);
        ASSERT_TRUE(onTitle()) << round;
        loadData();
        // The cap must be the same after every reload and must not change from round to round.
        EXPECT_EQ(GameData::getInstance()->energyMax, 24) << round;
        h.runUntil([this] { return playMenu()->isEnabled(); }, 2, "Play enabled");
        h.tap(playButton());
        h.step(1);
        EXPECT_TRUE(onLoading()) << round;
        EXPECT_FALSE(onTitle()) << round;
    }
}

}  // namespace
