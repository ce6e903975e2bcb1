// Drawing one frame with the software renderer (SDL's, on an off-screen surface): a level
// in play and the level map, each as the real game shows it, at the window's default size
// (405 x 720) and at the design size (640 x 1136). The frame's draw list is drawn again
// and again; allocations are counted after a first draw has loaded what the screen needs.
// Without the art pack (NUVELTA_ART_PACK=<its folder>) pictures are placeholders; the
// sheet benchmark draws pictures of a made-up sheet at the sizes a screen has.
#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/AllocCounter.h"
#include "engine/FileService.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "foundation/SaveKeys.h"
#include "support/EngineReset.h"
#include "tests/support/SaveFileBuilder.h"
#include "EventLog.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "SdlRenderer.h"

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

std::string projectAssets() { return (fs::path(__FILE__).parent_path().parent_path() / "assets").string(); }

// The project's assets, with the generated art pack's files over them when
// NUVELTA_ART_PACK names its folder (links in a folder of the bench's own).
std::string assetRoot(const std::string& scratch) {
    const char* pack = std::getenv("NUVELTA_ART_PACK");
    if (!pack || !fs::is_directory(pack)) return projectAssets();
    const fs::path root = fs::path(scratch) / "assets";
    fs::create_directories(root);
    for (const fs::path& from : {fs::path(pack), fs::path(projectAssets())})
        for (const auto& entry : fs::directory_iterator(from)) {
            std::error_code taken;  // the pack's link stays
            fs::create_symlink(entry.path(), root / entry.path().filename(), taken);
        }
    return root.string() + "/";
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
    testing_support::pastTheTutorials().write();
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
    setup.assets = assetRoot(dir);
    setup.saveDir = dir;
    setup.time = 1800000000;
    setup.date = eng::LocalDate{127, 1, 15};
    const ScriptParser::Result script = ScriptParser::parse(kScript);
    if (script.ok()) runner.run(setup, script.commands);
    fs::remove_all(tmpl);
    if (!drawn) state.SkipWithError("the screen was not reached");
}

}  // namespace

// A screen of textured pictures: an opaque full-screen background, four opaque large
// panels and 120 cut-out icons from one sheet, half of them tinted or translucent, at w x h
// (about four screens of pixels drawn a frame).
void drawSheetPictures(benchmark::State& state, int w, int h) {
    testing_support::resetServices();
    char tmpl[] = "/tmp/draw-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = std::string(tmpl) + "/";
    {
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 2048; y += 64)
            for (int x = 0; x < 2048; x += 64) {
                SDL_Rect r{x, y, 64, 64};
                SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, Uint8(x / 8), Uint8(y / 8), 128, 255));
            }
        // The icons have a transparent rim, as cut-out pictures do: they are blended.
        for (int ring = 0; ring < 8; ++ring) {
            const Uint32 clear = SDL_MapRGBA(sheet->format, 0, 0, 0, 0);
            SDL_Rect edges[4] = {
                {1280, ring, 96, 1}, {1280, 95 - ring, 96, 1}, {1280 + ring, 0, 1, 96}, {1375 - ring, 0, 1, 96}};
            for (const SDL_Rect& e : edges) SDL_FillRect(sheet, &e, clear);
        }
        IMG_SavePNG(sheet, (dir + "sheet.png").c_str());
        SDL_FreeSurface(sheet);
        std::ofstream(dir + "sheet.plist") << "<frames texture=\"sheet.png\">\n"
                                           << "<frame name=\"bg\" x=\"0\" y=\"0\" w=\"640\" h=\"1136\"/>\n"
                                           << "<frame name=\"panel\" x=\"640\" y=\"0\" w=\"560\" h=\"500\"/>\n"
                                           << "<frame name=\"icon\" x=\"1280\" y=\"0\" w=\"96\" h=\"96\"/>\n"
                                           << "</frames>\n";
    }
    eng::FileService::instance().setAssetRoot(dir);
    eng::SpriteFrameCache::instance().addFramesWithFile("sheet.plist");
    eng::Stage& stage = eng::Stage::instance();
    eng::View view("bench", eng::Size(float(w), float(h)));
    view.setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FixedHeight);
    eng::Scene* scene = eng::Scene::create();
    auto add = [scene](const char* frame, float x, float y) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(eng::Vec2(x, y));
        scene->addChild(s);
        return s;
    };
    add("bg", 320, 568);
    for (int i = 0; i < 4; ++i) add("panel", 320, 250.f + 200.f * i);
    for (int i = 0; i < 120; ++i) {
        eng::Sprite* icon = add("icon", 40.f + 56.f * (i % 11), 60.f + 90.f * (i / 11));
        if (i % 4 == 1) icon->setColor(eng::Color3B(255, 200, 120));
        if (i % 4 == 2) icon->setOpacity(160);
        if (i % 4 == 3) icon->setFlippedX(true);
    }
    stage.runWithScene(scene);
    stage.step(eng::kTicksPerFrame60);
    auto renderer = SdlRenderer::offscreen(w, h);
    renderer->render(stage.drawList(), view);
    const std::uint64_t before = bench::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        renderer->render(stage.drawList(), view);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames ? frames : 1);
    state.counters["commands"] = static_cast<double>(stage.drawList().size());
    renderer.reset();
    testing_support::resetServices();
    fs::remove_all(tmpl);
}

BENCHMARK_CAPTURE(drawSheetPictures, 405x720, 405, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawSheetPictures, 640x1136, 640, 1136)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawScreen, LevelFrame405x720, "level.png", 405, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawScreen, MapFrame405x720, "map.png", 405, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawScreen, LevelFrame640x1136, "level.png", 640, 1136)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawScreen, MapFrame640x1136, "map.png", 640, 1136)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
