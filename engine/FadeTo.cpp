/*
 * Interpolates a node's opacity: start samples the value to fade from, and update writes each
 * blend back.
 */
#include "engine/FadeTo.h"

#include <cmath>
#include <new>

#include "engine/ActionText.h"
#include "engine/Node.h"

namespace eng {

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    FadeTo* action = new (std::nothrow) FadeTo(toTicks(seconds), opacity);
    if (action) action->autorelease();
    return action;
}

void FadeTo::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    if (t >= 1.0) {
        target_->setOpacity(to_);
        return;
    }
    // With t held to 0..1 the blend stays between two bytes, so the cast fits: 255 to 0 at t 0.5
    // gives 127.5, stored as 128.
    const double value = from_ + (static_cast<double>(to_) - from_) * (t > 0.0 ? t : 0.0);
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

std::string FadeTo::describe() const { return ActionText::timed("FadeTo", duration()); }

}  // namespace eng
