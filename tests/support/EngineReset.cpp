#include "support/EngineReset.h"

#include "engine/ArmatureDataManager.h"
#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/EventDispatcher.h"
#include "engine/HostInbox.h"
#include "engine/HostSeam.h"
#include "engine/MainThreadQueue.h"
#include "engine/Misuse.h"
#include "engine/RecordingHostSeam.h"
#include "engine/ReleasePool.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Ticks.h"
#include "support/MisuseCheck.h"

namespace testing_support {

void resetEngine() {
    eng::Misuse::clear();  // first: misuse during the reset itself stays visible
    eng::Stage::instance().reset();
    eng::EventDispatcher::instance().clear();
    eng::TextureCache::instance().reset();
    eng::ArmatureDataManager::instance().reset();
    eng::SpriteFrameCache::instance().reset();
    eng::BitmapFont::clearCache();
    eng::AudioEngine::instance().reset();
    eng::MainThreadQueue::instance().drainOnMainThread();
    eng::HostInbox::instance().clearHandler();
    eng::HostSeam::setCurrent(nullptr);
    eng::RecordingHostSeam::shared().clearEvents();
    eng::RecordingHostSeam::shared().clearMissing();
    eng::ReleasePool::instance().drain();
}

void EngineTest::TearDown() {
    collectMisuse();
    resetEngine();
    verifyMisuse();
}

void SceneTest::SetUp() {
    EngineTest::SetUp();
    scene = eng::Scene::create();
    eng::Stage::instance().runWithScene(scene);
    frames(1);
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) eng::Stage::instance().step(eng::kTicksPerFrame60);
}

}  // namespace testing_support
