#pragma once
// The frame loop and the scene in it.
//
// One frame, in this order (step):
//   1. nothing at all while the loop is stopped, or once the application has ended;
//   2. a pending end: exit and clean up the running scene, destroy the application;
//   3. a pending scene replacement: the new scene becomes the running one, the old one
//      gets onExit, cleanup and its release, then the new one onEnter/onEnterSettled;
//   4. functions handed over from other threads (MainThreadQueue), then the begin-frame
//      hooks (asynchronous completions) in registration order;
//   5. unless paused: timers, then actions;
//   6. the visit into the draw list;
//   7. the release pool is drained.
// The first frame after the loop restarts or the engine resumes has elapsed time 0.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Ticks.h"
#include "engine/View.h"

namespace eng {

class Scene;
class Application;

class Stage {
public:
    static Stage& instance();

    // --- view ---
    // The size of the screen in pixels, as the host reports it; a view made by the game
    // takes it as its frame size.
    void setScreenSize(const Size& s) { screen_ = s; }
    const Size& getScreenSize() const { return screen_; }
    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getDesignSize() const;
    Size getFrameSize() const;
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // --- scenes ---
    // Both take effect at the start of the next frame; the last request wins.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    Scene* getPendingScene() const { return pending_; }

    // --- loop control ---
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return stopped_; }
    // Ends the application at the start of the next frame.
    void end();
    // An end was asked for and the next frame applies it.
    bool isEnding() const { return endRequested_ && !ended_; }
    bool hasEnded() const { return ended_; }
    void setApplication(Application* app) { app_ = app; }

    // --- frames ---
    void step(Ticks dt);
    void stepSeconds(double seconds) { step(toTicks(seconds)); }
    std::uint64_t frameCount() const { return frames_; }
    Ticks virtualTime() const { return time_; }
    bool inFrame() const { return inFrame_; }

    // Functions run at step 4 of every frame (also while paused).
    void addFrameHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

    const DrawList& drawList() const { return drawList_; }

    // Drops scenes, timers, actions, hooks and state: a fresh engine for the next test.
    void reset();

private:
    Stage();
    void applyPendingScene();
    void applyEnd();

    std::unique_ptr<View> view_;
    Size screen_{640, 1136};
    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    Application* app_ = nullptr;
    // A deque: a hook may add another hook while it runs.
    std::deque<std::function<void()>> hooks_;
    DrawList drawList_;
    float contentScale_ = 1.f;
    bool stats_ = false;
    double interval_ = 1.0 / 60.0;
    bool paused_ = false;
    bool stopped_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    bool zeroNextFrame_ = false;
    bool inFrame_ = false;
    std::uint64_t frames_ = 0;
    Ticks time_ = 0;
};

}  // namespace eng
