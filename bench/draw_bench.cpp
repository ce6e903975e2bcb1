// Drawing one frame with the software renderer (SDL's, on an off-screen surface): a level
// in play and the level map, each as the real game shows it, at the window's default size
// (405 x 720) and at the design size (640 x 1136). The frame's draw list is drawn again
// and again; allocations are counted after a first draw has loaded what the screen needs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "EventLog.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "SdlRenderer.h"
#include "bench/AllocCounter.h"
#include "engine/FileService.h"
#include "engine/Stage.h"
#include "foundation/SaveKeys.h"
#include "support/EngineReset.h"
#include "tests/support/SaveFileBuilder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript =
    "wait 1\n"
    "tap-frame welcomeBtn.png\n"
    "until scene LevelScene within 10\n"
    "wait 1\n"
    "shot map.png\n"
    "tap-text 5\n"
    "until frame checkedBtn_1.png\n"
    "wait 1\n"
    "tap-frame checkedBtn_1.png\n"
    "until scene InGameScene within 5\n"
    "wait 8\n"
    "shot level.png\n";

std::string assetRoot() {
    // The art pack when given (NUVELTA_ASSETS), else the project's assets.
    const char* assets = std::getenv("NUVELTA_ASSETS");
    return assets ? assets : (fs::path(__FILE__).parent_path().parent_path() / "assets").string();
}

// Plays to the screen (outside the timing) and draws its list over and over while the
// game holds it.
void drawScreen(benchmark::State& state, const char* screen, int w, int h) {
    char tmpl[] = "/tmp/draw-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = std::string(tmpl) + "/";
    testing_support::resetServices();  // the runner wants the services as at a process start
    eng::FileService::instance().setWritablePath(dir);
    // A player past level 4 with every tutorial done: the plain map and a plain level.
    testing_support::SaveFileBuilder()
        .set(SaveKeys::kReachedLevel, 5)
        .set(SaveKeys::kLevelStars.of(1), 3)
        .set(SaveKeys::kEnergy, 15)
        .set(SaveKeys::kEnergyMax, 24)
        .set(SaveKeys::kEnergyCapRaised, 1)
        .set(SaveKeys::kEffectsOn, 1)
        .set(SaveKeys::kMusicOn, 1)
        .set(SaveKeys::kPhoneTutorialDone, 1)
        .set(SaveKeys::kRubbishTutorialDone, 1)
        .set(SaveKeys::kSnackTutorialDone, 1)
        .set(SaveKeys::kUnlockTutorialDone, 1)
        .set(SaveKeys::kDrinkTutorialDone, 1)
        .write();
    EventLog log;
    log.setEcho(std::getenv("NUVELTA_BENCH_LOG") != nullptr);  // failures go to standard error
    ScriptRunner runner(log);
    bool drawn = false;
    runner.setShotObserver([&](const std::string& file, SdlRenderer& renderer, const eng::DrawList& list) {
        std::remove(file.c_str());
        if (file != screen) return;
        drawn = true;
        const eng::View& view = *eng::Stage::instance().getView();
        renderer.render(list, view);  // loads sheets and lays out the texts once
        const std::uint64_t before = bench::allocationCount();
        std::uint64_t frames = 0;
        for (auto _ : state) {
            renderer.render(list, view);
            ++frames;
        }
        const double allocs = static_cast<double>(bench::allocationCount() - before);
        state.counters["allocs_per_frame"] = frames ? allocs / static_cast<double>(frames) : 0.0;
        state.counters["commands"] = static_cast<double>(list.size());
    });
    ScriptRunner::Setup setup;
    setup.screen = eng::Size(float(w), float(h));
    setup.assets = assetRoot();
    setup.saveDir = dir;
    setup.time = 1800000000;
    setup.date = eng::LocalDate{127, 1, 15};
    const ScriptParser::Result script = ScriptParser::parse(kScript);
    if (script.ok()) runner.run(setup, script.commands);
    fs::remove_all(tmpl);
    if (!drawn) state.SkipWithError("the screen was not reached");
}

}  // namespace

BENCHMARK_CAPTURE(drawScreen, LevelFrame405x720, "level.png", 405, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawScreen, MapFrame405x720, "map.png", 405, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawScreen, LevelFrame640x1136, "level.png", 640, 1136)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawScreen, MapFrame640x1136, "map.png", 640, 1136)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
