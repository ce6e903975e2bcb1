/*
 * Passes frame time to the inner action and, when a run of positive length finishes, restarts it
 * at once with the time it did not use. A stop during a step is left to guard_: pending() ends the
 * loop and the stop is carried out after it.
 */
#include "engine/RepeatForever.h"

#include <new>

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    RepeatForever* repeat = new (std::nothrow) RepeatForever(action);
    if (repeat) repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::start(Node* target) {
    // A restart ends the run in progress while it still has its old target.
    if (guard_.active() && innerActive_) inner_->stop();
    Action::start(target);
    innerActive_ = false;
    guard_.start();
}

void RepeatForever::stop() {
    if (guard_.stopWithInner(inner_, innerActive_)) Action::stop();
}

void RepeatForever::step(Ticks dt) {
    if (!guard_.beginUpdate()) return;
    if (!innerActive_) {
        inner_->start(target_);
        innerActive_ = true;
    }
    inner_->step(dt);
    // Bounded: each pass consumes a whole run of positive length from dt.
    while (inner_->isDone()) {
        // Read before the next start begins a new run: a 10-tick action given 25 ticks leaves 15,
        // then 5.
        const Ticks left = inner_->overrun();
        innerActive_ = false;
        inner_->stop();
        if (guard_.pending() || inner_->duration() <= 0) break;
        inner_->start(target_);
        innerActive_ = true;
        inner_->step(left);
    }
    if (guard_.endUpdate()) stop();
}

std::string RepeatForever::describe() const { return "RepeatForever[" + inner_->describe() + "]"; }

}  // namespace eng
