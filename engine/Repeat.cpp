/*
 * Turns overall progress into a tick position and hands the inner action the ticks between the old
 * position and the new one, split at run boundaries. A stop asked for during update() is left to
 * guard_, and endUpdate() tells whether to carry it out after the loop.
 */
#include "engine/Repeat.h"

#include <new>
#include <string>

#include "engine/ActionClock.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    Repeat* repeat = new (std::nothrow) Repeat(action, times);
    if (repeat) repeat->autorelease();
    return repeat;
}

// action must not be null: its duration is read before anything else.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->duration() * static_cast<Ticks>(times)), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::start(Node* target) {
    if (guard_.active() && innerActive_) inner_->stop();
    FiniteTimeAction::start(target);
    runs_ = 0;
    position_ = 0;
    innerActive_ = false;
    guard_.start();
}

void Repeat::stop() {
    if (guard_.stopWithInner(inner_, innerActive_)) FiniteTimeAction::stop();
}

void Repeat::update(double t) {
    if (!guard_.beginUpdate()) return;
    Ticks to = ActionClock::position(t, duration());
    // A smaller t is held at the old position, so it cannot step inner_ backwards.
    if (to < position_) to = position_;
    const Ticks each = inner_->duration();
    while (runs_ < times_) {
        if (!innerActive_) {
            if (guard_.pending() && each > 0) break;
            inner_->start(target_);
            innerActive_ = true;
        }
        // With three runs of 10 ticks and a jump to 25, the runs get 10, 10 and 5.
        const Ticks end = each * static_cast<Ticks>(runs_ + 1);
        const Ticks reach = to < end ? to : end;
        inner_->step(reach - position_);
        position_ = reach;
        if (!inner_->isDone()) break;
        innerActive_ = false;
        inner_->stop();
        ++runs_;
    }
    if (guard_.endUpdate()) stop();
}

std::string Repeat::describe() const { return "Repeat " + std::to_string(times_) + "x[" + inner_->describe() + "]"; }

}  // namespace eng
