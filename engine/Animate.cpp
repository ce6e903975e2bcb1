/*
 * Turns elapsed time into a frame index and sets that frame on the sprite. start() looks up the
 * sprite and forgets what was shown, so a repeated run sets its first frame again; stop() lets go
 * of the sprite.
 */
#include "engine/Animate.h"

#include <new>
#include <utility>

#include "engine/ActionClock.h"
#include "engine/ActionText.h"
#include "engine/Sprite.h"

namespace eng {

Animate* Animate::create(const std::vector<std::string>& frameNames, float secondsPerFrame) {
    Animate* action = new (std::nothrow) Animate(frameNames, toTicks(secondsPerFrame));
    if (action) action->autorelease();
    return action;
}

// The base class is initialised first, so the frame count is read before the list is moved away.
Animate::Animate(std::vector<std::string> frames, Ticks perFrame)
    : FiniteTimeAction(perFrame * static_cast<Ticks>(frames.size())), frames_(std::move(frames)), perFrame_(perFrame) {}

void Animate::start(Node* target) {
    FiniteTimeAction::start(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    anyShown_ = false;
    shown_ = 0;
}

void Animate::stop() {
    sprite_ = nullptr;
    FiniteTimeAction::stop();
}

void Animate::update(double t) {
    if (!sprite_ || frames_.empty()) return;
    const std::size_t last = frames_.size() - 1;
    std::size_t index = last;
    // With four frames of 10 ticks, t = 0.5 gives position 20 and index 2. A zero frame time goes
    // straight to the last frame, avoiding a division by zero.
    if (t < 1.0 && perFrame_ > 0) {
        const Ticks at = ActionClock::position(t, duration());
        const std::size_t k = static_cast<std::size_t>(at / perFrame_);
        index = k < last ? k : last;
    }
    if (anyShown_ && index == shown_) return;
    anyShown_ = true;
    shown_ = index;
    sprite_->setSpriteFrame(frames_[index]);
}

std::string Animate::describe() const { return ActionText::timed("Animate", duration()); }

}  // namespace eng
