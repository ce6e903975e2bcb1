// The level map: building it (set-up with its balance save, 40 tiles, the controls,
// 511 level-button subtrees, the lock) and one steady-state frame while it scrolls.
// Set NUVELTA_BENCH_DIR to put the save file on another file system.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/BenchWorld.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "menus/LevelScene.h"

namespace {

using bench::BenchWorld;

class MapWorld {
public:
    MapWorld() {
        BenchWorld::useShippedAssets();
        eng::WallClock::instance().setManual(1800000000, eng::LocalDate{127, 1, 15});
        // A player at level 200 with energy to regain: every part of the map is built.
        GameData* data = GameData::getInstance();
        // The level benchmark turns this off to avoid balance writes; here the save belongs to
        // what is measured.
        data->dataLoaded = true;
        data->reachedLevel = 200;
        data->lockLevel = 211;
        data->energy = 10;
        data->energyMax = 24;
        data->totalStars = 520;
        data->spentStars = 500;
        data->initAllStarVec(510);
        ConfigXml::getProp(SaveKeys::kReachedLevel);
    }

    static void resetStage() {
        BenchWorld::resetStage();
        const auto frame = BenchWorld::frame;
        for (int i = 0; i < 28; ++i) frame("level_background" + std::to_string(i) + ".png", 640, 1200);
        // Makes eight frames, levelBtn_0_0.png to levelBtn_1_3.png. They are separate from
        // levelBtn_0.png below, which has one number and its own size.
        for (int set = 0; set < 2; ++set)
            for (int stars = 0; stars < 4; ++stars)
                frame("levelBtn_" + std::to_string(set) + "_" + std::to_string(stars) + ".png", 80, 80);
        frame("levelBtn_0.png", 110, 110);
        for (const char* name : {"cashBox.png", "moneyBox.png", "powerBox.png", "shicaishengji.png", "shangcheng.png",
                                 "chengjiu.png", "shezhi.png", "free_btn.png", "more_game_btn.png", "level_ndj.png",
                                 "level_nd.png", "lock.png", "lock_banner.png"})
            frame(name, 120, 90);
        // These count from 1 to 10, while the backgrounds above count from 0 to 27.
        for (int i = 1; i <= 10; ++i) frame("Y" + std::to_string(i) + ".png", 200, 120);
    }

private:
    BenchWorld folder_{"map-bench"};
};

// One world for both benchmarks: whichever runs first builds it, and the other finds the player
// data as it was left.
MapWorld& world() {
    static MapWorld w;
    return w;
}

// Times the building alone; the map is never added to the running scene. The extra reference taken
// by retain keeps it alive until the clock is stopped. Release and drain then let it go before the
// next round, so maps do not pile up in memory.
void BM_BuildMap(benchmark::State& state) {
    world();
    MapWorld::resetStage();
    eng::Stage::instance().runWithScene(eng::Scene::create());
    eng::Stage::instance().step(eng::kTicksPerFrame60);
    for (auto _ : state) {
        LevelScene* map = LevelScene::create();
        map->retain();
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        map->release();
        eng::ReleasePool::instance().drain();
        state.ResumeTiming();
    }
    // Written by hand, not counted from the map, so it must be changed along with the number of
    // level buttons.
    state.counters["buttons"] = 511;
    eng::Stage::instance().reset();
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

void BM_MapScrollFrame(benchmark::State& state) {
    world();
    MapWorld::resetStage();
    eng::Stage& stage = eng::Stage::instance();
    stage.runWithScene(LevelScene::createScene());
    // That is 120 frames, two seconds of play. They run before allocBefore is read, so their
    // allocations stay out of the average.
    for (int i = 0; i < 120; ++i) stage.step(eng::kTicksPerFrame60);  // past the first refreshes
    auto* map = dynamic_cast<LevelScene*>(stage.getRunningScene()->getChildByTag(1000));
    eng::ScrollView* view = map->scrollView;
    // Content offsets are negative, so low is the larger number. The view travels from -3000 to
    // -14000 and back.
    const float low = -3000.f;
    const float high = -14000.f;
    float y = low;
    float dy = -7.f;
    // Must stay after the stepping and the lookups above, as the counter below divides everything
    // allocated since this point by the frames.
    const std::uint64_t allocBefore = bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        y += dy;
        // Turns round after overshooting by less than one step. Frame 1,572 reaches -14004 and
        // flips dy to 7; the next frame is at -13997, inside the range again, so it does not flip
        // twice.
        if (y < high || y > low) dy = -dy;
        view->setContentOffset(eng::Vec2(0.f, y));
        stage.step(eng::kTicksPerFrame60);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - allocBefore) / static_cast<double>(frames);
    // A snapshot of the last frame's draw list, not an average, and taken before the reset below.
    state.counters["draws"] = static_cast<double>(stage.drawList().size());
    stage.reset();
}
BENCHMARK(BM_MapScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
