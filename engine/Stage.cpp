/*
 * Runs the engine frame by frame and holds one reference each to the running and the pending
 * scene. Scene changes and the end are only recorded when asked for; step carries them out at the
 * start of a frame, so a scene can request its own replacement from a timer without being torn
 * down beneath the caller.
 */
#include "engine/Stage.h"

#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/MainThreadQueue.h"
#include "engine/Misuse.h"
#include "engine/ReleasePool.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace eng {

Stage& Stage::instance() {
    static Stage stage;
    return stage;
}

Stage::Stage() = default;

// Without a view, these four getters answer with a fixed 640 x 1136 area at origin 0, 0.
Size Stage::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(640, 1136); }
Vec2 Stage::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(0, 0); }
Size Stage::getDesignSize() const { return view_ ? view_->getDesignResolutionSize() : Size(640, 1136); }
Size Stage::getFrameSize() const { return view_ ? view_->getFrameSize() : Size(640, 1136); }

void Stage::runWithScene(Scene* scene) { replaceScene(scene); }

void Stage::replaceScene(Scene* scene) {
    if (!scene) {
        Misuse::record(MisuseKind::NullScene, "replaceScene");
        return;
    }
    if (ended_) return;
    // Retained before the earlier request is released, so asking twice for the same scene cannot
    // destroy it in between.
    scene->retain();
    if (pending_) pending_->release();
    pending_ = scene;
}

void Stage::pause() { paused_ = true; }

void Stage::resume() {
    // Only a real change from paused to running zeroes the next frame; a redundant resume costs no
    // time.
    if (paused_) zeroNextFrame_ = true;
    paused_ = false;
}

void Stage::stopAnimation() { stopped_ = true; }

void Stage::startAnimation() {
    if (stopped_) zeroNextFrame_ = true;
    stopped_ = false;
}

void Stage::end() { endRequested_ = true; }

namespace {
// Exit, cleanup and the stage's reference, in that order.
void retire(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}
}  // namespace

void Stage::applyPendingScene() {
    if (!pending_) return;
    // The reference taken in replaceScene moves along to running_. pending_ is emptied before any
    // callback, so a replacement requested from onExit or onEnter waits for the next frame instead
    // of being lost.
    Scene* old = running_;
    running_ = pending_;
    pending_ = nullptr;
    retire(old);
    running_->onEnter();
    running_->onEnterSettled();
}

void Stage::applyEnd() {
    endRequested_ = false;
    // Set before the teardown, so a replaceScene call from the scene's onExit is ignored.
    ended_ = true;
    if (pending_) {
        pending_->release();
        pending_ = nullptr;
    }
    retire(running_);
    running_ = nullptr;
    Application* app = app_ ? app_ : Application::instance();
    app_ = nullptr;
    delete app;
    // Later steps return early, so whatever the teardown put in the pool has to be drained here.
    ReleasePool::instance().drain();
}

void Stage::step(Ticks dt) {
    // While stopped, a requested end waits too, until the loop is started again.
    if (stopped_ || ended_) return;
    if (endRequested_) {
        applyEnd();
        return;
    }
    if (zeroNextFrame_) {
        dt = 0;
        zeroNextFrame_ = false;
    }
    ++frames_;
    inFrame_ = true;
    Scheduler& scheduler = Scheduler::instance();
    ActionManager& actions = ActionManager::instance();
    scheduler.beginFrame(frames_);
    actions.beginFrame(frames_);

    applyPendingScene();
    MainThreadQueue::instance().drainOnMainThread();
    // The size is read again on each pass, so a hook added by another hook already runs in this
    // frame.
    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]();
    if (!paused_) {
        // Pausing freezes virtual time, but frames are still counted, hooks run and the scene is
        // drawn.
        time_ += dt;
        scheduler.step(dt);
        actions.step(dt);
    }
    drawList_.clear();
    if (running_) running_->visit(drawList_, Affine::identity(), 255, false);

    scheduler.endFrame();
    actions.endFrame();
    inFrame_ = false;
    ReleasePool::instance().drain();
}

// The view and the screen size are kept, and the application is only forgotten, not deleted as in
// applyEnd.
void Stage::reset() {
    if (pending_) pending_->release();
    pending_ = nullptr;
    retire(running_);
    running_ = nullptr;
    hooks_.clear();
    Scheduler::instance().clear();
    ActionManager::instance().clear();
    ReleasePool::instance().drain();
    drawList_.clear();
    app_ = nullptr;
    paused_ = stopped_ = endRequested_ = ended_ = zeroNextFrame_ = inFrame_ = false;
    frames_ = 0;
    time_ = 0;
    contentScale_ = 1.f;
    stats_ = false;
    interval_ = 1.0 / 60.0;
}

}  // namespace eng
