#pragma once
// The one reset of the process-wide services, engine and game: each back to its state at
// process start. The list is kServiceResets in EngineReset.cpp; a new service (a
// singleton, a static cache, a static hook) goes there, with its check in
// tests/engine/ServiceReset_test.cpp.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/Stage.h"

namespace testing_support {

void resetServices();

struct ServiceReset {
    const char* name;
    void (*reset)();
};
// In the order resetServices() runs them.
const std::vector<ServiceReset>& serviceResets();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetServices(); }
    // Fails the test on misuse it did not expect (support/MisuseCheck.h).
    void TearDown() override;
    // Steps n frames of 1/60 s.
    static void frames(int n);
};

// An engine test with a running scene, entered by one frame.
class SceneTest : public EngineTest {
protected:
    void SetUp() override;
    eng::Scene* scene = nullptr;
};

}  // namespace testing_support
