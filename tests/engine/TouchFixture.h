#pragma once
// A running scene for the touch tests: one finger fed straight to the dispatcher, and a
// listener under everything that logs "below" for each touch nothing above takes.
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/TouchListener.h"
#include "support/EngineReset.h"

namespace touch_tests {

class TouchFixture : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        eng::TouchListener* below = eng::TouchListener::create();
        below->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            log.push_back("below");
            return true;
        };
        eng::EventDispatcher::instance().addWithSceneGraphPriority(below, scene);
    }

    static bool down(eng::Vec2 p) { return eng::EventDispatcher::instance().touchBegan(1, p); }
    static void move(eng::Vec2 p) { eng::EventDispatcher::instance().touchMoved(1, p); }
    static void up(eng::Vec2 p) { eng::EventDispatcher::instance().touchEnded(1, p); }

    std::vector<std::string> log;
};

}  // namespace touch_tests
