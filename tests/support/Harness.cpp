/*
 * Runs the game application inside a test and lets the test play it. Construction resets the
 * services and applies the options; boot() or bootPlain() then launches the application, and the
 * test steps frames, sends touches and keys, and reads the result from the node tree and the
 * recorded calls. Frames pass only when stepped, and the manual wall clock is moved separately.
 * Much of the state lives in process-wide services, so a second Harness alive at the same time
 * would reset the first one's.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EventDispatcher.h"
#include "engine/FileService.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameApp.h"
#include "menus/WelcomeScene.h"
#include "support/EngineReset.h"
#include "support/GameFixture.h"
#include "support/MisuseCheck.h"

namespace testing_support {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& options) : options_(options) {
    // An empty root stands for the asset directory fixed at build time. It is filled in before
    // resetAll(), which hands it to the file service.
    if (options_.assetRoot.empty()) options_.assetRoot = NUVELTA_ASSET_DIR;
    resetAll();
}

Harness::~Harness() {
    // An application that ended itself is gone already; the reset below forgets that.
    if (app_ && !eng::Stage::instance().hasEnded()) delete app_;
    app_ = nullptr;
    // Collected after the application is deleted, so misuse during its destruction counts too, and
    // before the reset, which clears the record.
    collectMisuse();
    resetServices();
    verifyMisuse();
}

void Harness::resetAll() {
    // The reset comes first because it puts the paths, clock and screen size back to their
    // defaults; the lines below then replace those with this harness's values.
    resetServices();
    eng::FileService& files = eng::FileService::instance();
    files.setWritablePath(folder_.path());
    files.setAssetRoot(options_.assetRoot);
    eng::WallClock::instance().setManual(options_.wallClock, options_.date);
    eng::Stage::instance().setScreenSize(options_.screen);
    // A press from before the reset must not be continued by a later move or release.
    finger_.forget();
}

std::string Harness::savePath() const { return folder_.path() + ConfigXml::saveFileName(); }

// ------------------------------------------------------------------ boot

GameApp* Harness::boot() { return launch(&WelcomeScene::createScene); }

// The same start-up as boot(), but with an empty scene in place of the welcome scene.
GameApp* Harness::bootPlain() { return launch(&eng::Scene::create); }

// The stage is given the application before start-up runs. A false result from start-up marks the
// test as failed but does not stop it, so the caller still gets the pointer. The harness keeps
// ownership and deletes the application in its destructor, unless the stage says it has ended;
// callers must not delete it.
GameApp* Harness::launch(eng::Scene* (*firstScene)()) {
    app_ = new GameApp(firstScene);
    eng::Stage::instance().setApplication(app_);
    app_->initContextAttributes();
    EXPECT_TRUE(app_->applicationDidFinishLaunching());
    step(1);
    return app_;
}

void Harness::toBackground() {
    // Calls the application's callback directly and steps no frame; before a launch it does
    // nothing.
    if (app_) app_->applicationDidEnterBackground();
}

void Harness::toForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

// ------------------------------------------------------------------ time

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Stage::instance().step(eng::kTicksPerFrame60);
}

// Rounds to the nearest frame: 1.01 s is 60.6 frames and steps 61, while 0.008 s is 0.48 and steps
// none.
void Harness::stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds * 60.0))); }

bool Harness::runUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what) {
    // With maxFrames 3 the condition is asked four times, once before the first frame and once
    // after each of the three. A condition that already holds steps nothing, and no frame is
    // stepped after the last check.
    for (int i = 0; i <= maxFrames; ++i) {
        if (pred()) return true;
        if (i < maxFrames) step(1);
    }
    ADD_FAILURE() << "gave up after " << maxFrames << " frames waiting for: " << what;
    return false;
}

bool Harness::paused() const { return eng::Stage::instance().isPaused(); }
bool Harness::loopStopped() const { return eng::Stage::instance().isAnimationStopped(); }
bool Harness::ended() const { return eng::Stage::instance().hasEnded(); }
std::uint64_t Harness::frameCount() const { return eng::Stage::instance().frameCount(); }
double Harness::virtualSeconds() const {
    // Both sides are converted before dividing, so fractions of a second are kept.
    return static_cast<double>(eng::Stage::instance().virtualTime()) / static_cast<double>(eng::kTicksPerSecond);
}
eng::Scene* Harness::scene() const { return eng::Stage::instance().getRunningScene(); }

// ------------------------------------------------------------------ wall clock, random

void Harness::setWallClock(std::int64_t seconds, eng::LocalDate date) {
    eng::WallClock::instance().setManual(seconds, date);
}
// Moves the wall clock alone; timers and actions on the stage advance through step().
void Harness::advanceWallClock(std::int64_t seconds) { eng::WallClock::instance().advance(seconds); }
void Harness::setDate(eng::LocalDate date) { eng::WallClock::instance().setDate(date); }
void Harness::queueUniform(double value) { eng::Random::instance().queueUniform(value); }
void Harness::queueIndexDraw(std::int32_t value) { eng::Random::instance().queueIndexDraw(value); }
void Harness::seedRandom(std::uint32_t seed) { eng::Random::instance().seed(seed); }
const std::vector<eng::Random::Draw>& Harness::randomDraws() const { return eng::Random::instance().draws(); }

// ------------------------------------------------------------------ touches and keys

Harness::TouchReport Harness::press(eng::Vec2 point) { return finger_.press(point); }

void Harness::moveTo(eng::Vec2 point) {
    // A move without a finger down is a mistake in the test's script, so it is reported instead of
    // passing unnoticed. The failure does not end the test.
    if (!finger_.move(point)) ADD_FAILURE() << "moveTo without a press";
}

void Harness::release(eng::Vec2 point) {
    if (!finger_.release(point)) ADD_FAILURE() << "release without a press";
}

void Harness::release() { release(finger_.lastPoint()); }

Harness::TouchReport Harness::tapAt(eng::Vec2 point) { return finger_.tapAt(point); }

Harness::TouchReport Harness::tap(eng::Node* node) {
    TouchReport r = finger_.tap(node);
    // A refused tap fails the test and names the node, and the report is still returned. tapAt()
    // adds no such failure, so a caller that expects a refusal can use it and read the report.
    if (!r.refused.empty()) ADD_FAILURE() << "tap refused, " << r.describe() << ": " << describe(node);
    return r;
}

void Harness::keyRelease(int code) { eng::EventDispatcher::instance().keyReleased(code); }

// ------------------------------------------------------------------ finding

std::vector<Harness::Found> Harness::find(const std::function<bool(eng::Node*)>& pred, eng::Node* root) const {
    // A null root means the running scene. The findBy functions come through here and share that
    // rule.
    return eng::NodeQuery::find(root ? root : scene(), pred);
}

std::vector<Harness::Found> Harness::findByTag(int tag, eng::Node* root) const {
    return find(eng::NodeQuery::withTag(tag), root);
}

std::vector<Harness::Found> Harness::findByFrame(const std::string& frame, eng::Node* root) const {
    return find(eng::NodeQuery::withFrame(frame), root);
}

std::vector<Harness::Found> Harness::findByText(const std::string& text, eng::Node* root) const {
    return find(eng::NodeQuery::withText(text), root);
}

std::vector<Harness::Found> Harness::findByKind(const std::string& kind, eng::Node* root) const {
    return find(eng::NodeQuery::ofKind(kind), root);
}

eng::Node* Harness::only(const std::vector<Found>& found, const std::string& what) const {
    // Zero matches or several record a failure that lists the path of each match, then give null.
    // The test goes on after that, so callers check the pointer before using it.
    if (found.size() == 1) return found.front().node;
    std::string paths;
    for (const Found& f : found) paths += "\n  " + f.path;
    ADD_FAILURE() << "expected exactly one " << what << ", found " << found.size() << paths;
    return nullptr;
}

// ------------------------------------------------------------------ reading

std::string Harness::pathOf(const eng::Node* node) { return eng::NodeQuery::pathOf(node); }

std::string Harness::describe(const eng::Node* n) { return eng::NodeQuery::describe(n); }

std::string Harness::dumpTree(const eng::Node* root) const { return eng::NodeQuery::dumpTree(root ? root : scene()); }

// ------------------------------------------------------------------ sound, frames, host

const std::vector<eng::HeadlessAudioBackend::Call>& Harness::soundCalls() const {
    return eng::AudioEngine::instance().headless().calls();
}

std::vector<std::string> Harness::effectsPlayed() const {
    // Keeps the order of the calls and repeats: an effect played twice is listed twice.
    std::vector<std::string> out;
    for (const auto& c : soundCalls())
        if (c.op == eng::HeadlessAudioBackend::Op::PlayEffect) out.push_back(c.file);
    return out;
}

void Harness::clearSounds() { eng::AudioEngine::instance().headless().clearCalls(); }

eng::AudioEngine::MusicState Harness::music() const { return eng::AudioEngine::instance().musicState(); }

// The qualified name reaches the free function; without it the call would find this member and
// recurse without end.
void Harness::expectMisuse(eng::MisuseKind kind) { testing_support::expectMisuse(kind); }

std::vector<eng::Misuse::Record> Harness::misuse() const { return misuseSoFar(); }

void Harness::registerFrame(const std::string& name, eng::Size size) {
    eng::SpriteFrameCache::instance().addSpriteFrame(name, size);
}

std::vector<std::string> Harness::missingFrames() const {
    const auto& names = eng::SpriteFrameCache::instance().missingNames();
    // A copy, so the caller's list stays as it was when later frames or a reset change the cache.
    return std::vector<std::string>(names.begin(), names.end());
}

eng::RecordingHostSeam& Harness::host() const { return eng::RecordingHostSeam::shared(); }

}  // namespace testing_support
