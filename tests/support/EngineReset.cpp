/*
 * Keeps one ordered table of reset functions for the process-wide services and runs it before and
 * after a test. EngineTest resets in SetUp, so a test does not depend on what ran before it, and
 * again in TearDown, between collecting the misuse and verifying it. SceneTest adds a running
 * scene on top. The order of the table matters: the misuse record is cleared first, the stage lets
 * go of its nodes before the caches are emptied, and the release pool is drained last.
 */
#include "support/EngineReset.h"

#include "bridge/AdHelper.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AudioEngine.h"
#include "engine/BitmapFont.h"
#include "engine/EventDispatcher.h"
#include "engine/FileService.h"
#include "engine/HostInbox.h"
#include "engine/HostSeam.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Misuse.h"
#include "engine/Random.h"
#include "engine/RecordingHostSeam.h"
#include "engine/ReleasePool.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextMetrics.h"
#include "engine/TextureCache.h"
#include "engine/Ticks.h"
#include "engine/WallClock.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameApp.h"
#include "foundation/GameData.h"
#include "foundation/ImageControl.h"
#include "foundation/SoundData.h"
#include "foundation/StringLoader.h"
#include "shop/CollectionLayer.h"
#include "support/MisuseCheck.h"

namespace testing_support {
namespace {

// Every process-wide service, in reset order. A new service goes here, and its
// freshness check into tests/engine/ServiceReset_test.cpp (which fails until it is).
const std::vector<ServiceReset> kServiceResets = {
    // First, so that misuse during the rest of the reset stays visible.
    {"Misuse", [] { eng::Misuse::clear(); }},
    // The scene, timers, actions, release pool and frame counters; before the caches,
    // since leaving nodes may still use them.
    {"Stage",
     [] {
         eng::Stage& stage = eng::Stage::instance();
         // The view and size are set after the reset, so the next test starts without a view and
         // at 640 by 1136 whatever the last one chose.
         stage.reset();
         stage.setView(nullptr);
         stage.setScreenSize(eng::Size(640, 1136));
     }},
    {"EventDispatcher", [] { eng::EventDispatcher::instance().clear(); }},
    {"TextureCache", [] { eng::TextureCache::instance().reset(); }},
    {"ArmatureDataManager", [] { eng::ArmatureDataManager::instance().reset(); }},
    {"SpriteFrameCache", [] { eng::SpriteFrameCache::instance().reset(); }},
    {"BitmapFont", [] { eng::BitmapFont::clearCache(); }},
    {"TextMetrics", [] { eng::TextMetrics::setCurrent(nullptr); }},
    {"AudioEngine", [] { eng::AudioEngine::instance().reset(); }},
    {"MainThreadQueue", [] { eng::MainThreadQueue::instance().drainOnMainThread(); }},
    {"HostInbox", [] { eng::HostInbox::instance().clearHandler(); }},
    {"HostSeam", [] { eng::HostSeam::setCurrent(nullptr); }},
    {"RecordingHostSeam",
     [] {
         eng::RecordingHostSeam::shared().clearEvents();
         eng::RecordingHostSeam::shared().clearMissing();
     }},
    {"FileService",
     [] {
         // A test may have installed its own file operations and a temporary folder, and neither
         // need outlive it, so both are replaced here.
         eng::FileService& files = eng::FileService::instance();
         files.setOps(nullptr);
         files.setWritablePath("./");
         files.setAssetRoot("./");
     }},
    {"WallClock", [] { eng::WallClock::instance().useSystem(); }},
    {"Random",
     [] {
         // Queued values and recorded draws go as well as the seed; a value queued but not used by
         // one test would otherwise reach the next.
         eng::Random::instance().clearQueues();
         eng::Random::instance().clearDraws();
         eng::Random::instance().seed(0);
     }},
    {"Log",
     [] {
         eng::Log::clear();
         eng::Log::setEcho(false);
     }},
    {"ConfigXml", [] { ConfigXml::reset(); }},
    {"GameData", [] { GameData::getInstance()->resetForTests(); }},
    {"SoundData", [] { SoundData::getInstance()->resetForTests(); }},
    {"ImageControl", [] { ImageControl::resetForTests(); }},
    {"StringLoader", [] { StringLoader::getInstance()->resetForTests(); }},
    {"AdHelper", [] { AdHelper::resetForTests(); }},
    {"CollectionLayer button list", [] { CollectionLayer::btnList.clear(); }},
    // Last: objects the resets above let go of.
    {"ReleasePool", [] { eng::ReleasePool::instance().drain(); }},
};

}  // namespace

const std::vector<ServiceReset>& serviceResets() { return kServiceResets; }

void resetServices() {
    for (const ServiceReset& service : kServiceResets) service.reset();
}

void EngineTest::TearDown() {
    // Has to come before the reset, whose first entry clears the misuse record. Verifying comes
    // last, so a failing check still leaves the services reset for the next test.
    collectMisuse();
    resetServices();
    verifyMisuse();
}

void SceneTest::SetUp() {
    // The base reset comes first because it resets the stage; a scene started before it would be
    // lost.
    EngineTest::SetUp();
    scene = eng::Scene::create();
    eng::Stage::instance().runWithScene(scene);
    frames(1);
}

void EngineTest::frames(int n) {
    // Sixty frames make one second; zero or a negative count steps nothing.
    for (int i = 0; i < n; ++i) eng::Stage::instance().step(eng::kTicksPerFrame60);
}

}  // namespace testing_support
