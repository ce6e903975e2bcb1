// Engine frame cost: one frame of a synthetic 1,000-node screen (timers, actions,
// transforms and the draw visit) and the build of the level map's heaviest frame,
// 511 button-like subtrees.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/AllocCounter.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveBy.h"
#include "engine/ReleasePool.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"

namespace {

// The scene counts as the first node. A full row adds 20 (layer, 18 sprites, Ticker), so 49 rows
// reach 981 and the fiftieth adds a layer, 17 sprites and a Ticker to end on exactly 1000.
constexpr int kNodes = 1000;
// Spent on the first sprites built: eight full rows take 144, and six sprites of the ninth row
// take the rest.
constexpr int kActions = 150;
constexpr int kTimers = 30;

// Its callback only bumps a counter, so a timer's cost here is nearly all the engine's dispatch.
class Ticker : public eng::Node {
public:
    static Ticker* create() { return eng::makeNode<Ticker>(); }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

// 1,000 nodes in 50 rows of (layer, 18 sprites, a label): counted exactly below.
int buildScreen(eng::Scene* scene) {
    int nodes = 1;
    int actions = 0;
    int timers = 0;
    int row = 0;
    while (nodes < kNodes) {
        eng::Layer* layer = eng::Layer::create();
        layer->setPosition(0, static_cast<float>(row * 20));
        scene->addChild(layer, row % 3);
        ++nodes;
        // Stopping one short of kNodes keeps a place for the row's Ticker.
        for (int i = 0; i < 18 && nodes < kNodes - 1; ++i) {
            eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("bench_button.png");
            s->setPosition(static_cast<float>(i * 34), 10.f);
            s->setScale(0.9f);
            layer->addChild(s, i % 2);
            ++nodes;
            if (actions < kActions) {
                // The two moves cancel out, so a sprite is back at its start after each one-second
                // round and does not drift however many frames are run.
                s->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::MoveBy::create(0.5f, eng::Vec2(0, 4)), eng::MoveBy::create(0.5f, eng::Vec2(0, -4)))));
                ++actions;
            }
        }
        if (nodes < kNodes) {
            Ticker* t = Ticker::create();
            layer->addChild(t);
            ++nodes;
            if (timers < kTimers) {
                t->schedule(&Ticker::tick, 0.1f);
                ++timers;
            }
        }
        ++row;
    }
    return nodes;
}

// The library may call this several times with growing iteration counts, so each call resets the
// shared stage and builds its own scene.
void BM_FrameStep(benchmark::State& state) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    eng::SpriteFrameCache::instance().addSpriteFrame("bench_button.png", eng::Size(32, 32));
    eng::Scene* scene = eng::Scene::create();
    stage.runWithScene(scene);
    const int nodes = buildScreen(scene);
    for (int i = 0; i < 120; ++i) stage.step(eng::kTicksPerFrame60);  // warm up: steady state
    // Taken after the warm-up, so allocations made by building the scene and by its first frames
    // stay out of the per-frame figure.
    const std::uint64_t allocBefore = bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        stage.step(eng::kTicksPerFrame60);
        ++frames;
    }
    const std::uint64_t allocations = bench::allocationCount() - allocBefore;
    state.counters["nodes"] = nodes;
    state.counters["draws"] = static_cast<double>(stage.drawList().size());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // kIsRate divides by the measured seconds, and the 1000 turns that into milliseconds: 1000
    // nodes at 100 microseconds a frame give 10,000 frames a second, hence 10,000 nodes/ms.
    state.counters["nodes/ms"] =
        benchmark::Counter(static_cast<double>(nodes) * frames / 1000.0, benchmark::Counter::kIsRate);
    stage.reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_BuildMapButtons(benchmark::State& state) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    eng::SpriteFrameCache::instance().addSpriteFrame("bench_button.png", eng::Size(96, 96));
    eng::SpriteFrameCache::instance().addSpriteFrame("bench_star.png", eng::Size(24, 24));
    for (auto _ : state) {
        eng::Layer* map = eng::Layer::create();
        // The map is never put in a scene, so this reference is what the loop holds it by until
        // the release below.
        map->retain();
        for (int i = 0; i < 511; ++i) {
            eng::Node* holder = eng::Node::create();
            // Five columns, 120 apart: i = 7 lands at x = 240, y = 420.
            holder->setPosition(static_cast<float>(i % 5 * 120), static_cast<float>(i * 60));
            eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("bench_button.png");
            eng::Sprite* star = eng::Sprite::createWithSpriteFrameName("bench_star.png");
            normal->addChild(star);
            eng::MenuItemSprite* item = eng::MenuItemSprite::create(normal, normal);
            eng::Menu* menu = eng::Menu::createWithItem(item);
            char text[8];
            std::snprintf(text, sizeof text, "%d", i + 1);
            eng::Label* label = eng::Label::createWithBMFont("bmFont/num.fnt", text);
            holder->addChild(menu);
            holder->addChild(label, 1);
            map->addChild(holder);
        }
        // Release and drain are inside the timed loop, so the result covers tearing the tree down
        // as well as building it, and one iteration's nodes do not pile up into the next.
        map->release();
        eng::ReleasePool::instance().drain();
    }
    // Repeats the loop bound above; change both together.
    state.counters["subtrees"] = 511;
    stage.reset();
}
BENCHMARK(BM_BuildMapButtons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
