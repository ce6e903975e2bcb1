/*
 * Checks when timers fire, in what order, and what time they are handed, by running a fixed number
 * of frames of 1/60 s. Clocked nodes note the time argument and frame number of a call and add a
 * line to a log shared through g_log. The fixture puts a running scene in place first, because the
 * timers of a node outside it don't count. Later tests cover pausing and stopping the loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "support/EngineReset.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

std::vector<std::string>* g_log = nullptr;

class Clocked : public Node {
public:
    static Clocked* make(std::string name) {
        Clocked* c = makeNode<Clocked>();
        c->setName(std::move(name));
        return c;
    }
    void tickA(float dt) { record("A", dt); }
    void tickB(float dt) { record("B", dt); }
    // Asks for itself again from inside its own call, which works only if the timer is retired
    // before the call. The counter ends the chain after three calls.
    void onceSelfRescheduling(float) {
        record("again", 0);
        if (++again < 3) scheduleOnce(&Clocked::onceSelfRescheduling, 1.0f);
    }
    void stopsItself(float) {
        record("stop", 0);
        unschedule(&Clocked::stopsItself);
    }
    void removesItself(float) {
        record("remove", 0);
        removeFromParent();
    }
    void update(float dt) override { record("update", dt); }
    void record(const char* what, float dt) {
        ++calls;
        lastDt = dt;
        dts.push_back(dt);
        // Frame numbers let a test compare gaps as whole numbers, free of float rounding.
        callFrames.push_back(Stage::instance().frameCount());
        // Name and label are joined without a space: node "b" in tickA logs "bA".
        if (g_log) g_log->push_back(getName() + what);
    }
    int calls = 0;
    int again = 0;
    float lastDt = 0;
    std::vector<float> dts;
    std::vector<std::uint64_t> callFrames;
};

class SchedulerRules : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
        scene = Scene::create();
        Stage::instance().runWithScene(scene);
        frames(1);  // frame 1: the scene enters
    }
    void TearDown() override {
        // Cleared before the fixture and its log go away, so that no later record() writes through
        // a stale pointer.
        g_log = nullptr;
        EngineTest::TearDown();
    }
    Clocked* add(const char* name) {
        Clocked* c = Clocked::make(name);
        scene->addChild(c);
        return c;
    }
    std::vector<std::string> log;
    Scene* scene = nullptr;
};

// 0.25 s is 15 frames. Adding up 1/60 in floats could end just under 0.25 and delay the call to
// frame 16, which this rules out.
TEST_F(SchedulerRules, FifteenFramesReachAQuarterSecondExactly) {
    Clocked* c = add("c");
    c->schedule(&Clocked::tickA, 0.25f);
    frames(14);
    EXPECT_EQ(c->calls, 0);
    frames(1);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FLOAT_EQ(c->lastDt, 0.25f);
}

TEST_F(SchedulerRules, OneSecondTimerDoesNotDriftOverSeventyTwoTicks) {
    Clocked* c = add("c");
    c->schedule(&Clocked::tickA, 1.0f);
    frames(72 * 60);
    EXPECT_EQ(c->calls, 72);
    // Every call lands exactly 60 frames after the previous one.
    for (std::size_t i = 1; i < c->callFrames.size(); ++i)
        EXPECT_EQ(c->callFrames[i] - c->callFrames[i - 1], 60u) << "call " << i;
}

// 0.123 s is 7.38 frames: the calls come 8 or 7 frames apart, and each call gets the
// frames it counted since the one before, not its nominal interval.
TEST_F(SchedulerRules, CallbackGetsTheTimeCountedSinceItsPreviousCall) {
    Clocked* c = add("c");
    c->schedule(&Clocked::tickA, 0.123f);
    const std::uint64_t from = Stage::instance().frameCount();
    frames(45);
    // Multiples of 7.38 rounded up to whole frames are 8, 15, 23, 30, 37 and 45; these are the
    // differences between them.
    const std::vector<std::uint64_t> gaps{8, 7, 8, 7, 7, 8};
    ASSERT_EQ(c->callFrames.size(), gaps.size());
    std::uint64_t previous = from;
    float total = 0;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_EQ(c->callFrames[i] - previous, gaps[i]) << "call " << i;
        EXPECT_FLOAT_EQ(c->dts[i], static_cast<float>(gaps[i]) / 60.f) << "call " << i;
        previous = c->callFrames[i];
        total += c->dts[i];
    }
    EXPECT_FLOAT_EQ(total, 45.f / 60.f);  // the arguments add up to the time counted
}

// The second request comes at 0.5 s. It returns false and neither moves the pending call nor adds
// another.
TEST_F(SchedulerRules, OnceRequestForPendingFunctionIsIgnoredAndNotRetimed) {
    Clocked* c = add("c");
    EXPECT_TRUE(c->scheduleOnce(&Clocked::tickA, 1.0f));
    frames(30);
    EXPECT_FALSE(c->scheduleOnce(&Clocked::tickA, 1.0f));
    frames(30);
    EXPECT_EQ(c->calls, 1);  // at 1.0 s from the first request, not 1.5 s
    frames(60);
    EXPECT_EQ(c->calls, 1);
}

// The refused request must not turn the timer into a single call or shorten it to 0.1 s: 60 frames
// still hold two calls of 0.5 s.
TEST_F(SchedulerRules, OnceRequestOverRepeatingTimerLeavesItUnchanged) {
    Clocked* c = add("c");
    c->schedule(&Clocked::tickA, 0.5f);
    EXPECT_FALSE(c->scheduleOnce(&Clocked::tickA, 0.1f));
    frames(60);
    EXPECT_EQ(c->calls, 2);
    frames(60);
    EXPECT_EQ(c->calls, 4);  // still repeating
}

TEST_F(SchedulerRules, RetiredOnceTimerCanBeScheduledAgainFromItsOwnCall) {
    Clocked* c = add("c");
    c->scheduleOnce(&Clocked::onceSelfRescheduling, 1.0f);
    // Calls fall 60, 120 and 180 frames in; the five extra frames leave a little room.
    frames(60 * 3 + 5);
    EXPECT_EQ(c->again, 3);
    // Each new request, made during a frame, counts from the next one: 60 frames later.
    ASSERT_EQ(c->callFrames.size(), 3u);
    EXPECT_EQ(c->callFrames[1] - c->callFrames[0], 60u);
}

// The expected order follows the schedule calls, not the tree, where a comes before b.
TEST_F(SchedulerRules, SameFrameTimersRunInSchedulingOrderAcrossNodes) {
    Clocked* a = add("a");
    Clocked* b = add("b");
    b->schedule(&Clocked::tickA, 0.5f);
    a->schedule(&Clocked::tickB, 0.5f);
    a->schedule(&Clocked::tickA, 0.5f);
    frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"bA", "aB", "aA"}));
}

TEST_F(SchedulerRules, TimerStoppedFromItsOwnCallNeverRunsAgain) {
    Clocked* c = add("c");
    c->schedule(&Clocked::stopsItself, 0.0f);
    frames(10);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->isScheduled(&Clocked::stopsItself));
}

TEST_F(SchedulerRules, NodeRemovedInItsTimerStopsAllItsTimers) {
    Clocked* c = add("c");
    // Without this reference the removed node would be destroyed, and c is still needed for the
    // timer count below.
    c->retain();
    c->schedule(&Clocked::removesItself, 0.1f);
    // Due in the same frame as removesItself but scheduled after it, so the removal has already
    // happened when its turn comes.
    c->schedule(&Clocked::tickA, 0.1f);
    frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"cremove"}));  // tickA of the same frame is stopped
    frames(60);
    EXPECT_EQ(Scheduler::instance().timerCount(c), 0u);
    c->release();
}

// The 60 frames off the tree count for nothing. The half second starts when the node enters, so
// the call comes 30 frames later.
TEST_F(SchedulerRules, TimersOfANodeNotRunningWaitForItToEnter) {
    Clocked* c = Clocked::make("c");
    c->retain();  // kept off the tree across frames
    c->schedule(&Clocked::tickA, 0.5f);
    frames(60);
    EXPECT_EQ(c->calls, 0);
    scene->addChild(c);
    c->release();
    frames(29);
    EXPECT_EQ(c->calls, 0);
    frames(1);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(SchedulerRules, EveryFrameUpdateGetsTheFrameTime) {
    Clocked* c = add("c");
    c->scheduleUpdate();
    frames(3);
    EXPECT_EQ(c->calls, 3);
    EXPECT_FLOAT_EQ(c->lastDt, 1.f / 60.f);
    c->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(c->calls, 3);
}

// Ten frames are counted before the pause and none during it. After it, five frames add 0 + 4,
// making 14, and the next one reaches the 15 needed for 0.25 s.
TEST_F(SchedulerRules, PauseStopsTimersAndTheFirstFrameAfterResumeIsZero) {
    Clocked* c = add("c");
    c->schedule(&Clocked::tickA, 0.25f);
    frames(10);
    Stage::instance().pause();
    frames(100);
    EXPECT_EQ(c->calls, 0);
    Stage::instance().resume();
    frames(5);  // the first of these counts 0
    EXPECT_EQ(c->calls, 0);
    frames(1);
    EXPECT_EQ(c->calls, 1);
}

// While stopped, even the frame counter stands still. The first frame after the restart does call
// update, but with a time of 0, so the gap is not handed on as one large step.
TEST_F(SchedulerRules, StoppedLoopRunsNothingAndRestartsAtZero) {
    Clocked* c = add("c");
    c->scheduleUpdate();
    Stage::instance().stopAnimation();
    const auto before = Stage::instance().frameCount();
    frames(10);
    EXPECT_EQ(c->calls, 0);
    EXPECT_EQ(Stage::instance().frameCount(), before);
    Stage::instance().startAnimation();
    frames(1);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FLOAT_EQ(c->lastDt, 0.f);
}

TEST_F(SchedulerRules, DescribesLiveTimers) {
    Clocked* c = add("c");
    c->schedule(&Clocked::tickA, 1.0f);
    c->scheduleOnce(&Clocked::tickB, 0.1f);
    EXPECT_EQ(Scheduler::instance().describe(c), (std::vector<std::string>{"every 1.00s", "once after 0.10s"}));
}

}  // namespace
