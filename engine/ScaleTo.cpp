/*
 * Captures the node's scale on start and blends each axis separately from it towards the stored
 * end scale.
 */
#include "engine/ScaleTo.h"

#include <new>

#include "engine/ActionText.h"
#include "engine/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    ScaleTo* action = new (std::nothrow) ScaleTo(toTicks(seconds), scaleX, scaleY);
    if (action) action->autorelease();
    return action;
}

void ScaleTo::start(Node* target) {
    FiniteTimeAction::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    // Set directly, because the blend below can miss the end value by a rounding error.
    if (t >= 1.0) {
        target_->setScale(endX_, endY_);
        return;
    }
    // From 1 to 3, a t of 0.25 gives 1.5.
    const float f = static_cast<float>(t);
    target_->setScale(fromX_ + (endX_ - fromX_) * f, fromY_ + (endY_ - fromY_) * f);
}

std::string ScaleTo::describe() const { return ActionText::timed("ScaleTo", duration()); }

}  // namespace eng
