/*
 * Evaluates the curve separately for x and y at each update and moves the node there.
 */
#include "engine/BezierTo.h"

#include <new>

#include "engine/ActionText.h"
#include "engine/Node.h"

namespace eng {
namespace {

// The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
float cubic(double t, float p0, float p1, float p2, float p3) {
    const double u = 1.0 - t;
    return static_cast<float>(u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3);
}

}  // namespace

BezierTo* BezierTo::create(float seconds, const Vec2& control1, const Vec2& control2, const Vec2& end) {
    BezierTo* action = new (std::nothrow) BezierTo(toTicks(seconds), control1, control2, end);
    if (action) action->autorelease();
    return action;
}

void BezierTo::start(Node* target) {
    FiniteTimeAction::start(target);
    // Read at each start, so a repeated run begins wherever the node then is.
    from_ = target->getPosition();
}

void BezierTo::update(double t) {
    // There is no target before start() or after stop().
    if (!target_) return;
    if (t >= 1.0) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(cubic(t, from_.x, c1_.x, c2_.x, end_.x), cubic(t, from_.y, c1_.y, c2_.y, end_.y));
}

std::string BezierTo::describe() const { return ActionText::timed("BezierTo", duration()); }

}  // namespace eng
