// The window host driven by SDL events under the dummy video driver (no display): the
// mouse taps, Escape is Back, focus loss and return are the background hooks, closing
// ends the application with its save.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/FileService.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TextMetrics.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"
#include "support/EngineReset.h"
#include "support/SaveFileBuilder.h"
#include "support/TempFolder.h"
#include "DesktopWindow.h"
#include "RunnerProcess.h"
#include "ScriptRunner.h"
#include "WindowFixture.h"

namespace {

class WindowByEvents : public window_test::WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        eng::FileService::instance().setWritablePath(folder.path());
        eng::FileService::instance().setAssetRoot(NUVELTA_ASSET_DIR);
        eng::WallClock::instance().setManual(1800000000, eng::LocalDate{127, 1, 15});
        // A played save: no tutorial stands between the map and its Back key.
        testing_support::SaveFileBuilder()
            .set(SaveKeys::kReachedLevel, 5)
            .set(SaveKeys::kEnergy, 15)
            .set(SaveKeys::kEnergyCapRaised, 1)
            .set(SaveKeys::kMusicOn, 1)
            .set(SaveKeys::kEffectsOn, 1)
            .write();
        openWindow(DesktopOptions{});
    }

    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
        window->pumpEvents();
    }
    // A mouse click at the centre of the first visible node showing the frame.
    bool click(const std::string& frame) {
        eng::Scene* scene = eng::Stage::instance().getRunningScene();
        for (const auto& found : eng::NodeQuery::find(scene, eng::NodeQuery::withFrame(frame))) {
            if (!found.node->isVisibleInTree()) continue;
            clickAt(found.node);
            return true;
        }
        return false;
    }
    bool framesUntil(const std::string& kind, int bound) {
        for (int i = 0; i < bound && !window->quit(); ++i) {
            if (ScriptRunner::sceneKind() == kind) return true;
            window->stepAndDraw(1);
        }
        return ScriptRunner::sceneKind() == kind;
    }
};

TEST_F(WindowByEvents, MouseEscapeFocusAndCloseReachTheGame) {
    window->stepAndDraw(60);
    ASSERT_EQ(ScriptRunner::sceneKind(), "WelcomeScene");
    // A mouse click at the pixel of the play button is the finger's tap there.
    ASSERT_TRUE(click("welcomeBtn.png"));
    ASSERT_TRUE(framesUntil("LevelScene", 600)) << ScriptRunner::sceneKind();
    window->stepAndDraw(60);

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(eng::Stage::instance().isAnimationStopped());
    EXPECT_EQ(eng::AudioEngine::instance().musicState(), eng::AudioEngine::MusicState::Paused);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(eng::Stage::instance().isAnimationStopped());
    EXPECT_EQ(eng::AudioEngine::instance().musicState(), eng::AudioEngine::MusicState::Playing);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(eng::Stage::instance().isAnimationStopped());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(eng::Stage::instance().isAnimationStopped());

    // Escape is the phone's Back key: the map goes back to the title.
    key(SDLK_ESCAPE);
    EXPECT_TRUE(framesUntil("WelcomeScene", 300)) << ScriptRunner::sceneKind();

    // Closing the window ends the application, which saves the balances.
    std::remove((folder.path() + ConfigXml::saveFileName()).c_str());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    window->pumpEvents();
    EXPECT_TRUE(window->quit());
    EXPECT_TRUE(eng::Stage::instance().hasEnded());
    EXPECT_NE(runner_test::fileText(folder.path() + ConfigXml::saveFileName()).find("<Game4"), std::string::npos);
}

// Labels made while the window is open measure the fonts it draws them in.
TEST_F(WindowByEvents, LabelsAreAsWideAsTheWindowDrawsThem) {
    window->stepAndDraw(1);
    eng::Label* label = eng::Label::createWithTTF("Earn 27", fontMain, 45);
    eng::Stage::instance().getRunningScene()->addChild(label);
    window->stepAndDraw(1);
    eng::Rect drawn;
    bool found = false;
    for (const eng::DrawCommand& c : eng::Stage::instance().drawList().commands())
        if (c.node == label) found = window->renderer().drawnTextBounds(c, drawn);
    ASSERT_TRUE(found);
    EXPECT_NEAR(drawn.size.width, label->getContentSize().width, 1.f / window->renderer().scale());
    window.reset();
    EXPECT_EQ(&eng::TextMetrics::current(), &eng::TextMetrics::estimate());
}

}  // namespace

TEST_F(WindowByEvents, AWindowResizedTallShowsTheWholeDesignAndClicksMapThroughTheBands) {
    window->stepAndDraw(60);
    ASSERT_EQ(ScriptRunner::sceneKind(), "WelcomeScene");
    SDL_SetWindowSize(window->sdlWindow(), 360, 800);
    window->pumpEvents();
    window->stepAndDraw(1);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window->sdlWindow()), &w, &h);
    ASSERT_EQ(w, 360);
    ASSERT_EQ(h, 800);
    // 0.5625 pixels a point: the design's 639 rows between bands of 80 and 81 rows.
    EXPECT_EQ(eng::Stage::instance().getVisibleSize(), eng::Size(640, 1136));
    const SDL_Point bottomLeft = window->toWindow(eng::Vec2(0, 0));
    const SDL_Point topRight = window->toWindow(eng::Vec2(640, 1136));
    EXPECT_EQ(bottomLeft.x, 0);
    EXPECT_EQ(bottomLeft.y, 720);
    EXPECT_EQ(topRight.x, 360);
    EXPECT_EQ(topRight.y, 81);
    EXPECT_GT(window->toDesign(180, 40).y, 1136.f) << "a click in the top band is above the design";
    EXPECT_LT(window->toDesign(180, 760).y, 0.f) << "a click in the bottom band is below it";
    // A click reaches the game through the bands; the map it opens spans the design's width.
    ASSERT_TRUE(click("welcomeBtn.png"));
    ASSERT_TRUE(framesUntil("LevelScene", 600)) << ScriptRunner::sceneKind();
    EXPECT_EQ(eng::Stage::instance().getRunningScene()->getContentSize(), eng::Size(640, 1136));
}
