#pragma once
// Puts the process-wide engine back to a fresh state around a test.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Stage.h"

namespace testing_support {

void resetEngine();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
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
