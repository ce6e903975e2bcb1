/*
 * Interpolates between the position read in start() and a fixed end position.
 */
#include "engine/MoveTo.h"

#include <new>

#include "engine/ActionText.h"
#include "engine/Node.h"

namespace eng {

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    MoveTo* action = new (std::nothrow) MoveTo(toTicks(seconds), position);
    if (action) action->autorelease();
    return action;
}

void MoveTo::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getPosition();
}

void MoveTo::update(double t) {
    if (!target_) return;
    // The end is written directly because from + (end - from) can round to a neighbouring float.
    if (t >= 1.0) {
        target_->setPosition(end_);
        return;
    }
    const float f = static_cast<float>(t);
    // From 10 to 30, t = 0.25 gives 15.
    target_->setPosition(from_.x + (end_.x - from_.x) * f, from_.y + (end_.y - from_.y) * f);
}

std::string MoveTo::describe() const { return ActionText::timed("MoveTo", duration()); }

}  // namespace eng
