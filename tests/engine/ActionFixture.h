#pragma once
// A running scene with one node in it, for the action tests, plus a recorder that
// call-back steps report to.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"

namespace action_tests {

// What a call-back step saw when it ran.
struct Call {
    std::uint64_t frame;
    eng::Node* node;
    eng::Node* parent;
    bool running;
    eng::Vec2 position;
    float scaleX;
    std::uint8_t opacity;
};

class Calls {
public:
    void hit(eng::Node* node) {
        calls.push_back({eng::Stage::instance().frameCount(), node, node ? node->getParent() : nullptr,
                         node && node->isRunning(), node ? node->getPosition() : eng::Vec2(),
                         node ? node->getScaleX() : 0.f, node ? node->getOpacity() : std::uint8_t(0)});
    }
    std::vector<std::uint64_t> frames() const {
        std::vector<std::uint64_t> out;
        for (const Call& c : calls) out.push_back(c.frame);
        return out;
    }
    std::size_t size() const { return calls.size(); }
    std::vector<Call> calls;
};

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Stage::instance().reset();
        eng::ReleasePool::instance().drain();
        scene = eng::Scene::create();
        eng::Stage::instance().runWithScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
    }
    void TearDown() override {
        eng::Stage::instance().reset();
        eng::ReleasePool::instance().drain();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Stage::instance().step(eng::kTicksPerFrame60);
    }
    static std::uint64_t frame() { return eng::Stage::instance().frameCount(); }
    // Steps frames until n has no running action; returns the frame that finished it,
    // or 0 when limit frames were not enough.
    static std::uint64_t runUntilIdle(eng::Node* n, int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (n->getNumberOfRunningActions() == 0) return frame();
        }
        return 0;
    }

    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
    Calls calls;
};

}  // namespace action_tests
