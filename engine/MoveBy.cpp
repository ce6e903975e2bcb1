/*
 * Writes the start position plus a share of the offset on each update, so start() must come first
 * to read that position.
 */
#include "engine/MoveBy.h"

#include <new>

#include "engine/ActionText.h"
#include "engine/Node.h"

namespace eng {

MoveBy* MoveBy::create(float seconds, const Vec2& offset) {
    MoveBy* action = new (std::nothrow) MoveBy(toTicks(seconds), offset);
    if (action) action->autorelease();
    return action;
}

void MoveBy::start(Node* target) {
    FiniteTimeAction::start(target);
    from_ = target->getPosition();
}

void MoveBy::update(double t) {
    if (!target_) return;
    // Progress past 1 counts as 1: from x = 5 with offset 10, t = 0.25 gives 7.5 and t = 1.2 gives
    // 15.
    const float f = t >= 1.0 ? 1.f : static_cast<float>(t);
    // from + 0 * f is from exactly, so an unmoved axis never drifts.
    target_->setPosition(from_.x + offset_.x * f, from_.y + offset_.y * f);
}

std::string MoveBy::describe() const { return ActionText::timed("MoveBy", duration()); }

}  // namespace eng
