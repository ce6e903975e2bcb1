// A whole level played headless: level 31 (72 s, drinks, snacks, the lucky cat and the
// phone) from the set-up through 4,320 frames of play to the closing, driven by the
// same scripted taps as the end-to-end test, through the event dispatcher. Reports the
// wall time of a level, its time per frame and the heap allocations of its
// steady-state frames (no arrival, no tap, no scene change), and of its quiet frames
// (besides, no node made or removed in the level), counted after one warm-up level
// has registered every frame name and grown the engine's lists.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocCounter.h"
#include "bench/BenchWorld.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SoundData.h"
#include "play/InGameScene.h"
#include "tests/support/LevelTapScript.h"

namespace {

using Script = testing_support::LevelTapScript;

constexpr int kLevel = 31;
// At 60 frames a second this is 12,000 frames, or 200 s of play, against the 4,320 that a 72 s
// level needs. A level that never closes ends here with closed still false instead of looping for
// good.
constexpr int kMaxFrames = 200 * 60;

using bench::BenchWorld;

// The pattern must take exactly one int. The result is cut at 39 characters, which the short frame
// names here stay well under.
std::string numbered(const char* pattern, int n) {
    char text[40];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// Process-wide set-up for the level: configuration, game data and clock. folder_ is a member, so
// it is constructed before the constructor body touches any asset or property.
class LevelWorld {
public:
    LevelWorld() {
        BenchWorld::useShippedAssets();
        // A pinned clock gives each run the same time and date.
        eng::WallClock::instance().setManual(1800000000, eng::LocalDate{127, 1, 15});
        ConfigXml::ConfigInit();
        // Drink machines 1 and 2, the lucky cat, snacks, phone and pot at level 1.
        const int levels[7] = {1, 2, 0, 1, 1, 1, 1};
        // Ids count from 1 and the array from 0, so id 2 takes levels[1] and stores "2" under
        // game14_2, while id 3 stores "0".
        for (int id = 1; id <= 7; ++id)
            ConfigXml::setProp("Game14", ("game14_" + std::to_string(id)).c_str(),
                               std::to_string(levels[id - 1]).c_str(), false);
        ConfigXml::setProp("Game18", "game18_drink", "1", false);
        GameData* data = GameData::getInstance();
        data->dataLoaded = false;  // no balance writes at the closing: the time is the level's
        data->initAllFinish();
        data->initAllFoodVec();
        data->initUpKitchenVec();
        data->initTasksCustomerVec();
        SoundData::getInstance()->effectOn = true;
    }

    // Gives the emptied stage the names and sizes of the frames again, so it has to follow
    // BenchWorld::resetStage and come before a scene is made.
    static void resetStage() {
        BenchWorld::resetStage();
        const auto frame = BenchWorld::frame;
        frame("box_01.png", 120, 100);
        frame("box_02.png", 120, 100);
        for (int type = 1; type <= 10; ++type) {
            // The leading zero belongs to this pattern only: type 3 gets guest_03_01.png to
            // guest_03_08.png here, then guest_03_9.png and guest_03_10.png from the next loop.
            for (int f = 1; f <= 8; ++f) frame(numbered("guest_%02d_0", type) + std::to_string(f) + ".png", 90, 140);
            for (int f = 9; f <= 18; ++f) frame(numbered("guest_%02d_", type) + std::to_string(f) + ".png", 90, 140);
        }
        for (int f = 1; f <= 8; ++f) frame(numbered("money_0%d.png", f), 60, 40);
        frame("short_progress_bar_mask.png", 92, 12);
        frame("long_progress_bar_mask.png", 120, 14);
        frame("phoneBox.png", 600, 700);
        frame("pane.png", 110, 110);
    }

private:
    BenchWorld folder_{"level-bench"};
};

// Built on the first call and kept until the process ends. The benchmark library may run a
// benchmark function several times to settle its iteration count, and the set-up must not be
// repeated then.
LevelWorld& world() {
    static LevelWorld w;
    return w;
}

// Touches the centre of the node's box in world coordinates and lifts at the same point, with no
// frame stepped in between.
void tap(eng::Node* node) {
    const eng::Rect box = node->getWorldBoundingBox();
    const eng::Vec2 at(box.midX(), box.midY());
    eng::EventDispatcher::instance().touchBegan(0, at);
    eng::EventDispatcher::instance().touchEnded(0, at);
}

// Counts of one level, or sums over several. Quiet frames are a subset of the steady ones, so
// quietFrames never exceeds steadyFrames.
struct LevelRun {
    std::int64_t frames = 0;
    std::int64_t steadyFrames = 0;
    std::uint64_t steadyAllocs = 0;
    std::int64_t quietFrames = 0;
    std::uint64_t quietAllocs = 0;
    int customers = 0;
    bool closed = false;
};

// One level from its scene to the closing.
LevelRun playLevel() {
    LevelRun run;
    eng::Stage& stage = eng::Stage::instance();
    GameData* data = GameData::getInstance();
    // GameData outlives the level, so the cash is put back to the same start for each run.
    data->cash = 100;
    data->gameScore(kLevel);
    eng::Random& random = eng::Random::instance();
    // Draws left unused by the previous level would otherwise shift the ones queued below.
    random.clearQueues();
    // Has to precede the loop below, which takes remainders by the sizes of the level's lists; an
    // empty list there would mean a division by zero.
    data->initDataList(kLevel);
    // Queues 60 rounds of four draws, 240 in all. With 3 drinks, 5 noodles and 4 guests, round 5
    // queues 1, 2, 0 (35 % 5) and 1.
    for (int i = 0; i < 60; ++i)
        for (int v :
             {i % 4, i % static_cast<int>(data->drinkList.size()), (i * 7) % static_cast<int>(data->noodleList.size()),
              i % static_cast<int>(data->guestList.size())})
            random.queueIndexDraw(v);
    eng::Scene* scene = InGameScene::createScene();
    stage.replaceScene(scene);
    // This step lies outside the loop, so neither its time as a frame nor its allocations enter
    // the counts.
    stage.step(eng::kTicksPerFrame60);
    auto* level = dynamic_cast<InGameScene*>(scene->getChildByTag(2000));
    Script script;
    script.snackBelow = 56;
    bool closingPending = false;
    for (int f = 0; f < kMaxFrames; ++f) {
        bool tapped = false;
        // Asks the script on frames 0, 3, 6 and so on, 20 times a second, which leaves at least
        // two frames in three without a tap.
        if (f % 3 == 0) {
            const Script::Tap next = script.next(level);
            if (next.kind == Script::Kind::EmptySpot) {
                eng::EventDispatcher::instance().touchBegan(0, Script::emptySpot());
                eng::EventDispatcher::instance().touchEnded(0, Script::emptySpot());
                tapped = true;
            } else if (next.node) {
                tap(next.node);
                tapped = true;
            }
        }
        const std::size_t guestsBefore = level->guests.size();
        const std::size_t childrenBefore = level->getChildrenCount();
        // Read after the tap and right around the step, so what the script and the touch handlers
        // allocate is left out.
        const std::uint64_t allocsBefore = bench::allocationCount();
        stage.step(eng::kTicksPerFrame60);
        const std::uint64_t allocs = bench::allocationCount() - allocsBefore;
        ++run.frames;
        // An arrival is a step that leaves the guest list longer than it was.
        const bool arrival = level->guests.size() > guestsBefore;
        run.customers += arrival ? 1 : 0;
        if (!tapped && !arrival) {
            ++run.steadyFrames;
            run.steadyAllocs += allocs;
            if (level->getChildrenCount() == childrenBefore) {
                ++run.quietFrames;
                run.quietAllocs += allocs;
            }
        }
        // The closing shows as a change: the callback was scheduled after the previous frame and
        // no longer is. Testing only that it is absent would end the loop on the first frame,
        // before it was ever scheduled.
        const bool pending = level->isScheduled(&InGameScene::closingCallback);
        if (closingPending && !pending) {
            run.closed = true;
            break;
        }
        closingPending = pending;
    }
    return run;
}

void BM_WholeLevelByTouch(benchmark::State& state) {
    world();
    LevelWorld::resetStage();
    // playLevel replaces the running scene, so an empty one is started first.
    eng::Stage::instance().runWithScene(eng::Scene::create());
    eng::Stage::instance().step(eng::kTicksPerFrame60);
    playLevel();  // warm-up
    eng::Stage::instance().replaceScene(eng::Scene::create());
    eng::Stage::instance().step(eng::kTicksPerFrame60);
    LevelRun total;
    std::int64_t levels = 0;
    for (auto _ : state) {
        const LevelRun run = playLevel();
        if (!run.closed) state.SkipWithError("the level never closed");
        total.frames += run.frames;
        total.steadyFrames += run.steadyFrames;
        total.steadyAllocs += run.steadyAllocs;
        total.quietFrames += run.quietFrames;
        total.quietAllocs += run.quietAllocs;
        total.customers += run.customers;
        ++levels;
        // Swapping in an empty scene and draining the pool clears the played level away off the
        // clock, so the next iteration starts from the same state and teardown is not part of the
        // level's time.
        state.PauseTiming();
        eng::Stage::instance().replaceScene(eng::Scene::create());
        eng::Stage::instance().step(eng::kTicksPerFrame60);
        eng::ReleasePool::instance().drain();
        state.ResumeTiming();
    }
    // Gives 0 instead of dividing by zero, for instance when no frame was quiet. 8,640 frames over
    // 2 levels give 4,320.
    const auto per = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    state.counters["frames/level"] = per(static_cast<double>(total.frames), static_cast<double>(levels));
    state.counters["customers/level"] = per(total.customers, static_cast<double>(levels));
    state.counters["allocs/steady frame"] =
        per(static_cast<double>(total.steadyAllocs), static_cast<double>(total.steadyFrames));
    state.counters["steady frames/level"] = per(static_cast<double>(total.steadyFrames), static_cast<double>(levels));
    state.counters["allocs/quiet frame"] =
        per(static_cast<double>(total.quietAllocs), static_cast<double>(total.quietFrames));
    state.counters["quiet frames/level"] = per(static_cast<double>(total.quietFrames), static_cast<double>(levels));
    eng::Stage::instance().reset();
}
BENCHMARK(BM_WholeLevelByTouch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
