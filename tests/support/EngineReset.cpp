#include "support/EngineReset.h"

#include "engine/ReleasePool.h"
#include "engine/Ticks.h"

namespace testing_support {

void resetEngine() {
    eng::Stage::instance().reset();
    eng::ReleasePool::instance().drain();
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) eng::Stage::instance().step(eng::kTicksPerFrame60);
}

}  // namespace testing_support
