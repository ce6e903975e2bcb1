#pragma once
// The headless harness: the real game code on the real engine with the null renderer
// and the recording sound and host back ends, under full control of time. A test makes
// one Harness; it owns a fresh writable folder and resets every engine and game service
// when it is made and when it goes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Geometry.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/KeyboardListener.h"
#include "engine/Misuse.h"
#include "engine/NodeQuery.h"
#include "engine/Random.h"
#include "engine/RecordingHostSeam.h"
#include "engine/Scene.h"
#include "engine/TouchDriver.h"
#include "engine/WallClock.h"
#include "support/TempFolder.h"

class GameApp;

namespace testing_support {

class Harness {
public:
    struct Options {
        Options() = default;
        explicit Options(eng::Size screenSize) : screen(screenSize) {}
        eng::Size screen{640, 1136};  // visible width follows: 640 x 1136 -> 640, 720 x 1136 -> 720
        std::string assetRoot;        // empty: the project's assets/
        std::int64_t wallClock = 1800000000;
        eng::LocalDate date{127, 1, 15};
    };
    Harness();
    explicit Harness(const Options& options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- boot and application hooks ---
    // Creates the application, runs its context and launch hooks, steps one frame so
    // the first scene runs.
    GameApp* boot();
    // The same with a plain first scene in place of the title, for screens tested on
    // their own: no title data load comes 0.1 s later to overwrite what the test set.
    GameApp* bootPlain();
    GameApp* app() const { return app_; }
    void toBackground();
    void toForeground();
    const std::string& writablePath() const { return folder_.path(); }
    std::string savePath() const;

    // --- frames and time ---
    void step(int frames = 1);
    // Rounded to whole 1/60 s frames.
    void stepSeconds(double seconds);
    // Steps until pred holds, at most maxFrames; a test failure when the bound is hit.
    bool runUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what);
    bool paused() const;
    bool loopStopped() const;
    bool ended() const;
    std::uint64_t frameCount() const;
    double virtualSeconds() const;
    eng::Scene* scene() const;

    // --- wall clock and random ---
    void setWallClock(std::int64_t seconds, eng::LocalDate date);
    void advanceWallClock(std::int64_t seconds);
    void setDate(eng::LocalDate date);
    void queueUniform(double value);
    void queueIndexDraw(std::int32_t value);
    void seedRandom(std::uint32_t seed);
    // Every draw the game made, in order.
    const std::vector<eng::Random::Draw>& randomDraws() const;

    // --- touches and keys (design points, through the real dispatcher) ---
    // The engine's one finger (engine/TouchDriver.h); the harness adds test failures.
    using TouchReport = eng::TouchDriver::Report;
    TouchReport tapAt(eng::Vec2 point);
    TouchReport press(eng::Vec2 point);
    void moveTo(eng::Vec2 point);
    void release(eng::Vec2 point);
    void release();
    // Taps the centre of the node's world bounding box; fails loudly when the node is
    // hidden, not running or has no size.
    TouchReport tap(eng::Node* node);
    void keyRelease(int code);
    void pressBack() { keyRelease(eng::keycode::kBack); }

    // --- finding nodes ---
    // Found by the engine's tree queries (engine/NodeQuery.h), in tree order.
    using Found = eng::NodeQuery::Found;
    std::vector<Found> find(const std::function<bool(eng::Node*)>& pred, eng::Node* root = nullptr) const;
    std::vector<Found> findByTag(int tag, eng::Node* root = nullptr) const;
    // Sprites (and nine-slice sprites) showing the frame, menu item pictures included.
    std::vector<Found> findByFrame(const std::string& frame, eng::Node* root = nullptr) const;
    std::vector<Found> findByText(const std::string& text, eng::Node* root = nullptr) const;
    std::vector<Found> findByKind(const std::string& kind, eng::Node* root = nullptr) const;
    // The one match; a test failure and null when there are none or several.
    eng::Node* only(const std::vector<Found>& found, const std::string& what) const;

    // --- reading nodes ---
    static std::string pathOf(const eng::Node* node);
    // One line with everything a test may look at.
    static std::string describe(const eng::Node* node);
    std::string dumpTree(const eng::Node* root = nullptr) const;

    // --- sound, frames, host ---
    const std::vector<eng::HeadlessAudioBackend::Call>& soundCalls() const;
    // Files of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    void clearSounds();
    eng::AudioEngine::MusicState music() const;
    void registerFrame(const std::string& name, eng::Size size);
    std::vector<std::string> missingFrames() const;
    // Refused calls recorded so far (engine/Misuse.h). The harness fails the test on
    // any it did not announce with expectMisuse (support/MisuseCheck.h).
    std::vector<eng::Misuse::Record> misuse() const;
    void expectMisuse(eng::MisuseKind kind);
    eng::RecordingHostSeam& host() const;

private:
    GameApp* launch(eng::Scene* (*firstScene)());
    void resetAll();

    Options options_;
    TempFolder folder_;
    GameApp* app_ = nullptr;
    eng::TouchDriver finger_;
};

}  // namespace testing_support
