/*
 * Drives a real GameApp through launch, background, foreground and end, and checks what each step
 * does to the stage, the audio engine and the save file. The fixture launches the app on a 720 x
 * 1136 screen and runs one frame before each test. The stage, sound data, game data and audio
 * engine are shared singletons, so they are put back around every test. Saving depends on
 * loadData: a test that skips it sees the behavior before the data load, when going to the
 * background must not write.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/FileService.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameApp.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "foundation/SaveKeys.h"
#include "foundation/SoundData.h"
#include "menus/WelcomeScene.h"
#include "support/CountingFileOps.h"
#include "support/GameFixture.h"
#include "support/ProcessRun.h"

using testing_support::GameTest;

namespace {

using testing_support::fileText;

// Owns the app under test while the stage runs. Tests call the lifecycle methods directly, in the
// order in which the platform would.
class AppLifecycle : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Audio, sound data, view and screen size are set before the launch, because the launch
        // creates the view and the checks on its sizes depend on this screen.
        eng::AudioEngine::instance().reset();
        SoundData::getInstance()->resetForTests();
        eng::Stage::instance().setView(nullptr);
        eng::Stage::instance().setScreenSize(eng::Size(720, 1136));
        app = new GameApp(&WelcomeScene::createScene);
        eng::Stage::instance().setApplication(app);
        app->initContextAttributes();
        // A failed launch stops here, so the test body does not run against a half-built stage.
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        frames(1);
    }
    void TearDown() override {
        // Comes first because a test's CountingFileOps is a local that is already destroyed by
        // now, and the file service must not keep pointing to it.
        eng::FileService::instance().setOps(nullptr);
        // The fixture deletes the app only while the stage has not ended. After a test that calls
        // end() it leaves the object alone.
        if (!eng::Stage::instance().hasEnded()) delete app;
        eng::Stage::instance().setView(nullptr);
        eng::Stage::instance().setScreenSize(eng::Size(640, 1136));
        SoundData::getInstance()->resetForTests();
        eng::AudioEngine::instance().reset();
        GameTest::TearDown();
    }
    // Reads a save file as the game would at its data load.
    void loadData() {
        // Called for the read alone; the value is not used.
        ConfigXml::getProp(SaveKeys::kReachedLevel);
        data->energy = ConfigXml::getProp(SaveKeys::kEnergy);
        // Marks the load as done, which is what lets the background step write the balances.
        data->dataLoaded = true;
    }
    GameApp* app = nullptr;
    GameData* data = GameData::getInstance();
};

// The screen is as high as the design but 80 units wider. The height therefore needs no scaling,
// and the visible size grows to 720 instead of staying at the design's 640.
TEST_F(AppLifecycle, LaunchSetsUpTheViewAndRunsTheFirstScene) {
    const eng::ContextAttributes& a = eng::Application::contextAttributes();
    EXPECT_EQ(a.red + a.green + a.blue + a.alpha, 32);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    eng::Stage& stage = eng::Stage::instance();
    ASSERT_NE(stage.getView(), nullptr);
    EXPECT_EQ(stage.getView()->name(), "Nuvelta");
    EXPECT_EQ(stage.getFrameSize(), eng::Size(720, 1136));
    EXPECT_EQ(stage.getDesignSize(), eng::Size(640, 1136));
    EXPECT_EQ(stage.getVisibleSize(), eng::Size(720, 1136));
    EXPECT_FLOAT_EQ(stage.getContentScaleFactor(), 1.f);
    EXPECT_FALSE(stage.isDisplayStats());
    EXPECT_DOUBLE_EQ(stage.getAnimationInterval(), 1.0 / 60.0);
    ASSERT_NE(stage.getRunningScene(), nullptr);
}

TEST_F(AppLifecycle, BackgroundBeforeTheDataLoadSavesNothing) {
    // The title's first read has made the file with its first-run values.
    const std::string before = fileText(savePath());
    // Without this check two unreadable files would compare as equal below.
    ASSERT_FALSE(before.empty());
    // Installed after the first read, so it counts only what the two lifecycle calls write. The
    // count also catches a rewrite with identical content, which the text comparison would miss.
    testing_support::CountingFileOps ops;
    eng::FileService::instance().setOps(&ops);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(eng::Stage::instance().isAnimationStopped());
    EXPECT_TRUE(eng::Stage::instance().isPaused());
    app->applicationWillEnterForeground();
    EXPECT_EQ(ops.replacements, 0);
    EXPECT_EQ(fileText(savePath()), before);
    EXPECT_FALSE(eng::Stage::instance().isPaused());
    EXPECT_FALSE(eng::Stage::instance().isAnimationStopped());
}

TEST_F(AppLifecycle, BackgroundSavesAndPausesMusicForegroundCreditsAndResumes) {
    loadData();
    SoundData::getInstance()->musicOn = true;
    eng::AudioEngine::instance().playMusic("sound/bg.mp3", true);
    data->energy = 11;
    app->applicationDidEnterBackground();
    EXPECT_EQ(eng::AudioEngine::instance().musicState(), eng::AudioEngine::MusicState::Paused);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), 11);
    // The clock moves only between leaving and returning, so energySeconds must be exactly the
    // 1234 seconds spent away.
    eng::WallClock::instance().advance(1234);
    app->applicationWillEnterForeground();
    EXPECT_EQ(data->energySeconds, 1234);
    EXPECT_EQ(eng::AudioEngine::instance().musicState(), eng::AudioEngine::MusicState::Playing);
}

TEST_F(AppLifecycle, MusicSwitchedOffIsLeftAlone) {
    loadData();
    SoundData::getInstance()->musicOn = false;
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    // No music was started, so a final state would prove little. The recorded backend calls show
    // that neither a pause nor a resume was even tried.
    for (const auto& call : eng::AudioEngine::instance().headless().calls()) {
        EXPECT_NE(call.op, eng::HeadlessAudioBackend::Op::PauseMusic);
        EXPECT_NE(call.op, eng::HeadlessAudioBackend::Op::ResumeMusic);
    }
}

// Plain layers stand in for the level and its menu, so the app can recognize them only by their
// tags and their place below the running scene.
TEST_F(AppLifecycle, ALevelWithItsPauseMenuOpenStaysPausedOnReturn) {
    eng::Node* scene = eng::Stage::instance().getRunningScene();
    eng::Layer* level = eng::Layer::create();
    scene->addChild(level, 0, TAG_LEVEL_LAYER);
    level->addChild(eng::Layer::create(), 0, TAG_PAUSE_MENU);
    eng::Stage::instance().pause();  // the pause menu paused the engine
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(eng::Stage::instance().isPaused());
    // Pause and stopped animation are separate states: frames run again after the return while the
    // game stays paused, so the menu can still be drawn.
    EXPECT_FALSE(eng::Stage::instance().isAnimationStopped());
    // Without the pause menu the level resumes.
    level->removeChildByTag(TAG_PAUSE_MENU);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_FALSE(eng::Stage::instance().isPaused());
}

TEST_F(AppLifecycle, EndingTheApplicationSavesTheBalances) {
    loadData();
    // Above 2147483647, the largest signed 32-bit value, so the balance has to be written and read
    // back as unsigned.
    data->coins = 3000000000u;
    eng::Stage::instance().end();
    // The end is checked after one more frame, in which the stage can carry it out.
    frames(1);
    EXPECT_TRUE(eng::Stage::instance().hasEnded());
    EXPECT_EQ(ConfigXml::getUProp(SaveKeys::kCoins), 3000000000u);
}

}  // namespace
