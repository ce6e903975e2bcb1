/*
 * Checks the clock that regenerates energy, first by calling a single tick directly and then by
 * running it on a live scene for counted frames. The clock keeps its state in the shared GameData,
 * so a test sets energy, cap and collected seconds before the tick and reads them back after it.
 * Sixty frames are one tick, and a point costs 300 seconds. File replacements are counted to show
 * when a tick saves.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/FileService.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "foundation/CalculateTimes.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "support/CaseNames.h"
#include "support/CountingFileOps.h"
#include "support/GameFixture.h"

using testing_support::GameTest;

namespace {

class EnergyClock : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // This must come before the counting operations are installed, or the write that creates
        // the file would be counted as a save.
        ConfigXml::getProp(SaveKeys::kReachedLevel);  // first-run file in place
        eng::FileService::instance().setOps(&ops);
        data->dataLoaded = true;
    }
    void TearDown() override {
        eng::FileService::instance().setOps(nullptr);
        GameTest::TearDown();
    }
    // A clock on a running scene; its first tick runs at once.
    CalculateTimes* startClock() {
        eng::Scene* scene = eng::Scene::create();
        eng::Stage::instance().runWithScene(scene);
        frames(1);
        CalculateTimes* clock = CalculateTimes::create();
        clock->calculate();
        scene->addChild(clock);
        return clock;
    }
    GameData* data = GameData::getInstance();
    testing_support::CountingFileOps ops;
};

struct CountdownCase {
    int seconds;
    int min;
    int sec;
};

class Countdown : public EnergyClock, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, PairFollowsTheCollectedSeconds) {
    const CountdownCase& c = GetParam();
    data->energy = 5;
    data->energyMax = 24;
    // The tick adds one second before it works out the pair, so the start is one less than the
    // second under test. The pair is 4 - s / 60 and 60 - s % 60: 299 gives 0 and 1, and 300 gives
    // -1 and 60.
    data->energySeconds = c.seconds - 1;
    CalculateTimes* clock = CalculateTimes::create();
    clock->updateTimes(1.f);
    EXPECT_EQ(data->energySeconds, c.seconds);
    EXPECT_EQ(data->countdownMin, c.min);
    EXPECT_EQ(data->countdownSec, c.sec);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Countdown,
                         ::testing::Values(CountdownCase{1, 4, 59}, CountdownCase{60, 3, 60}, CountdownCase{299, 0, 1},
                                           CountdownCase{300, -1, 60}),
                         [](const auto& info) { return testing_support::caseName("Seconds", info.param.seconds); });

TEST_F(EnergyClock, PointsOnEnergyAtTheTopOfTheRangeStopThereAndComeDownToTheCap) {
    data->energy = INT_MAX - 1;
    data->energyMax = INT_MAX;
    // The tick makes this 901 seconds, worth three points with one second over. Three more points
    // would overflow an int, so the sum stops at INT_MAX, and being at the cap then clears the
    // seconds.
    data->energySeconds = 900;
    CalculateTimes::create()->updateTimes(1.f);
    EXPECT_EQ(data->energy, INT_MAX);
    EXPECT_EQ(data->energySeconds, 0);
}

TEST_F(EnergyClock, ThreeThousandSecondsAwayBelowTheCapGiveTenPointsAndOneSave) {
    data->energy = 5;
    data->energyMax = 24;
    // With the first tick's own second this is 3001: ten points of 300 seconds and one second
    // left, which is what the checks below expect.
    data->energySeconds = 3000;
    startClock();
    EXPECT_EQ(data->energy, 15);
    EXPECT_EQ(data->energySeconds, 1);
    EXPECT_EQ(ops.replacements, 1);  // one savePowerData: one group rewrite
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), 15);
    frames(60);
    EXPECT_EQ(data->energySeconds, 2);
    EXPECT_EQ(ops.replacements, 1);
}

TEST_F(EnergyClock, ThreeThousandSecondsNearTheCapClampToTheCap) {
    data->energy = 20;
    data->energyMax = 24;
    data->energySeconds = 3000;
    startClock();
    EXPECT_EQ(data->energy, 24);
    EXPECT_EQ(data->energySeconds, 0);
    EXPECT_EQ(ops.replacements, 1);
    EXPECT_EQ(ConfigXml::getProp(SaveKeys::kEnergy), 30);  // saved before the clamp
}

TEST_F(EnergyClock, AtTheCapNothingCountsAndNothingIsSaved) {
    data->energy = 24;
    data->energyMax = 24;
    startClock();
    frames(60 * 10);
    EXPECT_EQ(data->energy, 24);
    EXPECT_EQ(data->energySeconds, 0);
    EXPECT_EQ(data->countdownMin, 4);
    EXPECT_EQ(data->countdownSec, 60);
    EXPECT_EQ(ops.replacements, 0);
}

TEST_F(EnergyClock, TicksOncePerSecondAndRegeneratesAPointEveryFiveMinutes) {
    data->energy = 3;
    data->energyMax = 24;
    data->videoCooldown = 2;
    startClock();
    EXPECT_EQ(data->energySeconds, 1);
    EXPECT_EQ(data->videoCooldown, 1);
    // After 299 more ticks the count is exactly 300 and no point has been given yet. The tick
    // after that makes 301, which pays one point and leaves 1. The video cooldown stops at 0
    // instead of going negative.
    frames(60 * 299);
    EXPECT_EQ(data->energySeconds, 300);
    EXPECT_EQ(data->energy, 3);
    EXPECT_EQ(data->videoCooldown, 0);
    frames(60);
    EXPECT_EQ(data->energy, 4);
    EXPECT_EQ(data->energySeconds, 1);
}

TEST_F(EnergyClock, DoesNotTickWhileTheEngineIsPaused) {
    data->energy = 3;
    data->energyMax = 24;
    startClock();
    eng::Stage::instance().pause();
    // Ten seconds' worth of frames, yet the count stays at the 1 left by the first tick.
    frames(600);
    EXPECT_EQ(data->energySeconds, 1);
}

}  // namespace
