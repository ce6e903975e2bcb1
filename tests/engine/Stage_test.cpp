/*
 * Checks when the stage carries out scene changes and its own end, and how pausing and the view's
 * size behave. LoggedScene writes its building, its hooks and its destruction to the log that the
 * fixture publishes through g_log, so one comparison covers the whole order of events. A request
 * to replace the scene or to end waits for the next frame, so the tests look at the stage both
 * before and after running one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Null outside a StageFlow test. Building and destroying a scene check for that, but the hooks
// don't, so a LoggedScene may only run while the fixture is set up.
std::vector<std::string>* g_log = nullptr;

class LoggedScene : public Scene {
public:
    static LoggedScene* make(std::string name) {
        LoggedScene* s = makeNode<LoggedScene>();
        s->setName(std::move(name));
        if (g_log) g_log->push_back("built " + s->getName());
        return s;
    }
    ~LoggedScene() override {
        if (g_log) g_log->push_back("destroyed " + getName());
    }
    void onEnter() override {
        // Logged before the base call, while onExit logs after it, so the two lines enclose
        // whatever the base class does in between.
        g_log->push_back("enter " + getName());
        Scene::onEnter();
    }
    void onEnterSettled() override {
        g_log->push_back("settled " + getName());
        Scene::onEnterSettled();
    }
    void onExit() override {
        Scene::onExit();
        g_log->push_back("exit " + getName());
    }
    void cleanup() override {
        g_log->push_back("cleanup " + getName());
        Scene::cleanup();
    }
};

class StageFlow : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // The base goes first, with g_log still set, because a scene that is torn down here may
        // still get its exit and cleanup hooks, which write to the log unchecked.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(StageFlow, ReplacementTakesEffectAtNextFrameInTheFixedOrder) {
    Stage& stage = Stage::instance();
    stage.runWithScene(LoggedScene::make("a"));
    EXPECT_EQ(stage.getRunningScene(), nullptr);
    frames(1);
    ASSERT_NE(stage.getRunningScene(), nullptr);
    // Drops the lines of a's start, so that the comparison below covers the replacement alone.
    log.clear();
    stage.replaceScene(LoggedScene::make("b"));
    EXPECT_EQ(stage.getRunningScene()->getName(), "a");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"built b", "exit a", "cleanup a", "destroyed a", "enter b", "settled b"}));
    EXPECT_EQ(stage.getRunningScene()->getName(), "b");
}

TEST_F(StageFlow, LastReplacementRequestWins) {
    Stage& stage = Stage::instance();
    stage.runWithScene(LoggedScene::make("a"));
    stage.replaceScene(LoggedScene::make("b"));
    frames(1);
    EXPECT_EQ(stage.getRunningScene()->getName(), "b");
    // a never ran: no hooks, and it goes with the frame's release pool.
    EXPECT_EQ(log, (std::vector<std::string>{"built a", "built b", "enter b", "settled b", "destroyed a"}));
}

class CountingApp : public Application {
public:
    explicit CountingApp(bool* destroyed) : destroyed_(destroyed) {}
    ~CountingApp() override { *destroyed_ = true; }
    bool applicationDidFinishLaunching() override { return true; }
    bool* destroyed_;
};

TEST_F(StageFlow, EndRunsAtNextFrameAndDestroysTheApplication) {
    bool destroyed = false;
    // The stage takes over the object and destroys it when it ends, so the flag has to live
    // outside the application.
    auto* app = new CountingApp(&destroyed);
    Stage& stage = Stage::instance();
    stage.setApplication(app);
    stage.runWithScene(LoggedScene::make("a"));
    frames(1);
    EXPECT_FALSE(stage.isEnding());
    stage.end();
    EXPECT_TRUE(stage.isEnding());
    EXPECT_FALSE(stage.hasEnded());
    frames(1);
    EXPECT_TRUE(stage.hasEnded());
    EXPECT_FALSE(stage.isEnding());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(stage.getRunningScene(), nullptr);
    EXPECT_EQ(log.back(), "destroyed a");
    const auto count = stage.frameCount();
    // An ended stage ignores further frames: the count stays where it was.
    frames(3);
    EXPECT_EQ(stage.frameCount(), count);
}

TEST_F(StageFlow, VirtualTimeAdvancesOnlyWhileRunning) {
    Stage& stage = Stage::instance();
    stage.runWithScene(LoggedScene::make("a"));
    // Sixty frames add up to exactly one second of ticks, so the comparison needs no tolerance.
    frames(60);
    EXPECT_EQ(stage.virtualTime(), kTicksPerSecond);
    stage.pause();
    frames(60);
    EXPECT_EQ(stage.virtualTime(), kTicksPerSecond);
    EXPECT_EQ(stage.frameCount(), 120u);  // paused frames still draw
}

TEST_F(StageFlow, FixedHeightViewFollowsTheAspectRatio) {
    Stage& stage = Stage::instance();
    auto view = std::make_unique<View>("t", Size(720, 1136));
    // Keeps the height at 1136 and derives the width from the frame's shape, not from the 640
    // given here: a 720 x 1136 frame gives 720, and a 1080 x 1920 frame gives 1080 * 1136 / 1920 =
    // 639.
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
    stage.setView(std::move(view));
    EXPECT_EQ(stage.getVisibleSize(), Size(720, 1136));
    stage.getView()->setFrameSize(Size(1080, 1920));
    EXPECT_FLOAT_EQ(stage.getVisibleSize().width, 1080.f * 1136.f / 1920.f);
    EXPECT_EQ(stage.getVisibleSize().height, 1136.f);
    stage.setView(nullptr);
}

}  // namespace
