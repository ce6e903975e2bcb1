#pragma once
// Puts the process-wide engine back to a fresh state around a test.
#include <gtest/gtest.h>

#include "engine/Stage.h"

namespace testing_support {

void resetEngine();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
    // Steps n frames of 1/60 s.
    static void frames(int n);
};

}  // namespace testing_support
